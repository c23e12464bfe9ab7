// Rich-text font assets of the package: a small text that names the face the font's glyphs come
// from. One "key=value" entry per line; empty lines and lines that begin with '#' are skipped.
//
//   face=system     the system font (the fixed-metric font where none is installed)
//   face=fixed      the fixed-metric font
#pragma once

#include "platform/text/Font.h"

#include <string>
#include <string_view>

namespace platform::text {

// The font of an asset's text; none, with the reason in error, for an unknown key or face or a
// text without a face.
FontRef loadFontAsset(std::string_view text, std::string& error);

}  // namespace platform::text
