#include "platform/render/ScreenRunner.h"

#include <cmath>

namespace platform::render {

namespace {
// Past this many boxes painted since the last present, the whole frame is presented.
constexpr std::size_t kMaxPendingBoxes = 32;
// A screen whose pixels stood still this long between changes, twice in a row, while it kept
// moving, animates slowly (three frames at sixty a second).
constexpr double kSlowChangeGap = 3.0 / 60.0 - 1e-4;
int pixels(float v) { return std::max(1, static_cast<int>(std::lround(v))); }
}  // namespace

ScreenRunner::ScreenRunner(scene::Scene& scene, Display& display, scene::Color background)
    : m_scene(scene), m_display(display), m_background(background),
      m_frame(pixels(display.screenSize().x), pixels(display.screenSize().y)) {}

ScreenRunner::~ScreenRunner() { detach(); }

void ScreenRunner::attach(MainLoop& loop) {
  detach();
  m_loop = &loop;
  m_inputHandle = loop.addUpdater(frame_order::kInput, [this](const FrameTime&) { pumpInput(); });
  m_updateHandle = loop.addUpdater(frame_order::kDefault, [this](const FrameTime& t) { updateScene(t); });
  m_drawHandle = loop.addEndOfFrame(frame_order::kLate, [this](const FrameTime&) {
    if (m_display.usesFrames()) renderFrame();
  });
}

void ScreenRunner::attach(Application& app) {
  attach(app.loop());
  m_app = &app;
  m_shutdownHandle = app.addShutdownListener([this](ShutdownKind) {
    m_app = nullptr;  // the session drops its listeners itself
    detach();
  });
}

void ScreenRunner::detach() {
  if (m_app != nullptr) {
    m_app->removeListener(m_shutdownHandle);
    m_app = nullptr;
  }
  if (m_loop != nullptr) {
    m_loop->remove(m_inputHandle);
    m_loop->remove(m_updateHandle);
    m_loop->remove(m_drawHandle);
    m_loop = nullptr;
  }
}

void ScreenRunner::pumpInput() {
  const std::vector<InputEvent> events = m_display.pumpEvents();
  m_inputThisFrame = !events.empty();
  if (m_inputThisFrame) m_quietFrames = 0;
  for (const InputEvent& e : events) {
    if (e.kind == InputKind::Quit) m_quit = true;
    if (m_handler) {
      m_handler(e);
    } else if (e.kind == InputKind::Quit) {
      if (Application* app = Application::current()) app->quit();
    }
  }
}

void ScreenRunner::updateScene(const FrameTime& time) {
  m_scene.update({static_cast<float>(time.deltaTime), static_cast<float>(time.unscaledDeltaTime)});
  m_sinceChange += time.unscaledDeltaTime;
}

void ScreenRunner::renderFrame() {
  drawFrame();
  const bool asked = m_display.takeRepaintRequest();
  if (m_presented && !m_changedSincePresent && !asked) {
    ++m_unchanged;
    // A screen that moved by less than a pixel shows nothing new, but it is still animating:
    // the next frame comes on time.
    if (m_repainter.last().moved)
      m_quietFrames = 0;
    else if (!m_inputThisFrame)
      ++m_quietFrames;
    return;
  }
  m_quietFrames = 0;
  m_changeGaps[0] = m_changeGaps[1];
  m_changeGaps[1] = m_sinceChange;
  m_sinceChange = 0.0;
  // Only the boxes painted since the last present go to the window, unless the window asked for
  // all of it or a frame was painted whole.
  const bool whole = !m_presented || m_wholeSincePresent || asked;
  m_display.presentFrame(m_frame, whole ? nullptr : &m_boxesSincePresent);
  m_presented = true;
  m_changedSincePresent = false;
  m_wholeSincePresent = false;
  m_boxesSincePresent.clear();
  ++m_painted;
}

std::chrono::milliseconds ScreenRunner::idleWait() const {
  if (!m_display.usesFrames() || m_quietFrames < 2) return std::chrono::milliseconds(0);
  if (m_quietFrames < 6) return std::chrono::milliseconds(50);
  return std::chrono::milliseconds(m_quietFrames < 24 ? 125 : 250);
}

bool ScreenRunner::slowAnimation() const {
  const RepaintStats& last = m_repainter.last();
  if (!m_display.usesFrames() || m_inputThisFrame || !m_presented || !last.moved || last.changed) return false;
  return m_changeGaps[0] >= kSlowChangeGap && m_changeGaps[1] >= kSlowChangeGap;
}

const Frame& ScreenRunner::drawFrame() {
  const RepaintStats& stats = m_repainter.update(m_scene.root(), m_frame, m_background);
  if (stats.changed) {
    m_changedSincePresent = true;
    if (stats.whole || m_boxesSincePresent.size() + stats.regions.size() > kMaxPendingBoxes) {
      m_wholeSincePresent = true;
      m_boxesSincePresent.clear();
    } else if (!m_wholeSincePresent) {
      m_boxesSincePresent.insert(m_boxesSincePresent.end(), stats.regions.begin(), stats.regions.end());
    }
  }
  return m_frame;
}

}  // namespace platform::render
