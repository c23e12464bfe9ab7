// The comment wall, the replies, the text input form, the option sheet and the messages area as
// the assembled reader installs them: their form types, the messages tab page, and the home
// services that open them.
//
//   SocialForms::RegisterAll();
//   HomeServices::Install(SocialForms::Services());
#pragma once

#include "home/HomeServices.h"

namespace Quorvel {

struct SocialForms {
  static void RegisterAll();
  // The home services with the comment wall's opener filled in (the rest take their defaults).
  static HomeServices Services();
};

}  // namespace Quorvel
