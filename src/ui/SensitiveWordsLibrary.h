// The forbidden-word list as a character tree, and the search for the forbidden words in a text.
//
// Characters and positions are UTF-16 code units of the text as the caller gave it. Matching
// ignores case and has no word boundaries: a forbidden word inside a longer word matches.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

class SensitiveWordsLibrary {
 public:
  struct TreeNode {
    char16_t item = 0;
    bool isEnd = false;
    // The characters that may follow, in order of insertion, no two alike.
    std::vector<std::shared_ptr<TreeNode>> children;
  };

  // Builds the tree from a list with one word per line (LF or CR LF line ends).
  explicit SensitiveWordsLibrary(std::string_view wordList);

  // The whole list lower-cased and split at every line feed; none for an empty list.
  static std::optional<std::vector<std::u16string>> LoadSensitiveWords(std::string_view wordList);
  static std::shared_ptr<TreeNode> CreateTree(const std::optional<std::vector<std::u16string>>& words);
  static std::shared_ptr<TreeNode> CreateSingleTree(std::u16string_view word);
  static void AddChildTree(TreeNode& node, std::u16string_view word);

  // The matched positions, increasing and without repeats; none for an empty text.
  std::optional<std::vector<std::size_t>> CheckWord(std::u16string_view text) const;

  // Lower-cases an ASCII letter; always true.
  static bool CorrectChar(char16_t& c);
  static bool IsAlphabet(char16_t c);
  static bool IsChinese(char16_t c);
  static bool IsNumber(char16_t c);
  // The ideographic space becomes a space, the full-width forms their ASCII characters.
  static bool ToDBC(char16_t& c);

  const TreeNode& GetTreeRoot() const;

 private:
  std::shared_ptr<TreeNode> treeRoot;
};

}  // namespace Quorvel
