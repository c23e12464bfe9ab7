// The ad network's server-to-server reward callback: the network tells the application server
// that a viewer watched a rewarded video to its end. The record is signed with the callback key
// of the build settings ("adNetwork"); a record that is not signed by it, names no player of
// ours or repeats an event already received is refused. What a confirmed video is worth is
// decided by the claim that uses it up (the chapter end's video key, a watch-ad activity).
#include "server/AdsStore.h"
#include "server/IdentityHandlers.h"
#include "server/Server.h"
#include "server/Store.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <charconv>

namespace server {

namespace {

using Json = nlohmann::json;

void reply(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

std::string textField(const Json& body, const char* name) {
  const auto it = body.find(name);
  return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool safeName(const std::string& text, std::size_t limit) {
  if (text.size() > limit) return false;
  for (char c : text)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

}  // namespace

void Server::addAdNetworkRoutes() {
  {
    std::lock_guard lock(m_db.mutex());
    adsstore::createSchema(m_db);
  }
  m_http.Post("/adnetwork/v1/reward", [this](const httplib::Request& req, httplib::Response& res) {
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object()) return reply(res, 400, {{"error", "a JSON object is needed"}});
    const std::string appKey = textField(body, "app_key");
    const std::string userId = textField(body, "user_id");
    const std::string placement = textField(body, "placement");
    const std::string eventId = textField(body, "event_id");
    const std::string signature = textField(body, "signature");
    const auto timestamp = body.find("timestamp");
    if (eventId.empty() || !safeName(eventId, 80) || !safeName(placement, 64) || timestamp == body.end() ||
        !timestamp->is_number_integer())
      return reply(res, 400, {{"error", "event_id, placement and timestamp are needed"}});
    const identity::Settings& keys = identity::settings();
    const std::string text = appKey + "|" + userId + "|" + placement + "|" + eventId + "|" +
                             std::to_string(timestamp->get<long long>());
    if (keys.adCallbackKey.empty() || !identity::sameText(appKey, keys.adAppKey) ||
        !identity::sameText(signature, identity::hmacHex(keys.adCallbackKey, text))) {
      platform::log::warning("a reward confirmation with a bad signature was refused");
      return reply(res, 403, {{"error", "bad signature"}});
    }
    std::int64_t playerId = 0;
    const auto [end, error] = std::from_chars(userId.data(), userId.data() + userId.size(), playerId);
    if (error != std::errc() || end != userId.data() + userId.size() || playerId <= 0)
      return reply(res, 400, {{"error", "user_id is not a player"}});
    std::lock_guard lock(m_db.mutex());
    Transaction tx(m_db);
    if (!store::loadPlayer(m_db, playerId)) return reply(res, 404, {{"error", "no such player"}});
    const auto recorded = adsstore::recordReward(m_db, {eventId, playerId, placement}, m_clock.nowSeconds());
    tx.commit();
    if (recorded == adsstore::Recorded::Replayed) return reply(res, 409, {{"error", "event already received"}});
    reply(res, 200, {{"ok", true}});
  });
}

}  // namespace server
