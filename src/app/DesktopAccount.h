// The desktop's own account at the sign-in providers' stand-in: the account a provider's chooser
// picks on this device and the name it shows for it, as a phone offers its owner's account.
//
//   identity.setAccount(DesktopAccountName(bridge->GetUniqueId()), DesktopDisplayName());
#pragma once

#include <string>

namespace Quorvel {

// The device id in the characters an account name may have, after "reader-" (at most 40 in all).
std::string DesktopAccountName(const std::string& deviceId);
// The system user's full name, else the user name, cut to 24 bytes at a letter's start and with
// a capital first letter; "Reader" for the administrator's account or when the system names
// nobody.
std::string DesktopDisplayName();

}  // namespace Quorvel
