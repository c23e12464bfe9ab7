/*
 * Finds the protobuf file descriptor behind each generated header and can turn a descriptor into
 * bytes. Each holder asks one generated message class for its descriptor and steps up to the file
 * that declares it. The descriptors belong to the protobuf runtime, so callers must not delete
 * them. The serializer accepts such a descriptor or one from another pool.
 */
#include "proto/ProtoReflection.h"

#include "app.pb.h"
#include "backend.pb.h"
#include "black_login.pb.h"
#include "card.pb.h"
#include "common.pb.h"
#include "day_pass.pb.h"
#include "feedback.pb.h"
#include "gift_code.pb.h"
#include "platform/patch/PatchHook.h"
#include "productlist.pb.h"
#include "prop.pb.h"
#include "user.pb.h"
#include "video_callback.pb.h"

#include <google/protobuf/descriptor.pb.h>

namespace Quorvel {

// Each holder reaches its file through one of its messages, which also keeps the file's
// generated code linked in.
const ProtoFileDescriptor* CommonReflection::Descriptor() {
  QV_HOOK();
  // Another message of the same file would lead to the same pointer. If the class used here moves
  // to a different .proto file, the holder silently follows it there.
  return ::proto::CSCommonRequest::descriptor()->file();
}

const ProtoFileDescriptor* BlackLoginReflection::Descriptor() {
  QV_HOOK();
  return ::proto::CSBlackLogin::descriptor()->file();
}

const ProtoFileDescriptor* UserReflection::Descriptor() {
  QV_HOOK();
  return ::proto::BookResetInfoList::descriptor()->file();
}

const ProtoFileDescriptor* VideoCallbackReflection::Descriptor() {
  QV_HOOK();
  return ::proto::CSVideoCallBack::descriptor()->file();
}

const ProtoFileDescriptor* AppReflection::Descriptor() {
  QV_HOOK();
  return ::proto::SCAppUpdateInfo::descriptor()->file();
}

const ProtoFileDescriptor* BackendReflection::Descriptor() {
  QV_HOOK();
  return ::proto::SCBackendIndexResponse::descriptor()->file();
}

const ProtoFileDescriptor* FeedbackReflection::Descriptor() {
  QV_HOOK();
  return ::proto::CSGetFeedbackQuestion::descriptor()->file();
}

const ProtoFileDescriptor* ProductlistReflection::Descriptor() {
  QV_HOOK();
  return ::proto::CSProductListRequest::descriptor()->file();
}

const ProtoFileDescriptor* PropReflection::Descriptor() {
  QV_HOOK();
  return ::proto::CSGetPackageProps::descriptor()->file();
}

const ProtoFileDescriptor* DayPassReflection::Descriptor() {
  QV_HOOK();
  return ::proto::DayPassInfo::descriptor()->file();
}

const ProtoFileDescriptor* CardReflection::Descriptor() {
  QV_HOOK();
  return ::proto::CSGetUserBookCards::descriptor()->file();
}

const ProtoFileDescriptor* GiftCodeReflection::Descriptor() {
  QV_HOOK();
  return ::proto::Prop_GiftCode::descriptor()->file();
}

std::string serializedFileDescriptor(const ProtoFileDescriptor& file) {
  QV_HOOK(file);
  ::google::protobuf::FileDescriptorProto record;
  // A FileDescriptor cannot be encoded directly; FileDescriptorProto is its message form.
  file.CopyTo(&record);
  // The result is binary, so it has to be handled by its length and not as a C string.
  return record.SerializeAsString();
}

}  // namespace Quorvel
