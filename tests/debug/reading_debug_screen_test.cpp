// The reading debug panel in the in-reading menu as a tester sees it, headless against the local
// server: the chapter and chat ids and the versions, the jump to a chat of the chapter, the step
// back through the chats visited, and the current row translated by the local server's
// translation stand-in into a dialog.
#include "DebugWorld.h"

#include "debug/ReadTest.h"
#include "home/CommentItems.h"
#include "home/CommentsSearchForm.h"
#include "shell/AssetUtility.h"
#include "reading/GameMenuForm.h"
#include "ui/DialogForms.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using book_entry_test::kBook;
using book_entry_test::Shown;
using book_entry_test::TextAt;
using debug_test::DebugWorld;
using debug_test::RectOf;
using Quorvel::GameEntry;

Quorvel::ReadTest* PanelOf(Quorvel::GameMenuForm* menu) {
  platform::scene::SceneObject* panel = menu != nullptr ? menu->object().find("ReadTest") : nullptr;
  return panel != nullptr ? panel->getComponent<Quorvel::ReadTest>() : nullptr;
}

Quorvel::CommonDialogForm* Dialog() {
  return dynamic_cast<Quorvel::CommonDialogForm*>(Quorvel::UIExtension::GetUIForm(GameEntry::UI(), Quorvel::UIFormId::CommonDialogForm));
}

TEST(ReadingDebugScreenTest, TheMenuShowsIdsJumpsBackAndTranslatesTheRow) {
  startup_test::TempDir shots;
  DebugWorld world(shots.path(), {{"OpenReadTestDebug", true}});
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  ASSERT_TRUE(world.OpenDetails(kBook)) << world.harness.LogText();
  ASSERT_TRUE(world.Tap("PlayButton"));
  ASSERT_TRUE(world.EnteredAndReading(2001)) << world.harness.LogText();
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.StepShown(); }, 4000));
  Quorvel::GameMenuForm* menu = dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm());
  Quorvel::ReadTest* panel = PanelOf(menu);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->object().activeInHierarchy());
  EXPECT_EQ(TextAt(panel->object(), "ChapterId"), "2001");
  EXPECT_EQ(TextAt(panel->object(), "ChatId"), std::to_string(world.CurrentChatId()));
  EXPECT_NE(TextAt(panel->object(), "Versions/BookVersion").find("文本:"), std::string::npos);
  EXPECT_NE(TextAt(panel->object(), "Versions/ChapterVersion").find("资源:"), std::string::npos);
  const int first = world.CurrentChatId();

  // Two steps on by taps: the stack follows.
  for (int step = 0; step < 2; ++step) {
    const int before = world.CurrentChatId();
    int frame = 0;
    ASSERT_TRUE(world.harness.RunUntil([&] {
      if (world.CurrentChatId() != before && world.StepShown()) return true;
      if (++frame % 4 == 0) {
        if (world.AwaitsAnswer()) world.Answer();
        else if (world.ReadyForTap()) menu->OnMidClick();
      }
      return false;
    }, 4000)) << world.harness.LogText();
  }
  const int third = world.CurrentChatId();
  ASSERT_GE(panel->ChatHistoryData().size(), 3U);
  EXPECT_EQ(panel->ChatHistoryData().front(), first);
  EXPECT_EQ(panel->ChatHistoryData().back(), third);
  EXPECT_EQ(TextAt(panel->object(), "ChatId"), std::to_string(third));
  // The panel as the tester sees it over an ordinary row: every control drawn in its colours, the
  // ids and both versions readable (their size tags are markup, not text).
  {
    const debug_test::Shot shot = world.Capture("reading_debug_panel.png");
    ASSERT_TRUE(shot.picture);
    EXPECT_GT(shot.Near(RectOf(panel->object(), "TranslateButton"), 237, 122, 46), 0.4);
    EXPECT_GT(shot.Near(RectOf(panel->object(), "JumpButton"), 69, 92, 158), 0.4);
    EXPECT_GT(shot.Colours(RectOf(panel->object(), "ChapterId")), 2U) << "the chapter id is drawn";
    EXPECT_GT(shot.Colours(RectOf(panel->object(), "Versions/ChapterVersion")), 2U) << "the chapter version is drawn";
    const auto* version = panel->object().find("Versions/BookVersion")->getComponent<platform::scene::Text>();
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(version->richText());
    EXPECT_EQ(version->text(), "<size=25>文本:" + GameEntry::BookData()->BookVersion() + "</size>");
    EXPECT_FALSE(GameEntry::BookData()->ChapterVersion().empty());
  }

  // Back: the previous chat again, which stays on the stack.
  const std::size_t depth = panel->ChatHistoryData().size();
  ASSERT_TRUE(world.TapObject(*panel->object().find("BackButton")));
  world.harness.RunFrames(5);
  EXPECT_EQ(panel->ChatHistoryData().size(), depth - 1);
  EXPECT_EQ(world.CurrentChatId(), panel->ChatHistoryData().back());

  // A jump to a chat the chapter lacks does nothing and keeps the text; one it has goes there.
  auto* field = panel->object().find("JumpInput")->getComponent<platform::widgets::InputField>();
  field->setText("19999");
  ASSERT_TRUE(world.TapObject(*panel->object().find("JumpButton")));
  EXPECT_EQ(field->text(), "19999");
  field->setText(std::to_string(first));
  ASSERT_TRUE(world.TapObject(*panel->object().find("JumpButton")));
  world.harness.RunFrames(5);
  EXPECT_EQ(world.CurrentChatId(), first);
  EXPECT_EQ(field->text(), "");

  // The row translated by the server's stand-in, in a dialog.
  const std::string text = Quorvel::ReadTest::TranslateText();
  ASSERT_FALSE(text.empty());
  ASSERT_TRUE(world.TapObject(*panel->object().find("TranslateButton")));
  ASSERT_TRUE(world.harness.RunUntil([] { return Dialog() != nullptr && !Dialog()->IsClosed(); }, 2000)) << world.harness.LogText();
  const std::string message = TextAt(Dialog()->object(), "Panel/Message");
  EXPECT_NE(message.find("译："), std::string::npos) << message;
  EXPECT_NE(message.find(text.substr(0, text.find('\n'))), std::string::npos) << message;
  world.harness.RunFrames(20);
  world.Capture("reading_debug_translation.png");
  Dialog()->OnConfirmButtonClick();
  ASSERT_TRUE(world.harness.RunUntil([] { return Dialog() == nullptr || Dialog()->IsClosed(); }, 400));
}

// With the debug mode and auto-translate on, the row's text and its choices are shown as the
// translation stand-in answers them ("译：" + the line), as soon as they are shown.
TEST(ReadingDebugScreenTest, WithAutoTranslateTheRowAndItsChoicesAreShownTranslated) {
  startup_test::TempDir shots;
  DebugWorld world(shots.path(), {{"OpenReadTestDebug", true}, {"AutoTranslate", true}});
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  ASSERT_TRUE(world.OpenDetails(kBook)) << world.harness.LogText();
  ASSERT_TRUE(world.Tap("PlayButton"));
  ASSERT_TRUE(world.EnteredAndReading(2001)) << world.harness.LogText();
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.StepShown(); }, 4000));
  Quorvel::ReadTest* panel = PanelOf(dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm()));
  ASSERT_NE(panel, nullptr);
  // The row with two choices (10006 of the chapter), reached through the panel's jump.
  panel->object().find("JumpInput")->getComponent<platform::widgets::InputField>()->setText("10006");
  platform::scene::SceneObject& jump = *panel->object().find("JumpButton");
  ASSERT_TRUE(world.harness.RunUntil([&] {  // a fade between rows covers the screen for a moment
    const platform::scene::SceneObject* hit = world.harness.Reader().Input()->raycast(jump.rect().worldRect().center());
    for (; hit != nullptr; hit = hit->parent())
      if (hit == &jump) return true;
    return false;
  }, 400));
  ASSERT_TRUE(world.TapObject(jump));
  const auto shownTexts = [&] {
    std::vector<std::string> texts;
    if (Quorvel::ChatFormBase* form = world.AnyForm())
      for (const auto* text : form->object().getComponentsInChildren<platform::scene::Text>())
        if (text->object().activeInHierarchy()) texts.push_back(text->text());
    return texts;
  };
  const auto holds = [](const std::vector<std::string>& texts, const std::string& wanted) {
    return std::find(texts.begin(), texts.end(), wanted) != texts.end();
  };
  int frame = 0;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    // Typing is cut short as a reader's tap would; the choices open after it.
    if (++frame % 10 == 0 && world.CurrentChatId() == 10006 && world.ReadyForTap() && world.OpenChoices() == nullptr)
      dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm())->OnMidClick();
    const std::vector<std::string> texts = shownTexts();
    return holds(texts, "译：What now?") && holds(texts, "译：Put on chef whites") && holds(texts, "译：Open a window");
  }, 3000)) << ::testing::PrintToString(shownTexts()) << world.harness.LogText();
  world.Capture("reading_auto_translation.png");
}

TEST(ReadingDebugScreenTest, WithoutTheSwitchTheMenuHasNoPanel) {
  startup_test::TempDir shots;
  DebugWorld world(shots.path());
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  ASSERT_TRUE(world.OpenDetails(kBook)) << world.harness.LogText();
  ASSERT_TRUE(world.Tap("PlayButton"));
  ASSERT_TRUE(world.EnteredAndReading(2001)) << world.harness.LogText();
  Quorvel::ReadTest* panel = PanelOf(dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm()));
  EXPECT_TRUE(panel == nullptr || !panel->object().activeSelf());
}

}  // namespace

namespace {

// With the debug mode and auto-translate on, a comment row shows the translation stand-in's answer
// in its plain label in place of the comment; an answer to an older request changes nothing, and
// the row bound to another comment shows that comment again until its own answer comes.
TEST(ReadingDebugScreenTest, WithAutoTranslateACommentRowShowsItsTranslationInPlaceOfTheComment) {
  startup_test::TempDir shots;
  DebugWorld world(shots.path(), {{"AutoTranslate", true}});
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  Quorvel::CommentsSearchForm::OpenForm(kBook, "BookDetail");
  const auto translatedRow = []() -> Quorvel::CommentsSearchItem* {
    platform::UIForm* form = GameEntry::UI()->getUIForm(Quorvel::AssetUtility::GetUIFormAsset("CommentsSearchForm"));
    if (form == nullptr) return nullptr;
    for (auto* row : form->object().getComponentsInChildren<Quorvel::CommentsSearchItem>()) {
      platform::scene::SceneObject* translation = row->object().find("CommentText", platform::scene::mayMiss);
      if (row->object().activeInHierarchy() && row->Record() != nullptr && translation != nullptr &&
          translation->activeSelf())
        return row;
    }
    return nullptr;
  };
  ASSERT_TRUE(world.harness.RunUntil([&] { return translatedRow() != nullptr; }, 3000)) << world.harness.LogText();
  Quorvel::CommentsSearchItem* row = translatedRow();
  platform::scene::SceneObject& o = row->object();
  const std::string translation = TextAt(o, "CommentText");
  EXPECT_EQ(translation.rfind("译：", 0), 0u) << translation;
  EXPECT_NE(translation.find(row->Record()->CommentData.content().substr(0, 8)), std::string::npos) << translation;
  EXPECT_FALSE(o.find("Content")->activeSelf()) << "the translation shows in place of the comment";
  world.Capture("comment_auto_translation.png");

  const int asked = row->TranslateRequestId();
  ASSERT_GT(asked, 0);
  row->OnTranslated(true, asked - 1, "an older answer");
  EXPECT_EQ(TextAt(o, "CommentText"), translation);

  Proto::InnerComment other = row->Record()->CommentData;
  other.set_content("Another comment");
  row->SetData(std::make_shared<Quorvel::CommentsSearchItemData>(0, other, nullptr));
  EXPECT_NE(row->TranslateRequestId(), asked);
  EXPECT_TRUE(o.find("Content")->activeSelf());
  EXPECT_FALSE(o.find("CommentText")->activeSelf());
  row->OnTranslated(true, asked, translation);
  EXPECT_FALSE(o.find("CommentText")->activeSelf()) << "the answer for the earlier comment is dropped";
  ASSERT_TRUE(world.harness.RunUntil([&] { return o.find("CommentText")->activeSelf(); }, 1000));
  EXPECT_NE(TextAt(o, "CommentText").find("Another comment"), std::string::npos);
}

}  // namespace
