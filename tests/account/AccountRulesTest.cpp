// The rules of the account pages that hold without a screen: the order of the country list,
// the size a feedback picture is reduced to, pasting into the gift-code field, the rewards of a
// code, the version line and the nickname as it is sent.
#include "account/AboutUIForm.h"
#include "account/CDKEYForm.h"
#include "account/EditProfileUIForm.h"
#include "account/FeedbackUIForm.h"
#include "shell/ConfigDataRows.h"

#include "platform/core/Log.h"
#include "platform/framework/DataTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quorvel::DRCountry;

// A country table of (English name, frequency marker) rows; the first row stands for none.
class CountryOrder : public ::testing::Test {
 protected:
  // Writes the rows as a tab-separated table, parses it into a DRCountry table and returns what
  // BuildItems lists. An item that opens a group gets its letter appended, so the first name under
  // A reads "Angola [A]". When sections is given, it receives one flag per returned name, in the
  // same order; it is appended to, not cleared.
  std::vector<std::string> Listed(const std::vector<std::pair<std::string, int>>& rows, std::vector<bool>* sections = nullptr) {
    std::string text;
    int id = 0;
    for (const auto& [name, frequently] : rows) {
      // The line starts with a tab, so its first column is empty and the id stands in the second.
      // Ids count from 0 in the order of the rows passed in.
      text += "\t" + std::to_string(id++);
      // Each language column gets the same name, so the expected order does not depend on the
      // current language.
      for (std::size_t i = 0; i < Quorvel::LanguageColumnNames.size(); ++i) text += "\t" + name;
      text += "\t1\t" + std::to_string(frequently) + "\n";
    }
    // One test calls this twice on the same component, so the table of the previous call has to go
    // before the next is created.
    tables.destroyDataTable<DRCountry>();
    const auto* table = tables.createDataTable<DRCountry>("Test", "", text);
    EXPECT_NE(table, nullptr);
    std::vector<std::string> names;
    // An ASSERT macro cannot be used in a function that returns a value, so a failed parse is
    // recorded above and ends here with an empty list.
    if (table == nullptr) return names;
    for (const auto& item : Quorvel::SelectCountryForm::BuildItems(table->getAllDataRows())) {
      names.push_back(item->CountryStr + (item->isFirstChar ? " [" + item->firstChar + "]" : ""));
      if (sections != nullptr) sections->push_back(item->isFirstChar);
    }
    return names;
  }
  platform::DataTableComponent tables;
  platform::log::Capture log;
};

TEST_F(CountryOrder, WithoutFrequentRowsEveryRowButTheFirstIsGroupedByLetter) {
  // chile stands before Canada in the input but after it in the result, so the order within a
  // letter is not table order. A different sorting method in BuildItems may change it.
  EXPECT_EQ(Listed({{"None", 0}, {"chile", 0}, {"Brazil", 0}, {"Canada", 0}, {"Angola", 0}}),
            (std::vector<std::string>{"Angola [A]", "Brazil [B]", "Canada [C]", "chile"}))
      << "first letters compare upper-cased; one heading per letter; within it, what the swaps leave";
}

TEST_F(CountryOrder, FrequentRowsComeFirstLargerMarkerFirstTiesInTableOrder) {
  // Korea leads with marker 2; Japan and Peru share marker 1 and keep their input order. Of these
  // three only the first carries a heading, although their letters differ. The rows with marker 0
  // follow, grouped by letter.
  EXPECT_EQ(Listed({{"None", 0}, {"Spain", 0}, {"Japan", 1}, {"Korea", 2}, {"Austria", 0}, {"Peru", 1}}),
            (std::vector<std::string>{"Korea [K]", "Japan", "Peru", "Austria [A]", "Spain [S]"}));
  EXPECT_EQ(Listed({{"None", 0}}), std::vector<std::string>{}) << "the first row is never listed";
}

TEST(AccountRules, FeedbackPicturesAreReducedWhenBothSidesExceed500) {
  // The shorter side becomes 500 and the other keeps the ratio, rounded down: 4000 * 500 / 3000 =
  // 666.67 gives 666. A side of exactly 500 does not exceed the limit, so 500x900 stays as it is.
  const struct {
    int width, height, expectedWidth, expectedHeight;
  } cases[] = {{4000, 3000, 666, 500}, {3000, 4000, 500, 666}, {400, 3000, 400, 3000},
               {800, 800, 500, 500},  {501, 501, 500, 500},   {500, 900, 500, 900}};
  for (const auto& c : cases) {
    const auto [w, h] = Quorvel::FeedbackUIForm::ThumbnailSize(c.width, c.height);
    EXPECT_EQ(w, c.expectedWidth) << c.width << "x" << c.height;
    EXPECT_EQ(h, c.expectedHeight) << c.width << "x" << c.height;
  }
  platform::scene::Texture small;
  small.width = 2;
  small.height = 3;
  small.rgba.assign(2 * 3 * 4, 7);
  const auto copy = Quorvel::FeedbackUIForm::MakeThumbnail(small);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->rgba, small.rgba) << "a small picture is copied pixel for pixel";
}

TEST(AccountRules, PastingReplacesTheSelectionOrInsertsAtTheCaret) {
  using Quorvel::CDKEYForm;
  EXPECT_EQ(CDKEYForm::PastedText("ABCDEFG", 2, 4, "xy"), "ABxyEFG") << "a selection from 2 to 4";
  EXPECT_EQ(CDKEYForm::PastedText("ABCDEFG", 4, 2, "xy"), "ABxyEFG") << "either direction";
  EXPECT_EQ(CDKEYForm::PastedText("ABCDEFG", 3, 3, "xy"), "ABCxyDEFG") << "a caret inserts";
  EXPECT_EQ(CDKEYForm::PastedText("ABCDEFG", 0, 0, "xy"), "xy") << "at the start the clipboard replaces all";
  // The text is three characters in five bytes, as each accented letter takes two. Characters 1 to
  // 2 select the t, which lies at byte 2; counting bytes would split the first letter.
  EXPECT_EQ(CDKEYForm::PastedText("\xC3\xA9t\xC3\xA9", 1, 2, "-"), "\xC3\xA9-\xC3\xA9") << "positions count characters";
}

TEST(AccountRules, TheRewardsOfACodeComeInTheirShownOrder) {
  Proto::SCGiftCodeExchangeResponse answer;
  // Diamonds are listed as id 1002 and stars as 1001, ahead of the props, which keep their own
  // ids. Amounts of zero are left out, here the tickets and prop 20002.
  answer.set_diamond_num(50);
  answer.set_ticket_num(0);
  answer.set_star_num(10);
  auto* prop = answer.add_prop_list();
  prop->set_prop_id(20001);
  prop->set_prop_num(1);
  auto* none = answer.add_prop_list();
  none->set_prop_id(20002);
  none->set_prop_num(0);
  EXPECT_EQ(Quorvel::CDKEYForm::RewardsOf(answer), (std::vector<std::pair<int, int>>{{1002, 50}, {1001, 10}, {20001, 1}}));
}

TEST(AccountRules, TheVersionLineAndTheNicknameAsSent) {
  EXPECT_EQ(Quorvel::AboutUIForm::VersionText("1.4.0", 3, 12, false), "1.4.0.3(12)");
  EXPECT_EQ(Quorvel::AboutUIForm::VersionText("1.4.0", 3, 12, true), "1.4.0.3");
  // Line breaks are removed without a space in their place, so the two words join.
  EXPECT_EQ(Quorvel::EditProfileUIForm::CleanNickname("Night\nReader\r"), std::optional<std::string>("NightReader"));
  EXPECT_EQ(Quorvel::EditProfileUIForm::CleanNickname(" \n \r\n"), std::nullopt) << "only blanks: not given";
  Quorvel::UpdateProfileData pending;
  pending.SetData(Quorvel::UpdateProfileDataType::Country, 5);
  EXPECT_EQ(pending.intData, 5);
  // Setting a text resets the number to -1, so the 5 from the country change does not linger
  // beside the school name.
  pending.SetData(Quorvel::UpdateProfileDataType::School, std::string("North"));
  EXPECT_EQ(pending.intData, -1);
  EXPECT_EQ(pending.StringData, "North");
  pending.Clear();
  EXPECT_EQ(pending.updateType, Quorvel::UpdateProfileDataType::None);
}

}  // namespace
