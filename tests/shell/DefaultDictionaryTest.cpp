// The dictionary the start-up loads: it must parse, hold no key twice and carry an English value
// for every dictionary key the code names in Constant.h, and for every key the code under src/
// looks up (through Constant's key table or as a literal key).

// GCC 12 warns inside <regex> in optimised builds about a std::function member of its own state
// objects; the warning is about the library's code, not this file's.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "shell/AssetUtility.h"
#include "shell/LocalizationDictionary.h"
#include "shell/XmlLocalizationHelper.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Quorvel::FormatArg;
using Quorvel::LocalizationDictionary;
using Quorvel::XmlLocalizationHelper;

std::string sourceDir() {
  return QUORVEL_TEST_SOURCE_DIR;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The package keeps "Assets/GameMain/<dirs>/<file>" under assets/ with the folder names
// lower-cased.
std::string packagePath(const std::string& assetPath) {
  std::string rest = assetPath.substr(std::string("Assets/GameMain/").size());
  const std::size_t lastSlash = rest.rfind('/');
  for (std::size_t i = 0; i < lastSlash; ++i) {
    rest[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[i])));
  }
  return sourceDir() + "/assets/" + rest;
}

// Every dictionary key that Constant.h declares: QV_LOCALIZATION_KEY("Group.Path", Name).
std::vector<std::string> constantKeys() {
  const std::string header = readFile(sourceDir() + "/src/shell/Constant.h");
  static constexpr std::string_view kMacro = "QV_LOCALIZATION_KEY(";
  std::vector<std::string> keys;
  for (std::size_t at = header.find(kMacro); at != std::string::npos;
       at = header.find(kMacro, at + 1)) {
    const std::size_t open = header.find('"', at);
    const std::size_t close = header.find('"', open + 1);
    const std::size_t comma = header.find(',', close);
    const std::size_t end = header.find(')', comma);
    if (open == std::string::npos || close == std::string::npos || comma == std::string::npos ||
        end == std::string::npos || open > header.find(')', at)) {
      continue;  // the macro's own definition
    }
    std::string name = header.substr(comma + 1, end - comma - 1);
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    keys.push_back(header.substr(open + 1, close - open - 1) + "." + name);
  }
  return keys;
}

// How many String elements the file has.
std::size_t countElements(const std::string& xml) {
  std::size_t count = 0;
  for (std::size_t at = xml.find("<String "); at != std::string::npos;
       at = xml.find("<String ", at + 1)) {
    ++count;
  }
  return count;
}

// The string constants of Constant.h by their path inside it ("Localization::Dialog::ConfirmButton",
// "ToastCommonFontKey"): the keys of the dictionary key table and every other text constant.
struct ConstantTable {
  std::map<std::string, std::string> byPath;
  std::set<std::string> dictionaryKeys;  // the values of the Localization table
  std::set<std::string> otherValues;     // the values declared outside it (settings keys, ...)
};

ConstantTable constantTable() {
  const std::string header = readFile(sourceDir() + "/src/shell/Constant.h");
  // In order of appearance: a brace initialiser (skipped: its braces close no struct), a struct opening, a struct end, a
  // dictionary key declaration, a text constant.
  static const std::regex kToken(
      R"re((?:=\s*|\w)\{[^{}]*\}\s*;|struct\s+(\w+)\s*\{|\}\s*;|QV_LOCALIZATION_KEY\(\s*"([^"]*)"\s*,\s*(\w+)\s*\))re"
      R"re(|static\s+constexpr\s+std::string_view\s+(\w+)\s*=\s*"([^"]*)")re");
  ConstantTable table;
  std::vector<std::string> structs;
  for (auto it = std::sregex_iterator(header.begin(), header.end(), kToken); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    auto pathOf = [&](const std::string& name) {
      std::string path;
      for (std::size_t i = 1; i < structs.size(); ++i) path += structs[i] + "::";  // below Constant
      return path + name;
    };
    if (m[1].matched) {
      structs.push_back(m[1].str());
    } else if (m.str().front() == '}') {
      if (!structs.empty()) structs.pop_back();
    } else if (m[2].matched) {
      const std::string key = m[2].str() + "." + m[3].str();
      table.byPath[pathOf(m[3].str())] = key;
      table.dictionaryKeys.insert(key);
    } else if (m[4].matched) {
      table.byPath[pathOf(m[4].str())] = m[5].str();
      const bool inTable = structs.size() > 1 && structs[1] == "Localization";
      (inTable ? table.dictionaryKeys : table.otherValues).insert(m[5].str());
    }
  }
  return table;
}

struct KeyUse {
  std::string key;
  std::string where;  // file:line
};

// The dictionary keys the code under src/ looks up:
// - every name of Constant's key table (Constant::Localization::..., also through a "using" alias);
// - Constant's text constants handed to a lookup (GetText, GetString, HasKey, OpenToast);
// - literal keys handed to a lookup, kept in a variable or field named ...Key, or set as the key
//   fields of a dialog request (Message, ConfirmText, CancelText).
// A literal counts as a key when it looks like one ("Group.Name": no blanks, no format holes) and
// Constant does not declare it as something else (a settings key, say).
std::vector<KeyUse> keysUsedInSource(const ConstantTable& table) {
  namespace fs = std::filesystem;
  static const std::regex kTableName(R"re(Constant::(Localization(?:::\w+)+))re");
  static const std::regex kAlias(R"re(using\s+(\w+)\s*=\s*(?:Quorvel::)?Constant::(Localization(?:::\w+)+)\s*;)re");
  static const std::regex kLookup(R"re(\b(?:GetText|GetString|HasKey|HasRawString|OpenToast)\s*\(([^;]*))re");
  static const std::regex kKeyLiteral(R"re((?:\b\w*Key|\.Message|\.ConfirmText|\.CancelText)\s*=\s*"([^"]*)")re");
  static const std::regex kLiteral(R"re("([^"\\]*)")re");
  static const std::regex kConstantName(R"re(Constant::((?:\w+::)*\w+))re");
  static const std::regex kKeyShape(R"re([A-Za-z]\w*(\.\w+)+)re");
  std::vector<KeyUse> uses;
  const fs::path src = fs::path(sourceDir()) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
    if (path.filename() == "Constant.h") continue;
    const std::string text = readFile(path.string());
    auto where = [&](std::ptrdiff_t offset) {
      const auto line = 1 + std::count(text.begin(), text.begin() + offset, '\n');
      return fs::relative(path, src).string() + ":" + std::to_string(line);
    };
    auto addPath = [&](const std::string& constantPath, std::ptrdiff_t offset) {
      const auto found = table.byPath.find(constantPath);
      if (found != table.byPath.end()) uses.push_back({found->second, where(offset)});
    };
    // Keys of the protected store that look like dictionary keys.
    static const std::set<std::string> kStoreKeys{"FirebaseAuth.CurrentUser"};
    auto addLiteral = [&](const std::string& literal, std::ptrdiff_t offset) {
      if (std::regex_match(literal, kKeyShape) && table.otherValues.count(literal) == 0 && kStoreKeys.count(literal) == 0)
        uses.push_back({literal, where(offset)});
    };
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kTableName); it != std::sregex_iterator(); ++it)
      addPath((*it)[1].str(), it->position());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kAlias); it != std::sregex_iterator(); ++it) {
      const std::regex use("\\b" + (*it)[1].str() + R"re(::(\w+))re");
      for (auto u = std::sregex_iterator(text.begin(), text.end(), use); u != std::sregex_iterator(); ++u)
        addPath((*it)[2].str() + "::" + (*u)[1].str(), u->position());
    }
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kLookup); it != std::sregex_iterator(); ++it) {
      const std::string arguments = (*it)[1].str();
      for (auto l = std::sregex_iterator(arguments.begin(), arguments.end(), kLiteral); l != std::sregex_iterator(); ++l)
        addLiteral((*l)[1].str(), it->position());
      for (auto c = std::sregex_iterator(arguments.begin(), arguments.end(), kConstantName);
           c != std::sregex_iterator(); ++c)
        addPath((*c)[1].str(), it->position());
    }
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kKeyLiteral); it != std::sregex_iterator(); ++it)
      addLiteral((*it)[1].str(), it->position());
  }
  return uses;
}

TEST(DefaultDictionaryTest, ParsesAndHoldsEveryKeyOfTheCode) {
  const std::string path =
      packagePath(Quorvel::AssetUtility::GetDictionaryAsset("Default", false));
  const std::string xml = readFile(path);
  ASSERT_FALSE(xml.empty()) << "missing " << path;

  LocalizationDictionary dictionary;  // English
  platform::log::Capture log;
  ASSERT_TRUE(XmlLocalizationHelper(dictionary).ParseDictionary(xml)) << log.text();
  EXPECT_EQ(log.count(platform::log::Level::Warning), 0) << log.text();

  // Every String element became an entry: no key is there twice.
  EXPECT_EQ(dictionary.GetDictionaryCount(), countElements(xml));

  const std::vector<std::string> keys = constantKeys();
  ASSERT_GT(keys.size(), 600U);  // the parse of Constant.h found the declarations
  const std::set<std::string> unique(keys.begin(), keys.end());
  EXPECT_EQ(unique.size(), keys.size()) << "Constant.h declares a key twice";
  const FormatArg args[] = {1, 2, 3};
  for (const std::string& key : keys) {
    EXPECT_TRUE(dictionary.HasRawString(key)) << "no English text for " << key;
    if (!dictionary.HasRawString(key)) continue;
    // Every text is a valid composite format for up to three arguments.
    EXPECT_EQ(dictionary.GetString(key, args).GetValue().rfind("<Error>", 0), std::string::npos)
        << key << ": " << dictionary.GetString(key).GetValue();
  }
  EXPECT_EQ(dictionary.GetString("Settings.I18n").GetValue(), "0");
}

TEST(DefaultDictionaryTest, HoldsEveryKeyTheCodeLooksUp) {
  const std::string xml =
      readFile(packagePath(Quorvel::AssetUtility::GetDictionaryAsset("Default", false)));
  LocalizationDictionary dictionary;  // English
  ASSERT_TRUE(XmlLocalizationHelper(dictionary).ParseDictionary(xml));

  const ConstantTable table = constantTable();
  // The table parse found the keys (macro and plain declarations) and the other constants.
  ASSERT_EQ(table.byPath.at("Localization::Dialog::ConfirmButton"), "Dialog.ConfirmButton");
  ASSERT_EQ(table.byPath.at("Localization::CommentsForm::SendTime::JustNow"), "CommentsForm.SendTime.JustNow");
  ASSERT_EQ(table.byPath.at("ToastCommonFontKey"), "Toast.CommonFont");
  ASSERT_EQ(table.otherValues.count("PasswordLogin.Account"), 1U);

  const std::vector<KeyUse> uses = keysUsedInSource(table);
  std::set<std::string> found;
  for (const KeyUse& use : uses) {
    found.insert(use.key);
    EXPECT_TRUE(dictionary.HasRawString(use.key)) << use.where << " looks up " << use.key
                                                  << ", which has no English text";
  }
  // The scan sees each way the code names a key.
  for (const char* key : {"CommentsForm.SendTime.JustNow",          // through a "using" alias
                          "Toast.CommonFont",                       // a Constant handed to a lookup
                          "NativeDialog.CancelButton",              // a literal handed to a lookup
                          "Login.UserError",                        // a literal kept in a ...Key variable
                          "DialogButton.Logout",                    // a dialog request's key field
                          "LoginWithPasswordUIForm.NetworkError"})  // a literal in a ternary
    EXPECT_EQ(found.count(key), 1U) << key;
  EXPECT_EQ(found.count("PasswordLogin.Account"), 0U) << "a settings key is not a dictionary key";
}

}  // namespace
