/*
 * Builds a queue of frames, each a list of closures that put input into an event system, and plays
 * it back one frame per feedFrame() call. The chained calls work out their points while the script
 * is being written, from the position remembered for each id, so their order matters. The closures
 * hold finished ids and points and touch the event system only during playback.
 */
#include "platform/input/TouchScript.h"

#include <algorithm>

namespace platform::input {

using scene::Vec2;

Vec2& TouchScript::position(int id) {
  auto it = std::find_if(m_positions.begin(), m_positions.end(), [&](const auto& p) { return p.first == id; });
  if (it == m_positions.end()) {
    m_positions.emplace_back(id, Vec2{});
    return m_positions.back().second;
  }
  return it->second;
}

TouchScript& TouchScript::press(Vec2 at, int id) {
  position(id) = at;
  m_frames.push_back({[id, at](EventSystem& e) { e.touchDown(id, at); }});
  return *this;
}

TouchScript& TouchScript::moveTo(Vec2 to, int frames, int id) {
  frames = std::max(frames, 1);
  const Vec2 from = position(id);
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    // The last step takes the target itself, so rounding in the interpolation cannot leave the
    // pointer slightly off. From x 0 to 100 in 4 frames gives 25, 50, 75, 100.
    const Vec2 p = i == frames ? to : Vec2{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    m_frames.push_back({[id, p](EventSystem& e) { e.touchMove(id, p); }});
  }
  position(id) = to;
  return *this;
}

TouchScript& TouchScript::release(int id) {
  const Vec2 at = position(id);
  m_frames.push_back({[id, at](EventSystem& e) { e.touchUp(id, at); }});
  return *this;
}

TouchScript& TouchScript::wait(int frames) {
  for (int i = 0; i < frames; ++i) m_frames.emplace_back();
  return *this;
}

TouchScript& TouchScript::tap(Vec2 at, int id) { return press(at, id).release(id); }

TouchScript& TouchScript::drag(Vec2 from, Vec2 to, int frames, int id) {
  return press(from, id).moveTo(to, frames, id).release(id);
}

TouchScript& TouchScript::then(std::function<void(EventSystem&)> action) {
  m_frames.push_back({std::move(action)});
  return *this;
}

bool TouchScript::feedFrame() {
  if (m_frames.empty()) return false;
  // The frame leaves the queue before its actions run, so an action may append frames to this
  // script.
  Frame frame = std::move(m_frames.front());
  m_frames.pop_front();
  for (auto& action : frame) action(m_events);
  return true;
}

void TouchScript::attach(MainLoop& loop, int order) {
  detach();
  m_loop = &loop;
  m_updater = loop.addUpdater(order, [this](const FrameTime&) { feedFrame(); });
}

void TouchScript::detach() {
  if (m_loop != nullptr) m_loop->remove(m_updater);
  m_loop = nullptr;
  m_updater = 0;
}

}  // namespace platform::input
