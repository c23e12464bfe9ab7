// A painter that draws into an RGBA frame in memory: the screen at its design resolution,
// y up in scene space and row 0 at the top in the frame.
#pragma once

#include "platform/scene/Graphic.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::render {

class Frame {
 public:
  Frame(int width, int height);
  int width() const { return m_width; }
  int height() const { return m_height; }
  void clear(scene::Color color);
  // Pixel at column x, row y (row 0 is the top).
  std::uint32_t pixel(int x, int y) const;
  const std::vector<std::uint8_t>& rgba() const { return m_rgba; }
  std::vector<std::uint8_t>& rgba() { return m_rgba; }
  // A hash of the pixels, for telling whether two frames differ.
  std::uint64_t hash() const;
  // Writes the frame as a PNG file; false (with a logged error) on failure.
  bool savePng(const std::string& path) const;

 private:
  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_rgba;
};

class SoftwarePainter : public scene::Painter {
 public:
  explicit SoftwarePainter(Frame& frame);
  void fillQuad(const std::array<scene::Vec2, 4>& corners, scene::Color color) override;
  void drawTexture(const scene::Texture& texture, const scene::Rect& uv,
                   const std::array<scene::Vec2, 4>& corners, scene::Color tint) override;
  void drawTriangles(const scene::Texture* texture, const std::vector<scene::PaintVertex>& vertices,
                     scene::Color tint) override;
  void pushClip(const scene::Rect& worldRect) override;
  void popClip() override;

 private:
  template <class Shade>
  void rasterize(const std::array<scene::Vec2, 4>& corners, Shade shade);
  void rasterizeTriangle(const scene::PaintVertex* v, const scene::Texture* texture, scene::Color tint);
  void blend(int x, int y, float r, float g, float b, float a);

  Frame& m_frame;
  std::vector<scene::Rect> m_clips;
};

}  // namespace platform::render
