/*
 * Holds option texts and a chosen index that next() steps round.
 */
#include "platform/widgets/Dropdown.h"

namespace platform::widgets {

void Dropdown::clearOptions() {
  m_options.clear();
  m_value = 0;
}

void Dropdown::addOptions(const std::vector<std::string>& options) {
  m_options.insert(m_options.end(), options.begin(), options.end());
}

void Dropdown::next() {
  // Guards the modulo below against a zero divisor.
  if (m_options.empty()) return;
  set((m_value + 1) % static_cast<int>(m_options.size()), true);
}

std::string Dropdown::captionText() const {
  if (m_value < 0 || m_value >= static_cast<int>(m_options.size())) return {};
  return m_options[static_cast<std::size_t>(m_value)];
}

void Dropdown::set(int value, bool notify) {
  // With three options, -1 and 3 are refused; the current index returns early, so it raises no
  // event.
  if (value < 0 || value >= static_cast<int>(m_options.size()) || value == m_value) return;
  m_value = value;
  if (notify) onValueChanged.invoke(value);
}

}  // namespace platform::widgets
