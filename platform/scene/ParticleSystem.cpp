/*
 * Simulates and draws an emitter's particles and builds emitters from JSON layouts. Scene updates
 * go through simulate, which cuts the time into short steps; a step first emits, then ages, moves
 * and drops particles, and paint later turns the survivors into quads without changing them.
 * Starting to play resets the clock, the burst counters and the random generator that emission
 * reads. m_emitting gates new particles, while m_playing stays set after the end of a cycle that
 * does not loop until the last particle has died. Layout values reach the component through
 * copySettingsTo, the same way as a clone's.
 */
#include "platform/scene/ParticleSystem.h"

#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"
#include "platform/scene/Properties.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform::scene {

namespace {

constexpr float kPi = 3.14159265358979F;
// A step never runs further than this at once, so that a long frame does not throw every
// particle of a burst to the same place.
constexpr float kMaxStep = 1.0F / 30.0F;

Color lerpColor(Color a, Color b, float t) {
  return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

}  // namespace

// Keys must stand in ascending time, since the first key at or after t ends the search. Keys at 0
// and 0.5 with t = 0.25 blend half and half; before the first or after the last key the end colour
// holds. Two keys at one time make a jump: exactly then the earlier one counts, just after it the
// later.
Color sampleColor(const std::vector<ColorKey>& keys, float t) {
  if (keys.empty()) return Color::white();
  if (t <= keys.front().time) return keys.front().color;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      return lerpColor(keys[i - 1].color, keys[i].color, span > 0.0F ? (t - keys[i - 1].time) / span : 1.0F);
    }
  }
  return keys.back().color;
}

float sampleFloat(const std::vector<FloatKey>& keys, float t) {
  if (keys.empty()) return 1.0F;
  if (t <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = keys[i].time - keys[i - 1].time;
      return lerp(keys[i - 1].value, keys[i].value, span > 0.0F ? (t - keys[i - 1].time) / span : 1.0F);
    }
  }
  return keys.back().value;
}

// ---- playing -------------------------------------------------------------------------------

void ParticleSystem::play(bool withChildren) {
  if (!withChildren) {
    playSelf();
    return;
  }
  for (ParticleSystem* system : object().getComponentsInChildren<ParticleSystem>(true)) system->playSelf();
}

void ParticleSystem::stop(bool withChildren, StopBehavior behavior) {
  if (!withChildren) {
    stopSelf(behavior);
    return;
  }
  for (ParticleSystem* system : object().getComponentsInChildren<ParticleSystem>(true)) system->stopSelf(behavior);
}

void ParticleSystem::clear(bool withChildren) {
  if (!withChildren) {
    m_particles.clear();
    return;
  }
  for (ParticleSystem* system : object().getComponentsInChildren<ParticleSystem>(true)) system->m_particles.clear();
}

void ParticleSystem::playSelf() {
  // Without this return a second play would rewind the cycle and repeat the same random numbers in
  // the middle of a run.
  if (m_playing) return;
  m_playing = true;
  m_emitting = true;
  m_delayLeft = std::max(0.0F, startDelay);
  m_cycleTime = 0.0F;
  m_rateCarry = 0.0F;
  m_burstsDone.assign(bursts.size(), 0);
  // splitmix64 of the seed: the same seed gives the same particles at every play.
  m_rng = static_cast<std::uint64_t>(seed) * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL;
}

// Clears m_playing at once, so isPlaying is false while isAlive stays true until the remaining
// particles have died in later steps. Those keep moving because step ages particles whether or not
// the emitter is playing.
void ParticleSystem::stopSelf(StopBehavior behavior) {
  m_playing = false;
  m_emitting = false;
  if (behavior == StopBehavior::StopEmittingAndClear) m_particles.clear();
}

void ParticleSystem::awake() {
  if (playOnAwake) playSelf();
}

void ParticleSystem::update(const UpdateTime& time) { simulate(time.delta); }

void ParticleSystem::simulate(float seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0.0F)) return;
  while (seconds > 0.0F) {
    const float dt = std::min(seconds, kMaxStep);
    step(dt);
    seconds -= dt;
  }
}

void ParticleSystem::step(float dt) {
  if (m_emitting) emitFor(dt);
  // Age, move and drop what has lived out its life (what was just sent out flies this step too).
  for (Particle& p : m_particles) {
    p.age += dt;
    // Velocity changes before position, so gravity already acts on this step's move: with gravity
    // -100 a particle at rest moves by -100 * dt * dt. Swapping the two lines would change the
    // paths.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  // Has to follow the erase, so that the step in which the last particle dies also ends playing.
  if (!m_emitting && m_playing && m_particles.empty()) m_playing = false;
}

void ParticleSystem::emitFor(float dt) {
  float left = dt;
  // The delay uses up the step first and only the rest emits: 0.01 s of delay left in a 0.03 s
  // step leaves 0.02 s. It is set in playSelf alone, so later loops start without a delay.
  if (m_delayLeft > 0.0F) {
    const float wait = std::min(m_delayLeft, left);
    m_delayLeft -= wait;
    left -= wait;
    if (left <= 0.0F) return;
  }
  const float cycle = std::max(duration, 0.001F);
  const float from = m_cycleTime;
  const float to = std::min(from + left, cycle);
  // Bursts whose moment falls in this step.
  for (std::size_t i = 0; i < bursts.size(); ++i) {
    const Burst& b = bursts[i];
    // A cycles value below 1 counts as 1, and the counter in m_burstsDone keeps a shot from being
    // sent again in later steps. A burst at 0.2 with three cycles 0.3 apart goes out at 0.2, 0.5
    // and 0.8; one step may cover several of these.
    while (m_burstsDone[i] < std::max(1, b.cycles)) {
      const float at = b.time + static_cast<float>(m_burstsDone[i]) * std::max(0.0F, b.interval);
      // A repeat that falls exactly on the cycle's end is left out, while a first shot at that
      // moment is still sent.
      if (at > to || (at >= cycle && m_burstsDone[i] > 0)) break;
      emit(b.count);
      ++m_burstsDone[i];
    }
  }
  // The steady rate; the small allowance keeps sums of frame times from losing a particle.
  m_rateCarry += std::max(0.0F, rateOverTime) * (to - from);
  // At 10 per second a step of 1/30 s adds a third, so the third step brings the sum to about 1
  // and sends one particle. The allowance can make the remainder slightly negative, hence the
  // clamp to 0 below.
  const int whole = static_cast<int>(m_rateCarry + 1e-4F);
  m_rateCarry = std::max(0.0F, m_rateCarry - static_cast<float>(whole));
  emit(whole);
  m_cycleTime = to;
  if (m_cycleTime >= cycle) {
    if (looping) {
      m_cycleTime = 0.0F;
      // A new loop sends its bursts again; m_rateCarry is kept, so a fraction of a particle
      // carries over into it.
      m_burstsDone.assign(bursts.size(), 0);
    } else {
      m_emitting = false;
    }
  }
}

float ParticleSystem::random01() {
  // splitmix64
  std::uint64_t z = (m_rng += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
  z ^= z >> 31U;
  // The top 24 bits fit a float exactly, so the result runs from 0 to just below 1 and is not
  // rounded up to 1.
  return static_cast<float>(z >> 40U) / static_cast<float>(1U << 24U);
}

float ParticleSystem::pick(const FloatRange& range) {
  // A constant range draws no number, so turning it into a real range shifts the numbers that
  // later draws get.
  if (range.min == range.max) return range.min;
  return lerp(range.min, range.max, random01());
}

// Particles beyond maxParticles are dropped, not kept for later, and a count of 0 or less sends
// none. The order of the draws below is part of what a seed gives: adding or moving one changes
// the particles that follow.
void ParticleSystem::emit(int count) {
  for (int n = 0; n < count && static_cast<int>(m_particles.size()) < maxParticles; ++n) {
    Particle p;
    p.position = {(random01() - 0.5F) * shapeSize.x, (random01() - 0.5F) * shapeSize.y};
    // A direction of 90 with a coneAngle of 25 gives angles from 65 to 115 degrees, turned into
    // radians for cos and sin.
    const float angle = (direction + (random01() * 2.0F - 1.0F) * coneAngle) * kPi / 180.0F;
    const float speed = pick(startSpeed);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // The floor keeps the lifetime above zero, because paint divides the age by it.
    p.lifetime = std::max(0.01F, pick(startLifetime));
    p.size = std::max(0.0F, pick(startSize));
    p.rotation = pick(startRotation);
    p.angularVelocity = pick(angularVelocity);
    p.color = lerpColor(startColor, startColorAlt, random01());
    m_particles.push_back(p);
  }
}

// ---- drawing -------------------------------------------------------------------------------

bool ParticleSystem::ownSortingOrder(int& order) const {
  // The walk begins at the emitter's own object and takes the nearest enabled group; a disabled
  // one is passed over. A group wins over a Renderer on the object itself, and order is left
  // untouched when neither is found.
  for (const SceneObject* o = &object(); o != nullptr; o = o->parent()) {
    if (const auto* group = o->getComponent<SortingGroup>(); group != nullptr && group->enabled()) {
      order = group->sortingOrder;
      return true;
    }
  }
  if (const auto* renderer = object().getComponent<Renderer>(); renderer != nullptr && renderer->enabled()) {
    order = renderer->sortingOrder;
    return true;
  }
  return false;
}

void ParticleSystem::paint(Painter& painter, float alpha) const {
  if (m_particles.empty()) return;
  const Affine toWorld = object().rect().localToWorld();
  const bool textured = sprite && sprite->texture && !sprite->texture->empty();
  const Rect uv = textured ? Rect{static_cast<float>(sprite->x), static_cast<float>(sprite->y),
                                  static_cast<float>(sprite->width), static_cast<float>(sprite->height)}
                           : Rect{};
  for (const Particle& p : m_particles) {
    const float t = std::clamp(p.age / p.lifetime, 0.0F, 1.0F);
    const Color life = sampleColor(colorOverLifetime, t);
    const Color tint{p.color.r * life.r * color.r, p.color.g * life.g * color.g, p.color.b * life.b * color.b,
                     p.color.a * life.a * color.a * alpha};
    if (tint.a <= 0.0F) continue;
    // Size 20 with factor 0.5 gives half = 5, and an aspect of 2 then makes a quad 10 wide and 20
    // high.
    const float half = p.size * sampleFloat(sizeOverLifetime, t) * 0.5F;
    if (half <= 0.0F) continue;
    const float rad = p.rotation * kPi / 180.0F;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float hx = half, hy = half * std::max(0.0F, aspect);
    // bottom-left, top-left, top-right, bottom-right of the rotated quad
    const Vec2 box[4] = {{-hx, -hy}, {-hx, hy}, {hx, hy}, {hx, -hy}};
    Vec2 local[4];
    // The corners turn about the particle's own centre; p.position is added afterwards, so spin
    // does not swing the particle round the pivot.
    for (int i = 0; i < 4; ++i) local[i] = {box[i].x * cs - box[i].y * sn, box[i].x * sn + box[i].y * cs};
    std::array<Vec2, 4> corners;
    for (int i = 0; i < 4; ++i) corners[static_cast<std::size_t>(i)] = toWorld.apply(p.position + local[i]);
    if (textured)
      painter.drawTexture(*sprite->texture, uv, corners, tint);
    else
      painter.fillQuad(corners, tint);
  }
}

// A new setting must be added here too, or both clones and emitters read from a layout lose it.
void ParticleSystem::copySettingsTo(ParticleSystem& copy) const {
  copyGraphicTo(copy);
  copy.duration = duration;
  copy.looping = looping;
  copy.playOnAwake = playOnAwake;
  copy.startDelay = startDelay;
  copy.startLifetime = startLifetime;
  copy.startSpeed = startSpeed;
  copy.startSize = startSize;
  copy.startRotation = startRotation;
  copy.angularVelocity = angularVelocity;
  copy.startColor = startColor;
  copy.startColorAlt = startColorAlt;
  copy.gravity = gravity;
  copy.maxParticles = maxParticles;
  copy.rateOverTime = rateOverTime;
  copy.bursts = bursts;
  copy.shapeSize = shapeSize;
  copy.direction = direction;
  copy.coneAngle = coneAngle;
  copy.colorOverLifetime = colorOverLifetime;
  copy.sizeOverLifetime = sizeOverLifetime;
  copy.sprite = sprite;
  copy.aspect = aspect;
  copy.seed = seed;
}

std::unique_ptr<Component> ParticleSystem::clone() const {
  auto copy = std::make_unique<ParticleSystem>();
  copySettingsTo(*copy);
  copyBaseTo(*copy);
  return copy;
}

// ---- layouts -------------------------------------------------------------------------------

namespace {

// A single number fills both ends, which pick then returns without a draw; a pair is kept in the
// order given.
FloatRange readRange(const nlohmann::json& value, const char* name) {
  if (value.is_array()) {
    if (value.size() != 2) throw std::invalid_argument(std::string(name) + ": expected [min, max]");
    return {properties::number(value[0], name), properties::number(value[1], name)};
  }
  return FloatRange{properties::number(value, name)};
}

}  // namespace

void registerParticleTypes() {
  namespace pr = properties;
  ComponentFactory::registerType("ParticleSystem", [](SceneObject& object, const nlohmann::json& p) {
    if (!p.is_null() && !p.is_object()) throw std::invalid_argument("properties: not an object");
    const nlohmann::json props = p.is_null() ? nlohmann::json::object() : p;
    pr::warnUnknown(props, "ParticleSystem",
                    {"sprite", "color", "duration", "looping", "playOnAwake", "startDelay", "startLifetime",
                     "startSpeed", "startSize", "startRotation", "angularVelocity", "startColor", "startColorAlt",
                     "gravity", "maxParticles", "rateOverTime", "bursts", "shapeSize", "direction", "coneAngle",
                     "colorOverLifetime", "sizeOverLifetime", "seed", "aspect"});
    // Values are gathered in a local emitter and copied at the end, so a property that throws does
    // not leave a half-filled component on the object.
    ParticleSystem s;
    if (props.contains("sprite")) {
      const std::string name = pr::string(props["sprite"], "sprite");
      s.sprite = findSprite(name);
      if (!s.sprite) throw std::invalid_argument("sprite: no sprite named " + name);
    }
    if (props.contains("color")) s.color = pr::color(props["color"], "color");
    if (props.contains("duration")) s.duration = pr::number(props["duration"], "duration");
    if (props.contains("looping")) s.looping = pr::boolean(props["looping"], "looping");
    if (props.contains("playOnAwake")) s.playOnAwake = pr::boolean(props["playOnAwake"], "playOnAwake");
    if (props.contains("startDelay")) s.startDelay = pr::number(props["startDelay"], "startDelay");
    if (props.contains("startLifetime")) s.startLifetime = readRange(props["startLifetime"], "startLifetime");
    if (props.contains("startSpeed")) s.startSpeed = readRange(props["startSpeed"], "startSpeed");
    if (props.contains("startSize")) s.startSize = readRange(props["startSize"], "startSize");
    if (props.contains("startRotation")) s.startRotation = readRange(props["startRotation"], "startRotation");
    if (props.contains("angularVelocity")) s.angularVelocity = readRange(props["angularVelocity"], "angularVelocity");
    // Sets both ends, so startColor alone gives one uniform colour. startColorAlt has to be read
    // after it, or this line would overwrite it.
    if (props.contains("startColor")) s.startColor = s.startColorAlt = pr::color(props["startColor"], "startColor");
    if (props.contains("startColorAlt")) s.startColorAlt = pr::color(props["startColorAlt"], "startColorAlt");
    if (props.contains("gravity")) s.gravity = pr::vec2(props["gravity"], "gravity");
    if (props.contains("maxParticles")) s.maxParticles = std::max(0, pr::integer(props["maxParticles"], "maxParticles"));
    if (props.contains("rateOverTime")) s.rateOverTime = pr::number(props["rateOverTime"], "rateOverTime");
    if (props.contains("bursts")) {
      if (!props["bursts"].is_array()) throw std::invalid_argument("bursts: not a list");
      for (const nlohmann::json& b : props["bursts"]) {
        if (!b.is_object()) throw std::invalid_argument("bursts: an entry is not an object");
        ParticleSystem::Burst burst;
        if (b.contains("time")) burst.time = pr::number(b["time"], "bursts.time");
        if (b.contains("count")) burst.count = pr::integer(b["count"], "bursts.count");
        if (b.contains("cycles")) burst.cycles = pr::integer(b["cycles"], "bursts.cycles");
        if (b.contains("interval")) burst.interval = pr::number(b["interval"], "bursts.interval");
        s.bursts.push_back(burst);
      }
    }
    if (props.contains("shapeSize")) s.shapeSize = pr::vec2(props["shapeSize"], "shapeSize");
    if (props.contains("direction")) s.direction = pr::number(props["direction"], "direction");
    if (props.contains("coneAngle")) s.coneAngle = pr::number(props["coneAngle"], "coneAngle");
    auto keysOf = [](const nlohmann::json& v, const char* name) {
      if (!v.is_array()) throw std::invalid_argument(std::string(name) + ": not a list");
      std::vector<std::pair<float, nlohmann::json>> out;
      for (const nlohmann::json& k : v) {
        if (!k.is_array() || k.size() != 2) throw std::invalid_argument(std::string(name) + ": expected [t, value]");
        out.emplace_back(pr::number(k[0], name), k[1]);
      }
      return out;
    };
    if (props.contains("colorOverLifetime"))
      for (const auto& [t, v] : keysOf(props["colorOverLifetime"], "colorOverLifetime"))
        s.colorOverLifetime.push_back({t, pr::color(v, "colorOverLifetime")});
    if (props.contains("sizeOverLifetime"))
      for (const auto& [t, v] : keysOf(props["sizeOverLifetime"], "sizeOverLifetime"))
        s.sizeOverLifetime.push_back({t, pr::number(v, "sizeOverLifetime")});
    if (props.contains("aspect")) s.aspect = pr::number(props["aspect"], "aspect");
    if (props.contains("seed")) s.seed = static_cast<std::uint32_t>(pr::integer(props["seed"], "seed"));
    s.copySettingsTo(object.addComponent<ParticleSystem>());
    return true;
  });
  ComponentFactory::registerType("ParticleRenderer", [](SceneObject& object, const nlohmann::json& p) {
    if (!p.is_null() && !p.is_object()) throw std::invalid_argument("properties: not an object");
    const nlohmann::json props = p.is_null() ? nlohmann::json::object() : p;
    pr::warnUnknown(props, "ParticleRenderer", {"sortingOrder"});
    const int order = props.contains("sortingOrder") ? pr::integer(props["sortingOrder"], "sortingOrder") : 0;
    // Reuses a Renderer already on the object; without the property its order is set to 0, even if
    // it had another.
    object.getOrAddComponent<Renderer>().sortingOrder = order;
    return true;
  });
  ComponentFactory::registerType("SortingGroup", [](SceneObject& object, const nlohmann::json& p) {
    if (!p.is_null() && !p.is_object()) throw std::invalid_argument("properties: not an object");
    const nlohmann::json props = p.is_null() ? nlohmann::json::object() : p;
    pr::warnUnknown(props, "SortingGroup", {"sortingOrder"});
    const int order = props.contains("sortingOrder") ? pr::integer(props["sortingOrder"], "sortingOrder") : 0;
    object.getOrAddComponent<SortingGroup>().sortingOrder = order;
    return true;
  });
}

}  // namespace platform::scene
