// File extensions the stand-in engine gives its own asset kinds inside the package.
#pragma once

#include <string_view>

namespace platform::assets {

// An object template: a form, an item or an entity laid out as data.
inline constexpr std::string_view kObjectTemplateExtension = ".layout";
// A scene description.
inline constexpr std::string_view kSceneExtension = ".scene";

}  // namespace platform::assets
