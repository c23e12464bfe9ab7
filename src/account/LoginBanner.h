// The sign-in screens' pieces that come from their layouts: the banner picture drawn in the
// reader's language, and the prompt that tells how many diamonds signing in earns.
//
// Layout: {"type": "LoginBannerItem", "properties": {"textImage": "Text", "localizationSprites":
//   [{"Language": "English", "Sprite": "Assets/GameMain/Sprites/Settings/banner_text_en.png"}, ...]}}
// and {"type": "LoginForFreeDiamondForm", "properties": {"info": "Text", "overloadForm": 0}}
// (paths below the object; "" is the object itself).
#pragma once

#include "platform/framework/Localization.h"
#include "platform/scene/SceneObject.h"

#include <string>
#include <vector>

namespace Quorvel {

class ILabelWidget;
class IImageWidget;

// One language's picture of a banner.
struct LocalizationSprite {
  platform::Language Language = platform::Language::English;
  std::string Sprite;  // the sprite's asset path
};

// Shows the banner picture of the reader's language (else the first one), at the picture's own
// size.
class LoginBannerItem : public platform::scene::CopyableComponent<LoginBannerItem> {
 public:
  static void RegisterType();

  std::vector<LocalizationSprite> localizationSprites;
  std::string textImagePath;

  // Picks and shows the picture; what the creation of the banner does.
  void SetImage();

 protected:
  void awake() override;

 private:
  IImageWidget* textImage();
};

// "Sign in to get {0} diamonds", with the diamonds of the first-registration activity (10005), or
// 200 when the activity list holds none. Drawn above the form it names when that form is open.
class LoginForFreeDiamondForm : public platform::scene::CopyableComponent<LoginForFreeDiamondForm> {
 public:
  static void RegisterType();
  static constexpr int DefaultRewardDiamond = 200;
  static constexpr int FirstRegisterActivityType = 10005;

  std::string infoPath;
  int m_OverloadForm = 0;  // a UIFormId; 0: none

  const std::string& InfoText() const { return m_Shown; }

 protected:
  void onEnable() override;

 private:
  ILabelWidget* info();
  bool m_Filled = false;
  std::string m_Shown;
};

}  // namespace Quorvel
