// A painter that draws into an RGBA frame in memory: the screen at its design resolution,
// y up in scene space and row 0 at the top in the frame.
//
// A painter can be limited to a box of pixels: it then touches only the pixels in the box, and
// paints each of them exactly as it would without the limit. That is what repainting a changed
// part of a screen relies on (FrameRepainter).
#pragma once

#include "platform/scene/BackdropBlur.h"
#include "platform/scene/ColorAdjust.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/SpriteMask.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::render {

// A box of frame pixels, columns x0..x1 and rows row0..row1, both ends included (row 0 at the
// top); empty when an end lies before its start.
struct PixelBox {
  int x0 = 0;
  int row0 = 0;
  int x1 = -1;
  int row1 = -1;

  bool empty() const { return x1 < x0 || row1 < row0; }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0 + 1) * (row1 - row0 + 1); }
  bool intersects(const PixelBox& o) const {
    return !empty() && !o.empty() && x0 <= o.x1 && o.x0 <= x1 && row0 <= o.row1 && o.row0 <= row1;
  }
  PixelBox intersection(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(row0, o.row0), std::min(x1, o.x1), std::min(row1, o.row1)};
  }
  // The smallest box holding both (an empty one adds nothing).
  PixelBox united(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(row0, o.row0), std::max(x1, o.x1), std::max(row1, o.row1)};
  }
  bool operator==(const PixelBox&) const = default;
};

// Where painting can touch a frame of that size: the pixels a quad (corners in scene space, as
// the painter takes them) or a list of triangles may cover, inside a clip when there is one. A
// box that holds every pixel the painter would change, never fewer.
PixelBox quadCoverage(const std::array<scene::Vec2, 4>& corners, const scene::Rect* clip, int width, int height);
PixelBox trianglesCoverage(const std::vector<scene::PaintVertex>& vertices, const scene::Rect* clip, int width,
                           int height);
// The pixels an upright quad surely covers on a frame of that size (inside a clip when there is
// one): a box that holds only pixels the painter paints for that quad, never more; empty for a
// turned or sheared quad.
PixelBox quadInterior(const std::array<scene::Vec2, 4>& corners, const scene::Rect* clip, int width, int height);
// Whether every texel that drawing the part uv of a picture can read is opaque, so that the
// drawing under an opaque tint replaces every pixel it covers.
bool opaqueTexels(const scene::Texture& texture, const scene::Rect& uv);
// The clip that results from pushing a clip inside another (the painter's nesting rule).
scene::Rect nestClip(const scene::Rect& outer, const scene::Rect& inner);

class Frame {
 public:
  Frame(int width, int height);
  int width() const { return m_width; }
  int height() const { return m_height; }
  void clear(scene::Color color);
  // Sets the pixels of a box (clamped to the frame) to a colour, exactly as clear does.
  void clear(const PixelBox& box, scene::Color color);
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

class SoftwarePainter : public scene::Painter,
                        public scene::AdjustingPainter,
                        public scene::MaskingPainter,
                        public scene::BlurringPainter {
 public:
  explicit SoftwarePainter(Frame& frame);
  void fillQuad(const std::array<scene::Vec2, 4>& corners, scene::Color color) override;
  void drawTexture(const scene::Texture& texture, const scene::Rect& uv,
                   const std::array<scene::Vec2, 4>& corners, scene::Color tint) override;
  void drawTriangles(const scene::Texture* texture, const std::vector<scene::PaintVertex>& vertices,
                     scene::Color tint) override;
  void adjustColors(const std::array<scene::Vec2, 4>& corners, const scene::ColorAdjust& adjust) override;
  // Reads the whole box the quad covers (inside the clip) and writes only where the limit lets
  // it: a limited painting is exact only when the limit holds that whole box.
  void blurBelow(const std::array<scene::Vec2, 4>& corners, int radius) override;
  void pushClip(const scene::Rect& worldRect) override;
  void popClip() override;
  // A mask also clips to its rectangle; inside it, only pixels whose centre the mask's picture
  // lets through are painted.
  void pushMask(const scene::PaintMask& mask) override;
  void popMask() override;

  // Paints only inside the box from now on (an empty box paints nothing); clearLimit paints
  // everywhere again.
  void setLimit(const PixelBox& box) { m_limit = box; m_limited = true; }
  void clearLimit() { m_limited = false; }
  // A turned quad is painted row by row over the columns it can cover, four columns at a time;
  // with this set, over every column of its box instead, one at a time. Slower and the same
  // pixels: what the rows' spans and the columns taken together are checked against.
  void setWholeBoxes(bool wholeBoxes) { m_wholeBoxes = wholeBoxes; }
  // The clip painting is inside now, if any.
  const scene::Rect* currentClip() const { return m_clips.empty() ? nullptr : &m_clips.back(); }

 private:
  template <class Shade>
  void rasterize(const std::array<scene::Vec2, 4>& corners, Shade shade);
  void rasterizeTriangle(const scene::PaintVertex* v, const scene::Texture* texture, scene::Color tint);
  void blend(int x, int y, float r, float g, float b, float a);
  // Whether every mask painting is inside lets the pixel (column x, frame row) through.
  bool unmasked(int x, int row) const {
    if (m_masks.empty()) return true;
    const scene::Vec2 centre{static_cast<float>(x) + 0.5F, static_cast<float>(m_frame.height()) - (static_cast<float>(row) + 0.5F)};
    for (const scene::PaintMask& mask : m_masks)
      if (!mask.passes(centre)) return false;
    return true;
  }

  // The pixel box the painting may reach: the coverage, cut by the limit when there is one.
  PixelBox reach(PixelBox coverage) const { return m_limited ? coverage.intersection(m_limit) : coverage; }

  Frame& m_frame;
  std::vector<scene::Rect> m_clips;
  std::vector<scene::PaintMask> m_masks;
  PixelBox m_limit;
  bool m_limited = false;
  bool m_wholeBoxes = false;
};

}  // namespace platform::render
