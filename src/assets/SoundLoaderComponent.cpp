/*
 * Fetches sounds by address into files named after their MD5, then opens each file as a clip and
 * answers the callbacks waiting for it. LoadSound either queues a file already on disk or starts a
 * download, whose success event queues the file the same way; update opens the queued files and
 * DownloadEnd answers. The record of waiting callbacks is keyed by the save path, which links
 * requests, download events and the disk queue. init must run first for download events to arrive.
 */
#include "assets/SoundLoaderComponent.h"

#include "assets/TextureLoaderComponent.h"
#include "helpers/FileHelper.h"
#include "helpers/PathHelper.h"
#include "shell/GameEntry.h"
#include "story/ChatUtility.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Quorvel {

namespace {

std::string Trim(const std::string& text) {
  const auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
  const auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c) != 0; });
  // For blank text the forward search stops at the end and last.base() is the beginning; without
  // this test the string would be built from a reversed range.
  if (first >= last.base()) return {};
  return std::string(first, last.base());
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A sound is kept as "<md5>.<extension>": checked against that MD5 when it is one.
platform::net::DownloadCheck CheckOf(const std::string& path) {
  return platform::net::DownloadCheck::md5Named(std::filesystem::path(path).stem().string());
}

}  // namespace

SoundLoaderComponent::SoundLoaderComponent(platform::DownloadComponent* downloads, platform::EventComponent* events)
    : m_Downloads(downloads), m_Events(events) {}

SoundLoaderComponent::~SoundLoaderComponent() = default;

void SoundLoaderComponent::init() {
  QV_HOOK(this);
  // Components given to the constructor are kept; the global ones fill in only for those that are
  // null.
  if (m_Downloads == nullptr) m_Downloads = GameEntry::Download();
  if (m_Events == nullptr) m_Events = GameEntry::Event();
  m_Outcomes.Subscribe(m_Events, platform::DownloadSuccessEventArgs::EventId, platform::EventHandler::member<&SoundLoaderComponent::OnDownloadSuccess>(this),
                       platform::DownloadFailureEventArgs::EventId, platform::EventHandler::member<&SoundLoaderComponent::OnDownloadFailure>(this));
}

// Callbacks still waiting are dropped without an answer.
void SoundLoaderComponent::shutdown() {
  QV_HOOK(this);
  ClearAll();
  m_Outcomes.Unsubscribe();
  m_LoadingDatasCache.clear();
  m_DiskLoads.clear();
}

void SoundLoaderComponent::ClearAll() { QV_HOOK(this); }

// Looks at the ending alone, ignoring case and outer blanks, so a bare "MP3" and a full file
// address both work. Unknown endings are treated as Wav.
platform::sound::AudioType SoundLoaderComponent::GetAudioType(const std::string& text) {
  QV_HOOK(text);
  const std::string lower = Lower(Trim(text));
  if (lower.ends_with("mp3")) return platform::sound::AudioType::Mpeg;
  if (lower.ends_with("wav")) return platform::sound::AudioType::Wav;
  if (lower.ends_with("ogg")) return platform::sound::AudioType::OggVorbis;
  return platform::sound::AudioType::Wav;
}

// Returns the extension with its dot, or nothing. "a.b/song.mp3?v=1.2" is cut to "a.b/song.mp3",
// then to "song.mp3", giving ".mp3". Searching just the last segment keeps the dot in "a.b/song"
// from counting as an extension.
std::string SoundLoaderComponent::ExtensionOf(const std::string& url) {
  QV_HOOK(url);
  // The address's path alone: a query or fragment names no file.
  std::string path = Trim(url);
  if (const std::size_t cut = path.find_first_of("?#"); cut != std::string::npos) path.resize(cut);
  const std::size_t slash = path.rfind('/');
  const std::string segment = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = segment.rfind('.');
  if (dot == std::string::npos) return {};
  return segment.substr(dot);
}

// An empty result means that the name was refused, which callers must check before using it as a
// path.
std::string SoundLoaderComponent::SavePathOf(const std::string& url, const std::string& md5) {
  QV_HOOK(url, md5);
  const std::string extension = ExtensionOf(url);
  // Accepts a dot followed by 1 to 15 letters or digits: ".mp3" passes, "." and ".mp3%20" do not.
  // The size test comes first so that begin() + 1 is valid. The extension comes from the address,
  // and this keeps path characters out of the file name.
  const bool plainExtension =
      extension.size() > 1 && extension.size() <= 16 && std::all_of(extension.begin() + 1, extension.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
      });
  if (!plainExtension || !TextureLoaderComponent::IsSafeCacheName(md5)) return {};
  return PathHelper::CombinePath({ChatUtility::GetAudiosPersistentPath(), md5 + extension});
}

// Returns true only when the file is already on disk. False covers refusals, which call back at
// once with a null clip and an empty path, and also sounds that are still to be downloaded.
bool SoundLoaderComponent::LoadSound(const std::string& url, const std::string& md5, SoundCallback callback) {
  QV_HOOK(this, url, md5, callback);
  const std::string address = Trim(url);
  // Searching backwards from position 0 can match only at the start, so this is a test for the
  // prefix "http" in any case.
  if (Lower(address).rfind("http", 0) != 0) {
    platform::log::error("LoadTexture : Asset don't exist!!!" + address);
    if (callback) callback(nullptr, std::string());
    return false;
  }
  if (ExtensionOf(address).empty()) {
    if (callback) callback(nullptr, std::string());
    return false;
  }
  const std::string path = SavePathOf(address, md5);
  if (path.empty()) {
    platform::log::error("LoadSound : unsafe cache name refused: " + md5 + ExtensionOf(address));
    if (callback) callback(nullptr, std::string());
    return false;
  }
  // The same file is already being fetched or opened, so the callback joins that record and is
  // answered with the others.
  if (auto it = m_LoadingDatasCache.find(path); it != m_LoadingDatasCache.end()) {
    if (callback) it->second.Callback.push_back(std::move(callback));
    return false;
  }
  // Without a callback no record is made: the file is still fetched, but a failed download is not
  // retried, because OnDownloadFailure finds no record.
  if (callback) m_LoadingDatasCache[path] = SoundLoadingData{path, 0, std::nullopt, {std::move(callback)}};
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) {
    LoadFromDisk(path);
    return true;
  }
  if (m_Downloads == nullptr) {
    DownloadEnd(path, nullptr);
    return false;
  }
  const int serial = m_Downloads->addDownload(path, address, platform::UserData(this), CheckOf(path));
  // Looked up again because a request without a callback has no record to hold the serial, which
  // StopLoad needs to cancel the download.
  if (auto it = m_LoadingDatasCache.find(path); it != m_LoadingDatasCache.end()) it->second.DownloadId = serial;
  return false;
}

// Drops the record with the callbacks of all requesters of this file, unanswered. If the file is
// already queued for opening, update still opens it, but DownloadEnd then finds no record and does
// nothing.
void SoundLoaderComponent::StopLoad(const std::string& url, const std::string& md5) {
  QV_HOOK(this, url, md5);
  const std::string address = Trim(url);
  if (address.empty() || ExtensionOf(address).empty()) return;
  const std::string path = SavePathOf(address, md5);
  auto it = m_LoadingDatasCache.find(path);
  if (it == m_LoadingDatasCache.end()) return;
  if (it->second.DownloadId && *it->second.DownloadId > 0 && m_Downloads != nullptr)
    m_Downloads->removeDownload(*it->second.DownloadId);
  m_LoadingDatasCache.erase(it);
}

// Only queues the path; the clip is opened in the next update, so a sound found on disk does not
// call back from inside LoadSound.
void SoundLoaderComponent::LoadFromDisk(const std::string& path) {
  QV_HOOK(this, path);
  m_DiskLoads.push_back(path);
}

void SoundLoaderComponent::update(double /*elapsedSeconds*/, double /*realElapsedSeconds*/) {
  QV_HOOK(this);
  // The queue is taken over first, so a callback that requests another sound adds to the next pass
  // and not to the list being walked.
  std::vector<std::string> due = std::move(m_DiskLoads);
  m_DiskLoads.clear();
  for (const std::string& path : due) {
    // The whole read only tests that the file can be read; the clip streams from the file.
    if (!FileHelper::SafeReadAllBytes(path)) {
      DownloadEnd(path, nullptr);
      continue;
    }
    std::string address = "file://" + std::filesystem::absolute(path).string();
    std::replace(address.begin(), address.end(), '\\', '/');
    std::string error;
    platform::sound::AudioClipRef clip = platform::sound::loadAudioClip(address, GetAudioType(address), true, error);
    if (clip == nullptr) {
      // An error page or a cut answer saved in place of the sound would answer nothing forever:
      // it goes, so the next request fetches the sound again.
      platform::log::warning("LoadSound : not a sound, refused: " + error);
      FileHelper::SafeDeleteFile(path);
    }
    DownloadEnd(path, std::move(clip));
  }
}

// The record is erased before the callbacks run, so one that requests the same sound again starts
// a new load and does not join the finished one. On failure the clip is null but the path is still
// passed.
void SoundLoaderComponent::DownloadEnd(const std::string& path, platform::sound::AudioClipRef clip) {
  QV_HOOK(this, path, clip);
  auto it = m_LoadingDatasCache.find(path);
  if (it == m_LoadingDatasCache.end()) return;
  std::vector<SoundCallback> callbacks = std::move(it->second.Callback);
  m_LoadingDatasCache.erase(it);
  for (const SoundCallback& callback : callbacks)
    if (callback) callback(clip, path);
}

void SoundLoaderComponent::OnDownloadSuccess(void* /*sender*/, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const platform::DownloadSuccessEventArgs&>(e);
  // The event also reports downloads started by others; the pointer passed as user data to
  // addDownload picks out this loader's own.
  if (platform::userDataPointer<SoundLoaderComponent>(args.userData) != this) return;
  LoadFromDisk(args.downloadPath);
}

void SoundLoaderComponent::OnDownloadFailure(void* /*sender*/, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const platform::DownloadFailureEventArgs&>(e);
  if (platform::userDataPointer<SoundLoaderComponent>(args.userData) != this) return;
  auto it = m_LoadingDatasCache.find(args.downloadPath);
  if (it == m_LoadingDatasCache.end()) return;
  // Num counts retries from 0. The first three failures find 0, 1 and 2 and start another
  // download; the fourth finds 3 and gives up, so a sound is tried four times.
  if (it->second.Num > 2 || m_Downloads == nullptr) {
    if (args.refused)
      platform::log::error("LoadSound : download refused: " + args.errorMessage);
    else
      platform::log::warning("LoadSound : download failed: " + args.downloadUri + " " + args.errorMessage);
    DownloadEnd(args.downloadPath, nullptr);
    return;
  }
  ++it->second.Num;
  // The new serial replaces the old one, so that StopLoad cancels the attempt now running.
  it->second.DownloadId =
      m_Downloads->addDownload(args.downloadPath, args.downloadUri, platform::UserData(this), CheckOf(args.downloadPath));
}

}  // namespace Quorvel
