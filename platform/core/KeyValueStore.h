// The engine's key-value store of the device: integers, floats and texts by key, persisted on
// save().
#pragma once

#include <string>
#include <string_view>

#include "platform/core/JsonFileStore.h"

namespace platform {

class KeyValueStore final : public JsonFileStore {
 public:
  explicit KeyValueStore(std::filesystem::path file);

  // A getter gives the default when the key is absent or holds another type.
  int getInt(std::string_view key, int fallback = 0) const;
  void setInt(std::string_view key, int value);
  float getFloat(std::string_view key, float fallback = 0.0f) const;
  void setFloat(std::string_view key, float value);
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  void setString(std::string_view key, std::string_view value);

  bool deleteKey(std::string_view key) { return removeKey(key); }
  void deleteAll() { removeAll(); }
};

}  // namespace platform
