/*
 * Encodes a texture to PNG in memory by giving SDL_image a hand-made SDL_RWops whose writes land
 * in a vector. encodePng checks the pixel count, wraps a copy of the pixels in a surface and lets
 * the callbacks collect the bytes.
 */
#include "platform/scene/PngEncoder.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>
#include <string>

namespace platform::scene {

namespace {

std::size_t writeToVector(SDL_RWops* context, const void* data, std::size_t size, std::size_t count) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context->hidden.unknown.data1);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size * count);
  // Returning the full count tells SDL that nothing was left unwritten.
  return count;
}

Sint64 sizeOfWriter(SDL_RWops* /*context*/) { return -1; }

// Only the position can be asked for: the output grows at its end.
Sint64 seekWriter(SDL_RWops* context, Sint64 offset, int whence) {
  const auto* out = static_cast<const std::vector<std::uint8_t>*>(context->hidden.unknown.data1);
  const auto end = static_cast<Sint64>(out->size());
  if ((whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0) return end;
  if (whence == RW_SEEK_SET && offset == end) return end;
  return -1;
}

int closeWriter(SDL_RWops* context) {
  // Frees only the SDL_RWops; the vector behind it belongs to encodePng, which still has to return
  // it.
  SDL_FreeRW(context);
  return 0;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> encodePng(const Texture& texture) {
  if (texture.empty() ||
      texture.rgba.size() != static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4U) {
    log::error("PNG encoding refused: the picture is empty or its pixels do not match its size.");
    return std::nullopt;
  }
  // The surface made from this copy does not own the pixels, so the vector has to outlive it;
  // freeing the surface leaves the vector alone.
  std::vector<std::uint8_t> pixels = texture.rgba;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), texture.width, texture.height, 32,
                                                            texture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    log::error(std::string("PNG encoding failed: ") + SDL_GetError());
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  SDL_RWops* writer = SDL_AllocRW();
  if (writer == nullptr) {
    SDL_FreeSurface(surface);
    log::error(std::string("PNG encoding failed: ") + SDL_GetError());
    return std::nullopt;
  }
  writer->type = SDL_RWOPS_UNKNOWN;
  writer->size = &sizeOfWriter;
  writer->seek = &seekWriter;
  writer->read = nullptr;
  writer->write = &writeToVector;
  writer->close = &closeWriter;
  writer->hidden.unknown.data1 = &out;
  // The final 1 hands the writer over: SDL_image closes it, which runs closeWriter, so it must not
  // be freed again here.
  const int result = IMG_SavePNG_RW(surface, writer, 1);
  SDL_FreeSurface(surface);
  if (result != 0 || out.empty()) {
    log::error(std::string("PNG encoding failed: ") + IMG_GetError());
    return std::nullopt;
  }
  return out;
}

}  // namespace platform::scene
