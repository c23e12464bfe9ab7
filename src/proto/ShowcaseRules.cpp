#include "proto/ShowcaseRules.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

std::vector<int32_t> ShowcaseSlotIds(const std::vector<int32_t>& slotIds) {
  QV_HOOK(slotIds);
  std::vector<int32_t> ids(kShowcaseSlotCount, kEmptyShowcaseSlot);
  for (std::size_t i = 0; i < ids.size() && i < slotIds.size(); ++i) ids[i] = slotIds[i];
  return ids;
}

void FillSetLikeBook(proto::CSSetLikeBook& request, const std::vector<int32_t>& bookIds) {
  QV_HOOK(request, bookIds);
  request.clear_book_id();
  for (const int32_t id : ShowcaseSlotIds(bookIds)) request.add_book_id(id);
}

void FillSetTop(proto::CSSetTop& request, std::vector<int32_t>& achieveIds) {
  QV_HOOK(request, achieveIds);
  while (achieveIds.size() < static_cast<std::size_t>(kShowcaseSlotCount)) {
    achieveIds.push_back(kEmptyShowcaseSlot);
  }
  request.clear_achieve_id();
  for (const int32_t id : ShowcaseSlotIds(achieveIds)) request.add_achieve_id(id);
}

}  // namespace Quorvel
