// The test-chat walk over the whole sample library in the assembled reader against the local
// server: every chapter, opened as its loading leaves it, starts in test-chat mode, shows every
// row of its story table in table order with all durations cut to zero (0.2 s apart) and ends the
// mode after its last row; the graph walk of each chapter reaches its rows from the first one.
#include "reading/LibraryWorld.h"

#include "story/BookDataComponent.h"
#include "story/ChatUtility.h"

#include "platform/core/Application.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/UI.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using library_test::LibraryWorld;
using library_test::Reading;
using Quorvel::GameEntry;

struct Walk {
  std::vector<int> shown;  // rows the walk showed, in order
  std::vector<int> rows;   // the chapter's table, in table order
  bool ended = false;      // the mode was switched off after the last row
  std::vector<int> graph;  // the rows the graph walk reached from the first one
};

std::vector<int> TableRows(int bookId, int chapterId) {
  const std::string name = Quorvel::ChatUtility::GetChatDataTableName(chapterId);
  std::string path = Quorvel::ChatUtility::GetBookPersistentPath(bookId, name, false);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) path = Quorvel::ChatUtility::GetBookPersistentPath(bookId, name, true);
  std::vector<int> ids;
  if (const auto* table = GameEntry::DataTable()->getDataTable<Quorvel::DRChat>(path))
    for (const Quorvel::DRChat* row : table->getAllDataRows()) ids.push_back(row->Id());
  return ids;
}

TEST(TestChatWalk, EveryChapterOfTheSampleLibraryShowsEveryRowInTableOrderToItsEnd) {
  startup_test::ReaderHarness::Settings settings;
  settings.FrameSeconds = 0.26;  // one row of the walk per frame
  LibraryWorld world(settings);
  ASSERT_TRUE(world.StartAtHome()) << world.harness.LogText();

  // What the walk shows, read once a frame.
  std::map<int, Walk> walks;
  bool walking = false;
  int chapter = 0;
  platform::MainLoop& loop = platform::Application::current()->loop();
  const int sampler = loop.addUpdater(platform::frame_order::kDefault, [&](const platform::FrameTime&) {
    Quorvel::Chat* chat = world.Controller();
    Quorvel::BookDataComponent* book = GameEntry::BookData();
    const bool now = chat != nullptr && chat->IsTestChatWalk();
    if (now && !walking) {
      chapter = book->CurrentChapterId();
      walks[chapter].rows = TableRows(book->CurrentStoryId(), chapter);
      book->GetChapterChat(book->CurrentStoryId(), chapter);
      walks[chapter].graph = book->ChatIdsWalked();
    }
    if (now) {
      std::vector<int>& shown = walks[chapter].shown;
      const int id = book->CurrentChatId();
      if (shown.empty() || shown.back() != id) shown.push_back(id);
    }
    if (!now && walking) walks[chapter].ended = !book->TestChat;
    walking = now;
  });
  // The sampler goes before what it reads, also when an assertion ends the test early.
  struct Unhook {
    platform::MainLoop& loop;
    int handle;
    ~Unhook() { loop.remove(handle); }
  } unhook{loop, sampler};
  const auto state = [&](int chapterId) {
    Quorvel::Chat* chat = world.Controller();
    const Walk& walk = walks[chapterId];
    std::string rows;
    for (int id : walk.shown) rows += std::to_string(id) + " ";
    return "walking " + std::to_string(chat != nullptr && chat->IsTestChatWalk()) + ", shown " + rows + "of " +
           std::to_string(walk.rows.size()) + ", step shown " + std::to_string(world.StepShown()) + ", current " +
           std::to_string(world.CurrentChatId());
  };

  const std::vector<int> chapters = {1001, 1002, 1003, 1004, 1005, 2001, 2002, 2003, 2004, 3001, 3002, 3003};
  for (int bookId : {1, 2, 3}) world.InstallBook(bookId);
  for (int chapterId : chapters) {
    SCOPED_TRACE("chapter " + std::to_string(chapterId));
    // The mode on before reading starts; the chapter opened as its loading leaves it.
    GameEntry::BookData()->InitTestChat();
    ASSERT_TRUE(world.EnterChapter(chapterId / 1000, chapterId, 0, chapterId / 1000 == 3)) << state(chapterId) << world.harness.LogText();
    ASSERT_TRUE(world.harness.RunUntil([&] { return walks[chapterId].ended; }, 20000, 120.0)) << state(chapterId);
    ASSERT_TRUE(world.LeaveToHome()) << world.harness.LogText();
  }

  ASSERT_EQ(walks.size(), chapters.size());
  for (int chapterId : chapters) {
    SCOPED_TRACE("chapter " + std::to_string(chapterId));
    const Walk& walk = walks[chapterId];
    ASSERT_FALSE(walk.rows.empty());
    EXPECT_EQ(walk.shown, walk.rows) << "every row once, in table order";
    EXPECT_TRUE(walk.ended);
    // The graph walk starts at the first row, reaches only rows of the chapter, each once.
    ASSERT_FALSE(walk.graph.empty());
    EXPECT_EQ(walk.graph.front(), walk.rows.front());
    const std::set<int> rows(walk.rows.begin(), walk.rows.end());
    EXPECT_EQ(std::set<int>(walk.graph.begin(), walk.graph.end()).size(), walk.graph.size());
    for (int id : walk.graph) EXPECT_TRUE(rows.count(id)) << id;
  }
}

}  // namespace
