// What a reader sees of the book details page and of the wait for a first chapter's full
// package, headless with screenshots: the texts are the page's own and sit in their rectangles,
// and the cover and the icons are drawn where the layout puts them.
#include "BookEntryWorld.h"

#include "assets/SingleAssetLoaderComponent.h"
#include "assets/DownloadResourcesComponent.h"
#include "home/CommentItems.h"
#include "reading/DownloadFullResourceHintForm.h"
#include "services/StatisticsSDKManager.h"

#include "platform/input/EventSystem.h"
#include "platform/render/Display.h"
#include "platform/render/Picture.h"
#include "platform/skeleton/SkeletonGraphic.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

namespace {

using book_entry_test::BookEntryWorld;
using book_entry_test::kBook;
using book_entry_test::Shown;
using book_entry_test::TextAt;
using platform::scene::Rect;

struct Shot {
  platform::scene::TextureRef picture;

  // The colour of a point in screen units (y up from the bottom).
  std::uint32_t At(int x, int y) const {
    const int row = picture->height - 1 - y;
    const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(picture->width) + static_cast<std::size_t>(x)) * 4;
    return (std::uint32_t{picture->rgba[at]} << 16) | (std::uint32_t{picture->rgba[at + 1]} << 8) | picture->rgba[at + 2];
  }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < picture->width && y < picture->height; }
  // Different colours inside a rectangle (its border left out).
  std::size_t Colours(const Rect& r) const {
    std::set<std::uint32_t> colours;
    for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.yMax()) - 2; ++y)
      for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.xMax()) - 2; ++x)
        if (Inside(x, y)) colours.insert(At(x, y));
    return colours.size();
  }
  // Share of the points of a rectangle that are bright (white text or a light icon).
  double Bright(const Rect& r) const {
    int bright = 0, all = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
        if (!Inside(x, y)) continue;
        const std::uint32_t c = At(x, y);
        ++all;
        if (((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && (c & 0xFF) > 200) ++bright;
      }
    return all > 0 ? static_cast<double>(bright) / all : 0.0;
  }
  // Share of the points of a rectangle close to a colour.
  double Near(const Rect& r, int red, int green, int blue) const {
    int near = 0, all = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
        if (!Inside(x, y)) continue;
        const std::uint32_t c = At(x, y);
        ++all;
        if (std::abs(static_cast<int>((c >> 16) & 0xFF) - red) < 40 && std::abs(static_cast<int>((c >> 8) & 0xFF) - green) < 40 &&
            std::abs(static_cast<int>(c & 0xFF) - blue) < 40)
          ++near;
      }
    return all > 0 ? static_cast<double>(near) / all : 0.0;
  }
};

startup_test::ReaderHarness::Settings ShotSettings(const std::filesystem::path& folder) {
  startup_test::ReaderHarness::Settings settings;
  settings.ScreenshotDir = folder;
  settings.FrameSeconds = 0.1;  // fewer, longer frames: each one is painted and written
  return settings;
}

Shot Capture(BookEntryWorld& world, const char* keepAs) {
  world.harness.RunFrames(20);
  const auto file = world.harness.Reader().Display()->lastScreenshot();
  Shot shot{platform::render::loadPicture(file)};
  if (const char* keep = std::getenv("QUORVEL_KEEP_SCREENSHOTS"); keep != nullptr && *keep != '\0') {
    std::error_code ec;
    std::filesystem::copy_file(file, std::filesystem::path(keep) / keepAs, std::filesystem::copy_options::overwrite_existing, ec);
  }
  return shot;
}

Rect RectOf(Quorvel::GuiForm& form, const char* path) {
  platform::scene::SceneObject* object = form.object().find(path);
  return object != nullptr ? object->rect().worldRect() : Rect{};
}

TEST(BookEntryScreenTest, TheDetailsPageShowsTheBookTheChapterItsPriceAndItsButtons) {
  startup_test::TempDir shots;
  BookEntryWorld world(ShotSettings(shots.path()));
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  world.StandAt(2002);
  ASSERT_TRUE(world.OpenDetails(kBook)) << world.harness.LogText();
  Quorvel::ChapterDescForm& page = *world.Details();
  const Shot shot = Capture(world, "book_details.png");
  ASSERT_TRUE(shot.picture);

  // The texts: the book, the chapter, its place in the book, the price and the buttons.
  EXPECT_EQ(TextAt(page.object(), "GCanvas/Panel/Title"), "Midnight Menu");
  EXPECT_EQ(TextAt(page.object(), "GCanvas/Info/Progress"), "Chapter 2/4");
  EXPECT_EQ(TextAt(page.object(), "GCanvas/Info/Finished/Text"), "Finished");
  EXPECT_EQ(TextAt(page.object(), "GCanvas/Panel/Labels"), "Romance, Comedy");
  EXPECT_EQ(TextAt(page.object(), "GCanvas/Price/Text"), "x 1");
  EXPECT_EQ(TextAt(page.object(), "GCanvas/PlayButton/Label"), "Read");
  EXPECT_EQ(TextAt(page.object(), "GCanvas/Buttons/Like/Count"), "0");
  EXPECT_FALSE(Shown(page.object(), "GCanvas/Panel/Desc")) << "the description opens with the more button";
  EXPECT_FALSE(Shown(page.object(), "GCanvas/DayPassTime"));
  EXPECT_FALSE(Shown(page.object(), "GCanvas/ComingSoonButton"));

  // The cover fills the top of the page with its picture.
  const Rect cover = RectOf(page, "BgContent/CoverBg");
  EXPECT_GT(shot.Colours({cover.x, cover.yMax() - 500.0F, cover.width, 400.0F}), 40U);
  // White title letters over the dark panel, inside the title's rectangle and not beside it.
  const Rect title = RectOf(page, "GCanvas/Panel/Title");
  EXPECT_GT(shot.Bright({title.x, title.y, 360.0F, title.height}), 0.04);
  EXPECT_LT(shot.Bright({title.x + 430.0F, title.y, 150.0F, title.height}), 0.005);
  // The icons: the shelf and comments (white), the ticket of the price (orange), the play
  // button (its pink to orange colours) each drawn in its place.
  EXPECT_GT(shot.Bright(RectOf(page, "GCanvas/Buttons/Like/Icon")), 0.1);
  EXPECT_GT(shot.Bright(RectOf(page, "GCanvas/Buttons/Comments/Icon")), 0.1);
  EXPECT_GT(shot.Near(RectOf(page, "GCanvas/Price/Icon"), 255, 152, 0), 0.15);
  EXPECT_GT(shot.Near(RectOf(page, "GCanvas/PlayButton"), 255, 120, 100), 0.3);
  EXPECT_GT(shot.Bright(RectOf(page, "GCanvas/PlayButton/Label")), 0.015);

  // The more button opens the description; the panel grows to hold it.
  const float collapsed = page.object().find("GCanvas/Panel")->rect().sizeDelta.y;
  ASSERT_TRUE(world.Tap("Panel/MoreToggle"));
  world.harness.RunFrames(10);
  EXPECT_TRUE(Shown(page.object(), "GCanvas/Panel/Desc"));
  EXPECT_EQ(TextAt(page.object(), "GCanvas/Panel/Desc"), "A reservation under a false name.");
  EXPECT_GT(page.object().find("GCanvas/Panel")->rect().sizeDelta.y, collapsed);
  const Shot open = Capture(world, "book_details_open.png");
  EXPECT_GT(open.Bright(RectOf(page, "GCanvas/Panel/Desc")), 0.01);
  ASSERT_TRUE(world.Tap("Panel/MoreToggle"));
  world.harness.RunFrames(10);
  EXPECT_FALSE(Shown(page.object(), "GCanvas/Panel/Desc"));
  EXPECT_FALSE(Shown(page.object(), "GCanvas/Badges/EditorPick")) << "this book is no editors' pick";

  // A book the editors picked says so beside its badge, and the text-story badge stands after it.
  ASSERT_TRUE(world.OpenDetails(3)) << world.harness.LogText();
  Quorvel::ChapterDescForm& picked = *world.Details();
  const Shot badges = Capture(world, "book_details_editors_pick.png");
  ASSERT_TRUE(badges.picture);
  ASSERT_TRUE(Shown(picked.object(), "GCanvas/Badges/EditorPick"));
  ASSERT_TRUE(Shown(picked.object(), "GCanvas/Badges/TextStory"));
  EXPECT_EQ(TextAt(picked.object(), "GCanvas/Badges/EditorPick/Text"), "Editors' pick");
  EXPECT_GT(badges.Near(RectOf(picked, "GCanvas/Badges/EditorPick/Icon"), 255, 152, 0), 0.15) << "the badge's icon";
  EXPECT_GT(badges.Near(RectOf(picked, "GCanvas/Badges/EditorPick/Text"), 255, 184, 77), 0.03) << "the badge's words";
  EXPECT_GE(RectOf(picked, "GCanvas/Badges/TextStory").x, RectOf(picked, "GCanvas/Badges/EditorPick").xMax());

  // The reader's language shows as its flag (English: the blue badge).
  Quorvel::IImageWidget* flag = Quorvel::FormWidgets::FindImage(picked.object(), "GCanvas/Buttons/Language/Icon");
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->GetSprite(), "Assets/GameMain/Sprites/BookDetails/Flags/en.png");
  EXPECT_GT(badges.Near(RectOf(picked, "GCanvas/Buttons/Language/Icon"), 57, 73, 171), 0.3) << "the flag is drawn";

  // A comment written meanwhile counts on this book's page at once; one on another book does not.
  const std::string comments = TextAt(picked.object(), "GCanvas/Buttons/Comments/Count");
  platform::EventComponent* events = Quorvel::GameEntry::Event();
  ASSERT_NE(events, nullptr);
  events->FireNow(nullptr, Quorvel::OnCommentsEventArgs::Create(kBook, 5));
  EXPECT_EQ(TextAt(picked.object(), "GCanvas/Buttons/Comments/Count"), comments);
  events->FireNow(nullptr, Quorvel::OnCommentsEventArgs::Create(3, 2));
  EXPECT_EQ(TextAt(picked.object(), "GCanvas/Buttons/Comments/Count"), std::to_string(std::stoi(comments) + 2));
}

TEST(BookEntryScreenTest, ADayPassShowsItsCountdownInPlaceOfThePrice) {
  startup_test::TempDir shots;
  BookEntryWorld world(ShotSettings(shots.path()));
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  const std::int64_t now = std::time(nullptr);
  world.harness.Server()->withTransaction([&](server::Database& db) {
    server::storystore::startDayPass(db, world.PlayerId(), kBook, 1, now - 60, now + 5 * 3600 + 30 * 60 + 20);
  });
  world.StandAt(2003);
  ASSERT_TRUE(world.OpenDetails(kBook));
  Quorvel::ChapterDescForm& page = *world.Details();
  EXPECT_TRUE(page.IsInDayPassTime());
  EXPECT_FALSE(Shown(page.object(), "GCanvas/Price"));
  ASSERT_TRUE(Shown(page.object(), "GCanvas/DayPassTime"));
  EXPECT_EQ(TextAt(page.object(), "GCanvas/DayPassTime"), "05:30");
  const Shot shot = Capture(world, "book_details_day_pass.png");
  EXPECT_GT(shot.Near(RectOf(page, "GCanvas/DayPassTime"), 128, 217, 140), 0.02);
}

Quorvel::DownloadFullResourceHintForm* Hint() {
  return dynamic_cast<Quorvel::DownloadFullResourceHintForm*>(
      Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::DownloadFullResourceHintForm));
}

// Taps the story (a first tap completes the typing) until the hint is up.
bool TapUntilHint(BookEntryWorld& world) {
  int frame = 0;
  return world.harness.RunUntil([&] {
    if (Hint() != nullptr) return true;
    if (frame++ % 20 == 0 && world.Controller() != nullptr) dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm())->OnMidClick();
    return false;
  }, 2000);
}

// A first chapter with only its small package on disk, as a fresh download leaves it.
void InstallSmallFirstChapter(int bookId, int chapterId) {
  namespace fs = std::filesystem;
  const fs::path target = fs::path(Quorvel::ChatUtility::GetBooksPersistentPath()) / std::to_string(bookId);
  const auto entry = reading_test::Manifest()["books"][std::to_string(bookId)];
  const fs::path packages(QUORVEL_STORY_PACKAGES_DIR);
  ASSERT_TRUE(Quorvel::ZipHelper::UnzipFile((packages / entry["text"]["file"].get<std::string>()).string(), target.string()));
  const std::string part = entry["chapters"][std::to_string(chapterId)]["part"]["file"].get<std::string>();
  ASSERT_TRUE(Quorvel::ZipHelper::UnzipFile((packages / part).string(), target.string()));
  fs::rename(target / "files.xml", target / (std::to_string(chapterId) + ".xml"));
  std::ofstream(target / "packagesize") << "small";
}

TEST(BookEntryScreenTest, ReadingWaitsForTheFullPackageWithItsProgressThenGoesOn) {
  startup_test::TempDir shots;
  BookEntryWorld world(ShotSettings(shots.path()));
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  InstallSmallFirstChapter(1, 1001);
  ASSERT_TRUE(world.EnterChapter(1, 1001, 10048)) << world.harness.LogText();
  ASSERT_EQ(world.CurrentChatId(), 10048);
  // The new fetch of the full package is slow to answer, so the hint is seen waiting.
  world.harness.Control("faults", {{"path", "v1/material/chapter"}, {"kind", "delay"}, {"delay_ms", 2500}, {"times", 1}});
  ASSERT_TRUE(TapUntilHint(world)) << world.harness.LogText();
  auto hint = [] { return Hint(); };
  EXPECT_EQ(Quorvel::DownloadFullResourceHintForm::retryTime, 0);
  EXPECT_FALSE(hint()->IsBackHomeShown()) << "the first attempt offers no way home";
  EXPECT_EQ(world.CurrentChatId(), 10048) << "reading waits";

  // A quarter of the package shows a half-full bar (the square root).
  Quorvel::GameEntry::Event()->FireNow(nullptr, Quorvel::OnDownloadResourcesUpdateEventArgs::Create(
                                                    100, 0, 400, 0.25F, 1, 1001, platform::UserData()));
  EXPECT_FLOAT_EQ(hint()->SliderValue(), 0.5F);
  EXPECT_EQ(TextAt(hint()->object(), "Panel/ProgressText"), "50%");
  const Shot shot = Capture(world, "full_package_hint.png");
  Quorvel::GuiForm& form = *hint();
  const Rect bar = RectOf(form, "Panel/Slider");
  EXPECT_GT(shot.Near({bar.x + 10.0F, bar.y + 4.0F, bar.width * 0.5F - 20.0F, bar.height - 8.0F}, 219, 84, 107), 0.8)
      << "the left half of the bar is filled";
  EXPECT_LT(shot.Near({bar.x + bar.width * 0.5F + 10.0F, bar.y + 4.0F, bar.width * 0.5F - 20.0F, bar.height - 8.0F}, 219, 84, 107), 0.05);
  EXPECT_GT(shot.Near(RectOf(form, "Panel/Picture"), 219, 84, 107), 0.3) << "the download picture";
  EXPECT_GT(shot.Colours(RectOf(form, "Panel/Title")), 2U) << "the hint's text";
  EXPECT_EQ(TextAt(form.object(), "Panel/Title"), "Downloading the rest of this chapter...");

  // The full package arrives: the hint closes and reading goes on past the small package.
  ASSERT_TRUE(world.harness.RunUntil([&] { return hint() == nullptr; }, 20000, 60.0)) << world.harness.LogText();
  EXPECT_EQ(Quorvel::DownloadFullResourceHintForm::retryTime, -1);
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() == 10049 && world.StepShown(); }, 3000));
  bool reported = false;
  for (const auto& event : Quorvel::StatisticsSDKManager::Instance()->SentEvents())
    reported = reported || event.name == "endChapterDownloadBig";
  EXPECT_TRUE(reported);
}

TEST(BookEntryScreenTest, AfterTheFourthFailedAttemptTheHintOffersTheWayHome) {
  BookEntryWorld world;
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  InstallSmallFirstChapter(1, 1001);
  ASSERT_TRUE(world.EnterChapter(1, 1001, 10048)) << world.harness.LogText();
  world.harness.Control("faults", {{"path", "v1/material/chapter"}, {"kind", "result"}, {"result", 12}, {"times", 4}});
  ASSERT_TRUE(TapUntilHint(world)) << world.harness.LogText();
  auto hint = [] { return Hint(); };
  // Three failures are retried by themselves; the fourth leaves the way home.
  ASSERT_TRUE(world.harness.RunUntil([&] { return hint() != nullptr && hint()->IsBackHomeShown(); }, 3000))
      << world.harness.LogText();
  EXPECT_EQ(Quorvel::DownloadFullResourceHintForm::retryTime, 3);
  EXPECT_EQ(world.RequestsTo("v1/material/chapter"), 4);
  EXPECT_EQ(world.CurrentChatId(), 10048);
  ASSERT_TRUE(world.Tap("Panel/BackHomeButton", hint()));
  ASSERT_TRUE(world.WaitForHome());
  EXPECT_EQ(Quorvel::DownloadFullResourceHintForm::retryTime, -1) << "a later hint starts again at its first attempt";
}

}  // namespace

namespace {

Quorvel::BookDetailsSelectCastUIForm* OpenEntryDialog(BookEntryWorld& world) {
  if (!world.Tap("PlayButton")) return nullptr;
  world.harness.RunUntil([&] { return world.Choice() != nullptr && !world.Choice()->IsClosed(); }, 2000);
  return world.Choice();
}

// A reader holding a day-pass card is asked how to pay for an unbought chapter: a ticket (with
// the balance) or the day pass (with the number of cards). Without tickets the ticket button is
// grey and its tap pays nothing; closing the dialog leaves the page as it was.
TEST(BookEntryScreenTest, TheEntryDialogSaysHowToPayAndGreysTheTicketWithoutOne) {
  startup_test::TempDir shots;
  BookEntryWorld world(ShotSettings(shots.path()));
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  const server::store::Player start = world.ServerPlayer();
  world.GrantDayPassCard();
  world.StandAt(2003);
  ASSERT_TRUE(world.OpenDetails(kBook));
  Quorvel::BookDetailsSelectCastUIForm* dialog = OpenEntryDialog(world);
  ASSERT_NE(dialog, nullptr);
  {
    const Shot shot = Capture(world, "entry_dialog.png");
    EXPECT_EQ(TextAt(dialog->object(), "Panel/Title"), "Unlock this chapter");
    EXPECT_EQ(TextAt(dialog->object(), "Panel/TicketButton/Count"), std::to_string(start.tickets));
    EXPECT_EQ(TextAt(dialog->object(), "Panel/DayPassButton/Count"), "x 1");
    EXPECT_GT(shot.Colours(RectOf(*dialog, "Panel/Title")), 4U) << "the title is drawn";
    EXPECT_GT(shot.Colours(RectOf(*dialog, "Panel/Message")), 4U) << "the message is drawn";
    EXPECT_GT(shot.Near(RectOf(*dialog, "Panel/TicketButton/Icon"), 255, 152, 0), 0.1) << "the ticket in its colour";
    EXPECT_GT(shot.Near(RectOf(*dialog, "Panel/DayPassButton/Icon"), 129, 199, 132), 0.1) << "the day-pass card";
  }
  ASSERT_TRUE(world.Tap("Panel/CloseButton", dialog));
  world.harness.RunFrames(10);
  EXPECT_TRUE(dialog->IsClosed());
  EXPECT_NE(world.Details(), nullptr) << "the details page stays";
  EXPECT_EQ(world.RequestsTo("v1/purchase/chapter_buy"), 0);

  // No tickets: the grey ticket, and a tap on it neither closes the dialog nor pays.
  Quorvel::GameEntry::Player()->BagInfoData().Set(1003, 0);
  dialog = OpenEntryDialog(world);
  ASSERT_NE(dialog, nullptr);
  {
    const Shot shot = Capture(world, "entry_dialog_no_ticket.png");
    EXPECT_EQ(TextAt(dialog->object(), "Panel/TicketButton/Count"), "0");
    EXPECT_LT(shot.Near(RectOf(*dialog, "Panel/TicketButton/Icon"), 255, 152, 0), 0.02) << "no ticket colour";
    EXPECT_GT(shot.Colours(RectOf(*dialog, "Panel/TicketButton/Icon")), 2U) << "the grey ticket is drawn";
  }
  {
    platform::input::EventSystem* input = world.harness.Reader().Input();
    const platform::scene::Vec2 point = RectOf(*dialog, "Panel/TicketButton").center();
    input->touchDown(0, point);
    world.harness.Frame();
    input->touchUp(0, point);
    world.harness.RunFrames(10);
  }
  EXPECT_FALSE(dialog->IsClosed());
  EXPECT_EQ(world.RequestsTo("v1/purchase/chapter_buy"), 0);
  EXPECT_EQ(world.ServerPlayer().diamonds, start.diamonds);
}

}  // namespace

namespace {

// A long upward swipe that starts in the lower half of the page opens the description, a long
// downward one closes it; a short one, or one that starts in the upper half, does nothing.
TEST(BookEntryScreenTest, SwipesUpAndDownOpenAndCloseTheDescription) {
  startup_test::TempDir shots;
  BookEntryWorld world(ShotSettings(shots.path()));
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  world.StandAt(2002);
  ASSERT_TRUE(world.OpenDetails(kBook)) << world.harness.LogText();
  Quorvel::ChapterDescForm& page = *world.Details();
  ASSERT_FALSE(page.IsExpanded());
  platform::input::EventSystem* input = world.harness.Reader().Input();
  const platform::scene::Rect screen = page.object().rect().worldRect();
  const auto swipe = [&](float fromY, float toY) {
    const float x = screen.x + screen.width * 0.5F;
    input->touchDown(0, {x, fromY});
    world.harness.Frame();
    for (int step = 1; step <= 4; ++step) {
      input->touchMove(0, {x, fromY + (toY - fromY) * static_cast<float>(step) / 4.0F});
      world.harness.Frame();
    }
    input->touchUp(0, {x, toY});
    world.harness.RunFrames(30);
  };
  const float low = screen.y + screen.height * 0.25F;
  swipe(low, low + 80.0F);
  EXPECT_FALSE(page.IsExpanded()) << "a short swipe";
  swipe(screen.y + screen.height * 0.7F, screen.y + screen.height * 0.9F);
  EXPECT_FALSE(page.IsExpanded()) << "a swipe from the upper half";
  swipe(low, low + 300.0F);
  EXPECT_TRUE(page.IsExpanded()) << "a long swipe up";
  swipe(screen.y + screen.height * 0.6F, screen.y + screen.height * 0.3F);
  EXPECT_TRUE(page.IsExpanded()) << "a swipe down from the upper half";
  swipe(low + 200.0F, low - 100.0F);
  EXPECT_FALSE(page.IsExpanded()) << "a long swipe down";
}

}  // namespace

namespace {

// The details page's animated background of book 1 (its lighthouse at night), in the region of
// its turning beam.
Rect BeamRegion(Quorvel::ChapterDescForm& page) {
  const Rect bg = RectOf(page, "BgContent/AnimatedBg");
  return {bg.center().x - 200.0F, bg.center().y + 150.0F, 500.0F, 450.0F};
}

// How many points of a rectangle differ between two pictures.
double Changed(const Shot& a, const Shot& b, const Rect& r) {
  int changed = 0, all = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); y += 2)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); x += 2) {
      if (!a.Inside(x, y) || !b.Inside(x, y)) continue;
      ++all;
      changed += a.At(x, y) != b.At(x, y) ? 1 : 0;
    }
  return all > 0 ? static_cast<double>(changed) / all : 0.0;
}

}  // namespace

TEST(BookEntryScreenTest, TheAnimatedBackgroundMovesBehindTheDetailsAndGoesWithThePage) {
  startup_test::TempDir shots;
  BookEntryWorld world(ShotSettings(shots.path()));
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  ASSERT_TRUE(world.OpenDetails(1)) << world.harness.LogText();
  Quorvel::ChapterDescForm& page = *world.Details();
  ASSERT_FALSE(page.DisplayData()->cover_details_effect().empty()) << "the server names the book's animated background";
  EXPECT_TRUE(page.LoadingCoverDetailsEffectUrl().empty()) << "the load is over";

  // The effect stands under the holder, shown, with the placeholder and the plain cover gone.
  platform::scene::SceneObject* holder = page.object().find("BgContent/AnimatedBg");
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->activeInHierarchy());
  ASSERT_EQ(holder->childCount(), 1U);
  EXPECT_EQ(&holder->child(0), page.CurrentEffectObj());
  EXPECT_NE(page.CurrentEffectObj()->getComponent<platform::skeleton::SkeletonGraphic>(), nullptr);
  EXPECT_FALSE(Shown(page.object(), "BgContent/CoverBlurBg"));
  EXPECT_FALSE(Shown(page.object(), "BgContent/CoverBg"));

  // What a reader sees: the night sky over the whole top, and a beam that moves from one moment
  // to the next, while the page's texts stay in front.
  const Shot first = Capture(world, "book_details_animated.png");
  ASSERT_TRUE(first.picture);
  const Rect bg = RectOf(page, "BgContent/AnimatedBg");
  EXPECT_GT(first.Near({bg.x + 20.0F, bg.yMax() - 200.0F, 200.0F, 150.0F}, 20, 24, 60), 0.5) << "the night sky";
  EXPECT_GT(first.Colours(BeamRegion(page)), 30U) << "the lighthouse, its glow and its beam";
  world.harness.RunFrames(15);
  const Shot later = Capture(world, "book_details_animated_later.png");
  EXPECT_GT(Changed(first, later, BeamRegion(page)), 0.05) << "the beam turns";
  EXPECT_EQ(TextAt(page.object(), "GCanvas/Panel/Title"), "The Lighthouse Letters");
  const Rect title = RectOf(page, "GCanvas/Panel/Title");
  EXPECT_GT(later.Bright({title.x, title.y, 360.0F, title.height}), 0.04) << "the title over the effect";

  // Reloading the same book (as a day pass bought from the page does) keeps the one effect;
  // closing the page destroys it and unloads its bundle.
  bool refreshed = false;
  page.RefreshDayPassCountdown([&] { refreshed = true; });
  ASSERT_TRUE(world.harness.RunUntil([&] { return refreshed && page.PendingRequest() < 0; }, 20000, 30.0));
  world.harness.RunFrames(10);
  ASSERT_EQ(holder->childCount(), 1U) << "one effect behind the page";
  EXPECT_EQ(&holder->child(0), page.CurrentEffectObj());
  Quorvel::SingleAssetLoaderComponent* loader = Quorvel::GameEntry::SingleAssetLoader();
  ASSERT_NE(loader, nullptr);
  page.OnCloseButtonClick();
  world.harness.RunFrames(5);
  EXPECT_EQ(page.CurrentEffectObj(), nullptr);
  EXPECT_EQ(holder->childCount(), 0U);
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_EQ(loader->CachedCount(), 0U) << "the details page's bundles are unloaded with it";

  // Another book has none: its cover shows, and nothing of book 1's effect is left.
  ASSERT_TRUE(world.OpenDetails(kBook)) << world.harness.LogText();
  EXPECT_EQ(world.Details()->CurrentEffectObj(), nullptr);
  EXPECT_EQ(holder->childCount(), 0U);
  EXPECT_TRUE(Shown(world.Details()->object(), "BgContent/CoverBg"));
}

TEST(BookEntryScreenTest, ABrokenAnimatedBackgroundLeavesThePageWorkingAndSaysSo) {
  BookEntryWorld world;
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  const server::BookPackages* packages = world.harness.Server()->packages().book(1);
  ASSERT_TRUE(packages != nullptr && packages->effect.has_value());
  // The server sends bytes that are no zip of ours, under their own MD5.
  world.harness.Control("packages", {{"file", packages->effect->file}, {"content_hex", "3c68746d6c3e6f6f70733c2f68746d6c3e"}});
  ASSERT_TRUE(Quorvel::HomeBookEntry::OpenBook(1, {}));
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Details() != nullptr && world.Details()->DisplayData() != nullptr; }, 20000, 30.0));
  Quorvel::ChapterDescForm& page = *world.Details();
  ASSERT_TRUE(world.harness.RunUntil([&] {
    return world.harness.LogText().find("ChapterDescForm: the animated background") != std::string::npos;
  }, 20000, 30.0)) << world.harness.LogText();
  const std::string log = world.harness.LogText();
  EXPECT_NE(log.find(packages->effect->file), std::string::npos) << "the line names the asset";
  EXPECT_NE(log.find("did not download or unpack; the cover stays"), std::string::npos) << log;
  EXPECT_EQ(page.CurrentEffectObj(), nullptr);
  EXPECT_FALSE(page.object().find("BgContent/AnimatedBg")->activeSelf());
  EXPECT_TRUE(page.LoadingCoverDetailsEffectUrl().empty());
  // The page itself works: its texts are there and its buttons answer.
  EXPECT_EQ(TextAt(page.object(), "GCanvas/Panel/Title"), "The Lighthouse Letters");
  EXPECT_TRUE(Shown(page.object(), "BgContent/CoverBlurBg") || Shown(page.object(), "BgContent/CoverBg"));
  ASSERT_TRUE(world.Tap("Panel/MoreToggle"));
  world.harness.RunFrames(10);
  EXPECT_TRUE(page.IsExpanded());
  world.harness.Control("packages/clear", nlohmann::json::object());
}
