/*
 * Shows the VIP offer, sells the VIP product from it, and runs a small discount dialog whose
 * button leads to the same offer. OnOpen picks the product out of the store list; the price labels
 * and the subscribe button then work from that one pick. After a credited purchase the player's
 * data is loaded again before the panels change, because the VIP state comes with that data.
 * Separately, OnUpdate watches the scroll position and switches the top bar between its clear and
 * its blurred look.
 */
#include "account/SubscriptionForm.h"

#include "account/StoreForm.h"
#include "player/PlayerComponent.h"
#include "player/PlayerEvents.h"
#include "player/PurchaseComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "story/AccountEntries.h"
#include "ui/ClickWidgets.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"
#include "ui/UIUtility.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/BackdropBlur.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"

namespace Quorvel {

namespace {
constexpr const char* kPage = "become_a_vip_member";
constexpr int kVipProduct = 1006;
constexpr float kBlurFrom = 350.0F;
constexpr float kBlurRadius = 12.0F;  // frame pixels
}  // namespace

// Registers the discount dialog as well, so this one call covers both form types.
void SubscriptionForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<SubscriptionForm>(TypeName);
  ChapterChoicesDiscountUIForm::RegisterType();
}

std::string SubscriptionForm::SourceName(PageSourceType source) {
  QV_HOOK(source);
  switch (source) {
    case PageSourceType::none: return "none";
    case PageSourceType::discover: return "discover";
    case PageSourceType::shops: return "shops";
    case PageSourceType::monthly_reward: return "monthly_reward";
    case PageSourceType::reading_box: return "reading_box";
    case PageSourceType::events: return "events";
    case PageSourceType::system_vip: return "system_vip";
    case PageSourceType::profile: return "profile";
    case PageSourceType::messaging: return "messaging";
    case PageSourceType::c_coin_exchange: return "c_coin_exchange";
    case PageSourceType::book_detail: return "book_detail";
  }
  // Reached by a value that has no case above; it is reported as its decimal number, so a source
  // with the value 42 would give "42" rather than an empty name.
  return std::to_string(static_cast<int>(source));
}

std::optional<int> SubscriptionForm::OpenForm(std::function<void()> subscribedCallback, PageSourceType pageSourceType) {
  QV_HOOK(subscribedCallback, pageSourceType);
  return AccountEntries::OpenSubscription(std::move(subscribedCallback), pageSourceType);
}

// Looks up the parts of the layout once and wires the buttons. Parts under the scroll content are
// searched from the content object, so they are skipped together when it is absent, and the later
// methods test each pointer before using it.
void SubscriptionForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  contentRectTransform = root.find("Scroll/Viewport/Content");
  if (platform::scene::SceneObject* bar = root.find("TopBar")) topBarImage = bar->getComponent<platform::scene::Image>();
  blurMaterial = platform::scene::backdropBlurMaterial(kBlurRadius);
  whiteImageTransform = root.find("TopBar/White");
  lineImageTransform = root.find("TopBar/Line");
  if (contentRectTransform != nullptr) {
    subscribeTransform = contentRectTransform->find("Subscribe");
    subscribedTransform = contentRectTransform->find("Subscribed");
    subscribeText = contentRectTransform->find("Subscribe/Button/Price");
    firstMonthText = contentRectTransform->find("Subscribe/FirstMonth");
    if (IClickWidget* button = FormWidgets::FindClick(*contentRectTransform, "Subscribe/Button"))
      button->AddClickListener([this] { OnSubscriptionClick(); });
    if (platform::scene::SceneObject* agreement = contentRectTransform->find("Agreement"))
      if (auto* links = agreement->getComponent<RichTextLinkClick>())
        links->RichTextLinkClickEvent.add([this](int id) { OnAgreementLinkClick(id); }, this);
  }
  if (IClickWidget* back = FormWidgets::FindClick(root, "TopBar/Back")) back->AddClickListener([this] { Close(); });
  // Has to come after the bar's image, its two overlays and the blur material are set, since it
  // writes to them. It puts the bar into its clear state whatever the layout had switched on.
  ChangeTopBar(false);
}

void SubscriptionForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  const auto* params = std::any_cast<SubscriptionFormParams>(&userData);
  subscribeSuccess = params != nullptr ? params->SubscribedCallback : nullptr;
  // The product is looked up again on each opening. When the list is absent or has no VIP product
  // the member stays empty, the labels keep their text and OnSubscriptionClick stops before
  // buying.
  m_VipProduct.reset();
  if (PurchaseComponent* purchase = GameEntry::Purchase())
    if (const auto products = purchase->StoreProductList())
      for (const Proto::ProductInfo& product : *products)
        if (product.product_type() == kVipProduct) {
          // The first match wins; later products of the same type are ignored.
          m_VipProduct = product;
          break;
        }
  SetSubscriptionButtonState();
  // The regular price on the label below the button, the first month's on the button.
  if (m_VipProduct) {
    if (ILabelWidget* label = FormWidgets::LabelOf(firstMonthText))
      UIUtility::SetLocalization(*label, "Subscription.Subscribe", m_VipProduct->price_num_desc());
    if (ILabelWidget* label = FormWidgets::LabelOf(subscribeText))
      UIUtility::SetLocalization(*label, "Subscription.SubscribeFirstMonth", m_VipProduct->first_price_num_desc());
  }
  GuiForm::OnOpen(userData);
  // An opening without parameters, or with the source none, sends no page view.
  if (params != nullptr && params->Source != PageSourceType::none)
    StatisticsSDKManager::Instance()->ViewVipPage(SourceName(params->Source));
}

// Shows one of two panels by the player's current VIP state. It runs on opening and again after a
// purchase, once the fresh player data has arrived.
void SubscriptionForm::SetSubscriptionButtonState() {
  QV_HOOK(this);
  const bool vip = IsVipPlayer();
  if (subscribeTransform != nullptr) subscribeTransform->setActive(!vip);
  if (subscribedTransform != nullptr) subscribedTransform->setActive(vip);
}

// Buys the product found by OnOpen. The click is reported first, so a tap is counted even when
// there is no product to buy. An uncredited purchase changes nothing on the page.
void SubscriptionForm::OnSubscriptionClick() {
  QV_HOOK(this);
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "subscribe");
  if (!m_VipProduct) return;
  StoreForm::BuyProduct(*m_VipProduct, [this](bool credited) {
    if (!credited) return;
    // The VIP period comes with the player's data.
    if (PlayerComponent* player = GameEntry::Player())
      player->ServerLogin(
          [this](bool) {
            if (IsClosed()) return;
            SetSubscriptionButtonState();
            if (platform::EventComponent* events = GameEntry::Event())
              events->Fire(this, OnSubscriptionCompleteEventArgs::Create());
          },
          false, false);
  });
}

// The id of the tapped link makes no difference here: each link opens the same agreement form.
void SubscriptionForm::OnAgreementLinkClick(int linkId) {
  QV_HOOK(this, linkId);
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::LoginAgreementForm);
}

void SubscriptionForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // The last position starts at -1, so a page resting at 0 still gets one OnScroll on its first
  // update. After that the bar is looked at only when the content has moved.
  if (contentRectTransform != nullptr && contentRectTransform->rect().anchoredPosition.y != m_LastY) {
    m_LastY = contentRectTransform->rect().anchoredPosition.y;
    OnScroll();
  }
}

void SubscriptionForm::OnScroll() {
  QV_HOOK(this);
  if (contentRectTransform == nullptr) return;
  // The comparison is strict: at exactly 350 the bar is still clear, at 351 it is blurred.
  ChangeTopBar(contentRectTransform->rect().anchoredPosition.y > kBlurFrom);
}

void SubscriptionForm::ChangeTopBar(bool withBlur) {
  QV_HOOK(this, withBlur);
  // Skips the work when the look is already right. The call from OnInit must pass although
  // topBarWithBlur is already false, and it does because m_LastY is still -1 then. Content pulled
  // to a negative position also passes, and the same look is simply applied again.
  if (withBlur == topBarWithBlur && m_LastY >= 0.0F) return;
  topBarWithBlur = withBlur;
  if (whiteImageTransform != nullptr) whiteImageTransform->setActive(withBlur);
  if (lineImageTransform != nullptr) lineImageTransform->setActive(withBlur);
  // The material, the white layer and the line change together; a null material takes the blur off
  // the bar.
  if (topBarImage != nullptr) topBarImage->material = withBlur ? blurMaterial : nullptr;
}

// ---- the discount dialog ----

void ChapterChoicesDiscountUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ChapterChoicesDiscountUIForm>(TypeName);
}

std::optional<int> ChapterChoicesDiscountUIForm::OpenForm() {
  QV_HOOK();
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ChapterChoicesDiscountUIForm);
}

void ChapterChoicesDiscountUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  DialogForm::OnInit(userData);
  if (IClickWidget* vip = FormWidgets::FindClick(object(), "Panel/VipButton")) vip->AddClickListener([this] { OnVipClick(); });
  if (IClickWidget* close = FormWidgets::FindClick(object(), "Panel/Close")) close->AddClickListener([this] { Close(); });
}

// Opens the offer with no callback and with book_detail as the source, which OnOpen reports as the
// page view. The dialog does not close itself here.
void ChapterChoicesDiscountUIForm::OnVipClick() {
  QV_HOOK(this);
  SubscriptionForm::OpenForm(nullptr, SubscriptionForm::PageSourceType::book_detail);
}

}  // namespace Quorvel
