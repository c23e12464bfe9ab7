/*
 * Finds or creates the 32-byte key of the protected store. The standard source asks the secret
 * service first, when a session bus is there, and turns to a key file only if the caller did not
 * insist on the service. Both places hold the key as hexadecimal text, and both make a random one
 * when they hold none. A damaged key is reported and left as it is, because data encrypted with it
 * could not be read with a new one. Results are cached in the source objects, so later calls
 * return the same key.
 */
#include "platform/core/StoreKey.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <libsecret/secret.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kKeyFileName = "protected-store.key";
constexpr const char* kSecretAttribute = "purpose";
constexpr const char* kSecretPurpose = "protected-store-key";

std::string toHex(const std::array<std::uint8_t, 32>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 15]);
  }
  return text;
}

// Accepts exactly 64 digits of either case after trimming line ends and spaces, as the key file
// ends in a newline. The pair "3f" gives 3 * 16 + 15 = 63. Any other length or character yields
// nothing, never a partly filled key.
std::optional<std::array<std::uint8_t, 32>> fromHex(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  std::array<std::uint8_t, 32> bytes{};
  if (text.size() != bytes.size() * 2) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int hi = digit(text[2 * i]);
    const int lo = digit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return bytes;
}

bool randomKey(std::array<std::uint8_t, 32>& bytes) {
  return RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) == 1;
}

// A session bus is what the secret service answers on; without one nothing is asked (asking
// would only start a bus of its own or wait for one).
bool sessionBusKnown() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return true;
  // Without the variable, a socket named bus in the runtime folder also counts as a session bus. A
  // relative runtime path is ignored.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime != '/') return false;
  struct stat info {};
  return ::stat((fs::path(runtime) / "bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

const SecretSchema& secretSchema() {
  static const SecretSchema schema = [] {
    // Zero-initialising the schema matters: the entry after the last named attribute has a null
    // name, which ends the list.
    SecretSchema s{};
    s.name = "org.quorvel.ProtectedStore";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0].name = kSecretAttribute;
    s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
    return s;
  }();
  return schema;
}

// Takes ownership of the error and frees it. Null is allowed, since storing can return FALSE
// without setting an error.
std::string takeError(GError* error) {
  std::string text = error != nullptr && error->message != nullptr ? error->message : "unknown error";
  if (error != nullptr) g_error_free(error);
  return text;
}

// The key held by the secret service, stored there the first time.
std::optional<StoreKey> secretServiceKey(std::string& error) {
  if (!sessionBusKnown()) {
    error = "no session bus for the secret service";
    return std::nullopt;
  }
  GError* failure = nullptr;
  gchar* stored = secret_password_lookup_sync(&secretSchema(), nullptr, &failure, kSecretAttribute, kSecretPurpose,
                                              static_cast<const char*>(nullptr));
  // A failed lookup must be told apart from an empty one. Both return null, but only the empty one
  // may lead to a new key; after a failure an existing key might be replaced.
  if (failure != nullptr) {
    error = "the secret service did not answer: " + takeError(failure);
    return std::nullopt;
  }
  StoreKey key;
  key.place = StoreKeyPlace::SecretService;
  if (stored != nullptr) {
    const auto bytes = fromHex(stored);
    secret_password_free(stored);
    if (!bytes) {
      error = "the secret service holds a damaged key";
      return std::nullopt;
    }
    key.bytes = *bytes;
    return key;
  }
  if (!randomKey(key.bytes)) {
    error = "no random bytes for a new key";
    return std::nullopt;
  }
  const std::string hex = toHex(key.bytes);
  // The key is handed out only once the service has confirmed it. Otherwise data could be
  // encrypted with a key that is lost when the process ends.
  const gboolean saved =
      secret_password_store_sync(&secretSchema(), SECRET_COLLECTION_DEFAULT, "Quorvel protected store key", hex.c_str(),
                                 nullptr, &failure, kSecretAttribute, kSecretPurpose, static_cast<const char*>(nullptr));
  if (failure != nullptr || saved == FALSE) {
    error = "the secret service did not keep the key: " + takeError(failure);
    return std::nullopt;
  }
  return key;
}

class StandardSource final : public StoreKeySource {
 public:
  std::optional<StoreKey> key(std::optional<StoreKeyPlace> wanted, std::string& error) override {
    // Held through the lookup and the making of a key, so that threads asking at the same time
    // wait for one result instead of each creating a key.
    std::lock_guard lock(m_mutex);
    if (!wanted || *wanted == StoreKeyPlace::SecretService) {
      if (!m_secretAsked) {
        // Set before asking, so a failure is remembered too: the service is not asked again in
        // this process, and later calls get the stored reason.
        m_secretAsked = true;
        std::string why;
        m_secret = secretServiceKey(why);
        if (!m_secret) {
          m_secretError = why;
          log::info("The protected store's key is kept in a key file: " + why + ".");
        }
      }
      if (m_secret) return m_secret;
      // A caller that names the service gets an error rather than the key file's key, which could
      // not decrypt what the service's key encrypted.
      if (wanted) {
        error = m_secretError;
        return std::nullopt;
      }
    }
    const fs::path folder = paths::configPath();
    if (folder.empty()) {
      error = "no configuration folder for the key file (no home folder)";
      return std::nullopt;
    }
    const fs::path file = folder / kKeyFileName;
    // Cached by path because the configuration folder is looked up on each call. Only successes
    // are kept; a failed read or creation is tried again next time.
    if (const auto it = m_files.find(file.string()); it != m_files.end()) return it->second;
    std::optional<StoreKey> made = readOrMakeKeyFile(file, error);
    if (made) m_files.emplace(file.string(), *made);
    return made;
  }

 private:
  std::mutex m_mutex;
  bool m_secretAsked = false;
  std::optional<StoreKey> m_secret;
  std::string m_secretError;
  std::map<std::string, StoreKey> m_files;
};

}  // namespace

// These names are written into the store's file and bound into its encryption by associatedData().
// Changing one makes existing files unreadable. storeKeyPlaceFromName() must stay the exact
// inverse.
std::string_view storeKeyPlaceName(StoreKeyPlace place) {
  return place == StoreKeyPlace::SecretService ? "secret-service" : "key-file";
}

std::optional<StoreKeyPlace> storeKeyPlaceFromName(std::string_view name) {
  if (name == "secret-service") return StoreKeyPlace::SecretService;
  if (name == "key-file") return StoreKeyPlace::KeyFile;
  return std::nullopt;
}

StoreKeySource& StoreKeySource::standard() {
  static StandardSource source;
  return source;
}

std::optional<StoreKey> KeyFileSource::key(std::optional<StoreKeyPlace> wanted, std::string& error) {
  if (wanted && *wanted != StoreKeyPlace::KeyFile) {
    error = "only a key file is kept here";
    return std::nullopt;
  }
  // A failure leaves m_key empty, so the next call tries the file again.
  if (!m_key) m_key = readOrMakeKeyFile(m_file, error);
  return m_key;
}

std::optional<StoreKey> readOrMakeKeyFile(const fs::path& file, std::string& error) {
  auto readExisting = [&]() -> std::optional<StoreKey> {
    const files::ReadResult read = files::readWholeFile(file);
    if (read.status != files::ReadResult::Status::Ok) {
      error = read.status == files::ReadResult::Status::Missing ? "the key file is missing" : read.error;
      return std::nullopt;
    }
    const auto bytes = fromHex(read.text);
    if (!bytes) {
      error = "the key file " + file.string() + " is damaged";
      return std::nullopt;
    }
    struct stat info {};
    // The mask covers all group and other bits: mode 0640 leaves 040 and is reported, 0600 leaves
    // 0. The key is used even if the mode cannot be changed.
    if (::stat(file.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
      log::warning("The key file " + file.string() + " was readable by others; it is made private.");
      if (::chmod(file.c_str(), 0600) != 0) log::warning("The key file's mode could not be set: " + std::string(std::strerror(errno)));
    }
    StoreKey key;
    key.place = StoreKeyPlace::KeyFile;
    key.bytes = *bytes;
    return key;
  };
  // Only a file that is truly missing leads to a new key. One that exists but cannot be read or
  // decoded ends in an error, so it is not replaced.
  if (files::readWholeFile(file).status != files::ReadResult::Status::Missing) return readExisting();

  std::string why;
  if (!files::ensurePrivateFolder(file.parent_path(), 0700, why)) {
    error = "the key file's folder cannot be made: " + why;
    return std::nullopt;
  }
  StoreKey key;
  key.place = StoreKeyPlace::KeyFile;
  if (!randomKey(key.bytes)) {
    error = "no random bytes for a new key";
    return std::nullopt;
  }
  // Written whole under a name of its own, then linked to its place: a reader never sees half a
  // key, and of two processes that make one at once the second takes the first one's.
  std::array<std::uint8_t, 32> tag{};
  randomKey(tag);
  const fs::path scratch = file.string() + ".new-" + std::to_string(::getpid()) + "-" + toHex(tag).substr(0, 8);
  // O_EXCL refuses a name that already exists, and the mode makes the file private from its
  // creation, before the key is written to it.
  const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "the key file cannot be written: " + std::string(std::strerror(errno));
    return std::nullopt;
  }
  const std::string text = toHex(key.bytes) + "\n";
  // Synced before it is linked, so the final name does not appear before the contents have been
  // flushed.
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  // Saved at once, as close() and unlink() may overwrite errno before the message is built.
  const int writeErrno = errno;
  ::close(fd);
  if (!written) {
    ::unlink(scratch.c_str());
    error = "the key file cannot be written: " + std::string(std::strerror(writeErrno));
    return std::nullopt;
  }
  // Unlike a rename, link() fails when the target exists, so a key made meanwhile by another
  // process is not overwritten. The scratch name is removed either way; the linked file keeps the
  // contents.
  const bool linked = ::link(scratch.c_str(), file.c_str()) == 0;
  const int linkErrno = errno;
  ::unlink(scratch.c_str());
  if (!linked) {
    // Another process was first. Its key is read and returned, and the one generated here is
    // dropped.
    if (linkErrno == EEXIST) return readExisting();
    error = "the key file cannot be put in place: " + std::string(std::strerror(linkErrno));
    return std::nullopt;
  }
  log::info("A new key for the protected store was kept in " + file.string() + ".");
  return key;
}

}  // namespace platform
