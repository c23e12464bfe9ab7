#include "net/AchievementsWebRequests.h"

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

}  // namespace Quorvel
