// The stored code patch: the patch file as downloaded and its marker ("<app version>_<MD5>"),
// both in the resource component's read-write folder, written by the version check and loaded
// by the launch at the next start.
#pragma once

#include <string>

namespace Quorvel {

class StoredCodePatch {
 public:
  static constexpr const char* PatchFileName = "quorvel_code.patch";
  static constexpr const char* MarkerFileName = "quorvel_code.patch.key";

  static std::string PatchPath();
  static std::string MarkerPath();
  // The download component's temporary file of the patch file.
  static std::string DownloadPath();

  // The marker's MD5 when the marker holds exactly "<version>_<md5>" of this app version;
  // empty otherwise.
  static std::string MarkerMd5For(const std::string& appVersion);
  static std::string MarkerText(const std::string& appVersion, const std::string& md5);

  // Hands the file's bytes to the patch runtime, which installs them only when their
  // signature verifies. False (logged) when the runtime refuses them.
  static bool Install(const std::string& path);
};

}  // namespace Quorvel
