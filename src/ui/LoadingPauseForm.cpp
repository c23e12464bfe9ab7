/*
 * Counts open and close requests for one shared overlay. The static openTime holds the count and
 * uiFormId the serial id of the form: the first open asks the UI for it, and the close that brings
 * the count below one closes it. A form not yet visible at that moment is caught later, because
 * OnOpen and OnUpdate close the form when they find the count below one. For each showing, OnOpen
 * may start a delay timer and a marquee routine, which must end with the form.
 */
#include "ui/LoadingPauseForm.h"

#include "platform/core/Application.h"
#include "platform/patch/PatchHook.h"
#include "shell/GameEntry.h"
#include "ui/UIExtension.h"

#include <algorithm>
#include <cmath>

namespace Quorvel {

int LoadingPauseForm::openTime = 0;
std::optional<int> LoadingPauseForm::uiFormId;

namespace {
constexpr float kMarqueeFrom = -400.0F;
constexpr float kMarqueeTo = 400.0F;
constexpr float kMarqueeMoveSeconds = 1.0F;
constexpr float kMarqueeRestSeconds = 4.0F;

float frameDelta() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr ? static_cast<float>(app->loop().deltaTime()) : 0.0F;
}
}  // namespace

// ---- AutoRotate ----

void AutoRotate::RegisterType() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType(
      "AutoRotate", [](platform::scene::SceneObject& object, const nlohmann::json& properties) {
        auto& rotate = object.addComponent<AutoRotate>();
        if (properties.is_object() && properties.contains("RotateRate")) {
          // A rate that is not a number makes the setup fail; a missing one keeps the default of
          // 1.
          if (!properties["RotateRate"].is_number()) return false;
          rotate.RotateRate = properties["RotateRate"].get<float>();
        }
        return true;
      });
}

void AutoRotate::update(const platform::scene::UpdateTime& time) {
  QV_HOOK(this, time);
  const float sign = RotateDirection ? 1.0F : -1.0F;
  // With the defaults, a 0.1 second frame turns the object by 300 x 1 x 0.1 = 30 degrees, negative
  // while RotateDirection is false. fmod keeps the sign, so -380 becomes -20 and the angle stays
  // between -360 and 360.
  float angle = object().rect().localRotation + eulers.z * RotateRate * time.delta * sign;
  angle = std::fmod(angle, 360.0F);
  object().rect().localRotation = angle;
}

// ---- the count ----

void LoadingPauseForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<LoadingPauseForm>(TypeName);
  AutoRotate::RegisterType();
}

void LoadingPauseForm::OpenWith(const platform::UserData& userData) {
  QV_HOOK(userData);
  // Counted before the form is requested, so that an OnOpen running within the call already sees
  // this request. Later opens only raise the count, and their parameters are not used.
  ++openTime;
  if (openTime > 1) return;
  const std::optional<int> serial = UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::LoadingPauseForm, userData);
  // A refused open (the previous overlay still closing) keeps the serial id it had.
  if (serial.has_value() || !uiFormId.has_value()) uiFormId = serial;
}

void LoadingPauseForm::OpenForm(const LoadingPauseFormParams& params) {
  QV_HOOK(params);
  OpenWith(params);
}

void LoadingPauseForm::OpenForm() {
  QV_HOOK();
  OpenWith(platform::UserData{});
}

void LoadingPauseForm::CloseHeld() {
  QV_HOOK();
  // Both callers have checked that uiFormId holds a value. The shared state is cleared before the
  // form is touched, so an open made while it closes begins a new count.
  const int serial = *uiFormId;
  openTime = 0;
  uiFormId.reset();
  platform::UIComponent* ui = GameEntry::UI();
  if (ui == nullptr) return;
  platform::UIForm* form = ui->getUIForm(serial);
  if (form != nullptr && form->logic().visible()) {
    if (auto* overlay = dynamic_cast<LoadingPauseForm*>(&form->logic())) {
      overlay->Close();
      return;
    }
    ui->closeUIForm(serial);
  }
}

void LoadingPauseForm::CloseForm() {
  QV_HOOK();
  // After two opens, the first close leaves 1 and returns; the second reaches 0 and closes the
  // form.
  --openTime;
  if (openTime >= 1 || !uiFormId.has_value()) return;
  CloseHeld();
}

void LoadingPauseForm::ForceCloseForm() {
  QV_HOOK();
  // The count is not consulted: one call closes the form however many opens are outstanding.
  if (!uiFormId.has_value()) return;
  CloseHeld();
}

bool LoadingPauseForm::NeedOpenForm() {
  QV_HOOK();
  GuiForm* form = UIExtension::GetUIForm(GameEntry::UI(), UIFormId::LoadingPauseForm);
  return form == nullptr || !form->visible();
}

int LoadingPauseForm::OpenTime() {
  QV_HOOK();
  return openTime;
}

std::optional<int> LoadingPauseForm::HeldSerialId() {
  QV_HOOK();
  return uiFormId;
}

void LoadingPauseForm::ResetForTests() {
  QV_HOOK();
  // Only the shared state is cleared; a form that is open is not closed here.
  openTime = 0;
  uiFormId.reset();
}

// ---- the form ----

void LoadingPauseForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  m_Bg = object().find("Bg");
  m_BackButton = object().find("BackButton");
  m_LoadingPanel = object().find("LoadingPanel");
  m_Marquee = object().find("Marquee");
  if (auto* spinner = object().find("LoadingPanel/Spinner")) m_Spinner = spinner->getComponent<AutoRotate>();
  if (m_Marquee != nullptr) m_Marquee->rect().anchoredPosition.x = kMarqueeFrom;
  // m_BackBound keeps a repeated OnInit from adding a second listener, which would make one click
  // lower the count twice.
  if (IClickWidget* back = FormWidgets::ClickOf(m_BackButton); back != nullptr && !m_BackBound) {
    back->AddClickListener([this] { OnBackClick(); });
    m_BackBound = true;
  }
}

void LoadingPauseForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // The pointer form of any_cast gives null when the data holds another type, as with the OpenForm
  // that takes no parameters; the defaults then apply.
  const auto* params = std::any_cast<LoadingPauseFormParams>(&userData);
  m_Params = params != nullptr ? *params : LoadingPauseFormParams{};
  if (m_Spinner != nullptr) {
    if (m_Params.LoadingRotateRate > 0.0F) m_Spinner->RotateRate = m_Params.LoadingRotateRate;
    m_Spinner->RotateDirection = m_Params.RotateDirection;
  }
  platform::Application* app = GameEntry::Base();
  if (m_LoadingPanel != nullptr) {
    // The default delay of -1 shows the panel at once. So does a missing application, since there
    // is no timer to show it later.
    if (m_Params.LoadingPanelDelayShowTime <= 0.0F || app == nullptr) {
      m_LoadingPanel->setActive(true);
    } else {
      m_LoadingPanel->setActive(false);
      m_DelayTimer = app->timers().once(this, m_Params.LoadingPanelDelayShowTime, platform::TimeKind::Game, [this] {
        // The id is cleared once the timer has fired, so that Close and OnClose do not cancel a
        // spent timer.
        m_DelayTimer = 0;
        if (m_LoadingPanel != nullptr) m_LoadingPanel->setActive(true);
      });
    }
  }
  if (IImageWidget* bg = FormWidgets::ImageOf(m_Bg)) {
    platform::scene::Color color = m_Params.BgColor;
    // BgAlpha replaces whatever alpha BgColor carries.
    color.a = m_Params.BgAlpha;
    bg->SetColor(color);
  }
  if (m_BackButton != nullptr) m_BackButton->setActive(false);
  m_BackCountTime = 0.0F;
  if (app != nullptr) m_MarqueeRoutine = app->routines().start(this, Marquee());
  // Comes last, so that the timer and routine ids are already stored when closing needs them.
  if (openTime < 1) Close();
}

void LoadingPauseForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (openTime < 1) {
    Close();
    return;
  }
  // Time counts only while the button is hidden. The default of -1 keeps it hidden; 0 shows it on
  // the first update that gets this far.
  if (m_BackButton != nullptr && !m_BackButton->activeSelf() && m_Params.BackButtonShowTime >= 0.0F) {
    m_BackCountTime += static_cast<float>(elapseSeconds);
    if (m_BackCountTime >= m_Params.BackButtonShowTime) m_BackButton->setActive(true);
  }
}

void LoadingPauseForm::OnBackClick() {
  QV_HOOK(this);
  // The callback runs before this request is given up. The click takes one off the count, so the
  // overlay stays if other opens remain.
  if (m_Params.LoadingFail) m_Params.LoadingFail();
  CloseForm();
}

void LoadingPauseForm::Close() {
  QV_HOOK(this);
  // Cancelled already here, so that the panel cannot appear between the request to close and
  // OnClose.
  if (m_DelayTimer != 0) {
    if (platform::Application* app = GameEntry::Base()) app->timers().cancel(m_DelayTimer);
    m_DelayTimer = 0;
  }
  GuiForm::Close();
}

void LoadingPauseForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Cleanup is repeated here for closes that did not pass through Close. Both callbacks use this
  // form, so neither may outlive the showing.
  if (platform::Application* app = GameEntry::Base()) {
    if (m_MarqueeRoutine != 0) app->routines().stop(m_MarqueeRoutine);
    if (m_DelayTimer != 0) app->timers().cancel(m_DelayTimer);
  }
  m_MarqueeRoutine = 0;
  m_DelayTimer = 0;
  GuiForm::OnClose(isShutdown, userData);
}

// A frame routine: its body cannot start with the patch hook, whose early return is not allowed
// in a coroutine.
platform::Routine LoadingPauseForm::Marquee() {
  ILabelWidget* label = FormWidgets::FindLabel(object(), "Marquee/Text");
  for (;;) {
    float elapsed = 0.0F;
    if (label != nullptr) label->SetText(std::string());
    if (m_Marquee != nullptr) m_Marquee->rect().anchoredPosition.x = kMarqueeFrom;
    while (elapsed < kMarqueeMoveSeconds) {
      co_await platform::wait::nextFrame();
      // The clamp makes the last step land exactly on t = 1, whatever the frame length.
      elapsed = std::min(elapsed + frameDelta(), kMarqueeMoveSeconds);
      const float t = elapsed / kMarqueeMoveSeconds;
      if (m_Marquee != nullptr) m_Marquee->rect().anchoredPosition.x = kMarqueeFrom + (kMarqueeTo - kMarqueeFrom) * t;
      // Halfway, t = 0.5 puts the rectangle at x = 0 with floor(1.5) = 1 dot; at t = 1 it is at
      // 400 with three dots, which stay during the rest.
      if (label != nullptr) label->SetText(std::string(static_cast<std::size_t>(std::floor(t * 3.0F)), '.'));
    }
    co_await platform::wait::seconds(kMarqueeRestSeconds);
  }
}

}  // namespace Quorvel
