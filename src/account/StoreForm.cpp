/*
 * Builds the shop page from the product and gift pack lists that the purchase component holds,
 * sells from it and keeps the free-diamond ad tile in step with the ad countdown. Each opening
 * destroys the old product tiles and clones new ones, then fills the gift packs and the ad tile
 * and stacks the visible sections from the top. A click on a product or pack goes through
 * BuyProduct, whose callback shows the rewards and reports whether the purchase was credited. A
 * layout flag lets several changes share one Relayout in the next update.
 */
#include "account/StoreForm.h"

#include "account/SubscriptionForm.h"
#include "activities/ActivityComponent.h"
#include "home/HomeServices.h"
#include "player/PurchaseComponent.h"
#include "services/AdsSDKManager.h"
#include "services/CommonRewardsForm.h"
#include "services/StatisticsSDKManager.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "story/AccountEntries.h"
#include "ui/AssetLoaders.h"
#include "ui/FormWidgets.h"
#include "ui/TimeUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"
#include "ui/UIUtility.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ScrollRect.h"

#include <algorithm>
#include <array>

namespace Quorvel {

namespace {

constexpr int kDiamondPack = 1002;
constexpr int kTicketPack = 1003;
constexpr int kVipProduct = 1006;
constexpr const char* kPage = "shops";

// The page's geometry: sections stacked from the top, tiles three to a row.
constexpr float kPageTop = 150.0F;
constexpr float kSectionGap = 28.0F;
constexpr float kTitleHeight = 70.0F;
// A full row is 3 * 220 + 2 * 17 = 694 wide. LayOutGrid does not measure the grid, so a larger
// tile or gap simply pushes the third column further right.
constexpr float kTileWidth = 220.0F;
constexpr float kTileHeight = 300.0F;
constexpr float kTileGap = 17.0F;
constexpr int kTilesPerRow = 3;
// Where the subscription pages are (the app store's own pages).
constexpr const char* kSubscriptionPage = "https://play.google.com/store/account/subscriptions";
constexpr const char* kSubscriptionFallback = "https://play.google.com/store/account/subscriptions";
constexpr const char* kPackageName = "com.quorvel.reader";

// Returns copies, so the result stays valid whatever happens to the component's own list. A
// missing component or list gives an empty result, and the section then gets no product tiles.
std::vector<Proto::ProductInfo> ProductsOfType(int type) {
  std::vector<Proto::ProductInfo> list;
  PurchaseComponent* purchase = GameEntry::Purchase();
  const auto products = purchase != nullptr ? purchase->StoreProductList() : nullptr;
  if (!products) return list;
  for (const Proto::ProductInfo& product : *products)
    if (product.product_type() == type) list.push_back(product);
  // The stable sort keeps products of equal price in the store list's order. The position matters
  // beyond looks: StoreItem::Init derives the icon's number from it.
  std::stable_sort(list.begin(), list.end(), [](const Proto::ProductInfo& a, const Proto::ProductInfo& b) {
    return a.origin_price_num() < b.origin_price_num();
  });
  return list;
}

std::optional<Proto::ProductInfo> FirstProductOfType(int type) {
  PurchaseComponent* purchase = GameEntry::Purchase();
  const auto products = purchase != nullptr ? purchase->StoreProductList() : nullptr;
  if (!products) return std::nullopt;
  for (const Proto::ProductInfo& product : *products)
    if (product.product_type() == type) return product;
  return std::nullopt;
}

// Places the tiles of a grid three to a row and gives the grid its height.
float LayOutGrid(platform::scene::SceneObject& grid) {
  // Counts only active tiles, so a hidden one leaves no hole: with the first of four hidden, the
  // second takes row 0, column 0.
  int shown = 0;
  for (std::size_t i = 0; i < grid.childCount(); ++i) {
    platform::scene::SceneObject& tile = grid.child(i);
    if (!tile.activeSelf()) continue;
    const int row = shown / kTilesPerRow;
    const int column = shown % kTilesPerRow;
    platform::scene::RectTransform& rect = tile.rect();
    rect.anchorMin = {0.0F, 1.0F};
    rect.anchorMax = {0.0F, 1.0F};
    rect.pivot = {0.0F, 1.0F};
    rect.sizeDelta = {kTileWidth, kTileHeight};
    // Offsets run from the grid's top left corner with y growing upward, so lower rows are
    // negative. The fifth visible tile (shown = 4) is row 1, column 1: x = 237, y = -317.
    rect.anchoredPosition = {static_cast<float>(column) * (kTileWidth + kTileGap),
                             -static_cast<float>(row) * (kTileHeight + kTileGap)};
    ++shown;
  }
  // Rounds up to whole rows and counts gaps only between them: 7 tiles give (7 + 2) / 3 = 3 rows
  // and 3 * 300 + 2 * 17 = 934. Without the separate zero case an empty grid would get a height of
  // -17.
  const int rows = (shown + kTilesPerRow - 1) / kTilesPerRow;
  const float height = rows > 0 ? static_cast<float>(rows) * kTileHeight + static_cast<float>(rows - 1) * kTileGap : 0.0F;
  grid.rect().sizeDelta.y = height;
  return height;
}

}  // namespace

// ---- StoreItem ----

int StoreItem::GetMoreCount(int productType, int productNum) {
  QV_HOOK(productType, productNum);
  // The bonus percentage that the tile shows for a pack size: 250 diamonds give 25. Types other
  // than diamonds are looked up among the ticket sizes, and an unlisted size gives 0, which keeps
  // the badge hidden in ShowCounts.
  if (productType == kDiamondPack) {
    switch (productNum) {
      case 60: return 20;
      case 250: return 25;
      case 550: return 37;
      case 1500: return 50;
      default: return 0;
    }
  }
  if (productNum == 30) return 20;
  if (productNum == 150) return 50;
  return 0;
}

// Looks the children up once per tile, however often Init runs. A child that the tile lacks leaves
// a null pointer, hence the tests before each use.
void StoreItem::Bind() {
  QV_HOOK(this);
  if (m_Bound) return;
  m_Bound = true;
  platform::scene::SceneObject& tile = object();
  firstIconTransform = tile.find("First");
  itemBgImage = FormWidgets::FindImage(tile, "Bg");
  itemIconImage = FormWidgets::FindImage(tile, "Icon");
  oldCountText = tile.find("OldCount");
  countText = FormWidgets::FindLabel(tile, "Count");
  moneyText = FormWidgets::FindLabel(tile, "Money/Text");
  moreTransform = tile.find("More");
  moreText = FormWidgets::FindLabel(tile, "More/Text");
}

// Switches the tile between its two looks. On a first purchase 250 reads "x500", with the old
// count visible and no percentage; otherwise it reads "x250", with the bonus badge if the size has
// one.
void StoreItem::ShowCounts(bool firstPurchase) {
  QV_HOOK(this, firstPurchase);
  if (!productData) return;
  const int num = productData->product_num();
  const int bonus = GetMoreCount(productData->product_type(), num);
  if (firstIconTransform != nullptr) firstIconTransform->setActive(firstPurchase);
  if (oldCountText != nullptr) oldCountText->setActive(firstPurchase);
  if (countText != nullptr) countText->SetText("x" + std::to_string(firstPurchase ? num * 2 : num));
  if (moreTransform != nullptr) moreTransform->setActive(!firstPurchase && bonus > 0);
}

void StoreItem::Init(const Proto::ProductInfo& product, int index) {
  QV_HOOK(this, product, index);
  Bind();
  productData = product;
  isFirstPurchase = GameEntry::Activity()->IsFirstPurchase(product.product_id());
  const int bonus = GetMoreCount(product.product_type(), product.product_num());
  ShowCounts(isFirstPurchase);
  if (moreText != nullptr) {
    // Written even for a bonus of 0, since ShowCounts alone decides whether the badge is seen. A
    // pattern that fails to format leaves the text empty.
    const std::array<FormatArg, 1> args{FormatArg(bonus)};
    moreText->SetText(CompositeFormat::Format("+{0}%", args).value_or(std::string()));
  }
  if (ILabelWidget* label = FormWidgets::LabelOf(oldCountText)) label->SetText(std::to_string(product.product_num()));
  if (itemBgImage != nullptr) itemBgImage->SetColor(product.product_type() == kDiamondPack ? diamondColor : ticketColor);
  // index is the tile's place in price order, counted from 0, while the icon names count from 1:
  // the cheapest diamond pack gets diamondName followed by 1.
  m_IconPath = std::string(iconPath) + (product.product_type() == kDiamondPack ? diamondName : ticketName) +
               std::to_string(index + 1) + nameType;
  if (SpriteLoader* loader = GetSpriteLoader(); loader != nullptr && itemIconImage != nullptr)
    loader->LoadSprite(itemIconImage, m_IconPath, nullptr);
  if (moneyText != nullptr) moneyText->SetText(product.price_num_desc());
}

void StoreItem::OnClick() {
  QV_HOOK(this);
  if (!productData) return;
  std::string button;
  if (productData->product_type() == kTicketPack) button = "ticket" + std::to_string(productData->product_num());
  else if (productData->product_type() == kDiamondPack) button = "diamond" + std::to_string(productData->product_num());
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, button);
  const std::string productId = productData->product_id();
  StoreForm::BuyProduct(*productData, [this, productId](bool credited) {
    // The first-purchase badge goes once the server has the purchase.
    if (credited && productData && productData->product_id() == productId) {
      isFirstPurchase = false;
      ShowCounts(false);
    }
  });
}

// ---- PackageItem ----

void PackageItem::Bind(platform::scene::SceneObject& tile) {
  QV_HOOK(this, tile);
  m_Tile = &tile;
  diamondCountText = FormWidgets::FindLabel(tile, "Diamond");
  ticketCountText = FormWidgets::FindLabel(tile, "Ticket");
  moneyText = FormWidgets::FindLabel(tile, "Money/Text");
}

void PackageItem::Init(const Proto::ProductInfo& product, const Proto::PackageInfo& package) {
  QV_HOOK(this, product, package);
  m_productInfo = product;
  if (moneyText != nullptr) moneyText->SetText(product.price_num_desc());
  for (const Proto::PackageProductInfo& line : package.product_list()) {
    if (line.product_type() == kDiamondPack) {
      if (diamondCountText != nullptr) diamondCountText->SetText("x" + std::to_string(line.product_num()));
      break;
    }
  }
  for (const Proto::PackageProductInfo& line : package.product_list()) {
    if (line.product_type() == kTicketPack) {
      if (ticketCountText != nullptr) ticketCountText->SetText("x" + std::to_string(line.product_num()));
      break;
    }
  }
}

// ---- FreeDiamandStoreItem ----

void FreeDiamandStoreItem::Bind(platform::scene::SceneObject& tile) {
  QV_HOOK(this, tile);
  m_Tile = &tile;
  mCoinText = FormWidgets::FindLabel(tile, "Count");
  mBtnText = FormWidgets::FindLabel(tile, "Button/Text");
  mBtnGrayBgObj = tile.find("Button/Gray");
  if (platform::scene::SceneObject* button = tile.find("Button")) mBtn = button->getComponent<platform::widgets::Button>();
  // A listener is added each time Bind runs, unlike the event subscription below, which
  // m_Subscribed limits to one. StoreForm therefore binds the tile in OnInit and not at every
  // opening.
  if (IClickWidget* click = FormWidgets::FindClick(tile, "Button")) click->AddClickListener([this] { OnWatchClick(); });
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && !m_Subscribed)
    m_Subscribed = events->Subscribe(OnWatchAdStatusChangedEventArgs::EventId,
                                     platform::EventHandler::member<&FreeDiamandStoreItem::OnWatchAdStatusChanged>(this));
}

// The order matters. m_OwnAdShowing is cleared first because SetEnabled(false) keeps the reward
// subscription while it is set, and SetEnabled runs before the pointers are dropped so that it
// still reaches the button.
void FreeDiamandStoreItem::Unbind() {
  QV_HOOK(this);
  m_OwnAdShowing = false;
  SetEnabled(false);
  if (m_Subscribed)
    if (platform::EventComponent* events = GameEntry::Event())
      events->Unsubscribe(OnWatchAdStatusChangedEventArgs::EventId,
                          platform::EventHandler::member<&FreeDiamandStoreItem::OnWatchAdStatusChanged>(this));
  m_Subscribed = false;
  m_Tile = nullptr;
  mCoinText = nullptr;
  mBtnText = nullptr;
  mBtnGrayBgObj = nullptr;
  mBtn = nullptr;
}

void FreeDiamandStoreItem::RefreshCount() {
  QV_HOOK(this);
  ActivityComponent::WatchAdCountDown& ads = GameEntry::Activity()->WatchAdCountDownActivity();
  if (mCoinText != nullptr) UIUtility::SetLocalization(*mCoinText, "Store.WatchAdCount", ads.WatchAdCount(), ads.WatchAdMaxCount());
}

void FreeDiamandStoreItem::Init() {
  QV_HOOK(this);
  if (m_Tile == nullptr) return;
  ActivityComponent::WatchAdCountDown& ads = GameEntry::Activity()->WatchAdCountDownActivity();
  RefreshCount();
  // With the allowance used up, say 5 of 5, the whole tile is hidden. A tile that only waits for
  // its next video stays visible with a grey button.
  const bool shown = ads.WatchAdCount() < ads.WatchAdMaxCount();
  m_Tile->setActive(shown);
  if (!shown) return;
  SetEnabled(ads.WatchAdAvailable());
  // While no video is available the text is left alone; an Update event writes the countdown into
  // it.
  if (ads.WatchAdAvailable() && mBtnText != nullptr) mBtnText->SetText(UILocalization::GetText("Store.WatchAd"));
}

// Drives the button's look and the reward subscription together. The tile listens for reward
// events while its button is enabled and, beyond that, while its own video runs, so the outcome is
// still reported after the button has gone grey.
void FreeDiamandStoreItem::SetEnabled(bool enabled) {
  QV_HOOK(this, enabled);
  m_Enabled = enabled;
  if (mBtn != nullptr) mBtn->setInteractable(enabled);
  if (mBtnGrayBgObj != nullptr) mBtnGrayBgObj->setActive(!enabled);
  platform::EventComponent* events = GameEntry::Event();
  if (events == nullptr) return;
  const auto handler = platform::EventHandler::member<&FreeDiamandStoreItem::OnRewardAdStatusChanged>(this);
  if (enabled && !m_AdSubscribed) m_AdSubscribed = events->Subscribe(OnRewardAdStatusChangedEventArgs::EventId, handler);
  if (!enabled && m_AdSubscribed && !m_OwnAdShowing) {
    events->Unsubscribe(OnRewardAdStatusChangedEventArgs::EventId, handler);
    m_AdSubscribed = false;
  }
}

void FreeDiamandStoreItem::OnWatchClick() {
  QV_HOOK(this);
  ActivityComponent::WatchAdCountDown& ads = GameEntry::Activity()->WatchAdCountDownActivity();
  if (ads.CheckActivitiesAvailable() && ads.WatchAdAvailable()) {
    // Starting the video greys the button at once; the tile still follows that video's outcome.
    m_OwnAdShowing = true;
    // The flag has to be up before this call: if the button is disabled while the video starts,
    // SetEnabled(false) would otherwise drop the subscription before the result arrives.
    const bool showing = ads.OnWatchAd(ActivityComponent::WatchAdPlacement);
    m_OwnAdShowing = showing;
    // No video came up, so there is no outcome to wait for. Applying the current state again with
    // the flag down removes the subscription if the button went grey during the call.
    if (!showing) SetEnabled(m_Enabled);
    StatisticsSDKManager::Instance()->RewardAdsStatistic("store", showing ? "Open_ad" : "No_ad");
  }
  StatisticsSDKManager::Instance()->ActiveClickStatistic(ActivityComponent::WatchAdActivityId, "store", "watch_an_ad",
                                                         false);
}

void FreeDiamandStoreItem::OnWatchAdStatusChanged(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const OnWatchAdStatusChangedEventArgs*>(&e);
  if (args == nullptr || m_Tile == nullptr) return;
  using Status = OnWatchAdStatusChangedEventArgs::WatchAdStatus;
  ActivityComponent::WatchAdCountDown& ads = GameEntry::Activity()->WatchAdCountDownActivity();
  switch (args->Status) {
    case Status::Ready:
      SetEnabled(true);
      if (mBtnText != nullptr) mBtnText->SetText(UILocalization::GetText("Store.WatchAd"));
      break;
    case Status::Update: {
      SetEnabled(false);
      // LastTime is taken off the full waiting time: with WatchAdRemainTime at 300 and LastTime at
      // 120, the button shows 180 left.
      const float left = static_cast<float>(ads.WatchAdRemainTime() - args->LastTime);
      if (mBtnText != nullptr)
        mBtnText->SetText(UILocalization::GetText("Store.WatchAd") + "(" + TimeUtility::FormatCountdownTime(left, false, true) + ")");
      // Leaves before RefreshCount, since a tick changes the time left and not the number of
      // videos watched.
      return;
    }
    case Status::Disable:
      SetEnabled(false);
      break;
    case Status::Close:
      SetEnabled(false);
      m_Tile->setActive(false);
      break;
  }
  RefreshCount();
}

void FreeDiamandStoreItem::OnRewardAdStatusChanged(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const OnRewardAdStatusChangedEventArgs*>(&e);
  if (args == nullptr) return;
  if (args->Resut == AdResultType::ReceivedReward) StatisticsSDKManager::Instance()->RewardAdsStatistic("store", "Ad_completion");
  if (args->Resut == AdResultType::Clicked) StatisticsSDKManager::Instance()->RewardAdsStatistic("store", "clicked");
  // The tile's own video has ended: from now on the button's state decides again.
  if (m_OwnAdShowing && (args->Resut == AdResultType::ReceivedReward || args->Resut == AdResultType::Faild ||
                         args->Resut == AdResultType::Closed)) {
    m_OwnAdShowing = false;
    // m_Enabled may have turned false while the video ran; applying it again performs the
    // unsubscribe that SetEnabled had put off. If it is true, the subscription stays.
    SetEnabled(m_Enabled);
  }
}

// ---- StoreForm ----

void StoreForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<StoreForm>(TypeName);
  RegisterCurrencyWidgetTypes();
}

std::optional<int> StoreForm::OpenForm(const StoreFormParams& params) {
  QV_HOOK(params);
  return AccountEntries::OpenStore(params);
}

// Builds the title that BuyProduct hands over with the product. A single pack names its amount,
// doubled on a first purchase (250 becomes 500); a gift pack names the diamonds and tickets in it;
// a product that is neither gets an empty title.
std::string StoreForm::PurchaseTitle(const Proto::ProductInfo& product) {
  QV_HOOK(product);
  const auto count = [](int type, int num) {
    const std::array<FormatArg, 1> args{FormatArg(num)};
    const std::string pattern =
        UILocalization::GetText(type == kDiamondPack ? "Store.PurchaseSheet.Diamonds" : "Store.PurchaseSheet.Tickets");
    return CompositeFormat::Format(pattern, args).value_or(std::to_string(num));
  };
  const int type = product.product_type();
  if (product.gift_package_id() == 0 && (type == kDiamondPack || type == kTicketPack)) {
    const ActivityComponent* activities = GameEntry::Activity();
    const bool first = activities != nullptr && activities->IsFirstPurchase(product.product_id());
    return count(type, first ? product.product_num() * 2 : product.product_num());
  }
  const PurchaseComponent* purchase = GameEntry::Purchase();
  const std::shared_ptr<GiftPackList> packages = purchase != nullptr ? purchase->StoreGiftPackList() : nullptr;
  if (product.gift_package_id() == 0 || !packages) return {};
  for (const Proto::PackageInfo& package : *packages) {
    // The pack is found by product id, and its lines give the amounts as they stand, without the
    // first-purchase doubling.
    if (package.product_id() != product.product_id()) continue;
    std::string title;
    for (const Proto::PackageProductInfo& line : package.product_list()) {
      if (line.product_type() != kDiamondPack && line.product_type() != kTicketPack) continue;
      const std::string part = count(line.product_type(), line.product_num());
      const std::array<FormatArg, 2> both{FormatArg(title), FormatArg(part)};
      // The first counted line becomes the title; a later one is joined on through the two-place
      // pattern, or with " + " if that fails to format. A pack of diamonds and tickets thus ends
      // up naming both.
      title = title.empty() ? part
                            : CompositeFormat::Format(UILocalization::GetText("Store.PurchaseSheet.Both"), both)
                                  .value_or(title + " + " + part);
    }
    return title;
  }
  return {};
}

// Returns false without calling done if there is no purchase component, so a caller must not rely
// on done alone. Otherwise the component's own result is returned and done reports the outcome
// later. A success that comes without an answer counts as a failure.
bool StoreForm::BuyProduct(const Proto::ProductInfo& product, std::function<void(bool)> done) {
  QV_HOOK(product, done);
  PurchaseComponent* purchase = GameEntry::Purchase();
  if (purchase == nullptr) return false;
  return purchase->BuyProduct(product, [done](bool success, const std::shared_ptr<Proto::SCVerifyPurchase>& answer) {
    if (!success || answer == nullptr) {
      UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Store.PurchaseFailed"));
      if (done) done(false);
      return;
    }
    // What the server credited, a first purchase's bonus included, shown (the balances are
    // already the server's).
    std::vector<RewardItemParams*> rewards;
    // Coin types above 1003 do not pass the first test. A reward that passes neither test is left
    // out of the window.
    for (const Proto::Reward& reward : answer->rewards())
      if (GoodsExtension::IsCoinType(reward.reward_type()) && reward.reward_type() <= 1003)
        rewards.push_back(RewardItemParams::Create(reward.reward_type(), reward.count()));
      else if (GoodsExtension::IsGoodsType(reward.reward_type()))
        rewards.push_back(RewardItemParams::Create(reward.reward_type(), reward.count()));
    // The subscription toast appears only when there are no rewards to list; otherwise their
    // window takes its place.
    if (!rewards.empty()) CommonRewardsForm::OpenForm(CommonRewardsParams::Create(std::move(rewards), nullptr, false));
    else if (answer->product_type() == kVipProduct)
      UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Subscription.Subscribed"));
    if (done) done(true);
  }, PurchaseTitle(product));
}

void StoreForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  scrollContentRectTransform = root.find("Scroll/Viewport/Content");
  if (platform::scene::SceneObject* scroll = root.find("Scroll")) {
    scrollRect = scroll->getComponent<platform::widgets::ScrollRect>();
    if (scrollRect != nullptr) scrollRect->onValueChanged.add([this](platform::scene::Vec2) { OnScrollChange(); }, this);
  }
  if (platform::scene::SceneObject* bar = root.find("TopBar")) topBarStateManager = bar->getComponent<TopBarStateManager>();
  if (IClickWidget* back = FormWidgets::FindClick(root, "TopBar/Back")) back->AddClickListener([this] { Close(); });
  if (scrollContentRectTransform != nullptr) {
    platform::scene::SceneObject& page = *scrollContentRectTransform;
    subscriptionMoneyText = page.find("VipTile/Price");
    subscriptionDiamondText = page.find("VipTile/Note");
    diamondTransform = page.find("Diamonds");
    ticketTransform = page.find("Tickets");
    diamondContentTransform = page.find("Diamonds/Grid");
    ticketContentTransform = page.find("Tickets/Grid");
    packageContentTransform = page.find("Packages");
    if (IClickWidget* vip = FormWidgets::FindClick(page, "VipTile")) vip->AddClickListener([this] { OnSubscribeClick(); });
    if (IClickWidget* manage = FormWidgets::FindClick(page, "VipTile/Manage"))
      manage->AddClickListener([this] { OpenMySubscription(); });
    if (packageContentTransform != nullptr) {
      for (std::size_t i = 0; i < packageContentTransform->childCount(); ++i) {
        platform::scene::SceneObject& tile = packageContentTransform->child(i);
        // rfind at position 0 tests for a prefix, so "Package2" passes and a child with another
        // kind of name is skipped. The order found here is the order in which InitPackage hands
        // out the packages.
        if (tile.name().rfind("Package", 0) != 0) continue;
        packageItems.emplace_back().Bind(tile);
      }
    }
    if (platform::scene::SceneObject* free = page.find("Diamonds/Grid/FreeDiamond")) mFreeDiamandStoreItem.Bind(*free);
  }
  storeItemPrefab = root.find("Templates/StoreItem");
  if (platform::scene::SceneObject* templates = root.find("Templates")) templates->setActive(false);
}

void StoreForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // Stored before InitUI, which reads the section to raise and the source page from it. Without
  // params in userData the field keeps its value.
  if (const auto* params = std::any_cast<StoreFormParams>(&userData)) storeFormParams = *params;
  InitUI();
  GuiForm::OnOpen(userData);
}

void StoreForm::InitUI() {
  QV_HOOK(this);
  // The tiles are built anew at every opening, so that prices and first-purchase badges are those
  // of now.
  ClearStoreList();
  InitStoreList();
  const std::optional<Proto::ProductInfo> vip = FirstProductOfType(kVipProduct);
  if (subscriptionMoneyText != nullptr)
    if (ILabelWidget* label = FormWidgets::LabelOf(subscriptionMoneyText)) {
      if (vip) UIUtility::SetLocalization(*label, "Subscription.SubscribeFirstMonth", vip->first_price_num_desc());
      else label->SetText(std::string());
    }
  if (storeFormParams) ChangeTab(static_cast<int>(storeFormParams->OpenShowType));
  InitPackage();
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::StoreForm), 0,
                                               storeFormParams ? storeFormParams->SourcePage : std::string());
  InitAdItem();
  if (topBarStateManager != nullptr) topBarStateManager->ChangeShowType(static_cast<int>(TopMenuShowType::BlackCoinTransparentBg));
  if (scrollContentRectTransform != nullptr) scrollContentRectTransform->rect().anchoredPosition = {0.0F, 0.0F};
  // Comes last because the section heights depend on which tiles the steps above created or hid.
  // It also clears the flag they raised, so the next update need not lay out again.
  Relayout();
}

// Destroys the cloned tiles and empties the lists that point to their components. Resetting the
// flag matters too: InitStoreList returns at once while it is set.
void StoreForm::ClearStoreList() {
  QV_HOOK(this);
  for (std::vector<StoreItem*>* list : {&diamondItems, &ticketItems}) {
    for (StoreItem* item : *list) item->object().destroy();
    list->clear();
  }
  isInitProductItem = false;
}

void StoreForm::InitStoreList() {
  QV_HOOK(this);
  if (isInitProductItem || storeItemPrefab == nullptr) return;
  // index restarts for each type, so diamonds and tickets both have icons numbered from 1. The
  // lists hold plain pointers; the components belong to their tiles.
  const auto build = [this](int type, platform::scene::SceneObject* parent, std::vector<StoreItem*>& into) {
    if (parent == nullptr) return;
    int index = 0;
    for (const Proto::ProductInfo& product : ProductsOfType(type)) {
      platform::scene::SceneObject& tile = storeItemPrefab->cloneInto(*parent);
      tile.rect().localScale = {1.0F, 1.0F, 1.0F};
      tile.setActive(true);
      StoreItem& item = tile.getOrAddComponent<StoreItem>();
      item.Init(product, index++);
      if (IClickWidget* click = FormWidgets::ClickOf(&tile)) click->AddClickListener([&item] { item.OnClick(); });
      into.push_back(&item);
    }
  };
  build(kDiamondPack, diamondContentTransform, diamondItems);
  build(kTicketPack, ticketContentTransform, ticketItems);
  // Puts the ad tile first among the grid's children, so LayOutGrid gives it the first cell while
  // it is visible.
  if (mFreeDiamandStoreItem.Tile() != nullptr) mFreeDiamandStoreItem.Tile()->setSiblingIndex(0);
  isInitProductItem = true;
}

void StoreForm::ChangeTab(int openShowType) {
  QV_HOOK(this, openShowType);
  // Moves the wanted section instead of scrolling to it. Relayout stacks children in sibling
  // order, so index 1 places it right below the page's first child. A type that is neither diamond
  // nor ticket moves nothing.
  platform::scene::SceneObject* section = openShowType == static_cast<int>(StoreType::Diamond)  ? diamondTransform
                                          : openShowType == static_cast<int>(StoreType::Ticket) ? ticketTransform
                                                                                                : nullptr;
  if (section != nullptr) section->setSiblingIndex(1);
  m_NeedsLayout = true;
}

void StoreForm::InitPackage() {
  QV_HOOK(this);
  if (packageContentTransform == nullptr) return;
  ActivityComponent* activities = GameEntry::Activity();
  if (activities == nullptr) return;  // the table is gone (shutdown)
  PurchaseComponent* purchase = GameEntry::Purchase();
  const auto packages = purchase != nullptr ? purchase->StoreGiftPackList() : nullptr;
  const bool shown = activities->PromotionActive() && packages != nullptr;
  packageContentTransform->setActive(shown);
  if (!shown) return;
  const std::vector<int> all = activities->AllPackage();
  const std::vector<int> bought = activities->PackageBoughtList();
  const auto products = purchase->StoreProductList();
  for (std::size_t i = 0; i < packageItems.size(); ++i) {
    PackageItem& item = packageItems[i];
    platform::scene::SceneObject* tile = item.Tile();
    if (i >= all.size()) {
      tile->setActive(false);
      continue;
    }
    const int id = all[i];
    // Tiles and ids are paired by position, so a bought package does not move the others up: ids
    // 11, 12, 13 with 12 bought hide only the second tile.
    const bool notBought = std::find(bought.begin(), bought.end(), id) == bought.end();
    tile->setActive(notBought);
    if (!notBought) continue;
    const Proto::ProductInfo* product = nullptr;
    if (products)
      for (const Proto::ProductInfo& p : *products)
        if (p.gift_package_id() == id) {
          product = &p;
          break;
        }
    if (product == nullptr) {
      tile->setActive(false);
      continue;
    }
    for (const Proto::PackageInfo& package : *packages) {
      if (package.product_id() != product->product_id()) continue;
      item.Init(*product, package);
      break;
    }
    // product points into a list that this call holds, while the click comes later, so the
    // listener carries its own copy.
    const Proto::ProductInfo copy = *product;
    if (IClickWidget* click = FormWidgets::ClickOf(tile)) {
      // This method runs again after a purchase; without the removal listeners would pile up and
      // one click would start several purchases.
      click->RemoveAllClickListeners();
      click->AddClickListener([this, copy] {
        BuyProduct(copy, [this](bool credited) {
          // The bought list comes from the activities, so their progress is requested first and
          // the tiles are filled again afterwards, which hides a pack now listed as bought. A
          // closed form is left alone.
          if (credited) HomeServices::RequestActivityProgress([this](bool) { if (!IsClosed()) InitPackage(); }, false);
        });
      });
    }
  }
  m_NeedsLayout = true;
}

void StoreForm::InitAdItem() {
  QV_HOOK(this);
  if (mFreeDiamandStoreItem.Tile() == nullptr) return;
  mFreeDiamandStoreItem.Tile()->setActive(false);
  mFreeDiamandStoreItem.Init();
  m_NeedsLayout = true;
}

void StoreForm::InitItemAble(bool able) {
  QV_HOOK(this, able);
  if (able) mFreeDiamandStoreItem.Init();
  else platform::log::error("ActivityListForm InitItemAble initAble == false");
}

void StoreForm::OnSubscribeClick() {
  QV_HOOK(this);
  SubscriptionForm::OpenForm(nullptr, SubscriptionForm::PageSourceType::shops);
  StatisticsSDKManager::Instance()->ClickBtnStatistics(kPage, "become_a_vip_member");
}

// Google Play shows a single subscription when given its sku and the app's package name. Without a
// sku the general subscriptions page is used, so the Manage button still leads somewhere when the
// VIP product is not loaded.
std::string StoreForm::SubscriptionPageUrl(const std::string& sku) {
  QV_HOOK(sku);
  if (sku.empty()) return kSubscriptionFallback;
  return std::string(kSubscriptionPage) + "?sku=" + sku + "&package=" + kPackageName;
}

void StoreForm::OpenMySubscription() {
  QV_HOOK(this);
  const std::optional<Proto::ProductInfo> vip = FirstProductOfType(kVipProduct);
  const std::string url = SubscriptionPageUrl(vip ? vip->product_id() : std::string());
  if (const auto& open = HomeServices::Current().OpenUrl) open(url);
}

void StoreForm::OnScrollChange() {
  QV_HOOK(this);
  if (scrollContentRectTransform == nullptr) return;
  // y grows as the page scrolls down: 5 keeps the transparent bar, 10 up to just under 392 gives
  // the white blurred one, and 392 or more the coloured coin.
  const float y = scrollContentRectTransform->rect().anchoredPosition.y;
  if (topBarStateManager != nullptr) {
    const TopMenuShowType look = y < 10.0F    ? TopMenuShowType::BlackCoinTransparentBg
                                 : y < 392.0F ? TopMenuShowType::BlackCoinWhiteBlurBg
                                              : TopMenuShowType::ColorCoinWhiteTransparentBg;
    topBarStateManager->ChangeShowType(static_cast<int>(look));
  }
  // Pulled down past the top: back to the top.
  if (y < 0.0F) scrollContentRectTransform->rect().anchoredPosition = {0.0F, 0.0F};
}

// Runs a pending layout and catches scroll positions that changed without an event. m_LastScrollY
// is stored before OnScrollChange: after a pull to -20 it holds -20 while the content returns to
// 0, so the next update sees a difference and refreshes the bar once more.
void StoreForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  if (m_NeedsLayout) Relayout();
  if (scrollContentRectTransform != nullptr && scrollContentRectTransform->rect().anchoredPosition.y != m_LastScrollY) {
    m_LastScrollY = scrollContentRectTransform->rect().anchoredPosition.y;
    OnScrollChange();
  }
}

void StoreForm::Relayout() {
  QV_HOOK(this);
  m_NeedsLayout = false;
  if (scrollContentRectTransform == nullptr) return;
  platform::scene::SceneObject& page = *scrollContentRectTransform;
  float y = kPageTop;
  for (std::size_t i = 0; i < page.childCount(); ++i) {
    platform::scene::SceneObject& section = page.child(i);
    if (!section.activeSelf()) continue;
    // A section without a Grid keeps its own height; one with a grid gets title plus tiles. Four
    // visible tiles give 70 + 617 = 687, so a section starting at 150 puts the next at 150 + 687 +
    // 28 = 865.
    float height = section.rect().sizeDelta.y;
    if (platform::scene::SceneObject* grid = section.find("Grid", platform::scene::mayMiss)) {
      const float gridHeight = LayOutGrid(*grid);
      grid->rect().anchoredPosition.y = -kTitleHeight;
      height = kTitleHeight + gridHeight;
    }
    platform::scene::RectTransform& rect = section.rect();
    // The section spans the page's width and hangs from its top edge, which is why the running y
    // is negated below.
    rect.anchorMin = {0.0F, 1.0F};
    rect.anchorMax = {1.0F, 1.0F};
    rect.pivot = {0.5F, 1.0F};
    rect.anchoredPosition = {0.0F, -y};
    rect.sizeDelta.y = height;
    y += height + kSectionGap;
  }
  // y already includes the gap after the last section, so the page ends 28 + 40 = 68 below it. The
  // scroll range follows from this height.
  page.rect().sizeDelta.y = y + 40.0F;
}

void StoreForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  GuiForm::OnClose(isShutdown, userData);
}

}  // namespace Quorvel
