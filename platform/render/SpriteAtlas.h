// Sprite atlases of the package: one packed picture and an index of the sprites in it, drawn by
// the build (tools/make_ui_sprites.py). An atlas "<Name>" is two assets,
// "Assets/GameMain/Sprites/AtlasFolder/<Name>.spriteatlas" (the JSON index) and the picture it
// names beside it:
//
//   {"texture": "<Name>.png", "width": 512, "height": 256,
//    "sprites": [{"name": "diamond", "x": 2, "y": 2, "width": 96, "height": 96,
//                 "border": [0, 0, 0, 0]}]}
//
// x and y are the sprite's top-left corner in texture pixels, border its nine-slice borders
// (left, bottom, right, top).
//
// The atlas library answers the scene's sprite and texture lookups (images and labels of
// layouts name their pictures), reading an atlas's index on its first use and keeping it; the
// atlas's picture is decoded only when one of its sprites is first drawn (an index that does
// not give the picture's size has it decoded at once):
//
//   platform::render::SpriteAtlasLibrary atlases(packagePath);
//   atlases.install();   // findSprite("Assets/GameMain/Sprites/Home/TabBar/tab_discover.png")
//
// A sprite asset path "Assets/GameMain/Sprites/<A>/<B>/<name>.png" names sprite <name> of atlas
// "<A>_<B>" (the extension is optional); "<Atlas>/<name>" names it directly.
#pragma once

#include "platform/scene/Texture.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform::render {

struct SpriteAtlas {
  std::string name;
  scene::SpriteTexture texture;
  std::map<std::string, scene::SpriteRef, std::less<>> sprites;

  // The sprite of that name, or none.
  scene::SpriteRef find(std::string_view spriteName) const;
};

using SpriteAtlasRef = std::shared_ptr<const SpriteAtlas>;

// The atlas of an index text over its picture (decoded, or deferred with its size); none, with
// the reason in error, for a malformed index or a sprite outside the picture.
SpriteAtlasRef parseSpriteAtlas(std::string_view name, std::string_view index, scene::SpriteTexture texture,
                                std::string& error);

// The atlas of an index text whose picture lies beside it in the package (read fresh, not
// shared with a library); none, with the reason in error, when the index or picture is bad.
SpriteAtlasRef loadSpriteAtlas(const std::filesystem::path& packagePath, std::string_view atlasName,
                               std::string_view index, std::string& error);

class SpriteAtlasLibrary {
 public:
  static constexpr std::string_view kAtlasFolder = "Assets/GameMain/Sprites/AtlasFolder/";
  static constexpr std::string_view kSpriteRoot = "Assets/GameMain/Sprites/";
  static constexpr std::string_view kAtlasExtension = ".spriteatlas";

  explicit SpriteAtlasLibrary(std::filesystem::path packagePath);
  ~SpriteAtlasLibrary();
  SpriteAtlasLibrary(const SpriteAtlasLibrary&) = delete;
  SpriteAtlasLibrary& operator=(const SpriteAtlasLibrary&) = delete;

  // The named atlas, read from the package on first use; none (logged once) when it is missing
  // or malformed.
  SpriteAtlasRef atlas(std::string_view atlasName);
  // A sprite by asset path or "<Atlas>/<name>"; none when the path names no atlas or the atlas
  // holds no such sprite.
  scene::SpriteRef sprite(std::string_view name);
  // A picture asset of the package (PNG or JPEG), read on first use; none when missing.
  scene::TextureRef texture(std::string_view assetName);

  // The atlas and sprite names of a sprite path; false when it names none.
  static bool splitSpritePath(std::string_view path, std::string& atlasName, std::string& spriteName);

  // Makes this library answer the scene's sprite and texture lookups until it is destroyed or
  // another one is installed.
  void install();

  // For measurements: decode every atlas's picture when its index is read, as the reader once
  // did (false by default), and how many atlas pictures were decoded on first draw so far.
  static void setDecodeEveryAtlasAtOnce(bool atOnce) { s_decodeEveryAtlasAtOnce = atOnce; }
  static std::size_t atlasesDecodedOnDraw() { return s_atlasesDecoded; }

 private:
  std::filesystem::path m_packagePath;
  std::map<std::string, SpriteAtlasRef, std::less<>> m_atlases;  // none: tried and failed
  std::map<std::string, scene::TextureRef, std::less<>> m_textures;
  bool m_installed = false;
  static bool s_decodeEveryAtlasAtOnce;
  static std::size_t s_atlasesDecoded;
};

// The library of the default package (platform::paths::packagePath() when first used), which
// answers the scene's lookups while no library is installed.
SpriteAtlasLibrary& packageSpriteAtlases();

// The library that answers the scene's lookups now: the installed one, else the default
// package's.
SpriteAtlasLibrary& currentSpriteAtlases();

}  // namespace platform::render
