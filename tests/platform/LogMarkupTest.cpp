/*
 * Checks the two text filters of the log with tables of input and expected output. One removes
 * rich text tags for the console, the other turns outside text into printable ASCII of limited
 * length.
 */
#include "platform/core/Log.h"
#include "platform/core/LogText.h"

#include <gtest/gtest.h>

// Tags are judged one by one, not in pairs: "<color = red>" stays because of its spaces, while the
// "</color>" after it still goes.
TEST(LogMarkup, TheConsoleShowsMessagesWithoutRichTextTags) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"<color=red>URL Request ERROR:  http://x/</color>", "URL Request ERROR:  http://x/"},
      {"<b>bold</b> and <i>slanted</i> <size=20>big</size>", "bold and slanted big"},
      {"<color=#FF0000FF>a</color>", "a"},
      {"a < b and c > d", "a < b and c > d"},
      {"x<y>z", "x<y>z"},  // not a tag of rich text
      {"<3 <3", "<3 <3"},
      {"unclosed <color=red", "unclosed <color=red"},
      {"<color = red>spaced</color>", "<color = red>spaced"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::log::withoutMarkup(c.message), c.shown) << c.message;
}

// Outside text in a log line: printable ASCII as it is, any other byte escaped, long text cut.
TEST(LogMarkup, OutsideTextIsLoggedAsPrintableTextOnly) {
  // One text is built with an explicit length of 17, because it contains a zero byte that would
  // otherwise end it. The limit counts the text alone, so "abcdef" cut at 3 becomes "abc" plus
  // three dots.
  const struct {
    std::string text;
    std::size_t maxLength;
    const char* logged;
  } cases[] = {
      {"cannot read 'a.txt'", 160, "cannot read 'a.txt'"},
      {std::string("last read: '\x01\xfe\x00z'", 17), 160, "last read: '\\x01\\xfe\\x00z'"},
      {"line\nbreak\ttab", 160, "line\\x0abreak\\x09tab"},
      {"caf\xc3\xa9", 160, "caf\\xc3\\xa9"},
      {"abcdef", 3, "abc..."},
      {"", 160, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::log::printable(c.text, c.maxLength), c.logged) << c.logged;
}
