// The forms of the fortune wheel, its rules and records, and the invitations.
//
//   WheelForms::RegisterAll();   // once per world, with the other form classes
#pragma once

namespace Quorvel {

class WheelForms {
 public:
  // Registers the form classes and forgets what an earlier session of the run held.
  static void RegisterAll();
};

}  // namespace Quorvel
