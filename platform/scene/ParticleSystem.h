// Particle emitters: a graphic that sends out small textured quads which live for a while,
// fly off in a cone, fall under gravity and change size, colour and alpha as they age. It is
// drawn by the scene renderer like any image, in its canvas's order, unless it carries its own
// sorting order (a `Renderer` on its object, or a `SortingGroup` above it).
//
//   auto& sparks = object.addComponent<ParticleSystem>();
//   sparks.sprite = findSprite("Effects/spark");
//   sparks.rateOverTime = 30.0F;
//   sparks.bursts.push_back({0.0F, 12});
//   sparks.startSpeed = {80.0F, 160.0F};
//   sparks.coneAngle = 30.0F;
//   sparks.colorOverLifetime = {{0.0F, {1, 1, 1, 1}}, {1.0F, {1, 0.8F, 0.3F, 0}}};
//   sparks.play();
//
// Particles live in the emitter's own space (its pivot is the origin, y up), so they move with
// it. The simulation advances only with the frame time the scene hands to update (or with
// simulate), and every emitter draws its random numbers from its own seeded generator, which
// restarts with each play from a stop: under the manual clock two runs give the same particles.
#pragma once

#include "platform/scene/Graphic.h"
#include "platform/scene/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::scene {

// A value picked at random between two ends (both the same: a constant).
struct FloatRange {
  float min = 0.0F;
  float max = 0.0F;
  FloatRange() = default;
  FloatRange(float constant) : min(constant), max(constant) {}  // NOLINT(google-explicit-constructor)
  FloatRange(float low, float high) : min(low), max(high) {}
};

// A key of a value over a particle's life (t from 0, born, to 1, gone).
struct ColorKey {
  float time = 0.0F;
  Color color;
};
struct FloatKey {
  float time = 0.0F;
  float value = 1.0F;
};

// Gives the renderers below its object one sorting order, whatever their own.
class SortingGroup : public CopyableComponent<SortingGroup> {
 public:
  int sortingOrder = 0;
};

class ParticleSystem : public Graphic {
 public:
  struct Burst {
    float time = 0.0F;   // seconds into the cycle
    int count = 1;       // particles at once
    int cycles = 1;      // how many times
    float interval = 0.0F;  // seconds between them
  };
  struct Particle {
    Vec2 position;  // in the emitter's space
    Vec2 velocity;
    float age = 0.0F;
    float lifetime = 1.0F;
    float size = 10.0F;
    float rotation = 0.0F;  // degrees
    float angularVelocity = 0.0F;
    Color color;
  };
  enum class StopBehavior { StopEmitting, StopEmittingAndClear };

  // Main settings.
  float duration = 1.0F;  // seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = false;
  float startDelay = 0.0F;
  FloatRange startLifetime{1.0F};
  FloatRange startSpeed{100.0F};
  FloatRange startSize{20.0F};
  FloatRange startRotation{0.0F};
  FloatRange angularVelocity{0.0F};
  // A particle's start colour is picked between these two.
  Color startColor = Color::white();
  Color startColorAlt = Color::white();
  Vec2 gravity{0.0F, 0.0F};  // units per second per second, in the emitter's space
  int maxParticles = 200;
  // Emission.
  float rateOverTime = 10.0F;  // particles per second
  std::vector<Burst> bursts;
  // Shape: particles start in a box of this size round the pivot (0 x 0: at the pivot) and fly
  // along direction (degrees, 0 right, 90 up), spread by up to coneAngle either side.
  Vec2 shapeSize{0.0F, 0.0F};
  float direction = 90.0F;
  float coneAngle = 25.0F;
  // Over the particle's life: colour and alpha (multiplied with the start colour) and a size
  // factor, each a list of keys blended linearly; empty lists change nothing.
  std::vector<ColorKey> colorOverLifetime;
  std::vector<FloatKey> sizeOverLifetime;
  SpriteRef sprite;
  // Height over width of each quad (a streak is tall and thin).
  float aspect = 1.0F;
  std::uint32_t seed = 1;

  ParticleSystem() { raycastTarget = false; }

  // Starts emitting (this emitter and, with children, every emitter below its object). A system
  // already playing goes on; a stopped one starts its cycle and its random sequence afresh.
  void play(bool withChildren = true);
  // Stops emitting; what is in the air lives out its life unless told to clear it.
  void stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  // Removes every particle in the air (emission goes on when playing).
  void clear(bool withChildren = true);
  // Runs the simulation forward as update does.
  void simulate(float seconds);
  // Between play and stop, or until a cycle that does not loop has ended and its last particle
  // died.
  bool isPlaying() const { return m_playing; }
  bool isEmitting() const { return m_emitting; }
  // Playing, or particles still in the air.
  bool isAlive() const { return m_playing || !m_particles.empty(); }
  int particleCount() const { return static_cast<int>(m_particles.size()); }
  const std::vector<Particle>& particles() const { return m_particles; }
  // Seconds into the current cycle.
  float time() const { return m_cycleTime; }

  // The order this emitter is drawn in, when it has one of its own: the nearest sorting group
  // above it, else a renderer on its object.
  bool ownSortingOrder(int& order) const;

  void paint(Painter& painter, float alpha) const override;
  bool hitTest(Vec2) const override { return false; }
  std::unique_ptr<Component> clone() const override;
  // Copies every setting (not the particles or the playing state) onto another emitter.
  void copySettingsTo(ParticleSystem& other) const;

 protected:
  void awake() override;
  void update(const UpdateTime& time) override;

 private:
  void playSelf();
  void stopSelf(StopBehavior behavior);
  void step(float dt);
  void emitFor(float dt);
  void emit(int count);
  float random01();
  float pick(const FloatRange& range);

  std::vector<Particle> m_particles;
  bool m_playing = false;
  bool m_emitting = false;
  float m_delayLeft = 0.0F;
  float m_cycleTime = 0.0F;
  float m_rateCarry = 0.0F;
  std::vector<int> m_burstsDone;  // cycles of each burst already sent in this cycle
  std::uint64_t m_rng = 0;
};

// The colour and the size factor of a list of keys at a time of life.
Color sampleColor(const std::vector<ColorKey>& keys, float t);
float sampleFloat(const std::vector<FloatKey>& keys, float t);

// Registers "ParticleSystem", "ParticleRenderer" (a Renderer with its sortingOrder) and
// "SortingGroup" with the component factory.
//   ParticleSystem: sprite (name), color, duration, looping, playOnAwake, startDelay,
//     startLifetime, startSpeed, startSize, startRotation, angularVelocity (each a number or
//     [min, max]), startColor, startColorAlt, gravity ([x, y]), maxParticles, rateOverTime,
//     bursts ([{time, count, cycles, interval}]), shapeSize ([w, h]), direction, coneAngle,
//     colorOverLifetime ([[t, colour], ...]), sizeOverLifetime ([[t, factor], ...]), aspect, seed.
void registerParticleTypes();

}  // namespace platform::scene
