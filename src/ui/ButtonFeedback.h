// Press feedback of controls: a scale towards a factor while the pointer is over the object
// (ButtonScaler), and a fade of the object's canvas group on hover and press with events for
// both (CommonButton).
#pragma once

#include "platform/core/Signal.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/SceneObject.h"

namespace Quorvel {

class ButtonScaler : public platform::scene::CopyableComponent<ButtonScaler>,
                     public platform::input::PointerEnterHandler,
                     public platform::input::PointerExitHandler {
 public:
  ButtonScaler() = default;
  ButtonScaler(const ButtonScaler& other)
      : CopyableComponent(other), platform::input::PointerEnterHandler(), platform::input::PointerExitHandler(),
        ScaleMultiple(other.ScaleMultiple), ScaleTime(other.ScaleTime) {}

  float ScaleMultiple = 1.0F;
  float ScaleTime = 0.5F;

  void onPointerEnter(platform::input::PointerEventData& event) override;
  void onPointerExit(platform::input::PointerEventData& event) override;

 private:
  void ScaleTo(float scale);
};

// Reacts to the primary pointer button only. The click is raised on press.
class CommonButton : public platform::scene::CopyableComponent<CommonButton>,
                     public platform::input::PointerEnterHandler,
                     public platform::input::PointerExitHandler,
                     public platform::input::PointerDownHandler,
                     public platform::input::PointerUpHandler {
 public:
  static constexpr float FadeTime = 0.3F;
  static constexpr float OnHoverAlpha = 0.7F;
  static constexpr float OnClickAlpha = 0.6F;

  CommonButton() = default;
  CommonButton(const CommonButton& other)
      : CopyableComponent(other), platform::input::PointerEnterHandler(), platform::input::PointerExitHandler(),
        platform::input::PointerDownHandler(), platform::input::PointerUpHandler() {}

  platform::Signal<> m_OnHover;
  platform::Signal<> m_OnClick;
  platform::scene::CanvasGroup* CanvasGroup() const { return m_CanvasGroup; }

  void onPointerEnter(platform::input::PointerEventData& event) override;
  void onPointerExit(platform::input::PointerEventData& event) override;
  void onPointerDown(platform::input::PointerEventData& event) override;
  void onPointerUp(platform::input::PointerEventData& event) override;

 protected:
  void awake() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void FadeTo(float alpha);
  void StopRoutines();
  platform::scene::CanvasGroup* m_CanvasGroup = nullptr;
};

}  // namespace Quorvel
