// The key the protected store is encrypted with, kept where the desktop guards it: the secret
// service of the session (the desktop's keyring) when one answers, else a key file readable only
// by the user (mode 0600 in a folder of mode 0700) under the configuration folder
// ($XDG_CONFIG_HOME/quorvel, else ~/.config/quorvel), apart from the reader's data.
//
//   std::string error;
//   std::optional<platform::StoreKey> key = platform::StoreKeySource::standard().key({}, error);
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class StoreKeyPlace { SecretService, KeyFile };

// How a place is named in the store's file, and back.
std::string_view storeKeyPlaceName(StoreKeyPlace place);
std::optional<StoreKeyPlace> storeKeyPlaceFromName(std::string_view name);

struct StoreKey {
  StoreKeyPlace place = StoreKeyPlace::KeyFile;
  std::array<std::uint8_t, 32> bytes{};
};

class StoreKeySource {
 public:
  virtual ~StoreKeySource() = default;
  // The key kept at the wanted place (made there the first time it is asked for); without a
  // wanted place, that of the secret service when one answers, else that of the key file. None,
  // with an error, when the place cannot give one.
  virtual std::optional<StoreKey> key(std::optional<StoreKeyPlace> wanted, std::string& error) = 0;

  // The desktop's places, each asked once per process.
  static StoreKeySource& standard();
};

// Only a key file at the given path (tests, and the fallback of the standard source).
class KeyFileSource final : public StoreKeySource {
 public:
  explicit KeyFileSource(std::filesystem::path file) : m_file(std::move(file)) {}
  std::optional<StoreKey> key(std::optional<StoreKeyPlace> wanted, std::string& error) override;
  const std::filesystem::path& file() const { return m_file; }

 private:
  std::filesystem::path m_file;
  std::optional<StoreKey> m_key;
};

// Reads the key file, or makes it when it is missing (two processes making it at once agree on
// one key). A file that others can read is made private again, with a warning.
std::optional<StoreKey> readOrMakeKeyFile(const std::filesystem::path& file, std::string& error);

}  // namespace platform
