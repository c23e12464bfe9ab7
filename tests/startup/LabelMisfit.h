// Whether a laid-out label fits the box its layout gives it: no line cut off below the box and
// none running out of its sides. Shared by the tests that fill labels in every language.
#pragma once

#include "platform/scene/Text.h"

#include <cmath>
#include <sstream>
#include <string>

namespace startup_test {

// What does not fit, said for a person; empty when the text fits its box.
inline std::string Misfit(platform::scene::Text& label) {
  const platform::scene::Rect box = label.object().rect().rect();
  const platform::text::TextLayout& laid = label.layout();
  std::ostringstream says;
  if (laid.totalLines > static_cast<int>(laid.lines.size()))
    says << "shows " << laid.lines.size() << " of its " << laid.totalLines << " lines";
  else if (laid.width > box.width + 0.5F)
    says << "is " << std::lround(laid.width) << " wide";
  else if (label.verticalOverflow() == platform::text::VerticalOverflow::Overflow && laid.height > box.height + 0.5F)
    says << "is " << std::lround(laid.height) << " high";
  else
    return {};
  says << " in a box of " << std::lround(box.width) << " x " << std::lround(box.height);
  return says.str();
}

}  // namespace startup_test
