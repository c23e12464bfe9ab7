// Particle effects as the forms use them: an object of a layout that carries one or more
// particle emitters (on itself and below). Play shows the object and starts every emitter in it;
// Stop stops them, clears what is in the air and hides the object.
//
//   ParticleEffect::Play(object().find("Particles"));
//   ParticleEffect::Stop(object().find("Particles"));
#pragma once

#include "platform/scene/ParticleSystem.h"
#include "platform/scene/SceneObject.h"

#include <vector>

namespace Quorvel {

class ParticleEffect {
 public:
  // The emitter at the root of the effect (on the object itself, else the first below it).
  static platform::scene::ParticleSystem* Main(platform::scene::SceneObject* effect);
  static std::vector<platform::scene::ParticleSystem*> Systems(platform::scene::SceneObject* effect);
  // Shows the effect and plays every emitter in it; a playing one goes on.
  static void Play(platform::scene::SceneObject* effect);
  // Stops and clears every emitter and hides the effect.
  static void Stop(platform::scene::SceneObject* effect);
  // Stops and clears, then shows and plays from the start.
  static void Restart(platform::scene::SceneObject* effect);
  // Shown and at least one emitter playing.
  static bool IsPlaying(const platform::scene::SceneObject* effect);
  // Adds a number to the sorting order of every particle renderer of the effect.
  static void AddSortingOrder(platform::scene::SceneObject* effect, int delta);
};

}  // namespace Quorvel
