// The full-screen fade overlay that covers scene changes and chapter transitions. One instance
// lives in the launch scene for the whole run; the built-in data component holds it
// (TransitionFormTemplate).
//
//   overlay->Show([] { /* black: change the scene */ });
//   overlay->Hide([] { /* gone */ }, false);
#pragma once

#include "platform/core/Routine.h"
#include "platform/scene/Image.h"
#include "platform/scene/ObjectRef.h"
#include "platform/scene/SceneObject.h"

#include <functional>

namespace Quorvel {

class TransitionForm : public platform::scene::CopyableComponent<TransitionForm> {
 public:
  static constexpr float FadeSeconds = 0.5F;

  TransitionForm() = default;
  TransitionForm(const TransitionForm& other)
      : CopyableComponent(other), bgImg(other.bgImg.forClone(other.object())), fadeTime(other.fadeTime) {}

  // Builds the overlay (inactive, transparent black over the whole screen, above every form)
  // under the parent.
  static TransitionForm* Create(platform::scene::SceneObject& parent);

  // The cover whose alpha is faded.
  platform::scene::ComponentRef<platform::scene::Image> bgImg;
  float fadeTime = FadeSeconds;
  // Kept with the overlay's design; the fades above do not read them.
  bool m_AutoComplete = false;
  platform::RoutineId fadeCorou = 0;

  // Activates the overlay and fades it to opaque from wherever it stands; then the callback.
  void Show(std::function<void()> callback);
  // Fades the overlay out, then runs the callback and deactivates it; with farce at once.
  void Hide(std::function<void()> callback, bool farce);
  bool IsFading() const { return m_Fading; }

 protected:
  void update(const platform::scene::UpdateTime& time) override;

 private:
  void SetAlpha(float alpha);
  float Alpha();

  bool m_Fading = false;
  bool m_DeactivateAtEnd = false;
  float m_From = 0.0F;
  float m_To = 0.0F;
  float m_Elapsed = 0.0F;
  std::function<void()> m_Callback;
};

// The two moments of a covered change: the cover is fully up (OnOpenEnd) and half way (OnCenter).
// Nothing in the reading flow makes one.
struct TransitionParams {
  std::function<void()> OnOpenEnd;
  std::function<void()> OnCenter;
  static TransitionParams Create(std::function<void()> onOpenEnd, std::function<void()> onCenter);
};

}  // namespace Quorvel
