// The four story row classes in their text and binary forms.
#include "StoryTestSupport.h"

#include <gmock/gmock.h>

namespace story_test {
namespace {

using Quorvel::DRChat;
using Quorvel::DRRole;
using Quorvel::DRRoleCostume;
using Quorvel::DRSelect;

// Builds a chat row by overwriting single cells of a valid one. Cells count from 0, so the choice
// is cell 8 and the icon cell 17. Both are set before the resize, which then cuts the row to the
// wanted length: the default 31 keeps cells 0 to 30, and 30 drops only the last.
std::string ChatCells(const std::string& icon, const std::string& choice = "0", std::size_t cells = 31) {
  Chat row(10001, 1, "\"quoted\"");
  std::string text = row.Row();
  auto parts = platform::splitDataRow(text, "\t", "");
  std::vector<std::string> out(parts.begin(), parts.end());
  out[8] = choice;
  out[17] = icon;
  out.resize(cells);
  std::string joined;
  for (std::size_t i = 0; i < out.size(); ++i) joined += (i ? "\t" : "") + out[i];
  return joined;
}

// A refusal may come as a false return or as an exception, and both count as not ok here. Fields
// are compared only for accepted rows.
TEST(StoryRows, ChatIconCellsChoicesAndCellCounts) {
  struct Case {
    std::string row;
    bool ok;
    int icon, fashion;
  };
  // An icon cell holds one number or two joined by '#': "2003#57" gives icon 2003 and fashion 57,
  // while "2003" leaves the fashion at 0.
  const std::vector<Case> cases = {
      {ChatCells("2003#57"), true, 2003, 57}, {ChatCells("2003"), true, 2003, 0}, {ChatCells("0"), true, 0, 0},
      {ChatCells("abc"), false, 0, 0},        {ChatCells("1", ""), false, 0, 0},   // an empty number cell
      {ChatCells("1", " 4 "), true, 1, 0},                                         // spaces around a number
      {ChatCells("1", "0", 30), false, 0, 0},                                      // one cell short
  };
  for (const auto& c : cases) {
    DRChat row;
    bool ok = false;
    try {
      ok = row.ParseDataRow(c.row, {});
    } catch (const std::exception&) {
      ok = false;
    }
    EXPECT_EQ(ok, c.ok) << c.row;
    if (!ok) continue;
    EXPECT_EQ(row.IconId, c.icon);
    EXPECT_EQ(row.IconFashionId, c.fashion);
    // The cell was written with quotes around the word, and parsing strips them.
    EXPECT_EQ(row.Text, "quoted");
  }
}

// A full row is read by position, a short one cell by cell: both name a bad cell the same way.
TEST(StoryRows, ChatErrorsNameTheCellInFullAndShortRows) {
  // Returns the exception's message. A row refused by a plain false return would also give "no
  // error", so these checks demand a throw.
  const auto errorOf = [](const std::string& text) {
    DRChat row;
    try {
      row.ParseDataRow(text, {});
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(errorOf(ChatCells("1", "x")), "cell 8 'x' is not an integer");
  // This row has two faults, a bad cell 8 and no cell 30. Cells are read in order, so the earlier
  // one is reported.
  EXPECT_EQ(errorOf(ChatCells("1", "x", 30)), "cell 8 'x' is not an integer");
  EXPECT_EQ(errorOf(ChatCells("1", "0", 30)), "cell 30 (string) is missing: the row has 30 cells");
}

// The style is optional in text rows: twelve cells still parse and leave it empty.
TEST(StoryRows, SelectStyleIsReadFromTheThirteenthCellOnly) {
  DRSelect twelve;
  ASSERT_TRUE(twelve.ParseDataRow(SelectRow(1, 2, 3, "text", "5", "fashion", "57"), {}));
  EXPECT_EQ(twelve.Style, "");
  EXPECT_EQ(twelve.PriceNum, "5");
  DRSelect thirteen;
  ASSERT_TRUE(thirteen.ParseDataRow(SelectRow(1, 2, 3, "text") + "\tfire", {}));
  EXPECT_EQ(thirteen.Style, "fire");
  DRSelect broken;
  // The 'x' stands in cell 1, the id's place, after the leading empty cell.
  EXPECT_THROW(broken.ParseDataRow("\tx\t2", {}), std::exception);
}

TEST(StoryRows, RoleOptionalCellsAndCostumeAppearance) {
  const std::string base = RoleRow(7, "Ada");  // 27 cells: ends with IsHalfMan, Gender, Scale
  auto cells = platform::splitDataRow(base, "\t", "");
  // Joins the first n cells again. There is no bounds check, so n must not exceed the number of
  // cells in the base row.
  const auto cut = [&](std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += (i ? "\t" : "") + std::string(cells[i]);
    return s;
  };
  // Gender is the 28th cell and Scale the 29th. Each stays 0 when its cell is absent, and a 30th
  // cell is ignored.
  DRRole r27, r28, r29;
  ASSERT_TRUE(r27.ParseDataRow(cut(27), {}));
  EXPECT_EQ(r27.Gender, 0);
  EXPECT_EQ(r27.Scale, 0);
  ASSERT_TRUE(r28.ParseDataRow(cut(27) + "\t1", {}));
  EXPECT_EQ(r28.Gender, 1);
  EXPECT_EQ(r28.Scale, 0);
  ASSERT_TRUE(r29.ParseDataRow(cut(27) + "\t1\t25\tignored", {}));
  EXPECT_EQ(r29.Scale, 25);
  EXPECT_EQ(r29.Name, "Ada");

  DRRoleCostume costume;
  ASSERT_TRUE(costume.ParseDataRow(CostumeRow(57, 7, {{2, "body_2"}, {14, "null"}}), {}));
  ASSERT_EQ(costume.AppearanceData.size(), 16u);
  EXPECT_EQ(costume.AppearanceData[2], "body_2");
  EXPECT_EQ(costume.Role_id, 7);
  // The setter must write both the part and its entry in the appearance list, or the two would
  // disagree.
  costume.SetAppearanceData(3, "hair");
  EXPECT_EQ(costume.Parts[3], "hair");
  EXPECT_EQ(costume.AppearanceData[3], "hair");
  DRRoleCostume noRole;
  // After the empty cell 0 and the id come sixteen empty part cells (2 to 17), the name in 18 and
  // 'x' in 19, where the role number belongs.
  EXPECT_THROW(noRole.ParseDataRow("\t58" + std::string(16, '\t') + "\tname\tx", {}), std::exception);
}

// Binary rows have no leading empty cell, so each value sits one place before its text cell: the
// choice is value 7 here and cell 8 in text, the icon value 16 and cell 17. The order of the
// writes is therefore the layout under test.
TEST(StoryRows, BinaryFormReadsTheSameFields) {
  // String fields are stored as indexes into this list, numbers as themselves, both in the same
  // 7-bit encoding.
  const std::vector<std::string> strings = {"", "hello", "2003#57", "fire"};
  std::vector<std::uint8_t> chat;
  // Seven bits go into each byte, lowest first, with the high bit set while more follow: 10001
  // becomes 0x91 0x4E.
  Quorvel::Write7BitEncodedInt32(chat, 10001);
  for (int i = 0; i < 5; ++i) Quorvel::Write7BitEncodedInt32(chat, i == 2 ? 1 : 0);  // texts: Text = "hello"
  for (int v : {21, 3, 0, 0}) Quorvel::Write7BitEncodedInt32(chat, v);               // type, choice, follow, skip
  Quorvel::Write7BitEncodedInt32(chat, 0);                                           // SearchChoiceId
  Quorvel::Write7BitEncodedInt32(chat, 2003);                                        // RoleId
  for (int i = 0; i < 2; ++i) Quorvel::Write7BitEncodedInt32(chat, 0);               // CostumeId, EmotionId
  for (int v : {0, 2}) Quorvel::Write7BitEncodedInt32(chat, v);                      // mood, angle
  // The icon is a string even here, so entry 2 goes through the same split at '#' as a text cell.
  Quorvel::Write7BitEncodedInt32(chat, 2);                                           // icon "2003#57"
  for (int i = 0; i < 2; ++i) Quorvel::Write7BitEncodedInt32(chat, 0);               // bg, effect
  for (int i = 0; i < 3; ++i) Quorvel::Write7BitEncodedInt32(chat, 0);               // pan, public, change
  for (int i = 0; i < 4; ++i) Quorvel::Write7BitEncodedInt32(chat, 0);               // impact .. sound
  Quorvel::Write7BitEncodedInt32(chat, 1);                                           // InThought
  for (int i = 0; i < 3; ++i) Quorvel::Write7BitEncodedInt32(chat, 0);               // pre, display, mail
  DRChat row;
  ASSERT_TRUE(row.ParseBinaryRow(chat, strings));
  EXPECT_EQ(row.Id(), 10001);
  EXPECT_EQ(row.Text, "hello");
  EXPECT_EQ(row.TextType, 21);
  EXPECT_EQ(row.ChoiceId, 3);
  EXPECT_EQ(row.RoleId, 2003);
  EXPECT_EQ(row.IconId, 2003);
  EXPECT_EQ(row.IconFashionId, 57);
  EXPECT_EQ(row.InThought, 1);

  // A select row always has its style in the binary form; a costume gets its appearance list.
  std::vector<std::uint8_t> select;
  // Twelve values: the fourth, 7, is the skip target, and the last, 3, picks "fire" from the list.
  for (int v : {9, 4, 0, 7, 1, 0, 0, 0, 0, 0, 0, 3}) Quorvel::Write7BitEncodedInt32(select, v);
  DRSelect option;
  ASSERT_TRUE(option.ParseBinaryRow(select, strings));
  EXPECT_EQ(option.Style, "fire");
  EXPECT_EQ(option.SkipChatId, 7);
  std::vector<std::uint8_t> costume;
  Quorvel::Write7BitEncodedInt32(costume, 57);
  // Seventeen string indexes follow the id, but only the first sixteen are parts. The last one
  // stays out of the appearance list.
  for (int i = 0; i < 17; ++i) Quorvel::Write7BitEncodedInt32(costume, i == 14 ? 1 : 0);
  Quorvel::Write7BitEncodedInt32(costume, 2003);
  DRRoleCostume wear;
  ASSERT_TRUE(wear.ParseBinaryRow(costume, strings));
  ASSERT_EQ(wear.AppearanceData.size(), 16u);
  EXPECT_EQ(wear.AppearanceData[14], "hello");

  // Numbers longer than five bytes, string indexes outside the list and short rows are refused.
  const std::vector<std::vector<std::uint8_t>> broken = {
      {0x81, 0x80, 0x80, 0x80, 0x80, 0x01}, {0x01, 0x09}, {0x01}};
  // In order: a number whose fifth byte still announces another, string index 9 in a list of four,
  // and a row that ends after its id.
  for (const auto& bytes : broken) {
    DRChat bad;
    EXPECT_THROW(bad.ParseBinaryRow(bytes, strings), std::runtime_error);
  }
  DRChat overlong;
  // A missing exception would pass unnoticed here, but the loop above has already required one for
  // these bytes. This block only pins the message.
  try {
    overlong.ParseBinaryRow(broken[0], strings);
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "7 bit encoded int is invalid.");
  }
}

// A clone must own its strings, so that changing the text for one use does not alter the row it
// was taken from.
TEST(StoryRows, ClonesLeaveTheTableRowAlone) {
  DRChat row;
  ASSERT_TRUE(row.ParseDataRow(Chat(10001, 1, "original").Row(), {}));
  auto copy = row.Clone();
  copy->Text = "changed";
  EXPECT_EQ(row.Text, "original");
  DRSelect option;
  ASSERT_TRUE(option.ParseDataRow(SelectRow(1, 1, 0, "original"), {}));
  auto optionCopy = option.Clone();
  optionCopy->Text = "changed";
  EXPECT_EQ(option.Text, "original");
}

}  // namespace
}  // namespace story_test
