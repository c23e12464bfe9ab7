/*
 * Parses a packed shader resource in one pass: each line is cut out, split into cells at its tabs,
 * then checked and built according to its kind. The cells are views into the caller's text, so an
 * asset copies the strings it keeps. The first bad line discards everything read before it.
 */
#include "platform/render/Shader.h"

#include <charconv>

namespace platform::render {

namespace {

std::vector<std::string_view> cutAtTabs(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    // Empty cells are kept, so a Shader line with a trailing tab has three cells and is refused.
    cells.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return cells;
}

bool readCount(std::string_view cell, int& out) {
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), out);
  // The number must fill the cell: "12x" stops at the x and fails, as does a value too large for
  // int.
  return ec == std::errc() && end == cell.data() + cell.size() && out >= 0;
}

}  // namespace

std::optional<std::vector<ShaderResourceAsset>> parseShaderResource(std::string_view text, std::string& error) {
  std::vector<ShaderResourceAsset> assets;
  std::size_t lineNumber = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t end = text.find_first_of("\r\n", pos);
    std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    ++lineNumber;
    if (end == std::string_view::npos) {
      // One past the end stops the loop, because pos equal to the size still reads an empty last
      // line.
      pos = text.size() + 1;
    } else {
      pos = end + 1;
      // A CR LF pair is one break; otherwise reported line numbers would run ahead.
      if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string_view> cells = cutAtTabs(line);
    const std::string where = "line " + std::to_string(lineNumber);
    if (cells.size() < 2 || cells[0].empty() || cells[1].empty()) {
      error = where + " needs a kind and a name";
      return std::nullopt;
    }
    ShaderResourceAsset asset{std::string(cells[0]), std::string(cells[1]), nullptr, nullptr};
    if (cells[0] == "Shader") {
      if (cells.size() != 2) {
        error = where + ": a shader has a kind and a name only";
        return std::nullopt;
      }
      asset.shader = std::make_shared<Shader>(asset.name);
    } else if (cells[0] == "ShaderVariantCollection") {
      int shaders = 0;
      int variants = 0;
      if (cells.size() != 4 || !readCount(cells[2], shaders) || !readCount(cells[3], variants)) {
        error = where + ": a variant collection needs its shader count and variant count";
        return std::nullopt;
      }
      asset.variants = std::make_shared<ShaderVariantCollection>(asset.name, shaders, variants);
    }
    assets.push_back(std::move(asset));
  }
  return assets;
}

}  // namespace platform::render
