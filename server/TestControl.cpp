/*
 * Holds the faults that tests inject and the logs they read back, all in memory. A test sets a
 * fault under a path or file name, request handling takes it, which uses up one of its hits, and
 * toJson shows what is left. Each class guards its own state with one mutex that its public
 * methods lock. That mutex is not recursive, so those methods must not call one another.
 */
#include "server/TestControl.h"

namespace server {

namespace {
// Used in both directions, so a new Kind needs a row here; without one it cannot be set by name
// and is listed as "unknown".
constexpr std::pair<Fault::Kind, const char*> kKindNames[] = {
    {Fault::Kind::Delay, "delay"},        {Fault::Kind::Drop, "drop"},
    {Fault::Kind::HttpStatus, "http_status"}, {Fault::Kind::Garbage, "garbage"},
    {Fault::Kind::NoCommon, "no_common"}, {Fault::Kind::Result, "result"},
    {Fault::Kind::DropAnswer, "drop_answer"},
};
}  // namespace

std::optional<Fault::Kind> faultKindFromName(const std::string& name) {
  for (const auto& [kind, text] : kKindNames) {
    if (name == text) return kind;
  }
  return std::nullopt;
}

const char* faultKindName(Fault::Kind kind) {
  for (const auto& [k, text] : kKindNames) {
    if (k == kind) return text;
  }
  return "unknown";
}

void Faults::set(const std::string& routePath, const Fault& fault) {
  std::lock_guard lock(m_mutex);
  m_faults[routePath] = fault;
}

void Faults::clear() {
  std::lock_guard lock(m_mutex);
  m_faults.clear();
}

void Faults::clear(const std::string& routePath) {
  std::lock_guard lock(m_mutex);
  m_faults.erase(routePath);
}

std::optional<Fault> Faults::take(const std::string& routePath) {
  std::lock_guard lock(m_mutex);
  const auto it = m_faults.find(routePath);
  if (it == m_faults.end()) return std::nullopt;
  // Copied before the count drops, since erasing the entry invalidates the iterator. With
  // remaining 2, the first call returns a copy with 2 and leaves 1, the second returns a copy with
  // 1 and erases the entry, and the third finds none. Zero or a negative count is never lowered,
  // so such a fault hits until it is cleared.
  Fault fault = it->second;
  if (it->second.remaining > 0 && --it->second.remaining == 0) m_faults.erase(it);
  return fault;
}

nlohmann::json Faults::toJson() const {
  std::lock_guard lock(m_mutex);
  // Made an array explicitly, because a default json value is null and an empty list would then
  // not come out as [].
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [path, fault] : m_faults) {
    list.push_back({{"path", path},
                    {"kind", faultKindName(fault.kind)},
                    {"delay_ms", fault.delayMs},
                    {"status", fault.status},
                    {"result", fault.result},
                    {"times", fault.remaining < 0 ? 0 : fault.remaining}});
  }
  return {{"faults", list}};
}

void RequestLog::add(const std::string& path, std::int64_t atMs, nlohmann::json request) {
  std::lock_guard lock(m_mutex);
  // m_next is not reset by clear(), so seq keeps rising and a gap shows that entries were dropped.
  // With 2000 entries held, the next one pushes out the oldest.
  m_entries.push_back({{"seq", m_next++}, {"path", path}, {"at_ms", atMs}, {"request", std::move(request)}});
  while (m_entries.size() > kCapacity) m_entries.pop_front();
}

void RequestLog::clear() {
  std::lock_guard lock(m_mutex);
  m_entries.clear();
}

nlohmann::json RequestLog::toJson() const {
  std::lock_guard lock(m_mutex);
  nlohmann::json list = nlohmann::json::array();
  for (const auto& entry : m_entries) list.push_back(entry);
  return {{"requests", list}};
}

void PackageFaults::setCut(const std::string& file, std::int64_t afterBytes, std::int64_t times) {
  std::lock_guard lock(m_mutex);
  // Zero times is stored as -1, unlimited, because in a stored cut 0 means used up. Setting a cut
  // again replaces the old one and its count.
  m_cuts[file] = Cut{afterBytes, times == 0 ? -1 : times};
}

void PackageFaults::setContent(const std::string& file, std::string bytes) {
  std::lock_guard lock(m_mutex);
  m_contents[file] = std::move(bytes);
}

void PackageFaults::clear() {
  std::lock_guard lock(m_mutex);
  m_cuts.clear();
  m_contents.clear();
  m_requests.clear();
}

std::optional<std::int64_t> PackageFaults::takeCut(const std::string& file) {
  std::lock_guard lock(m_mutex);
  const auto it = m_cuts.find(file);
  // A used-up cut stays in the map with remaining 0, so toJson still lists it, whereas
  // Faults::take erases its entry. With times 2, two requests are cut and the third is not.
  if (it == m_cuts.end() || it->second.remaining == 0) return std::nullopt;
  if (it->second.remaining > 0) --it->second.remaining;
  return it->second.afterBytes;
}

std::optional<std::string> PackageFaults::content(const std::string& file) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_contents.find(file);
  if (it == m_contents.end()) return std::nullopt;
  // Returns a copy, usable after the lock is released. Replaced content is not counted down; it
  // stays until clear().
  return it->second;
}

void PackageFaults::logRequest(const std::string& file, const std::string& range) {
  std::lock_guard lock(m_mutex);
  m_requests.push_back(nlohmann::json{{"file", file}, {"range", range}});
  while (m_requests.size() > RequestLog::kCapacity) m_requests.pop_front();
}

nlohmann::json PackageFaults::toJson() const {
  std::lock_guard lock(m_mutex);
  nlohmann::json cuts = nlohmann::json::object();
  for (const auto& [file, cut] : m_cuts) cuts[file] = {{"after_bytes", cut.afterBytes}, {"remaining", cut.remaining}};
  nlohmann::json replaced = nlohmann::json::array();
  // Lists the size only: the bytes can be anything, and by default dumping a json string that is
  // not valid UTF-8 throws.
  for (const auto& [file, bytes] : m_contents) replaced.push_back({{"file", file}, {"size", bytes.size()}});
  nlohmann::json requests = nlohmann::json::array();
  for (const auto& request : m_requests) requests.push_back(request);
  return {{"cuts", cuts}, {"replaced", replaced}, {"requests", requests}};
}

}  // namespace server
