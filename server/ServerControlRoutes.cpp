#include "server/Server.h"

#include "server/CommentStore.h"
#include "server/JsonReplies.h"
#include "server/Store.h"

#include "helpers/CryptoEncoding.h"
#include "proto/MessageContract.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>

namespace server {

namespace {

constexpr std::size_t kMaxPatchBytes = 8 * 1024 * 1024;
constexpr std::int64_t kMaxDelayMs = 60000;

Json clockJson(const ServerClock& clock) {
  const char* mode = "real";
  if (clock.mode() == ServerClock::Mode::Offset) mode = "offset";
  if (clock.mode() == ServerClock::Mode::Fixed) mode = "fixed";
  const auto now = clock.nowMs();
  return {{"mode", mode},
          {"offset_ms", clock.offsetMs()},
          {"now_ms", now},
          {"now", formatIsoUtc(ServerClock::floorDiv(now, 1000))}};
}

Json releaseJson(const Release& release) {
  Json patch = nullptr;
  if (release.patch) {
    patch = {{"url", release.patch->url},
             {"md5", release.patch->md5},
             {"version", release.patch->version},
             {"served", release.patch->url.empty()}};
  }
  return {{"latest_version", release.latestVersion},
          {"minimum_version", release.minimumVersion},
          {"patch", patch},
          {"resource_version", release.resources.version}};
}

// A code patch offer from the control API: {"url", "md5", "version"} for a patch found
// elsewhere, or {"content_base64", "version"} for one this server serves (its MD5 computed here).
std::optional<PatchOffer> patchOfferFrom(const Json& body, std::string& error) {
  if (!body.is_object()) {
    error = "patch must be an object or null";
    return std::nullopt;
  }
  PatchOffer offer;
  const auto version = body.value("version", std::int64_t{0});
  if (version < 0 || version > std::numeric_limits<std::int32_t>::max()) {
    error = "patch version must be a number from 0 to 2147483647";
    return std::nullopt;
  }
  offer.version = static_cast<int>(version);
  if (body.contains("content_base64")) {
    const auto bytes = Quorvel::CryptoEncoding::FromBase64(body.at("content_base64").get<std::string>());
    if (!bytes || bytes->empty() || bytes->size() > kMaxPatchBytes) {
      error = "content_base64 must be non-empty standard Base64 of at most 8 MiB";
      return std::nullopt;
    }
    offer.bytes.assign(bytes->begin(), bytes->end());
    offer.md5 = md5Hex(offer.bytes);
    return offer;
  }
  offer.url = body.value("url", std::string());
  offer.md5 = body.value("md5", std::string());
  if ((offer.url.rfind("http://", 0) != 0 && offer.url.rfind("https://", 0) != 0) || !isMd5Text(offer.md5)) {
    error = "give content_base64, or an http(s) url with the md5 (32 hexadecimal digits)";
    return std::nullopt;
  }
  return offer;
}

}  // namespace

void Server::addControlRoutes() {
  const auto guarded = [](auto body) {
    return [body](const httplib::Request& req, httplib::Response& res) {
      try {
        body(req, res);
      } catch (const Json::exception& error) {
        replyJson(res, 400, {{"error", error.what()}});
      }
    };
  };

  m_http.Get("/__control/clock", guarded([this](const httplib::Request&, httplib::Response& res) {
               replyJson(res, 200, clockJson(m_clock));
             }));
  m_http.Post("/__control/clock", guarded([this](const httplib::Request& req, httplib::Response& res) {
                const Json body = parseControlBody(req.body);
                if (body.contains("fixed_ms")) {
                  m_clock.setFixedMs(body.at("fixed_ms").get<std::int64_t>());
                } else if (body.contains("fixed")) {
                  const auto at = parseIsoSeconds(body.at("fixed").get<std::string>());
                  if (!at) return replyJson(res, 400, {{"error", "fixed needs an ISO 8601 date and time"}});
                  m_clock.setFixedMs(*at * 1000);
                } else if (body.contains("offset_ms")) {
                  m_clock.setOffsetMs(body.at("offset_ms").get<std::int64_t>());
                } else if (body.value("mode", std::string()) == "real") {
                  m_clock.setReal();
                } else {
                  return replyJson(res, 400, {{"error", "give fixed_ms, fixed, offset_ms or mode \"real\""}});
                }
                replyJson(res, 200, clockJson(m_clock));
              }));

  m_http.Get("/__control/faults", guarded([this](const httplib::Request&, httplib::Response& res) {
               replyJson(res, 200, m_faults.toJson());
             }));
  m_http.Post("/__control/faults", guarded([this](const httplib::Request& req, httplib::Response& res) {
                const Json body = parseControlBody(req.body);
                const Route* route = findRoute(body.at("path").get<std::string>());
                if (route == nullptr) return replyJson(res, 400, {{"error", "unknown path"}});
                const auto kind = faultKindFromName(body.at("kind").get<std::string>());
                if (!kind) {
                  return replyJson(
                      res, 400, {{"error", "kind is one of delay, drop, http_status, garbage, no_common, result, drop_answer"}});
                }
                Fault fault;
                fault.kind = *kind;
                fault.delayMs = body.value("delay_ms", std::int64_t{0});
                fault.status = body.value("status", 500);
                fault.result = body.value("result", static_cast<int>(proto::SERVER_ERROR));
                const auto times = body.value("times", std::int64_t{0});
                if (fault.delayMs < 0 || fault.delayMs > kMaxDelayMs || times < 0 || fault.status < 100 ||
                    fault.status > 599 || (fault.kind == Fault::Kind::HttpStatus && fault.status < 400)) {
                  return replyJson(res, 400, {{"error", "delay_ms, status or times out of range"}});
                }
                fault.remaining = times == 0 ? -1 : times;
                m_faults.set(route->path, fault);
                replyJson(res, 200, m_faults.toJson());
              }));
  m_http.Post("/__control/faults/clear", guarded([this](const httplib::Request& req, httplib::Response& res) {
                const Json body = parseControlBody(req.body);
                if (body.contains("path")) {
                  const Route* route = findRoute(body.at("path").get<std::string>());
                  if (route == nullptr) return replyJson(res, 400, {{"error", "unknown path"}});
                  m_faults.clear(route->path);
                } else {
                  m_faults.clear();
                }
                replyJson(res, 200, m_faults.toJson());
              }));

  m_http.Get("/__control/release", guarded([this](const httplib::Request&, httplib::Response& res) {
               replyJson(res, 200, releaseJson(*m_release.current()));
             }));
  m_http.Post("/__control/release", guarded([this](const httplib::Request& req, httplib::Response& res) {
                const Json body = parseControlBody(req.body);
                Release next = *m_release.current();
                for (const char* key : {"latest_version", "minimum_version"}) {
                  if (!body.contains(key)) continue;
                  const auto text = body.at(key).get<std::string>();
                  if (!isVersionText(text)) {
                    return replyJson(res, 400, {{"error", std::string(key) + " needs dot-separated numbers"}});
                  }
                  (std::string_view(key) == "latest_version" ? next.latestVersion : next.minimumVersion) = text;
                }
                if (body.contains("patch")) {
                  const Json& patch = body.at("patch");
                  if (patch.is_null()) {
                    next.patch.reset();
                  } else {
                    std::string error;
                    auto offer = patchOfferFrom(patch, error);
                    if (!offer) return replyJson(res, 400, {{"error", error}});
                    next.patch = std::move(*offer);
                  }
                }
                if (body.contains("resources")) {
                  // {"Assets/GameMain/...": "text", ...}: a new resource version with these files;
                  // null or {} goes back to the package's own resources.
                  const Json& files = body.at("resources");
                  std::map<std::string, std::string> contents;
                  if (!files.is_null()) {
                    if (!files.is_object()) return replyJson(res, 400, {{"error", "resources must be an object"}});
                    for (const auto& [name, text] : files.items()) {
                      if (!text.is_string()) return replyJson(res, 400, {{"error", "resource texts must be strings"}});
                      contents[name] = text.get<std::string>();
                    }
                  }
                  if (contents.empty()) {
                    next.resources = ResourceRelease{};
                  } else {
                    std::string error;
                    auto resources = makeResourceRelease(next.lastResourceVersion + 1, contents, error);
                    if (!resources) return replyJson(res, 400, {{"error", error}});
                    next.resources = std::move(*resources);
                    next.lastResourceVersion = next.resources.version;
                  }
                }
                m_release.set(next);
                replyJson(res, 200, releaseJson(next));
              }));

  // A notice for one player: {"player_id": N, "title": "...", "content": "...", "link": "...",
  // "reward_diamond": N, "reward_ticket": N, "reward_star": N}.
  m_http.Post("/__control/notice", guarded([this](const httplib::Request& req, httplib::Response& res) {
                const Json body = parseControlBody(req.body);
                commentstore::NoticeRow notice;
                const auto playerId = body.at("player_id").get<std::int64_t>();
                notice.title = body.value("title", std::string());
                notice.content = body.value("content", std::string());
                notice.link = body.value("link", std::string());
                notice.picUrl = body.value("pic_url", std::string());
                notice.picMd5 = body.value("pic_url_md5", std::string());
                notice.rewardDiamond = body.value("reward_diamond", std::int64_t{0});
                notice.rewardTicket = body.value("reward_ticket", std::int64_t{0});
                notice.rewardStar = body.value("reward_star", std::int64_t{0});
                if (notice.rewardDiamond < 0 || notice.rewardTicket < 0 || notice.rewardStar < 0)
                  return replyJson(res, 400, {{"error", "rewards are 0 or more"}});
                std::lock_guard lock(m_db.mutex());
                if (!store::loadPlayer(m_db, playerId)) return replyJson(res, 400, {{"error", "unknown player"}});
                Transaction tx(m_db);
                const auto id = commentstore::addNotice(m_db, playerId, notice, m_clock.nowSeconds());
                tx.commit();
                replyJson(res, 200, {{"nid", id}});
              }));

  m_http.Get("/__control/requests", guarded([this](const httplib::Request&, httplib::Response& res) {
               replyJson(res, 200, m_log.toJson());
             }));
  m_http.Post("/__control/requests/clear", guarded([this](const httplib::Request&, httplib::Response& res) {
                m_log.clear();
                replyJson(res, 200, m_log.toJson());
              }));
}

}  // namespace server
