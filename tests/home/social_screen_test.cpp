// The comment wall, the replies, the option sheet and the messages area as the assembled reader
// draws them against the local server with its sample comments. Pictures go to
// $QUORVEL_HOME_SHOTS when it is set.
#include "home/SocialTestSupport.h"
#include "services/CommonRewardsForm.h"

#include "player/PlayerComponent.h"
#include "ui/EmojiText.h"
#include "ui/GradientEffects.h"

#include "platform/text/RichText.h"

#include "server/CommentStore.h"
#include "server/SocialStore.h"
#include "user.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace social_test;
using Quorvel::CommentsSearchItem;
using Quorvel::MessageItem;
using Quorvel::NotificationItem;
using Quorvel::ReplyCommentItem;
using platform::scene::SceneObject;
using Quorvel::MainMenu;

// Serves two ways: the wall and replies checks require an author's name to be in the set, while
// the long-name test uses it to pick the rows whose author has a short name.
const std::set<std::string> kSampleNames = {"Mira Vale", "Tobin Reed", "Ada Sol", "Kiran Bell", "Lio Hart"};

// A picture shows in the object's rectangle: more than a couple of colours.
void ExpectPicture(const platform::scene::Texture& shot, SceneObject* object, const char* what) {
  // A fatal check inside a void helper leaves only the helper. The calling test is marked failed
  // but goes on with its next picture, so one run can report several missing ones by their `what`.
  ASSERT_NE(object, nullptr) << what;
  // At least three distinct colours are needed. A rectangle holding a flat fill, or a fill and one
  // other colour, counts as showing nothing.
  EXPECT_GT(home_test::HomeWorld::ColoursIn(shot, object->rect().worldRect()), 2u) << what << " shows nothing";
}

// The pictures a label draws from the package's emoji atlas.
int EmojiPictures(const Quorvel::EmojiText& label) {
  // The lookup may find no atlas, and the count is then zero.
  const platform::scene::TextureRef atlas = platform::scene::findTexture(Quorvel::EmojiText::EmojiAtlasAssetName);
  int pictures = 0;
  // Without the `atlas &&` guard, a missing atlas would be a null that equals the texture of any
  // quad without one, and such quads would count as pictures. Quads are what is counted, so a text
  // with one emoji tag is expected to give 1.
  for (const platform::scene::GlyphQuad& quad : label.glyphQuads()) pictures += atlas && quad.texture == atlas ? 1 : 0;
  return pictures;
}

// One session runs from start to end, and later stages live on what earlier ones left: the comment
// typed on the wall is the one answered in the inbox and shown again on the home tab, and the
// notice sent before the inbox opens is the one claimed after the swipe. Stages can't be reordered
// on their own.
TEST(SocialScreen, WallRepliesSheetAndInboxShowTheirTextsAndPictures) {
  home_test::HomeWorld world;
  ASSERT_TRUE(world.StartToHome());
  const int book = SampleBooks().at(0);

  // ---- the wall with the sample players' comments ----
  Quorvel::CommentsSearchForm::OpenForm(book, "BookDetail");
  // The form opens over several frames, so the wall is looked up anew on each try and tested for
  // null first. `List(false)` is the hot list and `List(true)` the new one, here and in the other
  // tests.
  ASSERT_TRUE(world.Settle([] {
    auto* wall = Wall();
    return wall != nullptr && ShownRows<CommentsSearchItem>(wall->List(false)).size() >= 3;
  }));
  // The wait above only proves that the rows exist. These extra frames give their pictures time to
  // arrive and be drawn before the shot is taken.
  world.Harness().RunFrames(40);
  auto shot = world.Shot("comment_wall");
  ASSERT_NE(shot, nullptr);
  const auto rows = ShownRows<CommentsSearchItem>(Wall()->List(false));
  for (CommentsSearchItem* row : rows) {
    SceneObject& o = row->object();
    const auto& comment = row->Record()->CommentData;
    EXPECT_TRUE(kSampleNames.count(LabelText(o, "Name"))) << LabelText(o, "Name");
    EXPECT_EQ(LabelText(o, "Content"), comment.content());
    EXPECT_FALSE(LabelText(o, "Time").empty());
    // A comment without likes shows an empty count, not "0"; with 3 likes the label reads "3".
    EXPECT_EQ(LabelText(o, "Good/Count"), comment.good_num() > 0 ? std::to_string(comment.good_num()) : "");
    const auto cell = o.rect().worldRect();
    const auto view = Wall()->List(false)->object().rect().worldRect();
    // The texts above are checked for rows that are partly cut off too, because they are read from
    // the labels. Pictures are read from the shot, where a clipped row would give the colours of
    // whatever covers it. World y grows upwards, so `y` is the bottom edge: a cell with its bottom
    // at 90 in a view starting at 100 is skipped.
    if (cell.y < view.y || cell.yMax() > view.yMax()) continue;  // only rows wholly in view
    ExpectPicture(*shot, o.find("Head"), "head");
    ExpectPicture(*shot, o.find("Good/Icon"), "like icon");
    ExpectPicture(*shot, o.find("Option"), "option icon");
  }
  // The hot list puts the most liked first.
  EXPECT_GE(rows.front()->Record()->CommentData.good_num(), rows.back()->Record()->CommentData.good_num());

  // ---- the replies of a comment that has some ----
  CommentsSearchItem* withReplies = nullptr;
  // Only rows now on the wall are searched, since the chosen one has to be tapped. The null test
  // keeps the first match.
  for (CommentsSearchItem* row : rows)
    if (row->Record()->CommentData.reply_num() > 0 && withReplies == nullptr) withReplies = row;
  ASSERT_NE(withReplies, nullptr);
  ASSERT_TRUE(world.Tap(*withReplies->object().find("Reply")));
  ASSERT_TRUE(world.Settle([] { return Replies() != nullptr && !ShownRows<ReplyCommentItem>(Replies()->List()).empty(); }));
  world.Harness().RunFrames(40);
  shot = world.Shot("comment_replies");
  ASSERT_NE(shot, nullptr);
  SceneObject& main = Replies()->MainRow()->object();
  EXPECT_TRUE(main.activeInHierarchy());
  EXPECT_TRUE(kSampleNames.count(LabelText(main, "Name")));
  ExpectPicture(*shot, main.find("Head"), "main head");
  // The main row of the replies form is the comment being answered, so its author's name is the
  // one each of these replies must mention.
  for (ReplyCommentItem* reply : ShownRows<ReplyCommentItem>(Replies()->List())) {
    const std::string shown = LabelText(reply->object(), "Content");
    // `rfind` with position 0 can match only at index 0, which makes this a "starts with" test.
    // The label text is raw, so the colour tag around the mention is part of the expected prefix,
    // as is the space after it.
    EXPECT_EQ(shown.rfind("<color=#F8588C>@" + LabelText(main, "Name") + "</color> ", 0), 0u) << shown;
    ExpectPicture(*shot, reply->object().find("Head"), "reply head");
  }
  Replies()->Close();
  world.Harness().RunFrames(10);

  // ---- the option sheet: the last option stands first ----
  Quorvel::CommonSelectParams options;
  options.SelectItemParams.emplace_back(std::string("Take a photo"), nullptr);
  options.SelectItemParams.emplace_back(std::string("Choose from album"), nullptr);
  Quorvel::CommonSelectForm::OpenForm(std::move(options));
  ASSERT_TRUE(world.Settle([] { return Sheet() != nullptr && Sheet()->ShownRows().size() == 2; }));
  world.Harness().RunFrames(30);
  shot = world.Shot("option_sheet");
  ASSERT_NE(shot, nullptr);
  // Rows are indexed in the order the options were added, whatever their place on the screen:
  // index 0 is "Take a photo". Nothing reads these rows after the tap below, which closes the
  // sheet they belong to.
  const auto& sheetRows = Sheet()->ShownRows();
  EXPECT_EQ(home_test::TextOf(*sheetRows[0], "Text"), "Take a photo");
  EXPECT_EQ(home_test::TextOf(*sheetRows[1], "Text"), "Choose from album");
  EXPECT_GT(sheetRows[1]->rect().worldRect().y, sheetRows[0]->rect().worldRect().y);  // y up: B above A
  // A row here is only text on a background, so two colours are enough, where `ExpectPicture` asks
  // for three.
  for (SceneObject* row : sheetRows) EXPECT_GT(home_test::HomeWorld::ColoursIn(*shot, row->rect().worldRect()), 1u);
  ASSERT_TRUE(world.Tap(*sheetRows[0]));
  EXPECT_TRUE(world.Settle([] { return Sheet() == nullptr; }, 200));

  // ---- the inbox: another player answers the reader's comment, the server sends a notice ----
  const int me = Quorvel::GameEntry::Player()->PlayerData().UserId;
  // A second client on the same local server. It reads the comments over the protocol, so what it
  // sees has been stored by the server and isn't just drawn by the reader.
  OtherPlayer other(world.Harness().Port(), "phone-of-mira");
  ASSERT_TRUE(world.Tap(*Wall()->object().find("InputBar")));
  ASSERT_TRUE(world.Settle([] { return Quorvel::GameEntry::NativeBridge()->IsInputDialogOpen(); }, 200));
  // An emoji tag typed into the dialog shows as its picture in the field, as in the rows.
  const std::string typed = "What a chapter! [love]";
  {
    SceneObject* dialog = InputDialog(Wall()->object());
    ASSERT_NE(dialog, nullptr);
    // The text goes straight into the field and nothing is sent yet, which leaves the dialog open
    // for the shot. `SendInput` below sends the same text.
    dialog->find("Panel/Input")->getComponent<platform::widgets::InputField>()->setText(typed);
    world.Harness().RunFrames(5);
    shot = world.Shot("comment_input_emoji");
    ASSERT_NE(shot, nullptr);
    const auto* drawn = dialog->find("Panel/Input/Text")->getComponent<Quorvel::EmojiText>();
    ASSERT_NE(drawn, nullptr);
    // The tag stays in the label's text as typed; only the drawing replaces it. That is why the
    // text is compared whole and the picture is counted separately.
    EXPECT_EQ(drawn->text(), typed);
    EXPECT_EQ(EmojiPictures(*drawn), 1) << "the tag is drawn from the emoji atlas";
  }
  ASSERT_TRUE(SendInput(world, Wall()->object(), typed));
  // The newest comment comes first. Comparing the front with the typed text matters because a
  // non-empty list alone could be satisfied by comments that were there before.
  ASSERT_TRUE(world.Settle([&] { return !other.Comments(book).empty() && other.Comments(book).front().content() == typed; }, 600));
  const int mine = other.Comments(book).front().id();
  // This answer is what puts a message into the reader's inbox; the inbox wait below would run out
  // without it.
  ASSERT_EQ(other.Reply(book, mine, true, "Right? The ending!"), 0);
  const auto sent = world.Harness().Control("notice", {{"player_id", me}, {"title", "Welcome gift"},
                                                       {"content", "Thanks for reading with us."}, {"reward_diamond", 10}});
  ASSERT_TRUE(sent.contains("nid"));
  Wall()->Close();
  Quorvel::MessageForm::OpenForm();
  ASSERT_TRUE(world.Settle([] { return Messages() != nullptr && !ShownRows<MessageItem>(Messages()->Area().Messages().List()).empty(); }));
  // The book's cover arrives from the server.
  EXPECT_TRUE(world.Settle([] {
    // The rows are fetched again on each try. Taking the front one relies on the wait above having
    // seen at least one message.
    auto shown = ShownRows<MessageItem>(Messages()->Area().Messages().List());
    auto* raw = shown.front()->object().find("Origin/Book")->getComponent<platform::scene::RawImage>();
    return raw->texture != nullptr;
  }));
  world.Harness().RunFrames(10);
  shot = world.Shot("inbox_messages");
  ASSERT_NE(shot, nullptr);
  MessageItem* message = ShownRows<MessageItem>(Messages()->Area().Messages().List()).front();
  // The writer's name is taken from the record because this test never gives the other player a
  // name. The mention wears the same colour tag as in the replies.
  EXPECT_EQ(LabelText(message->object(), "Content"), "<color=#F8588C>@" + std::string() +
                                                         message->Record()->ReplyCommentData.reply_user_info().nick_name() +
                                                         "</color> Right? The ending!");
  EXPECT_EQ(LabelText(message->object(), "Origin/Text"), typed);
  {
    const auto* origin = message->object().find("Origin/Text")->getComponent<Quorvel::EmojiText>();
    ASSERT_NE(origin, nullptr);
    EXPECT_EQ(EmojiPictures(*origin), 1) << "the answered comment shows its emoji";
  }
  ExpectPicture(*shot, message->object().find("Head"), "writer head");
  ExpectPicture(*shot, message->object().find("Origin/Book"), "book cover");

  // The selected tab's label wears the gradient.
  const auto gradientOn = [](const char* path) {
    // A label without the gradient component counts as not lit. The path itself must exist, as the
    // result of `find` is used directly.
    const auto* gradient = Messages()->object().find(path)->getComponent<Quorvel::TextMultGradientColor>();
    return gradient != nullptr && gradient->enabled();
  };
  EXPECT_TRUE(gradientOn("Titles/Message/Text"));
  EXPECT_FALSE(gradientOn("Titles/Notification/Text"));
  ASSERT_TRUE(world.Tap(*Messages()->object().find("Titles/Notification")));
  ASSERT_TRUE(world.Settle([] { return !ShownRows<NotificationItem>(Messages()->Area().Notifications().List()).empty(); }));
  world.Harness().RunFrames(30);
  EXPECT_FALSE(gradientOn("Titles/Message/Text"));
  EXPECT_TRUE(gradientOn("Titles/Notification/Text"));
  shot = world.Shot("inbox_notices");
  ASSERT_NE(shot, nullptr);
  NotificationItem* notice = ShownRows<NotificationItem>(Messages()->Area().Notifications().List()).front();
  EXPECT_EQ(LabelText(notice->object(), "Title"), "Welcome gift");
  EXPECT_EQ(LabelText(notice->object(), "Description"), "Thanks for reading with us.");
  EXPECT_FALSE(LabelText(notice->object(), "Time").empty());
  ExpectPicture(*shot, notice->object().find("Gift"), "reward mark");
  ExpectPicture(*shot, notice->object().find("Icon"), "notice picture");

  // A swipe to the right goes back to the messages; mid-swipe both pages show.
  Quorvel::CenterOnChildScrollRect* pager = Messages()->Area().Pager();
  ASSERT_NE(pager, nullptr);
  const platform::scene::SceneObject* pages = Messages()->object().find("Pages");
  const auto middle = pages->rect().worldRect().center();
  platform::input::EventSystem* input = world.Harness().Reader().Input();
  input->touchDown(0, middle);
  world.Harness().Frame();
  // The finger moves in eight steps of 40, 320 in all, with a frame after each so that the reader
  // sees a drag and not one jump. The shot is taken while the finger is still down.
  for (int i = 1; i <= 8; ++i) {
    input->touchMove(0, {middle.x + 40.0F * static_cast<float>(i), middle.y});
    world.Harness().Frame();
  }
  shot = world.Shot("inbox_mid_swipe");
  ASSERT_NE(shot, nullptr);
  // The check takes -750 as the place where the notices page rests; the messages page rests at 0.
  // The position must have passed -550, a move of more than 200. Following the finger's 320 fully
  // would give -430, so 120 is left to spare.
  EXPECT_GT(pager->ContentPosition(), -750.0F + 200.0F) << "the pages follow the finger";
  // The finger lifts where the last step put it, 8 × 40 = 320 from the middle, so the release adds
  // no movement of its own.
  input->touchUp(0, {middle.x + 320.0F, middle.y});
  // Both conditions are needed: the index alone doesn't tell that the page has stopped sliding,
  // and the next line reads its resting position.
  ASSERT_TRUE(world.Settle([&] { return Messages()->Area().CurrentIndex() == 0 && !pager->Centering(); }, 300));
  EXPECT_NEAR(pager->ContentPosition(), 0.0F, 1.0F);

  // Taking the notice's reward opens the shared rewards pop-up.
  ASSERT_TRUE(world.Tap(*Messages()->object().find("Titles/Notification")));
  ASSERT_TRUE(world.Settle([&] { return Messages()->Area().CurrentIndex() == 1 && !pager->Centering(); }, 300));
  notice->OnMessageClick();
  // The pop-up is looked up on each call and the result is null while it isn't open. The same
  // lambda can thus wait for it to appear and, after the claim, to go away, with no pointer kept
  // to a closed form.
  const auto popup = [] {
    return dynamic_cast<Quorvel::CommonRewardsForm*>(
        Quorvel::UIExtension::GetUIForm(Quorvel::GameEntry::UI(), Quorvel::UIFormId::CommonRewardsForm));
  };
  ASSERT_TRUE(world.Settle([&] { return popup() != nullptr && !popup()->ActiveRewardItems().empty(); }));
  world.Harness().RunFrames(40);
  shot = world.Shot("inbox_notice_rewards");
  ASSERT_NE(shot, nullptr);
  ExpectPicture(*shot, popup()->ActiveRewardItems().front()->object().find("Icon"), "diamond of the notice");
  popup()->OnClaimClick();
  ASSERT_TRUE(world.Settle([&] { return popup() == nullptr; }));

  // ---- the same area as the home screen's messages tab ----
  Messages()->Close();
  world.Harness().RunFrames(20);
  ASSERT_TRUE(world.Tap(*world.Form().object().find("TabBar/TabMessage")));
  // Gives null until the host exists and its current page really is the messages page, because the
  // cast fails for another page. The wait below can therefore start right after the tap.
  const auto tab = [&]() -> Quorvel::MessageManager* {
    MainMenu* host = world.Form().Host();
    return host != nullptr ? dynamic_cast<Quorvel::MessageManager*>(host->CurrentPageObject()) : nullptr;
  };
  ASSERT_TRUE(world.Settle([&] { return tab() != nullptr && !ShownRows<MessageItem>(tab()->Area().Messages().List()).empty(); }));
  world.Harness().RunFrames(30);
  shot = world.Shot("home_messages_tab");
  ASSERT_NE(shot, nullptr);
  MessageItem* row = ShownRows<MessageItem>(tab()->Area().Messages().List()).front();
  EXPECT_EQ(LabelText(row->object(), "Origin/Text"), typed);
  ExpectPicture(*shot, row->object().find("Head"), "tab writer head");
}


// A player whose head is a picture from a social account shows that picture on a comment row of
// the new tab, in place of the default head.
TEST(SocialScreen, ACommentersSocialPictureShowsOnTheirRow) {
  home_test::HomeWorld world;
  ASSERT_TRUE(world.StartToHome());
  const int book = SampleBooks().at(0);
  OtherPlayer other(world.Harness().Port(), "phone-of-noor");
  proto::CSUpdateUserInfo profile;
  profile.set_nick_name("Noor");
  // The avatar is a picture address on the test's own server, the cover of the same book, so the
  // download needs no outside network.
  profile.set_avatar("http://127.0.0.1:" + std::to_string(world.Harness().Port()) + "/covers/" + std::to_string(book) + ".png");
  ASSERT_EQ(other.ResultOf<proto::SCCommonResponse>("v1/user/update_user_info", profile), 0);
  ASSERT_EQ(other.Comment(book, "My picture is the cover I love."), 0);
  // The comment was just written, so it is the front one. Its id is what finds the row later,
  // whatever place the row has in the list.
  const int comment = other.Comments(book).front().id();

  Quorvel::CommentsSearchForm::OpenForm(book, "BookDetail");
  ASSERT_TRUE(world.Settle([] { return Wall() != nullptr; }));
  Wall()->OnNewClick();
  // Searches the shown rows of the new tab afresh on each call and gives null while the comment
  // has no row there.
  const auto row = [&]() -> CommentsSearchItem* {
    for (CommentsSearchItem* r : ShownRows<CommentsSearchItem>(Wall()->List(true)))
      if (r->Record()->CommentData.id() == comment) return r;
    return nullptr;
  };
  // Three things must hold together: the picture object exists, its texture has arrived, and it is
  // active along with its parents. `raw` can be non-null only if `picture` is, so the last test
  // never runs on a null picture. The reader's log is printed if the wait runs out.
  ASSERT_TRUE(world.Settle([&] {
    CommentsSearchItem* r = row();
    const SceneObject* picture = r != nullptr ? r->object().find("Head/Picture") : nullptr;
    const auto* raw = picture != nullptr ? picture->getComponent<platform::scene::RawImage>() : nullptr;
    return raw != nullptr && raw->texture != nullptr && picture->activeInHierarchy();
  })) << world.Harness().LogText();
  world.Harness().RunFrames(40);
  const auto shot = world.Shot("comment_row_social_picture");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(LabelText(row()->object(), "Name"), "Noor");
  EXPECT_GT(home_test::HomeWorld::ColoursIn(*shot, row()->object().find("Head")->rect().worldRect()), 12u)
      << "the head shows the picture, not the one-colour default";
}

// The wall's tabs: a swipe settles on the new page and lights its tab (mark and gradient label);
// the hot button brings the hot page and its tab back.
TEST(SocialScreen, SwipingTheWallLightsTheTabOfThePageItSettlesOn) {
  home_test::HomeWorld world;
  ASSERT_TRUE(world.StartToHome());
  const int book = SampleBooks().at(0);
  OtherPlayer other(world.Harness().Port(), "phone-of-ines");
  // This comment guarantees the book at least one record, which the waits on both lists depend on.
  ASSERT_EQ(other.Comment(book, "First to comment here."), 0);
  Quorvel::CommentsSearchForm::OpenForm(book, "BookDetail");
  ASSERT_TRUE(world.Settle([] { return Wall() != nullptr && !Wall()->Records(false).empty(); }));
  world.Harness().RunFrames(20);
  SceneObject& form = Wall()->object();
  // The mark decides first. A label without a gradient component is accepted on the mark alone,
  // unlike in the inbox check, where a missing gradient means not lit. For a tab to count as unlit
  // it is enough that its mark is off.
  const auto lit = [&form](const char* tab) {
    const std::string base = std::string("Tabs/") + tab;
    const SceneObject* mark = form.find(base + "/Choose");
    const auto* gradient = form.find(base + "/Text")->getComponent<Quorvel::TextMultGradientColor>();
    return mark != nullptr && mark->activeSelf() && (gradient == nullptr || gradient->enabled());
  };
  EXPECT_TRUE(lit("Hot"));
  EXPECT_FALSE(lit("New"));

  const platform::scene::Rect pages = form.find("Pages")->rect().worldRect();
  const platform::scene::Vec2 centre = pages.center();
  // The drag runs from 30% of the width right of the centre to 30% left of it, so both ends lie
  // inside the pages. With a width of 750 that is from +225 to -225, a pull of 450 to the left,
  // which brings in the new page.
  world.Drag({centre.x + pages.width * 0.3F, centre.y}, {centre.x - pages.width * 0.3F, centre.y});
  // The page switch and the arrival of its records are separate events, so both are waited for
  // before the tab is judged.
  ASSERT_TRUE(world.Settle([] { return Wall()->IsShowNewComments() && !Wall()->Records(true).empty(); }))
      << world.Harness().LogText();
  world.Harness().RunFrames(40);
  EXPECT_TRUE(lit("New"));
  EXPECT_FALSE(lit("Hot"));
  const auto shot = world.Shot("comment_wall_new_tab");
  ASSERT_NE(shot, nullptr);
  EXPECT_GT(home_test::HomeWorld::ColoursIn(*shot, form.find("Tabs/New/Choose")->rect().worldRect()), 1u)
      << "the new tab's mark is drawn";

  ASSERT_TRUE(world.Tap(*form.find("Tabs/Hot")));
  ASSERT_TRUE(world.Settle([] { return !Wall()->IsShowNewComments(); }));
  world.Harness().RunFrames(40);
  EXPECT_TRUE(lit("Hot"));
  EXPECT_FALSE(lit("New"));
}

// A name wider than its box scrolls sideways in its own masked label; a comment shows "?" for
// what the row's fonts cannot draw, the built-in emoji kept.
TEST(SocialScreen, ALongAuthorNameScrollsAndCharactersTheFontLacksShowAsQuestionMarks) {
  home_test::HomeWorld world;
  ASSERT_TRUE(world.StartToHome());
  const int book = SampleBooks().at(0);
  OtherPlayer other(world.Harness().Port(), "phone-of-evangeline");
  proto::CSUpdateUserInfo rename;
  rename.set_nick_name("Evangeline Wolfsbane-Hartley");
  ASSERT_EQ(other.ResultOf<proto::SCCommonResponse>("v1/user/update_user_info", rename), 0);
  const std::string joy = "\xF0\x9F\x98\x82";  // a built-in emoji
  // A private-use character no font draws, then Chinese, which the fonts behind the label draw.
  ASSERT_EQ(other.Comment(book, "Loved it \xEE\x80\x80 \xE4\xBD\xA0\xE5\xA5\xBD " + joy), 0);

  Quorvel::CommentsSearchForm::OpenForm(book, "BookDetail");
  ASSERT_TRUE(world.Settle([] { return Wall() != nullptr; }));
  Wall()->OnNewClick();  // the newest comments first
  Wall()->NewCommentsRefresh(nullptr);
  CommentsSearchItem* row = nullptr;
  // `row` is cleared on each try so that no pointer from an earlier pass is kept. The new tab is
  // searched last and the last match wins: if the comment has a row on both tabs, the one on the
  // tab now open is used.
  ASSERT_TRUE(world.Settle([&] {
    row = nullptr;
    if (Wall() == nullptr) return false;
    for (bool newTab : {false, true})
      for (CommentsSearchItem* shown : ShownRows<CommentsSearchItem>(Wall()->List(newTab)))
        if (shown->Record()->CommentData.user_info().nick_name() == "Evangeline Wolfsbane-Hartley") row = shown;
    return row != nullptr;
  }));
  SceneObject& o = row->object();
  // The character the fonts lack is three bytes long but one character, so a single "?" replaces
  // it. The Chinese text and the emoji after it must come through unchanged.
  EXPECT_EQ(LabelText(o, "Content"), "Loved it ? \xE4\xBD\xA0\xE5\xA5\xBD " + joy);
  ASSERT_NE(o.find("OverflowName"), nullptr);
  // A row carries both labels and switches between them, so exactly one of the two is expected to
  // be active.
  EXPECT_TRUE(o.find("OverflowName")->activeSelf()) << "the scrolling name shows";
  EXPECT_FALSE(o.find("Name")->activeSelf()) << "the short name hides";
  EXPECT_EQ(LabelText(o, "OverflowName/Text"), "Evangeline Wolfsbane-Hartley");
  // After the first pause the name moves left, and comes back to its start.
  const float start = o.find("OverflowName/Text")->rect().anchoredPosition.x;
  // The leftmost place reached is recorded, not the last one: the name returns to its start, so a
  // reading after the final frame could show no movement at all.
  float leftmost = start;
  for (int frame = 0; frame < 400; ++frame) {
    world.Harness().Frame();
    leftmost = std::min(leftmost, o.find("OverflowName/Text")->rect().anchoredPosition.x);
  }
  EXPECT_LT(leftmost, start - 10.0F) << "the long name scrolls";
  world.Shot("comment_long_name");
  // A short name keeps the plain label.
  for (CommentsSearchItem* shown : ShownRows<CommentsSearchItem>(Wall()->List(true))) {
    // Rows by other authors, the long name among them, are skipped, since the plain label is
    // expected for short names only.
    if (kSampleNames.count(shown->Record()->CommentData.user_info().nick_name()) == 0) continue;
    EXPECT_TRUE(shown->object().find("Name")->activeSelf());
    EXPECT_FALSE(shown->object().find("OverflowName")->activeSelf());
  }
}

}  // namespace

namespace {

// Deleting a comment takes out its row alone: the rows around it stay where the reader had them,
// the shown rows still follow the records one after another, and the empty-state message follows
// the new comments' list.
TEST(SocialScreen, ADeletedCommentLeavesTheReadersPlaceAndTheEmptyMessageFollowsTheNewList) {
  home_test::HomeWorld world;
  ASSERT_TRUE(world.StartToHome());
  const int book = SampleBooks().at(2);
  // The seeded players write a long wall.
  world.Harness().Server()->withTransaction([&](server::Database& db) {
    // The comments go straight into the store in one transaction. `n` runs on across the players
    // and is taken off the time, so no two share a second and the order is fixed: "Comment 0" is
    // the newest and "Comment 5" is five seconds older.
    const std::int64_t now = world.Harness().Server()->clock().nowSeconds();
    int n = 0;
    for (const auto& seeded : server::socialstore::seedPlayers())
      for (int i = 0; i < 4; ++i, ++n) server::commentstore::addComment(db, seeded.id, book, "Comment " + std::to_string(n), now - n);
  });
  Quorvel::CommentsSearchForm::OpenForm(book, "BookDetail");
  ASSERT_TRUE(world.Settle([] { return Wall() != nullptr; }));
  Wall()->OnNewClick();
  // Fifteen records are asked for so that the list has plenty of rows to scroll through before the
  // deletion.
  ASSERT_TRUE(world.Settle([] { return Wall()->Records(true).size() >= 15 && !ShownRows<CommentsSearchItem>(Wall()->List(true)).empty(); }));
  world.Harness().RunFrames(20);
  Quorvel::LoopVerticalScrollRect* list = Wall()->List(true);
  SceneObject* content = list->content.get(list->object());
  ASSERT_NE(content, nullptr);
  content->rect().anchoredPosition.y += 300.0F;  // the reader has scrolled down a little
  world.Harness().RunFrames(20);
  // Movement left over from the shift is stopped before the place is read; otherwise the list
  // could drift by itself and the comparison after the deletion would blame the wrong cause.
  list->stopMovement();
  const float place = content->rect().anchoredPosition.y;
  const auto shown = ShownRows<CommentsSearchItem>(list);
  ASSERT_GE(shown.size(), 3u);
  // The second shown row is taken so that it has a neighbour on both sides. The ids are copied now
  // because a row object may show another record once the list has changed.
  CommentsSearchItem* doomed = shown[1];
  const int doomedId = doomed->Record()->CommentData.id();
  const int nextId = shown[2]->Record()->CommentData.id();
  // The row's index leads to its entry in the wall's records. `auto` copies that entry, so the
  // call below doesn't work through a reference into a container that the deletion shrinks.
  auto record = Wall()->Records(true)[static_cast<std::size_t>(doomed->Record()->index)];
  record->DeleteAction(*doomed, *record);
  world.Harness().RunFrames(20);
  EXPECT_NEAR(content->rect().anchoredPosition.y, place, 1.0F) << "the list stays where the reader had it";
  const auto after = ShownRows<CommentsSearchItem>(list);
  ASSERT_GE(after.size(), 2u);
  // With rows A, B, C, D shown, B is deleted and C must stand second, directly after A.
  EXPECT_EQ(after[1]->Record()->CommentData.id(), nextId) << "the next comment takes the deleted one's place";
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_NE(after[i]->Record()->CommentData.id(), doomedId);
    if (i > 0) {
      // The records behind the deleted one must be renumbered. Rows with indices 4, 5, 6, 7 that
      // lose 5 must read 4, 5, 6 again; an index left as it was would show as 4, 6.
      EXPECT_EQ(after[i]->Record()->index, after[i - 1]->Record()->index + 1) << "no record skipped";
    }
  }
  // The list's own bookkeeping must agree with its live rows. The end is exclusive: a range from 3
  // to 9 stands for 6 rows.
  EXPECT_EQ(list->ItemTypeEnd() - list->ItemTypeStart(), static_cast<int>(list->ShowItems().size()));
  EXPECT_EQ(list->totalCount, static_cast<int>(Wall()->Records(true).size()));

  // The hot list emptied while new comments remain: no empty-state message.
  SceneObject* empty = Wall()->object().find("Empty");
  ASSERT_NE(empty, nullptr);
  Wall()->OnHotClick();
  ASSERT_TRUE(world.Settle([] { return !Wall()->Records(false).empty(); }));
  world.Harness().RunFrames(20);
  // Deletes the front shown row until the tab has no records. The bound of 80 passes, which the
  // scrolling passes count towards as well, keeps a deletion without effect from looping forever;
  // the check after the call then fails instead.
  const auto deleteShown = [&](bool newTab) {
    for (int guard = 0; guard < 80 && !Wall()->Records(newTab).empty(); ++guard) {
      const auto rows = ShownRows<CommentsSearchItem>(Wall()->List(newTab));
      if (rows.empty()) {
        // The rows after the deleted ones come in as the reader moves the list.
        SceneObject* moved = Wall()->List(newTab)->content.get(Wall()->List(newTab)->object());
        moved->rect().anchoredPosition.y += 5.0F;
        world.Harness().RunFrames(20);
        continue;
      }
      // The entry is looked up by index on each pass, because the previous deletion has shifted
      // the indices.
      auto r = Wall()->Records(newTab)[static_cast<std::size_t>(rows.front()->Record()->index)];
      r->DeleteAction(*rows.front(), *r);
      world.Harness().RunFrames(3);
    }
  };
  deleteShown(false);
  ASSERT_TRUE(Wall()->Records(false).empty());
  // The new list must still hold records here, or the hidden message on the next line would prove
  // nothing about which list it follows.
  ASSERT_FALSE(Wall()->Records(true).empty());
  EXPECT_FALSE(empty->activeSelf()) << "the new comments are still there";
  // The tab is switched first because `deleteShown` works from the rows on show in the list it is
  // given.
  Wall()->OnNewClick();
  world.Harness().RunFrames(10);
  deleteShown(true);
  ASSERT_TRUE(Wall()->Records(true).empty());
  EXPECT_TRUE(empty->activeSelf());
}

}  // namespace
