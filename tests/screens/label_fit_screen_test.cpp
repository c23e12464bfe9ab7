// Every label of every layout of the package, filled with what its dictionary key says in each
// language the package offers, fits the box its layout gives it: no line is cut off below the
// box and none runs out of its sides. Format places ("{0}") hold "50", a count as wide as most.
// The layouts are laid out on the reader's screen, as templates (no form code runs), inside the
// assembled reader so that every component type and font is there.
#include "startup/LabelMisfit.h"
#include "startup/ReaderHarness.h"

#include "shell/DictionaryXmlReader.h"
#include "ui/LocalizationLabels.h"

#include "platform/core/Paths.h"
#include "platform/framework/Layout.h"
#include "platform/layout/Layout.h"
#include "platform/scene/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::scene::SceneObject;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

class Entries : public Quorvel::DictionaryXmlSink {
 public:
  std::map<std::string, std::string, std::less<>> texts;
  void Reserve(std::size_t) override {}
  void MissingFont(std::string_view) override {}
  bool Add(Quorvel::DictionaryXmlEntry& entry) override {
    texts[std::string(entry.key)] = entry.value;
    return true;
  }
};

struct Language {
  std::string name;  // as the dictionary names it ("Spanish")
  std::map<std::string, std::string, std::less<>> texts;
};

// The languages of the package: one folder each under assets/localization.
std::vector<Language> OfferedLanguages() {
  std::vector<Language> languages;
  for (const auto& folder : fs::directory_iterator(startup_test::sourceDir() / "assets" / "localization")) {
    const fs::path file = folder.path() / "dictionaries" / "Default.xml";
    if (!fs::exists(file)) continue;
    std::string name = folder.path().filename().string();
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    Entries entries;
    const auto result = Quorvel::DictionaryXmlReader::Read(ReadText(file), name, entries);
    EXPECT_EQ(result.outcome, Quorvel::DictionaryXmlReader::Outcome::Read) << file << ": " << result.description;
    languages.push_back({name, std::move(entries.texts)});
  }
  std::sort(languages.begin(), languages.end(), [](const Language& a, const Language& b) { return a.name < b.name; });
  return languages;
}

std::vector<fs::path> PackageLayouts() {
  std::vector<fs::path> layouts;
  for (const auto& entry : fs::recursive_directory_iterator(platform::paths::generatedPackagePath() / "ui"))
    if (entry.path().extension() == ".layout") layouts.push_back(entry.path());
  std::sort(layouts.begin(), layouts.end());
  return layouts;
}

// The key a label is filled from, or empty.
std::string KeyOf(const SceneObject& object) {
  if (const auto* plain = object.getComponent<Quorvel::LocalizationText>(); plain != nullptr && !plain->IgnoreText)
    return plain->LocalizationKey;
  if (const auto* rich = object.getComponent<Quorvel::RichTextLocalizationEx>(); rich != nullptr && !rich->IgnoreText)
    return rich->mKey;
  return {};
}

// The text with "50" in each format place ("{0}", "{1}" ...).
std::string WithCounts(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t end = i + 1;
    while (text[i] == '{' && end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])) != 0) ++end;
    if (text[i] == '{' && end > i + 1 && end < text.size() && text[end] == '}') {
      out += "50";
      i = end;
    } else {
      out += text[i];
    }
  }
  return out;
}

TEST(LabelFitScreenTest, EveryLabelOfEveryLayoutFitsItsBoxInEveryOfferedLanguage) {
  startup_test::ReaderHarness harness;
  ASSERT_TRUE(harness.Start()) << harness.LogText();
  const std::vector<Language> languages = OfferedLanguages();
  ASSERT_GE(languages.size(), 2u);
  const std::vector<fs::path> layouts = PackageLayouts();
  ASSERT_FALSE(layouts.empty());
  const platform::scene::Vec2 screen = harness.Reader().Display()->screenSize();

  for (const fs::path& file : layouts) {
    const platform::LayoutResult parsed = platform::parseLayout(ReadText(file), file.filename().string());
#if !QUORVEL_DEBUG_TOOLS
    // A build without the debug tools has none of their forms' types and never reads their layouts.
    const bool debugTool = file.filename() == "ChapterBranchForm.layout" || file.string().find("/Debug/") != std::string::npos;
    if (parsed.root == nullptr && debugTool) continue;
#endif
    ASSERT_NE(parsed.root, nullptr) << parsed.error;
    for (const Language& language : languages) {
      SceneObject stage("Screen");
      stage.rect().sizeDelta = screen;
      SceneObject& root = parsed.root->cloneInto(stage);
      std::vector<std::pair<platform::scene::Text*, std::string>> keyed;
      root.visit([&](SceneObject& object) {
        auto* label = object.getComponent<platform::scene::Text>();
        const std::string key = KeyOf(object);
        if (label == nullptr || key.empty()) return;
        const auto text = language.texts.find(key);
        if (text == language.texts.end()) return;
        label->setText(WithCounts(text->second));
        keyed.emplace_back(label, key);
      });
      platform::layout::LayoutRebuilder::rebuildImmediate(stage);
      for (auto& [label, key] : keyed) {
        const std::string misfit = startup_test::Misfit(*label);
        EXPECT_TRUE(misfit.empty()) << language.name << ", " << file.parent_path().filename().string() << "/"
                                    << file.filename().string() << ": " << label->object().path() << " (" << key
                                    << ") \"" << label->text() << "\" " << misfit;
      }
    }
  }
}

}  // namespace
