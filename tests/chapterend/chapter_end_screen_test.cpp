// What a reader sees after a chapter, headless: the chapter reward, the next-chapter page with
// its ticket cost, the book-finished page with the recommended covers, the reading settings and
// the crowdfunding page, each checked for its texts and for its pictures drawn in their places.
#include "ChapterEndWorld.h"

#include "services/CommonRewardsForm.h"
#include "home/BookItems.h"
#include "services/AdsSDKManager.h"
#include "reading/RaiseForm.h"
#include "ui/EnhanceScrollView.h"
#include "ui/FormWidgets.h"

#include "platform/ads/AdNetwork.h"
#include "platform/scene/Image.h"
#include "platform/widgets/Toggle.h"

#include <gtest/gtest.h>

namespace {

using chapterend_test::ChapterEndWorld;
using chapterend_test::Shot;
using Quorvel::FormWidgets;
using Quorvel::UIFormId;

// A missing label comes back as a placeholder holding its path, for example "<missing
// Content/Title>", so a text comparison fails with the path in its message instead of
// dereferencing null.
std::string Text(platform::scene::SceneObject& root, const char* path) {
  Quorvel::ILabelWidget* label = FormWidgets::FindLabel(root, path);
  return label != nullptr ? label->GetText() : "<missing " + std::string(path) + ">";
}

platform::scene::SceneObject& At(platform::scene::SceneObject& root, const char* path) {
  platform::scene::SceneObject* found = FormWidgets::FindObject(root, path);
  EXPECT_NE(found, nullptr) << path;
  return found != nullptr ? *found : root;
}

// An icon drawn in its rectangle: a good share of it in the icon's colour over the panel.
void ExpectIcon(const Shot& shot, platform::scene::SceneObject& icon, platform::scene::SceneObject& screen,
                std::uint32_t colour, const char* what) {
  // The rectangle must hold more than 100 pixels, or the share computed below would mean little.
  // ASSERT leaves this helper but not the calling test, which goes on with its next check.
  const std::size_t all = shot.Inside(icon, screen).size();
  ASSERT_GT(all, 100U) << what;
  const std::size_t coloured = shot.Near(icon, screen, colour, 60);
  // At least about one twenty-fifth must match, in integer division: for 1600 pixels the limit is
  // 64, so 65 pass and 64 fail. The low share leaves room for thin icons that show much of the
  // panel behind them.
  EXPECT_GT(coloured, all / 25) << what << ": " << coloured << " of " << all;
  // The opposite bound: if the whole rectangle matched, a plain filled box would pass for an icon.
  EXPECT_LT(coloured, all) << what << " is one flat colour";
}

// Text drawn in a label's rectangle: several shades, and a fair number of pixels in its colour.
void ExpectText(const Shot& shot, platform::scene::SceneObject& label, platform::scene::SceneObject& screen,
                std::uint32_t colour, const char* what) {
  // An empty label over a plain panel gives a single shade, while drawn glyphs add blended edge
  // shades. The count alone would accept some other picture, so the next check also asks for more
  // than 40 pixels near the text colour.
  EXPECT_GT(shot.Colours(label, screen), 4U) << what;
  EXPECT_GT(shot.Near(label, screen, colour, 70), 40U) << what;
}

// A frame stands for 0.05 seconds in these tests, so a run of 40 frames covers two seconds of
// animation. Changing the step changes what the fixed frame counts below amount to.
startup_test::ReaderHarness::Settings Headless() {
  startup_test::ReaderHarness::Settings settings;
  settings.FrameSeconds = 0.05;
  return settings;
}

TEST(ChapterEndScreenTest, TheChapterRewardThenTheNextChapterWithItsTicketCost) {
  ChapterEndWorld world(Headless());
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(2);
  ASSERT_TRUE(world.EnterChapter(2, 2002));
  ASSERT_TRUE(world.ReadToPage(UIFormId::ChapterEndForm)) << world.harness.LogText();
  // Reaching the page means it is open, not that it has settled. These frames let it come to rest
  // before the picture is taken.
  world.harness.RunFrames(40);
  auto* reward = ChapterEndWorld::Page<Quorvel::ChapterEndForm>(UIFormId::ChapterEndForm);
  platform::scene::SceneObject& screen = reward->object();
  {
    // The picture is taken before the texts are read, and no frame runs in between, so pixels and
    // labels describe the same moment. The block ends the shot's life before the chain moves on.
    const Shot shot(world.harness, "chapter_end_reward");
    ASSERT_TRUE(shot.Valid());
    EXPECT_EQ(Text(screen, "Content/Title"), "Chapter reward");
    EXPECT_EQ(Text(screen, "Content/Reward/Num"), "x5");
    EXPECT_EQ(Text(screen, "Content/WatchAdButton/Label"), "Watch a video");
    ExpectIcon(shot, At(screen, "Content/Reward/Icon"), screen, 0xFFC107, "the star");
    ExpectText(shot, At(screen, "Content/Reward/Num"), screen, 0x1F1A33, "the reward count");
    ExpectText(shot, At(screen, "Content/WatchAdButton/Label"), screen, 0xFFFFFF, "the video button");
  }
  // Claiming lets the chain go on to the next-chapter page. The reward page's pointer and its
  // screen reference are not used after this.
  reward->OnClaimRewardsClick();

  ASSERT_TRUE(world.ReadToPage(UIFormId::NextChapterForm)) << world.harness.LogText();
  world.harness.RunFrames(40);
  auto* next = ChapterEndWorld::Page<Quorvel::NextChapterForm>(UIFormId::NextChapterForm);
  platform::scene::SceneObject& page = next->object();
  const Shot shot(world.harness, "next_chapter");
  EXPECT_EQ(Text(page, "Title"), "Chapter complete!");
  EXPECT_EQ(Text(page, "Card/Description"), "Theo guards a recipe that is not his.") << Text(page, "Card/Description");
  EXPECT_EQ(Text(page, "NextChapterButton/TicketCost/Text"), "x5");  // the chapter costs 5
  EXPECT_EQ(Text(page, "Card/LikeButton/Count"), "0");
  EXPECT_TRUE(At(page, "NextChapterButton/TicketCost").activeInHierarchy());
  // With the ticket cost showing, the button's label stands 66 units to the left of its anchor,
  // beside the cost instead of under it.
  EXPECT_FLOAT_EQ(At(page, "NextChapterButton/Label").rect().anchoredPosition.x, -66.0F);
  ExpectText(shot, At(page, "Title"), page, 0xFFFFFF, "the title");
  ExpectText(shot, At(page, "Card/Description"), page, 0x1F1A33, "the description");
  ExpectIcon(shot, At(page, "Done"), page, 0xFFCC4D, "the finished mark");
  ExpectIcon(shot, At(page, "NextChapterButton/TicketCost/Icon"), page, 0xFF9800, "the ticket");
  ExpectText(shot, At(page, "NextChapterButton/TicketCost/Text"), page, 0xF55A73, "the ticket cost");
  ExpectIcon(shot, At(page, "Card/LikeButton/Icon"), page, 0xF55A8C, "the shelf heart");
  EXPECT_TRUE(next->Return()) << "the back key goes home from the page";
  ASSERT_TRUE(world.WaitForHome());
}

TEST(ChapterEndScreenTest, AWatchedVideoShowsTheChaptersRewardOnceMoreInTheRewardsPopUp) {
  ChapterEndWorld world(Headless());
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(2);
  ASSERT_TRUE(world.EnterChapter(2, 2002));
  ASSERT_TRUE(world.ReadToPage(UIFormId::ChapterEndForm)) << world.harness.LogText();
  auto* reward = ChapterEndWorld::Page<Quorvel::ChapterEndForm>(UIFormId::ChapterEndForm);
  // The simulated network is told to grant the reward before the video is asked for, so the click
  // below ends in a reward and not in another outcome.
  platform::ads::AdNetwork::instance().setBehaviour(platform::ads::AdKind::Rewarded, platform::ads::AdBehaviour::Reward);
  world.harness.Server()->setAdSeconds(1.0);
  // The click needs a loaded video, so the test waits for readiness first. Clicking earlier would
  // make the result depend on loading time.
  ASSERT_TRUE(world.harness.RunUntil([] { return Quorvel::AdsSDKManager::Instance()->CheckRewardAdIsReady(); }, 2000));
  reward->OnWatchAdClick();
  // Looks the page up afresh on each call and gives null until it is open, so the same lambda
  // serves as the wait condition and as the accessor afterwards.
  const auto popup = [] { return ChapterEndWorld::Page<Quorvel::CommonRewardsForm>(UIFormId::CommonRewardsForm); };
  ASSERT_TRUE(world.harness.RunUntil([&] { return popup() != nullptr; }, 3000)) << world.harness.LogText();
  world.harness.RunFrames(40);
  {
    const Shot shot(world.harness, "chapter_end_video_rewards");
    ASSERT_TRUE(shot.Valid());
    EXPECT_FALSE(At(reward->object(), "Content").activeSelf()) << "the page's own reward gives way to the pop-up";
    // ASSERT and not EXPECT, because the following lines index element 0 and would read past the
    // end of an empty list.
    ASSERT_EQ(popup()->ActiveRewardItems().size(), 1U);
    EXPECT_EQ(popup()->ActiveRewardItems()[0]->RewardId(), 1001);
    platform::scene::SceneObject& cell = popup()->ActiveRewardItems()[0]->object();
    // The cell belongs to the pop-up, so the pop-up's object is passed as the screen here, not the
    // reward page's.
    ExpectIcon(shot, cell, popup()->object(), 0xFFC107, "the star of the reward once more");
  }
  popup()->OnClaimClick();
  // Confirming the pop-up also closes the chapter-end page beneath it. The reward pointer must not
  // be used from here on.
  ASSERT_TRUE(world.harness.RunUntil([] { return !ChapterEndWorld::Open(UIFormId::ChapterEndForm); }, 3000));
  EXPECT_TRUE(world.ReadToPage(UIFormId::NextChapterForm)) << "the chain goes on";
}

TEST(ChapterEndScreenTest, TheBookFinishedPageShowsTheRecommendedCovers) {
  ChapterEndWorld world(Headless());
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(2);
  // Chapter 2004 is the last of book 2, so its end leads to the recommendation page, where chapter
  // 2002 led to a next chapter.
  ASSERT_TRUE(world.EnterChapter(2, 2004));
  ASSERT_TRUE(world.ReadToPage(UIFormId::BookFinishedRecommendForm)) << world.harness.LogText();
  auto* finished = ChapterEndWorld::Page<Quorvel::BookFinishedRecommendForm>(UIFormId::BookFinishedRecommendForm);
  // The covers arrive from the server: the centred cell shows its picture.
  ASSERT_TRUE(world.harness.RunUntil([&] {
    return !finished->ShowBookItems().empty() && finished->ShowBookItems()[0]->CoverTexture() != nullptr &&
           finished->ShowBookItems()[1]->CoverTexture() != nullptr;
  })) << world.harness.LogText();
  world.harness.RunFrames(20);
  platform::scene::SceneObject& page = finished->object();
  const Shot shot(world.harness, "book_finished");
  // The expected title and description come from the page's own book list, so the checks hold
  // whichever book the server puts first.
  const Proto::DestMatList& first = finished->RecommendBooks().front();
  EXPECT_EQ(Text(page, "Header"), "You finished the book!");
  EXPECT_EQ(Text(page, "BookTitle"), first.title());
  EXPECT_EQ(Text(page, "BookComment"), first.chapter_desc());
  ExpectText(shot, At(page, "BookTitle"), page, 0xFFFFFF, "the centred title");
  ExpectText(shot, At(page, "BookComment"), page, 0xD9D4ED, "the centred description");
  ExpectIcon(shot, At(page, "QuitButton"), page, 0xFFFFFF, "the close button");
  // The centred cover: a picture of many colours in the cell's rectangle, and its neighbour beside.
  platform::scene::SceneObject& centre = finished->ShowBookItems()[0]->object();
  EXPECT_GT(shot.Colours(*centre.find("Cover"), page), 50U);
  platform::scene::SceneObject& side = finished->ShowBookItems()[1]->object();
  EXPECT_TRUE(side.activeInHierarchy());
  // The left edges are compared in world coordinates, which shows the order of the two cells
  // without fixing any pixel position.
  EXPECT_GT(side.rect().worldRect().x, centre.rect().worldRect().x);
  // One step of the carousel centres the book at index 1, and the title must follow it. Five
  // frames are a quarter of a second.
  finished->Carousel()->MoveNext();
  world.harness.RunFrames(5);
  EXPECT_EQ(Text(page, "BookTitle"), finished->RecommendBooks()[1].title());
  finished->OnQuitClick();
  ASSERT_TRUE(world.WaitForHome());
}

TEST(ChapterEndScreenTest, TheReadingSettingsOverTheStory) {
  ChapterEndWorld world(Headless());
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1004));
  // Past the chapter's title card, the overlay over the story carries the settings button with
  // its icon.
  ASSERT_TRUE(world.TapOn());
  // The title card waits for its scene's sweep (six seconds), and the overlay's buttons slide
  // away after eight: a touch at the top of the screen brings them back.
  for (int frame = 0; frame < 60; ++frame) {
    // The menu is looked up and checked before each frame, so buttons that slide away at any point
    // of these 60 frames (three seconds) are called back at once and are there for the shot below.
    if (auto* menu = dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm()); !menu->IsShowButtons())
      menu->OnPointerReleased(menu->object().find("TopBar")->rect().worldRect().center());
    world.harness.Frame();
  }
  {
    auto* menu = dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm());
    // Finding a click handler shows that the button can be pressed, which the icon check alone
    // would not tell.
    ASSERT_NE(FormWidgets::FindClick(menu->object(), "TopBar/SettingButton"), nullptr);
    const Shot shot(world.harness, "reading_overlay");
    ExpectIcon(shot, At(menu->object(), "TopBar/SettingButton"), menu->object(), 0xFFFFFF, "the settings button");
  }
  world.Controller()->OpenSettings();
  const auto settings = [] { return ChapterEndWorld::Page<Quorvel::GameSceneSettingForm>(UIFormId::GameSceneSettingForm); };
  ASSERT_TRUE(world.harness.RunUntil([&] { return settings() != nullptr; }));
  // Sound is switched off before the shot while music is left as it is, so one picture holds both
  // switch states. The 60 frames then let the form and the knob finish moving.
  settings()->SoundToggle()->setIsOn(false);
  world.harness.RunFrames(60);
  platform::scene::SceneObject& form = settings()->object();
  const Shot shot(world.harness, "reading_settings");
  EXPECT_EQ(Text(form, "Panel/Title"), "Reading settings");
  EXPECT_EQ(Text(form, "Panel/Music/Label"), "Music");
  EXPECT_EQ(Text(form, "Panel/MusicHQ/Label"), "High-quality music");
  EXPECT_EQ(Text(form, "Panel/Sound/Label"), "Sound effects");
  EXPECT_EQ(Text(form, "Panel/ShareButton/Label"), "Share");
  ExpectText(shot, At(form, "Panel/Music/Label"), form, 0x1F1A33, "the music label");
  ExpectIcon(shot, At(form, "Panel/Music/Icon"), form, 0x8C5CF2, "the music icon");
  ExpectIcon(shot, At(form, "Panel/ShareButton/Icon"), form, 0xFFFFFF, "the share icon");
  // Music on: its switch is pink with the knob on the right; sound off: grey, knob on the left.
  platform::scene::SceneObject& musicTrack = At(form, "Panel/Music/Toggle/Track");
  platform::scene::SceneObject& soundTrack = At(form, "Panel/Sound/Toggle/Track");
  // A quarter of the track is enough, as the knob covers part of it: of 800 pixels, more than 200
  // must be pink.
  EXPECT_GT(shot.Near(musicTrack, form, 0xF55A8C, 40), shot.Inside(musicTrack, form).size() / 4);
  EXPECT_GT(shot.Near(soundTrack, form, 0xC7C4D1, 30), shot.Inside(soundTrack, form).size() / 4);
  // The knob is compared with the middle of its own track, so the check does not depend on the
  // form's size or place.
  EXPECT_GT(At(form, "Panel/Music/Toggle/Knob").rect().worldRect().center().x,
            musicTrack.rect().worldRect().center().x);
  EXPECT_LT(At(form, "Panel/Sound/Toggle/Knob").rect().worldRect().center().x,
            soundTrack.rect().worldRect().center().x);
  settings()->Close();
  world.harness.RunFrames(20);
}

TEST(ChapterEndScreenTest, TheCrowdfundingPageRunningThenSupported) {
  ChapterEndWorld world(Headless());
  ASSERT_TRUE(world.StartAtHome());
  // The balance exists twice, on the server and in the reader's bag. Both are set to 100, so the
  // support of 20 is covered on either side.
  world.SetServerDiamonds(100);
  Quorvel::GameEntry::Player()->BagInfoData().SetDiamond(100);
  ASSERT_TRUE(Quorvel::RaiseForm::OpenForm(3, "Static Hearts", nullptr, nullptr).has_value());
  const auto raise = [] { return ChapterEndWorld::Page<Quorvel::RaiseForm>(UIFormId::RaiseForm); };
  // The page opens before its data arrives. The null test comes first so that the info is not
  // asked of a page that is not there yet.
  ASSERT_TRUE(world.harness.RunUntil([&] { return raise() != nullptr && raise()->Info().has_value(); }));
  world.harness.RunFrames(40);
  platform::scene::SceneObject& form = raise()->object();
  {
    const Shot shot(world.harness, "crowdfunding");
    EXPECT_EQ(Text(form, "Panel/BookName"), "Static Hearts");
    EXPECT_EQ(Text(form, "Panel/Percent"), "23%") << Text(form, "Panel/Percent");
    // The label's raw text is compared, so the colour tag around the amount is part of the
    // expected string.
    EXPECT_EQ(Text(form, "Panel/Info"), "<color=#F8588C>230</color> of 1000 diamonds from 11 supporters");
    EXPECT_EQ(Text(form, "Panel/DaysLeft/Text"), "29 days left") << Text(form, "Panel/DaysLeft/Text");
    EXPECT_EQ(Text(form, "Panel/SupportButton/Amount"), "x20");
    EXPECT_EQ(Text(form, "Panel/Tips"), "Support this story to bring its next chapters sooner.");
    EXPECT_FALSE(At(form, "Panel/SupportedMark").activeInHierarchy());
    ExpectText(shot, At(form, "Panel/Percent"), form, 0xF55A8C, "the percentage");
    ExpectIcon(shot, At(form, "Panel/SupportButton/Icon"), form, 0x40C4FF, "the diamond");
    // The bar is filled to its share: pink on its left, grey on its right.
    platform::scene::SceneObject& fill = At(form, "Panel/Slider/Fill Area/Fill");
    // 230 of 1000 diamonds is 0.23 of the slider's width. The tolerance accepts 0.21 to 0.25,
    // which leaves room for rounding in the layout.
    EXPECT_NEAR(fill.rect().worldRect().width / At(form, "Panel/Slider").rect().worldRect().width, 0.23, 0.02);
    EXPECT_GT(shot.Near(fill, form, 0xF55A8C, 40), shot.Inside(fill, form).size() / 2);
  }
  raise()->Support(true);
  // Waits for the server's answer to show in the page's info, not just for the call to return. The
  // info is dereferenced directly because the earlier wait has already seen it filled.
  ASSERT_TRUE(world.harness.RunUntil([&] { return raise()->Info()->user_is_supported() == 1; }));
  world.harness.RunFrames(40);
  const Shot shot(world.harness, "crowdfunding_supported");
  // The support added 20 diamonds: 230 + 20 = 250 of 1000, which is 25%.
  EXPECT_EQ(Text(form, "Panel/Percent"), "25%");
  EXPECT_TRUE(At(form, "Panel/SupportedMark").activeInHierarchy());
  EXPECT_EQ(Text(form, "Panel/SupportedMark/Text"), "Supported");
  EXPECT_FALSE(raise()->SupportEnabled());
  ExpectIcon(shot, At(form, "Panel/SupportedMark/Icon"), form, 0x4CBF73, "the supported mark");
  raise()->ClickClose();
  world.harness.RunFrames(20);
}

// The recommendation page of a book still being released: the tip, three recommended covers and
// the update switch, whose knob moves to the other side once the server has the subscription.
TEST(ChapterEndScreenTest, TheRecommendationPageWithItsCoversAndTheUpdateSwitch) {
  ChapterEndWorld world(Headless());
  ASSERT_TRUE(world.StartAtHome());
  using Quorvel::BookRecommendationForm;
  ASSERT_TRUE(BookRecommendationForm::OpenForm(1, true).has_value());
  const auto page = [] { return ChapterEndWorld::Page<BookRecommendationForm>(UIFormId::BookRecommendationForm); };
  // Three conditions in order: the page is open, it has at least three cells, and none of its
  // cells lacks a cover. The early return keeps the loop from running on a missing page.
  ASSERT_TRUE(world.harness.RunUntil([&] {
    if (page() == nullptr || page()->Cells().size() < 3) return false;
    for (Quorvel::SimpleBookItem* cell : page()->Cells())
      if (cell->CoverTexture() == nullptr) return false;
    return true;
  })) << world.harness.LogText();
  world.harness.RunFrames(20);
  platform::scene::SceneObject& screen = page()->object();
  platform::scene::SceneObject& knob = At(screen, "Panel/SwitchRow/Toggle/Knob");
  // The knob's place while off is kept as the reference for the later comparison, so no coordinate
  // is written into the test.
  const float off = knob.rect().anchoredPosition.x;
  {
    const Shot shot(world.harness, "book_recommendation");
    ASSERT_TRUE(shot.Valid());
    EXPECT_EQ(Text(screen, "Panel/Tips"), "New chapters are on the way. Turn on reminders to hear about them.");
    ExpectText(shot, At(screen, "Panel/Tips"), screen, 0x6B6680, "the tip");
    for (const char* cover : {"Panel/Book1/Cover", "Panel/Book2/Cover", "Panel/Book3/Cover"})
      EXPECT_GT(shot.Colours(At(screen, cover), screen), 30U) << cover << ": a cover picture in its cell";
    EXPECT_TRUE(At(screen, "Panel/SwitchRow").activeInHierarchy()) << "a book being released offers the switch";
    EXPECT_GT(shot.Colours(At(screen, "Panel/SwitchRow/Icon"), screen), 3U) << "the bell";
    EXPECT_FALSE(page()->Switch()->isOn());
  }
  page()->Switch()->setIsOn(true);
  // Setting the toggle changes the reader's side at once. This waits for the page's record of the
  // server's state, and the frames after it give the knob time to slide.
  ASSERT_TRUE(world.harness.RunUntil([&] { return page()->ServerNotificationSwitch(); }));
  world.harness.RunFrames(30);
  // Asks for the subscription to book 1 apart from the page, so a switch that merely looks on
  // would not pass.
  EXPECT_TRUE(world.Subscribed(1));
  EXPECT_GT(knob.rect().anchoredPosition.x, off) << "the knob moved to the on side";
  const Shot on(world.harness, "book_recommendation_on");
  EXPECT_GT(on.Colours(At(screen, "Panel/SwitchRow/Toggle"), screen), 3U);
  page()->Close();
}

}  // namespace
