// The local application server: the reader's protocol over loopback HTTP, state in SQLite.
//
//   server::Server srv({0, "/tmp/x.db", /*testControl=*/true, "content/library"});
//   const int port = srv.start();   // bound to 127.0.0.1; -1 when it cannot bind
//   ...
//   srv.stop();
#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "server/Clock.h"
#include "server/Database.h"
#include "server/HttpServer.h"
#include "server/Library.h"
#include "server/Packages.h"
#include "server/LoginThrottle.h"
#include "server/RateLimiter.h"
#include "server/Release.h"
#include "server/Routes.h"
#include "server/TestControl.h"

namespace server {

// How fast one client address may open accounts (guests, and password accounts at their first
// login) and make or resolve short links.
struct ClientRates {
  RateLimit newAccounts{3, 20 * 60 * 1000};  // 3 at once, then one every 20 minutes
  RateLimit linksMade{10, 6 * 1000};         // 10 at once, then ten a minute
  RateLimit linksResolved{30, 2 * 1000};     // 30 at once, then thirty a minute
};

struct ServerOptions {
  ServerOptions() = default;
  ServerOptions(int port_, std::string databasePath_, bool testControl_, std::string libraryPath_ = {})
      : port(port_),
        databasePath(std::move(databasePath_)),
        testControl(testControl_),
        libraryPath(std::move(libraryPath_)) {}

  int port = 0;              // 0: a free port
  std::string databasePath;  // a file, or ":memory:"
  bool testControl = false;  // adds the control API under "/__control/"
  std::string libraryPath;   // the sample library's folder; empty: no books
  std::string packagesPath;  // the built story packages (packages.json); empty: none
  HttpLimits http;           // connection, time and size limits of the HTTP front
  bool activityPopUps = true;  // the daily rewards come up on the home screen by themselves
  bool limitedTimeOffer = true;  // the limited-time discount is on offer (and pops up by itself)
  ClientRates rates;
};

// Command line: parsed options, a request for help, or an error text. Without --library the
// options' library path stays empty (the program then looks beside itself).
struct CommandLine {
  ServerOptions options;
  bool help = false;
  std::string error;
};
CommandLine parseCommandLine(const std::vector<std::string>& args);
std::string usageText();
// $XDG_DATA_HOME/quorvel-server/server.db (when absolute), else ~/.local/share/quorvel-server/server.db.
std::filesystem::path defaultDatabasePath();

class Server {
 public:
  // Opens the database and creates the schema, and reads the library; throws DatabaseError or
  // LibraryError when it cannot.
  explicit Server(ServerOptions options);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds to 127.0.0.1 and serves on a thread of its own. Gives the port, or -1.
  int start();
  void stop();
  int port() const { return m_port; }

  ServerClock& clock() { return m_clock; }
  // The ad network stand-in's own clock (an ad's length is measured on it; tests step it with the
  // reader's frames) and how long each rewarded video it serves runs.
  ServerClock& adNetworkClock() { return m_adClock; }
  void setAdSeconds(double seconds);
  double adSeconds() const { return m_adMs.load() / 1000.0; }
  // The sandbox store's storefront: the locale (a BCP 47 tag) its price texts are written for, as
  // a phone's store writes them for the buyer's country. "en-001" until told.
  void setStorefront(const std::string& localeTag);
  std::string storefront() const;
  Database& database() { return m_db; }
  Faults& faults() { return m_faults; }
  RequestLog& requestLog() { return m_log; }
  PackageFaults& packageFaults() { return m_packageFaults; }
  ReleaseSettings& release() { return m_release; }
  const Library& library() const { return m_library; }
  const Packages& packages() const { return m_packages; }
  // "http://127.0.0.1:PORT": the address the answers give for what this server serves.
  std::string assetBase() const;

  // Runs fn(Database&) in one write transaction (for seeding state in tests).
  template <class Fn>
  void withTransaction(Fn&& fn) {
    Transaction tx(m_db);
    fn(m_db);
    tx.commit();
  }

 private:
  void handlePost(const httplib::Request& request, httplib::Response& response);
  int execute(const Route& route, const google::protobuf::Message& request, google::protobuf::Message& response,
              const std::string& path, const std::string& client, std::string& message);
  // One run of a route's handler in a read transaction (asWriter false) or a write transaction.
  int executeOnce(const Route& route, bool asWriter, const google::protobuf::Message& request,
                  google::protobuf::Message& response, const std::string& path, const std::string& client,
                  std::string& message);
  void addControlRoutes();
  void addFileRoutes();
  void addSandboxStoreRoutes();
  void addPackageRoutes();
  void addPackageControlRoutes();
  // The ad network stand-in and its reward callback, and the test identity provider
  // (AdsHandlers.cpp, IdentityHandlers.cpp).
  void addAdNetworkRoutes();
  // Takes the network's signed reward record: the HTTP status and the answer's body.
  std::pair<int, nlohmann::json> acceptRewardRecord(const nlohmann::json& record);
  void addIdentityRoutes();
  // The short-link service's stand-in (LinkHandlers.cpp).
  void addLinkRoutes();

  ServerOptions m_options;
  Database m_db;
  ServerClock m_clock;
  ServerClock m_adClock;
  std::atomic<std::int64_t> m_adMs{5000};
  mutable std::mutex m_storefrontMutex;
  std::string m_storefront = "en-001";
  Faults m_faults;
  RequestLog m_log;
  PackageFaults m_packageFaults;
  ReleaseSettings m_release;
  Library m_library;
  Packages m_packages;
  LoginThrottle m_logins;
  // By route (in the order of routes()): whether it has written. Such a route starts in a write
  // transaction; the others read on a snapshot until they write.
  std::unique_ptr<std::atomic<bool>[]> m_routeWrites;
  RateLimiter m_newAccounts;
  RateLimiter m_linksMade;
  RateLimiter m_linksResolved;
  HttpServer m_http;
  std::thread m_thread;
  std::atomic<bool> m_listenEnded{false};
  int m_port = -1;
};

}  // namespace server
