// Components of the entry object's table for unit tests that need one or two of them without the
// whole reader: registers them, starts the entry object, and empties table and registry again.
//
//   test_support::EntryComponents<Quorvel::ActivityComponent> table;
//   Quorvel::GameEntry::Activity()->OnlySetData(...);
#pragma once

#include "activities/ActivityComponent.h"
#include "activities/TaskComponent.h"
#include "shell/GameEntry.h"

#include "platform/framework/Component.h"

namespace test_support {

// Registers the activity and task components when the registry has none yet.
inline void AddActivityComponents() {
  platform::ComponentRegistry& registry = platform::ComponentRegistry::global();
  if (registry.get<Quorvel::ActivityComponent>() == nullptr) registry.create<Quorvel::ActivityComponent>();
  if (registry.get<Quorvel::TaskComponent>() == nullptr) registry.create<Quorvel::TaskComponent>();
}

template <class... Components>
class EntryComponents {
 public:
  EntryComponents() {
    platform::ComponentRegistry::global().shutdownAll();
    (platform::ComponentRegistry::global().create<Components>(), ...);
    m_Entry.Start();
  }
  ~EntryComponents() {
    m_Entry.OnDestroy();
    platform::ComponentRegistry::global().shutdownAll();
  }
  EntryComponents(const EntryComponents&) = delete;
  EntryComponents& operator=(const EntryComponents&) = delete;

 private:
  Quorvel::GameEntry m_Entry;
};

}  // namespace test_support
