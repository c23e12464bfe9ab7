// The dialog that tells a reader who is not VIP that VIP members pay less for this chapter's
// priced choices (form 177). The choice list opens it instead of buying when a discounted
// option is tapped and the tip was never shown on this device; opening it marks it as shown, so
// the next tap buys at the full price.
//
//   VipDiscountTipForm::OpenForm();
//
// Layout bindings: "Bg" (the background), "Panel/SubscribeButton", "Panel/NoThanksButton".
#pragma once

#include "ui/DialogForms.h"

#include "platform/scene/Cloneable.h"

#include <optional>

namespace Quorvel {

class VipDiscountTipForm : public platform::scene::CloneableAs<VipDiscountTipForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "VipDiscountTipForm";
  // Where the subscription page was opened from.
  static constexpr int SubscriptionSource = 6;
  static void RegisterType();

  static std::optional<int> OpenForm();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnSubscribeClick();
  void OnNoThanksClick();
};

}  // namespace Quorvel
