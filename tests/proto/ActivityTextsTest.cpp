// JSON texts of activity records and the fortune wheel's prize lists.
#include "proto/ActivityTexts.h"
#include "proto/WheelPrizes.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Quorvel::ActivityJsonObject;
using Quorvel::WheelPrize;

// Parse accepts a text only if its top level is a JSON object. An empty text is refused silently,
// while other refused texts in the table also log an error.
TEST(ActivityJsonText, ObjectsAndBadTexts) {
  struct Case {
    const char* text;
    bool isObject;
    bool logged;
  };
  // 42, "text" and [1,2] are valid JSON and fail only because they are not objects. The last row
  // is shaped like an object but holds the byte ff, which cannot occur in UTF-8.
  const Case cases[] = {
      {R"({"ticket_limit":5})", true, false},
      {"{}", true, false},
      {"", false, false},
      {"not json", false, true},
      {R"({"a":1)", false, true},
      {"[1,2]", false, true},
      {"42", false, true},
      {"\"text\"", false, true},
      {"{\"a\":\"\xff\"}", false, true},
  };
  // Several rows provoke errors on purpose, so console output is switched off to keep the test log
  // readable. It is switched on again at the end for the tests that follow.
  platform::log::setConsoleEnabled(false);
  for (const Case& c : cases) {
    // A new capture for each row keeps the count to that row's messages; one shared capture would
    // carry earlier errors into later rows.
    platform::log::Capture capture;
    EXPECT_EQ(ActivityJsonObject::Parse(c.text).has_value(), c.isObject) << c.text;
    // The comparison works both ways: a bad text must log, and a good or empty one must not.
    EXPECT_EQ(capture.count(platform::log::Level::Error) > 0, c.logged) << c.text;
  }
  // Deep nesting is refused before parsing instead of recursing on it.
  const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_FALSE(ActivityJsonObject::Parse(deep).has_value());
  // Brackets inside texts do not count as nesting.
  const std::string brackets = "{\"a\":\"" + std::string(100, '[') + "\\\"\"}";
  ASSERT_TRUE(ActivityJsonObject::Parse(brackets).has_value());
  EXPECT_EQ(ActivityJsonObject::Parse(brackets)->GetText("a"), std::string(100, '[') + "\"");
  platform::log::setConsoleEnabled(true);
}

TEST(ActivityJsonText, IntegerValues) {
  const auto object = ActivityJsonObject::Parse(
      R"({"n":5,"neg":-3,"digits":"12","negDigits":"-7","whole":3.0,"frac":2.5,)"
      R"("big":2147483648,"max":2147483647,"min":-2147483648,"word":"abc","spaced":" 4",)"
      R"("flag":true,"none":null,"list":[1],"empty":""})");
  ASSERT_TRUE(object.has_value());
  struct Case {
    const char* key;
    // nullopt stands both for a missing key and for a value that is no int32_t, so GetInt alone
    // cannot tell them apart.
    std::optional<int32_t> expected;
  };
  // A whole number is accepted as 5, "12" or 3.0, but 2.5, " 4" and true are not converted.
  // 2147483648 is one above the int32_t maximum and gives nullopt instead of wrapping. The minimum
  // is written as a subtraction because 2147483648 does not fit an int literal.
  const Case cases[] = {
      {"n", 5},         {"neg", -3},          {"digits", 12},       {"negDigits", -7},
      {"whole", 3},     {"frac", std::nullopt}, {"big", std::nullopt}, {"max", 2147483647},
      {"min", -2147483647 - 1}, {"word", std::nullopt}, {"spaced", std::nullopt},
      {"flag", std::nullopt},   {"none", std::nullopt}, {"list", std::nullopt},
      {"empty", std::nullopt},  {"missing", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(object->GetInt(c.key), c.expected) << c.key;
  // Has reports that the key exists even when its value is null, which is the case GetInt cannot
  // show.
  EXPECT_TRUE(object->Has("none"));
  EXPECT_FALSE(object->Has("missing"));
}

TEST(ActivityJsonText, ShownTextsAndArrays) {
  const auto object = ActivityJsonObject::Parse(
      R"({"max_rewards":"500 diamonds","month_max_diamonds":3000,"rate":1.5,"on":true,)"
      R"("giftpackage_id":[3,"4",5],"bought_list":[],"mixed":[1,"x"],"cool_time":"2026-01-02 05:00:00"})");
  ASSERT_TRUE(object.has_value());
  // Texts come back without their JSON quotes, and numbers and booleans are turned into text, so
  // the result can be displayed directly.
  EXPECT_EQ(object->GetShown("max_rewards"), "500 diamonds");
  EXPECT_EQ(object->GetShown("month_max_diamonds"), "3000");
  EXPECT_EQ(object->GetShown("rate"), "1.5");
  EXPECT_EQ(object->GetShown("on"), "true");
  EXPECT_EQ(object->GetShown("missing"), std::nullopt);

  EXPECT_EQ(object->GetText("cool_time"), "2026-01-02 05:00:00");
  // GetText takes only JSON texts. The same key gives "3000" through GetShown but nothing here.
  EXPECT_EQ(object->GetText("month_max_diamonds"), std::nullopt);

  // Elements follow the same leniency as GetInt: "4" counts as 4.
  EXPECT_EQ(object->GetIntArray("giftpackage_id"), (std::vector<int32_t>{3, 4, 5}));
  // An empty array is a value and differs from nullopt, which means missing or unusable.
  EXPECT_EQ(object->GetIntArray("bought_list"), std::vector<int32_t>{});
  // One bad element refuses the whole array, so a caller does not get a shortened list.
  EXPECT_EQ(object->GetIntArray("mixed"), std::nullopt);
  EXPECT_EQ(object->GetIntArray("max_rewards"), std::nullopt);
  EXPECT_EQ(object->GetIntArray("missing"), std::nullopt);
}

TEST(ActivityJsonText, LimitedTimeDiscountRecords) {
  platform::log::setConsoleEnabled(false);
  const auto condition = Quorvel::ParseLimitTimeDiscountExtraCondition(R"({"giftpackage_id":"17"})");
  ASSERT_TRUE(condition.has_value());
  EXPECT_EQ(condition->giftpackage_id, 17);
  EXPECT_FALSE(Quorvel::ParseLimitTimeDiscountExtraCondition(R"({"giftpackage_id":"x"})"));
  EXPECT_FALSE(Quorvel::ParseLimitTimeDiscountExtraCondition(""));

  const auto reward =
      Quorvel::ParseLimitTimeDiscountMapActivity(R"({"diamond":100,"discount_rate":40,"other":1})");
  // The unknown key "other" is ignored, and ticket, which the text leaves out, stays 0.
  ASSERT_TRUE(reward.has_value());
  EXPECT_EQ(reward->diamond, 100);
  EXPECT_EQ(reward->ticket, 0);
  EXPECT_EQ(reward->discount_rate, 40);
  // A key that is present with the wrong type fails the whole record; the default 0 is only for an
  // absent one.
  EXPECT_FALSE(Quorvel::ParseLimitTimeDiscountMapActivity(R"({"ticket":[1]})"));
  EXPECT_FALSE(Quorvel::ParseLimitTimeDiscountMapActivity("{"));

  struct Case {
    const char* text;
    bool parses;
    const char* addDate;
    int32_t finished;
  };
  // A missing key and an explicit null both leave the defaults, an empty date and 0. A wrong type
  // refuses the record, and so does a text that is just null. The last two columns are not read
  // for refused rows.
  const Case cases[] = {
      {R"({"add_date":"2026-03-01 10:00:00","is_finished":1})", true, "2026-03-01 10:00:00", 1},
      {R"({"add_date":""})", true, "", 0},
      {"{}", true, "", 0},
      {R"({"add_date":null,"is_finished":null})", true, "", 0},
      {R"({"add_date":5})", false, "", 0},
      {R"({"is_finished":"yes"})", false, "", 0},
      {"null", false, "", 0},
  };
  for (const Case& c : cases) {
    const auto data = Quorvel::ParseLimitTimeDiscountData(c.text);
    ASSERT_EQ(data.has_value(), c.parses) << c.text;
    // A refused row has matched its expectation by now and holds no record to read.
    if (!data) continue;
    EXPECT_EQ(data->add_date, c.addDate) << c.text;
    EXPECT_EQ(data->is_finished, c.finished) << c.text;
  }
  platform::log::setConsoleEnabled(true);
}

TEST(WheelPrizeList, Parsing) {
  struct Case {
    const char* text;
    std::vector<WheelPrize> expected;
  };
  // An entry must be exactly id_amount, both plain digits that fit the number type. One bad entry
  // empties the result, even next to a good one, as in ["1002_50", 7].
  const Case cases[] = {
      {R"(["1002_50"])", {{1002, 50}}},
      {R"(["1001_10","1002_5","20004_1","1002_50"])", {{1001, 10}, {1002, 5}, {20004, 1}, {1002, 50}}},
      {"[]", {}},
      {"", {}},
      {"not json", {}},
      {R"({"a":"1002_50"})", {}},
      {R"(["1002_50", 7])", {}},
      {R"(["1002-50"])", {}},
      {R"(["1002_50_1"])", {}},
      {R"(["_50"])", {}},
      {R"(["1002_"])", {}},
      {R"(["1002_-5"])", {}},
      {R"(["1002_ 5"])", {}},
      {R"(["99999999999_1"])", {}},
  };
  platform::log::setConsoleEnabled(false);
  for (const Case& c : cases) {
    // "[]" and a broken text both give an empty list, so a caller cannot use the result to tell
    // them apart.
    EXPECT_EQ(Quorvel::ParseWheelPrizeList(c.text), c.expected) << c.text;
  }
  platform::log::setConsoleEnabled(true);
}

TEST(WheelPrizeList, LargeRewardsAndSectors) {
  struct Case {
    const char* name;
    std::vector<WheelPrize> prizes;
    // One flag for each prize, in the same order as prizes.
    std::vector<bool> large;
  };
  // A prize is large when the same id also occurs with a smaller amount. For 1002 with 50, 5 and
  // 20, the 5 stays plain and the others are marked; 1001 occurs once and stays plain. Equal
  // smallest amounts all stay plain, as in 5, 9, 5.
  const Case cases[] = {
      {"distinct ids", {{1001, 10}, {1002, 5}}, {false, false}},
      {"same id, the smallest stays plain",
       {{1002, 50}, {1001, 10}, {1002, 5}, {1002, 20}},
       {true, false, false, true}},
      {"same id and amount twice", {{1002, 5}, {1002, 5}}, {false, false}},
      {"two smallest of three", {{1002, 5}, {1002, 9}, {1002, 5}}, {false, true, false}},
      {"empty", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Quorvel::MarkLargeWheelPrizes(c.prizes), c.large) << c.name;

  // 1002 with 50 stands at positions 1 and 3, so the lookup below shows that the first match wins.
  // Positions count from 0.
  const std::vector<WheelPrize> wheel = {{1001, 10}, {1002, 50}, {1002, 5}, {1002, 50}};
  EXPECT_EQ(Quorvel::FindWheelPrizeSector(wheel, 1002, 50), 1U);
  EXPECT_EQ(Quorvel::FindWheelPrizeSector(wheel, 1002, 5), 2U);
  // Id and amount must both match; there is no fallback to the nearest amount.
  EXPECT_EQ(Quorvel::FindWheelPrizeSector(wheel, 1002, 6), std::nullopt);
  EXPECT_EQ(Quorvel::FindWheelPrizeSector({}, 1002, 50), std::nullopt);
}

}  // namespace
