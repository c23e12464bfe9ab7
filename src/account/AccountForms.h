// The account forms of the home side menu: registration of their classes in one place, and the
// small token their delayed work checks before touching a form that may be gone.
//
//   AccountForms::RegisterAll();  // once, with the other form classes
#pragma once

#include "ui/AliveToken.h"

namespace Quorvel {

class AccountForms {
 public:
  static void RegisterAll();
};

// Registers the economy forms of the bag, day passes, cards and resets.
void RegisterAccountForms();

}  // namespace Quorvel
