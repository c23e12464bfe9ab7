// The rules of the single-screen step forms that need no screen: which typed characters the
// name entry refuses, how it collapses spaces and cuts a name to 16 bytes at whole characters,
// the author introduction's typing time, and the e-mail address markup.
#include "reading/AppearanceChoiceForm.h"
#include "reading/CreateNameForm.h"
#include "reading/NormalChatShowBase.h"
#include "reading/StepForms.h"

#include "story/StoryRows.h"
#include "ui/FormWidgets.h"

#include "platform/scene/Text.h"
#include "platform/text/RichText.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using Quorvel::CreateNameForm;

TEST(CreateNameRules, TypedCharactersOutsideTheBasicPlaneAndTheSymbolBlockAreRefused) {
  const std::vector<std::pair<char32_t, bool>> cases = {
      {U'A', false},     {U' ', false},    {U'<', false},     {0x00E9, false},  // é
      {0x65E5, false},   {0x2319, false},  {0x231A, true},    {0x2600, true},   // ⌚ ☀
      {0x27B0, true},    {0x27B1, false},  {0x1F600, true},   {0x1F44D, true},  // 😀 👍
      {0x10000, true},   {0xD83D, true},   {0xFFFF, false},
  };
  for (const auto& [c, refused] : cases) EXPECT_EQ(CreateNameForm::BEmoji(c), refused) << std::hex << static_cast<unsigned>(c);
}

TEST(CreateNameRules, SpacesCollapseAndTheNameIsCutToSixteenBytesAtWholeCharacters) {
  const std::vector<std::pair<std::string, std::string>> spaces = {
      {"Ann", "Ann"}, {"A  B", "A B"}, {"A    B", "A B"}, {"   ", " "}, {"  A  ", " A "}, {"", ""}};
  for (const auto& [in, out] : spaces) EXPECT_EQ(CreateNameForm::ReplaceSpace(in), out) << in;

  const std::vector<std::pair<std::string, std::string>> cuts = {
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
      {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP"},
      // three bytes each: five fit
      {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\xBC\xA2\xE5\xAD\x97\xE6\x96\x87",
       "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\xBC\xA2\xE5\xAD\x97"},
      // a four-byte character over the limit goes whole, never half
      {"ABCDEFGHIJKLMN\xF0\x9F\x98\x80", "ABCDEFGHIJKLMN"},
      {"ABCDEFGHIJKL\xF0\x9F\x98\x80", "ABCDEFGHIJKL\xF0\x9F\x98\x80"},
      {"ABCDEFGHIJKLMNO\xC3\xA9", "ABCDEFGHIJKLMNO"},
  };
  for (const auto& [in, out] : cuts) EXPECT_EQ(CreateNameForm::SetSafeSizeString(in), out) << in;
}

TEST(StepFormRules, AuthorTypingTimeAndMailMarkup) {
  EXPECT_FLOAT_EQ(Quorvel::AuthorIntroductionForm::GetTime(std::string(300, 'a')), 3.0F);
  EXPECT_FLOAT_EQ(Quorvel::AuthorIntroductionForm::GetTime("\xF0\x9F\x98\x80"), 0.02F);  // two UTF-16 units
  EXPECT_EQ(Quorvel::EmailDialogueForm::MailText("ada@north.example"), "<<color=#5D4DBE>ada@north.example</color>>");
  // An address with markup is shown as the letters it is: one colour, nothing bold.
  const std::string shown = Quorvel::EmailDialogueForm::MailText("<b>x</b>@y");
  EXPECT_EQ(platform::text::visibleText(shown).find("<b>"), std::string::npos) << "escaped, not a tag";
  for (const auto& c : platform::text::parseRichText(shown)) EXPECT_FALSE(c.style.bold);
}

// One drag reports at most one slide, and only once it has gone more than 10 pixels sideways.
TEST(StepFormRules, ASwipeBrowsesOncePastTenPixels) {
  platform::scene::SceneObject area("Swipe");
  auto& swipe = area.addComponent<Quorvel::CheckScroll>();
  int left = 0, right = 0;
  swipe.onLeftSlide = [&] { ++left; };
  swipe.onRightSlide = [&] { ++right; };
  const auto drag = [&](std::initializer_list<float> xs) {
    platform::input::PointerEventData e;
    e.pressPosition = e.position = {100.0F, 300.0F};
    swipe.onBeginDrag(e);
    for (float x : xs) {
      e.position = {100.0F + x, 300.0F};
      swipe.onDrag(e);
    }
    swipe.onEndDrag(e);
  };
  drag({4.0F, 10.0F});
  EXPECT_EQ(left + right, 0) << "10 pixels is no swipe";
  drag({11.0F, 40.0F, 200.0F});
  EXPECT_EQ(right, 1) << "one slide however long the drag";
  drag({-5.0F, -11.0F, -300.0F});
  EXPECT_EQ(left, 1);
}

}  // namespace

// A speech panel takes the place of the plain typed text of its box, keeping the box's design;
// a hint line types its text and puts what follows "#" on the title line.
TEST(SpeechPanelRules, APanelTakesItsBoxsPlaceAndAHintSplitsOffItsTitle) {
  platform::scene::SceneObject aside("Aside");
  platform::scene::SceneObject& box = aside.createChild("Box");
  auto& plain = box.addComponent<Quorvel::ChatContentTextBase>();
  plain.contentTxtPath = "Text";
  plain.withOpenCloseSizeAni = true;
  box.createChild("Text").addComponent<platform::scene::Text>();
  aside.createChild("Title").addComponent<platform::scene::Text>();

  auto* hint = Quorvel::NormalChatShowBase::TakeOver<Quorvel::HintNormalChat>(aside);
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(aside.getComponentsInChildren<Quorvel::ChatContentTextBase>(true).size(), 1U) << "the plain text is gone";
  EXPECT_EQ(hint->contentTxtPath, "Text");
  EXPECT_TRUE(hint->withOpenCloseSizeAni);
  EXPECT_EQ(&hint->Root(), &aside);
  EXPECT_EQ(hint->ShowType(), Quorvel::NormalChatShowType::Hint);
  EXPECT_EQ(Quorvel::NormalChatShowBase::TakeOver<Quorvel::HintNormalChat>(aside), hint) << "taken over once";

  const std::vector<std::tuple<std::string, std::string, std::string>> lines = {
      {"Tap to read on#How to read", "Tap to read on", "How to read"},
      {"Tap to read on", "Tap to read on", ""},
      {"#Only a title", "", "Only a title"},
  };
  for (const auto& [text, typed, title] : lines) {
    auto row = std::make_shared<Quorvel::DRChat>();
    row->Text = text;
    row->RoleId = 4;
    auto step = std::make_shared<Quorvel::ChatData>();
    step->chat = row;
    hint->OnInit(step, {}, {}, false);
    EXPECT_EQ(hint->TitleText(), title) << text;
    EXPECT_EQ(Quorvel::FormWidgets::FindLabel(aside, "Title")->GetText(), title) << text;
    EXPECT_EQ(hint->RoleId(), 4);
    EXPECT_EQ(hint->HeldChat(), step);
  }
  // Each kind of panel says what it is; the character panels slide out to their own side.
  platform::scene::SceneObject costarObject("Costar");
  auto* costar = Quorvel::NormalChatShowBase::TakeOver<Quorvel::NormalChatCostar>(costarObject);
  ASSERT_NE(costar, nullptr);
  EXPECT_EQ(costar->ShowType(), Quorvel::NormalChatShowType::Costar);
  EXPECT_FLOAT_EQ(costar->closePosition.x, 250.0F);
  EXPECT_FLOAT_EQ(Quorvel::NormalChatProtagonist().closePosition.x, -250.0F);
  EXPECT_EQ(Quorvel::NormalChatAside().ShowType(), Quorvel::NormalChatShowType::Aside);
}
