/*
 * Both components look up the toggle in awake, subscribe with themselves as the owner and apply
 * the current state at once; onDestroy takes the subscription back. Without a toggle they log an
 * error and stay idle. The sliding switch has two paths: a direct one for the first state, and
 * OnValueChanged, which uses the shared tween manager if there is one and writes the end values
 * itself otherwise.
 */
#include "ui/ToggleWidgets.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/tween/SceneTweens.h"

#include <memory>

namespace Quorvel {

using platform::scene::Image;
using platform::widgets::Toggle;

namespace {

// The toggle on the object; a missing one is logged.
Toggle* toggleOn(platform::scene::SceneObject& object, const char* who) {
  Toggle* toggle = object.getComponent<Toggle>();
  if (toggle == nullptr) platform::log::error(std::string(who) + ": no toggle on " + object.path());
  return toggle;
}

}  // namespace

// ---- ToggleSwitchSprite ----

void ToggleSwitchSprite::awake() {
  QV_HOOK(this);
  m_Toggle = toggleOn(object(), "ToggleSwitchSprite");
  if (m_Toggle == nullptr) return;
  m_Toggle->onValueChanged.add([this](bool on) { Show(on); }, this);
  // The listener handles later changes; the state the toggle already has must be shown here.
  Show(m_Toggle->isOn());
}

void ToggleSwitchSprite::onDestroy() {
  QV_HOOK(this);
  // The toggle is held by a plain pointer, so it is used only after the check that it is still on
  // this object.
  if (m_Toggle != nullptr && platform::tween::isStillOn(object(), m_Toggle)) m_Toggle->onValueChanged.removeOwner(this);
  m_Toggle = nullptr;
}

void ToggleSwitchSprite::Show(bool on) {
  QV_HOOK(this, on);
  if (Image* image = TargetImage.get(object())) image->sprite = on ? OnSprite : OffSprite;
}

// ---- ToggleTransPos ----

ToggleTransPos::ToggleTransPos(const ToggleTransPos& other)
    : CopyableComponent(other),
      onPos(other.onPos),
      offPos(other.offPos),
      colorAnimation(other.colorAnimation),
      onColor(other.onColor),
      offColor(other.offColor),
      spriteAnimation(other.spriteAnimation),
      onBgSprite(other.onBgSprite),
      offBgSprite(other.offBgSprite),
      target(other.target.forClone(other.object())),
      colorTarget(other.colorTarget.forClone(other.object())),
      moveTime(other.moveTime) {}

void ToggleTransPos::awake() {
  QV_HOOK(this);
  m_Toggle = toggleOn(object(), "ToggleTransPos");
  if (m_Toggle == nullptr) return;
  m_Toggle->onValueChanged.add([this](bool on) { OnValueChanged(on, true); }, this);
  ApplyAtOnce(m_Toggle->isOn());
}

void ToggleTransPos::onDestroy() {
  QV_HOOK(this);
  if (m_Toggle != nullptr && platform::tween::isStillOn(object(), m_Toggle)) m_Toggle->onValueChanged.removeOwner(this);
  m_Toggle = nullptr;
  // Drops the only strong reference. Arrival callbacks hold weak ones, so they return before
  // reading any member.
  m_Alive.reset();
}

// Sets the loaded state without a slide, so unlike OnValueChanged it can set either background
// sprite straight away.
void ToggleTransPos::ApplyAtOnce(bool value) {
  QV_HOOK(this, value);
  if (platform::scene::SceneObject* knob = target.get(object())) knob->rect().anchoredPosition = value ? onPos : offPos;
  Image* background = colorTarget.get(object());
  if (background == nullptr) return;
  if (colorAnimation) background->color = value ? onColor : offColor;
  if (spriteAnimation) background->sprite = value ? onBgSprite : offBgSprite;
}

void ToggleTransPos::OnValueChanged(bool value) {
  QV_HOOK(this, value);
  OnValueChanged(value, true);
}

void ToggleTransPos::OnValueChanged(bool value, bool animate) {
  QV_HOOK(this, value, animate);
  const double duration = animate ? moveTime : 0.0;
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();

  if (platform::scene::SceneObject* knob = target.get(object())) {
    // Once the knob has arrived, an on switch shows its background sprite.
    std::weak_ptr<bool> alive = m_Alive;
    // Does nothing for an off switch, whose sprite is changed at the end of OnValueChanged.
    auto arrived = [this, alive, value] {
      if (alive.expired() || !value || !spriteAnimation) return;
      if (Image* background = colorTarget.get(object())) background->sprite = onBgSprite;
    };
    const platform::scene::Vec2 end = value ? onPos : offPos;
    if (tweens != nullptr) {
      // A quick second flip must not leave two tweens moving the same knob to opposite ends.
      tweens->kill(&knob->rect(), false);
      platform::tween::anchorPosTo(*tweens, *knob, end, duration)->onComplete(arrived);
    } else {
      // With no tween manager the knob jumps, and the arrival step is called by hand so that the
      // on sprite still appears.
      knob->rect().anchoredPosition = end;
      arrived();
    }
  }

  Image* background = colorTarget.get(object());
  if (background == nullptr) return;
  if (colorAnimation) {
    const platform::scene::Color color = value ? onColor : offColor;
    if (tweens != nullptr) {
      tweens->kill(background, false);
      platform::tween::colorTo(*tweens, *background, color, duration);
    } else {
      background->color = color;
    }
  }
  // The off sprite is set as the knob starts to move, the on sprite when it lands: with moveTime
  // 0.5, half a second later.
  if (!value && spriteAnimation) background->sprite = offBgSprite;
}

}  // namespace Quorvel
