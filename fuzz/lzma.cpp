// LZMA files: any bytes either decompress or fail cleanly, leaving no partial output behind.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "helpers/ZipHelper.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLog();
  // A few bytes can claim and produce a huge output: the disk stops it like a full one.
  fuzzsupport::limitFileSizes(16u << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  const fs::path folder = fuzzsupport::ScratchFolder::path();
  const fs::path input = folder / "input.lzma";
  const fs::path output = folder / "output.bin";
  std::error_code ec;
  fs::remove(output, ec);
  {
    std::ofstream file(input, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  fuzzsupport::ignoreFileSizeSignal();
  // Half the inputs run under the default cap (and meet the file-size limit as a full disk),
  // half under a small limit of their own.
  const std::uint64_t limit = (size % 2 == 0) ? Quorvel::ZipHelper::kMaxLzmaOutputBytes : (1u << 20);
  const bool ok = Quorvel::ZipHelper::LZMADeCompress(input.string(), output.string(), nullptr, limit);
  if (!ok && fs::exists(output, ec)) std::abort();  // a failure leaves no partial output
  return 0;
}
