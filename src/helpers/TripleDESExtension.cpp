/*
 * Encrypts and decrypts byte buffers with OpenSSL's triple-DES, handling the padding itself. Both
 * entry points check their arguments first. Encryption then pads a copy of the input and runs the
 * cipher; decryption runs the cipher and works out from the resulting bytes how many to keep. The
 * helpers only fill an error text and return an empty or false result, and the entry points do the
 * logging, so a failure is logged once.
 */
#include "helpers/TripleDESExtension.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <string>

#include "platform/core/Log.h"

namespace Quorvel {

namespace {

constexpr std::size_t kBlock = 8;

using CipherMode = TripleDESExtension::CipherMode;
using PaddingMode = TripleDESExtension::PaddingMode;

// Frees the OpenSSL context on every way out of run. Copying is deleted because two owners would
// free the same pointer. A failed allocation leaves ctx null, which run tests for and the free
// call accepts.
struct CipherContext {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  CipherContext() = default;
  CipherContext(const CipherContext&) = delete;
  CipherContext& operator=(const CipherContext&) = delete;
  ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

// A null name marks an unsupported mode; checkArguments rejects it before run asks OpenSSL for the
// cipher.
const char* cipherName(CipherMode mode) {
  switch (mode) {
    case CipherMode::CBC: return "DES-EDE3-CBC";
    case CipherMode::ECB: return "DES-EDE3-ECB";
    case CipherMode::OFB: return "DES-EDE3-OFB";
    case CipherMode::CFB: return "DES-EDE3-CFB";
    case CipherMode::CTS: return nullptr;
  }
  return nullptr;
}

bool isBlockMode(CipherMode mode) { return mode == CipherMode::CBC || mode == CipherMode::ECB; }

// A cast integer can lie outside the enumerators, hence the range test, which relies on their
// values being consecutive.
bool knownPadding(PaddingMode padding) {
  return padding >= PaddingMode::None && padding <= PaddingMode::ISO10126;
}

// Checks key, IV, mode and padding; on success gives the 24-byte key (K1 K2 K1 for 16 bytes).
std::optional<Bytes> checkArguments(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                    CipherMode mode, PaddingMode padding, std::string& error) {
  if (key.size() != 16 && key.size() != 24) {
    error = "the key must be 16 or 24 bytes long, not " + std::to_string(key.size());
    return std::nullopt;
  }
  if (cipherName(mode) == nullptr) {
    error = "the cipher mode is not supported for triple-DES";
    return std::nullopt;
  }
  if (!knownPadding(padding)) {
    error = "unknown padding mode";
    return std::nullopt;
  }
  // ECB has no IV, so whatever the caller passes is accepted here and ignored by run.
  if (mode != CipherMode::ECB && iv.size() != kBlock) {
    error = "the IV must be 8 bytes long, not " + std::to_string(iv.size());
    return std::nullopt;
  }
  Bytes full(key.begin(), key.end());
  // OpenSSL reads 24 key bytes whatever the span's size, so a short key must be extended before
  // run. The bytes come from key, as inserting may reallocate full.
  if (full.size() == 16) full.insert(full.end(), key.begin(), key.begin() + 8);
  return full;
}

std::optional<Bytes> run(bool encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                         CipherMode mode, std::span<const std::uint8_t> input, std::string& error) {
  // EVP_CipherUpdate takes its length as an int; the bound keeps the cast below from overflowing.
  if (input.size() > static_cast<std::size_t>(INT_MAX) - kBlock) {
    error = "the data is too long";
    return std::nullopt;
  }
  EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, cipherName(mode), nullptr);
  CipherContext context;
  Bytes out(input.size() + kBlock);
  int written = 0;
  int finalWritten = 0;
  // The chain stops at the first failure. OpenSSL's own padding is turned off because addPadding
  // and plainLength do that work; left on, encryption would add a second padding. Empty input
  // skips the update and gives an empty result.
  const bool ok =
      cipher != nullptr && context.ctx != nullptr &&
      EVP_CipherInit_ex2(context.ctx, cipher, key.data(), mode == CipherMode::ECB ? nullptr : iv.data(),
                         encrypt ? 1 : 0, nullptr) == 1 &&
      EVP_CIPHER_CTX_set_padding(context.ctx, 0) == 1 &&
      (input.empty() ||
       EVP_CipherUpdate(context.ctx, out.data(), &written, input.data(), static_cast<int>(input.size())) == 1) &&
      EVP_CipherFinal_ex(context.ctx, out.data() + written, &finalWritten) == 1;
  EVP_CIPHER_free(cipher);
  if (!ok) {
    // Otherwise the queued errors would surface in a later, unrelated OpenSSL call on this thread.
    ERR_clear_error();
    error = "the triple-DES cipher failed";
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(written + finalWritten));
  return out;
}

// Pads in place. For 13 bytes count is 3: PKCS7 appends 03 03 03, ANSIX923 00 00 03, and ISO10126
// two random bytes and 03. For 16 bytes count is 8, and these three append a whole block so that
// the last byte is still a count.
bool addPadding(Bytes& data, PaddingMode padding, CipherMode mode, std::string& error) {
  const std::size_t count = kBlock - data.size() % kBlock;  // 1 to 8
  switch (padding) {
    case PaddingMode::None:
      // OFB and CFB work on data of any length, so only CBC and ECB insist on whole blocks.
      if (isBlockMode(mode) && data.size() % kBlock != 0) {
        error = "the data length " + std::to_string(data.size()) + " is not a multiple of 8 and no padding is set";
        return false;
      }
      return true;
    case PaddingMode::PKCS7:
      data.insert(data.end(), count, static_cast<std::uint8_t>(count));
      return true;
    case PaddingMode::Zeros:
      // Data already in whole blocks, empty data included, gets no zeros.
      if (count != kBlock) data.insert(data.end(), count, 0);
      return true;
    case PaddingMode::ANSIX923:
      data.insert(data.end(), count - 1, 0);
      data.push_back(static_cast<std::uint8_t>(count));
      return true;
    case PaddingMode::ISO10126: {
      const std::size_t start = data.size();
      data.resize(start + count - 1);
      if (count > 1 && RAND_bytes(data.data() + start, static_cast<int>(count - 1)) != 1) {
        ERR_clear_error();
        error = "the secure random source failed";
        return false;
      }
      data.push_back(static_cast<std::uint8_t>(count));
      return true;
    }
  }
  error = "unknown padding mode";
  return false;
}

// The length of the plain data once the padding is removed, or nothing when the padding is bad.
std::optional<std::size_t> plainLength(std::span<const std::uint8_t> data, PaddingMode padding) {
  // Padding zeros cannot be told from zeros that belong to the data, so they are kept.
  if (padding == PaddingMode::None || padding == PaddingMode::Zeros) return data.size();
  // Counted padding fills at least one byte, so empty data cannot be valid here.
  if (data.empty() || data.size() % kBlock != 0) return std::nullopt;
  const std::size_t count = data.back();
  if (count == 0 || count > kBlock) return std::nullopt;
  const std::size_t start = data.size() - count;
  // The last byte is the count and was checked above. ISO10126 filler is random, so neither test
  // applies to it.
  for (std::size_t i = start; i + 1 < data.size(); ++i) {
    if (padding == PaddingMode::PKCS7 && data[i] != count) return std::nullopt;
    if (padding == PaddingMode::ANSIX923 && data[i] != 0) return std::nullopt;
  }
  return start;
}

void logFailure(std::string_view operation, const std::string& message) {
  platform::log::error("TripleDESExtension." + std::string(operation) + " Failed:" + message);
}

}  // namespace

std::optional<Bytes> TripleDESExtension::MyTripleDES(std::span<const std::uint8_t> key,
                                                     std::span<const std::uint8_t> iv, CipherMode mode,
                                                     PaddingMode padding, std::span<const std::uint8_t> plain) {
  std::string error;
  auto fullKey = checkArguments(key, iv, mode, padding, error);
  Bytes data(plain.begin(), plain.end());
  std::optional<Bytes> cipher;
  if (fullKey && addPadding(data, padding, mode, error)) cipher = run(true, *fullKey, iv, mode, data, error);
  if (!cipher) logFailure("MyTripleDES", error);
  return cipher;
}

std::optional<Bytes> TripleDESExtension::MyDeTripleDES(std::span<const std::uint8_t> key,
                                                       std::span<const std::uint8_t> iv, CipherMode mode,
                                                       PaddingMode padding, std::span<const std::uint8_t> cipher) {
  std::string error;
  auto fullKey = checkArguments(key, iv, mode, padding, error);
  if (!fullKey) {
    logFailure("MyDeTripleDES", error);
    return std::nullopt;
  }
  // An unpadded OFB or CFB text may have any length, say 13 bytes; with padding set, encryption
  // produces whole blocks only.
  if ((isBlockMode(mode) || padding != PaddingMode::None) && cipher.size() % kBlock != 0) {
    logFailure("MyDeTripleDES", "the cipher length " + std::to_string(cipher.size()) + " is not a multiple of 8");
    return std::nullopt;
  }
  auto plain = run(false, *fullKey, iv, mode, cipher, error);
  if (!plain) {
    logFailure("MyDeTripleDES", error);
    return std::nullopt;
  }
  auto length = plainLength(*plain, padding);
  if (!length) {
    logFailure("MyDeTripleDES", "bad padding (wrong key or IV, or damaged data)");
    return std::nullopt;
  }
  // The result keeps the cipher's length, not the plain one: 13 bytes padded with PKCS7 come back
  // as 16, the last three zero.
  Bytes out(cipher.size(), 0);
  std::copy_n(plain->begin(), *length, out.begin());
  return out;
}

}  // namespace Quorvel
