// Image and light effects of the forms: a circular image, a raw image that shows a blurred copy
// of its texture, the flattening of a stack of raw images into one picture, the screen's exposure
// flash, light bars moved across an item, an image that plays sprites as frames, and the mirror
// of a graphic's mesh.
//
//   auto& cover = object.addComponent<UIBlurRawImage>();
//   cover.SetBlurTexture(picture);          // shows a blurred copy
//   auto& flip = arrow.addComponent<UIFlippable>();
//   flip.SetVertical(true);                 // the arrow points the other way
#pragma once

#include "platform/core/Signal.h"
#include "platform/render/Shader.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/Image.h"
#include "platform/scene/Mesh.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "ui/GradientEffects.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace Quorvel {

// Pictures borrowed for a while and given back, as render targets are: the count of those out
// shows that every borrower returned its own.
class TemporaryTextures {
 public:
  static std::shared_ptr<platform::scene::Texture> Get(int width, int height);
  static void Release(const std::shared_ptr<platform::scene::Texture>& texture);
  static int Live();
};

// An image drawn as a filled circle, or a sector of it, with its sprite mapped across.
class CircleImage : public platform::scene::Image {
 public:
  float fillPercent = 1.0F;
  int segements = 30;

  // The mesh in local space: the centre first, then the rim points; triangles as index triples.
  std::vector<platform::scene::UIVertex> Vertices(float alpha = 1.0F) const;
  std::vector<std::array<int, 3>> Triangles() const;

  void paint(platform::scene::Painter& painter, float alpha) const override;
  std::unique_ptr<platform::scene::Component> clone() const override;
};

class UIBlurRawImage : public platform::scene::RawImage {
 public:
  enum class BlurType { None = -1, Average = 0, Gauss = 1, All = 2 };

  std::shared_ptr<platform::render::Shader> m_Shader;
  int m_BlurTimes = 2;

  std::shared_ptr<Material> Mat();
  platform::scene::TextureRef BlurTexture() const { return texture; }
  // Releases the current blur, then blurs the new picture with size 100, radius 5 and the
  // stored blur type.
  void SetBlurTexture(platform::scene::TextureRef source);
  void ShowBlur(const platform::scene::TextureRef& source, int textureSize, int blurRadius, BlurType blurType);
  void ReleaseTexture();

  int CTextureSize() const { return m_CTextureSize; }
  BlurType CurrentBlurType() const { return m_BlurType; }
  int BlurRadius() const { return m_BlurRadius; }
  bool HoldsBlur() const { return m_RenderTexture != nullptr; }

  // One copy of `from` into `to` through a blur material (the stand-in for a shader pass).
  static void Blit(const platform::scene::Texture& from, platform::scene::Texture& to, const Material& material);
  std::unique_ptr<platform::scene::Component> clone() const override;

 protected:
  void onDestroy() override;

 private:
  std::shared_ptr<Material> m_Mat;
  std::shared_ptr<platform::scene::Texture> m_RenderTexture;
  int m_CTextureSize = 100;
  BlurType m_BlurType = BlurType::Gauss;
  int m_BlurRadius = 5;
};

// Flattens a stack of raw images into one picture: the content object holding the stack is
// drawn on its own, at the end of the frame, into a texture as large as the largest layer.
class RawImageAutoBlend : public platform::scene::CopyableComponent<RawImageAutoBlend> {
 public:
  static RawImageAutoBlend* Instance;

  platform::scene::SceneObject* mContentRectTransform = nullptr;
  std::vector<platform::scene::RawImage*> mRawImages;

  void GetBlendTexture(const std::vector<platform::scene::TextureRef>& textures,
                       std::function<void(platform::scene::TextureRef)> onComplete);

 protected:
  void awake() override;
  void start() override;
  void lateUpdate(const platform::scene::UpdateTime& time) override;
  void onDestroy() override;

 private:
  void Finish();
  bool m_Pending = false;
  int m_Width = 0;
  int m_Height = 0;
  std::function<void(platform::scene::TextureRef)> m_OnComplete;
};

// The screen's colour treatment of everything drawn before it: brightness, saturation and
// contrast, applied to the pixels under its object, which covers the screen.
class ScreenEffect : public platform::scene::Graphic {
 public:
  static ScreenEffect* Instance;

  std::shared_ptr<platform::render::Shader> effectShader;
  std::shared_ptr<Material> effectMaterial;
  float brightness = 1.0F;
  float saturation = 1.0F;
  float contrast = 1.0F;

  std::shared_ptr<Material> EffectMaterial();
  static std::shared_ptr<Material> CreateMaterial(const std::shared_ptr<platform::render::Shader>& shader,
                                                  const std::shared_ptr<Material>& existing);
  static bool CheckSupport() { return true; }
  // Brightness up to 1.5 over 0.2 s and back to 1 over 0.4 s.
  void DoExposure();

  void paint(platform::scene::Painter& painter, float alpha) const override;
  bool hitTest(platform::scene::Vec2) const override { return false; }
  std::unique_ptr<platform::scene::Component> clone() const override;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  std::shared_ptr<Material> m_Material;
  platform::tween::TweenPtr m_Exposure;
};

// A light bar moved across its item once (or in a loop) by a prepared sequence.
class MoveLightAnimation : public platform::scene::CopyableComponent<MoveLightAnimation> {
 public:
  float startPositionX = 0.0F;
  float durationTime = 0.5F;
  float internalTime = 2.0F;
  platform::tween::Ease easeType = platform::tween::Ease::Linear;
  bool isLoop = false;
  bool playAwake = false;

  void PlayOnce();
  void Play() {}
  platform::tween::Sequence* Sequence() const { return m_Sequence.get(); }

 protected:
  void start() override;
  void onDestroy() override;

 private:
  void Prepare();
  std::shared_ptr<platform::tween::Sequence> m_Sequence;
};

// A light bar sweeping over its parent, from just outside its left edge past its right edge,
// again and again while enabled.
class SweepLightAnimation : public platform::scene::CopyableComponent<SweepLightAnimation> {
 public:
  platform::scene::SceneObject* parentRectTransform = nullptr;
  platform::scene::SceneObject* lightRectTransform = nullptr;
  float animationTime = 1.0F;
  float intervalTime = 0.0F;
  float endValue = 0.0F;

  void StartAnimation();
  void StopAnimation();
  bool Running() const { return animationSequence != nullptr; }

 protected:
  void start() override;
  void onEnable() override;
  void onDisable() override;

 private:
  bool m_Placed = false;
  std::shared_ptr<platform::tween::Sequence> animationSequence;
  // The sweep itself, the first step of the looping sequence.
  std::shared_ptr<platform::tween::Tween> mainTweener;
};

// An image that plays a list of sprites as frames, FPS frames a second.
class UISpriteAnimation : public platform::scene::Image {
 public:
  float FPS = 5.0F;
  std::vector<platform::scene::SpriteRef> SpriteFrames;
  bool Loop = false;
  int StartIndex = 0;
  platform::Signal<> StopEvent;

  void Play();
  void Rewind();
  void Stop();
  void Pause();
  void Resume();
  void SetSprite(int index);
  void ResetTickTime(float total);
  void UpdateFrame();

  int CurrentFrame() const { return _currentFrame; }
  bool IsPlaying() const { return _isPlaying; }
  float TickTime() const { return _tickTime; }
  // The frame shown last (-1 before any).
  int ShownFrame() const { return m_Shown; }
  std::unique_ptr<platform::scene::Component> clone() const override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update(const platform::scene::UpdateTime& time) override;

 private:
  int _currentFrame = 0;
  float _tickTime = 0.2F;
  bool _isPlaying = false;
  bool m_Timed = false;
  double m_Elapsed = 0.0;
  int m_Shown = -1;
};

// Mirrors the mesh of the graphic beside it about the centre of its rectangle, horizontally
// and/or vertically; it keeps mirroring while switched off.
class UIFlippable : public platform::scene::CopyableComponent<UIFlippable>, public platform::scene::MeshModifier {
 public:
  bool horizontal() const { return _horizontal; }
  bool vertical() const { return _veritical; }
  void SetHorizontal(bool value);
  void SetVertical(bool value);

  void modifyMesh(platform::scene::VertexHelper& vh) override;
  bool modifiesWhileDisabled() const override { return true; }

 private:
  bool _horizontal = false;
  bool _veritical = false;
};

}  // namespace Quorvel
