// Naming the lead in the assembled reader against the local server: what a reader types (letter
// by letter, or pasted at once) against what the story keeps, shows and uploads. Emoji and the
// symbol block are refused, runs of spaces collapse, the name is cut to 16 bytes of UTF-8 at
// whole characters, an empty input keeps the current name, and a name with markup shows as the
// letters it is without changing the speech panel's formatting.
#include "ReadingWorld.h"

#include "proto/RoleNameRecord.h"
#include "reading/ChatContentTextBase.h"
#include "story/StoryBackupManager.h"
#include "ui/FormWidgets.h"

#include "platform/input/EventSystem.h"
#include "platform/text/RichText.h"
#include "platform/text/Utf.h"
#include "platform/widgets/InputField.h"

#include <gtest/gtest.h>

namespace {

using reading_test::ReadingWorld;

constexpr int kLead = 11001;

struct NameCase {
  const char* what;
  std::string typed;  // typed letter by letter
  bool paste;         // or pasted at once
  std::string stored;  // "" means: the name the role had
};

std::string Uploaded(ReadingWorld& world) {
  std::optional<std::string> roles;
  world.harness.Server()->withTransaction(
      [&](server::Database& db) { roles = server::storystore::rolesOf(db, world.PlayerId(), 1); });
  if (!roles) return "<none>";
  const auto record = Quorvel::RoleNameRecord::Decode(*roles);
  if (!record) return "<bad>";
  for (const auto& [id, role] : record->roles) {
    if (role.Id == kLead) return role.Name;
  }
  return "<missing>";
}

TEST(NameEntryIntegrationTest, WhatIsTypedAgainstWhatIsStoredShownAndUploaded) {
  const std::vector<NameCase> cases = {
      {"empty keeps the current name", "", false, ""},
      {"plain", "Ann", false, "Ann"},
      {"two spaces become one", "Anna  Maria", false, "Anna Maria"},
      {"spaces only collapse to one space", "   ", false, " "},
      {"16 one-byte letters, the 17th dropped", "ABCDEFGHIJKLMNOPQ", false, "ABCDEFGHIJKLMNOP"},
      {"three-byte letters stop at five", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\xBC\xA2\xE5\xAD\x97\xE6\x96\x87", false,
       "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE6\xBC\xA2\xE5\xAD\x97"},
      {"two-byte letters stop at eight", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", false,
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
      {"an emoji is refused", "Zo\xF0\x9F\x98\x80" "e", false, "Zoe"},
      {"the symbol block is refused", "Sun\xE2\x98\x80Moon", false, "SunMoon"},
      {"a pasted name is cut at whole characters", "Bj\xC3\xB6rnBj\xC3\xB6rnBj\xC3\xB6rn", true, "Bj\xC3\xB6rnBj\xC3\xB6rnBj\xC3\xB6"},
      {"a pasted name loses its double spaces", "Al   Bo", true, "Al Bo"},
      {"markup is kept as letters", "<b>Bo</b>", false, "<b>Bo</b>"},
      {"a colour tag is kept as letters", "<color=red>X", false, "<color=red>X"},
  };
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(world.EnterChapter(1, 1001, 10004)) << world.harness.LogText();
    auto* form = world.FormAs<Quorvel::CreateNameForm>();
    ASSERT_NE(form, nullptr);
    const std::string before = form->DefaultName();
    EXPECT_EQ(form->PlaceholderText(), platform::text::escapeMarkup(before)) << "the placeholder is the current name";
    // A tap on the story never ends the step.
    dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm())->OnMidClick();
    world.harness.RunFrames(10);
    ASSERT_EQ(world.CurrentChatId(), 10004);

    platform::widgets::InputField* input = form->Input();
    ASSERT_NE(input, nullptr);
    input->activate(*world.harness.Reader().Input());
    EXPECT_EQ(form->PlaceholderText(), "") << "a tap on the input clears the placeholder";
    if (c.paste) {
      input->onTextInput(c.typed);
    } else {
      for (const platform::text::CodePoint& letter : platform::text::decodeUtf8(c.typed)) {
        input->onTextInput(c.typed.substr(letter.byteOffset, letter.byteLength));
      }
    }
    const std::string expected = c.stored.empty() ? before : c.stored;
    EXPECT_EQ(input->text(), c.stored) << "the input holds what it took";
    EXPECT_LE(input->text().size(), 16U);
    EXPECT_EQ(form->UnableConfirmShown(), input->text().empty() && !c.typed.empty());
    form->OnConfirmClick();
    ASSERT_TRUE(world.harness.RunUntil([&] { return world.CurrentChatId() == 10005 && world.StepShown(); }));

    // Stored: the role's name in the story and, once the server took it, in the book's record.
    ASSERT_NE(world.Controller()->CurChatData()->RoleData, nullptr);
    EXPECT_EQ(world.Controller()->CurChatData()->RoleData->Name(), expected);
    ASSERT_TRUE(world.harness.RunUntil([&] {
      return Uploaded(world) == expected && Quorvel::StoryBackupManager::Get(1)->FindRoleName(kLead) == expected;
    }, 3000)) << "uploaded: " << Uploaded(world);
    EXPECT_EQ(Quorvel::StoryBackupManager::Get(1)->FindRoleName(kLead).value_or("<none>"), expected);

    // Shown: the next step speaks the name; its letters are all there and nothing is styled.
    // (A new speaker's panel slides in first; its text starts once it is open.)
    const Quorvel::ILabelWidget* label = nullptr;
    ASSERT_TRUE(world.harness.RunUntil([&] {
      Quorvel::StoryStepForm* step = world.Form();
      if (step == nullptr || step->LastShow() == nullptr) return false;
      auto typedTexts = step->LastShow()->getComponentsInChildren<Quorvel::ChatContentTextBase>(true);
      if (typedTexts.empty()) return false;
      typedTexts.front()->TryEndShowTxtAni();
      label = Quorvel::FormWidgets::FindLabel(*step->LastShow(), "Box/Text");
      return label != nullptr && !label->GetText().empty();
    }, 600));
    std::string visible;
    for (const platform::text::StyledChar& ch : platform::text::parseRichText(label->GetText())) {
      EXPECT_EQ(ch.style, platform::text::CharStyle{}) << "the name changes no formatting";
      // (The line break the panel fixed before typing is no letter of the line.)
      if (ch.codePoint != 0x200B && ch.codePoint != '\n') platform::text::appendUtf8(visible, ch.codePoint);
    }
    EXPECT_EQ(visible, "I am " + expected + ", and this light is mine tonight.");

    dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm())->OnHomeClick();
    ASSERT_TRUE(world.WaitForHome());
  }
}

}  // namespace

namespace {
// A name typed with accents is the lead's name in the next chapter too.
TEST(NameEntryIntegrationTest, AnAccentedNameIsKeptInTheNextChapter) {
  ReadingWorld world;
  ASSERT_TRUE(world.StartAtHome());
  world.InstallBook(1);
  ASSERT_TRUE(world.EnterChapter(1, 1001, 10004)) << world.harness.LogText();
  auto* form = world.FormAs<Quorvel::CreateNameForm>();
  ASSERT_NE(form, nullptr);
  platform::widgets::InputField* input = form->Input();
  input->activate(*world.harness.Reader().Input());
  const std::string typed = "Zo\xC3\xAB \xC3\x85lund";
  for (const platform::text::CodePoint& letter : platform::text::decodeUtf8(typed))
    input->onTextInput(typed.substr(letter.byteOffset, letter.byteLength));
  EXPECT_EQ(input->text(), typed);
  form->OnConfirmClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return Uploaded(world) == typed; }, 3000)) << Uploaded(world);
  dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm())->OnHomeClick();
  ASSERT_TRUE(world.WaitForHome());
  ASSERT_TRUE(world.EnterChapter(1, 1002));
  EXPECT_EQ(Quorvel::GameEntry::BookData()->CreateRoleById(kLead)->Name(), typed);
  // On screen: the lead's speaker tag and the e-mail's addressee.
  for (int i = 0; i < 10 && world.CurrentChatId() != 10003; ++i) ASSERT_TRUE(world.TapOn());
  world.harness.RunFrames(40);
  ASSERT_EQ(world.CurrentChatId(), 10003);
  Quorvel::StoryStepForm* step = world.Form();
  ASSERT_NE(step, nullptr);
  ASSERT_NE(step->LastShow(), nullptr);
  const Quorvel::ILabelWidget* tag = Quorvel::FormWidgets::FindLabel(*step->LastShow(), "Name/Label");
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->GetText(), typed);
  ASSERT_TRUE(world.TapOn());
  world.harness.RunFrames(40);
  ASSERT_EQ(world.CurrentChatId(), 10004);
  std::string mail;
  for (const char* field : {"Mail/FromName", "Mail/ToName"}) {
    if (const Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(world.AnyForm()->object(), field)) mail += label->GetText() + "|";
  }
  EXPECT_NE(mail.find(typed), std::string::npos) << mail;
}
}  // namespace
