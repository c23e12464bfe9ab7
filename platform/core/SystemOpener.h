// Hands a web address to the desktop's own opener (xdg-open), as a phone hands a link to its
// browser. Only http and https addresses go out; the address is one argument of the opener,
// never a command line, and the opener's process is reaped when it ends, so opening links
// leaves no defunct children behind.
//
//   if (!platform::openWithSystem("https://example.org/help")) showError();
#pragma once

#include <string>

namespace platform {

// False when the address is not a web address or the opener could not be started (logged).
bool openWithSystem(const std::string& url);

}  // namespace platform
