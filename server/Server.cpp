#include "server/Server.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>

#include "helpers/CryptoEncoding.h"
#include "platform/core/Log.h"
#include "proto/MessageContract.h"
#include "server/AccountStore.h"
#include "server/AchievementStore.h"
#include "server/ActivityStore.h"
#include "server/AdsStore.h"
#include "server/AnalyticsHandlers.h"
#include "server/AnalyticsStore.h"
#include "server/Catalogue.h"
#include "server/CheckInStore.h"
#include "server/CollectionStore.h"
#include "server/CommentStore.h"
#include "server/InviteStore.h"
#include "server/OfferStore.h"
#include "server/Protocol.h"
#include "server/PurchaseHandlers.h"
#include "server/PurchaseStore.h"
#include "server/ReadingEndStore.h"
#include "server/SocialStore.h"
#include "server/Store.h"
#include "server/StoryStore.h"
#include "server/TranslateHandlers.h"
#include "server/TreasureStore.h"
#include "server/WheelStore.h"

namespace server {

namespace {

constexpr const char* kOctetStream = "application/octet-stream";
constexpr const char* kPng = "image/png";

using google::protobuf::Message;
using Json = nlohmann::json;

// A message of the request's arena: it goes with the arena, in one piece.
Message* newMessage(const google::protobuf::Descriptor* descriptor, google::protobuf::Arena& arena) {
  const Message* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor);
  return prototype->New(&arena);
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

namespace {

// Every store's tables, created where missing. A new store adds its schema here and only here.
void createStoreSchemas(Database& db) {
  using CreateSchema = void (*)(Database&);
  static constexpr CreateSchema kSchemas[] = {
      store::createSchema,
      storystore::createSchema,
      collectionstore::createSchema,
      socialstore::createSchema,
      readingendstore::createSchema,
      commentstore::createSchema,
      accountstore::createSchema,
      purchasestore::createSchema,
      activitystore::createSchema,
      checkinstore::createSchema,
      wheelstore::createSchema,
      offerstore::createSchema,
      invitestore::createSchema,
      achievementstore::createSchema,
      treasurestore::createSchema,
      adsstore::createSchema,
      analyticsstore::createSchema,
  };
  for (const CreateSchema create : kSchemas) create(db);
}

}  // namespace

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
      m_routeWrites(std::make_unique<std::atomic<bool>[]>(routes().size())),
      m_newAccounts(m_options.rates.newAccounts),
      m_linksMade(m_options.rates.linksMade),
      m_linksResolved(m_options.rates.linksResolved),
      m_http(m_options.http) {
  // The set-up's own turn at the database; the connection goes back to the pool at the end.
  const Database::Lease lease(m_db);
  createStoreSchemas(m_db);
  withTransaction([this](Database& db) { socialstore::seed(db, m_library, m_clock.nowSeconds()); });
  activitystore::setPopUps(m_options.activityPopUps);
  offerstore::setDiscountOffered(m_options.limitedTimeOffer);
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
  // The application's own routes first: the front tries the POST patterns in the order they were
  // added, so the reader's calls match at the first pattern instead of after every other one. No
  // other POST route lives under /v1/; other paths still end at the catch-all below.
  m_http.Post(R"(/v1/.*)", [this](const httplib::Request& req, httplib::Response& res) { handlePost(req, res); });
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

  // The request's messages, their strings and sub-messages come from one arena, which starts in
  // a block on this thread's stack: a small request allocates almost nothing on the heap.
  alignas(16) char firstBlock[4096];
  google::protobuf::ArenaOptions arenaOptions;
  arenaOptions.initial_block = firstBlock;
  arenaOptions.initial_block_size = sizeof firstBlock;
  google::protobuf::Arena arena(arenaOptions);
  Message* const request = newMessage(route->request, arena);
  Message* const response = newMessage(route->response, arena);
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
    result = execute(*route, *request, *response, path, req.remote_addr, message);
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
                    const std::string& client, std::string& message) {
  const std::size_t index = static_cast<std::size_t>(&route - routes().data());
  std::atomic<bool>* writes = index < routes().size() ? &m_routeWrites[index] : nullptr;
  try {
    // A route that has written starts as a writer. Any other reads on a snapshot and takes the
    // writers' lock only when it writes; when that write meets a commit made after its snapshot,
    // what it read may be stale, so it runs again from the start as a writer.
    const bool writer = writes != nullptr && writes->load(std::memory_order_relaxed);
    if (!writer) {
      try {
        return executeOnce(route, false, request, response, path, client, message);
      } catch (const WriteConflict&) {
      }
      if (writes != nullptr) writes->store(true, std::memory_order_relaxed);
      response.Clear();
      message.clear();
    }
    return executeOnce(route, true, request, response, path, client, message);
  } catch (const std::exception& error) {
    platform::log::error("request to " + path + " failed: " + error.what());
    response.Clear();
    message = "server error";
    return proto::SERVER_ERROR;
  }
}

int Server::executeOnce(const Route& route, bool asWriter, const Message& request, Message& response,
                        const std::string& path, const std::string& client, std::string& message) {
  std::optional<Transaction> tx;
  std::optional<ReadTransaction> reading;
  if (!route.ownTransaction) {
    if (asWriter) {
      tx.emplace(m_db);
    } else {
      reading.emplace(m_db);
    }
  }
  const auto& common = requestCommon(request);
  RequestContext ctx{m_db, common, std::nullopt, m_clock.nowSeconds(), path, {}, &m_library, assetBase(),
                     m_release.current()};
  ctx.packages = &m_packages;
  ctx.logins = &m_logins;
  ctx.client = client;
  ctx.newAccounts = &m_newAccounts;
  if (route.auth != Auth::None) {
    if (!common.auth_id().empty()) {
      // A route with transactions of its own looks the token up under the writers' lock.
      std::unique_lock<Database::WriterLock> lock;
      if (route.ownTransaction) lock = std::unique_lock(m_db.mutex());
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
  // A conflict the handler's own code let pass still means its reads may be stale.
  if (reading && reading->conflicted()) throw WriteConflict("the data read changed before the write");
  if (reading && reading->wrote()) {
    const std::size_t index = static_cast<std::size_t>(&route - routes().data());
    if (index < routes().size()) m_routeWrites[index].store(true, std::memory_order_relaxed);
  }
  message = ctx.message;
  if (result == proto::OK) {
    if (tx) tx->commit();
    if (reading) reading->commit();
  } else {
    response.Clear();
  }
  return result;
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

}  // namespace server
