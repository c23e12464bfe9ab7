// A version record with plain fields, beside the player component's version facts: what an
// update check reports about the game, its code patch and its resources. Nothing in the client
// builds or reads one yet; it is kept for the tools and messages that name it.
#pragma once

#include <string>

namespace Quorvel {

struct VersionInfo {
  bool ForceGameUpdate = false;
  std::string LatestGameVersion;
  std::string MiniGameVersion;
  int LogicCodeVersion = 0;
  std::string LogicCodeMd5;
  bool HasLogicCode = false;
  int InternalGameVersion = 0;
  int InternalResourceVersion = 0;
  std::string GameUpdateUrl;
  int VersionListLength = 0;
  int VersionListHashCode = 0;
  int VersionListZipLength = 0;
  int VersionListZipHashCode = 0;
};

}  // namespace Quorvel
