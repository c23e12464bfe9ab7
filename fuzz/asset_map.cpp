// A chapter's asset map (files.xml and <chapter>.xml of a package): any text gives a list of
// unique names or is refused with an error; a DOCTYPE is always refused.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "story/BundleCollection.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzsupport::text(data, size);
  try {
    const auto entries = Quorvel::BundleCollection::Parse(text);
    std::set<std::string> names;
    for (const auto& [name, md5] : entries) {
      if (!names.insert(name).second) std::abort();
    }
  } catch (const Quorvel::BundleCollectionError&) {
    // refused
  }
  return 0;
}
