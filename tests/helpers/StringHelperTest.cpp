/*
 * Checks the static text functions of StringHelper: joining values, building markup, parsing
 * numbers and enums, and splitting, hashing and shortening text. Literal input goes in and the
 * exact returned text or value is compared, with case tables where one function has many edge
 * cases. Parsers are expected to answer unreadable text with a sentinel or the caller's fallback,
 * while Replace and UnderLineToPascalName throw std::out_of_range for a bad range or count. After
 * such a throw a plain LinkText call follows, because a failed call must leave no half-built text
 * for the next one.
 */
#include "helpers/StringHelper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

namespace Quorvel {
namespace {

// Hidden lies below zero so that name lookup is also tried on a negative value, and 9 stays free
// as a value without a name.
enum class Shade { Light = 1, Dark = 2, Hidden = -1 };
enum Plain { PlainA, PlainB };

TEST(StringHelperLinkText, JoinsValuesAndSkipsAbsentOnes) {
  const std::optional<int> absent;
  const std::string* nullText = nullptr;
  const char* nullChars = nullptr;
  EXPECT_EQ(StringHelper::LinkText(123, "sound"), "123sound");
  EXPECT_EQ(StringHelper::LinkText("a", absent, "b"), "ab");
  // A null std::string pointer and a null char pointer add nothing, while a filled optional adds
  // its value: "a", nothing, nothing, "7", "b".
  EXPECT_EQ(StringHelper::LinkText("a", nullText, nullChars, std::optional<int>(7), "b"), "a7b");
  EXPECT_EQ(StringHelper::LinkText(), "");
  // 4294967295 is the largest uint32_t and would print as -1 if it were narrowed to a signed int.
  // The '!' must come out as a character, not as its code, and true is spelled "True".
  EXPECT_EQ(StringHelper::LinkText(int64_t{-42}, uint32_t{4294967295u}, '!', true), "-424294967295!True");
  // A named enum value is written by name; the value 9 has no name in Shade and falls back to its
  // number.
  EXPECT_EQ(StringHelper::LinkText(Shade::Dark, "/", static_cast<Shade>(9)), "Dark/9");
  EXPECT_EQ(StringHelper::LinkText(std::vector<std::string>{"x", "y", "z"}), "xyz");
  EXPECT_EQ(StringHelper::LinkText({"p", "q"}), "pq");
  // The player-scoped settings key: decimal id directly followed by the key.
  EXPECT_EQ(StringHelper::LinkText(int64_t{1024}, "PlayerSettings.Language"), "1024PlayerSettings.Language");
}

TEST(StringHelperLinkText, EndAndSplitForms) {
  // The end string follows each element, the last one included, so an empty list yields no end
  // string at all.
  EXPECT_EQ(StringHelper::LinkTextWithEndString("\n", {"a", "b"}), "a\nb\n");
  EXPECT_EQ(StringHelper::LinkTextWithEndString("\n", std::vector<std::string>{}), "");
  EXPECT_EQ(StringHelper::LinkTextWithSplitString(",", {"a", "b"}), "a,b");
  EXPECT_EQ(StringHelper::LinkTextWithSplitString(",", std::vector<std::string>{"only"}), "only");
  // An empty element keeps its place between two separators: "a" + ", " + "" + ", " + "c".
  EXPECT_EQ(StringHelper::LinkTextWithSplitString(", ", std::vector<std::string>{"a", "", "c"}), "a, , c");
}

TEST(StringHelperLinkText, ResultsAreIndependentOfLaterCalls) {
  const std::string first = StringHelper::LinkText("first", 1);
  // Text left over from the first call would show up here, for example as "first1second2".
  const std::string second = StringHelper::LinkText("second", 2);
  EXPECT_EQ(first, "first1");
  EXPECT_EQ(second, "second2");
}

TEST(StringHelperLinkText, SharedBuilderIsSafeFromSeveralThreads) {
  constexpr int kThreads = 8;
  constexpr int kRounds = 2000;
  // The threads only count mismatches in this atomic; the single expectation runs after they have
  // ended.
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop changes it while earlier threads are still running.
    // wrong can be captured by reference because it outlives the join below.
    threads.emplace_back([t, &wrong] {
      for (int i = 0; i < kRounds; ++i) {
        // Built without StringHelper and unique to the thread and round, so text mixed in from
        // another thread cannot match it.
        const std::string expected = std::to_string(t) + "/" + std::to_string(i) + "-tail";
        if (StringHelper::LinkText(t, "/", i, "-tail") != expected) ++wrong;
        if (StringHelper::GetBracketsText(t, i) != "(" + std::to_string(t) + "/" + std::to_string(i) + ")") ++wrong;
        if (StringHelper::UnderLineToPascalName("user_name", 1) != "UserName") ++wrong;
      }
    });
  }
  // Joining first makes the final count complete, and destroying a std::thread that is still
  // joinable would terminate the process.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(StringHelperJoining, SmallJoiners) {
  EXPECT_EQ(StringHelper::GetBraceText("x"), "(x)");
  EXPECT_EQ(StringHelper::GetBlankText("a", "b"), "a b");
  EXPECT_EQ(StringHelper::GetPerText("50"), "(50%)");
  EXPECT_EQ(StringHelper::GetBracketsText("3", "10"), "(3/10)");
  EXPECT_EQ(StringHelper::GetBracketsText(-3, 10), "(-3/10)");
  // The number of arguments picks the shape: two give "(a/b)", a single one gives square brackets.
  EXPECT_EQ(StringHelper::GetBracketsText("tag"), "[tag]");
  EXPECT_EQ(StringHelper::GetDivideText("3", "10"), "3/10");
  EXPECT_EQ(StringHelper::GetDivideText(3, 10), "3/10");
  EXPECT_EQ(StringHelper::GetColonText("Key", "v"), "Key:v");
  EXPECT_EQ(StringHelper::AddText("a", "b"), "ab");
}

TEST(StringHelperJoining, ReplaceWithinRange) {
  // Only occurrences wholly inside [start, start + count) change; indexes count UTF-16 units.
  EXPECT_EQ(StringHelper::Replace("aaaa", "a", "b", 1, 2), "abba");
  // The range covers indexes 1 to 3. The match at 0 starts before it and stays, the match at 2
  // ends exactly with it and is replaced.
  EXPECT_EQ(StringHelper::Replace("abab", "ab", "X", 1, 3), "abX");
  // Here the range covers indexes 0 to 2, so the match at 2 would reach one unit past the end and
  // stays.
  EXPECT_EQ(StringHelper::Replace("abab", "ab", "X", 0, 3), "Xab");
  // The accented letter is two bytes but one UTF-16 unit, so index 1 is the first "a". The literal
  // is split because the hex escape would otherwise swallow the "aa" as further digits.
  EXPECT_EQ(StringHelper::Replace("\xC3\xA9" "aa", "a", "b", 1, 1), "\xC3\xA9" "ba");
  EXPECT_EQ(StringHelper::Replace("abc", "", "x", 0, 3), "abc");
  // 2 + 5 runs past the length of 3; the range is refused, not shortened.
  EXPECT_THROW(StringHelper::Replace("abc", "a", "b", 2, 5), std::out_of_range);
  EXPECT_THROW(StringHelper::Replace("abc", "a", "b", -1, 1), std::out_of_range);
  // The builder still works after a failure.
  EXPECT_EQ(StringHelper::LinkText("after"), "after");
}

TEST(StringHelperJoining, UnderLineToPascalName) {
  struct Case {
    const char* name;
    int count;
    const char* expected;
  };
  // The count says how many leading letters of the first word become capitals: 0 gives
  // "userNameId", 2 turns "ui_form" into "UIForm". Later words get one capital whatever the count.
  // Outer blanks and a trailing underscore disappear, and the other letters are lowered, so "USER"
  // becomes "User".
  const Case cases[] = {
      {"  USER_name_ ", 1, "UserName"},
      {"user_name_id", 1, "UserNameId"},
      {"user_name_id", 0, "userNameId"},
      {"_user_name", 2, "UserName"},  // empty first piece: the first word gets one capital only
      {"ui_form", 2, "UIForm"},
      {"", 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringHelper::UnderLineToPascalName(c.name, c.count), c.expected) << c.name << " " << c.count;
  }
  // The first piece "ab" has two letters, fewer than the three to be raised.
  EXPECT_THROW(StringHelper::UnderLineToPascalName("ab_c", 3), std::out_of_range);
  EXPECT_EQ(StringHelper::LinkText("still", "fine"), "stillfine");
}

TEST(StringHelperFormat, RichTextFormatters) {
  EXPECT_EQ(StringHelper::FormatBlank("x"), "<b>x</b>");
  EXPECT_EQ(StringHelper::FormatItalic("x"), "<i>x</i>");
  EXPECT_EQ(StringHelper::FormatColor("x", "#FF0000"), "<color=#FF0000>x</color>");
  // With no text or no colour the result is empty, so a text without a colour is dropped, not
  // returned plain.
  EXPECT_EQ(StringHelper::FormatColor("", "#FF0000"), "");
  EXPECT_EQ(StringHelper::FormatColor("x", ""), "");
  EXPECT_EQ(StringHelper::FormatSize("x", 24), "<size=24>x</size>");
  EXPECT_EQ(StringHelper::FormatSize("x", 0), "");
  EXPECT_EQ(StringHelper::FormatSize("", 10), "");
  EXPECT_EQ(StringHelper::FormatImage("heart", 30, 1.5f), "<quad name=heart size=30 width=1.5 />");
  EXPECT_EQ(StringHelper::FormatLink("more", "http://a"), "<a href=http://a>[more]</a>");
  // In this notation "&n" stands for a line break and "&r" for a blank.
  EXPECT_EQ(StringHelper::TransformString("a&nb&rc"), "a\nb c");
}

TEST(StringHelperFormat, CompactColourMarkup) {
  struct Case {
    const char* input;
    const char* expected;
  };
  // A tag is "<c=", options separated by commas (c= colour, s= size, b, i), then "&", the text and
  // ">". In the first case the options c, s, b come out nested from the inside: colour around the
  // text, then size, then bold.
  const Case cases[] = {
      {"<c=c=#FF0000,s=24,b,&Hi>", "<b><size=24><color=#FF0000>Hi</color></size></b>"},
      {"x<c=c=#red,&R>y", "x<color=#red>R</color>y"},
      {"<c=s=10,i,&T>", "<i><size=10>T</size></i>"},
      {"<c=s=0,&gone>!", "!"},  // a size below 1 empties the text
      {"<c=c=#00FF00,&a><c=c=#00FF00,&a>", "<color=#00FF00>a</color><color=#00FF00>a</color>"},
      {"<c=c=#00FF00,&two\nlines>", "<color=#00FF00>two\nlines</color>"},
      {"no tags at all", "no tags at all"},
  };
  for (const Case& c : cases) EXPECT_EQ(StringHelper::UITextToRichText(c.input), c.expected) << c.input;
  // Only the colour option is dropped; size and bold are still turned into tags.
  EXPECT_EQ(StringHelper::ShieldColorChars("<c=c=#FF0000,s=24,b,&Hi>"), "<b><size=24>Hi</size></b>");
  EXPECT_EQ(StringHelper::ShieldColorChars("<color=red>x</color>"), "<color=red>x");
}

TEST(StringHelperFormat, FormatUIString) {
  EXPECT_EQ(StringHelper::FormatUIString("{0} of {1}#nnext", {"3", "5"}), "3 of 5\nnext");
  EXPECT_EQ(StringHelper::FormatUIString("", {"3"}), "");
  // Doubled braces are literal ones, so "{{{0}}}" is "{", the argument and "}". A width of 3 pads
  // on the left, -3 on the right.
  EXPECT_EQ(StringHelper::FormatUIString("{{{0}}} [{0,3}] [{0,-3}]", {"x"}), "{x} [  x] [x  ]");
  const std::vector<std::string> list{"a", "b"};
  EXPECT_EQ(StringHelper::FormatUIString("{1}{0}", list), "ba");
  // Capturing starts after the valid calls, so the two errors counted below belong to the two bad
  // formats: an index beyond the single argument and a brace that is not closed. "#n" still
  // becomes a line break in the first.
  platform::log::Capture capture;
  // A format that does not fit its arguments is an error, not a crash; the text stays readable.
  EXPECT_EQ(StringHelper::FormatUIString("{2} left#n", {"a"}), "{2} left\n");
  EXPECT_EQ(StringHelper::FormatUIString("broken {", {"a"}), "broken {");
  EXPECT_EQ(capture.count(platform::log::Level::Error), 2);
}

TEST(StringHelperParse, IntegersAndSentinels) {
  EXPECT_EQ(StringHelper::ToInt("abc"), -1);
  // A null pointer gives 0, while empty text counts as a failed parse and gives -1. The cast gives
  // the null a definite pointer type for choosing the overload.
  EXPECT_EQ(StringHelper::ToInt(static_cast<const char*>(nullptr)), 0);
  EXPECT_EQ(StringHelper::ToInt(""), -1);
  EXPECT_EQ(StringHelper::ToInt("  +42 "), 42);
  EXPECT_EQ(StringHelper::ToInt("-2147483648"), INT32_MIN);
  // One above INT32_MAX fails with -1 and does not wrap round to a negative number.
  EXPECT_EQ(StringHelper::ToInt("2147483648"), -1);
  EXPECT_EQ(StringHelper::ToInt("1.5"), -1);
  // The unsigned failure value is -1 converted, that is the maximum of the type, so a caller
  // cannot tell it from a valid "4294967295".
  EXPECT_EQ(StringHelper::ToUInt("-1"), 4294967295u);
  EXPECT_EQ(StringHelper::ToUInt("-0"), 0u);
  EXPECT_EQ(StringHelper::ToUInt("4294967295"), 4294967295u);
  EXPECT_EQ(StringHelper::ToLong("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(StringHelper::ToLong("x"), -1);
  EXPECT_EQ(StringHelper::ToULong("18446744073709551616"), UINT64_MAX);
  EXPECT_EQ(StringHelper::ToULong("7"), 7u);
}

TEST(StringHelperParse, FloatsBoolsArraysAndEnums) {
  EXPECT_FLOAT_EQ(StringHelper::ToFloat(" 1,234.5 "), 1234.5f);
  EXPECT_FLOAT_EQ(StringHelper::ToFloat("-2.5e2"), -250.0f);
  EXPECT_FLOAT_EQ(StringHelper::ToFloat("1e39"), -1.0f);  // beyond a float
  EXPECT_FLOAT_EQ(StringHelper::ToFloat("nan"), -1.0f);
  // A value too small for a float becomes 0 and counts as parsed, unlike one that is too large.
  EXPECT_FLOAT_EQ(StringHelper::ToFloat("1e-60"), 0.0f);
  EXPECT_DOUBLE_EQ(StringHelper::ToDouble(".5"), 0.5);
  EXPECT_DOUBLE_EQ(StringHelper::ToDouble("abc"), -1.0);
  EXPECT_TRUE(StringHelper::ToBool(" TRUE "));
  EXPECT_FALSE(StringHelper::ToBool("False"));
  EXPECT_FALSE(StringHelper::ToBool("yes"));
  EXPECT_FALSE(StringHelper::ToBool(static_cast<const char*>(nullptr)));
  // Empty or unreadable pieces become -1 and are not dropped, so the positions of the others hold.
  // A trailing separator therefore adds one more -1, as in the next case.
  EXPECT_EQ(StringHelper::ToIntArray("1,,2", ","), (std::vector<int32_t>{1, -1, 2}));
  EXPECT_EQ(StringHelper::ToIntArray("5|x|", "|"), (std::vector<int32_t>{5, -1, -1}));
  EXPECT_TRUE(StringHelper::ToIntArray("", ",").empty());
  EXPECT_TRUE(StringHelper::ToIntArray("1,2", "").empty());
  EXPECT_EQ(StringHelper::ToEnum("Dark", Shade::Light), Shade::Dark);
  EXPECT_EQ(StringHelper::ToEnum("Hidden", Shade::Light), Shade::Hidden);
  // Names are matched by case; a name that is not found returns the second argument.
  EXPECT_EQ(StringHelper::ToEnum("dark", Shade::Light), Shade::Light);
  EXPECT_EQ(StringHelper::ToEnum("", Shade::Dark), Shade::Dark);
  EXPECT_EQ(StringHelper::ToEnum("PlainB", PlainA), PlainB);
}

TEST(StringHelperParse, LimitedPrecisionDecimal) {
  struct Case {
    const char* text;
    bool high;
    const char* expected;
  };
  // Without the high flag at most two decimals remain: 2.005 rounds to 2.01 and 99.999 to 100,
  // with trailing zeros cut off. Large numbers keep seven significant digits, so 123456789 ends as
  // 123456800. A value rounding to zero loses its minus sign, and unreadable text gives "-1".
  const Case cases[] = {
      {"3.14159", false, "3.14"}, {"3.14159", true, "3.14159"}, {"abc", false, "-1"},
      {"2.005", false, "2.01"},   {"0.001", false, "0"},        {"-0.001", false, "0"},
      {"10", true, "10"},         {"99.999", false, "100"},      {"123456789", false, "123456800"},
      {"-1.5", false, "-1.5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringHelper::ToLimitedPrecisionDecimalString(c.text, c.high), c.expected) << c.text;
  }
}

TEST(StringHelperSmall, IsNumeric) {
  // Parentheses, thousands separators, a trailing sign and the currency sign U+00A4 are all
  // accepted. That literal is split because "5" would otherwise be read as part of the hex escape.
  for (const char* yes : {"1", " -1.5e3 ", "(12)", "1,000.25", "5-", "\xC2\xA4" "5", "Infinity", ".5"}) {
    EXPECT_TRUE(StringHelper::IsNumeric(yes)) << yes;
  }
  // "1e" lacks the digits of its exponent, "(-1)" marks the sign twice and "." has no digit.
  for (const char* no : {"", "abc", "1e", "--1", "1.2.3", "(-1)", "."}) {
    EXPECT_FALSE(StringHelper::IsNumeric(no)) << no;
  }
}

TEST(StringHelperSmall, SplitsCountsAndHex) {
  EXPECT_TRUE(StringHelper::IsValidTabString("0"));
  EXPECT_FALSE(StringHelper::IsValidTabString("-1"));
  EXPECT_FALSE(StringHelper::IsValidTabString(""));
  // The last argument is the index where counting starts. The separators sit at 1 and 3, so
  // starting at 0 finds two, at 2 one, and past the end none.
  EXPECT_EQ(StringHelper::CalcIndexCount("a|b|c", '|', 0), 2);
  EXPECT_EQ(StringHelper::CalcIndexCount("a|b|c", '|', 2), 1);
  EXPECT_EQ(StringHelper::CalcIndexCount("a|b|c", '|', 99), 0);
  EXPECT_EQ(StringHelper::GetLastSplitString("a.b.C", '.'), "C");
  EXPECT_EQ(StringHelper::GetLastSplitString("abc", '.'), "abc");
  EXPECT_EQ(StringHelper::GetLastSplitString("abc.", '.'), "");
  EXPECT_EQ(StringHelper::GetSplitStringExceptFirst("a.b.c", '.'), "b.c");
  EXPECT_EQ(StringHelper::GetSplitStringExceptFirst("abc", '.'), "abc");
  EXPECT_EQ(StringHelper::GetSplitStringExceptFirst("", '.'), "");
  EXPECT_EQ(StringHelper::GetEncoderLength(""), 0);
  // The length is in bytes of UTF-16, two for each unit.
  EXPECT_EQ(StringHelper::GetEncoderLength("ab"), 4);
  EXPECT_EQ(StringHelper::GetEncoderLength("\xC3\xA9"), 2);           // one unit
  EXPECT_EQ(StringHelper::GetEncoderLength("\xF0\x9F\x98\x80"), 4);   // a surrogate pair
  // Each unit becomes one hex digit, moved to the nearest allowed one: "z" and "G" go down to F,
  // ":" lies between 9 and A and goes up to A, "/" lies below 0 and becomes 0.
  EXPECT_EQ(StringHelper::LimitToHexDataStr("az:G/9"), "AFAF09");
  EXPECT_EQ(StringHelper::LimitToHexDataStr("\xC3\xA9\xF0\x9F\x98\x80"), "FFF");
  EXPECT_EQ(StringHelper::LimitToHexDataStr(""), "");
  EXPECT_EQ(StringHelper::UserMd5("abc"), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(StringHelper::GenMd5Str("abc"), StringHelper::UserMd5("abc"));
  // Empty input gives empty text, not the MD5 of zero bytes.
  EXPECT_EQ(StringHelper::UserMd5(""), "");
}

TEST(StringHelperSmall, ShowMillionUnits) {
  struct Case {
    int64_t number;
    const char* expected;
  };
  // K starts at 10000 and M at 10000000. The division cuts off and does not round: 12999 gives
  // "12K", and 9999999 is still "9999K".
  const Case cases[] = {{9999, "9999"},     {10000, "10K"},     {12999, "12K"},     {9999999, "9999K"},
                        {10000000, "10M"},  {123456789, "123M"}, {-1234, "-1K"},    {0, "0"}};
  for (const Case& c : cases) EXPECT_EQ(StringHelper::ShowMillionUnits(c.number), c.expected) << c.number;
}

}  // namespace
}  // namespace Quorvel
