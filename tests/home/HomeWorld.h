// The assembled reader at its home screen against the local server with the sample library, for
// the home page tests: taps and drags go through the reader's own input, screenshots come from
// its renderer. Pictures are written to $QUORVEL_HOME_SHOTS when it is set (to look at them),
// else to a temporary folder that goes away with the world.
//
//   home_test::HomeWorld world;
//   ASSERT_TRUE(world.StartToHome());
//   world.Tap(*world.Form().object().find("TabBar/TabCategory"));
#pragma once

#include "startup/ReaderHarness.h"

#include "home/DiscoverManager.h"
#include "home/HomeCategoryManager.h"
#include "home/MainForm.h"
#include "home/SeeAllBookListForm.h"
#include "ui/MyScrollRect.h"
#include "ui/RefreshScrollRect.h"
#include "shell/GameEntry.h"
#include "ui/UIExtension.h"

#include "platform/input/EventSystem.h"
#include "platform/render/Picture.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace home_test {

using platform::scene::Rect;
using platform::scene::SceneObject;
using platform::scene::Vec2;

inline bool IsUnder(const SceneObject* object, const SceneObject& root) {
  for (; object != nullptr; object = object->parent())
    if (object == &root) return true;
  return false;
}

// The picture a book cover shows until the book's own has loaded.
inline constexpr const char* kDefaultBookCover = "Assets/GameMain/Resources/default_book_cover.png";

// Whether a cover item shows the book's own picture (not the default cover).
inline bool CoverLoaded(const SceneObject& item) {
  const SceneObject* cover = item.find("Cover");
  const auto* raw = cover != nullptr ? cover->getComponent<platform::scene::RawImage>() : nullptr;
  return raw != nullptr && raw->texture != nullptr && !raw->texture->empty() &&
         raw->texture != platform::scene::findTexture(kDefaultBookCover);
}

inline std::string TextOf(const SceneObject& item, const char* path) {
  const SceneObject* object = item.find(path);
  const auto* text = object != nullptr ? object->getComponent<platform::scene::Text>() : nullptr;
  return text != nullptr ? text->text() : std::string();
}

class HomeWorld {
 public:
  HomeWorld() {
    if (const char* dir = std::getenv("QUORVEL_HOME_SHOTS"); dir != nullptr && *dir != '\0') m_ShotDir = dir;
    else m_ShotDir = m_Temp.path();
    std::filesystem::create_directories(m_ShotDir);
  }

  startup_test::ReaderHarness& Harness() { return m_Harness; }
  Quorvel::MainForm& Form() { return *Quorvel::MainForm::Instance(); }
  Quorvel::DiscoverManager* Discover() { return Quorvel::MainForm::Instance() != nullptr ? Form().DiscoverManager() : nullptr; }

  // Launches and waits for the discover page with its banner and the covers of its first lists.
  bool StartToHome() {
    if (!m_Harness.Start()) return false;
    // Bounded by the wall clock: on a loaded machine frames run by faster than the answers come.
    return m_Harness.RunUntil([&] { return DiscoverReady(); }, 400000, 90.0);
  }

  bool DiscoverReady() {
    Quorvel::DiscoverManager* discover = Discover();
    if (discover == nullptr || discover->Lists().empty()) return false;
    const SceneObject* banner = discover->object().find("Scroll/Viewport/Content/Banner");
    const auto* raw = banner != nullptr ? banner->getComponent<platform::scene::RawImage>() : nullptr;
    if (raw == nullptr || raw->texture == nullptr) return false;
    int shelves = 0;
    for (const Quorvel::DiscoverBookListManager* list : discover->Lists()) {
      if (list->ShowItems().empty()) continue;
      ++shelves;
      // The covers in view have arrived.
      for (const Quorvel::DiscoverBookItem* item : list->ShowItems())
        if (item->object().activeInHierarchy() && !CoverLoaded(item->object())) return false;
    }
    return shelves >= 3;
  }

  // A tap in the middle of an object, through the reader's input; false when something else
  // lies on top of it there.
  bool Tap(SceneObject& target) {
    return TapAt(target.rect().worldRect().center(), &target);
  }
  bool TapAt(Vec2 point, SceneObject* expected = nullptr) {
    std::string landed;
    if (m_Harness.Tap(point, expected, &landed)) return true;
    if (expected != nullptr) ADD_FAILURE() << "a tap on " << expected->path() << " lands on " << landed;
    return false;
  }
  // A drag from one point to another in even steps, one frame each, released at the end.
  void Drag(Vec2 from, Vec2 to, int steps = 12) {
    platform::input::EventSystem* input = m_Harness.Reader().Input();
    input->touchDown(0, from);
    m_Harness.Frame();
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      input->touchMove(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      m_Harness.Frame();
    }
    input->touchUp(0, to);
    m_Harness.Frame();
  }

  // Frames until the server has answered and the screen settled.
  bool Settle(const std::function<bool()>& done, std::uint64_t frames = 4000) {
    return m_Harness.RunUntil(done, frames, 60.0);
  }

  // Saves what the reader shows and reads it back (rows from the top).
  platform::scene::TextureRef Shot(const std::string& name) {
    const std::filesystem::path file = m_ShotDir / (name + ".png");
    if (!m_Harness.Reader().SaveScreenshot(file)) return nullptr;
    return platform::render::loadPicture(file);
  }

  // How many different colours a picture shows in a rectangle given in screen units (y up).
  static std::size_t ColoursIn(const platform::scene::Texture& picture, const Rect& r) {
    std::set<std::uint32_t> colours;
    for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.yMax()) - 2; ++y)
      for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.xMax()) - 2; ++x) {
        const int row = picture.height - 1 - y;
        if (x < 0 || row < 0 || x >= picture.width || row >= picture.height) continue;
        const std::size_t at = (static_cast<std::size_t>(row) * picture.width + x) * 4;
        colours.insert(static_cast<std::uint32_t>(picture.rgba[at]) << 16 | picture.rgba[at + 1] << 8 | picture.rgba[at + 2]);
      }
    return colours.size();
  }

 private:
  startup_test::TempDir m_Temp;
  std::filesystem::path m_ShotDir;
  startup_test::ReaderHarness m_Harness;
};

}  // namespace home_test
