// One decorative effect of the discover page: an animator state that times it and the particle
// systems that draw it. Play runs the state from its start and plays the particles; when the
// state has run to its end the effect stops itself, and with Loop it plays again after mTime
// seconds (8 by default).
//
// Layout: {"type": "DiscoverPageDisplayPs", "properties": {"mAniName": "Flow", "mTime": 8,
// "Loop": true, "mAnimation": "Animation"}} on the effect's object; the animator sits on the
// child "Animation" (or the child named by mAnimation) and the particle systems anywhere below.
#pragma once

#include "platform/scene/Animator.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/ParticleSystem.h"

#include <string>
#include <vector>

namespace Quorvel {

class DiscoverPageDisplayPs : public platform::scene::CopyableComponent<DiscoverPageDisplayPs> {
 public:
  DiscoverPageDisplayPs() = default;
  DiscoverPageDisplayPs(const DiscoverPageDisplayPs& other)
      : CopyableComponent(other), mTime(other.mTime), mAniName(other.mAniName), Loop(other.Loop),
        m_AnimationPath(other.m_AnimationPath) {}

  static void RegisterType();

  // Moves the drawing order of every particle renderer from the old base to this one; stops.
  void Init(int order);
  void Play();
  void Stop();
  bool IsPlaying() const;

  float mTime = 8.0F;
  std::string mAniName;
  bool Loop = false;

  int CurrentOrder() const { return m_currentOrder; }
  bool Enabled() const { return m_IsEnable; }
  const std::vector<platform::scene::ParticleSystem*>& ParticleSystems() const { return mParticleSystems; }

 protected:
  void awake() override;
  void update(const platform::scene::UpdateTime& time) override;

 private:
  void Bind();

  std::vector<platform::scene::ParticleSystem*> mParticleSystems;
  platform::scene::Animator* mAnimation = nullptr;
  bool m_IsEnable = false;
  int m_currentOrder = 0;
  float m_Time = 0.0F;
  bool m_Bound = false;
  std::string m_AnimationPath = "Animation";
};

}  // namespace Quorvel
