// What the request classes send: path, busy overlay and request message after their entry call.
// No agent exists here, so nothing leaves the process; directly built objects keep what their
// entry call stored.
#include "NetHarness.h"

#include "net/AccountWebRequests.h"
#include "net/AchievementsWebRequests.h"
#include "net/ActivityWebRequests.h"
#include "net/ContinuousSigninWebRequests.h"
#include "net/DiamondCardTreasureBoxWebRequests.h"
#include "net/FortuneWheelWebRequests.h"
#include "net/TaskWebRequests.h"
#include "net/BookInfoWebRequests.h"
#include "net/BookstoreWebRequests.h"
#include "net/ChapterPurchaseWebRequests.h"
#include "net/ChapterWebRequests.h"
#include "net/ChoiceWebRequests.h"
#include "net/CrowdfundingWebRequests.h"
#include "net/ProgressRoleWebRequests.h"
#include "net/ReadingReportWebRequests.h"
#include "net/RecommendWebRequests.h"
#include "net/GoodsWebRequests.h"
#include "net/CommentWebRequests.h"
#include "net/InvitationWebRequests.h"
#include "net/MessageNoticeWebRequests.h"
#include "net/ProfileWebRequests.h"

#include "helpers/CryptoEncoding.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Quorvel;
using nettest::NetHarness;

namespace {

struct Sent {
  std::string path;
  bool overlay;
  std::string message;  // the request message without its envelope, in protobuf's short text form
};

template <class T>
Sent sentBy(const T& request) {
  auto message = request.CSPostData();
  message.clear_common();
  return {request.HeadUrl(), request.openLoadingPauseForm(), message.ShortDebugString()};
}

template <class T, class F>
std::function<Sent()> after(F entry) {
  return [entry] {
    T request;
    entry(request);
    return sentBy(request);
  };
}

struct Case {
  const char* name;
  std::function<Sent()> run;
  Sent expected;
};

const auto none = [](auto&) {};

}  // namespace

TEST(RequestCatalogue, EntryCallsFillPathOverlayAndMessage) {
  NetHarness net(0);
  SelectChoice plain{11, 4, "fashion", ""};
  SelectChoice withItem{12, 5, "fashion", "3"};
  Proto::ProductInfo diamonds;
  diamonds.set_product_id("pack.d");
  diamonds.set_product_type(1002);
  diamonds.set_product_num(60);
  Proto::ProductInfo tickets = diamonds;
  tickets.set_product_type(1003);
  Proto::ProductInfo stars = diamonds;
  stars.set_product_type(1001);
  const Case cases[] = {
      // Account, application and user.
      {"update check", after<GetUpdateCheckWebRequest>(none), {"v1/app/update_check", false, ""}},
      {"login", after<UpdateFirebaseLoginInfoWebRequest>([](auto& r) { r.Request(nullptr, "Ann", "2", "u", "a", "s", "f", "google"); }),
       {"v1/user/login", false, "nick_name: \"Ann\" avatar: \"2\" f_uid: \"u\" f_access_token: \"a\" f_secret: \"s\" fcm_token: \"f\" login_type: \"google\""}},
      {"black login without showWaiting", after<BlackLoginWebRequest>([](auto& r) { r.Request(nullptr, "reader", "pw"); }),
       {"/v1/black/login", false, "username: \"reader\""}},  // the password does not stay in the object
      {"black login with showWaiting", after<BlackLoginWebRequest>([](auto& r) { r.Request(nullptr, "reader", "pw", true); }),
       {"/v1/black/login", true, "username: \"reader\""}},
      {"profile update, empty nickname after a full one", after<UpdateUserInfoWebRequest>([](auto& r) {
         r.Request(nullptr, "Ann", "7", "s", "p", "1", true, true, true, true);
         r.Request(nullptr, "", "7", "", "", "1", false, false, false, false);
       }), {"v1/user/update_user_info", true, "area: \"7\" avatar: \"1\""}},
      {"delete user", after<DeleteUserWebRequest>(none), {"/v1/user/deluser", true, ""}},
      {"exchange tickets", after<ExchangeTicketWebRequest>([](auto& r) { r.Request(nullptr, 2); }),
       {"v1/user/stars_exchange_ticket", true, "ticket_number: 2"}},
      {"reset book", after<ResetBookWebRequest>([](auto& r) { r.Request(nullptr, 3, 3002, false); }),
       {"v1/user/reset_book_chapter_progress", true, "book_id: 3 chapter_id: 3002"}},
      {"reset chapter", after<ResetBookWebRequest>([](auto& r) { r.Request(nullptr, 3, 3002, true); }),
       {"v1/user/reset_book_chapter_progress", true, "reset_type: CHAPTER book_id: 3 chapter_id: 3002"}},
      {"reset page", after<GetResetPageDataWebRequest>([](auto& r) { r.Request(3, nullptr); }),
       {"/v1/book/reset_info_list", true, "book_id: 3"}},
      // Books, chapters and reading.
      {"see all with the type alone", after<SeeAllWebRequest>([](auto& r) { r.Request(nullptr, Proto::WEEKLY); }),
       {"v1/structure/book_more", true, "rec_pos: WEEKLY page_id: 1 page_size: 15"}},
      {"book point", after<GetBookChapterDisplayInfoWebRequest>([](auto& r) { r.Request(nullptr, 9, false); }),
       {"v1/book/get_book_point", false, "book_id: 9"}},
      {"chapter material, partial", after<GetBookChapterGameDataWebRequest>([](auto& r) { r.Request(nullptr, 12, 12003, false); }),
       {"v1/material/chapter", false, "book_id: 12 chapter_id: 12003"}},
      {"chapter material, all choices, toast", after<GetBookChapterGameDataWebRequest>([](auto& r) { r.Request(nullptr, 12, 12003, true, 1, true); }),
       {"v1/material/chapter1", true, "book_id: 12 chapter_id: 12003 add_history: 1"}},
      {"chapter choices", after<GetBookChapterSelectWebRequest>([](auto& r) { r.Request(nullptr, 12, 12003); }),
       {"v1/user/get_book_chapter_select/12003", false, "book_id: 12"}},
      {"books by id, duplicates kept", after<GetBooksDetailInfoWebRequest>([](auto& r) { r.Request(nullptr, std::vector<int>{4, 2, 4}); }),
       {"v1/book/get_books_info", false, "books_id: 4 books_id: 2 books_id: 4"}},
      {"progress without chapter end", after<UpdateBookProgressWebRequest>([](auto& r) { r.Request(nullptr, 1, 1001, 10005); }),
       {"v1/user/set_book_progress", false, "book_id: 1 chapter_id: 1001 talk_id: 10005"}},
      {"progress at chapter end", after<UpdateBookProgressWebRequest>([](auto& r) { r.Request(nullptr, 1, 1001, 10005, true); }),
       {"v1/user/set_book_progress", false, "book_id: 1 chapter_id: 1001 talk_id: 10005 read_finish: 1"}},
      {"choice without item", after<UpdateBookSelectWebRequest>([&](auto& r) { r.Request(nullptr, 1, 1001, 7, plain); }),
       {"v1/user/set_book_select", false, "book_id: 1 chapter_id: 1001 talk_id: 7 select_id: 11 group_id: 4"}},
      {"choice with item", after<UpdateBookSelectWebRequest>([&](auto& r) { r.Request(nullptr, 1, 1001, 7, withItem); }),
       {"v1/user/set_book_select", false, "book_id: 1 chapter_id: 1001 talk_id: 7 select_id: 12 group_id: 5 goods_type: \"fashion\" goods_id: 3"}},
      {"paid choice", after<SetPurchaseSelectWebRequest>([&](auto& r) { r.Request(nullptr, 1, 1001, 7, withItem); }),
       {"v1/purchase/select_buy", true, "book_id: 1 chapter_id: 1001 group_id: 5 select_id: 12 goods_type: \"fashion\" goods_id: 3 talk_id: 7 book_version: \"b2\" chapter_version: \"c5\""}},
      {"collection unset", after<UpdateCollectionBookWebRequest>([](auto& r) { r.Request(nullptr, 5, false); }),
       {"v1/user/unset_user_book_collection", true, "book_id: 5"}},
      {"collection set", after<UpdateCollectionBookWebRequest>([](auto& r) { r.Request(nullptr, 5, true); }),
       {"v1/user/set_user_book_collection", true, "book_id: 5"}},
      {"subscribe, default overlay", after<SetSubscribeRecommendBookWebRequest>([](auto& r) { r.Request(nullptr, 5, true); }),
       {"v1/book/subscribe_book_update", true, "book_id: 5"}},
      {"unsubscribe", after<SetSubscribeRecommendBookWebRequest>([](auto& r) { r.Request(nullptr, 5, false, false); }),
       {"v1/book/unsubscribe_book_update", false, "book_id: 5"}},
      {"reused object sends the new book", after<GetBookSelectInfoWebRequest>([](auto& r) {
         r.Request(nullptr, 5);
         r.Request(nullptr, 6);
       }), {"v1/user/get_book_select", false, "book_id: 6"}},
      {"crowdfunding support", after<RaiseWebRequest>([](auto& r) { r.Request(8, nullptr); }),
       {"/v1/crowd_funding/support", true, "book_id: 8"}},
      // Cards, bag, store, day passes and gift codes.
      {"bag list with the callback alone", after<GetBagListWebRequest>([](auto& r) { r.Request(nullptr); }),
       {"v1/user/get_package_props", true, ""}},
      {"day pass", after<UseDayPassWebRequest>([](auto& r) { r.Request(nullptr, 31, 77); }),
       {"v1/daypass/use_day_pass", true, "day_pass_id: 77 book_id: 31"}},
      {"card catalogue, second book", after<GetCardsMateWebRequest>([](auto& r) {
         r.Request(nullptr, 3);
         r.Request(nullptr, 4);
       }), {"/v1/card/get_card_info_by_bookid", false, "book_id: 4"}},
      {"cards on top, then none", after<CardSetTopWebRequest>([](auto& r) {
         r.Request(nullptr, std::vector<int>{1, 2, 3});
         r.Request(nullptr, std::vector<int>{});
       }), {"/v1/card/set_top", true, ""}},
      {"gift code", after<GetCDKGiftWebRequest>([](auto& r) { r.Request(nullptr, "ABC-123"); }),
       {"/v1/activity/code_exchange", true, "code: \"ABC-123\""}},
      // Activities, sign-in, tasks and achievements.
      {"read time", after<ReportAchievementWebRequest>([](auto& r) { r.ReportReadTime(75); }),
       {"/v1/achieve/report", false, "event: \"reading\" msg: \"75\""}},
      {"sharing", after<ReportAchievementWebRequest>([](auto& r) {
         r.ReportReadTime(75);
         r.ReportSharing(nullptr);
       }), {"/v1/achieve/report", false, "event: \"sharing\""}},
      {"activation", after<ReportAchievementWebRequest>([](auto& r) { r.ReportActivation(); }),
       {"/v1/achieve/report", false, "event: \"activation\""}},
      {"activity with video", after<ActivityCompleteWebRequest>([](auto& r) { r.Request(nullptr, 4, 2, true, false); }),
       {"v1/user/set_activity", false, "activity_id: 4 version_tag: 2 video_status: 1"}},
      {"activity without video", after<ActivityCompleteWebRequest>([](auto& r) { r.Request(nullptr, 4, 2, false, true); }),
       {"v1/user/set_activity", true, "activity_id: 4 version_tag: 2"}},
      {"first recharge, diamonds", after<GetFirstPurchaseWebRequest>([&](auto& r) { r.Request(nullptr, diamonds); }),
       {"v1/activity/set_first_recharge", false, "packet_id: \"pack.d\" asset_type: 1 amount: 60"}},
      {"first recharge, tickets", after<GetFirstPurchaseWebRequest>([&](auto& r) { r.Request(nullptr, tickets); }),
       {"v1/activity/set_first_recharge", false, "packet_id: \"pack.d\" asset_type: 2 amount: 60"}},
      {"first recharge, other", after<GetFirstPurchaseWebRequest>([&](auto& r) { r.Request(nullptr, stars); }),
       {"v1/activity/set_first_recharge", false, "packet_id: \"pack.d\" amount: 60"}},
      {"join discount, id first", after<JoinLimitDIscountActivityWebRequest>([](auto& r) { r.Request(6, nullptr); }),
       {"/v1/user/join_activity", true, "activity_id: 6"}},
      {"wheel records through the base", after<GetFWRecordsWebRequest>([](auto& r) { r.AddWebRequest(nullptr); }),
       {"v1/activity/get_user_activity_draw_record", true, "page_id: 1 page_size: 10"}},
      {"wheel draw", after<GetFWRewardWebRequest>([](auto& r) { r.Request(nullptr, WheelPayType::WheelCard); }),
       {"v1/activity/user_activity_draw", false, "draw_type: 4"}},
      {"treasure box", after<UnpackBoxWebRequest>([](auto& r) { r.Request(nullptr, Proto::STAR_BOX, 2); }),
       {"/v1/activity/treasure_box/open", true, "box_type: STAR_BOX box_position: 2"}},
      {"sign with ads", after<ContinuousSigninUserSignWebRequest>([](auto& r) { r.Request(nullptr, 2, true); }),
       {"/v1/sign/user_click", true, "consume: 2 is_ad: true"}},
      {"universal tasks", after<GetUniversalTaskWebRequest>([](auto& r) { r.WebRequest(nullptr); }),
       {"/v1/task/get_task_info", false, "user_id: 321"}},
      {"claim task group", after<GetClaimTaskRewardsWebRequest>([](auto& r) { r.Request(nullptr, "daily"); }),
       {"/v1/task/claim_task_rewards", true, "group_id: \"daily\" user_id: 321"}},
      {"task progress", after<GetTaskProgressWebRequest>(none), {"v1/user/get_user_all_task_status", false, ""}},
      {"task completed", after<TaskCompletedWebRequest>([](auto& r) { r.Request(nullptr, 8, 3); }),
       {"v1/user/set_task_status", false, "task_id: 8 version_tag: 3"}},
      {"watch ad prize", after<ActivityWatchAdWebRequest>(none), {"v1/activity/get_watch_ad_prize", true, ""}},
      // Comments, profiles, messages, notices and invitations.
      {"comments, newest", after<GetBookCommentsWebRequest>([](auto& r) { r.Request(nullptr, 2, true, 1, 50); }),
       {"v1/comment/get_list", true, "book_id: 2 sort_type: 1 page_id: 1 page_size: 50"}},
      {"comments, best", after<GetBookCommentsWebRequest>([](auto& r) { r.Request(nullptr, 2, false, 2, 20); }),
       {"v1/comment/get_list", true, "book_id: 2 sort_type: 2 page_id: 2 page_size: 20"}},
      {"reply to the top comment", after<ReplyCommentWebRequest>([](auto& r) { r.Request(nullptr, 2, 9, true, "hi"); }),
       {"v1/comment/set_reply_comment", true, "book_id: 2 comment_id: 9 comment_type: 2 content: \"hi\""}},
      {"reply to a reply", after<ReplyCommentWebRequest>([](auto& r) { r.Request(nullptr, 2, 9, false, "hi"); }),
       {"v1/comment/set_reply_comment", true, "book_id: 2 comment_id: 9 comment_type: 3 content: \"hi\""}},
      {"follow then unfollow", after<FollowUserWebRequest>([](auto& r) {
         r.FollowRequest(nullptr, 5);
         r.UnFollowRequest(nullptr, 6);
       }), {"/v1/user_home/unfollow", true, "follow_user_id: 6"}},
      {"follow", after<FollowUserWebRequest>([](auto& r) { r.FollowRequest(nullptr, 5); }),
       {"/v1/user_home/follow", true, "follow_user_id: 5"}},
      {"followers", after<GetUserFollowInfoListWebRequest>([](auto& r) { r.FollowersRequest(nullptr, 1, 44, 30, true); }),
       {"/v1/user_home/get_follow_list", true, "user_id: 44 page_id: 1 page_size: 30"}},
      {"following without overlay", after<GetUserFollowInfoListWebRequest>([](auto& r) { r.FollowingRequest(nullptr, 2, 44, 30, false); }),
       {"/v1/user_home/get_following_list", false, "user_id: 44 page_id: 2 page_size: 30"}},
      {"notices", after<GetNoticeDataWebRequest>(none), {"v1/user/get_notify", false, ""}},
      {"invite state, asked overlay", after<InviteFriendGetInviteActivityWebRequest>([](auto& r) { r.Request(nullptr, true); }),
       {"/v1/invite/get_activity_info", true, ""}},
      {"invite state, quiet", after<InviteFriendGetInviteActivityWebRequest>([](auto& r) { r.Request(nullptr, false); }),
       {"/v1/invite/get_activity_info", false, ""}},
      {"invite codes", after<InviteFriendGetInviteCodeWebRequest>([](auto& r) { r.Request(nullptr); }),
       {"/v1/invite/get_invite_codes", true, ""}},
  };
  net.environment.UserId = 321;
  RequestServices::SetOpenBookVersionsSource([] { return OpenBookVersions{"b2", "c5"}; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Sent sent = c.run();
    EXPECT_EQ(sent.path, c.expected.path);
    EXPECT_EQ(sent.overlay, c.expected.overlay);
    EXPECT_EQ(sent.message, c.expected.message);
  }
  RequestServices::SetOpenBookVersionsSource(nullptr);
}

TEST(RequestCatalogue, ShowcasesAreFilledToThreePlaces) {
  NetHarness net(0);
  struct Case {
    std::vector<int> given;
    std::vector<int> sent;
  };
  const Case cases[] = {{{}, {-1, -1, -1}}, {{7}, {7, -1, -1}}, {{7, 8}, {7, 8, -1}}, {{7, 8, 9}, {7, 8, 9}},
                        {{1, 2, 3, 4, 5}, {1, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given.size());
    std::vector<int> cards = c.given;
    std::vector<int> books = c.given;
    std::vector<int> achievements = c.given;
    SetProfileMyCardShowWebRequest cardShow;
    cardShow.Request(nullptr, cards);
    SetProfileMyBookShowWebRequest bookShow;
    bookShow.Request(nullptr, books);
    SetTopAchievementWebRequest achievementShow;
    achievementShow.Request(nullptr, achievements);
    const auto cardIds = cardShow.CSPostData().card_id();
    const auto bookIds = bookShow.CSPostData().book_id();
    const auto achieveIds = achievementShow.CSPostData().achieve_id();
    EXPECT_EQ(std::vector<int>(cardIds.begin(), cardIds.end()), c.sent);
    EXPECT_EQ(std::vector<int>(bookIds.begin(), bookIds.end()), c.sent);
    EXPECT_EQ(std::vector<int>(achieveIds.begin(), achieveIds.end()), c.sent);
    // The caller's lists hold at least three entries afterwards.
    const std::size_t expectedSize = std::max<std::size_t>(3, c.given.size());
    EXPECT_EQ(cards.size(), expectedSize);
    EXPECT_EQ(books.size(), expectedSize);
    EXPECT_EQ(achievements.size(), expectedSize);
  }
}

TEST(RequestCatalogue, ChoiceWithAnUnreadableItemIdIsRefusedWithoutOverlay) {
  NetHarness net;
  int calls = 0;
  bool success = true;
  auto* request = WebRequestHelper::Create<SetPurchaseSelectWebRequest>();
  request->Request([&](bool ok, const std::shared_ptr<Proto::SCSelectBuy>& answer, const std::string&) {
    ++calls;
    success = ok || answer != nullptr;
  }, 1, 1001, 7, SelectChoice{12, 5, "fashion", "3x"});
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(success);
  EXPECT_EQ(net.overlay.OpenCount, 0);
  EXPECT_EQ(nettest::ProtocolServer::instance().count("v1/purchase/select_buy"), 0);
}

TEST(RequestCatalogue, RoleDataRoundTrips) {
  const std::vector<std::pair<std::string, BackupRole>> roles = {{"1001", {1001, "Zoë 李"}}};
  const std::string text = UpdateBookRoleInfoWebRequest::FormatRoleData(roles);
  ChapterRole record;
  record.roles = roles;
  EXPECT_EQ(UpdateBookRoleInfoWebRequest::FormatRoleData(record), text);
  const std::optional<ChapterRole> back = GetChapterRoleInfoWebRequest::FormatRoleData(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, record);
  EXPECT_FALSE(GetChapterRoleInfoWebRequest::FormatRoleData("%%%").has_value());
}

TEST(RequestCatalogue, FeedbackSendsScreenshotsAsPngBase64AndRestoresTheTimeOut) {
  NetHarness net(0);
  ASSERT_TRUE(net.web->setTimeout(7.0));
  auto picture = [](std::uint8_t shade) {
    auto t = std::make_shared<platform::scene::Texture>();
    t->width = 2;
    t->height = 1;
    t->rgba = {shade, 0, 0, 255, 0, shade, 0, 255};
    return platform::scene::TextureRef(t);
  };
  SubmitFeedBackWebRequest without;
  without.Request(nullptr, 2, "words", {});
  EXPECT_EQ(without.CSPostData().screen_shot_size(), 0);
  SubmitFeedBackWebRequest with;
  with.Request(nullptr, 2, "words", {picture(10), picture(200)});
  const Proto::CSAddFeedback message = with.CSPostData();
  EXPECT_EQ(message.question_id(), 2);
  EXPECT_EQ(message.content(), "words");
  EXPECT_TRUE(message.auth_id().empty());
  ASSERT_EQ(message.screen_shot_size(), 2);
  EXPECT_NE(message.screen_shot(0), message.screen_shot(1));
  for (const std::string& text : message.screen_shot()) {
    const std::optional<Bytes> png = CryptoEncoding::FromBase64(text);
    ASSERT_TRUE(png.has_value());
    ASSERT_GE(png->size(), 8U);
    EXPECT_EQ(std::string(png->begin(), png->begin() + 8), std::string("\x89PNG\r\n\x1a\n", 8));
  }
  EXPECT_EQ(net.web->timeout(), 7.0);
}
