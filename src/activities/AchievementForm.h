// The achievement list (form 143): one row per group of the packaged group table that the
// server reports for the player, in the table's order, each with the current level's name, a
// progress badge and, when a level reward can be claimed, a red dot and an animated reward icon.
// A tapped row opens the group detail. A claim that left its group with nothing to claim reloads
// the list; a list with nothing claimable clears the achievement red dot.
//
//   AchievementForm::OpenForm();
//
// Layout bindings: "Top/Back", "List/Content" (the rows) and the row template "List/Template"
// ("Badge", "Title", "Hint", "RedPoint", "Reward", "Marquee").
#pragma once

#include "activities/AchievementItem.h"
#include "ui/GuiForm.h"

#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"
#include "platform/tween/Tween.h"

#include "proto/MessageContract.h"
#include "achievement.pb.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

class AchievementGroupItem : public SpriteLoaderBehaviour {
 public:
  void SetData(const Proto::AchievementGroup* data);
  void OnItemClick();
  const Proto::AchievementGroup& Data() const { return m_Data; }
  float BadgeProgress() const { return m_BadgeProgress; }

 protected:
  void onDestroy() override;

 private:
  void StopAnimation();
  // Finds the row's parts in its layout once.
  void Bind();

  ILabelWidget* m_TitleText = nullptr;
  platform::scene::SceneObject* m_RedPointObj = nullptr;
  AchievementLibraryItem* m_AchievementItem = nullptr;
  platform::scene::SceneObject* mRewardImg = nullptr;
  platform::scene::SceneObject* mMarqueeImg = nullptr;
  // The reward icon of a reward without a kind or count.
  std::string mNarmalSp = "Assets/GameMain/Sprites/Home/Achievement/icon_diamond.png";
  bool m_Bound = false;
  Proto::AchievementGroup m_Data;
  float m_BadgeProgress = 0;
  std::shared_ptr<platform::tween::Sequence> m_TweenSequence;
};

class AchievementForm : public platform::scene::CloneableAs<AchievementForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "AchievementForm";
  AchievementForm() = default;
  AchievementForm(const AchievementForm& other) : CloneableAs(other) {}
  ~AchievementForm() override { *m_Alive = false; }
  static void RegisterType();
  static std::optional<int> OpenForm();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  // The rows shown, in list order.
  std::vector<AchievementGroupItem*> ShownRows() const;
  const std::optional<Proto::SCGetAllAchievements>& Reply() const { return m_SCGetAllAchievements; }

 private:
  void RequestAll();
  void OnReply(bool success, const std::shared_ptr<Proto::SCGetAllAchievements>& reply);
  void BuildRows();
  void OnDrawAchievement(void* sender, const platform::GameEventArgs& e);

  platform::scene::SceneObject* m_Content = nullptr;
  platform::scene::SceneObject* m_Template = nullptr;
  std::optional<Proto::SCGetAllAchievements> m_SCGetAllAchievements;
  bool m_Subscribed = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
