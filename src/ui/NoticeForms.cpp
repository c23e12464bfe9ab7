/*
 * Runs two forms that hand their events to code supplied by the caller. PatchUIForm takes a logic
 * object from its opening data in OnInit and passes later events on to it, including application
 * pauses, until onDestroy; a form without logic just acts as its base. A table shared by the whole
 * program maps type names to makers for such objects. MatureContentForm carries the caller's
 * callback as its opening data, picks it up in OnOpen and calls it from the button handlers before
 * closing.
 */
#include "ui/NoticeForms.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "shell/GameEntry.h"
#include "ui/ClickWidgets.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include <any>
#include <utility>

namespace Quorvel {

// ---- logic types ---------------------------------------------------------------------------------

namespace {

std::map<std::string, std::function<std::shared_ptr<IPatchFormLogic>()>>& logicTypes() {
  // Built at the first call, so a type can be registered however early that happens, and the
  // sample type is present from the start.
  static std::map<std::string, std::function<std::shared_ptr<IPatchFormLogic>()>> types{
      {"Quorvel.TestUIForm", [] { return std::make_shared<TestUIForm>(); }}};
  return types;
}

// The parameters record a form was opened with, however the caller wrapped it.
const PatchUIFormParams* paramsOf(const platform::UserData& userData) {
  if (const auto* p = std::any_cast<PatchUIFormParams>(&userData)) return p;
  if (const auto* p = std::any_cast<std::shared_ptr<PatchUIFormParams>>(&userData)) return p->get();
  if (const auto* p = std::any_cast<PatchUIFormParams*>(&userData)) return *p;
  return nullptr;
}

}  // namespace

void PatchFormLogicTypes::Register(const std::string& fullName, std::function<std::shared_ptr<IPatchFormLogic>()> maker) {
  QV_HOOK(fullName, maker);
  // A name registered twice keeps the later maker.
  logicTypes()[fullName] = std::move(maker);
}

bool PatchFormLogicTypes::Has(const std::string& fullName) {
  QV_HOOK(fullName);
  return logicTypes().count(fullName) != 0;
}

std::shared_ptr<IPatchFormLogic> PatchFormLogicTypes::Create(const std::string& fullName) {
  QV_HOOK(fullName);
  const auto it = logicTypes().find(fullName);
  // An unknown name and an empty maker both give null. Has checks just the name, so a true answer
  // there does not promise an object here.
  return it != logicTypes().end() && it->second ? it->second() : nullptr;
}

void TestUIForm::OnOpen(PatchUIForm& form, const platform::UserData& /*userData*/) {
  QV_HOOK(this, form);
  platform::log::error("TestUIForm222");
  if (IClickWidget* button = FormWidgets::FindClick(form.object(), "Button"))
    button->AddClickListener([this] { ++m_Clicks; });
}

// ---- PatchUIForm -----------------------------------------------------------------------------------

void PatchUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<PatchUIForm>(TypeName);
}

bool PatchUIForm::ApplyDesignValues(const nlohmann::json& properties) {
  QV_HOOK(this, properties);
  // The logic type name is read only if the base accepted its own values.
  return GuiForm::ApplyDesignValues(properties) && ReadString(properties, "mLogicTypeName", mLogicTypeName);
}

void PatchUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  const PatchUIFormParams* params = paramsOf(userData);
  // Replaces whatever logic the form had, even with null, so a logic made by InitFormLogic before
  // this point is lost.
  m_FormLogic = params != nullptr ? params->FormLogic : nullptr;
  // The logic is initialised ahead of the base form, while in OnOpen, OnUpdate and OnClose the
  // base goes first.
  if (m_FormLogic) m_FormLogic->OnInit(*this, userData);
  GuiForm::OnInit(userData);
  // A handle of 0 means that no listener is registered, which keeps a second OnInit from adding
  // another. The listener captures this, so onDestroy has to remove it.
  if (platform::Application* app = platform::Application::current(); app != nullptr && m_PauseHandle == 0) {
    m_PauseHandle = app->addPauseListener([this](bool paused) { OnApplicationPause(paused); });
  }
}

void PatchUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  if (m_FormLogic) m_FormLogic->OnOpen(*this, userData);
}

void PatchUIForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (m_FormLogic) m_FormLogic->OnUpdate(*this, elapseSeconds, realElapseSeconds);
}

void PatchUIForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  GuiForm::OnClose(isShutdown, userData);
  // The logic is kept after closing, so the same object receives the next OnOpen.
  if (m_FormLogic) m_FormLogic->OnClose(*this, isShutdown, userData);
}

void PatchUIForm::OnApplicationPause(bool pause) {
  QV_HOOK(this, pause);
  if (m_FormLogic) m_FormLogic->OnAppPause(*this, pause);
}

void PatchUIForm::onDestroy() {
  QV_HOOK(this);
  if (m_PauseHandle != 0)
    if (platform::Application* app = platform::Application::current()) app->removeListener(m_PauseHandle);
  m_PauseHandle = 0;
  // The logic hears of the end before the base form is torn down, so it can still use the form.
  if (m_FormLogic) m_FormLogic->OnFormDestroy(*this);
  GuiForm::onDestroy();
}

// Makes the logic from mLogicTypeName without calling its OnInit. A missing or unknown name is
// logged and leaves the present logic in place.
void PatchUIForm::InitFormLogic() {
  QV_HOOK(this);
  if (mLogicTypeName.empty()) {
    platform::log::error("script is null " + mLogicTypeName);
    return;
  }
  if (!PatchFormLogicTypes::Has(mLogicTypeName)) {
    platform::log::error("type is null " + mLogicTypeName);
    return;
  }
  m_FormLogic = PatchFormLogicTypes::Create(mLogicTypeName);
}

// ---- MatureContentForm -------------------------------------------------------------------------------

void MatureContentForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<MatureContentForm>(TypeName);
}

std::optional<int> MatureContentForm::OpenForm(Answer onAnswer) {
  QV_HOOK(onAnswer);
  // The callback travels as exactly the type Answer, which is what OnOpen casts to. A bare lambda
  // stored as user data would not match.
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::MatureContentForm, platform::UserData(std::move(onAnswer)));
}

namespace {

// One record serves all instances of the form; either function in it may be empty and is tested
// before each call.
MatureContentForm::Analytics& matureContentAnalytics() {
  static MatureContentForm::Analytics analytics;
  return analytics;
}

}  // namespace

void MatureContentForm::SetAnalytics(Analytics analytics) {
  QV_HOOK(analytics);
  matureContentAnalytics() = std::move(analytics);
}

void MatureContentForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  // The handlers are attached here and not in OnOpen, so showing the same form again does not make
  // one click answer twice.
  if (IClickWidget* yes = FormWidgets::FindClick(object(), "Panel/YesButton")) yes->AddClickListener([this] { OnYesClick(); });
  if (IClickWidget* no = FormWidgets::FindClick(object(), "Panel/NoButton")) no->AddClickListener([this] { OnNoClick(); });
}

void MatureContentForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  const auto* answer = std::any_cast<Answer>(&userData);
  // Set anew at each opening, so a form opened without a callback does not call the one from last
  // time.
  m_Answer = answer != nullptr ? *answer : nullptr;
  DialogForm::OnOpen(userData);
  if (const Analytics& analytics = matureContentAnalytics(); analytics.viewed)
    analytics.viewed(static_cast<int>(UIFormId::MatureContentForm));
}

void MatureContentForm::OnYesClick() {
  QV_HOOK(this);
  // The caller gets the answer while the form is still open; the analytics and the closing follow.
  if (m_Answer) m_Answer(true);
  if (const Analytics& analytics = matureContentAnalytics(); analytics.answered) analytics.answered(true);
  Close();
}

void MatureContentForm::OnNoClick() {
  QV_HOOK(this);
  if (m_Answer) m_Answer(false);
  if (const Analytics& analytics = matureContentAnalytics(); analytics.answered) analytics.answered(false);
  Close();
}

}  // namespace Quorvel
