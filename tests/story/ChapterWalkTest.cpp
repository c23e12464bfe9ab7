// Opening chapters and walking them with the reading cursor: the sample library's real packages
// walked from their first row to the end marker under several backup states, and the failures of
// opening and walking on hand-made tables.
#include "StoryTestSupport.h"

#include <gmock/gmock.h>

namespace story_test {
namespace {

using ::testing::ElementsAreArray;

// The cases below fill this by position, so a field added or moved here shifts every initializer
// after it. The name also becomes the suffix of the generated test name, so it must be unique and
// free of spaces and punctuation.
struct WalkCase {
  const char* name;
  int book;
  int chapter;
  bool textChat;
  // Choices already accepted before the walk: (chapter, option id).
  std::vector<std::pair<int, int>> before;
  std::map<int, int> plan;  // group -> option chosen during the walk
  std::vector<int> expected;
};

class SampleWalk : public ::testing::TestWithParam<WalkCase> {};

// Rebuilds the backup state and then walks one chapter. Both parts must share one StoryWorld,
// since the gates read the choices that the first part puts into its backup manager.
TEST_P(SampleWalk, FollowsJumpsGatesAndChoices) {
  const WalkCase& c = GetParam();
  StoryWorld world;
  world.InstallBook(c.book);
  if (!c.before.empty()) {
    // Earlier choices as an upload leaves them: the option rows of their own chapters.
    for (const auto& [chapter, option] : c.before) {
      // Each earlier chapter is opened just long enough to fetch its option row and record it. For
      // {1001, 6} that opens chapter 1001, takes option 6 and stores it under 1001.
      ASSERT_TRUE(world.Open(c.book, chapter, 0, c.textChat));
      const Quorvel::DRSelect* row = world.book.GetSelectById(option);
      ASSERT_NE(row, nullptr);
      world.book.GetStoryBackupManager()->BackupSelectGroupData(chapter, *row, "md5");
      // Closing the chapter drops its cursor and tables but not the recorded choice, which the
      // walk after the loop depends on.
      world.book.ClearCurrentChatData();
    }
  }
  ASSERT_TRUE(world.Open(c.book, c.chapter, 0, c.textChat)) << world.book.LastError();
  EXPECT_THAT(Walk(world.book, c.plan), ElementsAreArray(c.expected));
  // The end is a step object with IsNull set, not a null pointer, so it can be dereferenced here.
  EXPECT_TRUE(world.book.GetCurrentChatData()->IsNull);
  EXPECT_EQ(world.book.GetCurrentChatData()->Progress, 1.0F);
  EXPECT_EQ(world.book.CurrentChatId(), -1);
}

// In chapter 1001 rows 10022, 10023, 10025 and 10026 are left out when nothing is chosen. Option 6
// of group 3 leads from 10017 straight to 10020 and lets 10025 through; option 7 leads to 10022
// and lets 10026 through instead. Adding options 3 and 4 of groups 1 and 2 leaves the path of
// option 6 unchanged, which shows that they carry no jump.
INSTANTIATE_TEST_SUITE_P(
    Library, SampleWalk,
    ::testing::Values(
        WalkCase{"NoChoiceBothGatesClosed", 1, 1001, false, {}, {}, Join({Range(10001, 10021), {10024}, Range(10027, 10053)})},
        WalkCase{"TrustJonasOpensTheFirstGate", 1, 1001, false, {}, {{3, 6}},
                 Join({Range(10001, 10017), {10020, 10021, 10024, 10025}, Range(10027, 10053)})},
        WalkCase{"SendingHimAwayOpensTheSecond", 1, 1001, false, {}, {{3, 7}},
                 Join({Range(10001, 10017), {10022, 10023, 10024, 10026}, Range(10027, 10053)})},
        WalkCase{"CostumesAndPricedChoicesDoNotJump", 1, 1001, false, {}, {{1, 3}, {2, 4}, {3, 6}},
                 Join({Range(10001, 10017), {10020, 10021, 10024, 10025}, Range(10027, 10053)})},
        WalkCase{"NextChapterWithoutEarlierChoices", 1, 1002, false, {}, {},
                 Join({Range(10001, 10007), {10010, 10011, 10013, 10014, 10015}})},
        WalkCase{"NextChapterGateFromChapterOne", 1, 1002, false, {{1001, 6}}, {{4, 9}},
                 Join({Range(10001, 10008), {10010, 10012, 10013, 10014, 10015}})},
        WalkCase{"OldStyleBookGateClosed", 2, 2002, false, {}, {}, {10001, 10002, 10003, 10004, 10006}},
        WalkCase{"OldStyleBookGateOpen", 2, 2002, false, {{2001, 1}}, {}, Range(10001, 10006)},
        WalkCase{"TextChatPassesDisplaySteps", 3, 3001, true, {}, {}, {10001, 10002, 10003, 10005, 10006, 10007, 10008, 10010}},
        WalkCase{"TextChatHangUp", 3, 3001, true, {}, {{2, 4}}, {10001, 10002, 10003, 10005, 10006, 10007, 10009, 10010}},
        WalkCase{"TextChatHearTheNews", 3, 3001, true, {}, {{2, 3}}, {10001, 10002, 10003, 10005, 10006, 10007, 10008, 10010}}),
    [](const ::testing::TestParamInfo<WalkCase>& p) { return std::string(p.param.name); });

TEST(SampleLibrary, EveryChapterOpensAndWalksToItsEnd) {
  const auto manifest = Manifest();
  // The size checks keep the loops from passing on an empty manifest, where nothing would be
  // walked and nothing could fail.
  ASSERT_GE(manifest["books"].size(), 3u);
  for (const auto& [bookKey, entry] : manifest["books"].items()) {
    const int bookId = std::stoi(bookKey);
    StoryWorld world;
    world.InstallBook(bookId);
    ASSERT_GE(entry["chapters"].size(), 3u) << "book " << bookId;
    for (const auto& [chapterKey, packages] : entry["chapters"].items()) {
      const int chapterId = std::stoi(chapterKey);
      const bool textChat = bookId == 3;
      ASSERT_TRUE(world.Open(bookId, chapterId, 0, textChat)) << chapterId << ": " << world.book.LastError();
      EXPECT_NE(world.book.CurrentBundleCollection(), nullptr) << chapterId;
      const auto ids = Walk(world.book);
      ASSERT_FALSE(ids.empty()) << chapterId;
      EXPECT_EQ(ids.front(), 10001);
      EXPECT_TRUE(world.book.GetCurrentChatData()->IsNull) << chapterId << " did not reach its end";
      world.book.ClearCurrentChatData();
    }
  }
}

TEST(SampleLibrary, TheLongChapterHasTwoThousandRows) {
  StoryWorld world;
  world.InstallBook(3);
  ASSERT_TRUE(world.Open(3, 3003, 0, true));
  // The span counts ids, not shown rows: starting at 10001, a last id of 12000 gives 12000 - 10001
  // + 1 = 2000.
  EXPECT_GE(world.book.MaxChatData()->Id() - world.book.MinChatData()->Id() + 1, 2000);
  EXPECT_EQ(Walk(world.book).size(), 1999u);  // the gated row 10901 waits for option 5
}

TEST(SampleLibrary, EveryAssetOfTheFirstChapterResolvesToAFileOfTheBook) {
  StoryWorld world;
  world.InstallBook(1);
  ASSERT_TRUE(world.Open(1, 1001));
  std::vector<Quorvel::ChatDataPtr> steps;
  // The cursor is read again after every move, because a step describes one row and does not
  // follow the cursor. The loop ends at the end marker.
  for (auto step = world.book.GetCurrentChatData(); step != nullptr && !step->IsNull; step = world.book.GetCurrentChatData()) {
    steps.push_back(step);
    if (step->chat->ChoiceId == 1) world.book.OnDoSelect(1);  // the storm coat
    ASSERT_TRUE(world.book.MoveNextChatData());
  }
  const auto paths = world.book.GetAllAssetPathByChatData(steps);
  ASSERT_FALSE(paths.empty());
  for (const auto& path : paths) {
    EXPECT_FALSE(path.empty()) << "an asset of chapter 1001 is missing from its map";
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
  }
}

// ---- hand-made chapters ----------------------------------------------------------------------

const std::string kRoles = "#\n" + RoleRow(1001, "Ada") + "\n" + RoleRow(91001, "Fallback lead") + "\n" +
                           RoleRow(2003, "Theo") + "\n";
const std::string kCostumes = "#\n" + CostumeRow(57, 2003, {{14, "coat"}}) + "\n";
// Both options sit in group 1. Option 1 jumps to label 99, which no hand-made chapter defines, and
// option 2 has 0 for no jump.
const std::string kSelects = "#\n" + SelectRow(1, 1, 99, "Jump nowhere") + "\n" + SelectRow(2, 1, 0, "Stay") + "\n";

// A dead end counts as the end of the chapter, not as an error: the walk stops after row 10001 and
// the cursor stands on the end marker. Falling through to a later row would show up as a second
// id.
TEST(ChapterWalk, AJumpToAMissingLabelOrRowEndsTheChapter) {
  struct Case {
    const char* name;
    std::vector<Chat> rows;
    std::map<int, int> plan;
    std::vector<int> expected;
  };
  // In the second case the row after 10001 is sought as 10002, and the existing 10003 is not
  // searched for. In the fourth, the gate of 10002 stays shut because nothing was chosen, and no
  // row follows it.
  const std::vector<Case> cases = {
      {"missing label", {Chat(10001, 1, "a").Follow(99), Chat(10002, 1, "never")}, {}, {10001}},
      {"gap in the ids", {Chat(10001, 1, "a"), Chat(10003, 1, "after the gap")}, {}, {10001}},
      {"option to a missing label", {Chat(10001, 1, "choose").Choice(1), Chat(10002, 1, "never")}, {{1, 1}}, {10001}},
      {"gated last row", {Chat(10001, 1, "a"), Chat(10002, 1, "gated").Pre("9001*5")}, {}, {10001}},
  };
  for (const auto& c : cases) {
    // Each case needs its own world. All of them write chapter 9001 of book 9, and a chat table
    // already held would be used again in place of the new rows.
    StoryWorld world;
    world.WriteChapter(9, 9001, Rows(c.rows), kSelects, kRoles, kCostumes);
    ASSERT_TRUE(world.book.LoadChatData(9, "1", "v", 9001, 0, 1001, true, false, Quorvel::RaiseType::None)) << c.name;
    EXPECT_EQ(Walk(world.book, c.plan, 50), c.expected) << c.name;
    EXPECT_TRUE(world.book.GetCurrentChatData()->IsNull) << c.name;
  }
}

TEST(ChapterOpening, FindsTablesLeadAndStartRow) {
  StoryWorld world;
  const std::string chat = Rows({Chat(10001, 1, "first"), Chat(10002, 1, "second").Pre("9001*5"), Chat(10003, 1, "third")});
  world.WriteChapter(9, 9001, chat, kSelects, kRoles, kCostumes, ".himl");
  // The lead the material names is absent: the book's own first role (id * 10000 + 1001) leads.
  ASSERT_TRUE(world.book.LoadChatData(9, "2111", "v", 9001, 0, 4242, true, false, Quorvel::RaiseType::None))
      << world.book.LastError();
  EXPECT_EQ(world.book.CurrentLeadingRoleId(), 91001);
  EXPECT_EQ(world.book.CurrentChatId(), 10001);
  EXPECT_TRUE(world.book.ChrrentBookIsOld());
  // A gated start row is shown all the same; a missing one opens at the end marker.
  ASSERT_TRUE(world.book.LoadChatData(9, "2112", "v", 9001, 10002, 1001, true, false, Quorvel::RaiseType::None));
  EXPECT_EQ(world.book.CurrentChatId(), 10002);
  EXPECT_EQ(world.book.CurrentLeadingRoleId(), 1001);
  EXPECT_FALSE(world.book.ChrrentBookIsOld());
  ASSERT_TRUE(world.book.LoadChatData(9, "1", "v", 9001, 12345, 1001, true, false, Quorvel::RaiseType::None));
  EXPECT_TRUE(world.book.GetCurrentChatData()->IsNull);
  EXPECT_EQ(world.book.CurrentChatId(), -1);
  world.book.ClearCurrentChatData();
  EXPECT_EQ(world.book.CurrentChapterId(), -1);
  // Closing also gives back the tables, even though the chapter was opened three times without a
  // close in between.
  EXPECT_EQ(world.tables.dataTableCount(), 0u);
}

// The first four characters decide: 2108003 is read as 2108 and counts as old, and the edge lies
// between 2111 and 2112. Text that is too short, or has letters among those four, is not old and
// raises no error.
TEST(ChapterOpening, OldBookVersionRule) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"2108003", true}, {"2111", true}, {"2100", true}, {"2112", false}, {"2209", false},
      {"3101", false},   {"21", false},  {"211", false}, {"21ab", false}, {"", false}};
  for (const auto& [version, old] : cases) EXPECT_EQ(Quorvel::BookDataComponent::IsOldBookVersion(version), old) << version;
}

TEST(ChapterOpening, BrokenTablesFailTheOpenAndLaterTablesAreReused) {
  StoryWorld world;
  const std::string chat = Rows({Chat(10001, 1, "first")});
  world.WriteChapter(9, 9001, chat, kSelects, kRoles, kCostumes);
  // A costume table that does not decrypt fails the open; the tables before it stay.
  std::ofstream(world.BookFolder(9) / "costume.txt", std::ios::binary) << "not a cipher text";
  EXPECT_FALSE(world.book.LoadChatData(9, "1", "v", 9001, 0, 1001, true, false, Quorvel::RaiseType::None));
  EXPECT_THAT(world.book.LastError(), ::testing::HasSubstr("Failed to load the dress list"));
  EXPECT_FALSE(world.book.IsChapterOpen());
  // The chat, option and role tables are read before the costume table, so a retry only has to
  // read the one that failed.
  EXPECT_EQ(world.tables.dataTableCount(), 3u);
  // With a good costume table the open succeeds; the chat table is held and not read again,
  // so a chat file broken in the meantime does not matter.
  world.WriteChapter(9, 9001, chat, kSelects, kRoles, kCostumes);
  // This has to come after WriteChapter, which would otherwise put a readable chat file back.
  std::ofstream(world.BookFolder(9) / "data_s" / "9001_chat.txt", std::ios::binary) << "garbage that is never read";
  EXPECT_TRUE(world.book.LoadChatData(9, "1", "v", 9001, 0, 1001, true, false, Quorvel::RaiseType::None))
      << world.book.LastError();
  EXPECT_EQ(world.book.CurrentChatId(), 10001);
}

TEST(ChapterOpening, AMalformedRowFailsItsTable) {
  StoryWorld world;
  world.WriteChapter(9, 9001, "#\n\t10001\tonly a few cells\n", kSelects, kRoles, kCostumes);
  EXPECT_FALSE(world.book.LoadChatData(9, "1", "v", 9001, 0, 1001, true, false, Quorvel::RaiseType::None));
  EXPECT_THAT(world.book.LastError(), ::testing::HasSubstr("Failed to load the chat data list"));
  // The chat table is the first to load, so when it fails there is no earlier table to keep.
  EXPECT_EQ(world.tables.dataTableCount(), 0u);
}

TEST(ChapterOpening, AMissingTableLeavesTheChapterClosed) {
  StoryWorld world;
  world.WriteChapter(9, 9001, Rows({Chat(10001, 1, "a")}), kSelects, kRoles, kCostumes);
  std::filesystem::remove(world.BookFolder(9) / "role.txt");
  EXPECT_FALSE(world.book.LoadChatData(9, "1", "v", 9001, 0, 1001, true, false, Quorvel::RaiseType::None));
  EXPECT_EQ(world.book.LastError(), "role table failed to load");
  EXPECT_FALSE(world.book.IsChapterOpen());
}

TEST(ChapterCursor, NamesAreReplacedInCopiesAndBrokenTagsFailTheMove) {
  StoryWorld world;
  const std::string chat = Rows({Chat(10001, 1, "[playername] and [playername2003], [playername]!"),
                                 Chat(10002, 1, "tag of a role the book lacks: [playername777]")});
  world.WriteChapter(9, 9001, chat, kSelects, kRoles, kCostumes);
  ASSERT_TRUE(world.book.LoadChatData(9, "1", "v", 9001, 0, 1001, true, false, Quorvel::RaiseType::None));
  // The name is recorded for role 1001, the lead of this open; the chapter is then closed and
  // opened again so that its first step is built with the name in place. Both plain tags become
  // Nell, while the tag with 2003 takes Theo from the role table.
  world.book.GetStoryBackupManager()->BackupName(1001, "Nell", "md5");
  world.book.ClearCurrentChatData();
  ASSERT_TRUE(world.book.LoadChatData(9, "1", "v", 9001, 0, 1001, true, false, Quorvel::RaiseType::None));
  EXPECT_EQ(world.book.GetCurrentChatData()->chat->Text, "Nell and Theo, Nell!");
  const auto* table = world.tables.getDataTable<Quorvel::DRChat>(
      Quorvel::ChatUtility::GetBookPersistentPath(9, "9001_chat", false));
  // The row in the table must keep its tags. Were the replacement written into it, a later change
  // of name would find no tag left to replace.
  EXPECT_EQ(table->getDataRow(10001)->Text, "[playername] and [playername2003], [playername]!");
  // No role 777 is in kRoles, so building the step for 10002 fails. The move reports this and does
  // not skip ahead.
  EXPECT_FALSE(world.book.MoveNextChatData());
  EXPECT_THAT(world.book.LastError(), ::testing::HasSubstr("777"));
  EXPECT_EQ(world.book.CurrentChatId(), 10001);  // the cursor stays where it was
}

TEST(ChapterCursor, ALeadNamedWithItsOwnTagStopsAfterTenReplacements) {
  StoryWorld world;
  world.WriteChapter(9, 9001, Rows({Chat(10001, 1, "Hi [playername]")}), kSelects, kRoles, kCostumes);
  ASSERT_TRUE(world.book.LoadChatData(9, "1", "v", 9001, 0, 1001, true, false, Quorvel::RaiseType::None));
  // Each replacement puts the same tag back, so replacing until no tag is left would never finish.
  // The text looks the same after any number of rounds; what the test shows is that the open
  // returns and succeeds.
  world.book.GetStoryBackupManager()->BackupName(1001, "[playername]", "md5");
  world.book.ClearCurrentChatData();
  ASSERT_TRUE(world.book.LoadChatData(9, "1", "v", 9001, 0, 1001, true, false, Quorvel::RaiseType::None));
  EXPECT_EQ(world.book.GetCurrentChatData()->chat->Text, "Hi [playername]");
}

TEST(ChapterCursor, StepsCarryRolesOptionsAndProgress) {
  StoryWorld world;
  const Chat pick = Chat(10002, 1, "pick").Choice(1).Role(2003);
  const Chat mail = Chat(10003, 21, "mail").Icon(2003, 57).Display("picture#57#");
  world.WriteChapter(9, 9001, Rows({Chat(10001, 5, "transition"), pick, mail}), kSelects, kRoles, kCostumes);
  ASSERT_TRUE(world.book.LoadChatData(9, "1", "v", 9001, 0, 1001, true, false, Quorvel::RaiseType::None));
  // Progress is the distance from the first row over the whole distance: 0 / 2 for row 10001 and 1
  // / 2 = 0.5 for row 10002.
  EXPECT_EQ(world.book.GetCurrentChatData()->Progress, 0.0F);
  EXPECT_EQ(world.book.TryGetNextChatId(), 10002);
  ASSERT_TRUE(world.book.MoveNextChatData());
  auto step = world.book.GetCurrentChatData();
  EXPECT_TRUE(step->ChangeBg);  // after a transition
  ASSERT_NE(step->RoleData, nullptr);
  EXPECT_EQ(step->RoleData->Name(), "Theo");
  ASSERT_NE(step->selects, nullptr);
  EXPECT_EQ(step->selects->size(), 2u);
  EXPECT_FLOAT_EQ(step->Progress, 0.5F);
  ASSERT_TRUE(world.book.MoveNextChatData());
  step = world.book.GetCurrentChatData();
  ASSERT_NE(step->FriendRoleData, nullptr);
  EXPECT_EQ(step->FriendRoleData->GetAppearanceData(Quorvel::RoleInfo::ClothesA), "coat");
  ASSERT_NE(step->OtherRolesData, nullptr);
  ASSERT_EQ(step->OtherRolesData->Roles.size(), 1u);
  EXPECT_EQ(step->OtherRolesData->RoleCostumes[0]->Id(), 57);
  // On the last row there is no next id, and -1 says so without moving the cursor off 10003.
  EXPECT_EQ(world.book.TryGetNextChatId(), -1);
  EXPECT_EQ(world.book.CurrentChatId(), 10003);
}

}  // namespace
}  // namespace story_test
