/*
 * Reads tab-separated text into a map from key to value text and converts a value to a number or
 * flag when it is asked for. Text given directly and text from a loaded asset both pass through
 * parse, which collects entries in a map of its own and merges them into m_values only once the
 * last line is accepted. The resource and event pointers come from the setters or from init, so
 * one of these has to run before loadConfig.
 */
#include "platform/framework/Config.h"

#include "platform/core/Log.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/Resource.h"

#include <cctype>
#include <charconv>
#include <system_error>

namespace platform {

namespace {

// The casts to unsigned char matter: std::isspace is undefined for negative char values, which
// UTF-8 bytes can be. The result is a view into the caller's text.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())) != 0) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())) != 0) s.remove_suffix(1);
  return s;
}

template <class T>
std::optional<T> parseNumber(std::string_view text) {
  text = trimmed(text);
  // std::from_chars takes a leading minus but no plus, so the plus is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be used up: "12x" stops at the x and gives none. So does "3000000000" as
  // an int, which is out of range.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

void LoadConfigSuccessEventArgs::Clear() {
  configAssetName.clear();
  userData.reset();
}

void LoadConfigFailureEventArgs::Clear() {
  configAssetName.clear();
  errorMessage.clear();
  userData.reset();
}

ConfigComponent::ConfigComponent() = default;
// Load callbacks hold a weak pointer to this flag and return once it is gone or false, so a load
// that ends later does not touch the destroyed component.
ConfigComponent::~ConfigComponent() { *m_alive = false; }

void ConfigComponent::init() {
  ComponentRegistry& registry = ComponentRegistry::global();
  // A pointer given through a setter wins over the registry; a component not registered by now
  // stays null.
  if (m_resources == nullptr) m_resources = registry.get<ResourceComponent>();
  if (m_events == nullptr) m_events = registry.get<EventComponent>();
}

void ConfigComponent::shutdown() { m_values.clear(); }

bool ConfigComponent::parse(std::string_view text, std::string& error) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::map<std::string, std::string, std::less<>> parsed;
  std::size_t lineNumber = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t end = text.find_first_of("\r\n", pos);
    const std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    ++lineNumber;
    if (end == std::string_view::npos) {
      pos = text.size() + 1;
    } else {
      pos = end + 1;
      // A "\r\n" pair ends one line, not two, which keeps lineNumber right in the error messages.
      if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    if (line.empty() || line.front() == '#') continue;
    // No trim characters are given, so spaces stay part of keys and values. A line of spaces alone
    // is not empty and fails with 1 cell.
    const std::vector<std::string_view> cells = splitDataRow(line, "\t", "");
    const std::string where = "config line " + std::to_string(lineNumber);
    if (cells.size() != 4) {
      error = where + " has " + std::to_string(cells.size()) + " cells, 4 are expected.";
      return false;
    }
    const std::string key(cells[1]);
    if (key.empty()) {
      error = where + " has no key.";
      return false;
    }
    // Checked against the keys already held and against this text's own, so the merge below moves
    // every entry across.
    if (m_values.count(key) != 0 || !parsed.emplace(key, std::string(cells[3])).second) {
      error = where + ": config '" + key + "' is already exist.";
      return false;
    }
  }
  m_values.merge(parsed);
  return true;
}

bool ConfigComponent::parseConfig(std::string_view text) {
  std::string error;
  if (parse(text, error)) return true;
  log::error("Can not parse config: " + error);
  return false;
}

void ConfigComponent::loadConfig(const std::string& configAssetName, int priority, UserData userData) {
  if (configAssetName.empty()) {
    log::warning("Config name is invalid.");
    return;
  }
  if (m_resources == nullptr) {
    log::error("Config '" + configAssetName + "' can not be loaded: there is no resource component.");
    return;
  }
  std::weak_ptr<bool> alive = m_alive;
  // Uses this, so the callbacks call it only after their alive check.
  auto fail = [this](const std::string& asset, const std::string& message, const UserData& user) {
    log::error("Load config '" + asset + "' failure: " + message);
    if (m_events == nullptr) return;
    auto e = ReferencePool::acquire<LoadConfigFailureEventArgs>();
    e->configAssetName = asset;
    e->errorMessage = message;
    e->userData = user;
    m_events->FireNow(this, std::move(e));
  };
  LoadAssetCallbacks callbacks;
  callbacks.success = [this, alive, fail](const std::string& asset, const AssetData& data, const UserData& user) {
    if (const auto held = alive.lock(); held == nullptr || !*held) return;
    std::string error;
    // The values are merged before the event is fired, so a handler of the success event can
    // already read them.
    if (!parse(data.text(), error)) {
      fail(asset, error, user);
      return;
    }
    if (m_events == nullptr) return;
    auto e = ReferencePool::acquire<LoadConfigSuccessEventArgs>();
    e->configAssetName = asset;
    e->userData = user;
    m_events->FireNow(this, std::move(e));
  };
  callbacks.failure = [alive, fail](const std::string& asset, const std::string& message, const UserData& user) {
    if (const auto held = alive.lock(); held == nullptr || !*held) return;
    fail(asset, message, user);
  };
  m_resources->loadAsset(configAssetName, priority, std::move(callbacks), std::move(userData));
}

std::optional<std::string> ConfigComponent::getString(std::string_view key) const {
  auto it = m_values.find(key);
  if (it == m_values.end()) return std::nullopt;
  return it->second;
}

std::optional<int> ConfigComponent::getInt(std::string_view key) const {
  auto text = getString(key);
  if (!text) return std::nullopt;
  // "42" gives 42; "1.5" leaves ".5" unread and gives none with a warning. An absent key has
  // returned above without one.
  auto value = parseNumber<int>(*text);
  if (!value) log::warning("Config '" + std::string(key) + "' is not an integer.");
  return value;
}

std::optional<float> ConfigComponent::getFloat(std::string_view key) const {
  auto text = getString(key);
  if (!text) return std::nullopt;
  auto value = parseNumber<float>(*text);
  if (!value) log::warning("Config '" + std::string(key) + "' is not a number.");
  return value;
}

std::optional<bool> ConfigComponent::getBool(std::string_view key) const {
  auto text = getString(key);
  if (!text) return std::nullopt;
  std::string v(trimmed(*text));
  for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (v == "true") return true;
  if (v == "false") return false;
  log::warning("Config '" + std::string(key) + "' is not true or false.");
  return std::nullopt;
}

bool ConfigComponent::removeConfig(std::string_view key) {
  auto it = m_values.find(key);
  if (it == m_values.end()) return false;
  m_values.erase(it);
  return true;
}

}  // namespace platform
