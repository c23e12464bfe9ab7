/*
 * Runs the program as a session that start() builds and step() advances one frame at a time. The
 * session owns the loop, routines, timers, tweens and stores, and a restart replaces the whole of
 * it while the Application object stays. quit() and restart() leave a request in m_pending, which
 * handlePending() carries out between frames. Whether by quit, restart or failed startup, a
 * session ends in tearDown(), and finish() then fixes the exit code when the program is over.
 */
#include "platform/core/Application.h"

#include <chrono>
#include <exception>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
Application* g_current = nullptr;

// Keeps an exception in one listener from stopping the listeners after it.
template <class F>
void guarded(const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log::error(std::string(what) + " failed: " + e.what());
  } catch (...) {
    log::error(std::string(what) + " failed with an unknown exception.");
  }
}
}  // namespace

Application::Session::Session(const Clock& clock, const fs::path& dataPath)
    : loop(clock),
      routines(loop),
      timers(loop),
      settings(dataPath / kSettingsFile),
      keyValues(dataPath / kKeyValueFile),
      protectedStore(dataPath / kProtectedFolder / kProtectedFile) {
  tweens.attach(loop);
}

Application::Application(const Clock& clock) : Application(clock, paths::persistentDataPath()) {}

// The crash log path is built from m_dataPath, since dataPath has been moved from; m_dataPath must
// therefore be declared before m_crashLog.
Application::Application(const Clock& clock, fs::path dataPath)
    : m_clock(clock), m_dataPath(std::move(dataPath)), m_crashLog(m_dataPath / kCrashLogFile) {}

Application::~Application() {
  // Done before g_current is cleared, so shutdown listeners can still call current().
  if (m_session) tearDown(ShutdownKind::Quit);
  if (g_current == this) g_current = nullptr;
}

// Takes the soonest of three sources: 5.0 s from the timers and 0.5 s from the tweens give 0.5.
// Empty without a session or when no source has a time.
std::optional<double> Application::secondsToNextDue() const {
  if (m_session == nullptr) return std::nullopt;
  std::optional<double> next = m_session->timers.secondsToNext();
  for (const std::optional<double>& left :
       {m_session->routines.secondsToNext(), tween::TweenManager::secondsToNextOfAll(m_session->loop.timeScale())})
    if (left && (!next || *left < *next)) next = left;
  return next;
}

Application* Application::current() { return g_current; }

bool Application::start(Startup startup) {
  if (m_started) {
    log::error("The application was started twice; the second start is ignored.");
    return false;
  }
  m_started = true;
  m_startup = std::move(startup);
  // Set ahead of beginSession(), so that the startup function can already use current().
  g_current = this;
  return beginSession();
}

bool Application::beginSession() {
  m_session = std::make_unique<Session>(m_clock, m_dataPath);
  m_session->settings.load();
  m_session->keyValues.load();
  m_session->protectedStore.load();
  if (!m_startup) return true;
  try {
    m_startup(*this);
    return true;
  } catch (const std::exception& e) {
    m_crashLog.recordStartupFailure(e.what());
  } catch (...) {
    m_crashLog.recordStartupFailure("unknown exception");
  }
  tearDown(ShutdownKind::Quit);
  finish(1);
  return false;
}

bool Application::step() {
  if (m_finished || !m_session) return false;
  // A request made between frames is served without running another frame.
  if (m_pending == Pending::None) m_session->loop.runFrame();
  handlePending();
  return !m_finished;
}

int Application::run(Startup startup, double framesPerSecond) {
  if (!start(std::move(startup))) return m_exitCode;
  using SteadyClock = std::chrono::steady_clock;
  const auto frameLength = framesPerSecond > 0.0
                               ? std::chrono::duration_cast<SteadyClock::duration>(
                                     std::chrono::duration<double>(1.0 / framesPerSecond))
                               : SteadyClock::duration::zero();
  auto next = SteadyClock::now();
  while (step()) {
    if (frameLength == SteadyClock::duration::zero()) continue;
    // Counted from the planned time, so small oversleeps do not add up. At 50 frames per second a
    // first frame lasting 50 ms has missed its 20 ms mark; the next mark is then 70 ms, not 40.
    next += frameLength;
    const auto now = SteadyClock::now();
    if (next > now) {
      std::this_thread::sleep_until(next);
    } else {
      next = now;  // late: do not rush to catch up
    }
  }
  return m_exitCode;
}

void Application::pause() {
  if (m_paused) return;
  m_paused = true;
  // A copy, so a callback can add or remove listeners without disturbing the loop; one removed
  // meanwhile is still called this time.
  const auto listeners = m_pauseListeners;
  for (const auto& l : listeners) guarded("A pause listener", [&] { l.callback(true); });
}

void Application::resume() {
  if (!m_paused) return;
  m_paused = false;
  const auto listeners = m_pauseListeners;
  for (const auto& l : listeners) guarded("A resume listener", [&] { l.callback(false); });
}

void Application::quit(int exitCode) {
  m_pending = Pending::Quit;
  m_pendingExitCode = exitCode;
}

void Application::restart() {
  // A pending quit stays in force, while quit() does replace a pending restart.
  if (m_pending == Pending::None) m_pending = Pending::Restart;
}

int Application::addPauseListener(PauseListener listener) {
  const int handle = m_nextListener++;
  m_pauseListeners.push_back({handle, std::move(listener)});
  return handle;
}

int Application::addShutdownListener(ShutdownListener listener) {
  const int handle = m_nextListener++;
  m_shutdownListeners.push_back({handle, std::move(listener)});
  return handle;
}

bool Application::removeListener(int handle) {
  auto drop = [handle](auto& list) {
    return std::erase_if(list, [handle](const auto& l) { return l.handle == handle; }) != 0;
  };
  return drop(m_pauseListeners) || drop(m_shutdownListeners);
}

void Application::handlePending() {
  if (m_session && m_session->loop.inFrame()) return;  // at the end of the frame
  // Cleared before acting, so a quit asked for by the new session's startup stays pending for the
  // next step.
  const Pending pending = std::exchange(m_pending, Pending::None);
  if (pending == Pending::Quit) {
    tearDown(ShutdownKind::Quit);
    finish(m_pendingExitCode);
  } else if (pending == Pending::Restart) {
    log::info("Restarting the application.");
    tearDown(ShutdownKind::Restart);
    beginSession();
  }
}

void Application::tearDown(ShutdownKind kind) {
  if (!m_session) return;
  // Newest first: what started last may depend on what started before it.
  while (!m_shutdownListeners.empty()) {
    Listener<ShutdownListener> l = std::move(m_shutdownListeners.back());
    // Taken off before the call, so the callback may change the list; a listener it adds is called
    // in this loop too.
    m_shutdownListeners.pop_back();
    guarded("A shutdown listener", [&] { l.callback(kind); });
  }
  m_pauseListeners.clear();
  m_session->routines.stopEverything();
  m_session->timers.cancelEverything();
  m_session->tweens.killAll();
  // Saved after the listeners have run, so that their last changes are written as well.
  if (m_session->settings.dirty()) m_session->settings.save();
  if (m_session->keyValues.dirty()) m_session->keyValues.save();
  m_session.reset();
}

void Application::finish(int exitCode) {
  m_finished = true;
  m_exitCode = exitCode;
  if (g_current == this) g_current = nullptr;
}

}  // namespace platform
