// The whole sample library read by the forced automatic reader in the assembled reader against
// the local server: from the home screen every book's details page, every chapter entered by
// the entry rules (free, tickets, diamonds), read to its end with texts and animations shown at
// once, the pages after it passed and the next chapter entered from its page, up to each
// book's finished page. No step may stall the reader; every form that opened is recorded.
#include "LibraryWorld.h"

#include "assets/SingleAssetLoaderComponent.h"
#include "reading/RoleAppearanceManager.h"
#include "startup/ProcedureMain.h"

#include "platform/framework/UI.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

using library_test::LibraryWorld;
using library_test::Reading;

// The chapters of the sample library and their rows as the sources list them: each chapter's
// last row, whether it holds options, and the chat types it uses.
struct SourceChapter {
  int chapterId = 0;
  int lastRow = 0;
  bool hasOptions = false;
  std::set<std::string> types;
};

std::vector<SourceChapter> SourceChapters() {
  std::vector<SourceChapter> all;
  const std::filesystem::path books = startup_test::sourceDir() / "content" / "books";
  for (int book = 1; book <= 3; ++book)
    for (int n = 1; std::filesystem::exists(books / std::to_string(book) / ("chapter" + std::to_string(n) + ".story")); ++n) {
      SourceChapter chapter{book * 1000 + n, 0, false, {}};
      std::ifstream in(books / std::to_string(book) / ("chapter" + std::to_string(n) + ".story"));
      for (std::string line; std::getline(in, line);) {
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])) != 0) {
          std::istringstream cells(line);
          int id = 0;
          std::string type;
          cells >> id >> type;
          chapter.lastRow = std::max(chapter.lastRow, id);
          chapter.types.insert(type);
        } else if (line.rfind("option ", 0) == 0) {
          chapter.hasOptions = true;
        }
      }
      all.push_back(chapter);
    }
  return all;
}

// The form that shows a chat type of the sources, in a chat story and in a text-chat story
// (empty: the step is passed over in that mode).
std::string FormOf(const std::string& type, bool textChat) {
  static const std::map<std::string, std::string> chat = {
      {"DialogueScenes", "DialogueScenesForm"},   {"AsideScenes", "DialogueScenesForm"},
      {"CreateName", "CreateNameForm"},           {"DisplayDialogue", "DisplayDialogueForm"},
      {"TextTransition", "TextTransitionsForm"},  {"HintDialog", "HintDialogForm"},
      {"AppearanceChoice", "AppearanceChoiceForm"}, {"AppearanceConfirm", "AppearanceConfirmForm"},
      {"AuthorIntroduction", "AuthorIntroductionForm"}, {"ChapterIntroduction", "ChapterIntroductionForm"},
      {"NodeDialogue", "NodeDialogueForm"},       {"EmailDialogue", "EmailDialogueForm"},
      {"TelephoneDialogue", "TelephoneDialogueForm"}, {"ChatNullState", "ChatNullStateForm"},
      {"LiveDialogue", "LiveDialogueForm"},       {"VideoDialogue", "VideoDialogueForm"},
      {"VideoCallDialogue", "VideoCallDialogueForm"}};
  static const std::map<std::string, std::string> text = {
      {"TextChatDialogue", "TextChatDialogueScenesForm"}, {"AsideScenes", "TextChatDialogueScenesForm"},
      {"TextChatAppearanceChoice", "TextChatAppearanceChoiceForm"}, {"DisplayDialogue", ""},
      {"ChapterIntroduction", "ChapterIntroductionForm"}, {"HintDialog", "HintDialogForm"}};
  const auto& table = textChat ? text : chat;
  const auto found = table.find(type);
  return found != table.end() ? found->second : "unknown type " + type;
}

// The resident memory of this process, in bytes (0 when it cannot be read).
std::int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
}

// What the reader holds each time it has left a chapter.
struct LeftChapter {
  std::size_t cachedBundles = 0;  // bundles the single-asset loader keeps
  std::int64_t residentBytes = 0;
  std::size_t composedPortraits = 0;  // portraits of closed forms still holding their picture
};

// The portraits of the closed forms the UI keeps for reuse that still hold a composed picture.
std::size_t ComposedPortraitsOfClosedForms() {
  platform::UIComponent* ui = Quorvel::GameEntry::UI();
  platform::scene::SceneObject* root = ui != nullptr ? ui->root() : nullptr;
  platform::scene::SceneObject* pool = root != nullptr ? root->find("UI Instance Pool", platform::scene::mayMiss) : nullptr;
  if (pool == nullptr) return 0;
  std::size_t composed = 0;
  for (const Quorvel::RoleAppearanceManager* portrait : pool->getComponentsInChildren<Quorvel::RoleAppearanceManager>(true))
    if (portrait->Composed() != nullptr) ++composed;
  return composed;
}

TEST(LibraryAutoRead, TheAutomaticReaderFinishesEveryBookOfTheSampleLibraryWithoutAStall) {
  startup_test::ReaderHarness::Settings settings;
  settings.FrameSeconds = 0.26;  // two frames for each half-second tap of the automatic reader
  LibraryWorld world(settings);
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  world.FollowForms();
  // Each time reading leaves a chapter (for the next one or for home), what is still held.
  std::vector<LeftChapter> left;
  world.harness.Reader().ProcedureChanged().add([&](const platform::Procedure* from, const platform::Procedure*) {
    if (dynamic_cast<const Quorvel::ProcedureMain*>(from) == nullptr) return;
    Quorvel::SingleAssetLoaderComponent* assets = Quorvel::GameEntry::SingleAssetLoader();
    left.push_back({assets != nullptr ? assets->CachedCount() : 0, ResidentBytes(), ComposedPortraitsOfClosedForms()});
  });
  world.SetServerBalances(50, 10);  // the priced chapters take 7 tickets and 5 diamonds
  const server::store::Player start = world.ServerPlayer();

  for (int book : {1, 2, 3}) ASSERT_TRUE(world.ReadBook(book, Reading::Automatic)) << world.harness.LogText();
  world.Settle();

  // Every chapter, in order, read to its last row through the form of each of its chat types.
  const std::vector<SourceChapter> source = SourceChapters();
  ASSERT_EQ(world.chapters.size(), source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    const library_test::ChapterRead& read = world.chapters[i];
    const int chapter = source[i].chapterId;
    const int book = chapter / 1000;
    const bool last = i + 1 == source.size() || source[i + 1].chapterId / 1000 != book;
    SCOPED_TRACE("chapter " + std::to_string(chapter));
    EXPECT_EQ(read.chapterId, chapter);
    ASSERT_FALSE(read.steps.empty());
    EXPECT_EQ(read.steps.front() % 1000, 1) << "from its first row";
    EXPECT_EQ(read.steps.back(), source[i].lastRow) << "to its last row";
    std::set<std::string> expected;
    for (const std::string& type : source[i].types)
      if (const std::string form = FormOf(type, book == 3); !form.empty()) expected.insert(form);
    EXPECT_EQ(read.forms, expected);
    // Each choice the reader passed is on the server, none lost on the way.
    EXPECT_EQ(source[i].hasOptions, read.choiceSteps > 0);
    EXPECT_EQ(world.ServerChoices(book, chapter).size(), static_cast<std::size_t>(read.choiceSteps));
    // The pages after it: the reward of a first finish, then the way on.
    ASSERT_FALSE(read.endPages.empty());
    EXPECT_EQ(read.endPages.front(), "ChapterEndForm");
    EXPECT_EQ(read.endPages.back(), last ? "BookFinishedRecommendForm" : "NextChapterForm");
  }
  EXPECT_EQ(world.finishedBooks, (std::vector<std::pair<int, int>>{{1, 6}, {2, 6}, {3, 6}}));

  // Memory stays flat over the chapters: nothing of a chapter left stays in the bundle cache or
  // in the portraits of the closed forms kept for reuse, and the resident size after the last
  // chapter is within a margin of that after the second (the first chapter also fills the
  // caches of the forms). The sanitizers keep freed memory
  // in quarantine, so the resident size is only compared in a plain build.
  ASSERT_GE(left.size(), 10U) << "ten chapters in a row";
  std::string series;
  for (std::size_t i = 0; i < left.size(); ++i) {
    EXPECT_EQ(left[i].cachedBundles, 0U) << "bundles kept after leaving chapter " << i + 1;
    EXPECT_EQ(left[i].composedPortraits, 0U) << "portraits kept by closed forms after leaving chapter " << i + 1;
    series += (series.empty() ? "" : " ") + std::to_string(left[i].residentBytes / (1024 * 1024));
  }
  RecordProperty("resident_mib_after_each_chapter", series);
  std::cout << "resident MiB after each chapter left: " << series << "\n";
#if !defined(__SANITIZE_ADDRESS__)
  const std::int64_t second = left[1].residentBytes;
  const std::int64_t highest = std::max_element(left.begin() + 1, left.end(), [](const LeftChapter& a, const LeftChapter& b) {
                                 return a.residentBytes < b.residentBytes;
                               })->residentBytes;
  EXPECT_LT(highest - second, std::int64_t{48} * 1024 * 1024) << "resident MiB after each chapter: " << series;
#endif
  EXPECT_EQ(world.harness.LogText().find("is not configured"), std::string::npos) << "no step passed over unshown";
  EXPECT_EQ(world.harness.LogText().find("Resource non-existence"), std::string::npos) << "every picture a step names is there";

  // The server kept each book's last chapter and charged each priced chapter once.
  EXPECT_EQ(world.ServerProgress(1)->chapterId, 1005);
  EXPECT_EQ(world.ServerProgress(2)->chapterId, 2004);
  EXPECT_EQ(world.ServerProgress(3)->chapterId, 3003);
  const server::store::Player end = world.ServerPlayer();
  EXPECT_EQ(end.tickets, start.tickets - 7);
  EXPECT_EQ(end.diamonds, start.diamonds - 5);
  EXPECT_EQ(end.stars, start.stars + 5 * static_cast<std::int64_t>(source.size())) << "the stars of each first finish";

  // The record of every form the reader opened, in order of first opening.
  std::string opened;
  for (const std::string& form : world.formsInOrder) opened += (opened.empty() ? "" : " ") + form;
  RecordProperty("forms", opened);
  std::cout << "forms opened: " << opened << "\n";
  for (const char* form : {"ChapterDescForm", "LoadChapterDataForm", "GameMenuForm", "ChapterEndForm", "NextChapterForm",
                           "BookFinishedRecommendForm", "RaiseForm"})
    EXPECT_TRUE(world.seenForms.count(form) == 1) << form;
}

}  // namespace
