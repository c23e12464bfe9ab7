#include "proto/SocialReflection.h"

#include "comment.pb.h"
#include "invite.pb.h"
#include "message.pb.h"
#include "notify.pb.h"
#include "platform/patch/PatchHook.h"
#include "user_home.pb.h"

namespace Quorvel {

// Each holder reaches its file through one of its messages, which also keeps the file's
// generated code linked in.
const ProtoFileDescriptor* CommentReflection::Descriptor() {
  QV_HOOK();
  return ::proto::InnerComment::descriptor()->file();
}

const ProtoFileDescriptor* UserHomeReflection::Descriptor() {
  QV_HOOK();
  return ::proto::SCHomeIndex::descriptor()->file();
}

const ProtoFileDescriptor* MessageReflection::Descriptor() {
  QV_HOOK();
  return ::proto::CSUserMessage::descriptor()->file();
}

const ProtoFileDescriptor* NotifyReflection::Descriptor() {
  QV_HOOK();
  return ::proto::NotifyData::descriptor()->file();
}

const ProtoFileDescriptor* InviteReflection::Descriptor() {
  QV_HOOK();
  return ::proto::InviteTask::descriptor()->file();
}

}  // namespace Quorvel
