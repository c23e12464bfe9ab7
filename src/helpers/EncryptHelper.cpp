/*
 * Runs AES-CBC through OpenSSL for byte buffers, streams and texts, and assembles key texts from
 * tables in the compiled-in build settings. The AES entry points differ in how they take input and
 * shape the result, but they converge on aesCbc, which checks the sizes, picks the cipher by key
 * length and works on a context kept per thread. Text keys reach it through aesBytes, which also
 * logs failures; the Base64 overloads decode first and log for themselves. The key getters share
 * one KeyMaterial, parsed on first use, so no set-up call is needed. SM4Encrypt chains two
 * EncryptFile steps through a padded work file.
 */
#include "helpers/EncryptHelper.h"
#include "helpers/StringHelper.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "BuildSettings.h"
#include "helpers/EncryptFile.h"
#include "platform/core/Log.h"

namespace Quorvel {

namespace {

constexpr std::string_view kEncryptFailed = "AesEncrypt Failed:";
constexpr std::string_view kDecryptFailed = "AesDecrypt Failed:";
// The AES block size, which is also the IV length in CBC mode and the most that padding can add to
// a message.
constexpr std::size_t kBlockSize = 16;

// A view of the same memory, not a copy: the text must outlive the span.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void logFailure(std::string_view prefix, std::string_view message) {
  std::string line(prefix);
  line.append(message);
  platform::log::error(line);
}

// Takes the earliest queued error as the cause and drops the rest. The OpenSSL error queue belongs
// to the thread, so an entry left behind would be reported as the reason for some later failure.
std::string takeOpenSslError() {
  unsigned long code = ERR_get_error();
  ERR_clear_error();
  if (code == 0) return "the cipher failed";
  std::array<char, 256> text{};
  ERR_error_string_n(code, text.data(), text.size());
  return text.data();
}

// The CBC cipher for a key length, fetched once (fetching per call is slow in OpenSSL 3).
const EVP_CIPHER* cbcCipherFor(std::size_t keyLength) {
  // All three are fetched at the first call and kept for the life of the process. That keeps the
  // pointers stable, which CipherContext relies on when it compares ciphers by address.
  static EVP_CIPHER* const aes128 = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
  static EVP_CIPHER* const aes192 = EVP_CIPHER_fetch(nullptr, "AES-192-CBC", nullptr);
  static EVP_CIPHER* const aes256 = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
  switch (keyLength) {
    case 16: return aes128;
    case 24: return aes192;
    case 32: return aes256;
    default: return nullptr;
  }
}

// Owns one OpenSSL context and remembers the key it holds. Copying is disabled because two owners
// would free the same context. The allocation may fail and leave ctx null; init then reports
// false.
struct CipherContext {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // The cipher and key it was last set up with: the same key again only takes a new IV, so its
  // schedule is not worked out once more for every message.
  const EVP_CIPHER* keyedCipher = nullptr;
  // Only as many leading bytes as keyedCipher's key length count; whatever lies behind them is
  // left from a longer key.
  std::array<std::uint8_t, 32> key{};
  CipherContext() = default;
  CipherContext(const CipherContext&) = delete;
  CipherContext& operator=(const CipherContext&) = delete;
  ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }

  // The cipher test also settles the length: each key size has its own cipher, so a 16-byte key is
  // not mistaken for the first half of a remembered 32-byte one.
  bool keyedWith(const EVP_CIPHER* cipher, std::span<const std::uint8_t> bytes) const {
    return keyedCipher == cipher && std::equal(bytes.begin(), bytes.end(), key.begin());
  }
  bool init(const EVP_CIPHER* cipher, std::span<const std::uint8_t> bytes, const std::uint8_t* iv, bool encrypt) {
    if (ctx == nullptr) return false;
    // With a null cipher and key OpenSSL keeps the key schedule and takes just the new IV. This
    // works because aesCbc uses a given context for one direction only; AES schedules differ
    // between encrypting and decrypting.
    if (keyedWith(cipher, bytes)) return EVP_CipherInit_ex2(ctx, nullptr, nullptr, iv, encrypt ? 1 : 0, nullptr) == 1;
    // Forgotten before the attempt, so that a failed set-up cannot be taken for a keyed context by
    // the next call.
    keyedCipher = nullptr;
    if (EVP_CipherInit_ex2(ctx, cipher, bytes.data(), iv, encrypt ? 1 : 0, nullptr) != 1) return false;
    keyedCipher = cipher;
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return true;
  }
  // Both parts go together: the reset wipes the key schedule, and a remembered cipher would make
  // init skip loading the key again.
  void reset() {
    keyedCipher = nullptr;
    if (ctx != nullptr) EVP_CIPHER_CTX_reset(ctx);
  }
};

// AES-CBC with PKCS#7 over the whole input in one pass. On failure `error` says why (never
// anything about the key).
std::optional<Bytes> aesCbc(bool encrypt, std::span<const std::uint8_t> data,
                            std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                            std::string& error) {
  const EVP_CIPHER* cipher = cbcCipherFor(key.size());
  if (cipher == nullptr) {
    error = "the key must be 16, 24 or 32 bytes long, not " + std::to_string(key.size());
    return std::nullopt;
  }
  // OpenSSL reads the IV through a bare pointer and cannot see its length, so a shorter one would
  // be read past its end.
  if (iv.size() != kBlockSize) {
    error = "the IV must be 16 bytes long, not " + std::to_string(iv.size());
    return std::nullopt;
  }
  // Encryption pads and takes any length; cipher text always comes in whole blocks. Empty data
  // passes here when decrypting but fails at the final step, because valid padding is at least one
  // byte long.
  if (!encrypt && data.size() % kBlockSize != 0) {
    error = "the data length " + std::to_string(data.size()) + " is not a multiple of 16";
    return std::nullopt;
  }
  // OpenSSL takes lengths as int, and the output, up to one block longer than the input, has to be
  // countable in an int too.
  if (data.size() > static_cast<std::size_t>(INT32_MAX) - kBlockSize) {
    error = "the data is too long";
    return std::nullopt;
  }
  // One context per thread and direction, initialised again for each call: making a fresh one
  // costs more than the cipher work of a small message. A failed call resets it, so the next
  // starts clean.
  thread_local CipherContext encryptContext;
  thread_local CipherContext decryptContext;
  CipherContext& context = encrypt ? encryptContext : decryptContext;
  if (!context.init(cipher, key, iv.data(), encrypt)) {
    error = takeOpenSslError();
    context.reset();
    return std::nullopt;
  }
  // PKCS#7 adds 1 to 16 bytes: 20 bytes of input give 32, and 16 also give 32, because a full
  // block of padding follows. The buffer is cut to the real length at the end.
  Bytes out(data.size() + kBlockSize);
  int written = 0;
  // Empty data goes straight to the final step, which encrypts it to a single block of padding, 16
  // bytes.
  if (!data.empty() &&
      EVP_CipherUpdate(context.ctx, out.data(), &written, data.data(), static_cast<int>(data.size())) != 1) {
    error = takeOpenSslError();
    context.reset();
    return std::nullopt;
  }
  int finalWritten = 0;
  // When decrypting, the update step holds back the last block until its padding can be checked
  // here. For 32 bytes of cipher text the update writes 16 and this step adds 0 to 15 more, placed
  // behind what is already written.
  if (EVP_CipherFinal_ex(context.ctx, out.data() + written, &finalWritten) != 1) {
    // A fixed text is reported instead of the queued error, so the queue is emptied by hand.
    ERR_clear_error();
    context.reset();
    error = encrypt ? "the cipher failed" : "bad padding (wrong key or IV, or damaged data)";
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
  return out;
}

// Uses the characters of the key and IV as they are, so a 32-character key text selects AES-256.
// Callers handle an empty key or IV beforehand; here it would be refused as a wrong length.
std::optional<Bytes> aesBytes(bool encrypt, std::span<const std::uint8_t> data, std::string_view key,
                              std::string_view iv) {
  std::string error;
  auto result = aesCbc(encrypt, data, bytesOf(key), bytesOf(iv), error);
  if (!result) logFailure(encrypt ? kEncryptFailed : kDecryptFailed, error);
  return result;
}

// ---- Key material ---------------------------------------------------------------------------
//
// The key tables live in settings/build-settings.json under "keyTables" (compiled in through
// BuildSettings.h; the local server and the story-package builder read the same file):
//
//   "keyTables": {
//     "strongKeys": [four texts], "abKeys": [four texts],
//     "getters": {
//       "strongKey" | "strongIV" | "abKey" | "abSM4Key": {
//         "lead": one character, "trail": one character,
//         "first":  {"table": "strongKeys" or "abKeys", "entry": 0..3, "start": index},
//         "second": {"table": ..., "entry": ..., "start": ...}
//       }
//     }
//   }
//
// A getter's text is lead + the piece of the first entry from its start + the piece of the second
// entry from its start + trail, each piece 15 characters long (strongKey, abSM4Key) or 7
// (strongIV, abKey); abSM4Key is then mapped onto upper-case hex digits (see StringHelper::LimitToHexDataStr). Table
// texts are printable ASCII without blanks, about 128 characters each. None of these values is
// ever logged or put into an error text.

struct Piece {
  int table = 0;  // 0 strongKeys, 1 abKeys
  std::size_t entry = 0;
  std::size_t start = 0;
};

// Where the parts of one key text come from. Both pieces share pieceLength, which readRecipe sets
// from its caller's argument and not from the settings.
struct Recipe {
  char lead = 0;
  Piece first;
  Piece second;
  char trail = 0;
  std::size_t pieceLength = 0;
};

// The two tables have to be filled before the recipes are read, because readPiece checks each
// position against the table text it points into.
struct KeyMaterial {
  std::array<std::string, 4> _strongKeys;
  std::array<std::string, 4> _abKeys;
  const std::array<std::string, 4>& table(int which) const { return which == 0 ? _strongKeys : _abKeys; }
  Recipe strongKey;
  Recipe strongIV;
  Recipe abKey;
  Recipe abSM4Key;
};

// Bytes from 0x80 up are refused whether char is signed (they are negative and fail the first
// test) or unsigned (they fail the second).
bool isPrintable(char c) { return c > ' ' && c < 0x7F; }

bool readCharacter(const nlohmann::json& node, const char* name, char& out) {
  if (!node.contains(name) || !node[name].is_string()) return false;
  const auto& text = node[name].get_ref<const std::string&>();
  if (text.size() != 1 || !isPrintable(text[0])) return false;
  out = text[0];
  return true;
}

// Checks everything build later relies on without checking: the table name, the entry index, and
// that the whole piece lies inside the text.
bool readPiece(const nlohmann::json& node, const char* name, std::size_t length,
               const KeyMaterial& material, Piece& out) {
  if (!node.contains(name) || !node[name].is_object()) return false;
  const auto& piece = node[name];
  if (!piece.contains("table") || !piece["table"].is_string()) return false;
  const auto& table = piece["table"].get_ref<const std::string&>();
  if (table == "strongKeys") {
    out.table = 0;
  } else if (table == "abKeys") {
    out.table = 1;
  } else {
    return false;
  }
  // Accepting only unsigned numbers keeps a negative or fractional value from being converted into
  // some unrelated index.
  if (!piece.contains("entry") || !piece["entry"].is_number_unsigned()) return false;
  if (!piece.contains("start") || !piece["start"].is_number_unsigned()) return false;
  out.entry = piece["entry"].get<std::size_t>();
  out.start = piece["start"].get<std::size_t>();
  if (out.entry >= 4) return false;
  const std::string& text = material.table(out.table)[out.entry];
  // Compares by subtraction, which the first test keeps from wrapping, so a huge start cannot
  // overflow a sum. In a text of 128 characters a piece of 15 may start at 113 at the latest.
  return out.start <= text.size() && length <= text.size() - out.start;
}

bool readRecipe(const nlohmann::json& getters, const char* name, std::size_t length,
                const KeyMaterial& material, Recipe& out) {
  if (!getters.contains(name) || !getters[name].is_object()) return false;
  const auto& node = getters[name];
  out.pieceLength = length;
  return readCharacter(node, "lead", out.lead) && readCharacter(node, "trail", out.trail) &&
         readPiece(node, "first", length, material, out.first) &&
         readPiece(node, "second", length, material, out.second);
}

bool readTable(const nlohmann::json& keyTables, const char* name, std::array<std::string, 4>& out) {
  if (!keyTables.contains(name) || !keyTables[name].is_array() || keyTables[name].size() != 4) {
    return false;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& entry = keyTables[name][i];
    if (!entry.is_string()) return false;
    out[i] = entry.get<std::string>();
    if (out[i].empty()) return false;
    for (char c : out[i]) {
      if (!isPrintable(c)) return false;
    }
  }
  return true;
}

std::optional<KeyMaterial> parseKeyMaterial() {
  KeyMaterial material;
  // Parsing runs with exceptions off, so malformed JSON comes back as a discarded value and ends
  // in the same empty result as missing tables.
  auto settings = nlohmann::json::parse(platform::generated::kBuildSettingsJson, nullptr, false);
  if (settings.is_discarded() || !settings.is_object() || !settings.contains("keyTables")) {
    return std::nullopt;
  }
  const auto& keyTables = settings["keyTables"];
  if (!keyTables.is_object() || !readTable(keyTables, "strongKeys", material._strongKeys) ||
      !readTable(keyTables, "abKeys", material._abKeys) || !keyTables.contains("getters")) {
    return std::nullopt;
  }
  const auto& getters = keyTables["getters"];
  // Two pieces plus lead and trail give 2 x 15 + 2 = 32 characters or 2 x 7 + 2 = 16. As AES key
  // and IV texts these are the lengths aesCbc accepts, so changing 15 or 7 breaks the callers.
  if (!getters.is_object() || !readRecipe(getters, "strongKey", 15, material, material.strongKey) ||
      !readRecipe(getters, "strongIV", 7, material, material.strongIV) ||
      !readRecipe(getters, "abKey", 7, material, material.abKey) ||
      !readRecipe(getters, "abSM4Key", 15, material, material.abSM4Key)) {
    return std::nullopt;
  }
  return material;
}

// Read once, on first use. A build whose settings lack usable key tables cannot talk to its
// server or read its packages; running on with empty keys would silently send everything in the
// clear, so it stops here.
const KeyMaterial& keyMaterial() {
  // Initialisation of a local static runs once even when several threads arrive together; the
  // others wait for it to finish.
  static const KeyMaterial material = [] {
    auto parsed = parseKeyMaterial();
    if (!parsed) {
      platform::log::error(
          "EncryptHelper: the build settings hold no usable \"keyTables\"; the build is broken");
      std::abort();
    }
    return *parsed;
  }();
  return material;
}

// Expects a recipe out of keyMaterial, whose positions were checked on loading. With pieces of 15
// starting at 10 and 20, the text is the lead, characters 10 to 24 of the first entry, 20 to 34 of
// the second, then the trail.
std::string build(const Recipe& recipe) {
  const KeyMaterial& material = keyMaterial();
  const auto piece = [&](const Piece& p) {
    return std::string_view(material.table(p.table)[p.entry])
        .substr(p.start, recipe.pieceLength);
  };
  std::string text;
  text.reserve(recipe.pieceLength * 2 + 2);
  text.push_back(recipe.lead);
  text.append(piece(recipe.first));
  text.append(piece(recipe.second));
  text.push_back(recipe.trail);
  return text;
}


}  // namespace

std::optional<Bytes> EncryptHelper::AesEncrypt(const Bytes& data, std::string_view key,
                                               std::string_view iv) {
  // Tested ahead of aesBytes, since an empty key or IV would otherwise count as a wrong length and
  // fail.
  if (key.empty() || iv.empty()) return data;
  return aesBytes(true, data, key, iv);
}

std::optional<Bytes> EncryptHelper::AesDecrypt(const Bytes& data, std::string_view key,
                                               std::string_view iv) {
  if (key.empty() || iv.empty()) return data;
  return aesBytes(false, data, key, iv);
}

std::optional<Bytes> EncryptHelper::AesEncrypt(const std::optional<Bytes>& data, std::string_view key,
                                               std::string_view iv) {
  // Absent and empty differ: an empty buffer goes on and is encrypted to one block of padding.
  if (!data) {
    logFailure(kEncryptFailed, "no data");
    return std::nullopt;
  }
  return AesEncrypt(*data, key, iv);
}

std::optional<Bytes> EncryptHelper::AesDecrypt(const std::optional<Bytes>& data, std::string_view key,
                                               std::string_view iv) {
  if (!data) {
    logFailure(kDecryptFailed, "no data");
    return std::nullopt;
  }
  return AesDecrypt(*data, key, iv);
}

std::shared_ptr<std::stringstream> EncryptHelper::AesEncrypt(
    const std::shared_ptr<std::stringstream>& stream, std::string_view key, std::string_view iv) {
  if (!stream) {
    logFailure(kEncryptFailed, "no stream");
    return nullptr;
  }
  // Hands back the caller's own stream object, so later writes to either are seen by both.
  if (key.empty() || iv.empty()) return stream;
  const std::string content = stream->str();
  auto cipher = aesBytes(true, bytesOf(content), key, iv);
  if (!cipher) return nullptr;
  auto result = std::make_shared<std::stringstream>(
      std::string(cipher->begin(), cipher->end()),
      std::ios::in | std::ios::out | std::ios::binary | std::ios::ate);
  // The ate mode places only the write position at the end; the read position needs its own seek.
  // A reader has to seek back to the start first.
  result->seekg(0, std::ios::end);
  return result;
}

std::optional<Bytes> EncryptHelper::AesEncryptToBytes(std::string_view text, std::string_view key,
                                                      std::string_view iv) {
  if (key.empty() || iv.empty()) return CryptoEncoding::ToBytes(text);
  return aesBytes(true, bytesOf(text), key, iv);
}

std::optional<std::string> EncryptHelper::AesEncryptToString(const Bytes& data, std::string_view key,
                                                             std::string_view iv) {
  // Without a key the result is the plain text and not Base64, so the receiver has to know which
  // of the two cases applied.
  if (key.empty() || iv.empty()) return CryptoEncoding::ToText(data);
  auto cipher = aesBytes(true, data, key, iv);
  if (!cipher) return std::nullopt;
  return CryptoEncoding::ToBase64(*cipher);
}

std::optional<std::string> EncryptHelper::AesEncrypt(std::string_view dataBase64,
                                                     std::string_view keyBase64,
                                                     std::string_view ivBase64) {
  // The data text is returned unread, so invalid Base64 goes unnoticed in this case.
  if (keyBase64.empty() || ivBase64.empty()) return std::string(dataBase64);
  auto iv = CryptoEncoding::FromBase64(ivBase64);
  if (!iv) {
    logFailure(kEncryptFailed, "the IV is not valid Base64");
    return std::nullopt;
  }
  auto key = CryptoEncoding::FromBase64(keyBase64);
  if (!key) {
    logFailure(kEncryptFailed, "the key is not valid Base64");
    return std::nullopt;
  }
  auto data = CryptoEncoding::FromBase64(dataBase64);
  if (!data) {
    logFailure(kEncryptFailed, "the data is not valid Base64");
    return std::nullopt;
  }
  std::string error;
  // The length checks see the decoded bytes: a key text of 44 Base64 characters, one of them
  // padding, stands for 32 bytes.
  auto cipher = aesCbc(true, *data, *key, *iv, error);
  if (!cipher) {
    logFailure(kEncryptFailed, error);
    return std::nullopt;
  }
  return CryptoEncoding::ToBase64(*cipher);
}

std::optional<std::string> EncryptHelper::AesDecrypt(std::string_view cipherBase64,
                                                     std::string_view keyBase64,
                                                     std::string_view ivBase64) {
  if (keyBase64.empty() || ivBase64.empty()) return std::string(cipherBase64);
  auto iv = CryptoEncoding::FromBase64(ivBase64);
  if (!iv) {
    logFailure(kDecryptFailed, "the IV is not valid Base64");
    return std::nullopt;
  }
  auto key = CryptoEncoding::FromBase64(keyBase64);
  if (!key) {
    logFailure(kDecryptFailed, "the key is not valid Base64");
    return std::nullopt;
  }
  auto data = CryptoEncoding::FromBase64(cipherBase64);
  if (!data) {
    logFailure(kDecryptFailed, "the cipher text is not valid Base64");
    return std::nullopt;
  }
  std::string error;
  auto plain = aesCbc(false, *data, *key, *iv, error);
  if (!plain) {
    logFailure(kDecryptFailed, error);
    return std::nullopt;
  }
  // The plain bytes come back as text, while the encrypting overload expects Base64; a round trip
  // has to encode them again.
  return CryptoEncoding::ToText(*plain);
}

std::string EncryptHelper::GetStrongKey() { return build(keyMaterial().strongKey); }

std::string EncryptHelper::GetStrongIV() { return build(keyMaterial().strongIV); }

std::string EncryptHelper::GetABKey() { return build(keyMaterial().abKey); }

std::string EncryptHelper::GetABSM4Key() { return StringHelper::LimitToHexDataStr(build(keyMaterial().abSM4Key)); }

bool EncryptHelper::SM4Encrypt(const std::string& sourcePath, const std::string& outputPath,
                               std::string_view keyText) {
  // The name depends on the source alone, so a file already standing there is replaced and then
  // removed, and the source's folder has to be writable.
  const std::string paddedPath = sourcePath + ".temp";
  bool done = EncryptFile::PaddingRaw(sourcePath, paddedPath);
  if (done) {
    std::error_code error;
    const auto folder = std::filesystem::path(outputPath).parent_path();
    // A bare file name has no folder part and needs none created.
    if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
      std::filesystem::create_directories(folder, error);
      if (error) {
        platform::log::error("SM4Encrypt Failed:cannot create the folder " + folder.string() + ": " +
                             error.message());
        done = false;
      }
    }
  }
  if (done) {
    done = EncryptFile::SegmentCryptoNoPadding(paddedPath, outputPath, true, Sm4Define::EncryptHeader,
                                               keyText);
  }
  // The padded copy is a work file: it goes also when a step failed.
  std::error_code ignored;
  // Removal reports into an error code that is not looked at, so a work file that was never made
  // neither throws nor changes the result.
  std::filesystem::remove(paddedPath, ignored);
  return done;
}

}  // namespace Quorvel
