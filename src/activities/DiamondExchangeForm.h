// The star exchange (form 117), opened from the star balance's "+": stars become diamonds or
// tickets at fixed rates that are better for a VIP. The offer is a multiple of the player's rate,
// the largest the balance allows, moved by plus and minus; the server takes the stars.
//
//   DiamondExchangeForm::OpenForm();
//   DiamondExchangeForm::Amounts a = DiamondExchangeForm::ComputeAmounts(100, true, false);  // 90, x2, x6
//
// Layout bindings: "Panel/DiamondTab" and "Panel/TicketTab" (each with "Text" and "Bar"),
// "Panel/Coins", "Panel/Add", "Panel/Subtract", "Panel/Normal" and "Panel/Vip" (each a button
// with "Count", "Rule/Rate", the image "Rule/RuleIcon" and the image "Icon"), "Panel/MoreStars",
// "Panel/Close".
#pragma once

#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"

#include "proto/MessageContract.h"
#include "user.pb.h"

#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"

#include <optional>
#include <string>

namespace Quorvel {

class LocalizationText;
class TextMultGradientColor;

class DiamondExchangeForm : public platform::scene::CloneableAs<DiamondExchangeForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "DiamondExchangeForm";
  static constexpr int ExchangeDiamondNormalStarCount = 45;
  static constexpr int ExchangeDiamondVipStarCount = 15;
  static constexpr int ExchangeTicketNormalStarCount = 180;
  static constexpr int ExchangeTicketVipStarCount = 90;
  static void RegisterType();
  static std::optional<int> OpenForm();

  struct Amounts {
    int exchangeRate = 0;        // stars per unit at the player's rate
    int currentExchangeStarNum = 0;
    int normalCount = 0;         // units at the normal rate
    int vipCount = 0;            // units at the VIP rate
  };
  // The offer for s stars on a tab: the largest multiple of the player's rate not above s.
  static Amounts ComputeAmounts(int stars, bool diamondTab, bool vip);
  // Plus (+1) or minus (-1) from an offer, kept between 0 and the balance, then rounded down.
  static Amounts Step(const Amounts& from, int direction, int balance, bool diamondTab, bool vip);

  // An answer to a stars-to-diamonds exchange: a failed call is logged, a refused one changes
  // nothing, an accepted one sets both balances to the server's. True when accepted.
  static bool ApplyExchangeDiamondAnswer(bool success, const Proto::SCStarsExchangeDiamond* answer,
                                         const std::string& error);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnDiamondClick();
  void OnTicketClick();
  void OnAddStarClick();
  void OnSubtractStarClick();
  void OnNormalExchangeClick();
  void OnVipExchangeClick();
  void OnMoreStarsClick();

  bool IsChangeDiamond() const { return isChangeDiamond; }
  const Amounts& Current() const { return m_Amounts; }

 protected:
  void onDestroy() override;

 private:
  void SelectTab(bool diamond);
  void Show(const Amounts& amounts);
  void Exchange(int units);
  void OnBagDataUpdate(void* sender, const platform::GameEventArgs& e);

  // Parts of the layout, found once when the form is made.
  TextMultGradientColor* diamondColor = nullptr;
  TextMultGradientColor* ticketColor = nullptr;
  platform::scene::SceneObject* diamondBar = nullptr;
  platform::scene::SceneObject* ticketBar = nullptr;
  platform::scene::SceneObject* coinsText = nullptr;
  platform::scene::SceneObject* normalChangedIcon = nullptr;
  platform::scene::SceneObject* normalRuleIcon = nullptr;
  platform::scene::SceneObject* vipChangedIcon = nullptr;
  platform::scene::SceneObject* vipRuleIcon = nullptr;
  platform::scene::SceneObject* normalButtonTransform = nullptr;
  platform::scene::SceneObject* normalExchangeDiamondCountText = nullptr;
  platform::scene::SceneObject* vipExchangeDiamondCountText = nullptr;
  platform::scene::SceneObject* normalExchangeRateText = nullptr;
  platform::scene::SceneObject* vipExchangeRateText = nullptr;
  std::string diamondSprite = "Assets/GameMain/Sprites/Common/Currency/diamond.png";
  std::string ticketSprite = "Assets/GameMain/Sprites/Common/Currency/ticket.png";
  LocalizationText* diamondText = nullptr;
  LocalizationText* ticketText = nullptr;
  UIFont normalBarFont;
  UIFont selectedBarFont;

  bool isChangeDiamond = true;
  Amounts m_Amounts;
  bool m_Subscribed = false;
};

}  // namespace Quorvel
