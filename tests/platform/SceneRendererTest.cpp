#include "platform/render/SceneRenderer.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/RectMask.h"
#include "platform/scene/SpriteMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace platform::scene;
using platform::render::Frame;
using platform::render::SceneRenderer;

namespace {

class Swatch : public Graphic {
 public:
  void paint(Painter& painter, float alpha) const override {
    Color c = color;
    c.a *= alpha;
    painter.fillQuad(object().rect().worldCorners(), c);
  }
};

SceneObject& box(SceneObject& parent, const char* name, Rect r, Color c) {
  SceneObject& o = parent.createChild(name);
  o.rect().anchorMin = {0, 0};
  o.rect().anchorMax = {0, 0};
  o.rect().pivot = {0, 0};
  o.rect().anchoredPosition = {r.x, r.y};
  o.rect().sizeDelta = {r.width, r.height};
  o.addComponent<Swatch>().color = c;
  return o;
}

constexpr std::uint32_t kRed = 0xFF0000FF, kBlue = 0x0000FFFF, kBlack = 0x000000FF;

}  // namespace

TEST(SceneRenderer, CanvasOrderThenHierarchyDecidesWhatIsOnTop) {
  Scene scene({100, 100});
  SceneObject& low = scene.root().createChild("low");
  low.rect().stretchToParent();
  Canvas& lowCanvas = low.addComponent<Canvas>();
  lowCanvas.overrideSorting = true;
  lowCanvas.sortingOrder = 10;
  SceneObject& high = scene.root().createChild("high");
  high.rect().stretchToParent();
  Canvas& highCanvas = high.addComponent<Canvas>();
  highCanvas.overrideSorting = true;
  highCanvas.sortingOrder = 5;
  box(low, "red", {0, 0, 60, 60}, {1, 0, 0, 1});
  box(high, "blue", {40, 40, 60, 60}, {0, 0, 1, 1});

  Frame frame(100, 100);
  SceneRenderer::render(scene.root(), frame);
  // Row 0 is the top of the frame; scene y = 50 is row 49.
  EXPECT_EQ(frame.pixel(50, 49), kRed);  // overlap: the canvas with order 10 wins
  EXPECT_EQ(frame.pixel(90, 9), kBlue);
  EXPECT_EQ(frame.pixel(5, 5), kBlack);
  EXPECT_EQ(SceneRenderer::hit(scene.root(), {50, 50})->object().name(), "red");
  highCanvas.sortingOrder = 20;
  SceneRenderer::render(scene.root(), frame);
  EXPECT_EQ(frame.pixel(50, 49), kBlue);
}

TEST(SceneRenderer, MasksClipAndGroupsFade) {
  Scene scene({100, 100});
  SceneObject& viewport = box(scene.root(), "viewport", {0, 0, 50, 100}, {0, 0, 0, 0});
  viewport.addComponent<RectMask>();
  SceneObject& content = box(viewport, "content", {0, 0, 100, 100}, {1, 0, 0, 1});
  Frame frame(100, 100);
  SceneRenderer::render(scene.root(), frame);
  EXPECT_EQ(frame.pixel(25, 50), kRed);
  EXPECT_EQ(frame.pixel(75, 50), kBlack);  // outside the mask
  EXPECT_EQ(SceneRenderer::hit(scene.root(), {75, 50}), nullptr);

  content.addComponent<CanvasGroup>().alpha = 0.0F;
  SceneRenderer::render(scene.root(), frame);
  EXPECT_EQ(frame.pixel(25, 50), kBlack);
}

// Paints its rectangle as two triangles, as particles do.
class TriangleSwatch : public Graphic {
 public:
  void paint(Painter& painter, float alpha) const override {
    const auto c = object().rect().worldCorners();
    Color tint = color;
    tint.a *= alpha;
    painter.drawTriangles(nullptr, {{c[0], {}}, {c[1], {}}, {c[2], {}}, {c[0], {}}, {c[2], {}}, {c[3], {}}}, tint);
  }
};

// A 4 x 4 mask picture: the left half opaque, the right half clear, and its top-right pixel
// faint (alpha 40, below the 0.2 cut-off).
std::shared_ptr<const Sprite> halfMaskSprite() {
  auto texture = std::make_shared<Texture>();
  texture->width = 4;
  texture->height = 4;
  texture->rgba.assign(4 * 4 * 4, 255);
  for (int y = 0; y < 4; ++y)
    for (int x = 2; x < 4; ++x) texture->rgba[static_cast<std::size_t>((y * 4 + x) * 4 + 3)] = 0;
  texture->rgba[(0 * 4 + 0) * 4 + 3] = 40;  // top-left: faint, masked too
  return Sprite::whole(texture, "half");
}

TEST(SceneRenderer, SpriteMaskDrawsChildrenOnlyInsideItsOpaquePixels) {
  // The mask covers 20..60 on both axes; each of its picture's pixels spans 10 units.
  for (const bool triangles : {false, true}) {
    SCOPED_TRACE(triangles ? "triangles" : "quad");
    Scene scene({100, 100});
    SceneObject& masked = box(scene.root(), "mask", {20, 20, 40, 40}, {0, 0, 0, 0});
    masked.addComponent<SpriteMask>().sprite = halfMaskSprite();
    SceneObject& content = masked.createChild("content");
    content.rect().anchorMin = {0, 0};
    content.rect().anchorMax = {0, 0};
    content.rect().pivot = {0, 0};
    content.rect().anchoredPosition = {-20, -20};
    content.rect().sizeDelta = {100, 100};
    if (triangles) content.addComponent<TriangleSwatch>().color = {1, 0, 0, 1};
    else content.addComponent<Swatch>().color = {1, 0, 0, 1};
    Frame frame(100, 100);
    SceneRenderer::render(scene.root(), frame);
    // Frame rows run from the top: scene y 20..60 is rows 40..80.
    EXPECT_EQ(frame.pixel(25, 70), kRed);    // opaque left half
    EXPECT_EQ(frame.pixel(35, 45), kRed);
    EXPECT_EQ(frame.pixel(45, 50), kBlack);  // clear right half
    EXPECT_EQ(frame.pixel(25, 45), kBlack);  // the faint top-left pixel
    EXPECT_EQ(frame.pixel(10, 50), kBlack);  // outside the mask's rectangle
    EXPECT_EQ(frame.pixel(80, 10), kBlack);
    // Taps follow the drawing.
    EXPECT_NE(SceneRenderer::hit(scene.root(), {25, 30}), nullptr);
    EXPECT_EQ(SceneRenderer::hit(scene.root(), {55, 30}), nullptr);
    EXPECT_EQ(SceneRenderer::hit(scene.root(), {90, 90}), nullptr);

    // Another picture changes the drawing (and what repainting sees); no picture masks nothing.
    const auto before = SceneRenderer::signature(scene.root(), Color::black());
    masked.getComponent<SpriteMask>()->sprite = halfMaskSprite();
    EXPECT_NE(SceneRenderer::signature(scene.root(), Color::black()), before);
    masked.getComponent<SpriteMask>()->sprite = nullptr;
    SceneRenderer::render(scene.root(), frame);
    EXPECT_EQ(frame.pixel(80, 10), kRed);
  }
}

TEST(Frame, ClearFillsEveryPixelOfOddSizes) {
  // Sizes whose byte count is no power of two: the last, partial copy must land exactly.
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1, 1}, {3, 1}, {7, 5}, {750, 1624}}) {
    Frame frame(width, height);
    frame.clear({1, 0, 0, 1});
    frame.clear({0, 0, 1, 1});
    for (int y = 0; y < height; y += std::max(1, height / 7))
      for (int x = 0; x < width; x += std::max(1, width / 7)) EXPECT_EQ(frame.pixel(x, y), 0x0000FFFFU) << width << "x" << height;
    EXPECT_EQ(frame.pixel(width - 1, height - 1), 0x0000FFFFU) << width << "x" << height;
  }
}

TEST(Frame, WritesAPng) {
  Frame frame(8, 4);
  frame.clear({0, 1, 0, 1});
  const auto dir = std::filesystem::temp_directory_path() / "quorvel-frame-test";
  std::filesystem::create_directories(dir);
  const auto file = dir / "frame.png";
  ASSERT_TRUE(frame.savePng(file.string()));
  EXPECT_GT(std::filesystem::file_size(file), 0U);
  EXPECT_FALSE(frame.savePng((dir / "missing" / "frame.png").string()));
  std::filesystem::remove_all(dir);
}

namespace {

// Pieces that share an edge running through pixel centres (as the nine pieces of a sliced
// picture do at many scales) cover each pixel once: a translucent colour comes out even, with
// no darker row or column where two pieces meet.
TEST(SoftwarePainter, TranslucentPiecesSharingAnEdgeBlendEachPixelOnce) {
  Frame frame(6, 6);
  frame.clear(Color{1, 1, 1, 1});
  platform::render::SoftwarePainter painter(frame);
  const Color shade{0, 0, 0, 0.5F};
  const auto quad = [&](float x0, float y0, float x1, float y1) {
    painter.fillQuad({Vec2{x0, y0}, Vec2{x0, y1}, Vec2{x1, y1}, Vec2{x1, y0}}, shade);
  };
  // Four pieces meeting at x = 2.5 and y = 3.5 (pixel centres lie on .5).
  quad(0, 0, 2.5F, 3.5F);
  quad(2.5F, 0, 6, 3.5F);
  quad(0, 3.5F, 2.5F, 6);
  quad(2.5F, 3.5F, 6, 6);
  const std::uint32_t first = frame.pixel(0, 0);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(frame.pixel(x, y), first) << x << "," << y;
  EXPECT_NE(first, 0xFFFFFFFFu) << "the pieces were painted";
}


// A turned quad is painted over each row's span of columns only: every pixel comes out as when
// the whole box around the quad is tested, over turns near and far from the axes, thin and
// large quads, sub-pixel places, clips, limits, translucent and opaque colours and textures,
// whole pictures and parts of them.
TEST(SoftwarePainter, TurnedQuadsPaintTheSamePixelsRowByRowAsOverTheirWholeBox) {
  constexpr int kSize = 64;
  const float pi = 3.14159265F;
  const std::vector<float> turns{0.0F, 1e-6F, 1e-3F, 0.05F, pi / 6, pi / 4, pi / 3, pi / 2 - 1e-4F, pi / 2, 2.0F, pi, -0.7F};
  const std::vector<Vec2> sizes{{0.6F, 30}, {2, 50}, {20, 20}, {45, 3.5F}, {11.5F, 0.9F}, {120, 90}};
  const std::vector<Vec2> places{{32, 32}, {32.5F, 31.5F}, {20.37F, 41.13F}, {60.9F, 2.25F}};
  const std::vector<float> alphas{1.0F, 0.5F, 0.03F};
  Texture texture;
  texture.width = 3;
  texture.height = 2;
  texture.rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 9, 9, 9, 0, 200, 100, 50, 255, 1, 2, 3, 77};
  const auto backdrop = [](Frame& frame) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        std::uint8_t* px = &frame.rgba()[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4];
        px[0] = static_cast<std::uint8_t>(x * 4);
        px[1] = static_cast<std::uint8_t>(y * 4);
        px[2] = static_cast<std::uint8_t>((x * y) & 255);
        px[3] = static_cast<std::uint8_t>(255 - x);
      }
  };
  int painted = 0;
  int cases = 0;
  for (std::size_t t = 0; t < turns.size(); ++t)
    for (const Vec2 size : sizes)
      for (std::size_t p = 0; p < places.size(); ++p)
        for (const float alpha : alphas) {
          // A rectangle turned about its place; every third one is sheared into a parallelogram.
          const float c = std::cos(turns[t]), s = std::sin(turns[t]);
          const Vec2 across{c * size.x, s * size.x};
          Vec2 up{-s * size.y, c * size.y};
          if (cases % 3 == 2) up = up + Vec2{across.x * 0.3F, across.y * 0.3F};
          const Vec2 bl = places[p] - Vec2{(across.x + up.x) * 0.5F, (across.y + up.y) * 0.5F};
          const std::array<Vec2, 4> corners{bl, bl + up, bl + up + across, bl + across};
          const int kind = cases % 4;  // none, a clip, a limit, both
          ++cases;
          std::vector<std::uint8_t> results[2];
          for (int whole = 0; whole < 2; ++whole) {
            Frame frame(kSize, kSize);
            backdrop(frame);
            platform::render::SoftwarePainter painter(frame);
            painter.setWholeBoxes(whole == 1);
            if (kind == 1 || kind == 3) painter.pushClip(Rect{10.3F, 7.5F, 40.2F, 33.0F});
            if (kind >= 2) painter.setLimit({5, 9, 50, 44});
            painter.fillQuad(corners, Color{0.9F, 0.2F, 0.6F, alpha});
            painter.drawTexture(texture, Rect{0, 0, 3, 2}, corners, Color{1, 0.8F, 0.5F, alpha});
            // A part of the picture, reaching past its last texels, under a paler tint.
            painter.drawTexture(texture, Rect{1, 0.5F, 2.5F, 1.75F}, corners, Color{0.4F, 1, 0.9F, alpha * 0.7F});
            results[whole] = frame.rgba();
          }
          ASSERT_EQ(results[0], results[1]) << "turn " << turns[t] << " size " << size.x << "x" << size.y << " place " << p
                                            << " alpha " << alpha << " case " << cases;
          Frame untouched(kSize, kSize);
          backdrop(untouched);
          if (results[0] != untouched.rgba()) ++painted;
        }
  EXPECT_GT(painted, cases * 3 / 4) << "most quads reach a pixel";
}

// An upright quad is painted a run of columns at a time: every pixel comes out as when each
// pixel of its box is tested on its own, for quads of sub-pixel and whole places and sizes,
// mirrored ones, quads reaching past the frame, under clips and limits, for opaque and
// translucent colours (small ones blended pixel by pixel, large ones through tables) and for
// pictures with opaque and translucent texels under white, coloured and translucent tints,
// scaled and at their own size.
TEST(SoftwarePainter, UprightQuadsPaintTheSamePixelsByRunsAsPixelByPixel) {
  constexpr int kSize = 80;
  const std::vector<Rect> quads{{10, 10, 30, 20},     {10.5F, 9.5F, 29.5F, 20.5F}, {3.3F, 61.7F, 0.6F, 12.2F},
                                {-20, -5, 140, 100},  {40.25F, 5.75F, 70, 2.5F},   {55, 30, -25.4F, 31.1F},
                                {12.9F, 70, 3.2F, -40}, {0, 0, 80, 80}};
  const std::vector<Color> tints{{1, 1, 1, 1}, {0.9F, 0.2F, 0.6F, 1}, {1, 1, 1, 0.5F}, {0.3F, 0.8F, 0.1F, 0.04F}};
  Texture texture;
  texture.width = 5;
  texture.height = 3;
  for (int i = 0; i < texture.width * texture.height; ++i) {
    const auto b = static_cast<std::uint8_t>(i * 53);
    const std::uint8_t alpha = i % 3 == 0 ? 255 : (i % 3 == 1 ? 0 : static_cast<std::uint8_t>(40 + i * 11));
    texture.rgba.insert(texture.rgba.end(), {b, static_cast<std::uint8_t>(255 - b), static_cast<std::uint8_t>(i * 17), alpha});
  }
  Texture solid = texture;
  for (std::size_t i = 3; i < solid.rgba.size(); i += 4) solid.rgba[i] = 255;
  const auto backdrop = [](Frame& frame) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        std::uint8_t* px = &frame.rgba()[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4];
        px[0] = static_cast<std::uint8_t>(x * 3);
        px[1] = static_cast<std::uint8_t>(y * 3);
        px[2] = static_cast<std::uint8_t>((x * y) & 255);
        px[3] = static_cast<std::uint8_t>(255 - y);
      }
  };
  int cases = 0;
  int painted = 0;
  for (const Rect& q : quads)
    for (const Color& tint : tints)
      for (int kind = 0; kind < 4; ++kind) {  // none, a clip, a limit, both
        const std::array<Vec2, 4> corners{Vec2{q.x, q.y}, Vec2{q.x, q.y + q.height}, Vec2{q.x + q.width, q.y + q.height},
                                          Vec2{q.x + q.width, q.y}};
        std::vector<std::uint8_t> results[2];
        for (int whole = 0; whole < 2; ++whole) {
          Frame frame(kSize, kSize);
          backdrop(frame);
          platform::render::SoftwarePainter painter(frame);
          painter.setWholeBoxes(whole == 1);
          if (kind == 1 || kind == 3) painter.pushClip(Rect{7.5F, 12.3F, 50.2F, 41.0F});
          if (kind >= 2) painter.setLimit({4, 6, 61, 47});
          painter.fillQuad(corners, tint);
          painter.drawTexture(texture, Rect{0, 0, 5, 3}, corners, tint);
          painter.drawTexture(solid, Rect{1, 0.5F, 3, 2}, corners, tint);
          // Pictures at their own size, opaque and not, whose rows may be copied as they stand.
          for (const Texture* picture : {&solid, &texture}) {
            const float x = q.x + (picture == &solid ? 0.0F : 6.0F);
            painter.drawTexture(*picture, Rect{0, 0, 5, 3}, {Vec2{x, q.y}, Vec2{x, q.y + 3}, Vec2{x + 5, q.y + 3}, Vec2{x + 5, q.y}},
                                tint);
          }
          results[whole] = frame.rgba();
        }
        ++cases;
        ASSERT_EQ(results[0], results[1]) << "quad " << q.x << "," << q.y << " " << q.width << "x" << q.height << " tint "
                                          << tint.r << "," << tint.g << "," << tint.b << "," << tint.a << " kind " << kind;
        Frame untouched(kSize, kSize);
        backdrop(untouched);
        if (results[0] != untouched.rgba()) ++painted;
      }
  EXPECT_GT(painted, cases / 2) << "most quads reach a pixel";
}

// A translucent colour over a pixel gives, in each channel, colour * alpha * 255 + what was
// there * (1 - alpha), rounded half up and kept in 0..255 (the alpha channel's colour being 1):
// over every byte a channel can hold, for small quads blended pixel by pixel and for textures.
TEST(SoftwarePainter, TranslucentColoursBlendEveryByteByTheStraightAlphaSum) {
  const auto expected = [](float colour, float alpha, std::uint8_t was) {
    const float v = std::clamp(colour * alpha * 255.0F + static_cast<float>(was) * (1.0F - alpha), 0.0F, 255.0F);
    const int whole = static_cast<int>(v);
    return static_cast<std::uint8_t>(v - static_cast<float>(whole) >= 0.5F ? whole + 1 : whole);
  };
  const std::vector<Color> colours{{1.0F, 0.0F, 0.5F, 0.5F},   {0.2F, 0.7F, 0.9F, 0.03F}, {1.3F, -0.2F, 0.33F, 0.8F},
                                   {0.0F, 1.0F, 0.25F, 0.999F}, {0.6F, 0.6F, 0.6F, 1e-4F}, {0.1F, 0.2F, 0.3F, 0.25F}};
  Texture texel;
  texel.width = 1;
  texel.height = 1;
  texel.rgba = {255, 128, 7, 255};
  for (const Color& c : colours)
    for (int textured = 0; textured < 2; ++textured) {
      // One row of 256 pixels, pixel i holding byte i in every channel (and 255 - i in alpha).
      Frame frame(256, 1);
      for (int i = 0; i < 256; ++i) {
        std::uint8_t* px = &frame.rgba()[static_cast<std::size_t>(i) * 4];
        px[0] = px[1] = px[2] = static_cast<std::uint8_t>(i);
        px[3] = static_cast<std::uint8_t>(255 - i);
      }
      const std::vector<std::uint8_t> before = frame.rgba();
      platform::render::SoftwarePainter painter(frame);
      // Small quads, one pixel each, as a badge's edge is blended.
      for (int i = 0; i < 256; ++i) {
        const float x = static_cast<float>(i);
        const std::array<Vec2, 4> corners{Vec2{x, 0}, Vec2{x, 1}, Vec2{x + 1, 1}, Vec2{x + 1, 0}};
        if (textured == 1)
          painter.drawTexture(texel, Rect{0, 0, 1, 1}, corners, c);
        else
          painter.fillQuad(corners, c);
      }
      const float source[3] = {textured == 1 ? 1.0F * c.r : c.r, textured == 1 ? 128.0F / 255.0F * c.g : c.g,
                               textured == 1 ? 7.0F / 255.0F * c.b : c.b};
      for (int i = 0; i < 256; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * 4;
        for (int k = 0; k < 3; ++k)
          ASSERT_EQ(frame.rgba()[at + static_cast<std::size_t>(k)], expected(source[k], c.a, before[at + static_cast<std::size_t>(k)]))
              << "channel " << k << " over byte " << i << ", alpha " << c.a << (textured == 1 ? ", textured" : "");
        ASSERT_EQ(frame.rgba()[at + 3], expected(1.0F, c.a, before[at + 3])) << "alpha over byte " << 255 - i;
      }
    }
}

}  // namespace

namespace {

// A screen with what changes a draw list: canvases (one overriding), a group, both kinds of
// mask, nested objects and a second graphic.
struct KeptScreen {
  Scene scene{{200, 200}};
  SceneObject* page = nullptr;
  SceneObject* list = nullptr;
  SceneObject* first = nullptr;
  SceneObject* second = nullptr;
  SceneObject* badge = nullptr;
  Canvas* popup = nullptr;
  CanvasGroup* fade = nullptr;
  SpriteMask* shape = nullptr;
  std::shared_ptr<const Sprite> picture = halfMaskSprite();

  KeptScreen() {
    scene.root().addComponent<Canvas>();
    page = &box(scene.root(), "page", {0, 0, 200, 200}, {1, 1, 1, 1});
    list = &box(*page, "list", {10, 10, 180, 120}, {0.5F, 0.5F, 0.5F, 1});
    list->addComponent<RectMask>();
    fade = &list->addComponent<CanvasGroup>();
    first = &box(*list, "first", {0, 0, 90, 40}, {1, 0, 0, 1});
    second = &box(*list, "second", {0, 100, 90, 40}, {0, 1, 0, 1});
    badge = &box(*second, "badge", {80, 0, 20, 20}, {0, 0, 1, 1});
    badge->addComponent<Swatch>().color = {1, 1, 0, 1};
    SceneObject& over = box(scene.root(), "popup", {50, 50, 100, 100}, {0, 0, 0, 0.5F});
    popup = &over.addComponent<Canvas>();
    popup->sortingOrder = 3;
    shape = &over.addComponent<SpriteMask>();
    shape->sprite = picture;
    box(over, "inside", {0, 0, 50, 50}, {0, 1, 1, 1});
  }
};

}  // namespace

// The kept list must be the fresh one after every kind of change, and walk the tree again only
// for the changes that alter what the walk finds.
TEST(KeptDrawList, GivesTheFreshListAfterEveryChangeAndWalksAgainOnlyWhenTheTreeIsMadeUpAnew) {
  const bool checked = platform::render::KeptDrawList::checked();
  platform::render::KeptDrawList::setChecked(false);  // compared here, without stopping the run
  KeptScreen s;
  platform::render::KeptDrawList kept;
  struct Change {
    const char* what;
    std::function<void()> apply;
    bool walksAgain;
  };
  const std::vector<Change> changes = {
      {"nothing", [] {}, false},
      {"an object moves", [&] { s.first->rect().anchoredPosition = {5, 5}; }, false},
      {"the clipping list moves", [&] { s.list->rect().anchoredPosition = {20, 0}; }, false},
      {"a group fades", [&] { s.fade->alpha = 0.25F; }, false},
      {"a group ignores its parents", [&] { s.fade->ignoreParentGroups = true; }, false},
      {"a canvas stops overriding", [&] { s.popup->overrideSorting = false; }, false},
      {"a canvas overrides again at another order", [&] { s.popup->overrideSorting = true; s.popup->sortingOrder = -2; }, false},
      {"a sprite mask loses its picture", [&] { s.shape->sprite = nullptr; }, false},
      {"a sprite mask gets it back", [&] { s.shape->sprite = s.picture; }, false},
      {"an object is hidden", [&] { s.second->setActive(false); }, true},
      {"and shown", [&] { s.second->setActive(true); }, true},
      {"a graphic is switched off", [&] { s.first->getComponent<Swatch>()->setEnabled(false); }, true},
      {"a group is switched off", [&] { s.fade->setEnabled(false); }, true},
      {"a mask is switched off", [&] { s.list->getComponent<RectMask>()->setEnabled(false); }, true},
      {"siblings change places", [&] { s.second->setAsFirstSibling(); }, true},
      {"an object moves under another", [&] { s.badge->setParent(*s.page); }, true},
      {"a child is added", [&] { box(*s.list, "third", {0, 50, 10, 10}, {1, 0, 1, 1}); }, true},
      {"a component is added", [&] { s.second->addComponent<Canvas>(); }, true},
      {"a component is removed", [&] { s.second->removeComponent(*s.second->getComponent<Canvas>()); }, true},
      {"an object is destroyed", [&] { s.first->destroy(); }, true},
      {"an object is cloned in", [&] { s.second->cloneInto(*s.page); }, true},
  };
  std::uint64_t walks = kept.walks();
  (void)kept.list(s.scene.root());
  EXPECT_EQ(kept.walks(), walks + 1) << "the first list walks the tree";
  for (const Change& change : changes) {
    walks = kept.walks();
    change.apply();
    const std::vector<platform::render::DrawEntry> fresh = SceneRenderer::drawList(s.scene.root());
    const std::vector<platform::render::DrawEntry>& list = kept.list(s.scene.root());
    EXPECT_EQ(list.size(), fresh.size()) << change.what;
    EXPECT_TRUE(list == fresh) << change.what;
    EXPECT_EQ(kept.walks() - walks, change.walksAgain ? 1U : 0U) << change.what;
  }
  // Another screen is walked for itself.
  Scene other({50, 50});
  box(other.root(), "alone", {0, 0, 10, 10}, {1, 0, 0, 1});
  walks = kept.walks();
  EXPECT_EQ(kept.list(other.root()).size(), 1U);
  EXPECT_EQ(kept.walks(), walks + 1);
  platform::render::KeptDrawList::setChecked(checked);
}
