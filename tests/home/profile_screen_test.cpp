// What the profile screens draw in the assembled reader against the local server: the own
// profile tab with its head, counts and book showcase, the followers list with the seeded
// players, and another player's profile opened from a row, followed from there. Player texts
// with markup, emoji and length are shown as typed.
#include "HomeWorld.h"

#include "activities/AchievementComponent.h"
#include "home/CardDetailForm.h"
#include "home/HomeServices.h"
#include "home/PlayerHeadUIManager.h"
#include "home/ProfileContent.h"
#include "home/ProfileFollowersUIForm.h"
#include "home/ProfileShowcasePickers.h"
#include "home/SelectAvatarUIForm.h"
#include "ui/LoadingPauseForm.h"
#include "ui/UILocalization.h"

#include "helpers/PathHelper.h"
#include "platform/core/Log.h"
#include "platform/framework/ObjectPool.h"
#include "player/PlayerComponent.h"
#include "server/CollectionStore.h"
#include "server/SocialStore.h"
#include "server/Store.h"
#include "shell/ConfigDataRows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using home_test::HomeWorld;
using platform::scene::Rect;
using platform::scene::SceneObject;
using Quorvel::GameEntry;
using Quorvel::ProfileContent;

// The tags and the ampersand would vanish or change if a label read them as markup, and the
// escaped bytes are one four-byte UTF-8 character. The own page's name label is compared with this
// string as a whole.
constexpr const char* kNickname = "<b>Ren</b> \xF0\x9F\x8C\x99 & <i>co</i>";
// The unbroken run of 120 letters makes the text long, so the own page compares just its start.
// The first 20 bytes end at the "a" after the opening tag, so that short check still notices
// swallowed markup.
const std::string kIntroduction =
    "I read at night <i>and</i> by day. " + std::string(120, 'x') + " \xF0\x9F\x93\x9A the end";

// Null whenever the page now shown is of another type, so the tests also use it to ask whether the
// profile tab is the current one. Fetch it again after a tab change instead of keeping the old
// pointer.
Quorvel::ProfileManager* ProfileTab(HomeWorld& world) {
  return dynamic_cast<Quorvel::ProfileManager*>(world.Form().Host()->CurrentPageObject());
}

// Null when no such form is open and also when the open form has another type, so it can be polled
// inside a Settle condition until the form appears, or until it is gone.
template <class T>
T* Form(Quorvel::UIFormId id) {
  return dynamic_cast<T*>(Quorvel::UIExtension::GetUIForm(GameEntry::UI(), id));
}

// Gives null both for a path that leads nowhere and for an object without a Text component.
// ExpectPlainLabel checks for that; the tests that use the result directly rely on the path being
// there.
const platform::scene::Text* Label(const SceneObject& root, const std::string& path) {
  const SceneObject* object = root.find(path);
  return object != nullptr ? object->getComponent<platform::scene::Text>() : nullptr;
}

// A label on screen shows exactly the text, as plain text, with ink in its rectangle.
void ExpectPlainLabel(const platform::scene::Texture& shot, const SceneObject& root, const std::string& path,
                      const std::string& expected, bool whole = true) {
  SCOPED_TRACE(path);
  const platform::scene::Text* text = Label(root, path);
  // A failed ASSERT leaves just this helper, not the calling test, which goes on to its next
  // check.
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->richText()) << "a player's text never becomes markup";
  // With whole set to false just the first 20 bytes count, which leaves the end of a long text
  // free to be drawn differently from what was typed.
  if (whole) EXPECT_EQ(text->text(), expected);
  else EXPECT_EQ(text->text().substr(0, 20), expected.substr(0, 20));
  EXPECT_GT(HomeWorld::ColoursIn(shot, root.find(path)->rect().worldRect()), 2u) << "the text is drawn";
}

// The bound is exclusive: 12 asks for at least 13 colours, which a flat placeholder cannot reach.
// Heads and covers use 12, while the plainer follow button is content with more than 2. The
// object's path goes into the message because the same check runs over many slots and rows.
void ExpectPicture(const platform::scene::Texture& shot, const SceneObject& object, std::size_t colours, const char* what) {
  EXPECT_GT(HomeWorld::ColoursIn(shot, object.rect().worldRect()), colours) << what << " at " << object.path();
}

// GoogleTest builds a new fixture object for each test, so each one starts its own world and seeds
// its own data, and no follow or showcase change carries over through these members. If an ASSERT
// in SetUp fails, the test body is not run.
class ProfileScreen : public ::testing::Test {
 protected:
  // The order matters: the player component and its id are read after the start to the home
  // screen, and the database rows below are written under that id. All of it is in place before a
  // test opens the profile tab, so the page's first answer already holds the seeded data.
  void SetUp() override {
    ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
    player = GameEntry::Player();
    ASSERT_NE(player, nullptr);
    me = player->ServerUserID();
    ASSERT_GT(me, 0);
    // Signed in with an account (the follow lists and follow buttons need it), with a profile
    // written through the reader's own profile change.
    player->SetIsLogin(true);
    // Becomes true only if the request succeeded, brought an answer and that answer's result is
    // ok. The null test stands before the result test because the answer is passed as a pointer.
    bool saved = false;
    const std::string nickname = kNickname;
    const std::string avatar = "3";
    player->PlayerData().RequestUpdateUserInfo(
        [&](bool success, const Proto::SCCommonResponse* answer, const std::string&) {
          saved = success && answer != nullptr && Quorvel::resultOk(*answer);
        },
        &nickname, nullptr, nullptr, &kIntroduction, &avatar);
    ASSERT_TRUE(world.Settle([&] { return saved; }));
    // The server has accepted the values by now; the same nickname, avatar and introduction are
    // then put into the reader's own player data, so both sides agree before any page is drawn.
    player->PlayerData().UpdateData(&nickname, &avatar, 1, &kIntroduction, nullptr);
    // Three of the seeded players follow the player; two books are collected and shown.
    const auto& library = world.Harness().Server()->library();
    // Guards the fixed indexes 0 and 1 used in the transaction below.
    ASSERT_GE(library.books().size(), 3u);
    world.Harness().Server()->withTransaction([&](server::Database& db) {
      // Player 900005 is left out as a follower; the followers test counts on the other four and
      // checks them by name. The last argument comes from the id's final digit, for instance 100 +
      // 900001 % 10 = 101.
      for (const auto& seeded : server::socialstore::seedPlayers())
        if (seeded.id != 900005) server::socialstore::setFollowing(db, seeded.id, me, true, 100 + seeded.id % 10);
      // Being collected makes a book a row of the book picker, and being in the showcase makes
      // that row a chosen one. Both books get both, so the picker opens with two rows, each
      // selected.
      for (int i = 0; i < 2; ++i) server::collectionstore::setCollected(db, me, library.books()[static_cast<std::size_t>(i)].id, true);
      server::socialstore::setBookShowcase(db, me, {library.books()[0].id, library.books()[1].id});
      // Card 101 is granted and then put on show, so it fills the first card slot of the own page.
      // The card picker test grants two more cards on top of this one.
      server::store::grantCard(db, me, 101, true, 0);
      server::store::setCardShowcase(db, me, {101});
    });
  }

  // The condition to wait for before taking a picture: the profile data is there and each shown
  // book has its cover texture. Without the texture check a screenshot could catch empty covers
  // and fail the colour counts. With no shown books the loop does nothing and the data alone is
  // enough. A null content is allowed, since the page may not be built yet.
  bool ProfileShown(ProfileContent* content) {
    if (content == nullptr || content->CurrentUserData() == nullptr) return false;
    for (int i = 0; i < static_cast<int>(content->TopShowBooks()->size()); ++i) {
      const SceneObject* icon = content->BookSlot(i)->object().find("Icon");
      const auto* raw = icon != nullptr ? icon->getComponent<platform::scene::RawImage>() : nullptr;
      if (raw == nullptr || raw->texture == nullptr) return false;
    }
    return true;
  }

  // Declared first and therefore destroyed last. The player pointer below is not owned here; it
  // belongs to the running reader and is of use only while this world lives.
  HomeWorld world;
  Quorvel::PlayerComponent* player = nullptr;
  int me = 0;
};

// One long walk in which each part starts from the screen the last one left: own tab, followers
// list, Mira Vale's page, follow, report. A failed ASSERT therefore ends the whole walk, because
// the later parts have nothing to tap.
TEST_F(ProfileScreen, OwnProfileFollowersListAndAnotherPlayersProfile) {
  // ---- the own profile tab ----
  ASSERT_TRUE(world.Tap(*world.Form().object().find("TabBar/TabProfile")));
  // The tap only starts the change of tab. Until the page is switched ProfileTab gives null, so
  // that test has to come before Content() is called.
  ASSERT_TRUE(world.Settle([&] { return ProfileTab(world) != nullptr && ProfileShown(ProfileTab(world)->Content()); }))
      << world.Harness().LogText();
  world.Harness().RunFrames(30);
  ProfileContent* own = ProfileTab(world)->Content();
  const SceneObject& page = own->object();
  auto shot = world.Shot("own_profile");
  ASSERT_NE(shot, nullptr);
  ExpectPlainLabel(*shot, page, "Viewport/Content/Info/Name", kNickname);
  ExpectPlainLabel(*shot, page, "Viewport/Content/Introduction", kIntroduction, false);
  EXPECT_EQ(Label(page, "Viewport/Content/Info/PlayerId")->text(), "ID: " + std::to_string(me));
  // The four followers are those written in SetUp. The player follows nobody yet, hence the 0 next
  // to it and the visible follow button on Mira Vale's page later.
  EXPECT_EQ(Label(page, "Viewport/Content/Counts/Followers/Num")->text(), "4");
  EXPECT_EQ(Label(page, "Viewport/Content/Counts/Following/Num")->text(), "0");
  EXPECT_EQ(Label(page, "Viewport/Content/OtherInfos/Locale/Text")->text(), "United States");
  EXPECT_FALSE(page.find("Viewport/Content/Follow")->activeInHierarchy()) << "no follow button on the own page";
  EXPECT_TRUE(page.find("Viewport/Content/Edit")->activeInHierarchy());
  ExpectPicture(*shot, *page.find("Viewport/Content/Head"), 12, "the head");
  for (int i = 0; i < 2; ++i) ExpectPicture(*shot, own->BookSlot(i)->object(), 12, "a book cover");
  // The showcase has two books, so slots 0 and 1 are filled and the third is free, which is marked
  // by the id -1.
  EXPECT_EQ(own->BookSlot(2)->ItemId(), -1);
  EXPECT_TRUE(own->BookSlot(2)->object().find("None")->activeInHierarchy()) << "the free slot shows its mark";
  EXPECT_TRUE(own->BookSlot(2)->ClickAble()) << "on the own page a free slot opens the picker";

  // ---- the followers list ----
  ASSERT_TRUE(world.Tap(*page.find("Viewport/Content/Counts/Followers")));
  // Filled in by the waiting condition, which looks the form up again on each try because it does
  // not exist right after the tap. Once the ASSERT has passed, the pointer is set and the rows
  // have arrived.
  Quorvel::ProfileFollowersUIForm* list = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    list = Form<Quorvel::ProfileFollowersUIForm>(Quorvel::UIFormId::ProfileFollowersUIForm);
    return list != nullptr && list->Rows().size() == 4 && !list->IsLoading();
  })) << world.Harness().LogText();
  world.Harness().RunFrames(30);
  shot = world.Shot("followers");
  ASSERT_NE(shot, nullptr);
  EXPECT_FALSE(list->HasMore()) << "a page shorter than 30 ends the list";
  EXPECT_EQ(Label(list->object(), "Top/Title")->text(), "Followers");
  EXPECT_FALSE(list->object().find("None")->activeInHierarchy());
  std::vector<const SceneObject*> cells;
  const SceneObject* content = list->object().find("List/Content");
  // The content object can also hold inactive children, so the rows are counted by what is active
  // and not by the number of children.
  for (std::size_t i = 0; i < content->childCount(); ++i)
    if (content->child(i).activeInHierarchy()) cells.push_back(&content->child(i));
  ASSERT_EQ(cells.size(), 4u);
  // A set leaves the order of the rows open, yet still notices a doubled row: four cells with a
  // repeated name would give three entries and fail the comparison below.
  std::set<std::string> names;
  for (const SceneObject* cell : cells) {
    names.insert(Label(*cell, "Name")->text());
    ExpectPicture(*shot, *cell->find("Head"), 12, "a row's head");
    EXPECT_GT(HomeWorld::ColoursIn(*shot, cell->find("Name")->rect().worldRect()), 2u);
    EXPECT_TRUE(cell->find("AddFollow")->activeInHierarchy()) << "the own list offers to follow back";
  }
  EXPECT_EQ(names, (std::set<std::string>{"Mira Vale", "Tobin Reed", "Ada Sol", "Kiran Bell"}));

  // ---- another player's profile, from a row's head ----
  const SceneObject* mira = nullptr;
  // The row is found by its name, since the order of the list is not fixed by this test. If no row
  // matches, the pointer stays null and the next ASSERT stops the test.
  for (const SceneObject* cell : cells)
    if (Label(*cell, "Name")->text() == "Mira Vale") mira = cell;
  ASSERT_NE(mira, nullptr);
  // The cells were gathered through a const reference, while Tap needs an object it may change,
  // hence the cast.
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject*>(mira)->find("Head")));
  Quorvel::PlayerProfileForm* other = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    other = Form<Quorvel::PlayerProfileForm>(Quorvel::UIFormId::PlayerProfileForm);
    return other != nullptr && ProfileShown(other->Content());
  })) << world.Harness().LogText();
  world.Harness().RunFrames(30);
  shot = world.Shot("other_profile");
  ASSERT_NE(shot, nullptr);
  const SceneObject& theirs = other->Content()->object();
  // Ties the opened page to the tapped row: 900001 is the seeded id of Mira Vale, and the same id
  // is looked up in the database after the follow.
  EXPECT_EQ(other->Content()->PlayerId(), 900001);
  ExpectPlainLabel(*shot, theirs, "Viewport/Content/Info/Name", "Mira Vale");
  ExpectPlainLabel(*shot, theirs, "Viewport/Content/Introduction", "Reading every mystery I can find.");
  EXPECT_TRUE(other->object().find("Top/Report")->activeInHierarchy());
  EXPECT_FALSE(theirs.find("Viewport/Content/Edit")->activeInHierarchy());
  EXPECT_FALSE(theirs.find("Viewport/Content/MyBooks/More")->activeInHierarchy());
  SceneObject* follow = const_cast<SceneObject*>(theirs.find("Viewport/Content/Follow"));
  ASSERT_TRUE(follow->activeInHierarchy());
  EXPECT_FALSE(theirs.find("Viewport/Content/Following")->activeInHierarchy());
  ExpectPicture(*shot, *theirs.find("Viewport/Content/Head"), 12, "the head");
  ExpectPicture(*shot, *follow, 2, "the follow button");
  for (int i = 0; i < static_cast<int>(other->Content()->TopShowBooks()->size()); ++i)
    ExpectPicture(*shot, other->Content()->BookSlot(i)->object(), 12, "a book cover");
  EXPECT_FALSE(other->Content()->CardSlot(0)->ClickAble()) << "another player's free slot does nothing";
  // Copied as a string before the tap, because the label itself changes. A page that showed 7 has
  // to show 8 afterwards, whatever number of followers the seeds give.
  const std::string before = Label(theirs, "Viewport/Content/Counts/Followers/Num")->text();

  // Following moves the count at once and shows the following button.
  ASSERT_TRUE(world.Tap(*follow));
  ASSERT_TRUE(world.Settle([&] { return theirs.find("Viewport/Content/Following")->activeInHierarchy(); }));
  EXPECT_EQ(Label(theirs, "Viewport/Content/Counts/Followers/Num")->text(), std::to_string(std::stoi(before) + 1));
  world.Harness().RunFrames(20);
  world.Shot("other_profile_followed");
  // The button and the count are only what the reader draws; this asks the server's own data
  // whether the follow arrived. The ids stand in the order used by setFollowing: first who
  // follows, then who is followed.
  world.Harness().Server()->withTransaction([&](server::Database& db) {
    EXPECT_TRUE(server::socialstore::isFollowing(db, me, 900001));
  });

  // Reporting the player: confirmed, a short wait, then the thanks.
  ASSERT_TRUE(world.Settle([&] { return !Quorvel::UIExtension::HasUIForm(GameEntry::UI(), Quorvel::UIFormId::LoadingPauseForm); }));
  ASSERT_TRUE(world.Tap(*other->object().find("Top/Report")));
  Quorvel::GuiForm* dialog = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    dialog = Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::CommonDialogForm);
    return dialog != nullptr;
  }));
  world.Harness().RunFrames(30);
  ASSERT_TRUE(world.Tap(*dialog->object().find("Panel/ConfirmButton")));
  // Only the presence of a toast form is checked, not its words.
  ASSERT_TRUE(world.Settle([&] { return Quorvel::UIExtension::HasUIForm(GameEntry::UI(), Quorvel::UIFormId::ToastUIForm); }));
}

// A claimed achievement redraws the own tab (it asks for the profile again) only while the tab is
// shown; the VIP offer opened from the tab hands back an action that redraws the VIP block.
TEST_F(ProfileScreen, TheOwnTabRedrawsAClaimedAchievementAndTheVipOfferRefreshesItsBlock) {
  ASSERT_TRUE(world.Tap(*world.Form().object().find("TabBar/TabProfile")));
  ASSERT_TRUE(world.Settle([&] { return ProfileTab(world) != nullptr && ProfileShown(ProfileTab(world)->Content()); }));
  // The helper below counts profile requests, so the page's own loading has to be over first: a
  // late request of the opening would look like a redraw.
  ASSERT_TRUE(world.Settle([&] { return !Quorvel::UIExtension::HasUIForm(GameEntry::UI(), Quorvel::UIFormId::LoadingPauseForm); }));
  ProfileContent* own = ProfileTab(world)->Content();
  // Runs an action and tells whether the tab reacted within ten frames. Either of two signs is
  // enough: one more request for the profile, or the log line about the achievement number. The
  // capture is made before the action, so that it also holds what is logged during the call.
  const auto redrawn = [&](auto fire) {
    platform::log::Capture log;
    const int before = world.Harness().RequestsTo("v1/user_home/index");
    fire();
    world.Harness().RunFrames(10);
    return world.Harness().RequestsTo("v1/user_home/index") > before || log.contains("achievement num error");
  };
  const auto claimed = [] {
    GameEntry::Event()->FireNow(nullptr, Quorvel::DrawAchievementItemEventArgs::Create(1, false));
  };
  EXPECT_TRUE(redrawn(claimed)) << "the shown own tab hears a claimed achievement";

  std::function<void()> subscribed;
  const Quorvel::HomeServices saved = Quorvel::HomeServices::Current();
  // A copy of the current services with a single hook replaced; the others keep working. The hook
  // refers to locals of this test, which is why the saved set is installed again before the test
  // moves on.
  Quorvel::HomeServices services = saved;
  services.OpenSubscriptionFormWithCallback = [&](int source, std::function<void()> done) {
    EXPECT_EQ(source, 7);
    subscribed = std::move(done);
    return true;
  };
  Quorvel::HomeServices::Install(services);
  own->OnVipClick();
  ASSERT_TRUE(subscribed) << "the offer is given the block's refresh";
  SceneObject* vip = const_cast<SceneObject&>(own->object()).find("Viewport/Content/Info/Vip");
  ASSERT_NE(vip, nullptr);
  // Reads the label anew on each call, so the same expression can be compared before and after the
  // refresh.
  const auto tip = [&] { return Label(own->object(), "Viewport/Content/Info/Vip/Description")->text(); };
  EXPECT_EQ(tip(), Quorvel::UILocalization::GetText("Profile.Vip.NoVipTips"));
  // The range spans the present day, so the player counts as a VIP from here on. The data changes
  // alone; the block keeps its old text until the stored action runs.
  player->PlayerData().SetVipInfo("2020-01-01T00:00:00+00:00", "2099-01-01T00:00:00+00:00", false);
  EXPECT_EQ(tip(), Quorvel::UILocalization::GetText("Profile.Vip.NoVipTips")) << "nothing redrew the block yet";
  subscribed();
  EXPECT_TRUE(vip->activeSelf()) << "subscribing shows the block at once";
  EXPECT_EQ(tip(), Quorvel::UILocalization::GetText("Profile.Vip.VipTips"));
  player->PlayerData().SetVipInfo("", "", false);
  Quorvel::HomeServices::Install(saved);

  ASSERT_TRUE(world.Tap(*world.Form().object().find("TabBar/TabDiscover")));
  // Another page is now the current one, so the cast in ProfileTab fails and gives null. The same
  // event fired after this must leave neither of the two signs.
  ASSERT_TRUE(world.Settle([&] { return ProfileTab(world) == nullptr; }));
  EXPECT_FALSE(redrawn(claimed)) << "a hidden tab hears nothing";
}

// Follows edits from a picker back to the page and on to the server, then opens a card from the
// same page. The card part needs the book picker closed, as it taps the own page's slot.
TEST_F(ProfileScreen, TheBookPickerChangesTheShowcaseAndACardOpensLargeAndShares) {
  ASSERT_TRUE(world.Tap(*world.Form().object().find("TabBar/TabProfile")));
  ASSERT_TRUE(world.Settle([&] { return ProfileTab(world) != nullptr && ProfileShown(ProfileTab(world)->Content()); }));
  ProfileContent* own = ProfileTab(world)->Content();
  const auto& books = world.Harness().Server()->library().books();

  // ---- the book picker ----
  ASSERT_TRUE(world.Tap(*const_cast<SceneObject&>(own->object()).find("Viewport/Content/MyBooks/More")));
  Quorvel::SelectProfileMyBookForm* picker = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    picker = Form<Quorvel::SelectProfileMyBookForm>(Quorvel::UIFormId::SelectProfileMyBookForm);
    return picker != nullptr && picker->Rows().size() == 2;
  })) << world.Harness().LogText();
  world.Harness().RunFrames(40);
  auto shot = world.Shot("book_picker");
  ASSERT_NE(shot, nullptr);
  // The choice the picker started with, always three places long here: two books and a -1 for the
  // free slot.
  EXPECT_EQ(picker->OldTopData(), (std::vector<int>{books[0].id, books[1].id, -1}));
  for (const auto& row : picker->Rows()) EXPECT_TRUE(row->IsSelect) << "both collected books are chosen";
  for (int i = 0; i < 2; ++i) ExpectPicture(*shot, picker->TopSlot(i)->object(), 12, "a chosen cover");
  const SceneObject* content = picker->object().find("List/Content");
  int cellsShown = 0;
  for (std::size_t i = 0; i < content->childCount(); ++i)
    if (content->child(i).activeInHierarchy()) {
      ++cellsShown;
      EXPECT_TRUE(content->child(i).find("Selected")->activeInHierarchy());
      EXPECT_FALSE(Label(content->child(i), "Title")->text().empty()) << "a row names its book";
    }
  EXPECT_EQ(cellsShown, 2);

  // Taking the first out moves the second into slot one.
  ASSERT_TRUE(world.Tap(picker->TopSlot(0)->object()));
  EXPECT_EQ(picker->ChosenIds(), (std::vector<int>{books[1].id, -1, -1}));
  // Holds for both rows at once: the second book must still be selected and the first no longer.
  for (const auto& row : picker->Rows()) EXPECT_EQ(row->IsSelect, row->ItemData.book_id() == books[1].id);
  ASSERT_TRUE(world.Tap(*picker->object().find("Top/Back")));
  // The profile shows the new choice at once, and the server keeps it.
  EXPECT_EQ(own->BookSlot(0)->ItemId(), books[1].id);
  EXPECT_EQ(own->BookSlot(1)->ItemId(), -1);
  // Saving takes a request, so the server's list is polled while the page was checked straight
  // away. The server keeps just the one id for books, without the -1 fillers that ChosenIds shows.
  ASSERT_TRUE(world.Settle([&] {
    std::vector<std::int64_t> kept;
    world.Harness().Server()->withTransaction(
        [&](server::Database& db) { kept = server::socialstore::bookShowcase(db, me); });
    return kept == std::vector<std::int64_t>{books[1].id};
  }));

  // ---- a card of the own showcase, large, shared ----
  Quorvel::ProfileSelectItemBase* card = own->CardSlot(0);
  // Card 101 comes from SetUp; a free slot would show -1 here and a tap would not open the large
  // card.
  ASSERT_EQ(card->ItemId(), 101);
  ASSERT_TRUE(world.Settle([&] { return !Quorvel::UIExtension::HasUIForm(GameEntry::UI(), Quorvel::UIFormId::LoadingPauseForm); }));
  ASSERT_TRUE(world.Tap(card->object()));
  Quorvel::CardDetailForm* detail = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    detail = Form<Quorvel::CardDetailForm>(Quorvel::UIFormId::CardDetailForm);
    return detail != nullptr;
  }));
  world.Harness().RunFrames(30);
  EXPECT_EQ(detail->Params().CardId, 101);
  SceneObject* share = detail->object().find("Buttons/Share");
  ASSERT_TRUE(share->activeInHierarchy()) << "the own card can be shared";
  const std::filesystem::path file = std::filesystem::path(Quorvel::PathHelper::PersistentDataPath()) /
                                     Quorvel::CardDetailForm::ShareFileName;
  ASSERT_TRUE(world.Tap(*share));
  // Waits for both: the file shows that the picture was written, the hidden layer that the screen
  // was put back. The file alone could be there while the share layout is still up.
  ASSERT_TRUE(world.Settle([&] { return std::filesystem::exists(file) && !detail->ShareLayerShown(); }));
  EXPECT_TRUE(detail->object().find("Buttons")->activeInHierarchy()) << "the buttons come back after the capture";
  // A lower bound that rules out an empty or barely started file; the picture's content is not
  // looked at.
  EXPECT_GT(std::filesystem::file_size(file), 1000u);

  // In the middle of the share layer's tween: a form covering the card leaves it running, the
  // application going to the background puts the resting layer back.
  detail->PrepareShare();
  world.Harness().RunFrames(3);
  ASSERT_TRUE(detail->ShareLayerShown());
  detail->OnPause();
  detail->OnResume();
  EXPECT_TRUE(detail->ShareLayerShown()) << "a covering form is not the application's focus";
  // This pauses the whole application, unlike the OnPause call on the form above. The layer must
  // return to its resting values at once, with a scale of 2 and the card at the origin, not stay
  // where the tween had brought it.
  world.Harness().Reader().App().pause();
  EXPECT_FALSE(detail->ShareLayerShown());
  EXPECT_TRUE(detail->object().find("Buttons")->activeSelf());
  EXPECT_FLOAT_EQ(detail->object().find("ShareContent")->rect().localScale.x, 2.0F);
  EXPECT_EQ(detail->object().find("ShareContent/Card")->rect().anchoredPosition, (platform::scene::Vec2{0.0F, 0.0F}));
  world.Harness().Reader().App().resume();
  // Coming back must not take up the interrupted tween again.
  EXPECT_FALSE(detail->ShareLayerShown());
}

}  // namespace

namespace {

// Uses a world of its own without the profile fixture, since the chooser needs only the avatar id
// in the player's data and the avatar table.
TEST(AvatarChooser, PreselectsTheOwnAvatarAndPassesAChangedChoiceOnSaveAndClose) {
  home_test::HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  Quorvel::PlayerComponent* player = GameEntry::Player();
  // Set before the form opens, because the form picks its first selection from this id.
  player->PlayerData().AvatarId = "2";
  std::vector<int> passed;
  ASSERT_TRUE(Quorvel::UIExtension::OpenUIForm(GameEntry::UI(), Quorvel::UIFormId::SelectAvatarUIForm,
                                               platform::UserData(std::function<void(int)>([&](int id) { passed.push_back(id); })))
                  .has_value());
  Quorvel::SelectAvatarUIForm* form = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    form = dynamic_cast<Quorvel::SelectAvatarUIForm*>(Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::SelectAvatarUIForm));
    return form != nullptr && !form->Items().empty();
  }));
  world.Harness().RunFrames(30);
  const auto shot = world.Shot("avatar_chooser");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(form->CurrentAvatarId(), 2);
  const auto* avatars = GameEntry::DataTable()->getDataTable<Quorvel::DRAvatar>();
  ASSERT_NE(avatars, nullptr);
  EXPECT_EQ(form->Items().size(), avatars->getAllDataRows().size()) << "every row of the avatar table";
  ASSERT_NE(form->Pool(), nullptr);
  EXPECT_EQ(form->Pool()->name(), "SelectAvatarCacheItem");
  EXPECT_EQ(form->Pool()->count(), form->Items().size()) << "every item is held by the form's pool";
  for (const Quorvel::SelectAvatarItem* item : form->Items()) {
    // Ties the mark to the id: an item is on exactly when it is avatar 2, so a second marked item
    // fails as well as a missing one.
    EXPECT_EQ(item->IsOn(), item->AvatarId() == 2);
    EXPECT_GT(HomeWorld::ColoursIn(*shot, item->object().find("Avatar")->rect().worldRect()), 12u) << "an avatar is drawn";
  }
  // Choosing avatar 5 and saving passes it on the save and again on the close that follows.
  ASSERT_TRUE(world.Tap(form->Items()[4]->object()));
  // Positions count from 0 and ids from 1: the item at index 4 is avatar 5, and the one at index 1
  // is avatar 2, which was selected until now.
  EXPECT_EQ(form->CurrentAvatarId(), 5);
  EXPECT_FALSE(form->Items()[1]->IsOn()) << "one avatar at a time";
  ASSERT_TRUE(world.Tap(*form->object().find("Save")));
  EXPECT_EQ(passed, (std::vector<int>{5, 5}));

  // No built-in avatar: avatar 1 is preselected and any close passes it.
  EXPECT_EQ(Quorvel::SelectAvatarUIForm::CurrentAvatarOf(""), 1);
  EXPECT_EQ(Quorvel::SelectAvatarUIForm::OriginAvatarOf(""), -1);
  // A picture address is no number of a built-in avatar, so the chooser falls back to avatar 1.
  EXPECT_EQ(Quorvel::SelectAvatarUIForm::CurrentAvatarOf("https://pictures.example/me.png"), 1);
  EXPECT_EQ(Quorvel::SelectAvatarUIForm::OriginAvatarOf("\xE9\xBB\x98\xE8\xAE\xA4\xE5\xA4\xB4\xE5\x83\x8F"), 1);
}

}  // namespace

namespace {

// Another player's profile is drawn while its answer is on the way; the form finishes opening
// (the back key reaches it) with that first answer, once.
TEST_F(ProfileScreen, TheCardPickerFollowsTheIdsChosenNowAndSavesTheEditedShowcase) {
  // With card 101 from SetUp the player now owns three cards, which is the number of rows the
  // picker is waited for below.
  world.Harness().Server()->withTransaction([&](server::Database& db) {
    server::store::grantCard(db, me, 102, true, 0);
    server::store::grantCard(db, me, 103, true, 0);
  });
  // Shared between the test and the picker. It starts with card 101 alone and is read again after
  // the picker closes, to see the edited choice.
  auto showcase = std::make_shared<std::vector<Proto::DestCardDetail>>();
  Proto::DestCardDetail shown;
  shown.set_card_id(101);
  shown.set_book_id(1);
  showcase->push_back(shown);
  int handedBack = 0;
  Quorvel::SelectProfileMyCardForm::OpenForm({[&](const std::vector<Proto::DestCardDetail>&) { ++handedBack; }, showcase});
  Quorvel::SelectProfileMyCardForm* picker = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    picker = Form<Quorvel::SelectProfileMyCardForm>(Quorvel::UIFormId::SelectProfileMyCardForm);
    return picker != nullptr && picker->Rows().size() == 3;
  })) << world.Harness().LogText();
  world.Harness().RunFrames(20);
  EXPECT_EQ(picker->NewTopData(), (std::vector<int>{101, -1, -1}));
  EXPECT_EQ(picker->AllCards().size(), 3u);
  const auto rowOf = [&](int cardId) -> std::shared_ptr<Quorvel::ProfileMyCardItemData> {
    for (const auto& row : picker->Rows())
      if (row->CardDetail.card_id() == cardId) return row;
    return nullptr;
  };
  // Searches just the items the list shows at the moment, whereas rowOf searches the data of all
  // cards. A card scrolled out of view would have a row but give null here.
  const auto cellOf = [&](int cardId) -> Quorvel::ProfileSelectItemBase* {
    for (Quorvel::LoopScrollItem* item : picker->List()->ShowItems())
      if (auto* cell = dynamic_cast<Quorvel::ProfileSelectItemBase*>(item); cell != nullptr && cell->ItemId() == cardId) return cell;
    return nullptr;
  };
  for (const auto& row : picker->Rows()) {
    // The distance between the two addresses is the position in the vector. This works because the
    // loop takes each row by reference; a copy would have an unrelated address.
    EXPECT_EQ(row->index, &row - &picker->Rows().front()) << "a row's index is its place among all cards";
    EXPECT_EQ(row->IsInitSelected, row->CardDetail.card_id() == 101);
  }
  ASSERT_NE(cellOf(102), nullptr);
  EXPECT_FALSE(cellOf(102)->IsSelected());
  // Adding 102 takes the first free slot; taking 101 out moves 102 up; the ids chosen now follow.
  ASSERT_TRUE(world.Tap(cellOf(102)->object()));
  EXPECT_EQ(picker->NewTopData(), (std::vector<int>{101, 102, -1}));
  EXPECT_EQ(picker->TopSlot(1)->ItemId(), 102);
  // Despite its name the flag follows the present choice: it turns true when 102 is added and
  // false when 101 is taken out.
  EXPECT_TRUE(rowOf(102)->IsInitSelected);
  EXPECT_TRUE(cellOf(102)->IsSelected()) << "the shown row marks itself";
  ASSERT_TRUE(world.Tap(picker->TopSlot(0)->object()));
  EXPECT_EQ(picker->ChosenIds(), (std::vector<int>{102, -1, -1}));
  // The two lists treat a gap differently. From 101, 102, -1 without 101, ChosenIds closes up to
  // 102, -1, -1, while NewTopData keeps the places and gives -1, 102, -1.
  EXPECT_EQ(picker->NewTopData(), (std::vector<int>{-1, 102, -1}));
  EXPECT_FALSE(rowOf(101)->IsInitSelected);
  EXPECT_FALSE(cellOf(101)->IsSelected());
  // The pull-down asks nothing again; the pull past the end says so.
  const int pages = world.Harness().RequestsTo("v1/user_home/cards");
  bool refreshed = false, loaded = false;
  picker->OnCardRefresh([&] { refreshed = true; });
  picker->OnCardLoadMore([&] { loaded = true; });
  world.Harness().RunFrames(10);
  EXPECT_TRUE(refreshed);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(world.Harness().RequestsTo("v1/user_home/cards"), pages);
  EXPECT_EQ(picker->CurrentPage(), 1);
  ASSERT_TRUE(world.Tap(*picker->object().find("Top/Back")));
  EXPECT_EQ(handedBack, 1);
  // The list handed back is filled up to three entries, one for each slot, with the remaining card
  // first.
  ASSERT_EQ(showcase->size(), 3u);
  EXPECT_EQ((*showcase)[0].card_id(), 102);
  // Checks the outcome and not the whole list: 102 leads and 101 is gone. The empty test comes
  // first because front() needs an element.
  ASSERT_TRUE(world.Settle([&] {
    std::vector<std::int64_t> kept;
    world.Harness().Server()->withTransaction([&](server::Database& db) { kept = server::store::cardShowcase(db, me); });
    // The card showcase keeps its free slots as -1.
    return !kept.empty() && kept.front() == 102 && std::count(kept.begin(), kept.end(), 101) == 0;
  }));
}

TEST_F(ProfileScreen, AnotherPlayersPageDrawsAtOnceAndFinishesOpeningWithItsFirstAnswer) {
  // Set before the form opens, so that it meets the page's first profile request. It applies once,
  // so the reload further down is answered without this delay.
  world.Harness().Control("faults", {{"path", "v1/user_home/index"}, {"kind", "delay"}, {"delay_ms", 1500}, {"times", 1}});
  ASSERT_TRUE(Quorvel::PlayerProfileForm::OpenForm(900001).has_value());
  Quorvel::PlayerProfileForm* other = nullptr;
  ASSERT_TRUE(world.Settle([&] { return (other = Form<Quorvel::PlayerProfileForm>(Quorvel::UIFormId::PlayerProfileForm)) != nullptr; }, 600));
  world.Harness().RunFrames(5);
  EXPECT_TRUE(other->object().activeInHierarchy()) << "the page is drawn while the answer is on the way";
  // The object is already active although its opening has not finished, which is what tells this
  // state apart from a form that simply waits hidden.
  EXPECT_FALSE(other->OpeningCompleted());
  EXPECT_TRUE(world.Harness().RunUntil([&] { return other->OpeningCompleted(); }, 20000, 20.0)) << world.Harness().LogText();
  EXPECT_EQ(Label(other->Content()->object(), "Viewport/Content/Info/Name")->text(), "Mira Vale");
  // A reload of the page does not open the form again; the back key now closes it.
  other->Content()->InitData(900001, nullptr);
  world.Harness().RunFrames(30);
  // The reload's answer comes first: while its busy overlay shows, the overlay takes the back key.
  ASSERT_TRUE(world.Settle([&] {
    return Quorvel::LoadingPauseForm::OpenTime() == 0 &&
           !Quorvel::UIExtension::HasUIForm(GameEntry::UI(), Quorvel::UIFormId::LoadingPauseForm);
  }));
  EXPECT_TRUE(other->OpeningCompleted());
  world.Harness().Reader().Input()->pressBackKey();
  // The form is gone once the lookup gives null. This also shows that the reload did not take the
  // finished opening back, since the back key still reaches the page.
  EXPECT_TRUE(world.Settle([] { return Form<Quorvel::PlayerProfileForm>(Quorvel::UIFormId::PlayerProfileForm) == nullptr; }, 600));
}

}  // namespace
