#include "platform/render/FrameRepainter.h"

#include "platform/render/SceneRenderer.h"
#include "platform/scene/ColorAdjust.h"
#include "platform/scene/Mesh.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <typeinfo>
#include <unordered_map>

namespace platform::render {

using scene::Color;
using scene::Rect;
using scene::Vec2;

namespace {

// At most this many boxes are repainted one by one; more are merged first.
constexpr std::size_t kMaxBoxes = 8;
// Boxes this close are merged: painting a few pixels twice costs less than another pass over
// the calls.
constexpr int kMergeGap = 16;
// A repaint of more than this part of the frame paints it whole.
constexpr double kWholeShare = 0.6;
// Frames in a row painted in part before a layer is kept below what changed in them, and frames
// in a row that changed only above a kept layer before it is raised.
constexpr int kLayerAfter = 3;
constexpr int kRaiseAfter = 240;

// The entry of a draw list that the call at an index belongs to (starts: where each entry's
// calls begin); the entry count when there is none.
std::size_t entryOf(const std::vector<std::size_t>& starts, std::size_t call) {
  if (starts.empty()) return 0;
  const auto after = std::upper_bound(starts.begin(), starts.end(), call);
  if (after == starts.begin()) return starts.size();
  return static_cast<std::size_t>(after - starts.begin()) - 1;
}

// A 64-bit digest of the values of one call, word by word.
class Digest {
 public:
  void word(std::uint64_t v) {
    m_hash ^= v;
    m_hash *= 0x100000001B3ULL;
    m_hash ^= m_hash >> 29;
  }
  void number(float v) {
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    word(bits);
  }
  void pair(float a, float b) {
    std::uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    word((std::uint64_t{x} << 32) | y);
  }
  void color(const Color& c) {
    pair(c.r, c.g);
    pair(c.b, c.a);
  }
  void rect(const Rect& r) {
    pair(r.x, r.y);
    pair(r.width, r.height);
  }
  void corners(const std::array<Vec2, 4>& c) {
    for (const Vec2& v : c) pair(v.x, v.y);
  }
  std::uint64_t value() const {
    std::uint64_t h = m_hash;  // a final mix, so that near values land far apart
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return h;
  }

 private:
  std::uint64_t m_hash = 0xCBF29CE484222325ULL;
};

// Lists the calls instead of painting them, with the clips nested as the painter nests them.
class ListingPainter final : public scene::Painter,
                             public scene::AdjustingPainter,
                             public scene::MaskingPainter,
                             public scene::BlurringPainter {
 public:
  // opaque: what is known of pictures' texels, kept by the caller from frame to frame.
  ListingPainter(std::vector<FrameRepainter::Call>& out, int width, int height,
                 std::unordered_map<std::uint64_t, bool>* opaque = nullptr)
      : m_out(out), m_width(width), m_height(height), m_opaque(opaque) {}

  void fillQuad(const std::array<Vec2, 4>& corners, Color color) override {
    if (color.a <= 0.0F) return nothing();
    Digest d = start(1);
    d.corners(corners);
    d.color(color);
    add(d, quadCoverage(corners, clip(), m_width, m_height));
    // An opaque colour replaces every pixel it covers.
    if (color.a >= 1.0F) covers(corners);
  }
  void drawTexture(const scene::Texture& texture, const Rect& uv, const std::array<Vec2, 4>& corners,
                   Color tint) override {
    if (texture.empty() || tint.a <= 0.0F) return nothing();
    Digest d = start(2);
    d.word(texture.serial.value());
    d.rect(uv);
    d.corners(corners);
    d.color(tint);
    add(d, quadCoverage(corners, clip(), m_width, m_height));
    // So does an opaque picture under an opaque tint.
    if (tint.a == 1.0F && m_masks.empty() && !m_out.back().box.empty() && opaque(texture, uv)) covers(corners);
  }
  void drawTriangles(const scene::Texture* texture, const std::vector<scene::PaintVertex>& vertices,
                     Color tint) override {
    if (tint.a <= 0.0F) return nothing();
    Digest d = start(3);
    d.word(texture != nullptr ? texture->serial.value() : 0U);
    d.word(vertices.size());
    for (const scene::PaintVertex& v : vertices) {
      d.pair(v.position.x, v.position.y);
      d.pair(v.uv.x, v.uv.y);
    }
    d.color(tint);
    add(d, trianglesCoverage(vertices, clip(), m_width, m_height));
  }
  void adjustColors(const std::array<Vec2, 4>& corners, const scene::ColorAdjust& adjust) override {
    if (adjust.identity()) return nothing();
    Digest d = start(6);
    d.corners(corners);
    d.pair(adjust.brightness, adjust.saturation);
    d.pair(adjust.contrast, adjust.strength);
    add(d, quadCoverage(corners, clip(), m_width, m_height));
  }
  void blurBelow(const std::array<Vec2, 4>& corners, int radius) override {
    Digest d = start(9);
    d.corners(corners);
    d.word(static_cast<std::uint64_t>(radius));
    add(d, quadCoverage(corners, clip(), m_width, m_height));
    m_out.back().spreads = true;
  }
  void pushClip(const Rect& r) override { m_clips.push_back(m_clips.empty() ? r : nestClip(m_clips.back(), r)); }
  void popClip() override {
    if (!m_clips.empty()) m_clips.pop_back();
  }
  // A mask reaches no further than its rectangle; its picture and cut-off go into every call
  // painted inside it, so that another picture repaints what it covers.
  void pushMask(const scene::PaintMask& mask) override {
    pushClip(mask.worldRect);
    Digest d;
    d.word(mask.texture != nullptr ? mask.texture->serial.value() : 0U);
    d.rect(mask.uv);
    d.rect(mask.worldRect);
    d.pair(mask.alphaCutoff, 0.0F);
    m_masks.push_back(d.value());
  }
  void popMask() override {
    if (m_masks.empty()) return;
    m_masks.pop_back();
    popClip();
  }

 private:
  const Rect* clip() const { return m_clips.empty() ? nullptr : &m_clips.back(); }
  Digest start(std::uint64_t kind) const {
    Digest d;
    d.word(kind);
    if (const Rect* c = clip()) d.rect(*c);
    for (std::uint64_t mask : m_masks) d.word(mask);
    return d;
  }
  // Every call is listed, so that the calls of a list and of a painting count alike; one that
  // reaches no pixel has no box.
  void add(const Digest& d, const PixelBox& box) { m_out.push_back({box.empty() ? 0 : d.value(), box, false, {}}); }
  void nothing() { m_out.push_back({}); }
  // The call just listed paints the inside of its quad over whatever lies below, unless a mask
  // lets part of it through.
  void covers(const std::array<Vec2, 4>& corners) {
    FrameRepainter::Call& call = m_out.back();
    if (m_masks.empty() && !call.box.empty()) call.cover = quadInterior(corners, clip(), m_width, m_height);
  }
  bool opaque(const scene::Texture& texture, const Rect& uv) {
    if (m_opaque == nullptr) return opaqueTexels(texture, uv);
    Digest d;
    d.word(texture.serial.value());
    d.rect(uv);
    const auto [it, added] = m_opaque->try_emplace(d.value(), false);
    if (added) it->second = opaqueTexels(texture, uv);
    return it->second;
  }

  std::vector<FrameRepainter::Call>& m_out;
  int m_width;
  int m_height;
  std::unordered_map<std::uint64_t, bool>* m_opaque;
  std::vector<Rect> m_clips;
  std::vector<std::uint64_t> m_masks;
};

// Paints each call into every changed box it reaches, limited to that box.
class BoxPainter final : public scene::Painter,
                         public scene::AdjustingPainter,
                         public scene::MaskingPainter,
                         public scene::BlurringPainter {
 public:
  // from: the calls before it are not painted (the kept layer holds them).
  BoxPainter(SoftwarePainter& inner, const std::vector<PixelBox>& boxes, int width, int height, std::size_t from = 0)
      : m_inner(inner), m_boxes(boxes), m_width(width), m_height(height), m_from(from) {}

  void fillQuad(const std::array<Vec2, 4>& corners, Color color) override {
    forEachBox(quadCoverage(corners, m_inner.currentClip(), m_width, m_height), [&] { m_inner.fillQuad(corners, color); });
  }
  void drawTexture(const scene::Texture& texture, const Rect& uv, const std::array<Vec2, 4>& corners,
                   Color tint) override {
    forEachBox(quadCoverage(corners, m_inner.currentClip(), m_width, m_height),
               [&] { m_inner.drawTexture(texture, uv, corners, tint); });
  }
  void drawTriangles(const scene::Texture* texture, const std::vector<scene::PaintVertex>& vertices,
                     Color tint) override {
    forEachBox(trianglesCoverage(vertices, m_inner.currentClip(), m_width, m_height),
               [&] { m_inner.drawTriangles(texture, vertices, tint); });
  }
  // The treatment works pixel by pixel, so treating a box of it is exact.
  void adjustColors(const std::array<Vec2, 4>& corners, const scene::ColorAdjust& adjust) override {
    forEachBox(quadCoverage(corners, m_inner.currentClip(), m_width, m_height),
               [&] { m_inner.adjustColors(corners, adjust); });
  }
  // Exact since every box that reaches a blur holds the whole of it (see spreadOver).
  void blurBelow(const std::array<Vec2, 4>& corners, int radius) override {
    forEachBox(quadCoverage(corners, m_inner.currentClip(), m_width, m_height),
               [&] { m_inner.blurBelow(corners, radius); });
  }
  void pushClip(const Rect& r) override { m_inner.pushClip(r); }
  void popClip() override { m_inner.popClip(); }
  void pushMask(const scene::PaintMask& mask) override { m_inner.pushMask(mask); }
  void popMask() override { m_inner.popMask(); }

  // Paints the entries of a draw list whose calls reach a box, and passes over the others
  // without working out their shapes at all (most of a screen, when a small part changed).
  // starts: where each entry's calls begin in calls, the listing of the same draw list.
  void paintReaching(const std::vector<DrawEntry>& list, const std::vector<std::size_t>& starts,
                     const std::vector<FrameRepainter::Call>& calls) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::size_t begin = starts[i], end = i + 1 < list.size() ? starts[i + 1] : calls.size();
      bool reaches = false;
      for (std::size_t c = std::max(begin, m_from); c < end && !reaches; ++c)
        for (const PixelBox& box : m_boxes)
          if (box.intersects(calls[c].box)) {
            reaches = true;
            break;
          }
      if (!reaches) {
        m_index = end;
        continue;
      }
      m_index = begin;
      SceneRenderer::paintEntry(list[i], *this);
    }
  }

 private:
  template <class Paint>
  void forEachBox(const PixelBox& reach, Paint paint) {
    if (m_index++ < m_from) return;
    for (const PixelBox& box : m_boxes) {
      if (!box.intersects(reach)) continue;
      m_inner.setLimit(box.intersection(reach));
      paint();
    }
  }

  SoftwarePainter& m_inner;
  const std::vector<PixelBox>& m_boxes;
  int m_width;
  int m_height;
  std::size_t m_from;
  std::size_t m_index = 0;
};

void copyBox(const Frame& from, Frame& to, const PixelBox& wanted) {
  const PixelBox box = wanted.intersection({0, 0, to.width() - 1, to.height() - 1});
  if (box.empty()) return;
  const std::size_t stride = static_cast<std::size_t>(to.width()) * 4;
  const std::size_t offset = static_cast<std::size_t>(box.x0) * 4, bytes = static_cast<std::size_t>(box.x1 - box.x0 + 1) * 4;
  for (int row = box.row0; row <= box.row1; ++row) {
    const std::size_t at = static_cast<std::size_t>(row) * stride + offset;
    std::memcpy(to.rgba().data() + at, from.rgba().data() + at, bytes);
  }
}

// Up to this many pixels of repainted boxes are kept from before the repaint and compared with
// what it painted: a small animation often moves less than a pixel's worth from one frame to
// the next (a badge bobbing a few pixels a second), and a repaint that came out the same needs
// showing to nobody. Larger repaints nearly always change, and are not compared.
constexpr long long kCompareArea = 65536;

// The pixels of the boxes, one after the other, row by row.
void saveBoxes(const Frame& frame, const std::vector<PixelBox>& boxes, std::vector<std::uint8_t>& into) {
  into.clear();
  const std::size_t stride = static_cast<std::size_t>(frame.width()) * 4;
  for (const PixelBox& wanted : boxes) {
    const PixelBox box = wanted.intersection({0, 0, frame.width() - 1, frame.height() - 1});
    if (box.empty()) continue;
    const std::size_t offset = static_cast<std::size_t>(box.x0) * 4, bytes = static_cast<std::size_t>(box.x1 - box.x0 + 1) * 4;
    for (int row = box.row0; row <= box.row1; ++row) {
      const std::uint8_t* at = frame.rgba().data() + static_cast<std::size_t>(row) * stride + offset;
      into.insert(into.end(), at, at + bytes);
    }
  }
}

// Whether the boxes of the frame hold the very pixels saveBoxes kept of them.
bool sameBoxes(const Frame& frame, const std::vector<PixelBox>& boxes, const std::vector<std::uint8_t>& saved) {
  const std::size_t stride = static_cast<std::size_t>(frame.width()) * 4;
  std::size_t kept = 0;
  for (const PixelBox& wanted : boxes) {
    const PixelBox box = wanted.intersection({0, 0, frame.width() - 1, frame.height() - 1});
    if (box.empty()) continue;
    const std::size_t offset = static_cast<std::size_t>(box.x0) * 4, bytes = static_cast<std::size_t>(box.x1 - box.x0 + 1) * 4;
    for (int row = box.row0; row <= box.row1; ++row, kept += bytes) {
      if (kept + bytes > saved.size()) return false;
      const std::uint8_t* at = frame.rgba().data() + static_cast<std::size_t>(row) * stride + offset;
      if (std::memcmp(at, saved.data() + kept, bytes) != 0) return false;
    }
  }
  return kept == saved.size();
}

PixelBox grown(const PixelBox& b, int by) { return {b.x0 - by, b.row0 - by, b.x1 + by, b.row1 + by}; }

// Adds a box to a small set, merging it with every box it comes near.
void addBox(std::vector<PixelBox>& boxes, PixelBox box) {
  if (box.empty()) return;
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (!grown(boxes[i], kMergeGap).intersects(box)) continue;
      box = box.united(boxes[i]);
      boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
      merged = true;
      break;
    }
  }
  boxes.push_back(box);
  while (boxes.size() > kMaxBoxes) {
    // The two whose union wastes the fewest pixels.
    std::size_t a = 0, b = 1;
    long long best = -1;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const long long waste = boxes[i].united(boxes[j]).area() - boxes[i].area() - boxes[j].area();
        if (best < 0 || waste < best) best = waste, a = i, b = j;
      }
    const PixelBox joined = boxes[a].united(boxes[b]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(a));
    addBox(boxes, joined);
  }
}

// Grows the changed boxes so that each one reaching a call that reads its whole box (a blur)
// holds all of that box, until none reaches one only in part.
void spreadOver(std::vector<PixelBox>& boxes, const std::vector<FrameRepainter::Call>& calls) {
  for (bool grew = true; grew;) {
    grew = false;
    for (const FrameRepainter::Call& call : calls) {
      if (!call.spreads || call.box.empty()) continue;
      for (const PixelBox& box : boxes) {
        if (!box.intersects(call.box) || box.intersection(call.box) == call.box) continue;
        addBox(boxes, call.box);
        grew = true;
        break;
      }
    }
  }
}

}  // namespace

namespace {
// At most this many opaque boxes are looked for over the calls below them: the largest seen.
constexpr std::size_t kMaxCovers = 4;

bool holds(const PixelBox& outer, const PixelBox& inner) {
  return !inner.empty() && outer.x0 <= inner.x0 && inner.x1 <= outer.x1 && outer.row0 <= inner.row0 && inner.row1 <= outer.row1;
}

// Leaves out the calls whose every pixel a later call paints over opaquely, keeping where each
// entry's calls start: they change no pixel of the frame, whatever they paint. A call that reads
// the pixels below it (a blur) and is not itself covered lets what lies below show through, so
// nothing below it is taken as covered by what lies above it.
void leaveOutCovered(std::vector<FrameRepainter::Call>& calls, std::vector<std::size_t>& starts) {
  std::vector<PixelBox> covers;
  std::vector<bool> covered(calls.size(), false);
  bool any = false;
  for (std::size_t i = calls.size(); i-- > 0;) {
    const FrameRepainter::Call& call = calls[i];
    if (std::any_of(covers.begin(), covers.end(), [&](const PixelBox& c) { return holds(c, call.box); })) {
      covered[i] = any = true;
      continue;
    }
    if (call.spreads) covers.clear();
    if (call.cover.empty()) continue;
    covers.push_back(call.cover);
    if (covers.size() > kMaxCovers) {
      const auto smallest = std::min_element(covers.begin(), covers.end(),
                                             [](const PixelBox& l, const PixelBox& r) { return l.area() < r.area(); });
      covers.erase(smallest);
    }
  }
  if (!any) return;
  std::size_t kept = 0, entry = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    while (entry < starts.size() && starts[entry] == i) starts[entry++] = kept;
    if (!covered[i]) calls[kept++] = calls[i];
  }
  while (entry < starts.size()) starts[entry++] = kept;
  calls.resize(kept);
}

// The calls of a draw list, and where each entry's calls start.
std::vector<FrameRepainter::Call> listOf(const std::vector<DrawEntry>& list, int width, int height,
                                         std::vector<std::size_t>& starts,
                                         std::unordered_map<std::uint64_t, bool>* opaque = nullptr) {
  std::vector<FrameRepainter::Call> calls;
  ListingPainter listing(calls, width, height, opaque);
  starts.clear();
  starts.reserve(list.size());
  for (const DrawEntry& entry : list) {
    starts.push_back(calls.size());
    SceneRenderer::paintEntry(entry, listing);
  }
  leaveOutCovered(calls, starts);
  return calls;
}

// Two values in one word.
std::uint64_t packed(float a, float b) {
  return std::uint64_t{std::bit_cast<std::uint32_t>(a)} << 32 | std::bit_cast<std::uint32_t>(b);
}

// Everything the calls of a draw entry follow from, when its graphic can name what its own
// painting reads; false when it cannot (it is then listed afresh).
bool entryInputs(const DrawEntry& e, std::vector<std::uint64_t>& out) {
  const scene::Graphic& g = *e.graphic;
  const scene::SceneObject& o = g.object();
  if (o.firstComponent<scene::MeshModifier>() != nullptr) return false;  // its mesh is rewritten on the way
  out.clear();
  const scene::RectTransform& t = o.rect();
  const scene::Affine w = t.localToWorld();
  const Rect r = t.rect();
  // (The kind of graphic by the address of its type's record, which needs no hashing of its
  // name: a graphic of another kind made where a freed one was is not taken for it.)
  out.insert(out.end(), {reinterpret_cast<std::uintptr_t>(&typeid(g)), packed(w.a, w.b), packed(w.c, w.d), packed(w.tx, w.ty), packed(r.x, r.y),
                         packed(r.width, r.height), packed(t.pivot.x, t.pivot.y), packed(g.color.r, g.color.g),
                         packed(g.color.b, g.color.a), packed(g.stateTint.r, g.stateTint.g),
                         packed(g.stateTint.b, g.stateTint.a), packed(e.alpha, e.clipped ? 1.0F : 0.0F)});
  if (e.clipped) out.insert(out.end(), {packed(e.clip.x, e.clip.y), packed(e.clip.width, e.clip.height)});
  out.push_back(e.masks.size());
  for (const scene::PaintMask& m : e.masks)
    out.insert(out.end(), {reinterpret_cast<std::uintptr_t>(m.texture), m.texture != nullptr ? m.texture->serial.value() : 0U,
                           packed(m.uv.x, m.uv.y), packed(m.uv.width, m.uv.height), packed(m.worldRect.x, m.worldRect.y),
                           packed(m.worldRect.width, m.worldRect.height), packed(m.alphaCutoff, 0.0F)});
  return g.paintInputs(out);
}

// Whether entry i of a draw list has no call that reaches a pixel (all left out or empty).
bool paintsNothing(const std::vector<std::size_t>& starts, const std::vector<FrameRepainter::Call>& calls, std::size_t i) {
  const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : calls.size();
  for (std::size_t c = starts[i]; c < end; ++c)
    if (!calls[c].box.empty()) return false;
  return true;
}
}  // namespace

std::vector<FrameRepainter::Call> FrameRepainter::listKept(const std::vector<DrawEntry>& list, int width, int height,
                                                           std::vector<std::size_t>& starts) {
  if (width != m_listedWidth || height != m_listedHeight) m_listings.clear();
  m_listedWidth = width;
  m_listedHeight = height;
  std::vector<Call> calls;
  calls.reserve(m_previous.size() + m_previous.size() / 8 + 16);  // about as many as last time
  ListingPainter listing(calls, width, height, &m_opaque);
  starts.clear();
  starts.reserve(list.size());
  // An entry whose values are those it was listed with gives the calls it gave then; any other
  // is listed again, and kept with its values for the next time.
  const auto listEntry = [&](const DrawEntry& entry, KeptListing* before, KeptListing& listed) {
    listed.graphic = entry.graphic;
    if (!entryInputs(entry, m_inputs)) {
      SceneRenderer::paintEntry(entry, listing);
      listed.inputs.clear();  // listed afresh every time
      listed.calls.clear();
      return;
    }
    // (Taken once: the same graphic twice in one list, a screen drawn with it in two places, is
    // listed anew the second time.)
    if (before != nullptr && !before->inputs.empty() && before->inputs == m_inputs) {
      if (before != &listed) {
        listed.calls = std::move(before->calls);
        listed.inputs = std::move(before->inputs);
        before->inputs.clear();
      }
      calls.insert(calls.end(), listed.calls.begin(), listed.calls.end());
      return;
    }
    const std::size_t from = calls.size();
    SceneRenderer::paintEntry(entry, listing);
    listed.calls.assign(calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end());
    listed.inputs.swap(m_inputs);
  };
  // The graphics stand where they stood (a screen whose make-up did not change): each entry's
  // listing is kept in its own place, and nothing is moved.
  bool inPlace = m_listings.size() == list.size();
  for (std::size_t i = 0; i < list.size() && inPlace; ++i) inPlace = m_listings[i].graphic == list[i].graphic;
  if (inPlace) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      starts.push_back(calls.size());
      listEntry(list[i], &m_listings[i], m_listings[i]);
    }
    leaveOutCovered(calls, starts);
    return calls;
  }
  // What each entry listed last time is found at its own place in the last list, where a screen
  // that did not change keeps it; only an entry that moved in the list is looked up by graphic.
  std::vector<KeptListing> kept(list.size());
  std::unordered_map<const scene::Graphic*, std::size_t> places;
  bool placed = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const DrawEntry& entry = list[i];
    starts.push_back(calls.size());
    KeptListing* before = nullptr;
    if (i < m_listings.size() && m_listings[i].graphic == entry.graphic) {
      before = &m_listings[i];
    } else {
      if (!placed) {
        for (std::size_t j = 0; j < m_listings.size(); ++j)
          if (m_listings[j].graphic != nullptr) places.emplace(m_listings[j].graphic, j);
        placed = true;
      }
      if (auto it = places.find(entry.graphic); it != places.end()) before = &m_listings[it->second];
    }
    listEntry(entry, before, kept[i]);
  }
  // Graphics that left the screen (or the world) are forgotten with the last list.
  m_listings = std::move(kept);
  leaveOutCovered(calls, starts);
  return calls;
}

std::vector<FrameRepainter::Call> FrameRepainter::listCalls(scene::SceneObject& root, int width, int height) {
  std::vector<std::size_t> starts;
  return listOf(SceneRenderer::drawList(root), width, height, starts);
}

std::vector<PixelBox> FrameRepainter::changedBoxes(const std::vector<Call>& before, const std::vector<Call>& after,
                                                   std::size_t* sameStart) {
  // The calls both lists share, in the same order, need no repaint: first the common start and
  // end, then, between them, each earlier call matched to the first equal later call past the
  // last match. Every call left unmatched, on either side, marks its box.
  std::size_t first = 0;
  while (first < before.size() && first < after.size() && before[first] == after[first]) ++first;
  if (sameStart != nullptr) *sameStart = first;
  std::size_t endBefore = before.size(), endAfter = after.size();
  while (endBefore > first && endAfter > first && before[endBefore - 1] == after[endAfter - 1]) --endBefore, --endAfter;

  std::vector<PixelBox> boxes;
  if (first == endBefore) {
    for (std::size_t i = first; i < endAfter; ++i) addBox(boxes, after[i].box);
    return boxes;
  }
  if (first == endAfter) {
    for (std::size_t i = first; i < endBefore; ++i) addBox(boxes, before[i].box);
    return boxes;
  }
  // Where each call of the later list stands, by key, in order.
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> places;
  for (std::size_t j = first; j < endAfter; ++j) places[after[j].key].push_back(j);
  std::unordered_map<std::uint64_t, std::size_t> used;  // places taken or passed, per key
  std::size_t next = first;                             // the first later call not yet passed
  for (std::size_t i = first; i < endBefore; ++i) {
    std::size_t match = endAfter;
    if (auto it = places.find(before[i].key); it != places.end()) {
      std::size_t& k = used[before[i].key];
      while (k < it->second.size() && (it->second[k] < next || !(after[it->second[k]] == before[i]))) ++k;
      if (k < it->second.size()) match = it->second[k++];
    }
    if (match == endAfter) {
      addBox(boxes, before[i].box);
      continue;
    }
    for (std::size_t j = next; j < match; ++j) addBox(boxes, after[j].box);
    next = match + 1;
  }
  for (std::size_t j = next; j < endAfter; ++j) addBox(boxes, after[j].box);
  return boxes;
}

const RepaintStats& FrameRepainter::update(scene::SceneObject& root, Frame& frame, Color background) {
  const int width = frame.width(), height = frame.height();
  const scene::TransformPass pass;  // nothing moves while the frame is listed and painted
  // One draw list serves the listing and the painting: nothing changes the screen in between.
  const std::vector<DrawEntry>& list = m_drawList.list(root);
  std::vector<std::size_t> starts;
  if (m_opaque.size() > 4096) m_opaque.clear();  // pictures come and go; what is known of them is cheap to learn again
  std::vector<Call> calls = listKept(list, width, height, starts);
  const bool same = m_valid && m_frame == &frame && m_width == width && m_height == height && m_background == background;
  m_stats = {};
  const long long all = static_cast<long long>(width) * height;
  std::size_t firstChange = 0;
  std::vector<PixelBox> boxes;
  if (same) {
    boxes = changedBoxes(m_previous, calls, &firstChange);
    spreadOver(boxes, calls);
    for (const PixelBox& b : boxes) m_stats.pixels += b.area();
  } else {
    m_layerValid = false;
  }
  bool layerHolds = m_layerValid && m_layer && m_layer->width() == width && m_layer->height() == height &&
                    calls.size() >= m_layerCalls.size() &&
                    std::equal(m_layerCalls.begin(), m_layerCalls.end(), calls.begin());
  if (!layerHolds) m_layerValid = false;
  // A part that changes frame after frame above a still screen (an animation) gets the layer
  // below it, once a few frames in a row changed: the layer lies below the lowest entry of the
  // draw list that changed in them, and each frame then copies what lies below and paints only
  // what lies above. A layer well below what keeps changing is raised only after some seconds
  // of changes above it all along, so that two animations taking turns do not paint the layer
  // again and again.
  if (same && !boxes.empty() && static_cast<double>(m_stats.pixels) <= kWholeShare * static_cast<double>(all)) {
    const std::size_t split = entryOf(starts, firstChange);
    std::size_t keepAt = 0;
    if (!layerHolds) {
      m_aboveRun = 0;
      m_lowSplit = m_partialRun == 0 ? split : std::min(m_lowSplit, split);
      if (++m_partialRun >= kLayerAfter) keepAt = m_lowSplit;
    } else if (split > m_layerEntry) {
      m_partialRun = 0;
      m_aboveLow = m_aboveRun == 0 ? split : std::min(m_aboveLow, split);
      if (++m_aboveRun >= kRaiseAfter) keepAt = m_aboveLow;
    } else {
      m_partialRun = 0;
      m_aboveRun = 0;
    }
    if (keepAt > 0 && keepAt < list.size()) {
      keepLayer(list, starts, calls, keepAt, width, height, background);
      layerHolds = true;
      m_partialRun = 0;
      m_aboveRun = 0;
    }
  }
  const bool compare = same && !boxes.empty() && m_stats.pixels <= kCompareArea;
  if (compare) saveBoxes(frame, boxes, m_before);
  if (same && boxes.empty()) {
    // Nothing to paint.
  } else if (layerHolds) {
    // What lies below the changes comes from the layer; only the calls above it are painted.
    for (const PixelBox& b : boxes) copyBox(*m_layer, frame, b);
    SoftwarePainter painter(frame);
    BoxPainter boxed(painter, boxes, width, height, m_layerCalls.size());
    boxed.paintReaching(list, starts, calls);
    m_stats.changed = true;
    m_stats.boxes = static_cast<int>(boxes.size());
    m_stats.fromLayer = true;
    m_stats.regions = boxes;
  } else if (!same || static_cast<double>(m_stats.pixels) > kWholeShare * static_cast<double>(all)) {
    paintWhole(list, starts, calls, same ? firstChange : 0, frame, background);
    m_stats = {true, true, 0, all, false, {}, true};
  } else {
    for (const PixelBox& b : boxes) frame.clear(b, background);
    SoftwarePainter painter(frame);
    BoxPainter boxed(painter, boxes, width, height);
    boxed.paintReaching(list, starts, calls);
    m_stats.changed = true;
    m_stats.boxes = static_cast<int>(boxes.size());
    m_stats.regions = boxes;
  }
  m_stats.moved = !same || !boxes.empty();
  if (compare && m_stats.changed && !m_stats.whole && sameBoxes(frame, boxes, m_before)) {
    // Repainted to the very pixels that were there: nothing to show.
    m_stats.changed = false;
    m_stats.regions.clear();
  }
  m_previous = std::move(calls);
  m_frame = &frame;
  m_width = width;
  m_height = height;
  m_background = background;
  m_valid = true;
  return m_stats;
}

void FrameRepainter::keepLayer(const std::vector<DrawEntry>& list, const std::vector<std::size_t>& starts,
                               const std::vector<Call>& calls, std::size_t split, int width, int height,
                               Color background) {
  if (!m_layer || m_layer->width() != width || m_layer->height() != height) m_layer = std::make_unique<Frame>(width, height);
  m_layer->clear(background);
  SoftwarePainter painter(*m_layer);
  for (std::size_t i = 0; i < split; ++i)
    if (!paintsNothing(starts, calls, i)) SceneRenderer::paintEntry(list[i], painter);
  m_layerCalls.assign(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(starts[split]));
  m_layerEntry = split;
  m_layerValid = true;
}

void FrameRepainter::paintWhole(const std::vector<DrawEntry>& list, const std::vector<std::size_t>& starts,
                                const std::vector<Call>& calls, std::size_t firstChange, Frame& frame, Color background) {
  frame.clear(background);
  SoftwarePainter painter(frame);
  m_partialRun = 0;
  m_aboveRun = 0;
  // The layer is taken below the entry of the first call that changed; none when that is the
  // very first (nothing below would stay).
  std::size_t split = list.size();
  if (firstChange > 0 && !starts.empty()) {
    split = static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), firstChange) - starts.begin()) - 1;
    if (starts[split] == 0) split = list.size();
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i == split) {
      if (!m_layer || m_layer->width() != frame.width() || m_layer->height() != frame.height())
        m_layer = std::make_unique<Frame>(frame.width(), frame.height());
      m_layer->rgba() = frame.rgba();
      m_layerCalls.assign(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(starts[i]));
      m_layerEntry = i;
      m_layerValid = true;
    }
    if (!paintsNothing(starts, calls, i)) SceneRenderer::paintEntry(list[i], painter);
  }
}

}  // namespace platform::render
