// What opens the VIP offer: the page the player came from (for the offer's analytics) and what
// runs once the player subscribed there. Screens open the offer through AccountEntries, which
// hands these to the form.
//
//   AccountEntries::OpenSubscription(nullptr, SubscriptionPageSource::reading_box);
#pragma once

#include <functional>

namespace Quorvel {

enum class SubscriptionPageSource {
  none = 0,
  discover = 1,
  shops = 2,
  monthly_reward = 3,
  reading_box = 4,
  events = 5,
  system_vip = 6,
  profile = 7,
  messaging = 8,
  c_coin_exchange = 9,
  book_detail = 10,
};

struct SubscriptionFormParams {
  std::function<void()> SubscribedCallback;
  SubscriptionPageSource Source = SubscriptionPageSource::none;
};

}  // namespace Quorvel
