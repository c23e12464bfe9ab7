#include "platform/render/Display.h"

#include "platform/core/Log.h"
#include "platform/render/SdlClipboard.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>

namespace platform::render {

using scene::Vec2;

// ---- command line --------------------------------------------------------------------------

CommandLine CommandLine::parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i)
    if (argv[i] != nullptr) args.emplace_back(argv[i]);
  return parse(args);
}

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--headless") {
      line.display.headless = true;
    } else if (a == "--screenshot" || a.rfind("--screenshot=", 0) == 0) {
      std::string dir;
      if (a == "--screenshot") {
        if (i + 1 >= arguments.size() || arguments[i + 1].empty() || arguments[i + 1].rfind("--", 0) == 0) {
          line.error = "--screenshot needs a folder";
          return line;
        }
        dir = arguments[++i];
      } else {
        dir = a.substr(std::string("--screenshot=").size());
        if (dir.empty()) {
          line.error = "--screenshot needs a folder";
          return line;
        }
      }
      line.display.screenshotDir = dir;
    } else {
      line.rest.push_back(a);
    }
  }
  return line;
}

const char* CommandLine::usage() {
  return "  --headless         run without a window\n"
         "  --screenshot DIR   write every changed frame as DIR/frame-NNNN.png\n";
}

// ---- fitting -------------------------------------------------------------------------------

ScreenFit ScreenFit::compute(Vec2 screen, int windowWidth, int windowHeight) {
  ScreenFit fit;
  fit.screen = screen;
  fit.scale = 0.0F;  // nothing fits: every point maps to the origin
  if (screen.x <= 0.0F || screen.y <= 0.0F || windowWidth <= 0 || windowHeight <= 0) return fit;
  fit.scale = std::min(static_cast<float>(windowWidth) / screen.x, static_cast<float>(windowHeight) / screen.y);
  fit.width = std::max(1, static_cast<int>(std::lround(screen.x * fit.scale)));
  fit.height = std::max(1, static_cast<int>(std::lround(screen.y * fit.scale)));
  fit.x = (windowWidth - fit.width) / 2;
  fit.y = (windowHeight - fit.height) / 2;
  return fit;
}

Vec2 ScreenFit::toScreen(int windowX, int windowY) const {
  if (scale <= 0.0F) return {};
  const float sx = (static_cast<float>(windowX - x)) / scale;
  const float sy = screen.y - static_cast<float>(windowY - y) / scale;
  return {std::clamp(sx, 0.0F, screen.x), std::clamp(sy, 0.0F, screen.y)};
}

// ---- the display ---------------------------------------------------------------------------

Display::Display(DisplayOptions options) : m_options(std::move(options)) {}
Display::~Display() = default;

void Display::presentFrame(const Frame& frame) {
  show(frame);
  if (m_options.screenshotDir.empty()) return;
  const std::uint64_t h = frame.hash() ^ (static_cast<std::uint64_t>(frame.width()) << 32) ^ static_cast<std::uint64_t>(frame.height());
  if (m_lastHash && *m_lastHash == h) return;
  char name[32];
  std::snprintf(name, sizeof name, "frame-%04d.png", m_written + 1);
  const auto file = m_options.screenshotDir / name;
  if (!frame.savePng(file.string())) return;  // logged; the next frame tries again
  m_lastHash = h;
  ++m_written;
  m_lastFile = file;
}

namespace {

constexpr const char* kHeadlessAdvice =
    "To run without a window, add --headless; add --screenshot DIR as well to get every changed frame as a PNG "
    "in DIR.";

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

class HeadlessDisplay : public Display {
 public:
  explicit HeadlessDisplay(DisplayOptions options) : Display(std::move(options)) {}
};

class WindowDisplay : public Display {
 public:
  explicit WindowDisplay(DisplayOptions options) : Display(std::move(options)) {}
  ~WindowDisplay() override {
    if (m_clipboard) setClipboard(nullptr);  // back to the in-process one before SDL stops
    if (m_texture != nullptr) SDL_DestroyTexture(m_texture);
    if (m_renderer != nullptr) SDL_DestroyRenderer(m_renderer);
    if (m_window != nullptr) SDL_DestroyWindow(m_window);
    if (m_started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  bool create() {
    // Without a display SDL would fall back to drawing off screen, and the program would run
    // where nobody can see it.
    const std::string asked = environment("SDL_VIDEODRIVER");
    if (asked.empty() && environment("DISPLAY").empty() && environment("WAYLAND_DISPLAY").empty()) {
      log::error(std::string("display: there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY "
                             "is set).\n") +
                 kHeadlessAdvice);
      return false;
    }
    // The frames are painted in memory: the window only shows them, scaled, which the CPU does
    // without loading a GL driver (a software GL alone holds some 60 MB). The environment's
    // SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still choose otherwise.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      log::error(std::string("display: cannot open the display: ") + SDL_GetError() + "\n" + kHeadlessAdvice);
      return false;
    }
    m_started = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string used = driver != nullptr ? driver : "";
    if ((used == "offscreen" || used == "dummy") && asked != used) {
      log::error("display: only an invisible video driver (" + used + ") is available.\n" + kHeadlessAdvice);
      return false;
    }
    const Vec2 screen = screenSize();
    SDL_Rect usable{0, 0, 0, 0};
    float scale = 0.5F;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
      scale = std::min({1.0F, 0.95F * static_cast<float>(usable.w) / screen.x, 0.95F * static_cast<float>(usable.h) / screen.y});
    const int w = std::max(1, static_cast<int>(std::lround(screen.x * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(screen.y * scale)));
    m_window = SDL_CreateWindow(options().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
    if (m_window == nullptr) {
      log::error(std::string("display: cannot open a window: ") + SDL_GetError());
      return false;
    }
    m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    if (m_renderer == nullptr) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (m_renderer == nullptr) {
      log::error(std::string("display: cannot draw in the window: ") + SDL_GetError());
      return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_StartTextInput();  // typed text arrives as text events
    m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                  static_cast<int>(screen.x), static_cast<int>(screen.y));
    if (m_texture == nullptr) {
      log::error(std::string("display: cannot make the screen texture: ") + SDL_GetError());
      return false;
    }
    setClipboard(makeSdlClipboard());
    m_clipboard = true;
    return true;
  }

  void waitForEvents(std::chrono::milliseconds longest) override {
    // Blocks in the window system's queue: a tap or a key ends the wait at once.
    if (longest.count() > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<long long>(longest.count(), 1000)));
  }

  std::vector<InputEvent> pumpEvents() override {
    std::vector<InputEvent> events;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
      switch (e.type) {
        case SDL_QUIT: events.push_back({InputKind::Quit, {}}); break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
              e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
            requestRepaint();
          break;
        case SDL_KEYDOWN:
          if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && e.key.repeat == 0)
            events.push_back({InputKind::Back, {}});
          else if (auto key = editingKey(e.key.keysym.sym))
            events.push_back({*key, {}});
          break;
        case SDL_TEXTINPUT: {
          InputEvent text{InputKind::Text, {}};
          text.text = e.text.text;
          events.push_back(std::move(text));
          break;
        }
        case SDL_MOUSEWHEEL: {
          int mx = 0, my = 0;
          SDL_GetMouseState(&mx, &my);
          InputEvent wheel{InputKind::Scroll, toScreen(mx, my)};
          const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0F : 1.0F;
          wheel.delta = {static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip};
          events.push_back(wheel);
          break;
        }
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) {
            m_pressed = true;
            events.push_back({InputKind::PointerDown, toScreen(e.button.x, e.button.y)});
          }
          break;
        case SDL_MOUSEMOTION:
          if (m_pressed) events.push_back({InputKind::PointerMove, toScreen(e.motion.x, e.motion.y)});
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT && m_pressed) {
            m_pressed = false;
            events.push_back({InputKind::PointerUp, toScreen(e.button.x, e.button.y)});
          }
          break;
        default: break;
      }
    }
    return events;
  }

 protected:
  void show(const Frame& frame) override {
    if (frame.width() != static_cast<int>(screenSize().x) || frame.height() != static_cast<int>(screenSize().y)) return;
    SDL_UpdateTexture(m_texture, nullptr, frame.rgba().data(), frame.width() * 4);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
    const ScreenFit fit = ScreenFit::compute(screenSize(), ow, oh);
    const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_texture, nullptr, &target);
    SDL_RenderPresent(m_renderer);
  }

 private:
  static std::optional<InputKind> editingKey(SDL_Keycode key) {
    switch (key) {
      case SDLK_BACKSPACE: return InputKind::Backspace;
      case SDLK_DELETE: return InputKind::Delete;
      case SDLK_LEFT: return InputKind::Left;
      case SDLK_RIGHT: return InputKind::Right;
      case SDLK_HOME: return InputKind::Home;
      case SDLK_END: return InputKind::End;
      case SDLK_RETURN:
      case SDLK_KP_ENTER: return InputKind::Enter;
      default: return std::nullopt;
    }
  }
  Vec2 toScreen(int x, int y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return ScreenFit::compute(screenSize(), w, h).toScreen(x, y);
  }

  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Texture* m_texture = nullptr;
  bool m_started = false;
  bool m_clipboard = false;  // the system clipboard is installed
  bool m_pressed = false;
};

}  // namespace

void Display::waitForEvents(std::chrono::milliseconds longest) {
  if (longest.count() > 0) std::this_thread::sleep_for(longest);
}

std::unique_ptr<Display> Display::open(const DisplayOptions& options) {
  if (!options.screenshotDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.screenshotDir, ec);
    if (ec || !std::filesystem::is_directory(options.screenshotDir, ec)) {
      log::error("display: cannot make the screenshot folder " + options.screenshotDir.string());
      return nullptr;
    }
  }
  if (options.screenSize.x < 1.0F || options.screenSize.y < 1.0F) {
    log::error("display: the screen has no size");
    return nullptr;
  }
  if (options.headless) return std::unique_ptr<Display>(new HeadlessDisplay(options));
  auto window = std::unique_ptr<WindowDisplay>(new WindowDisplay(options));
  if (!window->create()) return nullptr;
  return window;
}

}  // namespace platform::render
