/*
 * Loads pictures by path and answers through callbacks, trying the memory cache, then the disk
 * and, for URL loads, a download. eventCache lists the callbacks waiting per path: the first
 * request starts the work and later ones join its list. Disk reads and downloads, good or bad, end
 * in OnLoadImageEnd, which stores a good texture in m_TextureCacheDic and answers that list. init
 * subscribes the two download handlers, so it has to run before a download can report back. update
 * advances the clock and sweeps out records left unreferenced.
 */
#include "assets/TextureLoaderComponent.h"

#include "helpers/EncryptHelper.h"
#include "helpers/FileHelper.h"
#include "helpers/PathHelper.h"
#include "shell/GameEntry.h"
#include "story/ChatUtility.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/render/Picture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Quorvel {

namespace {
// A cache file named by an MD5 is checked against it; other names ("Avatars/...") name no content.
platform::net::DownloadCheck CheckOf(const std::string& filePath) {
  return platform::net::DownloadCheck::md5Named(std::filesystem::path(filePath).filename().string());
}
}  // namespace

// ---- TextureData ----

TextureData* TextureData::Create(std::string path, platform::scene::TextureRef texture) {
  QV_HOOK(path, texture);
  // The Ref holds the record until release() hands it to the caller. RefrenceNum and FreeTime are
  // not set here, so they rely on the defaults or on what Clear left.
  platform::Ref<TextureData> data = platform::ReferencePool::acquire<TextureData>();
  data->Path = std::move(path);
  data->Texture = std::move(texture);
  return data.release();
}

// Records are pooled and reused, so the values set here must match the field defaults in the
// header; a leftover count would keep the next texture from being swept.
void TextureData::Clear() {
  QV_HOOK(this);
  Texture.reset();
  RefrenceNum = 0;
  FreeTime = -1.0e300;
  Path.clear();
}

// ---- TextureLoaderComponent ----

TextureLoaderComponent::TextureLoaderComponent(platform::DownloadComponent* downloads, platform::EventComponent* events)
    : m_Downloads(downloads), m_Events(events) {}

TextureLoaderComponent::~TextureLoaderComponent() = default;

// Components given to the constructor win over GameEntry's. Both outcome handlers are bound to
// this object, so shutdown has to unsubscribe them before it goes.
void TextureLoaderComponent::init() {
  QV_HOOK(this);
  if (m_Downloads == nullptr) m_Downloads = GameEntry::Download();
  if (m_Events == nullptr) m_Events = GameEntry::Event();
  m_Outcomes.Subscribe(m_Events, platform::DownloadSuccessEventArgs::EventId, platform::EventHandler::member<&TextureLoaderComponent::OnDownloadSuccess>(this),
                       platform::DownloadFailureEventArgs::EventId, platform::EventHandler::member<&TextureLoaderComponent::OnDownloadFailure>(this));
}

void TextureLoaderComponent::shutdown() {
  QV_HOOK(this);
  ClearAll();
  m_Outcomes.Unsubscribe();
}

// Dots and slashes are not accepted, so a name can neither climb out of the cache folder with ".."
// nor carry an extension.
bool TextureLoaderComponent::IsSafeCacheName(const std::string& name) {
  QV_HOOK(name);
  if (name.empty() || name.size() > 128) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    // The cast matters: std::isalnum is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
  });
}

std::string TextureLoaderComponent::CachePathOf(const std::string& md5) {
  QV_HOOK(md5);
  // A name is one safe file name, or one safe folder and a safe file name in it ("Avatars/...").
  const std::size_t slash = md5.find('/');
  // Only the first slash splits. "Avatars/abc" gives folder "Avatars" and file "abc"; "a/b/c"
  // leaves file "b/c", which is refused for its slash; "/abc" gives an empty folder and is refused
  // too.
  const std::string folder = slash == std::string::npos ? std::string() : md5.substr(0, slash);
  const std::string file = slash == std::string::npos ? md5 : md5.substr(slash + 1);
  if (!IsSafeCacheName(file) || (slash != std::string::npos && !IsSafeCacheName(folder))) {
    // An empty name also yields an empty path, but without an error in the log.
    if (!md5.empty()) platform::log::error("LoadTexture : unsafe cache name refused: " + md5);
    return {};
  }
  if (folder.empty()) return PathHelper::CombinePath({ChatUtility::GetTexturePersistentPath(), file});
  return PathHelper::CombinePath({ChatUtility::GetTexturePersistentPath(), folder, file});
}

bool TextureLoaderComponent::InCacheFolder(const std::string& filePath) const {
  QV_HOOK(this, filePath);
  const std::filesystem::path folder =
      std::filesystem::path(ChatUtility::GetTexturePersistentPath()).lexically_normal();
  // Both paths are normalised as text, without touching the disk, so ".." parts are resolved
  // before the comparison. A file counts when it lies in the folder itself or exactly one level
  // below, matching the two shapes CachePathOf builds.
  const std::filesystem::path file = std::filesystem::path(filePath).lexically_normal();
  return file.parent_path() == folder || file.parent_path().parent_path() == folder;
}

std::string TextureLoaderComponent::CacheFilePathOf(const std::string& md5) const {
  QV_HOOK(this, md5);
  return CachePathOf(md5);
}

bool TextureLoaderComponent::LoadTextureFromURL(const std::string& url, const std::string& filePath,
                                                TextureCallback callback, std::function<bool()> needLoad) {
  QV_HOOK(this, url, filePath, callback, needLoad);
  return LoadAndCacheTextureFromUrl(url, filePath, std::move(callback), std::move(needLoad));
}

// Returns true when the picture was in memory or its file was on disk; the callback has then
// already run, with nothing if the file proved bad. False means that the load waits for a
// download, was declined by needLoad or failed.
bool TextureLoaderComponent::LoadAndCacheTextureFromUrl(const std::string& url, const std::string& filePath,
                                                        TextureCallback callback, std::function<bool()> needLoad) {
  QV_HOOK(this, url, filePath, callback, needLoad);
  const TextureData* cached = nullptr;
  if (TryGetCacheTexture2D(filePath, cached)) {
    if (callback) callback(cached->Texture);
    return true;
  }
  // Asked only after the memory cache missed. Declining ends the load without running the
  // callback.
  if (needLoad && !needLoad()) return false;
  std::string lower = url;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower.rfind("http", 0) != 0 || filePath.empty()) {
    platform::log::error("LoadTexture : Asset don't exist!!!" + url);
    if (callback) callback(nullptr);
    return false;
  }
  // Requests are joined by filePath alone, so the url of a joining request is not used.
  if (auto it = eventCache.find(filePath); it != eventCache.end()) {
    it->second.push_back(std::move(callback));
    return false;
  }
  // Must come before the disk read: LoadImageFromDisk finishes within the call, and OnLoadImageEnd
  // answers only the callbacks it finds here.
  eventCache[filePath].push_back(std::move(callback));
  std::error_code ec;
  // With the error code overload a file system error counts as no file instead of throwing, and
  // the load goes on to the download.
  if (std::filesystem::is_regular_file(filePath, ec)) {
    LoadImageFromDisk(filePath, true);
    return true;
  }
  if (m_Downloads == nullptr) {
    OnLoadImageEnd(filePath, nullptr);
    return false;
  }
  // The component's own pointer travels as user data, by which the outcome handlers recognise
  // their downloads.
  m_Downloads->addDownload(filePath, url, platform::UserData(this), CheckOf(filePath));
  return false;
}

// Reads a local file only; a missing one answers with nothing and no download is tried. The
// callback runs before this returns, unless the path is already being loaded, in which case it
// waits for that load.
void TextureLoaderComponent::LoadTexture(const std::string& path, TextureCallback callback, bool decrypt) {
  QV_HOOK(this, path, callback, decrypt);
  if (path.empty()) {
    platform::log::error("LoadTexture : AssetPath is Null!!!" + path);
    if (callback) callback(nullptr);
    return;
  }
  if (path.rfind("Assets/", 0) == 0) {
    platform::log::error("LoadTexture : AssetPath is Error!!!" + path);
    if (callback) callback(nullptr);
    return;
  }
  const TextureData* cached = nullptr;
  if (TryGetCacheTexture2D(path, cached)) {
    if (callback) callback(cached->Texture);
    return;
  }
  if (auto it = eventCache.find(path); it != eventCache.end()) {
    it->second.push_back(std::move(callback));
    return;
  }
  eventCache[path].push_back(std::move(callback));
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec))
    LoadImageFromDisk(path, decrypt);
  else
    OnLoadImageEnd(path, nullptr);
}

void TextureLoaderComponent::OnDownloadSuccess(void* /*sender*/, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const platform::DownloadSuccessEventArgs&>(e);
  // The event reports other users' downloads too; only those started with this component as user
  // data are handled.
  if (platform::userDataPointer<TextureLoaderComponent>(args.userData) != this) return;
  // Encrypted in place before anything reads it; a failure leaves the file, which the
  // decrypting load then refuses and deletes.
  std::optional<Bytes> plain = FileHelper::SafeReadAllBytes(args.downloadPath);
  const std::optional<Bytes> cipher =
      EncryptHelper::AesEncrypt(plain, EncryptHelper::GetStrongKey(), EncryptHelper::GetStrongIV());
  // Once the encrypted file is in place, the picture is the plain bytes at hand (what reading the
  // file back and decrypting it would give); otherwise the file is read as any cached one.
  if (plain && cipher && FileHelper::SafeWriteAllBytes(args.downloadPath, *cipher)) {
    OnImageBytes(args.downloadPath, std::move(*plain));
    return;
  }
  LoadImageFromDisk(args.downloadPath, true);
}

void TextureLoaderComponent::OnDownloadFailure(void* /*sender*/, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const platform::DownloadFailureEventArgs&>(e);
  if (platform::userDataPointer<TextureLoaderComponent>(args.userData) != this) return;
  // A retry leaves the eventCache entry in place, so the waiting callbacks hear nothing until a
  // download succeeds or the retries run out.
  if (NeedRetry(args.downloadPath) && m_Downloads != nullptr) {
    m_Downloads->addDownload(args.downloadPath, args.downloadUri, platform::UserData(this), CheckOf(args.downloadPath));
    return;
  }
  if (args.refused)
    platform::log::error("LoadTexture : download refused: " + args.errorMessage);
  else
    platform::log::warning("LoadTexture : download failed: " + args.downloadUri + " " + args.errorMessage);
  OnLoadImageEnd(args.downloadPath, nullptr);
}

// Counts failures per path and says whether to try again. With m_RetryTimes at 3, the first
// failure stores 1, the second and third raise it to 2 and 3, and each returns true; the fourth
// finds 3, erases the entry and returns false. That allows four downloads in a row, and a later
// load of the path starts counting afresh.
bool TextureLoaderComponent::NeedRetry(const std::string& filePath) {
  QV_HOOK(this, filePath);
  auto it = m_TextureDownloadTimes.find(filePath);
  if (it == m_TextureDownloadTimes.end()) {
    m_TextureDownloadTimes[filePath] = 1;
    return true;
  }
  if (it->second < m_RetryTimes) {
    ++it->second;
    return true;
  }
  m_TextureDownloadTimes.erase(it);
  return false;
}

bool TextureLoaderComponent::CheckImage(std::span<const std::uint8_t> bytes) {
  QV_HOOK(bytes);
  if (bytes.size() < 5) return false;
  // Each byte is below 1000, so the sum is unique to its pair: a PNG starts with 137 and 80,
  // giving 137 * 1000 + 80 = 137080. Head and tail must belong to the same format, so a file cut
  // short fails on its tail.
  const int head = bytes[0] * 1000 + bytes[1];
  const int tail = bytes[bytes.size() - 2] * 1000 + bytes[bytes.size() - 1];
  return (head == 137080 && tail == 96130) || (head == 255216 && tail == 255217);
}

// Every way out goes through OnLoadImageEnd, directly or by OnImageBytes; without that the path
// would stay in eventCache and later loads would join a list nobody answers.
void TextureLoaderComponent::LoadImageFromDisk(const std::string& filePath, bool decrypt) {
  QV_HOOK(this, filePath, decrypt);
  std::optional<Bytes> bytes = FileHelper::SafeReadAllBytes(filePath);
  if (!bytes) {
    OnLoadImageEnd(filePath, nullptr);
    return;
  }
  if (decrypt) {
    bytes = EncryptHelper::AesDecrypt(*bytes, EncryptHelper::GetStrongKey(), EncryptHelper::GetStrongIV());
    if (!bytes) {
      // LoadTexture accepts paths from elsewhere, so only files within the cache folder are
      // deleted. Once the file is gone, the next URL load downloads it again.
      if (InCacheFolder(filePath)) FileHelper::SafeDeleteFile(filePath);
      OnLoadImageEnd(filePath, nullptr);
      return;
    }
  }
  OnImageBytes(filePath, std::move(*bytes));
}

void TextureLoaderComponent::OnImageBytes(const std::string& filePath, Bytes bytes) {
  QV_HOOK(this, filePath, bytes);
  // A picture is decoded when it is first drawn; what its header and ends show is checked now.
  // Bytes that turn out not to decode then are refused as bad ones found now are: the cache file
  // is deleted (the next load fetches it again) and the picture draws as transparent.
  const bool inCacheFolder = InCacheFolder(filePath);
  // May run long after this call, when the pixels are first decoded. It therefore holds copies of
  // the path and the folder answer and does not use the component, which may be gone by then.
  const auto refuse = [filePath, inCacheFolder] {
    platform::log::warning("LoadTexture : not a picture, refused: " + filePath);
    if (inCacheFolder) FileHelper::SafeDeleteFile(filePath);
  };
  platform::scene::TextureRef texture;
  if (CheckImage(bytes))
    texture = platform::render::deferPicture(std::move(bytes), filePath, refuse);
  else
    refuse();
  if (texture == nullptr || texture->empty()) {
    OnLoadImageEnd(filePath, nullptr);
    return;
  }
  OnLoadImageEnd(filePath, std::move(texture));
}

// Stores a good texture and answers every callback waiting for the path. With no texture nothing
// is cached, so a later load tries again.
void TextureLoaderComponent::OnLoadImageEnd(const std::string& filePath, platform::scene::TextureRef texture) {
  QV_HOOK(this, filePath, texture);
  if (texture != nullptr) {
    // A usable record already present is kept with its reference count; only one whose pixels
    // failed to decode is replaced, and the new record starts at zero references.
    auto cached = m_TextureCacheDic.find(filePath);
    if (cached == m_TextureCacheDic.end())
      m_TextureCacheDic.emplace(filePath, platform::Ref<TextureData>(TextureData::Create(filePath, texture)));
    else if (IsRefused(cached->second->Texture))
      cached->second = platform::Ref<TextureData>(TextureData::Create(filePath, texture));
  }
  auto it = eventCache.find(filePath);
  if (it == eventCache.end()) return;
  // The list is taken out and its entry erased before any callback runs, because a callback may
  // itself load a picture and change eventCache. A new load of the same path then starts its own
  // list.
  std::vector<TextureCallback> callbacks = std::move(it->second);
  eventCache.erase(it);
  for (const TextureCallback& callback : callbacks)
    if (callback) callback(texture);
}

// Finds the record by the texture's serial, scanning the whole cache; a serial that is not cached
// is ignored.
void TextureLoaderComponent::AddRefrence(std::uint64_t instanceId) {
  QV_HOOK(this, instanceId);
  for (auto& [path, data] : m_TextureCacheDic)
    if (data->Texture && data->Texture->serial.value() == instanceId) {
      ++data->RefrenceNum;
      return;
    }
}

void TextureLoaderComponent::RemoveRefrence(std::uint64_t instanceId) {
  QV_HOOK(this, instanceId);
  for (auto& [path, data] : m_TextureCacheDic)
    if (data->Texture && data->Texture->serial.value() == instanceId) {
      --data->RefrenceNum;
      // The idle time starts when the last reference goes. The record stays cached until a sweep
      // in update finds it expired, so a screen reopened soon can reuse the texture.
      if (data->RefrenceNum < 1) data->FreeTime = m_Now;
      return;
    }
}

// On false, data is left as it was. On true it points into the cache's own record, valid only
// until that record is swept, replaced or cleared.
bool TextureLoaderComponent::TryGetCacheTexture2D(const std::string& filePath, const TextureData*& data) const {
  QV_HOOK(this, filePath, data);
  auto it = m_TextureCacheDic.find(filePath);
  if (it == m_TextureCacheDic.end() || !it->second->Texture || IsRefused(it->second->Texture)) return false;
  data = it->second.get();
  return true;
}

bool TextureLoaderComponent::IsRefused(const platform::scene::TextureRef& texture) {
  QV_HOOK(texture);
  // Failure shows only once decoding has been tried; a picture not yet drawn or read does not
  // count as refused.
  return texture != nullptr && texture->rgba.failed();
}

int TextureLoaderComponent::ReferenceCountOf(const std::string& filePath) const {
  QV_HOOK(this, filePath);
  auto it = m_TextureCacheDic.find(filePath);
  return it == m_TextureCacheDic.end() ? 0 : it->second->RefrenceNum;
}

std::size_t TextureLoaderComponent::PendingCount() const {
  QV_HOOK(this);
  // Counts paths, not callbacks: two screens waiting for the same picture count as one.
  return eventCache.size();
}

std::shared_ptr<const platform::scene::Sprite> TextureLoaderComponent::GetSprite(
    std::span<const std::uint8_t> bytes) const {
  QV_HOOK(this, bytes);
  // Decodes at once and bypasses the cache, so each call makes a new texture with no reference
  // counting. Bytes that do not decode give nullptr.
  platform::scene::TextureRef texture = platform::render::decodePicture(bytes, "sprite");
  if (texture == nullptr) return nullptr;
  return platform::scene::Sprite::whole(std::move(texture));
}

void TextureLoaderComponent::ClearAll() {
  QV_HOOK(this);
  // Drops every record whatever its reference count. Callbacks waiting in eventCache are kept.
  m_TextureCacheDic.clear();
}

void TextureLoaderComponent::update(double /*elapsedSeconds*/, double realElapsedSeconds) {
  QV_HOOK(this, realElapsedSeconds);
  m_Now += realElapsedSeconds;
  ++m_Frame;
  // The clock advances each frame, but the cache is scanned only on every 120th.
  if (m_Frame % SweepFrames != 0) return;
  m_TempCache.clear();
  // A texture last released at 10 s goes at the first sweep after 40 s. One never referenced has
  // FreeTime -1.0e300, so its idle time always exceeds freeTime and the next sweep drops it.
  for (const auto& [path, data] : m_TextureCacheDic)
    if (data->RefrenceNum <= 0 && m_Now - data->FreeTime > freeTime) m_TempCache.push_back(path);
  // Erased in a second pass, since erasing inside the loop above would invalidate its iterator.
  for (const std::string& path : m_TempCache) m_TextureCacheDic.erase(path);
  m_TempCache.clear();
}

}  // namespace Quorvel
