// Showcase saves, country texts and the achievement values derived from ids and reports.
#include "proto/ProfileRules.h"
#include "proto/ShowcaseRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Ids = std::vector<int32_t>;

// Copies the field into a vector so that one EXPECT_EQ compares length, order and values and
// prints both lists.
Ids Sent(const google::protobuf::RepeatedField<int32_t>& field) { return Ids(field.begin(), field.end()); }

TEST(ShowcaseSlots, SavesCarryExactlyThreeIds) {
  struct Case {
    Ids given;
    Ids sent;
  };
  // Short lists are filled with -1 at the end and long ones are cut after the third id. A -1 in
  // front stays where it is: {-1, 7, -1} is not closed up, so the position of an id carries
  // meaning.
  const Case cases[] = {
      {{5, 9}, {5, 9, -1}},
      {{}, {-1, -1, -1}},
      {{1, 2, 3, 4}, {1, 2, 3}},
      {{-1, 7, -1}, {-1, 7, -1}},
  };
  for (const Case& c : cases) {
    proto::CSSetLikeBook books;
    books.add_book_id(99);  // a reused request keeps nothing of an earlier fill
    Quorvel::FillSetLikeBook(books, c.given);
    EXPECT_EQ(Sent(books.book_id()), c.sent);

    // FillSetTop changes the list it is given, so it gets a copy and the case stays usable for the
    // expectation.
    Ids list = c.given;
    proto::CSSetTop top;
    Quorvel::FillSetTop(top, list);
    EXPECT_EQ(Sent(top.achieve_id()), c.sent);
    // The achievement list is filled up in place, never cut.
    Ids expectedList = c.given;
    while (expectedList.size() < 3) expectedList.push_back(-1);
    // With {1, 2, 3, 4} the request carries three ids while the list keeps all four.
    EXPECT_EQ(list, expectedList);
  }
  // The book list is the caller's and stays as it was.
  const Ids given = {5};
  proto::CSSetLikeBook books;
  Quorvel::FillSetLikeBook(books, given);
  EXPECT_EQ(given, Ids{5});
}

TEST(ProfileValues, CountryTexts) {
  struct Case {
    const char* text;
    int32_t country;
  };
  // The text must be a number to its last character, though a leading blank is accepted.
  // Unreadable or overflowing text gives 0, so a caller cannot tell it from "0".
  const Case cases[] = {{"12", 12}, {"", 0}, {"x", 0}, {"12x", 0}, {" 12", 12},
                        {"0", 0},   {"99999999999", 0}, {"7", 7}};
  for (const Case& c : cases) EXPECT_EQ(Quorvel::CountryIdOf(c.text), c.country) << c.text;
}

TEST(ProfileValues, AchievementGroupsLevelsAndReadingReports) {
  struct GroupCase {
    int32_t id;
    int32_t group;
  };
  // The group is the id divided by 100, as in 1199 / 100 = 11. Ids below 100, negative ones
  // included, give 0.
  for (const GroupCase& c : {GroupCase{101, 1}, GroupCase{1199, 11}, GroupCase{1200, 12},
                             GroupCase{99, 0}, GroupCase{-1, 0}}) {
    EXPECT_EQ(Quorvel::AchievementGroupOf(c.id), c.group) << c.id;
  }

  struct LevelCase {
    std::vector<float> progress;
    int reached;
  };
  // The result is the position of the last level with progress of at least 1, not the number of
  // such levels: {1.0, 0.3, 1.5} gives 3 although only two are full. 0.999 is not rounded up.
  const LevelCase levels[] = {
      {{1.0F, 1.0F, 0.5F}, 2}, {{0.2F, 0.0F}, 0}, {{1.0F, 0.3F, 1.5F}, 3}, {{}, 0}, {{0.999F}, 0}};
  for (const LevelCase& c : levels) {
    proto::SCGetAchievementsByGroupID group;
    for (const float p : c.progress) group.add_achievements()->set_progress(p);
    EXPECT_EQ(Quorvel::ReachedAchievementLevels(group), c.reached);
  }

  struct ReportCase {
    int64_t seconds;
    const char* msg;
  };
  // A negative duration is reported as "0".
  for (const ReportCase& c : {ReportCase{0, "0"}, ReportCase{301, "301"}, ReportCase{-5, "0"}}) {
    proto::CSReport report;
    Quorvel::FillReadingReport(report, c.seconds);
    EXPECT_EQ(report.event(), "reading");
    EXPECT_EQ(report.msg(), c.msg);
    // 0x1A is the tag of a length-delimited field 3: 3 * 8 + 2 = 26.
    EXPECT_TRUE(report.SerializeAsString().find('\x1a') != std::string::npos);
  }
}

}  // namespace
