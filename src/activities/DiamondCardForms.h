// The diamond card (activity 10014): the offer (form 156) with the diamonds credited at once, the
// daily diamonds, the month's total, the store price and the days left of a card held; and the
// daily claim (form 158), which shows the diamonds just claimed and adds them to the balance when
// it closes (the server granted them with the claim).
//
//   DiamondCardForm::OpenForm(false);
//   DiamondCardDailyClaimForm::OpenForm(20, true);
//
// Layout bindings, offer: "Panel" (its height grows for the days-left line), "Panel/Description"
// with "Panel/Description/Diamond", "Panel/NowReward/Count", "Panel/DailyReward/Count",
// "Panel/Buy/Text", "Panel/OldPrice", "Panel/RemainTime", "Panel/Close". Daily claim:
// "Panel/Description" with its "Diamond", "Panel/Diamonds", "Panel/Claim", "Panel/Close".
#pragma once

#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"

#include <optional>
#include <string>

namespace Quorvel {

class DiamondCardForm : public platform::scene::CloneableAs<DiamondCardForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "DiamondCardForm";
  static constexpr float normalHeight = 992.0F;
  static constexpr float showTimeHeight = 1052.0F;
  // The diamond icon's place in the description, and the blank it leaves there.
  static constexpr const char* diamondTextString = "***";
  static constexpr const char* diamondTextEmptyString = "     ";
  static void RegisterType();
  static std::optional<int> OpenForm(bool isPopup);
  static bool m_IsPopup;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnBuyClick();
  bool RemainTimeShown() const;
  float PanelHeight() const;

 private:
  void OnState(bool accepted, int remainingDays);
  int m_Serial = 0;
  // Parts of the layout, found once when the form is made.
  platform::scene::SceneObject* panelRect = nullptr;
  platform::scene::SceneObject* descriptionText = nullptr;
  platform::scene::SceneObject* descriptionDiamond = nullptr;
  platform::scene::SceneObject* nowRewardDiamondText = nullptr;
  platform::scene::SceneObject* dailyRewardDiamondText = nullptr;
  platform::scene::SceneObject* priceText = nullptr;
  platform::scene::SceneObject* oldPriceText = nullptr;
  platform::scene::SceneObject* remainTimeText = nullptr;
};

class DiamondCardDailyClaimForm : public platform::scene::CloneableAs<DiamondCardDailyClaimForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "DiamondCardDailyClaimForm";
  static constexpr const char* diamondTextString = DiamondCardForm::diamondTextString;
  static constexpr const char* diamondTextEmptyString = DiamondCardForm::diamondTextEmptyString;
  static void RegisterType();
  static std::optional<int> OpenForm(int diamonds, bool isPopup);
  static bool m_IsPopup;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  int DiamondsReward() const { return diamondsReward; }

 private:
  int diamondsReward = 0;
  platform::scene::SceneObject* descriptionText = nullptr;
  platform::scene::SceneObject* descriptionDiamond = nullptr;
  platform::scene::SceneObject* diamondsText = nullptr;
};

// The description of both forms: the month's total in "DiamondCardForm.TopTips", with the
// diamond icon's place ("***") left blank.
std::string DiamondCardDescription(const std::string& monthMax, std::size_t* iconAt);
// "initial_diamonds" and "month_max_diamonds" of the card's record, as texts ("" when absent).
std::string DiamondCardExtra(const char* key);

}  // namespace Quorvel
