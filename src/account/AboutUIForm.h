// The about page (form 102): the player's id, the version, the community and support lines of
// the packaged about table, a link to the community page, the hidden tester switch (fifty taps
// on the support line of a debuggable build) and, off Android, the deletion of the account.
// Deleting asks twice (form 188, then a confirm dialog), then calls the server, signs out and
// quits; the next start is a new guest.
//
// Layout bindings: "Top/Back", "Body/UserId", "Body/Version", "Body/Community" (the link),
// "Body/Support" (the tester switch's line), "Body/DeleteAccount". Form 188: "Panel/Delete",
// "Panel/Cancel".
//
//   AboutUIForm::OpenForm();
#pragma once

#include "account/AccountForms.h"
#include "ui/DialogForms.h"
#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"

#include <functional>
#include <optional>
#include <string>

namespace Quorvel {

class AboutUIForm : public platform::scene::CloneableAs<AboutUIForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "AboutUIForm";
  static constexpr int DebugTapCount = 50;
  static void RegisterType();
  static std::optional<int> OpenForm();
  // The version line's version: "{game}.{logic}" with editor resources, else "{game}.{logic}({resources})".
  static std::string VersionText(const std::string& gameVersion, int logicCodeVersion, int resourceVersion, bool editorResources);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

  void ShowDebugWin();
  void OnCommunityClick();
  void OnDeleteAccountClick();
  void DeleteAccount();
  int ClickNum() const { return clickNum; }
  bool DebuggerShown() const { return debuggerShown; }

 private:
  int clickNum = 0;
  bool debuggerShown = false;
  ILabelWidget* userIdText = nullptr;
  ILabelWidget* gameVersionText = nullptr;
  platform::scene::SceneObject* mDeleteAccountObj = nullptr;
  // The community page (about row 2) and the support address (row 3).
  ILabelWidget* facebookText = nullptr;
  ILabelWidget* googleText = nullptr;
  AliveToken m_Alive;
};

class DeleteAccountConfirmForm : public platform::scene::CloneableAs<DeleteAccountConfirmForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "DeleteAccountConfirmForm";
  static void RegisterType();
  static std::optional<int> OpenForm(std::function<void()> onConfirm);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnDeleteClick();

 private:
  std::function<void()> _onConfirm;
  AliveToken m_Alive;
};

}  // namespace Quorvel
