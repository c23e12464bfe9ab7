// The growing chat lists on small hand-built layouts: the message thread's column (how many
// bubbles live, how the column hangs and scrolls, the pool, a repeated text, the two sides) and
// the text-chat column (where lines start, how they move up, their heights by kind, the made
// choice).
#include "reading/ChatContentTextBase.h"
#include "reading/NodeDialogueForm.h"
#include "reading/NodeScrollManager.h"
#include "reading/RoleAppearanceManager.h"
#include "reading/TextChatDialogueScenesForm.h"

#include "platform/layout/Layout.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/text/RichText.h"

#include <gtest/gtest.h>

namespace {

using platform::scene::SceneObject;
using Quorvel::ChatData;
using Quorvel::ChatDataPtr;

// Builds small object trees by hand and checks where the chat lists put their lines. This helper
// and the two after it make placed objects, labels and story steps; the Thread, Column and Call
// fixtures use them to give each component the named children it works on. A test feeds steps to a
// fixture, which finishes each show animation at once, so no frames have to run. It then compares
// rectangles, heights and completion counts with worked-out numbers. The y axis points up, so a
// line hung from the top has a negative position.
SceneObject& Child(SceneObject& parent, const char* name, platform::scene::Vec2 amin, platform::scene::Vec2 amax,
                   platform::scene::Vec2 pivot, platform::scene::Vec2 size) {
  SceneObject& o = parent.createChild(name);
  o.rect().anchorMin = amin;
  o.rect().anchorMax = amax;
  o.rect().pivot = pivot;
  o.rect().sizeDelta = size;
  return o;
}

// Every label has font size 30, and the line heights expected below depend on that. With typed
// set, the object also gets a ChatContentTextBase beside its Text; in the text-chat column the
// aside and the bubble text have one, while the divider, name and choice labels do not.
platform::scene::Text& Label(SceneObject& o, bool typed) {
  auto& text = o.addComponent<platform::scene::Text>();
  text.setFontSize(30);
  text.setRichText(true);
  if (typed) o.addComponent<Quorvel::ChatContentTextBase>();
  return text;
}

// Fills just the row fields that decide how a line looks. With the defaults and a non-zero angle
// the result is an ordinary spoken line; angle 2 is the lead, and a think value of "1" turns the
// line into a thought.
ChatDataPtr Step(int angle, const std::string& text, int type = 1, int siteChange = 0, const std::string& think = "") {
  auto step = std::make_shared<ChatData>();
  auto row = std::make_shared<Quorvel::DRChat>();
  row->AngleId = angle;
  row->Text = text;
  row->TextType = type;
  row->SiteChange = siteChange;
  row->Think = think;
  step->chat = row;
  return step;
}

// A thread 700 wide in an 800-high view.
struct Thread {
  // Owns the whole object tree. The pointers below point into it and are valid only as long as the
  // fixture lives.
  platform::scene::Scene scene{{750.0F, 1624.0F}};
  SceneObject* scroll = nullptr;
  Quorvel::NodeScrollManager* list = nullptr;
  int completions = 0;

  Thread() {
    scroll = &Child(scene.root(), "Scroll", {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {700, 800});
    list = &scroll->addComponent<Quorvel::NodeScrollManager>();
    // Stretched over its parent with no size of its own, so the view is exactly 700 by 800, the
    // 800 that the tests compare the column with.
    SceneObject& view = Child(*scroll, "View", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0});
    // Hung by its top edge from the top of the view: position 0 is flush with the top, a positive
    // y scrolls the column up and a negative one lowers it.
    Child(view, "Content", {0.5F, 1}, {0.5F, 1}, {0.5F, 1}, {700, 0});
    SceneObject& item = Child(*scroll, "Template", {0, 1}, {1, 1}, {0.5F, 1}, {0, 100});
    auto& bubble = item.addComponent<Quorvel::NodeChatItem>();
    // The widest a label may get before its text wraps; the test of the two sides relies on it.
    bubble.maxTxtWidth = 400;
    SceneObject& bg = Child(item, "Bg", {0, 1}, {0, 1}, {0, 1}, {100, 60});
    bg.addComponent<platform::scene::Image>();
    Label(Child(bg, "Text", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}), false);
  }
  // Shows one message and ends its animation straight away, so the completion has run by the time
  // this returns. A text that repeats the one before it is the exception: its completion never
  // runs.
  void Say(int angle, const std::string& text) {
    list->SetData(Step(angle, text), [this] { ++completions; });
    list->TryCompleteShowAni();
  }
  // Counts the free bubbles kept for reuse as well as those on show, unlike AllChatItems.
  std::size_t ObjectsInColumn() const { return list->Content()->childCount(); }
};

TEST(MessageThreadList, KeepsSixteenBubblesAndReusesFiveAfterEmptying) {
  Thread t;
  // One message more than the list holds. The texts all differ, because a repeated text would add
  // no bubble and the count would fall short.
  for (int i = 1; i <= 17; ++i) t.Say(i % 2 == 0 ? 2 : 1, "message " + std::to_string(i));
  ASSERT_EQ(t.list->AllChatItems().size(), 16U);
  EXPECT_EQ(t.list->AllChatItems().front()->ShowContentStr(), "message 2") << "the oldest was given up for the 17th";
  EXPECT_EQ(t.completions, 17);
  t.list->OnRecycle();
  EXPECT_TRUE(t.list->AllChatItems().empty());
  EXPECT_EQ(t.list->CurNodeChatItem(), nullptr);
  EXPECT_EQ(t.ObjectsInColumn(), 5U) << "free bubbles beyond the pool's five are destroyed";
  for (int i = 0; i < 3; ++i) t.Say(1, "again " + std::to_string(i));
  // Three of the five pooled bubbles are in use again and two stay free, so nothing new was
  // created.
  EXPECT_EQ(t.ObjectsInColumn(), 5U) << "the next thread reuses them";
  EXPECT_EQ(t.list->AllChatItems().size(), 3U);
}

TEST(MessageThreadList, AShortThreadHangsFromTheTopALongOneShowsItsNewestBubble) {
  Thread t;
  t.Say(1, "hello");
  t.Say(2, "hi");
  EXPECT_FLOAT_EQ(t.list->TopPadding(), 24.0F);
  EXPECT_FLOAT_EQ(t.list->Content()->rect().anchoredPosition.y, 0.0F);
  EXPECT_FLOAT_EQ(t.list->AllChatItems().front()->object().rect().anchoredPosition.y, -24.0F);
  for (int i = 0; i < 12; ++i) t.Say(i % 2 + 1, "a longer message number " + std::to_string(i) + " that wraps over two lines at least");
  const float column = t.list->Content()->rect().sizeDelta.y;
  // The checks after this hold only for a column that overflows its 800-high view, so a shorter
  // one ends the test.
  ASSERT_GT(column, 800.0F);
  EXPECT_FLOAT_EQ(t.list->TopPadding(), 0.0F);
  // The padding went from 24 to 0 at the overflowing bubble, so the column sits at its overflow.
  EXPECT_NEAR(t.list->Content()->rect().anchoredPosition.y, column - 800.0F, 0.01F);
  // The y of a world rectangle is its lower edge, so equal values mean that bubble and view end at
  // the same height.
  const auto newest = t.list->CurNodeChatItem()->object().rect().worldRect();
  const auto view = t.list->View()->rect().worldRect();
  EXPECT_NEAR(newest.y, view.y, 0.5F) << "the newest bubble sits at the bottom of the view";
}

TEST(MessageThreadList, ARepeatedTextAddsNoBubbleAndTheSidesHangApart) {
  Thread t;
  t.Say(1, "same <b>words</b>");
  t.Say(1, "same <b>words</b>");
  EXPECT_EQ(t.list->AllChatItems().size(), 1U);
  EXPECT_EQ(t.completions, 1) << "the repeated step's completion does not run";
  // The story's own tags format the bubble and never show.
  EXPECT_EQ(platform::text::visibleText(t.list->CurNodeChatItem()->Label()->text()), "same words");

  t.Say(2, "from the lead, long enough to wrap at the widest a bubble may be, which is four hundred units");
  const Quorvel::NodeChatItem* lead = t.list->CurNodeChatItem();
  const Quorvel::NodeChatItem* costar = t.list->AllChatItems().front();
  EXPECT_EQ(lead->Background()->rect().anchorMin.x, 1.0F);
  EXPECT_EQ(lead->Background()->rect().pivot.x, 1.0F);
  EXPECT_EQ(costar->Background()->rect().anchorMin.x, 0.0F);
  // The limit is 400; the extra unit leaves room for rounding in the text measurement.
  EXPECT_LE(lead->Label()->object().rect().worldRect().width, 401.0F);
  EXPECT_GT(lead->Background()->rect().sizeDelta.y, costar->Background()->rect().sizeDelta.y);
  // The 24 is the gap a bubble keeps to its neighbour, and it counts as part of the bubble's
  // height in the column.
  EXPECT_FLOAT_EQ(lead->PreferredHeight(), lead->Background()->rect().sizeDelta.y + 24.0F);

  // Room for a choice list under the newest bubble.
  const float v = 800.0F, c = t.list->Content()->rect().sizeDelta.y;
  t.list->PrepareShowChooseList(300.0F);
  const float h = lead->PreferredHeight();
  // Positions for a view of 800, a panel of 300 and a newest bubble of 100. A column of 600 has
  // only 200 free, less than 400, so it rises by 600 - 800 + 300 = 100 and leaves exactly 300
  // below it. A column of 200 has room to spare, so it is lowered to 200 + 24 + 300 - 800 = -276,
  // which puts its end right above the panel with a gap of 24.
  const float expected = v - c < h + 300.0F ? c - v + 300.0F : (c + 300.0F < v ? c + 24.0F + 300.0F - v : 0.0F);
  EXPECT_FLOAT_EQ(t.list->Content()->rect().anchoredPosition.y, expected);
  t.list->OnChooseEnd();
  EXPECT_FLOAT_EQ(t.list->Content()->rect().anchoredPosition.y, 0.0F);
}

// A text-chat column the height of the screen.
struct Column {
  platform::scene::Scene scene{{750.0F, 1624.0F}};
  Quorvel::TextChatScrollManager* column = nullptr;
  int completions = 0;

  // One template line holds the parts of every kind (aside, divider, portrait with bubble, made
  // choice), and the row decides which of them show. The names matter, since tests look parts up
  // by path, such as Portrait/Content/Bubble/Think.
  Column() {
    SceneObject& root = Child(scene.root(), "Column", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0});
    column = &root.addComponent<Quorvel::TextChatScrollManager>();
    Child(root, "Content", {0.5F, 1}, {0.5F, 1}, {0.5F, 1}, {750, 1624});
    SceneObject& line = Child(root, "Template", {0, 1}, {1, 1}, {0.5F, 1}, {0, 240});
    line.addComponent<Quorvel::TextChatDialogueItem>();
    Label(Child(line, "Aside", {0.5F, 1}, {0.5F, 1}, {0.5F, 1}, {620, 60}), true).object().rect().anchoredPosition = {0, -10};
    SceneObject& divider = Child(line, "Divider", {0.5F, 1}, {0.5F, 1}, {0.5F, 1}, {700, 44});
    divider.rect().anchoredPosition = {0, -10};
    Label(Child(divider, "Text", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}), false);
    SceneObject& portrait = Child(line, "Portrait", {0, 1}, {1, 1}, {0.5F, 1}, {0, 240});
    Child(portrait, "Shadow", {0, 0.5F}, {0, 0.5F}, {0.5F, 0.5F}, {160, 160}).addComponent<platform::scene::Image>();
    SceneObject& image = Child(Child(portrait, "Role", {0, 0.5F}, {0, 0.5F}, {0, 0.5F}, {150, 150}), "Image", {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {200, 333});
    image.addComponent<platform::scene::RawImage>();
    image.addComponent<Quorvel::RoleAppearanceManager>();
    // The block and the bubble carry their groups as the form's layout gives them.
    SceneObject& content = Child(portrait, "Content", {0, 0}, {0, 0}, {0, 0}, {750, 200});
    auto& block = content.addComponent<platform::layout::VerticalLayoutGroup>();
    // Padding runs left, right, top, bottom. The 40 at the bottom lifts the bubble off the lower
    // edge of its block.
    block.padding = {0, 0, 0, 40};
    block.childForceExpandWidth = false;
    block.childForceExpandHeight = false;
    SceneObject& bubble = Child(content, "Bubble", {0, 1}, {0, 1}, {0, 1}, {300, 100});
    auto& wrap = bubble.addComponent<platform::layout::VerticalLayoutGroup>();
    // The 210 on the left keeps the label clear of the speaker's portrait. For a speaker on the
    // right the component has to swap it with the 25.
    wrap.padding = {210, 25, 24, 24};
    wrap.childControlWidth = false;
    wrap.childControlHeight = false;
    wrap.childForceExpandWidth = false;
    wrap.childForceExpandHeight = false;
    for (const char* cover : {"Think", "HeroShadow", "Back"}) {
      SceneObject& o = Child(bubble, cover, {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0});
      o.addComponent<platform::scene::Image>();
      // These pictures cover the bubble rather than stand in it. Without this the vertical group
      // would stack them with the label as further rows.
      o.addComponent<platform::layout::LayoutElement>().ignoreLayout = true;
    }
    // Looks up an object made in the loop above, so it has to come after it.
    Child(*bubble.find("Think"), "Point", {0, 0}, {0, 0}, {1, 0.5F}, {88, 44});
    Label(Child(bubble, "Text", {0, 1}, {0, 1}, {0, 1}, {248, 52}), true);
    // Anchored to the top of the bubble with its pivot on its own lower edge, so the name stands
    // above the bubble. It too is left out of the layout group.
    SceneObject& name = Child(bubble, "Name", {0, 1}, {0, 1}, {0, 0}, {400, 34});
    Label(name, false);
    name.addComponent<platform::layout::LayoutElement>().ignoreLayout = true;
    Label(Child(Child(line, "Chosen", {0, 1}, {0, 1}, {0, 1}, {425, 84}), "Text", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}), false);
    // Comes last, once the whole tree is in place; the column must be ready before the first line,
    // as a test reads its free height right away.
    column->Init();
  }
  // Adds a line and finishes its animation at once. selectsHeight is extra room to keep free under
  // the line for a choice panel. The returned item belongs to the column.
  Quorvel::TextChatDialogueItem* Add(const ChatDataPtr& step, float selectsHeight = 0.0F) {
    column->SetData(step, selectsHeight, [this] { ++completions; });
    column->TryCompleteShowAni();
    return column->CurrentItem();
  }
};

TEST(TextChatColumn, LinesStartBelowTheTopAndFollowEachOther) {
  Column c;
  EXPECT_FLOAT_EQ(c.column->LastHeight(), 1224.0F);
  const auto* first = c.Add(Step(1, "Hello?"));
  EXPECT_FLOAT_EQ(first->object().rect().anchoredPosition.y, -400.0F);
  EXPECT_FLOAT_EQ(first->Height(), 240.0F) << "a one-line bubble is 200 high, its line 240";
  // Starts where the first line ends: -400 - 240 = -640.
  const auto* second = c.Add(Step(2, "Who is this?", 1, 0, "1"));
  EXPECT_FLOAT_EQ(second->object().rect().anchoredPosition.y, -640.0F);
  EXPECT_TRUE(second->IsThink());
  // The line adds 40 to its bubble, for a thought as for speech: 230 + 40 here, 200 + 40 above.
  EXPECT_FLOAT_EQ(second->Height(), 270.0F) << "a one-line thought is 230 high";
  EXPECT_EQ(c.completions, 2);
}

TEST(TextChatColumn, ALineWithoutRoomMovesEveryLineUpByTheShortfall) {
  Column c;
  // Holds the positions as plain numbers, because the lines themselves are moved by the next step.
  std::vector<float> before;
  for (int i = 0; i < 4; ++i) c.Add(Step(1 + i % 2, "line " + std::to_string(i)));
  for (const auto* line : c.column->AllChatItems()) before.push_back(line->object().rect().anchoredPosition.y);
  const float left = c.column->LastHeight();
  // The next line and its choice panel need 240 + 400: more than is left below the newest line.
  ASSERT_LT(left, 640.0F);
  const auto* next = c.Add(Step(1, "and the choice?"), 400.0F);
  // With four one-line bubbles 1224 - 4 * 240 = 264 is left, so 376 is missing. Every older line
  // rises by that much, the first from -400 to -24.
  const float shortfall = 640.0F - left;
  const auto& lines = c.column->AllChatItems();
  ASSERT_EQ(lines.size(), 5U);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_FLOAT_EQ(lines[i]->object().rect().anchoredPosition.y, before[i] + shortfall) << i;
  // The new line's top stands 640 above the lower edge of the screen: 240 for itself and 400 for
  // the panel.
  EXPECT_FLOAT_EQ(next->object().rect().anchoredPosition.y, -(1624.0F - 640.0F));
  EXPECT_FLOAT_EQ(c.column->LastHeight(), 400.0F) << "the choice panel's room is left below the newest line";
}

TEST(TextChatColumn, LineKindsByTheirRow) {
  struct Case {
    const char* name;
    int angle, type, siteChange;
    Quorvel::TextChatDialogueItem::Kind kind;
  };
  using Kind = Quorvel::TextChatDialogueItem::Kind;
  // Angle 0 or text type 2 takes a line out of the bubbles and makes it narration; a scene change
  // on such a row makes it a divider instead.
  for (const Case& k : {Case{"dialogue", 1, 1, 0, Kind::Portrait}, Case{"lead", 2, 1, 0, Kind::Portrait},
                        Case{"angle 0 is narration", 0, 1, 0, Kind::Narration}, Case{"aside", 1, 2, 0, Kind::Narration},
                        Case{"aside with a scene change", 1, 2, 1, Kind::Divider}, Case{"angle 0 scene change", 0, 1, 1, Kind::Divider}}) {
    // A new column for each case, so the completion count starts from zero.
    Column c;
    const auto* line = c.Add(Step(k.angle, "Studio B", k.type, k.siteChange));
    EXPECT_EQ(line->LineKind(), k.kind) << k.name;
    EXPECT_EQ(c.completions, 1) << k.name;
    if (k.kind == Kind::Divider) {
      EXPECT_EQ(line->DividerText()->text(), "————————— Studio B —————————");
    }
  }
}

// Whether two rectangles overlap or touch.
bool Meet(const platform::scene::Rect& a, const platform::scene::Rect& b) {
  // Edges that merely touch count as meeting, so a check that two parts do not meet demands a real
  // gap between them.
  return a.x <= b.xMax() && b.x <= a.xMax() && a.y <= b.yMax() && b.y <= a.yMax();
}

// Returns the rectangle as it is now. Keep a copy to compare with a position before a change. The
// object must not be null, so a wrong path in a find breaks the test here.
platform::scene::Rect WorldOf(const SceneObject* o) { return o->rect().worldRect(); }

TEST(TextChatColumn, TheBlockSetsTheBubbleDownOnItsLowerEdgeOnTheSpeakersSide) {
  Column c;
  using Alignment = platform::layout::Alignment;
  // The bubble stands 40 above the block's lower edge; it keeps its label 210 in from the
  // speaker's side and 25 from the other; its background leaves out the portrait's room and
  // stands 25 across and 24 down round the label; the name sits 8 above it.
  auto placed = [](const Quorvel::TextChatDialogueItem& line, bool left) {
    const platform::scene::Rect block = WorldOf(line.Bubble()->parent());
    const platform::scene::Rect bubble = WorldOf(line.Bubble());
    const platform::scene::Rect back = WorldOf(line.Background());
    const platform::scene::Rect label = WorldOf(&line.PortraitText()->object());
    EXPECT_EQ(line.BlockLayout()->childAlignment, left ? Alignment::LowerLeft : Alignment::LowerRight);
    EXPECT_FLOAT_EQ(bubble.y - block.y, 40.0F);
    // The least room above a bubble. A one-line bubble may have more, while a tall one has exactly
    // 20, as checked further down.
    EXPECT_GE(block.yMax() - bubble.yMax(), 20.0F);
    if (left) {
      EXPECT_FLOAT_EQ(bubble.x, block.x);
      EXPECT_FLOAT_EQ(label.x - bubble.x, 210.0F);
      // The background begins 25 before the label, so 210 - 25 = 185 of the bubble stays free for
      // the portrait.
      EXPECT_FLOAT_EQ(back.x - bubble.x, 185.0F);
      EXPECT_FLOAT_EQ(back.xMax(), bubble.xMax());
    } else {
      EXPECT_FLOAT_EQ(bubble.xMax(), block.xMax());
      EXPECT_FLOAT_EQ(bubble.xMax() - label.xMax(), 210.0F);
      EXPECT_FLOAT_EQ(bubble.xMax() - back.xMax(), 185.0F);
      EXPECT_FLOAT_EQ(back.x, bubble.x);
    }
    EXPECT_FLOAT_EQ(back.width, label.width + 50.0F);
    EXPECT_FLOAT_EQ(back.height, label.height + 48.0F);
    EXPECT_FLOAT_EQ(back.yMax() - label.yMax(), 24.0F);
    EXPECT_FLOAT_EQ(WorldOf(&line.NameText()->object()).y, back.yMax() + 8.0F);
    // Nothing of the bubble or its name leaves the line.
    const platform::scene::Rect whole = WorldOf(&line.object());
    EXPECT_GT(WorldOf(&line.NameText()->object()).yMax(), whole.y);
    EXPECT_LT(WorldOf(&line.NameText()->object()).yMax(), whole.yMax());
  };
  // In this column the lead stands on the left and everyone else on the right, the reverse of the
  // message thread, where the lead's bubbles hang on the right.
  auto* lead = c.Add(Step(2, "Mine"));
  EXPECT_FLOAT_EQ(lead->NameText()->object().rect().anchoredPosition.x, 212.0F);
  placed(*lead, true);
  auto* other = c.Add(Step(1, "Yours"));
  EXPECT_FLOAT_EQ(other->NameText()->object().rect().anchoredPosition.x, -212.0F);
  placed(*other, false);
  // A bubble taller than the one-line height fills its block but for the same margins.
  auto* tall = c.Add(Step(1, "One line, and another one, and a third one to make it tall, and more words still"));
  // The text has to wrap far enough to outgrow the one-line height, or the exact top margin
  // checked below would not apply.
  ASSERT_GT(tall->Height(), 240.0F);
  placed(*tall, false);
  EXPECT_FLOAT_EQ(WorldOf(tall->Bubble()->parent()).yMax() - WorldOf(tall->Bubble()).yMax(), 20.0F);
  // The thought picture stands 20 out round the background, but 10 toward the speaker, for the
  // lead and (mirrored) for anyone else, never over the speaker's portrait or its shadow.
  for (int angle : {2, 1}) {
    SCOPED_TRACE(angle);
    auto* thought = c.Add(Step(angle, "Hmm", 1, 0, "1"));
    ASSERT_TRUE(thought->IsThink());
    const platform::scene::Rect cloud = WorldOf(thought->object().find("Portrait/Content/Bubble/Think"));
    const platform::scene::Rect held = WorldOf(thought->Background());
    // 20 on the far side and 10 toward the speaker make 30 across; 20 above and 20 below make 40
    // in height.
    EXPECT_FLOAT_EQ(cloud.width, held.width + 30.0F);
    EXPECT_FLOAT_EQ(cloud.height, held.height + 40.0F);
    EXPECT_FLOAT_EQ(angle == 2 ? cloud.x : cloud.xMax(), angle == 2 ? held.x - 10.0F : held.xMax() + 10.0F);
    EXPECT_FLOAT_EQ(cloud.yMax(), held.yMax() + 20.0F);
    // Measured against the portrait's 150 by 150 frame, not the image in it, which is larger than
    // the frame.
    EXPECT_FALSE(Meet(cloud, WorldOf(thought->PortraitImage()->parent())));
    EXPECT_FALSE(Meet(cloud, WorldOf(thought->object().find("Portrait/Shadow"))));
  }
}

// The made choice goes under what its line shows, which stays where it was; it meets nothing of
// its own line and stays inside it, so the next line starts clear of it.
TEST(TextChatColumn, TheMadeChoiceGrowsTheLineBelowWhatItShows) {
  struct Case {
    const char* name;
    int angle, type, siteChange;
    const char* think;
    // How much the made choice adds to the line's height: 64 as a rule, and 30 more under a
    // thought.
    float added;
  };
  for (const Case& k : {Case{"lead", 2, 1, 0, "", 64.0F}, Case{"co-star", 1, 1, 0, "", 64.0F},
                        Case{"lead's thought", 2, 1, 0, "1", 94.0F}, Case{"co-star's thought", 1, 1, 0, "1", 94.0F},
                        Case{"narration", 0, 1, 0, "", 64.0F}, Case{"divider", 0, 1, 1, "", 64.0F}}) {
    SCOPED_TRACE(k.name);
    Column c;
    c.Add(Step(1, "Before"));
    auto* line = c.Add(Step(k.angle, "Who is calling at this hour?", k.type, k.siteChange, k.think));
    std::vector<const SceneObject*> shown;
    if (line->LineKind() == Quorvel::TextChatDialogueItem::Kind::Portrait) {
      // For a thought the cloud is measured instead of the background, because it reaches further
      // out and is what the choice could run into.
      shown = {line->IsThink() ? line->object().find("Portrait/Content/Bubble/Think") : line->Background(),
               &line->NameText()->object(), line->PortraitImage()->parent()};
    } else {
      shown = {line->LineKind() == Quorvel::TextChatDialogueItem::Kind::Divider ? &line->DividerText()->object()
                                                                                 : &line->AsideText()->object()};
    }
    // Copies taken before the choice is made, to show afterwards that nothing on the line has
    // moved.
    std::vector<platform::scene::Rect> before;
    for (const SceneObject* o : shown) before.push_back(WorldOf(o));
    const float height = line->Height();
    const float left = c.column->LastHeight();
    Quorvel::DRSelect option;
    option.Text = "Take the call";
    // Applies to the newest line, so no other line may be added between that line and this call.
    c.column->OnSetSelect(option);
    ASSERT_TRUE(line->ChosenObject()->activeSelf());
    EXPECT_FLOAT_EQ(line->Height(), height + k.added);
    // The line grows downward into the free room, so the column has to give up the same amount. If
    // only the line grew, the next one would start on top of the choice.
    EXPECT_FLOAT_EQ(c.column->LastHeight(), left - k.added);
    const platform::scene::Rect chosen = WorldOf(line->ChosenObject());
    const platform::scene::Rect whole = WorldOf(&line->object());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const platform::scene::Rect now = WorldOf(shown[i]);
      // Only the lower edge is compared, since the choice goes below it.
      EXPECT_FLOAT_EQ(now.y, before[i].y) << shown[i]->name() << " stays";
      EXPECT_FALSE(Meet(chosen, now)) << shown[i]->name();
    }
    // The choice may sit flush with the lower edge of its line but must stay clear of the upper
    // one.
    EXPECT_GE(chosen.y, whole.y);
    EXPECT_LT(chosen.yMax(), whole.yMax());
    if (line->LineKind() == Quorvel::TextChatDialogueItem::Kind::Portrait && !line->IsThink()) {
      // Under the background, on the speaker's side.
      const platform::scene::Rect back = WorldOf(line->Background());
      EXPECT_FLOAT_EQ(k.angle == 2 ? chosen.x : chosen.xMax(), k.angle == 2 ? back.x : back.xMax());
    }
    // The next line begins below the grown line.
    auto* next = c.Add(Step(1, "Whoever it is, they know the frequency."));
    // The name stands above its background, so it is the part of the next line closest to the
    // choice.
    EXPECT_FALSE(Meet(chosen, WorldOf(&next->NameText()->object())));
    EXPECT_FALSE(Meet(chosen, WorldOf(next->Background())));
  }
}

}  // namespace

namespace {

// The video call on a screen of the given height, laid out as its form's layout lays it out.
struct Call {
  platform::scene::Scene scene;
  Quorvel::VideoCallDialogueForm* form = nullptr;
  SceneObject* view = nullptr;
  SceneObject* picture = nullptr;
  SceneObject* friendRect = nullptr;
  SceneObject* bottom = nullptr;

  // Components come after the objects they work on, then OnInit, then the fitting to the screen,
  // so a test sees the finished layout as soon as the fixture exists.
  explicit Call(float screenHeight) : scene({750.0F, screenHeight}) {
    SceneObject& root = Child(scene.root(), "VideoCallDialogueForm", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0});
    SceneObject& call = Child(root, "Call", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0});
    picture = &Child(call, "Picture", {0, 1}, {1, 1}, {0.5F, 1}, {-60, 600});
    picture->rect().anchoredPosition = {0, -140};
    // Scaled about its pivot in the middle of the lower edge, so a smaller portrait still stands
    // on the bottom of the picture.
    friendRect = &Child(*picture, "Friend", {0.5F, 0}, {0.5F, 0}, {0.5F, 0}, {330, 550});
    // As high as the screen less 940. With the offset of -270 it starts 740 below the top, right
    // where the picture ends (140 + 600), and stops 200 above the bottom.
    view = &Child(call, "Scroll", {0, 0}, {1, 1}, {0.5F, 0.5F}, {-40, -940});
    view->rect().anchoredPosition = {0, -270};
    bottom = &Child(call, "Bottom", {0.5F, 0}, {0.5F, 0}, {0.5F, 0.5F}, {750, 160});
    bottom->rect().anchoredPosition = {0, 100};
    form = &root.addComponent<Quorvel::VideoCallDialogueForm>();
    form->OnInit(platform::UserData());
    form->AdaptToItemView();
  }
};

// The item view should be at least 650 high. A screen that gives it less first lets it reach
// further down, then takes the rest from the picture.
TEST(VideoCallLayout, AShortScreenShrinksThePictureAndThePortrait) {
  Call tall(1624.0F);
  // 1624 - 940 = 684, which is enough, so picture and portrait keep their size.
  EXPECT_FLOAT_EQ(tall.view->rect().rect().height, 684.0F);
  EXPECT_FLOAT_EQ(tall.picture->rect().rect().height, 600.0F) << "an item view of 650 or more changes nothing";
  EXPECT_FLOAT_EQ(tall.friendRect->rect().localScale.x, 1.0F);

  // 1334 high: the item view is 394, 454 once it reaches down to 140; d is 196.
  Call small(1334.0F);
  EXPECT_FLOAT_EQ(small.bottom->rect().sizeDelta.x, 750.0F);
  EXPECT_FLOAT_EQ(small.bottom->rect().sizeDelta.y, 120.0F);
  // The bar now covers 0 to 120 instead of 20 to 180, so an item view that ends at 140 still keeps
  // its gap of 20 above it.
  EXPECT_FLOAT_EQ(small.bottom->rect().anchoredPosition.y, 60.0F);
  const platform::scene::Rect view = small.view->rect().worldRect();
  EXPECT_FLOAT_EQ(view.y, 140.0F);
  // The view needs 650 - 454 = 196 more, and the picture gives it up: 600 - 196 = 404.
  EXPECT_FLOAT_EQ(small.picture->rect().rect().height, 404.0F);
  EXPECT_FLOAT_EQ(view.height, 650.0F) << "the item view rises into the room the picture leaves";
  // The portrait shrinks in the same ratio as the picture, about 0.67, so its 550 height comes to
  // about 370 and still fits inside.
  EXPECT_FLOAT_EQ(small.friendRect->rect().localScale.x, 404.0F / 600.0F);
}

}  // namespace
