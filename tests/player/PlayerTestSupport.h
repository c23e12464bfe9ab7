// A running application on a manual clock with the player-side components registered, a fake
// server behind the player requests and a recorder of the events they fire.
#pragma once

#include "EntryComponents.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/Component.h"
#include "platform/framework/Event.h"

#include "player/BagComponent.h"
#include "player/CardComponent.h"
#include "player/PlayerComponent.h"
#include "player/PlayerEvents.h"
#include "player/PlayerRequests.h"
#include "player/PlayerServices.h"
#include "player/PurchaseComponent.h"
#include "player/RedDotComponent.h"
#include "player/ServerClock.h"
#include "shell/GameEntry.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace playertest {

// Owns a directory of its own for one test and deletes it with its contents when the object goes
// out of scope.
class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    const auto base = std::filesystem::temp_directory_path();
    // The process id separates test programs running at the same time and the counter separates
    // folders within one program. Creation reports false when the name already exists, for
    // instance as a leftover of an earlier run with the same process id, and the loop then moves
    // on to the next number.
    for (;;) {
      m_path = base / ("quorvel-player-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
      std::error_code ec;
      if (std::filesystem::create_directory(m_path, ec)) break;
    }
  }
  ~TempFolder() {
    std::error_code ec;
    // The form with an error code is used because an exception leaving a destructor would end the
    // program.
    std::filesystem::remove_all(m_path, ec);
  }
  // A copy would delete the same directory a second time, possibly while the other object still
  // uses it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string instead of an
// error.
inline std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A local wall time: the instant whose local reading is that date and time.
inline Quorvel::ServerClock::TimePoint localTime(int year, int month, int day, int hour, int minute, int second) {
  // The C time structure counts years from 1900 and months from zero, so March 2024 becomes 124
  // and 2.
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative value lets mktime work out whether daylight saving time applies on that date; a
  // fixed 0 or 1 could shift the result by an hour.
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// Requests the components sent, held until the test answers them.
struct FakeServer {
  // Waiting callbacks in the order the requests were sent. The vectors and counters beside these
  // queues record the arguments or the number of requests, and they keep their entries after an
  // answer.
  template <class Reply>
  using Pending = std::deque<Quorvel::PlayerAnswer<Reply>>;

  std::vector<std::string> userInfoPushTokens;
  Pending<Proto::SCGetUserInfo> userInfo;
  std::vector<std::pair<std::string, std::string>> blackLogins;
  Pending<Proto::SCBlackLogin> blackLogin;
  Pending<Proto::SCPackageProps> bagList;
  std::vector<int> usedProps;
  Pending<Proto::SCConsumeProp> useProp;
  std::vector<int> updateTimeBooks;
  Pending<Proto::SCGetBookLatestCardTime> updateTime;
  std::vector<int> catalogueBooks;
  Pending<Proto::SCGetCardsByBookId> catalogue;
  Pending<Proto::SCCheckCard> checkCard;
  Pending<Proto::SCGetCard> getCard;
  int redDotPolls = 0;
  int invitePolls = 0;
  int notificationPolls = 0;
  std::vector<int> cancelledKinds;
  Pending<Proto::SCNoticeExists> redDot;
  Pending<Proto::SCGetInviteActivityInfoResponse> invite;
  Pending<Proto::SCGetNotify> notify;

  // The installed functions hold a pointer to this object, so it must neither move nor be
  // destroyed before the requests are reset. The fixture does that reset in its destructor, while
  // this member still exists.
  void install() {
    Quorvel::PlayerRequests r;
    r.GetUserInfo = [this](const std::string& push, bool, Quorvel::PlayerAnswer<Proto::SCGetUserInfo> a) {
      userInfoPushTokens.push_back(push);
      userInfo.push_back(std::move(a));
    };
    r.BlackLogin = [this](const std::string& account, const std::string& password, bool,
                          Quorvel::PlayerAnswer<Proto::SCBlackLogin> a) {
      blackLogins.emplace_back(account, password);
      blackLogin.push_back(std::move(a));
    };
    r.GetBagList = [this](bool, Quorvel::PlayerAnswer<Proto::SCPackageProps> a) { bagList.push_back(std::move(a)); };
    r.UseBagItem = [this](int id, Quorvel::PlayerAnswer<Proto::SCConsumeProp> a) {
      usedProps.push_back(id);
      useProp.push_back(std::move(a));
    };
    r.GetCardsMateUpdateTime = [this](int book, Quorvel::PlayerAnswer<Proto::SCGetBookLatestCardTime> a) {
      updateTimeBooks.push_back(book);
      updateTime.push_back(std::move(a));
    };
    r.GetCardsMate = [this](int book, Quorvel::PlayerAnswer<Proto::SCGetCardsByBookId> a) {
      catalogueBooks.push_back(book);
      catalogue.push_back(std::move(a));
    };
    r.CheckCard = [this](int, Quorvel::PlayerAnswer<Proto::SCCheckCard> a) { checkCard.push_back(std::move(a)); };
    r.GetCard = [this](int, int, Quorvel::PlayerAnswer<Proto::SCGetCard> a) { getCard.push_back(std::move(a)); };
    r.GetRedDotState = [this](Quorvel::PlayerAnswer<Proto::SCNoticeExists> a) {
      ++redDotPolls;
      redDot.push_back(std::move(a));
    };
    r.GetInviteActivity = [this](Quorvel::PlayerAnswer<Proto::SCGetInviteActivityInfoResponse> a) {
      ++invitePolls;
      invite.push_back(std::move(a));
    };
    r.GetNoticeData = [this](Quorvel::PlayerAnswer<Proto::SCGetNotify> a) {
      ++notificationPolls;
      notify.push_back(std::move(a));
    };
    // Keeps just the kind and drops the callback, so a cancelled red dot never gets an answer in
    // these tests.
    r.RemoveRedDot = [this](int kind, Quorvel::PlayerAnswer<Proto::SCCancelRedNotice>) {
      cancelledKinds.push_back(kind);
    };
    Quorvel::PlayerRequests::Install(std::move(r));
  }

  // Answers the oldest pending request of a queue.
  template <class Reply>
  static void answer(Pending<Reply>& queue, bool success, const Reply* reply) {
    // The callback leaves the queue before it runs, so it may send a new request of the same kind
    // without disturbing the entry being answered. The queue must not be empty, as front has no
    // defined result then; tests can assert its size first.
    auto callback = std::move(queue.front());
    queue.pop_front();
    if (callback) callback(success, reply);
  }
};

// Starts a reply with the result set to OK, so a test adds just the fields it is about.
template <class Reply>
Reply okReply() {
  Reply reply;
  reply.mutable_common()->set_result(Proto::OK);
  return reply;
}

// Every event the components fire, in delivery order.
class EventRecorder {
 public:
  // Type and count carry meaning for bag update events only. Other events keep the defaults, Star
  // and 0, so those should be told apart by id.
  struct Seen {
    int id;
    Quorvel::RewardType type;
    int count;
  };

  // Remembers a single event component for the later unsubscribe, so a recorder should stay with
  // one component. The handlers point back at the recorder, which therefore has to stay where it
  // was created.
  void subscribe(platform::EventComponent& events, std::initializer_list<int> ids) {
    m_events = &events;
    for (int id : ids) {
      m_handlers.push_back({id, platform::EventHandler(this, static_cast<std::uintptr_t>(id),
                                                       [this](void*, const platform::GameEventArgs& e) { record(e); })});
      events.Subscribe(id, m_handlers.back().second);
    }
  }
  // Needs the event component to be alive still. Declaring the recorder after the fixture ensures
  // this, since locals and members are destroyed in reverse order.
  ~EventRecorder() {
    if (m_events == nullptr) return;
    for (auto& [id, handler] : m_handlers) m_events->Unsubscribe(id, handler);
  }
  int count(int id) const {
    int n = 0;
    for (const Seen& s : seen) n += s.id == id ? 1 : 0;
    return n;
  }
  std::vector<Seen> seen;

 private:
  void record(const platform::GameEventArgs& e) {
    Seen s{e.id(), Quorvel::RewardType::Star, 0};
    if (const auto* bag = dynamic_cast<const Quorvel::BagDataUpdateEventArgs*>(&e)) {
      s.type = bag->Type;
      s.count = bag->Count;
    }
    seen.push_back(s);
  }
  platform::EventComponent* m_events = nullptr;
  std::vector<std::pair<int, platform::EventHandler>> m_handlers;
};

// The application with the player-side components, driven frame by frame.
class PlayerFixture {
 public:
  explicit PlayerFixture(const std::filesystem::path& dataPath,
                         Quorvel::ServerClock::TimePoint localStart = localTime(2024, 3, 10, 12, 0, 0))
      : m_localStart(localStart), m_app(m_clock, dataPath) {
    // The server offset and the clock source are static state shared by the whole test program, so
    // they are reset before the components can read them.
    platform::log::setConsoleEnabled(false);
    Quorvel::ServerClock::ResetServerTime();
    // Local time is the chosen start plus what the manual clock has advanced: with a start of
    // 12:00:00, one frame of 10 seconds gives 12:00:10. Real time plays no part.
    Quorvel::ServerClock::SetLocalClockSource([this] {
      return m_localStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(m_clock.now());
    });
    // Installed before the application starts, so requests sent during initialization already
    // reach the fake server.
    server.install();
    // Clears components another test may have left in the global registry before new ones are
    // created there.
    platform::ComponentRegistry::global().shutdownAll();
    m_app.start([this](platform::Application& app) {
      platform::ComponentRegistry& registry = platform::ComponentRegistry::global();
      events = registry.create<platform::EventComponent>();
      player = registry.create<Quorvel::PlayerComponent>(app.settings(), app.keyValues(), app.protectedStore());
      bag = registry.create<Quorvel::BagComponent>();
      cards = registry.create<Quorvel::CardComponent>(app.settings());
      purchase = registry.create<Quorvel::PurchaseComponent>();
      redDots = registry.create<Quorvel::RedDotComponent>();
      test_support::AddActivityComponents();  // the activities and tasks of the table, as the reader has them
      // The order is create, start the entry, then initialize: the components are all registered
      // by the time initialization begins.
      m_entry.Start();
      registry.initAll();
      // Ties component updates to the application loop, so one step of the application updates the
      // registered components once, with the frame's own time difference.
      app.loop().addUpdater(platform::frame_order::kDefault, [](const platform::FrameTime& frame) {
        platform::ComponentRegistry::global().updateAll(frame.deltaTime, frame.unscaledDeltaTime);
      });
    });
  }
  ~PlayerFixture() {
    // The quit request is followed by one more step, which gives the loop a frame to act on it
    // before the components are shut down.
    m_app.quit();
    m_app.step();
    m_entry.OnDestroy();
    platform::ComponentRegistry::global().shutdownAll();
    // Requests, services and clock source are dropped after the components, which may use them
    // until shutdown. They hold pointers into this fixture or into the test, so leaving them
    // installed would let a later test call into destroyed objects.
    Quorvel::PlayerRequests::Reset();
    Quorvel::PlayerServices::Reset();
    Quorvel::ServerClock::SetLocalClockSource(nullptr);
    Quorvel::ServerClock::ResetServerTime();
    platform::log::setConsoleEnabled(true);
  }
  PlayerFixture(const PlayerFixture&) = delete;
  PlayerFixture& operator=(const PlayerFixture&) = delete;

  // Runs one frame after the clock moved by `seconds`.
  void frame(double seconds) {
    // The clock moves first, so the frame already sees the new time and its time difference equals
    // the given seconds.
    m_clock.advanceSeconds(seconds);
    m_app.step();
  }
  void frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) frame(seconds);
  }
  // Moves the clock without running a frame.
  void advance(double seconds) { m_clock.advanceSeconds(seconds); }
  // Delivers the events fired so far.
  void dispatch() { events->dispatch(); }

  platform::Application& app() { return m_app; }

  FakeServer server;
  // These pointers are not owned here. The registry holds the components, so the pointers are
  // valid from the end of the constructor until the shutdown in the destructor.
  platform::EventComponent* events = nullptr;
  Quorvel::PlayerComponent* player = nullptr;
  Quorvel::BagComponent* bag = nullptr;
  Quorvel::CardComponent* cards = nullptr;
  Quorvel::PurchaseComponent* purchase = nullptr;
  Quorvel::RedDotComponent* redDots = nullptr;

 private:
  Quorvel::ServerClock::TimePoint m_localStart;
  // Must stay declared before the application, which takes the clock in its constructor: members
  // are built in this order and destroyed in reverse.
  platform::ManualClock m_clock;
  platform::Application m_app;
  Quorvel::GameEntry m_entry;
};

}  // namespace playertest
