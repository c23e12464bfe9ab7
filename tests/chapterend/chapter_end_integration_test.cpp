// The pages after a chapter in the assembled reader against the local server: the chapter
// reward with its one-time video reward, the next chapter one tap away, the book-finished page
// with the server's recommendations after a book's last chapter, the update subscription and a
// crowdfunding pledge kept on the server, and reading settings that outlive a restart.
#include "ChapterEndWorld.h"
#include "services/CommonRewardsForm.h"

#include "player/BagComponent.h"
#include "player/LaunchServices.h"
#include "reading/BookDetailsSelectCastUIForm.h"
#include "server/Catalogue.h"
#include "ui/DialogForms.h"

#include "platform/patch/PatchRuntime.h"

#include "player/PlayerComponent.h"
#include "services/AdsSDKManager.h"
#include "platform/ads/AdNetwork.h"
#include "ui/EnhanceScrollView.h"

#include "platform/widgets/Toggle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>

namespace {

using chapterend_test::ChapterEndWorld;
using Quorvel::UIFormId;

TEST(ChapterEndIntegrationTest, TheLastChapterOfABookEndsOnTheBookFinishedPageWithRecommendations) {
  ChapterEndWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(2);
  const std::int64_t stars = world.ServerPlayer().stars;
  ASSERT_TRUE(world.EnterChapter(2, 2004));

  // First the chapter's reward: the stars of a first finish, with the video that doubles them.
  ASSERT_TRUE(world.ReadToPage(UIFormId::ChapterEndForm)) << world.harness.LogText();
  auto* reward = ChapterEndWorld::Page<Quorvel::ChapterEndForm>(UIFormId::ChapterEndForm);
  ASSERT_FALSE(reward->Params().AdsKey.empty());
  ASSERT_EQ(reward->Params().Rewards.size(), 1U);
  EXPECT_EQ(reward->Params().Rewards[0].RewardId, 1001);
  EXPECT_EQ(reward->Params().Rewards[0].Count, 5);
  EXPECT_EQ(world.ServerPlayer().stars, stars + 5);
  // A video of another placement is not this page's.
  if (platform::EventComponent* events = Quorvel::GameEntry::Event())
    events->FireNow(nullptr, platform::Ref<platform::GameEventArgs>(Quorvel::OnRewardAdStatusChangedEventArgs::Create(
                                 Quorvel::AdResultType::ReceivedReward, "EnterChapter", nullptr)));
  world.harness.RunFrames(30);
  EXPECT_TRUE(ChapterEndWorld::Open(UIFormId::ChapterEndForm));
  EXPECT_FALSE(ChapterEndWorld::Open(UIFormId::CommonRewardsForm));
  EXPECT_EQ(world.ServerPlayer().stars, stars + 5);
  // The video is watched to its end: the server, which saw it confirmed, grants the stars once
  // more; the rewards pop-up shows them in place of the page, and its OK lets the chain go on.
  platform::ads::AdNetwork::instance().setBehaviour(platform::ads::AdKind::Rewarded, platform::ads::AdBehaviour::Reward);
  world.harness.Server()->setAdSeconds(1.0);
  ASSERT_TRUE(world.harness.RunUntil([] { return Quorvel::AdsSDKManager::Instance()->CheckRewardAdIsReady(); }, 2000))
      << "a rewarded video loads";
  reward->OnWatchAdClick();
  const auto popup = [] { return ChapterEndWorld::Page<Quorvel::CommonRewardsForm>(UIFormId::CommonRewardsForm); };
  ASSERT_TRUE(world.harness.RunUntil([&] { return popup() != nullptr; }, 3000)) << world.harness.LogText();
  EXPECT_EQ(popup()->ActiveRewardItems().size(), 1U) << "the chapter's one reward, once more";
  EXPECT_FALSE(reward->object().find("Content")->activeSelf()) << "the page's content gives way to the pop-up";
  world.harness.RunFrames(20);
  popup()->OnClaimClick();
  ASSERT_TRUE(world.harness.RunUntil([] { return !ChapterEndWorld::Open(UIFormId::ChapterEndForm); }, 3000))
      << world.harness.LogText();
  ASSERT_TRUE(world.ReadToPage(UIFormId::BookFinishedRecommendForm)) << world.harness.LogText();
  EXPECT_EQ(world.ServerPlayer().stars, stars + 10);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Star(), stars + 10);

  auto* finished = ChapterEndWorld::Page<Quorvel::BookFinishedRecommendForm>(UIFormId::BookFinishedRecommendForm);
  ASSERT_TRUE(world.harness.RunUntil([&] { return !finished->RecommendBooks().empty(); })) << world.harness.LogText();
  // Books of the same category first, never the finished book itself.
  const auto& books = finished->RecommendBooks();
  EXPECT_EQ(books.size(), 6U);
  EXPECT_EQ(books.front().category(), "Romance");
  for (const auto& book : books) EXPECT_NE(book.book_id(), 2);
  EXPECT_EQ(finished->ShowBookItems().size(), books.size());
  EXPECT_EQ(finished->CenterIndex(), 0);
  finished->Carousel()->MoveNext();
  EXPECT_EQ(finished->CenterIndex(), 1);
  EXPECT_NE(world.harness.Current(), "ProcedureMenu") << "the page waits for the reader";

  // Quitting the page ends the book: home, without the book's details popping up again.
  finished->OnQuitClick();
  ASSERT_TRUE(world.WaitForHome());
  EXPECT_EQ(world.harness.RequestsTo("v1/book/get_book_chapter_end_info"), 1);

  // Reading the chapter again earns nothing more: no reward page, the video key is spent.
  ASSERT_TRUE(world.EnterChapter(2, 2004));
  ASSERT_TRUE(world.ReadToPage(UIFormId::BookFinishedRecommendForm)) << world.harness.LogText();
  EXPECT_EQ(world.ServerPlayer().stars, stars + 10);
  EXPECT_TRUE(world.Controller()->ChapterEndRecord()->video_key().empty());
  world.LeaveEndPages();
  ASSERT_TRUE(world.WaitForHome());
}

TEST(ChapterEndIntegrationTest, AfterAChapterTheNextOneIsOneTapAway) {
  ChapterEndWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1004));
  ASSERT_TRUE(world.ReadToPage(UIFormId::NextChapterForm)) << world.harness.LogText();
  auto* next = ChapterEndWorld::Page<Quorvel::NextChapterForm>(UIFormId::NextChapterForm);
  const Proto::SCBookPoint& point = *next->Params().NextChapterData;
  EXPECT_EQ(point.chapter_id(), 1005);
  EXPECT_EQ(point.chapter_desc(), "Ada writes back.") << point.chapter_desc();

  // On the shelf and off again: the count comes from the server.
  next->OnLikeClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return next->Params().NextChapterData->is_collection(); }));
  EXPECT_EQ(next->Params().NextChapterData->collection_count(), 1);

  // The next chapter is priced: the tap runs the book's entry rules, the server takes its
  // tickets once and the chapter opens.
  EXPECT_TRUE(Quorvel::NextChapterForm::ShowsTicketCost(point));
  const std::int64_t ticketsBefore = world.ServerPlayer().tickets;
  next->OnNextChapterClick();
  ASSERT_TRUE(world.harness.RunUntil([&] {
    return world.Controller() != nullptr && world.Controller()->IsStartGame() &&
           Quorvel::GameEntry::BookData()->CurrentChapterId() == 1005;
  })) << world.harness.LogText();
  EXPECT_EQ(world.ServerPlayer().tickets, ticketsBefore - point.chapter_price());
  // It is the book's last chapter: read on to the book-finished page and quit it for home.
  ASSERT_TRUE(world.ReadToPage(UIFormId::BookFinishedRecommendForm)) << world.harness.LogText();
  ChapterEndWorld::Page<Quorvel::BookFinishedRecommendForm>(UIFormId::BookFinishedRecommendForm)->OnQuitClick();
  ASSERT_TRUE(world.WaitForHome()) << world.harness.LogText();

  // A free next chapter is entered at once from the page.
  ASSERT_TRUE(world.EnterChapter(1, 1002));
  ASSERT_TRUE(world.ReadToChoice());
  world.Choose(0);
  ASSERT_TRUE(world.ReadToPage(UIFormId::NextChapterForm)) << world.harness.LogText();
  next = ChapterEndWorld::Page<Quorvel::NextChapterForm>(UIFormId::NextChapterForm);
  ASSERT_EQ(next->Params().NextChapterData->chapter_id(), 1003);
  ASSERT_FALSE(Quorvel::NextChapterForm::ShowsTicketCost(*next->Params().NextChapterData));
  next->OnNextChapterClick();
  next->OnNextChapterClick();  // a second tap enters nothing twice
  ASSERT_TRUE(world.harness.RunUntil([&] {
    return world.Controller() != nullptr && world.Controller()->IsStartGame() &&
           Quorvel::GameEntry::BookData()->CurrentChapterId() == 1003;
  })) << world.harness.LogText();
  EXPECT_FALSE(ChapterEndWorld::Open(UIFormId::NextChapterForm));
}

// The next-chapter button answers again however the entry ended without a result: the ticket or
// day-pass dialog closed, the review download declined, or a review answer the rules do not list.
TEST(ChapterEndIntegrationTest, TheNextChapterButtonAnswersAgainAfterEveryWayOutOfTheEntry) {
  ChapterEndWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1004));
  ASSERT_TRUE(world.ReadToPage(UIFormId::NextChapterForm)) << world.harness.LogText();
  auto* next = ChapterEndWorld::Page<Quorvel::NextChapterForm>(UIFormId::NextChapterForm);
  ASSERT_EQ(next->Params().NextChapterData->chapter_id(), 1005);
  const auto dialog = [] {
    return dynamic_cast<Quorvel::CommonDialogForm*>(
        Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), UIFormId::CommonDialogForm));
  };

  // A store-review build on an Apple player: after the purchase the chapter's material is asked
  // for, and its download offered.
  platform::patch::PatchRuntime runtime("");
  runtime.forcePlatform(platform::patch::RuntimePlatform::IPhone);
  Quorvel::LaunchServices& services = Quorvel::LaunchServices::Current();
  services.PatchRuntime = [&runtime]() -> platform::patch::PatchRuntime& { return runtime; };
  services.IsPhonePlatform = [] { return false; };
  Quorvel::GameEntry::Player()->VersionData().InRewiew = true;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first tap" : "the tap after the download was declined");
    const int asked = world.harness.RequestsTo("v1/material/chapter");
    next->OnNextChapterClick();
    ASSERT_TRUE(world.harness.RunUntil([&] { return dialog() != nullptr; }, 2000)) << "the button did nothing";
    EXPECT_EQ(world.harness.RequestsTo("v1/material/chapter"), asked + 1);
    dialog()->OnCancelButtonClick();
    world.harness.RunFrames(10);
    EXPECT_TRUE(ChapterEndWorld::Open(UIFormId::NextChapterForm));
  }
  // An answer the rules do not list ends the entry with nothing shown.
  world.harness.Control("faults", {{"path", "v1/material/chapter"}, {"kind", "result"}, {"result", 12}});
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first tap" : "the tap after the unlisted answer");
    const int asked = world.harness.RequestsTo("v1/material/chapter");
    next->OnNextChapterClick();
    ASSERT_TRUE(world.harness.RunUntil([&] { return world.harness.RequestsTo("v1/material/chapter") > asked; }, 2000))
        << "the button did nothing";
    world.harness.RunFrames(30);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(ChapterEndWorld::Open(UIFormId::NextChapterForm));
  }
  world.harness.Control("faults/clear", nlohmann::json::object());
  Quorvel::GameEntry::Player()->VersionData().InRewiew = false;
  runtime.forcePlatform(platform::patch::RuntimePlatform::Desktop);

  // A day-pass card for the book: the reader chooses between it and a ticket, or closes the
  // choice.
  const std::int64_t now = std::time(nullptr);
  world.harness.Server()->withTransaction([&](server::Database& db) {
    server::store::grantProp(db, world.PlayerId(), server::catalogue::kDayPassCard, 0, now - 60, now + 7 * 86400, now);
  });
  bool refreshed = false;
  Quorvel::GameEntry::Bag()->InitBagList([&](bool) { refreshed = true; }, false);
  ASSERT_TRUE(world.harness.RunUntil([&] { return refreshed; }, 2000));
  const auto choice = [] {
    auto* form = dynamic_cast<Quorvel::BookDetailsSelectCastUIForm*>(
        Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), UIFormId::BookDetailsSelectCastUIForm));
    return form != nullptr && !form->IsClosed() ? form : nullptr;
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first tap" : "the tap after the choice was closed");
    next->OnNextChapterClick();
    ASSERT_TRUE(world.harness.RunUntil([&] { return choice() != nullptr; }, 2000)) << "the button did nothing";
    choice()->OnCloseClick();
    ASSERT_TRUE(world.harness.RunUntil([&] { return choice() == nullptr; }, 200));
    EXPECT_TRUE(ChapterEndWorld::Open(UIFormId::NextChapterForm));
  }
  // At last a ticket: the chapter opens.
  next->OnNextChapterClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return choice() != nullptr; }, 2000));
  choice()->OnTicketClick();
  ASSERT_TRUE(world.harness.RunUntil([&] {
    return world.Controller() != nullptr && world.Controller()->IsStartGame() &&
           Quorvel::GameEntry::BookData()->CurrentChapterId() == 1005;
  })) << world.harness.LogText();
}

TEST(ChapterEndIntegrationTest, TheUpdateSwitchAndAPledgeAreKeptOnTheServer) {
  ChapterEndWorld world;
  ASSERT_TRUE(world.StartAtHome());
  using Quorvel::BookRecommendationForm;
  ASSERT_TRUE(BookRecommendationForm::OpenForm(1, true).has_value());
  const auto page = [] { return ChapterEndWorld::Page<BookRecommendationForm>(UIFormId::BookRecommendationForm); };
  ASSERT_TRUE(world.harness.RunUntil([&] { return page() != nullptr && world.harness.RequestsTo("v1/book/get_book_chapter_end_info") == 1; }));
  world.harness.RunFrames(20);
  EXPECT_FALSE(page()->ServerNotificationSwitch());
  page()->Switch()->setIsOn(true);
  ASSERT_TRUE(world.harness.RunUntil([&] { return page()->ServerNotificationSwitch(); }));
  EXPECT_TRUE(world.Subscribed(1));
  EXPECT_TRUE(page()->Switch()->isOn());
  // A new page reads the state back from the server; switching off unsubscribes.
  ASSERT_TRUE(BookRecommendationForm::OpenForm(1, true).has_value());
  ASSERT_TRUE(world.harness.RunUntil([&] { return page() != nullptr && page()->ServerNotificationSwitch(); }));
  page()->Switch()->setIsOn(false);
  ASSERT_TRUE(world.harness.RunUntil([&] { return !page()->ServerNotificationSwitch(); }));
  EXPECT_FALSE(world.Subscribed(1));
  EXPECT_EQ(world.harness.RequestsTo("v1/book/subscribe_book_update"), 1);
  EXPECT_EQ(world.harness.RequestsTo("v1/book/unsubscribe_book_update"), 1);
  page()->Close();

  // A pledge to book 3's crowdfunding: charged once on the server, refused a second time.
  world.SetServerDiamonds(50);
  Quorvel::GameEntry::Player()->BagInfoData().SetDiamond(50);
  int supported = 0;
  ASSERT_TRUE(Quorvel::RaiseForm::OpenForm(3, "Static Hearts", [&] { ++supported; }, nullptr).has_value());
  const auto raise = [] { return ChapterEndWorld::Page<Quorvel::RaiseForm>(UIFormId::RaiseForm); };
  ASSERT_TRUE(world.harness.RunUntil([&] { return raise() != nullptr && raise()->Info().has_value(); })) << world.harness.LogText();
  EXPECT_EQ(raise()->Info()->cf_info().supported_diamonds(), 230);
  EXPECT_EQ(raise()->Info()->user_is_supported(), 0);
  EXPECT_TRUE(raise()->SupportEnabled());
  EXPECT_TRUE(raise()->CountingDown());
  raise()->OnSupportClick();
  ASSERT_TRUE(world.harness.RunUntil([] { return ChapterEndWorld::Open(UIFormId::RaiseSupportConfirmForm); }));
  ChapterEndWorld::Page<Quorvel::RaiseSupportConfirmForm>(UIFormId::RaiseSupportConfirmForm)->OnSupportClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return raise()->Info()->user_is_supported() == 1; })) << world.harness.LogText();
  EXPECT_EQ(supported, 1);
  EXPECT_EQ(world.ServerPlayer().diamonds, 30);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), 30);
  ASSERT_TRUE(world.Pledge(3).has_value());
  EXPECT_EQ(world.Pledge(3)->diamonds, 20);
  EXPECT_EQ(raise()->Info()->cf_info().supported_diamonds(), 250);
  EXPECT_EQ(raise()->Info()->cf_info().supported_users_count(), 12);
  EXPECT_FALSE(raise()->SupportEnabled());
  raise()->Support(true);  // already supported: the server refuses and nothing is charged
  world.harness.RunFrames(60);
  EXPECT_EQ(world.ServerPlayer().diamonds, 30);
  EXPECT_EQ(world.harness.RequestsTo("v1/crowd_funding/support"), 2);
  Quorvel::CommonDialogForm* retry = dynamic_cast<Quorvel::CommonDialogForm*>(
      Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), UIFormId::CommonDialogForm));
  ASSERT_NE(retry, nullptr) << "a refused pledge offers to try again";
  retry->OnCancelButtonClick();
  raise()->ClickClose();
  world.harness.RunFrames(20);
}

TEST(ChapterEndIntegrationTest, ReadingSettingsSurviveARestartAndAShareIsReportedOnceOnSuccess) {
  ChapterEndWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1004));
  world.Controller()->OpenSettings();
  const auto settings = [] { return ChapterEndWorld::Page<Quorvel::GameSceneSettingForm>(UIFormId::GameSceneSettingForm); };
  ASSERT_TRUE(world.harness.RunUntil([&] { return settings() != nullptr; }));
  world.harness.RunFrames(30);
  ASSERT_TRUE(settings()->MusicToggle()->isOn());
  // High quality on, then music off: both off, and high quality cannot be switched.
  settings()->HqToggle()->setIsOn(true);
  EXPECT_TRUE(Quorvel::GameEntry::Player()->Settings().MusicHQ());
  settings()->MusicToggle()->setIsOn(false);
  EXPECT_FALSE(settings()->HqToggle()->isOn());
  EXPECT_FALSE(settings()->HqToggle()->interactable());
  EXPECT_FALSE(Quorvel::GameEntry::Player()->Settings().MusicHQ());
  settings()->SoundToggle()->setIsOn(false);

  // Share: the picture lies in the data folder, readable by the user only, without the dialog.
  const std::string picture = Quorvel::GameSceneSettingForm::ScreenshotPath();
  const int reports = world.harness.RequestsTo("v1/achieve/report");
  settings()->OnShareClick();
  EXPECT_FALSE(dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm())->object().activeSelf()) << "the overlay stays out of the picture";
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.harness.RequestsTo("v1/achieve/report") > reports; }, 600))
      << world.harness.LogText();
  EXPECT_TRUE(dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm())->object().activeSelf());
  struct stat info {};
  ASSERT_EQ(::stat(picture.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600U);
  EXPECT_GT(info.st_size, 1000);
  // Back in the foreground after the share sheet: reported once only.
  Quorvel::GameEntry::Base()->pause();
  Quorvel::GameEntry::Base()->resume();
  world.harness.RunFrames(60);
  EXPECT_EQ(world.harness.RequestsTo("v1/achieve/report"), reports + 1);
  settings()->Close();
  world.harness.RunFrames(20);

  world.KillAndStartAgain();
  ASSERT_TRUE(world.WaitForHome());
  Quorvel::PlayerComponent::SettingsInfo& kept = Quorvel::GameEntry::Player()->Settings();
  EXPECT_FALSE(kept.Music());
  EXPECT_FALSE(kept.MusicHQ());
  EXPECT_FALSE(kept.Sound());
  ASSERT_TRUE(world.EnterChapter(1, 1004));
  world.Controller()->OpenSettings();
  ASSERT_TRUE(world.harness.RunUntil([&] { return settings() != nullptr; }));
  EXPECT_FALSE(settings()->MusicToggle()->isOn());
  EXPECT_FALSE(settings()->SoundToggle()->isOn());
  EXPECT_FALSE(settings()->HqToggle()->interactable());
}

}  // namespace
