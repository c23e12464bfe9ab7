// The user agreement (form 122): one list row per line of the packaged agreement text, loaded
// once per form instance. The sign-in form and the privacy notice open it.
//
//   LoginAgreementForm::OpenForm();
//
// Layout bindings: "Panel/List/Content" (the rows' parent), "Panel/List/Template" (one row, a
// label "Text"), "Panel/Close" (close).
#pragma once

#include "ui/DialogForms.h"

#include "platform/scene/Cloneable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

struct LoginAgreementItemData {
  int Index = 0;
  std::string ContentText;
};

class LoginAgreementForm : public platform::scene::CloneableAs<LoginAgreementForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "LoginAgreementForm";
  static constexpr const char* loginAgreementTextPath = "Assets/GameMain/LoginAgreementTxt/login_agreement.txt";
  static void RegisterType();
  static std::optional<int> OpenForm();
  // One row per piece between line feeds; empty lines are kept, a carriage return stays in its line.
  static std::vector<LoginAgreementItemData> SplitRows(const std::string& text);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

  const std::vector<LoginAgreementItemData>& Rows() const { return loginAgreementItemsData; }

 private:
  void OnTextLoaded(const std::string& text);
  void RefillCells();

  std::string loginAgreementText;
  std::vector<LoginAgreementItemData> loginAgreementItemsData;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
