/*
 * Fills a pack tile from a product, loads its coin picture and turns a tap into a reported click
 * and a purchase. Init stores the product and the window, which ClickName and OnClick read later,
 * and ends in SetDoubleStatus. That method runs again when the purchase calls back, since buying
 * can end the first-purchase bonus. The icon arrives asynchronously, and m_Alive decides whether
 * the tile still wants it.
 */
#include "account/CurrencyItem.h"

#include "account/StoreForm.h"
#include "activities/ActivityComponent.h"
#include "services/FirebaseSdkManager.h"
#include "services/StatisticsSDKManager.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "ui/AssetLoaders.h"
#include "ui/GoodsExtension.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"

namespace Quorvel {

// countText doubles as the mark that the views were found, so later calls return at once; while
// the label is absent, the search is repeated.
void CurrencyItem::Bind() {
  QV_HOOK(this);
  if (countText != nullptr) return;
  iconImage = FormWidgets::FindImage(object(), "Icon");
  doubleImage = object().find("Double");
  countText = FormWidgets::FindLabel(object(), "Count");
  moneyText = FormWidgets::FindLabel(object(), "Money");
}

void CurrencyItem::Init(const Proto::ProductInfo& product, int, CurrencyShowWindow window) {
  QV_HOOK(this, product, window);
  Bind();
  productData = product;
  showWindow = window;
  if (countText != nullptr) countText->SetText("X" + std::to_string(product.product_num()));
  if (moneyText != nullptr) moneyText->SetText(product.price_num_desc());
  // Product type 1002 keeps its own coin picture; other types, for example 1008, get the one of
  // 1003.
  const int coin = product.product_type() == 1002 ? 1002 : 1003;
  platform::scene::SceneObject* iconObject = object().find("Icon");
  auto* picture = iconObject != nullptr ? iconObject->getComponent<platform::scene::Image>() : nullptr;
  if (SpriteLoader* loader = GetSpriteLoader(); loader != nullptr && iconImage != nullptr) {
    // The new flag expires the weak pointer of an earlier load, so when a tile is filled twice the
    // first coin's picture cannot land over the second.
    m_Alive = std::make_shared<bool>(true);
    std::weak_ptr<bool> alive = m_Alive;
    loader->LoadCoinSpriteAsync(
        coin, GoodsIconType::Normal,
        [this, alive, coin, picture](platform::scene::SpriteRef sprite) {
          if (alive.expired() || iconImage == nullptr || sprite == nullptr) return;
          iconImage->SetSpriteObject(GoodsExtension::GetGoodsOrCoinSpritePath(coin, GoodsIconType::Normal, false), sprite);
          // A picture that arrives later keeps its own size too.
          if (picture != nullptr) picture->setNativeSize();
        },
        false);
    // The icon takes its picture's own size.
    if (picture != nullptr) picture->setNativeSize();
  }
  SetDoubleStatus();
}

void CurrencyItem::onDestroy() {
  QV_HOOK(this);
  // Expires the weak pointers before the base class cleans up; a load that finishes afterwards
  // leaves iconImage alone.
  m_Alive.reset();
  SpriteLoaderBehaviour::onDestroy();
}

void CurrencyItem::SetDoubleStatus() {
  QV_HOOK(this);
  ActivityComponent* activities = GameEntry::Activity();
  isFirstPurchase = productData && activities != nullptr && activities->IsFirstPurchase(productData->product_id());
  // Lets the status be set on a tile that Init has not filled yet: without a product the badge is
  // hidden.
  Bind();
  if (doubleImage != nullptr) doubleImage->setActive(isFirstPurchase);
}

std::string CurrencyItem::ClickName() const {
  QV_HOOK(this);
  if (!productData) return {};
  if (showWindow == CurrencyShowWindow::TicketEmpty) {
    const int price = productData->price_num();
    return "gift" + std::to_string(price / 100) + "." + std::to_string(price % 100);
  }
  if (showWindow == CurrencyShowWindow::Store) {
    // Fifty of type 1003 give "ticket50", fifty of 1002 give "diamond50", and another type gives
    // the bare "50".
    if (productData->product_type() == 1003) return "ticket" + std::to_string(productData->product_num());
    if (productData->product_type() == 1002) return "diamond" + std::to_string(productData->product_num());
    return std::to_string(productData->product_num());
  }
  // Other windows report nothing.
  return {};
}

void CurrencyItem::OnClick() {
  QV_HOOK(this);
  if (!productData) {
    const FormatArg args[] = {object().name(), static_cast<int>(showWindow)};
    FirebaseSdkManager::Instance()->CrashLogException(
        CompositeFormat::Format("CurrencyItem OnClick productData is null name:{0} window:{1}", args).value_or("CurrencyItem OnClick productData is null"));
    return;
  }
  if (showWindow == CurrencyShowWindow::TicketEmpty)
    StatisticsSDKManager::Instance()->ClickBtnStatistics("time_limited_special_pack", ClickName());
  else if (showWindow == CurrencyShowWindow::Store)
    StatisticsSDKManager::Instance()->ClickBtnStatistics("shops", ClickName());
  StoreForm::BuyProduct(*productData, [this](bool) { SetDoubleStatus(); });
}

}  // namespace Quorvel
