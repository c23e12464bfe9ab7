// The showcase's world rendered headless into PNG files: the confirm dialog, the toast and the
// busy overlay are drawn where their layouts put them, with the dictionary's texts.
#include "gallery/GalleryWorld.h"
#include "platform/core/Paths.h"
#include "platform/render/Display.h"
#include "platform/render/SoftwarePainter.h"
#include "shell/LocalizationDictionary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace gallery = Quorvel::Gallery;
using platform::scene::Color;
using platform::scene::Rect;
using platform::scene::SceneObject;
using platform::scene::Vec2;

fs::path sourceDir() {
  return fs::path(QUORVEL_TEST_SOURCE_DIR);
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t rgba(Color c) {
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255.0F)); };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

// Pixels of a frame inside a screen rectangle (y up), 2 units in from its edges, whose colour
// differs from the given one.
int differing(const platform::render::Frame& frame, const Rect& r, std::uint32_t colour) {
  int n = 0;
  for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.yMax()) - 2; ++y)
    for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.xMax()) - 2; ++x)
      if (frame.pixel(x, frame.height() - 1 - y) != colour) ++n;
  return n;
}

std::uint32_t pixelAt(const platform::render::Frame& frame, Vec2 p) {
  return frame.pixel(static_cast<int>(p.x), frame.height() - 1 - static_cast<int>(p.y));
}

Vec2 vec2(const nlohmann::json& rect, const char* key, Vec2 fallback) {
  if (!rect.contains(key)) return fallback;
  return {rect[key][0].get<float>(), rect[key][1].get<float>()};
}

// Where a layout object lies inside its parent's rectangle: its anchors span part of the parent,
// the size delta grows that span, and the anchored position moves its pivot from the span's pivot
// point (the defaults are those of a new object: anchors and pivot at the centre, 100 x 100).
Rect placeIn(const Rect& parent, const nlohmann::json& rect) {
  const Vec2 anchorMin = vec2(rect, "anchorMin", {0.5F, 0.5F});
  const Vec2 anchorMax = vec2(rect, "anchorMax", {0.5F, 0.5F});
  const Vec2 pivot = vec2(rect, "pivot", {0.5F, 0.5F});
  const Vec2 position = vec2(rect, "anchoredPosition", {0.0F, 0.0F});
  const Vec2 sizeDelta = vec2(rect, "sizeDelta", {100.0F, 100.0F});
  auto axis = [](float start, float length, float aMin, float aMax, float p, float pos, float delta) {
    const float from = start + aMin * length;
    const float span = (aMax - aMin) * length;
    const float size = span + delta;
    const float pivotAt = from + span * p + pos;
    return std::pair{pivotAt - size * p, size};
  };
  const auto [x, width] = axis(parent.x, parent.width, anchorMin.x, anchorMax.x, pivot.x, position.x, sizeDelta.x);
  const auto [y, height] = axis(parent.y, parent.height, anchorMin.y, anchorMax.y, pivot.y, position.y, sizeDelta.y);
  return {x, y, width, height};
}

// Every named child of a layout ("Panel/Title", ...) with the screen rectangle its layout gives it
// when the form's root covers `root`.
void expectedRects(const nlohmann::json& node, const Rect& parent, const std::string& prefix,
                   std::vector<std::pair<std::string, Rect>>& out) {
  for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) {
    const std::string path = prefix + child["name"].get<std::string>();
    const Rect r = placeIn(parent, child.value("rect", nlohmann::json::object()));
    out.emplace_back(path, r);
    expectedRects(child, r, path + "/", out);
  }
}

struct TempFolder {
  fs::path path;
  TempFolder() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("quorvel-gallery-shots-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

class GalleryScreenTest : public ::testing::Test {
 protected:
  GalleryScreenTest() {
    platform::log::setConsoleEnabled(false);
    platform::render::DisplayOptions options;
    options.headless = true;
    options.screenshotDir = shots.path;
    display = platform::render::Display::open(options);
    gallery::GalleryWorld::Options worldOptions;
    worldOptions.package = sourceDir() / "assets";
    world = std::make_unique<gallery::GalleryWorld>(clock, *display, worldOptions);
  }
  ~GalleryScreenTest() override {
    world.reset();
    Quorvel::LoadingPauseForm::ResetForTests();
    Quorvel::CommonDialogForm::ResetForTests();
    platform::log::setConsoleEnabled(true);
  }

  // Frames of a quarter second until every open and fade animation has played.
  void settle(double seconds = 1.0) {
    for (double t = 0.0; t < seconds; t += 0.25) world->step(0.25);
  }
  const platform::render::Frame& frame() { return world->runner().frame(); }
  SceneObject& find(SceneObject& root, const std::string& path) {
    SceneObject* found = root.find(path);
    EXPECT_NE(found, nullptr) << path;
    return found != nullptr ? *found : root;
  }
  // The layout file's rectangles of a form against where its children are on the screen.
  void expectLayoutOnScreen(SceneObject& form, const std::string& layoutFile, const std::vector<std::string>& moved) {
    const nlohmann::json layout = nlohmann::json::parse(readFile(platform::paths::generatedPackagePath() / "ui" / "uiforms" / layoutFile));
    std::vector<std::pair<std::string, Rect>> rects;
    const Rect screen{0.0F, 0.0F, display->screenSize().x, display->screenSize().y};
    const Rect root = placeIn(screen, layout["rect"]);
    EXPECT_EQ(form.rect().worldRect(), root) << layoutFile;
    expectedRects(layout, root, "", rects);
    ASSERT_GE(rects.size(), 3U);
    for (const auto& [path, expected] : rects) {
      if (std::find(moved.begin(), moved.end(), path) != moved.end()) continue;
      const Rect actual = find(form, path).rect().worldRect();
      EXPECT_NEAR(actual.x, expected.x, 0.5F) << layoutFile << " " << path;
      EXPECT_NEAR(actual.y, expected.y, 0.5F) << layoutFile << " " << path;
      EXPECT_NEAR(actual.width, expected.width, 0.5F) << layoutFile << " " << path;
      EXPECT_NEAR(actual.height, expected.height, 0.5F) << layoutFile << " " << path;
    }
  }

  TempFolder shots;
  platform::ManualClock clock;
  std::unique_ptr<platform::render::Display> display;
  std::unique_ptr<gallery::GalleryWorld> world;
};

TEST_F(GalleryScreenTest, TheConfirmDialogDrawsItsTextsAndButtonsWhereItsLayoutPutsThem) {
  ASSERT_GT(world->localization()->dictionaryCount(), 0U) << "the default dictionary loaded";
  ASSERT_GT(gallery::Showcase::OpenConfirmDialog(*world), 0);
  settle();
  Quorvel::CommonDialogForm* dialog = gallery::Showcase::ConfirmDialog(*world);
  ASSERT_NE(dialog, nullptr);
  SceneObject& form = dialog->object();

  // The labels carry the dictionary's texts.
  const Quorvel::LocalizationDictionary& dictionary = Quorvel::LocalizationDictionary::Shared();
  struct Label {
    const char* path;
    std::string_view key;
  };
  using Keys = Quorvel::Constant::Localization;
  for (const Label& l : {Label{"Panel/Title", Keys::AskQuitGame::Title}, Label{"Panel/Message", Keys::AskQuitGame::Message},
                         Label{"Panel/ConfirmButton/Text", Keys::Dialog::ConfirmButton},
                         Label{"Panel/CancelButton/Text", Keys::Dialog::CancelButton}}) {
    EXPECT_EQ(find(form, l.path).getComponent<platform::scene::Text>()->text(), dictionary.GetString(l.key).GetValue())
        << l.path;
  }

  // The frame went to a PNG file, and the file holds exactly this frame.
  ASSERT_GT(display->screenshotsWritten(), 0);
  const fs::path last = display->lastScreenshot();
  ASSERT_TRUE(fs::exists(last));
  const fs::path again = shots.path / "again.png";
  ASSERT_TRUE(frame().savePng(again.string()));
  EXPECT_EQ(readFile(last), readFile(again)) << "the last screenshot is the frame looked at here";
  EXPECT_EQ(readFile(last).substr(1, 3), "PNG");

  // Each text is drawn over the panel, each button over the panel, and each button's text over
  // the button.
  const std::uint32_t panel = pixelAt(frame(), find(form, "Panel").rect().worldRect().min() + Vec2{4.0F, 4.0F});
  for (const char* path : {"Panel/Title", "Panel/Message", "Panel/CancelButton", "Panel/ConfirmButton"})
    EXPECT_GT(differing(frame(), find(form, path).rect().worldRect(), panel), 150) << path << " is not drawn";
  for (const char* button : {"Panel/CancelButton", "Panel/ConfirmButton"}) {
    const Rect r = find(form, button).rect().worldRect();
    const std::uint32_t fill = pixelAt(frame(), r.min() + Vec2{4.0F, 4.0F});
    EXPECT_NE(fill, panel) << button << " has no fill of its own";
    EXPECT_GT(differing(frame(), r, fill), 100) << button << " shows no text";
  }
  // Outside the panel only the dimmed background shows.
  const std::uint32_t dimmed = pixelAt(frame(), {10.0F, 10.0F});
  EXPECT_NE(dimmed, rgba(gallery::kBackground));
  EXPECT_EQ(differing(frame(), {0.0F, 0.0F, 750.0F, 300.0F}, dimmed), 0);

  // Once its open animation has played, the dialog lies as its layout file says (the close
  // button is hidden without a request for it).
  expectLayoutOnScreen(form, "CommonDialogForm.layout", {});
  EXPECT_FALSE(find(form, "Panel/CloseButton").activeInHierarchy());
}

TEST_F(GalleryScreenTest, TheToastAndTheBusyOverlayDrawOverTheScreen) {
  ASSERT_GT(gallery::Showcase::OpenToast(*world), 0);
  world->step(0.25);
  auto* toast = dynamic_cast<Quorvel::ToastUIForm*>(Quorvel::UIExtension::GetUIForm(world->ui(), Quorvel::UIFormId::ToastUIForm));
  ASSERT_NE(toast, nullptr);
  const Rect bg = find(toast->object(), "Bg").rect().worldRect();
  // Below the text, in the middle of the panel's straight lower edge (its corners are round).
  const std::uint32_t toastFill = pixelAt(frame(), bg.min() + Vec2{bg.width / 2.0F, 8.0F});
  EXPECT_NE(toastFill, rgba(gallery::kBackground));
  EXPECT_GT(differing(frame(), find(toast->object(), "Bg/Text").rect().worldRect(), toastFill), 100) << "toast text";
  settle(3.0);
  EXPECT_FALSE(Quorvel::UIExtension::HasUIForm(world->ui(), Quorvel::UIFormId::ToastUIForm)) << "the toast faded out";
  EXPECT_EQ(differing(frame(), {0.0F, 0.0F, 750.0F, 1624.0F}, rgba(gallery::kBackground)), 0);

  gallery::Showcase::OpenBusyOverlay();
  settle(1.5);
  auto* overlay = dynamic_cast<Quorvel::LoadingPauseForm*>(
      Quorvel::UIExtension::GetUIForm(world->ui(), Quorvel::UIFormId::LoadingPauseForm));
  ASSERT_NE(overlay, nullptr);
  SceneObject& form = overlay->object();
  EXPECT_TRUE(find(form, "LoadingPanel").activeInHierarchy()) << "the spinner shows after its delay";
  EXPECT_TRUE(find(form, "BackButton").activeInHierarchy()) << "the back button shows after a second";
  EXPECT_NE(pixelAt(frame(), {10.0F, 800.0F}), rgba(gallery::kBackground)) << "the background is dimmed";
  EXPECT_GT(differing(frame(), find(form, "LoadingPanel").rect().worldRect(), pixelAt(frame(), {10.0F, 800.0F})), 1000);
  // The marquee moves and the spinner turns; everything else lies as the layout file says.
  expectLayoutOnScreen(form, "LoadingPauseForm.layout", {"Marquee", "Marquee/Text", "LoadingPanel/Spinner"});

  Quorvel::LoadingPauseForm::CloseForm();
  settle(0.5);
  EXPECT_FALSE(Quorvel::UIExtension::HasUIForm(world->ui(), Quorvel::UIFormId::LoadingPauseForm));
}

}  // namespace
