#include "server/Server.h"

#include "server/Catalogue.h"
#include "server/JsonReplies.h"
#include "server/PurchaseHandlers.h"
#include "server/PurchaseStore.h"

#include "platform/core/Log.h"

#include <optional>
#include <string>

namespace server {

// The desktop's stand-in for the platform's store: it sells the catalogue's products at their
// catalogue prices, charges nothing and hands out an order with its purchase token, which the
// reader then gives to the application server to be checked and credited.
void Server::setStorefront(const std::string& localeTag) {
  std::lock_guard lock(m_storefrontMutex);
  m_storefront = localeTag;
}

std::string Server::storefront() const {
  std::lock_guard lock(m_storefrontMutex);
  return m_storefront;
}

void Server::addSandboxStoreRoutes() {
  // The products' details as the store shows them to the buyer: each known product's price text
  // in the storefront's way of writing it, and the amount in millionths of the currency.
  m_http.Post("/sandbox/store/products", [this](const httplib::Request& req, httplib::Response& res) {
    const Json body = Json::parse(req.body, nullptr, false);
    constexpr std::size_t kMaxIds = 500;
    if (!body.is_object() || !body.contains("product_ids") || !body["product_ids"].is_array() ||
        body["product_ids"].size() > kMaxIds) {
      replyJson(res, 400, {{"error", "product_ids (a list of at most 500 texts) is needed"}});
      return;
    }
    const std::string locale = storefront();
    Json products = Json::array();
    for (const Json& id : body["product_ids"]) {
      if (!id.is_string()) continue;
      const auto product = catalogue::findProduct(id.get<std::string>());
      if (!product) continue;
      const auto text = handlers::storefrontPrice(product->price_num(), locale);
      if (!text) continue;
      products.push_back({{"product_id", product->product_id()},
                          {"price", *text},
                          {"price_amount_micros", static_cast<std::int64_t>(product->price_num()) * 10000},
                          {"currency", "USD"}});
    }
    replyJson(res, 200, {{"products", products}});
  });
  m_http.Post("/sandbox/store/checkout", [this](const httplib::Request& req, httplib::Response& res) {
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("product_id") || !body["product_id"].is_string() ||
        !body.contains("price_num") || !body["price_num"].is_number_integer() || !body.contains("account_id") ||
        !body["account_id"].is_number_integer()) {
      replyJson(res, 400, {{"error", "product_id (text), price_num and account_id (integers) are needed"}});
      return;
    }
    std::string error;
    std::optional<purchasestore::Order> order;
    withTransaction([&](Database& db) {
      order = handlers::sandboxCheckout(db, body["product_id"].get<std::string>(), body["price_num"].get<std::int64_t>(),
                                        body["account_id"].get<std::int64_t>(), m_clock.nowSeconds(), error);
    });
    if (!order) {
      platform::log::warning("sandbox store: the checkout of " + body["product_id"].get<std::string>() +
                             " is refused: " + error);
      replyJson(res, 400, {{"error", error}});
      return;
    }
    replyJson(res, 200, {{"order_id", order->orderId}, {"purchase_token", order->purchaseToken},
                         {"product_id", order->productId}, {"price_num", order->priceNum}});
  });
}

}  // namespace server
