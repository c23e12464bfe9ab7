// The debugger window of the framework: a window drawn over every screen with the frame rate in
// its title, a page per tab (the log's recent lines, the system's facts, and the pages the
// application registers) and a scale of its own. It is drawn under the root it is given, above
// every form; hidden, it costs nothing.
//
//   debugger.setRoot(uiRoot);
//   debugger.registerDebuggerWindow("Language", std::make_unique<ChangeLanguageDebuggerWindow>());
//   debugger.setActiveWindow(true);
//   debugger.setWindowScale((screenWidth - 100) / debugger.windowRect().width);
#pragma once

#include "platform/framework/Component.h"
#include "platform/scene/Math.h"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

namespace scene {
class SceneObject;
}

// What a page draws with: rows stacked from the top of the page, each a label or a box of
// buttons side by side.
class DebuggerGui {
 public:
  DebuggerGui(scene::SceneObject& page, float width);
  // A line of text (rich text allowed); height grows with the font size.
  void Label(const std::string& text, int fontSize = 22);
  // A boxed row of buttons of the given height, each as wide as the row allows.
  void ButtonRow(const std::vector<std::pair<std::string, std::function<void()>>>& buttons, float height);
  float used() const { return m_y; }

 private:
  scene::SceneObject& m_page;
  float m_width;
  float m_y = 0.0F;
  int m_serial = 0;
};

// A page of the debugger window. Its steps are called by the window: initialise once when it is
// registered, enter and leave as its tab is chosen, update every frame while it is shown, draw
// whenever it is shown anew or asks to be drawn again, shut down with the window.
class DebuggerWindowPage {
 public:
  virtual ~DebuggerWindowPage() = default;
  virtual void Initialize() {}
  virtual void Shutdown() {}
  virtual void OnEnter() {}
  virtual void OnLeave() {}
  virtual void OnUpdate(double /*elapsedSeconds*/, double /*realElapsedSeconds*/) {}
  virtual void OnDraw(DebuggerGui& gui) = 0;
  // Asks for a new drawing at the next frame.
  void Redraw() { m_redraw = true; }

 private:
  friend class DebuggerComponent;
  bool m_redraw = false;
};

class DebuggerComponent : public Component {
 public:
  DebuggerComponent();
  ~DebuggerComponent() override;

  bool activeWindow() const { return m_activeWindow; }
  void setActiveWindow(bool active);
  // The window's rectangle in screen units (before its scale) and its scale.
  scene::Rect windowRect() const { return m_windowRect; }
  float windowScale() const { return m_scale; }
  void setWindowScale(float scale);
  // Where the window is drawn (the screen's root); none: nowhere.
  void setRoot(scene::SceneObject* root);

  // Adds a page under a tab name; false when the name is taken or empty.
  bool registerDebuggerWindow(const std::string& name, std::unique_ptr<DebuggerWindowPage> page);
  bool selectPage(const std::string& name);
  const std::string& selectedPage() const { return m_selected; }
  std::vector<std::string> pageNames() const;

  // What the window shows (also when hidden): the last log lines, the frame rate.
  std::vector<std::string> logLines() const;
  double framesPerSecond() const { return m_fps; }
  // The window object while it is drawn, else none.
  scene::SceneObject* windowObject() const { return m_window; }

  void update(double elapsedSeconds, double realElapsedSeconds) override;
  void shutdown() override;

  static constexpr std::size_t kLogLines = 200;

 private:
  struct Page {
    std::string name;
    std::unique_ptr<DebuggerWindowPage> page;
  };
  void build();
  void destroyWindow();
  void drawPage();
  void drawTitle();
  Page* findPage(const std::string& name);

  bool m_activeWindow = false;
  scene::Rect m_windowRect{10.0F, 10.0F, 700.0F, 900.0F};
  float m_scale = 1.0F;
  scene::SceneObject* m_root = nullptr;
  std::shared_ptr<bool> m_rootAlive;
  scene::SceneObject* m_window = nullptr;
  scene::SceneObject* m_title = nullptr;
  scene::SceneObject* m_pageObject = nullptr;
  std::vector<Page> m_pages;
  std::string m_selected;
  bool m_initialized = false;
  double m_fps = 0.0;
  double m_fpsTime = 0.0;
  int m_fpsFrames = 0;
  std::string m_shownTitle;
  int m_sink = 0;
  mutable std::mutex m_logMutex;
  std::deque<std::string> m_log;
  std::uint64_t m_logSerial = 0;
};

}  // namespace platform
