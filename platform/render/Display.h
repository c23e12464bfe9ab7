// Where finished frames go. A window shows the phone screen scaled to fit (keeping its aspect),
// turns the mouse into touches in screen coordinates and Escape into the back key; a headless
// display shows nothing. Either can write each frame whose pixels changed as a PNG
// (frame-0001.png, frame-0002.png, ...) into a screenshot folder.
#pragma once

#include "platform/render/SoftwarePainter.h"
#include "platform/scene/Math.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::render {

struct DisplayOptions {
  bool headless = false;
  std::filesystem::path screenshotDir;  // empty: no screenshots
  std::string title = "Quorvel";
  scene::Vec2 screenSize{750.0F, 1624.0F};
};

// The display switches of a program's command line: --headless and --screenshot DIR (also
// --screenshot=DIR). Every other argument is kept, in order, for the program.
struct CommandLine {
  DisplayOptions display;
  std::vector<std::string> rest;
  std::string error;  // set when the line is malformed; the program should stop
  bool ok() const { return error.empty(); }

  static CommandLine parse(int argc, const char* const* argv);  // argv[0] is the program
  static CommandLine parse(const std::vector<std::string>& arguments);
  static const char* usage();
};

enum class InputKind {
  PointerDown, PointerMove, PointerUp, Back, Quit,
  Scroll,                                          // the mouse wheel, at the pointer
  Text,                                            // typed text (UTF-8)
  Backspace, Delete, Left, Right, Home, End, Enter, // editing keys
  Letter                                           // a letter key (text: the lower-case letter)
};

struct InputEvent {
  InputEvent() = default;
  InputEvent(InputKind k, scene::Vec2 at = {}) : kind(k), position(at) {}  // NOLINT: reads as a pair
  InputKind kind = InputKind::PointerDown;
  scene::Vec2 position;  // screen coordinates (y up) for pointer events
  scene::Vec2 delta;     // of a scroll: y > 0 when the wheel turns up, away from the reader
  std::string text;      // of typed text
};

// How the screen lies in a window: scaled to fit, centred, keeping its aspect.
struct ScreenFit {
  float scale = 1.0F;
  int x = 0;  // the viewport in window pixels, from the window's top-left
  int y = 0;
  int width = 0;
  int height = 0;
  scene::Vec2 screen;

  static ScreenFit compute(scene::Vec2 screen, int windowWidth, int windowHeight);
  // A window pixel in screen coordinates, clamped to the screen's edges.
  scene::Vec2 toScreen(int windowX, int windowY) const;
};

class Display {
 public:
  // Opens the display; none (with a logged error) when the window or the screenshot folder
  // cannot be made.
  static std::unique_ptr<Display> open(const DisplayOptions& options);
  virtual ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  bool headless() const { return m_options.headless; }
  const DisplayOptions& options() const { return m_options; }
  scene::Vec2 screenSize() const { return m_options.screenSize; }
  // Whether a finished frame goes anywhere: a window shows it, a screenshot folder records it.
  // A headless display without a folder needs no frames drawn.
  bool usesFrames() const { return !m_options.headless || !m_options.screenshotDir.empty(); }

  // Shows a finished frame, and writes it as the next screenshot when it differs from the last
  // one written. changed: the boxes of the frame that differ from the frame presented last; a
  // window then puts only those parts on the screen. None (or a resized or uncovered window)
  // shows the whole frame.
  void presentFrame(const Frame& frame, const std::vector<PixelBox>* changed = nullptr);
  // The window pixels the last present put on the screen (0 for a display without a window).
  long long lastPresentedPixels() const { return m_presentedPixels; }
  // Window and input events since the last call.
  virtual std::vector<InputEvent> pumpEvents() { return {}; }
  // Waits until an event arrives or the time is up, whichever comes first; the event stays for
  // pumpEvents. A headless display has no events: it only waits.
  virtual void waitForEvents(std::chrono::milliseconds longest);

  // Whether the last frame must be shown again though nothing in it changed (a window that
  // was uncovered or resized); asking clears the request.
  bool takeRepaintRequest() {
    const bool asked = m_repaintRequested;
    m_repaintRequested = false;
    return asked;
  }
  void requestRepaint() { m_repaintRequested = true; }

  int screenshotsWritten() const { return m_written; }
  std::filesystem::path lastScreenshot() const { return m_lastFile; }

 protected:
  explicit Display(DisplayOptions options);
  // Puts the frame, or its changed boxes, on the screen; answers the window pixels it wrote.
  virtual long long show(const Frame& /*frame*/, const std::vector<PixelBox>* /*changed*/) { return 0; }

 private:
  DisplayOptions m_options;
  std::optional<std::uint64_t> m_lastHash;
  int m_written = 0;
  std::filesystem::path m_lastFile;
  bool m_repaintRequested = false;
  long long m_presentedPixels = 0;
};

}  // namespace platform::render
