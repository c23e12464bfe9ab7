// The signed-in player's balances: star, diamond and ticket, their events, and the lock that holds
// the server's updates back while a screen counts them down.
#include "player/PlayerComponent.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include "player/BagComponent.h"
#include "player/CultureLanguages.h"
#include "player/PlayerEvents.h"
#include "player/PlayerRequests.h"
#include "player/RedDotComponent.h"
#include "player/ServerClock.h"
#include "proto/FieldRules.h"
#include "proto/MessageContract.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"

#include <chrono>
#include <ctime>
#include <limits>
#include <utility>

namespace Quorvel {

namespace {

// Takes over the caller's reference to the arguments; without an event component nothing is fired.
template <class Args>
void fireLater(void* sender, platform::Ref<Args> args) {
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(sender, std::move(args));
}

// The three types kept as plain numbers in this class. Goods are left to BagComponent, so Add and
// Reduce test this before they do arithmetic.
bool isBalanceType(int type) {
  return type == static_cast<int>(RewardType::Star) || type == static_cast<int>(RewardType::Diamond) ||
         type == static_cast<int>(RewardType::Ticket);
}

// Saturates instead of wrapping: 2147483000 plus 1000 is 2147484000 in 64 bits and comes back as
// 2147483647, where a plain cast would give a negative balance.
int clampToInt(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

// ---- BagInfo -------------------------------------------------------------------------------------

int PlayerComponent::BagInfo::Star() const {
  QV_HOOK(this);
  return star;
}

int PlayerComponent::BagInfo::Diamond() const {
  QV_HOOK(this);
  return diamond;
}

int PlayerComponent::BagInfo::Ticket() const {
  QV_HOOK(this);
  return ticket;
}

// Count carries the balance after the change, not the difference. The lock is not looked at here,
// so callers must test it first.
void PlayerComponent::BagInfo::FireUpdate(RewardType type, int count) {
  QV_HOOK(this, type, count);
  auto args = platform::ReferencePool::acquire<BagDataUpdateEventArgs>();
  args->Type = type;
  args->Count = count;
  fireLater(this, std::move(args));
}

// The value is stored even under the lock; only the event is held back. There is no comparison
// with the old value, so setting the same number again fires again.
void PlayerComponent::BagInfo::SetStar(int value) {
  QV_HOOK(this, value);
  star = value;
  if (!lockAutoUpdate) FireUpdate(RewardType::Star, star);
}

void PlayerComponent::BagInfo::SetDiamond(int value) {
  QV_HOOK(this, value);
  diamond = value;
  if (!lockAutoUpdate) FireUpdate(RewardType::Diamond, diamond);
}

void PlayerComponent::BagInfo::SetTicket(int value) {
  QV_HOOK(this, value);
  ticket = value;
  // Runs outside the lock test, so this notice goes out for each ticket change even while the
  // update events are held back.
  PlayerServices::Current().OnTicketValueChanged();
  if (!lockAutoUpdate) FireUpdate(RewardType::Ticket, ticket);
}

// An unknown type logs an error and reads as 0, which looks the same as an empty balance to the
// caller.
int PlayerComponent::BagInfo::Get(int type) const {
  QV_HOOK(this, type);
  switch (type) {
    case static_cast<int>(RewardType::Star): return star;
    case static_cast<int>(RewardType::Diamond): return diamond;
    case static_cast<int>(RewardType::Ticket): return ticket;
    default:
      platform::log::error("bag get " + RewardTypeName(type) + " error, un config");
      return 0;
  }
}

void PlayerComponent::BagInfo::Set(int type, int count) {
  QV_HOOK(this, type, count);
  switch (type) {
    case static_cast<int>(RewardType::Star): SetStar(count); return;
    case static_cast<int>(RewardType::Diamond): SetDiamond(count); return;
    case static_cast<int>(RewardType::Ticket): SetTicket(count); return;
    default: break;
  }
  // Goods have no number here, so count is unused and the bag component's InitBagList is called
  // instead.
  if (GoodsExtension::IsGoodsType(type)) {
    if (BagComponent* bag = GameEntry::Bag()) bag->InitBagList(nullptr, true);
    return;
  }
  platform::log::error("bag set " + RewardTypeName(type) + " error, un config");
}

bool PlayerComponent::BagInfo::Add(int type, int count) {
  QV_HOOK(this, type, count);
  if (count < 0) {
    // A negative amount is never turned into a gain: refused and reported.
    platform::log::error("you try use Add to Add " + RewardTypeName(type) + " " + std::to_string(count));
    return false;
  }
  if (isBalanceType(type)) {
    // The sum is taken in 64 bits because two large ints could overflow before the clamp sees
    // them. Going through Set keeps the event and the lock rule in one place.
    Set(type, clampToInt(static_cast<std::int64_t>(Get(type)) + count));
  } else if (GoodsExtension::IsGoodsType(type)) {
    Set(type, count);
  } else {
    platform::log::error("bag Add " + RewardTypeName(type) + " error, un config");
  }
  return true;
}

bool PlayerComponent::BagInfo::Check(int type, int count) const {
  QV_HOOK(this, type, count);
  if (count < 0) {
    platform::log::warning("you try use reduce to reduce " + RewardTypeName(type) + " " + std::to_string(count));
    return true;
  }
  if (!isBalanceType(type)) {
    platform::log::error("bag Add " + RewardTypeName(type) + " error, un config");
    return false;
  }
  // Spending the whole balance is allowed: 30 from 30 leaves 0 and passes, 31 leaves -1 and is
  // refused. Nothing is changed by asking.
  if (static_cast<std::int64_t>(Get(type)) - count >= 0) return true;
  platform::log::error("Reduce " + RewardTypeName(type) + " error, not enough");
  return false;
}

bool PlayerComponent::BagInfo::Reduce(int type, int count) {
  QV_HOOK(this, type, count);
  if (count < 0) {
    // Reducing by a negative amount would be a gain: refused and reported.
    platform::log::error("you try use reduce to reduce " + RewardTypeName(type) + " " + std::to_string(count));
    return false;
  }
  if (!isBalanceType(type)) {
    platform::log::error("bag Add " + RewardTypeName(type) + " error, un config");
    return false;
  }
  // Repeats the test of Check on its own result, so a caller that did not ask first still cannot
  // push a balance below zero. A refused call leaves the balance as it was.
  const std::int64_t left = static_cast<std::int64_t>(Get(type)) - count;
  if (left < 0) {
    platform::log::error("Reduce " + RewardTypeName(type) + " error, not enough");
    return false;
  }
  // The cast cannot lose anything: left is at least 0 and no larger than the old balance.
  Set(type, static_cast<int>(left));
  return true;
}

// A flag, not a counter: after several locks a single unlock releases them all.
void PlayerComponent::BagInfo::LockAutoUpdateBagInfo() {
  QV_HOOK(this);
  lockAutoUpdate = true;
}

void PlayerComponent::BagInfo::UnlockAutoUpdateBagInfo(bool forceUpdate) {
  QV_HOOK(this, forceUpdate);
  lockAutoUpdate = false;
  // Without forceUpdate, changes made under the lock stay unannounced until the next setter call.
  // With it, listeners get one event per balance with its final value: stars set to 50, 40 and 30
  // under the lock give one event with 30.
  if (!forceUpdate) return;
  FireUpdate(RewardType::Star, star);
  FireUpdate(RewardType::Diamond, diamond);
  FireUpdate(RewardType::Ticket, ticket);
}

bool PlayerComponent::BagInfo::IsLocked() const {
  QV_HOOK(this);
  return lockAutoUpdate;
}


}  // namespace Quorvel
