// Percent-escaping, the upper-case MD5 of a text, and the query parser of links.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quorvel {

// The parameters of a query: each key once, in order of first appearance, with the values it
// was given joined by "," in their order. Values stay percent-encoded.
using QueryParameters = std::vector<std::pair<std::string, std::string>>;

class WebUtility {
 public:
  // The UTF-8 bytes of the text, every byte but the unreserved characters (letters, digits,
  // "-", ".", "_", "~") written as "%" and two upper-case hexadecimal digits.
  static std::string EscapeString(std::string_view text);
  // Every "%" with two hexadecimal digits decoded; a "%" without them, and escapes that do not
  // decode to UTF-8, stay as they are.
  static std::string UnescapeString(std::string_view text);
  // The MD5 digest of the text's ASCII bytes (each other character hashed as "?") in 32
  // upper-case hexadecimal digits.
  static std::string CalculateMD5Hash(std::string_view input);
  // The query of an absolute URL ("scheme:..."): split at "&", each part at its first "=";
  // empty parts and pieces are dropped, a part without a value gets "". None, with an error
  // logged, for a blank text or one that is not an absolute URL.
  static std::optional<QueryParameters> ParseQueryString(std::string_view url);
};

}  // namespace Quorvel
