// Two players on one local server: the assembled reader (player B) and another phone (player A)
// that speaks the protocol. Comments, replies, likes, deletes and notices move on both sides; the
// comment input refuses empty text, masks forbidden words, keeps the daily cap across a midnight
// of the server's clock, and shows any text exactly as typed.
#include "home/SocialTestSupport.h"
#include "services/CommonRewardsForm.h"

#include "player/PlayerComponent.h"
#include "player/RedDotComponent.h"
#include "ui/DialogForms.h"
#include "ui/TextUtility.h"
#include "ui/UILocalization.h"
#include "ui/TimeUtility.h"

#include "platform/text/RichText.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace social_test;
using Quorvel::CommentsSearchItem;
using Quorvel::MessageItem;
using Quorvel::NotificationItem;
using Quorvel::ReplyCommentItem;
using platform::scene::SceneObject;

std::vector<std::string> ToastTexts() {
  std::vector<std::string> texts;
  for (platform::UIForm* form : Quorvel::GameEntry::UI()->getUIForms(Quorvel::AssetUtility::GetUIFormAsset("ToastUIForm")))
    texts.push_back(home_test::TextOf(form->object(), "Bg/Text"));
  return texts;
}

bool ToastShows(const std::string& key) {
  const std::string text = Quorvel::UILocalization::GetText(key);
  for (const std::string& shown : ToastTexts())
    if (shown == text) return true;
  return false;
}

CommentsSearchItem* RowOf(int commentId, bool newTab) {
  for (CommentsSearchItem* row : ShownRows<CommentsSearchItem>(Wall()->List(newTab)))
    if (row->Record()->CommentData.id() == commentId) return row;
  return nullptr;
}

class SocialTwoPlayers : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(world.StartToHome()); }

  // Opens the wall of the book on its new tab and waits for its rows.
  void OpenWallOnNew(int bookId) {
    if (Wall() == nullptr) Quorvel::CommentsSearchForm::OpenForm(bookId, "BookDetail");
    ASSERT_TRUE(world.Settle([] { return Wall() != nullptr; }));
    Wall()->OnNewClick();
    Wall()->NewCommentsRefresh(nullptr);
    const int before = world.Harness().RequestsTo("v1/comment/get_list");
    ASSERT_TRUE(world.Settle([&] { return world.Harness().RequestsTo("v1/comment/get_list") > before; }));
    world.Harness().RunFrames(20);
  }

  // Writes a comment through the wall's input as the player does.
  void Write(const std::string& text) {
    // The busy overlay of a request still on its way takes taps.
    ASSERT_TRUE(world.Settle([] {
      return !Quorvel::GameEntry::UI()->hasUIForm(Quorvel::AssetUtility::GetUIFormAsset("LoadingPauseForm"));
    }));
    ASSERT_TRUE(world.Tap(*Wall()->object().find("InputBar")));
    // The dialog opens once the tap is read; a loaded machine may take a while to get there.
    ASSERT_TRUE(world.Settle([] { return Quorvel::GameEntry::NativeBridge()->IsInputDialogOpen(); }, 1200));
    ASSERT_TRUE(SendInput(world, Wall()->object(), text));
    world.Harness().RunFrames(30);
  }

  int MyId() { return Quorvel::GameEntry::Player()->PlayerData().UserId; }

  home_test::HomeWorld world;
  const int book = SampleBooks().at(1);
};

TEST_F(SocialTwoPlayers, CommentsRepliesLikesDeletesAndNoticesMoveOnBothSides) {
  OtherPlayer a(world.Harness().Port(), "phone-a");
  ASSERT_GT(a.Id(), 0);
  ASSERT_EQ(a.Comment(book, "A thinks the ending is perfect."), 0);
  const int aComment = a.Comments(book).front().id();

  // B sees A's comment and answers it in its replies.
  OpenWallOnNew(book);
  CommentsSearchItem* aRow = RowOf(aComment, true);
  ASSERT_NE(aRow, nullptr);
  EXPECT_FALSE(aRow->IsMine());
  ASSERT_TRUE(world.Tap(*aRow->object().find("Reply")));
  ASSERT_TRUE(world.Settle([] { return Replies() != nullptr && Replies()->MainRow()->Record() != nullptr; }));
  ASSERT_TRUE(world.Tap(*Replies()->object().find("InputBar")));
  ASSERT_TRUE(world.Settle([] { return Quorvel::GameEntry::NativeBridge()->IsInputDialogOpen(); }, 300));
  // The input starts with the mention of A, which is not sent.
  const auto& dialogs = Quorvel::GameEntry::NativeBridge()->InputDialogs();
  ASSERT_FALSE(dialogs.empty());
  ASSERT_TRUE(SendInput(world, Replies()->object(), dialogs.back().content + "B agrees completely."));
  ASSERT_TRUE(world.Settle([] { return !ShownRows<ReplyCommentItem>(Replies()->List()).empty(); }));
  const auto replies = a.Replies(book, aComment);
  ASSERT_TRUE(replies && replies->reply_comment_list_size() == 1);
  EXPECT_EQ(replies->reply_comment_list(0).content(), "B agrees completely.");
  EXPECT_EQ(replies->reply_comment_list(0).comment_user_info().userid(), MyId());
  EXPECT_EQ(replies->comment_info().reply_num(), 1);
  // The wall row follows the replies form.
  EXPECT_EQ(LabelText(aRow->object(), "Reply/Count"), "1");
  // A's inbox holds B's answer.
  proto::CSUserMessage inbox;
  inbox.set_page_size(10);
  const auto aInbox = a.Call<proto::SCUserMessage>("v1/user/message", inbox);
  ASSERT_TRUE(aInbox && aInbox->msg_items_size() == 1);
  EXPECT_EQ(aInbox->msg_items(0).comment_item().comment_text(), "B agrees completely.");
  EXPECT_EQ(aInbox->msg_items(0).comment_item().source_comment_text(), "A thinks the ending is perfect.");

  // B likes A's comment from the replies form: the counts move for A and for both of B's rows,
  // and the like button jumps up and comes back to rest.
  SceneObject& good = *Replies()->MainRow()->object().find("Good");
  const float rest = good.rect().anchoredPosition.y;
  ASSERT_TRUE(world.Tap(good));
  ASSERT_TRUE(world.Settle([] { return Replies()->MainRow()->Record()->CommentData.is_good(); }));
  float highest = rest;
  ASSERT_TRUE(world.Settle([&] {
    highest = std::max(highest, good.rect().anchoredPosition.y);
    return highest > rest && good.rect().anchoredPosition.y == rest;
  }, 200));
  EXPECT_LE(highest, rest + 20.0F);
  EXPECT_EQ(LabelText(Replies()->MainRow()->object(), "Good/Count"), "1");
  EXPECT_EQ(LabelText(aRow->object(), "Good/Count"), "1");
  EXPECT_EQ(a.Comments(book).front().good_num(), 1);
  EXPECT_FALSE(a.Comments(book).front().is_good());  // A did not like its own comment
  Replies()->Close();
  world.Harness().RunFrames(10);

  // A likes B's comment: B's wall shows it after a refresh.
  Write("B's own view of chapter one.");
  ASSERT_TRUE(world.Settle([&] { return a.Comments(book).front().user_info().userid() == MyId(); }, 600));
  const int bComment = a.Comments(book).front().id();
  proto::CSSetGoodCommentRequest like;
  like.set_book_id(book);
  like.set_comment_id(bComment);
  ASSERT_EQ(a.ResultOf<proto::SCSetGoodCommentResponse>("v1/comment/toggle_good_comment", like), 0);
  EXPECT_TRUE(a.Comments(book).front().is_good());
  OpenWallOnNew(book);
  CommentsSearchItem* bRow = RowOf(bComment, true);
  ASSERT_NE(bRow, nullptr);
  EXPECT_TRUE(bRow->IsMine());
  EXPECT_EQ(LabelText(bRow->object(), "Good/Count"), "1");

  // B cannot delete A's comment: the server refuses and the row stays as it was, with no toast.
  aRow = RowOf(aComment, true);
  ASSERT_NE(aRow, nullptr);
  aRow->ConfirmDelete({});
  world.Harness().RunFrames(240);
  EXPECT_FALSE(ToastShows("CommentsForm.DeleteSuccess"));
  EXPECT_TRUE(a.Replies(book, aComment).has_value() && a.Replies(book, aComment)->has_comment_info());
  EXPECT_NE(RowOf(aComment, true), nullptr);
  proto::CSDelCommentRequest steal;
  steal.set_comment_id(bComment);
  steal.set_book_id(book);
  EXPECT_EQ(a.ResultOf<proto::SCDelCommentResponse>("v1/comment/del_comment", steal), proto::PARAM_ERROR);

  // A deletes its comment with B's reply; B's wall and thread lose it.
  proto::CSDelCommentRequest remove;
  remove.set_comment_id(aComment);
  remove.set_book_id(book);
  ASSERT_EQ(a.ResultOf<proto::SCDelCommentResponse>("v1/comment/del_comment", remove), 0);
  EXPECT_FALSE(a.Replies(book, aComment).has_value() && a.Replies(book, aComment)->has_common() &&
               a.Replies(book, aComment)->common().result() == 0);
  const auto aInboxAfter = a.Call<proto::SCUserMessage>("v1/user/message", inbox);
  ASSERT_TRUE(aInboxAfter.has_value());
  EXPECT_EQ(aInboxAfter->msg_items_size(), 0);
  OpenWallOnNew(book);
  EXPECT_EQ(RowOf(aComment, true), nullptr);
  EXPECT_NE(RowOf(bComment, true), nullptr);
  Wall()->Close();

  // A notice from the server's test control lights B's dot and shows in B's inbox.
  Quorvel::RedDotComponent* dots = Quorvel::GameEntry::RedDotSystem();
  ASSERT_NE(dots, nullptr);
  const auto sent = world.Harness().Control(
      "notice", {{"player_id", MyId()}, {"title", "Season gift"}, {"content", "Ten diamonds for you."}, {"reward_diamond", 10}});
  ASSERT_TRUE(sent.contains("nid"));
  dots->RequestNotification();
  ASSERT_TRUE(world.Settle([&] { return dots->CheckRedDotState(Quorvel::RedDotType::Notification); }));
  Quorvel::MessageForm::OpenForm();
  ASSERT_TRUE(world.Settle([] { return Messages() != nullptr; }));
  Messages()->Area().OpenNotification();
  ASSERT_TRUE(world.Settle([] { return !ShownRows<NotificationItem>(Messages()->Area().Notifications().List()).empty(); }));
  NotificationItem* notice = ShownRows<NotificationItem>(Messages()->Area().Notifications().List()).front();
  EXPECT_EQ(LabelText(notice->object(), "Title"), "Season gift");
  EXPECT_FALSE(dots->CheckRedDotState(Quorvel::RedDotType::Notification));
  // Tapping it claims the reward once; the shared rewards pop-up shows it and adds it when taken.
  const int diamonds = Quorvel::GameEntry::Player()->BagInfoData().Diamond();
  notice->OnMessageClick();
  ASSERT_TRUE(world.Settle([&] { return notice->NotificationData()->NotifyDataItem->reward_achieve() == 1; }));
  const auto popup = [] {
    return dynamic_cast<Quorvel::CommonRewardsForm*>(
        Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::CommonRewardsForm));
  };
  ASSERT_TRUE(world.Settle([&] { return popup() != nullptr && popup()->ActiveRewardItems().size() == 1; }));
  EXPECT_EQ(popup()->ActiveRewardItems().front()->RewardId(), 1002);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), diamonds) << "added when taken";
  popup()->OnClaimClick();
  ASSERT_TRUE(world.Settle([&] { return Quorvel::GameEntry::Player()->BagInfoData().Diamond() == diamonds + 10; }));
  ASSERT_TRUE(world.Settle([&] { return popup() == nullptr; }));
  const int claims = world.Harness().RequestsTo("v1/user/add_notify_reward");
  notice->OnMessageClick();
  world.Harness().RunFrames(30);
  EXPECT_EQ(world.Harness().RequestsTo("v1/user/add_notify_reward"), claims);
}

TEST_F(SocialTwoPlayers, CommentInputRefusesBlankMasksForbiddenWordsAndKeepsTheDailyCapAcrossMidnight) {
  OtherPlayer a(world.Harness().Port(), "phone-a");
  // The server's clock shortly before midnight; the reader takes the server time as it syncs.
  ASSERT_FALSE(world.Harness().Control("clock", {{"fixed", "2026-12-28T23:50:00Z"}}).is_null());
  ASSERT_TRUE(Quorvel::TimeUtility::SetServerTime("2026-12-28T23:50:00Z"));
  OpenWallOnNew(book);
  const auto count = [&] { return a.Comments(book).size(); };
  const std::size_t before = count();

  // Empty and blank texts are not sent.
  for (const std::string& blank : {std::string(), std::string("   \n\t  ")}) {
    Write(blank);
    EXPECT_TRUE(world.Settle([] { return ToastShows("CommentsSearch.EmptyComment"); }, 300));
  }
  EXPECT_EQ(count(), before);
  EXPECT_EQ(world.Harness().RequestsTo("v1/comment/set_comment"), 0);

  // A forbidden word arrives masked.
  Write("What an idiot twist!");
  ASSERT_TRUE(world.Settle([&] { return count() == before + 1; }, 600));
  EXPECT_EQ(a.Comments(book).front().content(), "What an ***** twist!");

  // Four more make five on this day; the sixth is refused by the reader before it is sent.
  for (int i = 2; i <= 5; ++i) {
    Write("Comment number " + std::to_string(i));
    ASSERT_TRUE(world.Settle([&] { return count() == before + static_cast<std::size_t>(i); }, 600)) << i;
  }
  const int sends = world.Harness().RequestsTo("v1/comment/set_comment");
  Write("One too many");
  world.Harness().RunFrames(60);
  EXPECT_EQ(world.Harness().RequestsTo("v1/comment/set_comment"), sends);
  EXPECT_NE(OpenForm<Quorvel::CommonDialogForm>("CommonDialogForm"), nullptr);
  EXPECT_EQ(count(), before + 5);

  // The server keeps the same cap for every player on its own clock.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(a.Comment(book, "A says " + std::to_string(i)), 0);
  EXPECT_EQ(a.Comment(book, "A says six"), proto::GENERAL_ERROR);

  // After midnight of the server's clock both the reader and the server take comments again.
  ASSERT_FALSE(world.Harness().Control("clock", {{"fixed", "2026-12-29T00:05:00Z"}}).is_null());
  ASSERT_TRUE(Quorvel::TimeUtility::SetServerTime("2026-12-29T00:05:00Z"));
  if (auto* dialog = OpenForm<Quorvel::CommonDialogForm>("CommonDialogForm")) dialog->Close();
  world.Harness().RunFrames(10);
  Write("A new day");
  ASSERT_TRUE(world.Settle([&] { return a.Comments(book).front().content() == "A new day"; }, 600));
  EXPECT_EQ(a.Comment(book, "A says six"), 0);
}

TEST_F(SocialTwoPlayers, MarkupLongTextAndEmojiAreStoredAndShownAsTyped) {
  OtherPlayer a(world.Harness().Port(), "phone-a");
  OpenWallOnNew(book);
  std::string typed = "<b>bold?</b> <color=#FF0000>red?</color> <size=90>big</size> </color> \xF0\x9F\x98\x80\xF0\x9F\x8E\x89 ";
  while (Quorvel::TextUtility::Utf16Length(typed) < 1200) typed += "long line of words \xF0\x9F\x93\x96 ";
  Write(typed);
  // The input keeps 1000 UTF-16 code units, cut at a character boundary.
  const std::string expected = Quorvel::TextUtility::LimitUtf16Length(typed, 1000);
  ASSERT_TRUE(world.Settle([&] { return !a.Comments(book).empty() && a.Comments(book).front().user_info().userid() == MyId(); }, 600));
  EXPECT_EQ(a.Comments(book).front().content(), expected);
  EXPECT_EQ(Quorvel::TextUtility::Utf16Length(expected), 1000u);

  OpenWallOnNew(book);
  CommentsSearchItem* row = RowOf(a.Comments(book).front().id(), true);
  ASSERT_NE(row, nullptr);
  const std::string shown = LabelText(row->object(), "Content");
  // What the label shows is the text itself: no tag takes effect, every character is there.
  std::u32string visible;
  for (const auto& ch : platform::text::parseRichText(shown)) {
    EXPECT_FALSE(ch.style.bold);
    EXPECT_FALSE(ch.style.color.has_value());
    EXPECT_EQ(ch.style.size, 0);
    if (ch.codePoint != U'\u200B') visible += ch.codePoint;
  }
  std::u32string typedVisible;
  for (const auto& ch : platform::text::parseRichText(expected, false)) typedVisible += ch.codePoint;
  EXPECT_EQ(visible, typedVisible);
  // The row grew to show the long text.
  EXPECT_GT(row->RowHeight(), 600.0F);
}

}  // namespace
