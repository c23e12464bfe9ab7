/*
 * Hashes bytes with MD5 through the shared digest helper; an empty digest means failure, so it is
 * logged instead of converted to hex.
 */
#include "helpers/MD5Util.h"

#include "helpers/CryptoDigest.h"
#include "platform/core/Log.h"

namespace Quorvel {

std::string MD5Util::GetMD5(std::span<const std::uint8_t> bytes, std::string_view /*charsetName*/) {
  Bytes digest = detail::digestOf("MD5", bytes);
  if (digest.empty()) {
    platform::log::error("MD5Util.GetMD5 Failed:the MD5 digest is not available");
    return {};
  }
  return CryptoEncoding::ToUpperHex(digest);
}

}  // namespace Quorvel
