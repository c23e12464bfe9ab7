/*
 * Switches a flag on click and keeps the toggles of one group exclusive. A toggle has a stored
 * reference to its group, which lasts, and a raw pointer that is set only while it is registered:
 * joinGroup registers it, onDisable and onDestroy withdraw it. set consults the group and has it
 * switch the others off before the toggle's own event is raised. Both destructors cut the link
 * from their side, so neither keeps a pointer to a dead partner.
 */
#include "platform/widgets/Toggle.h"

#include <algorithm>

namespace platform::widgets {

Toggle::Toggle(const Toggle& other)
    : Selectable(other), input::PointerClickHandler(), checkmark(other.checkmark.forClone(other.object())),
      m_isOn(other.m_isOn) {
  // The copy gets a reference made from the live group, not the pointer itself, as it isn't
  // registered yet; it joins when enabled.
  if (other.m_group != nullptr) {
    scene::ComponentRef<ToggleGroup> ref;
    ref.set(other.m_group);
    m_groupRef = ref.forClone(other.object());
  } else {
    m_groupRef = other.m_groupRef.forClone(other.object());
  }
}

Toggle::~Toggle() {
  if (m_group != nullptr) m_group->unregisterToggle(*this);
}

std::unique_ptr<scene::Component> Toggle::clone() const {
  auto c = std::make_unique<Toggle>(*this);
  copyBaseTo(*c);
  return c;
}

ToggleGroup* Toggle::group() const { return m_group != nullptr ? m_group : m_groupRef.get(object()); }

void Toggle::setGroup(ToggleGroup* group) {
  m_groupRef.set(group);
  if (isActiveAndEnabled()) joinGroup(group);
}

void Toggle::setGroupPath(std::string path) {
  m_groupRef.setPath(std::move(path));
  if (isActiveAndEnabled()) joinGroup(m_groupRef.get(object()));
}

void Toggle::joinGroup(ToggleGroup* group) {
  if (m_group == group) return;
  if (m_group != nullptr) m_group->unregisterToggle(*this);
  m_group = group;
  if (m_group != nullptr) {
    m_group->registerToggle(*this);
    // A toggle that arrives switched on wins over those already on.
    if (m_isOn && m_group->isActiveAndEnabled()) m_group->notifyToggleOn(*this, true);
  }
}

void Toggle::awake() { showCheckmark(); }

void Toggle::onEnable() {
  Selectable::onEnable();
  joinGroup(m_groupRef.get(object()));
  showCheckmark();
}

void Toggle::onDisable() {
  Selectable::onDisable();
  if (m_group != nullptr) m_group->unregisterToggle(*this);
  m_group = nullptr;
}

void Toggle::onDestroy() {
  if (m_group != nullptr) m_group->unregisterToggle(*this);
  m_group = nullptr;
}

void Toggle::set(bool on, bool notify) {
  if (m_isOn == on) return;
  m_isOn = on;
  if (m_group != nullptr && m_group->isActiveAndEnabled() && isActiveAndEnabled()) {
    // m_isOn already holds the new state, so when switching off, anyTogglesOn sees just the
    // others. If none is on, the toggle goes back on, and the test before the event then fails, so
    // no event is raised.
    if (m_isOn || (!m_group->anyTogglesOn() && !m_group->allowSwitchOff)) {
      m_isOn = true;
      m_group->notifyToggleOn(*this, notify);
    }
  }
  showCheckmark();
  if (notify && m_isOn == on) onValueChanged.invoke(m_isOn);
}

void Toggle::showCheckmark() {
  if (scene::Graphic* g = checkmark.get(object())) g->tint.a = m_isOn ? 1.0F : 0.0F;
}

void Toggle::onPointerClick(input::PointerEventData& event) {
  if (event.button != input::PointerButton::Primary || !isActiveAndEnabled() || !isInteractable()) return;
  setIsOn(!m_isOn);
}

ToggleGroup::~ToggleGroup() {
  for (Toggle* t : m_toggles) t->m_group = nullptr;
}

void ToggleGroup::registerToggle(Toggle& toggle) {
  if (std::find(m_toggles.begin(), m_toggles.end(), &toggle) == m_toggles.end()) m_toggles.push_back(&toggle);
}

void ToggleGroup::unregisterToggle(Toggle& toggle) { std::erase(m_toggles, &toggle); }

bool ToggleGroup::anyTogglesOn() const {
  return std::any_of(m_toggles.begin(), m_toggles.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::activeToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : m_toggles)
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::notifyToggleOn(Toggle& toggle, bool notify) {
  // The loop runs over a copy because a listener may make toggles join or leave the group
  // meanwhile.
  const auto toggles = m_toggles;
  for (Toggle* t : toggles) {
    if (t == &toggle || !t->m_isOn) continue;
    t->m_isOn = false;
    t->showCheckmark();
    if (notify) t->onValueChanged.invoke(false);
  }
}

void ToggleGroup::setAllTogglesOff(bool notify) {
  const bool old = allowSwitchOff;
  // Without this, set would refuse to switch off the last toggle that is on.
  allowSwitchOff = true;
  const auto toggles = m_toggles;
  for (Toggle* t : toggles) t->set(false, notify);
  allowSwitchOff = old;
}

void ToggleGroup::ensureValidState() {
  if (!allowSwitchOff && !anyTogglesOn() && !m_toggles.empty()) {
    m_toggles.front()->setIsOn(true);
  }
  // Of several that are on, the one registered first stays on and the others are switched off with
  // events.
  const auto on = activeToggles();
  if (on.size() > 1)
    for (std::size_t i = 1; i < on.size(); ++i) on[i]->setIsOn(false);
}

}  // namespace platform::widgets
