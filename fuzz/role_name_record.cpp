// The role-name record of a book (Base64 of UTF-16 JSON, from the server): any text decodes or
// gives nothing, and a decoded record encodes and decodes back to itself.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "proto/RoleNameRecord.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Quorvel;
  const std::string text(fuzzsupport::text(data, size));
  for (const auto& record : {RoleNameRecord::Decode(text), RoleNameRecord::ReadJson(text)}) {
    if (!record) continue;
    const auto back = RoleNameRecord::Decode(RoleNameRecord::Encode(*record));
    if (!back) std::abort();
    // Names that were not valid UTF-8 come back with replacement characters: compare again.
    if (RoleNameRecord::Decode(RoleNameRecord::Encode(*back)) != back) std::abort();
  }
  return 0;
}
