// Runs a screen on the main loop: each frame it reads the display's input first, updates the
// scene with the frame's times, and at the end of the frame draws the scene and presents it
// (only when the display uses frames: a headless display without screenshots draws nothing,
// and drawFrame draws on demand). Drawing repaints only the parts of the screen that changed
// since the frame was drawn last (FrameRepainter); a frame that would paint exactly what the
// last one painted, or that repainted a small part to the very pixels it had, is not
// presented, unless the display asks for it again (a window that was uncovered or resized), so
// an idle screen costs almost nothing.
//
//   auto line = platform::render::CommandLine::parse(argc, argv);
//   auto display = platform::render::Display::open(line.display);
//   platform::scene::Scene scene;
//   app.run([&](platform::Application& a) {
//     static std::unique_ptr<ScreenRunner> runner;
//     runner = std::make_unique<ScreenRunner>(scene, *display);
//     runner->attach(a);  // again after each restart, with the new loop
//   });
#pragma once

#include "platform/core/Application.h"
#include "platform/core/MainLoop.h"
#include "platform/render/Display.h"
#include "platform/render/FrameRepainter.h"
#include "platform/scene/SceneObject.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform::render {

class ScreenRunner {
 public:
  using InputHandler = std::function<void(const InputEvent&)>;

  ScreenRunner(scene::Scene& scene, Display& display, scene::Color background = scene::Color::black());
  ~ScreenRunner();
  ScreenRunner(const ScreenRunner&) = delete;
  ScreenRunner& operator=(const ScreenRunner&) = delete;

  // Hooks into a loop (input at frame_order::kInput, the scene at kDefault, drawing at the end
  // of the frame). Attaching again moves the hooks to the new loop.
  void attach(MainLoop& loop);
  // The same on the application's loop; the hooks go when its session ends.
  void attach(Application& app);
  void detach();

  // Receives every input event. Without a handler, a window's close asks the running
  // application to quit.
  void setInputHandler(InputHandler handler) { m_handler = std::move(handler); }

  // The steps of a frame, for programs and tests that drive them by hand.
  void pumpInput();
  void updateScene(const FrameTime& time);
  void renderFrame();
  // Draws the scene as it stands into the frame, without presenting it.
  const Frame& drawFrame();

  const Frame& frame() const { return m_frame; }
  // What the last drawing repainted.
  const RepaintStats& lastRepaint() const { return m_repainter.last(); }
  // How many frames walked the screen's tree for their draw list (the others replayed it).
  std::uint64_t drawListWalks() const { return m_repainter.drawListWalks(); }
  // Frames painted and presented, and frames left out because nothing had changed.
  std::uint64_t framesPainted() const { return m_painted; }
  std::uint64_t framesUnchanged() const { return m_unchanged; }
  // How long the program may wait for input before its next frame: nothing while the screen
  // changes (or input came, or the window asks to be shown again), a twentieth of a second once
  // two frames in a row changed nothing, an eighth after six, a quarter after a few seconds of
  // quiet. A window then blocks in its event queue instead of drawing frames nobody sees change;
  // a clock on the screen still ticks, at most that late.
  std::chrono::milliseconds idleWait() const;
  // Whether the screen animates so slowly that the next frame may be left out: something keeps
  // moving, this frame changed no pixel, and the last two times the pixels changed they had
  // stood still for three frames' time or more (a badge bobbing a few pixels a second). A change
  // then shows at most a frame late, while it is less than a third of a pixel on its way. The
  // frame after a change, or after input, comes on time, so a faster move draws every frame
  // again at once.
  bool slowAnimation() const;
  bool quitRequested() const { return m_quit; }

 private:
  scene::Scene& m_scene;
  Display& m_display;
  scene::Color m_background;
  Frame m_frame;
  InputHandler m_handler;
  MainLoop* m_loop = nullptr;
  int m_inputHandle = 0;
  int m_updateHandle = 0;
  int m_drawHandle = 0;
  Application* m_app = nullptr;
  int m_shutdownHandle = 0;
  bool m_quit = false;
  bool m_presented = false;
  bool m_changedSincePresent = false;
  bool m_wholeSincePresent = false;         // a frame painted whole since the last present
  std::vector<PixelBox> m_boxesSincePresent;  // else the boxes painted since then
  int m_quietFrames = 0;  // frames in a row that changed nothing on the screen
  // Real seconds since the pixels last changed, and the two last such stretches.
  double m_sinceChange = 0.0;
  double m_changeGaps[2] = {0.0, 0.0};
  bool m_inputThisFrame = false;
  FrameRepainter m_repainter;
  std::uint64_t m_painted = 0;
  std::uint64_t m_unchanged = 0;
};

}  // namespace platform::render
