// Achievement requests: the groups and one group in detail, a claim, the showcase, a player's
// achievement wall, the reports of progress, and the task progress recorded as achievements.
#pragma once

#include "net/WebRequestBase.h"

#include "achievement.pb.h"
#include "common.pb.h"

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

}  // namespace Quorvel
