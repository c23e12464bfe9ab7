// The protected store: secret texts (the server token, passwords) in a file only the user can
// read (mode 0600 in a folder of mode 0700). Every change is written at once. Values are never
// logged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/JsonFileStore.h"

namespace platform {

class ProtectedStore final : public JsonFileStore {
 public:
  static constexpr unsigned kFileMode = 0600;
  static constexpr unsigned kFolderMode = 0700;

  // The file's folder is made private (0700) when the store is written.
  explicit ProtectedStore(std::filesystem::path file);

  std::optional<std::string> get(std::string_view key) const;
  // Stores and writes the file; returns false when it could not be written (the value is then
  // held in memory only).
  bool set(std::string_view key, std::string_view value);
  // Removes and writes the file; false when the key was absent or the write failed.
  bool remove(std::string_view key);

 protected:
  bool prepareFolder(std::string& error) override;
  void checkFile() override;
};

}  // namespace platform
