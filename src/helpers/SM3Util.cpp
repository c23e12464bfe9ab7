/*
 * Computes SM3 through the common digest helper and checks a hash by recomputing it.
 */
#include "helpers/SM3Util.h"

#include <algorithm>

#include "helpers/CryptoDigest.h"
#include "platform/core/Log.h"

namespace Quorvel {

Bytes SM3Util::Hash(std::span<const std::uint8_t> data) {
  Bytes digest = detail::digestOf("SM3", data);
  if (digest.empty()) platform::log::error("SM3Util.Hash Failed:the SM3 digest is not available");
  return digest;
}

bool SM3Util::VerifyHash(std::span<const std::uint8_t> data, std::span<const std::uint8_t> hash) {
  const Bytes digest = Hash(data);
  // Without the empty check, a failed digest would match an empty hash.
  return !digest.empty() && std::ranges::equal(digest, hash);
}

}  // namespace Quorvel
