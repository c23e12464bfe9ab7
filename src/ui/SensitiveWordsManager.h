// The forbidden-word filter the forms use: the nickname editor refuses a nickname in which a
// forbidden word is found, the comment form masks the words before it sends a comment.
#pragma once

#include "helpers/Singleton.h"
#include "ui/SensitiveWordsLibrary.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

// Reached through SensitiveWordsManager::Instance().
class SensitiveWordsManager : public Singleton<SensitiveWordsManager> {
 public:
  // Builds a new library from the list (one word per line), replacing the one before.
  void Init(std::string_view wordList);
  // The matched positions (UTF-16 code units), increasing; none for an empty text or before Init.
  std::optional<std::vector<std::size_t>> CheckWord(std::string_view text) const;
  bool CheckFWordStr(std::string_view text) const;
  // Every matched code unit becomes "*"; the text is untouched when nothing matched.
  void CheckAndRepleaceFWordStr(std::string& text) const;
  // The matched characters in the caller's case, in position order; "" when nothing matched.
  std::string CheckAndGetFWordStr(std::string_view text) const;
  std::vector<char16_t> CheckAndGetFWord(std::string_view text) const;

 private:
  std::unique_ptr<SensitiveWordsLibrary> m_SensitiveWordsLibrary;
};

}  // namespace Quorvel
