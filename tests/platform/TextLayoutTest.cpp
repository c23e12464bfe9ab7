/*
 * Checks text layout, rich text markup, UTF-8 and UTF-16 helpers, ellipsis cutting and the scene's
 * text component against numbers that can be worked out by hand. A fixed-metric font makes this
 * possible: widths are character counts times ten, so expected positions depend on no installed
 * font. Most tests run a table of cases through one call and name the failing case in the message.
 * The markup parser is tested on its own and also through layout, where tags change sizes and
 * character indices. The component tests come last and repeat the same arithmetic in the
 * component's own coordinates.
 */
#include "platform/scene/Text.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform::text;

namespace {

// Every character advances 10, lines are 20 apart, the ascent is 16 (font size 20).
TextSettings fixed(Alignment alignment = Alignment::UpperLeft) {
  // The ratios scale with the font size: 0.5 * 20 gives the advance of 10 and 1.0 * 20 the line
  // height of 20. The font is static, so settings from separate calls share one font object.
  static const FontRef font = std::make_shared<FixedMetricFont>(0.5F, 1.0F);
  TextSettings s;
  s.font = font;
  s.fontSize = 20;
  s.alignment = alignment;
  return s;
}

// The shown lines as texts, the spaces and line break that end each one left out.
std::vector<std::string> lineTexts(const TextLayout& layout) {
  std::vector<std::string> out;
  for (const LaidOutLine& line : layout.lines) {
    std::string s;
    // A line addresses its characters by index into layout.chars, not by byte offset in the
    // source, so each code point is encoded again here.
    for (std::size_t i = line.firstChar; i < line.firstChar + line.charCount; ++i) appendUtf8(s, layout.chars[i].codePoint);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n')) s.pop_back();
    out.push_back(s);
  }
  return out;
}

}  // namespace

TEST(TextLayout, BreaksLinesAtSpacesAnywhereInCjkAndInsideOverlongWords) {
  struct Case {
    const char* text;
    float width;
    HorizontalOverflow overflow;
    std::vector<std::string> lines;
  };
  // A line may fill the width exactly: eleven characters need 110, so 110 keeps one line and 100
  // gives two. Spaces at a break do not count, so "hello" plus two spaces still sits in 60. "one
  // two" needs 70 and breaks at 65. CJK text may break between any two of the characters used
  // here, but "text" moves down whole. At width 0 a line still takes one character, otherwise
  // layout could not advance.
  const Case cases[] = {
      {"hello world", 110, HorizontalOverflow::Wrap, {"hello world"}},
      {"hello world", 100, HorizontalOverflow::Wrap, {"hello", "world"}},
      {"hello  world", 60, HorizontalOverflow::Wrap, {"hello", "world"}},
      {"one two three", 65, HorizontalOverflow::Wrap, {"one", "two", "three"}},
      {"abcdefghijkl", 50, HorizontalOverflow::Wrap, {"abcde", "fghij", "kl"}},
      {"a\nb", 100, HorizontalOverflow::Wrap, {"a", "b"}},
      {"a\n\nb", 100, HorizontalOverflow::Wrap, {"a", "", "b"}},
      {"一二三四五六", 40, HorizontalOverflow::Wrap, {"一二三四", "五六"}},
      {"ab 一二三", 40, HorizontalOverflow::Wrap, {"ab 一", "二三"}},
      {"日本語のtext", 45, HorizontalOverflow::Wrap, {"日本語の", "text"}},
      {"hello world", 50, HorizontalOverflow::Overflow, {"hello world"}},
      {"x", 0, HorizontalOverflow::Wrap, {"x"}},
  };
  for (const Case& c : cases) {
    TextSettings s = fixed();
    s.horizontalOverflow = c.overflow;
    // Keeps the height limit from dropping lines, so the cases test line breaking alone.
    s.verticalOverflow = VerticalOverflow::Overflow;
    const TextLayout layout = layoutText(c.text, s, {c.width, 500});
    EXPECT_EQ(lineTexts(layout), c.lines) << c.text << " in " << c.width;
  }
}

TEST(TextLayout, PreferredSizes) {
  struct Case {
    const char* text;
    float width;
    float lineSpacing;
    float preferredWidth;
    float preferredHeight;
  };
  // The preferred width ignores wrapping, hence 110 in both "hello world" cases, while the
  // preferred height wraps at the given width. A final line break opens an empty second line (40),
  // and trailing spaces add no width. With mixed sizes the advances add up, 20 + 10 = 30, and the
  // larger size sets the line height. Line spacing stretches only one of two lines: 20 * 1.5 + 20
  // = 50.
  const Case cases[] = {
      {"hello world", 100, 1.0F, 110, 40},
      {"hello world", 200, 1.0F, 110, 20},
      {"a\nbb", 100, 1.0F, 20, 40},
      {"ab\n", 100, 1.0F, 20, 40},
      {"", 100, 1.0F, 0, 0},
      {"a  ", 100, 1.0F, 10, 20},
      {"<size=40>a</size>b", 100, 1.0F, 30, 40},
      {"<b>bold</b>", 100, 1.0F, 40, 20},
      {"a\nb", 100, 1.5F, 10, 50},
  };
  for (const Case& c : cases) {
    TextSettings s = fixed();
    s.lineSpacing = c.lineSpacing;
    EXPECT_FLOAT_EQ(preferredWidth(c.text, s), c.preferredWidth) << c.text;
    EXPECT_FLOAT_EQ(preferredHeight(c.text, s, c.width), c.preferredHeight) << c.text;
  }
}

TEST(TextLayout, AlignsToNineAnchorsAndTruncatesLinesThatDoNotFit) {
  struct Case {
    Alignment alignment;
    float x;
    float top;
  };
  // The text is 20 by 20 in a box of 100 by 100, and y grows upwards. Centring gives x = (100 -
  // 20) / 2 = 40 and a top of (100 + 20) / 2 = 60; the lower anchors put the top at 20, so the
  // line stands on the bottom edge.
  const Case cases[] = {
      {Alignment::UpperLeft, 0, 100},   {Alignment::UpperCenter, 40, 100},  {Alignment::UpperRight, 80, 100},
      {Alignment::MiddleLeft, 0, 60},   {Alignment::MiddleCenter, 40, 60},  {Alignment::MiddleRight, 80, 60},
      {Alignment::LowerLeft, 0, 20},    {Alignment::LowerCenter, 40, 20},   {Alignment::LowerRight, 80, 20},
  };
  for (const Case& c : cases) {
    const TextLayout layout = layoutText("ab", fixed(c.alignment), {100, 100});
    ASSERT_EQ(layout.lines.size(), 1U);
    EXPECT_FLOAT_EQ(layout.chars[0].x, c.x) << static_cast<int>(c.alignment);
    EXPECT_FLOAT_EQ(layout.lines[0].top, c.top) << static_cast<int>(c.alignment);
    EXPECT_FLOAT_EQ(layout.chars[0].baseline, c.top - 16);
  }

  TextSettings s = fixed();
  // Three lines need 60 but only 50 is there, so the third is dropped whole. Its character stays
  // in chars with line -1 and totalLines still counts it, so code that walks chars must expect
  // characters without a shown line.
  const TextLayout cut = layoutText("a\nb\nc", s, {100, 50});
  EXPECT_EQ(lineTexts(cut), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(cut.totalLines, 3);
  EXPECT_EQ(cut.chars.back().line, -1);
  EXPECT_EQ(cut.charAt(4), nullptr);
  s.verticalOverflow = VerticalOverflow::Overflow;
  EXPECT_EQ(layoutText("a\nb\nc", s, {100, 50}).lines.size(), 3U);
  // Centred lines of different widths each centre on their own.
  const TextLayout two = layoutText("abcd\nab", fixed(Alignment::UpperCenter), {100, 100});
  // (100 - 40) / 2 = 30 for four characters, (100 - 20) / 2 = 40 for two.
  EXPECT_FLOAT_EQ(two.lines[0].x, 30);
  EXPECT_FLOAT_EQ(two.lines[1].x, 40);
}

TEST(TextLayout, CharacterPlacesCountUtf16UnitsOfTheSourceText) {
  const TextSettings s = fixed();
  const TextLayout layout = layoutText("ab\ncd", s, {100, 100});
  // A caret sits on the baseline: 100 - 16 = 84 on the first line and 64 on the second. The line
  // break is unit 2, so unit 3 starts the second line. An index equal to the text length is valid
  // and gives the place after the last character, even on an empty last line.
  EXPECT_EQ(layout.caretPosition(0), (platform::scene::Vec2{0, 84}));
  EXPECT_EQ(layout.caretPosition(1), (platform::scene::Vec2{10, 84}));
  EXPECT_EQ(layout.caretPosition(3), (platform::scene::Vec2{0, 64}));
  EXPECT_EQ(layout.caretPosition(5), (platform::scene::Vec2{20, 64}));
  EXPECT_EQ(layoutText("ab\n", s, {100, 100}).caretPosition(3), (platform::scene::Vec2{0, 64}));

  // A character outside the basic plane takes two units; either finds it.
  const TextLayout pair = layoutText("a\xF0\x9F\x98\x80" "b", s, {100, 100});
  // The units are a = 0, the face = 1 and 2, b = 3. The face still advances only once, so b stands
  // at 20.
  ASSERT_NE(pair.charAt(1), nullptr);
  EXPECT_EQ(pair.charAt(1), pair.charAt(2));
  EXPECT_EQ(pair.charAt(1)->codePoint, U'\U0001F600');
  ASSERT_NE(pair.charAt(3), nullptr);
  EXPECT_FLOAT_EQ(pair.charAt(3)->x, 20);
  EXPECT_EQ(pair.charAt(4), nullptr);

  // Tags take no place; the characters keep their index in the source.
  const TextLayout tagged = layoutText("<b>ab</b>c", s, {100, 100});
  // The opening tag fills units 0 to 2, so a is at 3; the closing tag fills 5 to 8, which puts c
  // at 9. An index inside a tag finds no character.
  EXPECT_EQ(tagged.charAt(0), nullptr);
  ASSERT_NE(tagged.charAt(3), nullptr);
  EXPECT_FLOAT_EQ(tagged.charAt(3)->x, 0);
  EXPECT_FLOAT_EQ(tagged.charAt(9)->x, 20);
}

TEST(RichText, TagsStyleTheTextBetweenThem) {
  const auto red = *parseColor("#FF0000");
  const auto chars = parseRichText("<color=#FF0000>r</color><b>b<i>x</i></b><size=30>s</size>n");
  ASSERT_EQ(chars.size(), 5U);
  EXPECT_EQ(chars[0].style.color, red);
  EXPECT_TRUE(chars[1].style.bold);
  EXPECT_FALSE(chars[1].style.italic);
  EXPECT_TRUE(chars[2].style.bold && chars[2].style.italic);
  EXPECT_EQ(chars[3].style.size, 30);
  // After its closing tag a style is gone completely, so the last character compares equal to a
  // default style.
  EXPECT_EQ(chars[4].style, CharStyle{});
  EXPECT_EQ(chars[4].sourceIndex, 57);

  const auto translucent = parseColor("#00ff0080");
  ASSERT_TRUE(translucent.has_value());
  EXPECT_NEAR(translucent->a, 128.0F / 255.0F, 1e-6F);
  EXPECT_EQ(parseColor("yellow"), (platform::scene::Color{1, 1, 0, 1}));
  // Wrong digit counts, a non-hex digit, a missing # and a name that merely starts with a known
  // colour are refused rather than partly read.
  for (const char* bad : {"#FF00", "#GG0000", "FF0000", "#FF0000FF00", "reddish", ""}) EXPECT_FALSE(parseColor(bad)) << bad;
}

TEST(RichText, BrokenOrUnknownTagsShowAsPlainText) {
  struct Case {
    const char* source;
    const char* shown;
  };
  // A tag counts only with a valid value and a matching partner; otherwise both it and its partner
  // stay visible. In the crossed case the b pair is matched and the i tags are left as text. A
  // stray < before a real tag does not spoil that tag.
  const Case cases[] = {
      {"<b>bold</b> x", "bold x"},
      {"<color=#F8588CFF>{0} /</color> {1}", "{0} / {1}"},
      {"<b>unclosed", "<b>unclosed"},
      {"a</b>", "a</b>"},
      {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
      {"<unknown>x</unknown>", "<unknown>x</unknown>"},
      {"<size=0>x</size>", "<size=0>x</size>"},
      {"<size=abc>x</size>", "<size=abc>x</size>"},
      {"<<color=#5D4DBE>mail</color>>", "<mail>"},
      {"<b><i>x</b></i>", "<i>x</i>"},
      {"a < b > c", "a < b > c"},
      {"<color=red>r</color>", "r"},
      {"<b>a</b><b>b</b>", "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(visibleText(c.source), c.shown) << c.source;

  // The mail address between the angle brackets is coloured, the brackets are not.
  const auto mail = parseRichText("<<color=#5D4DBE>mail</color>>");
  EXPECT_FALSE(mail.front().style.color.has_value());
  EXPECT_TRUE(mail[1].style.color.has_value());
  // Escaped outside text shows its tags as typed and takes the same room as plain text.
  const std::string name = "<color=#FF0000>Eve</color><b>";
  // The name ends with an open <b>, which could otherwise pair with the closing tag meant for the
  // outer one.
  const std::string escaped = "<b>" + escapeMarkup(name) + "</b>";
  const auto shown = parseRichText(escaped);
  std::string visible;
  // Escaping adds zero-width spaces (U+200B) to the text. They are skipped here to compare the
  // visible text, and the width check further down shows that they take no room.
  for (const StyledChar& c : shown)
    if (c.codePoint != 0x200B) appendUtf8(visible, c.codePoint);
  EXPECT_EQ(visible, name);
  EXPECT_TRUE(shown.front().style.bold);
  EXPECT_FALSE(shown.front().style.color.has_value());
  TextSettings plain = fixed();
  plain.richText = false;
  EXPECT_FLOAT_EQ(lineWidth(escapeMarkup(name), fixed()), lineWidth(name, plain));
  // With markup off every tag is text.
  EXPECT_EQ(parseRichText("<b>x</b>", false).size(), 8U);
}

TEST(Utf16, CountsAndCutsWithoutSplittingSurrogatePairs) {
  const std::string face = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units
  const std::string text = "a" + face + "b";
  // One unit for a, two for the face, one for b.
  EXPECT_EQ(utf16Length(text), 4);
  EXPECT_EQ(utf16Length("\xE4\xB8\x80"), 1);
  EXPECT_EQ(cutUtf16(text, 1), "a");
  EXPECT_EQ(cutUtf16(text, 2), "a");  // would split the pair
  EXPECT_EQ(cutUtf16(text, 3), "a" + face);
  EXPECT_EQ(cutUtf16(text, 10), text);
  EXPECT_EQ(cutUtf16(text, 0), "");
  EXPECT_EQ(substrUtf16(text, 2, 2), "b");  // starts inside the pair: moves to the next whole character
  EXPECT_EQ(substrUtf16(text, 1, 2), face);

  // Malformed bytes count as one replacement character each and never read past the end.
  const auto cps = decodeUtf8("x\xFF\xE4\xB8");
  // The bytes E4 B8 begin a three-byte character that is cut short, so they give two replacements
  // rather than one: x, FF, E4 and B8 make four.
  ASSERT_EQ(cps.size(), 4U);
  EXPECT_EQ(cps[1].value, 0xFFFDU);
  EXPECT_EQ(cps[3].value, 0xFFFDU);
  EXPECT_EQ(decodeUtf8("\xED\xA0\x80").front().value, 0xFFFDU);  // an encoded surrogate
  EXPECT_EQ(encodeUtf8(U'\U0001F600'), face);
}

TEST(Ellipsis, CutsAtWholeCharactersToFitTheWidth) {
  const std::string face = "\xF0\x9F\x98\x80";
  struct Case {
    std::string text;
    float width;
    std::string ellipsis;
    std::string expected;
  };
  // Text that fits comes back unchanged. Otherwise the ellipsis takes its own width first: with
  // "..." 30 of 50 is gone, which leaves room for "he". At 25 the single-character ellipsis leaves
  // 15, enough for one face. At width 5 not even the ellipsis fits, yet it is still returned, so
  // the result can be wider than asked.
  const Case cases[] = {
      {"hello", 50, "\xE2\x80\xA6", "hello"},
      {"hello world", 50, "\xE2\x80\xA6", "hell\xE2\x80\xA6"},
      {"hello world", 50, "...", "he..."},
      {"ab" + face + "cd", 40, "\xE2\x80\xA6", "ab" + face + "\xE2\x80\xA6"},
      {"ab" + face + "cd", 30, "\xE2\x80\xA6", "ab\xE2\x80\xA6"},
      {face + face + face + face, 25, "\xE2\x80\xA6", face + "\xE2\x80\xA6"},
      {"hello", 5, "\xE2\x80\xA6", "\xE2\x80\xA6"},
  };
  for (const Case& c : cases) {
    const std::string cut = ellipsize(c.text, fixed(), c.width, c.ellipsis);
    EXPECT_EQ(cut, c.expected) << c.text << " in " << c.width;
    for (const CodePoint& cp : decodeUtf8(cut)) EXPECT_NE(cp.value, 0xFFFDU) << "a character was split: " << c.text;
  }
}

TEST(TextComponent, AnswersInItsOwnSpaceAndFollowsItsRectangle) {
  platform::scene::Scene scene({200, 200});
  platform::scene::SceneObject& o = scene.root().createChild("label");
  o.rect().sizeDelta = {100, 100};  // pivot in the middle: the rectangle runs from -50 to 50
  auto& label = o.addComponent<platform::scene::Text>();
  label.setSettings(fixed());
  label.setText("hello world");
  EXPECT_EQ(label.length(), 11);
  EXPECT_FLOAT_EQ(label.preferredWidth(), 110);
  EXPECT_FLOAT_EQ(label.preferredHeight(), 40);
  ASSERT_TRUE(label.characterRect(6).has_value());
  // The w begins the second line. The top of that line is 50 - 20 = 30, so its cell reaches down
  // to y = 10, and the caret's baseline is 30 - 16 = 14.
  EXPECT_EQ(*label.characterRect(6), (platform::scene::Rect{-50, 10, 10, 20}));
  EXPECT_EQ(label.caretPosition(6), (platform::scene::Vec2{-50, 14}));
  // Ten glyphs: the spaces draw nothing.
  EXPECT_EQ(label.glyphQuads().size(), 10U);

  o.rect().sizeDelta = {200, 100};  // wider: one line, laid out again
  // Nothing is called on the label after the resize; its answers must follow the new rectangle by
  // themselves. The w is now on the first line, whose cell runs from 50 down to 30.
  EXPECT_FLOAT_EQ(label.preferredHeight(), 20);
  EXPECT_EQ(label.characterRect(6)->y, 30);
  label.setText("<color=#0000FF>blue</color>");
  EXPECT_EQ(label.glyphQuads().front().color, (platform::scene::Color{0, 0, 1, 1}));
  // Index 0 is the < of the tag, which has no place in the layout.
  EXPECT_EQ(label.characterRect(0), std::nullopt);

  auto copy = label.clone();
  auto* copied = dynamic_cast<platform::scene::Text*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->text(), label.text());
  EXPECT_EQ(copied->settings(), label.settings());
}
