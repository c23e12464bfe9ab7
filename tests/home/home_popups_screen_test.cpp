// The home screen's own pop-ups and pages in the assembled reader against the local server: the
// sign-in reminder from the pop-up queue, the link of the push message the reader was opened
// from, the rating guide, the single-book page with its carousel, and the web route.
#include "HomeTestSupport.h"

#include "home/GuideUserRatingUIForm.h"
#include "home/HomePopWindowManager.h"
#include "home/HomeServices.h"
#include "home/SingleDiscoverManager.h"
#include "home/ViewpagerManager.h"
#include "player/PlayerComponent.h"
#include "services/FirebaseSdkManager.h"
#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"
#include "ui/WebUtility.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/Constant.h"

#include "platform/framework/Procedure.h"

#include "platform/scene/Image.h"

#include "reading/ChapterDescForm.h"

#include "BuildSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace {

using Quorvel::GameEntry;
using hometest::ReaderHarness;

// Settings the reader finds when it starts.
void WriteSettings(ReaderHarness& harness, const nlohmann::json& values) {
  std::filesystem::create_directories(harness.DataPath());
  std::ofstream(harness.DataPath() / "settings.json") << values.dump();
}

Quorvel::CommonDialogForm* Dialog() {
  return dynamic_cast<Quorvel::CommonDialogForm*>(
      Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::CommonDialogForm));
}

std::string DialogMessage() {
  Quorvel::CommonDialogForm* dialog = Dialog();
  Quorvel::ILabelWidget* label = dialog != nullptr ? Quorvel::FormWidgets::FindLabel(dialog->object(), "Panel/Message") : nullptr;
  return label != nullptr ? label->GetText() : std::string();
}

TEST(HomePopUps, TheSignInReminderComesUpOnceOnTheHomeScreen) {
  hometest::Shots shots;
  ReaderHarness harness;
  WriteSettings(harness, {{"Tip.NeedTipLogin", true}});
  ASSERT_TRUE(harness.Start());
  ASSERT_TRUE(harness.RunUntil([&] { return hometest::HomeShown(harness); })) << harness.LogText();
  ASSERT_TRUE(harness.RunUntil([] { return Dialog() != nullptr; }, 600)) << harness.LogText();
  EXPECT_EQ(DialogMessage(), "Sign in to keep your progress safe");
  EXPECT_FALSE(GameEntry::Player()->FrameworkSettings().hasKey("Tip.NeedTipLogin"));
  // The 7-day login item came first: its form is not part of this build, so it showed nothing
  // and did not mark the day.
  EXPECT_FALSE(GameEntry::Player()->HasSetting("ShowDAliyTaskWindow"));
  harness.RunFrames(40);
  shots.Take(harness, "popup_sign_in_reminder");
  Dialog()->OnCancelButtonClick();
  ASSERT_TRUE(harness.RunUntil([] { return Dialog() == nullptr; }, 200));
  harness.RunFrames(30);
  EXPECT_EQ(Dialog(), nullptr) << "the reminder comes once";
}

// The book's details page opens with the server's answer; its play button starts the chapter.
bool PlayFromDetails(ReaderHarness& harness) {
  Quorvel::ChapterDescForm* details = nullptr;
  const bool shown = harness.RunUntil([&] {
    details = dynamic_cast<Quorvel::ChapterDescForm*>(
        Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::ChapterDescForm));
    return details != nullptr && details->DisplayData() != nullptr;
  }, 2000);
  if (!shown) return false;
  details->OnPlayButtonClick();
  return true;
}

TEST(HomePopUps, ThePushLinkTheReaderWasOpenedFromOpensItsBooksPage) {
  Quorvel::FirebaseSdkManager::Instance()->ResetForTests();
  Quorvel::FirebaseSdkManager::Instance()->SetLaunchNotification({true, {{"href", "ruvo://readbook?book_id=1"}}});
  hometest::Shots shots;
  ReaderHarness harness;
  ASSERT_TRUE(harness.Start());
  ASSERT_TRUE(PlayFromDetails(harness)) << harness.LogText();
  ASSERT_TRUE(harness.RunUntil([&] {
    const auto entered = harness.Entered();
    return std::find(entered.begin(), entered.end(), "ProcedureLoadResource") != entered.end();
  })) << harness.LogText();
  EXPECT_EQ(Quorvel::FirebaseSdkManager::Instance()->LastNotification(), nullptr);
  // The chapter loading takes book 1 at its first chapter.
  platform::ProcedureOwner& owner = harness.Reader().Procedures()->owner();
  EXPECT_EQ(owner.GetInt(Quorvel::Constant::ProcedureData::CurrentStoryId, -1), 1);
  EXPECT_EQ(owner.GetInt(Quorvel::Constant::ProcedureData::CurrentChapterId, -1), 1001);
}

// Links built on the two dynamic-link prefixes, as another reader shares them, open where they
// point when the reader is opened from them.
TEST(HomePopUps, DynamicLinksTheReaderWasOpenedWithOpenTheBookOrTheInvitation) {
  struct Case {
    std::string link;
    Quorvel::UIFormId opens;
  };
  const Case cases[] = {
      {std::string(Quorvel::Constant::Message::DynamicLink_BookKey) + "?book=1", Quorvel::UIFormId::ChapterDescForm},
      {std::string(Quorvel::Constant::Message::DynamicLink_InviteKey) + "?code=K7Q2M9XB&platform=Linux",
       Quorvel::UIFormId::InviteFriendsForm},
  };
  EXPECT_EQ(Quorvel::Constant::Message::DynamicLink_BookKey, "http://dynamic_link/readbook");
  EXPECT_EQ(Quorvel::Constant::Message::DynamicLink_InviteKey, "http://dynamic_link/invite");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    Quorvel::FirebaseSdkManager::Instance()->ResetForTests();
    ReaderHarness::Settings settings;
    settings.DynamicLink = c.link;
    ReaderHarness harness(settings);
    ASSERT_TRUE(harness.Start());
    ASSERT_TRUE(harness.RunUntil([&] { return hometest::HomeShown(harness); })) << harness.LogText();
    EXPECT_TRUE(harness.RunUntil([&] {
      return Quorvel::UIExtension::GetUIForm(GameEntry::UI(), c.opens) != nullptr;
    }, 1200)) << harness.LogText();
  }
}

TEST(HomePopUps, TheRatingGuideAsksUntilTheReaderRates) {
  hometest::Shots shots;
  ReaderHarness harness;
  ASSERT_TRUE(harness.Start());
  ASSERT_TRUE(harness.RunUntil([&] { return hometest::HomeShown(harness); })) << harness.LogText();
  using Quorvel::GuideUserRatingUIForm;
  EXPECT_TRUE(GuideUserRatingUIForm::IsDue(1005));
  EXPECT_FALSE(GuideUserRatingUIForm::IsDue(1006));
  int closed = 0;
  const auto guide = [] {
    return dynamic_cast<GuideUserRatingUIForm*>(
        Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::GuideUserRatingUIForm));
  };
  // Closed without rating: the guide stays due, the chapter-end flow goes on.
  ASSERT_TRUE(GuideUserRatingUIForm::Open([&] { ++closed; }).has_value());
  ASSERT_TRUE(harness.RunUntil([&] { return guide() != nullptr; }));
  harness.RunFrames(40);
  shots.Take(harness, "rating_guide");
  guide()->OnCloseClick();
  ASSERT_TRUE(harness.RunUntil([&] { return guide() == nullptr; }));
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(GuideUserRatingUIForm::IsDue(2010));
  // Rated: the store's page opens (on the desktop, the reader's download page), and the guide
  // never comes again on this device.
  std::vector<std::string> opened;
  Quorvel::HomeServices services = Quorvel::HomeServices::Current();
  services.OpenUrl = [&](const std::string& url) { opened.push_back(url); };
  Quorvel::HomeServices::Install(services);
  ASSERT_TRUE(GuideUserRatingUIForm::Open([&] { ++closed; }).has_value());
  ASSERT_TRUE(harness.RunUntil([&] { return guide() != nullptr; }));
  guide()->OnGotoCommentClick();
  ASSERT_TRUE(harness.RunUntil([&] { return guide() == nullptr; }));
  EXPECT_EQ(closed, 2);
  const Quorvel::BuildInfo* info = GameEntry::BuiltinData()->GetBuildInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{info->StandaloneAppUrl});
  EXPECT_FALSE(GuideUserRatingUIForm::IsDue(3001));
  // Without a callback it just closes.
  ASSERT_TRUE(GuideUserRatingUIForm::Open(nullptr).has_value());
  ASSERT_TRUE(harness.RunUntil([&] { return guide() != nullptr; }));
  guide()->OnCloseClick();
  ASSERT_TRUE(harness.RunUntil([&] { return guide() == nullptr; }));
  EXPECT_EQ(closed, 2);
}

TEST(HomePopUps, WebLinksGetTheEnvelopeOnlyOnTheApplicationsOwnHosts) {
  ReaderHarness harness;
  ASSERT_TRUE(harness.Start());
  ASSERT_TRUE(harness.RunUntil([&] { return hometest::HomeShown(harness); })) << harness.LogText();
  std::vector<std::string> opened;
  Quorvel::HomeServices services;
  services.OpenUrl = [&](const std::string& url) { opened.push_back(url); };
  Quorvel::HomeServices::Install(std::move(services));
  Quorvel::HomePopWindowManager* router = Quorvel::HomePopWindowManager::Instance();
  const auto link = [](const std::string& url) {
    return "ruvo://inner_web?url=" + Quorvel::WebUtility::EscapeString(url);
  };
  ASSERT_TRUE(router->JumpPageByUrl(link("https://WWW.Quorvel.app/help?topic=1")));
  ASSERT_TRUE(router->JumpPageByUrl(link("https://example.org/help")));
  ASSERT_EQ(opened.size(), 2U);
  const std::string token = GameEntry::Player()->ServerUserToken();
  ASSERT_FALSE(token.empty());
  EXPECT_TRUE(opened[0].starts_with("https://WWW.Quorvel.app/help?topic=1&ver=")) << opened[0];
  EXPECT_NE(opened[0].find("&mch_id=Android&device_id="), std::string::npos) << opened[0];
  EXPECT_NE(opened[0].find("&i18n=En&channel=GooglePlay&auth_id="), std::string::npos) << opened[0];
  EXPECT_EQ(opened[1], "https://example.org/help") << "no envelope, no token for another host";
  EXPECT_EQ(opened[1].find(token), std::string::npos);
}

TEST(SingleBookPage, ShowsTheOneBookWithACarouselThatAdvancesByItself) {
  if (!platform::generated::kDebuggable) GTEST_SKIP() << "single-book mode is a switch of the QA tools, which only a debuggable build has";
  hometest::Shots shots;
  ReaderHarness harness;
  WriteSettings(harness, {{"FirstBookMode", true}});
  ASSERT_TRUE(harness.Start());
  ASSERT_TRUE(harness.RunUntil([&] { return hometest::HomeShown(harness); })) << harness.LogText();
  Quorvel::SingleDiscoverManager* page = nullptr;
  ASSERT_TRUE(harness.RunUntil([&] {
    Quorvel::MainForm* home = Quorvel::MainForm::Instance();
    if (home == nullptr) return false;
    const auto pages = home->object().getComponentsInChildren<Quorvel::SingleDiscoverManager>();
    page = pages.empty() ? nullptr : pages.front();
    return page != nullptr && page->Carousel() != nullptr && page->Carousel()->Pages().size() == 3;
  })) << harness.LogText();
  Quorvel::ViewpagerManager* carousel = page->Carousel();
  harness.RunFrames(5);
  const platform::render::Frame* first = shots.Take(harness, "single_book_page");
  ASSERT_NE(first, nullptr);
  // The first carousel picture is drawn where the carousel sits (a gradient, not one colour).
  std::set<std::uint32_t> colours;
  const float sx = static_cast<float>(first->width()) / 750.0F;
  const float sy = static_cast<float>(first->height()) / 1624.0F;
  for (int x = 60; x < 690; x += 20) colours.insert(first->pixel(static_cast<int>(x * sx), static_cast<int>(420 * sy)));
  EXPECT_GT(colours.size(), 10U);
  // It rests five seconds after each move, then moves one page to the left in 0.75 s.
  ASSERT_TRUE(harness.RunUntil([&] { return carousel->IsMoving(); }, 600));
  ASSERT_TRUE(harness.RunUntil([&] { return !carousel->IsMoving(); }, 120));
  const float rest = carousel->TotalMovePos();
  EXPECT_NEAR(std::remainder(rest, 750.0F), 0.0F, 0.01F);
  harness.RunFrames(static_cast<std::uint64_t>(60 * 4.8));
  EXPECT_FLOAT_EQ(carousel->TotalMovePos(), rest);
  ASSERT_TRUE(harness.RunUntil([&] { return carousel->TotalMovePos() < rest - 1.0F; }, 30));
  ASSERT_TRUE(harness.RunUntil([&] { return !carousel->IsMoving(); }, 120));
  EXPECT_NEAR(carousel->TotalMovePos(), rest - 750.0F, 0.01F);
  // Every page stays within half the strip of the centre.
  for (platform::scene::SceneObject* pagePicture : carousel->Pages())
    EXPECT_LE(std::fabs(pagePicture->rect().anchoredPosition.x), 1125.0F);
  harness.RunFrames(2);
  shots.Take(harness, "single_book_page_second_picture");
  // The book button opens the one book's details page (the sample library has no such book:
  // the page asks the server and offers to try again).
  page->OnClick();
  ASSERT_TRUE(harness.RunUntil([&] {
    auto* details = dynamic_cast<Quorvel::ChapterDescForm*>(
        Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::ChapterDescForm));
    return details != nullptr && details->BookId() == 10001;
  }, 600)) << harness.LogText();
}

}  // namespace
