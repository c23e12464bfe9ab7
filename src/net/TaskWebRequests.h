// Task requests: the universal tasks and their claim, the task list, a completed task and the
// player's task progress.
#pragma once

#include "net/WebRequestBase.h"

#include "common.pb.h"
#include "task.pb.h"
#include "universal_task.pb.h"

#include <string>

namespace Quorvel {

// The entry method is called WebRequest here, not Request as in the other classes. It stores
// nothing, as the user id comes from the environment.
class GetUniversalTaskWebRequest : public WebRequestBase<Proto::CSGetTaskInfo, Proto::SCGetTaskInfo> {
 public:
  void WebRequest(Callback onGetData);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetTaskInfo CSPostData() const override;
  Proto::SCGetTaskInfo SCPostData() const override;
};

// Claims the rewards of one task group. The reply is the general SCCommonResponse, not a type of
// its own.
class GetClaimTaskRewardsWebRequest : public WebRequestBase<Proto::CSClaimTaskRewards, Proto::SCCommonResponse> {
 public:
  void Request(Callback callback, const std::string& groupId);

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSClaimTaskRewards CSPostData() const override;
  Proto::SCCommonResponse SCPostData() const override;

  // A copy of the caller's id that lasts until CSPostData has put it into the message.
  std::string m_GroupId{};
};

// Takes no arguments and sends a default-constructed request message, so there is no state to set
// first.
class GetTaskListWebRequest : public WebRequestBase<Proto::CSGetAllTaskInfoRequest, Proto::SCGetAllTaskInfoResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetAllTaskInfoRequest CSPostData() const override;
  Proto::SCGetAllTaskInfoResponse SCPostData() const override;
};

// Reports a task by id and version tag. One object holds the values of one call: a second Request
// before the message is built would replace those of the first.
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

// Like the task list it has no arguments or fields, and its request message is sent with nothing
// filled in.
class GetTaskProgressWebRequest : public WebRequestBase<Proto::CSGetUserAllTaskStatusRequest, Proto::SCGetUserAllTaskStatusResponse> {
 public:

  bool openLoadingPauseForm() const override;
  std::string HeadUrl() const override;
  Proto::CSGetUserAllTaskStatusRequest CSPostData() const override;
  Proto::SCGetUserAllTaskStatusResponse SCPostData() const override;
};

}  // namespace Quorvel
