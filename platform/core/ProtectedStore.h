// The protected store: secret texts (the server token, passwords), encrypted at rest
// (AES-256-GCM) with a key the desktop guards (see StoreKey.h), in a file only the user can read
// (mode 0600 in a folder of mode 0700). The file names where its key is kept, never the key.
// A plain store of an earlier version is read once and written encrypted at once. A file that
// cannot be decrypted (damaged, or its key is gone) reads as a corrupt store, unless the sealed
// copy of the last good file kept beside it ("credentials.json.previous") opens: its values are
// then read instead. Every change is written at once, to the file and then to its copy. Values
// are never logged.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/JsonFileStore.h"
#include "platform/core/StoreKey.h"

namespace platform {

class ProtectedStore final : public JsonFileStore {
 public:
  static constexpr unsigned kFileMode = 0600;
  static constexpr unsigned kFolderMode = 0700;

  // The file's folder is made private (0700) when the store is written. Keys come from the
  // given source (the desktop's standard one when none is given).
  explicit ProtectedStore(std::filesystem::path file, StoreKeySource* keys = nullptr);

  std::optional<std::string> get(std::string_view key) const;
  // Stores and writes the file; returns false when it could not be written (the value is then
  // held in memory only).
  bool set(std::string_view key, std::string_view value);
  // Removes and writes the file; false when the key was absent or the write failed.
  bool remove(std::string_view key);

  // Where the key of the file last read or written is kept (none before either).
  std::optional<StoreKeyPlace> keyPlace() const { return m_place; }

 protected:
  bool prepareFolder(std::string& error) override;
  void checkFile() override;
  bool decodeFile(const std::string& text, nlohmann::json& values) override;
  bool encodeFile(const nlohmann::json& values, std::string& text, std::string& error) override;

 private:
  StoreKeySource& m_keys;
  std::optional<StoreKeyPlace> m_place;
  bool m_readPlain = false;
};

}  // namespace platform
