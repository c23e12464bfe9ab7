// The clipboard of the run: the system's clipboard while a window is open (the display installs
// it), else one kept in this process, so headless runs and tests copy and paste too.
//
//   platform::clipboard().setText("invite code");
//   std::string pasted = platform::clipboard().text();
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

namespace platform {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // The text on the clipboard; empty when there is none or it holds no text.
  virtual std::string text() = 0;
  // False when the clipboard refused the text (logged by the implementation).
  virtual bool setText(const std::string& text) = 0;
};

// The clipboard in use.
Clipboard& clipboard();
// Installs a clipboard in place of the current one; none goes back to the in-process one. The
// in-process clipboard keeps its text across installs.
void setClipboard(std::unique_ptr<Clipboard> clipboard);

}  // namespace platform
