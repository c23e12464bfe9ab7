/*
 * Builds a tabbed debugging window out of scene objects and keeps it current while it is active. A
 * log sink gathers recent lines and update measures the frame rate even while the window is
 * hidden; the two built-in pages read both through the owning component. Structural changes, such
 * as a new tab, a chosen tab or a new root, throw the whole window away and run build again, which
 * ends by drawing the selected page. Between rebuilds, update rewrites the title and redraws just
 * the page when that page has raised its redraw flag. The window hangs under a root owned
 * elsewhere, so a shared alive flag is checked before its objects are touched.
 */
#include "platform/framework/Debugger.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/framework/InstanceGuard.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Image.h"
#include "platform/scene/RectMask.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Text.h"
#include "platform/widgets/Button.h"

namespace platform {

namespace {

constexpr int kSortingOrder = 32000;
constexpr float kTitleHeight = 64.0F;
constexpr float kTabHeight = 56.0F;
constexpr float kPadding = 16.0F;
constexpr std::size_t kShownLogLines = 28;
const scene::Color kPanel{0.07F, 0.07F, 0.1F, 0.92F};
const scene::Color kBar{0.18F, 0.16F, 0.26F, 1.0F};
const scene::Color kButton{0.3F, 0.28F, 0.42F, 1.0F};
const scene::Color kChosen{0.97F, 0.35F, 0.55F, 1.0F};
const scene::Color kInk{0.94F, 0.94F, 0.97F, 1.0F};

// An object placed by its top-left corner below its parent's top-left corner.
scene::SceneObject& placeTopLeft(scene::SceneObject& parent, const std::string& name, float x, float y, float w,
                                 float h) {
  scene::SceneObject& o = parent.createChild(name);
  // Both anchors and the pivot sit on the top-left corner, so sizeDelta is the plain width and
  // height. The scene's y axis points up, hence the negation: a caller's y of 72 becomes -72, that
  // is 72 units below the parent's top.
  o.rect().anchorMin = o.rect().anchorMax = o.rect().pivot = {0.0F, 1.0F};
  o.rect().anchoredPosition = {x, -y};
  o.rect().sizeDelta = {w, h};
  return o;
}

scene::Text& addLabel(scene::SceneObject& o, const std::string& text, int size, text::Alignment alignment) {
  scene::Text& label = o.addComponent<scene::Text>();
  label.setFontSize(size);
  label.color = kInk;
  label.setAlignment(alignment);
  label.setRichText(true);
  // Labels lie over button images, so they must not take the taps meant for the image behind them.
  label.raycastTarget = false;
  label.setText(text);
  return label;
}

void addButton(scene::SceneObject& parent, const std::string& name, float x, float y, float w, float h,
               const std::string& caption, scene::Color colour, std::function<void()> onClick) {
  scene::SceneObject& o = placeTopLeft(parent, name, x, y, w, h);
  scene::Image& back = o.addComponent<scene::Image>();
  back.color = colour;
  back.raycastTarget = true;
  widgets::Button& button = o.addComponent<widgets::Button>();
  // The handler may be empty, and calling an empty std::function throws, so it is tested at each
  // click.
  button.onClick.add([action = std::move(onClick)] {
    if (action) action();
  });
  scene::SceneObject& text = o.createChild("Text");
  text.rect().stretchToParent();
  // The caption follows the button's height up to a limit of 24: a height of 30 gives size 18,
  // while a tab of 56 would give 33.6 and is held at 24.
  addLabel(text, caption, static_cast<int>(std::min(24.0F, h * 0.6F)), text::Alignment::MiddleCenter);
}

std::string memoryText(long long bytes) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return buffer;
}

// The first two numbers of statm are the total and the resident size, both counted in pages, so
// the second is multiplied by the page size. An unreadable file gives 0.
long long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * static_cast<long long>(::sysconf(_SC_PAGESIZE));
}

// The log's recent lines, newest last.
class ConsolePage final : public DebuggerWindowPage {
 public:
  explicit ConsolePage(const DebuggerComponent& owner) : m_owner(owner) {}
  // Copying and comparing the log is limited to twice a second, and the page is redrawn only when
  // the lines differ from those drawn last. Comparing contents rather than counts still notices
  // new lines once the log is full and its length no longer changes.
  void OnUpdate(double, double real) override {
    m_since += real;
    if (m_since < 0.5) return;
    m_since = 0.0;
    const std::vector<std::string> lines = m_owner.logLines();
    if (lines != m_drawn) Redraw();
  }
  void OnDraw(DebuggerGui& gui) override {
    m_drawn = m_owner.logLines();
    gui.Label("<b>Console</b>  (" + std::to_string(m_drawn.size()) + " lines)", 24);
    const std::size_t first = m_drawn.size() > kShownLogLines ? m_drawn.size() - kShownLogLines : 0;
    for (std::size_t i = first; i < m_drawn.size(); ++i) gui.Label(m_drawn[i], 17);
  }

 private:
  const DebuggerComponent& m_owner;
  std::vector<std::string> m_drawn;
  double m_since = 0.0;
};

// The facts of the machine and the process.
class InformationPage final : public DebuggerWindowPage {
 public:
  explicit InformationPage(const DebuggerComponent& owner) : m_owner(owner) {}
  // Memory use and frame rate change without any signal, so the page asks for a full redraw once a
  // second.
  void OnUpdate(double, double real) override {
    m_since += real;
    if (m_since >= 1.0) {
      m_since = 0.0;
      Redraw();
    }
  }
  void OnDraw(DebuggerGui& gui) override {
    gui.Label("<b>System Information</b>", 24);
    utsname names{};
    // When uname fails, these two lines are left out and the rest of the page still appears.
    if (::uname(&names) == 0) {
      gui.Label(std::string("Operating system: ") + names.sysname + " " + names.release);
      gui.Label(std::string("Device: ") + names.machine + ", " + names.nodename);
    }
    // The standard lets hardware_concurrency answer 0 when the number is not known.
    gui.Label("Processors: " + std::to_string(std::thread::hardware_concurrency()));
    const long long physical = static_cast<long long>(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGESIZE);
    gui.Label("Memory: " + memoryText(physical));
    gui.Label("Resident memory: " + memoryText(residentBytes()));
    char fps[32];
    std::snprintf(fps, sizeof fps, "%.1f", m_owner.framesPerSecond());
    gui.Label(std::string("Frame rate: ") + fps);
    char scale[32];
    std::snprintf(scale, sizeof scale, "%.2f", static_cast<double>(m_owner.windowScale()));
    gui.Label(std::string("Window scale: ") + scale);
    gui.Label("Data folder: " + paths::persistentDataPath().string());
    gui.Label("Process: " + std::to_string(::getpid()));
  }

 private:
  const DebuggerComponent& m_owner;
  double m_since = 0.0;
};

}  // namespace

// ---- the page's drawing --------------------------------------------------------------------------

DebuggerGui::DebuggerGui(scene::SceneObject& page, float width) : m_page(page), m_width(width) {}

void DebuggerGui::Label(const std::string& text, int fontSize) {
  // The row is 1.45 times the font size, so the default 22 takes 31.9 units; m_y then moves down
  // by the same amount and the next row starts right below.
  const float height = static_cast<float>(fontSize) * 1.45F;
  scene::SceneObject& row = placeTopLeft(m_page, "Label" + std::to_string(++m_serial), 0.0F, m_y, m_width, height);
  scene::Text& label = addLabel(row, text, fontSize, text::Alignment::MiddleLeft);
  label.setHorizontalOverflow(text::HorizontalOverflow::Overflow);  // one line each; the page cuts it
  m_y += height;
}

void DebuggerGui::ButtonRow(const std::vector<std::pair<std::string, std::function<void()>>>& buttons, float height) {
  // An empty list must stop here: size() - 1 would wrap around and the width would be divided by
  // zero.
  if (buttons.empty()) return;
  const float box = 8.0F;
  scene::SceneObject& row =
      placeTopLeft(m_page, "Box" + std::to_string(++m_serial), 0.0F, m_y, m_width, height + 2 * box);
  row.addComponent<scene::Image>().color = kBar;
  const float gap = 8.0F;
  // Buttons share what is left after the side margins and the gaps. On a page 668 wide, three
  // buttons get (668 - 16 - 16) / 3 = 212 each and start at 8, 228 and 448, so the last ends 8
  // short of the edge.
  const float each = (m_width - 2 * box - gap * static_cast<float>(buttons.size() - 1)) / static_cast<float>(buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    addButton(row, buttons[i].first, box + static_cast<float>(i) * (each + gap), box, each, height, buttons[i].first,
              kButton, buttons[i].second);
  }
  m_y += height + 2 * box + 6.0F;
}

// ---- the window ------------------------------------------------------------------------------------

DebuggerComponent::DebuggerComponent() {
  m_sink = log::addSink([this](log::Level level, std::string_view message) {
    // The sink writes m_log and logLines reads it, so both hold this mutex. The oldest lines are
    // dropped as soon as the log passes kLogLines.
    std::lock_guard lock(m_logMutex);
    m_log.push_back(std::string("[") + log::levelName(level) + "] " + log::withoutMarkup(message));
    while (m_log.size() > kLogLines) m_log.pop_front();
    ++m_logSerial;
  });
  // The built-in pages are added directly, without the Initialize call that registered pages get;
  // neither overrides it. They also keep m_pages from being empty, which the tab width in build
  // relies on.
  m_pages.push_back({"Console", std::make_unique<ConsolePage>(*this)});
  m_pages.push_back({"Information", std::make_unique<InformationPage>(*this)});
  m_selected = "Console";
}

DebuggerComponent::~DebuggerComponent() {
  // The sink's function holds this object's pointer, so it has to be removed before the log
  // members are destroyed.
  if (m_sink != 0) log::removeSink(m_sink);
}

std::vector<std::string> DebuggerComponent::logLines() const {
  // The lines are copied under the lock, so callers can walk the result without holding it.
  std::lock_guard lock(m_logMutex);
  return {m_log.begin(), m_log.end()};
}

std::vector<std::string> DebuggerComponent::pageNames() const {
  std::vector<std::string> names;
  for (const Page& p : m_pages) names.push_back(p.name);
  return names;
}

// The pointer refers into the vector and is good only until a page is added.
DebuggerComponent::Page* DebuggerComponent::findPage(const std::string& name) {
  for (Page& p : m_pages)
    if (p.name == name) return &p;
  return nullptr;
}

bool DebuggerComponent::registerDebuggerWindow(const std::string& name, std::unique_ptr<DebuggerWindowPage> page) {
  if (name.empty() || page == nullptr || findPage(name) != nullptr) {
    log::error("The debugger window page '" + name + "' cannot be registered.");
    return false;
  }
  page->Initialize();
  m_pages.push_back({name, std::move(page)});
  // Tabs share the window's width equally, so one more page changes every tab and the open window
  // is built again.
  if (m_window != nullptr) build();
  return true;
}

bool DebuggerComponent::selectPage(const std::string& name) {
  Page* next = findPage(name);
  if (next == nullptr) return false;
  if (name == m_selected) return true;
  if (Page* current = findPage(m_selected); current != nullptr && m_window != nullptr) current->page->OnLeave();
  m_selected = name;
  // OnEnter comes before build because build ends with the page's OnDraw, which may need what
  // OnEnter prepared. With no window open, only the selection changes.
  if (m_window != nullptr) {
    next->page->OnEnter();
    build();
  }
  return true;
}

void DebuggerComponent::setRoot(scene::SceneObject* root) {
  // The old window goes first, while m_rootAlive still belongs to the root it hangs under; after
  // the next lines the flag would speak for the new root.
  destroyWindow();
  m_root = root;
  m_rootAlive = root != nullptr ? guardObject(*root) : nullptr;
  if (m_activeWindow) build();
}

void DebuggerComponent::setActiveWindow(bool active) {
  if (active == m_activeWindow) return;
  // Set before build, which returns without drawing while this is false.
  m_activeWindow = active;
  if (active) {
    if (Page* page = findPage(m_selected)) page->page->OnEnter();
    build();
  } else {
    if (Page* page = findPage(m_selected); page != nullptr && m_window != nullptr) page->page->OnLeave();
    destroyWindow();
  }
}

void DebuggerComponent::setWindowScale(float scale) {
  // Zero, negative and NaN scales all fall back to 1. The value is kept while no window is drawn
  // and applied by the next build.
  m_scale = scale > 0.0F ? scale : 1.0F;
  if (m_window != nullptr) m_window->rect().localScale = {m_scale, m_scale, 1.0F};
}

void DebuggerComponent::destroyWindow() {
  // Once the root is gone the window under it is taken as gone too, so the pointers are only
  // dropped, not followed.
  if (m_window != nullptr && m_rootAlive != nullptr && *m_rootAlive) m_window->destroy();
  m_window = nullptr;
  m_title = nullptr;
  m_pageObject = nullptr;
  // A new title label starts empty; with the old text remembered, drawTitle would see no change
  // and leave it blank.
  m_shownTitle.clear();
}

void DebuggerComponent::build() {
  destroyWindow();
  // The window can be active with no living root; nothing is drawn then, and update tries again
  // each frame.
  if (!m_activeWindow || m_root == nullptr || m_rootAlive == nullptr || !*m_rootAlive) return;
  scene::SceneObject& window = placeTopLeft(*m_root, "Debugger Window", m_windowRect.x, m_windowRect.y,
                                            m_windowRect.width, m_windowRect.height);
  m_window = &window;
  window.rect().localScale = {m_scale, m_scale, 1.0F};
  scene::Canvas& canvas = window.addComponent<scene::Canvas>();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kSortingOrder;
  scene::Image& back = window.addComponent<scene::Image>();
  back.color = kPanel;
  back.raycastTarget = true;  // taps on the window stay in it

  scene::SceneObject& bar = placeTopLeft(window, "Title", 0.0F, 0.0F, m_windowRect.width, kTitleHeight);
  bar.addComponent<scene::Image>().color = kBar;
  m_title = &placeTopLeft(bar, "Text", kPadding, 0.0F, m_windowRect.width - 2 * kPadding - 60.0F, kTitleHeight);
  addLabel(*m_title, "", 26, text::Alignment::MiddleLeft);
  addButton(bar, "Close", m_windowRect.width - 60.0F, 6.0F, 52.0F, kTitleHeight - 12.0F, "X", kButton,
            [this] { setActiveWindow(false); });
  drawTitle();

  // With the default width of 700 and two pages, each tab has 334 units: buttons 328 wide at 16
  // and 350.
  const float tabWidth = (m_windowRect.width - 2 * kPadding) / static_cast<float>(m_pages.size());
  for (std::size_t i = 0; i < m_pages.size(); ++i) {
    const std::string name = m_pages[i].name;
    addButton(window, "Tab " + name, kPadding + static_cast<float>(i) * tabWidth, kTitleHeight + 8.0F, tabWidth - 6.0F,
              kTabHeight, name, name == m_selected ? kChosen : kButton, [this, name] { selectPage(name); });
  }
  const float top = kTitleHeight + kTabHeight + 24.0F;
  m_pageObject = &placeTopLeft(window, "Page", kPadding, top, m_windowRect.width - 2 * kPadding,
                               m_windowRect.height - top - kPadding);
  // Labels run on in one line and rows may pass the bottom edge, so the mask cuts both at the
  // page's border.
  m_pageObject->addComponent<scene::RectMask>();
  drawPage();
}

void DebuggerComponent::drawTitle() {
  if (m_title == nullptr) return;
  char text[96];
  std::snprintf(text, sizeof text, "<b>Debugger</b>   FPS %.1f", m_fps);
  // The text changes only when the rounded rate does, so most frames leave the label untouched.
  if (m_shownTitle == text) return;
  m_shownTitle = text;
  if (auto* label = m_title->getComponent<scene::Text>()) label->setText(text);
}

void DebuggerComponent::drawPage() {
  if (m_pageObject == nullptr) return;
  while (m_pageObject->childCount() > 0) m_pageObject->destroyChild(m_pageObject->child(0));
  Page* page = findPage(m_selected);
  if (page == nullptr) return;
  // Cleared before OnDraw, so a Redraw asked for during drawing survives and is served at the next
  // frame.
  page->page->m_redraw = false;
  DebuggerGui gui(*m_pageObject, m_pageObject->rect().sizeDelta.x);
  page->page->OnDraw(gui);
}

void DebuggerComponent::update(double elapsedSeconds, double realElapsedSeconds) {
  ++m_fpsFrames;
  m_fpsTime += realElapsedSeconds;
  // The rate is an average over at least half a second of real time: 30 frames in 0.5 seconds give
  // 60. Both counters then start afresh.
  if (m_fpsTime >= 0.5) {
    m_fps = static_cast<double>(m_fpsFrames) / m_fpsTime;
    m_fpsFrames = 0;
    m_fpsTime = 0.0;
  }
  if (!m_activeWindow) return;
  // The root died with the window under it; dropping the pointers lets the next step build again
  // if a living root has been set.
  if (m_window != nullptr && (m_rootAlive == nullptr || !*m_rootAlive)) {
    m_window = nullptr;
    m_title = nullptr;
    m_pageObject = nullptr;
  }
  if (m_window == nullptr) build();
  drawTitle();
  if (Page* page = findPage(m_selected)) {
    page->page->OnUpdate(elapsedSeconds, realElapsedSeconds);
    // Tested after OnUpdate, so a redraw the page asks for there is drawn in the same frame.
    if (page->page->m_redraw) drawPage();
  }
}

void DebuggerComponent::shutdown() {
  destroyWindow();
  for (Page& p : m_pages) p.page->Shutdown();
  m_activeWindow = false;
}

}  // namespace platform
