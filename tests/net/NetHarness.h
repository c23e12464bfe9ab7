// A loopback server that speaks the request protocol (AES bodies, protobuf answers), and the
// components a request needs, pumped like the frame loop pumps them.
#pragma once

#include "EntryComponents.h"
#include "helpers/EncryptHelper.h"
#include "net/MyWebRequestComponent.h"
#include "net/RequestServices.h"
#include "net/WebRequestBase.h"
#include "shell/GameEntry.h"

#include "platform/framework/Component.h"
#include "platform/framework/Event.h"
#include "platform/framework/WebRequestComponent.h"

#include <httplib.h>

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

using Quorvel::Bytes;

// What the server does with one post.
struct Action {
  enum Kind { Ok, Fail, Garbage, Empty, NoCommon } kind = Ok;
  int result = 0;
  int delayMs = 0;
};

struct Received {
  std::string path;
  std::string contentType;
  Bytes plain;  // the decrypted body; empty when it did not decrypt
};

inline Bytes encrypt(const std::string& plain) {
  return Quorvel::EncryptHelper::AesEncrypt(Bytes(plain.begin(), plain.end()), Quorvel::EncryptHelper::GetStrongKey(),
                                            Quorvel::EncryptHelper::GetStrongIV())
      .value_or(Bytes{});
}

class ProtocolServer {
 public:
  // One server for the whole test program: the request base keeps its base address for good.
  static ProtocolServer& instance() {
    static ProtocolServer* server = new ProtocolServer();
    return *server;
  }

  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/api/"; }

  // Actions for the next posts to a path (without the "/api/" prefix); afterwards: Ok with 0.
  void script(const std::string& path, std::vector<Action> actions) {
    std::lock_guard lock(m_mutex);
    m_script[path] = std::deque<Action>(actions.begin(), actions.end());
  }
  void reset() {
    std::lock_guard lock(m_mutex);
    m_script.clear();
    m_received.clear();
  }
  std::vector<Received> received() const {
    std::lock_guard lock(m_mutex);
    return m_received;
  }
  int count(const std::string& path) const {
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const Received& r : m_received) n += r.path == path ? 1 : 0;
    return n;
  }

 private:
  ProtocolServer() {
    m_server.Post(R"(/api/(.*))", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    m_thread.detach();
    while (!m_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void handle(const httplib::Request& req, httplib::Response& res) {
    const std::string path = req.matches[1];
    Action action;
    {
      std::lock_guard lock(m_mutex);
      Received r;
      r.path = path;
      r.contentType = req.get_header_value("Content-Type");
      r.plain = Quorvel::EncryptHelper::AesDecrypt(Bytes(req.body.begin(), req.body.end()),
                                                   Quorvel::EncryptHelper::GetStrongKey(),
                                                   Quorvel::EncryptHelper::GetStrongIV())
                    .value_or(Bytes{});
      m_received.push_back(std::move(r));
      auto it = m_script.find(path);
      if (it != m_script.end() && !it->second.empty()) {
        action = it->second.front();
        it->second.pop_front();
      }
    }
    if (action.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(action.delayMs));
    Bytes body;
    switch (action.kind) {
      case Action::Fail:
        res.status = 500;
        return;
      case Action::Garbage:
        body = Bytes{'n', 'o', 't', ' ', 'a', 'e', 's'};
        break;
      case Action::Empty:
        break;
      case Action::NoCommon:
        body = encrypt(std::string());  // a valid message with no field at all
        break;
      case Action::Ok: {
        proto::SCCommonResponse answer;
        answer.mutable_common()->set_result(static_cast<proto::DestResultCode>(action.result));
        answer.mutable_common()->set_message("from the loopback server");
        body = encrypt(answer.SerializeAsString());
        break;
      }
    }
    res.set_content(std::string(body.begin(), body.end()), "application/octet-stream");
  }

  httplib::Server m_server;
  int m_port = 0;
  std::thread m_thread;
  mutable std::mutex m_mutex;
  std::map<std::string, std::deque<Action>> m_script;
  std::vector<Received> m_received;
};

// The framework and application components of one run, registered globally as the entry
// object expects them, with recording services.
class NetHarness {
 public:
  explicit NetHarness(int agents = 4) {
    auto& registry = platform::ComponentRegistry::global();
    events = registry.create<platform::EventComponent>();
    web = registry.create<platform::WebRequestComponent>(agents);
    transport = registry.create<Quorvel::MyWebRequestComponent>();
    test_support::AddActivityComponents();  // the activities and tasks of the table, as the reader has them
    entry.Start();
    registry.initAll();
    ProtocolServer::instance().reset();
    environment.BaseUrl = ProtocolServer::instance().baseUrl();
    Quorvel::RequestServices::SetEnvironment(&environment);
    Quorvel::RequestServices::SetDialogs(&dialogs);
    Quorvel::RequestServices::SetBusyOverlay(&overlay);
  }
  ~NetHarness() {
    entry.OnDestroy();
    platform::ComponentRegistry::global().shutdownAll();
    Quorvel::RequestServices::SetEnvironment(nullptr);
    Quorvel::RequestServices::SetDialogs(nullptr);
    Quorvel::RequestServices::SetBusyOverlay(nullptr);
  }
  NetHarness(const NetHarness&) = delete;
  NetHarness& operator=(const NetHarness&) = delete;

  void frame() { platform::ComponentRegistry::global().updateAll(0.016, 0.016); }

  // Runs frames until the condition holds; false when a generous bound passed first.
  template <class Pred>
  bool pumpUntil(Pred done, double seconds = 15.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  void pumpFor(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  platform::EventComponent* events = nullptr;
  platform::WebRequestComponent* web = nullptr;
  Quorvel::MyWebRequestComponent* transport = nullptr;
  Quorvel::GameEntry entry;
  Quorvel::DefaultRequestEnvironment environment;
  Quorvel::RecordingRequestDialogs dialogs;
  Quorvel::CountingBusyOverlay overlay;
};

// One callback's outcome.
template <class T>
struct Outcome {
  int calls = 0;
  bool success = false;
  std::shared_ptr<T> answer;
  std::string error;

  auto callback() {
    return [this](bool ok, const std::shared_ptr<T>& a, const std::string& e) {
      ++calls;
      success = ok;
      answer = a;
      error = e;
    };
  }
};

}  // namespace nettest
