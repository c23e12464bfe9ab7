// Activity, sign-in, task and achievement requests.
#pragma once

#include "net/WebRequestBase.h"

#include "achievement.pb.h"
#include "activity.pb.h"
#include "productlist.pb.h"
#include "sign.pb.h"
#include "task.pb.h"
#include "universal_task.pb.h"

#include <string>
#include <vector>

namespace Quorvel {

// The kinds of progress that ReportTaskRewardsWebRequest reports as `achieve_type`.
enum class TaskType {
  LOGIN_REWARDS = 1,
  READING_REWARD = 2,
  COMPLETE_CHAPTER = 3,
  COMPLETE_BOOK = 4,
  PAID_STORY = 5,
  CHANGE_OUTFITS = 6,
  LIKE_COMMENT = 7,
  CHOOSE_FREE_CHOICE = 8,
  FOLLOW_A_PLAYER = 9,
  COMMENT_STORY = 10,
  AD_END_OF_ACHAPTER = 11,
  AD_EVENT_PAGE = 12,
};

// How a fortune-wheel draw is paid, sent as `draw_type`.
enum class WheelPayType { Star = 2, Free = 3, WheelCard = 4, Diamond = 1 };

class GetAllAchievementGroupWebRequest : public WebRequestBase<Proto::CSGetAllAchievements, Proto::SCGetAllAchievements> {
 public:
  void Request(Callback callback, bool showLoadingPause);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetAllAchievements CSPostData() const override;
  Proto::SCGetAllAchievements SCPostData() const override;

  bool ShowLoadPause{true};
};

class GetSingleAchievementGroupWebRequest : public WebRequestBase<Proto::CSGetAchievementsByGroupID, Proto::SCGetAchievementsByGroupID> {
 public:
  void Request(Callback callback, int groupId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetAchievementsByGroupID CSPostData() const override;
  Proto::SCGetAchievementsByGroupID SCPostData() const override;

  int m_GroupId{0};
};

class DrawAchievementWebRequest : public WebRequestBase<Proto::CSDrawAchievement, Proto::SCDrawAchievement> {
 public:
  void Request(Callback callback, int achieveId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSDrawAchievement CSPostData() const override;
  Proto::SCDrawAchievement SCPostData() const override;

  int m_AchieveId{0};
};

// The achievement showcase: the caller's list is filled up to three entries with -1; its first three
// entries are sent.
class SetTopAchievementWebRequest : public WebRequestBase<Proto::CSSetTop, Proto::SCSetTop> {
 public:
  void Request(Callback callback, std::vector<int>& achievementId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetTop CSPostData() const override;
  Proto::SCSetTop SCPostData() const override;

  std::vector<int> m_achieveId{};
};

class GetUserAchievementWebRequest : public WebRequestBase<Proto::CSGetUserAchievements, Proto::SCGetUserAchievements> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetUserAchievements CSPostData() const override;
  Proto::SCGetUserAchievements SCPostData() const override;
};

class ReportAchievementWebRequest : public WebRequestBase<Proto::CSReport, Proto::SCReport> {
 public:
  void ReportReadTime(int time);
  void ReportSharing(Callback callback);
  void ReportActivation();

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSReport CSPostData() const override;
  Proto::SCReport SCPostData() const override;

  std::string m_EventName{};
  std::string m_EventMsg{};
};

class ReportTaskRewardsWebRequest : public WebRequestBase<Proto::CSRecordUserAchievement, Proto::SCCommonResponse> {
 public:
  void Request(Callback callback, TaskType taskType, int num);
  // Reports one kind of progress with a pooled request; onReportCallback (may be empty) hears
  // true only for an answer that arrived with result 0.
  static void ReportTask(TaskType taskType, int num, std::function<void(bool)> onReportCallback);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSRecordUserAchievement CSPostData() const override;
  Proto::SCCommonResponse SCPostData() const override;

  TaskType m_AchieveType{TaskType::LOGIN_REWARDS};
  int m_AchieveNum{0};
};

class GetActivityListWebRequest : public WebRequestBase<Proto::CSGetActivityInfoRequest, Proto::SCGetActivityInfoResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetActivityInfoRequest CSPostData() const override;
  Proto::SCGetActivityInfoResponse SCPostData() const override;
};

class GetAllActivityProgressWebRequest : public WebRequestBase<Proto::CSGetUserAllActivityStatusRequest, Proto::SCGetUserAllActivityStatusResponse> {
 public:
  void Request(Callback callback, bool showLoadingPause);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetUserAllActivityStatusRequest CSPostData() const override;
  Proto::SCGetUserAllActivityStatusResponse SCPostData() const override;

  bool _showLoadingPause{false};
};

class ActivityCompleteWebRequest : public WebRequestBase<Proto::CSSetActivityRequest, Proto::SCSetActivityResponse> {
 public:
  void Request(Callback callback, int activityId, int versionTag, bool videoStatus, bool showLoadingPause);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetActivityRequest CSPostData() const override;
  Proto::SCSetActivityResponse SCPostData() const override;

  int _activityId{0};
  int _versionTag{0};
  bool _videoStatus{false};
  bool _showLoadingPause{false};
};

class ActivityWatchAdWebRequest : public WebRequestBase<Proto::CSGetWatchAdPrizeRequest, Proto::SCGetWatchAdPrizeResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetWatchAdPrizeRequest CSPostData() const override;
  Proto::SCGetWatchAdPrizeResponse SCPostData() const override;

  bool _showLoadingPause{true};
};

class JoinLimitDIscountActivityWebRequest : public WebRequestBase<Proto::CSJoinActivityRequest, Proto::SCCommonResponse> {
 public:
  void Request(int activityType, Callback callback);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSJoinActivityRequest CSPostData() const override;
  Proto::SCCommonResponse SCPostData() const override;

  int _activityId{0};
};

class GetFirstPurchaseWebRequest : public WebRequestBase<Proto::CSSetFirstRecharge, Proto::SCSetActivityResponse> {
 public:
  void Request(Callback callback, const Proto::ProductInfo& productData);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetFirstRecharge CSPostData() const override;
  Proto::SCSetActivityResponse SCPostData() const override;

  Proto::ProductInfo _productData{};
};

class GetDiamondCardStateWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCGetUserActivityDiamondCardResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCGetUserActivityDiamondCardResponse SCPostData() const override;
};

class ClaimDiamondCardReward : public WebRequestBase<Proto::CSCommonRequest, Proto::SCActivityDiamondCardClaimResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCActivityDiamondCardClaimResponse SCPostData() const override;
};

class GetUnpackBoxStateWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCGetUserActivityTreasureBoxResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCGetUserActivityTreasureBoxResponse SCPostData() const override;
};

class UnpackBoxWebRequest : public WebRequestBase<Proto::CSUserOpenTreasureBoxRequest, Proto::SCUserOpenTreasureBoxResponse> {
 public:
  void Request(Callback callback, Proto::TreasureBoxType type, int position);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSUserOpenTreasureBoxRequest CSPostData() const override;
  Proto::SCUserOpenTreasureBoxResponse SCPostData() const override;

  Proto::TreasureBoxType boxType{Proto::FREE_BOX};
  int boxPosition{0};
};

class GetFortuneWheelInfoWebRequest : public WebRequestBase<Proto::CSActivityDrawInfoRequest, Proto::SCActivityDrawInfoResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSActivityDrawInfoRequest CSPostData() const override;
  Proto::SCActivityDrawInfoResponse SCPostData() const override;
};

class GetFWRewardWebRequest : public WebRequestBase<Proto::CSUserActivityDrawRequest, Proto::SCUserActivityDrawResponse> {
 public:
  void Request(Callback callback, WheelPayType wheelType);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSUserActivityDrawRequest CSPostData() const override;
  Proto::SCUserActivityDrawResponse SCPostData() const override;

  WheelPayType _wheelType{WheelPayType::Diamond};
};

class ClaimFWExtraRewardWebRequest : public WebRequestBase<Proto::CSGetActivityDrawBonusPrizeRequest, Proto::SCGetActivityDrawBonusPrizeResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetActivityDrawBonusPrizeRequest CSPostData() const override;
  Proto::SCGetActivityDrawBonusPrizeResponse SCPostData() const override;
};

class GetFWRecordsWebRequest : public WebRequestBase<Proto::CSGetUserActivityDrawRecordRequest, Proto::SCGetUserActivityDrawRecordResponse> {
 public:
  void Request(Callback callback, int page, int size);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetUserActivityDrawRecordRequest CSPostData() const override;
  Proto::SCGetUserActivityDrawRecordResponse SCPostData() const override;

  int _pageId{1};
  int _pageSize{10};
};

class ContinuousSigninBaseWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCSignActivityBaseInfo> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCSignActivityBaseInfo SCPostData() const override;
};

class ContinuousSigninUserStatusWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCSignUserStatus> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCSignUserStatus SCPostData() const override;
};

class ContinuousSigninUserSignWebRequest : public WebRequestBase<Proto::CSUserSign, Proto::SCCommonResponse> {
 public:
  void Request(Callback callback, int consume, bool isAd);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSUserSign CSPostData() const override;
  Proto::SCCommonResponse SCPostData() const override;

  int m_Consume{0};
  bool m_IsAD{false};
};

class ContinuousSigninUserSupplementSignWebRequest : public WebRequestBase<Proto::CSCommonRequest, Proto::SCUserSupplementSign> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSCommonRequest CSPostData() const override;
  Proto::SCUserSupplementSign SCPostData() const override;
};

class ContinuousSigninReceiveStageRewardWebRequest : public WebRequestBase<Proto::CSReceiveStageReward, Proto::SCCommonResponse> {
 public:
  void Request(Callback callback, int day);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSReceiveStageReward CSPostData() const override;
  Proto::SCCommonResponse SCPostData() const override;

  int m_Day{0};
};

class GetUniversalTaskWebRequest : public WebRequestBase<Proto::CSGetTaskInfo, Proto::SCGetTaskInfo> {
 public:
  void WebRequest(Callback onGetData);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetTaskInfo CSPostData() const override;
  Proto::SCGetTaskInfo SCPostData() const override;
};

class GetClaimTaskRewardsWebRequest : public WebRequestBase<Proto::CSClaimTaskRewards, Proto::SCCommonResponse> {
 public:
  void Request(Callback callback, const std::string& groupId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSClaimTaskRewards CSPostData() const override;
  Proto::SCCommonResponse SCPostData() const override;

  std::string m_GroupId{};
};

class GetTaskListWebRequest : public WebRequestBase<Proto::CSGetAllTaskInfoRequest, Proto::SCGetAllTaskInfoResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetAllTaskInfoRequest CSPostData() const override;
  Proto::SCGetAllTaskInfoResponse SCPostData() const override;
};

class TaskCompletedWebRequest : public WebRequestBase<Proto::CSSetUserTaskStatusRequest, Proto::SCSetUserTaskStatusResponse> {
 public:
  void Request(Callback callback, int taskId, int versionTag);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSSetUserTaskStatusRequest CSPostData() const override;
  Proto::SCSetUserTaskStatusResponse SCPostData() const override;

  int _taskId{0};
  int _versionTag{0};
};

class GetTaskProgressWebRequest : public WebRequestBase<Proto::CSGetUserAllTaskStatusRequest, Proto::SCGetUserAllTaskStatusResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetUserAllTaskStatusRequest CSPostData() const override;
  Proto::SCGetUserAllTaskStatusResponse SCPostData() const override;
};

}  // namespace Quorvel
