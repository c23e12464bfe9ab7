/*
 * Runs the about page and the first of the two questions asked before an account is deleted.
 * OnInit fills the labels once and binds the taps, while OnOpen resets what belongs to a single
 * opening. Deletion passes through a chain of callbacks: the page hands DeleteAccount to the
 * confirm form, that form opens a dialog, and the dialog's confirm button runs the callback, which
 * sends the request. Each delayed step that uses a form first checks that form's alive token.
 */
#include "account/AboutUIForm.h"
#include "story/DebugSwitches.h"

#include "home/HomeServices.h"
#include "net/AccountWebRequests.h"
#include "player/PlayerComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/CompositeFormat.h"
#include "shell/ConfigDataRows.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SettingsStore.h"
#include "platform/framework/Config.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/Debugger.h"
#include "platform/framework/Resource.h"
#include "platform/framework/UI.h"
#include "platform/patch/PatchHook.h"

namespace Quorvel {

namespace {

constexpr const char* kPage = "about";
// The community page, unless the configuration names another.
constexpr const char* kCommunityConfigKey = "CommunityPageUrl";
constexpr const char* kCommunityDefault = "https://www.quorvel.app/community";

// A missing table component, table or row ends in the same way: an error in the log and an empty
// text, so the page still opens with a blank line.
std::string AboutContent(int id) {
  platform::DataTableComponent* tables = GameEntry::DataTable();
  const platform::DataTable<DRAppAbout>* table = tables != nullptr ? tables->getDataTable<DRAppAbout>() : nullptr;
  const DRAppAbout* row = table != nullptr ? table->getDataRow(id) : nullptr;
  if (row == nullptr) {
    platform::log::error("AboutUIForm: the about table has no row " + std::to_string(id));
    return {};
  }
  return row->Content;
}

}  // namespace

void AboutUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<AboutUIForm>(TypeName);
}

std::optional<int> AboutUIForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::AboutUIForm);
}

std::string AboutUIForm::VersionText(const std::string& gameVersion, int logicCodeVersion, int resourceVersion,
                                     bool editorResources) {
  QV_HOOK(gameVersion, logicCodeVersion, resourceVersion, editorResources);
  if (editorResources) return CompositeFormat::Text("{0}.{1}", {gameVersion, logicCodeVersion});
  // The placeholders go by index, not by order: the resources are argument 1 and the logic version
  // is argument 2. Game "1.4", logic 7 and resources 32 give "1.4.7(32)"; with editor resources
  // the result is "1.4.7".
  return CompositeFormat::Text("{0}.{2}({1})", {gameVersion, resourceVersion, logicCodeVersion});
}

// Widgets and components are checked for null one by one, so a layout without some part still
// opens. A missing component counts as an empty game version or as version 0.
void AboutUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  userIdText = FormWidgets::FindLabel(object(), "Body/UserId/Value");
  gameVersionText = FormWidgets::FindLabel(object(), "Body/Version");
  mDeleteAccountObj = object().find("Body/DeleteAccount");
  PlayerComponent* player = GameEntry::Player();
  if (userIdText != nullptr) userIdText->SetText(player != nullptr ? std::to_string(player->PlayerData().UserId) : std::string());
  const BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  const BuildInfo* build = builtin != nullptr ? builtin->GetBuildInfo() : nullptr;
  platform::ResourceComponent* resources = GameEntry::Resource();
  const std::string version =
      VersionText(build != nullptr ? build->GameVersion : std::string(), player != nullptr ? player->VersionData().LogicCodeVersion : 0,
                  resources != nullptr ? resources->internalResourceVersion() : 0, false);
  if (gameVersionText != nullptr) gameVersionText->SetText(UILocalization::GetText("About.Version") + version);
  facebookText = FormWidgets::FindLabel(object(), "Body/Community/Value");
  googleText = FormWidgets::FindLabel(object(), "Body/Support/Value");
  if (facebookText != nullptr) facebookText->SetText(AboutContent(2));
  if (googleText != nullptr) googleText->SetText(AboutContent(3));
  if (IClickWidget* back = FormWidgets::FindClick(object(), "Top/Back")) back->AddClickListener([this] { Close(); });
  // Each tap on the support line counts toward the tester switch.
  if (IClickWidget* support = FormWidgets::FindClick(object(), "Body/Support")) support->AddClickListener([this] { ShowDebugWin(); });
  if (IClickWidget* link = FormWidgets::FindClick(object(), "Body/Community")) link->AddClickListener([this] { OnCommunityClick(); });
  if (IClickWidget* remove = FormWidgets::FindClick(object(), "Body/DeleteAccount"))
    remove->AddClickListener([this] { OnDeleteAccountClick(); });
}

void AboutUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // Taps do not add up across openings; the full count has to come within one.
  clickNum = 0;
  // The desktop is not Android: the deletion is offered.
  if (mDeleteAccountObj != nullptr) mDeleteAccountObj->setActive(true);
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::AboutUIForm), 0);
}

void AboutUIForm::ShowDebugWin() {
  QV_HOOK(this);
  // Taps 1 to 49 end here. The 50th goes on and sets the count back to zero, also when the build
  // turns out not to be debuggable, so another try needs 50 more taps.
  if (++clickNum < DebugTapCount) return;
  clickNum = 0;
  NativeBridgeComponent* bridge = GameEntry::NativeBridge();
  if (bridge == nullptr || !bridge->IsInDebug()) return;
  platform::DebuggerComponent* debugger = GameEntry::Debugger();
  // Goes by the window's real state when there is a debugger, since it may have been closed by
  // other means. Without one the remembered flag is flipped instead.
  debuggerShown = debugger != nullptr ? !debugger->activeWindow() : !debuggerShown;
  if (debugger != nullptr) {
    debugger->setActiveWindow(debuggerShown);
    // As wide as the screen less a margin.
    const float screenWidth = GameEntry::UI() != nullptr ? GameEntry::UI()->rootSize().x : 750.0F;
    // With a root 750 wide and a window 325 wide this gives 650 / 325, a scale of 2.
    debugger->setWindowScale((screenWidth - 100.0F) / debugger->windowRect().width);
  }
  platform::log::info(std::string("The debugger window is ") + (debuggerShown ? "shown." : "hidden."));
  if (platform::SettingsStore* settings = GameEntry::Setting()) {
    DebugSwitches::SetBool(*settings, DebugSwitch::InAppDebugMode, debuggerShown);
    // Saved at once, so the choice does not depend on a later save.
    settings->save();
  }
}

void AboutUIForm::OnCommunityClick() {
  QV_HOOK(this);
  std::string url = kCommunityDefault;
  // A configured address replaces the default; without a configuration component or the key the
  // default stays.
  if (platform::ConfigComponent* config = GameEntry::Config())
    if (const std::optional<std::string> configured = config->getString(kCommunityConfigKey)) url = *configured;
  if (HomeServices::Current().OpenUrl) HomeServices::Current().OpenUrl(url);
}

void AboutUIForm::OnDeleteAccountClick() {
  QV_HOOK(this);
  // The confirm form keeps this callback for as long as the player hesitates, and the page may be
  // gone by then. The token is tested before the page is touched.
  std::weak_ptr<bool> alive = m_Alive.Watch();
  DeleteAccountConfirmForm::OpenForm([this, alive] {
    if (!alive.expired()) DeleteAccount();
  });
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "click_account_deletion");
}

void AboutUIForm::DeleteAccount() {
  QV_HOOK(this);
  auto* request = WebRequestHelper::Create<DeleteUserWebRequest>();
  // The answer's callback captures nothing from the page, so signing out and quitting still happen
  // if the page was closed while the request ran.
  request->Request([](bool success, const std::shared_ptr<Proto::SCCommonResponse>& answer, const std::string&) {
    // A failed call, a missing answer and a refusal by the server all stop here with a toast,
    // before the player is signed out.
    if (!success || answer == nullptr || !resultOk(*answer)) {
      UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Dialog.NetworkErrorContent"));
      return;
    }
    // Signing out comes before quitting, so the session of the deleted account is dropped while
    // the player component is still running.
    if (PlayerComponent* player = GameEntry::Player()) player->Logout();
    platform::log::info("The account was deleted; the reader quits.");
    if (platform::Application* app = GameEntry::Base()) app->quit();
    StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "click_confirm_deletion_final");
  });
}

// ---- the first confirmation ---------------------------------------------------------------------

void DeleteAccountConfirmForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<DeleteAccountConfirmForm>(TypeName);
}

std::optional<int> DeleteAccountConfirmForm::OpenForm(std::function<void()> onConfirm) {
  QV_HOOK(onConfirm);
  // The callback travels as the form's user data. OnOpen finds it by its exact type, so it has to
  // stay a std::function<void()>.
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::DeleteAccountConfirmForm, std::move(onConfirm));
}

void DeleteAccountConfirmForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  if (IClickWidget* remove = FormWidgets::FindClick(object(), "Panel/Delete")) remove->AddClickListener([this] { OnDeleteClick(); });
  if (IClickWidget* cancel = FormWidgets::FindClick(object(), "Panel/Cancel")) cancel->AddClickListener([this] { Close(); });
}

void DeleteAccountConfirmForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnOpen(userData);
  // The pointer form of any_cast gives null for other data instead of throwing. The action is then
  // emptied, which also removes one left from an earlier opening.
  const auto* action = std::any_cast<std::function<void()>>(&userData);
  _onConfirm = action != nullptr ? *action : std::function<void()>();
}

// Deletes nothing itself: it opens the second question, and _onConfirm runs from that dialog's
// confirm button. Cancelling there leaves this form open.
void DeleteAccountConfirmForm::OnDeleteClick() {
  QV_HOOK(this);
  DialogParams params;
  params.SetMessage(UILocalization::GetString("DeleteAccountConfirmForm.SecondaryConfirmation"));
  params.SetConfirmText(UILocalization::GetString("DeleteAccountConfirmForm.SecondaryConfirmation_Confirm"));
  params.SetCancelText(UILocalization::GetString("Dialog.CancelButton"));
  params.Alignment = TextAnchor::MiddleCenter;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  params.OnClickConfirm = [this, alive](const platform::UserData&) {
    if (alive.expired()) return;
    // Called through a copy, so the function stays valid even if _onConfirm is replaced or cleared
    // while it runs.
    std::function<void()> confirm = _onConfirm;
    if (confirm) confirm();
    Close();
  };
  UIExtension::OpenDialog(GameEntry::UI(), params);
  StatisticsSDKManager::Instance()->ClickBtnStatistics("about", "click_confirm_deletion");
}

}  // namespace Quorvel
