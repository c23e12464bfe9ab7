#include "proto/ActivityReflection.h"

#include "achievement.pb.h"
#include "activity.pb.h"
#include "platform/patch/PatchHook.h"
#include "sign.pb.h"
#include "task.pb.h"
#include "universal_task.pb.h"

namespace Quorvel {

// Each holder reaches its file through one of its messages, which also keeps the file's
// generated code linked in.
const ProtoFileDescriptor* ActivityReflection::Descriptor() {
  QV_HOOK();
  return ::proto::ActivityInfo::descriptor()->file();
}

const ProtoFileDescriptor* SignReflection::Descriptor() {
  QV_HOOK();
  return ::proto::SCSignUserStatus::descriptor()->file();
}

const ProtoFileDescriptor* TaskReflection::Descriptor() {
  QV_HOOK();
  return ::proto::InnerTaskInfo::descriptor()->file();
}

const ProtoFileDescriptor* UniversalTaskReflection::Descriptor() {
  QV_HOOK();
  return ::proto::SCGetTaskInfo::descriptor()->file();
}

const ProtoFileDescriptor* AchievementReflection::Descriptor() {
  QV_HOOK();
  return ::proto::CSSetTop::descriptor()->file();
}

}  // namespace Quorvel
