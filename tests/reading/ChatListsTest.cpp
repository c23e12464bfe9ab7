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

SceneObject& Child(SceneObject& parent, const char* name, platform::scene::Vec2 amin, platform::scene::Vec2 amax,
                   platform::scene::Vec2 pivot, platform::scene::Vec2 size) {
  SceneObject& o = parent.createChild(name);
  o.rect().anchorMin = amin;
  o.rect().anchorMax = amax;
  o.rect().pivot = pivot;
  o.rect().sizeDelta = size;
  return o;
}

platform::scene::Text& Label(SceneObject& o, bool typed) {
  auto& text = o.addComponent<platform::scene::Text>();
  text.setFontSize(30);
  text.setRichText(true);
  if (typed) o.addComponent<Quorvel::ChatContentTextBase>();
  return text;
}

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
  platform::scene::Scene scene{{750.0F, 1624.0F}};
  SceneObject* scroll = nullptr;
  Quorvel::NodeScrollManager* list = nullptr;
  int completions = 0;

  Thread() {
    scroll = &Child(scene.root(), "Scroll", {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {700, 800});
    list = &scroll->addComponent<Quorvel::NodeScrollManager>();
    SceneObject& view = Child(*scroll, "View", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0});
    Child(view, "Content", {0.5F, 1}, {0.5F, 1}, {0.5F, 1}, {700, 0});
    SceneObject& item = Child(*scroll, "Template", {0, 1}, {1, 1}, {0.5F, 1}, {0, 100});
    auto& bubble = item.addComponent<Quorvel::NodeChatItem>();
    bubble.maxTxtWidth = 400;
    SceneObject& bg = Child(item, "Bg", {0, 1}, {0, 1}, {0, 1}, {100, 60});
    bg.addComponent<platform::scene::Image>();
    Label(Child(bg, "Text", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}), false);
  }
  void Say(int angle, const std::string& text) {
    list->SetData(Step(angle, text), [this] { ++completions; });
    list->TryCompleteShowAni();
  }
  std::size_t ObjectsInColumn() const { return list->Content()->childCount(); }
};

TEST(MessageThreadList, KeepsSixteenBubblesAndReusesFiveAfterEmptying) {
  Thread t;
  for (int i = 1; i <= 17; ++i) t.Say(i % 2 == 0 ? 2 : 1, "message " + std::to_string(i));
  ASSERT_EQ(t.list->AllChatItems().size(), 16U);
  EXPECT_EQ(t.list->AllChatItems().front()->ShowContentStr(), "message 2") << "the oldest was given up for the 17th";
  EXPECT_EQ(t.completions, 17);
  t.list->OnRecycle();
  EXPECT_TRUE(t.list->AllChatItems().empty());
  EXPECT_EQ(t.list->CurNodeChatItem(), nullptr);
  EXPECT_EQ(t.ObjectsInColumn(), 5U) << "free bubbles beyond the pool's five are destroyed";
  for (int i = 0; i < 3; ++i) t.Say(1, "again " + std::to_string(i));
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
  ASSERT_GT(column, 800.0F);
  EXPECT_FLOAT_EQ(t.list->TopPadding(), 0.0F);
  // The padding went from 24 to 0 at the overflowing bubble, so the column sits at its overflow.
  EXPECT_NEAR(t.list->Content()->rect().anchoredPosition.y, column - 800.0F, 0.01F);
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
  EXPECT_LE(lead->Label()->object().rect().worldRect().width, 401.0F);
  EXPECT_GT(lead->Background()->rect().sizeDelta.y, costar->Background()->rect().sizeDelta.y);
  EXPECT_FLOAT_EQ(lead->PreferredHeight(), lead->Background()->rect().sizeDelta.y + 24.0F);

  // Room for a choice list under the newest bubble.
  const float v = 800.0F, c = t.list->Content()->rect().sizeDelta.y;
  t.list->PrepareShowChooseList(300.0F);
  const float h = lead->PreferredHeight();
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

  Column() {
    SceneObject& root = Child(scene.root(), "Column", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0});
    column = &root.addComponent<Quorvel::TextChatScrollManager>();
    Child(root, "Content", {0.5F, 1}, {0.5F, 1}, {0.5F, 1}, {750, 1624});
    SceneObject& line = Child(root, "Template", {0, 1}, {1, 1}, {0.5F, 1}, {0, 240});
    line.addComponent<Quorvel::TextChatDialogueItem>();
    Label(Child(line, "Aside", {0.5F, 1}, {0.5F, 1}, {0.5F, 1}, {620, 60}), true);
    Label(Child(Child(line, "Divider", {0.5F, 1}, {0.5F, 1}, {0.5F, 1}, {700, 44}), "Text", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}), false);
    SceneObject& portrait = Child(line, "Portrait", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0});
    Child(portrait, "Shadow", {0, 0.5F}, {0, 0.5F}, {0.5F, 0.5F}, {184, 184}).addComponent<platform::scene::Image>();
    SceneObject& image = Child(Child(portrait, "Role", {0, 0.5F}, {0, 0.5F}, {0, 0.5F}, {170, 170}), "Image", {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {200, 333});
    image.addComponent<platform::scene::RawImage>();
    image.addComponent<Quorvel::RoleAppearanceManager>();
    // The block and the bubble carry their groups as the form's layout gives them.
    SceneObject& content = Child(portrait, "Content", {0, 0}, {0, 0}, {0, 0}, {750, 200});
    auto& block = content.addComponent<platform::layout::VerticalLayoutGroup>();
    block.padding = {210, 25, 10, 0};
    block.childForceExpandWidth = false;
    block.childForceExpandHeight = false;
    SceneObject& name = Child(content, "Name", {0, 1}, {0, 1}, {0, 0}, {400, 34});
    Label(name, false);
    name.addComponent<platform::layout::LayoutElement>().ignoreLayout = true;
    SceneObject& bubble = Child(content, "Bubble", {0, 1}, {0, 1}, {0, 1}, {300, 100});
    bubble.addComponent<platform::scene::Image>();
    auto& wrap = bubble.addComponent<platform::layout::VerticalLayoutGroup>();
    wrap.padding = {26, 26, 24, 24};
    wrap.childControlWidth = false;
    wrap.childControlHeight = false;
    wrap.childForceExpandWidth = false;
    wrap.childForceExpandHeight = false;
    Label(Child(bubble, "Text", {0, 1}, {0, 1}, {0, 1}, {248, 52}), true);
    SceneObject& think = Child(content, "Think", {0, 1}, {0, 1}, {0, 1}, {300, 140});
    think.addComponent<platform::scene::Image>();
    think.addComponent<platform::layout::LayoutElement>().ignoreLayout = true;
    Label(Child(Child(line, "Chosen", {0, 1}, {0, 1}, {0, 1}, {425, 84}), "Text", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0}), false);
    column->Init();
  }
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
  const auto* second = c.Add(Step(2, "Who is this?", 1, 0, "1"));
  EXPECT_FLOAT_EQ(second->object().rect().anchoredPosition.y, -640.0F);
  EXPECT_TRUE(second->IsThink());
  EXPECT_FLOAT_EQ(second->Height(), 270.0F) << "a one-line thought is 230 high";
  EXPECT_EQ(c.completions, 2);
}

TEST(TextChatColumn, ALineWithoutRoomMovesEveryLineUpByTheShortfall) {
  Column c;
  std::vector<float> before;
  for (int i = 0; i < 4; ++i) c.Add(Step(1 + i % 2, "line " + std::to_string(i)));
  for (const auto* line : c.column->AllChatItems()) before.push_back(line->object().rect().anchoredPosition.y);
  const float left = c.column->LastHeight();
  // The next line and its choice panel need 240 + 400: more than is left below the newest line.
  ASSERT_LT(left, 640.0F);
  const auto* next = c.Add(Step(1, "and the choice?"), 400.0F);
  const float shortfall = 640.0F - left;
  const auto& lines = c.column->AllChatItems();
  ASSERT_EQ(lines.size(), 5U);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_FLOAT_EQ(lines[i]->object().rect().anchoredPosition.y, before[i] + shortfall) << i;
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
  for (const Case& k : {Case{"dialogue", 1, 1, 0, Kind::Portrait}, Case{"lead", 2, 1, 0, Kind::Portrait},
                        Case{"angle 0 is narration", 0, 1, 0, Kind::Narration}, Case{"aside", 1, 2, 0, Kind::Narration},
                        Case{"aside with a scene change", 1, 2, 1, Kind::Divider}, Case{"angle 0 scene change", 0, 1, 1, Kind::Divider}}) {
    Column c;
    const auto* line = c.Add(Step(k.angle, "Studio B", k.type, k.siteChange));
    EXPECT_EQ(line->LineKind(), k.kind) << k.name;
    EXPECT_EQ(c.completions, 1) << k.name;
    if (k.kind == Kind::Divider) {
      EXPECT_EQ(line->DividerText()->text(), "————————— Studio B —————————");
    }
  }
}

TEST(TextChatColumn, SidesAndTheMadeChoice) {
  Column c;
  // The block's group keeps the bubble 210 in from the speaker's side and 10 below the block's
  // top; the bubble's group wraps the label in 26 across and 24 down.
  auto placed = [](const Quorvel::TextChatDialogueItem& line, bool left) {
    const platform::scene::Rect block = line.Bubble()->parent()->rect().worldRect();
    const platform::scene::Rect bubble = line.Bubble()->rect().worldRect();
    const platform::scene::Rect label = line.PortraitText()->object().rect().worldRect();
    if (left) {
      EXPECT_FLOAT_EQ(bubble.x - block.x, 210.0F);
    } else {
      EXPECT_FLOAT_EQ((block.x + block.width) - (bubble.x + bubble.width), 210.0F);
    }
    EXPECT_FLOAT_EQ((block.y + block.height) - (bubble.y + bubble.height), 10.0F);
    EXPECT_FLOAT_EQ(label.x - bubble.x, 26.0F);
    EXPECT_FLOAT_EQ((bubble.y + bubble.height) - (label.y + label.height), 24.0F);
    EXPECT_FLOAT_EQ(bubble.width, label.width + 52.0F);
    EXPECT_FLOAT_EQ(bubble.height, label.height + 48.0F);
  };
  auto* lead = c.Add(Step(2, "Mine"));
  EXPECT_FLOAT_EQ(lead->NameText()->object().rect().anchoredPosition.x, 212.0F);
  placed(*lead, true);
  auto* other = c.Add(Step(1, "Yours"));
  EXPECT_FLOAT_EQ(other->NameText()->object().rect().anchoredPosition.x, -212.0F);
  placed(*other, false);
  Quorvel::DRSelect option;
  option.Text = "Take the call";
  const float left = c.column->LastHeight();
  c.column->OnSetSelect(option);
  EXPECT_TRUE(other->ChosenObject()->activeSelf());
  EXPECT_FLOAT_EQ(other->Height(), 240.0F + 84.0F - 20.0F);
  EXPECT_FLOAT_EQ(c.column->LastHeight(), left - 64.0F);
  auto* thought = c.Add(Step(2, "Hmm", 1, 0, "1"));
  // The thought picture stands 20 out round its bubble, for the lead and (mirrored) for anyone
  // else, never over the speaker's portrait.
  auto clouded = [](const Quorvel::TextChatDialogueItem& line) {
    const platform::scene::Rect cloud = line.object().find("Portrait/Content/Think")->rect().worldRect();
    const platform::scene::Rect held = line.Bubble()->rect().worldRect();
    EXPECT_FLOAT_EQ(cloud.width, held.width + 40.0F);
    EXPECT_FLOAT_EQ(cloud.height, held.height + 40.0F);
    EXPECT_FLOAT_EQ(cloud.x, held.x - 20.0F);
    EXPECT_FLOAT_EQ(cloud.y + cloud.height, held.y + held.height + 20.0F);
  };
  clouded(*thought);
  c.column->OnSetSelect(option);
  EXPECT_FLOAT_EQ(thought->Height(), 270.0F + 84.0F + 10.0F);
  auto* musing = c.Add(Step(1, "Perhaps", 1, 0, "1"));
  ASSERT_TRUE(musing->IsThink());
  clouded(*musing);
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

  explicit Call(float screenHeight) : scene({750.0F, screenHeight}) {
    SceneObject& root = Child(scene.root(), "VideoCallDialogueForm", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0});
    SceneObject& call = Child(root, "Call", {0, 0}, {1, 1}, {0.5F, 0.5F}, {0, 0});
    picture = &Child(call, "Picture", {0, 1}, {1, 1}, {0.5F, 1}, {-60, 600});
    picture->rect().anchoredPosition = {0, -140};
    friendRect = &Child(*picture, "Friend", {0.5F, 0}, {0.5F, 0}, {0.5F, 0}, {330, 550});
    view = &Child(call, "Scroll", {0, 0}, {1, 1}, {0.5F, 0.5F}, {-40, -940});
    view->rect().anchoredPosition = {0, -270};
    bottom = &Child(call, "Bottom", {0.5F, 0}, {0.5F, 0}, {0.5F, 0.5F}, {750, 160});
    bottom->rect().anchoredPosition = {0, 100};
    form = &root.addComponent<Quorvel::VideoCallDialogueForm>();
    form->OnInit(platform::UserData());
    form->AdaptToItemView();
  }
};

TEST(VideoCallLayout, AShortScreenShrinksThePictureAndThePortrait) {
  Call tall(1624.0F);
  EXPECT_FLOAT_EQ(tall.view->rect().rect().height, 684.0F);
  EXPECT_FLOAT_EQ(tall.picture->rect().rect().height, 600.0F) << "an item view of 650 or more changes nothing";
  EXPECT_FLOAT_EQ(tall.friendRect->rect().localScale.x, 1.0F);

  // 1334 high: the item view is 394, 454 once it reaches down to 140; d is 196.
  Call small(1334.0F);
  EXPECT_FLOAT_EQ(small.bottom->rect().sizeDelta.x, 750.0F);
  EXPECT_FLOAT_EQ(small.bottom->rect().sizeDelta.y, 120.0F);
  EXPECT_FLOAT_EQ(small.bottom->rect().anchoredPosition.y, 60.0F);
  const platform::scene::Rect view = small.view->rect().worldRect();
  EXPECT_FLOAT_EQ(view.y, 140.0F);
  EXPECT_FLOAT_EQ(small.picture->rect().rect().height, 404.0F);
  EXPECT_FLOAT_EQ(view.height, 650.0F) << "the item view rises into the room the picture leaves";
  EXPECT_FLOAT_EQ(small.friendRect->rect().localScale.x, 404.0F / 600.0F);
}

}  // namespace
