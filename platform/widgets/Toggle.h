// A toggle (an on/off switch) and the group that keeps at most one of its toggles on.
//
// A toggle in an active group: switching one on switches the others off; switching the only
// one that is on off is refused unless the group allows switching off. The checkmark graphic
// is shown by its tint's alpha.
#pragma once

#include "platform/core/Signal.h"
#include "platform/widgets/Selectable.h"

#include <vector>

namespace platform::widgets {

class ToggleGroup;

class Toggle : public Selectable, public input::PointerClickHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle& other);
  ~Toggle() override;
  std::unique_ptr<scene::Component> clone() const override;

  // The checkmark, shown while on.
  scene::ComponentRef<scene::Graphic> checkmark;
  Signal<bool> onValueChanged;

  bool isOn() const { return m_isOn; }
  void setIsOn(bool on) { set(on, true); }
  void setIsOnWithoutNotify(bool on) { set(on, false); }

  ToggleGroup* group() const;
  void setGroup(ToggleGroup* group);
  void setGroupPath(std::string path);

  void onPointerClick(input::PointerEventData& event) override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void showCheckmark();
  void joinGroup(ToggleGroup* group);
  bool m_isOn = false;
  scene::ComponentRef<ToggleGroup> m_groupRef;
  ToggleGroup* m_group = nullptr;  // the group it is registered with
};

class ToggleGroup : public scene::CopyableComponent<ToggleGroup> {
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& other) : CopyableComponent(other), allowSwitchOff(other.allowSwitchOff) {}
  ~ToggleGroup() override;

  bool allowSwitchOff = false;

  bool anyTogglesOn() const;
  std::vector<Toggle*> activeToggles() const;
  const std::vector<Toggle*>& toggles() const { return m_toggles; }
  // Switches every toggle off (allowed even when switching off is not).
  void setAllTogglesOff(bool notify = true);
  // Makes the state valid: one toggle on when switching off is not allowed, never two.
  void ensureValidState();

 protected:
  void start() override { ensureValidState(); }
  void onEnable() override { ensureValidState(); }

 private:
  friend class Toggle;
  void registerToggle(Toggle& toggle);
  void unregisterToggle(Toggle& toggle);
  void notifyToggleOn(Toggle& toggle, bool notify);
  std::vector<Toggle*> m_toggles;
};

}  // namespace platform::widgets
