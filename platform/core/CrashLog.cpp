/*
 * Keeps warnings and errors in memory and in a file. The constructor prepares the file and then
 * adds a log sink; the sink, the two record calls and setUserId all end in append, which stores
 * and writes a line under one mutex. The destructor removes the sink, which holds a pointer to
 * this object.
 */
#include "platform/core/CrashLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/core/Files.h"
#include "platform/core/Log.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
// Set while a start-up failure is echoed to the log, so that the sink does not record it twice.
thread_local const CrashLog* t_echoing = nullptr;

std::string utcStamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}
}  // namespace

CrashLog::CrashLog(fs::path file, std::size_t memoryLines)
    : m_file(std::move(file)), m_memoryLines(memoryLines == 0 ? 1 : memoryLines) {
  std::string error;
  if (m_file.has_parent_path() && !files::ensureFolder(m_file.parent_path(), error)) {
    m_fileWritable = false;
  }
  std::error_code ec;
  // When file_size fails, as for a file that does not exist yet, it returns the largest possible
  // number, so the size counts only if ec is clear.
  if (fs::file_size(m_file, ec) > kRotateBytes && !ec) {
    fs::rename(m_file, m_file.string() + ".old", ec);
  }
  m_sink = log::addSink([this](log::Level level, std::string_view message) {
    if (t_echoing == this) return;
    if (level == log::Level::Error || level == log::Level::Warning) {
      append(log::levelName(level), message);
    }
  });
}

CrashLog::~CrashLog() { log::removeSink(m_sink); }

void CrashLog::recordStartupFailure(std::string_view message) {
  append("start-up failure", message);
  // The mark is per thread: errors that other threads log during the echo are still recorded.
  t_echoing = this;
  log::error("Start-up failure: " + std::string(message));
  t_echoing = nullptr;
}

void CrashLog::recordException(std::string_view message) {
  append("exception", message);
  t_echoing = this;
  log::error("Exception: " + std::string(message));
  t_echoing = nullptr;
}

void CrashLog::setUserId(std::string userId) {
  {
    // The lock ends with this block because append takes the same mutex, which is not recursive.
    std::lock_guard lock(m_mutex);
    if (m_userId == userId) return;
    m_userId = userId;
  }
  append("user", userId);
}

std::string CrashLog::userId() const {
  std::lock_guard lock(m_mutex);
  return m_userId;
}

void CrashLog::append(std::string_view kind, std::string_view message) {
  std::string line;
  line.append(kind).append(": ").append(message);
  // Held through the file write as well, so that the file gets the lines in the same order as
  // memory.
  std::lock_guard lock(m_mutex);
  m_lines.push_back(line);
  while (m_lines.size() > m_memoryLines) m_lines.pop_front();

  // Never logs its own failures: that would come back here.
  const std::string record = utcStamp() + " " + line + "\n";
  // Opened for each record and written without a buffer in the process, so a written line is with
  // the system before append returns, even if the process dies next.
  const int fd = ::open(m_file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    m_fileWritable = false;
    return;
  }
  std::size_t written = 0;
  while (written < record.size()) {
    // A write may take only part of the record; the loop goes on from there.
    const ssize_t n = ::write(fd, record.data() + written, record.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      m_fileWritable = false;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  ::close(fd);
}

std::vector<std::string> CrashLog::lines() const {
  std::lock_guard lock(m_mutex);
  return {m_lines.begin(), m_lines.end()};
}

bool CrashLog::contains(std::string_view needle) const {
  std::lock_guard lock(m_mutex);
  for (const std::string& line : m_lines) {
    if (line.find(needle) != std::string::npos) return true;
  }
  return false;
}

bool CrashLog::fileWritable() const {
  std::lock_guard lock(m_mutex);
  return m_fileWritable;
}

}  // namespace platform
