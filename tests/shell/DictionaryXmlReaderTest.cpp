// The dictionary reader's quick scanner against the XML parser: the same entries, warnings and
// ending for every kind of file, and our own dictionaries stay on the quick way.
#include "shell/DictionaryXmlReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Quorvel::DictionaryXmlReader;

// Sink that turns each callback into one line of text in a single list, so comparing two lists
// checks the calls, their order and all the fields of the entries at once.
class Record final : public Quorvel::DictionaryXmlSink {
 public:
  void Reserve(std::size_t entries) override { heard.push_back("reserve " + std::to_string(entries)); }
  void MissingFont(std::string_view key) override { heard.push_back("no font " + std::string(key)); }
  // The font is bracketed when present, so an empty font reads "[]" and can be told from an absent
  // one, which reads "none". std::to_string prints the spacing with six decimals, so -1.5 is
  // recorded as -1.500000.
  bool Add(Quorvel::DictionaryXmlEntry& entry) override {
    heard.push_back(std::string(entry.key) + "=[" + entry.value + "] font " + (entry.hasFont ? "[" + entry.font + "]" : "none") +
                    " " + std::to_string(entry.fontSize) + " " + std::to_string(entry.fontStyle) + " " +
                    std::to_string(entry.textSpacing));
    // The refusal comes after the line is recorded, so the list still holds the "Stop" entry
    // itself. The case "a stop by the sink" uses this to end a read with another entry still to
    // come.
    return entry.key != "Stop";
  }
  std::vector<std::string> heard;
};

struct Case {
  const char* name;
  std::string xml;
  bool quick;  // read by the quick scanner alone
};

// Puts the entries inside one English dictionary, the language the tests ask for. Cases about the
// root, the language or the surrounding structure write out their whole document instead.
std::string wrap(const std::string& strings) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Dictionaries>\n  <Dictionary Language=\"English\">\n" + strings +
         "\n  </Dictionary>\n</Dictionaries>\n";
}

TEST(DictionaryXmlReader, TheQuickWayAndTheParserReadEveryFileAlike) {
  const Case cases[] = {
      {"plain", wrap(R"(<String Key="A" Value="One" Font="" /><String Key="B" Value='Two' Font="Main" FontSize=" 20 " FontStyle="1" TextSpacing="-1.5e0"/>)"), true},
      {"references", wrap(R"(<String Key="A" Value="a &amp; b &lt;i&gt; &quot;q&quot; &apos;s&apos;&#10;&#x1F600;&#233;" Font=""/>)"), true},
      {"blanks in values", wrap("<String Key=\"A\" Value=\"tab\there\nline\" Font=\"\"/>"), true},
      {"comments and a second language", "<Dictionaries><!-- c --><Dictionary Language=\"Spanish\"><String Key=\"A\" Value=\"Uno\"/></Dictionary>"
                                         "<Dictionary Language=\"English\"><!-- d --><String Key=\"A\" Value=\"One\"/></Dictionary>"
                                         "<Dictionary Language=\"English\"/></Dictionaries><!-- e -->", true},
      {"first attribute of a name counts", wrap(R"(<String Value="first" Key="A" Value="second" Font="" Other="x"/>)"), true},
      {"missing font", wrap(R"(<String Key="A" Value="One"/>)"), true},
      {"a stop by the sink", wrap(R"(<String Key="A" Value="1"/><String Key="Stop" Value="2"/><String Key="C" Value="3"/>)"), true},
      {"a reference in the language", R"(<Dictionaries><Dictionary Language="Eng&#108;ish"><String Key="A" Value="1"/></Dictionary></Dictionaries>)", true},
      // Left to the parser: what the scanner does not know, and every fault.
      {"an unknown entity", wrap(R"(<String Key="A" Value="&nbsp;" Font=""/>)"), false},
      {"a bare ampersand", wrap(R"(<String Key="A" Value="a & b" Font=""/>)"), false},
      {"a carriage return", wrap("<String Key=\"A\" Value=\"a\r\nb\" Font=\"\"/>"), false},
      {"a key with a reference", wrap(R"(<String Key="A&amp;B" Value="v"/>)"), false},
      {"an element with content", wrap(R"(<String Key="A" Value="v"></String>)"), false},
      {"another element", wrap(R"(<String Key="A" Value="v"/><Note/>)"), false},
      {"text between entries", wrap(R"(<String Key="A" Value="v"/> stray <String Key="B" Value="w"/>)"), false},
      {"spaces around the equals sign", wrap(R"(<String Key = "A" Value="v"/>)"), false},
      {"a DOCTYPE", "<!DOCTYPE d><Dictionaries/>", false},
      {"missing Key after entries", wrap(R"(<String Key="A" Value="1"/><String Value="2"/>)"), false},
      {"missing Value", wrap(R"(<String Key="A"/>)"), false},
      {"a FontSize that is no integer", wrap(R"(<String Key="A" Value="1"/><String Key="B" Value="v" FontSize="12.5"/>)"), false},
      {"a TextSpacing that is no number", wrap(R"(<String Key="A" Value="v" TextSpacing="1,5"/>)"), false},
      {"no Language", R"(<Dictionaries><Dictionary><String Key="A" Value="1"/></Dictionary></Dictionaries>)", false},
      {"cut short", wrap(R"(<String Key="A" Value="One)"), false},
      {"an unclosed root", "<Dictionaries><Dictionary Language=\"English\"></Dictionary>", false},
      {"a zero byte", wrap(std::string("<String Key=\"A\" Value=\"a") + '\0' + "b\"/>"), false},
      {"not xml", "not xml at all <", false},
      {"a root of another name", "<Other/>", false},
      {"a comment with a double dash", "<Dictionaries><!-- a -- b --></Dictionaries>", false},
  };
  for (const Case& c : cases) {
    // Fresh sinks for each case, since the list only grows and nothing clears it.
    Record quick, parsed;
    // Without a way argument the reader chooses for itself, so for a case marked false this call
    // also covers the change from scanner to parser.
    const DictionaryXmlReader::Result quickRead = DictionaryXmlReader::Read(c.xml, "English", quick);
    const DictionaryXmlReader::Result parserRead =
        DictionaryXmlReader::Read(c.xml, "English", parsed, DictionaryXmlReader::Way::Parser);
    EXPECT_EQ(quickRead, parserRead) << c.name << ": " << quickRead.description << " / " << parserRead.description;
    // Equal results are not enough: a change of way halfway through a file could repeat or lose
    // callbacks, and only the recorded lists would show it.
    EXPECT_EQ(quick.heard, parsed.heard) << c.name;
    // Checked apart from the comparisons above, because a scanner that handed every file to the
    // parser would still pass them.
    EXPECT_EQ(DictionaryXmlReader::ReadsQuickly(c.xml, "English"), c.quick) << c.name;
  }
}

TEST(DictionaryXmlReader, ValuesComeOutAsTheParserGivesThem) {
  Record quick;
  // The newline is written as a character reference and the tab as a plain character. XML keeps
  // the first as it is and turns the second into a space, so the expected text has "b\nc d".
  const std::string xml = wrap("<String Key=\"A\" Value=\"a &amp; b&#10;c\td &#x1F600;\" Font=\"Main\" FontSize=\"+7\"/>");
  // Asserted first, so that the values compared below are known to come from the scanner.
  ASSERT_TRUE(DictionaryXmlReader::ReadsQuickly(xml, "English"));
  EXPECT_EQ(DictionaryXmlReader::Read(xml, "English", quick).outcome, DictionaryXmlReader::Outcome::Read);
  // "+7" is read as 7, while the absent FontStyle and TextSpacing come out as -1 and 0. The four
  // escaped bytes are the UTF-8 form of U+1F600.
  EXPECT_EQ(quick.heard, (std::vector<std::string>{"reserve 1", "A=[a & b\nc d \xF0\x9F\x98\x80] font [Main] 7 -1 0.000000"}));
}

TEST(DictionaryXmlReader, OurDictionariesTakeTheQuickWayToTheParsersEntries) {
  const std::filesystem::path folder = std::filesystem::path(QUORVEL_TEST_SOURCE_DIR) / "assets" / "localization";
  int dictionaries = 0;
  // The first name is the folder, the second the Language value asked for.
  for (const auto& [language, name] : {std::pair{"english", "English"}, std::pair{"spanish", "Spanish"}}) {
    // Binary mode keeps the bytes as stored. Text mode on Windows would hide carriage returns,
    // which the scanner leaves to the parser.
    std::ifstream in(folder / language / "dictionaries" / "Default.xml", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    // A file that can't be opened gives empty text, so a wrong path stops here.
    ASSERT_FALSE(xml.empty()) << language;
    EXPECT_TRUE(DictionaryXmlReader::ReadsQuickly(xml, name)) << language;
    Record quick, parsed;
    EXPECT_EQ(DictionaryXmlReader::Read(xml, name, quick), DictionaryXmlReader::Read(xml, name, parsed, DictionaryXmlReader::Way::Parser));
    EXPECT_EQ(quick.heard, parsed.heard) << language;
    // Guards against both ways agreeing on next to nothing. The number counts recorded callbacks,
    // not entries alone.
    EXPECT_GT(quick.heard.size(), 500U) << language;
    ++dictionaries;
  }
  EXPECT_EQ(dictionaries, 2);
}

}  // namespace
