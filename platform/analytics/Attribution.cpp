/*
 * Holds the single process-wide attribution state, which a start fills in and a reset returns to
 * its unstarted defaults.
 */
#include "platform/analytics/Attribution.h"

namespace platform::analytics {

Attribution& Attribution::instance() {
  static Attribution attribution;
  return attribution;
}

void Attribution::start(AttributionConfig config) {
  m_config = std::move(config);
  m_started = true;
  // Read from m_config, since config was moved from above.
  if (m_config.logReceiver) m_config.logReceiver("started in the desktop stand-in; nothing is attributed here");
}

void Attribution::reset() {
  m_config = AttributionConfig();
  m_started = false;
  m_callback.clear();
  m_partner.clear();
}

}  // namespace platform::analytics
