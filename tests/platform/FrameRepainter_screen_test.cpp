// Repainting only what changed gives the very pixels of a whole repaint: a screen like the
// reading screen (a picture behind, a dimmed layer, a nine-sliced panel with antialiased text, a
// masked list, a turned badge, a round progress) goes through typical changes frame by frame,
// and after each the repainted frame is compared byte for byte with one painted whole.
#include "platform/render/FrameRepainter.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/ScreenRunner.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/BackdropBlur.h"
#include "platform/scene/ColorAdjust.h"
#include "platform/scene/Image.h"
#include "platform/scene/RectMask.h"
#include "platform/scene/Text.h"
#include "platform/text/Font.h"
#include "platform/tween/SceneTweens.h"
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <algorithm>
#include <functional>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

using namespace platform::scene;
using platform::render::FrameRepainter;
using platform::render::PixelBox;
using platform::render::Frame;
using platform::render::SceneRenderer;
namespace tween = platform::tween;

namespace {

constexpr int kWidth = 240, kHeight = 400;
const Color kBackground{0.1F, 0.1F, 0.15F, 1.0F};

// A picture with every kind of texel: opaque, translucent and clear, in a pattern that shows
// any pixel taken from the wrong place.
TextureRef pattern(int width, int height, bool translucent) {
  auto t = std::make_shared<Texture>();
  t->width = width;
  t->height = height;
  t->rgba.resize(static_cast<std::size_t>(width * height * 4));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* px = &t->rgba[static_cast<std::size_t>((y * width + x) * 4)];
      px[0] = static_cast<std::uint8_t>(x * 7 + y);
      px[1] = static_cast<std::uint8_t>(y * 5);
      px[2] = static_cast<std::uint8_t>((x ^ y) * 3);
      px[3] = translucent ? static_cast<std::uint8_t>((x * 11 + y * 13) % 256) : 255;
    }
  return t;
}

SceneObject& placed(SceneObject& parent, const char* name, Rect r) {
  SceneObject& o = parent.createChild(name);
  o.rect().anchorMin = o.rect().anchorMax = o.rect().pivot = {0, 0};
  o.rect().anchoredPosition = {r.x, r.y};
  o.rect().sizeDelta = {r.width, r.height};
  return o;
}

struct ReadingLikeScreen {
  Scene scene{{static_cast<float>(kWidth), static_cast<float>(kHeight)}};
  SceneObject* content = nullptr;
  RawImage* backdrop = nullptr;
  Image* dim = nullptr;
  SceneObject* portrait = nullptr;
  Text* line = nullptr;
  SceneObject* popup = nullptr;
  SceneObject* list = nullptr;
  Image* progress = nullptr;
  SceneObject* badge = nullptr;
  SceneObject* hint = nullptr;

  ReadingLikeScreen() {
    content = &scene.root().createChild("content");
    content->rect().stretchToParent();
    content->addComponent<CanvasGroup>();
    backdrop = &placed(*content, "backdrop", {-30, 0, 300, 400}).addComponent<RawImage>();
    backdrop->texture = pattern(150, 200, false);
    portrait = &placed(*content, "portrait", {60.3F, 120.6F, 110, 180});
    portrait->addComponent<RawImage>().texture = pattern(55, 90, true);
    dim = &placed(*content, "dim", {0, 0, 240, 400}).addComponent<Image>();
    dim->color = {0, 0, 0, 0.2F};
    auto panelSprite = std::make_shared<Sprite>(*Sprite::whole(pattern(30, 30, true), "panel"));
    panelSprite->borderLeft = panelSprite->borderBottom = panelSprite->borderRight = panelSprite->borderTop = 8;
    Image& panel = placed(*content, "panel", {10, 20, 220, 110}).addComponent<Image>();
    panel.sprite = panelSprite;
    panel.type = Image::Type::Sliced;
    line = &placed(panel.object(), "line", {8, 8, 204, 94}).addComponent<Text>();
    platform::text::TextSettings settings;
    if (const auto file = platform::text::findSystemFontFile(); !file.empty()) settings.font = platform::text::TtfFont::open(file);
    if (!settings.font) settings.font = std::make_shared<platform::text::FixedMetricFont>();
    settings.fontSize = 18;
    line->setSettings(settings);
    line->color = {0.95F, 0.9F, 0.8F, 1.0F};
    // A list scrolled under a mask, cutting its rows mid-pixel.
    list = &placed(*content, "list", {150.5F, 300.25F, 80, 70.5F});
    list->addComponent<RectMask>();
    for (int i = 0; i < 6; ++i)
      placed(*list, "row", {0, static_cast<float>(i) * 15.0F - 10.0F, 80, 14}).addComponent<Image>().color = {
          0.2F * static_cast<float>(i % 3), 0.5F, 0.8F, 0.7F};
    progress = &placed(*content, "progress", {20, 320, 50, 50}).addComponent<Image>();
    progress->type = Image::Type::Filled;
    progress->fillMethod = Image::FillMethod::Radial360;
    progress->fillAmount = 0.3F;
    progress->color = {1.0F, 0.8F, 0.2F, 0.8F};
    badge = &placed(*content, "badge", {90, 330, 30, 30});
    badge->rect().localRotation = 20.0F;
    badge->addComponent<Image>().color = {0.9F, 0.3F, 0.3F, 0.9F};
    // A pop-up above everything, on its own canvas, closed at first.
    popup = &placed(scene.root(), "popup", {30, 140, 180, 120});
    Canvas& canvas = popup->addComponent<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = 100;
    popup->addComponent<RawImage>().texture = pattern(40, 30, true);
    placed(*popup, "shade", {10, 10, 160, 40}).addComponent<Image>().color = {1, 1, 1, 0.5F};
    popup->setActive(false);
    // A hint that dims the whole screen, above the pop-up, hidden at first.
    hint = &scene.root().createChild("hint");
    hint->rect().stretchToParent();
    Canvas& hintCanvas = hint->addComponent<Canvas>();
    hintCanvas.overrideSorting = true;
    hintCanvas.sortingOrder = 200;
    hint->addComponent<CanvasGroup>().alpha = 0.0F;
    Image& shade = placed(*hint, "dim", {0, 0, 240, 400}).addComponent<Image>();
    shade.color = {0, 0, 0, 0.35F};
    placed(*hint, "note", {40, 200, 160, 30}).addComponent<Image>().color = {1, 1, 1, 0.9F};
  }
};

class Repaint : public ::testing::Test {
 protected:
  ReadingLikeScreen screen;
  Frame frame{kWidth, kHeight};
  FrameRepainter repainter;
  int partial = 0;    // repaints of only part of the frame
  int fromLayer = 0;  // repaints that started from the kept layer

  // Repaints what changed and compares with a whole repaint.
  void Check(const std::string& what) {
    const platform::render::RepaintStats stats = repainter.update(screen.scene.root(), frame, kBackground);
    if (stats.changed && !stats.whole) ++partial;
    if (stats.fromLayer) ++fromLayer;
    Frame whole(kWidth, kHeight);
    SceneRenderer::render(screen.scene.root(), whole, kBackground);
    ASSERT_EQ(frame.rgba().size(), whole.rgba().size());
    if (frame.rgba() == whole.rgba()) return;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (frame.pixel(x, y) != whole.pixel(x, y)) {
          ADD_FAILURE() << what << ": first differing pixel at " << x << "," << y << std::hex << ": " << frame.pixel(x, y)
                        << " instead of " << whole.pixel(x, y);
          return;
        }
  }
};

TEST_F(Repaint, TypingMovingOpeningAndFadingGiveTheSamePixelsAsAWholeRepaint) {
  Check("the first frame");
  const std::string text = "Ada looks over the harbour. \"They will come back,\" she says, \"before the tide.\"";
  for (std::size_t n = 1; n <= text.size(); n += 3) {
    screen.line->setText(text.substr(0, n));
    Check("typing " + std::to_string(n));
  }
  const int afterTyping = partial;
  EXPECT_GT(afterTyping, 20);  // typing repaints a few letters, not the screen

  // A tween moves the portrait in by fractions of a pixel per frame, fading it in.
  tween::TweenManager tweens;
  tween::anchorPosTo(tweens, *screen.portrait, {95.7F, 118.2F}, 0.5);
  tween::alphaTo(tweens, *screen.portrait->getComponent<RawImage>(), 0.4F, 0.5);
  for (int i = 0; i < 12; ++i) {
    tweens.update(1.0 / 24.0, 1.0 / 24.0);
    Check("the portrait moving, frame " + std::to_string(i));
  }
  // The list scrolls under its mask, the progress turns, the badge turns.
  for (int i = 0; i < 5; ++i) {
    for (std::size_t r = 0; r < screen.list->childCount(); ++r) screen.list->child(r).rect().anchoredPosition.y += 2.3F;
    screen.progress->fillAmount += 0.11F;
    screen.badge->rect().localRotation = 20.0F + 7.0F * static_cast<float>(i + 1);
    Check("scrolling and turning, frame " + std::to_string(i));
  }
  // A pop-up opens, changes and closes.
  screen.popup->setActive(true);
  Check("the pop-up opened");
  screen.popup->find("shade")->getComponent<Image>()->color = {0.2F, 1, 0.2F, 0.6F};
  Check("the pop-up changed");
  screen.popup->setActive(false);
  Check("the pop-up closed");
  // The hint dims the whole screen in while the line goes on typing, and stays.
  auto* hintGroup = screen.hint->getComponent<CanvasGroup>();
  const std::string more = " The gulls circle the masts, and the bell rings twice.";
  for (int i = 1; i <= 10; ++i) {
    hintGroup->alpha = std::min(1.0F, 0.2F * static_cast<float>(i));
    screen.line->setText(text + more.substr(0, static_cast<std::size_t>(i) * 4));
    Check("the hint fading in over typing, frame " + std::to_string(i));
  }
  EXPECT_GT(fromLayer, 3) << "the fade starts from the layer below the line";
  // Something below the layer changes: the layer is dropped, the pixels stay right.
  screen.portrait->rect().anchoredPosition.x += 1.5F;
  Check("the portrait moved under the hint");
  hintGroup->alpha = 0.0F;
  Check("the hint gone");
  // A new picture behind, and a texture drawn over in place (a new serial).
  screen.backdrop->texture = pattern(150, 200, true);
  Check("the backdrop replaced");
  // The scene fades out: every pixel changes.
  auto* group = screen.content->getComponent<CanvasGroup>();
  for (float a = 0.9F; a > 0.0F; a -= 0.2F) {
    group->alpha = a;
    Check("fading to " + std::to_string(a));
  }
  group->alpha = 1.0F;
  Check("back in");
  EXPECT_GT(partial, afterTyping + 15);
}

// Treats what lies under its rectangle, as a camera's image effect does.
class Treatment final : public Graphic {
 public:
  ColorAdjust adjust;
  void paint(Painter& painter, float alpha) const override {
    ColorAdjust a = adjust;
    a.strength *= alpha;
    adjustColors(painter, object().rect().worldCorners(), a);
  }
  bool hitTest(Vec2) const override { return false; }
  std::unique_ptr<Component> clone() const override {
    auto copy = std::make_unique<Treatment>();
    copyGraphicTo(*copy);
    copyBaseTo(*copy);
    copy->adjust = adjust;
    return copy;
  }
};

TEST_F(Repaint, ATreatmentOfThePixelsBelowRepaintsAsAWholeRepaintDoes) {
  SceneObject& over = placed(screen.scene.root(), "treatment", {20, 60, 200, 300});
  Canvas& canvas = over.addComponent<Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = 1000;
  Treatment& treatment = over.addComponent<Treatment>();
  screen.line->setText("Grey");
  Check("untreated");
  // Typing under it, while it is idle, repaints only the letters.
  const int before = partial;
  screen.line->setText("Grey skies");
  Check("typing under the idle treatment");
  EXPECT_GT(partial, before);
  // The flash brightens, then the colour goes, then the contrast.
  for (float b = 1.1F; b <= 1.5F; b += 0.1F) {
    treatment.adjust.brightness = b;
    Check("brightness " + std::to_string(b));
  }
  treatment.adjust.brightness = 1.0F;
  treatment.adjust.saturation = 0.0F;
  Check("no colour");
  // Changes under the treated part while it works.
  screen.line->setText("Grey skies over the harbour");
  Check("typing under the grey");
  screen.portrait->rect().anchoredPosition.x += 3.5F;
  Check("the portrait moved under the grey");
  treatment.adjust.saturation = 1.0F;
  treatment.adjust.contrast = 0.4F;
  Check("less contrast");
  over.addComponent<CanvasGroup>().alpha = 0.5F;
  Check("half strength");
  treatment.adjust.contrast = 1.0F;
  Check("back to untreated");
  // The pixels outside it were never touched: a corner keeps its whole-repaint colour.
  Frame plain(kWidth, kHeight);
  over.setActive(false);
  SceneRenderer::render(screen.scene.root(), plain, kBackground);
  over.setActive(true);
  treatment.adjust.saturation = 0.0F;
  Check("grey again");
  EXPECT_EQ(frame.pixel(5, 5), plain.pixel(5, 5));
  EXPECT_NE(frame.rgba(), plain.rgba()) << "the treated part differs";
}

// A frosted bar over the panel blurs what lies below it: a change under part of it repaints the
// whole bar, as each of its pixels is an average of pixels round it.
TEST_F(Repaint, ABlurOfThePixelsBelowRepaintsAsAWholeRepaintDoes) {
  SceneObject& bar = placed(screen.scene.root(), "bar", {0, 60, 240, 60});
  Canvas& canvas = bar.addComponent<Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = 1000;
  Image& frost = bar.addComponent<Image>();
  frost.color = {1, 1, 1, 0.1F};
  screen.line->setText("Frost");
  Check("plain bar");
  Frame plain(kWidth, kHeight);
  SceneRenderer::render(screen.scene.root(), plain, kBackground);
  frost.material = backdropBlurMaterial(6.0F);
  Check("blurred bar");
  // The bar is blurred: neighbouring pixels inside it differ far less than without the blur,
  // and the pixels above and below it are untouched.
  auto sharpness = [](const Frame& f) {
    long long steps = 0;
    for (int y = kHeight - 118; y < kHeight - 62; ++y)
      for (int x = 2; x < kWidth - 3; ++x)
        for (int shift : {0, 8, 16}) {
          const int a = static_cast<int>((f.pixel(x, y) >> shift) & 0xFF), b = static_cast<int>((f.pixel(x + 1, y) >> shift) & 0xFF);
          steps += std::abs(a - b);
        }
    return steps;
  };
  EXPECT_LT(sharpness(frame) * 3, sharpness(plain));
  EXPECT_EQ(frame.pixel(120, kHeight - 130), plain.pixel(120, kHeight - 130));
  EXPECT_EQ(frame.pixel(120, kHeight - 50), plain.pixel(120, kHeight - 50));
  // Changes under a part of it, and of it.
  screen.line->setText("Frost on the glass");
  Check("typing under the bar");
  screen.portrait->rect().anchoredPosition.x += 2.5F;
  Check("the portrait moved under the bar");
  bar.rect().anchoredPosition.y += 7.0F;
  Check("the bar moved");
  frost.material = backdropBlurMaterial(2.0F);
  Check("a lighter blur");
  frost.material = nullptr;
  Check("plain again");
}

// A screen kept under an opaque picture (a loading screen under the reading screen, its tip
// still changing): what changes under the picture changes no pixel, so nothing is repainted for
// it, and the layer kept below the line being typed stays. Whatever lets the screen under it
// show through (a fade, a clear texel, a turn) repaints the change again.
TEST_F(Repaint, AChangeUnderAnOpaquePictureRepaintsNothing) {
  SceneObject& under = placed(screen.scene.root(), "under", {0, 0, 240, 400});
  under.setAsFirstSibling();
  Text& tip = placed(under, "tip", {20, 40, 200, 60}).addComponent<Text>();
  tip.setSettings(screen.line->settings());
  tip.setText("Loading");
  Image& bar = placed(under, "bar", {20, 20, 50, 8}).addComponent<Image>();
  bar.color = {0.2F, 0.9F, 0.4F, 1.0F};
  screen.line->setText("Ada");
  Check("the first frame");
  const std::string text = "Ada looks over the harbour.";
  const std::vector<std::string> tips = {"Loading.", "Loading..", "Tip: tap to go on", "Loading..."};
  for (std::size_t n = 4; n <= text.size(); ++n) {
    screen.line->setText(text.substr(0, n));
    Check("typing " + std::to_string(n));
  }
  for (std::size_t i = 0; i < tips.size(); ++i) {
    tip.setText(tips[i]);
    bar.object().rect().sizeDelta.x += 20.0F;
    const platform::render::RepaintStats& stats = repainter.update(screen.scene.root(), frame, kBackground);
    EXPECT_EQ(stats.pixels, 0) << "tip " << i;
    EXPECT_FALSE(stats.changed) << "tip " << i;
    Check("tip " + std::to_string(i));
  }
  // Typing goes on from the layer while the tip changes under the picture.
  const int layered = fromLayer;
  for (std::size_t i = 0; i < 6; ++i) {
    tip.setText(tips[i % tips.size()] + std::to_string(i));
    screen.line->setText(text + std::string(i + 1, '!'));
    Check("typing over a changing tip " + std::to_string(i));
  }
  EXPECT_GE(fromLayer, layered + 6) << "the layer below the line stays";

  auto* backdropTexture = screen.backdrop->texture.get();
  struct Case {
    const char* what;
    std::function<void()> show;  // lets the screen under the picture show through
    std::function<void()> hide;
  };
  auto group = [&] { return screen.content->getComponent<CanvasGroup>(); };
  const std::vector<Case> cases{
      {"a fade", [&] { group()->alpha = 0.99F; }, [&] { group()->alpha = 1.0F; }},
      {"a clear texel",
       [&] {
         auto clear = std::make_shared<Texture>(*backdropTexture);
         clear->rgba[static_cast<std::size_t>((100 * clear->width + 75) * 4 + 3)] = 0;
         screen.backdrop->texture = clear;
       },
       [&] { screen.backdrop->texture = pattern(150, 200, false); }},
      {"a turn", [&] { screen.backdrop->object().rect().localRotation = 0.5F; },
       [&] { screen.backdrop->object().rect().localRotation = 0.0F; }},
  };
  for (const Case& k : cases) {
    k.show();
    Check(std::string(k.what) + ": shown");
    tip.setText(std::string("Under ") + k.what);
    bar.object().rect().sizeDelta.x -= 15.0F;
    Check(std::string(k.what) + ": the tip changed");
    k.hide();
    Check(std::string(k.what) + ": hidden again");
  }
  // A frosted bar over the picture reads the pixels of the picture below it.
  SceneObject& frosted = placed(screen.scene.root(), "frosted", {0, 30, 240, 60});
  Image& frost = frosted.addComponent<Image>();
  frost.color = {1, 1, 1, 0.1F};
  frost.material = backdropBlurMaterial(4.0F);
  Check("frosted");
  tip.setText("Under the frost");
  Check("the tip changed under the frost");
}

TEST_F(Repaint, AFrameThatDidNotChangeIsNotPainted) {
  screen.line->setText("Still");
  Check("the first frame");
  const platform::render::RepaintStats& again = repainter.update(screen.scene.root(), frame, kBackground);
  EXPECT_FALSE(again.changed);
  EXPECT_EQ(again.pixels, 0);
  // Another background paints everything again.
  EXPECT_TRUE(repainter.update(screen.scene.root(), frame, Color::white()).whole);
  // So does a frame the repainter was told someone else painted on.
  repainter.invalidate();
  EXPECT_TRUE(repainter.update(screen.scene.root(), frame, Color::white()).whole);
}

TEST_F(Repaint, OnlyTheBoxesOfTheCallsThatCameWentOrChangedAreRepainted) {
  using Call = FrameRepainter::Call;
  const Call a{1, {0, 0, 9, 9}}, b{2, {20, 0, 29, 9}}, c{3, {100, 100, 109, 109}}, d{4, {200, 200, 209, 209}};
  const Call c2{5, {100, 100, 110, 110}};
  struct Case {
    const char* what;
    std::vector<Call> before, after;
    std::vector<PixelBox> boxes;
  };
  const std::vector<Case> cases{
      {"nothing changed", {a, b, c, d}, {a, b, c, d}, {}},
      {"one added in the middle", {a, b, d}, {a, b, c, d}, {c.box}},
      {"one removed", {a, b, c, d}, {a, c, d}, {b.box}},
      {"one changed", {a, b, c, d}, {a, b, c2, d}, {c.box.united(c2.box)}},
      // The one passed over when the other is matched; the matched one lies on the same calls.
      {"two swapped", {a, c, d}, {a, d, c}, {d.box}},
      {"near boxes are merged", {a, b}, {}, {a.box.united(b.box)}},
  };
  for (const Case& k : cases) {
    std::vector<PixelBox> boxes = FrameRepainter::changedBoxes(k.before, k.after);
    auto order = [](const PixelBox& l, const PixelBox& r) { return std::tie(l.row0, l.x0) < std::tie(r.row0, r.x0); };
    std::sort(boxes.begin(), boxes.end(), order);
    std::vector<PixelBox> expected = k.boxes;
    std::sort(expected.begin(), expected.end(), order);
    EXPECT_EQ(boxes, expected) << k.what;
  }
}

// The screen runner draws through the repainter: each drawn frame equals a whole repaint.
TEST_F(Repaint, TheScreenRunnerDrawsOnlyWhatChanged) {
  platform::render::DisplayOptions options;
  options.headless = true;
  options.screenSize = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
  auto display = platform::render::Display::open(options);
  ASSERT_NE(display, nullptr);
  platform::render::ScreenRunner runner(screen.scene, *display, kBackground);
  for (int i = 0; i < 6; ++i) {
    screen.line->setText(std::string("Typed ") + std::string(static_cast<std::size_t>(i), 'x'));
    const Frame& drawn = runner.drawFrame();
    Frame whole(kWidth, kHeight);
    SceneRenderer::render(screen.scene.root(), whole, kBackground);
    EXPECT_EQ(drawn.rgba(), whole.rgba()) << "frame " << i;
    if (i > 0) {
      EXPECT_FALSE(runner.lastRepaint().whole) << "frame " << i;
    }
  }
}


// A label keeps its glyphs between frames: after each change of its colour, text, place or size
// it paints exactly what a label made afresh with the same settings paints.
TEST_F(Repaint, ALabelKeptBetweenFramesPaintsAsAFreshCopyOfItDoes) {
  SceneObject& label = screen.line->object();
  const std::vector<std::function<void()>> changes = {
      [&] { screen.line->setText("Ada looks over the harbour."); },
      [&] { screen.line->color = {0.3F, 0.8F, 0.4F, 0.9F}; },
      [&] { label.rect().anchoredPosition.x += 3.25F; },
      [&] { label.rect().sizeDelta.x -= 60.0F; },  // wraps again
      [&] { screen.line->setFontSize(22); },
      [&] { screen.line->setText("Ada looks over the harbour at dusk."); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    changes[i]();
    Frame kept(kWidth, kHeight);
    SceneRenderer::render(screen.scene.root(), kept, kBackground);
    SceneObject& fresh = label.cloneInto(*label.parent());
    label.setActive(false);
    Frame copy(kWidth, kHeight);
    SceneRenderer::render(screen.scene.root(), copy, kBackground);
    fresh.destroy();
    label.setActive(true);
    EXPECT_EQ(kept.rgba(), copy.rgba()) << "change " << i;
  }
}

// A small dot pulsing for ever over a still screen, as a badge on a home bar does: every frame
// of the animation, painted region by region and presented region by region, has the pixels of
// a whole repaint, and costs only the dot's own box. A frame in which the dot grew by too little
// to change a pixel is painted but not presented, and the runner still draws the next frame at
// once.
TEST_F(Repaint, APulsingDotRepaintsAndPresentsOnlyItsOwnBoxWithTheSamePixelsAsAWholeRepaint) {
  screen.line->setText("Ada waits by the harbour.");
  SceneObject& dot = placed(*screen.content, "dot", {200.4F, 370.3F, 14, 14});
  dot.addComponent<Image>().color = {1.0F, 0.2F, 0.2F, 0.95F};
  platform::render::DisplayOptions options;
  options.headless = true;
  options.screenSize = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
  auto display = platform::render::Display::open(options);
  ASSERT_NE(display, nullptr);
  platform::render::ScreenRunner runner(screen.scene, *display, kBackground);
  runner.renderFrame();
  ASSERT_TRUE(runner.lastRepaint().whole) << "the first frame is painted whole";

  tween::TweenManager tweens;
  tween::scaleTo(tweens, dot, 1.3F, 0.5)->setLoops(-1, tween::LoopType::Yoyo);
  // The dot at its largest, with the few pixels of edge a painter's reach holds: no repaint may
  // reach further.
  const float grown = 14.0F * 1.3F;
  const float cx = 200.4F + 7.0F, cy = 370.3F + 7.0F;
  const PixelBox reach{static_cast<int>(cx - grown / 2) - 3, static_cast<int>(kHeight - (cy + grown / 2)) - 3,
                       static_cast<int>(cx + grown / 2) + 3, static_cast<int>(kHeight - (cy - grown / 2)) + 3};
  int repainted = 0, layered = 0, moved = 0;
  for (int i = 0; i < 40; ++i) {
    tweens.update(1.0 / 30.0, 1.0 / 30.0);
    runner.renderFrame();
    const platform::render::RepaintStats& stats = runner.lastRepaint();
    if (stats.fromLayer) ++layered;
    Frame whole(kWidth, kHeight);
    SceneRenderer::render(screen.scene.root(), whole, kBackground);
    ASSERT_EQ(runner.frame().rgba(), whole.rgba()) << "frame " << i;
    if (stats.moved) {
      ++moved;
      EXPECT_EQ(runner.idleWait().count(), 0) << "frame " << i << ": the dot is still pulsing";
    }
    // A frame of the yoyo that turns at the same size, or one whose dot changed no pixel.
    if (!stats.changed) {
      EXPECT_TRUE(stats.regions.empty()) << "frame " << i;
      continue;
    }
    ++repainted;
    EXPECT_FALSE(stats.whole) << "frame " << i;
    ASSERT_FALSE(stats.regions.empty()) << "frame " << i;
    for (const PixelBox& box : stats.regions) {
      EXPECT_EQ(box.intersection(reach), box) << "frame " << i << ": a repaint outside the dot, at " << box.x0 << ","
                                               << box.row0 << "-" << box.x1 << "," << box.row1;
    }
    EXPECT_LE(stats.pixels, reach.area()) << "frame " << i;
  }
  EXPECT_GT(moved, 30) << "the dot pulses";
  EXPECT_GT(repainted, 8) << "the dot's pixels change";
  EXPECT_LT(repainted, moved) << "some frames grow the dot by less than a pixel's worth";
  EXPECT_GT(layered, 30) << "after a few frames the screen below the dot is copied, not painted again";
  EXPECT_EQ(runner.framesPainted(), static_cast<std::uint64_t>(repainted) + 1U);
  EXPECT_EQ(runner.framesUnchanged(), static_cast<std::uint64_t>(40 - repainted));
}

// Two animations taking turns, one below the other in the drawing order, and a third that
// starts late above both: the layer kept below what changes moves down and up with them, and
// every frame still has the pixels of a whole repaint.
TEST_F(Repaint, AnimationsTakingTurnsAboveAndBelowTheKeptLayerGiveTheSamePixelsAsAWholeRepaint) {
  screen.line->setText("Ada waits by the harbour.");
  SceneObject& dot = placed(*screen.content, "dot", {200.4F, 370.3F, 14, 14});
  dot.addComponent<Image>().color = {1.0F, 0.2F, 0.2F, 0.95F};
  Check("the first frame");
  for (int i = 0; i < 200; ++i) {
    dot.rect().localScale = {1.0F + 0.01F * static_cast<float>(i % 30), 1.0F + 0.01F * static_cast<float>(i % 30), 1.0F};
    if (i % 7 == 0) screen.progress->fillAmount = 0.3F + 0.002F * static_cast<float>(i);  // below the dot
    if (i > 170) {  // above both
      screen.popup->setActive(true);
      screen.popup->rect().anchoredPosition.x = 30.0F + static_cast<float>(i - 170);
    }
    Check("frame " + std::to_string(i));
    if (HasFailure()) return;
  }
  EXPECT_GT(fromLayer, 120);
}

// While a dot pulses over the screen (so that the screen below it is kept as a layer), a change
// of any kind anywhere, below or above the dot, is repainted with the pixels of a whole repaint;
// once everything stands still, nothing is painted.
TEST_F(Repaint, EveryKindOfChangeIsRepaintedWhileAnAnimationKeepsALayer) {
  screen.line->setText("Ada waits by the harbour.");
  SceneObject& dot = placed(*screen.content, "dot", {200.4F, 370.3F, 14, 14});
  dot.addComponent<Image>().color = {1.0F, 0.2F, 0.2F, 0.95F};
  int beat = 0;
  const auto pulse = [&] {
    const float s = 1.0F + 0.02F * static_cast<float>(++beat % 10);
    dot.rect().localScale = {s, s, 1.0F};
  };
  Check("the first frame");
  SceneObject& row = screen.list->child(2);
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a move", [&] { screen.portrait->rect().anchoredPosition.x += 7.5F; }},
      {"a colour", [&] { screen.dim->color = {0.1F, 0.0F, 0.2F, 0.4F}; }},
      {"a text", [&] { screen.line->setText("Ada leaves the harbour."); }},
      {"a graphic disabled", [&] { row.getComponent<Image>()->setEnabled(false); }},
      {"an object hidden", [&] { screen.badge->setActive(false); }},
      {"a reparent", [&] { row.setParent(*screen.content); }},
      {"a sibling order", [&] { screen.portrait->setAsLastSibling(); }},
      {"a mask switched off", [&] { screen.list->getComponent<RectMask>()->setEnabled(false); }},
      {"a scroll", [&] {
         for (std::size_t i = 0; i < screen.list->childCount(); ++i)
           screen.list->child(i).rect().anchoredPosition.y += 4.5F;
       }},
      {"a fill", [&] { screen.progress->fillAmount = 0.8F; }},
      {"a pop-up above", [&] { screen.popup->setActive(true); }},
  };
  for (const auto& [what, change] : changes) {
    for (int i = 0; i < 4; ++i) {  // the layer is kept below the dot again
      pulse();
      Check(std::string("the dot before ") + what);
    }
    change();
    pulse();
    Check(what);
    if (HasFailure()) return;
  }
  EXPECT_GT(fromLayer, 20);
  Check("the last change");
  const platform::render::RepaintStats& still = repainter.update(screen.scene.root(), frame, kBackground);
  EXPECT_FALSE(still.changed);
  EXPECT_TRUE(still.regions.empty());
  EXPECT_EQ(still.pixels, 0);
}

// A screen that stands still lets the program wait for input between frames, longer the longer
// it is quiet; any change, or input, brings the frames back at once.
TEST_F(Repaint, AStillScreenLetsTheProgramWaitForInput) {
  const auto folder = std::filesystem::temp_directory_path() / "quorvel-idle-wait-test";
  std::filesystem::remove_all(folder);
  platform::render::DisplayOptions options;
  options.headless = true;
  options.screenshotDir = folder;  // frames are drawn and presented
  options.screenSize = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
  auto display = platform::render::Display::open(options);
  ASSERT_NE(display, nullptr);
  platform::render::ScreenRunner runner(screen.scene, *display, kBackground);
  using std::chrono::milliseconds;
  runner.renderFrame();
  EXPECT_EQ(runner.idleWait(), milliseconds(0)) << "the first frame changed everything";
  runner.renderFrame();
  EXPECT_EQ(runner.idleWait(), milliseconds(0)) << "one quiet frame may be a pause in an animation";
  runner.renderFrame();
  EXPECT_EQ(runner.idleWait(), milliseconds(50));
  for (int i = 0; i < 4; ++i) runner.renderFrame();
  EXPECT_EQ(runner.idleWait(), milliseconds(125));
  for (int i = 0; i < 30; ++i) runner.renderFrame();
  EXPECT_EQ(runner.idleWait(), milliseconds(250));
  screen.line->setText("Changed");
  runner.renderFrame();
  EXPECT_EQ(runner.idleWait(), milliseconds(0)) << "a change draws the next frame on time";
  EXPECT_EQ(display->screenshotsWritten(), 2);
  std::filesystem::remove_all(folder);
}

// A dot creeping a few pixels a second lets the program leave a frame out after each one that
// changed no pixel, once its pixels stood still for some frames twice in a row; moving fast draws every
// frame again at once, and a screen left still waits for input as before.
TEST_F(Repaint, ASlowAnimationLetsTheProgramLeaveFramesOut) {
  const auto folder = std::filesystem::temp_directory_path() / "quorvel-slow-animation-test";
  std::filesystem::remove_all(folder);
  platform::render::DisplayOptions options;
  options.headless = true;
  options.screenshotDir = folder;  // frames are drawn and presented
  options.screenSize = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
  auto display = platform::render::Display::open(options);
  ASSERT_NE(display, nullptr);
  SceneObject& dot = placed(*screen.content, "dot", {200.0F, 300.0F, 14, 14});
  dot.addComponent<Image>().color = {1.0F, 0.2F, 0.2F, 1.0F};
  platform::render::ScreenRunner runner(screen.scene, *display, kBackground);
  platform::FrameTime tick;
  tick.deltaTime = tick.unscaledDeltaTime = 1.0 / 60.0;
  const auto frameAfter = [&](float step) {
    dot.rect().anchoredPosition.x += step;
    runner.updateScene(tick);
    runner.renderFrame();
  };
  frameAfter(0.0F);
  EXPECT_FALSE(runner.slowAnimation()) << "the first frame";
  // A fifth of a pixel a frame: a pixel's change every fifth frame.
  int slow = 0, changes = 0;
  for (int i = 0; i < 40; ++i) {
    frameAfter(0.2F);
    if (runner.lastRepaint().changed) {
      ++changes;
      EXPECT_FALSE(runner.slowAnimation()) << "frame " << i << ": the frame after a change comes on time";
    }
    if (runner.slowAnimation()) ++slow;
    if (changes < 2) {
      EXPECT_FALSE(runner.slowAnimation()) << "frame " << i << ": two stretches are not yet known";
    }
  }
  EXPECT_GE(changes, 6);
  EXPECT_GT(slow, 20) << "the dot creeps";
  frameAfter(3.0F);
  EXPECT_FALSE(runner.slowAnimation()) << "a fast move draws the next frame on time";
  frameAfter(3.0F);
  EXPECT_FALSE(runner.slowAnimation());
  for (int i = 0; i < 20; ++i) frameAfter(0.0F);
  EXPECT_FALSE(runner.slowAnimation()) << "a still screen is no animation";
  EXPECT_GT(runner.idleWait().count(), 0) << "and waits for input";
  std::filesystem::remove_all(folder);
}

}  // namespace

// The listing of a plain picture or label is kept between frames while nothing it paints from
// changes. Every change that reaches a graphic only from outside its own fields (a parent moved,
// turned or resized, a fade above it, a mask moved) or through a value its kind alone reads (a
// sprite's borders, a fill's direction, a part of a texture) must still repaint it: each frame
// is compared with a whole repaint.
TEST_F(Repaint, AKeptListingIsListedAgainWhenAnythingItPaintsFromChanges) {
  screen.line->setText("Ada waits by the harbour.");
  SceneObject& panel = *screen.line->object().parent();
  Image& panelImage = *panel.getComponent<Image>();
  SceneObject& row = screen.list->child(2);
  Image& framed = placed(*screen.content, "framed", {150, 200, 60, 40}).addComponent<Image>();
  framed.sprite = Sprite::whole(pattern(30, 20, true), "framed");
  framed.preserveAspect = true;
  Check("the first frame");
  Check("a still frame");
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"the label's parent moved", [&] { panel.rect().anchoredPosition.x += 2.5F; }},
      {"the label's parent resized", [&] { panel.rect().sizeDelta.x -= 40.0F; }},
      {"the label's parent turned", [&] { panel.rect().localRotation = 4.0F; }},
      {"the label's parent scaled", [&] { panel.rect().localScale = {0.9F, 0.9F, 1.0F}; }},
      {"the list's mask moved", [&] { screen.list->rect().anchoredPosition.y -= 5.0F; }},
      {"the list's mask narrowed", [&] { screen.list->rect().sizeDelta.x -= 12.0F; }},
      {"a state tint", [&] { row.getComponent<Image>()->stateTint = {0.5F, 0.5F, 0.5F, 1.0F}; }},
      {"a fade above", [&] { screen.content->getComponent<CanvasGroup>()->alpha = 0.99F; }},
      {"a sprite's borders", [&] {
         auto wider = std::make_shared<Sprite>(*panelImage.sprite);
         wider->borderLeft = wider->borderRight = 12;
         panelImage.sprite = wider;
       }},
      {"a sprite's part", [&] {
         auto part = std::make_shared<Sprite>(*framed.sprite);
         part->x = 4;
         part->width = 20;
         framed.sprite = part;
       }},
      {"a pivot under a kept aspect", [&] { framed.object().rect().pivot = {1.0F, 0.0F}; }},
      {"a fill's direction", [&] { screen.progress->fillClockwise = false; }},
      {"a fill's start", [&] { screen.progress->fillOrigin = Image::RadialTop; }},
      {"a texture's part", [&] { screen.portrait->getComponent<RawImage>()->uvRect = {0.1F, 0.2F, 0.5F, 0.5F}; }},
      {"a picture replaced by one of its own kind", [&] {
         Image& badge = *screen.badge->getComponent<Image>();
         const Color badgeColor = badge.color;
         screen.badge->removeComponent(badge);
         Image& again = screen.badge->addComponent<Image>();
         again.color = badgeColor;
         again.type = Image::Type::Filled;
         again.fillAmount = 0.5F;
       }},
      {"a label's font size", [&] { screen.line->setFontSize(15); }},
      // The listings kept follow the graphics when they change places in the drawing order.
      {"a row moved before the others", [&] { row.setAsFirstSibling(); }},
      {"a row gone", [&] { screen.list->child(1).destroy(); }},
      {"a row come at the top", [&] {
         SceneObject& added = placed(*screen.list, "added", {10, 300, 200, 24});
         added.addComponent<Image>().color = {0.2F, 0.6F, 0.3F, 1.0F};
         added.setAsFirstSibling();
       }},
  };
  for (const auto& [what, change] : changes) {
    change();
    Check(what);
    if (HasFailure()) return;
    Check(std::string("a still frame after ") + what);
  }
  EXPECT_GT(partial, static_cast<int>(changes.size()) / 2) << "the changes repaint in part";
}
