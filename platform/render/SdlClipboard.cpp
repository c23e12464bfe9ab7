/*
 * Passes clipboard text between SDL's C calls and std::string, giving an empty string when there
 * is nothing to read.
 */
#include "platform/render/SdlClipboard.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>

namespace platform::render {

namespace {

class SdlClipboard : public Clipboard {
 public:
  std::string text() override {
    if (SDL_HasClipboardText() != SDL_TRUE) return {};
    char* raw = SDL_GetClipboardText();
    if (raw == nullptr) return {};
    std::string out(raw);
    // SDL hands over ownership of this buffer, so it is freed once its text is copied.
    SDL_free(raw);
    return out;
  }
  bool setText(const std::string& text) override {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
      log::warning(std::string("clipboard: the text could not be copied: ") + SDL_GetError());
      return false;
    }
    return true;
  }
};

}  // namespace

std::unique_ptr<Clipboard> makeSdlClipboard() { return std::make_unique<SdlClipboard>(); }

}  // namespace platform::render
