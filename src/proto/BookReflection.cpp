#include "proto/BookReflection.h"

#include "book.pb.h"
#include "buy_book_purchase.pb.h"
#include "loading_profile.pb.h"
#include "platform/patch/PatchHook.h"
#include "reading_report.pb.h"
#include "structure.pb.h"

namespace Quorvel {

// Each holder reaches its file through its first message, which also keeps the file's generated
// code linked in; the runtime builds the imports first.
const ProtoFileDescriptor* BookReflection::Descriptor() {
  QV_HOOK();
  return ::proto::CSBookAndSimpleInfo::descriptor()->file();
}

const ProtoFileDescriptor* StructureReflection::Descriptor() {
  QV_HOOK();
  return ::proto::CSBookMore::descriptor()->file();
}

const ProtoFileDescriptor* LoadingProfileReflection::Descriptor() {
  QV_HOOK();
  return ::proto::CSMaterialChapter::descriptor()->file();
}

const ProtoFileDescriptor* ReadingReportReflection::Descriptor() {
  QV_HOOK();
  return ::proto::CSSetBookProcess::descriptor()->file();
}

const ProtoFileDescriptor* BuyBookPurchaseReflection::Descriptor() {
  QV_HOOK();
  return ::proto::CSSelectBuy::descriptor()->file();
}

}  // namespace Quorvel
