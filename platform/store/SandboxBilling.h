// The desktop's stand-in for the phone's app-store billing: a purchase of a product is charged by
// the sandbox store of the local server (which sells its catalogue's products at their catalogue
// prices and charges nothing) and comes back as a receipt (order id and purchase token). Like the
// phone's billing, a purchase stays pending, kept in a file, until the application acknowledges
// it after its server has credited it; pending purchases survive a restart and are handed out
// again, so that a purchase whose credit was never confirmed is asked for once more.
//
//   SandboxBilling billing([] { return std::string("http://127.0.0.1:8080/"); }, dataDir / "billing_pending.json");
//   billing.purchase("quorvel.diamonds.60", 99, [](std::optional<StorePurchase> p, const std::string& error) { ... });
//   for (const StorePurchase& p : billing.pendingPurchases()) ...;   // after a restart
//   billing.acknowledge(orderId);                                    // credited: no longer pending
//   billing.poll();                                                  // once per frame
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

class SandboxBilling {
 public:
  using PurchaseCallback = std::function<void(std::optional<StorePurchase>, const std::string& error)>;

  // storeAddress: the sandbox store's base address, asked at each purchase; only loopback
  // addresses are used. pendingFile: where the purchases not yet acknowledged are kept.
  SandboxBilling(std::function<std::string()> storeAddress, std::filesystem::path pendingFile);
  ~SandboxBilling();
  SandboxBilling(const SandboxBilling&) = delete;
  SandboxBilling& operator=(const SandboxBilling&) = delete;

  // Buys one product at its price; the callback runs once, from poll(). A purchase the store
  // charged is pending from then on.
  void purchase(const std::string& productId, int priceNum, PurchaseCallback callback);
  bool purchasing() const { return m_running > 0; }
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

  std::function<std::string()> m_storeAddress;
  std::filesystem::path m_pendingFile;
  std::vector<StorePurchase> m_pending;
  std::unique_ptr<net::WebRequestPool> m_pool;
  int m_running = 0;
};

}  // namespace platform::store
