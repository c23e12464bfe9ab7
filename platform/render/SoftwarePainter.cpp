#include "platform/render/SoftwarePainter.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::render {

using scene::Color;
using scene::Rect;
using scene::Vec2;

Frame::Frame(int width, int height)
    : m_width(std::max(1, width)), m_height(std::max(1, height)),
      m_rgba(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0) {}

void Frame::clear(Color c) {
  const auto to8 = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F)); };
  const std::uint8_t px[4] = {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
  // One pixel, then copies of what is filled so far, doubling each time: a few large memory
  // copies instead of one small copy per pixel.
  std::uint8_t* data = m_rgba.data();
  const std::size_t size = m_rgba.size();
  std::memcpy(data, px, 4);
  for (std::size_t filled = 4; filled < size; filled *= 2) std::memcpy(data + filled, data, std::min(filled, size - filled));
}

void Frame::clear(const PixelBox& wanted, Color c) {
  const PixelBox box = wanted.intersection({0, 0, m_width - 1, m_height - 1});
  if (box.empty()) return;
  const auto to8 = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F)); };
  const std::uint8_t px[4] = {to8(c.r), to8(c.g), to8(c.b), to8(c.a)};
  const std::size_t rowBytes = static_cast<std::size_t>(box.x1 - box.x0 + 1) * 4;
  const std::size_t stride = static_cast<std::size_t>(m_width) * 4;
  std::uint8_t* first = m_rgba.data() + static_cast<std::size_t>(box.row0) * stride + static_cast<std::size_t>(box.x0) * 4;
  // The first row as clear fills the frame, then copies of it.
  std::memcpy(first, px, 4);
  for (std::size_t filled = 4; filled < rowBytes; filled *= 2)
    std::memcpy(first + filled, first, std::min(filled, rowBytes - filled));
  for (int row = box.row0 + 1; row <= box.row1; ++row)
    std::memcpy(first + static_cast<std::size_t>(row - box.row0) * stride, first, rowBytes);
}

std::uint32_t Frame::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4;
  return (std::uint32_t{m_rgba[i]} << 24) | (std::uint32_t{m_rgba[i + 1]} << 16) | (std::uint32_t{m_rgba[i + 2]} << 8) |
         std::uint32_t{m_rgba[i + 3]};
}

std::uint64_t Frame::hash() const {
  // FNV-1a over eight bytes at a time (then the rest byte by byte): a frame is megabytes.
  std::uint64_t h = 0xcbf29ce484222325ULL;
  const std::uint8_t* data = m_rgba.data();
  const std::size_t size = m_rgba.size();
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, data + i, 8);
    h ^= word;
    h *= 0x100000001b3ULL;
  }
  for (; i < size; ++i) {
    h ^= data[i];
    h *= 0x100000001b3ULL;
  }
  return h;
}

bool Frame::savePng(const std::string& path) const {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(m_rgba.data()), m_width, m_height, 32, m_width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    log::error(std::string("render: cannot make a surface for ") + path + ": " + SDL_GetError());
    return false;
  }
  const std::string temporary = path + ".tmp";
  const bool ok = IMG_SavePNG(surface, temporary.c_str()) == 0 && std::rename(temporary.c_str(), path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!ok) {
    std::remove(temporary.c_str());
    log::error("render: cannot write " + path);
  }
  return ok;
}

Rect nestClip(const Rect& top, const Rect& r) {
  const float x0 = std::max(top.x, r.x), y0 = std::max(top.y, r.y);
  const float x1 = std::min(top.xMax(), r.xMax()), y1 = std::min(top.yMax(), r.yMax());
  return {x0, y0, std::max(0.0F, x1 - x0), std::max(0.0F, y1 - y0)};
}

namespace {

// The scene-space extent of a quad, cut by the clip: what the rasterizer tests pixel centres
// against.
struct Extent {
  float minX, maxX, minY, maxY;
};

Extent quadExtent(const std::array<Vec2, 4>& c, const Rect* clip) {
  Extent e{std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].x, c[1].x, c[2].x, c[3].x}),
           std::min({c[0].y, c[1].y, c[2].y, c[3].y}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
  if (clip != nullptr) {
    e.minX = std::max(e.minX, clip->x);
    e.maxX = std::min(e.maxX, clip->xMax());
    e.minY = std::max(e.minY, clip->y);
    e.maxY = std::min(e.maxY, clip->yMax());
  }
  return e;
}

PixelBox quadBox(const Extent& e, int width, int height) {
  const float h = static_cast<float>(height);
  return {std::max(0, static_cast<int>(std::floor(e.minX))), std::max(0, static_cast<int>(std::floor(h - e.maxY))),
          std::min(width - 1, static_cast<int>(std::ceil(e.maxX))), std::min(height - 1, static_cast<int>(std::ceil(h - e.minY)))};
}

// The same for a triangle, in frame rows (y down).
struct TriangleExtent {
  float minX, maxX, minRow, maxRow;
};

TriangleExtent triangleExtent(const Vec2& p0, const Vec2& p1, const Vec2& p2, const Rect* clip, float height) {
  TriangleExtent e{std::min({p0.x, p1.x, p2.x}), std::max({p0.x, p1.x, p2.x}), std::min({p0.y, p1.y, p2.y}),
                   std::max({p0.y, p1.y, p2.y})};
  if (clip != nullptr) {
    e.minX = std::max(e.minX, clip->x);
    e.maxX = std::min(e.maxX, clip->xMax());
    e.minRow = std::max(e.minRow, height - clip->yMax());
    e.maxRow = std::min(e.maxRow, height - clip->y);
  }
  return e;
}

PixelBox triangleBox(const TriangleExtent& e, int width, int height) {
  return {std::max(0, static_cast<int>(std::floor(e.minX))), std::max(0, static_cast<int>(std::floor(e.minRow))),
          std::min(width - 1, static_cast<int>(std::ceil(e.maxX))), std::min(height - 1, static_cast<int>(std::ceil(e.maxRow)))};
}

}  // namespace

PixelBox quadCoverage(const std::array<Vec2, 4>& corners, const Rect* clip, int width, int height) {
  return quadBox(quadExtent(corners, clip), width, height);
}

PixelBox trianglesCoverage(const std::vector<scene::PaintVertex>& vertices, const Rect* clip, int width, int height) {
  const float h = static_cast<float>(height);
  PixelBox box;
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    const Vec2 p0{vertices[i].position.x, h - vertices[i].position.y};
    const Vec2 p1{vertices[i + 1].position.x, h - vertices[i + 1].position.y};
    const Vec2 p2{vertices[i + 2].position.x, h - vertices[i + 2].position.y};
    box = box.united(triangleBox(triangleExtent(p0, p1, p2, clip, h), width, height));
  }
  return box;
}

PixelBox quadInterior(const std::array<Vec2, 4>& c, const Rect* clip, int width, int height) {
  // Upright as the rasterizer tells it: the left corners share their x and the bottom corners
  // their y, exactly.
  if (c[0].x != c[1].x || c[0].y != c[3].y) return {};
  float x0 = std::min(c[0].x, c[3].x), x1 = std::max(c[0].x, c[3].x);
  float y0 = std::min(c[0].y, c[1].y), y1 = std::max(c[0].y, c[1].y);
  if (clip != nullptr) {
    x0 = std::max(x0, clip->x);
    x1 = std::min(x1, clip->xMax());
    y0 = std::max(y0, clip->y);
    y1 = std::min(y1, clip->yMax());
  }
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return {};
  // Only pixels whose centre lies half a pixel or more inside every edge: far past any rounding
  // of the rasterizer's tests (and a quad too small to hold one has none).
  const float h = static_cast<float>(height);
  static constexpr float kFar = 1e7F;  // beyond any frame; keeps the conversions below in range
  const auto whole = [](float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
  const PixelBox box{whole(std::ceil(x0)), whole(std::ceil(h - y1)), whole(std::floor(x1)) - 1, whole(std::floor(h - y0)) - 1};
  return box.intersection({0, 0, width - 1, height - 1});
}

bool opaqueTexels(const scene::Texture& texture, const Rect& uv) {
  if (texture.empty()) return false;
  const std::size_t width = static_cast<std::size_t>(texture.width);
  if (texture.rgba.size() < width * static_cast<std::size_t>(texture.height) * 4) return false;
  if (!std::isfinite(uv.x) || !std::isfinite(uv.y) || !std::isfinite(uv.width) || !std::isfinite(uv.height)) return false;
  // The texels drawTexture can take (a texel more on each side than its sums reach), clamped
  // to the picture as it clamps them.
  const auto texels = [](float from, float size, int count, int& first, int& last) {
    const float lo = std::min(from, from + size), hi = std::max(from, from + size);
    first = static_cast<int>(std::clamp(std::floor(lo) - 1.0F, 0.0F, static_cast<float>(count - 1)));
    last = static_cast<int>(std::clamp(std::floor(hi) + 1.0F, 0.0F, static_cast<float>(count - 1)));
  };
  int tx0 = 0, tx1 = 0, ty0 = 0, ty1 = 0;
  texels(uv.x, uv.width, texture.width, tx0, tx1);
  texels(uv.y, uv.height, texture.height, ty0, ty1);
  for (int ty = ty0; ty <= ty1; ++ty) {
    const std::uint8_t* texel = texture.rgba.data() + (static_cast<std::size_t>(ty) * width + static_cast<std::size_t>(tx0)) * 4;
    for (int tx = tx0; tx <= tx1; ++tx, texel += 4)
      if (texel[3] != 255) return false;
  }
  return true;
}

SoftwarePainter::SoftwarePainter(Frame& frame) : m_frame(frame) {}

void SoftwarePainter::pushClip(const Rect& r) { m_clips.push_back(m_clips.empty() ? r : nestClip(m_clips.back(), r)); }

void SoftwarePainter::popClip() {
  if (!m_clips.empty()) m_clips.pop_back();
}

void SoftwarePainter::pushMask(const scene::PaintMask& mask) {
  pushClip(mask.worldRect);
  m_masks.push_back(mask);
}

void SoftwarePainter::popMask() {
  if (m_masks.empty()) return;
  m_masks.pop_back();
  popClip();
}

namespace {

// std::lround of a value already clamped to 0..255, without the library call: the fraction of
// a non-negative float is exact, so this rounds halves away from zero exactly as lround does.
inline std::uint8_t round8(float v) {
  if (!(v >= 0.0F)) return 0;  // not a number
  const int whole = static_cast<int>(v);
  return static_cast<std::uint8_t>(v - static_cast<float>(whole) >= 0.5F ? whole + 1 : whole);
}

// i / 255 for every byte value, the same floats the division gives.
struct ByteToUnit {
  float value[256];
  ByteToUnit() {
    for (int i = 0; i < 256; ++i) value[i] = static_cast<float>(i) / 255.0F;
  }
};
const ByteToUnit kByteToUnit;

}  // namespace

namespace {

#if defined(__SSE2__)
// Four float sums as round8 takes them after their clamp: held to 0..255 (below 0, or not a
// number, becomes 0), halves rounded up.
[[gnu::always_inline]] inline __m128i roundChannel(__m128 sum) {
  sum = _mm_min_ps(_mm_max_ps(sum, _mm_setzero_ps()), _mm_set1_ps(255.0F));
  const __m128i whole = _mm_cvttps_epi32(sum);
  const __m128 up = _mm_cmpge_ps(_mm_sub_ps(sum, _mm_cvtepi32_ps(whole)), _mm_set1_ps(0.5F));
  return _mm_sub_epi32(whole, _mm_castps_si128(up));  // a true mask is -1
}
#endif

// A colour laid over a pixel with its alpha (the frame keeps straight alpha).
[[gnu::always_inline]] inline void blendPixel(std::uint8_t* px, float r, float g, float b, float a) {
  if (a <= 0.0F) return;
  if (a == 1.0F) {
    // Opaque: what was there adds nothing (it is weighed by 0).
    px[0] = round8(std::clamp(r * 255.0F, 0.0F, 255.0F));
    px[1] = round8(std::clamp(g * 255.0F, 0.0F, 255.0F));
    px[2] = round8(std::clamp(b * 255.0F, 0.0F, 255.0F));
    px[3] = 255;
    return;
  }
  const float inv = 1.0F - a;
#if defined(__SSE2__)
  // The four channels side by side, by the same sums in the same order: the alpha channel's
  // colour is 1, and 1 * a is a. A channel below 0 (or not a number) becomes 0 as the clamp
  // and round8 make it, one above 255 becomes 255, and the rest round half up as round8 does.
  std::uint32_t was = 0;
  std::memcpy(&was, px, 4);
  const __m128i zero = _mm_setzero_si128();
  const __m128 before = _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(was)), zero), zero));
  const __m128 weighed = _mm_mul_ps(_mm_mul_ps(_mm_setr_ps(r, g, b, 1.0F), _mm_set1_ps(a)), _mm_set1_ps(255.0F));
  const __m128i rounded = roundChannel(_mm_add_ps(weighed, _mm_mul_ps(before, _mm_set1_ps(inv))));
  const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(rounded, zero), zero);
  const std::uint32_t now = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
  std::memcpy(px, &now, 4);
#else
  px[0] = round8(std::clamp(r * a * 255.0F + static_cast<float>(px[0]) * inv, 0.0F, 255.0F));
  px[1] = round8(std::clamp(g * a * 255.0F + static_cast<float>(px[1]) * inv, 0.0F, 255.0F));
  px[2] = round8(std::clamp(b * a * 255.0F + static_cast<float>(px[2]) * inv, 0.0F, 255.0F));
  px[3] = round8(std::clamp(a * 255.0F + static_cast<float>(px[3]) * inv, 0.0F, 255.0F));
#endif
}

// The bytes an opaque texel's channels become under an opaque tint, by the sums blendPixel does
// for an opaque colour; the tables of the last tint asked for are kept.
// same: set to whether every table gives back the byte it is asked for (a white tint's do).
const std::uint8_t (*opaqueTables(Color tint, bool* same = nullptr))[256] {
  struct Tables {
    bool made = false;
    bool same = false;
    float r = 0.0F, g = 0.0F, b = 0.0F;
    std::uint8_t bytes[3][256];
  };
  thread_local Tables kept;
  if (!kept.made || kept.r != tint.r || kept.g != tint.g || kept.b != tint.b) {
    const float tints[3] = {tint.r, tint.g, tint.b};
    for (int k = 0; k < 3; ++k)
      for (int c = 0; c < 256; ++c)
        kept.bytes[k][c] = round8(std::clamp(kByteToUnit.value[c] * tints[k] * 255.0F, 0.0F, 255.0F));
    kept.same = true;
    for (int k = 0; k < 3; ++k)
      for (int c = 0; c < 256; ++c) kept.same = kept.same && kept.bytes[k][c] == c;
    kept.made = true;
    kept.r = tint.r;
    kept.g = tint.g;
    kept.b = tint.b;
  }
  if (same != nullptr) *same = kept.same;
  return kept.bytes;
}

// A fill this large blends through tables: with one colour over the whole quad, each channel's
// result depends on the byte that was there only, so the 256 answers are worked out once, by
// the very sums the blend does.
constexpr long long kBlendTableArea = 2048;

}  // namespace

void SoftwarePainter::blend(int x, int y, float r, float g, float b, float a) {
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_frame.width()) + static_cast<std::size_t>(x)) * 4;
  blendPixel(m_frame.rgba().data() + i, r, g, b, a);
}

namespace {

// A shader for the rasterizer that also paints a whole run of a row at once:
// run(row, first, last, v, us) paints the columns first..last of a row of an upright quad, us[i]
// being the u of column first + i (every one of them passes).
template <class Pixel, class Run>
struct RunShade {
  Pixel pixel;
  Run run;
  [[gnu::always_inline]] void operator()(int x, int row, float u, float v) { pixel(x, row, u, v); }
};
template <class Pixel, class Run>
RunShade<Pixel, Run> withRuns(Pixel pixel, Run run) {
  return {pixel, run};
}

#if defined(__SSE2__)
// A shader that also paints four columns of a row of a turned quad at once:
// four(x, row, u, v, outside) paints columns x..x+3, u and v being theirs and bit k of outside
// set for a column the quad leaves out; it says false when it cannot, and the columns are then
// painted one by one.
template <class Pixel, class Run, class Four>
struct FourShade {
  Pixel pixel;
  Run run;
  Four four;
  [[gnu::always_inline]] void operator()(int x, int row, float u, float v) { pixel(x, row, u, v); }
};
template <class Pixel, class Run, class Four>
FourShade<Pixel, Run, Four> withFours(Pixel pixel, Run run, Four four) {
  return {pixel, run, four};
}

// Lanes of a where keep is set, of b elsewhere.
[[gnu::always_inline]] inline __m128i select(__m128i keep, __m128i a, __m128i b) {
  return _mm_or_si128(_mm_and_si128(keep, a), _mm_andnot_si128(keep, b));
}
// Each lane of v held to lo..hi.
[[gnu::always_inline]] inline __m128i clampLanes(__m128i v, __m128i lo, __m128i hi) {
  v = select(_mm_cmplt_epi32(v, lo), lo, v);
  return select(_mm_cmpgt_epi32(v, hi), hi, v);
}
#endif

// Paints a run of a row by the shader's own run when it has one, else pixel by pixel.
template <class Shade>
[[gnu::always_inline]] inline void paintRun(Shade& shade, int row, int first, int last, float v, const float* us) {
  if constexpr (requires { shade.run(row, first, last, v, us); }) {
    shade.run(row, first, last, v, us);
  } else {
    for (int x = first; x <= last; ++x) shade(x, row, us[x - first], v);
  }
}

// The columns of a frame row that a turned quad's pixel test can let through: the columns whose
// centre has u and v (as the rasterizer works them out) in 0..1, with margins.
class RowSpans {
 public:
  RowSpans() = default;
  RowSpans(Vec2 tl, Vec2 ex, Vec2 ey, float det, const PixelBox& box)
      : m_tlx(tl.x), m_tly(tl.y), m_exx(ex.x), m_exy(ex.y), m_eyx(ey.x), m_eyy(ey.y), m_det(det), m_x0(box.x0),
        m_x1(box.x1) {
    // How far the float u and v of a pixel in the box can stray from the exact ones: a few
    // roundings of sums no larger than the terms, each a 2^-24 part of them; taken many times
    // over.
    const double dx = std::max(std::fabs(box.x0 + 0.5 - m_tlx), std::fabs(box.x1 + 0.5 - m_tlx)) + 1.0;
    const double dy = std::max(std::fabs(box.row0 + 0.5 - m_tly), std::fabs(box.row1 + 0.5 - m_tly)) + 1.0;
    const double unit = std::ldexp(1.0, -24);
    const double ad = std::fabs(m_det);
    m_slackU = 64.0 * unit * (1.0 + (dx * std::fabs(m_eyy) + dy * std::fabs(m_eyx)) / ad);
    m_slackV = 64.0 * unit * (1.0 + (dy * std::fabs(m_exx) + dx * std::fabs(m_exy)) / ad);
  }

  // Narrows first..last to the row's span; false when the row has no pixel to test.
  bool columns(float py, int& first, int& last) const {
    const double dy = static_cast<double>(py) - m_tly;
    double lo = m_x0 + 0.5, hi = m_x1 + 0.5;  // pixel centres
    // u = ((px - tl.x) * ey.y - dy * ey.x) / det, v = (ex.x * dy - ex.y * (px - tl.x)) / det:
    // each is a * px + b along the row.
    if (!narrow(m_eyy / m_det, (-m_tlx * m_eyy - dy * m_eyx) / m_det, m_slackU, lo, hi)) return false;
    if (!narrow(-m_exy / m_det, (m_exx * dy + m_exy * m_tlx) / m_det, m_slackV, lo, hi)) return false;
    if (!std::isfinite(lo) || !std::isfinite(hi)) return true;  // keep the whole row
    const double from = std::max(std::floor(lo - 0.5) - 1.0, static_cast<double>(m_x0));
    const double to = std::min(std::ceil(hi - 0.5) + 1.0, static_cast<double>(m_x1));
    if (from > to) return false;
    first = static_cast<int>(from);
    last = static_cast<int>(to);
    return true;
  }

 private:
  // Cuts lo..hi to where -slack <= a * px + b <= 1 + slack; false when nothing is left.
  static bool narrow(double a, double b, double slack, double& lo, double& hi) {
    if (!std::isfinite(a) || !std::isfinite(b)) return true;
    if (a == 0.0) return b >= -slack && b <= 1.0 + slack;
    double p = (-slack - b) / a, q = (1.0 + slack - b) / a;
    if (p > q) std::swap(p, q);
    lo = std::max(lo, p);
    hi = std::min(hi, q);
    return lo <= hi + 4.0;  // a span thinner than a pixel may still hold a centre near it
  }

  double m_tlx = 0, m_tly = 0, m_exx = 0, m_exy = 0, m_eyx = 0, m_eyy = 0, m_det = 1;
  int m_x0 = 0, m_x1 = -1;
  double m_slackU = 0, m_slackV = 0;
};

}  // namespace

// Visits every frame pixel whose centre lies inside the parallelogram of the corners (and the
// clip), handing the shader the pixel's position inside the quad as (u, v) in 0..1, u from
// left to right and v from top to bottom.
template <class Shade>
void SoftwarePainter::rasterize(const std::array<Vec2, 4>& c, Shade shade) {
  const float height = static_cast<float>(m_frame.height());
  // Scene y points up; frame rows go down.
  const Vec2 bl{c[0].x, height - c[0].y}, tl{c[1].x, height - c[1].y}, br{c[3].x, height - c[3].y};
  const Vec2 ex = br - bl;  // along u
  const Vec2 ey = bl - tl;  // along v, from the top-left corner
  const float det = ex.x * ey.y - ex.y * ey.x;
  if (std::fabs(det) < 1e-6F) return;
  const Extent extent = quadExtent(c, currentClip());
  const float minX = extent.minX, maxX = extent.maxX, minY = extent.minY, maxY = extent.maxY;
  // Every test below is made per pixel, so a limit only leaves pixels out and changes none. A
  // pixel centre on the far edge (u or v exactly 1) belongs to the next quad: two pieces that
  // share an edge, as the nine pieces of a sliced picture do, never both blend the same row.
  const PixelBox box = reach(quadBox(extent, m_frame.width(), m_frame.height()));
  const int x0 = box.x0, x1 = box.x1, row0 = box.row0, row1 = box.row1;
  if (x1 < x0 || row1 < row0) return;
  if (ey.x == 0.0F && ex.y == 0.0F) {
    // An upright rectangle (nearly every quad): u depends on the column only and v on the row
    // only (the cross terms are exact zeros, whichever row or column stands in for the other),
    // so each is worked out once, by the same formula.
    thread_local std::vector<float> us;
    us.resize(static_cast<std::size_t>(x1 - x0 + 1));
    const float anyDy = static_cast<float>(row0) + 0.5F - tl.y;
    for (int x = x0; x <= x1; ++x) {
      const float px = static_cast<float>(x) + 0.5F;
      const Vec2 d{px - tl.x, anyDy};
      us[static_cast<std::size_t>(x - x0)] = (px < minX || px > maxX) ? -1.0F : (d.x * ey.y - d.y * ey.x) / det;
    }
    // u grows (or falls) with the column, so the columns that pass form one run; it is checked
    // column by column, and a row is painted as a run only when that holds and no mask picks
    // pixels inside it.
    int first = x1 + 1, last = x0 - 1;
    bool oneRun = !m_wholeBoxes && m_masks.empty();
    for (int x = x0; x <= x1 && oneRun; ++x) {
      const float u = us[static_cast<std::size_t>(x - x0)];
      if (u < 0.0F || u >= 1.0F) continue;
      if (last >= first && last != x - 1) oneRun = false;
      if (first > x) first = x;
      last = x;
    }
    const float anyDx = static_cast<float>(x0) + 0.5F - tl.x;
    for (int row = row0; row <= row1; ++row) {
      const float py = static_cast<float>(row) + 0.5F;
      if (height - py < minY || height - py > maxY) continue;
      const Vec2 d{anyDx, py - tl.y};
      const float v = (ex.x * d.y - ex.y * d.x) / det;
      if (v < 0.0F || v >= 1.0F) continue;
      if (oneRun) {
        if (first <= last) paintRun(shade, row, first, last, v, us.data() + (first - x0));
        continue;
      }
      for (int x = x0; x <= x1; ++x) {
        const float u = us[static_cast<std::size_t>(x - x0)];
        if (u < 0.0F || u >= 1.0F || !unmasked(x, row)) continue;
        shade(x, row, u, v);
      }
    }
    return;
  }
  // A turned or sheared quad: each row visits only the columns its quad can cover. The span is worked out
  // in double precision from the same corners, widened past any rounding the float sums below
  // can make and by a pixel on each side, so every pixel it leaves out would fail the test
  // anyway; the pixels inside are tested as before.
  const RowSpans spans = m_wholeBoxes ? RowSpans{} : RowSpans(tl, ex, ey, det, box);
  for (int row = row0; row <= row1; ++row) {
    const float py = static_cast<float>(row) + 0.5F;
    if (height - py < minY || height - py > maxY) continue;
    int first = x0, last = x1;
    if (!m_wholeBoxes && !spans.columns(py, first, last)) continue;
    int x = first;
#if defined(__SSE2__)
    if (m_masks.empty() && !m_wholeBoxes) {
      // Four columns at a time, by the very sums and tests of the loop below.
      const float dy = py - tl.y;
      const __m128 dyEyx = _mm_set1_ps(dy * ey.x), exDy = _mm_set1_ps(ex.x * dy);
      const __m128 eyY = _mm_set1_ps(ey.y), exY = _mm_set1_ps(ex.y), tlX = _mm_set1_ps(tl.x), d4 = _mm_set1_ps(det);
      const __m128 lowX = _mm_set1_ps(minX), highX = _mm_set1_ps(maxX), none = _mm_setzero_ps(), one = _mm_set1_ps(1.0F);
      for (; x + 3 <= last; x += 4) {
        const __m128 px = _mm_add_ps(_mm_cvtepi32_ps(_mm_setr_epi32(x, x + 1, x + 2, x + 3)), _mm_set1_ps(0.5F));
        const __m128 dx = _mm_sub_ps(px, tlX);
        const __m128 u = _mm_div_ps(_mm_sub_ps(_mm_mul_ps(dx, eyY), dyEyx), d4);
        const __m128 v = _mm_div_ps(_mm_sub_ps(exDy, _mm_mul_ps(exY, dx)), d4);
        const __m128 out = _mm_or_ps(_mm_or_ps(_mm_or_ps(_mm_cmplt_ps(px, lowX), _mm_cmpgt_ps(px, highX)),
                                               _mm_or_ps(_mm_cmplt_ps(u, none), _mm_cmpge_ps(u, one))),
                                     _mm_or_ps(_mm_cmplt_ps(v, none), _mm_cmpge_ps(v, one)));
        const int outside = _mm_movemask_ps(out);
        if (outside == 0xF) continue;
        if constexpr (requires { shade.four(x, row, u, v, outside); }) {
          if (shade.four(x, row, u, v, outside)) continue;
        }
        alignas(16) float us[4], vs[4];
        _mm_store_ps(us, u);
        _mm_store_ps(vs, v);
        for (int k = 0; k < 4; ++k)
          if ((outside & (1 << k)) == 0) shade(x + k, row, us[k], vs[k]);
      }
    }
#endif
    for (; x <= last; ++x) {
      const float px = static_cast<float>(x) + 0.5F;
      if (px < minX || px > maxX) continue;
      const Vec2 d{px - tl.x, py - tl.y};
      const float u = (d.x * ey.y - d.y * ey.x) / det;
      const float v = (ex.x * d.y - ex.y * d.x) / det;
      if (u < 0.0F || u >= 1.0F || v < 0.0F || v >= 1.0F || !unmasked(x, row)) continue;
      shade(x, row, u, v);
    }
  }
}

void SoftwarePainter::fillQuad(const std::array<Vec2, 4>& corners, Color color) {
  if (color.a <= 0.0F) return;
  if (color.a >= 1.0F) {
    // Opaque: every covered pixel takes the colour as it is, so it is converted once.
    const auto to8 = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F)); };
    const std::uint8_t px[4] = {to8(color.r), to8(color.g), to8(color.b), 255};
    std::uint8_t* data = m_frame.rgba().data();
    const std::size_t width = static_cast<std::size_t>(m_frame.width());
    rasterize(corners, withRuns(
        [&](int x, int y, float, float) __attribute__((always_inline)) {
          std::memcpy(data + (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4, px, 4);
        },
        [&](int y, int first, int last, float, const float*) __attribute__((always_inline)) {
          std::uint8_t* at = data + (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(first)) * 4;
          for (int x = first; x <= last; ++x, at += 4) std::memcpy(at, px, 4);
        }));
    return;
  }
  std::uint8_t* data = m_frame.rgba().data();
  const std::size_t width = static_cast<std::size_t>(m_frame.width());
  if (reach(quadCoverage(corners, currentClip(), m_frame.width(), m_frame.height())).area() >= kBlendTableArea) {
    const float a = color.a, inv = 1.0F - a;
    const float weighed[4] = {color.r * a * 255.0F, color.g * a * 255.0F, color.b * a * 255.0F, a * 255.0F};
    std::uint8_t table[4][256];
    for (int k = 0; k < 4; ++k)
      for (int p = 0; p < 256; ++p) table[k][p] = round8(std::clamp(weighed[k] + static_cast<float>(p) * inv, 0.0F, 255.0F));
    const auto lookUp = [&](std::uint8_t* px) __attribute__((always_inline)) {
      px[0] = table[0][px[0]];
      px[1] = table[1][px[1]];
      px[2] = table[2][px[2]];
      px[3] = table[3][px[3]];
    };
    rasterize(corners, withRuns(
        [&](int x, int y, float, float) __attribute__((always_inline)) {
          lookUp(data + (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4);
        },
        [&](int y, int first, int last, float, const float*) __attribute__((always_inline)) {
          std::uint8_t* at = data + (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(first)) * 4;
          for (int x = first; x <= last; ++x, at += 4) lookUp(at);
        }));
    return;
  }
  rasterize(corners, withRuns(
      [&](int x, int y, float, float) __attribute__((always_inline)) {
        blendPixel(data + (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4, color.r, color.g, color.b,
                   color.a);
      },
      [&](int y, int first, int last, float, const float*) __attribute__((always_inline)) {
        std::uint8_t* at = data + (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(first)) * 4;
        for (int x = first; x <= last; ++x, at += 4) blendPixel(at, color.r, color.g, color.b, color.a);
      }));
}

void SoftwarePainter::adjustColors(const std::array<Vec2, 4>& corners, const scene::ColorAdjust& adjust) {
  if (adjust.identity()) return;
  // A pixel's grey mixes its three channels, so each pixel is worked out on its own.
  std::uint8_t* data = m_frame.rgba().data();
  const std::size_t width = static_cast<std::size_t>(m_frame.width());
  const float* unit = kByteToUnit.value;
  rasterize(corners, [&](int x, int y, float, float) __attribute__((always_inline)) {
    std::uint8_t* px = data + (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 4;
    const Color c = adjust.apply({unit[px[0]], unit[px[1]], unit[px[2]], 1.0F});
    px[0] = round8(c.r * 255.0F);
    px[1] = round8(c.g * 255.0F);
    px[2] = round8(c.b * 255.0F);
  });
}

void SoftwarePainter::blurBelow(const std::array<Vec2, 4>& corners, int radius) {
  const PixelBox area = quadCoverage(corners, currentClip(), m_frame.width(), m_frame.height());
  const PixelBox write = reach(area);
  if (radius <= 0 || area.empty() || write.empty()) return;
  const int w = area.x1 - area.x0 + 1, h = area.row1 - area.row0 + 1;
  const std::size_t stride = static_cast<std::size_t>(m_frame.width()) * 4;
  std::uint8_t* data = m_frame.rgba().data();
  // Two passes of an even average over the pixels within the radius, across then down, each
  // counting only the pixels inside the box.
  std::vector<std::uint8_t> across(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(std::max(w, h) + 1) * 3);
  for (int j = 0; j < h; ++j) {
    const std::uint8_t* row = data + static_cast<std::size_t>(area.row0 + j) * stride + static_cast<std::size_t>(area.x0) * 4;
    for (int i = 0; i < w; ++i)
      for (int c = 0; c < 3; ++c) sums[static_cast<std::size_t>(i + 1) * 3 + c] = sums[static_cast<std::size_t>(i) * 3 + c] + row[i * 4 + c];
    for (int i = 0; i < w; ++i) {
      const int from = std::max(0, i - radius), to = std::min(w - 1, i + radius);
      const std::uint32_t count = static_cast<std::uint32_t>(to - from + 1);
      for (int c = 0; c < 3; ++c) {
        const std::uint32_t sum = sums[static_cast<std::size_t>(to + 1) * 3 + c] - sums[static_cast<std::size_t>(from) * 3 + c];
        across[(static_cast<std::size_t>(j) * static_cast<std::size_t>(w) + static_cast<std::size_t>(i)) * 3 + c] =
            static_cast<std::uint8_t>((sum + count / 2) / count);
      }
    }
  }
  for (int i = 0; i < w; ++i) {
    for (int j = 0; j < h; ++j)
      for (int c = 0; c < 3; ++c)
        sums[static_cast<std::size_t>(j + 1) * 3 + c] =
            sums[static_cast<std::size_t>(j) * 3 + c] + across[(static_cast<std::size_t>(j) * static_cast<std::size_t>(w) + static_cast<std::size_t>(i)) * 3 + c];
    const int x = area.x0 + i;
    if (x < write.x0 || x > write.x1) continue;
    for (int j = 0; j < h; ++j) {
      const int row = area.row0 + j;
      if (row < write.row0 || row > write.row1) continue;
      const int from = std::max(0, j - radius), to = std::min(h - 1, j + radius);
      const std::uint32_t count = static_cast<std::uint32_t>(to - from + 1);
      std::uint8_t* px = data + static_cast<std::size_t>(row) * stride + static_cast<std::size_t>(x) * 4;
      for (int c = 0; c < 3; ++c) {
        const std::uint32_t sum = sums[static_cast<std::size_t>(to + 1) * 3 + c] - sums[static_cast<std::size_t>(from) * 3 + c];
        px[c] = static_cast<std::uint8_t>((sum + count / 2) / count);
      }
    }
  }
}

void SoftwarePainter::drawTexture(const scene::Texture& texture, const Rect& uv, const std::array<Vec2, 4>& corners,
                                  Color tint) {
  if (texture.empty() || tint.a <= 0.0F) return;
  // A picture that reaches no pixel of the frame or the clip is not read (a deferred one stays
  // undecoded): the rasterizer below would paint nothing of it.
  if (reach(quadCoverage(corners, currentClip(), m_frame.width(), m_frame.height())).empty()) return;
  const std::size_t expected = static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4;
  if (texture.rgba.size() < expected) return;
  const float* unit = kByteToUnit.value;
  // An opaque texel under an opaque tint replaces the pixel: its three bytes come from tables
  // made with the very sums the blend does. Nearly every picture is drawn under the same few
  // tints (white most of all), so the tables of the last tint are kept.
  const bool opaqueTint = tint.a == 1.0F;
  bool sameBytes = false;
  const std::uint8_t(*opaque)[256] = opaqueTint ? opaqueTables(tint, &sameBytes) : nullptr;
  std::uint8_t* frame = m_frame.rgba().data();
  const std::size_t frameWidth = static_cast<std::size_t>(m_frame.width());
  const auto column = [&](float u) __attribute__((always_inline)) {
    return static_cast<std::size_t>(std::clamp(static_cast<int>(uv.x + u * uv.width), 0, texture.width - 1)) * 4;
  };
  const auto rowStart = [&](float v) __attribute__((always_inline)) {
    const int ty = std::clamp(static_cast<int>(uv.y + v * uv.height), 0, texture.height - 1);
    return texture.rgba.data() + static_cast<std::size_t>(ty) * static_cast<std::size_t>(texture.width) * 4;
  };
  const auto paint = [&](std::uint8_t* px, const std::uint8_t* texel) __attribute__((always_inline)) {
    if (opaqueTint && texel[3] == 255) {
      px[0] = opaque[0][texel[0]];
      px[1] = opaque[1][texel[1]];
      px[2] = opaque[2][texel[2]];
      px[3] = 255;
      return;
    }
    const float a = unit[texel[3]] * tint.a;
    blendPixel(px, unit[texel[0]] * tint.r, unit[texel[1]] * tint.g, unit[texel[2]] * tint.b, a);
  };
  // The texel column of each column of a run depends on its u alone: worked out once, for the
  // first row, and read for the others.
  // When they follow one another (a picture drawn at its own size) and the tint gives opaque
  // texels back as they are, a row of opaque texels is copied as it stands.
  thread_local std::vector<std::size_t> columns;
  bool columnsMade = false;
  bool copies = false;
#if defined(__SSE2__)
  // Four columns of a turned quad under a see-through tint (a particle, say) are blended side by
  // side, each channel of the four by the very sums blendPixel makes for one pixel, so the
  // pixels are the same. Under an opaque tint an opaque texel takes another way: one by one.
  const bool fours = tint.a < 1.0F;
  const __m128 uvX = _mm_set1_ps(uv.x), uvW = _mm_set1_ps(uv.width), uvY = _mm_set1_ps(uv.y), uvH = _mm_set1_ps(uv.height);
  const __m128i lastColumn = _mm_set1_epi32(texture.width - 1), lastRow = _mm_set1_epi32(texture.height - 1);
  const __m128 tintR = _mm_set1_ps(tint.r), tintG = _mm_set1_ps(tint.g), tintB = _mm_set1_ps(tint.b), tintA = _mm_set1_ps(tint.a);
  const std::uint8_t* picture = texture.rgba.data();  // decoded by the size check above
  const std::size_t texelsWide = static_cast<std::size_t>(texture.width);
  const auto four = [&](int x, int y, __m128 u, __m128 v, int outside) __attribute__((always_inline)) {
    if (!fours) return false;
    const __m128i zero = _mm_setzero_si128();
    const __m128i tx = clampLanes(_mm_cvttps_epi32(_mm_add_ps(uvX, _mm_mul_ps(u, uvW))), zero, lastColumn);
    const __m128i ty = clampLanes(_mm_cvttps_epi32(_mm_add_ps(uvY, _mm_mul_ps(v, uvH))), zero, lastRow);
    alignas(16) std::int32_t cols[4], rows[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(cols), tx);
    _mm_store_si128(reinterpret_cast<__m128i*>(rows), ty);
    const auto texelAt = [&](int k) __attribute__((always_inline)) {
      std::int32_t t = 0;
      std::memcpy(&t, picture + (static_cast<std::size_t>(rows[k]) * texelsWide + static_cast<std::size_t>(cols[k])) * 4, 4);
      return _mm_cvtsi32_si128(t);
    };
    const __m128i texel = _mm_unpacklo_epi64(_mm_unpacklo_epi32(texelAt(0), texelAt(1)), _mm_unpacklo_epi32(texelAt(2), texelAt(3)));
    const __m128i low = _mm_set1_epi32(0xFF);
    const __m128 to255 = _mm_set1_ps(255.0F);
    // i / 255 as kByteToUnit holds it, times the tint, as paint does.
    const auto toUnit = [&](__m128i bytes) __attribute__((always_inline)) { return _mm_div_ps(_mm_cvtepi32_ps(bytes), to255); };
    const __m128 r = _mm_mul_ps(toUnit(_mm_and_si128(texel, low)), tintR);
    const __m128 g = _mm_mul_ps(toUnit(_mm_and_si128(_mm_srli_epi32(texel, 8), low)), tintG);
    const __m128 b = _mm_mul_ps(toUnit(_mm_and_si128(_mm_srli_epi32(texel, 16), low)), tintB);
    const __m128 a = _mm_mul_ps(toUnit(_mm_srli_epi32(texel, 24)), tintA);
    std::uint8_t* px = frame + (static_cast<std::size_t>(y) * frameWidth + static_cast<std::size_t>(x)) * 4;
    const __m128i was = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
    // A column left out, or under a texel that lets everything through, keeps its pixel.
    const __m128i kept = _mm_or_si128(_mm_castps_si128(_mm_cmple_ps(a, _mm_setzero_ps())),
                                      _mm_cmpeq_epi32(_mm_and_si128(_mm_setr_epi32(1, 2, 4, 8), _mm_set1_epi32(outside)),
                                                      _mm_setr_epi32(1, 2, 4, 8)));
    if (_mm_movemask_epi8(kept) == 0xFFFF) return true;
    const __m128 inv = _mm_sub_ps(_mm_set1_ps(1.0F), a);
    const auto channel = [&](__m128 c, int shift) __attribute__((always_inline)) {
      const __m128 before = _mm_cvtepi32_ps(_mm_and_si128(_mm_srli_epi32(was, shift), low));
      return _mm_slli_epi32(roundChannel(_mm_add_ps(_mm_mul_ps(_mm_mul_ps(c, a), to255), _mm_mul_ps(before, inv))), shift);
    };
    const __m128 beforeA = _mm_cvtepi32_ps(_mm_srli_epi32(was, 24));
    const __m128i alpha = _mm_slli_epi32(roundChannel(_mm_add_ps(_mm_mul_ps(a, to255), _mm_mul_ps(beforeA, inv))), 24);
    const __m128i now = _mm_or_si128(_mm_or_si128(channel(r, 0), channel(g, 8)), _mm_or_si128(channel(b, 16), alpha));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(px), select(kept, was, now));
    return true;
  };
  rasterize(corners, withFours(
#else
  rasterize(corners, withRuns(
#endif
      [&](int x, int y, float u, float v) __attribute__((always_inline)) {
        paint(frame + (static_cast<std::size_t>(y) * frameWidth + static_cast<std::size_t>(x)) * 4, rowStart(v) + column(u));
      },
      [&](int y, int first, int last, float v, const float* us) __attribute__((always_inline)) {
        const std::size_t count = static_cast<std::size_t>(last - first + 1);
        if (!columnsMade) {
          columns.resize(count);
          for (std::size_t i = 0; i < count; ++i) columns[i] = column(us[i]);
          copies = sameBytes;
          for (std::size_t i = 1; i < count && copies; ++i) copies = columns[i] == columns[0] + i * 4;
          columnsMade = true;
        }
        const std::uint8_t* texels = rowStart(v);
        std::uint8_t* px = frame + (static_cast<std::size_t>(y) * frameWidth + static_cast<std::size_t>(first)) * 4;
        if (copies) {
          const std::uint8_t* from = texels + columns[0];
          bool opaqueRow = true;
          for (std::size_t i = 0; i < count; ++i) opaqueRow &= from[i * 4 + 3] == 255;
          if (opaqueRow) {
            std::memcpy(px, from, count * 4);
            return;
          }
        }
        for (std::size_t i = 0; i < count; ++i, px += 4) paint(px, texels + columns[i]);
      }
#if defined(__SSE2__)
      , four
#endif
      ));
}

void SoftwarePainter::drawTriangles(const scene::Texture* texture, const std::vector<scene::PaintVertex>& vertices,
                                    Color tint) {
  if (tint.a <= 0.0F) return;
  if (texture != nullptr) {
    const std::size_t expected = static_cast<std::size_t>(std::max(0, texture->width)) *
                                 static_cast<std::size_t>(std::max(0, texture->height)) * 4;
    if (texture->empty() || texture->rgba.size() < expected) return;
  }
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) rasterizeTriangle(&vertices[i], texture, tint);
}

// Fills every frame pixel whose centre lies in the triangle (and the clip); the texture pixel
// is taken where the corners' texture positions, blended by the pixel's place, point.
void SoftwarePainter::rasterizeTriangle(const scene::PaintVertex* v, const scene::Texture* texture, Color tint) {
  const float height = static_cast<float>(m_frame.height());
  const Vec2 p0{v[0].position.x, height - v[0].position.y};
  const Vec2 p1{v[1].position.x, height - v[1].position.y};
  const Vec2 p2{v[2].position.x, height - v[2].position.y};
  const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
  if (std::fabs(area) < 1e-6F) return;
  const TriangleExtent extent = triangleExtent(p0, p1, p2, currentClip(), height);
  const float minX = extent.minX, maxX = extent.maxX, minRow = extent.minRow, maxRow = extent.maxRow;
  const PixelBox box = reach(triangleBox(extent, m_frame.width(), m_frame.height()));
  const int x0 = box.x0, x1 = box.x1, r0 = box.row0, r1 = box.row1;
  constexpr float kEdge = -1e-5F;
  for (int row = r0; row <= r1; ++row) {
    const float py = static_cast<float>(row) + 0.5F;
    if (py < minRow || py > maxRow) continue;
    for (int x = x0; x <= x1; ++x) {
      const float px = static_cast<float>(x) + 0.5F;
      if (px < minX || px > maxX) continue;
      const float w0 = ((p1.x - px) * (p2.y - py) - (p2.x - px) * (p1.y - py)) / area;
      const float w1 = ((p2.x - px) * (p0.y - py) - (p0.x - px) * (p2.y - py)) / area;
      const float w2 = 1.0F - w0 - w1;
      if (w0 < kEdge || w1 < kEdge || w2 < kEdge || !unmasked(x, row)) continue;
      if (texture == nullptr) {
        blend(x, row, tint.r, tint.g, tint.b, tint.a);
        continue;
      }
      const float u = w0 * v[0].uv.x + w1 * v[1].uv.x + w2 * v[2].uv.x;
      const float t = w0 * v[0].uv.y + w1 * v[1].uv.y + w2 * v[2].uv.y;
      const int tx = std::clamp(static_cast<int>(u), 0, texture->width - 1);
      const int ty = std::clamp(static_cast<int>(t), 0, texture->height - 1);
      const std::size_t i = (static_cast<std::size_t>(ty) * static_cast<std::size_t>(texture->width) + static_cast<std::size_t>(tx)) * 4;
      const float a = static_cast<float>(texture->rgba[i + 3]) / 255.0F * tint.a;
      blend(x, row, static_cast<float>(texture->rgba[i]) / 255.0F * tint.r, static_cast<float>(texture->rgba[i + 1]) / 255.0F * tint.g,
            static_cast<float>(texture->rgba[i + 2]) / 255.0F * tint.b, a);
    }
  }
}

}  // namespace platform::render
