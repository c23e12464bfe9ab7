/*
 * Keeps an animator and a set of particle systems in step as one decorative effect. The registered
 * factory builds it from layout properties, and Init, Play and Stop each bind the parts first, so
 * none of them depends on awake having run. From then on update drives the cycle: a finished
 * animator state leads to Stop, and a looping effect counts its idle time until Play starts it
 * again.
 */
#include "home/DiscoverPageDisplayPs.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Properties.h"
#include "platform/scene/Renderer.h"

#include <nlohmann/json.hpp>

namespace Quorvel {

using platform::scene::ParticleSystem;

void DiscoverPageDisplayPs::RegisterType() {
  QV_HOOK();
  namespace pr = platform::scene::properties;
  platform::scene::ComponentFactory::registerType(
      "DiscoverPageDisplayPs", [](platform::scene::SceneObject& object, const nlohmann::json& p) {
        const nlohmann::json props = p.is_object() ? p : nlohmann::json::object();
        pr::warnUnknown(props, "DiscoverPageDisplayPs", {"mTime", "mAniName", "Loop", "mAnimation"});
        // All properties are converted into this temporary first, so a conversion that throws
        // leaves no half-configured component on the object.
        DiscoverPageDisplayPs staged;
        if (props.contains("mTime")) staged.mTime = pr::number(props["mTime"], "mTime");
        if (props.contains("mAniName")) staged.mAniName = pr::string(props["mAniName"], "mAniName");
        if (props.contains("Loop")) staged.Loop = pr::boolean(props["Loop"], "Loop");
        if (props.contains("mAnimation")) staged.m_AnimationPath = pr::string(props["mAnimation"], "mAnimation");
        DiscoverPageDisplayPs& added = object.addComponent<DiscoverPageDisplayPs>();
        added.mTime = staged.mTime;
        added.mAniName = staged.mAniName;
        added.Loop = staged.Loop;
        added.m_AnimationPath = staged.m_AnimationPath;
        return true;
      });
}

void DiscoverPageDisplayPs::Bind() {
  QV_HOOK(this);
  // The lookup happens once; particle systems added below the object later are not picked up.
  if (m_Bound) return;
  m_Bound = true;
  mParticleSystems = object().getComponentsInChildren<ParticleSystem>(true);
  platform::scene::SceneObject* holder = object().find(m_AnimationPath);
  mAnimation = holder != nullptr ? holder->getComponent<platform::scene::Animator>() : nullptr;
}

void DiscoverPageDisplayPs::awake() {
  QV_HOOK(this);
  Bind();
}

void DiscoverPageDisplayPs::Init(int order) {
  QV_HOOK(this, order);
  Bind();
  for (ParticleSystem* system : mParticleSystems) {
    auto& renderer = system->object().getOrAddComponent<platform::scene::Renderer>();
    // Swapping the old base for the new one keeps the layers' relative order and lets Init run
    // repeatedly: 3 becomes 103 with Init(100), then 103 - 100 + 200 = 203 with Init(200).
    renderer.sortingOrder = renderer.sortingOrder - m_currentOrder + order;
  }
  m_currentOrder = order;
  Stop();
}

void DiscoverPageDisplayPs::Play() {
  QV_HOOK(this);
  Bind();
  if (mAnimation != nullptr) {
    mAnimation->object().setActive(true);
    mAnimation->setEnabled(true);
    mAnimation->play(mAniName, 0, 0.0F);
  }
  for (ParticleSystem* system : mParticleSystems) {
    system->object().setActive(true);
    system->play(false);
  }
  m_Time = 0.0F;
  m_IsEnable = true;
}

void DiscoverPageDisplayPs::Stop() {
  QV_HOOK(this);
  Bind();
  // Disabling the animator also makes the end-of-state test in update fail, so a stopped effect is
  // not stopped again each frame.
  if (mAnimation != nullptr) mAnimation->setEnabled(false);
  for (ParticleSystem* system : mParticleSystems) {
    system->stop(false, ParticleSystem::StopBehavior::StopEmittingAndClear);
    system->object().setActive(false);
  }
  m_IsEnable = false;
  if (mAnimation != nullptr) mAnimation->object().setActive(false);
}

// The answer comes from the animator alone, so an effect without one reports false even while its
// particles run.
bool DiscoverPageDisplayPs::IsPlaying() const {
  QV_HOOK(this);
  return mAnimation != nullptr && mAnimation->enabled() && mAnimation->object().activeInHierarchy() &&
         mAnimation->normalizedTime() <= 1.0F;
}

void DiscoverPageDisplayPs::update(const platform::scene::UpdateTime& time) {
  QV_HOOK(this, time);
  if (mAnimation != nullptr && mAnimation->enabled() && mAnimation->normalizedTime() >= 1.0F) Stop();
  // Idle time counts from the frame that stopped the effect: with mTime 8 and steps of 0.5, the
  // sum 8.0 is not enough and 8.5 replays. A looping effect that was only initialised also starts
  // this way.
  if (!m_IsEnable && Loop && mTime > 0.0F) {
    m_Time += time.delta;
    if (m_Time > mTime) Play();
  }
}

}  // namespace Quorvel
