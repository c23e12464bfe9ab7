// The file descriptors of the book and reading protocol files ("book.proto", "structure.proto",
// "loading_profile.proto", "reading_report.proto", "buy_book_purchase.proto"), one holder per file
// like those of ProtoReflection.h.
#pragma once

#include "proto/ProtoReflection.h"

namespace Quorvel {

struct BookReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct StructureReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct LoadingProfileReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct ReadingReportReflection {
  static const ProtoFileDescriptor* Descriptor();
};
struct BuyBookPurchaseReflection {
  static const ProtoFileDescriptor* Descriptor();
};

}  // namespace Quorvel
