// Texts that show a count: a dictionary key may have a singular form beside it, "<key>.One",
// which stands when the count is 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Quorvel {

class CountedText {
 public:
  // The singular form's key when the count is 1 and the dictionary has one, else the key itself.
  static std::string Key(std::string_view key, std::int64_t count);
};

}  // namespace Quorvel
