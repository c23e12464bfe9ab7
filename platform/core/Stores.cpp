#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/Files.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/Log.h"
#include "platform/core/ProtectedStore.h"
#include "platform/core/SettingsStore.h"

namespace platform {

namespace {
constexpr unsigned kPlainFileMode = 0644;

void warnType(const std::string& store, std::string_view key, const char* wanted) {
  log::warning("The " + store + " value of \"" + std::string(key) + "\" is not " + wanted +
               "; the default is used.");
}

std::optional<int> asInt(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto v = value.get<std::uint64_t>();
      if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        return static_cast<int>(v);
      }
      return std::nullopt;
    }
    const auto v = value.get<std::int64_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
      return static_cast<int>(v);
    }
  }
  return std::nullopt;
}

// A number that a float can hold; one beyond its range is not a float value.
std::optional<float> asFloat(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  const double v = value.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
    return std::nullopt;
  }
  return static_cast<float>(v);
}
}  // namespace

// --- Settings ---------------------------------------------------------------------------------

SettingsStore::SettingsStore(std::filesystem::path file)
    : JsonFileStore("settings", std::move(file), kPlainFileMode) {}

bool SettingsStore::getBool(std::string_view key, bool fallback) const {
  const nlohmann::json* value = find(key);
  if (value == nullptr) return fallback;
  if (value->is_boolean()) return value->get<bool>();
  warnType(name(), key, "a truth value");
  return fallback;
}

void SettingsStore::setBool(std::string_view key, bool value) { put(key, value); }

int SettingsStore::getInt(std::string_view key, int fallback) const {
  const nlohmann::json* value = find(key);
  if (value == nullptr) return fallback;
  if (auto v = asInt(*value)) return *v;
  warnType(name(), key, "an integer");
  return fallback;
}

void SettingsStore::setInt(std::string_view key, int value) { put(key, value); }

float SettingsStore::getFloat(std::string_view key, float fallback) const {
  const nlohmann::json* value = find(key);
  if (value == nullptr) return fallback;
  if (auto v = asFloat(*value)) return *v;
  warnType(name(), key, "a number");
  return fallback;
}

void SettingsStore::setFloat(std::string_view key, float value) { put(key, value); }

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
  const nlohmann::json* value = find(key);
  if (value == nullptr) return std::string(fallback);
  if (value->is_string()) return value->get<std::string>();
  warnType(name(), key, "a text");
  return std::string(fallback);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
  put(key, std::string(value));
}

std::optional<nlohmann::json> SettingsStore::getObject(std::string_view key) const {
  const nlohmann::json* value = find(key);
  if (value == nullptr) return std::nullopt;
  return *value;
}

void SettingsStore::setObject(std::string_view key, nlohmann::json value) {
  put(key, std::move(value));
}

// --- Key-value store --------------------------------------------------------------------------

KeyValueStore::KeyValueStore(std::filesystem::path file)
    : JsonFileStore("key-value store", std::move(file), kPlainFileMode) {}

int KeyValueStore::getInt(std::string_view key, int fallback) const {
  const nlohmann::json* value = find(key);
  if (value == nullptr) return fallback;
  if (auto v = asInt(*value)) return *v;
  warnType(name(), key, "an integer");
  return fallback;
}

void KeyValueStore::setInt(std::string_view key, int value) { put(key, value); }

float KeyValueStore::getFloat(std::string_view key, float fallback) const {
  const nlohmann::json* value = find(key);
  if (value == nullptr) return fallback;
  if (value->is_number_float()) {
    if (auto v = asFloat(*value)) return *v;
  }
  warnType(name(), key, "a float");
  return fallback;
}

void KeyValueStore::setFloat(std::string_view key, float value) { put(key, value); }

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
  const nlohmann::json* value = find(key);
  if (value == nullptr) return std::string(fallback);
  if (value->is_string()) return value->get<std::string>();
  warnType(name(), key, "a text");
  return std::string(fallback);
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
  put(key, std::string(value));
}

// --- Protected store --------------------------------------------------------------------------

ProtectedStore::ProtectedStore(std::filesystem::path file)
    : JsonFileStore("protected store", std::move(file), kFileMode) {}

std::optional<std::string> ProtectedStore::get(std::string_view key) const {
  const nlohmann::json* value = find(key);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

bool ProtectedStore::set(std::string_view key, std::string_view value) {
  put(key, std::string(value));
  return save();
}

bool ProtectedStore::remove(std::string_view key) { return removeKey(key) && save(); }

bool ProtectedStore::prepareFolder(std::string& error) {
  if (!file().has_parent_path()) return true;
  return files::ensurePrivateFolder(file().parent_path(), kFolderMode, error);
}

void ProtectedStore::checkFile() {
  // Reading changes nothing (the data folder may be read-only): a file or folder that others
  // can reach is reported, and the next write replaces the file with a private one in a private
  // folder. Its values stay in use: refusing them would sign the reader out without taking back
  // what was exposed.
  struct stat info {};
  if (::stat(file().c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
    log::warning("The protected store " + file().string() +
                 " is readable by others; it is written privately again at the next change.");
  }
  if (file().has_parent_path() && ::stat(file().parent_path().c_str(), &info) == 0 &&
      (info.st_mode & 077) != 0) {
    log::warning("The protected store's folder " + file().parent_path().string() +
                 " is open to others; it is made private at the next change.");
  }
}

}  // namespace platform
