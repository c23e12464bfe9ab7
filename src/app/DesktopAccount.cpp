/*
 * Builds the sign-in account from two unrelated sources: the name from the device id, the display
 * name from the system's user entry.
 */
#include "app/DesktopAccount.h"

#include "platform/patch/PatchHook.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstddef>

namespace Quorvel {

std::string DesktopAccountName(const std::string& deviceId) {
  QV_HOOK(deviceId);
  std::string name = "reader-";
  // The prefix takes 7 of the 40 characters, so at most 33 from the id are kept.
  for (char c : deviceId)
    if (std::isalnum(static_cast<unsigned char>(c)) && name.size() < 40) name += c;
  return name;
}

std::string DesktopDisplayName() {
  QV_HOOK();
  std::string name;
  if (const passwd* user = getpwuid(getuid()); user != nullptr) {
    if (user->pw_gecos != nullptr) name = std::string(user->pw_gecos).substr(0, std::string(user->pw_gecos).find(','));
    if (name.empty() && user->pw_name != nullptr) name = user->pw_name;
  }
  // Compared before the capital is set below, since "Root" would not match.
  if (name.empty() || name == "root") return "Reader";
  if (name.size() > 24) {
    // Cut at a letter's start: drop a cut letter's trailing bytes and its first byte.
    std::size_t keep = 24;
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
    // With a two-byte letter at bytes 23 and 24, keep steps back to 23 and the whole letter goes.
    name.resize(keep);
  }
  if (!name.empty() && std::islower(static_cast<unsigned char>(name[0]))) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name.empty() ? "Reader" : name;
}

}  // namespace Quorvel
