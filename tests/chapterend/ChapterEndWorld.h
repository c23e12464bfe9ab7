// The reading world of the pages after a chapter: reads a sample chapter to its end and stops
// at the page asked for, taking the chapter reward and closing the rating guide on the way as a
// reader would, and reads what the server keeps of subscriptions and pledges.
//
//   chapterend_test::ChapterEndWorld world;
//   ASSERT_TRUE(world.StartAtHome());
//   world.InstallBook(2);
//   ASSERT_TRUE(world.EnterChapter(2, 2004));
//   ASSERT_TRUE(world.ReadToPage(Quorvel::UIFormId::BookFinishedRecommendForm));
#pragma once

#include "reading/ReadingWorld.h"

#include "home/GuideUserRatingUIForm.h"
#include "reading/BookRecommendationForm.h"
#include "reading/GameSceneSettingForm.h"
#include "server/ReadingEndStore.h"

#include "platform/render/ScreenRunner.h"
#include "platform/render/SoftwarePainter.h"

#include <cstdlib>

namespace chapterend_test {

class ChapterEndWorld : public reading_test::ReadingWorld {
 public:
  using ReadingWorld::ReadingWorld;

  static bool Open(Quorvel::UIFormId id) {
    Quorvel::GuiForm* form = Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), id);
    return form != nullptr && !form->IsClosed();
  }
  template <class T>
  static T* Page(Quorvel::UIFormId id) {
    return EndPage<T>(id);
  }

  // Taps (taking the first option of any choice) to the end of the chapter and on through the
  // chain until the page is open; the reward page is taken (unless it is the page asked for) and
  // the rating guide closed.
  bool ReadToPage(Quorvel::UIFormId page, int maxSteps = 200) {
    using Quorvel::UIFormId;
    for (int i = 0; i < maxSteps && Controller() != nullptr && !Open(page); ++i) {
      harness.RunUntil([&] {
        return Controller() == nullptr || Open(page) || OpenChoices() != nullptr || ReadyForTap() || Controller()->ChapterEndRecord();
      }, 2000);
      if (Controller() == nullptr || Open(page) || Controller()->ChapterEndRecord()) break;
      // A choice on the way: the first option, as a reader in a hurry takes it.
      if (Quorvel::ChooseListManager* choices = OpenChoices()) {
        choices->OnChoose(0);
        harness.RunFrames(5);
        continue;
      }
      TapOn();
    }
    return harness.RunUntil([&] {
      if (Open(page)) return true;
      if (page != UIFormId::ChapterEndForm)
        if (auto* reward = Page<Quorvel::ChapterEndForm>(UIFormId::ChapterEndForm); reward != nullptr && !reward->IsClosed())
          reward->OnClaimRewardsClick();
      if (auto* guide = Page<Quorvel::GuideUserRatingUIForm>(UIFormId::GuideUserRatingUIForm); guide != nullptr && !guide->IsClosed())
        guide->OnCloseClick();
      if (page != UIFormId::RaiseForm)
        if (auto* raise = Page<Quorvel::RaiseForm>(UIFormId::RaiseForm); raise != nullptr && !raise->IsClosed()) raise->ClickClose();
      return false;
    });
  }

  bool Subscribed(int bookId) {
    bool on = false;
    harness.Server()->withTransaction([&](server::Database& db) { on = server::readingendstore::isSubscribed(db, PlayerId(), bookId); });
    return on;
  }
  std::optional<server::readingendstore::Pledge> Pledge(int bookId) {
    std::optional<server::readingendstore::Pledge> pledge;
    harness.Server()->withTransaction([&](server::Database& db) { pledge = server::readingendstore::pledgeOf(db, PlayerId(), bookId); });
    return pledge;
  }
};

// A picture of the screen, with what a reader sees inside an object's rectangle.
class Shot {
 public:
  // Draws the screen as it stands; kept under QUORVEL_KEEP_SCREENSHOTS when that names a folder.
  Shot(startup_test::ReaderHarness& harness, const std::string& name) {
    platform::render::ScreenRunner* runner = harness.Reader().Runner();
    if (runner == nullptr) return;
    const platform::render::Frame& frame = runner->drawFrame();
    m_Width = frame.width();
    m_Height = frame.height();
    m_Rgba = frame.rgba();
    if (const char* keep = std::getenv("QUORVEL_KEEP_SCREENSHOTS"); keep != nullptr && *keep != '\0') {
      std::filesystem::create_directories(keep);
      frame.savePng((std::filesystem::path(keep) / (name + ".png")).string());
    }
  }
  bool Valid() const { return m_Width > 0 && m_Height > 0; }
  std::uint32_t Pixel(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x)) * 4;
    return (std::uint32_t{m_Rgba[i]} << 16) | (std::uint32_t{m_Rgba[i + 1]} << 8) | m_Rgba[i + 2];
  }
  // The pixels of the screen inside the object's rectangle; the screen is the root canvas.
  std::vector<std::uint32_t> Inside(const platform::scene::SceneObject& object, const platform::scene::SceneObject& screen) const {
    std::vector<std::uint32_t> pixels;
    const platform::scene::Rect s = screen.rect().worldRect();
    const platform::scene::Rect r = object.rect().worldRect();
    if (s.width <= 0 || s.height <= 0) return pixels;
    const auto px = [&](float x) { return static_cast<int>((x - s.x) / s.width * static_cast<float>(m_Width)); };
    const auto py = [&](float y) { return static_cast<int>((1.0F - (y - s.y) / s.height) * static_cast<float>(m_Height)); };
    const int x0 = std::clamp(px(r.x), 0, m_Width - 1), x1 = std::clamp(px(r.xMax()), 0, m_Width - 1);
    const int y0 = std::clamp(py(r.yMax()), 0, m_Height - 1), y1 = std::clamp(py(r.y), 0, m_Height - 1);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  }
  // How many distinct colours are inside, and how many pixels are near the colour.
  std::size_t Colours(const platform::scene::SceneObject& object, const platform::scene::SceneObject& screen) const {
    const auto pixels = Inside(object, screen);
    return std::set<std::uint32_t>(pixels.begin(), pixels.end()).size();
  }
  std::size_t Near(const platform::scene::SceneObject& object, const platform::scene::SceneObject& screen, std::uint32_t colour,
                   int tolerance = 40) const {
    std::size_t count = 0;
    for (std::uint32_t c : Inside(object, screen)) {
      int d = 0;
      for (int shift : {16, 8, 0}) d = std::max(d, std::abs(static_cast<int>((c >> shift) & 0xFF) - static_cast<int>((colour >> shift) & 0xFF)));
      if (d <= tolerance) ++count;
    }
    return count;
  }

 private:
  int m_Width = 0;
  int m_Height = 0;
  std::vector<std::uint8_t> m_Rgba;
};

}  // namespace chapterend_test
