// The patch package: what a patch download holds.
//
//   "QVPATCH1"                   8 bytes
//   manifest length              4 bytes, little-endian
//   manifest                     UTF-8 JSON text
//   signature                    64 bytes, Ed25519 over everything before it
//
// The manifest lists which methods are replaced and by which replacement of the catalogue:
//   {"patches": [{"method": "int Quorvel::Foo::Bar(int)", "replacement": "foo.bar.fixed"}]}
// A method is named by its signature text; its method id is methodId() of that text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::patch {

inline constexpr std::string_view kPackageMagic = "QVPATCH1";
inline constexpr std::size_t kPackageSignatureSize = 64;

struct PackageParts {
  std::span<const std::uint8_t> signedBytes;  // magic, length and manifest
  std::string_view manifest;
  std::span<const std::uint8_t> signature;
};

// The bytes a package signature covers, for a manifest.
std::vector<std::uint8_t> packageSignedBytes(std::string_view manifest);
// A whole package from a manifest and its signature over packageSignedBytes(manifest).
std::vector<std::uint8_t> assemblePackage(std::string_view manifest, std::span<const std::uint8_t> signature);
// Splits a package; nullopt (with the reason in `error`) when the layout is broken.
std::optional<PackageParts> splitPackage(std::span<const std::uint8_t> package, std::string& error);

struct ManifestEntry {
  std::string method;       // signature text
  std::uint64_t methodId;   // methodId(method)
  std::string replacement;  // catalogue name
};

// Parses a manifest; nullopt (with the reason in `error`) when it is not a well-formed, non-empty
// list of distinct methods with their replacements.
std::optional<std::vector<ManifestEntry>> parseManifest(std::string_view manifest, std::string& error);

}  // namespace platform::patch
