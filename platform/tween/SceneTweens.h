// Tweens of scene objects: anchored position, scale, size, alpha, colour and fill amount. Each
// has its object's or component's address as its target (the rect transform for position,
// scale and size), so manager.kill(&object.rect()) stops the tweens of a transform. When the
// object goes away its tweens write nothing more; a tween of a component that was removed from
// its object writes nothing either.
#pragma once

#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"
#include "platform/tween/Tween.h"

namespace platform::tween {

// Ties tweens to an object: when the object is destroyed they lose their target.
void bindToObject(scene::SceneObject& object, const TweenPtr& tween);
// Whether a component is still on its object.
bool isStillOn(const scene::SceneObject& object, const scene::Component* component);

std::shared_ptr<ValueTween<scene::Vec2>> anchorPosTo(TweenManager& m, scene::SceneObject& object, scene::Vec2 end,
                                                     double duration);
std::shared_ptr<ValueTween<float>> anchorPosXTo(TweenManager& m, scene::SceneObject& object, float end, double duration);
std::shared_ptr<ValueTween<float>> anchorPosYTo(TweenManager& m, scene::SceneObject& object, float end, double duration);
std::shared_ptr<ValueTween<scene::Vec3>> scaleTo(TweenManager& m, scene::SceneObject& object, scene::Vec3 end,
                                                 double duration);
std::shared_ptr<ValueTween<scene::Vec3>> scaleTo(TweenManager& m, scene::SceneObject& object, float uniform,
                                                 double duration);
std::shared_ptr<ValueTween<float>> scaleXTo(TweenManager& m, scene::SceneObject& object, float end, double duration);
std::shared_ptr<ValueTween<float>> scaleYTo(TweenManager& m, scene::SceneObject& object, float end, double duration);
// The size delta (the size, for an object that is not stretched by its anchors).
std::shared_ptr<ValueTween<scene::Vec2>> sizeTo(TweenManager& m, scene::SceneObject& object, scene::Vec2 end,
                                                double duration);
std::shared_ptr<ValueTween<float>> alphaTo(TweenManager& m, scene::CanvasGroup& group, float end, double duration);
// The alpha of a graphic's colour (red, green and blue stay).
std::shared_ptr<ValueTween<float>> alphaTo(TweenManager& m, scene::Graphic& graphic, float end, double duration);
std::shared_ptr<ValueTween<scene::Color>> colorTo(TweenManager& m, scene::Graphic& graphic, scene::Color end,
                                                  double duration);

// The fill amount of an image-like component: one with fillAmount() and setFillAmount(float),
// or a public float member fillAmount.
template <class Image>
std::shared_ptr<ValueTween<float>> fillAmountTo(TweenManager& m, Image& image, float end, double duration) {
  scene::SceneObject& object = image.object();
  const scene::Component* component = &image;
  auto get = [&image, &object, component]() -> float {
    if (!isStillOn(object, component)) return 0.0F;
    if constexpr (requires { image.setFillAmount(1.0F); })
      return image.fillAmount();
    else
      return image.fillAmount;
  };
  auto set = [&image, &object, component](const float& v) {
    if (!isStillOn(object, component)) return;
    if constexpr (requires { image.setFillAmount(1.0F); })
      image.setFillAmount(v);
    else
      image.fillAmount = v;
  };
  auto t = m.to<float>(get, set, end, duration);
  t->setTarget(&image);
  bindToObject(object, t);
  return t;
}

}  // namespace platform::tween
