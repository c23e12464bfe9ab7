/*
 * Turns the package's atlas indexes and pictures into sprites and answers the scene's sprite and
 * texture lookups from them. A sprite path is split into an atlas name and a sprite name, the
 * atlas comes from the library's cache or is read from its index, and the sprite is then found in
 * it by name. Parsing checks an index the same way whether its picture is already decoded or
 * deferred behind a function that decodes it later. Failed reads are cached like successful ones.
 * The library in use is one process-wide pointer, which installing sets and destruction clears if
 * it still points to that library.
 */
#include "platform/render/SpriteAtlas.h"

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/framework/Resource.h"
#include "platform/render/Picture.h"
#include "platform/scene/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace platform::render {

namespace {

using nlohmann::json;

// The current library of the scene lookups; none when no library is installed.
SpriteAtlasLibrary*& installed() {
  static SpriteAtlasLibrary* library = nullptr;
  return library;
}

// Accepts ASCII letters, digits, '_', '-' and '.' only. With no separator allowed and "." and ".."
// refused, a name appended to a folder path stays one entry directly in that folder.
bool plainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

// An empty file gives an empty vector, so callers can tell it from one that could not be opened,
// which gives nullopt.
std::optional<std::vector<std::uint8_t>> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Leaves error alone on success, so a caller can read several fields and test error once. The 0
// returned on failure is also a valid value, so error is what decides. A number written as 2.0 is
// refused, and when several keys fail the last one is named.
int integer(const json& object, const char* key, std::string& error) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) {
    error = std::string("\"") + key + "\" is not a whole number";
    return 0;
  }
  return it->get<int>();
}

}  // namespace

scene::SpriteRef SpriteAtlas::find(std::string_view spriteName) const {
  const auto it = sprites.find(spriteName);
  return it != sprites.end() ? it->second : nullptr;
}

// All or nothing: the first bad entry drops the whole atlas. error must be empty on entry, because
// the check after the four integer reads takes any text in it as a failure of the current sprite.
SpriteAtlasRef parseSpriteAtlas(std::string_view name, std::string_view index, scene::SpriteTexture texture,
                                std::string& error) {
  if (!texture || texture.empty()) {
    error = "the atlas has no picture";
    return nullptr;
  }
  // The final false turns exceptions off, so malformed text comes back as a discarded value and is
  // reported through error.
  const json root = json::parse(index.begin(), index.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "the index is not a JSON object";
    return nullptr;
  }
  const auto list = root.find("sprites");
  if (list == root.end() || !list->is_array()) {
    error = "the index has no \"sprites\" list";
    return nullptr;
  }
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name = std::string(name);
  atlas->texture = texture;
  for (const json& entry : *list) {
    // The contains test has to come first, since operator[] on a const json object requires the
    // key to exist.
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
      error = "a sprite has no name";
      return nullptr;
    }
    auto sprite = std::make_shared<scene::Sprite>();
    sprite->name = entry["name"].get<std::string>();
    sprite->texture = texture;
    sprite->x = integer(entry, "x", error);
    sprite->y = integer(entry, "y", error);
    sprite->width = integer(entry, "width", error);
    sprite->height = integer(entry, "height", error);
    if (!error.empty()) {
      error = "sprite " + sprite->name + ": " + error;
      return nullptr;
    }
    // The border is optional. If present it must hold exactly four non-negative integers; the size
    // is tested here so that the indexes 0 to 3 below exist.
    if (const auto border = entry.find("border"); border != entry.end()) {
      if (!border->is_array() || border->size() != 4 || !std::all_of(border->begin(), border->end(), [](const json& v) {
            return v.is_number_integer() && v.get<int>() >= 0;
          })) {
        error = "sprite " + sprite->name + ": \"border\" is not four whole numbers";
        return nullptr;
      }
      sprite->borderLeft = (*border)[0].get<int>();
      sprite->borderBottom = (*border)[1].get<int>();
      sprite->borderRight = (*border)[2].get<int>();
      sprite->borderTop = (*border)[3].get<int>();
    }
    // The rectangle may touch the picture's edge but not cross it: in a 512 wide picture, x 416
    // with width 96 ends at 512 and passes, while x 417 ends at 513 and fails.
    if (sprite->x < 0 || sprite->y < 0 || sprite->width <= 0 || sprite->height <= 0 ||
        sprite->x + sprite->width > texture.width() || sprite->y + sprite->height > texture.height()) {
      error = "sprite " + sprite->name + " lies outside the picture";
      return nullptr;
    }
    // Opposite borders may meet but not overlap: for width 96, 48 and 48 pass, 49 and 48 add up to
    // 97 and fail.
    if (sprite->borderLeft + sprite->borderRight > sprite->width ||
        sprite->borderBottom + sprite->borderTop > sprite->height) {
      error = "sprite " + sprite->name + " has borders wider than itself";
      return nullptr;
    }
    // The name is copied because sprite is moved from in the next statement, and the message for a
    // duplicate still needs it.
    const std::string key = sprite->name;
    if (!atlas->sprites.emplace(key, std::move(sprite)).second) {
      error = "sprite " + key + " is listed twice";
      return nullptr;
    }
  }
  return atlas;
}

// Parses the index here only to learn the picture's name; parseSpriteAtlas parses it again for the
// sprites. The picture is decoded at once, so its real size bounds the sprites.
SpriteAtlasRef loadSpriteAtlas(const std::filesystem::path& packagePath, std::string_view atlasName,
                               std::string_view index, std::string& error) {
  const json root = json::parse(index.begin(), index.end(), nullptr, false);
  std::string textureName;
  if (root.is_object() && root.contains("texture") && root["texture"].is_string())
    textureName = root["texture"].get<std::string>();
  // An index that is not an object, or has no "texture" string, leaves the name empty and is
  // refused here as well.
  if (!plainName(textureName)) {
    error = "the index names no picture";
    return nullptr;
  }
  const AssetPathResult path =
      ResourceComponent::findAsset(packagePath, std::string(SpriteAtlasLibrary::kAtlasFolder) + textureName);
  if (!path.path) {
    error = path.error;
    return nullptr;
  }
  const auto bytes = readFile(*path.path);
  if (!bytes) {
    error = "its picture " + textureName + " cannot be read";
    return nullptr;
  }
  scene::TextureRef picture = decodePicture(*bytes, textureName);
  return parseSpriteAtlas(atlasName, index, picture, error);
}

bool SpriteAtlasLibrary::s_decodeEveryAtlasAtOnce = false;
std::size_t SpriteAtlasLibrary::s_atlasesDecoded = 0;

SpriteAtlasLibrary::SpriteAtlasLibrary(std::filesystem::path packagePath) : m_packagePath(std::move(packagePath)) {}

SpriteAtlasLibrary::~SpriteAtlasLibrary() {
  // If another library was installed since, the lookups belong to that one and must stay in place.
  if (m_installed && installed() == this) {
    installed() = nullptr;
    scene::setSpriteLookup({});
    scene::setTextureLookup({});
  }
}

// Both outputs are empty whenever this returns false.
// "Assets/GameMain/Sprites/Home/TabBar/tab_discover.png" gives atlas "Home_TabBar" and sprite
// "tab_discover".
bool SpriteAtlasLibrary::splitSpritePath(std::string_view path, std::string& atlasName, std::string& spriteName) {
  atlasName.clear();
  spriteName.clear();
  const std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos || slash + 1 >= path.size()) return false;
  std::string_view file = path.substr(slash + 1);
  // Only the last extension goes, so "a.b.png" becomes "a.b". A dot in first place is kept, as
  // cutting there would leave no name.
  if (const std::size_t dot = file.rfind('.'); dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
  std::string_view folders = path.substr(0, slash);
  if (path.starts_with(kSpriteRoot)) {
    // The root is 24 characters long with its final slash at index 23, so a last slash before 24
    // means no folder follows. Without this return the length computed below would wrap round.
    if (slash < kSpriteRoot.size()) return false;  // a file directly in the sprite root names no atlas
    folders = path.substr(kSpriteRoot.size(), slash - kSpriteRoot.size());
  } else if (folders.find('/') != std::string_view::npos) {
    return false;  // "<Atlas>/<name>" only
  }
  // Every folder must be a plain name ("." and ".." are not), then they join with '_'.
  std::string name;
  // The bound is <= so that an empty last part is still visited and refused: in "Home//x" the
  // folders are "Home/", whose second part starts at the very end.
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t slashAt = folders.find('/', start);
    const std::string_view part = folders.substr(start, slashAt == std::string_view::npos ? std::string_view::npos : slashAt - start);
    if (!plainName(part)) return false;
    if (!name.empty()) name += '_';
    name += part;
    if (slashAt == std::string_view::npos) break;
    start = slashAt + 1;
  }
  if (!plainName(name) || !plainName(file)) return false;
  atlasName = std::move(name);
  spriteName = std::string(file);
  return true;
}

SpriteAtlasRef SpriteAtlasLibrary::atlas(std::string_view atlasName) {
  // A null entry counts as found, so an atlas that failed before is neither read nor logged again.
  if (const auto it = m_atlases.find(atlasName); it != m_atlases.end()) return it->second;
  SpriteAtlasRef loaded;
  std::string error;
  const std::string indexAsset = std::string(kAtlasFolder) + std::string(atlasName) + std::string(kAtlasExtension);
  // The name is checked before it becomes part of an asset path. A refused name yields a result
  // with no path and no error text, which selects the "not a plain name" message below.
  const AssetPathResult indexPath = plainName(atlasName) ? ResourceComponent::findAsset(m_packagePath, indexAsset) : AssetPathResult{};
  if (!indexPath.path) {
    error = indexPath.error.empty() ? "the atlas name is not a plain name" : indexPath.error;
  } else if (auto index = readFile(*indexPath.path); !index) {
    error = "no atlas file " + indexPath.path->string();
  } else {
    const std::string text(index->begin(), index->end());
    const json root = json::parse(text, nullptr, false);
    std::string textureName;
    if (root.is_object() && root.contains("texture") && root["texture"].is_string())
      textureName = root["texture"].get<std::string>();
    const std::string pictureAsset = std::string(kAtlasFolder) + textureName;
    const AssetPathResult picturePath =
        plainName(textureName) ? ResourceComponent::findAsset(m_packagePath, pictureAsset) : AssetPathResult{};
    // Kept apart from error because a missing size is no failure; it only makes the picture be
    // decoded now.
    std::string sizeError;
    const int width = root.is_object() ? integer(root, "width", sizeError) : 0;
    const int height = root.is_object() ? integer(root, "height", sizeError) : 0;
    if (!plainName(textureName)) {
      error = "the index names no picture";
    } else if (!picturePath.path) {
      error = "its picture " + textureName + " cannot be read";
    } else if (s_decodeEveryAtlasAtOnce || !sizeError.empty() || width <= 0 || height <= 0) {
      // An index without the picture's size (or the baseline that decodes at once) reads the
      // picture now.
      if (scene::TextureRef picture = texture(pictureAsset); !picture) {
        error = "its picture " + textureName + " cannot be read";
      } else {
        loaded = parseSpriteAtlas(atlasName, text, picture, error);
      }
    } else {
      // The picture is decoded when a sprite of the atlas is first drawn.
      std::string name(atlasName);
      std::filesystem::path file = *picturePath.path;
      // Captures copies and not this, because it may run long after this call, when the view
      // behind atlasName or the library itself may be gone.
      auto decode = [name, file, textureName, width, height]() -> scene::TextureRef {
        const auto bytes = readFile(file);
        scene::TextureRef picture = bytes ? decodePicture(*bytes, textureName) : nullptr;
        if (!bytes) {
          log::error("sprite atlas " + name + ": its picture " + textureName + " cannot be read");
        } else if (picture && (picture->width != width || picture->height != height)) {
          log::error("sprite atlas " + name + ": its picture is " + std::to_string(picture->width) + " x " +
                     std::to_string(picture->height) + ", the index says " + std::to_string(width) + " x " +
                     std::to_string(height));
          picture = nullptr;
        }
        ++s_atlasesDecoded;
        return picture;
      };
      loaded = parseSpriteAtlas(atlasName, text, scene::SpriteTexture::deferred(width, height, std::move(decode)), error);
    }
  }
  if (!loaded) log::error("sprite atlas " + std::string(atlasName) + ": " + error);
  // Stored even when null, which is what keeps a failure from being tried again.
  m_atlases.emplace(std::string(atlasName), loaded);
  return loaded;
}

scene::SpriteRef SpriteAtlasLibrary::sprite(std::string_view name) {
  std::string atlasName;
  std::string spriteName;
  if (!splitSpritePath(name, atlasName, spriteName)) return nullptr;
  const SpriteAtlasRef found = atlas(atlasName);
  return found ? found->find(spriteName) : nullptr;
}

// The cache is keyed by the asset name as given. Failures are stored as null too, so each is
// logged once.
scene::TextureRef SpriteAtlasLibrary::texture(std::string_view assetName) {
  if (const auto it = m_textures.find(assetName); it != m_textures.end()) return it->second;
  scene::TextureRef picture;
  const AssetPathResult path = ResourceComponent::findAsset(m_packagePath, assetName);
  if (!path.path) {
    log::error("picture " + std::string(assetName) + ": " + path.error);
  } else if (auto bytes = readFile(*path.path); !bytes) {
    log::error("picture " + std::string(assetName) + ": no file " + path.path->string());
  } else {
    picture = decodePicture(*bytes, std::string(assetName));
  }
  m_textures.emplace(std::string(assetName), picture);
  return picture;
}

SpriteAtlasLibrary& packageSpriteAtlases() {
  static SpriteAtlasLibrary library(paths::packagePath());
  return library;
}

SpriteAtlasLibrary& currentSpriteAtlases() {
  return installed() != nullptr ? *installed() : packageSpriteAtlases();
}

void SpriteAtlasLibrary::install() {
  installed() = this;
  m_installed = true;
  // The lookups capture nothing and ask installed() on every call, so they follow whichever
  // library is current.
  scene::setSpriteLookup([](std::string_view name) -> scene::SpriteRef {
    return installed() != nullptr ? installed()->sprite(name) : nullptr;
  });
  scene::setTextureLookup([](std::string_view name) -> scene::TextureRef {
    return installed() != nullptr ? installed()->texture(name) : nullptr;
  });
}

}  // namespace platform::render
