// The confirmation of a stars-to-diamonds exchange (form 119), given the stars on offer as its
// user data: the normal button (for players who are not VIP) takes stars at the normal rate,
// the VIP button at the VIP rate, or offers the subscription to a player who is not VIP. The
// star exchange form exchanges directly, so nothing in the reader opens this one yet.
//
//   UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::DiamondExchangeConfirmForm, platform::UserData(90));
//
// Layout bindings: "Panel/Description" (with the diamond group "Diamond", holding "Icon" and
// "Text"), "Panel/Normal" (button, "Text", "Diamond/Text"), "Panel/Vip" (button, "Text",
// "Diamond", "Diamond/Text"), "Panel/Close".
#pragma once

#include "ui/DialogForms.h"

#include "platform/scene/Cloneable.h"

#include <memory>
#include <string>

namespace platform::layout {
class HorizontalLayoutGroup;
}

namespace Quorvel {

class DiamondExchangeConfirmForm : public platform::scene::CloneableAs<DiamondExchangeConfirmForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "DiamondExchangeConfirmForm";
  static void RegisterType();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnNormalExchangeClick();
  void OnVipExchangeClick();

  int ExchangeStarNum() const { return exchangeStarNum; }
  int NormalExchangeDiamondCount() const { return normalExchangeDiamondCount; }
  int VipExchangeDiamondCount() const { return vipExchangeDiamondCount; }

 private:
  void PlaceDiamond();
  void Exchange(int diamonds);

  // Parts of the layout, found once when the form is made.
  platform::scene::SceneObject* descriptionText = nullptr;
  platform::layout::HorizontalLayoutGroup* descriptionDiamondLayoutGroup = nullptr;
  platform::scene::SceneObject* descriptionDiamond = nullptr;
  platform::scene::SceneObject* descriptionDiamondText = nullptr;
  platform::scene::SceneObject* normalExchange = nullptr;
  // The normal button's label; its text is the design's.
  platform::scene::SceneObject* normalExchangeText = nullptr;
  platform::scene::SceneObject* normalExchangeDiamondText = nullptr;
  platform::scene::SceneObject* vipExchange = nullptr;
  platform::scene::SceneObject* vipExchangeText = nullptr;
  platform::scene::SceneObject* vipExchangeDiamond = nullptr;
  platform::scene::SceneObject* vipExchangeDiamondText = nullptr;

  int exchangeStarNum = 0;
  int normalExchangeDiamondCount = 0;
  int vipExchangeDiamondCount = 0;
  std::string diamondTextString = "*** x 999";
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
