/*
 * Runs SM4 in CBC mode for callers that hold the key as hex text. The four cipher methods decode
 * that text through keyFromText, return empty if it is not hex, and otherwise differ only in
 * direction and padding mode passed to SM4Util.
 */
#include "helpers/Sm4Base.h"

#include "helpers/SM4Util.h"
#include "platform/core/Log.h"

namespace Quorvel {

namespace {

// The key text decoded; the same bytes serve as key and IV.
std::optional<Bytes> keyFromText(std::string_view operation, std::string_view keyText) {
  // The length of the decoded key is not checked here; the 32 digits from GenerateKeyString give
  // 16 bytes.
  auto key = CryptoEncoding::FromHex(keyText);
  if (!key) {
    platform::log::error("Sm4Base." + std::string(operation) + " Failed:the key text is not valid hex");
    return std::nullopt;
  }
  return key;
}

}  // namespace

std::optional<Bytes> Sm4Base::GenerateKey() { return SM4Util::GenerateKey(SM4Util::SM4_KEY_128); }

// The text can be passed back as keyText, since keyFromText undoes ToHex.
std::optional<std::string> Sm4Base::GenerateKeyString() {
  auto key = GenerateKey();
  if (!key) return std::nullopt;
  return CryptoEncoding::ToHex(*key);
}

std::optional<Bytes> Sm4Base::EncryptCBC(std::span<const std::uint8_t> data, std::string_view keyText) {
  auto key = keyFromText("EncryptCBC", keyText);
  if (!key) return std::nullopt;
  return SM4Util::EncryptCBC(data, *key, *key, SM4Util::SM4_PKCS7PADDING);
}

std::optional<Bytes> Sm4Base::DecryptCBC(std::span<const std::uint8_t> data, std::string_view keyText) {
  auto key = keyFromText("DecryptCBC", keyText);
  if (!key) return std::nullopt;
  return SM4Util::DecryptCBC(data, *key, *key, SM4Util::SM4_PKCS7PADDING);
}

std::optional<Bytes> Sm4Base::EncryptCBCNoPadding(std::span<const std::uint8_t> data, std::string_view keyText) {
  auto key = keyFromText("EncryptCBCNoPadding", keyText);
  if (!key) return std::nullopt;
  return SM4Util::EncryptCBC(data, *key, *key, SM4Util::SM4_NOPADDING);
}

// No padding is looked for or removed, so filler that the writer added comes back with the data.
std::optional<Bytes> Sm4Base::DecryptCBCNoPadding(std::span<const std::uint8_t> data, std::string_view keyText) {
  auto key = keyFromText("DecryptCBCNoPadding", keyText);
  if (!key) return std::nullopt;
  return SM4Util::DecryptCBC(data, *key, *key, SM4Util::SM4_NOPADDING);
}

}  // namespace Quorvel
