// The messenger-style steps and text-chat mode as a reader sees them, headless with screenshots
// against the local server: a message thread with a friend (bubbles of both sides, a choice under
// the newest bubble, the chosen text as the lead's bubble), the telephone call, the live stream
// with its picture and comments, the video call with its choice, and a text-chat column with
// portrait lines, narration, a scene divider and a made choice. Every screenshot is checked for
// the texts of its labels and for the pictures inside their rectangles; the tags of a story
// text format its words and never show.
#include "ReadingWorld.h"

#include "reading/ChatContentTextBase.h"
#include "reading/NodeDialogueForm.h"
#include "reading/NodeScrollManager.h"
#include "ui/GradientEffects.h"
#include "reading/RoleAppearanceManager.h"
#include "reading/TelephoneDialogueForm.h"
#include "reading/TextChatDialogueScenesForm.h"

#include "platform/render/Picture.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/text/RichText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

using platform::scene::Rect;
using reading_test::ReadingWorld;

struct Shot {
  platform::scene::TextureRef picture;
  // The colour at a point of the screen in canvas units (750 x 1624, origin lower left).
  std::uint32_t At(float x, float y) const {
    const int px = std::clamp(static_cast<int>(x / 750.0F * static_cast<float>(picture->width)), 0, picture->width - 1);
    const int py = std::clamp(static_cast<int>((1.0F - y / 1624.0F) * static_cast<float>(picture->height)), 0, picture->height - 1);
    const std::uint8_t* p = &picture->rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(picture->width) + static_cast<std::size_t>(px)) * 4];
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }
  // The colours found on a grid over a rectangle of the screen.
  std::vector<std::uint32_t> Samples(const Rect& r, int steps = 24) const {
    std::vector<std::uint32_t> out;
    for (int i = 1; i < steps; ++i) {
      for (int j = 1; j < steps; ++j) {
        out.push_back(At(r.x + r.width * static_cast<float>(i) / static_cast<float>(steps),
                         r.y + r.height * static_cast<float>(j) / static_cast<float>(steps)));
      }
    }
    return out;
  }
  std::size_t Distinct(const Rect& r) const {
    const auto s = Samples(r);
    return std::set<std::uint32_t>(s.begin(), s.end()).size();
  }
};

int Channel(std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }
bool Near(std::uint32_t c, float r, float g, float b, int tolerance = 40) {
  return std::abs(Channel(c, 16) - static_cast<int>(r * 255)) < tolerance && std::abs(Channel(c, 8) - static_cast<int>(g * 255)) < tolerance &&
         std::abs(Channel(c, 0) - static_cast<int>(b * 255)) < tolerance;
}

Shot Take(ReadingWorld& world, const char* keepAs) {
  world.harness.RunFrames(20);
  const auto file = world.harness.Reader().Display()->lastScreenshot();
  Shot shot{platform::render::loadPicture(file)};
  if (const char* keep = std::getenv("QUORVEL_KEEP_SCREENSHOTS"); keep != nullptr && *keep != '\0') {
    std::error_code ec;
    std::filesystem::copy_file(file, std::filesystem::path(keep) / keepAs, std::filesystem::copy_options::overwrite_existing, ec);
  }
  return shot;
}

Rect WorldRect(const platform::scene::SceneObject& object) { return object.rect().worldRect(); }

// Letters drawn in a label's rectangle: more than a few pixels differ from its background.
void ExpectInk(const Shot& shot, const platform::scene::Text& label, std::uint32_t background, const char* what) {
  int ink = 0;
  for (std::uint32_t c : shot.Samples(WorldRect(label.object()), 40)) ink += c != background ? 1 : 0;
  EXPECT_GT(ink, 15) << what << ": the text is drawn in its rectangle";
}

// The characters of a label that are bold or italic, in order (the words a story's tags format).
std::string Formatted(const platform::scene::Text& label) {
  std::string out;
  for (const auto& c : platform::text::parseRichText(label.text()))
    if (c.style.bold || c.style.italic) out += static_cast<char>(c.codePoint);
  return out;
}

// Taps until the step is shown and its text typed (or a choice is up).
bool ReadTo(ReadingWorld& world, int chatId) {
  for (int i = 0; i < 40 && world.CurrentChatId() != chatId; ++i) {
    if (!world.TapOn()) return false;
  }
  return world.CurrentChatId() == chatId;
}

void SettleTyping(ReadingWorld& world) {
  world.harness.RunUntil([&] { return !world.ChatForm()->TryEndShowTxtAni() && world.StepShown(); }, 600);
}

// The thought's words lie on its cloud: all round the edge of the label's box the cloud's white
// shows (or a letter's ink), never the page behind it.
void ExpectWordsOnTheCloud(const Shot& shot, const Quorvel::TextChatDialogueItem& thought) {
  ASSERT_TRUE(thought.IsThink());
  const Rect words = WorldRect(thought.PortraitText()->object());
  for (float fx : {0.0F, 0.25F, 0.5F, 0.75F, 1.0F}) {
    for (float fy : {0.0F, 0.5F, 1.0F}) {
      if (fy == 0.5F && fx != 0.0F && fx != 1.0F) continue;
      const float x = words.x + 1.0F + (words.width - 2.0F) * fx;
      const float y = words.y + 1.0F + (words.height - 2.0F) * fy;
      const std::uint32_t c = shot.At(x, y);
      EXPECT_TRUE(Near(c, 1, 1, 1, 10) || Channel(c, 8) < 160)
          << "at " << fx << "," << fy << " of the thought's text \"" << thought.PortraitText()->text() << "\": " << std::hex << c;
    }
  }
}

startup_test::ReaderHarness::Settings ShotSettings(const startup_test::TempDir& shots) {
  startup_test::ReaderHarness::Settings settings;
  settings.ScreenshotDir = shots.path();
  settings.FrameSeconds = 0.1;
  return settings;
}

// The text a label shows, without the zero-width spaces that keep markup from taking effect and
// the line breaks fixed before typing (these stories' lines have none of their own).
std::string Plain(const std::string& text) {
  std::string out = platform::text::visibleText(text);
  for (std::size_t at = out.find("\u200B"); at != std::string::npos; at = out.find("\u200B")) out.erase(at, 3);
  std::erase(out, '\n');
  return out;
}
std::string LabelText(const Quorvel::NodeChatItem& item) { return item.Label() != nullptr ? Plain(item.Label()->text()) : std::string(); }

TEST(MessengerScreenTest, MessageThreadWithAChoiceThenTheTelephoneCall) {
  startup_test::TempDir shots;
  ReadingWorld world(ShotSettings(shots));
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1004, 10005));
  ASSERT_TRUE(ReadTo(world, 10008));
  SettleTyping(world);
  auto* node = world.FormAs<Quorvel::NodeDialogueForm>();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->form()->uiFormAssetName(), "Assets/GameMain/UI/UIForms/NodeDialogueForm.layout");
  const Shot thread = Take(world, "node_thread.png");
  ASSERT_TRUE(thread.picture);

  // The header: the friend's name and portrait.
  auto* name = node->object().find("Phone/Header/Name")->getComponent<platform::scene::Text>();
  EXPECT_EQ(name->text(), "Mira");
  ExpectInk(thread, *name, thread.At(WorldRect(name->object()).x + 2, WorldRect(name->object()).y + 2), "friend's name");
  auto* header = node->object().find("Phone/Header/Portrait")->getComponent<Quorvel::RoleAppearanceManager>();
  ASSERT_TRUE(header->Composed());
  EXPECT_GT(thread.Distinct(WorldRect(header->object())), 6U) << "the friend's portrait is drawn";

  // Four bubbles, the friend's on the left, the lead's on the right, each typed in full.
  const auto& items = node->ScrollManager()->AllChatItems();
  ASSERT_EQ(items.size(), 4U);
  const std::vector<std::string> texts = {"Ada? Are you awake? I saw the lamp.", "I never sleep when the letters come.",
                                          "Then read the last one. The one marked urgent.",
                                          "It only says: come to the wreck at low tide, and bring the brass key you found on the stair."};
  const Rect view = WorldRect(*node->ScrollManager()->View());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Quorvel::NodeChatItem& item = *items[i];
    const bool lead = i % 2 == 1;
    EXPECT_EQ(item.IsProtagonist(), lead) << i;
    EXPECT_EQ(LabelText(item), texts[i]) << i;
    EXPECT_EQ(Formatted(*item.Label()), i == 2 ? "urgent" : "") << "the story's bold word, and nothing else";
    const Rect bubble = WorldRect(*item.Background());
    EXPECT_GE(bubble.x, view.x - 1) << i;
    EXPECT_LE(bubble.x + bubble.width, view.x + view.width + 1) << i;
    if (lead) {
      EXPECT_GT(bubble.x + bubble.width, view.x + view.width - 40) << "the lead's bubble hangs on the right";
      EXPECT_TRUE(Near(thread.At(bubble.x + 12, bubble.y + bubble.height / 2), 0.33F, 0.45F, 0.98F)) << "the lead's bubble colour";
    } else {
      EXPECT_LT(bubble.x, view.x + 40) << "the friend's bubble hangs on the left";
      EXPECT_TRUE(Near(thread.At(bubble.x + 12, bubble.y + bubble.height / 2), 1, 1, 1, 12)) << "the friend's bubble colour";
    }
    ExpectInk(thread, *item.Label(), thread.At(bubble.x + 12, bubble.y + bubble.height / 2), "bubble text");
  }
  // The long message wraps at the widest a bubble may be.
  EXPECT_LE(items[3]->Label()->object().rect().worldRect().width, 431.0F);
  EXPECT_GT(items[3]->Background()->rect().worldRect().height, items[1]->Background()->rect().worldRect().height);

  // The choice step: the buttons under the newest bubble once its text has typed.
  ASSERT_TRUE(world.TapOn());
  ASSERT_EQ(world.CurrentChatId(), 10009);
  Quorvel::NodeChatItem* asking = node->ScrollManager()->CurNodeChatItem();
  ASSERT_TRUE(world.harness.RunUntil([&] { return asking->ChooseList() != nullptr && !asking->ChooseList()->IsClosed() && !asking->ChooseList()->Locked(0); }, 600));
  const Shot choosing = Take(world, "node_choice.png");
  platform::scene::SceneObject* buttons = asking->object().find("Choices");
  ASSERT_TRUE(buttons->activeInHierarchy());
  const Rect first = WorldRect(*buttons->find("Choice0"));
  EXPECT_LT(first.y + first.height, WorldRect(*asking->Background()).y) << "the choices are under the bubble";
  EXPECT_GE(first.y, view.y) << "the column moved so that the choices are in view";
  EXPECT_EQ(buttons->find("Choice0/Text")->getComponent<platform::scene::Text>()->text(), "I will be there");
  ExpectInk(choosing, *buttons->find("Choice0/Text")->getComponent<platform::scene::Text>(), choosing.At(first.x + 20, first.y + 8), "choice");

  asking->ChooseList()->OnChoose(0);
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() == 10010 && world.StepShown(); }, 600));
  const auto& after = node->ScrollManager()->AllChatItems();
  ASSERT_GE(after.size(), 7U);
  EXPECT_TRUE(after[after.size() - 2]->IsProtagonist());
  EXPECT_EQ(LabelText(*after[after.size() - 2]), "I will be there") << "the made choice, as the lead's bubble";
  EXPECT_EQ(LabelText(*after.back()), "Good. Hurry.");

  // The telephone: the caller at the top, one line at a time in the panel of its speaker.
  ASSERT_TRUE(world.TapOn());
  ASSERT_EQ(world.CurrentChatId(), 10011);
  SettleTyping(world);
  auto* phone = world.FormAs<Quorvel::TelephoneDialogueForm>();
  ASSERT_NE(phone, nullptr);
  const Shot call = Take(world, "telephone.png");
  auto* caller = phone->object().find("Call/Caller/Name")->getComponent<platform::scene::Text>();
  EXPECT_EQ(caller->text(), "Jonas");
  ExpectInk(call, *caller, call.At(WorldRect(caller->object()).x + 2, WorldRect(caller->object()).y + 2), "caller's name");
  EXPECT_GT(call.Distinct(WorldRect(*phone->object().find("Call/Caller/Portrait"))), 6U) << "the caller's portrait";
  {
    // The caller is drawn layer by layer (sibling mode): the body image shows its picture, back
    // to front in body-part order, and the portrait's own image stays empty.
    auto* portrait = phone->object().find("Call/Caller/Portrait")->getComponent<Quorvel::RoleAppearanceManager>();
    const auto& layers = portrait->AppearanceImageData();
    ASSERT_NE(layers[2], nullptr);
    EXPECT_EQ(layers[2]->object().name(), "body");
    EXPECT_TRUE(layers[2]->object().activeSelf());
    EXPECT_TRUE(layers[2]->texture != nullptr);
    EXPECT_LT(layers[0]->object().siblingIndex(), layers[15]->object().siblingIndex());
    EXPECT_FALSE(portrait->Composed() != nullptr);
    // Put away, only the clothes on top, the glasses, the jewellery and the coat stay.
    portrait->DisableRole();
    int shown = 0;
    for (const auto* layer : layers) shown += layer != nullptr && layer->object().activeSelf() ? 1 : 0;
    EXPECT_LE(shown, 4);
    EXPECT_FALSE(layers[2]->object().activeSelf());
  }
  ASSERT_EQ(phone->CurrentPanel(), phone->CostarPanel());
  EXPECT_TRUE(phone->CostarPanel()->object().activeInHierarchy());
  EXPECT_FALSE(phone->ProtagonistPanel()->object().activeInHierarchy());
  auto* line = phone->CostarPanel()->object().find("Box/Text")->getComponent<platform::scene::Text>();
  EXPECT_EQ(Plain(line->text()), "Ada, it's Jonas. The tide turns in an hour.");
  ExpectInk(call, *line, call.At(WorldRect(*phone->CostarPanel()->object().find("Box")).x + 8, WorldRect(line->object()).y + 4), "telephone line");

  // The lead's line carries the call's choices, shown while it types.
  ASSERT_TRUE(world.TapOn());
  ASSERT_EQ(world.CurrentChatId(), 10012);
  ASSERT_TRUE(world.harness.RunUntil([&] { return !phone->ChooseList().IsClosed() && !phone->ChooseList().Locked(0); }, 600));
  SettleTyping(world);
  const Shot answer = Take(world, "telephone_choice.png");
  EXPECT_EQ(phone->CurrentPanel(), phone->ProtagonistPanel());
  const Rect choiceRect = WorldRect(*phone->object().find("Call/Choices/Choice1"));
  EXPECT_GT(answer.Distinct(choiceRect), 3U) << "the second choice button is drawn";
  phone->ChooseList().OnChoose(0);
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() == 10013 && world.StepShown(); }, 600));

  // Both choices reach the server.
  std::set<std::pair<int, int>> groups;
  world.harness.RunUntil([&] {
    groups.clear();
    for (const auto& c : world.ServerChoices(1, 1004)) groups.emplace(c.groupId, c.selectId);
    return groups.size() >= 2;
  }, 300);
  EXPECT_TRUE(groups.count({6, 12}));
  EXPECT_TRUE(groups.count({7, 14}));
}

TEST(MessengerScreenTest, LiveStreamWithItsPictureThenAVideoCallChoice) {
  startup_test::TempDir shots;
  ReadingWorld world(ShotSettings(shots));
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(2);
  ASSERT_TRUE(world.EnterChapter(2, 2004, 10004));
  ASSERT_TRUE(ReadTo(world, 10007));
  SettleTyping(world);
  auto* live = world.FormAs<Quorvel::LiveDialogueForm>();
  ASSERT_NE(live, nullptr);
  const Shot stream = Take(world, "live.png");

  // The stream's picture from the step's display id, its room title, the streamer and the person
  // of costume 2202 on the left; no one on the right.
  ASSERT_TRUE(live->LiveImage()->texture);
  int windowPixels = 0;
  for (std::uint32_t c : stream.Samples(WorldRect(live->LiveImage()->object()), 48)) windowPixels += Near(c, 1.0F, 0.84F, 0.55F, 30) ? 1 : 0;
  EXPECT_GT(windowPixels, 10) << "the lit window of the stream picture";
  auto* room = live->object().find("Live/Room/Text")->getComponent<platform::scene::Text>();
  EXPECT_EQ(room->text(), "The Critic's room");
  ExpectInk(stream, *room, stream.At(WorldRect(room->object()).x + 4, WorldRect(room->object()).y + 4), "room title");
  ASSERT_TRUE(live->LeftPerson()->object().activeSelf());
  EXPECT_EQ(live->LeftPerson()->RoleId(), 21002);
  EXPECT_FALSE(live->RightPerson()->object().activeSelf());
  EXPECT_GT(stream.Distinct(WorldRect(live->LeftPerson()->object())), 6U);

  // Four comments, each with its speaker's portrait; the lead's in the lead's gradient.
  const auto& comments = live->ScrollManager()->AllChatItems();
  ASSERT_EQ(comments.size(), 4U);
  const std::vector<int> speakers = {21003, 21002, 21001, 21003};
  for (std::size_t i = 0; i < comments.size(); ++i) {
    auto* portrait = comments[i]->object().find("Portrait")->getComponent<Quorvel::RoleAppearanceManager>();
    EXPECT_EQ(portrait->RoleId(), speakers[i]) << i;
    EXPECT_GT(stream.Distinct(WorldRect(portrait->object())), 4U) << "comment portrait " << i;
    ExpectInk(stream, *comments[i]->Label(), stream.At(WorldRect(*comments[i]->Background()).x + 6, WorldRect(*comments[i]->Background()).y + 6), "comment");
    EXPECT_EQ(Formatted(*comments[i]->Label()), i == 2 ? "wink" : "") << i;
  }
  const auto* lead = dynamic_cast<const Quorvel::LiveChatItem*>(comments[2]);
  ASSERT_NE(lead, nullptr);
  EXPECT_EQ(lead->BgTop(), lead->protagonistBgTopColor);
  // The bubble's gradient runs from the lead's bottom colour to the top one.
  ASSERT_NE(lead->bgGradient, nullptr);
  EXPECT_EQ(lead->bgGradient->TopColor(), platform::scene::toColor32(lead->protagonistBgTopColor));
  EXPECT_EQ(lead->bgGradient->BottomColor(), platform::scene::toColor32(lead->protagonistBgBottomColor));
  {
    const Rect bubble = WorldRect(*comments[2]->Background());
    const float middle = bubble.x + bubble.width / 2;
    EXPECT_NE(stream.At(middle, bubble.y + 4), stream.At(middle, bubble.y + bubble.height - 4))
        << "the lead's bubble shades from top to bottom";
  }
  EXPECT_EQ(LabelText(*comments[2]), "Four stars and a wink for the toast.") << "the tags format, never show";

  // The video call: the friend's portrait over the call picture, bubbles with names, then a choice.
  ASSERT_TRUE(ReadTo(world, 10010));
  auto* call = world.FormAs<Quorvel::VideoCallDialogueForm>();
  ASSERT_NE(call, nullptr);
  ASSERT_TRUE(world.harness.RunUntil([&] { return !call->ChooseList().IsClosed() && !call->ChooseList().Locked(0); }, 600));
  const Shot video = Take(world, "video_call.png");
  ASSERT_TRUE(call->LiveImage()->texture);
  EXPECT_GT(video.Distinct(WorldRect(*call->object().find("Call/Picture/Friend"))), 6U) << "the friend on the call";
  const auto& lines = call->ScrollManager()->AllChatItems();
  ASSERT_EQ(lines.size(), 3U);
  const std::vector<std::string> names = {"Theo", "Lena", "Theo"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto* label = lines[i]->object().find("Name")->getComponent<platform::scene::Text>();
    EXPECT_EQ(label->text(), names[i]) << i;
    ExpectInk(video, *label, video.At(WorldRect(label->object()).x + 1, WorldRect(label->object()).y + 1), "speaker name");
  }
  // The call's choice list is the column's last child, below the newest bubble.
  platform::scene::SceneObject* list = call->object().find("Call/Scroll/View/Content/Choices");
  ASSERT_TRUE(list->activeInHierarchy());
  EXPECT_EQ(list->siblingIndex(), list->parent()->childCount() - 1);
  EXPECT_LT(WorldRect(*list).y + WorldRect(*list).height, WorldRect(*lines.back()->Background()).y + 1);
  EXPECT_GT(video.Distinct(WorldRect(*list->find("Choice0"))), 3U);

  call->ChooseList().OnChoose(0);
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() == 10011 && world.StepShown(); }, 600));
  const auto& now = call->ScrollManager()->AllChatItems();
  ASSERT_EQ(now.size(), 4U);
  EXPECT_EQ(LabelText(*now[2]), "The burnt toast, on purpose") << "the made choice replaces the bubble's text";
}

TEST(TextChatScreenTest, PortraitLinesNarrationDividerAndAMadeChoice) {
  startup_test::TempDir shots;
  ReadingWorld world(ShotSettings(shots));
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(3);
  ASSERT_TRUE(world.EnterChapter(3, 3002, 10003, true));
  auto* form = world.FormAs<Quorvel::TextChatDialogueScenesForm>();
  ASSERT_NE(form, nullptr);
  // The first line of a new column starts 400 units below its top.
  Quorvel::TextChatScrollManager* column = form->ScrollManager();
  ASSERT_EQ(column->AllChatItems().size(), 1U);
  EXPECT_FLOAT_EQ(column->AllChatItems()[0]->object().rect().anchoredPosition.y, -400.0F);
  ASSERT_TRUE(ReadTo(world, 10009));
  ASSERT_TRUE(world.harness.RunUntil([&] { return !form->ChoicePanel().List().IsClosed() && !form->ChoicePanel().List().Locked(0); }, 600));
  const Shot shot = Take(world, "text_chat.png");
  // The panel has slid up from below the screen just as high as its buttons.
  platform::scene::SceneObject* choicePanel = form->ChoicePanel().Panel();
  ASSERT_NE(choicePanel, nullptr);
  EXPECT_FLOAT_EQ(choicePanel->rect().anchoredPosition.y, choicePanel->rect().sizeDelta.y);

  const auto& lines = column->AllChatItems();
  ASSERT_GE(lines.size(), 5U);
  using Kind = Quorvel::TextChatDialogueItem::Kind;
  // 10003 Sam, 10004 Mira (lead), 10005 hint (not in the column), 10006 divider, 10007 caller,
  // 10008 narration, 10009 Mira.
  const Quorvel::TextChatDialogueItem* sam = lines[lines.size() - 6];
  const Quorvel::TextChatDialogueItem* divider = lines[lines.size() - 4];
  const Quorvel::TextChatDialogueItem* caller = lines[lines.size() - 3];
  const Quorvel::TextChatDialogueItem* narration = lines[lines.size() - 2];
  const Quorvel::TextChatDialogueItem* mira = lines.back();
  EXPECT_EQ(sam->LineKind(), Kind::Portrait);
  EXPECT_EQ(divider->LineKind(), Kind::Divider);
  EXPECT_EQ(divider->DividerText()->text(), "————————— Studio B —————————");
  EXPECT_EQ(narration->LineKind(), Kind::Narration);
  EXPECT_EQ(Plain(narration->AsideText()->text()), "The generator coughed twice and held.");
  EXPECT_EQ(mira->LineKind(), Kind::Portrait);
  EXPECT_EQ(mira->NameText()->text(), "Mira");
  EXPECT_EQ(caller->NameText()->text(), "Caller");
  EXPECT_EQ(Formatted(*caller->PortraitText()), "board") << "the story's bold word, and nothing else";

  // The lead on the left with the leading colours, everyone else mirrored on the right.
  const Rect leadPortrait = WorldRect(*mira->PortraitImage()->parent());
  const Rect otherPortrait = WorldRect(*caller->PortraitImage()->parent());
  EXPECT_LT(leadPortrait.x, 100.0F);
  EXPECT_GT(otherPortrait.x + otherPortrait.width, 650.0F);
  EXPECT_FLOAT_EQ(mira->NameText()->object().rect().anchoredPosition.x, 212.0F);
  EXPECT_FLOAT_EQ(caller->NameText()->object().rect().anchoredPosition.x, -212.0F);
  EXPECT_EQ(mira->NameText()->color, Quorvel::TextChatDialogueItem::HexToColor("FF566DFF"));
  EXPECT_EQ(caller->NameText()->color, Quorvel::TextChatDialogueItem::HexToColor("948991FF"));
  // A one-line bubble is 200 high, so its line takes 240.
  EXPECT_FLOAT_EQ(mira->Height(), 240.0F);
  EXPECT_GT(shot.Distinct(leadPortrait), 6U) << "the lead's portrait";
  EXPECT_GT(shot.Distinct(otherPortrait), 6U) << "the caller's portrait";
  const Rect bubble = WorldRect(*mira->Background());
  EXPECT_TRUE(Near(shot.At(bubble.x + 10, bubble.y + bubble.height / 2), 1, 1, 1, 12)) << "the lead's white bubble";
  ExpectInk(shot, *mira->PortraitText(), shot.At(bubble.x + 10, bubble.y + bubble.height / 2), "lead's line");
  ExpectInk(shot, *narration->AsideText(), shot.At(WorldRect(narration->AsideText()->object()).x + 2, WorldRect(narration->AsideText()->object()).y + 2), "narration");
  // Below the newest line the column leaves room for the choice panel.
  const Rect panel = WorldRect(*form->object().find("Choices"));
  EXPECT_GE(bubble.y, panel.y + 100.0F);
  EXPECT_GT(shot.Distinct(WorldRect(*form->object().find("Choices/Choice0"))), 3U);

  // The made choice shows under the bubble as a locked button and grows the line by its height - 20.
  const float before = mira->Height();
  const float bubbleFromTop = WorldRect(mira->object()).yMax() - bubble.yMax();
  form->ChoicePanel().List().OnChoose(0);
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() == 10010 && world.StepShown(); }, 600));
  // ... and back down after the choice, then it is hidden.
  EXPECT_FLOAT_EQ(choicePanel->rect().anchoredPosition.y, 0.0F);
  EXPECT_FALSE(choicePanel->activeSelf());
  ASSERT_TRUE(mira->ChosenObject()->activeSelf());
  EXPECT_EQ(mira->ChosenObject()->find("Text")->getComponent<platform::scene::Text>()->text(), "Take the call");
  EXPECT_FLOAT_EQ(mira->Height(), before + mira->ChosenObject()->rect().sizeDelta.y - 20.0F);
  ASSERT_TRUE(world.TapOn());
  SettleTyping(world);
  const Shot after = Take(world, "text_chat_after.png");
  // Every bubble stands on the lower edge of its block, 40 above the end of its line. The chosen
  // reply hangs under the lead's bubble, which stayed where it was, and meets neither it nor
  // anything of the caller's line that follows.
  const auto& now = column->AllChatItems();
  const auto at = std::find(now.begin(), now.end(), mira);
  ASSERT_NE(at, now.end());
  ASSERT_NE(std::next(at), now.end());
  const Quorvel::TextChatDialogueItem* next = *std::next(at);
  ASSERT_EQ(next->LineKind(), Kind::Portrait);
  for (const Quorvel::TextChatDialogueItem* line : {mira, caller, next}) {
    const Rect block = WorldRect(*line->Bubble()->parent());
    EXPECT_FLOAT_EQ(WorldRect(*line->Bubble()).y - block.y, 40.0F) << line->NameText()->text();
  }
  const Rect chosen = WorldRect(*mira->ChosenObject());
  const Rect leadBubble = WorldRect(*mira->Background());
  EXPECT_FLOAT_EQ(WorldRect(mira->object()).yMax() - leadBubble.yMax(), bubbleFromTop) << "the lead's bubble did not move in its line";
  auto apart = [](const Rect& a, const Rect& b) { return a.xMax() < b.x || b.xMax() < a.x || a.yMax() < b.y || b.yMax() < a.y; };
  EXPECT_TRUE(apart(chosen, leadBubble));
  EXPECT_TRUE(apart(chosen, WorldRect(*mira->PortraitImage()->parent())));
  for (const platform::scene::SceneObject* o : {next->Background(), &next->NameText()->object(), next->PortraitImage()->parent()}) {
    EXPECT_TRUE(apart(chosen, WorldRect(*o))) << o->name();
  }
  EXPECT_GT(after.Distinct(chosen), 3U) << "the chosen reply is drawn";
  EXPECT_TRUE(column->CurrentItem()->IsThink());
  EXPECT_FLOAT_EQ(column->CurrentItem()->Height(), 270.0F) << "a one-line thought takes 230 + 40";
  ExpectWordsOnTheCloud(after, *column->CurrentItem());
}


// A one-line thought of the lead's: its words lie on the cloud as well.
TEST(TextChatScreenTest, AOneLineThoughtLiesOnItsCloud) {
  startup_test::TempDir shots;
  ReadingWorld world(ShotSettings(shots));
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(3);
  ASSERT_TRUE(world.EnterChapter(3, 3001, 10002, true));
  auto* form = world.FormAs<Quorvel::TextChatDialogueScenesForm>();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(ReadTo(world, 10005));
  SettleTyping(world);
  const Shot shot = Take(world, "text_chat_thought.png");
  const Quorvel::TextChatDialogueItem* thought = form->ScrollManager()->CurrentItem();
  ASSERT_NE(thought, nullptr);
  EXPECT_LT(WorldRect(thought->PortraitText()->object()).height, 50.0F) << "one line";
  ExpectWordsOnTheCloud(shot, *thought);
}

// A new reading starts with an empty column: the lines of the chapter read before, whose form
// instance the next reading's form reuses, are gone, and its first line shows inside the column.
TEST(TextChatScreenTest, ANewReadingStartsAnEmptyColumn) {
  startup_test::TempDir shots;
  ReadingWorld world(ShotSettings(shots));
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(3);
  ASSERT_TRUE(world.EnterChapter(3, 3002, 10010, true));
  auto* before = world.FormAs<Quorvel::TextChatDialogueScenesForm>();
  ASSERT_NE(before, nullptr);
  ASSERT_TRUE(world.ReadToEnd()) << "at " << world.CurrentChatId();

  ASSERT_TRUE(world.EnterChapter(3, 3003, 10002, true));
  auto* form = world.FormAs<Quorvel::TextChatDialogueScenesForm>();
  EXPECT_EQ(form, before) << "the form instance is not reused; this test shows nothing";
  const auto& lines = form->ScrollManager()->AllChatItems();
  ASSERT_EQ(lines.size(), 1U) << "the column still holds the chapter read before";
  world.harness.RunFrames(20);
  const Rect line = WorldRect(*lines[0]->Background());
  const Rect column = WorldRect(*form->object().find("Column"));
  EXPECT_GE(line.y, column.y) << "the new reading's first line is below the column";
  EXPECT_LE(line.yMax(), column.yMax()) << "the new reading's first line is above the column";
}

// The newest line of a long text chat stands over its choice buttons, never under them, on the
// design's screen and on shorter ones (the column is shorter there).
TEST(TextChatScreenTest, TheNewestLineStaysAboveTheChoicesOnEveryScreenHeight) {
  for (const float height : {0.0F, 1334.0F, 1100.0F}) {
    SCOPED_TRACE(height);
    startup_test::TempDir shots;
    startup_test::ReaderHarness::Settings settings = ShotSettings(shots);
    settings.ScreenHeight = height;
    ReadingWorld world(settings);
    ASSERT_TRUE(world.StartAtHome());
    world.InstallBook(3);
    // From 10490 the callers talk until 10501 asks.
    ASSERT_TRUE(world.EnterChapter(3, 3003, 10490, true));
    auto* form = world.FormAs<Quorvel::TextChatDialogueScenesForm>();
    ASSERT_NE(form, nullptr);
    for (int step = 0; step < 40 && world.OpenChoices() == nullptr; ++step) {
      world.harness.RunUntil([&] { return world.OpenChoices() != nullptr || world.ReadyForTap(); }, 2000);
      if (world.OpenChoices() == nullptr) world.TapOn();
    }
    ASSERT_NE(world.OpenChoices(), nullptr) << "at " << world.CurrentChatId();
    world.harness.RunFrames(20);
    const Quorvel::TextChatDialogueItem* newest = form->ScrollManager()->AllChatItems().back();
    const Rect bubble = WorldRect(*newest->Background());
    const Rect button = WorldRect(*form->object().find("Choices/Choice0"));
    const Rect column = WorldRect(*form->object().find("Column"));
    EXPECT_GE(bubble.y, button.yMax()) << "the newest bubble goes under the choices";
    EXPECT_LE(bubble.yMax(), column.yMax()) << "the newest bubble is inside the column";
  }
}

}  // namespace
