/*
 * Finds listed words in a text by walking a character tree. The list is decoded, lower-cased and
 * split into lines, and the lines become paths from the root that share common beginnings.
 * CheckWord lower-cases the text in the same way and follows it through the tree, collecting
 * positions rather than words. The constructor builds the tree, and CheckWord only reads it.
 */
#include "ui/SensitiveWordsLibrary.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf16.h>

namespace Quorvel {

namespace {

// Lower-cases code point by code point; the length in code units stays the same.
std::u16string lowerCased(std::u16string_view text) {
  std::u16string out(text);
  for (std::size_t i = 0; i < out.size();) {
    UChar32 c = 0;
    std::size_t next = i;
    U16_NEXT(out.data(), next, out.size(), c);
    const UChar32 lower = u_tolower(c);
    // A lower-case form that needs another number of code units is not written, because positions
    // in the result must fit the caller's text too.
    if (U16_LENGTH(lower) == static_cast<int>(next - i)) {
      std::size_t at = i;
      U16_APPEND_UNSAFE(out.data(), at, lower);
    }
    i = next;
  }
  return out;
}

SensitiveWordsLibrary::TreeNode* findChild(const SensitiveWordsLibrary::TreeNode& node, char16_t c) {
  for (const auto& child : node.children) {
    if (child->item == c) return child.get();
  }
  return nullptr;
}

}  // namespace

SensitiveWordsLibrary::SensitiveWordsLibrary(std::string_view wordList)
    : treeRoot(CreateTree(LoadSensitiveWords(wordList))) {}

std::optional<std::vector<std::u16string>> SensitiveWordsLibrary::LoadSensitiveWords(
    std::string_view wordList) {
  QV_HOOK(wordList);
  if (wordList.empty()) return std::nullopt;
  const icu::UnicodeString list = icu::UnicodeString::fromUTF8(
      icu::StringPiece(wordList.data(), static_cast<std::int32_t>(wordList.size())));
  const std::u16string text =
      lowerCased(std::u16string_view(list.getBuffer(), static_cast<std::size_t>(list.length())));
  std::vector<std::u16string> words;
  std::size_t start = 0;
  // The extra round at the end stores the last line, which has no line feed after it. A CR stays
  // at the end of its word, and CheckWord allows for it.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == u'\n') {
      words.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

std::shared_ptr<SensitiveWordsLibrary::TreeNode> SensitiveWordsLibrary::CreateTree(
    const std::optional<std::vector<std::u16string>>& words) {
  QV_HOOK(words);
  auto root = std::make_shared<TreeNode>();
  root->item = u'R';
  if (!words || words->empty()) {
    platform::log::info("无敏感词库");
    return root;
  }
  for (const std::u16string& word : *words) {
    if (word.empty()) continue;
    // Words with the same first character share one branch; a second branch would stay hidden, as
    // findChild returns the first match.
    if (TreeNode* first = findChild(*root, word[0])) {
      AddChildTree(*first, word);
    } else {
      root->children.push_back(CreateSingleTree(word));
    }
  }
  return root;
}

std::shared_ptr<SensitiveWordsLibrary::TreeNode> SensitiveWordsLibrary::CreateSingleTree(
    std::u16string_view word) {
  QV_HOOK(word);
  auto head = std::make_shared<TreeNode>();
  head->item = word.empty() ? u'\0' : word[0];
  TreeNode* last = head.get();
  for (std::size_t i = 1; i < word.size(); ++i) {
    auto next = std::make_shared<TreeNode>();
    next->item = word[i];
    // The raw pointer stays valid after the move, since the parent's list then owns the node.
    TreeNode* raw = next.get();
    last->children.push_back(std::move(next));
    last = raw;
  }
  last->isEnd = true;
  return head;
}

// Expects node to hold word[0] already, hence the start at index 1. Adding "abc" after "ab" reuses
// both nodes and hangs c below b, whose isEnd stays set.
void SensitiveWordsLibrary::AddChildTree(TreeNode& node, std::u16string_view word) {
  QV_HOOK(node, word);
  TreeNode* current = &node;
  for (std::size_t i = 1; i < word.size(); ++i) {
    TreeNode* child = findChild(*current, word[i]);
    if (child == nullptr) {
      auto created = std::make_shared<TreeNode>();
      created->item = word[i];
      child = created.get();
      current->children.push_back(std::move(created));
    }
    current = child;
  }
  current->isEnd = true;
}

std::optional<std::vector<std::size_t>> SensitiveWordsLibrary::CheckWord(
    std::u16string_view text) const {
  QV_HOOK(this, text);
  if (!treeRoot || text.empty()) return std::nullopt;
  const std::u16string lowered = lowerCased(text);
  std::vector<std::size_t> result;
  std::vector<std::size_t> pending;
  const TreeNode* node = treeRoot.get();
  for (std::size_t i = 0; i < lowered.size();) {
    char16_t c = lowered[i];
    CorrectChar(c);
    const TreeNode* match = findChild(*node, c);
    if (match == nullptr) {
      // With the word "ab" and the text "aab", the second a fails below the first, is tried again
      // from the root and starts the match at 1. On that retry pending is empty, so another
      // failure advances i and the loop cannot stall.
      node = treeRoot.get();
      if (pending.empty()) {
        ++i;
      } else {
        pending.clear();  // the attempt failed: try again from this character
      }
      continue;
    }
    pending.push_back(i);
    node = match;
    const bool hasChildren = !match->children.empty();
    // A CR child also ends a word: in a CR LF list isEnd sits on the CR node, one below the last
    // visible character.
    if (!match->isEnd && hasChildren && findChild(*match, u'\r') == nullptr) {
      ++i;
      continue;
    }
    // A word is complete.
    for (std::size_t p : pending) {
      // pending survives a finished word when a longer one may follow: with "ab" and "abc", the c
      // brings 0, 1 and 2, of which 2 is new.
      if (result.empty() || p > result.back()) result.push_back(p);
    }
    if (hasChildren && i + 1 < lowered.size() && findChild(*match, lowered[i + 1]) != nullptr) {
      ++i;  // a longer word may follow
      continue;
    }
    pending.clear();
    node = treeRoot.get();
    ++i;
  }
  // A non-empty text without matches gives an empty list, not none.
  return result;
}

bool SensitiveWordsLibrary::CorrectChar(char16_t& c) {
  QV_HOOK(c);
  if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return true;
}

bool SensitiveWordsLibrary::IsAlphabet(char16_t c) {
  QV_HOOK(c);
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool SensitiveWordsLibrary::IsChinese(char16_t c) {
  QV_HOOK(c);
  // Tests one code unit, so ideographs stored as surrogate pairs give false.
  return c >= 0x4E00 && c <= 0x9FA5;
}

bool SensitiveWordsLibrary::IsNumber(char16_t c) {
  QV_HOOK(c);
  return c >= u'0' && c <= u'9';
}

bool SensitiveWordsLibrary::ToDBC(char16_t& c) {
  QV_HOOK(c);
  if (c == 0x3000) {
    c = u' ';
  } else if (c >= 0xFF01 && c <= 0xFF5E) {
    // 0xFF21, the full-width A, becomes 0x41; characters outside both cases stay as they are.
    c = static_cast<char16_t>(c - 0xFEE0);
  }
  return true;
}

const SensitiveWordsLibrary::TreeNode& SensitiveWordsLibrary::GetTreeRoot() const {
  QV_HOOK(this);
  return *treeRoot;
}

}  // namespace Quorvel
