#include "ui/WebUtility.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace {

using Quorvel::QueryParameters;
using Quorvel::WebUtility;

TEST(WebUtilityTest, EscapesEverythingButUnreservedCharacters) {
  struct Case {
    const char* text;
    const char* escaped;
  } cases[] = {{"AZaz09-._~", "AZaz09-._~"},
               {"a b&c=d/e?f#g", "a%20b%26c%3Dd%2Fe%3Ff%23g"},
               {"https://x.test/p?q=1", "https%3A%2F%2Fx.test%2Fp%3Fq%3D1"},
               {"\xC3\xA9", "%C3%A9"},
               {"", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(WebUtility::EscapeString(c.text), c.escaped) << c.text;
    EXPECT_EQ(WebUtility::UnescapeString(c.escaped), c.text) << c.escaped;
  }
}

TEST(WebUtilityTest, UnescapeLeavesWhatDoesNotDecode) {
  struct Case {
    const char* text;
    const char* unescaped;
  } cases[] = {{"100%", "100%"},           {"%zz%4", "%zz%4"},        {"%41%42c", "ABc"},
               {"%e2%82%ac", "\xE2\x82\xAC"}, {"%FF%41", "%FF%41"},   {"a+b", "a+b"},
               {"%C3", "%C3"},             {"%25%32%30", "%20"}};
  for (const Case& c : cases) EXPECT_EQ(WebUtility::UnescapeString(c.text), c.unescaped) << c.text;
}

TEST(WebUtilityTest, HashesAsciiBytesInUpperCaseHex) {
  EXPECT_EQ(WebUtility::CalculateMD5Hash("abc"), "900150983CD24FB0D6963F7D28E17F72");
  EXPECT_EQ(WebUtility::CalculateMD5Hash(""), "D41D8CD98F00B204E9800998ECF8427E");
  // Characters outside ASCII are hashed as "?", one per character.
  EXPECT_EQ(WebUtility::CalculateMD5Hash("\xC3\xA9"), WebUtility::CalculateMD5Hash("?"));
  EXPECT_EQ(WebUtility::CalculateMD5Hash("a\xF0\x9F\x98\x80"), WebUtility::CalculateMD5Hash("a?"));
}

TEST(WebUtilityTest, ParsesQueriesGroupingRepeatedKeys) {
  struct Case {
    const char* url;
    QueryParameters parameters;
  } cases[] = {
      {"ruvo://readbook?a=1&b=2&a=3&c", {{"a", "1,3"}, {"b", "2"}, {"c", ""}}},
      {"https://x.test/p?&&k=v&&", {{"k", "v"}}},
      {"https://x.test/p?url=https%3A%2F%2Fy.test%2F%3Fa%3D1#frag", {{"url", "https%3A%2F%2Fy.test%2F%3Fa%3D1"}}},
      {"https://x.test/p?k=a=b&K=c", {{"k", "a=b"}, {"K", "c"}}},
      {"https://x.test/p?=v&k=&=", {{"v", ""}, {"k", ""}}},
      {"https://x.test/p", {}},
      {"https://x.test/p?", {}},
      {"  ruvo://store?id=5  ", {{"id", "5"}}},
  };
  for (const Case& c : cases) {
    const std::optional<QueryParameters> parsed = WebUtility::ParseQueryString(c.url);
    ASSERT_TRUE(parsed) << c.url;
    EXPECT_EQ(*parsed, c.parameters) << c.url;
  }
}

TEST(WebUtilityTest, RefusesBlankAndRelativeUrls) {
  platform::log::setConsoleEnabled(false);
  for (const char* url : {"", "   ", "readbook?a=1", "/path?a=1", "1ab://x?a=1", "ruvo:"}) {
    platform::log::Capture log;
    EXPECT_FALSE(WebUtility::ParseQueryString(url)) << url;
    EXPECT_EQ(log.count(platform::log::Level::Error), 1) << url;
  }
  platform::log::Capture log;
  WebUtility::ParseQueryString(" ");
  EXPECT_TRUE(log.contains("'url'")) << log.text();
  platform::log::setConsoleEnabled(true);
}

}  // namespace
