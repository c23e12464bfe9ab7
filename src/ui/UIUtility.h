// Small helpers the forms call for texts.
#pragma once

#include <string>
#include <string_view>

namespace platform::scene {
class Text;
}

namespace Quorvel {

class ILabelWidget;

// How a count is written on a reward: the prefix before the number.
enum class RewardNumShowType : int {
  None = 0,
  Add = 1,                           // "+"
  AddWithBlankSpace = 2,             // "+ "
  Multiply = 3,                      // "+ " (as AddWithBlankSpace)
  MultiplyWithBlankSpace = 4,        // "X "
  CapitalMultiply = 5,               // "X"
  CapitalMultiplyWithBlankSpace = 6  // "X "
};

class UIUtility {
 public:
  // How long ago a comment was sent, against the server clock: "Just now", "5 minutes ago",
  // "1 hour ago", "6 days ago", and the localized date from 7 days on. A time in the future reads
  // "Just now"; a text the parser refuses gives the empty text (with an error logged).
  static std::string FormatCommentShowTime(std::string_view sendTime);

  // Writes the prefix of the show type and the number. A value outside the enumeration logs an
  // error naming "showType" and leaves the label as it is; so does a missing label.
  static void SetNumShow(ILabelWidget* label, int num, RewardNumShowType showType);
  // Copies onto a, from b: text, font, font style and size, line spacing, rich text, alignment,
  // overflow modes, colour and the raycast target switch.
  static void Copy(platform::scene::Text& a, const platform::scene::Text& b);
};

}  // namespace Quorvel
