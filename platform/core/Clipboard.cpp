/*
 * Hands out one clipboard for the process: the installed one if there is one, else a string kept
 * here. setClipboard destroys the clipboard it replaces, so a reference to that one must not
 * outlive the call.
 */
#include "platform/core/Clipboard.h"

#include <utility>

namespace platform {

namespace {

class InProcessClipboard : public Clipboard {
 public:
  std::string text() override { return m_text; }
  bool setText(const std::string& text) override {
    m_text = text;
    return true;
  }

 private:
  std::string m_text;
};

InProcessClipboard& inProcess() {
  static InProcessClipboard c;
  return c;
}

std::unique_ptr<Clipboard>& installed() {
  static std::unique_ptr<Clipboard> c;
  return c;
}

}  // namespace

Clipboard& clipboard() {
  if (installed()) return *installed();
  return inProcess();
}

void setClipboard(std::unique_ptr<Clipboard> clipboard) { installed() = std::move(clipboard); }

}  // namespace platform
