/*
 * Shows painted frames in an SDL window or runs without one, and turns SDL events into the
 * program's input events. Display::open() checks the options and picks HeadlessDisplay or
 * WindowDisplay. Each frame goes through presentFrame(), which calls show() and then writes a
 * screenshot if a folder was given and the picture changed. WindowDisplay draws through
 * WindowScaler, whose tables must be prepared for the current frame and window sizes before any
 * part is put. ScreenFit supplies the placement for drawing and for mapping pointer positions
 * back, so the two agree.
 */
#include "platform/render/Display.h"

#include "platform/core/Log.h"
#include "platform/render/SdlClipboard.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::render {

using scene::Vec2;

// ---- command line --------------------------------------------------------------------------

CommandLine CommandLine::parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1 because argv[0] is the program's name.
  for (int i = 1; i < argc; ++i)
    if (argv[i] != nullptr) args.emplace_back(argv[i]);
  return parse(args);
}

// Stops at the first error, leaving what was read so far in the result, so callers have to look at
// `error` first. When --screenshot is given twice, the later folder wins.
CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--headless") {
      line.display.headless = true;
    } else if (a == "--screenshot" || a.rfind("--screenshot=", 0) == 0) {
      std::string dir;
      if (a == "--screenshot") {
        // A following word that starts with "--" is taken for the next option, not a folder:
        // "--screenshot --headless" is an error. A folder with such a name can still be given as
        // "--screenshot=--name".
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
      // Unknown arguments are no error here; they are handed on in their order.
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
  // The smaller ratio keeps the whole screen visible and its proportions intact. A 1000 x 500
  // screen in an 800 x 800 window gets min(0.8, 1.6) = 0.8, so it is 800 x 400 and starts at x 0,
  // y 200, with bars above and below.
  fit.scale = std::min(static_cast<float>(windowWidth) / screen.x, static_cast<float>(windowHeight) / screen.y);
  fit.width = std::max(1, static_cast<int>(std::lround(screen.x * fit.scale)));
  fit.height = std::max(1, static_cast<int>(std::lround(screen.y * fit.scale)));
  fit.x = (windowWidth - fit.width) / 2;
  fit.y = (windowHeight - fit.height) / 2;
  return fit;
}

Vec2 ScreenFit::toScreen(int windowX, int windowY) const {
  // Avoids dividing by zero for a fit that compute() gave up on.
  if (scale <= 0.0F) return {};
  const float sx = (static_cast<float>(windowX - x)) / scale;
  // Window rows count downwards and screen y upwards, so y is mirrored: the top edge of the fitted
  // picture maps to screen.y and the bottom edge to 0.
  const float sy = screen.y - static_cast<float>(windowY - y) / scale;
  // Points in the bars beside the picture land on its nearest edge, so a drag that leaves the
  // picture still gives positions on the screen.
  return {std::clamp(sx, 0.0F, screen.x), std::clamp(sy, 0.0F, screen.y)};
}

// ---- the display ---------------------------------------------------------------------------

Display::Display(DisplayOptions options) : m_options(std::move(options)) {}
Display::~Display() = default;

void Display::presentFrame(const Frame& frame, const std::vector<PixelBox>* changed) {
  m_presentedPixels = show(frame, changed);
  if (m_options.screenshotDir.empty()) return;
  // The size is mixed in, width in the upper half and height in the lower, so that frames with
  // equal hashes but different sizes are not taken for the same picture.
  const std::uint64_t h = frame.hash() ^ (static_cast<std::uint64_t>(frame.width()) << 32) ^ static_cast<std::uint64_t>(frame.height());
  if (m_lastHash && *m_lastHash == h) return;
  char name[32];
  // The number moves on only after a successful write, so a failed one leaves no gap. Four digits
  // are a minimum: number 12 gives frame-0012.png, and 10000 simply takes five.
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

// An unset variable and an empty one both come back as an empty string, and create() treats them
// alike.
std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

class HeadlessDisplay : public Display {
 public:
  explicit HeadlessDisplay(DisplayOptions options) : Display(std::move(options)) {}
};

// Puts frame pixels into a window's pixels, scaled to fit as ScreenFit places them, by linear
// filtering between the four nearest frame pixels. Every window pixel is worked out from the
// frame alone, the same way whether the whole window or a part of it is drawn, so that putting
// only the changed parts gives the very pixels of putting the whole frame.
class WindowScaler {
 public:
  // Window pixels, columns x0..x1-1 and rows y0..y1-1 of the fitted screen (not of the window).
  struct Area {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int offsetX = 0, offsetY = 0;  // where the fitted screen starts in the window
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long pixels() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    // Moves the area from coordinates of the fitted screen to those of the window, which SDL
    // expects for its update rectangles.
    SDL_Rect rect() const { return {offsetX + x0, offsetY + y0, x1 - x0, y1 - y0}; }
  };

  // Tells whether the tables from the last prepare() still hold. They depend on these four sizes
  // alone, not on the frame's content, so a new picture of the same size needs no new tables.
  bool fits(const Frame& frame, int windowWidth, int windowHeight) const {
    return m_ready && frame.width() == m_frameWidth && frame.height() == m_frameHeight && windowWidth == m_windowWidth &&
           windowHeight == m_windowHeight;
  }
  void prepare(const Frame& frame, int windowWidth, int windowHeight) {
    m_frameWidth = frame.width();
    m_frameHeight = frame.height();
    m_windowWidth = windowWidth;
    m_windowHeight = windowHeight;
    m_fit = ScreenFit::compute({static_cast<float>(frame.width()), static_cast<float>(frame.height())}, windowWidth,
                               windowHeight);
    // compute() gives scale 0 when frame or window has no size. Zero width and height then make
    // the tables and whole() empty, so put() returns at once.
    if (m_fit.scale <= 0.0F) m_fit.width = m_fit.height = 0;
    // put() writes without checking bounds, so the fitted picture must not reach past the window's
    // right or bottom edge.
    m_fit.width = std::min(m_fit.width, windowWidth - m_fit.x);
    m_fit.height = std::min(m_fit.height, windowHeight - m_fit.y);
    table(m_columns, m_fit.width, m_frameWidth);
    table(m_rows, m_fit.height, m_frameHeight);
    m_oneToOne = m_fit.width == m_frameWidth && m_fit.height == m_frameHeight;
    m_ready = true;
  }
  Area whole() const { return {0, 0, std::max(0, m_fit.width), std::max(0, m_fit.height), m_fit.x, m_fit.y}; }
  // The window pixels whose colour any frame pixel of the box goes into.
  Area reaching(const PixelBox& box) const {
    Area a = whole();
    if (box.empty()) return {};
    // Linear filtering spreads a frame pixel over neighbouring window pixels, so the area is wider
    // than the box scaled. With 4 frame columns on 8 window columns, the `from` values are 0 0 0 1
    // 1 2 2 3 and the `to` values 1 1 1 2 2 3 3 3; a box with x0 = x1 = 2 gives x0 = 3 and x1 = 7,
    // window columns 3 to 6.
    a.x0 = first(m_columns, box.x0);
    a.x1 = last(m_columns, box.x1);
    a.y0 = first(m_rows, box.row0);
    a.y1 = last(m_rows, box.row1);
    return a;
  }
  void put(const Frame& frame, SDL_Surface& surface, const Area& area) const {
    if (area.empty()) return;
    // Remembers whether a lock was taken, since both ways out of this method have to release it.
    const bool locked = SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) == 0;
    const SDL_PixelFormat& format = *surface.format;
    const std::uint8_t* src = frame.rgba().data();
    const std::size_t stride = static_cast<std::size_t>(frame.width()) * 4;
    const bool direct = format.BytesPerPixel == 4;
    // Or-ing in the alpha mask makes pixels fully opaque where the window format has alpha, and
    // changes nothing where the mask is 0.
    const std::uint32_t opaque = format.Amask;
    if (direct && m_oneToOne) {
      // The window shows the frame at its own size: each pixel is only put in the window's order.
      // The usual order (red, green, blue from the high byte down) takes four pixels at a time.
      const bool usual = format.Rshift == 16 && format.Gshift == 8 && format.Bshift == 0;
      for (int y = area.y0; y < area.y1; ++y) {
        const std::uint8_t* in = src + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(area.x0) * 4;
        auto* out = static_cast<std::uint8_t*>(surface.pixels) + static_cast<std::size_t>(area.offsetY + y) * static_cast<std::size_t>(surface.pitch) +
                    static_cast<std::size_t>(area.offsetX + area.x0) * 4;
        int x = area.x0;
#if defined(__SSE2__)
        if (usual) {
          const __m128i low = _mm_set1_epi32(0xFF), middle = _mm_set1_epi32(0xFF00);
          const __m128i alpha = _mm_set1_epi32(static_cast<int>(opaque));
          // Takes whole groups of four and leaves up to three pixels for the plain loop below,
          // which carries on from the same x, in and out. The loads and stores are the unaligned
          // kind because an area may start at any column.
          for (; x + 4 <= area.x1; x += 4, in += 16, out += 16) {
            // The bytes R, G, B, A load as one little-endian word with red lowest. For R = 11, G =
            // 22, B = 33 (hex) the low 24 bits are 332211; red moves up 16 bits, blue moves down
            // 16 and green stays, which gives 112233.
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            const __m128i red = _mm_slli_epi32(_mm_and_si128(v, low), 16);
            const __m128i blue = _mm_and_si128(_mm_srli_epi32(v, 16), low);
            const __m128i put = _mm_or_si128(_mm_or_si128(red, blue), _mm_or_si128(_mm_and_si128(v, middle), alpha));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), put);
          }
        }
#else
        (void)usual;
#endif
        // Finishes the row after the fast loop, or does all of it when the channel order differs
        // or SSE2 is not there. Both loops must give the same pixel values, or the seam between
        // them would show.
        for (; x < area.x1; ++x, in += 4, out += 4) {
          const std::uint32_t pixel = (std::uint32_t{in[0]} << format.Rshift) | (std::uint32_t{in[1]} << format.Gshift) |
                                      (std::uint32_t{in[2]} << format.Bshift) | opaque;
          std::memcpy(out, &pixel, 4);
        }
      }
      if (locked) SDL_UnlockSurface(&surface);
      return;
    }
    for (int y = area.y0; y < area.y1; ++y) {
      const Tap& row = m_rows[static_cast<std::size_t>(y)];
      const std::uint8_t* upper = src + static_cast<std::size_t>(row.from) * stride;
      const std::uint8_t* lower = src + static_cast<std::size_t>(row.to) * stride;
      auto* out = static_cast<std::uint8_t*>(surface.pixels) + static_cast<std::size_t>(area.offsetY + y) * static_cast<std::size_t>(surface.pitch);
      for (int x = area.x0; x < area.x1; ++x) {
        const Tap& column = m_columns[static_cast<std::size_t>(x)];
        const std::uint8_t* a = upper + static_cast<std::size_t>(column.from) * 4;
        const std::uint8_t* b = upper + static_cast<std::size_t>(column.to) * 4;
        const std::uint8_t* c = lower + static_cast<std::size_t>(column.from) * 4;
        const std::uint8_t* d = lower + static_cast<std::size_t>(column.to) * 4;
        std::uint32_t rgb[3];
        for (int k = 0; k < 3; ++k) {
          // Each pair of weights adds up to 256, so after both directions the sum is scaled by
          // 65536. Adding 1 << 15 rounds to nearest before the shift. With 100 on the left, 200 on
          // the right and a column weight of 64, top and bottom are 32000, and the result is 32000
          // * 256 / 65536 = 125. The largest sum, from 255, still fits in 32 bits.
          const std::uint32_t top = a[k] * (256U - column.weight) + b[k] * column.weight;
          const std::uint32_t bottom = c[k] * (256U - column.weight) + d[k] * column.weight;
          rgb[k] = (top * (256U - row.weight) + bottom * row.weight + (1U << 15)) >> 16;
        }
        if (direct) {
          const std::uint32_t pixel = (rgb[0] << format.Rshift) | (rgb[1] << format.Gshift) | (rgb[2] << format.Bshift) | opaque;
          std::memcpy(out + static_cast<std::size_t>(area.offsetX + x) * 4, &pixel, 4);
        } else {
          // For formats without four bytes per pixel SDL picks the pixel value, and just the
          // pixel's own bytes are copied so that its neighbour is not overwritten.
          const std::uint32_t pixel = SDL_MapRGB(&format, static_cast<Uint8>(rgb[0]), static_cast<Uint8>(rgb[1]), static_cast<Uint8>(rgb[2]));
          std::memcpy(out + static_cast<std::size_t>(area.offsetX + x) * format.BytesPerPixel, &pixel, format.BytesPerPixel);
        }
      }
    }
    if (locked) SDL_UnlockSurface(&surface);
  }

 private:
  // For one window column (or row): the two frame columns it lies between and the weight of the
  // second, in 256ths.
  struct Tap {
    int from = 0;
    int to = 0;
    std::uint32_t weight = 0;
  };
  // Works out the taps for one direction; prepare() calls it once for columns and once for rows.
  // Both `from` and `to` never decrease along the table, which the binary searches in first() and
  // last() rely on.
  static void table(std::vector<Tap>& taps, int windowSize, int frameSize) {
    taps.assign(static_cast<std::size_t>(std::max(0, windowSize)), {});
    if (windowSize <= 0 || frameSize <= 0) return;
    const double step = static_cast<double>(frameSize) / windowSize;
    for (int i = 0; i < windowSize; ++i) {
      // Matches pixel centres, hence the two halves. For 4 frame columns on 8 window columns the
      // step is 0.5: window column 2 lies at 2.5 * 0.5 - 0.5 = 0.75, so it takes from columns 0
      // and 1 with weight 192. Column 0 would lie at -0.25 and is held at 0.
      const double at = std::max(0.0, (i + 0.5) * step - 0.5);
      const int from = std::min(frameSize - 1, static_cast<int>(at));
      const auto weight = static_cast<std::uint32_t>(std::lround((at - from) * 256.0));
      // At the last frame column `to` equals `from`, so the filter never reads beyond the edge. A
      // weight above 256 would make 256U - weight wrap around in put().
      taps[static_cast<std::size_t>(i)] = {from, std::min(frameSize - 1, from + 1), std::min(weight, 256U)};
    }
  }
  // The first window column that takes from a frame column at or after n, and the end of those
  // that take from one at or before n.
  static int first(const std::vector<Tap>& taps, int n) {
    // Searches on `to`, the later of the two sources, because a window column already depends on
    // the box once its second source reaches it. last() searches on `from` for the same reason at
    // the other end.
    const auto at = std::partition_point(taps.begin(), taps.end(), [n](const Tap& t) { return t.to < n; });
    return static_cast<int>(at - taps.begin());
  }
  static int last(const std::vector<Tap>& taps, int n) {
    const auto at = std::partition_point(taps.begin(), taps.end(), [n](const Tap& t) { return t.from <= n; });
    return static_cast<int>(at - taps.begin());
  }

  bool m_ready = false;
  bool m_oneToOne = false;  // the window shows the frame unscaled
  int m_frameWidth = 0, m_frameHeight = 0, m_windowWidth = 0, m_windowHeight = 0;
  ScreenFit m_fit;
  std::vector<Tap> m_columns;
  std::vector<Tap> m_rows;
};

class WindowDisplay : public Display {
 public:
  explicit WindowDisplay(DisplayOptions options) : Display(std::move(options)) {}
  // Undoes the steps of create() in reverse order. Each has its own flag or pointer, so this also
  // cleans up after a create() that failed halfway.
  ~WindowDisplay() override {
    if (m_clipboard) setClipboard(nullptr);  // back to the in-process one before SDL stops
    if (m_window != nullptr) SDL_DestroyWindow(m_window);
    if (m_started) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  bool create() {
    // Without a display SDL would fall back to drawing off screen, and the program would run
    // where nobody can see it.
    const std::string asked = environment("SDL_VIDEODRIVER");
    // The check is skipped when SDL_VIDEODRIVER names a driver, since that is an explicit choice.
    if (asked.empty() && environment("DISPLAY").empty() && environment("WAYLAND_DISPLAY").empty()) {
      log::error(std::string("display: there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY "
                             "is set).\n") +
                 kHeadlessAdvice);
      return false;
    }
    // The frames are painted in memory: the window only shows them, scaled, which the CPU does
    // without loading a GL driver (a software GL alone holds some 60 MB). The environment's
    // SDL_FRAMEBUFFER_ACCELERATION still chooses otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      log::error(std::string("display: cannot open the display: ") + SDL_GetError() + "\n" + kHeadlessAdvice);
      return false;
    }
    m_started = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string used = driver != nullptr ? driver : "";
    // An invisible driver is accepted when the environment asked for that very one, and refused
    // when SDL arrived at it by itself.
    if ((used == "offscreen" || used == "dummy") && asked != used) {
      log::error("display: only an invisible video driver (" + used + ") is available.\n" + kHeadlessAdvice);
      return false;
    }
    const Vec2 screen = screenSize();
    SDL_Rect usable{0, 0, 0, 0};
    float scale = 0.5F;
    // The window takes at most 95% of the usable desktop and is never enlarged beyond the screen's
    // own size. A 1080 x 1920 screen on a usable 1920 x 1040 gets a scale of 988 / 1920, about
    // 0.515, and a window of 556 x 988. If the bounds cannot be read, the scale stays at one half.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
      scale = std::min({1.0F, 0.95F * static_cast<float>(usable.w) / screen.x, 0.95F * static_cast<float>(usable.h) / screen.y});
    const int w = std::max(1, static_cast<int>(std::lround(screen.x * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(screen.y * scale)));
    m_window = SDL_CreateWindow(options().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
    if (m_window == nullptr) {
      log::error(std::string("display: cannot open a window: ") + SDL_GetError());
      return false;
    }
    // The frames are put into the window's own pixels (shared with the X server where it can),
    // scaled to fit, and only the parts that changed are sent: nothing of a renderer or a
    // texture of the whole screen.
    if (SDL_GetWindowSurface(m_window) == nullptr) {
      log::error(std::string("display: cannot draw in the window: ") + SDL_GetError());
      return false;
    }
    SDL_StartTextInput();  // typed text arrives as text events
    setClipboard(makeSdlClipboard());
    m_clipboard = true;
    return true;
  }

  // Passing no event structure leaves the event in the queue for pumpEvents(). One call waits for
  // at most a second even when asked for longer, so callers cannot take its return as a sign that
  // the full time has passed.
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
          // After these events the window may no longer show the last frame, even though the frame
          // itself has not changed, so a repaint has to be asked for.
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
              e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
            requestRepaint();
          break;
        case SDL_KEYDOWN:
          // Key repeats are left out for Back and for letters, so holding Escape goes back one
          // step. The editing keys do repeat, so that holding Backspace keeps deleting.
          if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && e.key.repeat == 0)
            events.push_back({InputKind::Back, {}});
          else if (auto key = editingKey(e.key.keysym.sym))
            events.push_back({*key, {}});
          else if (e.key.keysym.sym >= SDLK_a && e.key.keysym.sym <= SDLK_z && e.key.repeat == 0 &&
                   (e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0) {
            // Letters also arrive as text; this is the key itself, for shortcuts outside typing.
            InputEvent letter{InputKind::Letter, {}};
            letter.text = std::string(1, static_cast<char>('a' + (e.key.keysym.sym - SDLK_a)));
            events.push_back(std::move(letter));
          }
          break;
        case SDL_TEXTINPUT: {
          InputEvent text{InputKind::Text, {}};
          text.text = e.text.text;
          events.push_back(std::move(text));
          break;
        }
        case SDL_MOUSEWHEEL: {
          int mx = 0, my = 0;
          // The pointer position is asked for separately here, so that the scroll can be given a
          // place on the screen.
          SDL_GetMouseState(&mx, &my);
          InputEvent wheel{InputKind::Scroll, toScreen(mx, my)};
          // With a flipped wheel direction SDL reports the opposite sign; multiplying by -1 brings
          // both settings to the same meaning.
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
          // Moves count only between a left press and its release, so plain hovering makes no
          // events and a PointerUp always follows a PointerDown.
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
  // Draws the frame and answers how many window pixels were sent, or 0 when nothing was drawn.
  // `changed` lists the boxes that differ from the frame before; null means the whole frame.
  long long show(const Frame& frame, const std::vector<PixelBox>* changed) override {
    // toScreen() places pointer positions by screenSize(), so a frame of another size would be
    // drawn where taps do not match it.
    if (frame.width() != static_cast<int>(screenSize().x) || frame.height() != static_cast<int>(screenSize().y)) return 0;
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (surface == nullptr) {
      // Logged once per run of failures rather than for each frame; the next success re-arms the
      // message.
      if (!m_surfaceFailed) log::error(std::string("display: cannot draw in the window: ") + SDL_GetError());
      m_surfaceFailed = true;
      return 0;
    }
    m_surfaceFailed = false;
    // Drawing parts is enough only if the rest of the window already holds the previous frame. A
    // new size or a different surface breaks that. The comparison has to come before m_surface is
    // updated below.
    const bool whole = changed == nullptr || !m_scaler.fits(frame, surface->w, surface->h) || surface != m_surface;
    m_surface = surface;
    if (whole) {
      m_scaler.prepare(frame, surface->w, surface->h);
      // Blackens the bars around the picture, which put() never touches; without this, old pixels
      // would stay there after a resize.
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
      const WindowScaler::Area all = m_scaler.whole();
      m_scaler.put(frame, *surface, all);
      SDL_UpdateWindowSurface(m_window);
      return static_cast<long long>(surface->w) * surface->h;
    }
    std::vector<SDL_Rect> rects;
    long long pixels = 0;
    for (const PixelBox& box : *changed) {
      const WindowScaler::Area area = m_scaler.reaching(box);
      // A box may reach no window pixel, and an empty list of boxes is fine too: nothing is sent
      // then and the answer is 0. Overlapping boxes are counted once for each.
      if (area.empty()) continue;
      m_scaler.put(frame, *surface, area);
      rects.push_back(area.rect());
      pixels += area.pixels();
    }
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(m_window, rects.data(), static_cast<int>(rects.size()));
    return pixels;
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
    // The window's size is read anew for each event, so positions follow a resize even before the
    // next frame is drawn.
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return ScreenFit::compute(screenSize(), w, h).toScreen(x, y);
  }

  SDL_Window* m_window = nullptr;
  SDL_Surface* m_surface = nullptr;  // the window's pixels, as last drawn into
  bool m_surfaceFailed = false;
  WindowScaler m_scaler;
  bool m_started = false;
  bool m_clipboard = false;  // the system clipboard is installed
  bool m_pressed = false;
};

}  // namespace

void Display::waitForEvents(std::chrono::milliseconds longest) {
  // With no window there is no event that could end the wait early, so the full time is slept.
  if (longest.count() > 0) std::this_thread::sleep_for(longest);
}

std::unique_ptr<Display> Display::open(const DisplayOptions& options) {
  if (!options.screenshotDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.screenshotDir, ec);
    // A folder that already exists is no error for create_directories, so an earlier run's folder
    // is used again. The second test makes sure that the path really is a folder.
    if (ec || !std::filesystem::is_directory(options.screenshotDir, ec)) {
      log::error("display: cannot make the screenshot folder " + options.screenshotDir.string());
      return nullptr;
    }
  }
  // Sizes below one pixel are refused here because create() divides by them to find the window's
  // scale.
  if (options.screenSize.x < 1.0F || options.screenSize.y < 1.0F) {
    log::error("display: the screen has no size");
    return nullptr;
  }
  if (options.headless) return std::unique_ptr<Display>(new HeadlessDisplay(options));
  auto window = std::unique_ptr<WindowDisplay>(new WindowDisplay(options));
  // create() has already logged the reason, and the destructor releases whatever it had opened.
  if (!window->create()) return nullptr;
  return window;
}

}  // namespace platform::render
