/*
 * Reads a font asset line by line, keeps the last face named, and only then turns it into a font.
 * The first entry that isn't a face entry ends the reading with an error.
 */
#include "platform/text/FontAsset.h"

namespace platform::text {

namespace {

std::string_view trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

FontRef loadFontAsset(std::string_view text, std::string& error) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::string_view face;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t end = text.find_first_of("\r\n", pos);
    const std::string_view line = trim(text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
    // One past the size ends the loop when no line break is left. A CRLF gives an extra empty
    // line, which is skipped.
    pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    const std::string_view key = trim(line.substr(0, equals));
    if (equals == std::string_view::npos || key != "face") {
      error = "unknown entry '" + std::string(line) + "'";
      return nullptr;
    }
    // A later entry replaces an earlier one, so just the final value is checked below.
    face = trim(line.substr(equals + 1));
  }
  if (face == "system") {
    if (FontRef system = systemFont()) return system;
    return std::make_shared<FixedMetricFont>();
  }
  if (face == "fixed") return std::make_shared<FixedMetricFont>();
  error = face.empty() ? std::string("the asset names no face") : "unknown face '" + std::string(face) + "'";
  return nullptr;
}

}  // namespace platform::text
