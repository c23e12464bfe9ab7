/*
 * Encrypts and decrypts with SM4 through OpenSSL's EVP interface. The CBC and ECB methods only
 * choose a mode and an operation name, then share one encrypt and one decrypt routine. Both run
 * transform, which handles whole blocks with OpenSSL's own padding off, while PKCS#7 is added
 * before it or stripped after it by the padding method. The text methods wrap the same routines in
 * hex and Base64. Transform hands its error text back for the caller to log, and padding logs its
 * own failures, so a failed check is logged once.
 */
#include "helpers/SM4Util.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>

#include "platform/core/Log.h"

namespace Quorvel {

namespace {

constexpr std::size_t kBlock = 16;

void logFailure(std::string_view operation, std::string_view message) {
  std::string line = "SM4Util.";
  line.append(operation).append(" Failed:").append(message);
  platform::log::error(line);
}

// Owns one OpenSSL context and frees it on each return path. Copying is deleted because two owners
// would free the same context twice. The allocation can leave ctx null, which transform tests
// before use; freeing null does nothing.
struct CipherContext {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  CipherContext() = default;
  CipherContext(const CipherContext&) = delete;
  CipherContext& operator=(const CipherContext&) = delete;
  ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

const EVP_CIPHER* sm4Cipher(bool cbc) {
  // Both ciphers are fetched on the first call and kept for the life of the process. A failed
  // fetch stays null, so later calls in that mode fail too.
  static EVP_CIPHER* const sm4Cbc = EVP_CIPHER_fetch(nullptr, "SM4-CBC", nullptr);
  static EVP_CIPHER* const sm4Ecb = EVP_CIPHER_fetch(nullptr, "SM4-ECB", nullptr);
  return cbc ? sm4Cbc : sm4Ecb;
}

// Block transform without padding; `error` says why it failed.
std::optional<Bytes> transform(bool encrypt, bool cbc, std::span<const std::uint8_t> data,
                               std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                               std::string& error) {
  // The checks run before the empty-data exit, so a wrong key length is reported even when there
  // is nothing to encrypt.
  if (key.size() != kBlock) {
    error = "the key must be 16 bytes long, not " + std::to_string(key.size());
    return std::nullopt;
  }
  if (cbc && iv.size() != kBlock) {
    error = "the IV must be 16 bytes long, not " + std::to_string(iv.size());
    return std::nullopt;
  }
  if (data.size() % kBlock != 0) {
    error = "the data length " + std::to_string(data.size()) + " is not a multiple of 16";
    return std::nullopt;
  }
  // EVP_CipherUpdate takes the length as an int, so a larger size would not survive the cast
  // below.
  if (data.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "the data is too long";
    return std::nullopt;
  }
  Bytes out(data.size());
  if (data.empty()) return out;
  const EVP_CIPHER* cipher = sm4Cipher(cbc);
  CipherContext context;
  int written = 0;
  int finalWritten = 0;
  // The first failing step skips the rest. OpenSSL pads by default: encrypting would then write
  // one block more than out holds, and decrypting would hold back the last block. With padding off
  // and whole blocks, the update writes everything (32 bytes in, written is 32) and the final call
  // adds nothing, so out needs no trimming.
  if (cipher == nullptr || context.ctx == nullptr ||
      EVP_CipherInit_ex2(context.ctx, cipher, key.data(), cbc ? iv.data() : nullptr, encrypt ? 1 : 0,
                         nullptr) != 1 ||
      EVP_CIPHER_CTX_set_padding(context.ctx, 0) != 1 ||
      EVP_CipherUpdate(context.ctx, out.data(), &written, data.data(), static_cast<int>(data.size())) != 1 ||
      EVP_CipherFinal_ex(context.ctx, out.data() + written, &finalWritten) != 1) {
    // Drops what OpenSSL queued for this thread, so that a later caller does not mistake it for
    // its own error.
    ERR_clear_error();
    error = "the SM4 cipher is not available or failed";
    return std::nullopt;
  }
  return out;
}

bool validPaddingMode(int mode) {
  return mode == SM4Util::SM4_PKCS7PADDING || mode == SM4Util::SM4_NOPADDING;
}

std::optional<Bytes> encrypt(std::string_view operation, bool cbc, std::span<const std::uint8_t> data,
                             std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                             int paddingMode) {
  if (!validPaddingMode(paddingMode)) {
    logFailure(operation, "unknown padding mode " + std::to_string(paddingMode));
    return std::nullopt;
  }
  std::string error;
  std::optional<Bytes> result;
  if (paddingMode == SM4Util::SM4_PKCS7PADDING) {
    auto padded = SM4Util::padding(data, SM4Util::SM4_ENCRYPT);
    if (padded) result = transform(true, cbc, *padded, key, iv, error);
  } else {
    // Without padding the caller must supply a multiple of 16 bytes; transform rejects other
    // lengths.
    result = transform(true, cbc, data, key, iv, error);
  }
  if (!result) logFailure(operation, error);
  return result;
}

std::optional<Bytes> decrypt(std::string_view operation, bool cbc, std::span<const std::uint8_t> cipher,
                             std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                             int paddingMode) {
  if (!validPaddingMode(paddingMode)) {
    logFailure(operation, "unknown padding mode " + std::to_string(paddingMode));
    return std::nullopt;
  }
  std::string error;
  auto plain = transform(false, cbc, cipher, key, iv, error);
  if (!plain) {
    logFailure(operation, error);
    return std::nullopt;
  }
  if (paddingMode == SM4Util::SM4_NOPADDING) return plain;
  // Nothing is logged here because padding reports its own failures, under its own name. Empty
  // cipher text passes transform but fails at this step, since PKCS#7 output holds at least one
  // block.
  return SM4Util::padding(*plain, SM4Util::SM4_DECRYPT);
}

std::optional<Bytes> keyFromText(std::string_view operation, std::string_view keyText) {
  // Only the hex form is checked here. The length is left to transform, so the text must decode to
  // exactly 16 bytes.
  auto key = CryptoEncoding::FromHex(keyText);
  if (!key) {
    logFailure(operation, "the key text is not valid hex");
    return std::nullopt;
  }
  return key;
}

}  // namespace

std::optional<Bytes> SM4Util::GenerateKey(int keySize) {
  if (keySize <= 0 || keySize % 8 != 0) {
    logFailure("GenerateKey", "the key size must be a positive multiple of 8, not " + std::to_string(keySize));
    return std::nullopt;
  }
  // A size of 128 gives 16 bytes, the one length transform accepts as a key; 256 gives 32 bytes,
  // which it refuses.
  Bytes key(static_cast<std::size_t>(keySize / 8));
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
    ERR_clear_error();
    logFailure("GenerateKey", "the secure random source failed");
    return std::nullopt;
  }
  return key;
}

std::optional<Bytes> SM4Util::EncryptCBC(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key,
                                         std::span<const std::uint8_t> iv, int paddingMode) {
  return encrypt("EncryptCBC", true, data, key, iv, paddingMode);
}

std::optional<Bytes> SM4Util::DecryptCBC(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key,
                                         std::span<const std::uint8_t> iv, int paddingMode) {
  return decrypt("DecryptCBC", true, cipher, key, iv, paddingMode);
}

std::optional<Bytes> SM4Util::EncryptECB(std::span<const std::uint8_t> data, std::span<const std::uint8_t> key,
                                         int paddingMode) {
  return encrypt("EncryptECB", false, data, key, {}, paddingMode);
}

std::optional<Bytes> SM4Util::DecryptECB(std::span<const std::uint8_t> cipher, std::span<const std::uint8_t> key,
                                         int paddingMode) {
  return decrypt("DecryptECB", false, cipher, key, {}, paddingMode);
}

std::optional<Bytes> SM4Util::padding(std::span<const std::uint8_t> data, int mode) {
  if (mode == SM4_ENCRYPT) {
    // Ranges from 1 to 16 and is never 0: 13 bytes get three bytes of value 3, and 16 bytes get a
    // further block of sixteen 16s. Removal can therefore rely on a count being there.
    const std::size_t count = kBlock - data.size() % kBlock;
    Bytes out;
    out.reserve(data.size() + count);
    out.assign(data.begin(), data.end());
    out.insert(out.end(), count, static_cast<std::uint8_t>(count));
    return out;
  }
  if (mode == SM4_DECRYPT) {
    if (data.empty()) {
      logFailure("padding", "no padding to remove from empty data");
      return std::nullopt;
    }
    // Every padding byte is checked: with a wrong key the last byte is random, and reading it
    // alone would accept most wrong keys.
    const std::size_t count = data.back();
    if (count > data.size()) {
      logFailure("padding", "the padding value " + std::to_string(count) + " exceeds the data length " +
                                std::to_string(data.size()));
      return std::nullopt;
    }
    if (count == 0 || count > kBlock) {
      logFailure("padding", "the padding value " + std::to_string(count) + " is not between 1 and " +
                                std::to_string(kBlock));
      return std::nullopt;
    }
    // The count is at most the data length by now, so the start index cannot wrap below zero. For
    // 16 bytes ending in 3, indexes 13 to 15 are checked.
    for (std::size_t i = data.size() - count; i < data.size(); ++i) {
      if (data[i] != count) {
        logFailure("padding", "the padding bytes do not all hold the padding value " + std::to_string(count));
        return std::nullopt;
      }
    }
    return Bytes(data.begin(), data.end() - static_cast<std::ptrdiff_t>(count));
  }
  logFailure("padding", "unknown mode " + std::to_string(mode));
  return std::nullopt;
}

std::optional<std::string> SM4Util::SM4EncryptData(std::string_view keyText, std::span<const std::uint8_t> data) {
  auto key = keyFromText("SM4EncryptData", keyText);
  if (!key) return std::nullopt;
  // The key doubles as the IV, and SM4DecryptData passes it the same way. Changing one side alone
  // would garble the first 16 plain bytes.
  auto cipher = encrypt("SM4EncryptData", true, data, *key, *key, SM4_PKCS7PADDING);
  if (!cipher) return std::nullopt;
  return CryptoEncoding::ToBase64(*cipher);
}

std::optional<std::string> SM4Util::SM4DecryptData(std::string_view keyText, std::string_view cipherBase64) {
  auto key = keyFromText("SM4DecryptData", keyText);
  if (!key) return std::nullopt;
  auto cipher = CryptoEncoding::FromBase64(cipherBase64);
  if (!cipher) {
    logFailure("SM4DecryptData", "the cipher text is not valid Base64");
    return std::nullopt;
  }
  auto plain = decrypt("SM4DecryptData", true, *cipher, *key, *key, SM4_PKCS7PADDING);
  if (!plain) return std::nullopt;
  // An empty plain text gives an empty string, which differs from the empty optional of a failure.
  return CryptoEncoding::ToHex(*plain);
}

}  // namespace Quorvel
