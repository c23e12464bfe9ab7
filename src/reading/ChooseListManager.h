// The choice list of a step: one button per option, top to bottom, each with its text and, for
// a priced option, the price (the VIP price with the badge, the pay-choice card's "1", or the
// full price with the bought mark). A tap buys or takes the option through the story data; when
// that succeeds the list fires ChooseSelectEventArgs and then OnChatCompleteEventArgs.
//
// A discounted option tapped by a reader who is not VIP and never saw the VIP tip opens the tip
// instead of buying; when the tip closes (or a subscription completes) the prices are shown
// again by the rule, so the next tap buys.
//
// The buttons grow in one after the other (0.4 s each, 0.15 s apart) and can be tapped once all
// are in; after a successful choice the chosen one swells, the others shrink away from the last
// to the first, the chosen one last, and only then are the events fired.
//
// Layout under the list's object: "Choice0" .. "ChoiceN", each with "Text", "Price/Value",
// "Price/Icon", "Bought" and "Vip" (the badge with "Vip/OldPrice").
#pragma once

#include "story/StoryRows.h"

#include "platform/framework/Event.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SpriteMask.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

// The style effect a choice button plays; only Fire, Kiss and Heart are picked by buttons.
enum class ChooseStyleType { None = -1, Fire = 0, Kiss = 1, Heart = 2, Start = 3 };

// One style effect of a button: its particles, the mask that clips them to the button's outline
// and the sorting group that draws them above the form (layout: "Effects/Fire", "Effects/Kiss",
// "Effects/Heart", each stretched over the button with its mask, the emitters below it).
struct ChoosePs {
  ChooseStyleType StyleType = ChooseStyleType::None;
  platform::scene::SceneObject* ParticleSystem = nullptr;
  platform::scene::SpriteMask* SpriteMask = nullptr;
  platform::scene::SortingGroup* SpriteSortingGroup = nullptr;
};

class ChooseListManager {
 public:
  struct PriceView {
    std::string priceText;  // empty: a free option
    bool cardIcon = false;
    bool vipBadge = false;  // the VIP price with the struck full price
    bool bought = false;
  };

  // How an option's price shows, by the price rule.
  static PriceView PriceOf(const DRSelect& option, int chapterId);

  ChooseListManager() = default;
  // A copy (a form cloned from its template) is a fresh list: it binds its own buttons.
  ChooseListManager(const ChooseListManager&) {}
  ChooseListManager& operator=(const ChooseListManager&) = delete;
  ~ChooseListManager();

  void Bind(platform::scene::SceneObject* root);
  // Fills the buttons and starts their show; the list's height is returned, showEnd called when
  // the buttons are in.
  float Init(const std::vector<std::shared_ptr<const DRSelect>>& selects, std::function<void()> showEnd);
  // Fills the buttons without showing them (ShowSelects does that later).
  float OnlyInit(const std::vector<std::shared_ptr<const DRSelect>>& selects);
  void ShowSelects(std::function<void()> showEnd = {});
  // Closes the list at once, without events.
  void CheckClose();
  bool IsClosed() const { return isClosed; }
  // A tap on the button of an option.
  void OnChoose(int index);
  int ButtonCount() const { return static_cast<int>(m_Buttons.size()); }
  const std::vector<std::shared_ptr<const DRSelect>>& Selects() const { return selects; }
  bool Locked(int index) const;
  // Shows the price of every shown option again by the price rule.
  void ChangeState();
  // The price each shown button shows now.
  PriceView ShownPrice(int index) const;
  // Shows and plays, or hides and stops, the style effect of every shown button.
  void SetCurrentPsEnable(bool enable);
  // The style effect a button shows ("Effects/Fire", "Effects/Kiss" or "Effects/Heart"), none
  // for an option without a style; and its end effect ("ChooseEndPs").
  platform::scene::SceneObject* CurrentShowPs(int index) const;
  platform::scene::SceneObject* ChooseEndPs(int index) const;
  // The mask picture the style effect of a button is clipped by now (none: not clipped).
  std::shared_ptr<const platform::scene::Sprite> CurrentMaskSprite(int index) const;

 private:
  void ShowPrice(std::size_t index);
  void Unsubscribe();
  void KillSequence();
  void OnChooseItemSuccess(int index, const std::shared_ptr<const DRSelect>& option, bool isPurchase);
  void SetButtonPsEnable(std::size_t index, bool enable);
  // Sets the effect's mask picture by the number of lines of the choice's text.
  void SetMaskSprite(const ChoosePs& ps, std::uint32_t lines);
  // The button's exit: the end effect of the tapped one moves to the list and plays there; the
  // style effect stops.
  void SetClose(std::size_t index, bool tapped);

  static constexpr double showItemDuration = 0.4;
  static constexpr double showItemInternal = 0.15;
  std::shared_ptr<platform::tween::Sequence> animationSequence;
  // Text box widths of a free and of a paid choice in the design's 640-unit button.
  static constexpr float normalTextWidth = 560.0F;
  static constexpr float diamondTextWidth = 424.0F;
  static constexpr float kDesignButtonWidth = 640.0F;
  static constexpr const char* normalBgSprite = "Assets/GameMain/Sprites/Common/Button/button.png";
  static constexpr const char* gemsBgSprite = "Assets/GameMain/Sprites/Common/Button/choice_gems.png";
  // The effect masks of a button with one, two and three or more lines of text.
  static constexpr const char* maskSprites[] = {"Assets/GameMain/Sprites/Common/Button/choice_mask_1.png",
                                                "Assets/GameMain/Sprites/Common/Button/choice_mask_2.png",
                                                "Assets/GameMain/Sprites/Common/Button/choice_mask_3.png"};

  struct Button {
    platform::scene::SceneObject* object = nullptr;
    bool locked = true;
    PriceView price;
    std::vector<ChoosePs> choosePs;
    const ChoosePs* currentShowPs = nullptr;
    platform::scene::SceneObject* chooseEndParticleSystem = nullptr;
  };

  platform::scene::SceneObject* m_Root = nullptr;
  std::vector<Button> m_Buttons;
  std::vector<std::shared_ptr<const DRSelect>> selects;
  bool isClosed = true;
  int chooseIndexTemp = -1;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
  platform::EventComponent* m_Events = nullptr;
  platform::EventHandler m_OnFormClosed;
  platform::EventHandler m_OnSubscribed;
  platform::EventHandler m_OnEffectActive;
};

}  // namespace Quorvel
