// Small helpers the forms call: alpha setters, localized texts with their font settings on
// labels, rich-text lengths and character places, copying a label's settings, count and
// time-ago texts, the player-name placeholder, leading mentions, reward number prefixes,
// renderer sorting depth and the shaders of an animated skeleton graphic.
#pragma once

#include "platform/scene/Canvas.h"
#include "platform/scene/Image.h"
#include "platform/scene/Math.h"
#include "platform/scene/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Text.h"
#include "platform/patch/PatchHook.h"
#include "shell/CompositeFormat.h"
#include "ui/FormWidgets.h"
#include "ui/UILocalization.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Quorvel {

// How a reward count is prefixed on screen.
enum class RewardNumShowType : int {
  None = 0,
  Add = 1,
  AddWithBlankSpace = 2,
  Multiply = 3,
  MultiplyWithBlankSpace = 4,
  CapitalMultiply = 5,
  CapitalMultiplyWithBlankSpace = 6,
};

class UIUtility {
 public:
  // Characters the reading screens type out per second.
  static constexpr float ShowTxtCharsPerSecond = 200.0F;
  static constexpr std::string_view PlayerNamePlaceholder = "[playername]";

  // The alpha of the colour, keeping red, green and blue.
  static void SetAlpha(ILabelWidget& label, float alpha);
  static void SetAlpha(IImageWidget& image, float alpha);
  static void SetAlpha(platform::scene::Graphic& graphic, float alpha);

  // Seconds the reading screens take to type the text out (its length in UTF-16 code units / 200).
  static float GetShowTxtDuration(std::string_view text);

  // The label's text := the localized value (formatted with the arguments, {0}, {1}, ...), then
  // the value's font settings.
  static void SetLocalization(ILabelWidget& label, std::string_view key);
  static void SetLocalization(ILabelWidget& label, const LocalizationValueData& value);
  static void SetLocalization(ILabelWidget& label, std::string_view key, const FormatArg& arg0);
  static void SetLocalization(ILabelWidget& label, std::string_view key, const FormatArg& arg0, const FormatArg& arg1);
  static void SetLocalization(ILabelWidget& label, std::string_view key, const FormatArg& arg0, const FormatArg& arg1,
                              const FormatArg& arg2);
  static void SetLocalization(ILabelWidget& label, std::string_view key, std::span<const FormatArg> args);
  // Only the font settings; the text stays.
  static void SetLocalizationIgnoreTextValue(ILabelWidget& label, const LocalizationValueData& value);
  // The value's font (a name that is not registered gives the default font, with a warning),
  // its size when above 0, its style when 0..3, and its spacing: above 0 sets it (adding the
  // spacing effect), exactly 0 resets an existing effect, below 0 changes nothing.
  static void SetLocalizationFont(ILabelWidget& label, const LocalizationValueData& value);

  // The number of UTF-16 code units outside "<" ... ">" tags (the brackets not counted).
  static int RichTextLength(std::string_view text);
  // The text without its tags: every match of "<(.[^>]*)>" removed.
  static std::string ContentReplace(std::string_view text);
  // The world position of the centre of the character at a UTF-16 index of the label's text
  // without its tags (or of the given text), laid out with the label's settings in its
  // rectangle. Index 0, an index outside the text and a character that draws nothing give the
  // label's origin in world space.
  static platform::scene::Vec3 GetPosAtText(const platform::scene::Canvas& canvas, const platform::scene::Text& label,
                                            int charIndex);
  static platform::scene::Vec3 GetPosAtText(const platform::scene::Canvas& canvas, const platform::scene::Text& label,
                                            std::string_view textValue, int charIndex);
  // Copies onto a, from b: the text, every text setting (font, style, size, line spacing, rich
  // text, alignment, overflow modes), the colour and the ray-cast target switch.
  static void Copy(platform::scene::Text& a, const platform::scene::Text& b);

  // 1,000,000 and more: "1m+"; 1000 and more: the thousands and "k+"; 1..999: the number; 0: "0"
  // when showZero, else empty; below 0: empty.
  static std::string FormattingNum(int n, bool showZero);

  // How long ago a comment was sent, against the server clock: "Just now", "5 minutes ago",
  // "1 hour ago", "6 days ago", and the localized date from 7 days on. A time in the future reads
  // "Just now"; a text the parser refuses gives the empty text (with an error logged).
  static std::string FormatCommentShowTime(std::string_view sendTime);

  // Every "[playername]" replaced by the role row's name; the text unchanged without a role.
  template <class Role>
    requires requires(const Role& role) { std::string_view(role.Name); }
  static std::string ReplacePlayerName(std::string_view text, const Role* role) {
    QV_HOOK(text, role);
    if (role == nullptr) return std::string(text);
    return ReplacePlayerNameText(text, role->Name);
  }
  static std::string ReplacePlayerNameText(std::string_view text, std::string_view playerName);

  // The comment without a leading "@nickname " (or "@nickname"); otherwise unchanged.
  static std::string RemoveFirstName(std::string_view comment, std::string_view nickname);
  // Ordinal (code unit by code unit) prefix and suffix tests; an empty b gives true.
  static bool CustomStartsWith(std::string_view a, std::string_view b);
  static bool CustomEndsWith(std::string_view a, std::string_view b);

  // The label's text := the type's prefix and the number. A value outside the enumeration is
  // logged as an error naming "showType", leaves the label as it was and answers false.
  static bool SetNumShow(ILabelWidget& label, int n, RewardNumShowType showType);
  // The same for a label that may be missing: a missing label is logged and answers false.
  static bool SetNumShow(ILabelWidget* label, int n, RewardNumShowType showType);
  // The prefix of a type; none outside the enumeration.
  static std::optional<std::string_view> NumShowPrefix(RewardNumShowType showType);

  // Adds depth to the sorting order of every active renderer in the object and below it.
  static void RendererAddDepth(platform::scene::SceneObject& gameObject, int depth);
  // Points the materials of the first active skeleton graphic in the object or below it at the
  // preloaded shaders of the same names; shaders that are not preloaded are left as they are.
  static void AssignSkeletonGraphicMaterials(platform::scene::SceneObject& gameObject);
  // Where the preloaded shaders are found by name (the shader loader); none for a shader it does
  // not hold. Until one is set no shader is found.
  using ShaderLookup = std::function<platform::scene::ShaderRef(std::string_view shaderName)>;
  static void SetShaderLookup(ShaderLookup lookup);

 private:
  static void AssignShader(const platform::scene::MaterialRef& material);
  static ShaderLookup s_ShaderLookup;
};

}  // namespace Quorvel
