// Text that came from outside (a name read from an archive, a parser's complaint about a damaged
// file) as a log line may carry it: printable ASCII stays, every other byte is written as \xNN,
// and it is cut after maxLength bytes, so the log never copies the raw bytes of a damaged file.
//
//   log::error("cannot read the map: " + log::printable(error.what()));
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::log {

std::string printable(std::string_view text, std::size_t maxLength = 160);

}  // namespace platform::log
