// The file descriptors of the protocol files, one holder per file, named after the file in
// Pascal case with "Reflection" appended. A message's descriptor is entry N of its file's message
// types, N being its place of declaration in the file.
#pragma once

#include <google/protobuf/descriptor.h>

#include <string>

namespace Quorvel {

using ProtoFileDescriptor = ::google::protobuf::FileDescriptor;

struct CommonReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct BlackLoginReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct UserReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct VideoCallbackReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct AppReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct BackendReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct FeedbackReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct ProductlistReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct PropReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct DayPassReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct CardReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct GiftCodeReflection {
  static const ProtoFileDescriptor* Descriptor();
};

// The serialized descriptor record of a file, the way it is embedded in the program (no source
// locations, no JSON names).
std::string serializedFileDescriptor(const ProtoFileDescriptor& file);

}  // namespace Quorvel
