// A choice among a list of option texts, as a drop-down control keeps it: the options, the index
// chosen and an event when it changes. The phone opens the options in a drop list; here the list
// is folded into the control, and a tap on it moves on to the next option (its owner forwards the
// tap to next() and shows captionText()).
//
//   Dropdown& choice = object.addComponent<Dropdown>();
//   choice.addOptions({"ChooseChapter", "ChooseChat"});
//   choice.onValueChanged.add([](int index) { ... });
//   choice.next();   // now 1, and the listeners hear it
#pragma once

#include "platform/core/Signal.h"
#include "platform/scene/SceneObject.h"

#include <string>
#include <vector>

namespace platform::widgets {

class Dropdown : public scene::CopyableComponent<Dropdown> {
 public:
  Signal<int> onValueChanged;

  const std::vector<std::string>& options() const { return m_options; }
  // Empties the list; the value goes back to 0 without an event.
  void clearOptions();
  void addOptions(const std::vector<std::string>& options);

  int value() const { return m_value; }
  // An index outside the options is ignored; a change is announced.
  void setValue(int value) { set(value, true); }
  void setValueWithoutNotify(int value) { set(value, false); }
  // The option after the chosen one, from the last back to the first.
  void next();
  // The chosen option's text, empty when there are no options.
  std::string captionText() const;

 private:
  void set(int value, bool notify);
  std::vector<std::string> m_options;
  int m_value = 0;
};

}  // namespace platform::widgets
