// The completion toast (form 146): shows, one after another, the achievements the server has just
// confirmed while the reader reads. Each slides in from the top with its badge, "Achievement
// unlocked: <group>" and the level as a Roman numeral, rests, and slides out; the form closes
// itself when the queue is empty. The queue outlives the form, so entries queued while a toast
// runs are shown after it.
//
//   AchievedAchievementToastForm::OpenForm(entry);   // an achieve_groups entry of the poll's answer
//
// Layout bindings: "Panel/Bg" (with its stars "Star0".."Star3"), "Panel/Badge", "Panel/Description",
// "Panel/Level".
#pragma once

#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"
#include "platform/scene/Math.h"
#include "platform/tween/Tween.h"

#include "proto/MessageContract.h"
#include "achievement.pb.h"

#include <deque>
#include <memory>
#include <optional>

namespace Quorvel {

class AchievementItem;

// Makes a star of the toast twinkle: a random pause, fade in, hold, fade out, for ever.
class AchievedToastStarAnimation : public platform::scene::Component {
 public:
  void Start(float delay);
  void Stop();

 private:
  std::shared_ptr<platform::tween::Sequence> animationSequence;
};

class AchievedAchievementToastForm : public platform::scene::CloneableAs<AchievedAchievementToastForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "AchievedAchievementToastForm";
  AchievedAchievementToastForm() = default;
  // A copy takes the design values only.
  AchievedAchievementToastForm(const AchievedAchievementToastForm& other)
      : CloneableAs(other),
        romanTextSpace(other.romanTextSpace),
        initPosY(other.initPosY),
        animationInterval(other.animationInterval) {}
  ~AchievedAchievementToastForm() override { *m_Alive = false; }
  static void RegisterType();
  static std::optional<int> OpenForm(const Proto::achieve_groups& entry);
  static std::deque<Proto::achieve_groups>& ShowToast();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  // The entry on screen (none between cycles).
  const std::optional<Proto::achieve_groups>& Current() const { return m_Current; }
  int ShownCount() const { return m_ShownCount; }

  platform::scene::Vec2 romanTextSpace{60, -10};
  float initPosY = 400;
  float animationInterval = 1.5F;

 private:
  void CheckShowNextAchieved();
  void ShowAnimation();
  void ShowCloseAnimation();
  void KillSequences();

  platform::scene::SceneObject* bgImage = nullptr;
  platform::scene::SceneObject* achievementItemRect = nullptr;
  AchievementItem* achievementItem = nullptr;
  platform::scene::SceneObject* descriptionText = nullptr;
  platform::scene::SceneObject* levelRect = nullptr;
  ILabelWidget* levelText = nullptr;
  std::shared_ptr<platform::tween::Sequence> showAnimationSequence;
  std::shared_ptr<platform::tween::Sequence> closeAnimationSequence;
  std::optional<Proto::achieve_groups> m_Current;
  int m_ShownCount = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
