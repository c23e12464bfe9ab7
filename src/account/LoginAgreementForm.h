// The user agreement (form 122): a recycling list with one row per line of the packaged agreement
// text, loaded once per form instance. The sign-in form and the privacy notice open it.
//
//   LoginAgreementForm::OpenForm();
//
// Layout bindings: "Panel/List" (the list's view), "Panel/List/Content" (the rows' parent),
// "Panel/List/Template" (one row, a label "Text"), "Panel/Close" (close).
#pragma once

#include "ui/GuiForm.h"
#include "ui/LoopScrollItem.h"

#include "platform/scene/Cloneable.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

class ILabelWidget;
class LoopScrollRect;

// One line of the agreement; index is its row, from 0.
class LoginAgreementItemData : public LoopScrollItemData {
 public:
  LoginAgreementItemData(int dataIndex, std::string text) : LoopScrollItemData(dataIndex), ContentText(std::move(text)) {}
  std::string ContentText;
};

// One row of the agreement: a line of its text, as tall as the line wraps to.
class LoginAgreementItem : public platform::scene::CloneableAs<LoginAgreementItem, LoopScrollItem> {
 public:
  LoginAgreementItem() = default;
  // A row copied from the template finds its own label when it is first bound.
  LoginAgreementItem(const LoginAgreementItem& other) : CloneableAs(other) {}
  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
  const LoginAgreementItemData* Data() const { return loginAgreementItemData.get(); }

 private:
  ILabelWidget* loginAgreementText = nullptr;
  std::shared_ptr<LoginAgreementItemData> loginAgreementItemData;
  bool m_Bound = false;
};

class LoginAgreementForm : public platform::scene::CloneableAs<LoginAgreementForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "LoginAgreementForm";
  static constexpr const char* loginAgreementTextPath = "Assets/GameMain/LoginAgreementTxt/login_agreement.txt";
  static void RegisterType();
  static std::optional<int> OpenForm();
  // One row per piece between line feeds; empty lines are kept, a carriage return stays in its line.
  static std::vector<std::shared_ptr<LoginAgreementItemData>> SplitRows(const std::string& text);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

  const std::vector<std::shared_ptr<LoginAgreementItemData>>& Rows() const { return loginAgreementItemsData; }
  LoopScrollRect* List() const { return loopScrollRect; }
  // The rows shown now, in list order.
  std::vector<const LoginAgreementItem*> Items() const;

 private:
  void OnTextLoaded(const std::string& text);

  LoopScrollRect* loopScrollRect = nullptr;
  std::string loginAgreementText;
  std::vector<std::shared_ptr<LoginAgreementItemData>> loginAgreementItemsData;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
