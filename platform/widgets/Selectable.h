// The base of the controls a reader presses: an interactable flag (combined with the canvas
// groups above), a state (normal, highlighted, pressed, selected, disabled) and a colour-tint
// transition of a target graphic. The tint goes into the graphic's tint, so the graphic's own
// colour stays as designed.
#pragma once

#include "platform/input/PointerEvents.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/ObjectRef.h"

namespace platform::widgets {

class Selectable : public scene::Component,
                   public input::PointerDownHandler,
                   public input::PointerUpHandler,
                   public input::PointerEnterHandler,
                   public input::PointerExitHandler,
                   public input::SelectHandler,
                   public input::DeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };
  struct ColorBlock {
    scene::Color normal{1.0F, 1.0F, 1.0F, 1.0F};
    scene::Color highlighted{0.96F, 0.96F, 0.96F, 1.0F};
    scene::Color pressed{0.78F, 0.78F, 0.78F, 1.0F};
    scene::Color selected{0.96F, 0.96F, 0.96F, 1.0F};
    scene::Color disabled{0.78F, 0.78F, 0.78F, 0.5F};
    float colorMultiplier = 1.0F;
    float fadeDuration = 0.1F;  // seconds of real time; 0 switches at once
  };

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  scene::ComponentRef<scene::Graphic> targetGraphic;

  bool interactable() const { return m_interactable; }
  void setInteractable(bool interactable);
  // Interactable itself and under no non-interactable canvas group.
  bool isInteractable() const;
  State currentState() const;
  bool isPressed() const { return m_pressed; }

  void onPointerDown(input::PointerEventData& event) override;
  void onPointerUp(input::PointerEventData& event) override;
  void onPointerEnter(input::PointerEventData& event) override;
  void onPointerExit(input::PointerEventData& event) override;
  void onSelect() override;
  void onDeselect() override;

 protected:
  Selectable() = default;
  Selectable(const Selectable& other);
  void onEnable() override;
  void onDisable() override;
  void update(const scene::UpdateTime& time) override;
  // Applies the tint of the current state (instantly or by starting a fade).
  void refreshState(bool instant);
  scene::Graphic* graphic() const { return targetGraphic.get(object()); }

 private:
  scene::Color tintFor(State state) const;
  bool m_interactable = true;
  bool m_pressed = false;
  bool m_hovered = false;
  bool m_selected = false;
  State m_shownState = State::Normal;
  scene::Color m_fadeFrom, m_fadeTo;
  float m_fadeElapsed = 0.0F;
  bool m_fading = false;
};

}  // namespace platform::widgets
