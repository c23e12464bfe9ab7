// Scripted touches for tests and demos: a list of frames, each with the touch input it feeds
// into an event system. Attached to a loop, it feeds one frame's input each frame just before
// the event system processes it.
//
//   input::TouchScript script(events);
//   script.press({100, 400}).moveTo({100, 600}, 5).release().wait(30);
//   script.attach(loop);
//   while (!script.done()) step();
#pragma once

#include "platform/core/MainLoop.h"
#include "platform/input/EventSystem.h"

#include <deque>
#include <functional>
#include <vector>

namespace platform::input {

class TouchScript {
 public:
  explicit TouchScript(EventSystem& events) : m_events(events) {}
  ~TouchScript() { detach(); }
  TouchScript(const TouchScript&) = delete;
  TouchScript& operator=(const TouchScript&) = delete;

  // One frame with a press at a point.
  TouchScript& press(scene::Vec2 position, int id = 0);
  // Moves in a straight line to a point, one step per frame over the given frames (at least 1).
  TouchScript& moveTo(scene::Vec2 position, int frames = 1, int id = 0);
  // One frame with the release at the current point.
  TouchScript& release(int id = 0);
  // Frames without input.
  TouchScript& wait(int frames);
  // Press and release in the next two frames.
  TouchScript& tap(scene::Vec2 position, int id = 0);
  // Press at from, move to to over the frames, release.
  TouchScript& drag(scene::Vec2 from, scene::Vec2 to, int frames, int id = 0);
  // Anything else in a frame of its own (a scroll, text, the back key).
  TouchScript& then(std::function<void(EventSystem&)> action);

  // Feeds the next frame's input into the event system; false when the script is over.
  bool feedFrame();
  bool done() const { return m_frames.empty(); }
  std::size_t framesLeft() const { return m_frames.size(); }

  // Feeds a frame every frame of the loop, just before input is processed.
  void attach(MainLoop& loop, int order = frame_order::kInput - 1);
  void detach();

 private:
  using Frame = std::vector<std::function<void(EventSystem&)>>;
  scene::Vec2& position(int id);

  EventSystem& m_events;
  std::deque<Frame> m_frames;
  std::vector<std::pair<int, scene::Vec2>> m_positions;  // the scripted position of each id
  MainLoop* m_loop = nullptr;
  int m_updater = 0;
};

}  // namespace platform::input
