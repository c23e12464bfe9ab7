// What widgets ask of a text label they drive (an input field shows its text and placeholder
// through it): the text it shows, as UTF-8.
#pragma once

#include <string>

namespace platform::scene {

class TextContent {
 public:
  virtual ~TextContent() = default;
  virtual const std::string& text() const = 0;
  virtual void setText(std::string text) = 0;
};

}  // namespace platform::scene
