#include "server/TestControl.h"

namespace server {

namespace {
constexpr std::pair<Fault::Kind, const char*> kKindNames[] = {
    {Fault::Kind::Delay, "delay"},        {Fault::Kind::Drop, "drop"},
    {Fault::Kind::HttpStatus, "http_status"}, {Fault::Kind::Garbage, "garbage"},
    {Fault::Kind::NoCommon, "no_common"}, {Fault::Kind::Result, "result"},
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
  Fault fault = it->second;
  if (it->second.remaining > 0 && --it->second.remaining == 0) m_faults.erase(it);
  return fault;
}

nlohmann::json Faults::toJson() const {
  std::lock_guard lock(m_mutex);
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

}  // namespace server
