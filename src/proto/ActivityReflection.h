// The file descriptors of the activity, sign-in, task, universal task and achievement protocol
// files, one holder per file like those of ProtoReflection.h.
#pragma once

#include "proto/ProtoReflection.h"

namespace Quorvel {

struct ActivityReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct SignReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct TaskReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct UniversalTaskReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct AchievementReflection {
  static const ProtoFileDescriptor* Descriptor();
};

}  // namespace Quorvel
