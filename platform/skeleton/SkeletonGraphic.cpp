/*
 * Plays a skeleton animation by sampling keyed tracks and writing the results into child objects.
 * The scene's update hands its delta to advance, which moves the clock, wraps or stops it at the
 * duration, and has apply pose the slots. The clock runs without a call to play, which rewinds it
 * and sets it going again after a stop.
 */
#include "platform/skeleton/SkeletonGraphic.h"

#include "platform/scene/Graphic.h"

#include <cmath>

namespace platform::skeleton {

float sampleTrack(const std::vector<Keyframe>& keys, float time, float designed) {
  if (keys.empty()) return designed;
  if (time <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    // Settles on the first key that isn't before the time. Where two keys share a time, the
    // earlier one rules at that instant and the later one after it: with (0, 0), (1, 10), (1, 20),
    // time 1 gives 10 and time 1.1 gives 20.
    if (time > b.time) continue;
    const float span = b.time - a.time;
    if (span <= 0.0F) return b.value;
    return a.value + (b.value - a.value) * ((time - a.time) / span);
  }
  return keys.back().value;
}

void SkeletonGraphic::play() {
  m_time = 0.0F;
  m_playing = true;
  apply();
}

void SkeletonGraphic::advance(float seconds) {
  const SkeletonAnimation* animation = skeletonDataAsset ? skeletonDataAsset->animation.get() : nullptr;
  if (animation == nullptr || !m_playing) return;
  m_time += seconds * timeScale;
  if (animation->duration > 0.0F && m_time >= animation->duration) {
    if (animation->loop) {
      // Keeps the overshoot: with a duration of 2, a clock at 2.25 goes on from 0.25.
      m_time = std::fmod(m_time, animation->duration);
    } else {
      m_time = animation->duration;
      m_playing = false;
    }
  }
  apply();
}

void SkeletonGraphic::start() { apply(); }

void SkeletonGraphic::update(const scene::UpdateTime& time) { advance(time.delta); }

void SkeletonGraphic::apply() {
  const SkeletonAnimation* animation = skeletonDataAsset ? skeletonDataAsset->animation.get() : nullptr;
  if (animation == nullptr) return;
  for (const SlotTimeline& timeline : animation->slots) {
    scene::SceneObject* slot = object().find(timeline.slot);
    if (slot == nullptr) continue;
    scene::RectTransform& rect = slot->rect();
    // The present value is the fallback, so an empty track writes back what was there.
    rect.anchoredPosition.x = sampleTrack(timeline.x, m_time, rect.anchoredPosition.x);
    rect.anchoredPosition.y = sampleTrack(timeline.y, m_time, rect.anchoredPosition.y);
    rect.localRotation = sampleTrack(timeline.rotation, m_time, rect.localRotation);
    const float scale = sampleTrack(timeline.scale, m_time, rect.localScale.x);
    rect.localScale = {scale, scale, 1.0F};
    if (!timeline.alpha.empty())
      if (auto* graphic = slot->getComponent<scene::Graphic>()) graphic->color.a = sampleTrack(timeline.alpha, m_time, 1.0F);
  }
}

}  // namespace platform::skeleton
