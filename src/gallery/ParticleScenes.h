// The showcase's screen of particle effects, built in code so that the showcase program and the
// screen tests draw the same thing: the choice styles (fire, kisses, hearts) along three buttons,
// sparkles round an icon that waits to be tapped, a burst, a shower of confetti and streaks of
// flowing light.
#pragma once

#include "gallery/ToolkitScenes.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/scene/ParticleSystem.h"

#include <string>
#include <vector>

namespace Quorvel::Gallery {

// The two lists run in parallel: panels[i] holds the emitter at emitters[i], because
// BuildParticlesScreen appends to both together. Index 0 is Fire, 1 Kiss, 2 Heart, 3 Twinkle, 4
// Burst, 5 Confetti and 6 FlowingLight. These are plain pointers into the scene tree, good for as
// long as the objects under the root live.
struct ParticlesScreen {
  platform::scene::SceneObject* screen = nullptr;
  // Each effect's panel, and its emitter, in the order above.
  std::vector<platform::scene::SceneObject*> panels;
  std::vector<platform::scene::ParticleSystem*> emitters;
};

// The name comes without folder or extension, so "flame" ends up as "Particles/flame.png" under
// the effects folder. It must not be null, since it is appended to a std::string.
inline platform::scene::SpriteRef ParticleSprite(const char* name) {
  QV_HOOK(name);
  return platform::scene::findSprite(std::string("Assets/GameMain/Sprites/Effects/Particles/") + name + ".png");
}

inline ParticlesScreen BuildParticlesScreen(platform::scene::SceneObject& root) {
  QV_HOOK(root);
  using platform::scene::Color;
  using platform::scene::ParticleSystem;
  ParticlesScreen p;
  auto& screen = root.createChild("toolkit-particles");
  screen.rect().stretchToParent();
  AddPanel(screen, {0.16F, 0.13F, 0.24F, 1.0F});
  p.screen = &screen;
  auto& title = PlaceAt(screen, "title", {50, 1530, 650, 70});
  AddCentredLabel(title, "<b>Particles</b>", 44, Color::white());

  // Builds the part the effects share, a coloured box with a caption and an emitter, and hands
  // back the emitter for the caller to tune. `emitterAt` is measured from the box's lower-left
  // corner. The order of the calls fixes the indices in both lists, so a new effect belongs at the
  // end unless the users of those indices change too.
  auto panel = [&](const char* name, platform::scene::Rect at, Color colour, const std::string& label,
                   platform::scene::Vec2 emitterAt) -> ParticleSystem& {
    auto& box = PlaceAt(screen, name, at);
    AddPanel(box, colour);
    auto& caption = PlaceAt(box, "caption", {0, 0, at.width, 44});
    AddCentredLabel(caption, label, 26, Color::white());
    auto& emitter = box.createChild("emitter");
    emitter.rect().anchorMin = emitter.rect().anchorMax = {0, 0};
    emitter.rect().anchoredPosition = emitterAt;
    emitter.rect().sizeDelta = {10, 10};
    auto& ps = emitter.addComponent<ParticleSystem>();
    p.panels.push_back(&box);
    p.emitters.push_back(&ps);
    return ps;
  };

  // The three choice styles along buttons.
  const char* styles[] = {"Fire", "Kiss", "Heart"};
  for (int k = 0; k < 3; ++k) {
    // The rows start at 1360, 1210 and 1060; at 110 high they leave gaps of 40. Fire is emitted 8
    // above the lower edge so that it rises along the button, the others from 55, half the height.
    const float y = 1360.0F - 150.0F * static_cast<float>(k);
    ParticleSystem& ps = panel(styles[k], {75, y, 600, 110}, {0.42F, 0.30F, 0.62F, 1.0F}, styles[k],
                               {300, k == 0 ? 8.0F : 55.0F});
    ps.looping = true;
    // The seeds are 11, 12 and 13. Kiss and Heart share their motion settings, so a common seed
    // could make the two rows move alike.
    ps.seed = 11U + static_cast<unsigned>(k);
    if (k == 0) {
      ps.sprite = ParticleSprite("flame");
      ps.rateOverTime = 34.0F;
      ps.startLifetime = {0.6F, 1.0F};
      ps.startSpeed = {60.0F, 130.0F};
      ps.coneAngle = 12.0F;
      ps.shapeSize = {560, 8};
      ps.startSize = {36.0F, 64.0F};
      ps.startColor = {1.0F, 0.62F, 0.15F, 1.0F};
      ps.startColorAlt = {1.0F, 0.3F, 0.1F, 1.0F};
      // Alpha goes from 0 to 0.9 in the first 15% of a flame's life and back to 0 at its end, so
      // that flames neither pop in nor vanish abruptly.
      ps.colorOverLifetime = {{0.0F, {1, 1, 0.8F, 0}}, {0.15F, {1, 1, 0.8F, 0.9F}}, {1.0F, {1, 0.4F, 0.2F, 0}}};
      ps.sizeOverLifetime = {{0.0F, 1.0F}, {1.0F, 0.3F}};
    } else {
      ps.sprite = ParticleSprite(k == 1 ? "kiss" : "heart");
      ps.rateOverTime = 6.0F;
      ps.bursts = {{0.0F, 3}};
      ps.startLifetime = {1.0F, 1.6F};
      ps.startSpeed = {30.0F, 70.0F};
      ps.coneAngle = 30.0F;
      ps.shapeSize = {540, 80};
      ps.startSize = {22.0F, 40.0F};
      ps.startColor = k == 1 ? Color{1.0F, 0.3F, 0.5F, 1.0F} : Color{1.0F, 0.35F, 0.45F, 1.0F};
      ps.startColorAlt = k == 1 ? Color{0.95F, 0.15F, 0.35F, 1.0F} : Color{1.0F, 0.6F, 0.75F, 1.0F};
      ps.colorOverLifetime = {{0.0F, {1, 1, 1, 0}}, {0.15F, {1, 1, 1, 1}}, {1.0F, {1, 1, 1, 0}}};
    }
  }

  // Sparkles round an icon whose reward waits.
  ParticleSystem& ring = panel("Twinkle", {75, 700, 280, 330}, {0.30F, 0.24F, 0.46F, 1.0F}, "Reward waits", {140, 190});
  // The last panel is the Twinkle box only while no other panel() call comes between.
  auto& disc = PlaceAt(*p.panels.back(), "icon", {80, 130, 120, 120});
  AddPanel(disc, {1.0F, 0.78F, 0.2F, 1.0F}).sprite = ParticleSprite("star");
  // The box's children are the caption at 0, the emitter at 1 and this icon at 2. Moving the icon
  // to 1 pushes the emitter behind it in the list, so the sparkles are drawn over the icon.
  disc.setSiblingIndex(1);
  ring.sprite = ParticleSprite("sparkle");
  ring.rateOverTime = 16.0F;
  ring.bursts = {{0.0F, 6}};
  ring.startLifetime = {0.7F, 1.3F};
  ring.startSpeed = {10.0F, 40.0F};
  ring.coneAngle = 180.0F;
  ring.shapeSize = {150, 150};
  ring.startSize = {40.0F, 72.0F};
  ring.angularVelocity = {-60.0F, 60.0F};
  ring.colorOverLifetime = {{0.0F, {1, 0.93F, 0.55F, 0}}, {0.15F, {1, 0.93F, 0.55F, 1}}, {1.0F, {1, 0.93F, 0.55F, 0}}};
  ring.sizeOverLifetime = {{0.0F, 0.4F}, {0.4F, 1.0F}, {1.0F, 0.3F}};

  // A burst thrown out from the centre, falling back.
  ParticleSystem& burst = panel("Burst", {395, 700, 280, 330}, {0.30F, 0.24F, 0.46F, 1.0F}, "Burst", {140, 190});
  burst.sprite = ParticleSprite("sparkle");
  burst.looping = true;
  // The loop is longer than the longest life, 1.1, so one burst has died out at least 0.3 before
  // the next.
  burst.duration = 1.4F;
  burst.rateOverTime = 0.0F;
  burst.bursts = {{0.0F, 36}};
  burst.startLifetime = {0.6F, 1.1F};
  burst.startSpeed = {160.0F, 340.0F};
  burst.coneAngle = 180.0F;
  burst.gravity = {0, -420};
  burst.startSize = {24.0F, 48.0F};
  burst.startColor = {1.0F, 0.85F, 0.3F, 1.0F};
  burst.colorOverLifetime = {{0.0F, {1, 1, 1, 1}}, {0.7F, {1, 1, 1, 1}}, {1.0F, {1, 1, 1, 0}}};

  // Confetti thrown up over the width, tumbling down.
  ParticleSystem& confetti = panel("Confetti", {75, 300, 600, 360}, {0.24F, 0.20F, 0.38F, 1.0F}, "Confetti", {300, 50});
  confetti.sprite = ParticleSprite("star");
  confetti.looping = true;
  confetti.duration = 1.2F;
  // A loop of 1.2 gives 36 pieces from the steady rate besides the burst of 30. Lives of up to 1.5
  // outlast the loop, so successive showers overlap.
  confetti.rateOverTime = 30.0F;
  confetti.bursts = {{0.0F, 30}};
  confetti.startLifetime = {1.0F, 1.5F};
  confetti.startSpeed = {260.0F, 480.0F};
  confetti.coneAngle = 35.0F;
  confetti.shapeSize = {560, 20};
  confetti.gravity = {0, -600};
  confetti.startSize = {16.0F, 34.0F};
  confetti.startRotation = {0.0F, 180.0F};
  confetti.angularVelocity = {-240.0F, 240.0F};
  confetti.startColor = {1.0F, 0.8F, 0.2F, 1.0F};
  confetti.startColorAlt = {1.0F, 0.35F, 0.6F, 1.0F};

  // Streaks of light sweeping across a banner.
  ParticleSystem& light = panel("FlowingLight", {75, 80, 600, 180}, {0.50F, 0.36F, 0.70F, 1.0F}, "Flowing light", {0, 110});
  // A streak can travel 600 x 1.3 = 780, beyond the box's width of 600, so the box needs a mask to
  // cut it off.
  p.panels.back()->addComponent<platform::scene::RectMask>();
  light.sprite = ParticleSprite("streak");
  light.rateOverTime = 2.5F;
  light.bursts = {{0.0F, 2}};
  light.startLifetime = {1.0F, 1.3F};
  light.startSpeed = {480.0F, 600.0F};
  light.coneAngle = 2.0F;
  light.direction = 0.0F;
  light.shapeSize = {10, 120};
  light.startSize = {30.0F, 40.0F};
  light.aspect = 5.0F;
  light.startRotation = {-25.0F, -15.0F};
  light.startColor = {1.0F, 1.0F, 1.0F, 0.8F};
  light.colorOverLifetime = {{0.0F, {1, 1, 1, 0}}, {0.15F, {1, 1, 1, 0.9F}}, {1.0F, {1, 1, 1, 0}}};

  // Playing starts once every emitter is fully set up; starting inside panel() would run them
  // before their sprites and rates are assigned.
  for (ParticleSystem* ps : p.emitters) ps->play(false);
  return p;
}

}  // namespace Quorvel::Gallery
