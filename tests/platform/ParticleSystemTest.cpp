/*
 * Exercises particle emission, motion, drawing and loading by building a small scene, setting an
 * emitter's fields and advancing time. Settings are assigned before play, then time moves either
 * through simulate on the emitter alone or through the scene's own update, and the tests read back
 * counts, particle data, pixels or sorting orders. World supplies the common scene and is built
 * anew for each run, so particles never carry over from one case to the next. The sorting and
 * layout tests build their own scenes, since they need other objects and components.
 */
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/ParticleSystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

using namespace platform::scene;
using platform::render::Frame;
using platform::render::SceneRenderer;

namespace {

// The member order matters: emitter and ps are references to things owned by scene, so scene has
// to be constructed first.
struct World {
  Scene scene{{200, 200}};
  SceneObject& emitter = scene.root().createChild("Emitter");
  ParticleSystem& ps = emitter.addComponent<ParticleSystem>();
  World() {
    emitter.rect().sizeDelta = {10, 10};
    // With no rate by default, only what a test asks for is emitted. The ten second lifetime
    // outlasts every run that keeps it, so a count of living particles equals the count emitted.
    ps.rateOverTime = 0.0F;
    ps.startLifetime = 10.0F;
  }
  // Runs the scene frame by frame, as the main loop does under the manual clock.
  void frames(int n, float dt = 1.0F / 60.0F) {
    for (int i = 0; i < n; ++i) scene.update({dt, dt});
  }
};

}  // namespace

TEST(ParticleSystem, RateAndBurstsEmitOnTheirSchedule) {
  struct Case {
    const char* name;
    float rate;
    std::vector<ParticleSystem::Burst> bursts;
    float seconds;
    int expected;
  };
  // Three cycles 0.2 s apart fire at 0, 0.2 and 0.4 s, which gives 3 x 4 = 12 by 0.5 s. With a one
  // second duration, 2.5 s covers cycle starts at 0, 1 and 2 s, so 3 x 5 = 15. The combined case
  // ends exactly at 1.0 s and expects 6 + 4 = 10, so the burst must not have repeated at that
  // instant.
  const std::vector<Case> cases = {
      {"rate only", 10.0F, {}, 1.0F, 10},
      {"rate, half a second", 10.0F, {}, 0.5F, 5},
      {"one burst at the start", 0.0F, {{0.0F, 12}}, 0.1F, 12},
      {"burst not reached yet", 0.0F, {{0.5F, 7}}, 0.4F, 0},
      {"burst reached", 0.0F, {{0.5F, 7}}, 0.6F, 7},
      {"burst of three cycles", 0.0F, {{0.0F, 4, 3, 0.2F}}, 0.5F, 12},
      {"burst and rate together", 4.0F, {{0.0F, 6}}, 1.0F, 10},
      {"looping cycles repeat bursts", 0.0F, {{0.0F, 5}}, 2.5F, 15},
  };
  for (const Case& c : cases) {
    World w;
    w.ps.duration = 1.0F;
    w.ps.rateOverTime = c.rate;
    w.ps.bursts = c.bursts;
    w.ps.play();
    w.ps.simulate(c.seconds);
    EXPECT_EQ(w.ps.particleCount(), c.expected) << c.name;
  }
}

TEST(ParticleSystem, ParticlesLiveOutTheirLifeAndAOneShotEndsItself) {
  World w;
  w.ps.looping = false;
  w.ps.duration = 0.2F;
  w.ps.bursts = {{0.0F, 5}};
  w.ps.startLifetime = 0.5F;
  w.ps.play();
  EXPECT_TRUE(w.ps.isPlaying());
  w.frames(12);  // 0.2 s: the cycle is over, the particles still fly
  EXPECT_EQ(w.ps.particleCount(), 5);
  EXPECT_FALSE(w.ps.isEmitting());
  EXPECT_TRUE(w.ps.isPlaying());
  // 42 frames have now passed, 0.7 s in all, which is beyond the 0.5 s lifetime. isEmitting ended
  // with the cycle, while isPlaying holds until the last particle is gone.
  w.frames(30);  // 0.7 s: all have died
  EXPECT_EQ(w.ps.particleCount(), 0);
  EXPECT_FALSE(w.ps.isPlaying());
  // A new play starts a new cycle.
  w.ps.play();
  w.frames(1);
  EXPECT_EQ(w.ps.particleCount(), 5);
}

TEST(ParticleSystem, SpeedConeAndGravityMoveParticles) {
  World w;
  w.ps.bursts = {{0.0F, 50}};
  w.ps.startSpeed = {100.0F, 200.0F};
  w.ps.direction = 90.0F;
  w.ps.coneAngle = 30.0F;
  w.ps.play();
  // A millisecond is enough to fire the burst at time zero and leaves the starting velocities
  // almost untouched.
  w.ps.simulate(0.001F);
  ASSERT_EQ(w.ps.particleCount(), 50);
  for (const ParticleSystem::Particle& p : w.ps.particles()) {
    const float speed = p.velocity.length();
    EXPECT_GE(speed, 100.0F - 0.01F);
    EXPECT_LE(speed, 200.0F + 0.01F);
    const float angle = std::atan2(p.velocity.y, p.velocity.x) * 180.0F / 3.14159265F;
    // coneAngle counts to each side of the direction: 90 - 30 = 60 and 90 + 30 = 120 degrees. The
    // 0.01 allows for float rounding.
    EXPECT_GE(angle, 60.0F - 0.01F);
    EXPECT_LE(angle, 120.0F + 0.01F);
  }

  World fall;
  fall.ps.bursts = {{0.0F, 1}};
  fall.ps.startSpeed = 100.0F;
  fall.ps.direction = 0.0F;
  fall.ps.coneAngle = 0.0F;
  fall.ps.gravity = {0.0F, -200.0F};
  fall.ps.play();
  fall.ps.simulate(0.5F);
  ASSERT_EQ(fall.ps.particleCount(), 1);
  const ParticleSystem::Particle& p = fall.ps.particles().front();
  // Without a cone the particle leaves along x, so 100 x 0.5 = 50 units. Gravity adds -200 x 0.5 =
  // -100 to the vertical speed. The height is only bounded, because its exact value depends on how
  // the time is cut into steps.
  EXPECT_NEAR(p.position.x, 50.0F, 0.5F);
  EXPECT_NEAR(p.velocity.y, -100.0F, 0.5F);
  EXPECT_LT(p.position.y, -20.0F);  // falling (about -25 after half a second)
}

TEST(ParticleSystem, SizeColourAndAlphaFollowTheirKeysOverLife) {
  // No keys means a factor of 1, so an unset curve leaves the value as it is. Past the last key
  // the last value holds, as the sample at 2.0 shows.
  EXPECT_EQ(sampleFloat({}, 0.3F), 1.0F);
  const std::vector<FloatKey> size = {{0.0F, 0.5F}, {1.0F, 1.5F}};
  EXPECT_FLOAT_EQ(sampleFloat(size, 0.5F), 1.0F);
  EXPECT_FLOAT_EQ(sampleFloat(size, 2.0F), 1.5F);
  const std::vector<ColorKey> fade = {{0.0F, {1, 1, 1, 1}}, {0.5F, {1, 0, 0, 1}}, {1.0F, {1, 0, 0, 0}}};
  // 0.25 lies halfway between the keys at 0 and 0.5, so green is halfway from 1 to 0. Likewise
  // 0.75 is halfway between the last two keys, where only alpha changes.
  EXPECT_FLOAT_EQ(sampleColor(fade, 0.25F).g, 0.5F);
  EXPECT_FLOAT_EQ(sampleColor(fade, 0.75F).a, 0.5F);

  // Drawn: a white square particle at the pivot, faded to half at half its life.
  World w;
  // Both anchors at the middle put the emitter at the centre of the 200 x 200 scene, which is the
  // pixel read below.
  w.emitter.rect().anchorMin = w.emitter.rect().anchorMax = {0.5F, 0.5F};
  w.ps.bursts = {{0.0F, 1}};
  w.ps.startSpeed = 0.0F;
  w.ps.startSize = 40.0F;
  w.ps.startLifetime = 1.0F;
  w.ps.sizeOverLifetime = {{0.0F, 1.0F}, {1.0F, 0.0F}};
  w.ps.colorOverLifetime = {{0.0F, {1, 1, 1, 1}}, {1.0F, {1, 1, 1, 0}}};
  w.ps.play();
  w.ps.simulate(0.5F);
  Frame frame(200, 200);
  SceneRenderer::render(w.scene.root(), frame);
  const std::uint32_t centre = frame.pixel(100, 100);
  // The top byte of a pixel is red. White at alpha 0.5 over black gives about 128, with a little
  // room for rounding.
  const auto grey = (centre >> 24U) & 0xFFU;
  EXPECT_NEAR(static_cast<int>(grey), 128, 3);
  // Half of 40 units: 20 across, so 15 units off the centre is background.
  EXPECT_EQ(frame.pixel(115, 100), 0x000000FFU);
}

TEST(ParticleSystem, StopClearAndPlayReachChildren) {
  World w;
  SceneObject& child = w.emitter.createChild("Sparks");
  ParticleSystem& sparks = child.addComponent<ParticleSystem>();
  sparks.rateOverTime = 20.0F;
  sparks.startLifetime = 10.0F;
  w.ps.rateOverTime = 20.0F;
  w.ps.play();
  EXPECT_TRUE(sparks.isPlaying());
  // 30 frames are 0.5 s, and 20 per second makes 10 particles in each system.
  w.frames(30);
  EXPECT_EQ(w.ps.particleCount(), 10);
  EXPECT_EQ(sparks.particleCount(), 10);

  w.ps.stop();  // particles stay, nothing new
  EXPECT_FALSE(w.ps.isPlaying());
  EXPECT_FALSE(sparks.isPlaying());
  // Another half second would have added 10 more if either system were still emitting.
  w.frames(30);
  EXPECT_EQ(sparks.particleCount(), 10);
  EXPECT_TRUE(sparks.isAlive());

  w.ps.clear();
  EXPECT_EQ(w.ps.particleCount(), 0);
  EXPECT_EQ(sparks.particleCount(), 0);

  // Both systems are empty and stopped here, so the child staying idle can only come from the
  // false argument.
  w.ps.play(false);  // this one only
  EXPECT_TRUE(w.ps.isPlaying());
  EXPECT_FALSE(sparks.isPlaying());
  w.frames(30);
  w.ps.stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(w.ps.particleCount(), 0);
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
  // Speed, angle and size are all given spreads, so the seed shows in position as well as size.
  // The seed is set before play, and each call uses a fresh World.
  auto run = [](std::uint32_t seed) {
    World w;
    w.ps.seed = seed;
    w.ps.rateOverTime = 30.0F;
    w.ps.startSpeed = {10.0F, 300.0F};
    w.ps.coneAngle = 180.0F;
    w.ps.startSize = {5.0F, 25.0F};
    w.ps.play();
    w.frames(40);
    std::vector<float> out;
    for (const ParticleSystem::Particle& p : w.ps.particles()) {
      out.push_back(p.position.x);
      out.push_back(p.position.y);
      out.push_back(p.size);
    }
    return out;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST(ParticleSystem, DrawsInItsCanvasOrderOrItsOwn) {
  Scene scene({100, 100});
  SceneObject& form = scene.root().createChild("Form");
  Canvas& canvas = form.addComponent<Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = 30;
  SceneObject& fx = form.createChild("Fx");
  auto& ps = fx.addComponent<ParticleSystem>();
  SceneObject& top = scene.root().createChild("Top");
  Canvas& topCanvas = top.addComponent<Canvas>();
  topCanvas.overrideSorting = true;
  topCanvas.sortingOrder = 40;

  EXPECT_EQ(SceneRenderer::drawList(scene.root()).front().sortingOrder, 30);
  fx.addComponent<Renderer>().sortingOrder = 50;
  EXPECT_EQ(SceneRenderer::drawList(scene.root()).front().sortingOrder, 50);
  // The group sits on the parent and still outranks the emitter's own Renderer: the canvas gives
  // 30, the Renderer 50, the group 80.
  form.addComponent<SortingGroup>().sortingOrder = 80;
  EXPECT_EQ(SceneRenderer::drawList(scene.root()).front().sortingOrder, 80);
  EXPECT_EQ(ps.raycastTarget, false);
}

TEST(ParticleSystem, LayoutsDescribeEmitters) {
  // The factory looks components up by name, so the types are registered before the first add.
  registerSceneComponentTypes();
  Scene scene({100, 100});
  SceneObject& o = scene.root().createChild("Fx");
  const nlohmann::json props = {
      {"duration", 2.0},
      {"looping", false},
      {"startSpeed", {50, 80}},
      {"bursts", {{{"time", 0.0}, {"count", 9}}}},
      {"colorOverLifetime", {{0.0, "#FFFFFFFF"}, {1.0, "#FF000000"}}},
      {"sizeOverLifetime", {{0.0, 1.0}, {1.0, 0.2}}},
      {"gravity", {0, -50}},
      {"seed", 3},
  };
  ASSERT_TRUE(ComponentFactory::add(o, "ParticleSystem", props));
  ASSERT_TRUE(ComponentFactory::add(o, "ParticleRenderer", {{"sortingOrder", 12}}));
  auto* ps = o.getComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_FALSE(ps->looping);
  EXPECT_FLOAT_EQ(ps->startSpeed.max, 80.0F);
  ASSERT_EQ(ps->bursts.size(), 1U);
  EXPECT_EQ(ps->bursts[0].count, 9);
  EXPECT_EQ(ps->colorOverLifetime.size(), 2U);
  int order = 0;
  // The order comes from the ParticleRenderer added to the same object. Starting from 0 shows that
  // the call really wrote 12.
  EXPECT_TRUE(ps->ownSortingOrder(order));
  EXPECT_EQ(order, 12);
  // One pair of numbers is a range from min to max; three numbers fit no form of startSpeed, and
  // the add reports failure.
  EXPECT_FALSE(ComponentFactory::add(o, "ParticleSystem", {{"startSpeed", {1, 2, 3}}}));
  // A clone (a form instanced from its template) carries the settings.
  SceneObject& copy = o.cloneInto(scene.root());
  EXPECT_EQ(copy.getComponent<ParticleSystem>()->bursts.size(), 1U);
}
