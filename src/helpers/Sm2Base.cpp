/*
 * Offers SM2 key generation, encryption, signing and key files, for keys given as raw bytes or as
 * hex. The hex overloads decode the key in keyFromHex and stop there on bad hex; a good key takes
 * the same path as raw bytes into SM2Util, whose result is passed on as it comes. Key files hold
 * the raw bytes, so GenerateKeyFile and LoadKeyFileString convert from and to hex around them.
 * Nothing is kept between calls.
 */
#include "helpers/Sm2Base.h"

#include "platform/core/Files.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/Log.h"

namespace Quorvel {

namespace {

void logFailure(std::string_view operation, const std::string& message) {
  platform::log::error("Sm2Base." + std::string(operation) + " Failed:" + message);
}

// Checks the hex form alone; whether the decoded bytes make a usable key is left to SM2Util.
std::optional<Bytes> keyFromHex(std::string_view operation, std::string_view hex) {
  auto key = CryptoEncoding::FromHex(hex);
  if (!key) logFailure(operation, "the key text is not valid hex");
  return key;
}

}  // namespace

std::optional<SM2KeyPair> Sm2Base::GenerateKey() { return SM2Util::GenerateKeyPair(); }

std::optional<SM2KeyPairString> Sm2Base::GenerateKeyString() {
  auto pair = SM2Util::GenerateKeyPair();
  if (!pair) return std::nullopt;
  return SM2KeyPairString(*pair);
}

std::optional<Bytes> Sm2Base::Encrypt(std::string_view publicKeyHex, std::span<const std::uint8_t> data) {
  auto key = keyFromHex("Encrypt", publicKeyHex);
  if (!key) return std::nullopt;
  return SM2Util::Encrypt(*key, data);
}

std::optional<Bytes> Sm2Base::Encrypt(std::span<const std::uint8_t> publicKey, std::span<const std::uint8_t> data) {
  return SM2Util::Encrypt(publicKey, data);
}

std::optional<Bytes> Sm2Base::Decrypt(std::string_view privateKeyHex, std::span<const std::uint8_t> derCipher) {
  auto key = keyFromHex("Decrypt", privateKeyHex);
  if (!key) return std::nullopt;
  return SM2Util::Decrypt(*key, derCipher);
}

std::optional<Bytes> Sm2Base::Decrypt(std::span<const std::uint8_t> privateKey,
                                      std::span<const std::uint8_t> derCipher) {
  return SM2Util::Decrypt(privateKey, derCipher);
}

// SM2 hashes the user identity into the signed digest, so this and VerifySign must use the same
// defaultUserID or good signatures stop verifying.
std::optional<Bytes> Sm2Base::Sign(std::span<const std::uint8_t> privateKey, std::span<const std::uint8_t> data) {
  return SM2Util::Sign(SM2Util::defaultUserID, privateKey, data);
}

std::optional<Bytes> Sm2Base::Sign(std::string_view privateKeyHex, std::span<const std::uint8_t> data) {
  auto key = keyFromHex("Sign", privateKeyHex);
  if (!key) return std::nullopt;
  // The explicit span selects the byte overload, which holds the user identity in one place.
  return Sign(std::span<const std::uint8_t>(*key), data);
}

bool Sm2Base::VerifySign(std::span<const std::uint8_t> publicKey, std::span<const std::uint8_t> data,
                         std::span<const std::uint8_t> signature) {
  return SM2Util::VerifySign(SM2Util::defaultUserID, publicKey, data, signature);
}

bool Sm2Base::VerifySign(std::string_view publicKeyHex, std::span<const std::uint8_t> data,
                         std::span<const std::uint8_t> signature) {
  // Bad hex gives false like a wrong signature does; the log line alone tells them apart.
  auto key = keyFromHex("VerifySign", publicKeyHex);
  if (!key) return false;
  return VerifySign(std::span<const std::uint8_t>(*key), data, signature);
}

bool Sm2Base::GenerateKeyFile(std::span<const std::uint8_t> key, const std::string& path) {
  std::string pattern = path + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  // mkstemp writes the chosen name over the X characters, so it needs a writable buffer that ends
  // in a zero byte.
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) {
    logFailure("GenerateKeyFile", "cannot create a file beside " + path + ": " + std::strerror(errno));
    return false;
  }
  const std::string temporary(name.data());
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < key.size()) {
    ssize_t n = ::write(fd, key.data() + done, key.size() - done);
    // An interrupted write stored nothing, so the loop repeats with done unchanged.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  if (ok && !platform::files::syncFile(fd, temporary)) ok = false;
  // Closed on success and failure alike, and before the replace, so that an error reported only by
  // close still keeps the old file in place.
  if (::close(fd) != 0) ok = false;
  if (ok && platform::files::replaceFile(temporary, path)) return true;
  std::error_code error;
  // The error_code form does not throw, so a failed clean-up still ends in the log line and false.
  std::filesystem::remove(temporary, error);
  logFailure("GenerateKeyFile", "cannot write " + path);
  return false;
}

bool Sm2Base::GenerateKeyFile(std::string_view keyHex, const std::string& path) {
  auto key = keyFromHex("GenerateKeyFile", keyHex);
  if (!key) return false;
  return GenerateKeyFile(std::span<const std::uint8_t>(*key), path);
}

// An empty file gives an empty key, not an empty optional; the content is not checked.
std::optional<Bytes> Sm2Base::LoadKeyFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    logFailure("LoadKeyFileBytes", "cannot open " + path);
    return std::nullopt;
  }
  Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    logFailure("LoadKeyFileBytes", "cannot read " + path);
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> Sm2Base::LoadKeyFileString(const std::string& path) {
  auto bytes = LoadKeyFileBytes(path);
  if (!bytes) return std::nullopt;
  // The result fits the hex overloads of this class directly.
  return CryptoEncoding::ToHex(*bytes);
}

}  // namespace Quorvel
