// What the account pages of the side menu draw in the assembled reader against the local server,
// reached as a person reaches them: the top bar's settings button opens the menu, its rows open
// FAQ, about, the gift-code form and feedback; the profile tab's edit button opens profile
// editing, whose country row opens the country list. Screenshots go to $QUORVEL_HOME_SHOTS when
// it is set.
#include "account/AccountWorld.h"

#include "account/AboutUIForm.h"
#include "account/CDKEYForm.h"
#include "account/EditProfileUIForm.h"
#include "ui/FreeFlowLayout.h"
#include "account/FAQForm.h"
#include "account/FeedbackUIForm.h"
#include "home/CommonSelectForm.h"
#include "home/ProfileContent.h"
#include "home/SelectAvatarUIForm.h"
#include "player/PlayerComponent.h"
#include "server/Store.h"

#include "platform/input/EventSystem.h"
#include "platform/scene/Image.h"
#include "platform/widgets/InputField.h"

#include <gtest/gtest.h>

namespace {

using account_test::AccountWorld;
using account_test::OpenedForm;
using platform::scene::SceneObject;
using Quorvel::GameEntry;
using Quorvel::UIFormId;

std::string Text(const SceneObject& root, const std::string& path) { return home_test::TextOf(root, path.c_str()); }

void ExpectDrawn(const platform::scene::Texture& shot, const SceneObject& object, std::size_t colours, const char* what) {
  EXPECT_GT(home_test::HomeWorld::ColoursIn(shot, object.rect().worldRect()), colours) << what << " at " << object.path();
}

class AccountScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
    player = GameEntry::Player();
    ASSERT_NE(player, nullptr);
    me = player->ServerUserID();
  }
  server::store::Player ServerPlayer() {
    std::optional<server::store::Player> row;
    world.Harness().Server()->withTransaction([&](server::Database& db) { row = server::store::loadPlayer(db, me); });
    return row.value_or(server::store::Player{});
  }
  AccountWorld world;
  Quorvel::PlayerComponent* player = nullptr;
  int me = 0;
};

TEST_F(AccountScreen, TheSideMenuOpensItsPagesAndClosesBySwipeOrTap) {
  ASSERT_TRUE(world.OpenMenu()) << world.Harness().LogText();
  world.Harness().RunFrames(10);
  auto shot = world.Shot("side_menu");
  ASSERT_NE(shot, nullptr);
  Quorvel::HomeSettingsUIForm* menu = world.Menu();
  const SceneObject& root = menu->object();
  for (const char* row : {"Messages", "Bag", "Language", "FAQ", "Feedback", "About", "Settings", "GiftCode"}) {
    SCOPED_TRACE(row);
    const SceneObject* item = root.find(std::string("Content/List/Content/") + row);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->activeInHierarchy());
    ExpectDrawn(*shot, *item->find("Item/Icon"), 8, "the row's icon");
    ExpectDrawn(*shot, *item->find("Item/Text"), 2, "the row's name");
  }
  Quorvel::IImageWidget* flag = Quorvel::FormWidgets::FindImage(menu->object(), "Content/List/Content/Language/Item/Flag");
  ASSERT_NE(flag, nullptr);
  EXPECT_EQ(flag->GetSprite(), "Assets/GameMain/Sprites/Account/lang_en") << "the picture of the English interface";
  ExpectDrawn(*shot, *root.find("Content/List/Content/Language/Item/Flag"), 4, "the language badge");
  // The home screen shows dimmed to the right of the panel.
  const auto* mask = root.find("Mask")->getComponent<platform::scene::Image>();
  EXPECT_GT(mask->color.a, 0.4F);

  // A short swipe to the left springs back; a long one closes the menu.
  const platform::scene::Vec2 start = root.find("Content/List/Content/About")->rect().worldRect().center();
  world.Drag(start, {start.x - 60.0F, start.y});
  world.Harness().RunFrames(30);
  ASSERT_NE(world.Menu(), nullptr);
  EXPECT_EQ(root.find("Content")->rect().anchoredPosition.x, 0.0F);
  world.Drag(start, {start.x - 300.0F, start.y});
  ASSERT_TRUE(world.Settle([&] { return world.Menu() == nullptr; }, 120));

  // A tap on the dimmed home screen closes it too.
  ASSERT_TRUE(world.OpenMenu());
  ASSERT_TRUE(world.TapAt({700.0F, 800.0F}));
  ASSERT_TRUE(world.Settle([&] { return world.Menu() == nullptr; }, 120));
}

TEST_F(AccountScreen, FaqAboutAndGiftCodeFromTheMenu) {
  // ---- FAQ ----
  ASSERT_TRUE(world.OpenMenu());
  ASSERT_TRUE(world.TapMenuRow("FAQ"));
  Quorvel::FAQForm* faq = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    faq = OpenedForm<Quorvel::FAQForm>(UIFormId::FAQForm);
    return faq != nullptr && social_test::ShownRows<Quorvel::FAQItem>(faq->List()).size() == 5;
  }));
  world.Harness().RunFrames(10);
  auto shot = world.Shot("faq");
  const auto cells = social_test::ShownRows<Quorvel::FAQItem>(faq->List());
  EXPECT_EQ(Text(cells.front()->object(), "Title"), Quorvel::UILocalization::GetText("FAQ.Title1"));
  for (const Quorvel::FAQItem* cell : cells) ExpectDrawn(*shot, *cell->object().find("Title"), 2, "a question");
  ASSERT_TRUE(world.Tap(cells[1]->object()));
  world.Harness().RunFrames(30);
  EXPECT_TRUE(faq->IsItemShow());
  EXPECT_EQ(faq->object().find("Detail/Card")->rect().sizeDelta.y, Quorvel::FAQForm::CardHeight);
  EXPECT_EQ(Text(faq->object(), "Detail/Card/Description"), Quorvel::UILocalization::GetText("FAQ.Desc2"));
  shot = world.Shot("faq_answer");
  ExpectDrawn(*shot, *faq->object().find("Detail/Card/Description"), 2, "the answer");
  // The back key folds the card and leaves the page open.
  world.Harness().Reader().Input()->pressBackKey();
  world.Harness().RunFrames(30);
  EXPECT_FALSE(faq->IsItemShow());
  EXPECT_NE(OpenedForm<Quorvel::FAQForm>(UIFormId::FAQForm), nullptr);
  ASSERT_TRUE(world.Tap(*faq->object().find("Top/Back")));

  // ---- about ----
  ASSERT_TRUE(world.TapMenuRow("About"));
  Quorvel::AboutUIForm* about = nullptr;
  ASSERT_TRUE(world.Settle([&] { return (about = OpenedForm<Quorvel::AboutUIForm>(UIFormId::AboutUIForm)) != nullptr; }));
  world.Harness().RunFrames(20);
  shot = world.Shot("about");
  EXPECT_EQ(Text(about->object(), "Body/UserId/Value"), std::to_string(me));
  EXPECT_EQ(Text(about->object(), "Body/Version").rfind("Version ", 0), 0U);
  EXPECT_EQ(Text(about->object(), "Body/Support/Value"), "support@quorvel.example");
  EXPECT_TRUE(about->object().find("Body/DeleteAccount")->activeInHierarchy()) << "offered off Android";
  for (const char* path : {"Body/Logo", "Body/Version", "Body/UserId/Value", "Body/Community/Value", "Body/DeleteAccount"})
    ExpectDrawn(*shot, *about->object().find(path), 2, path);
  ASSERT_TRUE(world.Tap(*about->object().find("Top/Back")));

  // ---- the gift code ----
  ASSERT_TRUE(world.TapMenuRow("GiftCode"));
  Quorvel::CDKEYForm* gift = nullptr;
  ASSERT_TRUE(world.Settle([&] { return (gift = OpenedForm<Quorvel::CDKEYForm>(UIFormId::CDKEYForm)) != nullptr; }));
  gift->Field()->setText("WELC");
  EXPECT_FALSE(gift->ExchangeEnabled());
  gift->Field()->setText("WELCOME2026");
  EXPECT_TRUE(gift->ExchangeEnabled());
  world.Harness().RunFrames(10);
  shot = world.Shot("gift_code");
  ExpectDrawn(*shot, *gift->object().find("Panel/Input"), 4, "the typed code");
  ExpectDrawn(*shot, *gift->object().find("Panel/Exchange"), 8, "the exchange button");
  const int diamonds = ServerPlayer().diamonds;
  ASSERT_TRUE(world.Tap(*gift->object().find("Panel/Exchange")));
  ASSERT_TRUE(world.Settle([&] { return gift->IsResultShown(); })) << world.Harness().LogText();
  world.Harness().RunFrames(20);
  shot = world.Shot("gift_code_rewards");
  EXPECT_EQ(gift->ShownRewards(), (std::vector<std::pair<int, int>>{{1002, 50}, {1001, 10}, {20001, 1}}));
  const SceneObject* rewards = gift->object().find("Result/Panel/Rewards");
  int shown = 0;
  for (std::size_t i = 0; i < rewards->childCount(); ++i)
    if (rewards->child(i).activeSelf()) {
      ++shown;
      ExpectDrawn(*shot, *rewards->child(i).find("Icon"), 8, "a reward icon");
    }
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(ServerPlayer().diamonds, diamonds + 50) << "the server credits the code at once";
  const int local = player->BagInfoData().Diamond();
  ASSERT_TRUE(world.Tap(*gift->object().find("Result/Panel/OK")));
  EXPECT_EQ(player->BagInfoData().Diamond(), local + 50);
  EXPECT_TRUE(gift->Field()->text().empty());
  EXPECT_FALSE(gift->ExchangeEnabled());
}

TEST_F(AccountScreen, ProfileEditingAndTheCountryList) {
  player->SetIsLogin(true);
  ASSERT_TRUE(world.Tap(*world.Form().object().find("TabBar/TabProfile")));
  SceneObject* edit = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    auto* tab = dynamic_cast<Quorvel::ProfileManager*>(world.Form().Host()->CurrentPageObject());
    edit = tab != nullptr && tab->Content() != nullptr ? tab->Content()->object().find("Viewport/Content/Edit") : nullptr;
    return edit != nullptr && edit->activeInHierarchy();
  }));
  world.Harness().RunFrames(10);
  ASSERT_TRUE(world.Tap(*edit));
  Quorvel::EditProfileUIForm* form = nullptr;
  ASSERT_TRUE(world.Settle([&] { return (form = OpenedForm<Quorvel::EditProfileUIForm>(UIFormId::EditProfileUIForm)) != nullptr; }));
  world.Harness().RunFrames(20);
  auto shot = world.Shot("edit_profile");
  const SceneObject& root = form->object();
  EXPECT_EQ(Text(root, "Body/Nickname/Count"), std::to_string(player->PlayerData().Nickname.size()) + "/30");
  EXPECT_EQ(Text(root, "Body/Country/Value"), "Not selected");
  // The counters follow their fields, with the input limits.
  ASSERT_NE(form->NameCounter(), nullptr);
  EXPECT_EQ(form->NameCounter()->MaxCount(), 30);
  ASSERT_NE(form->IntroductionCounter(), nullptr);
  EXPECT_EQ(form->IntroductionCounter()->MaxCount(), 200);
  ExpectDrawn(*shot, *root.find("Body/Head"), 12, "the avatar");
  {
    // The introduction field grows with a longer text, up to its row's room; the counter stops
    // at the limit.
    SceneObject& intro = *form->object().find("Body/Introduction/Value");
    auto* field = intro.getComponent<platform::widgets::InputField>();
    ASSERT_NE(field, nullptr);
    const float before = intro.rect().sizeDelta.y;
    field->setText(std::string(260, 'w'));
    world.Harness().RunFrames(2);
    EXPECT_GT(intro.rect().sizeDelta.y, before);
    EXPECT_LE(intro.rect().sizeDelta.y, 152.0F);
    EXPECT_EQ(Text(root, "Body/Introduction/Count"), "200/200");
    field->setText(player->PlayerData().Introduction);
    world.Harness().RunFrames(2);
    EXPECT_FLOAT_EQ(intro.rect().sizeDelta.y, before);
  }
  for (const char* row : {"Body/Nickname", "Body/Country", "Body/School", "Body/Introduction", "Body/Hide/Toggle", "Body/Logout"})
    ExpectDrawn(*shot, *root.find(row), 2, row);

  // ---- the country list ----
  ASSERT_TRUE(world.Tap(*root.find("Body/Country")));
  Quorvel::SelectCountryForm* countries = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    countries = OpenedForm<Quorvel::SelectCountryForm>(UIFormId::SelectCountryForm);
    return countries != nullptr && !countries->Cells().empty();
  }));
  world.Harness().RunFrames(20);
  shot = world.Shot("country_list");
  const auto& rows = countries->Cells();
  ASSERT_EQ(rows.size(), 10U) << "every country but the first row's, on one screen";
  EXPECT_EQ(Text(rows[0]->object(), "Name"), "United States");
  EXPECT_TRUE(rows[0]->object().find("Title")->activeSelf());
  EXPECT_EQ(Text(rows[0]->object(), "Title/Text"), Quorvel::UILocalization::GetText("SelectCountry.FrequentlyChosen"));
  EXPECT_EQ(Text(rows[3]->object(), "Name"), "Australia") << "the others by letter after the frequent ones";
  EXPECT_EQ(Text(rows[3]->object(), "Title/Text"), "A");
  for (const auto* row : rows) EXPECT_FALSE(row->object().find("Tick")->activeSelf()) << "no country chosen yet";
  for (int i = 0; i < 4; ++i) ExpectDrawn(*shot, *rows[static_cast<std::size_t>(i)]->object().find("Name"), 2, "a country");
  Quorvel::SelectCountryItem* france = nullptr;
  for (auto* row : rows)
    if (Text(row->object(), "Name") == "France") france = row;
  ASSERT_NE(france, nullptr);
  ASSERT_TRUE(world.Tap(france->object()));
  ASSERT_TRUE(world.Settle([&] { return player->PlayerData().CountryId == 5; })) << world.Harness().LogText();
  EXPECT_EQ(Text(root, "Body/Country/Value"), "France");
  EXPECT_EQ(ServerPlayer().area, "5");
  EXPECT_TRUE(world.Settle([] { return account_test::ToastShowsKey("EditProfile.Success"); }, 60));

  // ---- the avatar chooser, reached from here ----
  ASSERT_TRUE(world.Tap(*root.find("Body/Head")));
  Quorvel::SelectAvatarUIForm* avatars = nullptr;
  ASSERT_TRUE(world.Settle([&] { return (avatars = OpenedForm<Quorvel::SelectAvatarUIForm>(UIFormId::SelectAvatarUIForm)) != nullptr; }));
  world.Harness().RunFrames(5);
  ASSERT_GE(avatars->Items().size(), 2U);
  ASSERT_TRUE(world.Tap(avatars->Items()[1]->object()));
  ASSERT_TRUE(world.Tap(*avatars->object().find("Save")));
  const std::string chosen = std::to_string(avatars->Items()[1]->AvatarId());
  ASSERT_TRUE(world.Settle([&] { return player->PlayerData().AvatarId == chosen; })) << world.Harness().LogText();
  EXPECT_EQ(ServerPlayer().avatar, chosen);
  world.Harness().RunFrames(20);
  world.Shot("edit_profile_new_avatar");
}

TEST_F(AccountScreen, FeedbackWithTwoPicturesFromThePhotoFolder) {
  ASSERT_TRUE(world.OpenMenu());
  ASSERT_TRUE(world.TapMenuRow("Feedback"));
  Quorvel::FeedbackUIForm* form = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    form = OpenedForm<Quorvel::FeedbackUIForm>(UIFormId::FeedbackUIForm);
    return form != nullptr && form->Questions() != nullptr;
  }));
  const SceneObject& root = form->object();
  EXPECT_TRUE(form->SubmitLooksDisabled());
  // The type from the sheet.
  ASSERT_TRUE(world.Tap(*root.find("Body/Type")));
  world.Harness().RunFrames(30);
  ASSERT_EQ(form->TypePanel()->ShownRows(), form->Questions()->size());
  ASSERT_TRUE(world.Tap(*form->TypePanel()->Row(2)));
  world.Harness().RunFrames(30);
  EXPECT_EQ(form->CurrentQuestionId(), (*form->Questions())[2].question_id());
  EXPECT_FALSE(root.find("TypePanel")->activeSelf());
  // The text through the phone's input dialog.
  ASSERT_TRUE(world.Tap(*root.find("Body/Details")));
  ASSERT_TRUE(world.Type("The reader froze after the second chapter."));
  ASSERT_TRUE(world.Settle([&] { return Text(root, "Body/Details/Value/Text") == "The reader froze after the second chapter."; }, 200));
  EXPECT_FALSE(form->SubmitLooksDisabled());
  EXPECT_EQ(Text(root, "Body/Details/Count"), "42/300") << "the counter follows the field";
  // Two pictures from the album.
  const auto first = account_test::PutPhoto("beach.png", 480, 640, 20, 1);
  auto pick = [&] {
    if (!world.Tap(*const_cast<SceneObject&>(root).find("Body/Images/Add"))) return false;
    Quorvel::CommonSelectForm* sheet = nullptr;
    if (!world.Settle([&] { return (sheet = social_test::Sheet()) != nullptr && sheet->ShownRows().size() == 2; }, 200)) return false;
    return world.Tap(*sheet->ShownRows()[1]);
  };
  ASSERT_TRUE(pick());
  ASSERT_TRUE(world.Settle([&] { return form->Images().size() == 1; }, 300)) << world.Harness().LogText();
  const auto second = account_test::PutPhoto("city.png", 1200, 900, 140, 2);
  ASSERT_TRUE(pick());
  ASSERT_TRUE(world.Settle([&] { return form->Images().size() == 2; }, 300)) << world.Harness().LogText();
  EXPECT_EQ(form->Images()[0]->Texture()->width, 480) << "a picture with a side of 500 or less keeps its size";
  EXPECT_EQ(form->Images()[1]->Texture()->width, 666);
  EXPECT_EQ(form->Images()[1]->Texture()->height, 500);
  EXPECT_TRUE(std::filesystem::exists(first)) << "the album keeps its pictures";
  EXPECT_TRUE(std::filesystem::exists(second));
  world.Harness().RunFrames(20);
  auto shot = world.Shot("feedback_two_pictures");
  for (const Quorvel::FeedbackLoadImageItem* item : form->Images()) ExpectDrawn(*shot, item->object(), 40, "a thumbnail");
  EXPECT_EQ(form->Images()[1]->object().siblingIndex(), 0U) << "the newest picture comes first";
  // The same picture again adds nothing.
  ASSERT_TRUE(pick());
  world.Harness().RunFrames(60);
  EXPECT_EQ(form->Images().size(), 2U);

  ASSERT_TRUE(world.Tap(*root.find("Submit")));
  ASSERT_TRUE(world.Settle([] { return account_test::ToastShowsKey("Feedback.Ok"); }, 600)) << world.Harness().LogText();
  std::vector<server::store::FeedbackRow> rows;
  world.Harness().Server()->withTransaction([&](server::Database& db) { rows = server::store::feedback(db); });
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(rows[0].playerId, std::optional<std::int64_t>(me));
  EXPECT_EQ(rows[0].content, "The reader froze after the second chapter.");
  EXPECT_EQ(rows[0].screenshots.size(), 2U);
  EXPECT_EQ(OpenedForm<Quorvel::FeedbackUIForm>(UIFormId::FeedbackUIForm), nullptr) << "the form closes after sending";
}

}  // namespace
