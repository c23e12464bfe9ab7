/*
 * Keeps trees of owned objects, lays out their rectangles and drives the lifecycle of the
 * components on them. Changes to the make-up of a tree raise shared revision counts, clear idle
 * marks up to the root where updates may be needed, and run enable or disable callbacks where
 * activity changed. Scene::update wakes the sleepers if a count moved, then walks the tree twice,
 * passing over idle subtrees. Destroyed objects are detached at once but wait in a shared
 * graveyard while the update depth is above zero. Rectangles are worked out from the root down on
 * each request, or once per object inside a transform pass.
 */
#include "platform/scene/SceneObject.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace platform::scene {

namespace {
// Objects destroyed during an update live until the update ends.
int g_updateDepth = 0;
std::vector<std::unique_ptr<SceneObject>>& graveyard() {
  static std::vector<std::unique_ptr<SceneObject>> g;
  return g;
}
// Takes ownership either way: at depth 0 the parameter's own destructor frees the object as the
// call ends.
void bury(std::unique_ptr<SceneObject> object) {
  if (g_updateDepth > 0) {
    graveyard().push_back(std::move(object));
  }  // else: freed here
}
}  // namespace

DeferDestruction::DeferDestruction() { ++g_updateDepth; }

DeferDestruction::~DeferDestruction() {
  // Guards may nest, also with Scene::update, which raises the same count. Only the one that
  // brings it back to 0 frees the objects.
  if (--g_updateDepth == 0) graveyard().clear();
}

// ---- Component ----

namespace {
// The components asleep until something changes, and the count they were last woken at. (The
// list outlives every component, those of static objects too.)
std::vector<Component*>& sleepers() {
  static auto* list = new std::vector<Component*>();
  return *list;
}
// Starts below the first watch revision (1), so the first check always goes through.
std::uint64_t g_sleepersChecked = 0;
}  // namespace

Component::~Component() {
  // The list holds plain pointers, so a component that dies asleep must leave it, or the next
  // wake-up would write to freed memory.
  if (m_asleep) std::erase(sleepers(), this);
}

void Component::sleepUntilChanged() {
  // m_asleep mirrors membership of the list, which keeps each component in it at most once.
  if (m_asleep) return;
  m_asleep = true;
  sleepers().push_back(this);
}

void Component::wake() {
  if (!m_asleep) return;
  m_asleep = false;
  std::erase(sleepers(), this);
  // updatesSettled counts a sleeping component as settled, so the objects above may be marked
  // idle. Without clearing those marks the woken component would still not be reached.
  if (m_object != nullptr) m_object->wakeUpdates();
}

void SceneObject::wakeSleepersIfChanged() {
  // Sleepers are woken all together, whichever object changed. With 7 checked last, one setActive
  // moves the revision to 8 and the next update empties the list.
  if (g_sleepersChecked == s_watchRevision) return;
  g_sleepersChecked = s_watchRevision;
  std::vector<Component*> woken;
  woken.swap(sleepers());
  for (Component* c : woken) {
    c->m_asleep = false;
    if (c->m_object != nullptr) c->m_object->wakeUpdates();
  }
}

bool Component::isActiveAndEnabled() const {
  return m_enabled && m_object != nullptr && m_object->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  SceneObject::structureChanged();
  // Done even when the object is inactive, because the idle marks above must not hide the
  // component once the object becomes active.
  if (m_object != nullptr && enabled) m_object->wakeUpdates();
  if (m_object == nullptr || !m_object->activeInHierarchy()) return;
  if (enabled) {
    if (!m_awoken) {
      m_awoken = true;
      awake();
    }
    // Both flags are read again because awake may have switched the component off, or off and on,
    // in which case onEnable has already run.
    if (!m_enabledCalled && m_enabled) {
      m_enabledCalled = true;
      onEnable();
    }
  } else if (m_enabledCalled) {
    // Cleared before the callback, so a nested switch inside onDisable does not run it a second
    // time. The flag pairs each onDisable with an earlier onEnable.
    m_enabledCalled = false;
    onDisable();
  }
}

// ---- RectTransform ----

namespace {
// The rectangle of a transform inside its parent's rectangle, and the pivot's place there.
Rect rectIn(const RectTransform& t, const Rect& pr) {
  // The anchors' span takes a share of the parent and sizeDelta is added. In a 200x100 parent,
  // anchors (0,0)-(1,1) and sizeDelta (-20,-10) give 180x90, which a centred pivot places at
  // (-90,-45). With equal anchors the span is zero and the size is sizeDelta alone.
  const Vec2 size = (t.anchorMax - t.anchorMin) * pr.size() + t.sizeDelta;
  return {-t.pivot.x * size.x, -t.pivot.y * size.y, size.x, size.y};
}
Vec2 positionIn(const RectTransform& t, const Rect& pr) {
  // The parent's minimum is measured from the parent's pivot, and so is the result. For a 200x100
  // parent with a centred pivot the minimum is (-100,-50), so both anchors at (0.5,0.5) meet at
  // (0,0) and anchoredPosition counts from the centre.
  const Vec2 aMin = pr.min() + t.anchorMin * pr.size();
  const Vec2 aMax = pr.min() + t.anchorMax * pr.size();
  return lerp(aMin, aMax, t.pivot) + t.anchoredPosition;
}
// The transforms from the root down to this one (the root first), so that each rectangle is
// worked out once from its parent's: the tree is walked once, not once per level.
constexpr std::size_t kChainDepth = 64;
// Filled from the asked-for transform upwards, so items[0] is that transform and the last item is
// the root. The fixed array avoids a heap allocation per request.
struct Chain {
  std::array<const RectTransform*, kChainDepth> items{};
  std::size_t size = 0;
  bool complete = true;  // false for a tree deeper than the chain holds
};
}  // namespace

namespace {
// Pass numbers start at 1 and are not handed out again, so values cached in an earlier pass never
// match a later one and need no clearing.
std::uint64_t g_passCount = 0;
// Per thread: a pass changes how rectangles are answered only on the thread that opened it.
thread_local std::uint64_t g_pass = 0;
}  // namespace

TransformPass::TransformPass() {
  // A nested pass joins the running one and leaves m_outer false, so its destructor does not end
  // the pass early.
  if (g_pass != 0) return;
  m_outer = true;
  g_pass = ++g_passCount;
}

TransformPass::~TransformPass() {
  if (m_outer) g_pass = 0;
}

std::uint64_t TransformPass::current() { return g_pass; }

void RectTransform::cache(std::uint64_t pass) const {
  // Also ends the climb towards the root: it stops at the first ancestor already worked out in
  // this pass, so siblings share their parent's sums.
  if (m_cachedIn == pass) return;
  const RectTransform* parent = m_owner != nullptr && m_owner->parent() != nullptr ? &m_owner->parent()->rect() : nullptr;
  // As the walk from the root does it: the top one's transform is its own, each below is its
  // parent's times its own, and each rectangle is laid in its parent's.
  if (parent == nullptr) {
    const Rect none{};
    m_cachedWorld = Affine::trs(positionIn(*this, none), localRotation, {localScale.x, localScale.y});
    m_cachedRect = rectIn(*this, none);
  } else {
    parent->cache(pass);
    const Rect& pr = parent->m_cachedRect;
    m_cachedWorld = parent->m_cachedWorld * Affine::trs(positionIn(*this, pr), localRotation, {localScale.x, localScale.y});
    m_cachedRect = rectIn(*this, pr);
  }
  // Set last, once both cached values belong to this pass.
  m_cachedIn = pass;
}

Rect RectTransform::parentRect() const {
  if (m_owner == nullptr || m_owner->parent() == nullptr) return {};
  return m_owner->parent()->rect().rect();
}

Rect RectTransform::rect() const {
  if (const std::uint64_t pass = g_pass; pass != 0) {
    cache(pass);
    return m_cachedRect;
  }
  Chain chain;
  for (const RectTransform* t = this; t != nullptr;
       t = t->m_owner != nullptr && t->m_owner->parent() != nullptr ? &t->m_owner->parent()->rect() : nullptr) {
    // The check comes before the store, so a tree of exactly 64 levels still fits and the 65th
    // marks the chain incomplete.
    if (chain.size == kChainDepth) {
      chain.complete = false;
      break;
    }
    chain.items[chain.size++] = t;
  }
  // Too deep for one chain, so the parent is asked, which tries again one level higher. At level
  // 66 this happens twice, and the walk from level 64 then fits.
  if (!chain.complete) return rectIn(*this, parentRect());
  Rect r{};
  // Counts down from the root to this transform; testing before the decrement keeps the unsigned
  // index from going below zero.
  for (std::size_t i = chain.size; i-- > 0;) r = rectIn(*chain.items[i], r);
  return r;
}

Vec2 RectTransform::localPosition() const { return positionIn(*this, parentRect()); }

Affine RectTransform::localToParent() const {
  return Affine::trs(localPosition(), localRotation, {localScale.x, localScale.y});
}

Affine RectTransform::localToWorld() const {
  if (const std::uint64_t pass = g_pass; pass != 0) {
    cache(pass);
    return m_cachedWorld;
  }
  Chain chain;
  for (const RectTransform* t = this; t != nullptr;
       t = t->m_owner != nullptr && t->m_owner->parent() != nullptr ? &t->m_owner->parent()->rect() : nullptr) {
    if (chain.size == kChainDepth) {
      chain.complete = false;
      break;
    }
    chain.items[chain.size++] = t;
  }
  // The owner and its parent exist here, since an incomplete chain means more than 64 levels.
  if (!chain.complete) return m_owner->parent()->rect().localToWorld() * localToParent();
  // From the root down, each step as the parent's transform times the child's own, in the order
  // the nested form multiplies them.
  Rect parent{};
  Affine world;
  for (std::size_t i = chain.size; i-- > 0;) {
    const RectTransform& t = *chain.items[i];
    const Affine local = Affine::trs(positionIn(t, parent), t.localRotation, {t.localScale.x, t.localScale.y});
    // The topmost transform is taken as it is, just as cache() does, so both ways give the same
    // sums.
    world = i + 1 == chain.size ? local : world * local;
    // Must follow the line that places this transform: that one needs the parent's rectangle,
    // while the next round needs this one's.
    parent = rectIn(t, parent);
  }
  return world;
}

std::array<Vec2, 4> RectTransform::worldCorners() const {
  const Rect r = rect();
  const Affine m = localToWorld();
  return {m.apply({r.x, r.y}), m.apply({r.x, r.yMax()}), m.apply({r.xMax(), r.yMax()}),
          m.apply({r.xMax(), r.y})};
}

// With rotation the bounds grow beyond the rectangle: a 100x100 square turned by 45 degrees gives
// bounds about 141.4 wide and high.
Rect RectTransform::worldRect() const {
  const auto c = worldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void RectTransform::setSize(Vec2 size) {
  const Rect pr = parentRect();
  // Solves rectIn's size for sizeDelta. With a parent 200 wide, anchors 0 to 1 and a wanted width
  // of 150, it becomes -50, and 200 - 50 gives 150 again. The size holds until the parent's size
  // or the anchors change.
  sizeDelta = size - (anchorMax - anchorMin) * pr.size();
}

void RectTransform::stretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

// ---- SceneObject ----

namespace {
int g_nextInstanceId = 1;
std::vector<Scene*>& loadedScenes() {
  static std::vector<Scene*> scenes;
  return scenes;
}
}  // namespace

SceneObject::SceneObject(std::string name) : m_name(std::move(name)), m_instanceId(g_nextInstanceId++) {
  // The address stays right because objects cannot be copied and are held by pointer: moving
  // ownership does not move the object.
  m_rect.m_owner = this;
}

// Types get slots in the order they are first asked for, shared by all objects, so the first 64
// types asked for get a bit in m_noneOf.
std::size_t SceneObject::nextTypeSlot() {
  static std::size_t next = 0;
  return next++;
}

const std::vector<std::pair<Component*, void*>>& SceneObject::cachedComponents(std::size_t slot,
                                                                            void* (*as)(Component*)) const {
  static const std::vector<std::pair<Component*, void*>> none;
  if (m_components.empty()) {
    if (slot < 64) m_noneOf |= std::uint64_t{1} << slot;
    return none;
  }
  if (m_typed.size() <= slot) m_typed.resize(slot + 1);
  if (m_typed[slot] == nullptr) m_typed[slot] = std::make_unique<TypedComponents>();
  TypedComponents& typed = *m_typed[slot];
  // A separate flag, because an empty list is a valid answer too and must not be searched for
  // again.
  if (!typed.found) {
    typed.items.clear();
    for (const auto& c : m_components)
      if (void* t = as(c.get())) typed.items.emplace_back(c.get(), t);
    typed.found = true;
    if (typed.items.empty() && slot < 64) m_noneOf |= std::uint64_t{1} << slot;
  }
  return typed.items;
}

SceneObject::~SceneObject() {
  structureChanged();  // a tree kept by address may have been this one
  // Children first, then own components, without callbacks: destroy() runs those.
  m_children.clear();
  m_components.clear();
  m_typed.clear();
}

void SceneObject::makeScreenRoot(Vec2 screenSize) {
  m_screenRoot = true;
  // A new screen size comes through here too, so resizing also wakes sleeping components.
  structureChanged();
  m_rect.anchorMin = {0, 0};
  m_rect.anchorMax = {0, 0};
  m_rect.pivot = {0, 0};
  m_rect.anchoredPosition = {0, 0};
  m_rect.sizeDelta = screenSize;
}

bool SceneObject::activeInHierarchy() const {
  const SceneObject* o = this;
  for (; o->m_parent != nullptr; o = o->m_parent)
    if (!o->m_activeSelf) return false;
  // The loop stops at the topmost object, whose own flag and screen mark are tested here. A
  // detached template or a destroyed object therefore answers false.
  return o->m_activeSelf && o->m_screenRoot;
}

void SceneObject::activationChanged(bool nowActive) {
  // Loops by index and reads the size each round, because callbacks may add components and so move
  // the vector's storage.
  for (std::size_t i = 0; i < m_components.size(); ++i) {
    Component& c = *m_components[i];
    if (nowActive) {
      if (!c.m_awoken) {
        c.m_awoken = true;
        c.awake();
      }
      if (c.m_enabled && !c.m_enabledCalled) {
        c.m_enabledCalled = true;
        c.onEnable();
      }
    } else if (c.m_enabledCalled) {
      c.m_enabledCalled = false;
      c.onDisable();
    }
  }
  for (std::size_t i = 0; i < m_children.size(); ++i) {
    SceneObject& ch = *m_children[i];
    // A child switched off by its own flag was inactive before and stays so, hence its subtree
    // gets no callbacks.
    if (ch.m_activeSelf) ch.activationChanged(nowActive);
  }
}

void SceneObject::setActive(bool active) {
  if (m_activeSelf == active) return;
  const bool was = activeInHierarchy();
  m_activeSelf = active;
  structureChanged();
  if (active) wakeUpdates();
  const bool now = activeInHierarchy();
  // Under an inactive parent only the flag changes. The callbacks come later, when the parent is
  // activated and activationChanged finds this flag set.
  if (was != now) activationChanged(now);
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  // Set before awake, which may already use object().
  component->m_object = this;
  m_components.push_back(std::move(component));
  structureChanged();
  forgetComponentKinds();
  wakeUpdates();
  Component& c = *m_components.back();
  if (activeInHierarchy()) {
    c.m_awoken = true;
    c.awake();
    // A component may remove itself while it wakes (a second one of a kind that must be alone).
    if (std::none_of(m_components.begin(), m_components.end(), [&](const auto& held) { return held.get() == &c; }))
      return;
    if (c.m_enabled && !c.m_enabledCalled) {
      c.m_enabledCalled = true;
      c.onEnable();
    }
  }
}

void SceneObject::removeComponent(Component& component) {
  auto it = std::find_if(m_components.begin(), m_components.end(),
                         [&](const auto& c) { return c.get() == &component; });
  if (it == m_components.end()) return;
  if (component.m_enabledCalled) {
    component.m_enabledCalled = false;
    component.onDisable();
  }
  // A component that never woke gets no onDestroy, so what onDestroy undoes should be set up in
  // awake or later.
  if (component.m_awoken) component.onDestroy();
  m_components.erase(it);
  structureChanged();
  // The kept lists hold plain pointers to components, so they must go along with the one just
  // freed.
  forgetComponentKinds();
}

SceneObject& SceneObject::createChild(std::string name) {
  auto child = std::make_unique<SceneObject>(std::move(name));
  SceneObject& ref = *child;
  adopt(std::move(child));
  return ref;
}

void SceneObject::adopt(std::unique_ptr<SceneObject> child) {
  child->m_parent = this;
  m_children.push_back(std::move(child));
  structureChanged();
  SceneObject& ref = *m_children.back();
  ref.wakeUpdates();
  // The whole subtree is in place by now, so the awake of a cloned component can already find its
  // parents and children. onHierarchyChanged follows, on inactive objects as well.
  if (ref.activeInHierarchy()) ref.activationChanged(true);
  ref.notifyHierarchyChanged();
}

void SceneObject::destroyComponents() {
  for (std::size_t i = 0; i < m_components.size(); ++i)
    if (m_components[i]->m_awoken) m_components[i]->onDestroy();
  for (auto& ch : m_children) ch->destroyComponents();
}

void SceneObject::destroyChild(SceneObject& child) {
  auto it = std::find_if(m_children.begin(), m_children.end(),
                         [&](const auto& c) { return c.get() == &child; });
  if (it == m_children.end()) return;
  // onDisable runs through the whole subtree before the first onDestroy, both while the child
  // still hangs in the tree.
  if (child.activeInHierarchy()) child.activationChanged(false);
  child.destroyComponents();
  // Find it again: callbacks may have reordered the children.
  it = std::find_if(m_children.begin(), m_children.end(),
                    [&](const auto& c) { return c.get() == &child; });
  if (it == m_children.end()) return;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  m_children.erase(it);
  structureChanged();
  // Code still holding the object during an update then sees it without a parent and inactive in
  // the hierarchy.
  owned->m_parent = nullptr;
  bury(std::move(owned));
}

void SceneObject::destroy() {
  if (m_parent == nullptr) {
    log::error("scene: a root object cannot destroy itself");
    return;
  }
  // Outside an update or a deferral this object is already freed when the call returns, so nothing
  // of it may be touched afterwards.
  m_parent->destroyChild(*this);
}

// Runs no callbacks: the copy is outside a screen and its components start with fresh lifecycle
// flags. It gets an instance id of its own, and adopt() starts its lifecycle.
std::unique_ptr<SceneObject> SceneObject::cloneDetached() const {
  auto copy = std::make_unique<SceneObject>(m_name);
  copy->m_activeSelf = m_activeSelf;
  copy->m_layer = m_layer;
  RectTransform rect = m_rect;
  // The copied transform still names the template as owner and may carry its cached values. Unless
  // both are reset, the copy would be laid out in the template's parent.
  rect.m_owner = copy.get();
  rect.m_cachedIn = 0;
  copy->m_rect = rect;
  for (const auto& c : m_components) {
    if (auto cloned = c->clone()) {
      cloned->m_object = copy.get();
      copy->m_components.push_back(std::move(cloned));
      copy->forgetComponentKinds();
    }
  }
  for (const auto& ch : m_children) {
    auto childCopy = ch->cloneDetached();
    childCopy->m_parent = copy.get();
    copy->m_children.push_back(std::move(childCopy));
  }
  return copy;
}

SceneObject& SceneObject::cloneInto(SceneObject& parent) const {
  // The copy is complete before it is attached, so even cloning an object into itself ends.
  auto copy = cloneDetached();
  SceneObject& ref = *copy;
  parent.adopt(std::move(copy));
  return ref;
}

void SceneObject::setParent(SceneObject& parent) {
  // Children are owned by their parent, so a loop would cut the subtree off from the root and
  // leave it owning itself.
  for (const SceneObject* p = &parent; p != nullptr; p = p->m_parent) {
    if (p == this) {
      log::error("scene: an object cannot become a child of itself or its descendant");
      return;
    }
  }
  if (m_parent == nullptr) {
    log::error("scene: a root object cannot be moved");
    return;
  }
  if (m_parent == &parent) {
    setAsLastSibling();
    return;
  }
  const bool was = activeInHierarchy();
  auto& siblings = m_parent->m_children;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [&](const auto& c) { return c.get() == this; });
  // Holds the object while its old slot is erased; otherwise the erase would destroy it.
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  m_parent = &parent;
  parent.m_children.push_back(std::move(self));
  structureChanged();
  wakeUpdates();
  const bool now = activeInHierarchy();
  // A move between two active places runs neither onDisable nor onEnable, only onHierarchyChanged.
  if (was != now) activationChanged(now);
  notifyHierarchyChanged();
}

SceneObject* SceneObject::find(std::string_view path, LookupSite site) const {
  const SceneObject* current = this;
  const std::string_view asked = path;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& ch : current->m_children) {
      // Follows the first child of that name without turning back: for "a/b", a second "a" holding
      // the "b" is not tried. An empty path gives this object itself.
      if (ch->m_name == part) {
        next = ch.get();
        break;
      }
    }
    if (next == nullptr) {
      LookupMisses::Report(*this, asked, site);
      return nullptr;
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(current);
}

SceneObject* SceneObject::findDeep(std::string_view name, LookupSite site) const {
  for (const auto& ch : m_children) {
    if (ch->m_name == name) return ch.get();
    // The inner searches may miss quietly, so a failed search is reported once, by the outermost
    // call with the caller's site.
    if (SceneObject* found = ch->findDeep(name, mayMiss)) return found;
  }
  LookupMisses::Report(*this, name, site);
  return nullptr;
}

std::size_t SceneObject::siblingIndex() const {
  if (m_parent == nullptr) return 0;
  const auto& s = m_parent->m_children;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return i;
  return 0;
}

void SceneObject::setSiblingIndex(std::size_t index) {
  if (m_parent == nullptr) return;
  auto& s = m_parent->m_children;
  const std::size_t from = siblingIndex();
  index = std::min(index, s.size() - 1);
  if (from == index) return;
  std::unique_ptr<SceneObject> self = std::move(s[from]);
  s.erase(s.begin() + static_cast<std::ptrdiff_t>(from));
  // The index is the final place, counted after the removal: moving A to 2 in A, B, C, D gives B,
  // C, A, D.
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
  structureChanged();
  notifyHierarchyChanged();
}

void SceneObject::setAsLastSibling() {
  if (m_parent != nullptr) setSiblingIndex(m_parent->m_children.size() - 1);
}

void SceneObject::setAsFirstSibling() { setSiblingIndex(0); }

std::string SceneObject::path() const {
  if (m_parent == nullptr) return m_name;
  return m_parent->path() + "/" + m_name;
}

void SceneObject::notifyHierarchyChanged() {
  for (std::size_t i = 0; i < m_components.size(); ++i) m_components[i]->onHierarchyChanged();
  for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->notifyHierarchyChanged();
}

void SceneObject::visit(const std::function<void(SceneObject&)>& fn) {
  fn(*this);
  for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->visit(fn);
}

void SceneObject::wakeUpdates() {
  // Goes all the way up, because updateTree stops at the first idle object and one mark left above
  // would hide this one.
  for (SceneObject* o = this; o != nullptr; o = o->m_parent) o->m_updatesIdle = false;
}

// Whether a class has its own update is learned by running the empty base ones. A component with
// neither is started and noted in its first frame, and its object can be passed over from the
// second. Disabled components and inactive children do not count, since switching them on clears
// the marks.
bool SceneObject::updatesSettled() const {
  for (const auto& c : m_components)
    if (c->m_enabled && !(c->m_awoken && c->m_started && (c->m_asleep || (c->m_noUpdate && c->m_noLateUpdate))))
      return false;
  for (const auto& ch : m_children)
    if (ch->m_activeSelf && !ch->m_updatesIdle) return false;
  return true;
}

void SceneObject::updateTree(const UpdateTime& time, bool late) {
  if (!m_activeSelf || m_updatesIdle) return;
  for (std::size_t i = 0; i < m_components.size(); ++i) {
    Component& c = *m_components[i];
    if (!c.m_enabled || !c.m_awoken || c.m_asleep) continue;
    if (late) {
      c.lateUpdate(time);
      continue;
    }
    if (!c.m_started) {
      // Set before the call, so a start that throws is not run again next frame.
      c.m_started = true;
      c.start();
      // start may deactivate the object or disable the component
      if (!m_activeSelf || !c.m_enabled) continue;
    }
    c.update(time);
    // The update may have switched this object off, in which case its remaining components and its
    // children are left out of this pass.
    if (!m_activeSelf) return;
  }
  for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->updateTree(time, late);
  // Both passes have run this frame: what they found decides whether the next frame needs them
  // here. (Marks cleared while the passes ran are read again here, after them.)
  if (late) m_updatesIdle = updatesSettled();
}

// ---- Scene ----

Scene::Scene(Vec2 screenSize) : m_root(std::make_unique<SceneObject>("Screen")), m_screenSize(screenSize) {
  m_root->makeScreenRoot(screenSize);
  loadedScenes().push_back(this);
}

const std::vector<Scene*>& Scene::loaded() { return loadedScenes(); }

Scene& Scene::persistent() {
  static Scene* scene = new Scene();  // lives for the whole run
  return *scene;
}

Scene* Scene::active() {
  Scene* persistentScene = &persistent();
  const auto& scenes = loadedScenes();
  // Searches from the newest. With the persistent scene, then A, then B loaded, B is the answer,
  // and A once B is gone.
  for (auto it = scenes.rbegin(); it != scenes.rend(); ++it)
    if (*it != persistentScene) return *it;
  return persistentScene;
}

Scene::~Scene() {
  auto& scenes = loadedScenes();
  // Leaves the list before the components are told, so an onDestroy that asks for the active scene
  // does not get this one.
  scenes.erase(std::remove(scenes.begin(), scenes.end(), this), scenes.end());
  m_root->destroyComponents();
  m_root.reset();
  graveyard().clear();
}

void Scene::setScreenSize(Vec2 size) {
  m_screenSize = size;
  m_root->makeScreenRoot(size);
}

void Scene::update(const UpdateTime& time) {
  // Comes before the passes, so components woken here already run in this update.
  SceneObject::wakeSleepersIfChanged();
  ++g_updateDepth;
  try {
    m_root->updateTree(time, false);
    // The late pass starts only after the first has gone through the whole tree. An exception from
    // a component ends both passes for this frame; it is logged and the depth below is still
    // lowered.
    m_root->updateTree(time, true);
  } catch (const std::exception& e) {
    log::error(std::string("scene: a component update failed: ") + e.what());
  }
  --g_updateDepth;
  // With a DeferDestruction alive around this call the depth is still above zero, and freeing is
  // left to that guard.
  if (g_updateDepth == 0) graveyard().clear();
}

}  // namespace platform::scene
