#include "ui/SensitiveWordsManager.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quorvel::SensitiveWordsLibrary;
using Quorvel::SensitiveWordsManager;
using Positions = std::vector<std::size_t>;

Positions positionsOf(const SensitiveWordsManager& manager, std::string_view text) {
  return manager.CheckWord(text).value_or(Positions{});
}

TEST(SensitiveWordsTest, MatchesIgnoringCaseAndWithoutWordBoundaries) {
  SensitiveWordsManager manager;
  manager.Init("ab\nabcd\nass\nbd\nxy\nyz");
  struct Case {
    const char* text;
    Positions expected;
  };
  const Case cases[] = {
      {"abcx", {0, 1}},        // the shorter word stays marked
      {"abcd", {0, 1, 2, 3}},  // the longer word marks its extra characters
      {"ABx", {0, 1}},         // case does not matter
      {"class", {2, 3, 4}},    // inside a longer word
      {"Ass!", {0, 1, 2}},
      {"abd", {0, 1}},         // ab matches; the failed abc attempt resumes at d
      {"xyz", {0, 1}},         // after xy the search goes on after y
      {"xy yz", {0, 1, 3, 4}},
      {"nothing here", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(positionsOf(manager, c.text), c.expected) << c.text;
  EXPECT_FALSE(manager.CheckWord("").has_value());
}

TEST(SensitiveWordsTest, AFailedAttemptResumesWhereItFailed) {
  SensitiveWordsManager manager;
  manager.Init("abc\nbd");
  EXPECT_EQ(positionsOf(manager, "abd"), Positions{});  // b is not tried again as a start
  EXPECT_EQ(positionsOf(manager, "abbd"), (Positions{2, 3}));
}

TEST(SensitiveWordsTest, CrLfListsMatchLikeLfLists) {
  SensitiveWordsManager lf;
  SensitiveWordsManager crlf;
  lf.Init("ab\nabcd\nass\n");
  crlf.Init("ab\r\nabcd\r\nass\r\n");
  for (const char* text : {"abcx", "abcd", "ABx", "class", "as", "grab", "abc"}) {
    EXPECT_EQ(positionsOf(lf, text), positionsOf(crlf, text)) << text;
  }
}

TEST(SensitiveWordsTest, MasksAndListsTheMatchedCharacters) {
  SensitiveWordsManager manager;
  manager.Init("darn\nheck");
  std::string text = "Oh DARN it, what the HECK";
  manager.CheckAndRepleaceFWordStr(text);
  EXPECT_EQ(text, "Oh **** it, what the ****");  // same length, a match at the end included
  EXPECT_TRUE(manager.CheckFWordStr("darned"));
  EXPECT_FALSE(manager.CheckFWordStr("dart"));
  EXPECT_FALSE(manager.CheckFWordStr(""));
  EXPECT_EQ(manager.CheckAndGetFWordStr("Oh DaRn"), "DaRn");  // the caller's case
  EXPECT_EQ(manager.CheckAndGetFWordStr("fine"), "");
  EXPECT_EQ(manager.CheckAndGetFWord("heck!"), (std::vector<char16_t>{u'h', u'e', u'c', u'k'}));
  EXPECT_TRUE(manager.CheckAndGetFWord("fine").empty());

  std::string clean = "all fine";
  manager.CheckAndRepleaceFWordStr(clean);
  EXPECT_EQ(clean, "all fine");
  std::string empty;
  manager.CheckAndRepleaceFWordStr(empty);
  EXPECT_EQ(empty, "");
}

TEST(SensitiveWordsTest, PositionsCountUtf16CodeUnits) {
  SensitiveWordsManager manager;
  manager.Init("b\xC3\xA9te\n\xF0\x9F\x92\xA9");  // "bête" and U+1F4A9
  // "é" is one unit, the emoji two: both halves are masked, one "*" per unit.
  EXPECT_EQ(positionsOf(manager, "\xC3\x89 B\xC3\x89TE"), (Positions{2, 3, 4, 5}));
  std::string text = "x\xF0\x9F\x92\xA9y";
  manager.CheckAndRepleaceFWordStr(text);
  EXPECT_EQ(text, "x**y");
}

TEST(SensitiveWordsTest, AnEmptyListFindsNothing) {
  platform::log::Capture log;
  SensitiveWordsManager manager;
  EXPECT_FALSE(manager.CheckWord("anything").has_value());  // before Init
  manager.Init("");
  EXPECT_TRUE(log.contains("无敏感词库"));
  EXPECT_FALSE(manager.CheckFWordStr("anything"));
  manager.Init("\n\n");  // only empty lines
  EXPECT_FALSE(manager.CheckFWordStr("anything"));
  // A later Init replaces the list.
  manager.Init("any");
  EXPECT_TRUE(manager.CheckFWordStr("anything"));
  EXPECT_EQ(SensitiveWordsManager::Instance(), SensitiveWordsManager::Instance());
}

TEST(SensitiveWordsTest, TreeAndCharacterHelpers) {
  SensitiveWordsLibrary library("ab\nac\na");
  const auto& root = library.GetTreeRoot();
  EXPECT_EQ(root.item, u'R');
  EXPECT_FALSE(root.isEnd);
  ASSERT_EQ(root.children.size(), 1U);  // one node per first character
  const auto& a = *root.children[0];
  EXPECT_TRUE(a.isEnd);  // the one-letter word
  ASSERT_EQ(a.children.size(), 2U);
  EXPECT_EQ(a.children[0]->item, u'b');  // order of insertion
  EXPECT_EQ(a.children[1]->item, u'c');

  char16_t c = u'Q';
  EXPECT_TRUE(SensitiveWordsLibrary::CorrectChar(c));
  EXPECT_EQ(c, u'q');
  c = 0xFF21;  // full-width A
  SensitiveWordsLibrary::ToDBC(c);
  EXPECT_EQ(c, u'A');
  c = 0x3000;
  SensitiveWordsLibrary::ToDBC(c);
  EXPECT_EQ(c, u' ');
  EXPECT_TRUE(SensitiveWordsLibrary::IsAlphabet(u'z'));
  EXPECT_FALSE(SensitiveWordsLibrary::IsAlphabet(u'1'));
  EXPECT_TRUE(SensitiveWordsLibrary::IsNumber(u'9'));
  EXPECT_TRUE(SensitiveWordsLibrary::IsChinese(0x4E2D));
  EXPECT_FALSE(SensitiveWordsLibrary::IsChinese(0x9FA6));
}

}  // namespace
