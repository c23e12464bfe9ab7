// Zip archives from outside (downloaded chapter packages, resource archives): extraction into
// memory and into a folder never crashes, never writes outside its folder, and reports its end
// exactly once.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "helpers/ZipHelper.h"
#include "support/FuzzSupport.h"

namespace {

namespace fs = std::filesystem;

class CountingCallback : public Quorvel::ZipHelper::UnzipCallback {
 public:
  void OnFinished(bool, const std::string&) override { ++finishes; }
  int finishes = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLog();
  fuzzsupport::limitFileSizes(64u << 20);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte chooses whether a password is given, as for the resource archives.
  const std::string password = size > 0 && (data[0] & 1) != 0 ? "fuzz-password" : "";
  const std::string bytes(fuzzsupport::text(data, size));

  {
    std::istringstream in(bytes);
    std::ostringstream out;
    Quorvel::ZipHelper::UnzipFile(&in, &out, password, 16u << 20);
  }

  const fs::path base = fuzzsupport::ScratchFolder::path() / "zip";
  const fs::path output = base / "out";
  std::error_code ec;
  fs::remove_all(base, ec);
  fs::create_directories(base, ec);
  CountingCallback callback;
  const std::span<const std::uint8_t> archive(data, size);
  Quorvel::ZipHelper::UnzipFile(archive, output.string(), password, &callback);
  if (callback.finishes != 1) std::abort();
  // Nothing may land beside the output folder.
  for (const fs::directory_entry& entry : fs::directory_iterator(base, ec)) {
    if (entry.path() != output) std::abort();
  }
  return 0;
}
