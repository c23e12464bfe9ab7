// The patch runtime: installs signed patch packages into the patch registry.
//
// A package names, for each method it replaces, a replacement from the catalogue of replacement
// functions compiled into the program. The runtime installs a package only when its signature
// verifies against the patch public key ("patchPublicKey" of the build settings), and only on a
// phone platform: on the desktop, patches are not offered unless a test forces the platform.
// A package that fails any check installs nothing.
#pragma once

#include "platform/patch/PatchRegistry.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::patch {

// Replacement functions by name: the only code a patch can put in place.
class PatchCatalogue {
 public:
  static PatchCatalogue& global();

  // Adds a replacement under a name; an empty name or patch, or a name in use, is refused.
  bool add(std::string name, Patch replacement);
  const Patch* find(std::string_view name) const;
  bool remove(std::string_view name);
  std::size_t size() const { return m_patches.size(); }

 private:
  std::map<std::string, Patch, std::less<>> m_patches;
};

// The phones, and the Apple desktop player (a desktop: no patches, but Apple's store rules).
enum class RuntimePlatform { Desktop, Android, IPhone, MacPlayer };

// The platform this build runs on.
RuntimePlatform currentPlatform();

enum class PatchError {
  None,
  NotOffered,          // not a phone platform
  NoPublicKey,         // the configured public key is missing or not an Ed25519 key
  Malformed,           // broken package layout or manifest
  BadSignature,        // the signature does not verify
  UnknownReplacement,  // the manifest names a replacement the catalogue lacks
};

struct PatchInstallResult {
  PatchError error = PatchError::None;
  std::string message;
  std::size_t installed = 0;
  bool ok() const { return error == PatchError::None; }
};

class PatchRuntime {
 public:
  // A runtime that verifies with the given PEM public key and takes replacements from `catalogue`
  // (which must outlive it).
  explicit PatchRuntime(std::string_view publicKeyPem, const PatchCatalogue& catalogue = PatchCatalogue::global());
  ~PatchRuntime();
  PatchRuntime(const PatchRuntime&) = delete;
  PatchRuntime& operator=(const PatchRuntime&) = delete;

  // The "patchPublicKey" text of the build settings, empty when there is none.
  static std::string buildSettingsPublicKey();

  // Test switch: acts as if running on `platform` (nullopt: the real platform).
  void forcePlatform(std::optional<RuntimePlatform> platform) { m_forced = platform; }
  RuntimePlatform platform() const { return m_forced.value_or(currentPlatform()); }
  bool patchesOffered() const {
    return platform() == RuntimePlatform::Android || platform() == RuntimePlatform::IPhone;
  }
  bool hasValidKey() const { return m_key != nullptr; }

  // Verifies and installs a package. On any failure nothing is installed and the reason is
  // logged as an error and returned.
  PatchInstallResult install(std::span<const std::uint8_t> package);
  // Every check of install (platform, key, layout, signature, replacements), installing nothing.
  PatchInstallResult check(std::span<const std::uint8_t> package);

 private:
  struct KeyDeleter {
    void operator()(void* key) const;
  };
  PatchInstallResult run(std::span<const std::uint8_t> package, bool installIt);
  bool verify(std::span<const std::uint8_t> message, std::span<const std::uint8_t> signature) const;

  std::unique_ptr<void, KeyDeleter> m_key;  // EVP_PKEY
  const PatchCatalogue& m_catalogue;
  std::optional<RuntimePlatform> m_forced;
};

}  // namespace platform::patch
