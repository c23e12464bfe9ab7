// The sign-in, agreement, settings, language, clear-downloads, first-run choice and privacy
// forms: their registration in the component factory and what the assembly hands them to the
// start-up and the home screen.
//
//   SettingsForms::RegisterAll();
//   SettingsForms::AddTo(startupServices);
//   SettingsForms::AddTo(homeServices);
#pragma once

namespace Quorvel {

struct StartupServices;
struct HomeServices;

class SettingsForms {
 public:
  static void RegisterAll();
  // The privacy notice and the first-run choice of the start-up.
  static void AddTo(StartupServices& services);
  // The sign-in form that the profile and the pop-ups offer to guests.
  static void AddTo(HomeServices& services);
};

}  // namespace Quorvel
