/*
 * Collects touches, scrolls, text and keys in one queue and, once per process() call, turns them
 * into handler calls on scene objects. Each pressed pointer has a record in m_pointers that
 * press() fills, move() updates and release() removes; it remembers which objects were hit,
 * pressed and dragged. Those records and the selected object hold raw pointers, so process() drops
 * the destroyed ones before it delivers anything. Back, letter and press or release flags describe
 * the latest process() call and are reset at the start of the next.
 */
#include "platform/input/EventSystem.h"

#include "platform/core/Log.h"
#include "platform/render/SceneRenderer.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Graphic.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace platform::input {

using scene::SceneObject;
using scene::Vec2;

bool acceptsPointer(const SceneObject& object) { return scene::CanvasGroup::interactableAt(object); }

namespace {
// Built on first use, so a system constructed during static initialisation can already register
// itself.
std::vector<EventSystem*>& liveSystems() {
  static std::vector<EventSystem*> systems;
  return systems;
}
}  // namespace

EventSystem::EventSystem(SceneObject& root) : m_root(root) { liveSystems().push_back(this); }

EventSystem::~EventSystem() {
  detach();
  std::erase(liveSystems(), this);
}

// Compares topmost ancestors, so the object need not lie below the system's own root, only in the
// same tree. If several systems share a tree, the one constructed first is found; without a match
// the answer is null.
EventSystem* EventSystem::of(const SceneObject& object) {
  const SceneObject* top = &object;
  while (top->parent() != nullptr) top = top->parent();
  for (EventSystem* system : liveSystems()) {
    const SceneObject* root = &system->root();
    while (root->parent() != nullptr) root = root->parent();
    if (root == top) return system;
  }
  return nullptr;
}

// Input calls only append, so nothing reaches a handler before process(), and all kinds of input
// keep their order of arrival.
void EventSystem::touchDown(int id, Vec2 position) { m_queue.push_back(Touch{Touch::Kind::Down, id, position}); }
void EventSystem::touchMove(int id, Vec2 position) { m_queue.push_back(Touch{Touch::Kind::Move, id, position}); }
void EventSystem::touchUp(int id, Vec2 position) { m_queue.push_back(Touch{Touch::Kind::Up, id, position}); }
void EventSystem::scroll(Vec2 position, Vec2 delta) { m_queue.push_back(Scroll{position, delta}); }
void EventSystem::typeText(std::string utf8) { m_queue.push_back(Text{std::move(utf8)}); }
void EventSystem::pressKey(Key key) { m_queue.push_back(KeyPress{key}); }
void EventSystem::pressBackKey() { m_queue.push_back(BackKey{}); }

namespace {
// Upper and lower case share an index, which is also the bit number in m_letterKeys: 'c' and 'C'
// both give 2, and 25 is the highest. Anything else gives -1.
int LetterIndex(char letter) {
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  return -1;
}
}  // namespace

void EventSystem::pressLetterKey(char letter) {
  const int index = LetterIndex(letter);
  if (index < 0) {
    log::warning("input: only the letters a to z have letter keys");
    return;
  }
  m_queue.push_back(LetterKey{index});
}

bool EventSystem::letterKeyPressed(char letter) const {
  const int index = LetterIndex(letter);
  // The index is tested first because -1 must not reach the shift. For 'c' the mask is 1 << 2, or
  // 4.
  return index >= 0 && (m_letterKeys & (1U << static_cast<unsigned>(index))) != 0;
}

// Answers false for Quit alone, and queues nothing for it. Pointer events are fed as touch id 0,
// so they share their record with a real touch of that id.
bool EventSystem::feed(const render::InputEvent& event) {
  using render::InputKind;
  switch (event.kind) {
    case InputKind::PointerDown: touchDown(0, event.position); break;
    case InputKind::PointerMove: touchMove(0, event.position); break;
    case InputKind::PointerUp: touchUp(0, event.position); break;
    case InputKind::Back: pressBackKey(); break;
    case InputKind::Quit: return false;
    case InputKind::Scroll: scroll(event.position, event.delta); break;
    case InputKind::Text: typeText(event.text); break;
    case InputKind::Backspace: pressKey(Key::Backspace); break;
    case InputKind::Delete: pressKey(Key::Delete); break;
    case InputKind::Left: pressKey(Key::Left); break;
    case InputKind::Right: pressKey(Key::Right); break;
    case InputKind::Home: pressKey(Key::Home); break;
    case InputKind::End: pressKey(Key::End); break;
    case InputKind::Enter: pressKey(Key::Enter); break;
    case InputKind::Letter:
      // Empty or longer text is ignored without a warning.
      if (event.text.size() == 1) pressLetterKey(event.text[0]);
      break;
  }
  return true;
}

void EventSystem::setDragThreshold(float units) {
  // A threshold of 0 is allowed and makes the first move after a press begin a drag, even one of
  // no distance.
  if (!std::isfinite(units) || units < 0.0F) {
    log::warning("input: a drag threshold must be a finite number of 0 or more");
    return;
  }
  m_dragThreshold = units;
}

void EventSystem::attach(MainLoop& loop, int order) {
  // Leaves the previous loop first, so that one system is never processed by two loops. The
  // updater captures this, which is why the destructor detaches as well.
  detach();
  m_loop = &loop;
  m_updater = loop.addUpdater(order, [this](const FrameTime&) { process(); });
}

void EventSystem::detach() {
  if (m_loop != nullptr) m_loop->remove(m_updater);
  m_loop = nullptr;
  m_updater = 0;
}

SceneObject* EventSystem::raycast(Vec2 position) const {
  const scene::Graphic* g = render::SceneRenderer::hit(m_root, position);
  return g != nullptr ? &g->object() : nullptr;
}

bool EventSystem::isPrimary(int id) const { return id == m_primaryId; }

void EventSystem::setSelected(SceneObject* object) {
  // Selecting the current object again calls no handler.
  if (object == m_selected) return;
  SceneObject* old = m_selected;
  // Stored before the handlers run, so that a nested call compares against the new object. Going
  // from A to B, if A's deselect handler selects C, C is told at once, and the check below then
  // skips B.
  m_selected = object;
  if (old != nullptr) execute<DeselectHandler>(old, [](DeselectHandler& h) { h.onDeselect(); });
  // A deselect handler may have selected something else meanwhile.
  if (m_selected == object && object != nullptr)
    execute<SelectHandler>(object, [](SelectHandler& h) { h.onSelect(); });
}

// Objects that were destroyed since the last frame are no longer in the tree: forget them
// before any event would reach them.
void EventSystem::forgetDestroyed() {
  // The remembered pointers may dangle, so they are compared by address and not dereferenced; the
  // walk through the tree supplies the objects that still exist.
  std::set<const SceneObject*> tracked;
  auto track = [&](SceneObject* o) {
    if (o != nullptr) tracked.insert(o);
  };
  track(m_selected);
  for (auto& [id, p] : m_pointers) {
    track(p.pointerCurrent);
    track(p.rawPointerPress);
    track(p.pointerPress);
    track(p.pointerClick);
    track(p.pointerDrag);
    for (SceneObject* o : p.hovered) track(o);
  }
  // Spares the walk through the whole tree when nothing is remembered.
  if (tracked.empty()) return;
  std::set<const SceneObject*> alive;
  m_root.visit([&](SceneObject& o) {
    if (tracked.count(&o) != 0) alive.insert(&o);
  });
  auto keep = [&](SceneObject*& o) {
    if (o != nullptr && alive.count(o) == 0) o = nullptr;
  };
  keep(m_selected);
  for (auto& [id, p] : m_pointers) {
    keep(p.pointerCurrent);
    keep(p.rawPointerPress);
    keep(p.pointerPress);
    keep(p.pointerClick);
    keep(p.pointerDrag);
    // Removed rather than set to null, because updateHover() dereferences each entry.
    std::erase_if(p.hovered, [&](SceneObject* o) { return alive.count(o) == 0; });
  }
}

void EventSystem::process() {
  m_backKey = false;
  m_letterKeys = 0;
  m_pressedThisFrame = false;
  m_releasedThisFrame = false;
  forgetDestroyed();
  // Stays in scope for the whole loop, because handlers may destroy objects that the pointer
  // records still refer to.
  scene::DeferDestruction defer;
  std::deque<Input> queue;
  // Swapping lets handlers queue input without disturbing the loop; what they add waits for the
  // next process() call.
  queue.swap(m_queue);
  for (const Input& input : queue) {
    if (const auto* t = std::get_if<Touch>(&input)) {
      handle(*t);
    } else if (const auto* s = std::get_if<Scroll>(&input)) {
      // A scroll gets a temporary record, so it neither needs a pressed pointer nor changes one.
      PointerEventData data;
      data.system = this;
      data.position = s->position;
      data.pressPosition = s->position;
      data.scrollDelta = s->delta;
      data.pointerCurrent = raycast(s->position);
      SceneObject* target = findHandlerObject<ScrollHandler>(data.pointerCurrent);
      execute<ScrollHandler>(target, [&](ScrollHandler& h) { h.onScroll(data); });
    } else if (const auto* text = std::get_if<Text>(&input)) {
      // Text for an inactive selected object is dropped, though the object stays selected.
      if (m_selected != nullptr && m_selected->activeInHierarchy())
        execute<TextInputHandler>(m_selected, [&](TextInputHandler& h) { h.onTextInput(text->utf8); });
    } else if (const auto* key = std::get_if<KeyPress>(&input)) {
      if (m_selected != nullptr && m_selected->activeInHierarchy())
        execute<TextInputHandler>(m_selected, [&](TextInputHandler& h) { h.onKey(key->key); });
    } else if (const auto* letter = std::get_if<LetterKey>(&input)) {
      // A field being edited takes the letter as text; only outside typing is it a key.
      if (m_selected == nullptr || !m_selected->activeInHierarchy()) m_letterKeys |= 1U << static_cast<unsigned>(letter->index);
    } else {
      // Only BackKey is left here, so a new kind of input needs its own branch above or it would
      // count as the back key.
      m_backKey = true;
    }
  }
}

void EventSystem::handle(const Touch& t) {
  switch (t.kind) {
    case Touch::Kind::Down:
      // A second Down without an Up first ends the old press at its last known position, so the
      // earlier target gets its pointer-up before the record is reused.
      if (m_pointers.count(t.id) != 0) release(t.id, m_pointers[t.id].position);
      press(t.id, t.position);
      break;
    case Touch::Kind::Move:
      // Moves of a pointer that is not down are ignored, so hovering happens only during a press.
      if (auto it = m_pointers.find(t.id); it != m_pointers.end()) move(it->second, t.position);
      break;
    case Touch::Kind::Up:
      if (m_pointers.count(t.id) != 0) release(t.id, t.position);
      break;
  }
}

// The hover chain is the target with all its ancestors, and only the difference to the old chain
// is told. Moving from button A to button B in one panel exits A and enters B, while the panel
// hears nothing. A null target exits the whole chain.
void EventSystem::updateHover(PointerEventData& data, SceneObject* target) {
  std::vector<SceneObject*> chain;
  for (SceneObject* o = target; o != nullptr; o = o->parent()) chain.push_back(o);
  const std::vector<SceneObject*> old = data.hovered;
  for (SceneObject* o : old)
    if (std::find(chain.begin(), chain.end(), o) == chain.end() && acceptsPointer(*o))
      execute<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.onPointerExit(data); });
  for (SceneObject* o : chain)
    if (std::find(old.begin(), old.end(), o) == old.end() && acceptsPointer(*o))
      execute<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.onPointerEnter(data); });
  data.hovered = std::move(chain);
}

void EventSystem::press(int id, Vec2 position) {
  // Only a pointer pressed while no other is down becomes primary. If 0 and 1 are down and 0 is
  // lifted, neither 1 nor a newly pressed 2 takes over; the next primary comes after all are up.
  if (m_pointers.empty()) m_primaryId = id;
  PointerEventData& data = m_pointers[id];
  data = PointerEventData{};
  data.system = this;
  data.pointerId = id;
  data.position = position;
  data.pressPosition = position;
  data.eligibleForClick = true;
  if (isPrimary(id)) {
    m_pressedThisFrame = true;
    m_lastPosition = position;
  }
  SceneObject* hit = raycast(position);
  data.pointerCurrent = hit;
  updateHover(data, hit);

  // Pressing outside the selected object deselects it.
  if (findHandlerObject<SelectHandler>(hit) != m_selected) setSelected(nullptr);

  // The object with a pointer-down handler takes the press; without one, the click handler's
  // object does, so that it still gets the pointer-up.
  SceneObject* pressTarget = findHandlerObject<PointerDownHandler>(hit);
  if (pressTarget != nullptr)
    execute<PointerDownHandler>(pressTarget, [&](PointerDownHandler& h) { h.onPointerDown(data); });
  else
    pressTarget = findHandlerObject<PointerClickHandler>(hit);
  data.pointerPress = pressTarget;
  data.rawPointerPress = hit;
  // Kept apart from pointerPress, since the object that took the press may differ from the one
  // that handles clicks; release() compares against this.
  data.pointerClick = findHandlerObject<PointerClickHandler>(hit);
  data.pointerDrag = findHandlerObject<DragHandler>(hit);
  if (data.pointerDrag != nullptr)
    execute<InitializePotentialDragHandler>(
        data.pointerDrag, [&](InitializePotentialDragHandler& h) { h.onInitializePotentialDrag(data); });
}

void EventSystem::move(PointerEventData& data, Vec2 position) {
  data.delta = position - data.position;
  data.position = position;
  if (isPrimary(data.pointerId)) m_lastPosition = position;
  data.pointerCurrent = raycast(position);
  updateHover(data, data.pointerCurrent);
  if (data.pointerDrag == nullptr) return;
  // The distance counts from the press position, not from the last move. With a threshold of 10, a
  // press at (100, 100) moved to (106, 108) is exactly 10 away and begins the drag.
  if (!data.dragging && (position - data.pressPosition).length() >= m_dragThreshold) {
    data.dragging = true;
    execute<BeginDragHandler>(data.pointerDrag, [&](BeginDragHandler& h) { h.onBeginDrag(data); });
  }
  if (!data.dragging) return;
  // A drag handled by another object takes the press over: a button inside a dragged list gets its
  // pointer-up now and no click later. When one object handles both, the press stays and a click
  // may still follow the drag.
  if (data.pointerPress != data.pointerDrag) {
    if (data.pointerPress != nullptr)
      execute<PointerUpHandler>(data.pointerPress, [&](PointerUpHandler& h) { h.onPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  if (data.pointerDrag != nullptr) execute<DragHandler>(data.pointerDrag, [&](DragHandler& h) { h.onDrag(data); });
}

void EventSystem::release(int id, Vec2 position) {
  // Copied and erased before any handler runs, so the pointer no longer counts as down while they
  // do. The order that follows is up, click, end of drag, then hover exits.
  PointerEventData data = m_pointers[id];
  m_pointers.erase(id);
  data.delta = position - data.position;
  data.position = position;
  if (isPrimary(id)) {
    m_releasedThisFrame = true;
    m_lastPosition = position;
  }
  data.pointerCurrent = raycast(position);
  if (data.pointerPress != nullptr)
    execute<PointerUpHandler>(data.pointerPress, [&](PointerUpHandler& h) { h.onPointerUp(data); });
  SceneObject* clickHandler = findHandlerObject<PointerClickHandler>(data.pointerCurrent);
  // A click needs the same handler under the press and the release: pressing on A and lifting on B
  // clicks neither.
  if (data.eligibleForClick && data.pointerClick != nullptr && data.pointerClick == clickHandler)
    execute<PointerClickHandler>(data.pointerClick, [&](PointerClickHandler& h) { h.onPointerClick(data); });
  if (data.dragging && data.pointerDrag != nullptr)
    execute<EndDragHandler>(data.pointerDrag, [&](EndDragHandler& h) { h.onEndDrag(data); });
  data.dragging = false;
  data.pointerPress = nullptr;
  // A lifted pointer hovers over nothing, so whatever is left in its chain is exited.
  updateHover(data, nullptr);
  // Cleared last, so that isPrimary() still answers true for this pointer inside the handlers
  // above.
  if (isPrimary(id)) m_primaryId = -1;
}

}  // namespace platform::input
