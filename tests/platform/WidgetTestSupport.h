// A small screen for widget tests: a manual clock driving a main loop that runs scripted
// touches, the event system, the scene, the tweens and the layout pass, in that order.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/MainLoop.h"
#include "platform/input/EventSystem.h"
#include "platform/input/TouchScript.h"
#include "platform/layout/Layout.h"
#include "platform/scene/Graphic.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TextContent.h"
#include "platform/tween/Tween.h"

namespace widgettest {

using namespace platform;
using scene::Rect;
using scene::SceneObject;
using scene::Vec2;

class Swatch : public scene::Graphic {
 public:
  void paint(scene::Painter& painter, float alpha) const override {
    scene::Color c = color;
    c.a *= alpha;
    painter.fillQuad(object().rect().worldCorners(), c);
  }
};

// A stand-in text label.
class Label : public scene::CopyableComponent<Label>, public scene::TextContent {
 public:
  const std::string& text() const override { return m_text; }
  void setText(std::string text) override { m_text = std::move(text); }

 private:
  std::string m_text;
};

// An object placed by its lower-left corner and size in its parent (anchors at the lower left).
inline SceneObject& place(SceneObject& parent, const char* name, Rect r, bool hittable = true) {
  SceneObject& o = parent.createChild(name);
  o.rect().anchorMin = {0, 0};
  o.rect().anchorMax = {0, 0};
  o.rect().pivot = {0, 0};
  o.rect().anchoredPosition = {r.x, r.y};
  o.rect().sizeDelta = {r.width, r.height};
  if (hittable) o.addComponent<Swatch>();
  return o;
}

struct Screen {
  ManualClock clock;
  MainLoop loop{clock};
  scene::Scene scene{{750, 1624}};
  input::EventSystem events{scene.root()};
  input::TouchScript script{events};
  tween::TweenManager tweens;
  layout::LayoutPass layoutPass;

  Screen() {
    script.attach(loop);
    events.attach(loop);
    loop.addUpdater(frame_order::kDefault, [this](const FrameTime& f) {
      scene.update({static_cast<float>(f.deltaTime), static_cast<float>(f.unscaledDeltaTime)});
    });
    tweens.attach(loop);
    layoutPass.attach(loop, scene.root());
  }
  SceneObject& root() { return scene.root(); }
  void step(double seconds = 1.0 / 60.0) {
    clock.advanceSeconds(seconds);
    loop.runFrame();
  }
  void steps(int frames, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) step(seconds);
  }
  // Runs frames until the script is over.
  void play(double seconds = 1.0 / 60.0) {
    while (!script.done()) step(seconds);
  }
};

}  // namespace widgettest
