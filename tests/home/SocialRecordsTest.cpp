// The records the messages page and the comment rows build from the protocol, and the text the
// input form hands back.
#include "home/CommentItems.h"
#include "home/InputFieldForm.h"
#include "home/MessageManager.h"
#include "ui/TextUtility.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Text.h"

#include <gtest/gtest.h>

namespace {

using namespace Quorvel;

// One inbox entry plus the three players it may name. The ids 57, 300, 11, 200 and 100 all differ,
// so a record field filled from the wrong message field cannot match by accident. Only the uid of
// the answered player varies between tests.
Proto::SCUserMessage PageWith(int sourceReplyUid) {
  Proto::SCUserMessage page;
  for (auto [uid, name] : {std::pair{7, "Writer <b>W</b>"}, std::pair{8, "Me"}, std::pair{9, "Earlier"}}) {
    auto* user = page.add_user_items();
    user->set_uid(uid);
    user->set_user_name(name);
    user->set_avatar("3");
  }
  auto* item = page.add_msg_items();
  item->set_msg_id(57);
  item->set_date_time("2026-12-28T10:00:00Z");
  auto* c = item->mutable_comment_item();
  c->set_pub_uid(7);
  c->set_sub_uid(8);
  c->set_pub_comment_id(300);
  c->set_comment_text("the answer");
  c->set_book_id(11);
  c->set_source_comment_id(200);
  c->set_source_comment_reply_uid(sourceReplyUid);
  c->set_source_comment_text("<color=red>answered</color>");
  c->set_main_comment_id(100);
  return page;
}

TEST(SocialRecords, AnInboxEntryBecomesAReplyRecordWithItsPlayersResolved) {
  const auto page = PageWith(9);
  // The index is the caller's own number: 4 is passed although the entry sits at position 0 of the
  // page, and the record has to keep the 4.
  const auto record = MakePlayerMessageData(4, page.msg_items(0), page);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->index, 4);
  EXPECT_EQ(record->BookId, 11);
  EXPECT_EQ(record->CommentId, 200);
  EXPECT_EQ(record->MainCommentId, 100);
  EXPECT_EQ(record->ReplyCommentData.reply_comment_id(), 300);
  EXPECT_EQ(record->ReplyCommentData.comment_user_info().userid(), 7);
  EXPECT_EQ(record->ReplyCommentData.reply_user_info().nick_name(), "Me");
  EXPECT_EQ(record->OriginReplayNickName, "Earlier");
  EXPECT_FALSE(record->RefreshReplyComment);
  EXPECT_FALSE(record->DeleteReplyComment);
  // Outside text cannot open tags: only the row's own colour tag takes effect.
  EXPECT_EQ(OriginShowText(*record), "<color=#5D4DBE>@Earlier</color> <\u200Bcolor=red>answered<\u200B/color>");
  // A zero-width space after each "<" breaks the tag while the text still reads the same. The name
  // is escaped before it is wrapped, so the colour tag around it stays whole.
  EXPECT_EQ(ReplyShowText("Writer <b>W</b>", "x"), "<color=#F8588C>@Writer <\u200Bb>W<\u200B/b></color> x");
}

TEST(SocialRecords, AnAnsweredMainCommentOrAnUnlistedPlayerShowsNoName) {
  // 0 and -3 are not positive, and 42 is positive but absent from the page's players. All three
  // still give a record, just without a name.
  for (int uid : {0, -3, 42}) {
    const auto page = PageWith(uid);
    const auto record = MakePlayerMessageData(0, page.msg_items(0), page);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->OriginReplayNickName.empty()) << uid;
    // Searching backwards from position 0 makes this a prefix check: with no name to show, the
    // text starts directly with the escaped source text.
    EXPECT_EQ(OriginShowText(*record).rfind("<\u200Bcolor", 0), 0u) << uid;
  }
  auto page = PageWith(0);
  // An unlisted author is treated more strictly than an unlisted answered player: no record is
  // made at all.
  page.mutable_msg_items(0)->mutable_comment_item()->set_pub_uid(1234);
  EXPECT_EQ(MakePlayerMessageData(0, page.msg_items(0), page), nullptr);
}

TEST(SocialRecords, TheInputFormCutsAtTheLimitAndReplacesEmojiWhenNotAllowed) {
  InputFieldFormParams params;
  params.InputMaxCount = 1000;
  params.SupportEmoji = true;
  std::string emoji;
  // Each emoji is four bytes in UTF-8 but two UTF-16 units, so 600 of them make 1200 units, over
  // the limit of 1000. The cut keeps 500 emoji, which is 2000 bytes.
  for (int i = 0; i < 600; ++i) emoji += "\xF0\x9F\x98\x80";
  const std::string cut = InputFieldForm::ConfirmedText(params, emoji);
  EXPECT_EQ(TextUtility::Utf16Length(cut), 1000u);
  EXPECT_EQ(cut, emoji.substr(0, 500 * 4));
  const std::string odd = InputFieldForm::ConfirmedText(params, "a" + emoji);
  // The "a" takes one unit and 499 emoji take 998. One more emoji would reach 1001, so the cut
  // stops at 999.
  EXPECT_EQ(TextUtility::Utf16Length(odd), 999u);  // no half emoji
  params.SupportEmoji = false;
  params.InputMaxCount = 30;
  // One emoji turns into two question marks, one per UTF-16 unit. The result is 5 units long, far
  // below 30, so only the replacement is at work here.
  EXPECT_EQ(InputFieldForm::ConfirmedText(params, "hi \xF0\x9F\x98\x80"), "hi ??");
}

TEST(SocialRecords, ARowWithoutAuthorOffersNoOptionAndKeepsItsTextPlain) {
  platform::scene::SceneObject root("Row");
  // Starts active, so the check below proves that filling the row switched it off.
  root.createChild("Option").setActive(true);
  root.createChild("Content").addComponent<platform::scene::Text>();
  auto& row = root.addComponent<CommentsSearchItem>();
  Proto::InnerComment comment;
  comment.set_id(5);
  comment.set_content("<i>plain</i>");
  row.SetData(std::make_shared<CommentsSearchItemData>(0, comment, nullptr));
  EXPECT_FALSE(root.find("Option")->activeSelf());
  EXPECT_EQ(row.UserId(), -1);
  EXPECT_EQ(root.find("Content")->getComponent<platform::scene::Text>()->text(), "<\u200Bi>plain<\u200B/i>");
  comment.mutable_user_info()->set_userid(77);
  comment.mutable_user_info()->set_nick_name("Someone");
  // The same row is filled again, so whatever the authorless comment hid or reset has to be
  // restored by the second fill.
  row.SetData(std::make_shared<CommentsSearchItemData>(0, comment, nullptr));
  EXPECT_TRUE(root.find("Option")->activeSelf());
  EXPECT_EQ(row.UserId(), 77);
  EXPECT_FALSE(row.IsMine());
}

}  // namespace
