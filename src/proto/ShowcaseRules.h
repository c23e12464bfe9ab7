// The three-slot showcases of a profile (books, achievements): what the save requests carry is
// always exactly three ids in slot order, -1 for a free slot (the slots themselves come from
// showcaseSlots of FieldRules.h, shared with the card showcase).
#pragma once

#include "achievement.pb.h"
#include "user_home.pb.h"

#include <cstdint>
#include <vector>

namespace Quorvel {

inline constexpr int kShowcaseSlotCount = 3;
inline constexpr int32_t kEmptyShowcaseSlot = -1;

// The book showcase save: exactly three book ids (the caller's list is left as it is).
void FillSetLikeBook(proto::CSSetLikeBook& request, const std::vector<int32_t>& bookIds);

// The achievement showcase save: while the caller's list holds fewer than three entries -1 is
// appended to that same list, then its first three entries are sent.
void FillSetTop(proto::CSSetTop& request, std::vector<int32_t>& achieveIds);

}  // namespace Quorvel
