// The account forms of the home side menu: registration of their classes in one place, and the
// small token their delayed work checks before touching a form that may be gone.
//
//   AccountForms::RegisterAll();  // once, with the other form classes
#pragma once

#include <memory>

namespace Quorvel {

// Expires with its owner; a copy (a form made from its template) is a token of its own.
class AliveToken {
 public:
  AliveToken() = default;
  AliveToken(const AliveToken&) {}
  AliveToken& operator=(const AliveToken&) { return *this; }
  std::weak_ptr<bool> Watch() const { return m_Alive; }

 private:
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class AccountForms {
 public:
  static void RegisterAll();
};

// Registers the economy forms of the bag, day passes, cards and resets.
void RegisterAccountForms();

}  // namespace Quorvel
