/*
 * Covers the screen with a black image and fades its alpha. Show and Hide only record the start,
 * the target and the callback of a fade, except for a forced Hide, which finishes on the spot;
 * update then moves the alpha each frame and ends the fade. There is one set of fade fields, so a
 * new fade takes over from the running one at its current alpha.
 */
#include "ui/TransitionForm.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"

#include <algorithm>
#include <utility>

namespace Quorvel {

TransitionForm* TransitionForm::Create(platform::scene::SceneObject& parent) {
  QV_HOOK(parent);
  platform::scene::SceneObject& root = parent.createChild("TransitionForm");
  root.rect().stretchToParent();
  auto& canvas = root.addComponent<platform::scene::Canvas>();
  canvas.overrideSorting = true;
  // Above every form of every group (a group's forms sort from its depth x 10000 up), the launch
  // screen and the native dialogs: a change of scene is covered whole.
  canvas.sortingOrder = 50000;
  platform::scene::SceneObject& bg = root.createChild("Bg");
  bg.rect().stretchToParent();
  auto& image = bg.addComponent<platform::scene::Image>();
  image.color = {0.0F, 0.0F, 0.0F, 0.0F};
  auto& form = root.addComponent<TransitionForm>();
  form.bgImg.set(&image);
  // Starts inactive and fully transparent; Show and Hide activate the object before they fade.
  root.setActive(false);
  return &form;
}

float TransitionForm::Alpha() {
  QV_HOOK(this);
  platform::scene::Image* image = bgImg.get(object());
  return image != nullptr ? image->color.a : 0.0F;
}

void TransitionForm::SetAlpha(float alpha) {
  QV_HOOK(this, alpha);
  if (platform::scene::Image* image = bgImg.get(object())) image->color.a = alpha;
}

void TransitionForm::Show(std::function<void()> callback) {
  QV_HOOK(this, callback);
  if (!object().activeSelf()) object().setActive(true);
  m_From = Alpha();
  m_To = 1.0F;
  m_Elapsed = 0.0F;
  m_Fading = true;
  m_DeactivateAtEnd = false;
  // Replaces a callback still waiting from an earlier fade, which then does not run.
  m_Callback = std::move(callback);
}

void TransitionForm::Hide(std::function<void()> callback, bool farce) {
  QV_HOOK(this, callback, farce);
  if (!object().activeSelf()) object().setActive(true);
  // A second hide while one is fading out keeps the first one's callback: both run at the end.
  if (!farce && m_Fading && m_DeactivateAtEnd) {
    if (callback) {
      std::function<void()> first = std::move(m_Callback);
      m_Callback = [first = std::move(first), second = std::move(callback)] {
        if (first) first();
        second();
      };
    }
    return;
  }
  m_Fading = false;
  m_Callback = nullptr;
  // The forced way clears the cover and runs the callback before Hide returns, with no update
  // needed.
  if (farce) {
    SetAlpha(0.0F);
    if (callback) callback();
    object().setActive(false);
    return;
  }
  m_From = Alpha();
  m_To = 0.0F;
  m_Elapsed = 0.0F;
  m_Fading = true;
  m_DeactivateAtEnd = true;
  m_Callback = std::move(callback);
}

void TransitionForm::update(const platform::scene::UpdateTime& time) {
  QV_HOOK(this, time);
  if (!m_Fading) return;
  m_Elapsed += time.unscaledDelta;
  // With fadeTime 0.5 and 0.25 elapsed, t is 0.5, so a fade from 1 to 0 stands at alpha 0.5. A
  // fadeTime of zero or less skips the division and ends on the first update.
  const float t = fadeTime > 0.0F ? std::clamp(m_Elapsed / fadeTime, 0.0F, 1.0F) : 1.0F;
  SetAlpha(m_From + (m_To - m_From) * t);
  if (t < 1.0F) return;
  m_Fading = false;
  // The callback is moved out and the fade state closed before the call, so the callback can start
  // a new fade, even a Show after a Hide, without this one overwriting it.
  std::function<void()> done = std::move(m_Callback);
  m_Callback = nullptr;
  if (m_DeactivateAtEnd) object().setActive(false);
  if (done) done();
}

TransitionParams TransitionParams::Create(std::function<void()> onOpenEnd, std::function<void()> onCenter) {
  QV_HOOK(onOpenEnd, onCenter);
  return {std::move(onOpenEnd), std::move(onCenter)};
}

}  // namespace Quorvel
