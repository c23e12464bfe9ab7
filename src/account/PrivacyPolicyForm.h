// The privacy notice (form 160), shown at start-up until the player accepts it. Its link opens
// the user agreement; OK runs the start-up's action (which records the consent) and closes.
//
//   PrivacyPolicyForm::OpenForm([] { ... });
//
// Layout bindings: "Panel/Content" (rich text with the agreement link), "Panel/OK".
#pragma once

#include "ui/DialogForms.h"

#include "platform/scene/Cloneable.h"

#include <functional>
#include <optional>

namespace Quorvel {

class PrivacyPolicyForm : public platform::scene::CloneableAs<PrivacyPolicyForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "PrivacyPolicyForm";
  static void RegisterType();
  static std::optional<int> OpenForm(std::function<void()> action);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

  void OnOkCLick();
  void OnLinkClick(int linkId);

 private:
  std::function<void()> m_Action;
};

}  // namespace Quorvel
