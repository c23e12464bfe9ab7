/*
 * Checks how dictionary XML becomes stored values, what lookups answer, and how colors turn into
 * hex text and back. The helper is bound to one dictionary and adds entries to it while it reads,
 * so a parse that fails returns false, logs a warning and leaves the entries it had already added.
 * A plain lookup answers with a reference to the stored value or to one shared fallback, while a
 * lookup with arguments can give a newly formatted value. The fixture gives each test its own
 * dictionary, helper and log capture; the color test stands alone.
 */
#include "shell/ColorUtility.h"
#include "shell/LocalizationDictionary.h"
#include "shell/XmlLocalizationHelper.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quorvel::ColorUtility;
using Quorvel::FormatArg;
using Quorvel::LocalizationDictionary;
using Quorvel::LocalizationValueData;
using Quorvel::XmlLocalizationHelper;

class DictionaryTest : public ::testing::Test {
 protected:
  LocalizationDictionary dictionary;
  // Declared after the dictionary it is bound to: members are built in this order and destroyed in
  // reverse, so the helper does not outlast its dictionary.
  XmlLocalizationHelper helper{dictionary};
  platform::log::Capture log;

  // Returns a copy of the text, so a later lookup that overwrites the shared fallback can't change
  // a result already taken.
  std::string valueOf(std::string_view key) const { return dictionary.GetString(key).GetValue(); }
};

TEST_F(DictionaryTest, KeepsOnlyTheCurrentLanguage) {
  const char* xml = R"(<?xml version="1.0" encoding="utf-8"?>
<Dictionaries>
  <Dictionary Language="ChineseSimplified">
    <String Key="Menu.StartButton" Value="开始" Font="Hei" />
  </Dictionary>
  <Dictionary Language="English">
    <String Key="Menu.StartButton" Value="Start" Font="Main" FontSize="32" FontStyle="1"
            TextSpacing="0.5" />
    <Other Key="Ignored" Value="x" />
    <String Key="Menu.QuitButton" Value="Quit &amp; leave" Font="Main" />
  </Dictionary>
  <Note>skipped</Note>
  <Dictionary Language="English">
    <String Key="Dialog.ConfirmButton" Value="OK" Font="" />
  </Dictionary>
</Dictionaries>)";
  ASSERT_TRUE(helper.ParseDictionary(std::string(xml), {}));
  // Two entries from the first English dictionary and one from the second. The Chinese dictionary,
  // the Other element and the Note add nothing.
  EXPECT_EQ(dictionary.GetDictionaryCount(), 3U);
  const LocalizationValueData& start = dictionary.GetString("Menu.StartButton");
  EXPECT_EQ(start.GetValue(), "Start");
  EXPECT_EQ(start.GetFont(), "Main");
  EXPECT_EQ(start.GetFontSize(), 32);
  EXPECT_EQ(start.GetFontStyle(), 1);
  EXPECT_FLOAT_EQ(start.GetTextSpacing(), 0.5F);
  EXPECT_EQ(valueOf("Menu.QuitButton"), "Quit & leave");
  // Attributes that are absent leave -1 for size and style and 0 for spacing.
  EXPECT_EQ(dictionary.GetString("Menu.QuitButton").GetFontSize(), -1);
  EXPECT_EQ(dictionary.GetString("Menu.QuitButton").GetFontStyle(), -1);
  EXPECT_EQ(dictionary.GetString("Menu.QuitButton").GetTextSpacing(), 0.0F);
  EXPECT_EQ(valueOf("Dialog.ConfirmButton"), "OK");
  // Every lookup of a key shares the one stored value.
  EXPECT_EQ(&dictionary.GetString("Menu.StartButton"), &start);

  LocalizationDictionary chinese;
  // The language has to be set before the parse, because entries of other languages are dropped
  // while reading and can't be had later by switching.
  chinese.SetLanguage("ChineseSimplified");
  // The helper is a temporary here; the entries live in the dictionary and stay when it goes.
  ASSERT_TRUE(XmlLocalizationHelper(chinese).ParseDictionary(std::string_view(xml)));
  EXPECT_EQ(chinese.GetDictionaryCount(), 1U);
  EXPECT_EQ(chinese.GetString("Menu.StartButton").GetValue(), "开始");
}

TEST_F(DictionaryTest, AMissingFontWarnsAndLeavesTheFontEmpty) {
  // A missing Font attribute is worth a warning but does not fail the parse, unlike a missing Key
  // or Value.
  ASSERT_TRUE(helper.ParseDictionary(
      R"(<Dictionaries><Dictionary Language="English"><String Key="A.B" Value="v"/></Dictionary></Dictionaries>)"));
  EXPECT_TRUE(log.contains("Fonts don't exist  'A.B'"));
  EXPECT_EQ(dictionary.GetString("A.B").GetFont(), "");
}

TEST_F(DictionaryTest, ADuplicateKeyStopsTheParseAndKeepsTheEntriesBefore) {
  ASSERT_TRUE(helper.ParseDictionary(
      R"(<Dictionaries><Dictionary Language="English"><String Key="Early" Value="first" Font=""/></Dictionary></Dictionaries>)"));
  // The key clashes with one from an earlier parse, so duplicates are judged against the whole
  // dictionary and not within one document. A is added, Early is refused and After is not reached.
  EXPECT_FALSE(helper.ParseDictionary(R"(<Dictionaries><Dictionary Language="English">
      <String Key="A" Value="1" Font=""/>
      <String Key="Early" Value="second" Font=""/>
      <String Key="After" Value="3" Font=""/>
    </Dictionary></Dictionaries>)"));
  EXPECT_TRUE(log.contains("Can not add raw string with key 'Early' which may be invalid or duplicate."));
  EXPECT_EQ(valueOf("Early"), "first");  // the held entry is not replaced
  EXPECT_EQ(valueOf("A"), "1");
  EXPECT_FALSE(dictionary.HasRawString("After"));
}

TEST_F(DictionaryTest, BadDocumentsFailWithTheExceptionWarning) {
  struct Bad {
    const char* xml;
    const char* reason;  // part of the warning
  };
  const Bad cases[] = {
      {"not xml at all <", ""},
      {"<Other/>", "Dictionaries"},
      {R"(<Dictionaries><Dictionary><String Key="K" Value="v"/></Dictionary></Dictionaries>)",
       "Language"},
      {R"(<Dictionaries><Dictionary Language="English"><String Value="v"/></Dictionary></Dictionaries>)",
       "Key"},
      {R"(<Dictionaries><Dictionary Language="English"><String Key="K"/></Dictionary></Dictionaries>)",
       "Value"},
      {R"(<Dictionaries><Dictionary Language="English"><String Key="K" Value="v" FontSize="12.5"/></Dictionary></Dictionaries>)",
       "FontSize"},
      {R"(<Dictionaries><Dictionary Language="English"><String Key="K" Value="v" FontStyle="bold"/></Dictionary></Dictionaries>)",
       "FontStyle"},
      {R"(<Dictionaries><Dictionary Language="English"><String Key="K" Value="v" TextSpacing="1,5"/></Dictionary></Dictionaries>)",
       "TextSpacing"},
      {R"(<?xml version="1.0"?><!DOCTYPE Dictionaries [<!ENTITY big "lots">]><Dictionaries><Dictionary Language="English"><String Key="K" Value="&big;"/></Dictionary></Dictionaries>)",
       "DOCTYPE"},
  };
  for (const Bad& bad : cases) {
    // Cleared for each document, so that a warning from the one before can't satisfy the checks
    // below.
    log.clear();
    EXPECT_FALSE(helper.ParseDictionary(std::string(bad.xml))) << bad.xml;
    EXPECT_TRUE(log.contains("Can not parse dictionary data with exception '")) << bad.xml;
    EXPECT_TRUE(log.contains(bad.reason)) << bad.xml << "\n" << log.text();
  }
  // No document here has a good entry ahead of its fault, so the dictionary must still be empty.
  EXPECT_EQ(dictionary.GetDictionaryCount(), 0U);
}

TEST_F(DictionaryTest, EntriesBeforeAFailureStay) {
  EXPECT_FALSE(helper.ParseDictionary(R"(<Dictionaries><Dictionary Language="English">
      <String Key="Good" Value="kept" Font="" FontSize=" 20 " TextSpacing="-1.5e0"/>
      <String Key="Bad" Value="v" FontSize="x"/>
    </Dictionary></Dictionaries>)"));
  EXPECT_EQ(valueOf("Good"), "kept");
  // Blanks around the number are accepted, so " 20 " gives 20; the exponent form "-1.5e0" gives
  // -1.5 below.
  EXPECT_EQ(dictionary.GetString("Good").GetFontSize(), 20);
  EXPECT_FLOAT_EQ(dictionary.GetString("Good").GetTextSpacing(), -1.5F);
  // The faulty FontSize is found before the entry is stored, so no half-read entry remains.
  EXPECT_FALSE(dictionary.HasRawString("Bad"));
}

TEST_F(DictionaryTest, RefusesOversizedAndNonTextData) {
  std::string huge = "<Dictionaries>";
  // The two tags add 14 and 15 characters, so the text is 29 bytes over the limit. It is
  // well-formed XML, which leaves its size as the only ground for refusal.
  huge.append(XmlLocalizationHelper::MaxDictionaryBytes, ' ');
  huge += "</Dictionaries>";
  EXPECT_FALSE(helper.ParseDictionary(huge));
  EXPECT_TRUE(log.contains("larger than"));

  log.clear();
  // ParseDictionary takes data of any type and judges it at run time, so a vector compiles and is
  // then refused with its type name in the warning.
  EXPECT_FALSE(helper.ParseDictionary(std::vector<int>{1, 2}, {}));
  EXPECT_TRUE(log.contains("Can not parse dictionary data which type 'std::vector<int"));
  EXPECT_TRUE(log.contains("' is invalid."));
}

TEST_F(DictionaryTest, MissingKeysAndFailedFormatsGiveTheSharedFallbacks) {
  ASSERT_TRUE(helper.ParseDictionary(R"(<Dictionaries><Dictionary Language="English">
      <String Key="Hello" Value="Hello {0}, {1:00} left" Font="Main" FontSize="30" TextSpacing="2" FontStyle="3"/>
      <String Key="Broken" Value="Hello {5}" Font="Main"/>
    </Dictionary></Dictionaries>)"));
  EXPECT_EQ(valueOf("Nope.Key"), "<NoKey>Nope.Key");
  // Two arguments fill {0} and {1}. The entry Broken asks for {5}, which neither of them answers,
  // so its lookup ends in the error fallback.
  const FormatArg args[] = {"Ann", 7};
  EXPECT_EQ(dictionary.GetString("Nope.Key", args).GetValue(), "<NoKey>Nope.Key");
  EXPECT_EQ(dictionary.GetString("Broken", args).GetValue(), "<Error>Broken");

  // The fallbacks are one shared instance: the next fallback overwrites the text.
  const LocalizationValueData& first = dictionary.GetString("First.Missing");
  const LocalizationValueData& second = dictionary.GetString("Second.Missing");
  EXPECT_EQ(&first, &second);
  // Read through the first reference, the text is that of the second lookup. Code that needs a
  // fallback's text for longer has to copy it.
  EXPECT_EQ(first.GetValue(), "<NoKey>Second.Missing");
  EXPECT_EQ(&first, &LocalizationValueData::DefaultShowValue());

  log.clear();
  // An empty key gives the bare prefix with nothing behind it, and a log line as well.
  EXPECT_EQ(valueOf(""), "<NoKey>");
  EXPECT_TRUE(log.contains("Key is invalid."));

  // Formatting gives a new value: font, size and spacing carried over, style not.
  const LocalizationValueData formatted = dictionary.GetString("Hello", args);
  // The format {1:00} pads to two digits, so 7 becomes 07.
  EXPECT_EQ(formatted.GetValue(), "Hello Ann, 07 left");
  EXPECT_EQ(formatted.GetFont(), "Main");
  EXPECT_EQ(formatted.GetFontSize(), 30);
  EXPECT_FLOAT_EQ(formatted.GetTextSpacing(), 2.0F);
  EXPECT_EQ(formatted.GetFontStyle(), -1);
  // The stored text keeps its placeholders and its style 3, so the same entry can be formatted
  // again with other arguments.
  EXPECT_EQ(valueOf("Hello"), "Hello {0}, {1:00} left");
  EXPECT_EQ(dictionary.GetString("Hello").GetFontStyle(), 3);
}

TEST(ColorUtilityTest, HexTextsBothWays) {
  EXPECT_EQ(ColorUtility::ColorToHex({1.0F, 0.5F, 0.0F, 1.0F}), "FF8000FF");  // 127.5 -> 128
  // Channels are rounded to the nearest step: 0.25 * 255 = 63.75 gives 64, which is 40, and 0.75 *
  // 255 = 191.25 gives 191, which is BF.
  EXPECT_EQ(ColorUtility::ColorToHex({0.25F, 0.75F, 0.0F, 0.0F}), "40BF0000");
  EXPECT_EQ(ColorUtility::ColorToHex({-1.0F, 2.0F, 0.0F, 1.0F}), "00FF00FF");  // clamped
  const auto color = ColorUtility::HexToColor("FF8000FF");
  ASSERT_TRUE(color.has_value());
  EXPECT_FLOAT_EQ(color->r, 1.0F);
  // Going to hex and back is not exact: 0.5 became 80, which is 128, and returns as 128 / 255,
  // about 0.502.
  EXPECT_FLOAT_EQ(color->g, 128.0F / 255.0F);
  EXPECT_FLOAT_EQ(color->b, 0.0F);
  EXPECT_FLOAT_EQ(color->a, 1.0F);
  // Lower-case digits are accepted too.
  EXPECT_TRUE(ColorUtility::HexToColor("5d4dbeffEXTRA").has_value());  // only 8 are read
  platform::log::Capture log;
  // Too short, and on the next line a character that is no hex digit: both give an empty result
  // and log one error, hence the count of two.
  EXPECT_FALSE(ColorUtility::HexToColor("FF80").has_value());
  EXPECT_FALSE(ColorUtility::HexToColor("GG8000FF").has_value());
  EXPECT_EQ(log.count(platform::log::Level::Error), 2);
}

}  // namespace
