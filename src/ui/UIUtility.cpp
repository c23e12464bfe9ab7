/*
 * Turns keys, counts, times and names into display text and applies text, fonts, colours, sorting
 * orders and shaders to widgets and scene objects. The SetLocalization overloads that take a key
 * end in the one that takes a value, which sets the text and then the font. GetPosAtText strips
 * the tags, has glyphCentres lay the text out, and converts the chosen centre to world space. The
 * only state kept between calls is the shader lookup, which must be set before
 * AssignSkeletonGraphicMaterials can change anything.
 */
#include "ui/UIUtility.h"

#include "helpers/StringHelper.h"
#include "platform/core/Log.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/text/Font.h"
#include "platform/text/Utf.h"
#include "shell/Constant.h"
#include "shell/LocalizationDictionary.h"
#include "ui/TimeUtility.h"

#include <cmath>

namespace Quorvel {

// Shared by all callers and empty until SetShaderLookup runs; AssignShader tests for that.
UIUtility::ShaderLookup UIUtility::s_ShaderLookup;

namespace {

// The colour arrives by value, so the SetAlpha overloads read it, change the copy and write the
// whole colour back.
platform::scene::Color withAlpha(platform::scene::Color color, float alpha) {
  color.a = alpha;
  return color;
}

// The centre of each drawn glyph of the text, laid out as the label would lay it out, after the
// label's text effects (letter spacing among them), in the label's local space.
std::vector<platform::scene::Vec2> glyphCentres(const platform::scene::Text& label, std::string_view text) {
  namespace scene = platform::scene;
  // A copy of the label's settings, with the font replaced by the resolved one so that the glyph
  // measurements come from that font.
  platform::text::TextSettings settings = label.settings();
  settings.font = label.resolvedFont();
  const scene::Rect rect = label.object().rect().rect();
  const platform::text::TextLayout layout = platform::text::layoutText(text, settings, rect.size());
  std::vector<scene::GlyphQuad> quads;
  for (const platform::text::LaidOutGlyph& placed : layout.glyphs) {
    const std::size_t i = placed.charIndex;
    const platform::text::Glyph* g = placed.picture(layout.chars[i]);
    // Characters without a picture or texture add no quad. The result is therefore indexed by
    // drawn glyph and not by character, which is why GetPosAtText subtracts the blanks.
    if (g == nullptr || !g->texture) continue;
    // Layout positions are relative to the rectangle, so its corner is added: rect.x -50, placed.x
    // 10 and g->left 2 give left -38. Y grows upwards here, so the bottom edge is top minus
    // height.
    const float left = rect.x + placed.x + g->left;
    const float top = rect.y + placed.baseline + g->top;
    scene::GlyphQuad q;
    q.corners = {scene::Vec2{left, top - g->height}, scene::Vec2{left, top}, scene::Vec2{left + g->width, top},
                 scene::Vec2{left + g->width, top - g->height}};
    q.charIndex = i;
    quads.push_back(std::move(q));
  }
  // The effects may move the corners, so they run before the centres are taken. Disabled effects
  // are skipped.
  for (const scene::TextEffect* effect : label.object().getComponents<scene::TextEffect>())
    if (effect->enabled()) effect->modifyQuads(label, quads);
  std::vector<scene::Vec2> centres;
  centres.reserve(quads.size());
  for (const scene::GlyphQuad& q : quads) {
    scene::Vec2 sum;
    // The centre is the mean of the four corners: x values 10, 10, 30 and 30 add up to 80, and a
    // quarter of that is 20.
    for (const scene::Vec2& corner : q.corners) sum += corner;
    centres.push_back(sum * 0.25F);
  }
  return centres;
}

}  // namespace

void UIUtility::SetAlpha(ILabelWidget& label, float alpha) {
  QV_HOOK(label, alpha);
  label.SetColor(withAlpha(label.GetColor(), alpha));
}

void UIUtility::SetAlpha(IImageWidget& image, float alpha) {
  QV_HOOK(image, alpha);
  image.SetColor(withAlpha(image.GetColor(), alpha));
}

void UIUtility::SetAlpha(platform::scene::Graphic& graphic, float alpha) {
  QV_HOOK(graphic, alpha);
  graphic.color = withAlpha(graphic.color, alpha);
}

float UIUtility::GetShowTxtDuration(std::string_view text) {
  QV_HOOK(text);
  // The raw text is measured, so tags count as well, unlike in RichTextLength. A text of 100 units
  // gives 0.5 seconds and an empty one gives 0.
  return static_cast<float>(platform::text::utf16Length(text)) / ShowTxtCharsPerSecond;
}

void UIUtility::SetLocalization(ILabelWidget& label, std::string_view key) {
  QV_HOOK(label, key);
  SetLocalization(label, UILocalization::GetString(key));
}

void UIUtility::SetLocalization(ILabelWidget& label, const LocalizationValueData& value) {
  QV_HOOK(label, value);
  label.SetText(value.GetValue());
  SetLocalizationFont(label, value);
}

void UIUtility::SetLocalization(ILabelWidget& label, std::string_view key, const FormatArg& arg0) {
  QV_HOOK(label, key, arg0);
  // The span only points at this local array, which lives until the call below returns.
  const FormatArg args[] = {arg0};
  SetLocalization(label, key, std::span<const FormatArg>(args));
}

void UIUtility::SetLocalization(ILabelWidget& label, std::string_view key, const FormatArg& arg0,
                                const FormatArg& arg1) {
  QV_HOOK(label, key, arg0, arg1);
  const FormatArg args[] = {arg0, arg1};
  SetLocalization(label, key, std::span<const FormatArg>(args));
}

void UIUtility::SetLocalization(ILabelWidget& label, std::string_view key, const FormatArg& arg0,
                                const FormatArg& arg1, const FormatArg& arg2) {
  QV_HOOK(label, key, arg0, arg1, arg2);
  const FormatArg args[] = {arg0, arg1, arg2};
  SetLocalization(label, key, std::span<const FormatArg>(args));
}

void UIUtility::SetLocalization(ILabelWidget& label, std::string_view key, std::span<const FormatArg> args) {
  QV_HOOK(label, key, args);
  // The dictionary does the formatting, so the value passed on holds the finished text together
  // with its font data.
  SetLocalization(label, LocalizationDictionary::Shared().GetString(key, args));
}

void UIUtility::SetLocalizationIgnoreTextValue(ILabelWidget& label, const LocalizationValueData& value) {
  QV_HOOK(label, value);
  SetLocalizationFont(label, value);
}

void UIUtility::SetLocalizationFont(ILabelWidget& label, const LocalizationValueData& value) {
  QV_HOOK(label, value);
  FormWidgets::ApplyFontData(label, value.GetFont(), value.GetFontSize(), value.GetFontStyle(),
                             value.GetTextSpacing());
}

// Scans with a single in-tag flag: "a<b>cd</b>" gives 3. A "<" that is never closed hides the
// rest, so "ab<cd" gives 2, and a stray ">" is not counted either. A character outside the basic
// plane, such as an emoji, counts as 2.
int UIUtility::RichTextLength(std::string_view text) {
  QV_HOOK(text);
  int length = 0;
  bool inTag = false;
  for (const platform::text::CodePoint& c : platform::text::decodeUtf8(text)) {
    if (c.value == U'<') {
      inTag = true;
    } else if (c.value == U'>') {
      inTag = false;
    } else if (!inTag) {
      length += c.utf16Length;
    }
  }
  return length;
}

// Copies the text byte by byte and jumps over tags: "<b>Hi</b>" gives "Hi". A "<" that starts no
// complete tag is kept, and the scan goes on with the next byte, so "1 < 2" is unchanged. Working
// on bytes splits no character, because the bytes of a multi-byte UTF-8 character never equal "<"
// or ">".
std::string UIUtility::ContentReplace(std::string_view text) {
  QV_HOOK(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // A tag: "<", one character other than a line break, then anything up to the next ">".
    if (text[i] == '<' && i + 1 < text.size() && text[i + 1] != '\n') {
      // The search starts two places on because the character after "<" belongs to the tag even if
      // it is ">". So "<>" alone is kept.
      const std::size_t close = text.find('>', i + 2);
      if (close != std::string_view::npos) {
        i = close + 1;
        continue;
      }
    }
    out.push_back(text[i]);
    ++i;
  }
  return out;
}

platform::scene::Vec3 UIUtility::GetPosAtText(const platform::scene::Canvas& canvas,
                                              const platform::scene::Text& label, int charIndex) {
  QV_HOOK(canvas, label, charIndex);
  // charIndex counts characters of the text without tags. The stripped string is a temporary that
  // lives until the inner call returns.
  return GetPosAtText(canvas, label, ContentReplace(label.text()), charIndex);
}

platform::scene::Vec3 UIUtility::GetPosAtText(const platform::scene::Canvas& canvas,
                                              const platform::scene::Text& label, std::string_view textValue,
                                              int charIndex) {
  QV_HOOK(canvas, label, textValue, charIndex);
  platform::scene::Vec2 position;
  const std::vector<platform::text::CodePoint> chars = platform::text::decodeUtf8(textValue);
  const int length = platform::text::utf16Length(textValue);
  // When this test fails, position keeps its initial value and the result is the label's origin.
  if (charIndex > 0 && charIndex < length) {
    // Line breaks and spaces among the first charIndex + 1 characters draw no glyph.
    int skipped = 0;
    for (const platform::text::CodePoint& c : chars) {
      // The offsets rise through the text, so the loop can stop at the first character beyond
      // charIndex.
      if (c.utf16Offset > charIndex) break;
      if (c.value == U'\n' || c.value == U' ') ++skipped;
    }
    // Converts the character index to an index among drawn glyphs. In "a bc", index 3 has one
    // space before it, so glyph is 2, the third drawn glyph, "c".
    const int glyph = charIndex - skipped;
    const std::vector<platform::scene::Vec2> centres = glyphCentres(label, textValue);
    // The layout may yield fewer glyphs than the text has characters, so the index is checked
    // before use.
    if (glyph >= 0 && static_cast<std::size_t>(glyph) < centres.size())
      position = centres[static_cast<std::size_t>(glyph)];
  }
  // Canvases here draw in reference units: the canvas scale factor is 1.
  const platform::scene::Vec2 world = label.object().rect().localToWorld().apply(position);
  return {world.x, world.y, 0.0F};
}

void UIUtility::Copy(platform::scene::Text& a, const platform::scene::Text& b) {
  QV_HOOK(a, b);
  a.setText(b.text());
  a.setSettings(b.settings());
  a.color = b.color;
  a.raycastTarget = b.raycastTarget;
}

// The limits are tested from the largest down. Integer division drops the remainder, so 1999 gives
// "1k+" and 999999 gives "999k+".
std::string UIUtility::FormattingNum(int n, bool showZero) {
  QV_HOOK(n, showZero);
  if (n >= 1000000) return "1m+";
  if (n >= 1000) return StringHelper::LinkText(n / 1000, "k+");
  if (n >= 1) return std::to_string(n);
  if (n == 0 && showZero) return "0";
  return std::string();
}

std::string UIUtility::FormatCommentShowTime(std::string_view sendTime) {
  QV_HOOK(sendTime);
  const std::optional<DateTime> sent = TimeUtility::ConverISO8601timeToDatetime(sendTime);
  if (!sent) return std::string();
  const TimeSpan ago = TimeUtility::GetServerTime() - *sent;
  using Keys = Constant::Localization::CommentsForm::SendTime;
  const LocalizationDictionary& dictionary = LocalizationDictionary::Shared();
  const std::int64_t days = WholeDays(ago);
  // Tested before the relative texts, so those only handle up to 6 whole days; 6 days and 23 hours
  // still counts as 6 days.
  if (days > 6) return TimeUtility::FormatShowTime(*sent);

  std::string_view key;
  long long count = 0;
  // Only the largest unit is shown: 1 day and 5 hours takes DayAgo with 1, and 3 hours and 40
  // minutes takes HoursAgo with 3. A count of 1 has its own key in each unit.
  if (days >= 1) {
    key = days == 1 ? Keys::DayAgo : Keys::DaysAgo;
    count = days;
  } else if (HoursPart(ago) < 1) {
    const std::int64_t minutes = MinutesPart(ago);
    // Returns early because this text takes no count.
    if (minutes < 1) return dictionary.GetString(Keys::JustNow).GetValue();
    key = minutes == 1 ? Keys::MinuteAgo : Keys::MinutesAgo;
    count = minutes;
  } else {
    const std::int64_t hours = HoursPart(ago);
    key = hours == 1 ? Keys::HourAgo : Keys::HoursAgo;
    count = hours;
  }
  const FormatArg args[] = {count};
  return dictionary.GetString(key, args).GetValue();
}

// Copies the pieces between placeholders and puts the name in their place. For "Hi [playername]!"
// the match is at 3, so "Hi " and the name are appended, from becomes 15, and the "!" follows
// after the loop. The search runs on the original text only, so a name that itself contains the
// placeholder is not expanded again.
std::string UIUtility::ReplacePlayerNameText(std::string_view text, std::string_view playerName) {
  QV_HOOK(text, playerName);
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find(PlayerNamePlaceholder); at != std::string_view::npos;
       at = text.find(PlayerNamePlaceholder, from)) {
    out.append(text.substr(from, at - from));
    out.append(playerName);
    from = at + PlayerNamePlaceholder.size();
  }
  out.append(text.substr(from));
  return out;
}

std::string UIUtility::RemoveFirstName(std::string_view comment, std::string_view nickname) {
  QV_HOOK(comment, nickname);
  if (comment.empty()) return std::string(comment);
  const std::string mention = StringHelper::LinkText("@", nickname);
  const std::string mentionWithSpace = StringHelper::LinkText(mention, " ");
  // The form with the space is tried first. Otherwise "@Ann hi" would match the shorter mention
  // and keep a leading space. At most one mention is removed.
  if (CustomStartsWith(comment, mentionWithSpace)) return std::string(comment.substr(mentionWithSpace.size()));
  if (CustomStartsWith(comment, mention)) return std::string(comment.substr(mention.size()));
  return std::string(comment);
}

bool UIUtility::CustomStartsWith(std::string_view a, std::string_view b) {
  QV_HOOK(a, b);
  return a.size() >= b.size() && a.substr(0, b.size()) == b;
}

bool UIUtility::CustomEndsWith(std::string_view a, std::string_view b) {
  QV_HOOK(a, b);
  // The size test must come first: with a longer b the unsigned subtraction would wrap round and
  // substr would throw.
  return a.size() >= b.size() && a.substr(a.size() - b.size()) == b;
}

std::optional<std::string_view> UIUtility::NumShowPrefix(RewardNumShowType showType) {
  QV_HOOK(showType);
  using Text = Constant::UIText;
  switch (showType) {
    case RewardNumShowType::None:
      return std::string_view();
    case RewardNumShowType::Add:
      return Text::Add;
    case RewardNumShowType::AddWithBlankSpace:
    case RewardNumShowType::Multiply:
      return Text::AddWithEndBlankSpace;
    case RewardNumShowType::MultiplyWithBlankSpace:
    case RewardNumShowType::CapitalMultiplyWithBlankSpace:
      return Text::CapitalMultiplyWithEndBlankSpace;
    case RewardNumShowType::CapitalMultiply:
      return Text::CapitalMultiply;
  }
  // Reached by a number cast to the type that matches no enumerator. It differs from the empty
  // prefix of None, which is a valid answer and makes SetNumShow print the bare number.
  return std::nullopt;
}

bool UIUtility::SetNumShow(ILabelWidget& label, int n, RewardNumShowType showType) {
  QV_HOOK(label, n, showType);
  const std::optional<std::string_view> prefix = NumShowPrefix(showType);
  if (!prefix) {
    platform::log::error(StringHelper::LinkText("Specified argument was out of the range of valid values. (Parameter "
                                                "'showType', actual value ",
                                                static_cast<int>(showType), ")"));
    return false;
  }
  label.SetText(StringHelper::LinkText(*prefix, n));
  return true;
}

bool UIUtility::SetNumShow(ILabelWidget* label, int n, RewardNumShowType showType) {
  QV_HOOK(label, n, showType);
  if (label == nullptr) {
    platform::log::error("SetNumShow: the count label is missing.");
    return false;
  }
  return SetNumShow(*label, n, showType);
}

// The depth is added and not assigned, so the renderers keep their order relative to each other.
// Repeated calls add up: an order of 3 with depth 10 becomes 13, then 23.
void UIUtility::RendererAddDepth(platform::scene::SceneObject& gameObject, int depth) {
  QV_HOOK(gameObject, depth);
  for (platform::scene::Renderer* renderer : gameObject.getComponentsInChildren<platform::scene::Renderer>())
    renderer->sortingOrder += depth;
}

// Visits the graphic's own material, the materials of its first atlas, the blend-mode replacements
// and finally the renderers at or below the graphic, handing each material to AssignShader.
void UIUtility::AssignSkeletonGraphicMaterials(platform::scene::SceneObject& gameObject) {
  QV_HOOK(gameObject);
  const auto graphics = gameObject.getComponentsInChildren<platform::skeleton::SkeletonGraphic>();
  if (graphics.empty()) return;
  platform::skeleton::SkeletonGraphic& graphic = *graphics.front();
  // Without skeleton data or a material of its own the graphic is skipped entirely, its renderers
  // included.
  if (!graphic.skeletonDataAsset || !graphic.material) return;
  AssignShader(graphic.material);
  const platform::skeleton::SkeletonDataAsset& data = *graphic.skeletonDataAsset;
  if (!data.atlasAssets.empty() && data.atlasAssets.front())
    for (const platform::scene::MaterialRef& material : data.atlasAssets.front()->materials) AssignShader(material);
  const platform::skeleton::BlendModeMaterials& blend = data.blendModeMaterials;
  for (const auto* list : {&blend.additiveMaterials, &blend.multiplyMaterials, &blend.screenMaterials}) {
    // Each blend-mode list is optional, so it is checked before it is dereferenced.
    if (!list->has_value()) continue;
    for (const platform::skeleton::ReplacementMaterial& entry : **list)
      if (entry.material) AssignShader(entry.material);
  }
  for (platform::scene::Renderer* renderer : graphic.object().getComponentsInChildren<platform::scene::Renderer>())
    if (renderer->material) AssignShader(renderer->material);
}

// Affects later assignments only; materials already changed keep their shaders. Passing an empty
// function turns replacement off again.
void UIUtility::SetShaderLookup(ShaderLookup lookup) {
  QV_HOOK(lookup);
  s_ShaderLookup = std::move(lookup);
}

void UIUtility::AssignShader(const platform::scene::MaterialRef& material) {
  QV_HOOK(material);
  // Calling an empty std::function would throw, so a lookup that was never set ends the call here.
  if (!material || !material->shader || !s_ShaderLookup) return;
  // The shader is replaced inside the material that the reference points to, so everything sharing
  // that material gets it. An empty result leaves the present shader in place.
  if (platform::scene::ShaderRef found = s_ShaderLookup(material->shader->name)) material->shader = std::move(found);
}

}  // namespace Quorvel
