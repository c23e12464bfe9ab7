/*
 * Checks a signed patch package and puts its replacements into the patch registry. The constructor
 * turns the PEM text into a key; install() and check() both go through run(), which tests
 * platform, key, layout, signature, manifest and catalogue names in that order and stops at the
 * first failure. The catalogue must therefore hold its replacements before a package naming them
 * arrives.
 */
#include "platform/patch/PatchRuntime.h"

#include "BuildSettings.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchPackage.h"

#include <nlohmann/json.hpp>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <climits>
#include <utility>
#include <vector>

namespace platform::patch {

PatchCatalogue& PatchCatalogue::global() {
  // Allocated once and never deleted, so the catalogue can still be used while other static
  // objects are being destroyed at exit.
  static auto* catalogue = new PatchCatalogue();
  return *catalogue;
}

bool PatchCatalogue::add(std::string name, Patch replacement) {
  // An empty std::function would throw when called, so it is turned away here instead of failing
  // inside a hooked method.
  if (name.empty() || !replacement) {
    log::error("Patch replacement needs a name and a function.");
    return false;
  }
  if (m_patches.count(name) != 0) {
    log::error("Patch replacement '" + name + "' is already in the catalogue.");
    return false;
  }
  m_patches.emplace(std::move(name), std::move(replacement));
  return true;
}

const Patch* PatchCatalogue::find(std::string_view name) const {
  auto it = m_patches.find(name);
  return it == m_patches.end() ? nullptr : &it->second;
}

bool PatchCatalogue::remove(std::string_view name) {
  auto it = m_patches.find(name);
  if (it == m_patches.end()) return false;
  m_patches.erase(it);
  return true;
}

RuntimePlatform currentPlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#else
  return RuntimePlatform::Desktop;
#endif
}

void PatchRuntime::KeyDeleter::operator()(void* key) const { EVP_PKEY_free(static_cast<EVP_PKEY*>(key)); }

PatchRuntime::PatchRuntime(std::string_view publicKeyPem, const PatchCatalogue& catalogue) : m_catalogue(catalogue) {
  // Each early return leaves m_key null. The constructor reports nothing itself; run() later
  // answers NoPublicKey. The upper bound is there because BIO_new_mem_buf takes the length as an
  // int.
  if (publicKeyPem.empty() || publicKeyPem.size() > INT_MAX) return;
  BIO* bio = BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size()));
  if (bio == nullptr) return;
  EVP_PKEY* key = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
  BIO_free(bio);
  if (key == nullptr) return;
  if (EVP_PKEY_id(key) != EVP_PKEY_ED25519) {
    EVP_PKEY_free(key);
    return;
  }
  m_key.reset(key);
}

PatchRuntime::~PatchRuntime() = default;

std::string PatchRuntime::buildSettingsPublicKey() {
  const auto& text = generated::kBuildSettingsJson;
  const nlohmann::json settings = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (!settings.is_object()) return {};
  auto it = settings.find("patchPublicKey");
  if (it == settings.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

bool PatchRuntime::verify(std::span<const std::uint8_t> message, std::span<const std::uint8_t> signature) const {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  if (ctx == nullptr) return false;
  // No digest is named because Ed25519 does its own hashing; OpenSSL accepts it only through this
  // one-shot call over the whole message. Only a result of 1 means verified: 0 and negative values
  // both count as failure.
  bool ok = EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, static_cast<EVP_PKEY*>(m_key.get())) == 1 &&
            EVP_DigestVerify(ctx, signature.data(), signature.size(), message.data(), message.size()) == 1;
  EVP_MD_CTX_free(ctx);
  return ok;
}

PatchInstallResult PatchRuntime::install(std::span<const std::uint8_t> package) { return run(package, true); }

PatchInstallResult PatchRuntime::check(std::span<const std::uint8_t> package) { return run(package, false); }

PatchInstallResult PatchRuntime::run(std::span<const std::uint8_t> package, bool installIt) {
  auto refuse = [](PatchError error, std::string message) {
    log::error("Patch refused: " + message + ".");
    return PatchInstallResult{error, std::move(message), 0};
  };
  if (!patchesOffered()) return refuse(PatchError::NotOffered, "patches are offered only on phone platforms");
  if (!m_key) return refuse(PatchError::NoPublicKey, "no valid patch public key is configured");

  std::string error;
  const std::optional<PackageParts> parts = splitPackage(package, error);
  if (!parts) return refuse(PatchError::Malformed, error);
  // The signature is checked before the manifest reaches the JSON parser, so text not signed with
  // the key is never parsed.
  if (!verify(parts->signedBytes, parts->signature)) {
    return refuse(PatchError::BadSignature, "the signature does not match the patch public key");
  }
  const auto entries = parseManifest(parts->manifest, error);
  if (!entries) return refuse(PatchError::Malformed, error);

  // Resolve every replacement before installing any, so that a package is all or nothing.
  std::vector<std::pair<std::uint64_t, const Patch*>> resolved;
  resolved.reserve(entries->size());
  for (const ManifestEntry& entry : *entries) {
    const Patch* replacement = m_catalogue.find(entry.replacement);
    if (replacement == nullptr) {
      return refuse(PatchError::UnknownReplacement, "unknown replacement '" + entry.replacement + "'");
    }
    resolved.emplace_back(entry.methodId, replacement);
  }
  // check() ends here, with the same tests passed as install() but a count of 0.
  if (!installIt) return PatchInstallResult{PatchError::None, {}, 0};
  // The registry receives a copy of each function, so taking a name out of the catalogue later
  // does not undo an installed patch.
  for (const auto& [id, replacement] : resolved) PatchRegistry::install(id, *replacement);
  log::info("Patch installed: " + std::to_string(resolved.size()) + " methods replaced.");
  return PatchInstallResult{PatchError::None, {}, resolved.size()};
}

}  // namespace platform::patch
