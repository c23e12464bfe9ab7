// The four story tables of a chapter package (chat steps, choice options, roles, costumes), in
// their text form and their binary row form: any input makes a whole table or none and any row
// reads or is refused, never a crash or a hang.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/DataTable.h"
#include "story/StoryRows.h"
#include "support/FuzzSupport.h"

namespace {

template <class Row>
void table(const std::string_view text) {
  platform::DataTableComponent tables;
  const auto* made = tables.createDataTable<Row>("Fuzz", "", text);
  if (made == nullptr) return;
  for (const Row* row : made->getAllDataRows()) {
    if (made->getDataRow(row->Id()) != row) std::abort();
  }
}

template <class Row>
void binary(const std::uint8_t* data, std::size_t size, const std::vector<std::string>& strings) {
  Row row;
  try {
    (void)row.ParseBinaryRow(std::span<const std::uint8_t>(data, size), strings);
  } catch (const std::exception&) {
    // refused: the table's load fails with this error
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::quietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzzsupport::text(data, size);
  table<Quorvel::DRChat>(text);
  table<Quorvel::DRSelect>(text);
  table<Quorvel::DRRole>(text);
  table<Quorvel::DRRoleCostume>(text);
  // The binary form: a string list of a few entries, the row as the rest of the bytes.
  const std::vector<std::string> strings = {"", "a#b", "2003#57", "body_2", "null", "[playername]"};
  binary<Quorvel::DRChat>(data, size, strings);
  binary<Quorvel::DRSelect>(data, size, strings);
  binary<Quorvel::DRRole>(data, size, strings);
  binary<Quorvel::DRRoleCostume>(data, size, strings);
  return 0;
}
