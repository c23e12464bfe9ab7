/*
 * Buys products from a sandbox store on this machine and keeps each receipt in a file until the
 * app acknowledges it. purchase() opens a confirmation sheet; a yes leads to checkout(), which
 * posts the order, adds the receipt to m_pending, saves the list and only then calls back.
 * acknowledge() takes the order out again and saves. Product details are asked for through the
 * same request pool, which poll() serves, but touch neither the sheet nor the pending list.
 * Failures reach the caller as an empty result with a message.
 */
#include "platform/store/SandboxBilling.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform::store {

namespace {
using Json = nlohmann::json;
// In seconds, for the checkout and the product details request alike.
constexpr double kCheckoutTimeout = 20.0;
}  // namespace

SandboxBilling::SandboxBilling(std::function<std::string()> storeAddress, std::filesystem::path pendingFile)
    : m_storeAddress(std::move(storeAddress)),
      m_pendingFile(std::move(pendingFile)),
      m_pool(std::make_unique<net::WebRequestPool>(1)) {
  // Has to come before any save(), which writes the whole list: otherwise the first new purchase
  // would replace those left from an earlier run.
  load();
}

SandboxBilling::~SandboxBilling() = default;

bool SandboxBilling::isLoopback(const std::string& address) {
  for (const char* prefix : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/"})
    if (address.rfind(prefix, 0) == 0) return true;
  return false;
}

void SandboxBilling::purchase(const PurchaseSheet& sheet, int priceNum, PurchaseCallback callback) {
  // One sheet at a time. The flag falls when the sheet is answered, not when the store replies, so
  // a new purchase can begin while a checkout still runs.
  if (m_sheetOpen) {
    if (callback) callback(std::nullopt, "Another purchase waits for its answer.");
    return;
  }
  // Without a sheet nobody can confirm, so the purchase ends here instead of going on to the
  // checkout.
  if (!m_sheet) {
    log::error("The store has no confirmation sheet; nothing is charged.");
    if (callback) callback(std::nullopt, "The store is not available.");
    return;
  }
  m_sheetOpen = true;
  // Every copy of the closure below has its own callback, but all share this flag. The first
  // answer counts and later ones, through whichever copy, do nothing, so the callback cannot run
  // twice.
  auto answered = std::make_shared<bool>(false);
  m_sheetAnswer = [this, answered, productId = sheet.productId, priceNum, callback = std::move(callback)](bool buy) mutable {
    if (*answered) return;
    *answered = true;
    // The sheet's state is cleared before the callback runs, so the callback may start another
    // purchase itself.
    m_sheetOpen = false;
    m_closeSheet = nullptr;
    PurchaseCallback done = std::move(callback);
    m_sheetAnswer = nullptr;  // (this closure is kept alive by the caller's copy)
    if (!buy) {
      if (done) done(std::nullopt, kCancelled);
      return;
    }
    checkout(productId, priceNum, std::move(done));
  };
  std::function<void(bool)> answer = m_sheetAnswer;
  m_closeSheet = m_sheet(sheet, [answer](bool buy) { answer(buy); });
}

bool SandboxBilling::answerSheet(bool buy) {
  if (!m_sheetOpen || !m_sheetAnswer) return false;
  std::function<void()> close = std::move(m_closeSheet);
  // A copy, because answering sets m_sheetAnswer to null and would otherwise destroy the closure
  // while it runs.
  std::function<void(bool)> answer = m_sheetAnswer;
  if (close) close();
  answer(buy);
  return true;
}

void SandboxBilling::checkout(const std::string& productId, int priceNum, PurchaseCallback callback) {
  // Asked for at every checkout, so a changed address takes effect with the next purchase. With no
  // source the address is empty and refused below.
  std::string address = m_storeAddress ? m_storeAddress() : std::string();
  if (!isLoopback(address)) {
    // The sandbox store lives on the local server only; nothing leaves this machine.
    log::error("The sandbox store is not on this machine: '" + address + "'.");
    if (callback) callback(std::nullopt, "The store is not available.");
    return;
  }
  // back() needs a non-empty string, which the loopback check above has ensured.
  if (address.back() != '/') address += '/';
  // The purchase is made for the app's account, as the phone's billing takes the account id the
  // app gives it: the receipt can then be credited to that account only.
  const std::string body =
      Json{{"product_id", productId}, {"price_num", priceNum}, {"account_id", m_account ? m_account() : 0}}.dump();
  net::WebRequestOptions options;
  options.contentType = "application/json";
  options.timeoutSeconds = kCheckoutTimeout;
  // Raised before the post and lowered as the first step of the answer, so the early returns there
  // cannot leave the count too high.
  ++m_running;
  m_pool->post(address + "sandbox/store/checkout", std::vector<std::uint8_t>(body.begin(), body.end()), options, {},
               [this, callback = std::move(callback)](const net::WebResponse& response) {
                 --m_running;
                 if (!response.success) {
                   if (callback) callback(std::nullopt, response.error.empty() ? "The store did not answer." : response.error);
                   return;
                 }
                 // With exceptions off, a body that is not JSON gives a discarded value; that is
                 // no object, so it ends in the receipt error below.
                 const Json answer = Json::parse(response.body.begin(), response.body.end(), nullptr, false);
                 // contains() must come before each [], since reading a missing key of a constant
                 // JSON object is undefined.
                 if (!answer.is_object() || !answer.contains("order_id") || !answer["order_id"].is_string() ||
                     !answer.contains("purchase_token") || !answer["purchase_token"].is_string() ||
                     !answer.contains("product_id") || !answer["product_id"].is_string() ||
                     !answer.contains("price_num") || !answer["price_num"].is_number_integer()) {
                   log::error("The sandbox store's answer is not a receipt.");
                   if (callback) callback(std::nullopt, "The store's answer is not a receipt.");
                   return;
                 }
                 StorePurchase purchase{answer["order_id"].get<std::string>(), answer["purchase_token"].get<std::string>(),
                                        answer["product_id"].get<std::string>(), answer["price_num"].get<int>()};
                 // Listed and saved before the callback, so the callback can acknowledge the order
                 // right away, and a receipt that was saved but not acknowledged is read back at
                 // the next start. The callback gets a separate copy, which stays valid when
                 // acknowledge() erases the entry.
                 m_pending.push_back(purchase);
                 save();
                 if (callback) callback(purchase, {});
               });
}

void SandboxBilling::queryProductDetails(const std::vector<std::string>& productIds, DetailsCallback callback) {
  std::string address = m_storeAddress ? m_storeAddress() : std::string();
  if (!isLoopback(address)) {
    log::error("The sandbox store is not on this machine: '" + address + "'.");
    if (callback) callback({}, "The store is not available.");
    return;
  }
  if (address.back() != '/') address += '/';
  const std::string body = Json{{"product_ids", productIds}}.dump();
  net::WebRequestOptions options;
  options.contentType = "application/json";
  options.timeoutSeconds = kCheckoutTimeout;
  m_pool->post(address + "sandbox/store/products", std::vector<std::uint8_t>(body.begin(), body.end()), options, {},
               [callback = std::move(callback)](const net::WebResponse& response) {
                 if (!response.success) {
                   if (callback) callback({}, response.error.empty() ? "The store did not answer." : response.error);
                   return;
                 }
                 const Json answer = Json::parse(response.body.begin(), response.body.end(), nullptr, false);
                 if (!answer.is_object() || !answer.contains("products") || !answer["products"].is_array()) {
                   log::error("The sandbox store's answer is not a product list.");
                   if (callback) callback({}, "The store's answer is not a product list.");
                   return;
                 }
                 // Products come in the order of the store's answer, which may hold fewer than
                 // were asked for; an empty list is a success with no message.
                 std::vector<ProductDetails> details;
                 for (const Json& entry : answer["products"]) {
                   // An entry that does not read is passed over; the others still count.
                   if (!entry.is_object() || !entry.contains("product_id") || !entry["product_id"].is_string() ||
                       !entry.contains("price") || !entry["price"].is_string() ||
                       !entry.contains("price_amount_micros") || !entry["price_amount_micros"].is_number_integer())
                     continue;
                   ProductDetails d;
                   d.productId = entry["product_id"].get<std::string>();
                   d.formattedPrice = entry["price"].get<std::string>();
                   d.priceAmountMicros = entry["price_amount_micros"].get<std::int64_t>();
                   // The currency is optional: without it the entry still counts and the field
                   // keeps its default.
                   if (entry.contains("currency") && entry["currency"].is_string()) d.currencyCode = entry["currency"].get<std::string>();
                   details.push_back(std::move(d));
                 }
                 if (callback) callback(std::move(details), {});
               });
}

bool SandboxBilling::acknowledge(const std::string& orderId) {
  const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                               [&](const StorePurchase& p) { return p.orderId == orderId; });
  // An unknown order, or one acknowledged before, answers false and leaves the file alone.
  if (it == m_pending.end()) return false;
  m_pending.erase(it);
  save();
  return true;
}

void SandboxBilling::poll() { m_pool->poll(); }

void SandboxBilling::load() {
  std::ifstream in(m_pendingFile, std::ios::binary);
  // No file yet simply means that nothing is pending.
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  const Json list = Json::parse(text.str(), nullptr, false);
  if (!list.is_array()) {
    log::error("The pending purchases file is not readable; it is kept as it is.");
    return;
  }
  for (const Json& entry : list) {
    if (!entry.is_object()) continue;
    StorePurchase p;
    p.orderId = entry.value("order_id", "");
    p.purchaseToken = entry.value("purchase_token", "");
    p.productId = entry.value("product_id", "");
    p.priceNum = entry.value("price_num", 0);
    // All three texts are needed for an entry to be kept; a missing price_num reads as 0 and does
    // not drop it.
    if (!p.orderId.empty() && !p.purchaseToken.empty() && !p.productId.empty()) m_pending.push_back(std::move(p));
  }
}

void SandboxBilling::save() const {
  Json list = Json::array();
  for (const StorePurchase& p : m_pending)
    list.push_back({{"order_id", p.orderId}, {"purchase_token", p.purchaseToken}, {"product_id", p.productId},
                    {"price_num", p.priceNum}});
  std::string error;
  // Writes the complete list each time, with mode 0600 (owner only) as it holds purchase tokens. A
  // failure is only logged: the caller is not told, and m_pending stays as it is in memory.
  if (!files::writeFileAtomically(m_pendingFile, list.dump(1), 0600, error))
    log::error("The pending purchases could not be kept: " + error);
}

}  // namespace platform::store
