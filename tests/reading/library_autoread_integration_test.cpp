// The whole sample library read by the forced automatic reader in the assembled reader against
// the local server: from the home screen every book's details page, every chapter entered by
// the entry rules (free, tickets, diamonds), read to its end with texts and animations shown at
// once, the pages after it passed and the next chapter entered from its page, up to each
// book's finished page. No step may stall the reader; every form that opened is recorded.
#include "LibraryWorld.h"

#include <gtest/gtest.h>

#include <fstream>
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

TEST(LibraryAutoRead, TheAutomaticReaderFinishesEveryBookOfTheSampleLibraryWithoutAStall) {
  startup_test::ReaderHarness::Settings settings;
  settings.FrameSeconds = 0.26;  // two frames for each half-second tap of the automatic reader
  LibraryWorld world(settings);
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();
  world.FollowForms();
  world.SetServerBalances(50, 10);  // the priced chapters take 7 tickets and 5 diamonds
  const server::store::Player start = world.ServerPlayer();

  for (int book : {1, 2, 3}) ASSERT_TRUE(world.ReadBook(book, Reading::Automatic)) << world.harness.LogText();

  const std::vector<SourceChapter> source = SourceChapters();
  ASSERT_EQ(world.chapters.size(), source.size());
  std::set<std::string> forms;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const library_test::ChapterRead& read = world.chapters[i];
    EXPECT_EQ(read.chapterId, source[i].chapterId);
    ASSERT_FALSE(read.steps.empty()) << read.chapterId;
    EXPECT_EQ(read.steps.back() % 1000, source[i].lastRow % 1000) << "chapter " << read.chapterId << " read to its last row";
    forms.insert(read.forms.begin(), read.forms.end());
    std::cout << read.chapterId << ": " << read.steps.size() << " steps;";
    for (const auto& f : read.forms) std::cout << " " << f;
    std::cout << " | pages:";
    for (const auto& p : read.endPages) std::cout << " " << p;
    std::cout << "\n";
  }
  for (const auto& f : world.formsInOrder) std::cout << f << " ";
  std::cout << "\n";
  const server::store::Player end = world.ServerPlayer();
  std::cout << "diamonds " << start.diamonds << " -> " << end.diamonds << " tickets " << start.tickets << " -> "
            << end.tickets << " stars " << start.stars << " -> " << end.stars << "\n";
  std::istringstream log(world.harness.LogText());
  for (std::string line; std::getline(log, line);)
    if (line.find("rror") != std::string::npos || line.find("arn") != std::string::npos) std::cout << "LOG " << line.substr(0, 250) << "\n";
}

}  // namespace
