/*
 * Serves packaged assets and layouts by name and, in updatable mode, fetches newer resources that
 * take their place. Loads are queued under an id and carried out in update(), where their
 * callbacks run. A resource update goes in order: updateVersionList() leaves a verified remote
 * list, checkResources() works out what is missing, updateResources() fetches it one file at a
 * time, and the remote list then becomes the local one that readAsset() consults. m_deferred
 * carries answers over to a later update(), so a caller does not hear them inside its own call.
 */
#include "platform/framework/Resource.h"

#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/framework/Component.h"
#include "platform/net/Downloads.h"
#include "platform/core/Paths.h"
#include "platform/framework/Layout.h"
#include "platform/scene/SceneObject.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace platform {

namespace {

constexpr std::string_view kAssetRoot = "Assets/GameMain/";

// Dots may stand inside a part but not be the whole of it, and an empty part is refused, which
// rules out "a//b" and a trailing slash. The cast matters because std::isalnum is undefined for
// negative char values.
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

constexpr const char* kVersionListName = "version_list.json";

std::array<unsigned char, 16> md5Of(std::string_view bytes) {
  std::array<unsigned char, 16> digest{};
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr);
  return digest;
}

// High half of each byte first, so the byte 0x3A becomes "3a" and a digest gives 32 characters.
std::string hexOf(const std::array<unsigned char, 16>& digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (unsigned char b : digest) {
    text.push_back(kHex[b >> 4]);
    text.push_back(kHex[b & 0x0F]);
  }
  return text;
}

// Accepts lower case only, the form hexOf() produces, so digests can be compared as plain strings.
// Without slashes or dots such a text also stays a single file name inside the resource folder.
bool isMd5Name(std::string_view text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string md5Hex(std::string_view bytes) { return hexOf(md5Of(bytes)); }

}  // namespace

// One resource update: what is left to fetch and who hears the end.
struct ResourceComponent::UpdateRun {
  std::string groupName;
  UpdateResourcesCallback done;
  // Index of the resource being fetched; it moves on only after that file has been checked and
  // renamed.
  std::size_t next = 0;
  std::vector<ListedResource> resources;
  // Retries already spent on the current resource, set back to 0 when the next one begins.
  int retry = 0;
};

ResourceComponent::ResourceComponent() : m_packagePath("assets") {}
ResourceComponent::~ResourceComponent() { closeFolderHandles(); }

void ResourceComponent::setPackagePath(std::filesystem::path path) {
  m_packagePath = std::move(path);
  // Handles and resolved folders are dropped with the old path, so the next read opens and
  // resolves afresh.
  closeFolderHandles();
}

// Resolves a folder once and remembers the result. The reference points into the cache, which
// closeFolderHandles() empties, so it must not be kept beyond that. A failure is not remembered:
// the caller gets an empty path with ec set, and the next call tries again.
const std::filesystem::path& ResourceComponent::canonicalFolder(const std::filesystem::path& folder,
                                                                std::error_code& ec) const {
  const std::lock_guard<std::mutex> hold(m_canonicalLock);
  auto it = m_canonicalFolders.find(folder);
  if (it == m_canonicalFolders.end()) {
    std::filesystem::path canonical = std::filesystem::weakly_canonical(folder, ec);
    if (ec) {
      static const std::filesystem::path none;
      return none;
    }
    it = m_canonicalFolders.emplace(folder, std::move(canonical)).first;
  }
  return it->second;
}

// Works on the text alone and touches no disk. With the package path "assets", the name
// "Assets/GameMain/UI/Forms/Main.json" becomes "assets/ui/forms/Main.json": the prefix goes,
// folders are lowered and the file name is kept as written.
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
    // Without a further slash this takes the whole remainder, so the file name passes the same
    // check as the folders.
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

// The package wins over the generated folder. When neither has the file the package's path is
// returned, so the caller still gets a path for a well-formed name and must check that the file
// exists.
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
  // Queues only. The read and the callbacks happen in update(), so the caller holds its id before
  // a callback can mention the load.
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
  // While update() walks a batch by index, erasing an entry would shift the ones behind it; a
  // cancelled entry gets id 0 instead and is skipped. The load whose callback is running already
  // has id 0, so cancelling it from there returns false.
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

// Counts queued loads plus the batch entries not yet begun. With a batch of 3 whose first callback
// has just queued 2 more, the answer is 2 + 2 = 4.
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

// The pointer is borrowed from the cache and must not be used once unloadObjectTemplate() or
// shutdown() has dropped the entry.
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

namespace {

// Reads an open file to its end; false when it is not a regular file or a read fails.
enum class FileRead { Ok, NotAFile, Failed };
FileRead readOpenFile(int fd, std::vector<std::byte>& out) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || info.st_size < 0) return FileRead::Failed;
  if (!S_ISREG(info.st_mode)) return FileRead::NotAFile;
  // The size is fixed here: bytes appended later are not read, and a file that shrinks meanwhile
  // ends the loop early and counts as Failed. An empty file is Ok with an empty buffer.
  out.resize(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    // A signal may interrupt the read before any byte arrives; that is no error, so the read is
    // repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done == out.size() ? FileRead::Ok : FileRead::Failed;
}

// Opens a file below a folder in one call: the kernel refuses any path that leaves the folder
// (through "..", an absolute link or a link that points outside). Answers -1 with errno set;
// ENOSYS where the kernel lacks the call. Never blocks on a pipe that stands where a file belongs.
int openBeneath(int folder, const char* relative) {
#ifdef SYS_openat2
  // Zeroed first because the kernel rejects a request with stray values in fields that do not
  // apply to it.
  open_how how{};
  how.flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  long fd = 0;
  // EAGAIN is retried along with EINTR: the kernel reports it when a rename or mount races with
  // the lookup and it can not vouch for the result.
  do {
    fd = ::syscall(SYS_openat2, folder, relative, &how, sizeof how);
  } while (fd < 0 && (errno == EINTR || errno == EAGAIN));
  return static_cast<int>(fd);
#else
  (void)folder;
  (void)relative;
  // The same answer as a kernel without the call, so readAsset() needs one fallback for both
  // cases.
  errno = ENOSYS;
  return -1;
#endif
}

}  // namespace

// Opens a folder once, as a starting point for openBeneath(); O_PATH is enough as nothing is read
// from the folder itself. A failed open is remembered as -1 too, and stays so until
// closeFolderHandles() runs. The cache owns the descriptor, so callers must not close it.
int ResourceComponent::folderHandle(const std::filesystem::path& folder) const {
  const std::lock_guard<std::mutex> hold(m_canonicalLock);
  auto it = m_folderHandles.find(folder);
  if (it == m_folderHandles.end()) {
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    it = m_folderHandles.emplace(folder, fd).first;
  }
  return it->second;
}

// Empties both folder caches under the one lock that guards them. Entries of -1 stand for folders
// that could not be opened and have nothing to close.
void ResourceComponent::closeFolderHandles() {
  const std::lock_guard<std::mutex> hold(m_canonicalLock);
  for (const auto& [folder, fd] : m_folderHandles)
    if (fd >= 0) ::close(fd);
  m_folderHandles.clear();
  m_canonicalFolders.clear();
}

// Returns nothing on success and the message on failure. The sources are tried in order: the
// updated file, the package folder, the generated folder, and last the careful way for results
// that openBeneath() leaves undecided.
std::optional<std::string> ResourceComponent::readAsset(const std::string& assetName,
                                                        std::vector<std::byte>& out) const {
  // The name's file below the package folder (relative: the folder is opened once).
  const AssetPathResult relative = assetPath(std::filesystem::path(), assetName);
  if (!relative.path) return relative.error;
  // An updated resource replaces the package's file; its name is the digest it was checked by.
  if (m_mode == ResourceMode::Updatable) {
    for (const ListedResource& listed : localList().resources) {
      if (listed.name != assetName) continue;
      const files::ReadResult read = files::readWholeFile(resourceFile(listed.md5));
      // Leaves the loop, not the method, so the lookup goes on in the package as if the asset were
      // not listed.
      if (read.status != files::ReadResult::Status::Ok) break;  // gone or unreadable: the package's file serves
      out.resize(read.text.size());
      std::memcpy(out.data(), read.text.data(), read.text.size());
      return std::nullopt;
    }
  }
  // The usual way: one open below the package folder, or below the folder of the files the build
  // draws when the package lacks the file. Anything unusual (a link that the kernel will not
  // follow below the folder, a kernel without the call) takes the careful way below.
  auto finish = [&](int fd) -> std::optional<std::string> {
    const FileRead read = readOpenFile(fd, out);
    ::close(fd);
    if (read == FileRead::NotAFile) return "Asset '" + assetName + "' does not exist in the package.";
    if (read == FileRead::Failed) return "Asset '" + assetName + "' can not be read.";
    return std::nullopt;
  };
  const int root = folderHandle(m_packagePath);
  if (root >= 0) {
    int fd = openBeneath(root, relative.path->c_str());
    if (fd >= 0) return finish(fd);
    // The package lacks the file, or a part of its path is a file where a folder is needed. Only
    // then is the generated folder asked; other errors must not be hidden by a drawn file of the
    // same name.
    if (errno == ENOENT || errno == ENOTDIR) {
      const std::filesystem::path generated = paths::generatedPackagePath();
      const int drawn = generated.empty() ? -1 : folderHandle(generated);
      if (drawn < 0) return "Asset '" + assetName + "' does not exist in the package.";
      fd = openBeneath(drawn, relative.path->c_str());
      if (fd >= 0) {
        // Read into a buffer of its own, so out is left untouched when this read fails.
        std::vector<std::byte> bytes;
        const FileRead read = readOpenFile(fd, bytes);
        ::close(fd);
        if (read == FileRead::Ok) {
          out = std::move(bytes);
          return std::nullopt;
        }
        return "Asset '" + assetName + "' " + (read == FileRead::NotAFile ? "does not exist in the package." : "can not be read.");
      }
      if (errno == ENOENT || errno == ENOTDIR) return "Asset '" + assetName + "' does not exist in the package.";
    }
    // errno comes from the last open, on the package or on the generated folder. Whatever is not
    // answered here, such as EXDEV for a link leading out or ENOSYS for the absent call, falls
    // through to the careful way.
    if (errno == EACCES) return "Asset '" + assetName + "' can not be opened.";
    if (errno == ELOOP) return "Asset '" + assetName + "' does not exist in the package.";
  }
  return readAssetCarefully(assetName, out);
}

std::optional<std::string> ResourceComponent::readAssetCarefully(const std::string& assetName,
                                                                 std::vector<std::byte>& out) const {
  const AssetPathResult resolved = assetPath(assetName);
  if (!resolved.path) return resolved.error;
  std::error_code ec;
  // Asks about the entry itself without following it. A plain file is settled by this one status;
  // only a link costs a second lookup, which tells whether it ends at a regular file.
  const std::filesystem::file_status link = std::filesystem::symlink_status(*resolved.path, ec);
  const bool isLink = !ec && std::filesystem::is_symlink(link);
  if (ec || !(isLink ? std::filesystem::is_regular_file(*resolved.path, ec) : std::filesystem::is_regular_file(link)))
    return "Asset '" + assetName + "' does not exist in the package.";
  // The package folder may be reached through links, but no file may resolve outside it. The
  // folders are resolved once; a file that is itself a link is resolved at every read.
  const std::filesystem::path generated = paths::generatedPackagePath();
  // The resolved path may lie in either folder; the one it starts with becomes the root that the
  // file must stay inside.
  const bool drawn = !generated.empty() && resolved.path->native().starts_with(generated.native());
  const std::filesystem::path& root = canonicalFolder(drawn ? generated : m_packagePath, ec);
  std::filesystem::path file;
  if (!ec) {
    if (isLink) {
      file = std::filesystem::weakly_canonical(*resolved.path, ec);
    } else {
      // For a plain file only the folder part can contain links, so resolving the parent is
      // enough, and that result is cached for its neighbours.
      const std::filesystem::path& folder = canonicalFolder(resolved.path->parent_path(), ec);
      if (!ec) file = folder / resolved.path->filename();
    }
  }
  // Compares whole path components, not characters. With the root /data/assets, the file
  // /data/assets/ui/Main.json uses up the root and passes, while /data/assets2/Main.json differs
  // at the second name and is refused.
  const auto [rootEnd, unused] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (ec || rootEnd != root.end()) return "Asset '" + assetName + "' resolves outside the package.";
  const int fd = ::open(resolved.path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return "Asset '" + assetName + "' can not be opened.";
  const FileRead read = readOpenFile(fd, out);
  ::close(fd);
  if (read != FileRead::Ok) return "Asset '" + assetName + "' can not be read.";
  return std::nullopt;
}

// Reads and parses at once, in the caller's time, and neither looks into the template cache nor
// adds to it.
LayoutResult ResourceComponent::readLayout(std::string_view assetName) const {
  const std::string name(assetName);
  std::vector<std::byte> bytes;
  if (auto error = readAsset(name, bytes)) return LayoutResult{nullptr, *error};
  return parseLayout(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), name);
}

// Carries out one load and calls exactly one of its callbacks, if that one is set. Templates are
// answered from the cache when possible; otherwise the file is read and, for a template, parsed
// and stored before success is reported.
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
  // Taken before the move on purpose: moving the owning pointer leaves the object where it is, so
  // the reference stays good while layout.root no longer points to it.
  const scene::SceneObject& stored = *layout.root;
  m_templates[p.assetName] = std::move(layout.root);
  if (p.templateCallbacks.success) p.templateCallbacks.success(p.assetName, stored, p.userData);
}

void ResourceComponent::update(double /*elapsedSeconds*/, double /*realElapsedSeconds*/) {
  // What was deferred before this update runs first; what the transfers below defer waits for
  // the next one.
  if (!m_deferred.empty()) {
    // Moved to a local list because an action may defer another one, which would otherwise grow
    // the vector being walked.
    std::vector<std::function<void()>> deferred = std::move(m_deferred);
    m_deferred.clear();
    for (auto& action : deferred) {
      // Caught per action, so one that throws does not keep the rest from running.
      try {
        action();
      } catch (const std::exception& e) {
        log::error(std::string("Resource update callback failed: ") + e.what());
      }
    }
  }
  // The download callbacks run inside this call, hence within update() as well.
  if (m_downloads) m_downloads->poll();
  if (m_pending.empty()) return;
  // Loads asked for from here on (by the callbacks below) wait for the next update.
  std::vector<Pending> batch = std::move(m_pending);
  m_pending.clear();
  // Higher numbers go first and equal ones keep the order of asking. Loads 1, 2 and 3 with
  // priorities 0, 5 and 5 run as 2, 3, 1.
  std::stable_sort(batch.begin(), batch.end(), [](const Pending& a, const Pending& b) { return a.priority > b.priority; });
  // Lets cancelLoad(), isLoading() and loadingCount() see the loads that have left m_pending. It
  // points to a local vector, so it has to be null again before this method returns.
  m_inBatch = &batch;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    // A callback may cancel a later load of this batch.
    if (batch[i].id == 0) continue;
    // Moved out and marked 0 before its callback runs, so from inside the callback this load
    // already counts as finished.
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
  // Transfers in flight end without callbacks; a partial file is fetched again next time.
  if (m_downloads) m_downloads->removeAll();
  m_remoteList.reset();
  m_toUpdate.clear();
  m_localList.reset();
  // Queued loads are dropped without hearing success or failure, and so are the deferred answers
  // below.
  m_pending.clear();
  m_templates.clear();
  m_deferred.clear();
}

// No work is needed here, yet the answer is deferred, so the caller can finish its own setup
// before done runs.
void ResourceComponent::initResources(std::function<void()> done) {
  m_deferred.push_back([done = std::move(done)] {
    if (done) done();
  });
}

// A path that was set explicitly wins, then the data path of the running application, then the
// platform's persistent folder.
std::filesystem::path ResourceComponent::readWritePath() const {
  if (!m_readWritePath.empty()) return m_readWritePath;
  if (const Application* app = Application::current()) return app->dataPath();
  return paths::persistentDataPath();
}

// In updatable mode the local list can raise the number but not lower it: with 3 set and a list of
// version 7 the answer is 7, and it is kept.
int ResourceComponent::internalResourceVersion() const {
  if (m_mode == ResourceMode::Updatable) m_internalResourceVersion = std::max(m_internalResourceVersion, localList().version);
  return m_internalResourceVersion;
}

// The first four digest bytes, most significant first, read as a signed 32-bit number. A digest
// starting 00 00 01 02 gives 258; one starting 80 00 00 01 gives -2147483647, so negative codes
// are normal.
int ResourceComponent::versionListHashCode(std::string_view text) {
  const auto digest = md5Of(text);
  const std::uint32_t value = (std::uint32_t{digest[0]} << 24) | (std::uint32_t{digest[1]} << 16) |
                              (std::uint32_t{digest[2]} << 8) | std::uint32_t{digest[3]};
  return static_cast<int>(value);
}

std::filesystem::path ResourceComponent::resourceFolder() const { return readWritePath() / "resources"; }

std::filesystem::path ResourceComponent::resourceFile(const std::string& md5) const {
  return resourceFolder() / "files" / md5;
}

std::optional<ResourceComponent::VersionList> ResourceComponent::parseVersionList(std::string_view text,
                                                                                std::string& error) {
  // Parsed with exceptions turned off; malformed text comes back as a discarded value and is
  // reported through error.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    error = "the version list is not a JSON object";
    return std::nullopt;
  }
  VersionList list;
  const auto version = json.find("version");
  const auto resources = json.find("resources");
  if (version == json.end() || !version->is_number_integer() || resources == json.end() || !resources->is_array()) {
    error = "the version list lacks its version or its resources";
    return std::nullopt;
  }
  list.version = version->get<int>();
  for (const nlohmann::json& entry : *resources) {
    // An entry that is not an object yields end() for all three fields, so the single check below
    // refuses it too. One bad entry rejects the whole list, so a list is never taken in part.
    const auto name = entry.is_object() ? entry.find("name") : entry.end();
    const auto length = entry.is_object() ? entry.find("length") : entry.end();
    const auto md5 = entry.is_object() ? entry.find("md5") : entry.end();
    if (name == entry.end() || !name->is_string() || length == entry.end() || !length->is_number_integer() ||
        md5 == entry.end() || !md5->is_string()) {
      error = "a resource of the version list lacks its name, length or digest";
      return std::nullopt;
    }
    ListedResource listed{name->get<std::string>(), length->get<std::int64_t>(), md5->get<std::string>()};
    // Names become paths only through the asset rules; digests become file names.
    if (!assetPath(".", listed.name).path || !isMd5Name(listed.md5) || listed.length < 0) {
      error = "the version list names a resource that is not acceptable: " + listed.name;
      return std::nullopt;
    }
    list.resources.push_back(std::move(listed));
  }
  return list;
}

const ResourceComponent::VersionList& ResourceComponent::localList() const {
  if (m_localList) return *m_localList;
  // An empty list is stored before the file is tried, so a missing or unreadable one is not read
  // again at each call. Until an update run replaces the list, assets then come from the package.
  m_localList = VersionList{};
  const std::filesystem::path file = resourceFolder() / kVersionListName;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return *m_localList;
  const files::ReadResult read = files::readWholeFile(file);
  std::string error = read.error;
  std::optional<VersionList> parsed;
  if (read.status == files::ReadResult::Status::Ok) parsed = parseVersionList(std::string_view(read.text), error);
  if (!parsed) {
    log::warning("The resource version list in use can not be read (" + error + "); the package's resources serve.");
    return *m_localList;
  }
  m_localList = std::move(*parsed);
  return *m_localList;
}

// Being listed is not enough: the digest-named file must still be there, as readAsset() falls back
// to the package without it.
bool ResourceComponent::isUpdatedAsset(std::string_view assetName) const {
  for (const ListedResource& listed : localList().resources) {
    if (listed.name != assetName) continue;
    std::error_code ec;
    return std::filesystem::is_regular_file(resourceFile(listed.md5), ec);
  }
  return false;
}

// Any different positive version asks for an update, a lower one included. With version 5 in use,
// 7 and 4 both give NeedUpdate, while 5, 0 and negative numbers give Updated.
CheckVersionListResult ResourceComponent::checkVersionList(int latestInternalResourceVersion) const {
  return latestInternalResourceVersion != internalResourceVersion() && latestInternalResourceVersion > 0
             ? CheckVersionListResult::NeedUpdate
             : CheckVersionListResult::Updated;
}

void ResourceComponent::updateVersionList(int versionListLength, int versionListHashCode, int /*versionListZipLength*/,
                                          int /*versionListZipHashCode*/, int latestInternalResourceVersion,
                                          UpdateVersionListCallbacks callbacks) {
  const std::string uri = m_updatePrefixUri + kVersionListName;
  auto fail = [this, uri, callbacks](const std::string& error) {
    // Failures found before the transfer starts are deferred, so the callback does not run while
    // the caller is still inside this method. It gets copies of its arguments, since the locals
    // are gone by then.
    m_deferred.push_back([uri, error, callbacks] {
      if (callbacks.failure) callbacks.failure(uri, error);
    });
  };
  if (!net::DownloadPool::isWebAddress(uri)) {
    fail("the update address '" + m_updatePrefixUri + "' is not a web address");
    return;
  }
  std::string error;
  if (!files::ensureFolder(resourceFolder(), error)) {
    fail(error);
    return;
  }
  // Created on first need and shared with downloadNext(), whichever of the two comes first.
  if (!m_downloads) m_downloads = std::make_unique<net::DownloadPool>(2, 60.0);
  const std::filesystem::path fetched = resourceFolder() / "version_list.remote";
  std::error_code stale;
  // A leftover of an earlier attempt is removed, so that the text checked below can only come from
  // this download.
  std::filesystem::remove(fetched, stale);
  m_downloads->download(
      uri, fetched, nullptr,
      [this, uri, fetched, versionListLength, versionListHashCode, latestInternalResourceVersion,
       callbacks](const net::DownloadResult& result) {
        auto failure = [&](const std::string& why) {
          std::error_code ignored;
          std::filesystem::remove(fetched, ignored);
          if (callbacks.failure) callbacks.failure(uri, why);
        };
        if (!result.success) return failure(result.error);
        const files::ReadResult read = files::readWholeFile(fetched);
        std::error_code ignored;
        std::filesystem::remove(fetched, ignored);
        if (read.status != files::ReadResult::Status::Ok) return failure(read.error);
        const std::string_view text(read.text.data(), read.text.size());
        // Length and hash code must both match what the caller was told to expect, and the version
        // inside the text is compared after parsing. A list failing one of these leaves
        // m_remoteList as it was.
        if (static_cast<std::int64_t>(text.size()) != versionListLength || ResourceComponent::versionListHashCode(text) != versionListHashCode)
          return failure("the version list does not match its length and hash code");
        std::string why;
        std::optional<VersionList> list = parseVersionList(text, why);
        if (!list) return failure(why);
        if (list->version != latestInternalResourceVersion) return failure("the version list is of another version");
        // Held in memory only. The local list stays in use until an update run ends with success.
        m_remoteList = std::move(*list);
        if (callbacks.success) callbacks.success(fetched.string(), uri);
      });
}

// Compares the remote list with the files on disk and fills m_toUpdate with what is missing.
// Without a remote list there is nothing to compare, and the callback hears zeros.
void ResourceComponent::checkResources(CheckResourcesCallback done) {
  m_toUpdate.clear();
  int removed = 0;
  std::int64_t total = 0;
  if (m_remoteList) {
    for (const ListedResource& wanted : m_remoteList->resources) {
      std::error_code ec;
      // The size alone decides, because a file gets its digest name only after downloadNext() has
      // checked its content.
      const auto size = std::filesystem::file_size(resourceFile(wanted.md5), ec);
      if (!ec && static_cast<std::int64_t>(size) == wanted.length) continue;  // already here
      m_toUpdate.push_back(wanted);
      total += wanted.length;
    }
    for (const ListedResource& held : localList().resources) {
      // Matched by digest, not by name: a resource that was only renamed counts as kept, while one
      // with new content counts its old file as removed.
      const bool kept = std::any_of(m_remoteList->resources.begin(), m_remoteList->resources.end(),
                                    [&](const ListedResource& r) { return r.md5 == held.md5; });
      removed += kept ? 0 : 1;
    }
    // Nothing to fetch: the new list is in use at once.
    if (m_toUpdate.empty()) updateResources(std::string(), nullptr);
  }
  const int count = static_cast<int>(m_toUpdate.size());
  // Queued behind the run that an empty m_toUpdate starts above, so in that case the switch to the
  // new list has been attempted by the time done is called. The total is passed twice because the
  // files are not compressed.
  m_deferred.push_back([done = std::move(done), removed, count, total] {
    if (done) done(0, removed, count, total, total);
  });
}

void ResourceComponent::fireEvent(Ref<GameEventArgs> e) {
  // Without an event component the event is dropped, and its Ref returns the object to the pool.
  if (EventComponent* events = ComponentRegistry::global().get<EventComponent>()) events->Fire(this, std::move(e));
}

// The empty name and kBaseGroup both mean everything checkResources() found missing. Other names
// are answered with false in a later update.
void ResourceComponent::updateResources(const std::string& groupName, UpdateResourcesCallback done) {
  const bool known = groupName.empty() || groupName == kBaseGroup;
  if (!known) {
    m_deferred.push_back([groupName, done = std::move(done)] {
      log::error("Resource group '" + groupName + "' does not exist.");
      if (done) done(groupName, false);
    });
    return;
  }
  // Shared, because the run must outlive this call: the deferred start and the download callbacks
  // each hold it until the last file is done.
  auto run = std::make_shared<UpdateRun>();
  run->groupName = groupName;
  run->done = std::move(done);
  run->resources = m_toUpdate;
  m_toUpdate.clear();
  m_deferred.push_back([this, run] { downloadNext(run); });
}

// Handles the resource at run->next and calls itself again from the completion callback, for a
// retry or for the next file, so a run has one transfer going at a time. finish() ends the run in
// both outcomes.
void ResourceComponent::downloadNext(std::shared_ptr<UpdateRun> run) {
  // Counts retries beyond the first attempt, so a resource is tried at most three times, with
  // run->retry at 0, 1 and 2.
  constexpr int kTotalRetryCount = 2;
  auto finish = [this, run](bool success) {
    if (success && m_remoteList) {
      // Every listed resource is in place: the new list is the one in use from now on.
      nlohmann::json json{{"version", m_remoteList->version}, {"resources", nlohmann::json::array()}};
      for (const ListedResource& r : m_remoteList->resources)
        json["resources"].push_back({{"name", r.name}, {"length", r.length}, {"md5", r.md5}});
      std::string error;
      // The new list is on disk before an old file is deleted. If the write fails, the old list
      // and its files are both still there and stay in use.
      if (!files::writeFileAtomically(resourceFolder() / kVersionListName, json.dump(), 0644, error)) {
        log::error("The resource version list can not be written: " + error);
        success = false;
      } else {
        // Files no longer listed go.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(resourceFolder() / "files", ec)) {
          const std::string name = entry.path().filename().string();
          const bool listed = std::any_of(m_remoteList->resources.begin(), m_remoteList->resources.end(),
                                          [&](const ListedResource& r) { return r.md5 == name; });
          std::error_code ignored;
          // Leftover ".part" files go as well, since their names match no digest. Links and
          // folders are left alone.
          if (!listed && !entry.is_symlink(ignored) && entry.is_regular_file(ignored)) std::filesystem::remove(entry.path(), ignored);
        }
        m_localList = std::move(*m_remoteList);
        m_remoteList.reset();
        m_internalResourceVersion = m_localList->version;
      }
    }
    // Heard in the next update, after the events of this run have been delivered.
    m_deferred.push_back([run, success] {
      if (run->done) run->done(run->groupName, success);
    });
  };
  if (run->next >= run->resources.size()) return finish(true);
  // A copy, so the callbacks below can keep it by value after this call has returned.
  const ListedResource resource = run->resources[run->next];
  const std::string uri = m_updatePrefixUri + "files/" + resource.md5;
  std::string error;
  if (!files::ensureFolder(resourceFolder() / "files", error) || !net::DownloadPool::isWebAddress(uri)) {
    // An empty error means the folder was fine and the address was refused, so the address is
    // logged instead.
    log::error("Resource '" + resource.name + "' can not be fetched: " + (error.empty() ? uri : error));
    return finish(false);
  }
  {
    Ref<ResourceUpdateStartEventArgs> start = ReferencePool::acquire<ResourceUpdateStartEventArgs>();
    start->name = resource.name;
    start->downloadUri = uri;
    start->compressedLength = static_cast<int>(resource.length);
    start->retryCount = run->retry;
    fireEvent(std::move(start));
  }
  if (!m_downloads) m_downloads = std::make_unique<net::DownloadPool>(2, 60.0);
  // The suffix keeps an unfinished file from being taken for a resource: lookups go by the bare
  // digest, a name the file gets only after the checks.
  const std::filesystem::path target = resourceFolder() / "files" / (resource.md5 + ".part");
  m_downloads->download(
      uri, target,
      [this, resource, uri](const net::DownloadProgress& progress) {
        Ref<ResourceUpdateChangedEventArgs> changed = ReferencePool::acquire<ResourceUpdateChangedEventArgs>();
        changed->name = resource.name;
        changed->downloadUri = uri;
        changed->currentLength = static_cast<int>(progress.currentLength);
        changed->compressedLength = static_cast<int>(resource.length);
        fireEvent(std::move(changed));
      },
      [this, run, resource, uri, target, finish](const net::DownloadResult& result) {
        std::string why = result.error;
        if (result.success) {
          const files::ReadResult read = files::readWholeFile(target);
          if (read.status != files::ReadResult::Status::Ok) {
            why = read.error;
          } else if (static_cast<std::int64_t>(read.text.size()) != resource.length ||
                     md5Hex(std::string_view(read.text)) != resource.md5) {
            why = "the file does not match its length and digest";
          } else {
            std::error_code ec;
            // Source and target are in the same folder, so the checked file takes its final name
            // in one step. The removal below then finds nothing; after a failed check it clears
            // the partial file.
            std::filesystem::rename(target, resourceFile(resource.md5), ec);
            if (ec) why = ec.message();
          }
        }
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
        if (why.empty() && result.success) {
          Ref<ResourceUpdateSuccessEventArgs> success = ReferencePool::acquire<ResourceUpdateSuccessEventArgs>();
          success->name = resource.name;
          success->downloadUri = uri;
          success->length = static_cast<int>(resource.length);
          success->compressedLength = static_cast<int>(resource.length);
          fireEvent(std::move(success));
          // The step forward comes before the recursive call, which reads run->next to pick its
          // resource and ends the run when none is left.
          ++run->next;
          run->retry = 0;
          return downloadNext(run);
        }
        Ref<ResourceUpdateFailureEventArgs> failure = ReferencePool::acquire<ResourceUpdateFailureEventArgs>();
        failure->name = resource.name;
        failure->downloadUri = uri;
        failure->errorMessage = why;
        // Sent for each failed attempt; a listener can tell the last one by retryCount being equal
        // to totalRetryCount, here 2 of 2.
        failure->retryCount = run->retry;
        failure->totalRetryCount = kTotalRetryCount;
        fireEvent(std::move(failure));
        // Gives up the whole run, but files fetched before this one stay under their digest names,
        // so a later checkResources() does not ask for them again.
        if (run->retry >= kTotalRetryCount) return finish(false);
        ++run->retry;
        downloadNext(run);
      });
}

}  // namespace platform
