// The ways into the store, the VIP offer and the sign-in form that every screen takes: each opens
// its form by id with its parameters, except in a black-login build, where none is offered and
// the answer is empty.
//
//   AccountEntries::OpenStore(StoreFormParams(StoreType::Ticket, "card_locked"));
//   AccountEntries::OpenSubscription(nullptr, SubscriptionPageSource::shops);
//   AccountEntries::OpenLogin();
#pragma once

#include "ui/StoreFormParams.h"
#include "ui/SubscriptionFormParams.h"

#include <functional>
#include <optional>

namespace Quorvel {

struct AccountEntries {
  // The serial id of the opened store, or none.
  static std::optional<int> OpenStore(const StoreFormParams& params);
  // The serial id of the opened VIP offer, or none; subscribed (may be empty) runs once the
  // player subscribed there.
  static std::optional<int> OpenSubscription(std::function<void()> subscribed, SubscriptionPageSource source);
  // The serial id of the opened sign-in form, or none.
  static std::optional<int> OpenLogin();
};

}  // namespace Quorvel
