/*
 * Shows, hides and queries a particle effect by walking its object tree afresh at each call, so
 * nothing is stored between calls. A null effect is accepted throughout: actions do nothing, and
 * queries give null, an empty list or false.
 */
#include "ui/ParticleEffect.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

using platform::scene::ParticleSystem;

platform::scene::ParticleSystem* ParticleEffect::Main(platform::scene::SceneObject* effect) {
  QV_HOOK(effect);
  if (effect == nullptr) return nullptr;
  if (auto* own = effect->getComponent<ParticleSystem>()) return own;
  const std::vector<ParticleSystem*> below = effect->getComponentsInChildren<ParticleSystem>(true);
  return below.empty() ? nullptr : below.front();
}

std::vector<platform::scene::ParticleSystem*> ParticleEffect::Systems(platform::scene::SceneObject* effect) {
  QV_HOOK(effect);
  if (effect == nullptr) return {};
  return effect->getComponentsInChildren<ParticleSystem>(true);
}

void ParticleEffect::Play(platform::scene::SceneObject* effect) {
  QV_HOOK(effect);
  if (effect == nullptr) return;
  // The object is made active before its emitters are started, and Stop hides it only after they
  // are cleared.
  effect->setActive(true);
  for (ParticleSystem* system : Systems(effect)) system->play(false);
}

void ParticleEffect::Stop(platform::scene::SceneObject* effect) {
  QV_HOOK(effect);
  if (effect == nullptr) return;
  for (ParticleSystem* system : Systems(effect)) system->stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
  effect->setActive(false);
}

void ParticleEffect::Restart(platform::scene::SceneObject* effect) {
  QV_HOOK(effect);
  // Play alone would let a running emitter carry on, so the effect is stopped first.
  Stop(effect);
  Play(effect);
}

bool ParticleEffect::IsPlaying(const platform::scene::SceneObject* effect) {
  QV_HOOK(effect);
  // Looks at the effect's own active flag, not at those of its parents.
  if (effect == nullptr || !effect->activeSelf()) return false;
  for (ParticleSystem* system : effect->getComponentsInChildren<ParticleSystem>(true))
    if (system->isPlaying()) return true;
  return false;
}

// The shift is relative, so the order within the effect is kept: 0 and 2 with a delta of 10 become
// 10 and 12. Repeated calls add up, and the negative delta undoes one.
void ParticleEffect::AddSortingOrder(platform::scene::SceneObject* effect, int delta) {
  QV_HOOK(effect, delta);
  if (effect == nullptr) return;
  for (platform::scene::Renderer* renderer : effect->getComponentsInChildren<platform::scene::Renderer>(true))
    renderer->sortingOrder += delta;
}

}  // namespace Quorvel
