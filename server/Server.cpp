#include "server/Server.h"
#include "server/TreasureStore.h"
#include "server/AnalyticsHandlers.h"
#include "server/AchievementStore.h"
#include "server/Catalogue.h"
#include "server/PurchaseHandlers.h"
#include "server/PurchaseStore.h"
#include "server/ActivityStore.h"
#include "server/CheckInStore.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <cstdlib>
#include <limits>

#include "helpers/CryptoEncoding.h"
#include "platform/core/Log.h"
#include "proto/MessageContract.h"
#include "server/AccountStore.h"
#include "server/Protocol.h"
#include "server/Store.h"
#include "server/CollectionStore.h"
#include "server/SocialStore.h"
#include "server/ReadingEndStore.h"
#include "server/CommentStore.h"
#include "server/StoryStore.h"
#include "server/InviteStore.h"
#include "server/WheelStore.h"
#include "server/OfferStore.h"
#include "server/TranslateHandlers.h"

namespace server {

namespace {

constexpr const char* kOctetStream = "application/octet-stream";
constexpr const char* kJson = "application/json";
constexpr const char* kPng = "image/png";
constexpr std::size_t kMaxPatchBytes = 8 * 1024 * 1024;
constexpr std::int64_t kMaxDelayMs = 60000;

using google::protobuf::Message;
using Json = nlohmann::json;

std::unique_ptr<Message> newMessage(const google::protobuf::Descriptor* descriptor) {
  const Message* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor);
  return std::unique_ptr<Message>(prototype->New());
}

const proto::DestCommonRequest& requestCommon(const Message& request) {
  const auto* field = request.GetDescriptor()->FindFieldByNumber(1);
  const auto* common = dynamic_cast<const proto::DestCommonRequest*>(&request.GetReflection()->GetMessage(request, field));
  return common != nullptr ? *common : proto::DestCommonRequest::default_instance();
}

void setResult(Message& response, int result, const std::string& message) {
  const auto* field = response.GetDescriptor()->FindFieldByNumber(1);
  auto* common = dynamic_cast<proto::DestCommonResponse*>(response.GetReflection()->MutableMessage(&response, field));
  if (common == nullptr) return;
  common->set_result(static_cast<proto::DestResultCode>(result));
  common->set_message(message);
}

std::optional<int> parsePort(const std::string& text) {
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 0 || value > 65535)
    return std::nullopt;
  return value;
}

void replyJson(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(), kJson);
}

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

// Parses a control body: an empty body is an empty object.
Json parseControlBody(const std::string& body) {
  if (body.empty()) return Json::object();
  Json value = Json::parse(body);
  if (!value.is_object()) throw Json::type_error::create(302, "the body must be a JSON object", nullptr);
  return value;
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

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--test-control") {
      line.options.testControl = true;
    } else if (arg == "--port" || arg == "--db" || arg == "--library" || arg == "--packages") {
      if (i + 1 >= args.size()) {
        line.error = arg + " needs a value";
        return line;
      }
      const std::string& value = args[++i];
      if (arg == "--port") {
        const auto port = parsePort(value);
        if (!port) {
          line.error = "--port needs a number from 0 to 65535, not '" + value + "'";
          return line;
        }
        line.options.port = *port;
      } else if (arg == "--packages") {
        line.options.packagesPath = value;
      } else if (arg == "--library") {
        if (value.empty()) {
          line.error = "--library needs a folder";
          return line;
        }
        line.options.libraryPath = value;
      } else {
        if (value.empty()) {
          line.error = "--db needs a file name";
          return line;
        }
        line.options.databasePath = value;
      }
    } else {
      line.error = "unknown argument '" + arg + "'";
      return line;
    }
  }
  if (line.options.databasePath.empty()) line.options.databasePath = defaultDatabasePath().string();
  return line;
}

std::string usageText() {
  return "Usage: quorvel-server [--port N] [--db FILE] [--library DIR] [--packages DIR] [--test-control]\n"
         "\n"
         "Serves the reader's protocol on 127.0.0.1 and keeps its state in SQLite.\n"
         "\n"
         "  --port N          port to listen on (default 0: a free port); the chosen port is\n"
         "                    printed at start-up as \"listening on 127.0.0.1:PORT\"\n"
         "  --db FILE         database file (default: " +
         defaultDatabasePath().string() +
         ")\n"
         "  --library DIR     the sample library (library.json, covers/, banners/); default:\n"
         "                    content/library beside the program or in a folder above it\n"
         "  --packages DIR    the built story packages (packages.json); default:\n"
         "                    content/packages beside the program or in a folder above it\n"
         "  --test-control    add the test control API under /__control/ (clock, faults,\n"
         "                    request log, release and code patch offer); off by default\n"
         "  --help            show this text\n"
         "\n"
         "Stop it with Ctrl+C (SIGINT) or SIGTERM.\n";
}

std::filesystem::path defaultDatabasePath() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && std::filesystem::path(xdg).is_absolute()) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::current_path();
  }
  return base / "quorvel-server" / "server.db";
}

Server::Server(ServerOptions options)
    : m_options(std::move(options)),
      m_db(m_options.databasePath),
      m_library(m_options.libraryPath.empty() ? Library() : Library::load(m_options.libraryPath)),
      m_packages(m_options.packagesPath.empty() ? Packages() : Packages::load(m_options.packagesPath)),
      m_http(m_options.http) {
  store::createSchema(m_db);
  storystore::createSchema(m_db);
  collectionstore::createSchema(m_db);
  socialstore::createSchema(m_db);
  withTransaction([this](Database& db) { socialstore::seed(db, m_library, m_clock.nowSeconds()); });
  readingendstore::createSchema(m_db);
  commentstore::createSchema(m_db);
  accountstore::createSchema(m_db);
  purchasestore::createSchema(m_db);
  activitystore::createSchema(m_db);
  activitystore::setPopUps(m_options.activityPopUps);
  offerstore::setDiscountOffered(m_options.limitedTimeOffer);
  checkinstore::createSchema(m_db);
  // The fortune wheel and the invitations.
  wheelstore::createSchema(m_db);
  offerstore::createSchema(m_db);
  invitestore::createSchema(m_db);
  // Achievements: claims and announcements.
  achievementstore::createSchema(m_db);
  // The piggy bank and the reading treasure.
  treasurestore::createSchema(m_db);
  {
    // Other players' comments, so that the walls are not empty on a fresh start.
    std::vector<int> bookIds;
    for (const LibraryBook& book : m_library.books()) bookIds.push_back(book.id);
    Transaction tx(m_db);
    commentstore::seedSamples(m_db, bookIds, m_clock.nowSeconds());
    tx.commit();
  }
  m_http.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
    platform::log::error("request to " + req.path + " failed with an exception");
    res.status = 500;
  });
  if (m_options.testControl) {
    addControlRoutes();
    addPackageControlRoutes();
  }
  addFileRoutes();
  addPackageRoutes();
  addSandboxStoreRoutes();
  addAdNetworkRoutes();
  addIdentityRoutes();
  addLinkRoutes();
  // The translation endpoint the debug translator of the QA tools calls.
  addTranslateRoutes(m_http);
  // The outside analytics services' stand-in (JSON, not the application protocol).
  handlers::addAnalyticsRoutes(m_http, m_db, m_clock, m_options.testControl);
  m_http.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) { handlePost(req, res); });
}

Server::~Server() { stop(); }

int Server::start() {
  if (m_thread.joinable()) return m_port;
  m_port = m_http.bindLoopback(m_options.port);
  if (m_port < 0) {
    platform::log::error("cannot listen on 127.0.0.1:" + std::to_string(m_options.port));
    return -1;
  }
  m_listenEnded = false;
  m_thread = std::thread([this] {
    m_http.listen_after_bind();
    m_listenEnded = true;
  });
  // Serving has begun once the listener runs; a stop() before that point would miss it.
  while (!m_http.is_running() && !m_listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (m_listenEnded) {
    platform::log::error("the listener on 127.0.0.1:" + std::to_string(m_port) + " ended at once");
    m_thread.join();
    m_http.shutdown();
    m_port = -1;
  }
  return m_port;
}

void Server::stop() {
  if (!m_thread.joinable()) return;
  m_http.stop();
  m_thread.join();
  m_http.shutdown();
}

void Server::handlePost(const httplib::Request& req, httplib::Response& res) {
  const Route* route = findRoute(req.path);
  if (route == nullptr) {
    res.status = 404;
    return;
  }
  const std::string path = normalizePath(req.path);
  std::optional<Fault> fault;
  if (m_options.testControl) fault = m_faults.take(route->path);
  if (fault && fault->delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));

  auto request = newMessage(route->request);
  auto response = newMessage(route->response);
  const bool decoded = protocol::decodeBody(req.body, *request);
  if (m_options.testControl) {
    Json logged = decoded ? Json::parse(Quorvel::debugJson(*request), nullptr, false) : Json();
    if (logged.is_discarded()) logged = Json();
    m_log.add(path, m_clock.nowMs(), std::move(logged));
  }

  if (fault) {
    switch (fault->kind) {
      case Fault::Kind::Delay:
      case Fault::Kind::DropAnswer:
        break;
      case Fault::Kind::Drop:
        // The headers go out, then the connection closes before the promised body.
        res.set_content_provider(64, kOctetStream, [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return;
      case Fault::Kind::HttpStatus:
        res.status = fault->status;
        return;
      case Fault::Kind::Garbage:
        res.set_content(store::randomHex(21).substr(0, 37), kOctetStream);
        return;
      case Fault::Kind::NoCommon:
        res.set_content(protocol::encodeBody(*response), kOctetStream);
        return;
      case Fault::Kind::Result:
        setResult(*response, fault->result, "injected");
        res.set_content(protocol::encodeBody(*response), kOctetStream);
        return;
    }
  }

  std::string message;
  int result = proto::PARAM_ERROR;
  if (decoded) {
    result = execute(*route, *request, *response, path, message);
  } else {
    message = "the body does not decode as " + route->request->name();
  }
  setResult(*response, result, message);
  if (fault && fault->kind == Fault::Kind::DropAnswer) {
    // Done and committed, but the answer never arrives whole.
    res.set_content_provider(64, kOctetStream, [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    return;
  }
  res.set_content(protocol::encodeBody(*response), kOctetStream);
}

int Server::execute(const Route& route, const Message& request, Message& response, const std::string& path,
                    std::string& message) {
  std::unique_lock lock(m_db.mutex(), std::defer_lock);
  if (!route.ownTransaction) lock.lock();
  try {
    std::optional<Transaction> tx;
    if (!route.ownTransaction) tx.emplace(m_db);
    const auto& common = requestCommon(request);
    RequestContext ctx{m_db, common, std::nullopt, m_clock.nowSeconds(), path, {}, &m_library, assetBase(),
                       m_release.current()};
    ctx.packages = &m_packages;
    ctx.logins = &m_logins;
    if (route.auth != Auth::None) {
      if (!common.auth_id().empty()) {
        std::lock_guard tokenLock(m_db.mutex());
        ctx.playerId = store::playerForToken(m_db, common.auth_id());
        if (!ctx.playerId) {
          message = "unknown token";
          return proto::USER_ERROR;
        }
      } else if (route.auth == Auth::Required) {
        message = "sign-in needed";
        return proto::USER_ERROR;
      }
    }
    const int result = route.handler ? route.handler(ctx, request, response) : proto::OK;
    message = ctx.message;
    if (result == proto::OK) {
      if (tx) tx->commit();
    } else {
      response.Clear();
    }
    return result;
  } catch (const std::exception& error) {
    platform::log::error("request to " + path + " failed: " + error.what());
    response.Clear();
    message = "server error";
    return proto::SERVER_ERROR;
  }
}

std::string Server::assetBase() const { return "http://127.0.0.1:" + std::to_string(m_port); }

void Server::addFileRoutes() {
  // Pictures (and music) by book id only: the name must be "<digits>.png" ("<digits>.wav"), so no
  // request names a path.
  const auto pictures = [this](const Picture* (Library::*find)(std::int64_t) const, std::string_view suffix = ".png",
                               const char* type = kPng) {
    return [this, find, suffix, type](const httplib::Request& req, httplib::Response& res) {
      const auto id = pictureIdFromName(req.matches[1].str(), suffix);
      if (!id) {
        res.status = 400;
        return;
      }
      const Picture* picture = (m_library.*find)(*id);
      if (picture == nullptr) {
        res.status = 404;
        return;
      }
      res.set_content(picture->bytes, type);
    };
  };
  m_http.Get(R"(/covers/(.*))", pictures(&Library::cover));
  m_http.Get(R"(/banners/(.*))", pictures(&Library::banner));
  m_http.Get(R"(/cards/(.*))", pictures(&Library::card));
  m_http.Get(R"(/music/(.*))", pictures(&Library::music, ".wav", "audio/wav"));
  m_http.Get("/images/launch.png", [this](const httplib::Request&, httplib::Response& res) {
    const Picture* picture = m_library.bootImage();
    if (picture == nullptr) {
      res.status = 404;
      return;
    }
    res.set_content(picture->bytes, kPng);
  });
  // The resources newer than the package's: their version list and each file under its MD5.
  m_http.Get("/resources/version_list.json", [this](const httplib::Request&, httplib::Response& res) {
    const auto release = m_release.current();
    if (release->resources.version <= 0) {
      res.status = 404;
      return;
    }
    res.set_content(release->resources.versionList, "application/json");
  });
  m_http.Get(R"(/resources/files/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
    const auto release = m_release.current();
    const auto file = release->resources.files.find(req.matches[1].str());
    if (file == release->resources.files.end()) {
      res.status = 404;
      return;
    }
    res.set_content(file->second, kOctetStream);
  });
  // The code patch on offer, when this server serves it: only under its own MD5.
  m_http.Get(R"(/patches/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
    const auto release = m_release.current();
    if (!release->patch || !release->patch->url.empty() || req.matches[1].str() != release->patch->md5 + ".bin") {
      res.status = 404;
      return;
    }
    res.set_content(release->patch->bytes, kOctetStream);
  });
}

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

namespace server {

void Server::addPackageRoutes() {
  // Story packages by the names their list gives only; byte ranges and HEAD are answered by the
  // HTTP layer from the whole content.
  m_http.Get(R"(/packages/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1].str();
    std::optional<std::string> bytes;
    std::optional<std::int64_t> cut;
    if (m_options.testControl) {
      m_packageFaults.logRequest(name, req.get_header_value("Range"));
      bytes = m_packageFaults.content(name);
      cut = m_packageFaults.takeCut(name);
    }
    if (!bytes) {
      std::filesystem::path path;
      {
        std::lock_guard lock(m_db.mutex());  // the test control may change the list's records
        const PackageFile* file = m_packages.file(name);
        if (file == nullptr) {
          res.status = 404;
          return;
        }
        path = m_packages.pathOf(*file);
      }
      std::ifstream in(path, std::ios::binary);
      if (!in) {
        res.status = 404;
        return;
      }
      bytes.emplace((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    if (!cut) {
      res.set_content(std::move(*bytes), "application/zip");
      return;
    }
    // The headers promise the whole body (or range); the connection drops after `cut` bytes.
    auto content = std::make_shared<std::string>(std::move(*bytes));
    auto sent = std::make_shared<std::int64_t>(0);
    const std::int64_t limit = std::max<std::int64_t>(0, *cut);
    res.set_content_provider(content->size(), "application/zip",
                             [content, sent, limit](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                               const auto room = static_cast<std::size_t>(limit - *sent);
                               const std::size_t n = std::min(length, room);
                               if (n > 0 && offset < content->size()) {
                                 sink.write(content->data() + offset, std::min(n, content->size() - offset));
                                 *sent += static_cast<std::int64_t>(n);
                               }
                               return *sent < limit && n == length;
                             });
  });
}

namespace {

std::optional<std::string> fromHex(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out(hex.size() / 2, '\0');
  for (std::size_t i = 0; i < out.size(); ++i) {
    int value = 0;
    const auto [ptr, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, value, 16);
    if (ec != std::errc() || ptr != hex.data() + 2 * i + 2) return std::nullopt;
    out[i] = static_cast<char>(value);
  }
  return out;
}

}  // namespace

void Server::addPackageControlRoutes() {
  // {"file": name, "cut_after": N, "times": k}: the next k downloads (0: every one) of the
  // package drop after N bytes of their body.
  // {"file": name, "content_hex": "..."}: serve these bytes instead, with their MD5 and size in
  // the chapter answers; {"file": name, "md5": "..."}: answer this MD5 (with or without content).
  m_http.Post("/__control/packages", [this](const httplib::Request& req, httplib::Response& res) {
    try {
      const Json body = parseControlBody(req.body);
      const std::string name = body.at("file").get<std::string>();
      std::lock_guard lock(m_db.mutex());
      const PackageFile* file = m_packages.file(name);
      if (file == nullptr) return replyJson(res, 400, {{"error", "unknown package file"}});
      if (body.contains("cut_after")) {
        const auto after = body.at("cut_after").get<std::int64_t>();
        const auto times = body.value("times", std::int64_t{0});
        if (after < 0 || times < 0) return replyJson(res, 400, {{"error", "cut_after and times must not be negative"}});
        m_packageFaults.setCut(name, after, times);
      }
      std::string md5 = file->md5;
      std::int64_t size = file->size;
      if (body.contains("content_hex")) {
        auto bytes = fromHex(body.at("content_hex").get<std::string>());
        if (!bytes) return replyJson(res, 400, {{"error", "content_hex is not hex"}});
        md5 = md5Hex(*bytes);
        size = static_cast<std::int64_t>(bytes->size());
        m_packageFaults.setContent(name, std::move(*bytes));
      }
      if (body.contains("md5")) md5 = body.at("md5").get<std::string>();
      m_packages.setReported(name, md5, size);
      replyJson(res, 200, m_packageFaults.toJson());
    } catch (const Json::exception& error) {
      replyJson(res, 400, {{"error", error.what()}});
    }
  });
  m_http.Post("/__control/packages/clear", [this](const httplib::Request&, httplib::Response& res) {
    std::lock_guard lock(m_db.mutex());
    m_packageFaults.clear();
    m_packages.restoreReported();
    replyJson(res, 200, m_packageFaults.toJson());
  });
  m_http.Get("/__control/packages", [this](const httplib::Request&, httplib::Response& res) {
    replyJson(res, 200, m_packageFaults.toJson());
  });
}

}  // namespace server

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
      replyJson(res, 400, {{"error", error}});
      return;
    }
    replyJson(res, 200, {{"order_id", order->orderId}, {"purchase_token", order->purchaseToken},
                         {"product_id", order->productId}, {"price_num", order->priceNum}});
  });
}

}  // namespace server
