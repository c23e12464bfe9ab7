// Driving the reader's real SDL2 window as a person does, for the window tests: clicks, keys and
// typed letters through SDL's own event queue, and the window read back as the X server shows it.
#pragma once

#include "platform/render/Display.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/text/Utf.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace window_test {

inline SDL_Window* ReaderWindow() {
  for (Uint32 id = 1; id < 16; ++id)
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  return nullptr;
}

// A left click at a point in window pixels: the press in one frame, the release in the next.
inline bool ClickAt(int x, int y, const std::function<void()>& frame) {
  SDL_Window* window = ReaderWindow();
  if (window == nullptr) return false;
  SDL_Event e{};
  e.button.windowID = SDL_GetWindowID(window);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.state = SDL_PRESSED;
  if (SDL_PushEvent(&e) != 1) return false;
  frame();
  e.type = SDL_MOUSEBUTTONUP;
  e.button.state = SDL_RELEASED;
  if (SDL_PushEvent(&e) != 1) return false;
  frame();
  return true;
}

inline bool PressKey(SDL_Keycode key, SDL_Scancode code, const std::function<void()>& frame) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = SDL_GetWindowID(ReaderWindow());
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = code;
  if (SDL_PushEvent(&e) != 1) return false;
  frame();
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
  frame();
  return true;
}

// Typed as a person types into the window: one text-input event per letter.
inline void TypeIntoWindow(const std::string& text) {
  for (const platform::text::CodePoint& letter : platform::text::decodeUtf8(text)) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(ReaderWindow());
    std::memcpy(e.text.text, text.data() + letter.byteOffset, letter.byteLength);
    SDL_PushEvent(&e);
  }
}

// What the X server shows in the reader's window, read back over a connection of its own.
inline platform::render::Frame CaptureWindow() {
  SDL_Window* window = ReaderWindow();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return platform::render::Frame(0, 0);
  ::Display* x = XOpenDisplay(nullptr);
  if (x == nullptr) return platform::render::Frame(0, 0);
  XWindowAttributes attributes{};
  XGetWindowAttributes(x, info.info.x11.window, &attributes);
  XImage* image = XGetImage(x, info.info.x11.window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  platform::render::Frame frame(image != nullptr ? attributes.width : 0, image != nullptr ? attributes.height : 0);
  if (image != nullptr) {
    const auto channel = [](unsigned long pixel, unsigned long mask) {
      int shift = 0;
      while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++shift;
      }
      return static_cast<std::uint8_t>(((pixel >> shift) & mask) * 255 / (mask != 0 ? mask : 1));
    };
    std::vector<std::uint8_t>& rgba = frame.rgba();
    for (int yy = 0; yy < attributes.height; ++yy)
      for (int xx = 0; xx < attributes.width; ++xx) {
        const unsigned long pixel = XGetPixel(image, xx, yy);
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(yy) * static_cast<std::size_t>(attributes.width) +
                                 static_cast<std::size_t>(xx)) * 4];
        p[0] = channel(pixel, image->red_mask);
        p[1] = channel(pixel, image->green_mask);
        p[2] = channel(pixel, image->blue_mask);
        p[3] = 255;
      }
    XDestroyImage(image);
  }
  XCloseDisplay(x);
  return frame;
}


// A left click on a point of the reader's screen (design units, y up), at the window pixel that
// shows it.
inline bool ClickScreen(platform::scene::Vec2 screenSize, platform::scene::Vec2 point, const std::function<void()>& frame) {
  SDL_Window* window = ReaderWindow();
  if (window == nullptr) return false;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const platform::render::ScreenFit fit = platform::render::ScreenFit::compute(screenSize, w, h);
  const int x = fit.x + static_cast<int>(point.x * fit.scale);
  const int y = fit.y + static_cast<int>((screenSize.y - point.y) * fit.scale);
  return ClickAt(x, y, frame);
}

}  // namespace window_test

// The X11 headers' short macros would meet the names of the files compiled after this one in a
// batch: gone once the reading back above is defined.
#undef None
#undef Bool
#undef Status
#undef True
#undef False
#undef Success
#undef Always
#undef Above
#undef Below
#undef Complex
#undef Convex
#undef CurrentTime
#undef KeyPress
#undef KeyRelease
#undef ButtonPress
#undef ButtonRelease
#undef FocusIn
#undef FocusOut
#undef Expose
#undef DestroyAll
#undef Unsorted
#undef FontChange
