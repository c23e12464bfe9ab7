// The sign-in page of an outside sign-in provider (Google, Apple, Facebook), as the provider's
// own page would ask: the account and its password. An account the provider has not seen yet
// is made with the password given, so the password is its owner's. The test identity provider
// opens it through its sign-in page hook and gets the answer back; closing it is a cancel. Like
// the provider's own screen over a phone's app, the page lies over the whole reader (the busy
// overlay of the sign-in included) and takes the back key first.
//
//   ProviderSignInForm::OpenForm({"google", "reader-1", answer});
#pragma once

#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"
#include "platform/signin/TestIdentityProvider.h"

#include <optional>
#include <string>

namespace Quorvel {

struct ProviderSignInRequest {
  std::string provider;  // "google", "apple", "facebook"
  std::string account;   // the account the page starts with
  platform::signin::TestIdentityProvider::PageAnswer answer;
};

class ProviderSignInForm : public platform::scene::CloneableAs<ProviderSignInForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "ProviderSignInForm";
  static void RegisterType();
  static std::optional<int> OpenForm(ProviderSignInRequest request);
  // The page on screen, if any.
  static ProviderSignInForm* Current() { return s_Current; }

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

  // The back key, while the page is on screen: the provider's page takes it (it is left as with
  // Cancel) before the reader's forms hear it. False when no page is open.
  static bool TakeBackKey();

  // Types into the page's fields, as the person does.
  void SetAccount(const std::string& account);
  void SetPassword(const std::string& password);
  void OnSignInClick();
  void OnCancelClick();
  // The message under the fields, empty when none is shown; it goes once either field is typed in.
  std::string ErrorText() const;

 private:
  void Answer(platform::signin::ProviderAnswer answer, const std::string& account, const std::string& password);
  void ShowError(const std::string& key);
  void HideError();

  static ProviderSignInForm* s_Current;
  ProviderSignInRequest m_Request;
  bool m_Answered = true;
};

}  // namespace Quorvel
