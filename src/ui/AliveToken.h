// A token that expires with the form (or item) that holds it, for work that finishes later (a
// server answer, a purchase, a timer) and must not touch its owner once that is gone:
//
//   std::weak_ptr<bool> alive = m_Alive.Watch();
//   request->Request([this, alive](bool ok, ...) { if (!alive.expired()) OnAnswer(ok); });
//
// A copy (a form instanced from its template) gets a token of its own, so that the instance's
// death is seen even while the template lives on.
#pragma once

#include <memory>

namespace Quorvel {

class AliveToken {
 public:
  AliveToken() = default;
  AliveToken(const AliveToken&) {}
  AliveToken& operator=(const AliveToken&) { return *this; }
  std::weak_ptr<bool> Watch() const { return m_Alive; }

 private:
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
