/*
 * Runs one digest over the data; failures of the fetch or the digest itself both come back as an
 * empty buffer.
 */
#include "helpers/CryptoDigest.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <string>

namespace Quorvel::detail {

Bytes digestOf(std::string_view algorithm, std::span<const std::uint8_t> data) {
  const std::string name(algorithm);
  EVP_MD* md = EVP_MD_fetch(nullptr, name.c_str(), nullptr);
  Bytes out(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  const bool ok = md != nullptr && EVP_Digest(data.data(), data.size(), out.data(), &length, md, nullptr) == 1;
  EVP_MD_free(md);
  if (!ok) {
    // Drops the errors OpenSSL queued, so later calls on this thread don't find them.
    ERR_clear_error();
    return {};
  }
  out.resize(length);
  return out;
}

}  // namespace Quorvel::detail
