// Keeps a frame up to date with a screen by repainting only the parts that changed since the
// frame was last painted. Each update lists the painter calls of the screen (what each would
// paint and the box of pixels it can reach), matches the list against the last one in order,
// and repaints the boxes of the calls that came, went or changed: each box is cleared to the
// background and every call that reaches it is painted again, limited to it. The pixels are
// exactly those a whole repaint gives, since a pixel outside every box is reached by the same
// calls, in the same order, as before. A screen that did not change costs the listing only; one
// that changed nearly everywhere is painted whole.
//
// The layer below the lowest part that changes (everything painted before the first call that
// changed, when the frame was last painted whole) is kept apart, as long as none of its calls
// changes: a fade or a pop-up over a still screen, or a line typed over a still scene, then
// starts from a copy of the layer instead of painting everything below again.
//
// A call whose every pixel a later call paints over opaquely (a screen kept under a full-screen
// picture) changes no pixel of the frame: it is left out of the listing, so what changes under
// the picture is neither compared nor repainted, and does not drop the kept layer.
//
// Listing a graphic whose painting follows from values it can name (Graphic::paintInputs: the
// plain pictures and labels) is kept from one update to the next while those values, its place,
// its colours, its clip, masks and fade stay the same: what did not change on the screen is not
// painted into the listing again, only compared.
//
// A picture is told apart by its serial: a texture whose pixels are changed in place must get
// a new serial (as drawing into a render texture does), or the repaint cannot see the change.
//
//   platform::render::FrameRepainter repainter;
//   repainter.update(scene.root(), frame, background);   // each frame
//   if (repainter.last().changed) ... present the frame ...
#pragma once

#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/SceneObject.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform::render {

struct RepaintStats {
  bool changed = false;     // some pixel may differ from the frame before
  bool whole = false;       // the frame was painted whole
  int boxes = 0;            // the boxes repainted (0 when painted whole)
  long long pixels = 0;     // the pixels cleared and painted again
  bool fromLayer = false;   // what lies below the changes was copied from the kept layer
  std::vector<PixelBox> regions;  // the boxes repainted (none when painted whole or unchanged)
  // Something on the screen came, went or moved, though a small repaint may have come out with
  // the very pixels of the frame before (changed is then false): the screen is still animating.
  bool moved = false;
};

class FrameRepainter {
 public:
  // Brings the frame up to date with the screen and says what that took. A frame other than
  // the one painted last time, of another size, or another background, is painted whole.
  const RepaintStats& update(scene::SceneObject& root, Frame& frame, scene::Color background);
  // The next update paints the frame whole (someone else painted on it).
  void invalidate() { m_valid = false; }
  const RepaintStats& last() const { return m_stats; }
  // How many updates walked the screen's tree for their draw list (the others replayed it).
  std::uint64_t drawListWalks() const { return m_drawList.walks(); }

  // One painter call as the listing keeps it.
  struct Call {
    std::uint64_t key = 0;  // everything the call paints with: shape, picture, colours, clip
    PixelBox box;           // the pixels it can reach
    // It reads every pixel of its box (a backdrop blur): a repaint that reaches into the box
    // repaints the whole of it.
    bool spreads = false;
    // The pixels it paints over whatever lies below (an opaque colour or picture on an upright
    // rectangle, outside any mask); empty when it lets anything through.
    PixelBox cover = {};
    bool operator==(const Call&) const = default;
  };
  // The changed boxes between two lists of calls (in drawing order), at most a few, merged
  // where they touch: exposed for tests.
  // When asked, the number of calls at the start that are the same in both.
  static std::vector<PixelBox> changedBoxes(const std::vector<Call>& before, const std::vector<Call>& after,
                                            std::size_t* sameStart = nullptr);
  // The calls of a screen painted on a frame of that size. A call whose every pixel a later call
  // paints over opaquely changes nothing on the frame, and is left out (a screen kept under a
  // full-screen picture, say).
  static std::vector<Call> listCalls(scene::SceneObject& root, int width, int height);

 private:
  void paintWhole(const std::vector<DrawEntry>& list, const std::vector<std::size_t>& starts,
                  const std::vector<Call>& calls, std::size_t firstChange, Frame& frame, scene::Color background);

  // The calls of a draw list, and where each entry's calls start, from the listings kept of the
  // entries that did not change.
  std::vector<Call> listKept(const std::vector<DrawEntry>& list, int width, int height, std::vector<std::size_t>& starts);

  // Paints the entries below split into the kept layer.
  void keepLayer(const std::vector<DrawEntry>& list, const std::vector<std::size_t>& starts,
                 const std::vector<Call>& calls, std::size_t split, int width, int height, scene::Color background);

  // Whether the texels a drawing reads are all opaque, by picture serial and part: known for a
  // picture once, as a picture's pixels never change under the same serial.
  std::unordered_map<std::uint64_t, bool> m_opaque;
  std::vector<Call> m_previous;
  // The screen's draw list, walked again only when the tree's make-up changed.
  KeptDrawList m_drawList;
  // What each entry of the last draw list listed, with the values it followed from (none for
  // an entry listed afresh every time).
  struct KeptListing {
    const scene::Graphic* graphic = nullptr;
    std::vector<std::uint64_t> inputs;
    std::vector<Call> calls;
  };
  std::vector<KeptListing> m_listings;
  std::vector<std::uint64_t> m_inputs;  // the values of the entry being listed
  int m_listedWidth = 0;
  int m_listedHeight = 0;
  std::vector<std::uint8_t> m_before;  // the pixels of small boxes before their repaint
  // The kept layer: the pixels after the first calls of the screen, and those calls.
  std::unique_ptr<Frame> m_layer;
  std::vector<Call> m_layerCalls;
  bool m_layerValid = false;
  std::size_t m_layerEntry = 0;  // the first entry of the draw list above the layer
  // Frames in a row painted in part with no layer, and the lowest entry that changed in them;
  // frames in a row that changed only above the layer, and the lowest entry that changed.
  int m_partialRun = 0;
  std::size_t m_lowSplit = 0;
  int m_aboveRun = 0;
  std::size_t m_aboveLow = 0;
  const Frame* m_frame = nullptr;
  int m_width = 0;
  int m_height = 0;
  scene::Color m_background;
  bool m_valid = false;
  RepaintStats m_stats;
};

}  // namespace platform::render
