/*
 * Turns pointer events into visual feedback. ButtonScaler sends each enter and exit through
 * ScaleTo, which tweens the rectangle or sets it directly when there is no tween manager.
 * CommonButton fades its canvas group through a routine registered under itself, so that
 * StopRoutines can end it by owner, while press and release set the alpha at once.
 */
#include "shell/GameEntry.h"
#include "ui/ButtonFeedback.h"

#include "platform/core/Application.h"
#include "platform/patch/PatchHook.h"
#include "platform/tween/SceneTweens.h"
#include "ui/UIExtension.h"

namespace Quorvel {

using platform::input::PointerButton;
using platform::input::PointerEventData;

// ---- ButtonScaler ----

void ButtonScaler::onPointerEnter(PointerEventData& event) {
  QV_HOOK(this, event);
  ScaleTo(ScaleMultiple);
}

void ButtonScaler::onPointerExit(PointerEventData& event) {
  QV_HOOK(this, event);
  // Returns to a scale of 1, not to the one the object had before the pointer came.
  ScaleTo(1.0F);
}

void ButtonScaler::ScaleTo(float scale) {
  QV_HOOK(this, scale);
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (tweens == nullptr) {
    object().rect().localScale = {scale, scale, scale};
    return;
  }
  // Ends the earlier tween first; after a quick enter and exit two would pull at the same scale.
  tweens->kill(&object().rect(), false);
  platform::tween::scaleTo(*tweens, object(), scale, ScaleTime);
}

// ---- CommonButton ----

void CommonButton::awake() {
  QV_HOOK(this);
  m_CanvasGroup = &object().getOrAddComponent<platform::scene::CanvasGroup>();
}

void CommonButton::onDisable() {
  QV_HOOK(this);
  StopRoutines();
  // A fade cut short would otherwise leave the control half transparent when it is enabled again.
  if (m_CanvasGroup != nullptr) m_CanvasGroup->alpha = 1.0F;
}

void CommonButton::onDestroy() {
  QV_HOOK(this);
  StopRoutines();
}

void CommonButton::StopRoutines() {
  QV_HOOK(this);
  if (platform::Application* app = GameEntry::Base(); app != nullptr && app->hasSession())
    app->routines().stopAll(this);
}

void CommonButton::FadeTo(float alpha) {
  QV_HOOK(this, alpha);
  // One fade at a time: leaving during the hover fade starts towards 1 from the alpha reached so
  // far.
  StopRoutines();
  if (m_CanvasGroup == nullptr) return;
  platform::Application* app = GameEntry::Base();
  // Routines need a session; without one the alpha jumps to its target.
  if (app == nullptr || !app->hasSession()) {
    m_CanvasGroup->alpha = alpha;
    return;
  }
  app->routines().start(this, UIExtension::FadeToAlpha(m_CanvasGroup, alpha, FadeTime));
}

void CommonButton::onPointerEnter(PointerEventData& event) {
  QV_HOOK(this, event);
  if (event.button != PointerButton::Primary) return;
  FadeTo(OnHoverAlpha);
  m_OnHover.invoke();
}

void CommonButton::onPointerExit(PointerEventData& event) {
  QV_HOOK(this, event);
  if (event.button != PointerButton::Primary) return;
  FadeTo(1.0F);
}

void CommonButton::onPointerDown(PointerEventData& event) {
  QV_HOOK(this, event);
  if (event.button != PointerButton::Primary) return;
  if (m_CanvasGroup != nullptr) m_CanvasGroup->alpha = OnClickAlpha;
  m_OnClick.invoke();
}

void CommonButton::onPointerUp(PointerEventData& event) {
  QV_HOOK(this, event);
  if (event.button != PointerButton::Primary) return;
  if (m_CanvasGroup != nullptr) m_CanvasGroup->alpha = OnHoverAlpha;
}

}  // namespace Quorvel
