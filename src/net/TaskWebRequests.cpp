/*
 * Builds the task requests: their paths, their messages and whether each wants the loading form.
 * An entry method stores its arguments in the object and then hands the callback to AddWebRequest,
 * and CSPostData later reads the stored values into the message. Requests without arguments have
 * no entry method here, apart from the universal task one, which only passes its callback on. The
 * SCPostData methods return a default-constructed response of the matching type.
 */
#include "net/TaskWebRequests.h"

#include "platform/patch/PatchHook.h"

#include <utility>

namespace Quorvel {

void GetUniversalTaskWebRequest::WebRequest(Callback onGetData) {
  // The hook names onGetData, so it has to stay above the std::move that gives the callback away.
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
  // The user id is read when the message is built, not when the request was queued, so it is the
  // user of that moment.
  message.set_user_id(RequestServices::Environment().GetUserId());
  return message;
}

Proto::SCGetTaskInfo GetUniversalTaskWebRequest::SCPostData() const {
  QV_HOOK(this);
  return Proto::SCGetTaskInfo();
}

void GetClaimTaskRewardsWebRequest::Request(Callback callback, const std::string& groupId) {
  QV_HOOK(this, callback, groupId);
  // Stored before AddWebRequest, because CSPostData takes the group from this field and would
  // otherwise send an old or empty id.
  m_GroupId = groupId;
  AddWebRequest(std::move(callback));
}

bool GetClaimTaskRewardsWebRequest::openLoadingPauseForm() const {
  QV_HOOK(this);
  // The one request in this group that asks for the loading form.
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
  // Written without a leading slash, unlike the universal task paths. CreateFullUrl removes one
  // leading slash, so both spellings join to the same form there.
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
  // Both values must be in place before the request is added, since CSPostData reads them from the
  // object.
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
