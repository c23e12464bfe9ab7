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
// "Price/Icon", "Bought" and "Vip" (the badge with "Vip/OldPrice"). Each button gets a ChooseItem
// when the list binds it.
#pragma once

#include "story/StoryRows.h"
#include "ui/FormWidgets.h"
#include "ui/GuiForm.h"

#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SpriteMask.h"
#include "platform/tween/Tween.h"

#include <functional>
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

// How an option's price shows, by the price rule.
struct ChoosePriceView {
  std::string priceText;  // empty: a free option
  bool cardIcon = false;
  bool vipBadge = false;  // the VIP price with the struck full price
  bool bought = false;
};

// One choice button: its text, its price group and its style effect. Taps are ignored while it
// is locked; a tap hands its index to the list.
class ChooseItem : public platform::scene::CloneableAs<ChooseItem, SpriteLoaderBehaviour> {
 public:
  ChooseItem() = default;
  // A copy finds its own parts when its list binds it.
  ChooseItem(const ChooseItem& other) : CloneableAs(other) {}

  // Finds the button's parts under its object (once).
  void BindParts();
  // Fills the button with a choice and locks it.
  void Init(const std::shared_ptr<const DRSelect>& select, int index, std::function<void(int)> callBack);
  // Shows the price again by the price rule.
  void ChangeState();
  // The button's click.
  void OnChoose();
  void SetCurrentPsEnable(bool enable);
  platform::tween::TweenPtr OnShow(float duration);
  platform::tween::TweenPtr OnPrepareClose(float duration);
  platform::tween::TweenPtr OnClose(float duration);
  // The exit without a tween: a tapped button's end effect moves to the list and plays there;
  // the style effect stops and is forgotten.
  void SetClose();
  void SetMaskSprite(const ChoosePs& ps, std::uint32_t lines);
  void LockSelect(bool value) { lockSelect = value; }

  bool Locked() const { return lockSelect; }
  const ChoosePriceView& ShownPrice() const { return m_Price; }
  const ChoosePs* CurrentShowPs() const { return currentShowPs; }
  platform::scene::SceneObject* ChooseEndPs() const { return chooseEndParticleSystem; }
  const std::shared_ptr<const DRSelect>& SelectData() const { return selectData; }
  // Puts the end effect back on the button, stopped.
  void ResetEndEffect();

  // Text box widths of a free and of a paid choice in the design's 640-unit button.
  static constexpr float normalTextWidth = 560.0F;
  static constexpr float diamondTextWidth = 424.0F;
  static constexpr float kDesignButtonWidth = 640.0F;

 protected:
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void update(const platform::scene::UpdateTime& time) override;

 private:
  void OnEffectActive(void* sender, const platform::GameEventArgs& e);
  void OnSubscriptionComplete(void* sender, const platform::GameEventArgs& e);
  void KeepEffectsAboveForm();

  IImageWidget* bgImage = nullptr;
  platform::scene::SceneObject* chooseTxt = nullptr;
  platform::scene::SceneObject* gemsTr = nullptr;
  IImageWidget* gemsImg = nullptr;
  ILabelWidget* gemsTxt = nullptr;
  platform::scene::SceneObject* boughtLineObject = nullptr;
  platform::scene::SceneObject* vipObject = nullptr;
  ILabelWidget* oldGemsText = nullptr;
  platform::scene::SceneObject* chooseEndParticleSystem = nullptr;
  platform::scene::SceneObject* chooseEndPSRectTransform = nullptr;
  std::vector<ChoosePs> choosePs;
  static constexpr const char* maskSprites[] = {"Assets/GameMain/Sprites/Common/Button/choice_mask_1.png",
                                                "Assets/GameMain/Sprites/Common/Button/choice_mask_2.png",
                                                "Assets/GameMain/Sprites/Common/Button/choice_mask_3.png"};
  static constexpr const char* normalBgSprite = "Assets/GameMain/Sprites/Common/Button/button.png";
  static constexpr const char* gemsBgSprite = "Assets/GameMain/Sprites/Common/Button/choice_gems.png";

  const ChoosePs* currentShowPs = nullptr;
  std::shared_ptr<const DRSelect> selectData;
  int chooseIndex = 0;
  std::function<void(int)> chooseCallBack;
  bool lockSelect = true;
  bool isSelected = false;
  bool showVipDiscountHint = false;
  ChoosePriceView m_Price;
  std::string m_IconPath;
  bool m_Bound = false;
  bool m_Subscribed = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// The list of a step's choices, top to bottom.
class ChooseListManager {
 public:
  using PriceView = ChoosePriceView;

  // How an option's price shows, by the price rule.
  static PriceView PriceOf(const DRSelect& option, int chapterId);

  ChooseListManager() = default;
  // A copy (a form cloned from its template) is a fresh list: it binds its own buttons.
  ChooseListManager(const ChooseListManager&) {}
  ChooseListManager& operator=(const ChooseListManager&) = delete;
  virtual ~ChooseListManager();

  virtual void Bind(platform::scene::SceneObject* root);
  // Fills the buttons and starts their show; the list's height is returned, showEnd called when
  // the buttons are in.
  float Init(const std::vector<std::shared_ptr<const DRSelect>>& selects, std::function<void()> showEnd);
  // Fills the buttons without showing them (ShowSelects does that later).
  float OnlyInit(const std::vector<std::shared_ptr<const DRSelect>>& selects);
  void ShowSelects(std::function<void()> showEnd = {});
  // Closes the list at once, without events.
  virtual void CheckClose();
  bool IsClosed() const { return isClosed; }
  // A tap on the button of an option.
  void OnChoose(int index);
  int ButtonCount() const { return static_cast<int>(chooseItems.size()); }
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
  ChooseItem* Item(int index) const;

 protected:
  // The sequences of the show and of the close after a choice; the text-chat panel adds its slide.
  virtual void BuildShowSequence(platform::tween::TweenManager& tweens);
  virtual void BuildCloseSequence(platform::tween::TweenManager& tweens, std::size_t chosen);
  // After the close sequence: the list is closed, then the events are fired.
  virtual void OnCloseSequenceEnd(const std::shared_ptr<const DRSelect>& option, bool isPurchase);
  void FireChosen(const std::shared_ptr<const DRSelect>& option, bool isPurchase);
  std::size_t ShownCount() const;
  void KillSequence();
  void OnChooseItem(int index);
  void OnChooseItemSuccess(bool isSuccess, bool isPurchase);

  static constexpr double showItemDuration = 0.4;
  static constexpr double showItemInternal = 0.15;
  std::vector<ChooseItem*> chooseItems;
  std::shared_ptr<platform::tween::Sequence> animationSequence;
  std::vector<std::shared_ptr<const DRSelect>> selects;
  bool isClosed = true;
  int chooseIndexTemp = -1;
  std::function<void()> m_ShowEnd;
  platform::scene::SceneObject* m_Root = nullptr;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);

 private:
  void Unsubscribe();
  platform::EventComponent* m_Events = nullptr;
  platform::EventHandler m_OnFormClosed;
};

// Of the text-chat mode: a component without behaviour on each of its buttons.
class TextChatChooseItem : public platform::scene::CopyableComponent<TextChatChooseItem> {
 public:
  TextChatChooseItem() = default;
};

// The choice panel of text-chat mode: filled first (answering its height), shown when the line
// is, sliding up from the bottom of the screen while its buttons grow.
class TextChatChooseListManager : public ChooseListManager {
 public:
  void Bind(platform::scene::SceneObject* root) override;
  float Init(const std::vector<std::shared_ptr<const DRSelect>>& selects);
  void ShowChooseItems(const std::function<void()>& showEnd);
  void CheckClose() override;
  ChooseListManager& List() { return *this; }
  platform::scene::SceneObject* Panel() const { return mRectTransform; }

 protected:
  void BuildShowSequence(platform::tween::TweenManager& tweens) override;
  void BuildCloseSequence(platform::tween::TweenManager& tweens, std::size_t chosen) override;
  void OnCloseSequenceEnd(const std::shared_ptr<const DRSelect>& option, bool isPurchase) override;

 private:
  platform::scene::SceneObject* mRectTransform = nullptr;
  static constexpr double showBgDuration = 0.1;
};

}  // namespace Quorvel
