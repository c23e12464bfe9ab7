// One-shot message digests through OpenSSL, for the digest helpers.
#pragma once

#include <span>
#include <string_view>

#include "helpers/CryptoEncoding.h"

namespace Quorvel::detail {

// The digest of the data with the named algorithm; empty when the algorithm is not available.
Bytes digestOf(std::string_view algorithm, std::span<const std::uint8_t> data);

}  // namespace Quorvel::detail
