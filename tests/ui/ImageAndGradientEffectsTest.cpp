// The gradient, image and light effects: their meshes, their colour arithmetic and the pixels
// they leave on small pictures.
#include "platform/WidgetTestSupport.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Image.h"
#include "platform/scene/Mesh.h"
#include "platform/scene/Text.h"
#include "ui/GradientEffects.h"
#include "ui/ImageEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

using namespace Quorvel;
using platform::scene::Color;
using platform::scene::Color32;
using platform::scene::ColorGradient;
using platform::scene::GradientColorKey;
using platform::scene::SceneObject;
using platform::scene::UIVertex;
using platform::scene::Vec2;
using platform::scene::VertexHelper;

UIVertex at(float x, float y, Color32 c = {255, 255, 255, 255}) {
  UIVertex v;
  v.position = {x, y, 0.0F};
  v.color = c;
  return v;
}

// A quad as an image emits it: bottom-left, top-left, top-right, bottom-right, as six entries.
std::vector<UIVertex> imageQuad(float x0, float y0, float x1, float y1) {
  // The six entries are two triangles sharing the diagonal from q[0] to q[2]. The first edge, q[0]
  // to q[1], runs upwards here, while in charQuad it runs across; the gradient tests below depend
  // on that difference.
  const UIVertex q[4] = {at(x0, y0), at(x0, y1), at(x1, y1), at(x1, y0)};
  return {q[0], q[1], q[2], q[2], q[3], q[0]};
}

// A character quad as a text emits it: top-left, top-right, bottom-right, bottom-left.
std::vector<UIVertex> charQuad(float x0, float y0, float x1, float y1) {
  const UIVertex q[4] = {at(x0, y1), at(x1, y1), at(x1, y0), at(x0, y0)};
  return {q[0], q[1], q[2], q[2], q[3], q[0]};
}

// An object of the given size with its pivot at its lower-left corner, placed at (x, y) on a
// screen root.
SceneObject& box(SceneObject& root, const char* name, float x, float y, float w, float h) {
  SceneObject& o = root.createChild(name);
  // With the anchors and the pivot all at the parent's lower-left corner, anchoredPosition is the
  // box's own lower-left corner and sizeDelta is its full size.
  o.rect().anchorMin = o.rect().anchorMax = o.rect().pivot = {0, 0};
  o.rect().anchoredPosition = {x, y};
  o.rect().sizeDelta = {w, h};
  return o;
}

// Frame rows count down from the top while the scene's y counts up, so y is turned over: in a
// frame 40 high, y = 20 reads row 19.
std::uint32_t pixel(const platform::render::Frame& f, int x, int y) { return f.pixel(x, f.height() - 1 - y); }
// A pixel is packed with red in the top byte, then green, blue and alpha.
int red(std::uint32_t p) { return static_cast<int>(p >> 24); }
int green(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int blue(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }

TEST(GradientMath, MultiplyShiftsAndLerpTruncates) {
  EXPECT_EQ(GradientMath::Multiply({255, 255, 255, 255}, {255, 255, 255, 255}), (Color32{254, 254, 254, 254}));
  EXPECT_EQ(GradientMath::Multiply({128, 0, 255, 10}, {128, 255, 2, 255}), (Color32{64, 0, 1, 9}));
  // Halfway values are 127.5, 50.5 and 1.5, and the fraction is dropped from each. The next line
  // shows that a factor above 1 is held at 1 rather than running past the end colour.
  EXPECT_EQ(GradientMath::Lerp({0, 0, 0, 255}, {255, 101, 3, 255}, 0.5F), (Color32{127, 50, 1, 255}));
  EXPECT_EQ(GradientMath::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 7.0F), (Color32{255, 255, 255, 255}));
  // Float to 8 bits rounds halves to the even neighbour.
  EXPECT_EQ(platform::scene::toByte(126.5F / 255.0F), 126);
  EXPECT_EQ(platform::scene::toByte(127.5F / 255.0F), 128);
}

TEST(GradientEffect, SpreadsTwoColoursOverTheMeshExtent) {
  SceneObject root("root");
  auto& g = root.addComponent<Gradient>();
  g.topColor = {200, 100, 0, 255};
  g.bottomColor = {0, 0, 100, 255};
  // The extent is measured from the vertices, here y from 0 to 100, so the vertex at y = 50 takes
  // the even mix: (200 + 0) / 2 = 100, (100 + 0) / 2 = 50 and (0 + 100) / 2 = 50.
  VertexHelper vh({at(0, 0), at(0, 100), at(10, 50)});
  g.modifyMesh(vh);
  EXPECT_EQ(vh.stream()[0].color, g.bottomColor);
  EXPECT_EQ(vh.stream()[1].color, g.topColor);
  EXPECT_EQ(vh.stream()[2].color, (Color32{100, 50, 50, 255}));

  g.arrangement = Gradient::Arrangement::Horizontal;
  VertexHelper across({at(0, 0), at(40, 0), at(20, 9)});
  g.modifyMesh(across);
  EXPECT_EQ(across.stream()[0].color, g.bottomColor) << "the left end takes the bottom colour";
  EXPECT_EQ(across.stream()[1].color, g.topColor);

  // An empty mesh has no lowest or highest vertex to measure, so it has to pass through untouched.
  VertexHelper empty;
  g.modifyMesh(empty);
  EXPECT_TRUE(empty.stream().empty());
}

TEST(GradientEffect, SettingAColourOnALiveComponentShowsAtOnce) {
  widgettest::Screen screen;
  SceneObject& o = box(screen.root(), "bar", 10, 10, 40, 20);
  o.addComponent<platform::scene::Image>().color = Color::white();
  auto& g = o.addComponent<Gradient>();
  platform::render::Frame frame(60, 40);
  // This first render puts the bar on the frame with the gradient's initial colours. The second
  // one can only turn green if the setters reach a component that has already been drawn.
  platform::render::SceneRenderer::render(screen.root(), frame, Color::black());
  g.SetTopColor({0, 255, 0, 255});
  // Both ends get the same green, so the sampled pixel in the middle of the bar does not depend on
  // its height.
  g.SetBottomColor({0, 255, 0, 255});
  EXPECT_TRUE(g.enabled());
  platform::render::SceneRenderer::render(screen.root(), frame, Color::black());
  EXPECT_EQ(green(pixel(frame, 30, 20)), 255);
  EXPECT_EQ(red(pixel(frame, 30, 20)), 0);
}

TEST(MultGradient, OverallModeCutsOnlyWhereAStopFallsInsideAQuad) {
  SceneObject root("root");
  auto& image = root.addComponent<ImageMultGradientColor>();
  // Key times run from 0 to 1 across the extent of the whole mesh, not of a single quad, in this
  // overall mode.
  image.gradientColor = ColorGradient({{{1, 0, 0, 1}, 0.0F}, {{0, 0, 1, 1}, 1.0F}});

  // Keys only at the ends: the same six vertices, recoloured (vertical: time 0 at the top).
  VertexHelper ends(imageQuad(0, 0, 100, 50));
  image.modifyMesh(ends);
  ASSERT_EQ(ends.stream().size(), 6U);
  for (const UIVertex& v : ends.stream())
    EXPECT_EQ(v.color, v.position.y > 25 ? (Color32{255, 0, 0, 255}) : (Color32{0, 0, 255, 255}));

  // An image in vertical mode with an inner key: the key lies between bottom and top, but the
  // cut runs between two corners of one height, so the whole quad comes out in the first cut
  // and the rest are zero-area triangles: the corners carry the gradient at their places.
  image.gradientColor = ColorGradient({{{1, 0, 0, 1}, 0.0F}, {{0, 1, 0, 1}, 0.5F}, {{0, 0, 1, 1}, 1.0F}});
  VertexHelper inner(imageQuad(0, 0, 100, 50));
  image.modifyMesh(inner);
  // One inner key gives two groups of six entries. The count alone would look the same for a real
  // cut, so it does not show where the visible area went.
  EXPECT_EQ(inner.stream().size(), 12U);

  // Horizontal mode over two quads side by side: the middle stop at x = 100 is on their shared
  // edge, so it cuts neither.
  image.isVertical = false;
  // The row spans x from 0 to 200, which puts the key at 0.5 on x = 100. Each quad keeps its six
  // entries, hence 12; a cut in either would add six more.
  std::vector<UIVertex> row = imageQuad(0, 0, 100, 20);
  const std::vector<UIVertex> right = imageQuad(100, 0, 200, 20);
  row.insert(row.end(), right.begin(), right.end());
  VertexHelper twoQuads(row);
  image.modifyMesh(twoQuads);
  EXPECT_EQ(twoQuads.stream().size(), 12U);
}

TEST(MultGradient, HorizontalOverallTextCutsACharacterAtTheStop) {
  SceneObject root("root");
  auto& text = root.addComponent<TextMultGradientColor>();
  text.isOverallGradient = true;
  text.isVertical = false;
  text.gradientColor = ColorGradient({{{1, 0, 0, 1}, 0.0F}, {{0, 1, 0, 1}, 0.25F}, {{0, 0, 1, 1}, 1.0F}});
  // Two characters over x 0..100; the stop at 0.25 falls inside the first.
  std::vector<UIVertex> mesh = charQuad(0, 0, 50, 40);
  const std::vector<UIVertex> second = charQuad(50, 0, 100, 40);
  mesh.insert(mesh.end(), second.begin(), second.end());
  VertexHelper vh(mesh);
  text.modifyMesh(vh);
  // The text spans x from 0 to 100, so the stop at 0.25 lies at x = 25, strictly inside the first
  // character. That one becomes two strips of six entries and the second keeps its six: 12 + 6 =
  // 18.
  ASSERT_EQ(vh.stream().size(), 18U) << "the first character in two strips, the second whole";
  bool cutAtStop = false;
  for (const UIVertex& v : vh.stream())
    if (std::fabs(v.position.x - 25.0F) < 1e-3F) {
      // The flag is needed because the colour check in the loop would pass unnoticed if no vertex
      // lay on the line x = 25.
      cutAtStop = true;
      EXPECT_EQ(v.color, (Color32{0, 255, 0, 255})) << "the stop's colour lies on its line";
    }
  EXPECT_TRUE(cutAtStop);

  // Vertically a character is never cut: its first corner is its top.
  text.isVertical = true;
  VertexHelper upright(charQuad(0, 0, 50, 40));
  text.modifyMesh(upright);
  EXPECT_EQ(upright.stream().size(), 6U);
}

TEST(MultGradient, PerCharacterModeRepeatsTheGradientInEveryCharacter) {
  SceneObject root("root");
  auto& text = root.addComponent<TextGradientColor>();
  text.gradientColor = ColorGradient({{{1, 0, 0, 1}, 0.0F}, {{0, 1, 0, 1}, 0.5F}, {{0, 0, 1, 1}, 1.0F}});
  std::vector<UIVertex> mesh = charQuad(0, 0, 20, 40);
  const std::vector<UIVertex> second = charQuad(30, 0, 50, 40);
  mesh.insert(mesh.end(), second.begin(), second.end());
  VertexHelper three(mesh);
  text.modifyMesh(three);
  // Three keys make two strips per character, so 2 x 6 = 12 entries each and 24 for both. Unlike
  // the overall mode, the gap between the characters plays no part.
  ASSERT_EQ(three.stream().size(), 24U) << "(keys - 1) x 6 per character";
  // Key 0 along the top edge, the middle key on a cut halfway down, the last key at the bottom.
  EXPECT_EQ(three.stream()[0].color, (Color32{255, 0, 0, 255}));
  EXPECT_EQ(three.stream()[0].position.y, 40.0F);
  // Entry 2 is the third corner of the upper strip, so it sits on the cut at half of the height
  // 40. Entry 10 is the fifth entry of the second strip, on the character's lower edge.
  EXPECT_FLOAT_EQ(three.stream()[2].position.y, 20.0F);
  EXPECT_EQ(three.stream()[2].color, (Color32{0, 255, 0, 255}));
  EXPECT_EQ(three.stream()[10].color, (Color32{0, 0, 255, 255}));

  text.gradientColor = ColorGradient({{{1, 1, 1, 1}, 0.0F}, {{0, 0, 0, 1}, 1.0F}});
  text.isMultiplyTextColor = true;
  VertexHelper two(charQuad(0, 0, 20, 40));
  // Only the first vertex is dimmed. The white key multiplied into it gives 255 * 200 >> 8 = 199,
  // and the alpha falls as well: 255 * 255 >> 8 = 254.
  two.stream()[0].color = {200, 200, 200, 255};
  text.modifyMesh(two);
  ASSERT_EQ(two.stream().size(), 6U);
  EXPECT_EQ(two.stream()[0].color, (Color32{199, 199, 199, 254})) << "multiplied into the vertex colour";
}

TEST(MixGradientEffect, DefaultsPushEveryVertexToTheLastStop) {
  SceneObject root("root");
  SceneObject& o = box(root, "bar", 0, 0, 100, 20);
  auto& mix = o.addComponent<MixGradient>();
  mix.colorDatas = {{0.0F, {255, 0, 0, 255}}, {0.5F, {0, 255, 0, 255}}, {1.0F, {0, 0, 255, 255}}};
  VertexHelper vh(imageQuad(0, 0, 100, 20));
  mix.modifyMesh(vh);
  for (const UIVertex& v : vh.stream()) EXPECT_EQ(v.color, (Color32{0, 0, 255, 255}));

  // Without the offset and the multiplier the stops spread over the width.
  mix.OffSet = 0.0F;
  mix.mult = 1;
  // x = 25 of 100 is place 0.25, halfway between the stops at 0 and 0.5. Red and green both come
  // to 127.5 there, which is cut to 127.
  VertexHelper spread({at(0, 0), at(25, 0), at(100, 0)});
  mix.modifyMesh(spread);
  EXPECT_EQ(spread.stream()[0].color, (Color32{255, 0, 0, 255}));
  EXPECT_EQ(spread.stream()[1].color, (Color32{127, 127, 0, 255}));
  EXPECT_EQ(spread.stream()[2].color, (Color32{0, 0, 255, 255}));
}

TEST(GradientMaskParameters, OneMaterialWithItsSixValuesForEveryGraphic) {
  widgettest::Screen screen;
  SceneObject& a = box(screen.root(), "a", 0, 0, 10, 10);
  SceneObject& b = box(screen.root(), "b", 0, 0, 10, 10);
  auto& ia = a.addComponent<platform::scene::Image>();
  auto& ib = b.addComponent<platform::scene::Image>();
  auto& ctr = screen.root().addComponent<GradientMaskParameterCtr>();
  ctr.m_Shader = std::make_shared<platform::render::Shader>("UI/GradientMask");
  ctr.needCtrList = {&ia, &ib};
  // The value is set before the first step, and the material read after that step carries it.
  ctr._ClipStartY = 0.25F;
  screen.step();
  ASSERT_NE(ctr.MaterialOf(&ia), nullptr);
  // This compares pointers: both graphics hold the same material, so a value changed on it shows
  // on both of them.
  EXPECT_EQ(ctr.MaterialOf(&ia), ctr.MaterialOf(&ib));
  EXPECT_FLOAT_EQ(ctr.MaterialOf(&ia)->GetFloat("_ColorMask"), 15.0F);
  EXPECT_FLOAT_EQ(ctr.MaterialOf(&ia)->GetFloat("_ClipSoftW"), 0.01F);
  EXPECT_FLOAT_EQ(ctr.MaterialOf(&ia)->GetFloat("_ClipStartY"), 0.25F);

  auto& none = screen.root().createChild("none").addComponent<GradientMaskParameterCtr>();
  // ia already has a material from ctr, yet this controller answers null for it: MaterialOf tells
  // what the controller asked has given, not what the graphic carries.
  none.needCtrList = {&ia};
  screen.step();
  EXPECT_EQ(none.MaterialOf(&ia), nullptr) << "no shader, nothing happens";
}

TEST(CircleImageMesh, HalfAndFullCircles) {
  SceneObject root("root");
  SceneObject& o = root.createChild("circle");
  o.rect().sizeDelta = {100, 100};
  auto& circle = o.addComponent<CircleImage>();
  circle.color = {1, 0, 0, 1};
  circle.fillPercent = 0.5F;
  const auto half = circle.Vertices();
  // Rim points lie 12 degrees apart, 30 to a full turn. Half a turn takes 15 of them, from 0 to 14
  // * 12 = 168 degrees, and stops short of 180. Fifteen rim points are joined by 14 triangles
  // around the centre.
  ASSERT_EQ(half.size(), 16U) << "the centre and 15 rim points";
  EXPECT_EQ(circle.Triangles().size(), 14U) << "no closing triangle";
  // Entry 0 is the centre and lies at the origin, so the angle can be read straight from the last
  // rim point's position.
  const float last = std::atan2(half.back().position.y, half.back().position.x) * 180.0F / std::numbers::pi_v<float>;
  EXPECT_NEAR(last, 168.0F, 1e-3F);
  EXPECT_NEAR(half[1].position.x, 50.0F, 1e-4F) << "the first rim point lies at angle 0, radius half the width";
  EXPECT_EQ(half[0].color, (Color32{255, 0, 0, 255}));
  EXPECT_EQ(half[0].uv0.x, 0.0F) << "no sprite: all UVs zero";

  circle.fillPercent = 1.0F;
  EXPECT_EQ(circle.Vertices().size(), 31U);
  const auto triangles = circle.Triangles();
  ASSERT_EQ(triangles.size(), 30U);
  // Vertex 0 is the centre and 1 to 30 are the rim. This closing triangle joins the last rim point
  // to the first; without it a wedge of 12 degrees would stay open.
  EXPECT_EQ(triangles.back(), (std::array<int, 3>{30, 0, 1}));
}

TEST(CircleImageMesh, DrawsARoundPictureAndLeavesTheCornersEmpty) {
  widgettest::Screen screen;
  SceneObject& o = box(screen.root(), "circle", 0, 0, 60, 60);
  // Moving the pivot to the middle means the position has to move too: at (30, 30) the 60 x 60
  // square still covers the frame from corner to corner.
  o.rect().pivot = {0.5F, 0.5F};
  o.rect().anchoredPosition = {30, 30};
  o.addComponent<CircleImage>().color = {0, 0, 1, 1};
  platform::render::Frame frame(60, 60);
  platform::render::SceneRenderer::render(screen.root(), frame, Color::white());
  EXPECT_EQ(blue(pixel(frame, 30, 30)), 255);
  EXPECT_EQ(red(pixel(frame, 30, 30)), 0);
  // (2, 2) is about 39.6 from the centre, beyond the radius of 30, while (30, 56) further down is
  // only 26 away and so inside the circle.
  EXPECT_EQ(red(pixel(frame, 2, 2)), 255) << "a corner of the square stays background";
  EXPECT_EQ(red(pixel(frame, 57, 57)), 255);
  EXPECT_EQ(red(pixel(frame, 30, 56)), 0) << "the top of the circle is drawn";
}

// Builds a texture by asking the callback for each texel, with row 0 as the top row and four bytes
// per texel in the order r, g, b, a. Inside this function the parameter hides the vertex helper of
// the same name.
std::shared_ptr<platform::scene::Texture> picture(int w, int h, const std::function<Color32(int, int)>& at) {
  auto t = std::make_shared<platform::scene::Texture>();
  t->width = w;
  t->height = h;
  t->rgba.resize(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Color32 c = at(x, y);
      const std::size_t i = static_cast<std::size_t>((y * w + x) * 4);
      t->rgba[i] = c.r;
      t->rgba[i + 1] = c.g;
      t->rgba[i + 2] = c.b;
      t->rgba[i + 3] = c.a;
    }
  return t;
}

TEST(BlurRawImage, BlursInPassesAndHoldsOneTemporaryPicture) {
  SceneObject root("root");
  auto& blur = root.createChild("cover").addComponent<UIBlurRawImage>();
  // The count of live pictures is shared by the whole program, so the test compares with its
  // starting value instead of with zero.
  const int before = TemporaryTextures::Live();
  // A white dot in the middle of a black picture.
  auto dot = picture(21, 21, [](int x, int y) {
    return x == 10 && y == 10 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255};
  });
  blur.ShowBlur(dot, 21, 2, UIBlurRawImage::BlurType::Gauss);
  EXPECT_EQ(TemporaryTextures::Live(), before + 1) << "two passes, one picture kept";
  ASSERT_NE(blur.texture, nullptr);
  const auto& px = blur.texture->rgba;
  // Reads the red byte of a texel. It looks into the picture shown at this moment, so it must be
  // used before the next ShowBlur puts another one in its place.
  const auto value = [&](int x, int y) { return static_cast<int>(px[static_cast<std::size_t>((y * 21 + x) * 4)]); };
  EXPECT_LT(value(10, 10), 255);
  EXPECT_GT(value(10, 10), value(11, 10));
  EXPECT_GT(value(11, 10), 0) << "the dot spreads to its neighbours";
  // The far corner is out of the blur's reach and stays exactly black.
  EXPECT_EQ(value(0, 0), 0);
  EXPECT_EQ(blur.Mat()->GetFloat("_TextureSize"), 21.0F);
  EXPECT_EQ(blur.Mat()->GetFloat("_BlurRadius"), 2.0F);

  // A 300 x 200 picture with size -1 takes the smaller side.
  blur.ShowBlur(picture(300, 200, [](int, int) { return Color32{10, 20, 30, 255}; }), -1, 2,
                UIBlurRawImage::BlurType::Average);
  EXPECT_EQ(blur.CTextureSize(), 200);
  EXPECT_EQ(blur.Mat()->GetFloat("_TextureSize"), 200.0F);
  EXPECT_EQ(blur.Mat()->ints.at("_BlurType"), 0);
  // The picture of the earlier call has been given back: another ShowBlur replaces the one that is
  // held and does not add to it.
  EXPECT_EQ(TemporaryTextures::Live(), before + 1);
  EXPECT_EQ(blur.texture->rgba[0], 10) << "an even picture stays even";

  // With a single pass there is still exactly one picture to hold, so the count has to match that
  // of the two passes above.
  blur.m_BlurTimes = 1;
  blur.SetBlurTexture(dot);
  EXPECT_EQ(TemporaryTextures::Live(), before + 1);
  // Releasing gives the picture back and also clears the texture pointer, so nothing goes on
  // showing a picture that was returned.
  blur.ReleaseTexture();
  EXPECT_EQ(TemporaryTextures::Live(), before);
  EXPECT_EQ(blur.texture, nullptr);
  blur.ShowBlur(nullptr, 100, 5, UIBlurRawImage::BlurType::Gauss);
  EXPECT_EQ(TemporaryTextures::Live(), before) << "no picture, nothing happens";
}

TEST(SpriteAnimation, LoopsFromItsStartIndexOrStopsAtTheEnd) {
  widgettest::Screen screen;
  SceneObject& o = screen.root().createChild("logo");
  auto& anim = o.addComponent<UISpriteAnimation>();
  std::vector<platform::scene::SpriteRef> frames;
  for (int i = 0; i < 4; ++i) {
    auto s = std::make_shared<platform::scene::Sprite>();
    s->name = "frame" + std::to_string(i);
    frames.push_back(s);
  }
  anim.SpriteFrames = frames;
  anim.FPS = 10.0F;
  anim.Loop = true;
  anim.StartIndex = 2;
  int stops = 0;
  anim.StopEvent.add([&] { ++stops; });
  // Four frames in 0.4 s give the same 0.1 s a frame as an FPS of 10, so each step of 0.1 s below
  // moves on by one frame.
  anim.ResetTickTime(0.4F);  // 0.1 s a frame
  std::vector<int> shown{anim.ShownFrame()};
  for (int i = 0; i < 4; ++i) {
    screen.step(0.1);
    shown.push_back(anim.ShownFrame());
  }
  // StartIndex only sets where playing begins. After frame 3 the loop goes on at frame 0, not at
  // 2.
  EXPECT_EQ(shown, (std::vector<int>{2, 3, 0, 1, 2}));

  anim.Loop = false;
  // Play begins at StartIndex again, whatever frame was showing.
  anim.Play();
  shown = {anim.ShownFrame()};
  for (int i = 0; i < 3; ++i) {
    screen.step(0.1);
    shown.push_back(anim.ShownFrame());
  }
  EXPECT_EQ(shown, (std::vector<int>{2, 3, 3, 3}));
  // The looping run raised no stop event, and the steps after the last frame do not repeat it.
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(anim.IsPlaying());

  // Four frames make 0 to 3 the valid indices; 7 is ignored and not brought down to the nearest
  // one.
  anim.SetSprite(7);
  EXPECT_EQ(anim.ShownFrame(), 3) << "a bad index changes nothing";
  // The animation had already stopped by itself, so one run can raise the event twice. A listener
  // must cope with being called again.
  o.setActive(false);
  EXPECT_EQ(stops, 2) << "disabling stops and raises the stop event again";
}

TEST(Flippable, MirrorsTheMeshAboutTheRectangleCentre) {
  SceneObject root("root");
  SceneObject& o = box(root, "arrow", 0, 0, 40, 100);
  auto& flip = o.addComponent<UIFlippable>();
  flip.SetVertical(true);
  // The box is 100 high, so y becomes 100 - y about the centre at 50, and x stays as it was. In
  // the horizontal case the width is 40 and x = 10 becomes 40 - 10 = 30.
  VertexHelper vh({at(10, 100), at(30, 0)});
  flip.modifyMesh(vh);
  EXPECT_FLOAT_EQ(vh.stream()[0].position.y, 0.0F) << "the top vertex goes to the bottom";
  EXPECT_FLOAT_EQ(vh.stream()[1].position.y, 100.0F);
  EXPECT_FLOAT_EQ(vh.stream()[0].position.x, 10.0F);
  flip.SetHorizontal(true);
  flip.SetVertical(false);
  VertexHelper across({at(10, 100)});
  flip.modifyMesh(across);
  EXPECT_FLOAT_EQ(across.stream()[0].position.x, 30.0F);
}

TEST(Flippable, FlipsWhatTheImageDrawsEvenWhileSwitchedOff) {
  widgettest::Screen screen;
  SceneObject& o = box(screen.root(), "arrow", 0, 0, 20, 20);
  auto& image = o.addComponent<platform::scene::Image>();
  // Top half red, bottom half blue (texture rows run down).
  image.sprite = platform::scene::Sprite::whole(picture(2, 2, [](int, int y) {
    return y == 0 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255};
  }));
  platform::render::Frame frame(20, 20);
  platform::render::SceneRenderer::render(screen.root(), frame, Color::black());
  // The samples lie near the upper and lower edges, well away from the line where the two texture
  // rows meet. A limit of 200 still allows a little mixing between them.
  EXPECT_GT(red(pixel(frame, 10, 17)), 200);
  EXPECT_GT(blue(pixel(frame, 10, 2)), 200);
  auto& flip = o.addComponent<UIFlippable>();
  flip.SetVertical(true);
  // Disabling the component does not undo the flip; the picture is still drawn mirrored.
  flip.setEnabled(false);
  platform::render::SceneRenderer::render(screen.root(), frame, Color::black());
  EXPECT_GT(blue(pixel(frame, 10, 17)), 200) << "the picture is upside down";
  EXPECT_GT(red(pixel(frame, 10, 2)), 200);
}

TEST(ScreenEffectFlash, ExposureBrightensTheScreenAndReturns) {
  widgettest::Screen screen;
  SceneObject& back = box(screen.root(), "back", 0, 0, 40, 40);
  back.addComponent<platform::scene::Image>().color = {0.2F, 0.2F, 0.2F, 1.0F};
  // The veil is created after the grey box and covers it, so the box belongs to the frame that the
  // effect treats.
  SceneObject& veil = box(screen.root(), "camera", 0, 0, 40, 40);
  auto& effect = veil.addComponent<ScreenEffect>();
  EXPECT_EQ(ScreenEffect::Instance, &effect);
  EXPECT_EQ(effect.EffectMaterial(), nullptr) << "no shader, no material: the frame is copied unchanged";
  platform::render::Frame frame(40, 40);
  platform::render::SceneRenderer::render(screen.root(), frame, Color::black());
  const int plain = red(pixel(frame, 20, 20));
  effect.DoExposure();
  screen.steps(12);  // 0.2 s
  EXPECT_NEAR(effect.brightness, 1.5F, 0.02F);
  platform::render::SceneRenderer::render(screen.root(), frame, Color::black());
  // The grey of 0.2 is 51 of 255, and 51 * 1.5 = 76.5. The margin of 1 covers the rounding and a
  // brightness that is only close to 1.5.
  EXPECT_NEAR(red(pixel(frame, 20, 20)), 77, 1) << "the flash shows: 0.2 brightened by 1.5";
  EXPECT_EQ(plain, 51);
  // Half a second more is enough for the flash to fade, and the brightness ends at 1, so the later
  // render matches the first one.
  screen.steps(30);
  EXPECT_FLOAT_EQ(effect.brightness, 1.0F);
  platform::render::SceneRenderer::render(screen.root(), frame, Color::black());
  EXPECT_EQ(red(pixel(frame, 20, 20)), plain);
  veil.destroy();
  // Instance is looked at only after a step has followed the destroy; by then it no longer points
  // at the removed component.
  screen.step();
  EXPECT_EQ(ScreenEffect::Instance, nullptr);
}

// The treatment of the frame under the effect, on one orange pixel (204, 102, 51), whose grey
// (0.2125 r + 0.7154 g + 0.0721 b) is 120.
TEST(ScreenEffectFlash, BrightnessSaturationAndContrastTreatTheFrameBelow) {
  struct Case {
    const char* what;
    float brightness, saturation, contrast, alpha;
    int r, g, b;
  };
  // Saturation mixes with the grey: at 0.5 red is (204 + 120) / 2 = 162. Contrast scales the
  // distance from 127.5: at 2 red is 127.5 + 2 * 76.5 = 280.5, held at 255, and blue falls below
  // zero and is held at 0. Alpha mixes the treated frame with the untreated one, so half of a full
  // grey equals half the colour.
  const Case cases[] = {
      {"untouched", 1, 1, 1, 1, 204, 102, 51},
      {"darker", 0.5F, 1, 1, 1, 102, 51, 26},
      {"no colour left", 1, 0, 1, 1, 120, 120, 120},
      {"half the colour", 1, 0.5F, 1, 1, 162, 111, 86},
      {"no contrast left", 1, 1, 0, 1, 128, 128, 128},
      {"more contrast", 1, 1, 2, 1, 255, 76, 0},
      {"half faded in", 1, 0, 1, 0.5F, 162, 111, 86},
  };
  for (const Case& c : cases) {
    // Each case gets a screen of its own, so no values of the effect carry over from the case
    // before.
    widgettest::Screen screen;
    SceneObject& back = box(screen.root(), "back", 0, 0, 20, 20);
    back.addComponent<platform::scene::Image>().color = {0.8F, 0.4F, 0.2F, 1.0F};
    // The same orange fills the right half, beyond the camera's 20 units, and shows that the
    // effect stops at its own rectangle.
    SceneObject& outside = box(screen.root(), "outside", 20, 0, 20, 20);
    outside.addComponent<platform::scene::Image>().color = {0.8F, 0.4F, 0.2F, 1.0F};
    SceneObject& camera = box(screen.root(), "camera", 0, 0, 20, 20);
    auto& effect = camera.addComponent<ScreenEffect>();
    effect.brightness = c.brightness;
    effect.saturation = c.saturation;
    effect.contrast = c.contrast;
    // The group's alpha sets how strongly the effect counts; it does not make the orange box below
    // transparent.
    camera.addComponent<platform::scene::CanvasGroup>().alpha = c.alpha;
    platform::render::Frame frame(40, 20);
    platform::render::SceneRenderer::render(screen.root(), frame, Color::black());
    const std::uint32_t p = pixel(frame, 10, 10);
    EXPECT_NEAR(red(p), c.r, 1) << c.what;
    EXPECT_NEAR(green(p), c.g, 1) << c.what;
    EXPECT_NEAR(blue(p), c.b, 1) << c.what;
    EXPECT_EQ(red(pixel(frame, 30, 10)), 204) << c.what << ": outside its rectangle nothing changes";
  }
}

TEST(LightAnimations, SweepCrossesItsParentAgainAndAgainAndMoveLightPlaysOnce) {
  widgettest::Screen screen;
  SceneObject& item = box(screen.root(), "item", 0, 0, 300, 100);
  SceneObject& light = item.createChild("light");
  light.rect().sizeDelta = {60, 100};
  auto& sweep = light.addComponent<SweepLightAnimation>();
  sweep.animationTime = 0.5F;
  sweep.intervalTime = 0.5F;
  screen.step();
  EXPECT_EQ(light.rect().pivot, (Vec2{1.0F, 0.5F}));
  // 360 is the item's width of 300 plus the light's own 60. With the pivot on its right edge, the
  // light has to travel that much further before its left edge clears the item.
  EXPECT_FLOAT_EQ(sweep.endValue, 360.0F);
  // Together with the step above this makes 30 steps, which is the animation time of 0.5 s.
  screen.steps(29);  // the end of the sweep
  EXPECT_NEAR(light.rect().anchoredPosition.x, 360.0F, 1.0F);
  // Thirty steps use up the interval of 0.5 s and the other two belong to the new sweep, so the
  // light is back near its beginning.
  screen.steps(32);  // the interval, then the sweep starts again
  EXPECT_LT(light.rect().anchoredPosition.x, 50.0F);
  light.setActive(false);
  EXPECT_FALSE(sweep.Running());

  SceneObject& bar = item.createChild("bar");
  auto& move = bar.addComponent<MoveLightAnimation>();
  // Only the start is given. The pass ends at the mirrored place, x = 200.
  move.startPositionX = -200.0F;
  move.durationTime = 0.5F;
  screen.step();
  ASSERT_NE(move.Sequence(), nullptr);
  EXPECT_FALSE(move.Sequence()->isPlaying()) << "prepared and paused";
  move.PlayOnce();
  screen.steps(31);
  EXPECT_NEAR(bar.rect().anchoredPosition.x, 200.0F, 1.0F);
  // These 150 steps last five times the duration, long enough for a repeated pass to have moved
  // the bar away from its end.
  screen.steps(150);
  EXPECT_NEAR(bar.rect().anchoredPosition.x, 200.0F, 1.0F) << "one pass only";
  // PlayOnce rewinds a finished pass: one step later the bar is on the negative side again, near
  // its start at -200.
  move.PlayOnce();
  screen.step();
  EXPECT_LT(bar.rect().anchoredPosition.x, 0.0F) << "it can play again";
}

TEST(AutoBlend, FlattensItsLayersAtTheEndOfTheFrame) {
  widgettest::Screen screen;
  SceneObject& holder = screen.root().createChild("blend");
  auto& blend = holder.addComponent<RawImageAutoBlend>();
  SceneObject& content = box(holder, "content", 0, 0, 20, 20);
  std::vector<platform::scene::RawImage*> layers;
  for (const char* name : {"base", "top"}) {
    SceneObject& layer = content.createChild(name);
    layer.rect().stretchToParent();
    layers.push_back(&layer.addComponent<platform::scene::RawImage>());
  }
  blend.mContentRectTransform = &content;
  // The layers are listed from the bottom up, and GetBlendTexture below is given its pictures in
  // the same order: the base first, then the top.
  blend.mRawImages = layers;
  screen.step();
  EXPECT_FALSE(content.activeSelf()) << "the stack is hidden while not blending";
  auto base = picture(10, 10, [](int, int) { return Color32{0, 0, 255, 255}; });
  // The left half of the top picture is opaque red and the right half fully transparent, so each
  // half of the result shows which layer won there.
  auto top = picture(10, 10, [](int x, int) { return x < 5 ? Color32{255, 0, 0, 255} : Color32{0, 0, 0, 0}; });
  platform::scene::TextureRef result;
  // The result arrives through the callback, so the variable it fills has to outlive the step in
  // which the blend is done.
  blend.GetBlendTexture({base, top}, [&](platform::scene::TextureRef t) { result = std::move(t); });
  EXPECT_EQ(result, nullptr) << "it waits for the end of the frame";
  screen.step();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->width, 10);
  EXPECT_EQ(result->rgba[0], 255) << "the top layer's left half";
  // (9 * 4) + 2 is the blue byte of the last texel in the first row, where the top layer is
  // transparent.
  EXPECT_EQ(result->rgba[(9 * 4) + 2], 255) << "the base shows through on the right";
  // The stack is hidden again once the blend is done, so its layers do not stay on the screen.
  EXPECT_FALSE(content.activeSelf());
}

}  // namespace
