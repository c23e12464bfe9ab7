// The object helpers' binary form (CBOR, optionally AES-encrypted): malformed bytes give an
// empty result, never an exception or an abort, and an object that decodes encodes again.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <span>

#include "helpers/EncryptHelper.h"
#include "helpers/FileHelper.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvel;
  const std::span<const std::uint8_t> bytes(data, size);
  if (const auto object = FileHelper::BytesToObject(bytes, "", "")) {
    const auto again = FileHelper::ObjectToBytes(*object, "", "");
    if (!again.has_value()) std::abort();
    if (!FileHelper::BytesToObject(*again, "", "").has_value()) std::abort();
    // Every object can be shown as text (what the logs and the stores do with it).
    (void)object->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  FileHelper::BytesToObject(bytes, EncryptHelper::GetStrongKey(), EncryptHelper::GetStrongIV());
  return 0;
}
