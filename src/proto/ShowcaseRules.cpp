/*
 * Fills showcase requests from id lists, clearing the repeated field first so that a reused
 * request holds no old ids.
 */
#include "proto/ShowcaseRules.h"

#include "platform/patch/PatchHook.h"
#include "proto/FieldRules.h"

namespace Quorvel {

void FillSetLikeBook(proto::CSSetLikeBook& request, const std::vector<int32_t>& bookIds) {
  QV_HOOK(request, bookIds);
  request.clear_book_id();
  for (const int32_t id : showcaseSlots(bookIds)) request.add_book_id(id);
}

void FillSetTop(proto::CSSetTop& request, std::vector<int32_t>& achieveIds) {
  QV_HOOK(request, achieveIds);
  // Pads the caller's own list, which keeps the added slots after the call.
  while (achieveIds.size() < static_cast<std::size_t>(kShowcaseSlotCount)) {
    achieveIds.push_back(kEmptyShowcaseSlot);
  }
  request.clear_achieve_id();
  for (const int32_t id : showcaseSlots(achieveIds)) request.add_achieve_id(id);
}

}  // namespace Quorvel
