// The home pop-up queue's sweep and the link router's table, with the forms and activity data
// they reach replaced by recorders.
#include "home/HomePopWindowManager.h"
#include "home/HomeServices.h"
#include "services/FirebaseSdkManager.h"
#include "shell/Constant.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quorvel::FirebaseSdkManager;
using Quorvel::HomePopWindowManager;
using Quorvel::HomePopWindowType;
using Quorvel::HomeServices;

// Both managers and the installed services are shared by the whole process, so SetUp puts them
// into a known state and TearDown undoes it. Tests set the fields below, call Check and compare
// the text that the recorders left in opened.
class HomePopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::setConsoleEnabled(false);
    FirebaseSdkManager::Instance()->ResetForTests();
    // The lambdas read the fields on each call, so a test moves the clock or covers the screen
    // just by assigning now or places.
    HomePopWindowManager::SetTimeSourceForTests([this] { return now; });
    HomePopWindowManager::SetPlaceSourceForTests([this] { return places; });
    HomeServices services;
    // Stands in for a form that opened successfully: it notes the text and answers true. The
    // recorders below build that text from a prefix and their arguments, so one string shows both
    // which service was called and with what.
    const auto record = [this](std::string what) {
      opened.push_back(std::move(what));
      return true;
    };
    services.OpenForm = [record](Quorvel::UIFormId id, const platform::UserData&) {
      return record("form " + std::to_string(static_cast<int>(id)));
    };
    services.OpenChapterDescForm = [record](int bookId, std::function<void()>) {
      return record("book " + std::to_string(bookId));
    };
    services.OpenCommentsForm = [record](int bookId, const std::string& source) {
      return record("comments " + std::to_string(bookId) + " " + source);
    };
    services.OpenLoginForm = [record] { return record("login"); };
    services.OpenStoreForm = [record](const Quorvel::StoreFormParams& p) {
      return record("store " + std::to_string(static_cast<int>(p.OpenShowType)));
    };
    services.OpenSubscriptionForm = [record](int source) { return record("vip " + std::to_string(source)); };
    services.OpenInviteFriendsForm = [record](const std::string& code) { return record("invite " + code); };
    services.OpenContinuousSigninForm = [record](Quorvel::ContinuousSigninPage page) {
      return record("sign " + std::to_string(static_cast<int>(page)));
    };
    services.OpenDailyLoginRewardsForm = [record](const Quorvel::ActivityInfoAndStatus& data) {
      return record("daily login " + std::to_string(data.ActivityInfo.id()));
    };
    services.OpenDiamondCardForm = [record] { return record("diamond card"); };
    services.ClaimDiamondCardDailyRewardAble = [this] { return diamondClaimable; };
    services.ClaimDiamondCardReward = [this](bool withForm) { opened.push_back(withForm ? "claim with form" : "claim"); };
    services.OpenUrl = [this](const std::string& url) { opened.push_back("url " + url); };
    services.ActivityListData = [this] { return activities; };
    // Gives every activity a status with the matching activity id and all other fields at their
    // defaults, so none lacks progress data.
    services.GetActivityProgress =
        [](const Proto::ActivityInfo& a) -> std::optional<Proto::UserActivityStatus> {
      Proto::UserActivityStatus status;
      status.set_activity_id(a.activity_id());
      return status;
    };
    HomeServices::Install(std::move(services));
    // Starts the sweep and the activity scan from the beginning; the manager is a singleton, so
    // positions from an earlier test would otherwise carry over.
    HomePopWindowManager::Instance()->Init();
  }
  void TearDown() override {
    // The installed lambdas capture this fixture, so they must be gone before it is destroyed.
    HomeServices::Reset();
    HomePopWindowManager::SetTimeSourceForTests(nullptr);
    HomePopWindowManager::SetPlaceSourceForTests(nullptr);
    FirebaseSdkManager::Instance()->ResetForTests();
    platform::log::setConsoleEnabled(true);
  }

  // rowId is what the daily login recorder prints, while activityId decides which form comes up:
  // 10009 gives the daily login and 10014 the diamond card in these tests.
  static Proto::ActivityInfo Activity(int rowId, int activityId, int popup = 1) {
    Proto::ActivityInfo a;
    a.set_id(rowId);
    a.set_activity_id(activityId);
    a.set_popup(popup);
    return a;
  }
  // What one check brought up ("" for nothing).
  std::string Check() {
    // Clearing first limits the result to this one check. The expectation below holds the rule
    // that a check brings up at most one thing.
    opened.clear();
    HomePopWindowManager::Instance()->CheckPopWindow();
    EXPECT_LE(opened.size(), 1U);
    return opened.empty() ? std::string() : opened.front();
  }

  float now = 100.0F;
  // A bit set of what is currently visible; by default all three places are, so no pop-up is held
  // back for its place.
  int places = HomePopWindowType::MainForm | HomePopWindowType::MainMenu | HomePopWindowType::Discover;
  bool diamondClaimable = false;
  std::vector<Proto::ActivityInfo> activities;
  std::vector<std::string> opened;
};

TEST_F(HomePopWindowTest, ShowsOnePopUpPerCheckAndGoesOnWhereTheLastCheckStopped) {
  // Row 2 has popup 0 and is passed over, so the scan goes from row 1 to row 3. Rows 1 and 3 share
  // an activity id, and the printed row id tells them apart.
  activities = {Activity(1, 10009), Activity(2, 10001, 0), Activity(3, 10009)};
  FirebaseSdkManager::Instance()->OnDynamicLinkReceived(std::string(Quorvel::Constant::Message::DynamicLink_BookKey) + "?book=7");
  EXPECT_EQ(Check(), "daily login 1");
  EXPECT_EQ(Check(), "book 7");
  EXPECT_EQ(Check(), "") << "push and sign-in reminder have nothing; the sweep ends";
  EXPECT_EQ(HomePopWindowManager::Instance()->CurrentIndex(), 0);
  // A new sweep: the scan of the activities goes on past the one already shown.
  EXPECT_EQ(Check(), "daily login 3");
  // The book link was taken in the first sweep, so it does not come up again here.
  EXPECT_EQ(Check(), "");
  EXPECT_EQ(Check(), "") << "every activity was passed; nothing comes until the next Init";
  HomePopWindowManager::Instance()->Init();
  EXPECT_EQ(Check(), "daily login 1");
}

TEST_F(HomePopWindowTest, WhileAFormCoversTheHomeScreenOnlyLinksComeAndTheyKeepTheirCoolDown) {
  activities = {Activity(1, 10009)};
  // Without the MainForm bit the waiting activity is held back, while links still open.
  places = HomePopWindowType::MainMenu;
  const std::string bookKey(Quorvel::Constant::Message::DynamicLink_BookKey);
  FirebaseSdkManager::Instance()->OnDynamicLinkReceived(bookKey + "?book=5");
  // Two links with the same key are kept in the order received, so book 5 comes before book 6.
  FirebaseSdkManager::Instance()->OnDynamicLinkReceived(bookKey + "?book=6");
  EXPECT_EQ(Check(), "book 5");
  now += 10.0F;
  EXPECT_EQ(Check(), "") << "within 30 seconds of the last link";
  // The clock is now 135, 35 seconds after the link opened at 100, so the 30 second wait is over.
  // At 110 it was not.
  now += 25.0F;
  EXPECT_EQ(Check(), "book 6");
  // The sweep stands behind the link step, so the activity has to wait for the next sweep. The
  // Discover bit stays off, which shows that this activity does not need it.
  places |= HomePopWindowType::MainForm;
  EXPECT_EQ(Check(), "") << "the rest of the sweep: push and sign-in reminder";
  EXPECT_EQ(Check(), "daily login 1");
}

TEST_F(HomePopWindowTest, APushMessageRoutesOnlyWhenTheReaderWasOpenedFromIt) {
  FirebaseSdkManager* messaging = FirebaseSdkManager::Instance();
  // The first member tells whether the reader opened the app from the message; false means it
  // arrived in the foreground.
  messaging->OnMessageReceived({false, {{"href", "ruvo://store?store_type=diamond"}}});
  EXPECT_EQ(Check(), "");
  ASSERT_NE(messaging->LastNotification(), nullptr) << "a foreground message stays unrouted";
  messaging->OnMessageReceived({true, {{"href", "ruvo://store?store_type=diamond"}}});
  EXPECT_EQ(Check(), "store 2");
  EXPECT_EQ(messaging->LastNotification(), nullptr) << "taken before it is routed";
  // Opened from the message, but without an href there is nothing to route.
  messaging->OnMessageReceived({true, {{"title", "no link"}}});
  EXPECT_EQ(Check(), "");
}

TEST_F(HomePopWindowTest, TheDiamondCardClaimsItsRewardEvenWithoutAPopUpFlag) {
  activities = {Activity(1, 10014, 0)};
  // With popup 0 the activity would be passed over; a claimable reward is what brings it up, and
  // it is claimed instead of opening the card form.
  diamondClaimable = true;
  EXPECT_EQ(Check(), "claim with form");
  // The scan has already passed the only activity, so without Init the next check would be empty
  // for the wrong reason.
  HomePopWindowManager::Instance()->Init();
  diamondClaimable = false;
  EXPECT_EQ(Check(), "") << "not claimable and no pop-up flag";
  activities = {Activity(1, 10014, 1)};
  HomePopWindowManager::Instance()->Init();
  EXPECT_EQ(Check(), "diamond card");
}

TEST_F(HomePopWindowTest, TheRouterOpensWhatEachLinkOfItsTableNames) {
  // opened is the expected first record, "" for none, and answer is the expected return value of
  // JumpPageByUrl.
  struct Case {
    std::string link;
    std::string opened;
    bool answer;
  };
  // Some rows fix finer rules. A book id must be a number as a whole, so 12x is refused. Store
  // types are case-sensitive: diamond gives 2, while Diamond and ticket give 1, and a missing type
  // is refused. taskboard opens the same form as task, so the name need not match in full. Web
  // addresses are percent-decoded before they open, and inner_web refuses the file and javascript
  // schemes.
  const std::vector<Case> cases = {
      {"ruvo://readbook?book_id=1234", "book 1234", true},
      {"ruvo://readbook?id=1234", "", false},
      {"ruvo://readbook?book_id=12x", "", false},
      {"ruvo://open_page/comment?book_id=9", "comments 9 home_pop", true},
      {"ruvo://open_page/comment", "", false},
      {"ruvo://login", "login", true},
      {"ruvo://store?store_type=diamond", "store 2", true},
      {"ruvo://store?store_type=Diamond", "store 1", true},
      {"ruvo://store?store_type=ticket", "store 1", true},
      {"ruvo://store", "", false},
      {"ruvo://activity/sign", "sign 1", true},
      {"ruvo://activity/invite", "invite ", true},
      {"ruvo://activity/other", "form 124", true},
      {"ruvo://activity", "form 124", true},
      {"ruvo://task", "form 118", true},
      {"ruvo://taskboard", "form 118", true},
      {"ruvo://vip", "vip 8", true},
      {"ruvo://out_web?url=https%3A%2F%2Fexample.org%2Fpage%3Fa%3D1", "url https://example.org/page?a=1", true},
      {"ruvo://inner_web?url=https%3A%2F%2Fexample.org%2F", "url https://example.org/", true},
      {"ruvo://inner_web?url=file%3A%2F%2F%2Fetc%2Fpasswd", "", false},
      {"ruvo://inner_web?url=javascript%3Aalert(1)", "", false},
      {"ruvo://inner_web", "", false},
      {"ruvo://nowhere", "", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    // These cases call the router directly instead of through Check, so the record has to be
    // cleared by hand.
    opened.clear();
    platform::log::Capture log;
    EXPECT_EQ(HomePopWindowManager::Instance()->JumpPageByUrl(c.link), c.answer) << c.link;
    EXPECT_EQ(opened.empty() ? std::string() : opened.front(), c.opened) << c.link;
    if (!c.answer && c.link == "ruvo://store") {
      EXPECT_NE(log.text().find("Link format error  link:ruvo://store"), std::string::npos);
    }
  }
  // A second refused link, this time with a wrong parameter name, must also be logged in full.
  platform::log::Capture log;
  HomePopWindowManager::Instance()->JumpPageByUrl("ruvo://readbook?id=1234");
  EXPECT_NE(log.text().find("Link format error  link:ruvo://readbook?id=1234"), std::string::npos);
}

TEST_F(HomePopWindowTest, ABookLinkWithoutABookIsDroppedAndTheInvitationBehindItOpens) {
  FirebaseSdkManager* messaging = FirebaseSdkManager::Instance();
  // "abc" is no book number, so this link is taken and dropped, and the same call goes on to the
  // invitation.
  messaging->OnDynamicLinkReceived(std::string(Quorvel::Constant::Message::DynamicLink_BookKey) + "?book=abc");
  messaging->OnDynamicLinkReceived(std::string(Quorvel::Constant::Message::DynamicLink_InviteKey) +
                                   "?code=K7Q2&platform=Android");
  EXPECT_TRUE(HomePopWindowManager::OpenReceivedDynamicLink());
  // Only the code reaches the form; the platform parameter is left out.
  EXPECT_EQ(opened, std::vector<std::string>{"invite K7Q2"});
  EXPECT_FALSE(HomePopWindowManager::OpenReceivedDynamicLink()) << "both were taken";
  // A link received a third time is not kept again.
  const std::string link = std::string(Quorvel::Constant::Message::DynamicLink_BookKey) + "?book=3";
  for (int i = 0; i < 3; ++i) messaging->OnDynamicLinkReceived(link);
  // Reading a link also removes it. The first read returns it and the second finds nothing, so
  // three receipts left one copy to read.
  EXPECT_EQ(messaging->GetReceivedDinamicLink(Quorvel::Constant::Message::DynamicLink_BookKey), link);
  EXPECT_EQ(messaging->GetReceivedDinamicLink(Quorvel::Constant::Message::DynamicLink_BookKey), "");
}

// Needs no fixture, since the encoder works on its arguments alone. A space becomes '+', while
// '&', '=' and '/' inside values become %26, %3D and %2F, so they cannot be taken for separators.
// Fields keep the order given: auth_id stays last.
TEST(HomeWebForm, EncodesItsFieldsAsAWebFormPost) {
  EXPECT_EQ(HomePopWindowManager::EncodeWWWForm({{"ver", "1.2.0"}, {"device_id", "a b&c"}, {"auth_id", "x=y/z"}}),
            "ver=1.2.0&device_id=a+b%26c&auth_id=x%3Dy%2Fz");
}

}  // namespace
