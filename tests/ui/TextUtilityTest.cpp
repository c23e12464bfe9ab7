#include "ui/TextUtility.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Text.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Quorvel::TextUtility;

// U+1F602 (in the built-in set), U+1F9FF (outside it), U+2714 (a dingbat), U+E000 (private use),
// U+0378 (unassigned), U+2764 U+FE0F (a heart with its presentation selector).
constexpr const char* kJoy = "\xF0\x9F\x98\x82";
constexpr const char* kNazar = "\xF0\x9F\xA7\xBF";
constexpr const char* kCheck = "\xE2\x9C\x94";
constexpr const char* kPrivate = "\xEE\x80\x80";
constexpr const char* kUnassigned = "\xCD\xB8";
constexpr const char* kHeart = "\xE2\x9D\xA4";
constexpr const char* kHeartEmoji = "\xE2\x9D\xA4\xEF\xB8\x8F";

TEST(TextUtilityTest, EmojiStripping) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"plain text", "plain text"},
      {std::string("hi ") + kJoy + ".", "hi ??."},  // one "?" per UTF-16 code unit
      {std::string("ok") + kCheck, "ok?"},
      {std::string("a") + kPrivate + "b" + kUnassigned, "a?b?"},
      {std::string(kHeart), "?"},              // U+2764 lies in the dingbat range
      {"\xE2\x9C\x81", "\xE2\x9C\x81"},      // U+2701 lies just before it
      {"\xE2\x9C\x82\xE2\x9E\xB0\xE2\x9E\xB1", "??\xE2\x9E\xB1"},  // U+2702, U+27B0 in; U+27B1 not
      {"caf\xC3\xA9 \xE4\xB8\xAD", "caf\xC3\xA9 \xE4\xB8\xAD"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextUtility::Emoji(c.text), c.expected) << c.text;
}

TEST(TextUtilityTest, BuiltInEmoji) {
  EXPECT_TRUE(TextUtility::IsInnerEmoji(kJoy));
  EXPECT_TRUE(TextUtility::IsInnerEmoji(kHeart));
  EXPECT_TRUE(TextUtility::IsInnerEmoji(kHeartEmoji));
  EXPECT_TRUE(TextUtility::IsInnerEmoji("\xF0\x9F\xAB\x81"));  // U+1FAC1, the last one
  EXPECT_TRUE(TextUtility::IsInnerEmoji("\xE2\x98\x9D"));      // U+261D, the first one
  EXPECT_FALSE(TextUtility::IsInnerEmoji(kNazar));
  EXPECT_FALSE(TextUtility::IsInnerEmoji("a"));
  EXPECT_FALSE(TextUtility::IsInnerEmoji(""));
  EXPECT_FALSE(TextUtility::IsInnerEmoji(std::string("a") + kJoy));  // only the first counts
}

TEST(TextUtilityTest, ReplacesWhatTheFontCannotDraw) {
  // A font with ASCII only.
  const TextUtility::FontCharacterTest ascii = [](char16_t c) { return c < 0x80; };
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"caf\xC3\xA9", "caf?"},
      {std::string("ha ") + kJoy, std::string("ha ") + kJoy},  // built in: stays
      {std::string("ha ") + kNazar, "ha ??"},                  // outside the set: two
      {std::string(kHeartEmoji) + "x", std::string(kHeartEmoji) + "x"},
      {"e\xCC\x81!", "e?!"},  // e + combining acute: one element, the "e" stays
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextUtility::RepleaseUnSuppertChar(ascii, c.text, "?"), c.expected) << c.text;
  }
  // A font that draws everything changes nothing; no font at all replaces everything not built in.
  const TextUtility::FontCharacterTest all = [](char16_t) { return true; };
  EXPECT_EQ(TextUtility::RepleaseUnSuppertChar(all, std::string("\xC3\xA9") + kNazar, "?"),
            std::string("\xC3\xA9") + kNazar);
  EXPECT_EQ(TextUtility::RepleaseUnSuppertChar(TextUtility::FontCharacterTest{}, std::string("ab") + kJoy, "?"),
            std::string("??") + kJoy);
}

TEST(TextUtilityTest, CommentLineBreaks) {
  EXPECT_EQ(TextUtility::RemoveEnterChar("a\n\n\nb\n\nc\nd"), "a\nb\nc\nd");
  EXPECT_EQ(TextUtility::FormatComment("a\n\n\nb"), "a\nb");
  std::string comment;
  std::string expected;
  for (int i = 0; i < 25; ++i) {
    comment += "line\n";
    expected += i < 20 ? "line\n" : "line ";
  }
  EXPECT_EQ(TextUtility::FormatComment(comment), expected);
  EXPECT_EQ(TextUtility::FormatComment(comment).size(), comment.size());
  EXPECT_EQ(TextUtility::FormatComment(""), "");
}

TEST(TextUtilityTest, RomanNumerals) {
  const std::pair<int, const char*> cases[] = {{1994, "MCMXCIV"}, {4, "IV"}, {9, "IX"},
                                               {3999, "MMMCMXCIX"}, {4000, "MMMM"}, {1, "I"},
                                               {0, ""}, {-3, ""}};
  for (const auto& [n, roman] : cases) EXPECT_EQ(TextUtility::IntToRoman(n), roman) << n;
}

TEST(TextUtilityTest, ResourceVersion) {
  EXPECT_EQ(TextUtility::GetResourceVersion("https://cdn.example/books/12/abc123.zip"), "abc123");
  EXPECT_EQ(TextUtility::GetResourceVersion("plain"), "plain");
  EXPECT_EQ(TextUtility::GetResourceVersion("https://cdn.example/books/"), "");
  EXPECT_EQ(TextUtility::GetResourceVersion("a/v1.2.3"), "v1");
}

TEST(TextUtilityTest, Utf16LengthsAndCuts) {
  const std::string mixed = std::string("ab") + kJoy + "\xC3\xA9";  // 2 + 2 + 1 units
  EXPECT_EQ(TextUtility::Utf16Length(mixed), 5U);
  EXPECT_EQ(TextUtility::Utf16Length(""), 0U);
  EXPECT_EQ(TextUtility::Utf16Length("\xE4\xB8\xAD"), 1U);
  struct Case {
    std::size_t max;
    std::string expected;
  };
  const Case cases[] = {
      {0, ""},
      {2, "ab"},
      {3, "ab"},  // the pair does not fit whole: not split
      {4, std::string("ab") + kJoy},
      {5, mixed},
      {50, mixed},
  };
  for (const Case& c : cases) EXPECT_EQ(TextUtility::LimitUtf16Length(mixed, c.max), c.expected) << c.max;
}

}  // namespace

namespace {

// A label with the fixed-metric font: 10 units per character at size 20, lines 20 high.
platform::scene::Text& FixedLabel(platform::scene::SceneObject& holder) {
  auto& label = holder.addComponent<platform::scene::Text>();
  label.setFont(std::make_shared<platform::text::FixedMetricFont>());
  label.setFontSize(20);
  return label;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == '\n')
      out.emplace_back();
    else
      out.back().push_back(c);
  }
  return out;
}

}  // namespace

TEST(TextUtilityTest, HardLineBreaksGoWhereTheLabelWraps) {
  platform::scene::SceneObject holder("label");
  const platform::scene::Text& label = FixedLabel(holder);

  std::string single = "Hello";
  TextUtility::GenerateShowContentStr(label, 300, 100, single);
  EXPECT_EQ(single, "Hello") << "a single line stays as it is";

  // Eleven characters per 110 units (a space that ends a line takes no room): three lines.
  std::string text = "Hello world from Quorvel";
  TextUtility::GenerateShowContentStr(label, 110, 200, text);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_EQ(lines.size(), 3U) << text;
  EXPECT_EQ(lines[0], "Hello world ");
  EXPECT_EQ(lines[1], "from ");
  EXPECT_EQ(lines[2], "Quorvel");
  // Laid out wide, the broken text keeps the lines it had in the narrow box.
  const auto wide = platform::text::layoutText(text, label.settings(), {2000, 200});
  EXPECT_EQ(wide.lines.size(), 3U);

  // A line that ends in a break of its own gets a second one; markup stays with its text.
  std::string own = "ab\n<b>cd</b>";
  TextUtility::GenerateShowContentStr(label, 300, 100, own);
  EXPECT_EQ(own, "ab\n\n<b>cd</b>");
  std::string marked = "Hello <b>world</b>";
  TextUtility::GenerateShowContentStr(label, 80, 100, marked);
  EXPECT_EQ(marked, "Hello \n<b>world</b>");
}

TEST(TextUtilityTest, PreferredSizeAndTheClipboard) {
  platform::scene::SceneObject holder("label");
  const platform::scene::Text& label = FixedLabel(holder);
  const platform::scene::Vec2 size = TextUtility::GetPreferredSize(label, "abcdef", 30, 100);
  EXPECT_FLOAT_EQ(size.x, 60.0F) << "the unwrapped width";
  EXPECT_FLOAT_EQ(size.y, 40.0F) << "two lines at the box's width";

  TextUtility::CopyToClipBoard("invite-42");
  EXPECT_EQ(TextUtility::GetClipBoard(), "invite-42");
  TextUtility::ClearClipBoard();
  EXPECT_EQ(TextUtility::GetClipBoard(), "");
}
