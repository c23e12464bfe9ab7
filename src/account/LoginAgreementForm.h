// The user agreement (form 122): one list row per line of the packaged agreement text, loaded
// once per form instance. The sign-in form and the privacy notice open it.
//
//   LoginAgreementForm::OpenForm();
//
// Layout bindings: "Panel/List/Content" (the rows' parent), "Panel/List/Template" (one row, a
// label "Text"), "Panel/Close" (close).
#pragma once

#include "ui/GuiForm.h"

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

class ILabelWidget;

// One row of the agreement: a line of its text.
class LoginAgreementItem : public platform::scene::CopyableComponent<LoginAgreementItem> {
 public:
  LoginAgreementItem() = default;
  // A row copied from the template finds its own label.
  LoginAgreementItem(const LoginAgreementItem&) : CopyableComponent() {}
  void SetData(const LoginAgreementItemData& data);
  const LoginAgreementItemData& Data() const { return loginAgreementItemData; }

 private:
  ILabelWidget* loginAgreementText = nullptr;
  LoginAgreementItemData loginAgreementItemData;
  bool m_Bound = false;
};

class LoginAgreementForm : public platform::scene::CloneableAs<LoginAgreementForm, GuiForm> {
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
  // The rows shown, in list order.
  std::vector<const LoginAgreementItem*> Items() const;

 private:
  void OnTextLoaded(const std::string& text);
  void RefillCells();

  std::string loginAgreementText;
  std::vector<LoginAgreementItemData> loginAgreementItemsData;
  platform::scene::SceneObject* m_Content = nullptr;
  platform::scene::SceneObject* m_ItemPrefab = nullptr;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
