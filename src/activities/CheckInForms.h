// Puts the sign-in calendars, the reward tab's task page with the 7-day login dialog, and the
// older task list into the assembled reader: their forms, their per-run state, and what the
// start-up flow and the home screen reach of them.
//
//   CheckInForms::RegisterAll();          // while the world is built
//   CheckInForms::AddTo(startupServices);
//   CheckInForms::AddTo(homeServices);
#pragma once

namespace Quorvel {

struct HomeServices;
struct StartupServices;

class CheckInForms {
 public:
  static void RegisterAll();
  static void AddTo(StartupServices& services);
  static void AddTo(HomeServices& services);
};

}  // namespace Quorvel
