// The configuration rows read from their cells, bad rows fail their table with a clear error,
// tables are found by name, and every table the package ships reads.
#include "shell/ConfigDataRows.h"
#include "shell/DataTableExtension.h"
#include "story/ConfigExtension.h"

#include "platform/core/Log.h"
#include "platform/framework/Component.h"
#include "platform/framework/Config.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/Event.h"
#include "platform/framework/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace Quorvel;

fs::path sourceDir() {
  return fs::path(QUORVEL_TEST_SOURCE_DIR);
}

// Binary mode keeps the line ends unchanged. A file that cannot be opened gives an empty string
// and no error, so the caller has to notice that itself.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Tables made at once from text, with the log they wrote.
class RowsTest : public ::testing::Test {
 protected:
  // The tests provoke errors on purpose, so the console is switched off while the capture below
  // still receives the messages. The switch outlives the fixture, so the destructor has to turn it
  // on again.
  RowsTest() { platform::log::setConsoleEnabled(false); }
  ~RowsTest() override { platform::log::setConsoleEnabled(true); }
  template <class T>
  const platform::DataTable<T>* make(const std::string& text) {
    // The unnamed table of this row type has to go before the next one is created. A pointer from
    // a previous call for the same T is dead after this line. The result is null when the text
    // does not read.
    tables.destroyDataTable<T>();
    return tables.createDataTable<T>("Test", "", text);
  }
  platform::DataTableComponent tables;
  platform::log::Capture log;
};

// The text rows here start with a tab, so cell 0 is empty and the Id is cell 1. A remark, where
// the class has one, takes cell 2 and pushes the first column to cell 3.
TEST_F(RowsTest, ColumnsAreReadFromTheirCellsWithOrWithoutTheRemark) {
  // DRFAQ has no remark: its title is cell 2. DRAvatar has one: its picture is cell 3.
  const auto* faq = make<DRFAQ>("\t7\tFAQ.Title7\tFAQ.Desc7\n");
  ASSERT_NE(faq, nullptr);
  EXPECT_EQ(faq->getDataRow(7)->Title, "FAQ.Title7");
  EXPECT_EQ(faq->getDataRow(7)->Description, "FAQ.Desc7");

  const auto* avatar = make<DRAvatar>("\t3\tany remark at all\tavatar_03\t1\t0\n\t4\t\tavatar_04\t2\t1\n");
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->getDataRow(3)->ImgName, "avatar_03");
  EXPECT_EQ(avatar->getDataRow(4)->ImgName, "avatar_04") << "an empty remark reads the same";
  EXPECT_EQ(avatar->getDataRow(4)->Sex, 2);

  const auto* target = make<DRAchievementTarget>("\t203\t2\t50\tachievement_2_3\t1\n");
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->getDataRow(203)->GroupId, 2);
  EXPECT_EQ(target->getDataRow(203)->Target, 50);
  EXPECT_EQ(target->getDataRow(203)->Icon, "achievement_2_3");

  const auto* sound = make<DRSound>("\t1\t\tRain\t5\tTrue\t0.5\t0\t100\n");
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->getDataRow(1)->Loop);
  EXPECT_FLOAT_EQ(sound->getDataRow(1)->Volume, 0.5F);
  EXPECT_EQ(sound->getDataRow(1)->Priority, 5);
  EXPECT_FLOAT_EQ(sound->getDataRow(1)->MaxDistance, 100.0F);

  const auto* item = make<DRUIItem>("\t1001\t\tMainMenu\tAssets/GameMain/UI/UIItems/MainMenu.layout\t60\t1\t30\t2\n");
  ASSERT_NE(item, nullptr);
  const DRUIItem* menu = item->getDataRow(1001);
  EXPECT_EQ(menu->Name, "MainMenu");
  EXPECT_EQ(menu->AssetPath, "Assets/GameMain/UI/UIItems/MainMenu.layout");
  EXPECT_EQ(menu->AutoReleaseInterval, 60);
  EXPECT_EQ(menu->ExpireTime, 30);
  EXPECT_EQ(menu->Priority, 2);

  // Quotes around a cell go; a row with more cells than columns reads its columns.
  const auto* form = make<DRUIForm>("\t100\t\t\"MainForm\"\tBase\tfalse\t TRUE \textra\tcells\n");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->getDataRow(100)->AssetName, "MainForm");
  EXPECT_FALSE(form->getDataRow(100)->AllowMultiInstance);
  // Neither the case of the word nor spaces around it matter to a bool cell, so ' TRUE ' and
  // 'false' both read.
  EXPECT_TRUE(form->getDataRow(100)->PauseCoveredUIForm);
}

TEST_F(RowsTest, CountryRowsAnswerTheirLanguageColumnsByName) {
  // The leading tab and the 9 give cells 0 and 1, the language names fill cells 2 to 43, and Code
  // and Frequently follow in 44 and 45. Numbering the names makes a shifted column visible:
  // ChineseTraditional must answer name41, the last of 42.
  std::string cells = "\t9";
  for (std::size_t i = 0; i < LanguageColumnNames.size(); ++i) cells += "\tname" + std::to_string(i);
  const auto* table = make<DRCountry>(cells + "\t63\t4\n");
  ASSERT_NE(table, nullptr) << "a country row has 46 cells, Frequently in cell 45";
  const DRCountry* country = table->getDataRow(9);
  EXPECT_EQ(*country->GetProperty("ChineseSimplified"), "name0");
  EXPECT_EQ(*country->GetProperty("English"), "name1");
  EXPECT_EQ(*country->GetProperty("ChineseTraditional"), "name41");
  EXPECT_EQ(country->GetProperty("Albanian"), nullptr) << "a language without a column";
  EXPECT_EQ(country->Code, 63);
  EXPECT_EQ(country->Frequently, 4);

  // This check has to stay last: make destroys the table that country points into before it tries
  // the short row.
  EXPECT_EQ(make<DRCountry>(cells + "\t63\n"), nullptr) << "45 cells are one too few";
}

TEST_F(RowsTest, AMalformedRowFailsTheWholeTableWithAnErrorNamingTheCell) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Cell numbers in the messages count from 0 and include the empty cell before the Id. In the
  // first case the cells are '', 1, '', MainForm, Base, 1, False, so the stray 1 is cell 5. The
  // last two cases put a good row first to show that it is discarded along with the bad one.
  const Case cases[] = {
      {"\t1\t\tMainForm\tBase\t1\tFalse\n", "cell 5 '1' is not True or False"},
      {"\t1\t\tMainForm\tBase\tFalse\n", "cell 6 (bool) is missing: the row has 6 cells"},
      {"\tone\t\tMainForm\tBase\tFalse\tFalse\n", "the Id 'one' is not an integer"},
      {"\t1\n", "cell 3 (string) is missing: the row has 2 cells"},
      {"1\n", "the row has no Id cell"},
      {"\t1\t\tMainForm\tBase\tFalse\tFalse\n\t2\t\tA\tBase\tyes\tFalse\n", "line 2 is malformed"},
      {"\t1\t\tMainForm\tBase\tFalse\tFalse\n\t1\t\tOther\tBase\tFalse\tFalse\n", "Already exist '1' in data table"},
  };
  for (const Case& c : cases) {
    log.clear();
    EXPECT_EQ(make<DRUIForm>(c.text), nullptr) << c.text;
    EXPECT_TRUE(log.contains(c.error)) << c.text << "\n" << log.text();
    EXPECT_FALSE(tables.hasDataTable<DRUIForm>()) << "nothing of a failed table is kept";
  }
  // Integers: a sign and spaces are accepted; empty cells, fractions and overflow are not.
  const std::pair<std::string, bool> integers[] = {{" 42 ", true}, {"-7", true}, {"+3", true}, {"", false},
                                                   {"4.5", false}, {"2147483648", false}, {"12a", false}};
  // The largest 32-bit integer is 2147483647, so 2147483648 fails its row and is neither clamped
  // nor wrapped into another number.
  for (const auto& [cell, reads] : integers) {
    EXPECT_EQ(make<DRBagItem>("\t1\t\t" + cell + "\t24\n") != nullptr, reads) << "'" << cell << "'";
  }
  // The decimal sign is a point: 1,5 fails as a whole and is not cut to 1. The standard
  // conversions accept nan as a number, so its refusal is a rule of its own.
  const std::pair<std::string, bool> floats[] = {{"0.25", true}, {" 1 ", true}, {"-0.5", true}, {"nan", false},
                                                 {"1,5", false}, {"", false}};
  for (const auto& [cell, reads] : floats) {
    EXPECT_EQ(make<DRUISound>("\t10003\t\tClickClose\t0\t" + cell + "\n") != nullptr, reads) << "'" << cell << "'";
  }
}

// Text and binary go through the same createDataTable call, so the format is told from the bytes.
// Binary rows have no empty first cell and no remark: the Id comes first and the columns follow
// directly.
TEST_F(RowsTest, BinaryRowsReadTheSameColumnsAsTextRows) {
  platform::BinaryTableWriter writer;
  writer.add(writer.row().int32(100).string("MainForm").string("Base").boolean(false).boolean(true));
  // A negative Id is a key like any other. The 7 is written where a bool belongs and reads as
  // true, although a text cell holding a number is refused as a bool.
  writer.add(writer.row().int32(-2).string("Dialog").string("Base").byte(7).boolean(false));
  const auto* form = make<DRUIForm>(writer.bytes());
  ASSERT_NE(form, nullptr) << log.text();
  EXPECT_EQ(form->count(), 2U);
  EXPECT_EQ(form->getDataRow(100)->AssetName, "MainForm");
  EXPECT_EQ(form->getDataRow(100)->UIGroupName, "Base");
  EXPECT_FALSE(form->getDataRow(100)->AllowMultiInstance);
  EXPECT_TRUE(form->getDataRow(100)->PauseCoveredUIForm);
  EXPECT_TRUE(form->getDataRow(-2)->AllowMultiInstance) << "any byte but 0 is true";

  platform::BinaryTableWriter sounds;
  sounds.add(sounds.row().int32(7).string("Door").int32(12).boolean(true).float32(0.5F).float32(0.25F).float32(10));
  const auto* sound = make<DRSound>(sounds.bytes());
  ASSERT_NE(sound, nullptr) << log.text();
  EXPECT_EQ(sound->getDataRow(7)->AssetName, "Door");
  EXPECT_EQ(sound->getDataRow(7)->Priority, 12);
  EXPECT_TRUE(sound->getDataRow(7)->Loop);
  EXPECT_FLOAT_EQ(sound->getDataRow(7)->Volume, 0.5F);
  EXPECT_FLOAT_EQ(sound->getDataRow(7)->MaxDistance, 10.0F);

  // The classes without a remark read the same way: Id, then the columns.
  platform::BinaryTableWriter faqs;
  faqs.add(faqs.row().int32(7).string("FAQ.Title7").string("FAQ.Desc7"));
  const auto* faq = make<DRFAQ>(faqs.bytes());
  ASSERT_NE(faq, nullptr) << log.text();
  EXPECT_EQ(faq->getDataRow(7)->Title, "FAQ.Title7");
}

TEST_F(RowsTest, AMalformedBinaryTableFailsWholeWithTheReason) {
  platform::BinaryTableWriter shortRow;
  shortRow.add(shortRow.row().int32(1).string("MainForm").string("Base").boolean(false));  // one bool short
  platform::BinaryTableWriter repeated;
  repeated.add(repeated.row().int32(1).string("A").string("Base").boolean(false).boolean(false));
  repeated.add(repeated.row().int32(1).string("B").string("Base").boolean(false).boolean(false));
  // One row whose first string field points at index 9 of an empty string list.
  const std::string badIndex("QVDT\x01\x00\x01\x03\x01\x09\x00", 11);
  struct Case {
    std::string bytes;
    std::string error;
  };
  // The byte strings get an explicit length because one of them holds zero bytes, where a plain
  // literal would end. The literal before ab is split because a hex escape takes in every hex
  // digit that follows it, and a and b are such digits.
  const Case cases[] = {
      {shortRow.bytes(), "row 1 is malformed: the row ends before its byte"},
      {repeated.bytes(), "Already exist '1' in data table"},
      {badIndex, "the string index 9 is outside the table's 0 strings"},
      {std::string("QVDT\x02", 5), "its version 2 is unknown"},
      {std::string("QVDT\x01\xFF\xFF\xFF\xFF\x0F", 10), "the count of its strings is malformed"},
      {std::string("QVDT\x01\x01\x20" "ab", 8), "its strings end early"},
      {shortRow.bytes() + "x", "bytes after its last row"},
  };
  // The last case adds a byte to the table with the short row, and the error it must report is the
  // stray byte at the end, not the short row.
  for (const Case& c : cases) {
    log.clear();
    EXPECT_EQ(make<DRUIForm>(c.bytes), nullptr) << c.error;
    EXPECT_TRUE(log.contains(c.error)) << c.error << "\n" << log.text();
    EXPECT_FALSE(tables.hasDataTable<DRUIForm>());
  }
}

// The cells a row reader cuts ahead are the common cut's, cell for cell, whatever the row's
// length against the word size, its quotes or its count of cells; the cells past those cut ahead
// read on in order, and the one past the last is missing.
TEST(RowCells, TheCellsCutAheadAreTheCommonCutOfTheRow) {
  std::vector<std::string> rows = {"",         "\t",          "\t7",           "\t7\t",        "\t12345678\tabc",
                                   "\"\"\t\"\"",  "\t\"x\"\t\"\"\"\t\"", "ab\"c\"\td\"\"\te", "\t\t\t\t\t\t\t\t\t",
                                   "\t1\tCaller 1, you're on air.\t\t\t30\t0\t0"};
  // These counts lie around the 40 cells that are cut ahead: 39 stays below, 40 fills them
  // exactly, and 41 and 60 leave cells to be cut later.
  for (const int cells : {39, 40, 41, 60}) {
    std::string row;
    // Cell i is i % 11 characters long, so lengths run from 0 to 10 and pass the 8 bytes of a
    // 64-bit word. Every third cell is made of quotes alone: cell 3 is three quotes and cell 12 a
    // single one.
    for (int i = 0; i < cells; ++i) row += (i == 0 ? "" : "\t") + std::string(static_cast<std::size_t>(i % 11), i % 3 == 0 ? '"' : 'v');
    rows.push_back(row);
    // A tab at the end opens one more, empty cell, so the row of 40 becomes one of 41 and crosses
    // the limit.
    rows.push_back(row + "\t");
  }
  // A fixed seed, with the remainder taken directly and no library distribution, gives the same
  // 200 rows on every run and platform, so a failure can be repeated.
  std::mt19937 random(38);
  for (int i = 0; i < 200; ++i) {
    std::string row;
    const int length = static_cast<int>(random() % 120);
    for (int c = 0; c < length; ++c) row += "\t\tab\"1"[random() % 6];
    rows.push_back(row);
  }
  for (const std::string& row : rows) {
    const std::vector<std::string_view> expected = platform::splitDataRow(row);
    DataRowCells cells(row, DataRowCells::Layout::WithoutRemark);
    EXPECT_EQ(cells.CellCount(), expected.size()) << row;
    ASSERT_EQ(cells.CutAheadCount(), std::min<std::size_t>(expected.size(), 40)) << row;
    for (std::size_t i = 0; i < cells.CutAheadCount(); ++i) EXPECT_EQ(cells.CellAhead(i), expected[i]) << row << " cell " << i;
    // Without a remark, reading in order begins at cell 2, after the empty cell and the Id, and
    // has to pass from the cells cut ahead to the later ones without a gap. A row of one or two
    // cells has nothing to read and throws at once.
    for (std::size_t i = 2; i < expected.size(); ++i) EXPECT_EQ(cells.ReadString(), expected[i]) << row << " cell " << i;
    EXPECT_THROW(cells.ReadString(), std::runtime_error) << row;
  }
}

TEST(BinaryValues, CompositeValuesAreReadFieldByFieldAndAShortRowFails) {
  platform::BinaryTableWriter w;
  auto row = w.row();
  // The values are written one after another and the reader takes them in the same order, so the
  // reads below cannot be rearranged. Four bytes make the colour and two floats the vector; of the
  // floats 1, 2, 3, 4 the rect has 3 as its width and 4 as its height.
  row.byte(255).byte(128).byte(0).byte(255);
  row.float32(0.5F).float32(1.5F);
  row.float32(1).float32(2).float32(3).float32(4);
  row.int64(637134336000000000LL);
  w.add(row);
  std::string error;
  const std::string bytes = w.bytes();  // the image views these bytes
  const auto image = platform::readBinaryDataTable(bytes, error);
  ASSERT_TRUE(image.has_value()) << error;
  platform::BinaryRowReader reader(image->rows.at(0), image->strings);
  const auto c = BinaryReaderExtension::ReadColor32(reader);
  EXPECT_EQ(c.r, 255);
  EXPECT_EQ(c.g, 128);
  EXPECT_EQ(c.b, 0);
  const auto v = BinaryReaderExtension::ReadVector2(reader);
  EXPECT_FLOAT_EQ(v.x, 0.5F);
  EXPECT_FLOAT_EQ(v.y, 1.5F);
  const auto r = BinaryReaderExtension::ReadRect(reader);
  EXPECT_FLOAT_EQ(r.width, 3.0F);
  EXPECT_FLOAT_EQ(r.height, 4.0F);
  EXPECT_EQ(BinaryReaderExtension::ReadDateTime(reader), 637134336000000000LL);
  EXPECT_THROW(BinaryReaderExtension::ReadVector3(reader), std::runtime_error) << "nothing is left";
}

TEST(ValueCells, CompositeValuesAreReadPieceByPiece) {
  const DataTableExtension::Color32 c = DataTableExtension::ParseColor32("255,128,0,255");
  EXPECT_EQ(c.r, 255);
  EXPECT_EQ(c.g, 128);
  EXPECT_EQ(c.b, 0);
  EXPECT_EQ(c.a, 255);
  const DataTableExtension::Color32 spaced = DataTableExtension::ParseColor32("1, 2, 3, 4");
  EXPECT_EQ(spaced.a, 4);
  // A surplus piece is ignored, so the 9 is dropped, while too few pieces are refused further
  // down.
  const DataTableExtension::Vector2 v = DataTableExtension::ParseVector2("1.5,2,9");
  EXPECT_FLOAT_EQ(v.x, 1.5F);
  EXPECT_FLOAT_EQ(v.y, 2.0F);
  const DataTableExtension::Rect r = DataTableExtension::ParseRect("0,0.5,100,40");
  EXPECT_FLOAT_EQ(r.height, 40.0F);
  EXPECT_FLOAT_EQ(DataTableExtension::ParseVector3("1,2,3").z, 3.0F);
  EXPECT_FLOAT_EQ(DataTableExtension::ParseQuaternion("0,0,0,1").w, 1.0F);

  // These fail through too few pieces, a colour value above 255, a piece that is no number and an
  // empty cell. Text values throw invalid_argument, where the binary reader above throws
  // runtime_error.
  const std::vector<std::function<void()>> refused = {
      [] { DataTableExtension::ParseColor32("255,128,0"); },
      [] { DataTableExtension::ParseColor32("256,0,0,0"); },
      [] { DataTableExtension::ParseColor("1,x,0,1"); },
      [] { DataTableExtension::ParseVector4("1,2,3"); },
      [] { DataTableExtension::ParseVector2(""); },
  };
  for (const auto& parse : refused) EXPECT_THROW(parse(), std::invalid_argument);
}

// A package folder with its own table files, read through the resource component.
class LoadByNameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::setConsoleEnabled(false);
    // Random numbers in the folder name keep runs at the same time out of each other's files,
    // which matters because TearDown deletes the whole folder.
    std::random_device random;
    package = fs::temp_directory_path() / ("quorvel-story-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(package / "datatables");
    resources.setPackagePath(package);
    tables.setResourceComponent(&resources);
    tables.setEventComponent(&events);
    events.Subscribe(platform::LoadDataTableSuccessEventArgs::EventId, onSuccess);
    events.Subscribe(platform::LoadDataTableFailureEventArgs::EventId, onFailure);
  }
  void TearDown() override {
    events.Unsubscribe(platform::LoadDataTableSuccessEventArgs::EventId, onSuccess);
    events.Unsubscribe(platform::LoadDataTableFailureEventArgs::EventId, onFailure);
    std::error_code ec;
    fs::remove_all(package, ec);
    platform::log::setConsoleEnabled(true);
  }
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // a load asks for it.
  void write(const std::string& file, const std::string& text) { std::ofstream(package / "datatables" / file) << text; }
  // LoadDataTable only starts a request; the result arrives while the resource component updates.
  // A test has to pump before it looks at succeeded, failed or a table.
  void pump() {
    for (int i = 0; i < 3; ++i) resources.update(0.016, 0.016);
  }

  fs::path package;
  platform::EventComponent events;
  platform::ResourceComponent resources;
  platform::DataTableComponent tables;
  std::vector<std::string> succeeded;
  std::vector<std::string> failed;
  // This is a member because the same handler has to be given to Subscribe and later to
  // Unsubscribe. The cast relies on it being subscribed under the success id alone.
  platform::EventHandler onSuccess{[this](void*, const platform::GameEventArgs& e) {
    succeeded.push_back(static_cast<const platform::LoadDataTableSuccessEventArgs&>(e).dataTableName);
  }};
  platform::EventHandler onFailure{[this](void*, const platform::GameEventArgs& e) {
    const auto& f = static_cast<const platform::LoadDataTableFailureEventArgs&>(e);
    failed.push_back(f.dataTableName + ": " + f.errorMessage);
  }};
};

// Mood fills the unnamed DRMood table. Mood_Extra reads Mood_Extra.txt into a second DRMood table
// named Extra, and the two exist side by side.
TEST_F(LoadByNameTest, TheFirstPartNamesTheRowClassAndTheWholeNameTheFile) {
  write("Mood.txt", "\t1\t\tHappy\n");
  write("Mood_Extra.txt", "\t2\t\tSad\n");
  EXPECT_TRUE(DataTableExtension::LoadDataTable(&tables, "Mood", false, {}));
  EXPECT_TRUE(DataTableExtension::LoadDataTable(&tables, "Mood_Extra", false, {}));
  pump();
  EXPECT_EQ(succeeded, (std::vector<std::string>{"Mood", "Mood_Extra"}));
  ASSERT_NE(tables.getDataTable<DRMood>(), nullptr);
  EXPECT_EQ(tables.getDataTable<DRMood>()->getDataRow(1)->AssetName, "Happy");
  ASSERT_NE(tables.getDataTable<DRMood>("Extra"), nullptr);
  EXPECT_EQ(tables.getDataTable<DRMood>("Extra")->getDataRow(2)->AssetName, "Sad");

  platform::log::Capture log;
  // At most one underscore is accepted, so Mood_A_B is refused for its form, while Nope is well
  // formed and fails at the lookup of its row class.
  const std::pair<std::string, std::string> refused[] = {
      {"", "Data table name is invalid."},
      {"Mood_A_B", "Data table name is invalid."},
      {"Nope", "Can not get data row type with class name 'Quorvel.DRNope'."},
  };
  for (const auto& [name, warning] : refused) {
    EXPECT_FALSE(DataTableExtension::LoadDataTable(&tables, name, false, {})) << name;
    EXPECT_TRUE(log.contains(warning)) << name;
  }
  pump();
  EXPECT_EQ(succeeded.size() + failed.size(), 2U) << "a refused name loads nothing";

  // A missing file fails through the failure event.
  EXPECT_TRUE(DataTableExtension::LoadDataTable(&tables, "FAQ", false, {}));
  // The true above means only that the request was accepted; the absent file shows up after this
  // pump, in the failure handler.
  pump();
  ASSERT_EQ(failed.size(), 1U);
  EXPECT_EQ(failed[0].rfind("FAQ: ", 0), 0U);

  EXPECT_FALSE(ConfigExtension::LoadConfig(nullptr, "", false, {}));
  EXPECT_TRUE(log.contains("Config name is invalid."));
}

TEST_F(LoadByNameTest, EveryShippedTableReadsWithUniqueIds) {
  // From here the loads read the shipped assets. TearDown still deletes only the temporary folder
  // held in package.
  resources.setPackagePath(sourceDir() / "assets");
  const std::vector<std::string> names = {"Music",        "Scene",        "Sound",         "UIForm",
                                          "UISound",      "LocalizationFont", "AppAbout",  "Avatar",
                                          "Country",      "BagItem",      "GoodsItemData", "CoinItemData",
                                          "LocalizationDefaultFont", "AchievementTarget", "AchievementLevelData",
                                          "Mood",         "UIItem",       "AchievementGroup", "FAQ"};
  for (const std::string& name : names) EXPECT_TRUE(DataTableExtension::LoadDataTable(&tables, name, false, {}));
  pump();
  // Comparing with an empty list, not just its size, prints the name and reason of each table that
  // failed. The successes are compared as sets, so their order of arrival does not matter.
  EXPECT_EQ(failed, std::vector<std::string>{});
  EXPECT_EQ(std::set<std::string>(succeeded.begin(), succeeded.end()), std::set<std::string>(names.begin(), names.end()));

  // What the start-up reads of them.
  const auto* forms = tables.getDataTable<DRUIForm>();
  ASSERT_NE(forms, nullptr);
  for (int id : {1, 2, 125, 100, 105}) EXPECT_NE(forms->getDataRow(id), nullptr) << id;
  EXPECT_EQ(forms->getDataRow(100)->AssetName, "MainForm");
  EXPECT_EQ(forms->getDataRow(105)->AssetName, "LoadChapterDataForm");
  EXPECT_EQ(forms->getDataRow(125)->UIGroupName, "Loading");
  // Ids without a row are passed over, and a form with an id above 255 is not looked at.
  for (int id = 0; id < 256; ++id) {
    if (const DRUIForm* form = forms->getDataRow(id)) {
      EXPECT_TRUE(form->UIGroupName == "Base" || form->UIGroupName == "Dialog" || form->UIGroupName == "Tips" ||
                  form->UIGroupName == "Loading")
          << id << " opens in an unknown group " << form->UIGroupName;
    }
  }

  platform::ConfigComponent config;
  ASSERT_TRUE(config.parseConfig(readFile(sourceDir() / "assets" / "configs" / "DefaultConfig.txt")));
  const auto* scenes = tables.getDataTable<DRScene>();
  ASSERT_NE(scenes, nullptr);
  // A key the config lacks yields the default -1; if no scene has that id, the lookup gives null
  // and the asserts stop the test before anything is dereferenced.
  const DRScene* menu = scenes->getDataRow(config.getInt("Scene.Menu", -1));
  const DRScene* main = scenes->getDataRow(config.getInt("Scene.Main", -1));
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(menu->Id(), 1);
  EXPECT_EQ(menu->AssetName, "Menu");
  EXPECT_EQ(main->AssetName, "Main");

  // Every UI item id has its row; every font the fonts table names ships as an asset.
  const auto* items = tables.getDataTable<DRUIItem>();
  ASSERT_NE(items, nullptr);
  for (int id = 1001; id <= 1009; ++id) EXPECT_NE(items->getDataRow(id), nullptr) << id;
  tables.getDataTable<DRLocalizationFont>()->forEach([](const DRLocalizationFont& font) {
    // A font whose name ends in SDF ships as .asset, any other as .ttf. The length test leaves a
    // font called just SDF among the .ttf files.
    const bool richText = font.FontName.size() > 3 && font.FontName.ends_with("SDF");
    EXPECT_TRUE(fs::exists(sourceDir() / "assets" / "fonts" / (font.FontName + (richText ? ".asset" : ".ttf"))))
        << font.FontName;
  });
  EXPECT_NE(tables.getDataTable<DRLocalizationDefaultFont>()->getDataRow(
                [](const DRLocalizationDefaultFont& f) { return f.LanguageName == "English"; }),
            nullptr);
  // An achievement's level is its id modulo 100.
  EXPECT_NE(tables.getDataTable<DRAchievementLevelData>()->getDataRow(203 % 100), nullptr);
  // Only the presence of this file is checked; it is not among the tables loaded above.
  EXPECT_TRUE(fs::exists(sourceDir() / "assets" / "datatables" / "english_fwords.txt"));
}

}  // namespace
