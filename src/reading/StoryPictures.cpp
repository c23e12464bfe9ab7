#include "reading/StoryPictures.h"

#include "helpers/EncryptHelper.h"
#include "helpers/ZipHelper.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/render/Picture.h"

#include <map>
#include <sstream>

namespace Quorvel {

namespace {
// Paths already tried: the picture, or none for one that failed.
std::map<std::string, platform::scene::TextureRef>& Cache() {
  static std::map<std::string, platform::scene::TextureRef> cache;
  return cache;
}
}  // namespace

platform::scene::TextureRef StoryPictures::Get(const std::string& path) {
  QV_HOOK(path);
  if (path.empty()) return {};
  auto& cache = Cache();
  if (const auto it = cache.find(path); it != cache.end()) return it->second;
  std::ostringstream bytes;
  platform::scene::TextureRef texture;
  if (ZipHelper::UnzipFile(path, &bytes, EncryptHelper::GetABKey(), 64ull * 1024 * 1024)) {
    const std::string data = bytes.str();
    texture = platform::render::decodePicture(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), path);
  }
  if (!texture) platform::log::warning("The story picture '" + path + "' could not be read.");
  cache[path] = texture;
  return texture;
}

void StoryPictures::Clear() {
  QV_HOOK();
  Cache().clear();
}

std::size_t StoryPictures::CachedCount() {
  QV_HOOK();
  return Cache().size();
}

}  // namespace Quorvel
