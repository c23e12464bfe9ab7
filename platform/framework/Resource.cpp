#include "platform/framework/Resource.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/framework/Layout.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace platform {

namespace {

constexpr std::string_view kAssetRoot = "Assets/GameMain/";

bool safePart(std::string_view part) {
  if (part.empty() || part == "." || part == "..") return false;
  return std::all_of(part.begin(), part.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) != 0 || c == '_' || c == '-' || c == '.';
  });
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

ResourceComponent::ResourceComponent() : m_packagePath("assets") {}
ResourceComponent::~ResourceComponent() = default;

void ResourceComponent::setPackagePath(std::filesystem::path path) { m_packagePath = std::move(path); }

AssetPathResult ResourceComponent::assetPath(const std::filesystem::path& packagePath, std::string_view assetName) {
  AssetPathResult result;
  const std::string quoted = "'" + std::string(assetName) + "'";
  if (assetName.empty()) {
    result.error = "Asset name is empty.";
    return result;
  }
  if (!assetName.starts_with(kAssetRoot)) {
    result.error = "Asset name " + quoted + " is not an asset of the package (it must start with \"" +
                   std::string(kAssetRoot) + "\").";
    return result;
  }
  std::string_view rest = assetName.substr(kAssetRoot.size());
  std::filesystem::path path = packagePath;
  while (true) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (!safePart(part)) {
      result.error = "Asset name " + quoted +
                     " is refused: each part must be a plain name of letters, digits, '_', '-' and '.'.";
      return result;
    }
    if (slash == std::string_view::npos) {
      path /= std::string(part);  // the file name keeps its case
      break;
    }
    path /= lower(part);
    rest = rest.substr(slash + 1);
  }
  result.path = std::move(path);
  return result;
}

AssetPathResult ResourceComponent::findAsset(const std::filesystem::path& packagePath, std::string_view assetName) {
  AssetPathResult inPackage = assetPath(packagePath, assetName);
  std::error_code ec;
  if (!inPackage.path || std::filesystem::exists(*inPackage.path, ec)) return inPackage;
  const std::filesystem::path generated = paths::generatedPackagePath();
  if (generated.empty()) return inPackage;
  AssetPathResult drawn = assetPath(generated, assetName);
  return drawn.path && std::filesystem::is_regular_file(*drawn.path, ec) ? drawn : inPackage;
}

bool ResourceComponent::hasAsset(std::string_view assetName) const {
  const AssetPathResult resolved = assetPath(assetName);
  std::error_code ec;
  return resolved.path && std::filesystem::is_regular_file(*resolved.path, ec);
}

int ResourceComponent::enqueue(Pending pending) {
  pending.id = ++m_nextLoadId;
  const int id = pending.id;
  m_pending.push_back(std::move(pending));
  return id;
}

int ResourceComponent::loadAsset(std::string_view assetName, int priority, LoadAssetCallbacks callbacks,
                                 UserData userData) {
  Pending p;
  p.priority = priority;
  p.assetName = std::string(assetName);
  p.assetCallbacks = std::move(callbacks);
  p.userData = std::move(userData);
  return enqueue(std::move(p));
}

int ResourceComponent::loadObjectTemplate(std::string_view assetName, int priority, LoadTemplateCallbacks callbacks,
                                          UserData userData) {
  Pending p;
  p.priority = priority;
  p.assetName = std::string(assetName);
  p.isTemplate = true;
  p.templateCallbacks = std::move(callbacks);
  p.userData = std::move(userData);
  return enqueue(std::move(p));
}

bool ResourceComponent::cancelLoad(int loadId) {
  if (loadId <= 0) return false;
  if (m_inBatch != nullptr) {
    for (Pending& p : *m_inBatch) {
      if (p.id == loadId) {
        p.id = 0;
        return true;
      }
    }
  }
  auto it = std::find_if(m_pending.begin(), m_pending.end(), [&](const Pending& p) { return p.id == loadId; });
  if (it == m_pending.end()) return false;
  m_pending.erase(it);
  return true;
}

std::size_t ResourceComponent::loadingCount() const {
  std::size_t count = m_pending.size();
  if (m_inBatch != nullptr)
    count += static_cast<std::size_t>(
        std::count_if(m_inBatch->begin(), m_inBatch->end(), [](const Pending& p) { return p.id != 0; }));
  return count;
}

bool ResourceComponent::isLoading(int loadId) const {
  if (loadId <= 0) return false;
  if (m_inBatch != nullptr &&
      std::any_of(m_inBatch->begin(), m_inBatch->end(), [&](const Pending& p) { return p.id == loadId; }))
    return true;
  return std::any_of(m_pending.begin(), m_pending.end(), [&](const Pending& p) { return p.id == loadId; });
}

const scene::SceneObject* ResourceComponent::cachedObjectTemplate(std::string_view assetName) const {
  auto it = m_templates.find(assetName);
  return it == m_templates.end() ? nullptr : it->second.get();
}

bool ResourceComponent::unloadObjectTemplate(std::string_view assetName) {
  auto it = m_templates.find(assetName);
  if (it == m_templates.end()) return false;
  m_templates.erase(it);
  return true;
}

std::optional<std::string> ResourceComponent::readAsset(const std::string& assetName,
                                                        std::vector<std::byte>& out) const {
  const AssetPathResult resolved = assetPath(assetName);
  if (!resolved.path) return resolved.error;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*resolved.path, ec))
    return "Asset '" + assetName + "' does not exist in the package.";
  // The package folder may be reached through links, but no file may resolve outside it.
  const std::filesystem::path generated = paths::generatedPackagePath();
  const bool drawn = !generated.empty() && resolved.path->native().starts_with(generated.native());
  const auto root = std::filesystem::weakly_canonical(drawn ? generated : m_packagePath, ec);
  const auto file = ec ? std::filesystem::path() : std::filesystem::weakly_canonical(*resolved.path, ec);
  const auto [rootEnd, unused] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (ec || rootEnd != root.end()) return "Asset '" + assetName + "' resolves outside the package.";
  std::ifstream in(*resolved.path, std::ios::binary);
  if (!in) return "Asset '" + assetName + "' can not be opened.";
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0) return "Asset '" + assetName + "' can not be read.";
  out.resize(static_cast<std::size_t>(size));
  if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size))
    return "Asset '" + assetName + "' can not be read.";
  return std::nullopt;
}

void ResourceComponent::complete(Pending& p) {
  auto fail = [&](const std::string& message) {
    log::warning("Load asset failure: " + message);
    const auto& failure = p.isTemplate ? p.templateCallbacks.failure : p.assetCallbacks.failure;
    if (failure) failure(p.assetName, message, p.userData);
  };
  if (p.isTemplate) {
    if (const scene::SceneObject* cached = cachedObjectTemplate(p.assetName)) {
      if (p.templateCallbacks.success) p.templateCallbacks.success(p.assetName, *cached, p.userData);
      return;
    }
  }
  std::vector<std::byte> bytes;
  if (auto error = readAsset(p.assetName, bytes)) {
    fail(*error);
    return;
  }
  if (!p.isTemplate) {
    if (p.assetCallbacks.success) p.assetCallbacks.success(p.assetName, AssetData{bytes}, p.userData);
    return;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  LayoutResult layout = parseLayout(text, p.assetName);
  if (!layout.root) {
    log::error(layout.error);
    fail(layout.error);
    return;
  }
  const scene::SceneObject& stored = *layout.root;
  m_templates[p.assetName] = std::move(layout.root);
  if (p.templateCallbacks.success) p.templateCallbacks.success(p.assetName, stored, p.userData);
}

void ResourceComponent::update(double /*elapsedSeconds*/, double /*realElapsedSeconds*/) {
  if (!m_deferred.empty()) {
    std::vector<std::function<void()>> deferred = std::move(m_deferred);
    m_deferred.clear();
    for (auto& action : deferred) {
      try {
        action();
      } catch (const std::exception& e) {
        log::error(std::string("Resource update callback failed: ") + e.what());
      }
    }
  }
  if (m_pending.empty()) return;
  // Loads asked for from here on (by the callbacks below) wait for the next update.
  std::vector<Pending> batch = std::move(m_pending);
  m_pending.clear();
  std::stable_sort(batch.begin(), batch.end(), [](const Pending& a, const Pending& b) { return a.priority > b.priority; });
  m_inBatch = &batch;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    // A callback may cancel a later load of this batch.
    if (batch[i].id == 0) continue;
    Pending current = std::move(batch[i]);
    batch[i].id = 0;
    try {
      complete(current);
    } catch (const std::exception& e) {
      log::error("Load asset '" + current.assetName + "': a callback failed: " + e.what());
    }
  }
  m_inBatch = nullptr;
}

void ResourceComponent::shutdown() {
  m_pending.clear();
  m_templates.clear();
  m_deferred.clear();
}

void ResourceComponent::initResources(std::function<void()> done) {
  m_deferred.push_back([done = std::move(done)] {
    if (done) done();
  });
}

std::filesystem::path ResourceComponent::readWritePath() const {
  if (!m_readWritePath.empty()) return m_readWritePath;
  if (const Application* app = Application::current()) return app->dataPath();
  return paths::persistentDataPath();
}

CheckVersionListResult ResourceComponent::checkVersionList(int latestInternalResourceVersion) const {
  return latestInternalResourceVersion > m_internalResourceVersion ? CheckVersionListResult::NeedUpdate
                                                                    : CheckVersionListResult::Updated;
}

void ResourceComponent::updateVersionList(int /*versionListLength*/, int /*versionListHashCode*/,
                                          int /*versionListZipLength*/, int /*versionListZipHashCode*/,
                                          int latestInternalResourceVersion, UpdateVersionListCallbacks callbacks) {
  const std::string uri = m_updatePrefixUri;
  m_deferred.push_back([this, uri, latestInternalResourceVersion, callbacks = std::move(callbacks)] {
    m_internalResourceVersion = std::max(m_internalResourceVersion, latestInternalResourceVersion);
    log::info("The package holds every resource of version " + std::to_string(latestInternalResourceVersion) + ".");
    if (callbacks.success) callbacks.success((readWritePath() / "version.dat").string(), uri);
  });
}

void ResourceComponent::checkResources(CheckResourcesCallback done) {
  m_deferred.push_back([done = std::move(done)] {
    if (done) done(0, 0, 0, 0, 0);
  });
}

void ResourceComponent::updateResources(const std::string& groupName, UpdateResourcesCallback done) {
  const bool known = groupName.empty() || groupName == kBaseGroup;
  m_deferred.push_back([groupName, known, done = std::move(done)] {
    if (!known) log::error("Resource group '" + groupName + "' does not exist.");
    if (done) done(groupName, known);
  });
}

}  // namespace platform
