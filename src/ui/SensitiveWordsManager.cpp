/*
 * Bridges UTF-8 callers and the UTF-16 word search. A text is converted, searched by the library,
 * and the positions are applied to the converted string, since they count UTF-16 units and not
 * bytes. Until Init has built the library, the checks find nothing and leave texts alone.
 */
#include "ui/SensitiveWordsManager.h"

#include "platform/patch/PatchHook.h"

#include <unicode/unistr.h>

namespace Quorvel {

namespace {

icu::UnicodeString toUnicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

// Points into the string's own buffer: text must outlive the view and stay unchanged while the
// view is in use.
std::u16string_view view(const icu::UnicodeString& text) {
  return {text.getBuffer(), static_cast<std::size_t>(text.length())};
}

std::string toUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

void SensitiveWordsManager::Init(std::string_view wordList) {
  QV_HOOK(this, wordList);
  m_SensitiveWordsLibrary = std::make_unique<SensitiveWordsLibrary>(wordList);
}

std::optional<std::vector<std::size_t>> SensitiveWordsManager::CheckWord(
    std::string_view text) const {
  QV_HOOK(this, text);
  if (!m_SensitiveWordsLibrary || text.empty()) return std::nullopt;
  const icu::UnicodeString unicode = toUnicode(text);
  return m_SensitiveWordsLibrary->CheckWord(view(unicode));
}

bool SensitiveWordsManager::CheckFWordStr(std::string_view text) const {
  QV_HOOK(this, text);
  const auto positions = CheckWord(text);
  // No library, an empty text and a text without matches all give false.
  return positions && !positions->empty();
}

void SensitiveWordsManager::CheckAndRepleaceFWordStr(std::string& text) const {
  QV_HOOK(this, text);
  if (!m_SensitiveWordsLibrary || text.empty()) return;
  icu::UnicodeString unicode = toUnicode(text);
  const auto positions = m_SensitiveWordsLibrary->CheckWord(view(unicode));
  // Returning here keeps the caller's bytes, without a round trip through UTF-16.
  if (!positions || positions->empty()) return;
  // One unit replaces one unit, so later positions stay right; a matched surrogate pair becomes
  // two stars.
  for (std::size_t p : *positions) unicode.setCharAt(static_cast<std::int32_t>(p), u'*');
  text = toUtf8(unicode);
}

std::string SensitiveWordsManager::CheckAndGetFWordStr(std::string_view text) const {
  QV_HOOK(this, text);
  const std::vector<char16_t> characters = CheckAndGetFWord(text);
  return toUtf8(icu::UnicodeString(characters.data(), static_cast<std::int32_t>(characters.size())));
}

std::vector<char16_t> SensitiveWordsManager::CheckAndGetFWord(std::string_view text) const {
  QV_HOOK(this, text);
  std::vector<char16_t> characters;
  if (!m_SensitiveWordsLibrary || text.empty()) return characters;
  const icu::UnicodeString unicode = toUnicode(text);
  const auto positions = m_SensitiveWordsLibrary->CheckWord(view(unicode));
  if (!positions) return characters;
  // Read from the string that was not lower-cased. Several matches run together: "ab" and "cd"
  // give "abcd".
  for (std::size_t p : *positions) characters.push_back(unicode.charAt(static_cast<std::int32_t>(p)));
  return characters;
}

}  // namespace Quorvel
