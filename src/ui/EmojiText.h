// A text label that draws emoji pictures in place of bracket tags such as "[smile]".
//
// The label lays out emojiText: its text with every tag (letters and digits between square
// brackets) replaced by "%%" and every space by a no-break space. With rich text on, a tag that
// the emoji table knows is drawn as a square picture from the emoji atlas over its two "%"
// characters, 1.4 glyph widths wide, starting 0.3 of its side right of the first one and centred
// on it vertically; an unknown tag stays "%%". With rich text off no pictures are drawn.
//
// The emoji table is the package's text asset "emoji": a header line, then one line per emoji
// with at least six tab-separated columns: column 1 the tag with its brackets, columns 3, 4 and
// 5 the picture's lower-left corner and side in the atlas, as fractions of the atlas. It is read
// once, when the first label draws, and shared by every label.
#pragma once

#include "platform/scene/Text.h"
#include "platform/scene/Texture.h"

#include <map>
#include <string>
#include <string_view>

namespace Quorvel {

class EmojiText : public platform::scene::Text {
 public:
  struct EmojiInfo {
    float x = 0.0F;
    float y = 0.0F;
    float size = 0.0F;
  };

  static constexpr std::string_view Non_breaking_space = "\xC2\xA0";
  // The package asset of the emoji table.
  static constexpr std::string_view EmojiAssetName = "Assets/GameMain/Resources/emoji.txt";

  EmojiText() = default;

  // The label's own text (with its tags).
  const std::string& text() const override;
  void setText(std::string text) override;
  // What the label lays out: tags as "%%", spaces as no-break spaces.
  const std::string& emojiText() const;

  // The package's emoji atlas, drawn by the build from the emoji table.
  static constexpr std::string_view EmojiAtlasAssetName = "Assets/GameMain/Resources/emoji.png";

  // The atlas the pictures come from; with none, the package's emoji atlas; where that cannot be
  // found either, a picture is drawn as a square of the text's colour.
  platform::scene::TextureRef emojiAtlas;

  // Where each known tag of the text is drawn: its placeholder's UTF-16 index in emojiText.
  std::map<int, EmojiInfo> EmojiPositions() const;

  // The emoji table, read from the package on first use; ReadEmojiTable replaces it with the
  // lines of a text (malformed lines and repeated keys are logged and skipped).
  static const std::map<std::string, EmojiInfo, std::less<>>& EmojiIndexDict();
  static void ReadEmojiTable(std::string_view content);
  static void ResetEmojiTable();

  std::unique_ptr<platform::scene::Component> clone() const override;

  // Registers "EmojiText" for layouts: the properties of "Text" and "emojiAtlas" (a texture
  // name).
  static void RegisterType();

 protected:
  void modifyQuads(std::vector<platform::scene::GlyphQuad>& quads) const override;

 private:
  static std::string BuildEmojiText(std::string_view text);
  std::string m_Text;
  mutable platform::scene::GlyphQuad m_TempVerts;
};

}  // namespace Quorvel
