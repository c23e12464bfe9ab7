/*
 * Checks how platform::DataTableComponent turns tab-separated text into tables of typed rows,
 * found by row class and table name. The component cuts the text into lines, and a row class
 * defined here parses a line and supplies its id. One bad row or repeated id drops the whole
 * table. Tables can also come from assets: loads are requested, resources.update() completes them,
 * and an event reports the outcome.
 */
#include "FrameworkTestSupport.h"

#include "platform/core/Log.h"
#include "platform/framework/DataTable.h"

#include <gtest/gtest.h>

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::DataTableComponent;
using platform::GameEventArgs;
using platform::LoadDataTableFailureEventArgs;
using platform::LoadDataTableSuccessEventArgs;

// A row: cell 0 unused, cell 1 the id, cell 2 a remark, then Name and Count.
class DRSample : public platform::DataRowBase {
 public:
  int Id() const override { return m_id; }
  // Reports a bad row by throwing, and the exception's text ends up behind "line N is malformed:"
  // in the log. Fewer than five cells are refused, while extra cells at the end are ignored.
  bool ParseDataRow(std::string_view row, const platform::UserData&) override {
    const auto cells = platform::splitDataRow(row);
    if (cells.size() < 5) throw std::invalid_argument("a row needs 5 cells, it has " + std::to_string(cells.size()));
    m_id = number(cells[1]);
    name = std::string(cells[3]);
    count = number(cells[4]);
    return true;
  }
  std::string name;
  int count = 0;

 private:
  static int number(std::string_view cell) {
    int value = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // Both checks are needed: from_chars stops without an error at the first character that does
    // not fit, so "12a" would otherwise pass as 12. An empty or overflowing cell fails through the
    // error code.
    if (ec != std::errc() || end != cell.data() + cell.size()) throw std::invalid_argument("'" + std::string(cell) + "' is not a number");
    return value;
  }
  int m_id = 0;
};

// A row class that refuses rows by answering false.
class DRPicky : public platform::DataRowBase {
 public:
  int Id() const override { return m_id; }
  bool ParseDataRow(std::string_view row, const platform::UserData&) override {
    const auto cells = platform::splitDataRow(row);
    // A refusal without an exception carries no reason, so the log message ends after "is
    // malformed.".
    if (cells.size() != 2) return false;
    m_id = cells[1] == "one" ? 1 : 2;
    return true;
  }

 private:
  int m_id = 0;
};

TEST(DataTableTest, RowCellsAreCutAtTabsAndTrimmedOfQuotes) {
  // The leading tab makes an empty first cell, giving six in all. Doubled quotes around a cell are
  // all trimmed, but spaces are kept, as they may be part of the value.
  const auto cells = platform::splitDataRow("\t\"1\"\t\t\"\"quoted\"\"\t  spaced  \t\"\"");
  ASSERT_EQ(cells.size(), 6U);
  EXPECT_EQ(cells[0], "");
  EXPECT_EQ(cells[1], "1");
  EXPECT_EQ(cells[2], "");
  EXPECT_EQ(cells[3], "quoted");
  EXPECT_EQ(cells[4], "  spaced  ");
  EXPECT_EQ(cells[5], "");
  // An empty line still counts as one empty cell.
  EXPECT_EQ(platform::splitDataRow("").size(), 1U);
}

TEST(DataTableTest, ATableSkipsCommentLinesAndKeepsRowsById) {
  DataTableComponent tables;
  // The line ends are mixed and the last row has none. Two comment lines and a blank one are
  // skipped, which leaves the rows 5, 2 and 9.
  const std::string text = "#\tSample\n#\tId\t\tName\tCount\r\n\t5\t\t\"Five\"\t50\r\n\n\t2\tremark\tTwo\t20\r\t9\t\tNine\t90";
  auto* table = tables.createDataTable<DRSample>("Sample", "", text);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->count(), 3U);
  EXPECT_EQ(table->fullName(), "Sample");
  ASSERT_NE(table->getDataRow(5), nullptr);
  EXPECT_EQ(table->getDataRow(5)->name, "Five");
  EXPECT_EQ(table->getDataRow(2)->count, 20);
  EXPECT_EQ(table->getDataRow(3), nullptr);
  std::vector<int> order;
  for (const DRSample* row : table->getAllDataRows()) order.push_back(row->Id());
  EXPECT_EQ((std::vector<int>{5, 2, 9}), order) << "rows keep the order of the text";
  // Ids are compared here, not positions: 2 is the middle row of the text and 5 the first.
  EXPECT_EQ(table->minIdDataRow()->Id(), 2);
  EXPECT_EQ(table->maxIdDataRow()->Id(), 9);
  // Rows 5 (count 50) and 9 (count 90) both match; the first in text order is returned.
  EXPECT_EQ(table->getDataRow([](const DRSample& r) { return r.count > 30; })->Id(), 5);
  EXPECT_EQ(table->getDataRows([](const DRSample& r) { return r.count >= 20; }).size(), 3U);
  EXPECT_EQ(tables.getDataTable<DRSample>(), table);
  EXPECT_TRUE(tables.hasDataTable<DRSample>());
  EXPECT_FALSE(tables.hasDataTable<DRSample>("Other"));

  // One row class can serve several tables by name.
  auto* other = tables.createDataTable<DRSample>("Sample_Other", "Other", "\t1\t\tOne\t1\n");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(tables.getDataTable<DRSample>("Other"), other);
  EXPECT_EQ(tables.dataTableCount(), 2U);
  platform::log::Capture capture;
  platform::log::setConsoleEnabled(false);
  // A taken name gives null and a log line rather than replacing the table.
  EXPECT_EQ(tables.createDataTable<DRSample>("Sample", "", "\t1\t\tOne\t1\n"), nullptr) << "the name is taken";
  platform::log::setConsoleEnabled(true);
  EXPECT_TRUE(capture.contains("Data table 'Sample' is already exist."));
  EXPECT_TRUE(tables.destroyDataTable<DRSample>("Other"));
  EXPECT_FALSE(tables.hasDataTable<DRSample>("Other"));
}

TEST(DataTableTest, ManyRowsInAnyOrderAreFoundByIdAndKeepTheirPlace) {
  // Ids ascending, descending and scattered; lines ending at "\r" alone, so that the rows are made
  // in several blocks rather than one sized from the count of lines.
  std::vector<int> ids;
  // Gives 10 to 400 going up, 405 down to 15, and then 1000 to 1039 scattered. 17 and 40 share no
  // factor, so (i * 17) % 40 hits each of the 40 values once and no id repeats: 1000, 1017, 1034,
  // 1011 and so on.
  for (int i = 1; i <= 40; ++i) ids.push_back(i * 10);
  for (int i = 40; i >= 1; --i) ids.push_back(i * 10 + 5);
  for (int i = 0; i < 40; ++i) ids.push_back(1000 + (i * 17) % 40);
  std::string text;
  for (const int id : ids) text += "\t" + std::to_string(id) + "\t\tRow" + std::to_string(id) + "\t" + std::to_string(id * 2) + "\r";
  DataTableComponent tables;
  auto* table = tables.createDataTable<DRSample>("Sample", "", text);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->count(), ids.size());
  const std::vector<const DRSample*> rows = table->getAllDataRows();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const DRSample* row = table->getDataRow(ids[i]);
    ASSERT_NE(row, nullptr) << ids[i];
    // Compares addresses, not contents: the lookup by id and the ordered list must lead to the
    // same row object.
    EXPECT_EQ(row, rows[i]) << "rows keep the order of the text";
    EXPECT_EQ(row->name, "Row" + std::to_string(ids[i]));
    EXPECT_EQ(row->count, ids[i] * 2);
  }
  // The gaps sit at the edges: 0 below all ids, 11 between 10 and 15, 999 and 1040 right beside
  // the scattered block, and 5000 above everything.
  for (const int missing : {0, 11, 999, 1040, 5000}) EXPECT_EQ(table->getDataRow(missing), nullptr) << missing;
  EXPECT_EQ(table->minIdDataRow()->Id(), 10);
  EXPECT_EQ(table->maxIdDataRow()->Id(), 1039);
}

TEST(DataTableTest, AMalformedRowOrARepeatedIdFailsTheWholeTable) {
  platform::log::setConsoleEnabled(false);
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"#\theader\n\t1\t\tA\t1\n\t2\t\tB\tlots\n\t3\t\tC\t3\n", "line 3 is malformed: 'lots' is not a number"},
      {"\t1\t\tA\t1\n\t2\t\tB\n", "line 2 is malformed: a row needs 5 cells, it has 4"},
      {"\t1\t\tA\t1\n\t1\t\tAgain\t2\n", "Already exist '1' in data table 'Sample'."},
      {"\t5\t\tA\t1\n\t2\t\tB\t2\n\t5\t\tAgain\t3\n", "Already exist '5' in data table 'Sample'."},
      {"   \n", "line 1 is malformed"},
  };
  for (const Case& c : cases) {
    // A new component for each case, so that no table from the case before can answer.
    DataTableComponent tables;
    platform::log::Capture capture;
    EXPECT_EQ(tables.createDataTable<DRSample>("Sample", "", c.text), nullptr) << c.text;
    EXPECT_TRUE(capture.contains(c.expected)) << c.text << " -> " << capture.text();
    EXPECT_FALSE(tables.hasDataTable<DRSample>()) << "nothing of a failed table is kept";
  }
  DataTableComponent tables;
  platform::log::Capture capture;
  EXPECT_EQ(tables.createDataTable<DRPicky>("Picky", "", "\tone\n\ttwo\tthree\n"), nullptr);
  EXPECT_TRUE(capture.contains("line 2 is malformed."));
  platform::log::setConsoleEnabled(true);
}

TEST(DataTableTest, TablesLoadFromAssetsWithEvents) {
  platform::log::setConsoleEnabled(false);
  platform::EventComponent events;
  platform::ResourceComponent resources;
  resources.setPackagePath(fwtest::fixturePackage());
  DataTableComponent tables;
  tables.setResourceComponent(&resources);
  tables.setEventComponent(&events);
  std::vector<std::string> heard;
  // The handlers cast without a check and rely on being subscribed under the matching event id
  // below.
  platform::EventHandler onSuccess([&](void*, const GameEventArgs& e) {
    const auto& s = static_cast<const LoadDataTableSuccessEventArgs&>(e);
    heard.push_back("ok " + s.dataTableName + " " + s.dataTableAssetName + " " + fwtest::userText(s.userData));
  });
  platform::EventHandler onFailure([&](void*, const GameEventArgs& e) {
    const auto& s = static_cast<const LoadDataTableFailureEventArgs&>(e);
    heard.push_back("failed " + s.dataTableName + ": " + s.errorMessage);
  });
  events.Subscribe(LoadDataTableSuccessEventArgs::EventId, onSuccess);
  events.Subscribe(LoadDataTableFailureEventArgs::EventId, onFailure);

  // Four requests under different names: one good table, one with a bad row, one with a repeated
  // id and one whose asset does not exist.
  tables.loadDataTable<DRSample>("Sample", "", "Assets/GameMain/DataTables/Sample.txt", 100, std::string("me"));
  tables.loadDataTable<DRSample>("Sample_Bad", "Bad", "Assets/GameMain/DataTables/BadRow.txt");
  tables.loadDataTable<DRSample>("Sample_Dup", "Dup", "Assets/GameMain/DataTables/DupId.txt");
  tables.loadDataTable<DRSample>("Sample_None", "None", "Assets/GameMain/DataTables/None.txt");
  // The calls only queue work. Until the update below runs, all four are pending and no table can
  // be found, so code that needs a table has to wait for its success event.
  EXPECT_EQ(tables.loadingCount(), 4U);
  EXPECT_FALSE(tables.hasDataTable<DRSample>());
  resources.update(0, 0);
  // A failed load leaves the count too, so zero means that all are settled, not that all
  // succeeded.
  EXPECT_EQ(tables.loadingCount(), 0U);
  ASSERT_EQ(heard.size(), 4U);
  EXPECT_EQ(heard[0], "ok Sample Assets/GameMain/DataTables/Sample.txt me");
  // The parse error is wrapped in a message naming the table, so that a listener can tell which
  // load failed.
  EXPECT_NE(heard[1].find("failed Sample_Bad: Can not parse data table 'Sample_Bad': line 3 is malformed"),
            std::string::npos)
      << heard[1];
  EXPECT_NE(heard[2].find("Already exist '1' in data table 'Sample_Dup'."), std::string::npos) << heard[2];
  EXPECT_NE(heard[3].find("does not exist in the package"), std::string::npos) << heard[3];

  // The failures beside it do not touch the good table.
  const auto* table = tables.getDataTable<DRSample>();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->count(), 3U);
  EXPECT_EQ(table->getDataRow(1)->name, "Alpha");
  EXPECT_EQ(table->getDataRow(3)->count, 30);
  EXPECT_FALSE(tables.hasDataTable<DRSample>("Bad"));
  EXPECT_FALSE(tables.hasDataTable<DRSample>("Dup"));

  platform::log::Capture capture;
  // A missing name is refused at once with a log line, before any asset is read.
  tables.loadDataTable<DRSample>("", "", "Assets/GameMain/DataTables/Sample.txt");
  EXPECT_TRUE(capture.contains("Data table name is invalid."));
  platform::log::setConsoleEnabled(true);
}

}  // namespace
