// Whether a laid-out label fits the box its layout gives it: no line cut off below the box, none
// running out of its sides, and a pill button's text on one line. Shared by the tests that fill
// labels in every language.
#pragma once

#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/widgets/Button.h"

#include <cmath>
#include <sstream>
#include <string>

namespace startup_test {

// Whether the label is the text of a pill-shaped button (Common/Button/pill, or the colourful face
// of the main buttons, Common/btn_colorful), which keeps to one line.
inline bool OnAPillButton(const platform::scene::Text& label) {
  const platform::scene::SceneObject* button = label.object().parent();
  if (button == nullptr || button->getComponent<platform::widgets::Button>() == nullptr) return false;
  const auto* face = button->getComponent<platform::scene::Image>();
  return face != nullptr && face->sprite != nullptr && (face->sprite->name == "pill" || face->sprite->name == "btn_colorful");
}

// What does not fit, said for a person; empty when the text fits its box (and a pill button's
// text keeps to one line).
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
  else if (laid.lines.size() > 1 && OnAPillButton(label))
    says << "takes " << laid.lines.size() << " lines on its pill button";
  else
    return {};
  says << " in a box of " << std::lround(box.width) << " x " << std::lround(box.height);
  return says.str();
}

}  // namespace startup_test
