// Data tables from tab-separated text (the package's tables and those a book brings): any text
// makes a whole table or none, never a crash; every row of a made table has a unique id.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "platform/framework/DataTable.h"
#include "support/FuzzSupport.h"

namespace {

// A row of the common shape: an id, then a text, an integer, a truth value and a number.
class Row : public platform::DataRowBase {
 public:
  int Id() const override { return m_id; }
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData&) override {
    const auto cells = platform::splitDataRow(dataRowString);
    if (cells.size() < 5) return false;
    if (!number(cells[0], m_id) || !number(cells[2], m_count)) return false;
    m_name = std::string(cells[1]);
    m_flag = cells[3] == "True" || cells[3] == "true";
    double value = 0.0;
    const auto [end, error] = std::from_chars(cells[4].data(), cells[4].data() + cells[4].size(), value);
    return error == std::errc() && end == cells[4].data() + cells[4].size();
  }

 private:
  static bool number(std::string_view cell, int& out) {
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), out);
    return error == std::errc() && end == cell.data() + cell.size();
  }
  int m_id = 0;
  int m_count = 0;
  std::string m_name;
  bool m_flag = false;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzsupport::text(data, size);
  (void)platform::splitDataRow(text, "\t,", "\" ");
  platform::DataTableComponent tables;
  const auto* table = tables.createDataTable<Row>("Fuzz", "", text);
  if (table == nullptr) return 0;
  std::set<int> ids;
  for (const Row* row : table->getAllDataRows()) {
    if (!ids.insert(row->Id()).second || table->getDataRow(row->Id()) != row) std::abort();
  }
  return 0;
}
