/*
 * Copies one texture into a rectangle of another on the CPU, and supplies the blank targets and
 * the named shader that go with such drawing.
 */
#include "platform/render/TextureDraw.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

void drawTextureQuad(const scene::Texture& source, scene::Texture& target, float left, float right, float bottom,
                     float top) {
  if (source.empty() || target.empty()) return;
  // Maps -1..1 to 0..size and rounds to the nearest pixel edge: for size 256, -1 gives 0, 0 gives
  // 128 and 1 gives 256. Quads sharing an edge get the same pixel there, so they neither overlap
  // nor leave a gap.
  const auto toPixel = [](float ndc, int size) {
    return static_cast<int>(std::lround((ndc + 1.0F) * 0.5F * static_cast<float>(size)));
  };
  // Ordering the edges first means swapped ones give the same rectangle, not a mirrored picture.
  const int x0 = std::clamp(toPixel(std::min(left, right), target.width), 0, target.width);
  const int x1 = std::clamp(toPixel(std::max(left, right), target.width), 0, target.width);
  const int y0 = std::clamp(toPixel(std::min(bottom, top), target.height), 0, target.height);
  const int y1 = std::clamp(toPixel(std::max(bottom, top), target.height), 0, target.height);
  const int w = x1 - x0;
  const int h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  for (int y = 0; y < h; ++y) {
    // Nearest sampling: 4 source rows over 8 target rows are read as 0, 0, 1, 1, 2, 2, 3, 3. The
    // product is taken in long long so that large sizes do not overflow int.
    const int sy = std::min(source.height - 1, static_cast<int>((static_cast<long long>(y) * source.height) / h));
    for (int x = 0; x < w; ++x) {
      const int sx = std::min(source.width - 1, static_cast<int>((static_cast<long long>(x) * source.width) / w));
      const std::size_t from = (static_cast<std::size_t>(sy) * source.width + sx) * 4;
      const std::size_t to = (static_cast<std::size_t>(y0 + y) * target.width + (x0 + x)) * 4;
      std::copy_n(source.rgba.begin() + static_cast<std::ptrdiff_t>(from), 4,
                  target.rgba.begin() + static_cast<std::ptrdiff_t>(to));
    }
  }
  // Reached only after pixels were written; the early returns keep the old serial.
  target.serial = scene::TextureSerial();
}

std::shared_ptr<Shader> findBuiltinShader(std::string_view name) {
  if (name == "Hidden/RuntimeTextureAtlas/DrawTexture") return std::make_shared<Shader>(std::string(name));
  return nullptr;
}

std::shared_ptr<scene::Texture> makeRenderTexture(int width, int height, std::string name) {
  auto texture = std::make_shared<scene::Texture>();
  texture->width = std::max(width, 0);
  texture->height = std::max(height, 0);
  // Zero bytes are transparent black. Negative sizes were raised to 0 above, which leaves an empty
  // buffer.
  texture->rgba.assign(static_cast<std::size_t>(texture->width) * texture->height * 4, 0);
  texture->name = std::move(name);
  return texture;
}

}  // namespace platform::render
