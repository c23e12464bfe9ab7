// Small helpers the forms call for texts.
#pragma once

#include <string>
#include <string_view>

namespace Quorvel {

class UIUtility {
 public:
  // How long ago a comment was sent, against the server clock: "Just now", "5 minutes ago",
  // "1 hour ago", "6 days ago", and the localized date from 7 days on. A time in the future reads
  // "Just now"; a text the parser refuses gives the empty text (with an error logged).
  static std::string FormatCommentShowTime(std::string_view sendTime);
};

}  // namespace Quorvel
