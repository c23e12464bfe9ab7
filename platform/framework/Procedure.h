// The procedure state machine: the application's main flow as a chain of procedures.
//
// Exactly one procedure is current once the machine has started. The component calls the
// current procedure's per-frame update; a procedure moves on by naming the next procedure type
// to its owner, which leaves the current one and enters the next at once, inside that call.
// Procedures hand values to one another through the owner's named data.
//
// Naming: the lifecycle operations keep the names application code gives them (OnInit, OnEnter,
// OnUpdate, OnLeave, OnDestroy, ChangeState, SetData, ...).
#pragma once

#include "platform/core/Signal.h"
#include "platform/framework/Component.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace platform {

class ProcedureOwner;

class Procedure {
 public:
  Procedure() = default;
  virtual ~Procedure() = default;
  Procedure(const Procedure&) = delete;
  Procedure& operator=(const Procedure&) = delete;

  virtual void OnInit(ProcedureOwner& /*owner*/) {}
  virtual void OnEnter(ProcedureOwner& /*owner*/) {}
  virtual void OnUpdate(ProcedureOwner& /*owner*/, double /*elapsedSeconds*/, double /*realElapsedSeconds*/) {}
  virtual void OnLeave(ProcedureOwner& /*owner*/, bool /*isShutdown*/) {}
  virtual void OnDestroy(ProcedureOwner& /*owner*/) {}
};

// A named value of the state machine's data.
using ProcedureVariable = std::variant<std::monostate, bool, int, long long, double, std::string>;

class ProcedureOwner {
 public:
  ProcedureOwner() = default;
  ~ProcedureOwner();
  ProcedureOwner(const ProcedureOwner&) = delete;
  ProcedureOwner& operator=(const ProcedureOwner&) = delete;

  // Takes a procedure; one per exact type (a second one is refused and logged).
  bool add(std::unique_ptr<Procedure> procedure);
  // Calls OnInit of every procedure, then enters the given one. False (logged) when it is not
  // held or the machine already runs.
  bool start(std::type_index entrance);
  template <class T>
  bool start() {
    return start(std::type_index(typeid(T)));
  }
  bool running() const { return m_current != nullptr; }

  // Leaves the current procedure and enters the named one. A name that is not held is logged
  // and changes nothing. Changing to the current procedure leaves and enters it again.
  bool ChangeState(std::type_index next);
  template <class T>
  bool ChangeState() {
    return ChangeState(std::type_index(typeid(T)));
  }

  Procedure* CurrentState() const { return m_current; }
  // Seconds of game time spent in the current procedure.
  double CurrentStateTime() const { return m_currentTime; }
  Procedure* GetState(std::type_index type) const;
  template <class T>
  T* GetState() const {
    return static_cast<T*>(GetState(std::type_index(typeid(T))));
  }

  // Named data; a name set again replaces its value.
  void SetData(std::string_view name, ProcedureVariable value);
  bool HasData(std::string_view name) const;
  // The value, or monostate when the name is not set.
  ProcedureVariable GetData(std::string_view name) const;
  bool RemoveData(std::string_view name);
  // Typed reads: the fallback when the name is absent or holds another type (ints widen).
  int GetInt(std::string_view name, int fallback = 0) const;
  long long GetLong(std::string_view name, long long fallback = 0) const;
  bool GetBool(std::string_view name, bool fallback = false) const;
  double GetDouble(std::string_view name, double fallback = 0.0) const;
  std::string GetString(std::string_view name, std::string fallback = {}) const;

  // Raised after every change, with the procedure left (null at start) and the one entered.
  Signal<Procedure*, Procedure*>& changed() { return m_changed; }

  void update(double elapsedSeconds, double realElapsedSeconds);
  // Leaves the current procedure with isShutdown, destroys every procedure. Safe to call twice.
  void shutdown();

 private:
  struct Held {
    std::type_index type;
    std::unique_ptr<Procedure> procedure;
  };
  std::vector<Held> m_procedures;
  std::map<std::string, ProcedureVariable, std::less<>> m_data;
  Procedure* m_current = nullptr;
  double m_currentTime = 0.0;
  bool m_shutdown = false;
  Signal<Procedure*, Procedure*> m_changed;
};

// The framework component that owns the application's state machine and updates it every frame.
class ProcedureComponent : public Component {
 public:
  ProcedureOwner& owner() { return m_owner; }
  Procedure* CurrentProcedure() const { return m_owner.CurrentState(); }
  double CurrentProcedureTime() const { return m_owner.CurrentStateTime(); }
  template <class T>
  bool HasProcedure() const {
    return m_owner.GetState<T>() != nullptr;
  }
  template <class T>
  T* GetProcedure() const {
    return m_owner.GetState<T>();
  }

  void update(double elapsedSeconds, double realElapsedSeconds) override;
  void shutdown() override;

 private:
  ProcedureOwner m_owner;
};

}  // namespace platform
