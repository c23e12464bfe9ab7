// The VIP offer (form 130): the VIP benefits, the monthly and first-month prices of the VIP
// product, a subscribe button for players who are not VIP, a subscribed panel for those who are,
// and the link to the user agreement. Subscribing buys the VIP product through the platform store;
// the server makes the player VIP. And the small dialog of a book's VIP choice discount (form 190),
// whose VIP button opens the offer.
//
//   SubscriptionForm::OpenForm(nullptr, SubscriptionForm::PageSourceType::shops);
//   ChapterChoicesDiscountUIForm::OpenForm();
//
// Layout bindings: "TopBar" ("Back", "White", "Line"), "Scroll" with "Scroll/Viewport/Content"
// holding "Subscribe" ("Button", "Button/Price", "FirstMonth"), "Subscribed", "Agreement" (a
// RichTextLinkClick).
#pragma once

#include "ui/DialogForms.h"
#include "ui/GuiForm.h"
#include "ui/SubscriptionFormParams.h"

#include "platform/scene/Cloneable.h"
#include "platform/scene/Renderer.h"

#include "proto/MessageContract.h"
#include "productlist.pb.h"

#include <functional>
#include <optional>
#include <string>

namespace platform::scene {
class Image;
}

namespace Quorvel {

class SubscriptionForm : public platform::scene::CloneableAs<SubscriptionForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "SubscriptionForm";
  // The page the player came from, and what the form is opened with.
  using PageSourceType = SubscriptionPageSource;
  using SubscriptionFormParams = Quorvel::SubscriptionFormParams;
  static void RegisterType();
  static std::optional<int> OpenForm(std::function<void()> subscribedCallback, PageSourceType pageSourceType);
  // The analytics name of a source.
  static std::string SourceName(PageSourceType source);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

  void OnSubscriptionClick();
  void OnAgreementLinkClick(int linkId);
  void OnScroll();
  void SetSubscriptionButtonState();

  bool TopBarWithBlur() const { return topBarWithBlur; }
  platform::scene::Image* TopBarImage() const { return topBarImage; }
  const std::optional<Proto::ProductInfo>& VipProduct() const { return m_VipProduct; }

 private:
  void ChangeTopBar(bool withBlur);

  platform::scene::SceneObject* subscribeTransform = nullptr;
  platform::scene::SceneObject* subscribedTransform = nullptr;
  platform::scene::SceneObject* subscribeText = nullptr;
  platform::scene::SceneObject* firstMonthText = nullptr;
  platform::scene::SceneObject* contentRectTransform = nullptr;
  platform::scene::Image* topBarImage = nullptr;
  // Frosts what lies under the bar: the renderer blurs the pixels below the image.
  platform::scene::MaterialRef blurMaterial;
  platform::scene::SceneObject* whiteImageTransform = nullptr;
  platform::scene::SceneObject* lineImageTransform = nullptr;
  std::optional<Proto::ProductInfo> m_VipProduct;
  std::function<void()> subscribeSuccess;
  bool topBarWithBlur = false;
  float m_LastY = -1.0F;
};

class ChapterChoicesDiscountUIForm : public platform::scene::CloneableAs<ChapterChoicesDiscountUIForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "ChapterChoicesDiscountUIForm";
  static void RegisterType();
  static std::optional<int> OpenForm();
  void OnInit(const platform::UserData& userData) override;
  void OnVipClick();
};

}  // namespace Quorvel
