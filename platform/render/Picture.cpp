#include "platform/render/Picture.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

namespace platform::render {

namespace {
void ensureImageCodecs() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}
}  // namespace

bool hasPictureSignature(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  static constexpr std::uint8_t kJpeg[3] = {0xFF, 0xD8, 0xFF};
  if (bytes.size() >= sizeof(kPng) && std::memcmp(bytes.data(), kPng, sizeof(kPng)) == 0) return true;
  return bytes.size() >= sizeof(kJpeg) && std::memcmp(bytes.data(), kJpeg, sizeof(kJpeg)) == 0;
}

scene::TextureRef decodePicture(std::span<const std::uint8_t> bytes, const std::string& name) {
  if (bytes.empty()) {
    log::error("picture: " + name + " is empty");
    return nullptr;
  }
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    log::error("picture: " + name + " is too large");
    return nullptr;
  }
  if (!hasPictureSignature(bytes)) {
    log::error("picture: " + name + " is no PNG or JPEG picture");
    return nullptr;
  }
  ensureImageCodecs();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) {
    log::error("picture: cannot read " + name + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, bytes[0] == 0x89 ? "PNG" : "JPG");
  if (decoded == nullptr) {
    log::error("picture: cannot decode " + name + ": " + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (rgba == nullptr || rgba->w <= 0 || rgba->h <= 0) {
    if (rgba != nullptr) SDL_FreeSurface(rgba);
    log::error("picture: cannot convert " + name + ": " + SDL_GetError());
    return nullptr;
  }
  auto texture = std::make_shared<scene::Texture>();
  texture->width = rgba->w;
  texture->height = rgba->h;
  texture->name = name;
  const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
  texture->rgba.resize(rowBytes * static_cast<std::size_t>(rgba->h));
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int row = 0; row < rgba->h; ++row)
    std::memcpy(texture->rgba.data() + rowBytes * static_cast<std::size_t>(row), src + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                rowBytes);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return texture;
}

scene::TextureRef loadPicture(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::error("picture: cannot open " + file.string());
    return nullptr;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    log::error("picture: cannot read " + file.string());
    return nullptr;
  }
  return decodePicture(bytes, file.string());
}

}  // namespace platform::render
