#include "platform/core/Log.h"

#include <gtest/gtest.h>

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
