// The store (form 109): one scrolling page with the VIP offer tile, the gift packages of a running
// promotion, the diamond packs (led by the free-diamond tile: diamonds and stars for a watched
// video) and the ticket packs, under the coin top bar. Tiles come from the store lists of the
// start-up data. A tapped pack is bought through the platform store; the server checks and
// credits it and the balances follow its answer.
//
//   StoreForm::OpenForm(StoreFormParams(StoreType::Ticket, "card_locked"));
//
// Layout bindings: "TopBar" (a TopBarStateManager), "TopBar/Back", "Scroll" (its ScrollRect) with
// the page "Scroll/Viewport/Content" holding "VipTile" ("Price", "Note", "Manage"), "Packages"
// ("Package0".."Package2", each "Diamond", "Ticket", "Money/Text"), "Diamonds" and "Tickets" (each
// "Title" and "Grid"; "Diamonds/Grid/FreeDiamond" with "Count", "Button", "Button/Text",
// "Button/Gray"), and the pack tile template "Templates/StoreItem" ("Bg", "Icon", "Count",
// "OldCount", "First", "More", "More/Text", "Money/Text").
#pragma once

#include "account/CurrencyItem.h"
#include "home/CurrencyWidgets.h"
#include "ui/StoreFormParams.h"
#include "ui/GuiForm.h"

#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"

#include "proto/MessageContract.h"
#include "productlist.pb.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::widgets {
class Button;
class ScrollRect;
}

namespace Quorvel {

// One pack tile. Made from the tile template; each copy finds its own parts when it is first
// filled.
class StoreItem : public platform::scene::CloneableAs<StoreItem, SpriteLoaderBehaviour> {
 public:
  static constexpr const char* iconPath = "Assets/GameMain/Sprites/Home/Store/icon_";
  static constexpr const char* diamondName = "diamond";
  static constexpr const char* ticketName = "ticket";
  static constexpr const char* nameType = ".png";

  StoreItem() = default;
  StoreItem(const StoreItem& other) : CloneableAs(other), diamondColor(other.diamondColor), ticketColor(other.ticketColor) {}

  void Init(const Proto::ProductInfo& product, int index);
  void OnClick();
  // The bonus percent of a pack.
  static int GetMoreCount(int productType, int productNum);

  const std::optional<Proto::ProductInfo>& ProductData() const { return productData; }
  bool IsFirstPurchase() const { return isFirstPurchase; }
  std::string IconPath() const { return m_IconPath; }

 private:
  void Bind();
  void ShowCounts(bool firstPurchase);

  platform::scene::SceneObject* firstIconTransform = nullptr;
  IImageWidget* itemBgImage = nullptr;
  IImageWidget* itemIconImage = nullptr;
  platform::scene::SceneObject* oldCountText = nullptr;
  ILabelWidget* countText = nullptr;
  ILabelWidget* moneyText = nullptr;
  platform::scene::SceneObject* moreTransform = nullptr;
  ILabelWidget* moreText = nullptr;
  platform::scene::Color diamondColor{0.86F, 0.95F, 1.0F, 1.0F};
  platform::scene::Color ticketColor{1.0F, 0.94F, 0.86F, 1.0F};
  std::optional<Proto::ProductInfo> productData;
  bool isFirstPurchase = false;
  std::string m_IconPath;
  bool m_Bound = false;
};

// One gift-package tile placed in the page's design.
class PackageItem {
 public:
  void Bind(platform::scene::SceneObject& tile);
  void Init(const Proto::ProductInfo& product, const Proto::PackageInfo& package);
  platform::scene::SceneObject* Tile() const { return m_Tile; }

  ILabelWidget* diamondCountText = nullptr;
  ILabelWidget* ticketCountText = nullptr;
  ILabelWidget* moneyText = nullptr;
  std::optional<Proto::ProductInfo> m_productInfo;

 private:
  platform::scene::SceneObject* m_Tile = nullptr;
};

// The free-diamond tile.
class FreeDiamandStoreItem {
 public:
  void Bind(platform::scene::SceneObject& tile);
  void Init();
  void OnWatchClick();
  void OnWatchAdStatusChanged(void* sender, const platform::GameEventArgs& e);
  void OnRewardAdStatusChanged(void* sender, const platform::GameEventArgs& e);
  void Unbind();
  bool ButtonEnabled() const { return m_Enabled; }
  platform::scene::SceneObject* Tile() const { return m_Tile; }

 private:
  void SetEnabled(bool enabled);
  void RefreshCount();

  ILabelWidget* mBtnText = nullptr;
  platform::scene::SceneObject* mBtnGrayBgObj = nullptr;
  platform::widgets::Button* mBtn = nullptr;
  ILabelWidget* mCoinText = nullptr;
  platform::scene::SceneObject* m_Tile = nullptr;
  bool m_Enabled = false;
  bool m_Subscribed = false;
  bool m_AdSubscribed = false;
  // The tile's own video is playing: its outcome is followed although the button is greyed.
  bool m_OwnAdShowing = false;
};

class StoreForm : public platform::scene::CloneableAs<StoreForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "StoreForm";
  static void RegisterType();

  static std::optional<int> OpenForm(const StoreFormParams& params);
  // Buys a product through the platform store and shows what the server credited; the callback
  // (may be empty) learns whether it was credited.
  static bool BuyProduct(const Proto::ProductInfo& product, std::function<void(bool)> done);
  // What the buyer gets, as the store's confirmation sheet names it: the diamonds or tickets of a
  // pack (doubled on a first purchase, as its tile shows), the lines of a gift package; empty
  // for any other product.
  static std::string PurchaseTitle(const Proto::ProductInfo& product);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

  void InitItemAble(bool able);
  void OnSubscribeClick();
  void OpenMySubscription();
  void OnScrollChange();

  // For tests and the layout.
  const std::vector<StoreItem*>& DiamondItems() const { return diamondItems; }
  const std::vector<StoreItem*>& TicketItems() const { return ticketItems; }
  TopBarStateManager* TopBar() const { return topBarStateManager; }
  FreeDiamandStoreItem& FreeDiamond() { return mFreeDiamandStoreItem; }
  platform::widgets::ScrollRect* Scroll() const { return scrollRect; }
  platform::scene::SceneObject* Page() const { return scrollContentRectTransform; }
  const std::optional<StoreFormParams>& Params() const { return storeFormParams; }

  // The web pages of subscription management and its fallback (settings of the build).
  static std::string SubscriptionPageUrl(const std::string& sku);

 private:
  void InitUI();
  void InitStoreList();
  void ClearStoreList();
  void ChangeTab(int openShowType);
  void InitPackage();
  void InitAdItem();
  void Relayout();

  platform::scene::SceneObject* subscriptionMoneyText = nullptr;
  platform::scene::SceneObject* subscriptionDiamondText = nullptr;
  platform::scene::SceneObject* diamondTransform = nullptr;
  platform::scene::SceneObject* ticketTransform = nullptr;
  platform::scene::SceneObject* diamondContentTransform = nullptr;
  platform::scene::SceneObject* ticketContentTransform = nullptr;
  platform::scene::SceneObject* packageContentTransform = nullptr;
  TopBarStateManager* topBarStateManager = nullptr;
  platform::widgets::ScrollRect* scrollRect = nullptr;
  std::vector<PackageItem> packageItems;
  platform::scene::SceneObject* storeItemPrefab = nullptr;
  FreeDiamandStoreItem mFreeDiamandStoreItem;
  platform::scene::SceneObject* scrollContentRectTransform = nullptr;
  std::vector<StoreItem*> ticketItems;
  std::vector<StoreItem*> diamondItems;
  std::optional<StoreFormParams> storeFormParams;
  bool isInitProductItem = false;
  bool m_NeedsLayout = false;
  float m_LastScrollY = -1.0F;
};

}  // namespace Quorvel
