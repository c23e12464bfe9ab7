// The dictionary reader's two ways, side by side: whatever the bytes, the quick scanner and the
// XML parser hand the sink the same entries and warnings and end the same way.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "shell/DictionaryXmlReader.h"
#include "support/FuzzSupport.h"

namespace {

class Record final : public Quorvel::DictionaryXmlSink {
 public:
  void Reserve(std::size_t entries) override { heard.push_back("reserve " + std::to_string(entries)); }
  void MissingFont(std::string_view key) override { heard.push_back("no font " + std::string(key)); }
  bool Add(Quorvel::DictionaryXmlEntry& entry) override {
    heard.push_back("add " + std::string(entry.key) + '\x1f' + entry.value + '\x1f' + entry.font + '\x1f' +
                    std::to_string(entry.hasFont) + '\x1f' + std::to_string(entry.fontSize) + '\x1f' +
                    std::to_string(entry.fontStyle) + '\x1f' + std::to_string(entry.textSpacing));
    return entry.key != "Stop";
  }
  std::vector<std::string> heard;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzsupport::text(data, size);
  for (const std::string_view language : {"English", "Spanish"}) {
    Record quick, parsed;
    const auto quickRead = Quorvel::DictionaryXmlReader::Read(text, language, quick);
    const auto parserRead =
        Quorvel::DictionaryXmlReader::Read(text, language, parsed, Quorvel::DictionaryXmlReader::Way::Parser);
    if (!(quickRead == parserRead) || quick.heard != parsed.heard) std::abort();
  }
  return 0;
}
