// Toggle visuals: a sprite per state on an image (ToggleSwitchSprite), and a sliding switch that
// moves its knob and recolours or re-skins its background (ToggleTransPos). Both follow the
// toggle on their own object from the moment they load.
#pragma once

#include "platform/scene/Image.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Texture.h"
#include "platform/widgets/Toggle.h"

#include <memory>

namespace Quorvel {

class ToggleSwitchSprite : public platform::scene::CopyableComponent<ToggleSwitchSprite> {
 public:
  ToggleSwitchSprite() = default;
  ToggleSwitchSprite(const ToggleSwitchSprite& other)
      : CopyableComponent(other), TargetImage(other.TargetImage.forClone(other.object())), OnSprite(other.OnSprite),
        OffSprite(other.OffSprite) {}

  platform::scene::ComponentRef<platform::scene::Image> TargetImage;
  platform::scene::SpriteRef OnSprite;
  platform::scene::SpriteRef OffSprite;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void Show(bool on);
  platform::widgets::Toggle* m_Toggle = nullptr;
};

class ToggleTransPos : public platform::scene::CopyableComponent<ToggleTransPos> {
 public:
  ToggleTransPos() = default;
  ToggleTransPos(const ToggleTransPos& other);

  platform::scene::Vec2 onPos;
  platform::scene::Vec2 offPos;
  bool colorAnimation = true;
  platform::scene::Color onColor = platform::scene::Color::white();
  platform::scene::Color offColor = platform::scene::Color::white();
  bool spriteAnimation = false;
  platform::scene::SpriteRef onBgSprite;
  platform::scene::SpriteRef offBgSprite;
  // The knob.
  platform::scene::ObjectRef target;
  // The background.
  platform::scene::ComponentRef<platform::scene::Image> colorTarget;
  float moveTime = 0.5F;

  // Moves the knob and changes the background to the value, animated or at once.
  void OnValueChanged(bool value);
  void OnValueChanged(bool value, bool animate);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void ApplyAtOnce(bool value);
  platform::widgets::Toggle* m_Toggle = nullptr;
  // Expires when the component goes, so a knob tween that lands later changes nothing.
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
