// Every label of the screens whose texts the code fills at run time (names looked up by id,
// dictionary texts with counts, prices, dates and names put in) fits its box in every language
// the package offers: the screens are opened in the assembled reader against the local server,
// with a bag, balances and cards to show, and each shown label is measured as the layout fit test
// measures it (a pill-shaped button's label keeps to one line). Set
// QUORVEL_KEEP_SCREENSHOTS=DIR to keep a picture of each screen per language.
#include "startup/LabelMisfit.h"
#include "wheel/WheelWorld.h"

#include "account/AboutUIForm.h"
#include "account/CardLibraryForms.h"
#include "account/ClearCacheForm.h"
#include "account/EditProfileUIForm.h"
#include "account/FeedbackUIForm.h"
#include "account/LoginUIForm.h"
#include "account/SettingForm.h"
#include "account/StoreForm.h"
#include "account/SubscriptionForm.h"
#include "activities/AchievementForm.h"
#include "activities/ActivityComponent.h"
#include "activities/ActivityPages.h"
#include "activities/ContinuousSigninForm.h"
#include "activities/DailyRewardForms.h"
#include "activities/DiamondCardForms.h"
#include "activities/DiamondExchangeForm.h"
#include "activities/HomeRewardTaskPage.h"
#include "activities/MonthCheckInForm.h"
#include "activities/PiggyBankForm.h"
#include "activities/ReadTreasureForm.h"
#include "activities/UnpackBoxForm.h"
#include "home/MainForm.h"
#include "player/PlayerComponent.h"
#include "reading/ChapterDescForm.h"

#include "platform/framework/Localization.h"
#include "platform/scene/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using chapterend_test::Shot;
using Quorvel::GameEntry;
using Quorvel::HomePageType;
using Quorvel::UIFormId;
using wheel_test::WheelWorld;

// The languages of the package: one folder each under assets/localization.
std::vector<platform::Language> OfferedLanguages() {
  std::vector<std::string> names;
  for (const auto& folder : fs::directory_iterator(startup_test::sourceDir() / "assets" / "localization"))
    if (fs::exists(folder.path() / "dictionaries" / "Default.xml")) names.push_back(folder.path().filename().string());
  std::sort(names.begin(), names.end());
  std::vector<platform::Language> languages;
  for (std::string name : names) {
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    const auto language = platform::languageFromName(name);
    EXPECT_TRUE(language.has_value()) << name;
    if (language) languages.push_back(*language);
  }
  return languages;
}

std::set<int> OpenSerials() {
  std::set<int> serials;
  for (platform::UIForm* form : GameEntry::UI()->getAllLoadedUIForms()) serials.insert(form->serialId());
  for (int loading : GameEntry::UI()->getAllLoadingUIFormSerialIds()) serials.insert(loading);
  return serials;
}

void CloseAllBut(const std::set<int>& keep) {
  platform::UIComponent* ui = GameEntry::UI();
  for (int loading : ui->getAllLoadingUIFormSerialIds())
    if (!keep.contains(loading)) ui->closeUIForm(loading);
  for (platform::UIForm* form : ui->getAllLoadedUIForms())
    if (!keep.contains(form->serialId())) ui->closeUIForm(*form);
}

// A screen of the table: how it is reached from the home screen. A home page is checked on the
// home form; anything else on the forms it opened.
struct Screen {
  const char* name;
  std::function<void(WheelWorld&)> open;
  bool homePage = false;
};

void Page(HomePageType page) { Quorvel::MainForm::Instance()->Host()->OpenPage(page, {}); }

const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"discover", [](WheelWorld&) { Page(HomePageType::DiscoverItem); }, true},
      {"categories", [](WheelWorld&) { Page(HomePageType::CategoryItem); }, true},
      {"reward_tasks", [](WheelWorld&) { Page(HomePageType::Reward); }, true},
      // The events of the reward tab: a row per activity, with its reward and its button.
      {"reward_events",
       [](WheelWorld& world) {
         Page(HomePageType::Reward);
         world.harness.RunFrames(60);
         platform::scene::SceneObject* header = Quorvel::MainForm::Instance()->object().findDeep("Headers");
         ASSERT_NE(header, nullptr);
         ASSERT_NE(header->find("Event"), nullptr);
         world.Tap(*header->find("Event"));
       },
       true},
      {"messages", [](WheelWorld&) { Page(HomePageType::MessageItem); }, true},
      // The Me page of a guest: the sign-in button and the free-diamond banner.
      {"me", [](WheelWorld&) { Page(HomePageType::ProfileItem); }, true},
      {"side_menu", [](WheelWorld&) { Quorvel::UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::HomeSettingsUIForm); }},
      {"store", [](WheelWorld&) { Quorvel::StoreForm::OpenForm(Quorvel::StoreFormParams(Quorvel::StoreType::Diamond, "store")); }},
      {"subscription",
       [](WheelWorld&) { Quorvel::SubscriptionForm::OpenForm(nullptr, Quorvel::SubscriptionPageSource::shops); }},
      {"activity_list", [](WheelWorld&) { Quorvel::ActivityListForm::OpenForm(); }},
      {"bag", [](WheelWorld&) { Quorvel::BagForm::OpenForm(); }},
      {"day_pass", [](WheelWorld&) { Quorvel::SelectDayPassForm::OpenForm({1, {}}); }},
      {"card_library", [](WheelWorld&) { Quorvel::CardLibraryUIForm::Open(1); }},
      {"diamond_card", [](WheelWorld&) { Quorvel::DiamondCardForm::OpenForm(false); }},
      {"diamond_card_claim", [](WheelWorld&) { Quorvel::DiamondCardDailyClaimForm::OpenForm(50, false); }},
      {"diamond_exchange", [](WheelWorld&) { Quorvel::DiamondExchangeForm::OpenForm(); }},
      {"rewards_popup",
       [](WheelWorld&) {
         std::vector<Quorvel::RewardItemParams*> rewards{Quorvel::RewardItemParams::Create(1002, 50),
                                                         Quorvel::RewardItemParams::Create(1001, 50),
                                                         Quorvel::RewardItemParams::Create(20001, 1),
                                                         Quorvel::RewardItemParams::Create(20005, 1)};
         Quorvel::CommonRewardsForm::OpenForm(Quorvel::CommonRewardsParams::CreateWithExRewardButton(std::move(rewards), [](float) {}));
       }},
      {"wheel", [](WheelWorld&) { Quorvel::FortuneWheelForm::OpenForm(false); }},
      {"wheel_records", [](WheelWorld&) { Quorvel::WheelRulesForm::OpenForm(false, true); }},
      {"invite", [](WheelWorld&) { Quorvel::InviteFriendsForm::Open(); }},
      {"month_check_in", [](WheelWorld&) { Quorvel::MonthCheckInForm::OpenForm(nullptr, false); }},
      {"seven_day_login", [](WheelWorld&) { Quorvel::SevenDayLoginActivityUIForm::OpenForm(); }},
      {"sign_in_days", [](WheelWorld&) { Quorvel::ContinuousSigninForm::Open(Quorvel::ContinuousSigninPage::AllDays); }},
      {"sign_in_week", [](WheelWorld&) { Quorvel::ContinuousSigninForm::Open(Quorvel::ContinuousSigninPage::SevenDays); }},
      {"daily_login_reward",
       [](WheelWorld&) {
         Quorvel::ActivityComponent* activities = GameEntry::Activity();
         const auto login = activities->GetActivity(10009);
         const auto row = activities->GetActivityProgress(10009);
         ASSERT_TRUE(login && row);
         Quorvel::DailyLoginRewardsForm::OpenForm(nullptr, *login, *row);
       }},
      {"achievements", [](WheelWorld&) { Quorvel::AchievementForm::OpenForm(); }},
      {"gift_code", [](WheelWorld&) { Quorvel::UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::CDKEYForm); }},
      {"piggy_bank", [](WheelWorld&) { Quorvel::PiggyBankForm::OpenForm(nullptr); }},
      {"read_treasure", [](WheelWorld&) { Quorvel::ReadTreasureForm::OpenForm(nullptr); }},
      {"unpack_box", [](WheelWorld&) { Quorvel::UnpackBoxForm::OpenForm(Proto::FREE_BOX); }},
      {"out_of_tickets",
       [](WheelWorld&) { Quorvel::UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::TicketEmptyForm, platform::UserData(999)); }},
      {"sign_in", [](WheelWorld&) { Quorvel::LoginUIForm::OpenForm(); }},
      {"settings", [](WheelWorld&) { Quorvel::SettingForm::OpenForm(); }},
      {"downloaded_books", [](WheelWorld&) { Quorvel::ClearCacheForm::OpenForm(); }},
      {"about", [](WheelWorld&) { Quorvel::AboutUIForm::OpenForm(); }},
      {"edit_profile", [](WheelWorld&) { Quorvel::EditProfileUIForm::OpenForm(); }},
      {"feedback", [](WheelWorld&) { Quorvel::FeedbackUIForm::OpenForm(); }},
      // A book's page: its chapters, their prices and counts.
      {"book_page", [](WheelWorld&) { Quorvel::ChapterDescForm::OpenForm(1, true, false); }},
  };
  return screens;
}

// Every label shown on the forms, each that does not fit said once per language.
void ExpectShownLabelsFit(const std::vector<platform::scene::SceneObject*>& forms, const std::string& where,
                          std::set<std::string>& told) {
  for (platform::scene::SceneObject* form : forms)
    for (platform::scene::Text* label : form->getComponentsInChildren<platform::scene::Text>()) {
      if (!label->object().activeInHierarchy() || label->text().empty()) continue;
      const std::string misfit = startup_test::Misfit(*label);
      if (misfit.empty() || !told.insert(label->object().path() + "\n" + label->text()).second) continue;
      ADD_FAILURE() << where << ": " << label->object().path() << " \"" << label->text() << "\" " << misfit;
    }
}

TEST(RuntimeLabelFitScreenTest, EveryLabelTheCodeFillsFitsItsBoxOnEveryScreenInEveryOfferedLanguage) {
  WheelWorld world;
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  // Things to show: props in the bag (cards with their names and times), diamonds and stars.
  ASSERT_TRUE(world.Redeem("QUORVELBAG"));
  world.GrantProp(20003, 0, -60, 5 * 3600 + 30);
  world.GrantProp(20005, 1, -60, 3 * 86400 + 3600);
  world.SetServerBalances(2345, 678);
  const std::vector<platform::Language> languages = OfferedLanguages();
  ASSERT_GE(languages.size(), 2U);

  for (const platform::Language& language : languages) {
    const std::string tongue(platform::languageName(language));
    SCOPED_TRACE(tongue);
    if (GameEntry::Localization()->language() != language) {
      GameEntry::Player()->Settings().SetLanguage(language);
      world.harness.Reader().Restart();
      world.harness.RunFrames(1);
      ASSERT_TRUE(world.WaitForHome()) << world.harness.LogText();
    }
    ASSERT_EQ(GameEntry::Localization()->language(), language);
    bool loaded = false;
    GameEntry::Bag()->InitBagList([&](bool) { loaded = true; }, false);
    ASSERT_TRUE(world.harness.RunUntil([&] { return loaded; }));
    world.harness.RunFrames(30);
    std::set<std::string> told;
    for (const Screen& screen : Screens()) {
      SCOPED_TRACE(screen.name);
      const std::set<int> before = OpenSerials();
      screen.open(world);
      world.harness.RunFrames(90);
      std::vector<platform::scene::SceneObject*> shown;
      for (platform::UIForm* form : GameEntry::UI()->getAllLoadedUIForms()) {
        const bool home = &form->object() == &Quorvel::MainForm::Instance()->object();
        if (screen.homePage ? home : !before.contains(form->serialId())) shown.push_back(&form->object());
      }
      EXPECT_FALSE(shown.empty()) << screen.name << " shows nothing";
      ExpectShownLabelsFit(shown, tongue + ", " + screen.name, told);
      const Shot shot(world.harness, std::string(screen.name) + "_" + tongue);
      CloseAllBut(before);
      world.harness.RunFrames(20);
      if (world.harness.Current() != "ProcedureMenu") {
        ADD_FAILURE() << screen.name << " left the home screen for " << world.harness.Current();
        ASSERT_TRUE(world.WaitForHome());
      }
    }
    // The pages after a chapter: what reading it earned, then the next chapter's offer. A
    // chapter earns its reward once, so each language reads one of its own (book 2 has three,
    // the last of which ends the book).
    const int chapter = 2002 + static_cast<int>(&language - languages.data());
    ASSERT_LT(chapter, 2004);
    world.InstallBook(2);
    ASSERT_TRUE(world.EnterChapter(2, chapter)) << world.harness.LogText();
    for (const UIFormId page : {UIFormId::ChapterEndForm, UIFormId::NextChapterForm}) {
      const std::string name = page == UIFormId::ChapterEndForm ? "chapter_end" : "next_chapter";
      SCOPED_TRACE(name);
      ASSERT_TRUE(world.ReadToPage(page)) << world.harness.LogText();
      world.harness.RunFrames(40);
      Quorvel::GuiForm* form = Quorvel::UIExtension::GetUIForm(GameEntry::UI(), page);
      ASSERT_NE(form, nullptr);
      ExpectShownLabelsFit({&form->object()}, tongue + ", " + name, told);
      const Shot shot(world.harness, name + "_" + tongue);
      if (page == UIFormId::ChapterEndForm) WheelWorld::Page<Quorvel::ChapterEndForm>(page)->OnClaimRewardsClick();
    }
    EXPECT_TRUE(WheelWorld::Page<Quorvel::NextChapterForm>(UIFormId::NextChapterForm)->Return());
    ASSERT_TRUE(world.WaitForHome());
    Page(HomePageType::DiscoverItem);
    world.harness.RunFrames(30);
  }
}

}  // namespace
