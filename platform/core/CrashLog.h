// The crash reporter's log: a log sink that keeps every warning and error line, and the
// start-up failures reported to it, in a file under the persistent data path and in memory.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class CrashLog {
 public:
  // A file above kRotateBytes at start is renamed to file + ".old" (replacing an older one).
  static constexpr std::size_t kRotateBytes = 1 << 20;

  // Lines are appended to the file (its folder is created); the last memoryLines stay in
  // memory. The sink is added at once and removed by the destructor.
  explicit CrashLog(std::filesystem::path file, std::size_t memoryLines = 1000);
  ~CrashLog();
  CrashLog(const CrashLog&) = delete;
  CrashLog& operator=(const CrashLog&) = delete;

  // Records a failure of start-up; it is also written to the log as an error.
  void recordStartupFailure(std::string_view message);
  // Records a handled exception the application reports; also written to the log as an error.
  void recordException(std::string_view message);
  // The user the following reports belong to (recorded as a line of its own); empty: nobody.
  void setUserId(std::string userId);
  std::string userId() const;

  // Lines in memory, oldest first, as "error: ...", "warning: ...", "start-up failure: ...",
  // "exception: ..." or "user: ...".
  std::vector<std::string> lines() const;
  bool contains(std::string_view needle) const;
  const std::filesystem::path& file() const { return m_file; }
  // False once a line could not be written to the file (it is still kept in memory).
  bool fileWritable() const;

 private:
  void append(std::string_view kind, std::string_view message);

  std::filesystem::path m_file;
  std::size_t m_memoryLines;
  mutable std::mutex m_mutex;
  std::deque<std::string> m_lines;
  bool m_fileWritable = true;
  std::string m_userId;
  int m_sink = 0;
};

}  // namespace platform
