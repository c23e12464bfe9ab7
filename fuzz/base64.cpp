// Base64 and hex texts from outside (message fields, key texts) and the AES decryption that
// follows them: never a crash or an exception, and whatever decodes encodes back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "helpers/CryptoEncoding.h"
#include "helpers/EncryptHelper.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvel;
  const std::string text(fuzzsupport::text(data, size));

  if (const auto bytes = CryptoEncoding::FromBase64(text)) {
    if (CryptoEncoding::FromBase64(CryptoEncoding::ToBase64(*bytes)) != bytes) std::abort();
  }
  if (const auto bytes = CryptoEncoding::FromHex(text)) {
    if (CryptoEncoding::FromHex(CryptoEncoding::ToHex(*bytes)) != bytes) std::abort();
  }

  // The Base64 text form of AES: the input split into cipher text, key and IV.
  const std::size_t third = text.size() / 3;
  EncryptHelper::AesDecrypt(std::string_view(text).substr(0, third), std::string_view(text).substr(third, third),
                            std::string_view(text).substr(2 * third));
  // And AES over bytes with the protocol's key, as every answer body is read.
  EncryptHelper::AesDecrypt(Bytes(data, data + size), EncryptHelper::GetStrongKey(), EncryptHelper::GetStrongIV());
  return 0;
}
