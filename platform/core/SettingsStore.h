// The framework's settings file: typed values by key (truth values, integers, floats, texts and
// JSON objects), kept in memory and written to the file by save().
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/JsonFileStore.h"

namespace platform {

class SettingsStore final : public JsonFileStore {
 public:
  explicit SettingsStore(std::filesystem::path file);

  // A getter gives the default when the key is absent or holds another type (the latter is
  // logged as a warning). Setters replace any value of the key.
  bool getBool(std::string_view key, bool fallback = false) const;
  void setBool(std::string_view key, bool value);
  int getInt(std::string_view key, int fallback = 0) const;
  void setInt(std::string_view key, int value);
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  void setFloat(std::string_view key, float value);
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  void setString(std::string_view key, std::string_view value);

  // Objects are stored as JSON values.
  std::optional<nlohmann::json> getObject(std::string_view key) const;
  void setObject(std::string_view key, nlohmann::json value);
  // Typed forms over the conversions of the JSON library; a value that does not convert gives
  // nothing.
  template <class T>
  std::optional<T> getObjectAs(std::string_view key) const {
    std::optional<nlohmann::json> value = getObject(key);
    if (!value) return std::nullopt;
    try {
      return value->get<T>();
    } catch (const nlohmann::json::exception&) {
      return std::nullopt;
    }
  }

  bool save() { return JsonFileStore::save(); }
};

}  // namespace platform
