/*
 * A dialog opens from a request, animates in with a frame routine and hands the user's choice to
 * the action stored from that request. DialogForm caches its widgets and their designed look in
 * OnInit(), starts the animation in OnOpen() and forces its end state in OnClose().
 * CommonDialogForm adds the texts, buttons and actions, and remembers the last request in a static
 * so that OpenForm() can turn away a repeat. ToastUIForm takes a text as its user data, sizes its
 * background to it and closes itself after a timed fade. The routines run on the application's
 * scheduler, so without an application nothing is animated.
 */
#include "ui/DialogForms.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "shell/ColorUtility.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "ui/UIExtension.h"

#include <algorithm>
#include <cmath>

namespace Quorvel {

namespace {

// Null without an application, so a caller checks the result before it starts a routine.
platform::RoutineScheduler* routines() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr ? &app->routines() : nullptr;
}

float frameDelta() {
  platform::Application* app = GameEntry::Base();
  return app != nullptr ? static_cast<float>(app->loop().deltaTime()) : 0.0F;
}

constexpr float kBgFadeSeconds = 0.2F;
constexpr float kPanelMoveSeconds = 0.3F;
constexpr float kPanelFadeSeconds = 0.2F;
constexpr float kPanelDrop = 400.0F;

// Fast at first and slow at the end, from 0 at t = 0 to 1 at t = 1: t = 0.5 gives 1 - 0.125 =
// 0.875.
float easeOutCubic(float t) {
  const float u = 1.0F - t;
  return 1.0F - u * u * u;
}

}  // namespace

// ---- DialogParams ----

void DialogParams::SetTitle(const LocalizationValueData& value) {
  QV_HOOK(this, value);
  // Only the text is taken, here and in the three setters below; the value's font data does not
  // travel with the request.
  TitleStr = value.GetValue();
}

void DialogParams::SetMessage(const LocalizationValueData& value) {
  QV_HOOK(this, value);
  MessageStr = value.GetValue();
}

void DialogParams::SetConfirmText(const LocalizationValueData& value) {
  QV_HOOK(this, value);
  ConfirmStr = value.GetValue();
}

void DialogParams::SetCancelText(const LocalizationValueData& value) {
  QV_HOOK(this, value);
  CancelStr = value.GetValue();
}

bool DialogParams::SimpleEqual(const DialogParams* other) const {
  QV_HOOK(this, other);
  if (other == nullptr) return false;
  // Actions compare by identity: copies of one DialogAction match, two wrapped separately from the
  // same lambda do not, and two empty ones do. Requests that differ only in button texts or in the
  // cancel action still count as equal.
  return TitleStr == other->TitleStr && MessageStr == other->MessageStr && OnClickConfirm == other->OnClickConfirm;
}

// ---- DialogForm ----

bool DialogForm::ApplyDesignValues(const nlohmann::json& properties) {
  QV_HOOK(this, properties);
  // The chain stops at the first read that returns false, so the values after it keep what they
  // had.
  return GuiForm::ApplyDesignValues(properties) && ReadBool(properties, "withOpenAnimation", withOpenAnimation) &&
         ReadBool(properties, "bgCloseEnable", bgCloseEnable);
}

void DialogForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  bgImage = FormWidgets::FindImage(object(), "Bg");
  panelTransform = object().find("Panel", platform::scene::mayMiss);  // a full-screen dialog has none
  if (panelTransform != nullptr) {
    panelCanvasGroup = &panelTransform->getOrAddComponent<platform::scene::CanvasGroup>();
    // The designed position, and below it the designed background alpha, are the end state of the
    // open animation. They are read here, before an animation has moved or faded anything.
    startPos = panelTransform->rect().anchoredPosition;
  }
  if (bgImage != nullptr) bgAlpha = bgImage->GetColor().a;
}

void DialogForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  if (bgCloseEnable) {
    if (IClickWidget* click = FormWidgets::FindClick(object(), "Bg")) click->AddClickListener([this] { Close(); });
  }
  if (!withOpenAnimation) return;
  // A run still in progress is stopped and put in its end state first, so that two runs do not
  // write to the same widgets.
  CompleteOpenAnimation();
  // The start state is set at once because the routine waits for a frame before its first write;
  // without this the finished dialog would stand there until then. A panel designed at y = 0
  // starts at y = -400.
  if (bgImage != nullptr) {
    platform::scene::Color c = bgImage->GetColor();
    c.a = 0.0F;
    bgImage->SetColor(c);
  }
  if (panelCanvasGroup != nullptr) panelCanvasGroup->alpha = 0.0F;
  panelRectTrPos = startPos;
  if (panelTransform != nullptr) panelTransform->rect().anchoredPosition = {startPos.x, startPos.y - kPanelDrop};
  if (platform::RoutineScheduler* r = routines()) openAniSequence = r->start(this, OpenAnimation());
}

void DialogForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Takes away the listener that OnOpen() adds; otherwise each reopening would leave one more on
  // the background.
  if (IClickWidget* click = FormWidgets::FindClick(object(), "Bg")) click->RemoveAllClickListeners();
  CompleteOpenAnimation();
  GuiForm::OnClose(isShutdown, userData);
}

void DialogForm::Close(const platform::UserData& eventData) {
  QV_HOOK(this, eventData);
  Close();
}

bool DialogForm::IsOpenAnimationRunning() const {
  QV_HOOK(this);
  platform::RoutineScheduler* r = routines();
  return openAniSequence != 0 && r != nullptr && r->isRunning(openAniSequence);
}

// Jumps a running animation to its end: the background's designed alpha, full panel alpha and the
// panel's target position. When nothing runs, it clears the id and leaves the widgets alone.
void DialogForm::CompleteOpenAnimation() {
  QV_HOOK(this);
  if (!IsOpenAnimationRunning()) {
    openAniSequence = 0;
    return;
  }
  // The scheduler needs no null check here, as IsOpenAnimationRunning() returns true only when
  // there is one.
  routines()->stop(openAniSequence);
  openAniSequence = 0;
  if (bgImage != nullptr) {
    platform::scene::Color c = bgImage->GetColor();
    c.a = bgAlpha;
    bgImage->SetColor(c);
  }
  if (panelCanvasGroup != nullptr) panelCanvasGroup->alpha = 1.0F;
  if (panelTransform != nullptr) panelTransform->rect().anchoredPosition = panelRectTrPos;
}

// A frame routine: its body cannot start with the patch hook, whose early return is not allowed
// in a coroutine.
platform::Routine DialogForm::OpenAnimation() {
  float elapsed = 0.0F;
  while (elapsed < kBgFadeSeconds) {
    co_await platform::wait::nextFrame();
    // The clamp makes the last step land exactly on the full duration, so the fade ends at bgAlpha
    // itself however long the frame was. The panel's loop below relies on the same clamp.
    elapsed = std::min(elapsed + frameDelta(), kBgFadeSeconds);
    if (bgImage != nullptr) {
      platform::scene::Color c = bgImage->GetColor();
      c.a = bgAlpha * (elapsed / kBgFadeSeconds);
      bgImage->SetColor(c);
    }
  }
  const platform::scene::Vec2 from{panelRectTrPos.x, panelRectTrPos.y - kPanelDrop};
  elapsed = 0.0F;
  while (elapsed < kPanelMoveSeconds) {
    co_await platform::wait::nextFrame();
    elapsed = std::min(elapsed + frameDelta(), kPanelMoveSeconds);
    // The panel starts to move only after the background fade. At 0.1 s of its 0.3 s, t is 1 -
    // (2/3)^3, about 0.704, so a panel bound for y = 0 is near y = -118; its alpha is 0.5 and
    // reaches 1 at 0.2 s, before the move ends.
    const float t = easeOutCubic(elapsed / kPanelMoveSeconds);
    if (panelTransform != nullptr)
      panelTransform->rect().anchoredPosition = platform::scene::lerp(from, panelRectTrPos, {t, t});
    if (panelCanvasGroup != nullptr) panelCanvasGroup->alpha = std::min(elapsed / kPanelFadeSeconds, 1.0F);
  }
  // The routine ends by itself here; with the id cleared, a later CompleteOpenAnimation() changes
  // no widget.
  openAniSequence = 0;
}

// ---- CommonDialogForm ----

std::shared_ptr<DialogParams> CommonDialogForm::oldDialogParams;

// If the text does not parse as a colour, the default Color stands in; the same holds for the red
// below.
const platform::scene::Color CommonDialogForm::m_GrayTextColor =
    ColorUtility::HexToColor("120B3373").value_or(platform::scene::Color{});
const platform::scene::Color CommonDialogForm::m_RedTextColor =
    ColorUtility::HexToColor("FF566DFF").value_or(platform::scene::Color{});

void CommonDialogForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<CommonDialogForm>(TypeName);
}

void CommonDialogForm::ResetForTests() {
  QV_HOOK();
  oldDialogParams.reset();
}

bool CommonDialogForm::ApplyDesignValues(const nlohmann::json& properties) {
  QV_HOOK(this, properties);
  return DialogForm::ApplyDesignValues(properties) && ReadString(properties, "m_NormalBtnSp", m_NormalBtnSp) &&
         ReadString(properties, "m_ColorfulSp", m_ColorfulSp);
}

std::optional<int> CommonDialogForm::OpenForm(const DialogParams& dialogParams) {
  QV_HOOK(dialogParams);
  platform::UIComponent* ui = GameEntry::UI();
  // A repeat is turned away only while the form is still present, so the same request can be shown
  // again after the dialog has gone.
  if (UIExtension::HasUIForm(ui, UIFormId::CommonDialogForm) && oldDialogParams != nullptr &&
      oldDialogParams->SimpleEqual(&dialogParams))
    return -1;
  // The request is copied because the caller's object may be gone by the next call, when
  // SimpleEqual() reads it.
  oldDialogParams = std::make_shared<DialogParams>(dialogParams);
  return UIExtension::OpenUIForm(ui, UIFormId::CommonDialogForm, dialogParams);
}

void CommonDialogForm::BindWidgets() {
  QV_HOOK(this);
  // A found title or message label marks the binding as done. The button listeners added below
  // stay through a close, since OnClose() clears only those of "Bg"; binding again would run a
  // handler twice for one click.
  if (m_TitleText != nullptr || m_MessageText != nullptr) return;
  m_TitleText = FormWidgets::FindLabel(object(), "Panel/Title");
  m_MessageText = FormWidgets::FindLabel(object(), "Panel/Message");
  m_ConfirmTexts = FormWidgets::FindLabel(object(), "Panel/ConfirmButton/Text");
  m_CancelTexts = FormWidgets::FindLabel(object(), "Panel/CancelButton/Text");
  m_ConfirmImage = FormWidgets::FindImage(object(), "Panel/ConfirmButton");
  m_CancelImage = FormWidgets::FindImage(object(), "Panel/CancelButton");
  m_CloseImage = object().find("Panel/CloseButton");
  if (IClickWidget* confirm = FormWidgets::FindClick(object(), "Panel/ConfirmButton"))
    confirm->AddClickListener([this] { OnConfirmButtonClick(); });
  if (IClickWidget* cancel = FormWidgets::FindClick(object(), "Panel/CancelButton"))
    cancel->AddClickListener([this] { OnCancelButtonClick(); });
  if (IClickWidget* close = FormWidgets::ClickOf(m_CloseImage)) close->AddClickListener([this] { OnCancelButtonClick(); });
}

void CommonDialogForm::StyleButton(IImageWidget* image, ILabelWidget* label, BtnType type) {
  QV_HOOK(this, image, label, type);
  // Gray and Red share the normal sprite and differ only in label colour.
  const std::string& sprite = type == BtnType::Colorful ? m_ColorfulSp : m_NormalBtnSp;
  const platform::scene::Color color = type == BtnType::Gray       ? m_GrayTextColor
                                       : type == BtnType::Colorful ? platform::scene::Color::white()
                                                                   : m_RedTextColor;
  if (image != nullptr) image->SetSprite(sprite);
  if (label != nullptr) label->SetColor(color);
}

void CommonDialogForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  BindWidgets();
  DialogForm::OnOpen(userData);
  // The cast needs exactly a DialogParams; with anything else the form stays open, but none of the
  // request's fields are applied.
  const auto* request = std::any_cast<DialogParams>(&userData);
  if (request == nullptr) {
    platform::log::warning("DialogParams is invalid.");
    return;
  }
  if (m_TitleText != nullptr) m_TitleText->SetText(request->TitleStr);
  if (platform::scene::SceneObject* title = object().find("Panel/Title")) title->setActive(!request->TitleStr.empty());
  if (m_MessageText != nullptr) {
    m_MessageText->SetText(request->MessageStr);
    m_MessageText->SetAlignment(request->Alignment);
  }
  // The request's string is stored inside the general user data, so an action reads it back as a
  // std::string.
  m_UserData = request->UserData;
  if (m_ConfirmTexts != nullptr)
    m_ConfirmTexts->SetText(request->ConfirmStr.empty() ? UILocalization::GetText("Dialog.ConfirmButton")
                                                        : request->ConfirmStr);
  StyleButton(m_CancelImage, m_CancelTexts, request->CancelBtnType);
  StyleButton(m_ConfirmImage, m_ConfirmTexts, request->ConfirmBtnType);
  m_OnClickConfirm = request->OnClickConfirm;
  if (m_CloseImage != nullptr) m_CloseImage->setActive(request->WithCloseButton);
  platform::scene::SceneObject* cancelButton = object().find("Panel/CancelButton");
  // An empty cancel text makes a one-button dialog. The cancel action is dropped as well, so the
  // close button, which shares the cancel handler, then just closes.
  if (request->CancelStr.empty()) {
    if (cancelButton != nullptr) cancelButton->setActive(false);
    m_OnClickCancel = {};
  } else {
    if (cancelButton != nullptr) cancelButton->setActive(true);
    if (m_CancelTexts != nullptr) m_CancelTexts->SetText(request->CancelStr);
    m_OnClickCancel = request->OnClickCancel;
  }
}

void CommonDialogForm::OnConfirmButtonClick() {
  QV_HOOK(this);
  // The close forgets the user data: the action gets what was stored before it.
  const platform::UserData userData = m_UserData;
  // The action is moved out before the close, so a second click finds an empty one. It runs after
  // Close() on local copies and therefore does not depend on what the close resets.
  const DialogAction action = std::exchange(m_OnClickConfirm, {});
  Close();
  if (action) action(userData);
}

void CommonDialogForm::OnCancelButtonClick() {
  QV_HOOK(this);
  const platform::UserData userData = m_UserData;
  // Reached from both the cancel and the close button, in the same order as the confirm handler:
  // copy, take, close, run.
  const DialogAction action = std::exchange(m_OnClickCancel, {});
  Close();
  if (action) action(userData);
}

void CommonDialogForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (m_TitleText != nullptr) m_TitleText->SetText(std::string());
  if (m_MessageText != nullptr) m_MessageText->SetText(std::string());
  m_UserData.reset();
  if (m_ConfirmTexts != nullptr) m_ConfirmTexts->SetText(UILocalization::GetText("Dialog.ConfirmButton"));
  if (m_CancelTexts != nullptr) m_CancelTexts->SetText(UILocalization::GetText("Dialog.CancelButton"));
  DialogForm::OnClose(isShutdown, userData);
}

// ---- ToastUIForm ----

void ToastUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ToastUIForm>(TypeName);
}

void ToastUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  canvasGroup = FormCanvasGroup();
  bgTransform = object().find("Bg");
  strText = FormWidgets::FindLabel(object(), "Bg/Text");
  localization = UILocalization::GetString(Constant::ToastCommonFontKey);
}

void ToastUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // The payload is either a full dictionary value with its own font data or a plain std::string,
  // which borrows the font data of the common toast key. Other types, a const char* among them,
  // show nothing.
  if (const auto* value = std::any_cast<LocalizationValueData>(&userData)) {
    Show(*value);
  } else if (const auto* text = std::any_cast<std::string>(&userData)) {
    localization = UILocalization::GetString(Constant::ToastCommonFontKey).SetValue(*text);
    Show(localization);
  }
}

void ToastUIForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  GuiForm::OnClose(isShutdown, userData);
}

float ToastUIForm::CurrentAlpha() const {
  QV_HOOK(this);
  return canvasGroup != nullptr ? canvasGroup->alpha : 0.0F;
}

void ToastUIForm::Show(const LocalizationValueData& value) {
  QV_HOOK(this, value);
  // The two characters backslash and n in a dictionary text are a line break.
  const std::string& source = value.GetValue();
  std::string text;
  text.reserve(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    // The bounds test keeps a backslash at the very end as an ordinary character. When a pair is
    // found, the extra step skips its n, so the four characters a, backslash, n, b become three.
    if (source[i] == '\\' && i + 1 < source.size() && source[i + 1] == 'n') {
      text.push_back('\n');
      ++i;
    } else {
      text.push_back(source[i]);
    }
  }
  if (strText != nullptr) {
    strText->SetText(text);
    FormWidgets::ApplyFontData(*strText, value.GetFont(), value.GetFontSize(), value.GetFontStyle(),
                               value.GetTextSpacing());
    if (bgTransform != nullptr) {
      // The text gets 80 units of room in total, up to a width of 670: a preferred width of 300
      // gives 380, while 640 gives 670.
      const float width = std::min(strText->PreferredWidth() + 80.0F, 670.0F);
      // The width is set first, with the old height, so that the preferred height read on the next
      // line is taken with the new width in place.
      bgTransform->rect().setSize({width, bgTransform->rect().rect().height});
      bgTransform->rect().setSize({width, strText->PreferredHeight() + 80.0F});
    }
  }
  platform::RoutineScheduler* r = routines();
  // Stops the countdown of an earlier text, which would otherwise fade and close the toast while
  // the new text is showing.
  if (r != nullptr) r->stopAll(this);
  if (canvasGroup != nullptr) canvasGroup->alpha = 1.0F;
  if (r != nullptr) r->start(this, FadeOut());
}

// A frame routine: its body cannot start with the patch hook, whose early return is not allowed
// in a coroutine.
platform::Routine ToastUIForm::FadeOut() {
  // The text stands at full alpha for 2 s and then fades over 0.5 s: 0.125 s into the fade the
  // alpha is 0.75. The form closes once the alpha has reached 0.
  co_await platform::wait::seconds(ShowSeconds);
  float elapsed = 0.0F;
  while (elapsed < FadeSeconds) {
    co_await platform::wait::nextFrame();
    elapsed = std::min(elapsed + frameDelta(), FadeSeconds);
    if (canvasGroup != nullptr) canvasGroup->alpha = 1.0F - elapsed / FadeSeconds;
  }
  Close();
}

}  // namespace Quorvel
