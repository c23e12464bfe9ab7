#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace platform::log {

namespace {
struct State {
  std::mutex mutex;
  std::map<int, Sink> sinks;
  int nextHandle = 1;
};
State& state() {
  static State s;
  return s;
}
std::atomic<int> g_minimum{static_cast<int>(Level::Info)};
std::atomic<bool> g_console{true};
}  // namespace

const char* levelName(Level level) {
  switch (level) {
    case Level::Debug: return "debug";
    case Level::Info: return "info";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
  }
  return "?";
}

void write(Level level, std::string_view message) {
  if (static_cast<int>(level) < g_minimum.load(std::memory_order_relaxed)) return;
  State& s = state();
  std::map<int, Sink> sinks;
  {
    std::lock_guard lock(s.mutex);
    sinks = s.sinks;
  }
  if (g_console.load(std::memory_order_relaxed)) {
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()),
                 message.data());
  }
  for (auto& [handle, sink] : sinks) sink(level, message);
}

void setMinimumLevel(Level level) { g_minimum.store(static_cast<int>(level)); }
Level minimumLevel() { return static_cast<Level>(g_minimum.load()); }
void setConsoleEnabled(bool enabled) { g_console.store(enabled); }

int addSink(Sink sink) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  const int handle = s.nextHandle++;
  s.sinks.emplace(handle, std::move(sink));
  return handle;
}

void removeSink(int handle) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(handle);
}

Capture::Capture()
    : m_handle(addSink([this](Level level, std::string_view message) {
        m_text.append(levelName(level)).append(": ").append(message).push_back('\n');
        ++m_counts[static_cast<int>(level)];
      })) {}

Capture::~Capture() { removeSink(m_handle); }

int Capture::count(Level level) const { return m_counts[static_cast<int>(level)]; }

}  // namespace platform::log
