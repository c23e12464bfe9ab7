// The comment walls, replies, likes, inbox and notices of the local server, for several players.
#include "ServerTestSupport.h"
#include "server/CommentStore.h"

#include "comment.pb.h"
#include "message.pb.h"
#include "notify.pb.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

// The helpers wrap the comment, reply, vote and inbox endpoints, each taking the token of the
// player who acts, so a test can write as one player and read as another. Writers return the
// server's result code, where 0 is success; readers return the parsed answer, or an empty one when
// the call fails. All work on the book that SetUp finds.
class CommentServerTest : public servertest::ServerTest {
 protected:
  // The clock and notice tests post to the /__control/ paths, which need this switched on.
  bool testControl() const override { return true; }
  std::string libraryPath() const override { return servertest::sampleLibrary().string(); }

  struct Posted {
    // Stays 0 when no HTTP response came back, so a comparison with 200 or 400 fails plainly.
    int status = 0;
  };
  Posted controlPost(const std::string& path, const nlohmann::json& body) {
    const auto result = m_client->Post(("/__control/" + path).c_str(), body.dump(), "application/json");
    return Posted{result ? result->status : 0};
  }

  int book() { return firstBook; }
  void SetUp() override {
    ServerTest::SetUp();
    proto::CSGetCommentListRequest list;
    // The sample library's first book carries the sample comments.
    for (int id = 1; id < 100 && firstBook == 0; ++id) {
      list.set_book_id(id);
      list.set_sort_type(1);
      list.set_page_id(1);
      list.set_page_size(50);
      const auto answer = call<proto::SCGetCommentListResponse>("v1/comment/get_list", list, "");
      if (answer && answer->common().result() == 0 && answer->comment_list_size() > 0) firstBook = id;
    }
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against book
    // 0.
    ASSERT_GT(firstBook, 0);
  }

  int comment(const std::string& token, const std::string& text) {
    proto::CSSetCommentRequest request;
    request.set_book_id(book());
    request.set_content(text);
    return resultOf<proto::SCSetCommentResponse>("v1/comment/set_comment", request, token);
  }
  // Sort 1 puts the newest comment first, and the tests lean on that: front() right after a post
  // is the comment just posted. Sort 2 is the hot order. A failed call gives an empty list, on
  // which front() must not be used.
  std::vector<proto::InnerComment> comments(const std::string& token, int sort = 1) {
    proto::CSGetCommentListRequest request;
    request.set_book_id(book());
    request.set_sort_type(sort);
    request.set_page_id(1);
    request.set_page_size(50);
    const auto answer = call<proto::SCGetCommentListResponse>("v1/comment/get_list", request, token);
    return answer ? std::vector<proto::InnerComment>(answer->comment_list().begin(), answer->comment_list().end())
                  : std::vector<proto::InnerComment>();
  }
  // The type tells what id refers to: 2 answers a comment on the wall, with its comment id, and 3
  // answers another reply, with that reply's id.
  int reply(const std::string& token, int id, int type, const std::string& text) {
    proto::CSSetReplyCommentRequest request;
    request.set_book_id(book());
    request.set_comment_id(id);
    request.set_comment_type(type);
    request.set_content(text);
    return resultOf<proto::SCSetReplyCommentResponse>("v1/comment/set_reply_comment", request, token);
  }
  proto::SCGetReplyCommentListResponse replies(const std::string& token, int id) {
    proto::CSGetReplyCommentListRequest request;
    request.set_book_id(book());
    request.set_comment_id(id);
    request.set_page_id(1);
    request.set_page_size(50);
    return call<proto::SCGetReplyCommentListResponse>("v1/comment/get_reply_list", request, token).value_or(proto::SCGetReplyCommentListResponse());
  }
  // last is the id of the last message already seen, 0 to begin at the newest. The page size is
  // fixed at 10, and the paging test counts on it.
  proto::SCUserMessage inbox(const std::string& token, int last, int page) {
    proto::CSUserMessage request;
    request.set_last_message_id(last);
    request.set_page_id(page);
    request.set_page_size(10);
    return call<proto::SCUserMessage>("v1/user/message", request, token).value_or(proto::SCUserMessage());
  }
  // Req appears only inside the body and cannot be deduced, so callers name both types. One
  // template serves likes and dislikes because both requests have the same two setters.
  template <class Resp, class Req>
  int vote(const std::string& path, const std::string& token, int id) {
    Req request;
    request.set_book_id(book());
    request.set_comment_id(id);
    return resultOf<Resp>(path, request, token);
  }

  int firstBook = 0;
};

TEST_F(CommentServerTest, SampleCommentsComeFromTheFiveSamplePlayers) {
  const auto list = comments("");
  ASSERT_EQ(list.size(), 5u);
  std::set<int> authors;
  for (const auto& c : list) authors.insert(c.user_info().userid());
  // Five comments and five distinct authors together mean one comment from each sample player.
  EXPECT_EQ(authors, (std::set<int>{900001, 900002, 900003, 900004, 900005}));
  // The hot order puts the most liked first.
  const auto hot = comments("", 2);
  EXPECT_GE(hot.front().good_num(), hot.back().good_num());
  // With all counts at 0 the check above would pass in any order; this one rules that out.
  EXPECT_GT(hot.front().good_num(), 0);
}

TEST_F(CommentServerTest, TextsAreRefusedWhenBlankOrTooLongAndKeptExactlyOtherwise) {
  const std::string a = guestLogin("a").auth_id();
  EXPECT_EQ(comment(a, ""), proto::PARAM_ERROR);
  EXPECT_EQ(comment(a, " \n\t "), proto::PARAM_ERROR);
  std::string emoji;
  for (int i = 0; i < 500; ++i) emoji += "\xF0\x9F\x98\x80";  // 1000 UTF-16 code units
  // One more character makes 1001 UTF-16 units, though only 501 code points.
  EXPECT_EQ(comment(a, emoji + "x"), proto::PARAM_ERROR);
  // substr counts bytes: 40 bytes are ten whole emoji of 4 bytes each. A length that is not a
  // multiple of 4 would cut a character and leave invalid UTF-8.
  const std::string markup = "<b>hi</b> <color=red>" + emoji.substr(0, 40);
  EXPECT_EQ(comment(a, markup), proto::OK);
  // The tags must come back unchanged, neither stripped nor escaped.
  EXPECT_EQ(comments(a).front().content(), markup);
  EXPECT_EQ(reply(a, comments(a).front().id(), 2, "   "), proto::PARAM_ERROR);
  proto::CSSetCommentRequest unknown;
  unknown.set_book_id(987654);
  unknown.set_content("hello");
  EXPECT_EQ(resultOf<proto::SCSetCommentResponse>("v1/comment/set_comment", unknown, a), proto::PARAM_ERROR);
}

TEST_F(CommentServerTest, LikesAndDislikesToggleAndExcludeEachOther) {
  const std::string a = guestLogin("a").auth_id();
  const std::string b = guestLogin("b").auth_id();
  ASSERT_EQ(comment(a, "mine"), 0);
  const int id = comments(a).front().id();
  const char* good = "v1/comment/toggle_good_comment";
  const char* bad = "v1/comment/toggle_bad_comment";
  // The extra parentheses are needed: the comma between the template arguments would otherwise
  // split the macro's arguments.
  ASSERT_EQ((vote<proto::SCSetGoodCommentResponse, proto::CSSetGoodCommentRequest>(good, b, id)), 0);
  EXPECT_TRUE(comments(b).front().is_good());
  EXPECT_EQ(comments(a).front().good_num(), 1);
  // The count is shared by all viewers, but is_good belongs to the one asking: a sees one like and
  // no like of their own.
  EXPECT_FALSE(comments(a).front().is_good());
  ASSERT_EQ((vote<proto::SCSetBadCommentResponse, proto::CSSetBadCommentRequest>(bad, b, id)), 0);
  // b's dislike took the like away, so the counts moved from 1 good and 0 bad to 0 good and 1 bad.
  EXPECT_EQ(comments(a).front().good_num(), 0);
  EXPECT_EQ(comments(a).front().bad_num(), 1);
  EXPECT_TRUE(comments(b).front().is_bad());
  // The same call a second time takes the dislike back, and the earlier like does not return.
  ASSERT_EQ((vote<proto::SCSetBadCommentResponse, proto::CSSetBadCommentRequest>(bad, b, id)), 0);
  EXPECT_EQ(comments(a).front().bad_num(), 0);
  EXPECT_FALSE(comments(b).front().is_bad());
  EXPECT_EQ((vote<proto::SCSetGoodCommentResponse, proto::CSSetGoodCommentRequest>(good, b, 99999)), proto::COMMENT_ERROR);
}

TEST_F(CommentServerTest, OnlyTheAuthorDeletesAndACommentTakesItsRepliesAndMessagesWithIt) {
  const auto aInfo = guestLogin("a");
  const auto bInfo = guestLogin("b");
  const std::string a = aInfo.auth_id(), b = bInfo.auth_id();
  ASSERT_EQ(comment(a, "A's comment"), 0);
  const int id = comments(a).front().id();
  ASSERT_EQ(reply(b, id, 2, "B answers A"), 0);
  const int bReply = replies(a, id).reply_comment_list(0).reply_comment_id();
  // Answers the reply, not the wall comment, hence type 3 and the reply's id. The answer still
  // lands in the thread of the main comment, which then holds two replies.
  ASSERT_EQ(reply(a, bReply, 3, "A answers B"), 0);
  const auto thread = replies(b, id);
  ASSERT_EQ(thread.reply_comment_list_size(), 2);
  EXPECT_EQ(thread.comment_info().reply_num(), 2);
  EXPECT_EQ(thread.reply_comment_list(1).reply_user_info().userid(), bInfo.user_id());

  // B's inbox: A answered B's reply, with the text answered and who that reply answered.
  const auto bInbox = inbox(b, 0, 0);
  ASSERT_EQ(bInbox.msg_items_size(), 1);
  const auto& m = bInbox.msg_items(0).comment_item();
  EXPECT_EQ(m.pub_uid(), aInfo.user_id());
  EXPECT_EQ(m.sub_uid(), bInfo.user_id());
  EXPECT_EQ(m.source_comment_text(), "B answers A");
  EXPECT_EQ(m.source_comment_id(), bReply);
  // The message reaches back two steps: A's answer, B's reply as its source, and A again as the
  // one whom B's reply had answered.
  EXPECT_EQ(m.source_comment_reply_uid(), aInfo.user_id());
  EXPECT_EQ(m.main_comment_id(), id);

  proto::CSDelCommentRequest del;
  del.set_comment_id(id);
  del.set_book_id(book());
  EXPECT_EQ(resultOf<proto::SCDelCommentResponse>("v1/comment/del_comment", del, b), proto::PARAM_ERROR);
  proto::CSDelReplyCommentRequest delReply;
  delReply.set_reply_comment_id(bReply);
  delReply.set_book_id(book());
  // Writing the wall comment gives A no right over B's reply beneath it; only deleting the whole
  // comment removes that reply.
  EXPECT_EQ(resultOf<proto::SCDelReplyCommentResponse>("v1/comment/del_reply_comment", delReply, a), proto::PARAM_ERROR);
  EXPECT_EQ(replies(b, id).reply_comment_list_size(), 2);

  EXPECT_EQ(resultOf<proto::SCDelCommentResponse>("v1/comment/del_comment", del, a), proto::OK);
  EXPECT_EQ(replies(b, id).common().result(), proto::COMMENT_ERROR);
  EXPECT_EQ(inbox(a, 0, 0).msg_items_size(), 0);
  EXPECT_EQ(inbox(b, 0, 0).msg_items_size(), 0);
  // A comment that is gone gives COMMENT_ERROR, while somebody else's existing comment gave
  // PARAM_ERROR above.
  EXPECT_EQ(resultOf<proto::SCDelCommentResponse>("v1/comment/del_comment", del, a), proto::COMMENT_ERROR);
}

TEST_F(CommentServerTest, InboxPagesByCursorWithNextMore) {
  const std::string a = guestLogin("a").auth_id();
  const std::string b = guestLogin("b").auth_id();
  ASSERT_EQ(comment(a, "ask me"), 0);
  const int id = comments(a).front().id();
  // Thirteen messages fill one page of 10 and leave 3 for the next, numbered 12 down to 0 from the
  // newest.
  for (int i = 0; i < 13; ++i) ASSERT_EQ(reply(b, id, 2, "answer " + std::to_string(i)), 0);
  const auto first = inbox(a, 0, 0);
  ASSERT_EQ(first.msg_items_size(), 10);
  EXPECT_TRUE(first.next_more());
  EXPECT_EQ(first.msg_items(0).comment_item().comment_text(), "answer 12");
  // The id of the tenth message is the cursor: the second page starts just below it, at "answer
  // 2".
  const auto second = inbox(a, first.msg_items(9).msg_id(), 2);
  ASSERT_EQ(second.msg_items_size(), 3);
  EXPECT_FALSE(second.next_more());
  EXPECT_EQ(second.msg_items(2).comment_item().comment_text(), "answer 0");
  // Each player is listed once.
  EXPECT_EQ(first.user_items_size(), 2);
}

TEST_F(CommentServerTest, TheDailyCapFollowsTheServerClockAcrossMidnight) {
  // The clock is fixed two minutes before midnight UTC, so all posts up to the cap count for the
  // same day whenever the test runs.
  ASSERT_EQ(controlPost("clock", {{"fixed", "2026-03-01T23:58:00Z"}}).status, 200);
  const std::string a = guestLogin("a").auth_id();
  for (int i = 0; i < server::commentstore::kCommentsPerDay; ++i) ASSERT_EQ(comment(a, "c" + std::to_string(i)), 0);
  EXPECT_EQ(comment(a, "one more"), proto::GENERAL_ERROR);
  // Just 121 seconds later the date has changed and posting works again, which a cap over the last
  // 24 hours would still refuse.
  ASSERT_EQ(controlPost("clock", {{"fixed", "2026-03-02T00:00:01Z"}}).status, 200);
  EXPECT_EQ(comment(a, "next day"), 0);
}

TEST_F(CommentServerTest, ANoticeFromTheTestControlIsClaimedOnce) {
  const auto info = guestLogin("a");
  const auto sent = controlPost("notice", {{"player_id", info.user_id()}, {"title", "Gift"}, {"content", "For you"},
                                           {"reward_diamond", 7}, {"reward_star", 2}});
  ASSERT_EQ(sent.status, 200);
  // A notice for a player id that does not exist is refused with 400.
  EXPECT_EQ(controlPost("notice", {{"player_id", 424242}, {"title", "x"}}).status, 400);
  const auto list = call<proto::SCGetNotify>("v1/user/get_notify", proto::CSGetNotify(), info.auth_id());
  ASSERT_TRUE(list && list->notify_data_size() == 1);
  const proto::NotifyData& n = list->notify_data(0);
  EXPECT_EQ(n.title(), "Gift");
  EXPECT_EQ(n.is_reward(), 1);
  EXPECT_EQ(n.reward_achieve(), 0);
  proto::CSAddNotifyReward claim;
  claim.set_nid(n.nid());
  // The balance is read before the claim, so the check measures the gain of 7 whatever a new guest
  // starts with.
  const int diamonds = userInfo(info.auth_id()).diamonds();
  EXPECT_EQ(resultOf<proto::SCAddNotifyReward>("v1/user/add_notify_reward", claim, info.auth_id()), proto::OK);
  EXPECT_EQ(userInfo(info.auth_id()).diamonds(), diamonds + 7);
  EXPECT_EQ(resultOf<proto::SCAddNotifyReward>("v1/user/add_notify_reward", claim, info.auth_id()),
            proto::REPEAT_INVALID_ERROR);
  EXPECT_EQ(userInfo(info.auth_id()).diamonds(), diamonds + 7);
  // Another player cannot claim it.
  const auto other = guestLogin("b");
  // The notice is already claimed by now, yet this player gets PARAM_ERROR and not the repeat
  // error: whose notice it is counts before whether it was claimed.
  EXPECT_EQ(resultOf<proto::SCAddNotifyReward>("v1/user/add_notify_reward", claim, other.auth_id()), proto::PARAM_ERROR);
}

}  // namespace
