// The file descriptors of the comment, player home, inbox, notice and invitation protocol files,
// one holder per file like those of ProtoReflection.h.
#pragma once

#include "proto/ProtoReflection.h"

namespace Quorvel {

struct CommentReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct UserHomeReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct MessageReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct NotifyReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct InviteReflection {
  static const ProtoFileDescriptor* Descriptor();
};

}  // namespace Quorvel
