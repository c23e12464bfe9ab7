#include "platform/core/Log.h"
#include "platform/core/LogText.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace platform::log {

namespace {
// One lock for the whole of a write: a sink is never called after removeSink has returned, and
// lines from several threads do not interleave. It is recursive so that a sink may log.
struct State {
  std::recursive_mutex mutex;
  std::map<int, Sink> sinks;
  // The sinks of captures (see Capture), by handle: they see what a debuggable build writes.
  std::map<int, Sink> captures;
  int nextHandle = 1;
};
State& state() {
  static State s;
  return s;
}
std::atomic<int> g_minimum{static_cast<int>(Level::Info)};
std::atomic<bool> g_console{true};
std::atomic<int> g_captures{0};

int addCaptureSink(Sink sink) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  const int handle = s.nextHandle++;
  s.captures.emplace(handle, std::move(sink));
  g_captures.fetch_add(1);
  return handle;
}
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
  const bool shown = static_cast<int>(level) >= g_minimum.load(std::memory_order_relaxed);
  // A capture reads the lines a debuggable build writes (info and up, debug when asked for), also
  // where the build restricts its own log to errors: what a test reads does not depend on it.
  const bool captured = g_captures.load(std::memory_order_relaxed) > 0 &&
                        (shown || static_cast<int>(level) >= static_cast<int>(Level::Info));
  if (!shown && !captured) return;
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (shown && g_console.load(std::memory_order_relaxed)) {
    const std::string plain = withoutMarkup(message);
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(plain.size()), plain.data());
  }
  // Copies, so that a sink may add or remove sinks; a sink removed meanwhile is skipped.
  if (shown) {
    const std::map<int, Sink> sinks = s.sinks;
    for (const auto& [handle, sink] : sinks) {
      if (s.sinks.count(handle) != 0) sink(level, message);
    }
  }
  if (captured) {
    const std::map<int, Sink> captures = s.captures;
    for (const auto& [handle, sink] : captures) {
      if (s.captures.count(handle) != 0) sink(level, message);
    }
  }
}

std::string printable(std::string_view text, std::size_t maxLength) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == maxLength) {
      out += "...";
      break;
    }
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

std::string withoutMarkup(std::string_view message) {
  // The tags of rich-text labels, which some messages carry for an on-screen console.
  static constexpr std::string_view kTags[] = {"b",      "i",     "u",      "s",         "color", "size",
                                               "material", "quad", "sprite", "font",      "mark",  "sup",
                                               "sub",    "align", "alpha",  "link",      "nobr",  "noparse",
                                               "style",  "indent", "voffset", "lowercase", "uppercase"};
  std::string out;
  out.reserve(message.size());
  std::size_t i = 0;
  while (i < message.size()) {
    if (message[i] == '<') {
      const std::size_t close = message.find('>', i + 1);
      if (close != std::string_view::npos) {
        std::string_view inside = message.substr(i + 1, close - i - 1);
        if (!inside.empty() && inside.front() == '/') inside.remove_prefix(1);
        const std::size_t equals = inside.find('=');
        const std::string_view name = inside.substr(0, equals);
        const bool plainName = equals != std::string_view::npos || inside.find_first_of(" <") == std::string_view::npos;
        bool known = false;
        for (std::string_view tag : kTags) known = known || tag == name;
        if (known && plainName) {
          i = close + 1;
          continue;
        }
      }
    }
    out += message[i++];
  }
  return out;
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
  if (s.captures.erase(handle) != 0) g_captures.fetch_sub(1);
}

Capture::Capture()
    : m_handle(addCaptureSink([this](Level level, std::string_view message) {
        std::lock_guard lock(m_mutex);
        m_text.append(levelName(level)).append(": ").append(message).push_back('\n');
        ++m_counts[static_cast<int>(level)];
      })) {}

Capture::~Capture() { removeSink(m_handle); }

std::string Capture::text() const {
  std::lock_guard lock(m_mutex);
  return m_text;
}

bool Capture::contains(std::string_view needle) const {
  std::lock_guard lock(m_mutex);
  return m_text.find(needle) != std::string::npos;
}

int Capture::count(Level level) const {
  std::lock_guard lock(m_mutex);
  return m_counts[static_cast<int>(level)];
}

void Capture::clear() {
  std::lock_guard lock(m_mutex);
  m_text.clear();
  for (int& c : m_counts) c = 0;
}

}  // namespace platform::log
