// The store's product and gift-package lists as the start-up flow fetched them, and the price
// texts the app store localizes for the player.
#pragma once

#include "platform/framework/Component.h"

#include "proto/MessageContract.h"
#include "productlist.pb.h"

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

  // The price text with its number replaced by the amount in fixed-point form with two decimals
  // in the number format of a culture ("en-us"); unchanged when the text holds no number.
  static std::string ReplacePriceNumber(std::string_view priceText, double amount, std::string_view cultureName);

 private:
  std::shared_ptr<ProductList> m_StoreProductList;
  std::shared_ptr<GiftPackList> m_StoreGiftPackList;
};

}  // namespace Quorvel
