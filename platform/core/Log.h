// The log: info, warning and error lines (and debug lines in a debuggable build), written to
// standard error and to every added sink (the crash reporter's log is one).
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace platform::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3 };

using Sink = std::function<void(Level, std::string_view)>;

void write(Level level, std::string_view message);
inline void debug(std::string_view message) { write(Level::Debug, message); }
inline void info(std::string_view message) { write(Level::Info, message); }
inline void warning(std::string_view message) { write(Level::Warning, message); }
inline void error(std::string_view message) { write(Level::Error, message); }

// Lines below this level are dropped (default: Info; Debug only when asked for).
void setMinimumLevel(Level level);
Level minimumLevel();
// Standard error output can be silenced (tests); sinks still receive every line.
void setConsoleEnabled(bool enabled);

// Adds a sink and returns its handle for removeSink.
int addSink(Sink sink);
void removeSink(int handle);

const char* levelName(Level level);

// A message as standard error shows it: without the rich-text tags (<color=red>, </b>, ...) that
// some messages carry for on-screen display; other angle brackets stay.
std::string withoutMarkup(std::string_view message);

// Collects every line written while it lives: for tests that read the log. Lines may arrive
// from any thread. It sees the lines of a debuggable build (info and up, and debug when the
// minimum level allows it) also where the build restricts the log to errors.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;
  std::string text() const;
  bool contains(std::string_view needle) const;
  int count(Level level) const;
  void clear();

 private:
  mutable std::mutex m_mutex;
  std::string m_text;
  int m_counts[4] = {0, 0, 0, 0};
  int m_handle;
};

}  // namespace platform::log
