// The application's run: a session holds the main loop, frame routines, timers and the stores;
// pause and resume tell listeners; quit ends the run; restart tears the session down and starts
// a new one in the same process from the same start-up function.
//
//   platform::RealClock clock;
//   platform::Application app(clock);
//   return app.run([](platform::Application& a) { /* register components */ });
//
// Tests drive it with a manual clock: start(), then advance the clock and step() frame by frame.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/CrashLog.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/MainLoop.h"
#include "platform/core/ProtectedStore.h"
#include "platform/core/Routine.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/Timers.h"
#include "platform/tween/Tween.h"

namespace platform {

enum class ShutdownKind { Quit, Restart };

class Application {
 public:
  using Startup = std::function<void(Application&)>;
  using PauseListener = std::function<void(bool paused)>;
  using ShutdownListener = std::function<void(ShutdownKind)>;

  // Files under the data path: the settings file, the key-value store, the protected store
  // (in a private folder) and the crash log.
  static constexpr const char* kSettingsFile = "settings.json";
  static constexpr const char* kKeyValueFile = "prefs.json";
  static constexpr const char* kProtectedFolder = "protected";
  static constexpr const char* kProtectedFile = "credentials.json";
  static constexpr const char* kCrashLogFile = "crash.log";

  // The clock must outlive the application. The data path defaults to the persistent one.
  explicit Application(const Clock& clock);
  Application(const Clock& clock, std::filesystem::path dataPath);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Starts the first session: loads the stores, builds a fresh loop and calls startup. A
  // start-up that throws is logged, recorded in the crash log and finishes the application
  // with exit code 1; start then returns false.
  bool start(Startup startup);
  // Runs one frame and then a quit or restart that was asked for. Returns false once the
  // application has finished.
  bool step();
  // start(), then frames paced to framesPerSecond (0: unpaced) until quit. Returns the exit code.
  int run(Startup startup, double framesPerSecond = 60.0);

  // Going to the background and coming back: listeners hear each change once, in the order
  // they were added.
  void pause();
  void resume();
  bool paused() const { return m_paused; }

  // Asked for during a frame, they happen when the frame ends; between frames, at the next
  // step(). A quit wins over a restart. Tear-down tells the shutdown listeners (newest first),
  // stops routines and timers and saves the settings and the key-value store.
  void quit(int exitCode = 0);
  void restart();
  bool finished() const { return m_finished; }
  int exitCode() const { return m_exitCode; }

  // Listeners belong to the session: a restart drops them. Handles are never 0.
  int addPauseListener(PauseListener listener);
  int addShutdownListener(ShutdownListener listener);
  bool removeListener(int handle);

  // The parts of the running session (valid from start() until the application finishes).
  MainLoop& loop() { return m_session->loop; }
  RoutineScheduler& routines() { return m_session->routines; }
  TimerService& timers() { return m_session->timers; }
  // The session's tweens, run by its loop after the framework and the application.
  tween::TweenManager& tweens() { return m_session->tweens; }
  SettingsStore& settings() { return m_session->settings; }
  KeyValueStore& keyValues() { return m_session->keyValues; }
  ProtectedStore& protectedStore() { return m_session->protectedStore; }
  bool hasSession() const { return m_session != nullptr; }
  // Real seconds from the current frame until the session's next timer, wait for seconds or
  // tween moment (the end of a delay, a loop that calls back, a sequence's next step) is due,
  // over every tween manager attached to a loop: how long a program that sleeps while its
  // screen stands still may sleep. None when nothing waits for a time.
  std::optional<double> secondsToNextDue() const;

  CrashLog& crashLog() { return m_crashLog; }
  const std::filesystem::path& dataPath() const { return m_dataPath; }

  // The application that is running (started and not finished), or null.
  static Application* current();

 private:
  struct Session {
    Session(const Clock& clock, const std::filesystem::path& dataPath);
    MainLoop loop;
    RoutineScheduler routines;
    TimerService timers;
    tween::TweenManager tweens;
    SettingsStore settings;
    KeyValueStore keyValues;
    ProtectedStore protectedStore;
  };
  enum class Pending { None, Restart, Quit };
  template <class F>
  struct Listener {
    int handle;
    F callback;
  };

  bool beginSession();
  void tearDown(ShutdownKind kind);
  void finish(int exitCode);
  void handlePending();

  const Clock& m_clock;
  std::filesystem::path m_dataPath;
  CrashLog m_crashLog;
  Startup m_startup;
  std::unique_ptr<Session> m_session;
  std::vector<Listener<PauseListener>> m_pauseListeners;
  std::vector<Listener<ShutdownListener>> m_shutdownListeners;
  int m_nextListener = 1;
  Pending m_pending = Pending::None;
  int m_pendingExitCode = 0;
  int m_exitCode = 0;
  bool m_paused = false;
  bool m_started = false;
  bool m_finished = false;
};

}  // namespace platform
