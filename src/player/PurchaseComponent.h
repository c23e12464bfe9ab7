// The store's product and gift-package lists as the start-up flow fetched them, the price texts
// the app store localizes for the player, and buying: the platform store charges a product, the
// application server checks the receipt and credits it, and the balances follow the server's
// answer. A purchase stays pending with the store until the server confirmed its credit, so one
// whose answer was lost is asked for again after a restart (ResendPendingPurchases).
#pragma once

#include "platform/framework/Component.h"

#include "proto/MessageContract.h"
#include "productlist.pb.h"
#include "app_pay.pb.h"

#include "platform/store/SandboxBilling.h"

#include <functional>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

using ProductList = std::vector<Proto::ProductInfo>;
using GiftPackList = std::vector<Proto::PackageInfo>;

class PurchaseComponent : public platform::Component {
 public:
  // None until SetStoreData.
  std::shared_ptr<ProductList> StoreProductList() const;
  std::shared_ptr<GiftPackList> StoreGiftPackList() const;
  // Keeps both lists themselves (no copy), replacing any kept before.
  void SetStoreData(std::shared_ptr<ProductList> productList, std::shared_ptr<GiftPackList> giftPackList);
  // Writes the localized price into the first product with that id; a subscription also gets
  // the first-period price: half the amount with two decimals in the place of the number,
  // the currency text before and after it kept. Before the lists are set it changes nothing.
  void SetLocalizedPrice(std::string_view productId, std::string_view localizedPrice, double amount);

  // Asks the platform store for the price texts it shows this player and writes each into its
  // product (SetLocalizedPrice); products the store does not answer for keep the server's text.
  void RequestLocalizedPrices();

  // The price text with its number replaced by the amount in fixed-point form with two decimals
  // in the number format of a culture ("en-us"); unchanged when the text holds no number.
  static std::string ReplacePriceNumber(std::string_view priceText, double amount, std::string_view cultureName);

  // The platform store's billing (the assembly sets it; none: nothing can be bought). Its
  // confirmation sheet is the store's dialog with the product's name and price: Buy charges,
  // Cancel ends the purchase with nothing charged.
  void SetBilling(std::unique_ptr<platform::store::SandboxBilling> billing);
  platform::store::SandboxBilling* Billing() const { return m_Billing.get(); }

  // What a purchase ended with: success once the server credited it (or had credited it before),
  // with its answer; a failure with no answer when the store or the server refused or did not
  // answer.
  using BuyCallback = std::function<void(bool success, const std::shared_ptr<Proto::SCVerifyPurchase>& answer)>;
  // Buys one product of the store list at its listed price; false (nothing happens) while another
  // purchase runs, without billing or for a product without an id.
  // The store's confirmation sheet names the purchase by `title` (what the buyer gets), else by
  // the product's own name.
  bool BuyProduct(const Proto::ProductInfo& product, BuyCallback callback, const std::string& title = {});
  bool IsBuying() const { return m_Buying; }
  // Asks the server about every purchase the store still holds as pending, one after another,
  // without the busy overlay; each confirmed one is acknowledged and its balances applied.
  void ResendPendingPurchases();

  // What a purchase asks of the activities, which set it when the world is assembled: the
  // first-purchase bonus of a pack (false when there are no activities to pay it; `done` answers
  // whether it was paid) and a refresh of every activity's progress. Unset: no bonus is asked
  // and nothing is refreshed.
  struct ActivityHooks {
    std::function<bool(const Proto::ProductInfo& product, std::function<void(bool paid)> done)> payFirstPurchaseBonus;
    std::function<void()> refreshProgress;
  };
  static void SetActivityHooks(ActivityHooks hooks);

  void update(double elapsedSeconds, double realElapsedSeconds) override;

 private:
  void Verify(const platform::store::StorePurchase& purchase, bool showLoading, BuyCallback callback);
  void ApplyVerified(const Proto::SCVerifyPurchase& answer);
  // A pack's first purchase: asks for its bonus, then answers the callback (with the bonus added
  // to the answer's rewards once paid; the balances come again from the server).
  void AskFirstPurchaseBonus(const std::shared_ptr<Proto::SCVerifyPurchase>& answer, BuyCallback callback);
  void ResendNext(std::size_t index);
  std::function<void()> ShowPurchaseSheet(const platform::store::PurchaseSheet& sheet, std::function<void(bool)> answer);

  std::unique_ptr<platform::store::SandboxBilling> m_Billing;
  bool m_Buying = false;
  bool m_Resending = false;
  std::shared_ptr<ProductList> m_StoreProductList;
  std::shared_ptr<GiftPackList> m_StoreGiftPackList;
};

}  // namespace Quorvel
