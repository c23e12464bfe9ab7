/*
 * Builds, splits and reads the patch package layout. packageSignedBytes() writes marker, length
 * and manifest, and assemblePackage() puts the signature behind them; splitPackage() takes the
 * same layout apart, and parseManifest() turns the manifest text into entries. Both readers report
 * bad input by nullopt and a reason in `error`. splitPackage() checks the layout alone, so a
 * caller has to verify the signature before relying on the manifest.
 */
#include "platform/patch/PatchPackage.h"

#include "platform/patch/PatchRegistry.h"

#include <nlohmann/json.hpp>

#include <set>

namespace platform::patch {

namespace {
constexpr std::size_t kHeaderSize = kPackageMagic.size() + 4;
}

std::vector<std::uint8_t> packageSignedBytes(std::string_view manifest) {
  std::vector<std::uint8_t> bytes(kPackageMagic.begin(), kPackageMagic.end());
  const auto length = static_cast<std::uint32_t>(manifest.size());
  // Low byte first, whatever the machine's byte order: a manifest of 300 bytes gives 2C 01 00 00.
  // splitPackage() reads it back the same way.
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(length >> shift));
  bytes.insert(bytes.end(), manifest.begin(), manifest.end());
  return bytes;
}

std::vector<std::uint8_t> assemblePackage(std::string_view manifest, std::span<const std::uint8_t> signature) {
  std::vector<std::uint8_t> bytes = packageSignedBytes(manifest);
  bytes.insert(bytes.end(), signature.begin(), signature.end());
  return bytes;
}

std::optional<PackageParts> splitPackage(std::span<const std::uint8_t> package, std::string& error) {
  // This check has to come first: it keeps the reads of marker and length in range and the
  // subtraction below from wrapping. The shortest package that passes has 8 + 4 + 64 = 76 bytes.
  if (package.size() < kHeaderSize + kPackageSignatureSize) {
    error = "the package is too short";
    return std::nullopt;
  }
  if (!std::equal(kPackageMagic.begin(), kPackageMagic.end(), package.begin(),
                  [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; })) {
    error = "the package does not start with the patch marker";
    return std::nullopt;
  }
  std::uint64_t length = 0;
  for (std::size_t i = 0; i < 4; ++i) length |= std::uint64_t{package[kPackageMagic.size() + i]} << (8 * i);
  // The sizes must agree exactly, so added or missing bytes are refused: a 100-byte package has to
  // state 100 - 12 - 64 = 24.
  if (length != package.size() - kHeaderSize - kPackageSignatureSize) {
    error = "the manifest length does not match the package size";
    return std::nullopt;
  }
  const auto manifestBytes = package.subspan(kHeaderSize, static_cast<std::size_t>(length));
  PackageParts parts;
  // The parts are views into `package`, not copies, so its bytes must outlive them.
  parts.signedBytes = package.first(kHeaderSize + manifestBytes.size());
  parts.manifest = std::string_view(reinterpret_cast<const char*>(manifestBytes.data()), manifestBytes.size());
  parts.signature = package.last(kPackageSignatureSize);
  return parts;
}

std::optional<std::vector<ManifestEntry>> parseManifest(std::string_view manifest, std::string& error) {
  const nlohmann::json root = nlohmann::json::parse(manifest.begin(), manifest.end(), nullptr, false);
  if (root.is_discarded()) {
    error = "the manifest is not JSON";
    return std::nullopt;
  }
  if (!root.is_object() || !root.contains("patches") || !root["patches"].is_array()) {
    error = "the manifest has no list of patches";
    return std::nullopt;
  }
  const nlohmann::json& list = root["patches"];
  if (list.empty()) {
    error = "the manifest lists no patches";
    return std::nullopt;
  }
  std::vector<ManifestEntry> entries;
  std::set<std::uint64_t> seen;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& item = list[i];
    const std::string where = "patch " + std::to_string(i);
    if (!item.is_object()) {
      error = where + " is not an object";
      return std::nullopt;
    }
    auto text = [&](const char* key) -> const std::string* {
      auto it = item.find(key);
      if (it == item.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return nullptr;
      return &it->get_ref<const std::string&>();
    };
    const std::string* method = text("method");
    const std::string* replacement = text("replacement");
    if (method == nullptr || replacement == nullptr) {
      error = where + " needs a method and a replacement";
      return std::nullopt;
    }
    ManifestEntry entry{*method, methodId(*method), *replacement};
    // Compared by id, which leaves out the return type: "int A::f()" and "void A::f()" count as
    // the same method.
    if (!seen.insert(entry.methodId).second) {
      error = where + " replaces a method listed before: " + *method;
      return std::nullopt;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace platform::patch
