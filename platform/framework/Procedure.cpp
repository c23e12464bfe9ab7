/*
 * Runs a state machine whose states are found by their exact dynamic type. Procedures are
 * collected first, start() initialises them and enters one, a change of state happens
 * synchronously inside the call, and shutdown() leaves the current procedure and destroys the
 * whole set. The hooks receive the owner, so a procedure can change state or use the shared named
 * data from its own callback.
 */
#include "platform/framework/Procedure.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace platform {

ProcedureOwner::~ProcedureOwner() { shutdown(); }

bool ProcedureOwner::add(std::unique_ptr<Procedure> procedure) {
  if (!procedure) return false;
  // typeid on a reference to a polymorphic object gives the dynamic type, so a derived procedure
  // handed over as a base pointer is filed under its own class.
  const Procedure& added = *procedure;
  const std::type_index type(typeid(added));
  if (GetState(type) != nullptr) {
    log::error(std::string("Procedure '") + type.name() + "' is already added.");
    return false;
  }
  m_procedures.push_back(Held{type, std::move(procedure)});
  return true;
}

Procedure* ProcedureOwner::GetState(std::type_index type) const {
  for (const auto& held : m_procedures)
    if (held.type == type) return held.procedure.get();
  return nullptr;
}

bool ProcedureOwner::start(std::type_index entrance) {
  if (m_current != nullptr || m_shutdown) {
    log::error("The procedure state machine is already running.");
    return false;
  }
  Procedure* first = GetState(entrance);
  if (first == nullptr) {
    log::error(std::string("Entrance procedure '") + entrance.name() + "' is not added.");
    return false;
  }
  // m_current is still null while the OnInit calls run, so a ChangeState() made from one of them
  // is refused. Only procedures added before this loop get OnInit.
  for (const auto& held : m_procedures) held.procedure->OnInit(*this);
  m_current = first;
  m_currentTime = 0.0;
  first->OnEnter(*this);
  m_changed.invoke(nullptr, first);
  return true;
}

bool ProcedureOwner::ChangeState(std::type_index next) {
  Procedure* target = GetState(next);
  if (target == nullptr) {
    log::error(std::string("Can not change to procedure '") + next.name() + "': it is not added.");
    return false;
  }
  if (m_current == nullptr || m_shutdown) {
    log::error("Can not change procedure: the state machine does not run.");
    return false;
  }
  Procedure* left = m_current;
  left->OnLeave(*this, false);
  // The time goes back to zero before OnEnter, so the entered procedure never sees the seconds of
  // the one it follows.
  m_current = target;
  m_currentTime = 0.0;
  target->OnEnter(*this);
  m_changed.invoke(left, target);
  return true;
}

void ProcedureOwner::SetData(std::string_view name, ProcedureVariable value) {
  auto it = m_data.find(name);
  if (it == m_data.end())
    m_data.emplace(std::string(name), std::move(value));
  else
    it->second = std::move(value);
}

bool ProcedureOwner::HasData(std::string_view name) const { return m_data.find(name) != m_data.end(); }

ProcedureVariable ProcedureOwner::GetData(std::string_view name) const {
  auto it = m_data.find(name);
  return it == m_data.end() ? ProcedureVariable{} : it->second;
}

bool ProcedureOwner::RemoveData(std::string_view name) {
  auto it = m_data.find(name);
  if (it == m_data.end()) return false;
  m_data.erase(it);
  return true;
}

int ProcedureOwner::GetInt(std::string_view name, int fallback) const {
  const ProcedureVariable v = GetData(name);
  if (const int* i = std::get_if<int>(&v)) return *i;
  return fallback;
}

long long ProcedureOwner::GetLong(std::string_view name, long long fallback) const {
  const ProcedureVariable v = GetData(name);
  if (const long long* l = std::get_if<long long>(&v)) return *l;
  // An int widens, but nothing narrows: a stored int 5 reads as 5 through GetInt, GetLong and
  // GetDouble, while a stored long long 5 makes GetInt return its fallback.
  if (const int* i = std::get_if<int>(&v)) return *i;
  return fallback;
}

bool ProcedureOwner::GetBool(std::string_view name, bool fallback) const {
  const ProcedureVariable v = GetData(name);
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  return fallback;
}

double ProcedureOwner::GetDouble(std::string_view name, double fallback) const {
  const ProcedureVariable v = GetData(name);
  if (const double* d = std::get_if<double>(&v)) return *d;
  if (const int* i = std::get_if<int>(&v)) return *i;
  if (const long long* l = std::get_if<long long>(&v)) return static_cast<double>(*l);
  return fallback;
}

std::string ProcedureOwner::GetString(std::string_view name, std::string fallback) const {
  const ProcedureVariable v = GetData(name);
  if (const std::string* s = std::get_if<std::string>(&v)) return *s;
  return fallback;
}

void ProcedureOwner::update(double elapsedSeconds, double realElapsedSeconds) {
  if (m_current == nullptr || m_shutdown) return;
  // Added before the hook, so OnUpdate sees a state time that already includes this frame.
  m_currentTime += elapsedSeconds;
  m_current->OnUpdate(*this, elapsedSeconds, realElapsedSeconds);
}

void ProcedureOwner::shutdown() {
  if (m_shutdown) return;
  // Set before any hook runs: a ChangeState() from OnLeave is then refused, and the destructor's
  // call after an explicit shutdown returns at once.
  m_shutdown = true;
  if (m_current != nullptr) m_current->OnLeave(*this, true);
  m_current = nullptr;
  // Destroyed in the reverse order of adding; the named data is cleared last, so OnDestroy can
  // still read it.
  for (auto it = m_procedures.rbegin(); it != m_procedures.rend(); ++it) it->procedure->OnDestroy(*this);
  m_procedures.clear();
  m_data.clear();
}

void ProcedureComponent::update(double elapsedSeconds, double realElapsedSeconds) {
  m_owner.update(elapsedSeconds, realElapsedSeconds);
}

void ProcedureComponent::shutdown() { m_owner.shutdown(); }

}  // namespace platform
