/*
 * Draws small scenes into a frame in memory and compares single pixels with the colours expected
 * there. The tests cover nine-slicing, partial fills, tint, aspect and native size for Image, and
 * texture parts for RawImage. They change the same component between renders, so they also rely on
 * each render starting from a black frame. Scene positions count up from the lower left while
 * frame rows count down from the top, so a low scene y is a high pixel row.
 */
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Image.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform::scene;
using platform::render::Frame;
using platform::render::SceneRenderer;

namespace {

// Packed as red, green, blue, alpha from the highest byte down. Opaque black is what a pixel reads
// where nothing was drawn.
constexpr std::uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kBlack = 0x000000FF;

// A 30 x 30 picture for nine-slicing with 10-pixel borders: red corners, green edges, a blue
// middle.
SpriteRef slicedSprite() {
  auto t = std::make_shared<Texture>();
  t->width = 30;
  t->height = 30;
  t->rgba.resize(30 * 30 * 4);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      // Pixel (5, 5) is an edge both ways and so red, (5, 15) only in x and so green, (15, 15) in
      // neither and so blue.
      const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
      const std::uint32_t c = edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue);
      // Rows are stored one after another, 4 bytes a pixel: (2, 1) is pixel 32 and starts at byte
      // 128.
      auto* px = &t->rgba[static_cast<std::size_t>((y * 30 + x) * 4)];
      px[0] = static_cast<std::uint8_t>(c >> 24);
      px[1] = static_cast<std::uint8_t>(c >> 16);
      px[2] = static_cast<std::uint8_t>(c >> 8);
      px[3] = 255;
    }
  }
  // Copied into a Sprite of our own so that the borders can be set on it.
  auto s = std::make_shared<Sprite>(*Sprite::whole(t, "frame"));
  s->borderLeft = s->borderBottom = s->borderRight = s->borderTop = 10;
  return s;
}

Image& imageAt(Scene& scene, Rect r) {
  SceneObject& o = scene.root().createChild("image");
  // With both anchors and the pivot at the lower-left corner, r.x and r.y are plain offsets from
  // the parent's corner and sizeDelta is the full size.
  o.rect().anchorMin = o.rect().anchorMax = o.rect().pivot = {0, 0};
  o.rect().anchoredPosition = {r.x, r.y};
  o.rect().sizeDelta = {r.width, r.height};
  return o.addComponent<Image>();
}

}  // namespace

TEST(ImageDrawing, SlicedKeepsItsCornersAndStretchesTheRest) {
  // With 10-pixel borders, the stretched middle covers columns 10 to 89 and rows 10 to 49. The
  // pixels checked sit on both sides of those limits.
  Scene scene({100, 60});
  Image& image = imageAt(scene, {0, 0, 100, 60});
  image.sprite = slicedSprite();
  image.type = Image::Type::Sliced;
  Frame frame(100, 60);
  SceneRenderer::render(scene.root(), frame);
  // Every corner stays 10 x 10 pixels.
  for (const auto& [x, y] : {std::pair{0, 0}, {9, 9}, {90, 0}, {99, 9}, {0, 50}, {9, 59}, {90, 50}, {99, 59}})
    EXPECT_EQ(frame.pixel(x, y), kRed) << x << "," << y;
  for (const auto& [x, y] : {std::pair{10, 5}, {89, 5}, {50, 0}, {50, 59}, {5, 10}, {5, 49}, {95, 30}})
    EXPECT_EQ(frame.pixel(x, y), kGreen) << x << "," << y;
  for (const auto& [x, y] : {std::pair{10, 10}, {89, 49}, {50, 30}}) EXPECT_EQ(frame.pixel(x, y), kBlue) << x << "," << y;

  image.fillCenter = false;
  SceneRenderer::render(scene.root(), frame);
  // This pixel was blue in the render before, so black shows both that the middle is left out and
  // that the frame was cleared.
  EXPECT_EQ(frame.pixel(50, 30), kBlack);
  EXPECT_EQ(frame.pixel(5, 5), kRed);

  // Smaller than its borders: the corners shrink together and nothing of the middle shows.
  Scene small({16, 16});
  // Two borders of 10 need 20 pixels but only 16 are there, so each shrinks to 8. Pixels 7 and 8
  // are then the inner ends of opposite corners, both red.
  Image& tiny = imageAt(small, {0, 0, 16, 16});
  tiny.sprite = slicedSprite();
  tiny.type = Image::Type::Sliced;
  Frame f(16, 16);
  SceneRenderer::render(small.root(), f);
  for (const auto& [x, y] : {std::pair{0, 0}, {7, 7}, {8, 8}, {15, 15}, {0, 15}, {15, 0}}) EXPECT_EQ(f.pixel(x, y), kRed) << x << "," << y;
}

TEST(ImageDrawing, FillsFromASideOrRoundTheCentre) {
  Scene scene({100, 100});
  Image& image = imageAt(scene, {0, 0, 100, 100});
  image.color = {1, 0, 0, 1};  // no sprite: the colour as a plain quad
  image.type = Image::Type::Filled;
  Frame frame(100, 100);
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    std::vector<std::pair<int, int>> filled, empty;  // frame pixels (row 0 at the top)
  };
  // Horizontal from the right at 0.25 covers columns 75 to 99, so 80 is filled and 70 is not.
  // Vertical from the bottom at 0.3 covers rows 70 to 99, from the top rows 0 to 29. An eighth of
  // a turn is 45 degrees, which in a square ends exactly at the corner. Amounts of 0 and 1 check
  // that nothing, or everything, is drawn.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, Image::Left, true, 0.5F, {{10, 50}, {49, 50}}, {{51, 50}, {90, 50}}},
      {Image::FillMethod::Horizontal, Image::Right, true, 0.25F, {{80, 50}}, {{70, 50}, {10, 50}}},
      {Image::FillMethod::Vertical, Image::Bottom, true, 0.3F, {{50, 90}}, {{50, 60}, {50, 10}}},
      {Image::FillMethod::Vertical, Image::Top, true, 0.3F, {{50, 10}}, {{50, 40}, {50, 90}}},
      // A quarter from the top, clockwise: the upper right quarter.
      {Image::FillMethod::Radial360, Image::RadialTop, true, 0.25F, {{75, 25}, {95, 5}}, {{25, 25}, {75, 75}, {25, 75}}},
      // Half from the bottom, clockwise: the left half.
      {Image::FillMethod::Radial360, Image::RadialBottom, true, 0.5F, {{25, 50}, {5, 95}, {5, 5}}, {{75, 50}, {95, 95}}},
      // An eighth from the right, counter-clockwise: the wedge up to the upper right corner.
      {Image::FillMethod::Radial360, Image::RadialRight, false, 0.125F, {{90, 45}, {98, 5}}, {{90, 55}, {40, 5}}},
      {Image::FillMethod::Radial360, Image::RadialBottom, true, 0.0F, {}, {{50, 50}, {5, 5}}},
      {Image::FillMethod::Radial360, Image::RadialBottom, true, 1.0F, {{5, 5}, {95, 95}, {50, 50}}, {}},
  };
  for (const Case& c : cases) {
    // Every case sets all four fill fields, so nothing carries over from the case before on the
    // shared image.
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    SceneRenderer::render(scene.root(), frame);
    for (const auto& [x, y] : c.filled) EXPECT_EQ(frame.pixel(x, y), kRed) << "filled " << x << "," << y << " at " << c.amount;
    for (const auto& [x, y] : c.empty) EXPECT_EQ(frame.pixel(x, y), kBlack) << "empty " << x << "," << y << " at " << c.amount;
  }

  // A filled sprite shows the matching part of its picture: the left half of the slices.
  image.sprite = slicedSprite();
  // White leaves the sprite's own colours unchanged; the red used above would hide its green and
  // blue.
  image.color = Color::white();
  image.fillMethod = Image::FillMethod::Horizontal;
  image.fillOrigin = Image::Left;
  image.fillAmount = 0.5F;
  SceneRenderer::render(scene.root(), frame);
  EXPECT_EQ(frame.pixel(10, 5), kRed);
  // Column 45 of 100 falls on picture column 13, in the blue middle. Had the whole picture been
  // squeezed into the filled half, it would fall on column 27, a green edge.
  EXPECT_EQ(frame.pixel(45, 50), kBlue);
  EXPECT_EQ(frame.pixel(60, 50), kBlack);
}

TEST(ImageDrawing, TintsKeepsAspectAndTakesNativeSize) {
  Scene scene({100, 100});
  Image& image = imageAt(scene, {0, 0, 100, 100});
  auto wide = std::make_shared<Texture>();
  wide->width = 20;
  wide->height = 10;
  // The picture is all white, so the tint alone decides the colour drawn.
  wide->rgba.assign(20 * 10 * 4, 255);
  image.sprite = Sprite::whole(wide, "wide");
  image.color = {0, 0, 1, 1};
  image.preserveAspect = true;
  Frame frame(100, 100);
  SceneRenderer::render(scene.root(), frame);
  // A 100 x 50 picture, kept at the pivot (the lower-left corner here).
  EXPECT_EQ(frame.pixel(50, 60), kBlue);
  // The picture fills the lower 50 rows, 50 to 99, so row 45 lies just above it.
  EXPECT_EQ(frame.pixel(50, 45), kBlack);
  // Moving the pivot and the position together keeps the box over the whole scene. Only the pivot
  // changes, and the picture now covers rows 25 to 74.
  image.object().rect().pivot = {0.5F, 0.5F};
  image.object().rect().anchoredPosition = {50, 50};
  SceneRenderer::render(scene.root(), frame);
  EXPECT_EQ(frame.pixel(50, 20), kBlack);  // centred round a middle pivot
  EXPECT_EQ(frame.pixel(50, 30), kBlue);
  EXPECT_EQ(frame.pixel(50, 70), kBlue);
  EXPECT_EQ(frame.pixel(50, 80), kBlack);

  image.object().addComponent<CanvasGroup>().alpha = 0.5F;
  SceneRenderer::render(scene.root(), frame);
  // Half of blue's 255 over black rounds to 0x80, while the frame's own alpha stays full.
  EXPECT_EQ(frame.pixel(50, 50), 0x000080FFU);

  image.setNativeSize();
  // Native size comes from the 20 x 10 picture, not from the box it was drawn in.
  EXPECT_EQ(image.object().rect().rect().size(), (Vec2{20, 10}));
}

TEST(ImageDrawing, RawImageShowsTheChosenPartOfItsTexture) {
  Scene scene({10, 10});
  SceneObject& o = scene.root().createChild("raw");
  o.rect().stretchToParent();
  auto& raw = o.addComponent<RawImage>();
  auto t = std::make_shared<Texture>();
  t->width = 2;
  t->height = 1;
  // Two pixels side by side, red then green; each covers five columns of the 10-pixel frame.
  t->rgba = {255, 0, 0, 255, 0, 255, 0, 255};
  raw.texture = t;
  Frame frame(10, 10);
  SceneRenderer::render(scene.root(), frame);
  EXPECT_EQ(frame.pixel(2, 5), kRed);
  EXPECT_EQ(frame.pixel(7, 5), kGreen);
  // The right half of the texture only, so column 2, red before, now shows green.
  raw.uvRect = {0.5F, 0.0F, 0.5F, 1.0F};
  SceneRenderer::render(scene.root(), frame);
  EXPECT_EQ(frame.pixel(2, 5), kGreen);
  raw.setNativeSize();
  // Half of the 2-pixel width by the full height of 1: native size follows the chosen part, not
  // the whole texture.
  EXPECT_EQ(o.rect().rect().size(), (Vec2{1, 1}));

  raw.texture = nullptr;  // no texture: its colour
  raw.color = {0, 0, 1, 1};
  // setNativeSize left the box at 1 x 1, so it has to be stretched again before pixel (5, 5) can
  // be covered.
  o.rect().stretchToParent();
  SceneRenderer::render(scene.root(), frame);
  EXPECT_EQ(frame.pixel(5, 5), kBlue);
}
