/*
 * Fades a hint in over the story after a spell without taps and out again at the next one.
 * OnUpdate drives it: it moves the fade on, counts idle time and polls for pointer releases, while
 * Show and Hide just set the direction that the following frames take. isShow is the wanted state
 * and changes at once; the static IsShowReadHint stays true until the fade-out has ended.
 */
#include "reading/ReadHintForm.h"

#include "activities/TreasureShowManager.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"

#include "platform/input/EventSystem.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"

#include <algorithm>

namespace Quorvel {

bool ReadHintForm::IsShowReadHint = false;

void ReadHintForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ReadHintForm>(TypeName);
}

void ReadHintForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  blockClickObject = object().find("Block");
  // A second OnInit on the same form must not add the listener again.
  if (!m_Bound) {
    if (IClickWidget* block = FormWidgets::ClickOf(blockClickObject)) block->AddClickListener([this] { OnBlockClick(); });
    m_Bound = true;
  }
}

void ReadHintForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // The pointer form of any_cast gives null for another payload type; the parameters of the
  // previous opening then stay in use.
  if (const auto* params = std::any_cast<ReadHintFormParams>(&userData)) readHintFormParams = *params;
  isShow = false;
  idleTime = 0.0F;
  alwaysHide = false;
  m_FadeDirection = 0;
  SetAlpha(0.0F);
  IsShowReadHint = false;
}

void ReadHintForm::SetAlpha(float alpha) {
  QV_HOOK(this, alpha);
  m_Fade = alpha;
  if (m_CanvasGroup1 == nullptr) m_CanvasGroup1 = object().getComponent<platform::scene::CanvasGroup>();
  if (m_CanvasGroup1 != nullptr) m_CanvasGroup1->alpha = alpha;
  // The blocker stays active through the fade-out, when isShow is already false but alpha is still
  // above zero.
  if (blockClickObject != nullptr) blockClickObject->setActive(alpha > 0.0F || isShow);
  if (platform::scene::SceneObject* panel = object().find("Panel")) panel->setActive(alpha > 0.0F);
}

void ReadHintForm::SetShowHintEnable(bool enable) {
  QV_HOOK(this, enable);
  alwaysHide = !enable;
  if (alwaysHide && isShow) Hide();
}

void ReadHintForm::Show() {
  QV_HOOK(this);
  isShow = true;
  IsShowReadHint = true;
  m_FadeDirection = 1;
  // The hint and its tap blocker lie over the step's forms, which opened after it.
  if (platform::UIComponent* ui = GameEntry::UI(); ui != nullptr && form() != nullptr) ui->refocusUIForm(*form());
  if (readHintFormParams.OnReadHintShow) readHintFormParams.OnReadHintShow();
  if (TreasureShowManager* icons = TreasureShowManager::Instance()) icons->SetSelectChooseActive(true, true);
}

void ReadHintForm::Hide() {
  QV_HOOK(this);
  isShow = false;
  m_FadeDirection = -1;
  if (readHintFormParams.OnReadHintHide) readHintFormParams.OnReadHintHide();
  if (TreasureShowManager* icons = TreasureShowManager::Instance()) icons->SetSelectChooseActive(false, true);
}

void ReadHintForm::NoteTap() {
  QV_HOOK(this);
  idleTime = 0.0F;
  // One tap can arrive both as a block click and through OnUpdate; the second call finds isShow
  // false, so OnReadHintHide runs once.
  if (isShow) Hide();
}

void ReadHintForm::OnBlockClick() {
  QV_HOOK(this);
  // A tap on the shown hint only takes it away; the next tap reads on.
  NoteTap();
}

void ReadHintForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (m_FadeDirection != 0) {
    // A frame of 0.03 s moves alpha by 0.1, so a full fade takes about ten such frames. The clamp
    // lets the end tests below meet 0 and 1 exactly.
    const float alpha = std::clamp(m_Fade + static_cast<float>(m_FadeDirection) * static_cast<float>(elapseSeconds) / FadeTime, 0.0F, 1.0F);
    SetAlpha(alpha);
    if (alpha <= 0.0F && m_FadeDirection < 0) {
      m_FadeDirection = 0;
      IsShowReadHint = false;
    } else if (alpha >= 1.0F && m_FadeDirection > 0) {
      m_FadeDirection = 0;
    }
  }
  // Without a callback the hint is allowed. While the callback refuses, idleTime stands still and
  // is not reset.
  if (!isShow && !alwaysHide && (!readHintFormParams.CheckEnabledCallback || readHintFormParams.CheckEnabledCallback())) {
    idleTime += static_cast<float>(elapseSeconds);
    if (idleTime > ReadHintForIdleTime) {
      idleTime = 0.0F;
      Show();
    }
  }
  // Any tap, on the story or on a choice, starts the idle time again and takes a shown hint away.
  if (const platform::input::EventSystem* input = platform::input::EventSystem::of(object());
      input != nullptr && input->pointerReleasedThisFrame())
    NoteTap();
}

}  // namespace Quorvel
