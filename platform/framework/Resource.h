// The resource component: reads assets of the read-only application package by asset name.
//
// Asset names are the package's own: "Assets/GameMain/<folders>/<file>". They map to files
// under the package folder with every folder name lower-cased and the file name kept, so
// "Assets/GameMain/UI/UIForms/MainForm.layout" is "<package>/ui/uiforms/MainForm.layout".
// A name is checked before it becomes a path: no empty, "." or ".." part, no absolute or
// backslash path, only letters, digits, '_', '-' and '.'.
//
// Loads are asynchronous: every load asked for before an update completes in that update
// (higher priority first, then in request order); a load asked for during an update completes
// in the next one. Success and failure come back through the callbacks given with the load,
// never through exceptions. Object templates (layouts) are parsed once and cached by asset name.
#pragma once

#include "platform/framework/Component.h"
#include "platform/framework/Event.h"
#include "platform/framework/UserData.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace scene {
class SceneObject;
}
namespace net {
class DownloadPool;
}
struct LayoutResult;

// The outcome of turning an asset name into a package path.
struct AssetPathResult {
  std::optional<std::filesystem::path> path;  // set when the name is acceptable
  std::string error;                          // why it is not, otherwise
};

// Loaded asset data: the raw bytes of the file. Text assets are their UTF-8 text.
struct AssetData {
  std::span<const std::byte> bytes;
  std::string_view text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};

struct LoadAssetCallbacks {
  std::function<void(const std::string& assetName, const AssetData& data, const UserData& userData)> success;
  std::function<void(const std::string& assetName, const std::string& errorMessage, const UserData& userData)>
      failure;
};

struct LoadTemplateCallbacks {
  std::function<void(const std::string& assetName, const scene::SceneObject& objectTemplate, const UserData& userData)>
      success;
  std::function<void(const std::string& assetName, const std::string& errorMessage, const UserData& userData)>
      failure;
};

// How resources are found: only in the package; in the package with updates checked against
// the server's version list (a resource the list has in a newer form is downloaded into the
// read-write folder and read from there instead of the package); or straight from the source
// tree while developing (no version checks at all).
//
// The version list is a JSON text: {"version": N, "resources": [{"name": asset name,
// "length": bytes, "md5": 32 hex digits}, ...]}, fetched from "<update prefix>version_list.json"
// and checked against the length and hash code the update check reported (the hash code is the
// first four bytes of the list's MD5 digest as a big-endian signed integer). Each resource is
// fetched from "<update prefix>files/<md5>" and kept as "<read-write>/resources/files/<md5>"
// once its length and digest match; the list in use is "<read-write>/resources/version_list.json",
// written after every listed resource is in place, so a restart finds the same resources.
enum class ResourceMode { Package, Updatable, Development };

// The outcome of comparing the version list in use with the server's latest resource version.
enum class CheckVersionListResult { Updated, NeedUpdate };

struct UpdateVersionListCallbacks {
  std::function<void(const std::string& downloadPath, const std::string& downloadUri)> success;
  std::function<void(const std::string& downloadUri, const std::string& errorMessage)> failure;
};

// Resource-update events of single resources (start, bytes received, success, failure).
class ResourceUpdateStartEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("ResourceUpdateStartEventArgs");
  int id() const override { return EventId; }
  void Clear() override { name.clear(); downloadUri.clear(); currentLength = 0; compressedLength = 0; retryCount = 0; }
  std::string name;
  std::string downloadUri;
  int currentLength = 0;
  int compressedLength = 0;
  int retryCount = 0;
};

class ResourceUpdateChangedEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("ResourceUpdateChangedEventArgs");
  int id() const override { return EventId; }
  void Clear() override { name.clear(); downloadUri.clear(); currentLength = 0; compressedLength = 0; }
  std::string name;
  std::string downloadUri;
  int currentLength = 0;
  int compressedLength = 0;
};

class ResourceUpdateSuccessEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("ResourceUpdateSuccessEventArgs");
  int id() const override { return EventId; }
  void Clear() override { name.clear(); downloadUri.clear(); length = 0; compressedLength = 0; }
  std::string name;
  std::string downloadUri;
  int length = 0;
  int compressedLength = 0;
};

class ResourceUpdateFailureEventArgs : public GameEventArgs {
 public:
  static constexpr int EventId = eventIdOf("ResourceUpdateFailureEventArgs");
  int id() const override { return EventId; }
  void Clear() override { name.clear(); downloadUri.clear(); errorMessage.clear(); retryCount = 0; totalRetryCount = 0; }
  std::string name;
  std::string downloadUri;
  std::string errorMessage;
  int retryCount = 0;
  int totalRetryCount = 0;
};

class ResourceComponent : public Component {
 public:
  // The result of a resource check: moved, removed and to-update counts, uncompressed and
  // compressed lengths of what must be updated.
  using CheckResourcesCallback = std::function<void(int movedCount, int removedCount, int updateCount,
                                                    std::int64_t updateTotalLength, std::int64_t updateTotalZipLength)>;
  using UpdateResourcesCallback = std::function<void(const std::string& groupName, bool result)>;
  // The one resource group of the package.
  static constexpr const char* kBaseGroup = "Base";

  ResourceComponent();
  ~ResourceComponent() override;

  // The package folder (default: "assets" under the working directory).
  void setPackagePath(std::filesystem::path path);
  const std::filesystem::path& packagePath() const { return m_packagePath; }

  // The file of an asset name under a package folder, or why the name is refused.
  static AssetPathResult assetPath(const std::filesystem::path& packagePath, std::string_view assetName);
  // The file of an asset name in a package; a file the package lacks is looked up in the files
  // the build draws (platform::paths::generatedPackagePath()).
  static AssetPathResult findAsset(const std::filesystem::path& packagePath, std::string_view assetName);
  AssetPathResult assetPath(std::string_view assetName) const { return findAsset(m_packagePath, assetName); }
  // Whether the asset name is acceptable and its file exists.
  bool hasAsset(std::string_view assetName) const;
  // Reads and parses a layout asset now, outside the template cache: a detached template to
  // clone, or why the asset or its layout is refused.
  LayoutResult readLayout(std::string_view assetName) const;

  // Starts a load of the asset's bytes; answers the load id (from 1).
  int loadAsset(std::string_view assetName, int priority, LoadAssetCallbacks callbacks, UserData userData = {});
  // Starts a load of an object template (a layout asset), parsed once and cached by asset name.
  int loadObjectTemplate(std::string_view assetName, int priority, LoadTemplateCallbacks callbacks,
                         UserData userData = {});
  // Drops a load that has not completed; its callbacks never run. False for an unknown id.
  bool cancelLoad(int loadId);
  bool isLoading(int loadId) const;
  std::size_t loadingCount() const;

  // The cached template of an asset name, or nullptr when none is cached.
  const scene::SceneObject* cachedObjectTemplate(std::string_view assetName) const;
  // Forgets a cached template; instances made from it are not affected.
  bool unloadObjectTemplate(std::string_view assetName);

  void update(double elapsedSeconds, double realElapsedSeconds) override;
  // Drops every pending load (no callbacks) and every cached template.
  void shutdown() override;

  // ---- resource updates ----
  // Every callback below runs from a later update, never inside the call that asks.
  ResourceMode resourceMode() const { return m_mode; }
  // The variant of variant assets (a language such as "en-us"); empty: none.
  const std::string& currentVariant() const { return m_currentVariant; }
  void setCurrentVariant(std::string variant) { m_currentVariant = std::move(variant); }
  void setResourceMode(ResourceMode mode) { m_mode = mode; }
  // Package mode: prepares the package's resources.
  void initResources(std::function<void()> done);
  const std::string& updatePrefixUri() const { return m_updatePrefixUri; }
  void setUpdatePrefixUri(std::string uri) { m_updatePrefixUri = std::move(uri); }
  // The folder written by updates and by what the start-up keeps (set, else the running
  // application's data path, else the persistent data path).
  std::filesystem::path readWritePath() const;
  void setReadWritePath(std::filesystem::path path) { m_readWritePath = std::move(path); }
  // The resource version of the version list in use (the package's own, 0, until an update).
  int internalResourceVersion() const;
  void setInternalResourceVersion(int version) { m_internalResourceVersion = version; }
  CheckVersionListResult checkVersionList(int latestInternalResourceVersion) const;
  // Takes the server's list for the latest version. The package is the only source of
  // resources here, so the list names no resource the package lacks.
  void updateVersionList(int versionListLength, int versionListHashCode, int versionListZipLength,
                         int versionListZipHashCode, int latestInternalResourceVersion,
                         UpdateVersionListCallbacks callbacks);
  // Compares local resources with the version list: nothing is newer than the package.
  void checkResources(CheckResourcesCallback done);
  std::vector<std::string> resourceGroups() const { return {kBaseGroup}; }
  // The hash code of a version list text.
  static int versionListHashCode(std::string_view text);
  // Whether an updated resource replaces the package's file of that asset name.
  bool isUpdatedAsset(std::string_view assetName) const;
  // Updates one group, or every resource for an empty name (reported with an empty group name).
  // An unknown group fails.
  void updateResources(const std::string& groupName, UpdateResourcesCallback done);

 private:
  ResourceMode m_mode = ResourceMode::Updatable;
  std::string m_currentVariant;
  std::string m_updatePrefixUri;
  std::filesystem::path m_readWritePath;
  mutable int m_internalResourceVersion = 0;
  std::vector<std::function<void()>> m_deferred;

  // A resource of a version list.
  struct ListedResource {
    std::string name;
    std::int64_t length = 0;
    std::string md5;
  };
  struct VersionList {
    int version = 0;
    std::vector<ListedResource> resources;
  };
  static std::optional<VersionList> parseVersionList(std::string_view text, std::string& error);
  std::filesystem::path resourceFolder() const;
  std::filesystem::path resourceFile(const std::string& md5) const;
  // The list in use, read from the read-write folder once.
  const VersionList& localList() const;
  void fireEvent(Ref<GameEventArgs> e);
  struct UpdateRun;
  void downloadNext(std::shared_ptr<UpdateRun> run);

  mutable std::optional<VersionList> m_localList;
  std::optional<VersionList> m_remoteList;
  std::vector<ListedResource> m_toUpdate;
  std::unique_ptr<net::DownloadPool> m_downloads;

  struct Pending {
    int id = 0;
    int priority = 0;
    std::string assetName;
    bool isTemplate = false;
    LoadAssetCallbacks assetCallbacks;
    LoadTemplateCallbacks templateCallbacks;
    UserData userData;
  };

  int enqueue(Pending pending);
  void complete(Pending& pending);
  // Reads the file of an asset; answers the error text on failure.
  std::optional<std::string> readAsset(const std::string& assetName, std::vector<std::byte>& out) const;
  // The same through resolved folder names, for what the one-call open below a folder can not
  // decide (a link the kernel will not follow below the folder, a kernel without that call).
  std::optional<std::string> readAssetCarefully(const std::string& assetName, std::vector<std::byte>& out) const;
  // An open handle of a package folder (-1 when it can not be opened), opened once per folder.
  int folderHandle(const std::filesystem::path& folder) const;
  void closeFolderHandles();
  mutable std::map<std::filesystem::path, int> m_folderHandles;

  // The canonical form of the folders reads went through (the package roots and the folders of
  // its files), resolved once per package: the package does not change while the reader runs.
  const std::filesystem::path& canonicalFolder(const std::filesystem::path& folder, std::error_code& ec) const;
  mutable std::map<std::filesystem::path, std::filesystem::path> m_canonicalFolders;
  mutable std::mutex m_canonicalLock;
  std::filesystem::path m_packagePath;
  std::vector<Pending> m_pending;
  std::vector<Pending>* m_inBatch = nullptr;  // the loads an update is completing
  std::map<std::string, std::unique_ptr<scene::SceneObject>, std::less<>> m_templates;
  int m_nextLoadId = 0;
};

}  // namespace platform
