// The day-pass received dialog (form 161): tells that a day pass arrived and offers to claim
// it. Nothing in the reader opens it yet.
//
//   ReceivedDayPassForm::OpenForm();
//
// Layout bindings: "Panel/Title", "Panel/Content", "Panel/ClaimDescription", "Panel/Claim",
// "Panel/Close".
#pragma once

#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"

#include <optional>

namespace Quorvel {

class ReceivedDayPassForm : public platform::scene::CloneableAs<ReceivedDayPassForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "ReceivedDayPassForm";
  static void RegisterType();
  static std::optional<int> OpenForm();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClaimClick();
};

}  // namespace Quorvel
