// The desktop's stand-in for the phone's app-store billing: a purchase of a product is charged by
// the sandbox store of the local server (which sells its catalogue's products at their catalogue
// prices and charges nothing) and comes back as a receipt (order id and purchase token). Like the
// phone's billing, a purchase stays pending, kept in a file, until the application acknowledges
// it after its server has credited it; pending purchases survive a restart and are handed out
// again, so that a purchase whose credit was never confirmed is asked for once more.
//
//   SandboxBilling billing([] { return std::string("http://127.0.0.1:8080/"); }, dataDir / "billing_pending.json");
//   billing.purchase({"quorvel.diamonds.60", "60 diamonds", "US$0.99"}, 99, [](std::optional<StorePurchase> p, const std::string& error) { ... });
//   for (const StorePurchase& p : billing.pendingPurchases()) ...;   // after a restart
//   billing.acknowledge(orderId);                                    // credited: no longer pending
//   billing.poll();                                                  // once per frame
//   billing.queryProductDetails({"quorvel.diamonds.60"}, [](std::vector<ProductDetails> d, const std::string& error) { ... });
//
// As a phone's store does, nothing is charged on the application's word alone: every purchase
// first shows the store's confirmation sheet with the product and its price (drawn by whoever
// set the sheet), and only the buyer's yes starts the charge; a no ends the purchase as cancelled.
//
//   billing.setSheet([](const PurchaseSheet& sheet, std::function<void(bool)> answer) {
//     ... show sheet.title and sheet.price, call answer(true) on Buy, answer(false) on Cancel ...
//     return [] { /* closes the sheet when it is answered from elsewhere */ };
//   });
#pragma once

#include "platform/net/WebRequests.h"

#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::store {

struct StorePurchase {
  std::string orderId;
  std::string purchaseToken;
  std::string productId;
  int priceNum = 0;
};

// A product as the store shows it to the buyer: its price written for the buyer's storefront
// ("US$9.99", "9,99 $") and the same amount in millionths of the currency.
struct ProductDetails {
  std::string productId;
  std::string formattedPrice;
  std::int64_t priceAmountMicros = 0;
  std::string currencyCode;
};

// What the confirmation sheet shows of a purchase.
struct PurchaseSheet {
  std::string productId;
  std::string title;  // the product as the store names it
  std::string price;  // its price as the store shows it
};

class SandboxBilling {
 public:
  using PurchaseCallback = std::function<void(std::optional<StorePurchase>, const std::string& error)>;
  // Shows the sheet; the answer is given once. Returns what closes the sheet when it is answered
  // by answerSheet instead of its own buttons (may be empty).
  using SheetPresenter = std::function<std::function<void()>(const PurchaseSheet&, std::function<void(bool)> answer)>;
  // The error text of a purchase the buyer declined on the sheet.
  static constexpr const char* kCancelled = "The purchase was cancelled.";

  // storeAddress: the sandbox store's base address, asked at each purchase; only loopback
  // addresses are used. pendingFile: where the purchases not yet acknowledged are kept.
  SandboxBilling(std::function<std::string()> storeAddress, std::filesystem::path pendingFile);
  ~SandboxBilling();
  SandboxBilling(const SandboxBilling&) = delete;
  SandboxBilling& operator=(const SandboxBilling&) = delete;

  // Buys one product at its price; the callback runs once. With a sheet set, the buyer is asked
  // first and a no calls back with kCancelled; a yes starts the charge, whose answer arrives from
  // poll(). A purchase the store charged is pending from then on. Without a sheet nothing is
  // charged: the purchase fails.
  void purchase(const PurchaseSheet& sheet, int priceNum, PurchaseCallback callback);
  bool purchasing() const { return m_running > 0 || m_sheetOpen; }
  // Asks the store for the details of products (those it does not sell are left out); the
  // callback runs once, from poll(), with the details or an error text.
  using DetailsCallback = std::function<void(std::vector<ProductDetails> details, const std::string& error)>;
  void queryProductDetails(const std::vector<std::string>& productIds, DetailsCallback callback);
  void setSheet(SheetPresenter presenter) { m_sheet = std::move(presenter); }
  // Whether a confirmation sheet waits for the buyer, and its answer given from outside the sheet.
  bool sheetOpen() const { return m_sheetOpen; }
  bool answerSheet(bool buy);
  // The app's id of the account the purchases are made for, asked at each purchase.
  void setAccount(std::function<std::int64_t()> account) { m_account = std::move(account); }
  // The purchases charged and not yet acknowledged, oldest first.
  const std::vector<StorePurchase>& pendingPurchases() const { return m_pending; }
  // Forgets a pending purchase (its credit is confirmed); false when it was not pending.
  bool acknowledge(const std::string& orderId);
  void poll();

  // Whether an address names this machine's loopback interface ("http://127.0.0.1:PORT/...").
  static bool isLoopback(const std::string& address);

 private:
  void load();
  void save() const;
  std::function<std::int64_t()> m_account;
  void checkout(const std::string& productId, int priceNum, PurchaseCallback callback);

  std::function<std::string()> m_storeAddress;
  std::filesystem::path m_pendingFile;
  std::vector<StorePurchase> m_pending;
  std::unique_ptr<net::WebRequestPool> m_pool;
  int m_running = 0;
  SheetPresenter m_sheet;
  bool m_sheetOpen = false;
  std::function<void(bool)> m_sheetAnswer;
  std::function<void()> m_closeSheet;
};

}  // namespace platform::store
