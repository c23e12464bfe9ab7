/*
 * Implements three JSON-backed stores on one base class: settings, a key-value store and an
 * encrypted store. The first two are typed getters and setters over find() and put(), where a
 * value of the wrong type is logged and replaced by the caller's default. The protected store
 * overrides how the file's text is decoded and encoded: its values travel as one JSON text sealed
 * with AES-256-GCM, inside an outer JSON object that names the key's place. That place is
 * remembered after reading, so that writing uses the same key again.
 */
#include <sys/stat.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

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

// Gives a value only if it is a JSON integer that fits an int; 3.0 is a float and is refused. The
// library keeps non-negative parsed numbers as unsigned, so the two branches are needed:
// 3000000000 fails the first range check, while -5 is handled by the second.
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
  // Checked as a double before narrowing, because converting a value outside float's range is
  // undefined. 1e39 is refused, as the largest float is about 3.4e38.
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
  // No conversion takes place: a stored 1 or "true" is not a truth value and gives the default.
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

// Returns a copy of whatever is stored, not only JSON objects, and logs nothing. Callers such as
// getObjectAs() find out on conversion whether the type fits.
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
  // Stricter than the settings' getFloat(): a value stored as the integer 2 is not a float here
  // and gives the default with a warning, while 2.0 is accepted. An integer and a float under the
  // same key thus stay distinct types.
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

namespace {
constexpr const char* kFormatField = "quorvel.protected";
constexpr int kFormatVersion = 1;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

std::string base64(const std::string& bytes) {
  // Every started group of 3 bytes becomes 4 characters, plus one byte for the terminator
  // EVP_EncodeBlock writes. A 12-byte nonce needs 4 * 4 + 1 = 17 bytes, and the resize below drops
  // the terminator to leave 16.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::optional<std::string> unbase64(const std::string& text) {
  // Padded base64 comes in groups of four characters, so any other length is refused before
  // decoding.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out(3 * (text.size() / 4) + 1, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as decoded zero bytes, so one byte is taken off for each of up
  // to two trailing '=' signs. "QQ==" returns 3 and is cut to the single byte "A". Without this
  // the nonce or the sealed text could have the wrong length.
  std::size_t size = static_cast<std::size_t>(n);
  if (!text.empty() && text.back() == '=') --size;
  if (text.size() >= 2 && text[text.size() - 2] == '=') --size;
  out.resize(size);
  return out;
}

// What the cipher binds besides the text: the format and the key's place.
std::string associatedData(StoreKeyPlace place) {
  // For a key file this gives "quorvel.protected/1/key-file". It is authenticated but not stored,
  // so unseal() must rebuild the identical text. Changing the field name, the version or a place
  // name makes existing files fail to decrypt.
  return std::string(kFormatField) + "/" + std::to_string(kFormatVersion) + "/" + std::string(storeKeyPlaceName(place));
}

// Produces a new nonce and the ciphertext with the 16-byte tag appended, the layout unseal()
// splits again. GCM adds no padding, so a 2-byte text "{}" becomes 18 bytes. When it returns
// false, the contents of both outputs must not be used.
bool seal(const StoreKey& key, const std::string& plain, std::string& nonce, std::string& sealed) {
  nonce.assign(kNonceSize, '\0');
  // A fresh nonce is drawn for each call. GCM loses its protection if one nonce is used twice with
  // the same key, and the key stays the same across saves.
  if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), static_cast<int>(nonce.size())) != 1) return false;
  const std::string aad = associatedData(key.place);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (ctx == nullptr) return false;
  sealed.assign(plain.size() + kTagSize, '\0');
  int len = 0, total = 0;
  // GCM expects a 12-byte nonce by default, so no length is set; another kNonceSize would need
  // that step. The update with a null output feeds in the associated data and must come before the
  // text.
  bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key.bytes.data(),
                               reinterpret_cast<const unsigned char*>(nonce.data())) == 1 &&
            EVP_EncryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(aad.data()),
                              static_cast<int>(aad.size())) == 1 &&
            EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(sealed.data()), &len,
                              reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) == 1;
  total = len;
  ok = ok && EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(sealed.data()) + total, &len) == 1;
  total += len;
  // The tag exists only after the final step, and total then marks the end of the ciphertext,
  // where it is placed.
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                                 sealed.data() + total) == 1;
  EVP_CIPHER_CTX_free(ctx);
  sealed.resize(static_cast<std::size_t>(total) + kTagSize);
  return ok;
}

// Reverses seal() and returns text only if the tag matches. A wrong key, another place name or a
// changed byte in the nonce, ciphertext or tag all give nothing, without telling which it was.
std::optional<std::string> unseal(const StoreKey& key, const std::string& nonce, const std::string& sealed) {
  // The size check also protects the subtraction below, which would wrap around for input shorter
  // than a tag.
  if (nonce.size() != kNonceSize || sealed.size() < kTagSize) return std::nullopt;
  const std::string aad = associatedData(key.place);
  const std::size_t size = sealed.size() - kTagSize;
  std::string tag = sealed.substr(size);
  std::string plain(size + 1, '\0');
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (ctx == nullptr) return std::nullopt;
  int len = 0, total = 0;
  bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key.bytes.data(),
                               reinterpret_cast<const unsigned char*>(nonce.data())) == 1 &&
            EVP_DecryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(aad.data()),
                              static_cast<int>(aad.size())) == 1 &&
            EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &len,
                              reinterpret_cast<const unsigned char*>(sealed.data()), static_cast<int>(size)) == 1;
  total = len;
  // The expected tag has to be set before the final call, since that is where GCM compares it.
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1;
  ok = ok && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + total, &len) == 1;
  total += len;
  EVP_CIPHER_CTX_free(ctx);
  // The update step has already written decrypted bytes by now, but they are unauthenticated until
  // the final step succeeds, so they are dropped here.
  if (!ok) return std::nullopt;
  plain.resize(static_cast<std::size_t>(total));
  return plain;
}
}  // namespace

ProtectedStore::ProtectedStore(std::filesystem::path file, StoreKeySource* keys)
    : JsonFileStore("protected store", std::move(file), kFileMode),
      m_keys(keys != nullptr ? *keys : StoreKeySource::standard()) {
  // A damaged file must not cost the player the account it holds.
  keepGoodCopy();
}

// Works in two layers: the outer JSON gives the key's place, nonce and ciphertext, and the
// decrypted text is parsed as JSON again to give the values. Parsing is done without exceptions,
// so broken text shows up as a discarded value and the result is false.
bool ProtectedStore::decodeFile(const std::string& text, nlohmann::json& values) {
  // Reset on each reading, so that checkFile() acts on the file just decoded and not on an earlier
  // one.
  m_readPlain = false;
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return false;
  if (!parsed.contains(kFormatField)) {
    // An earlier version kept the values in the clear: they are taken and written encrypted.
    m_readPlain = true;
    values = std::move(parsed);
    return true;
  }
  // A field that is absent or not a string reads as empty text. For the key field that matches no
  // place name, so the file is refused below.
  const auto text_of = [&](const char* field) -> std::string {
    const auto it = parsed.find(field);
    return it != parsed.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  const std::optional<StoreKeyPlace> place = storeKeyPlaceFromName(text_of("key"));
  const auto nonce = unbase64(text_of("nonce"));
  const auto sealed = unbase64(text_of("data"));
  // The integer test comes first because get<int>() throws on a value that is not a number, such
  // as a text.
  if (!parsed[kFormatField].is_number_integer() || parsed[kFormatField].get<int>() != kFormatVersion || !place ||
      !nonce || !sealed) {
    log::error("The protected store " + file().string() + " is not in a form this reader knows.");
    return false;
  }
  std::string error;
  // Asks for exactly the place named in the file. Without it the source could hand out a key from
  // another place, which would not decrypt this file.
  const std::optional<StoreKey> key = m_keys.key(place, error);
  if (!key) {
    log::error("The protected store's key (" + std::string(storeKeyPlaceName(*place)) + ") is not available: " + error);
    return false;
  }
  const std::optional<std::string> plain = unseal(*key, *nonce, *sealed);
  if (!plain) {
    log::error("The protected store " + file().string() + " does not decrypt with its key (" +
               std::string(storeKeyPlaceName(*place)) + ").");
    return false;
  }
  values = nlohmann::json::parse(*plain, nullptr, false);
  if (values.is_discarded() || !values.is_object()) return false;
  // Remembered only after the values were decrypted and parsed. From then on encodeFile() asks for
  // this place.
  m_place = place;
  return true;
}

bool ProtectedStore::encodeFile(const nlohmann::json& values, std::string& text, std::string& error) {
  // Before a place is known this is empty and the source may choose one. Afterwards it is binding:
  // if that place cannot give its key, the save fails with an error instead of moving to a
  // different key.
  const std::optional<StoreKey> key = m_keys.key(m_place, error);
  if (!key) {
    error = "no key to encrypt it with (" + error + ")";
    return false;
  }
  std::string nonce, sealed;
  // The replace handler substitutes invalid UTF-8 in a value; with the library's default, dump()
  // would throw on it. Such a value is therefore read back changed, but the store can still be
  // saved.
  if (!seal(*key, values.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), nonce, sealed)) {
    error = "it could not be encrypted";
    return false;
  }
  // Fixes the place after the first successful encryption, so later saves stay with the key that
  // was chosen.
  m_place = key->place;
  nlohmann::json file = nlohmann::json::object();
  file[kFormatField] = kFormatVersion;
  file["cipher"] = "AES-256-GCM";
  file["key"] = std::string(storeKeyPlaceName(key->place));
  file["nonce"] = base64(nonce);
  file["data"] = base64(sealed);
  text = file.dump(2) + "\n";
  return true;
}

std::optional<std::string> ProtectedStore::get(std::string_view key) const {
  const nlohmann::json* value = find(key);
  // Unlike the getters of the other stores, a value that is not a string is treated as absent and
  // not logged.
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

// Each change is written to the file straight away, and the result is that of the save.
bool ProtectedStore::set(std::string_view key, std::string_view value) {
  put(key, std::string(value));
  return save();
}

// An absent key gives false without touching the file, so false means either nothing to remove or
// a failed save.
bool ProtectedStore::remove(std::string_view key) { return removeKey(key) && save(); }

bool ProtectedStore::prepareFolder(std::string& error) {
  // A bare file name has no folder part, so there is nothing to create or make private.
  if (!file().has_parent_path()) return true;
  return files::ensurePrivateFolder(file().parent_path(), kFolderMode, error);
}

void ProtectedStore::checkFile() {
  // Reading changes nothing (the data folder may be read-only): a file or folder that others
  // can reach is reported, and the next write replaces the file with a private one in a private
  // folder. Its values stay in use: refusing them would sign the reader out without taking back
  // what was exposed.
  struct stat info {};
  // The mask keeps the group and other bits: mode 0644 leaves 044 and is reported, 0600 leaves 0.
  if (::stat(file().c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
    log::warning("The protected store " + file().string() +
                 " is readable by others; it is written privately again at the next change.");
  }
  if (file().has_parent_path() && ::stat(file().parent_path().c_str(), &info) == 0 &&
      (info.st_mode & 077) != 0) {
    log::warning("The protected store's folder " + file().parent_path().string() +
                 " is open to others; it is made private at the next change.");
  }
  if (m_readPlain) {
    // Cleared before saving, so the rewrite is attempted once per reading. If it fails, only a
    // warning follows and the values remain in use.
    m_readPlain = false;
    if (save()) {
      log::info("The protected store held its values in the clear; it is now written encrypted.");
    } else {
      log::warning("The protected store holds its values in the clear and could not be written encrypted yet.");
    }
  }
}

}  // namespace platform
