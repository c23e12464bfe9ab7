// The ad network stand-in and the application server's reward callback.
//
// The network: the reader's ad library asks it to start a rewarded video for a viewer
// ("adnetwork/v1/ads/show"), plays it for the length the network gives, and tells it when the
// viewer saw it to the end ("adnetwork/v1/ads/complete"). The network checks on its own clock
// that the video's full length has passed and only then sends its signed reward record to the
// application server, as a real network's server-to-server callback does. The reader never
// holds the key that record is signed with.
//
// The callback ("adnetwork/v1/reward"): a record that is not signed with the callback key of the
// server settings, is not of this moment, names no player of ours or repeats an event already
// received is refused. What a confirmed video is worth is decided by the claim that uses it up
// (the chapter end's video key, a watch-ad activity, a doubled check-in).
#include "server/AdsStore.h"
#include "server/JsonReplies.h"
#include "server/IdentityHandlers.h"
#include "server/Server.h"
#include "server/Store.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace server {

namespace {

// How far a confirmation's time may lie from the server's.
constexpr std::int64_t kConfirmationSkewSeconds = 5 * 60;
// An impression not completed within this long after its start is forgotten.
constexpr std::int64_t kImpressionKeepMs = 60 * 60 * 1000;

bool safeName(const std::string& text, std::size_t limit) {
  if (text.size() > limit) return false;
  for (char c : text)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
  return true;
}

std::optional<std::int64_t> playerIdOf(const std::string& userId) {
  std::int64_t playerId = 0;
  const auto [end, error] = std::from_chars(userId.data(), userId.data() + userId.size(), playerId);
  if (error != std::errc() || end != userId.data() + userId.size() || playerId <= 0) return std::nullopt;
  return playerId;
}

std::string recordText(const std::string& appKey, const std::string& userId, const std::string& placement,
                       const std::string& eventId, std::int64_t timestamp) {
  return appKey + "|" + userId + "|" + placement + "|" + eventId + "|" + std::to_string(timestamp);
}

}  // namespace

void Server::setAdSeconds(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0) return;
  m_adMs = static_cast<std::int64_t>(std::llround(std::min(seconds, 600.0) * 1000.0));
}

std::pair<int, Json> Server::acceptRewardRecord(const Json& body) {
  const std::string appKey = textAt(body, "app_key");
  const std::string userId = textAt(body, "user_id");
  const std::string placement = textAt(body, "placement");
  const std::string eventId = textAt(body, "event_id");
  const std::string signature = textAt(body, "signature");
  const auto timestamp = body.find("timestamp");
  if (eventId.empty() || !safeName(eventId, 80) || !safeName(placement, 64) || timestamp == body.end() ||
      !timestamp->is_number_integer())
    return {400, {{"error", "event_id, placement and timestamp are needed"}}};
  const identity::Settings& keys = identity::settings();
  const std::int64_t at = timestamp->get<std::int64_t>();
  if (keys.adCallbackKey.empty() || !identity::sameText(appKey, keys.adAppKey) ||
      !identity::sameText(signature, identity::hmacHex(keys.adCallbackKey, recordText(appKey, userId, placement, eventId, at)))) {
    platform::log::warning("a reward confirmation with a bad signature was refused");
    return {403, {{"error", "bad signature"}}};
  }
  const std::int64_t now = m_clock.nowSeconds();
  if (at < now - kConfirmationSkewSeconds || at > now + kConfirmationSkewSeconds) {
    platform::log::warning("a reward confirmation of another time was refused");
    return {403, {{"error", "the confirmation is not of this time"}}};
  }
  const auto playerId = playerIdOf(userId);
  if (!playerId) return {400, {{"error", "user_id is not a player"}}};
  std::lock_guard lock(m_db.mutex());
  Transaction tx(m_db);
  if (!store::loadPlayer(m_db, *playerId)) return {404, {{"error", "no such player"}}};
  const auto recorded = adsstore::recordReward(m_db, {eventId, *playerId, placement}, now);
  tx.commit();
  if (recorded == adsstore::Recorded::Replayed) return {409, {{"error", "event already received"}}};
  return {200, {{"ok", true}}};
}

void Server::addAdNetworkRoutes() {
  // The application server's callback, for the network's signed records.
  m_http.Post("/adnetwork/v1/reward", [this](const httplib::Request& req, httplib::Response& res) {
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object()) return replyJson(res, 400, {{"error", "a JSON object is needed"}});
    const auto [status, answer] = acceptRewardRecord(body);
    replyJson(res, status, answer);
  });

  // The network: a rewarded video starts for a viewer of this app.
  m_http.Post("/adnetwork/v1/ads/show", [this](const httplib::Request& req, httplib::Response& res) {
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object()) return replyJson(res, 400, {{"error", "a JSON object is needed"}});
    const std::string appKey = textAt(body, "app_key");
    const std::string placement = textAt(body, "placement");
    if (!identity::sameText(appKey, identity::settings().adAppKey)) return replyJson(res, 403, {{"error", "unknown app"}});
    if (!safeName(placement, 64)) return replyJson(res, 400, {{"error", "placement: up to 64 letters, digits or . _ -"}});
    const auto playerId = playerIdOf(textAt(body, "user_id"));
    if (!playerId) return replyJson(res, 400, {{"error", "user_id is not a player"}});
    const std::int64_t startedMs = m_adClock.nowMs();
    const std::int64_t lengthMs = m_adMs.load();
    const std::string impression = store::randomHex(16);
    std::lock_guard lock(m_db.mutex());
    Transaction tx(m_db);
    if (!store::loadPlayer(m_db, *playerId)) return replyJson(res, 404, {{"error", "no such player"}});
    adsstore::forgetImpressions(m_db, startedMs - kImpressionKeepMs);
    adsstore::startImpression(m_db, {impression, *playerId, placement, startedMs, lengthMs});
    tx.commit();
    replyJson(res, 200, {{"impression_id", impression}, {"seconds", static_cast<double>(lengthMs) / 1000.0}});
  });

  // The network: the viewer saw the video to its end. When its full length has passed on the
  // network's clock, the network confirms it to the application server, once.
  m_http.Post("/adnetwork/v1/ads/complete", [this](const httplib::Request& req, httplib::Response& res) {
    const Json body = Json::parse(req.body, nullptr, false);
    if (!body.is_object()) return replyJson(res, 400, {{"error", "a JSON object is needed"}});
    const std::string impressionId = textAt(body, "impression_id");
    if (impressionId.empty() || !safeName(impressionId, 64)) return replyJson(res, 400, {{"error", "impression_id is needed"}});
    std::optional<adsstore::Impression> impression;
    {
      std::lock_guard lock(m_db.mutex());
      Transaction tx(m_db);
      impression = adsstore::impression(m_db, impressionId);
      if (!impression) return replyJson(res, 404, {{"error", "no such ad"}});
      if (m_adClock.nowMs() < impression->startedMs + impression->lengthMs)
        return replyJson(res, 409, {{"error", "the ad has not played to its end"}});
      if (!adsstore::completeImpression(m_db, impressionId)) return replyJson(res, 409, {{"error", "the ad was already rewarded"}});
      tx.commit();
    }
    const identity::Settings& keys = identity::settings();
    const std::string userId = std::to_string(impression->playerId);
    const std::int64_t timestamp = m_clock.nowSeconds();
    const Json record{{"app_key", keys.adAppKey},
                      {"user_id", userId},
                      {"placement", impression->placement},
                      {"event_id", impressionId},
                      {"timestamp", timestamp},
                      {"signature", identity::hmacHex(keys.adCallbackKey, recordText(keys.adAppKey, userId, impression->placement,
                                                                                     impressionId, timestamp))}};
    const auto [status, answer] = acceptRewardRecord(record);
    if (status != 200) return replyJson(res, 502, {{"error", "the app's server refused the reward"}});
    replyJson(res, 200, {{"rewarded", true}});
  });

  if (m_options.testControl) {
    // How long the network's rewarded videos run.
    m_http.Post("/__control/adnetwork", [this](const httplib::Request& req, httplib::Response& res) {
      const Json body = Json::parse(req.body, nullptr, false);
      const auto seconds = body.is_object() ? body.find("seconds") : body.end();
      if (!body.is_object() || seconds == body.end() || !seconds->is_number() || seconds->get<double>() < 0.0)
        return replyJson(res, 400, {{"error", "give seconds, 0 or more"}});
      setAdSeconds(seconds->get<double>());
      replyJson(res, 200, {{"seconds", adSeconds()}});
    });
  }
}

}  // namespace server
