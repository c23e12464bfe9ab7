#include "net/ActivityWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

void GetAllAchievementGroupWebRequest::Request(Callback callback, bool showLoadingPause) {
  QV_HOOK(this, callback, showLoadingPause);
  ShowLoadPause = showLoadingPause;
  AddWebRequest(std::move(callback));
}

bool GetAllAchievementGroupWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return ShowLoadPause;
}

std::string GetAllAchievementGroupWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/achieve/get_all_groups";
}

Proto::CSGetAllAchievements GetAllAchievementGroupWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSGetAllAchievements();
}

Proto::SCGetAllAchievements GetAllAchievementGroupWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetAllAchievements();
}

void GetSingleAchievementGroupWebRequest::Request(Callback callback, int groupId) {
  QV_HOOK(this, callback, groupId);
  m_GroupId = groupId;
  AddWebRequest(std::move(callback));
}

bool GetSingleAchievementGroupWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetSingleAchievementGroupWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/achieve/get_group_detail";
}

Proto::CSGetAchievementsByGroupID GetSingleAchievementGroupWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetAchievementsByGroupID message;
  message.set_group_id(m_GroupId);
  return message;
}

Proto::SCGetAchievementsByGroupID GetSingleAchievementGroupWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetAchievementsByGroupID();
}

void DrawAchievementWebRequest::Request(Callback callback, int achieveId) {
  QV_HOOK(this, callback, achieveId);
  m_AchieveId = achieveId;
  AddWebRequest(std::move(callback));
}

bool DrawAchievementWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string DrawAchievementWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/achieve/draw";
}

Proto::CSDrawAchievement DrawAchievementWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSDrawAchievement message;
  message.set_achieve_id(m_AchieveId);
  return message;
}

Proto::SCDrawAchievement DrawAchievementWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCDrawAchievement();
}

void SetTopAchievementWebRequest::Request(Callback callback, std::vector<int>& achievementId) {
  QV_HOOK(this, callback, achievementId);
  while (achievementId.size() < 3) achievementId.push_back(-1);
  m_achieveId.assign(achievementId.begin(), achievementId.begin() + 3);
  AddWebRequest(std::move(callback));
}

bool SetTopAchievementWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string SetTopAchievementWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/achieve/set_top";
}

Proto::CSSetTop SetTopAchievementWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetTop message;
  for (int id : m_achieveId) message.add_achieve_id(id);
  return message;
}

Proto::SCSetTop SetTopAchievementWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetTop();
}

bool GetUserAchievementWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetUserAchievementWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/achieve/get_user_achieve_wall";
}

Proto::CSGetUserAchievements GetUserAchievementWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSGetUserAchievements();
}

Proto::SCGetUserAchievements GetUserAchievementWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetUserAchievements();
}

void ReportAchievementWebRequest::ReportReadTime(int time) {
  QV_HOOK(this, time);
  m_EventName = "reading";
  m_EventMsg = std::to_string(time);
  AddWebRequest(nullptr);
}

void ReportAchievementWebRequest::ReportSharing(Callback callback) {
  QV_HOOK(this, callback);
  m_EventName = "sharing";
  m_EventMsg.clear();
  AddWebRequest(std::move(callback));
}

void ReportAchievementWebRequest::ReportActivation() {
  QV_HOOK(this);
  m_EventName = "activation";
  m_EventMsg.clear();
  AddWebRequest(nullptr);
}

bool ReportAchievementWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string ReportAchievementWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/achieve/report";
}

Proto::CSReport ReportAchievementWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSReport message;
  message.set_event(m_EventName);
  message.set_msg(m_EventMsg);
  return message;
}

Proto::SCReport ReportAchievementWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCReport();
}

void ReportTaskRewardsWebRequest::Request(Callback callback, TaskType taskType, int num) {
  QV_HOOK(this, callback, taskType, num);
  m_AchieveType = taskType;
  m_AchieveNum = num;
  AddWebRequest(std::move(callback));
}

bool ReportTaskRewardsWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string ReportTaskRewardsWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/achieve/record_achievement";
}

Proto::CSRecordUserAchievement ReportTaskRewardsWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSRecordUserAchievement message;
  message.set_achieve_type(static_cast<std::int32_t>(m_AchieveType));
  message.set_achieve_num(m_AchieveNum);
  return message;
}

Proto::SCCommonResponse ReportTaskRewardsWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCommonResponse();
}

void ReportTaskRewardsWebRequest::ReportTask(TaskType taskType, int num, std::function<void(bool)> onReportCallback) {
  QV_HOOK(taskType, num, onReportCallback);
  auto* request = WebRequestHelper::Create<ReportTaskRewardsWebRequest>();
  request->Request(
      [onReportCallback = std::move(onReportCallback)](bool success, const std::shared_ptr<Proto::SCCommonResponse>& answer,
                                                       const std::string& /*error*/) {
        if (onReportCallback) onReportCallback(success && answer != nullptr && resultOk(*answer));
      },
      taskType, num);
}

bool GetActivityListWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetActivityListWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/map/activity";
}

Proto::CSGetActivityInfoRequest GetActivityListWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSGetActivityInfoRequest();
}

Proto::SCGetActivityInfoResponse GetActivityListWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetActivityInfoResponse();
}

void GetAllActivityProgressWebRequest::Request(Callback callback, bool showLoadingPause) {
  QV_HOOK(this, callback, showLoadingPause);
  _showLoadingPause = showLoadingPause;
  AddWebRequest(std::move(callback));
}

bool GetAllActivityProgressWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return _showLoadingPause;
}

std::string GetAllActivityProgressWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/activity";
}

Proto::CSGetUserAllActivityStatusRequest GetAllActivityProgressWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSGetUserAllActivityStatusRequest();
}

Proto::SCGetUserAllActivityStatusResponse GetAllActivityProgressWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetUserAllActivityStatusResponse();
}

void ActivityCompleteWebRequest::Request(Callback callback, int activityId, int versionTag, bool videoStatus, bool showLoadingPause) {
  QV_HOOK(this, callback, activityId, versionTag, videoStatus, showLoadingPause);
  _activityId = activityId;
  _versionTag = versionTag;
  _videoStatus = videoStatus;
  _showLoadingPause = showLoadingPause;
  AddWebRequest(std::move(callback));
}

bool ActivityCompleteWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return _showLoadingPause;
}

std::string ActivityCompleteWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/set_activity";
}

Proto::CSSetActivityRequest ActivityCompleteWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetActivityRequest message;
  message.set_video_status(_videoStatus ? 1 : 0);
  message.set_activity_id(_activityId);
  message.set_version_tag(_versionTag);
  return message;
}

Proto::SCSetActivityResponse ActivityCompleteWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetActivityResponse();
}

bool ActivityWatchAdWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return _showLoadingPause;
}

std::string ActivityWatchAdWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/activity/get_watch_ad_prize";
}

Proto::CSGetWatchAdPrizeRequest ActivityWatchAdWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSGetWatchAdPrizeRequest();
}

Proto::SCGetWatchAdPrizeResponse ActivityWatchAdWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetWatchAdPrizeResponse();
}

void JoinLimitDIscountActivityWebRequest::Request(int activityType, Callback callback) {
  QV_HOOK(this, activityType, callback);
  _activityId = activityType;
  AddWebRequest(std::move(callback));
}

bool JoinLimitDIscountActivityWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string JoinLimitDIscountActivityWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/user/join_activity";
}

Proto::CSJoinActivityRequest JoinLimitDIscountActivityWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSJoinActivityRequest message;
  message.set_activity_id(_activityId);
  return message;
}

Proto::SCCommonResponse JoinLimitDIscountActivityWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCommonResponse();
}

void GetFirstPurchaseWebRequest::Request(Callback callback, const Proto::ProductInfo& productData) {
  QV_HOOK(this, callback, productData);
  _productData = productData;
  AddWebRequest(std::move(callback));
}

bool GetFirstPurchaseWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetFirstPurchaseWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/activity/set_first_recharge";
}

Proto::CSSetFirstRecharge GetFirstPurchaseWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetFirstRecharge message;
  message.set_packet_id(_productData.product_id());
  message.set_asset_type(_productData.product_type() == 1002 ? 1 : (_productData.product_type() == 1003 ? 2 : 0));
  message.set_amount(_productData.product_num());
  return message;
}

Proto::SCSetActivityResponse GetFirstPurchaseWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetActivityResponse();
}

bool GetDiamondCardStateWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetDiamondCardStateWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/activity/diamond_card/info";
}

Proto::CSCommonRequest GetDiamondCardStateWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCGetUserActivityDiamondCardResponse GetDiamondCardStateWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetUserActivityDiamondCardResponse();
}

bool ClaimDiamondCardReward::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string ClaimDiamondCardReward::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/activity/diamond_card/claim";
}

Proto::CSCommonRequest ClaimDiamondCardReward::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCActivityDiamondCardClaimResponse ClaimDiamondCardReward::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCActivityDiamondCardClaimResponse();
}

bool GetUnpackBoxStateWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetUnpackBoxStateWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/activity/treasure_box/info";
}

Proto::CSCommonRequest GetUnpackBoxStateWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCGetUserActivityTreasureBoxResponse GetUnpackBoxStateWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetUserActivityTreasureBoxResponse();
}

void UnpackBoxWebRequest::Request(Callback callback, Proto::TreasureBoxType type, int position) {
  QV_HOOK(this, callback, type, position);
  boxType = type;
  boxPosition = position;
  AddWebRequest(std::move(callback));
}

bool UnpackBoxWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string UnpackBoxWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/activity/treasure_box/open";
}

Proto::CSUserOpenTreasureBoxRequest UnpackBoxWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSUserOpenTreasureBoxRequest message;
  message.set_box_type(boxType);
  message.set_box_position(boxPosition);
  return message;
}

Proto::SCUserOpenTreasureBoxResponse UnpackBoxWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCUserOpenTreasureBoxResponse();
}

bool GetFortuneWheelInfoWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetFortuneWheelInfoWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/activity/get_draw_info";
}

Proto::CSActivityDrawInfoRequest GetFortuneWheelInfoWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSActivityDrawInfoRequest();
}

Proto::SCActivityDrawInfoResponse GetFortuneWheelInfoWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCActivityDrawInfoResponse();
}

void GetFWRewardWebRequest::Request(Callback callback, WheelPayType wheelType) {
  QV_HOOK(this, callback, wheelType);
  _wheelType = wheelType;
  AddWebRequest(std::move(callback));
}

bool GetFWRewardWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetFWRewardWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/activity/user_activity_draw";
}

Proto::CSUserActivityDrawRequest GetFWRewardWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSUserActivityDrawRequest message;
  message.set_draw_type(static_cast<std::int32_t>(_wheelType));
  return message;
}

Proto::SCUserActivityDrawResponse GetFWRewardWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCUserActivityDrawResponse();
}

bool ClaimFWExtraRewardWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string ClaimFWExtraRewardWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/activity/get_activity_draw_bonus_prize";
}

Proto::CSGetActivityDrawBonusPrizeRequest ClaimFWExtraRewardWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSGetActivityDrawBonusPrizeRequest();
}

Proto::SCGetActivityDrawBonusPrizeResponse ClaimFWExtraRewardWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetActivityDrawBonusPrizeResponse();
}

void GetFWRecordsWebRequest::Request(Callback callback, int page, int size) {
  QV_HOOK(this, callback, page, size);
  _pageId = page;
  _pageSize = size;
  AddWebRequest(std::move(callback));
}

bool GetFWRecordsWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetFWRecordsWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/activity/get_user_activity_draw_record";
}

Proto::CSGetUserActivityDrawRecordRequest GetFWRecordsWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetUserActivityDrawRecordRequest message;
  message.set_page_id(_pageId);
  message.set_page_size(_pageSize);
  return message;
}

Proto::SCGetUserActivityDrawRecordResponse GetFWRecordsWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetUserActivityDrawRecordResponse();
}

bool ContinuousSigninBaseWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string ContinuousSigninBaseWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/sign/activity_base_info";
}

Proto::CSCommonRequest ContinuousSigninBaseWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCSignActivityBaseInfo ContinuousSigninBaseWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSignActivityBaseInfo();
}

bool ContinuousSigninUserStatusWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string ContinuousSigninUserStatusWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/sign/user_status";
}

Proto::CSCommonRequest ContinuousSigninUserStatusWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCSignUserStatus ContinuousSigninUserStatusWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSignUserStatus();
}

void ContinuousSigninUserSignWebRequest::Request(Callback callback, int consume, bool isAd) {
  QV_HOOK(this, callback, consume, isAd);
  m_Consume = consume;
  m_IsAD = isAd;
  AddWebRequest(std::move(callback));
}

bool ContinuousSigninUserSignWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string ContinuousSigninUserSignWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/sign/user_click";
}

Proto::CSUserSign ContinuousSigninUserSignWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSUserSign message;
  message.set_consume(m_Consume);
  message.set_is_ad(m_IsAD);
  return message;
}

Proto::SCCommonResponse ContinuousSigninUserSignWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCommonResponse();
}

bool ContinuousSigninUserSupplementSignWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string ContinuousSigninUserSupplementSignWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/sign/user_supplement";
}

Proto::CSCommonRequest ContinuousSigninUserSupplementSignWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSCommonRequest();
}

Proto::SCUserSupplementSign ContinuousSigninUserSupplementSignWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCUserSupplementSign();
}

void ContinuousSigninReceiveStageRewardWebRequest::Request(Callback callback, int day) {
  QV_HOOK(this, callback, day);
  m_Day = day;
  AddWebRequest(std::move(callback));
}

bool ContinuousSigninReceiveStageRewardWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string ContinuousSigninReceiveStageRewardWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/sign/receive_stage_reward";
}

Proto::CSReceiveStageReward ContinuousSigninReceiveStageRewardWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSReceiveStageReward message;
  message.set_day(m_Day);
  return message;
}

Proto::SCCommonResponse ContinuousSigninReceiveStageRewardWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCommonResponse();
}

void GetUniversalTaskWebRequest::WebRequest(Callback onGetData) {
  QV_HOOK(this, onGetData);
  AddWebRequest(std::move(onGetData));
}

bool GetUniversalTaskWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetUniversalTaskWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/task/get_task_info";
}

Proto::CSGetTaskInfo GetUniversalTaskWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSGetTaskInfo message;
  message.set_user_id(RequestServices::Environment().GetUserId());
  return message;
}

Proto::SCGetTaskInfo GetUniversalTaskWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetTaskInfo();
}

void GetClaimTaskRewardsWebRequest::Request(Callback callback, const std::string& groupId) {
  QV_HOOK(this, callback, groupId);
  m_GroupId = groupId;
  AddWebRequest(std::move(callback));
}

bool GetClaimTaskRewardsWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return true;
}

std::string GetClaimTaskRewardsWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "/v1/task/claim_task_rewards";
}

Proto::CSClaimTaskRewards GetClaimTaskRewardsWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSClaimTaskRewards message;
  message.set_user_id(RequestServices::Environment().GetUserId());
  message.set_group_id(m_GroupId);
  return message;
}

Proto::SCCommonResponse GetClaimTaskRewardsWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCCommonResponse();
}

bool GetTaskListWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetTaskListWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/map/task";
}

Proto::CSGetAllTaskInfoRequest GetTaskListWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSGetAllTaskInfoRequest();
}

Proto::SCGetAllTaskInfoResponse GetTaskListWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetAllTaskInfoResponse();
}

void TaskCompletedWebRequest::Request(Callback callback, int taskId, int versionTag) {
  QV_HOOK(this, callback, taskId, versionTag);
  _taskId = taskId;
  _versionTag = versionTag;
  AddWebRequest(std::move(callback));
}

bool TaskCompletedWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string TaskCompletedWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/set_task_status";
}

Proto::CSSetUserTaskStatusRequest TaskCompletedWebRequest::CSPostData() const {
  QV_HOOK(this);
  Proto::CSSetUserTaskStatusRequest message;
  message.set_task_id(_taskId);
  message.set_version_tag(_versionTag);
  return message;
}

Proto::SCSetUserTaskStatusResponse TaskCompletedWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCSetUserTaskStatusResponse();
}

bool GetTaskProgressWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  return false;
}

std::string GetTaskProgressWebRequest::HeadUrl() const {
  QV_HOOK(this);
  return "v1/user/get_user_all_task_status";
}

Proto::CSGetUserAllTaskStatusRequest GetTaskProgressWebRequest::CSPostData() const {
  QV_HOOK(this);
  return Proto::CSGetUserAllTaskStatusRequest();
}

Proto::SCGetUserAllTaskStatusResponse GetTaskProgressWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetUserAllTaskStatusResponse();
}
}  // namespace Quorvel
