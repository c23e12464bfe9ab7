/*
 * Decides which sounds may play and how loud, while a backend makes them heard. play() finds the
 * group, makes room in it when it is full, and starts the sound under a new serial id, which later
 * calls use on both sides. m_sounds lists what plays, in the order of starting, and refers to
 * groups by name. update() takes ended sounds from the backend out of that list and moves
 * positioned ones with their sources, so it has to run regularly. The silent backend and the asset
 * readers are here too.
 */
#include "platform/sound/Sound.h"

#include "platform/core/Log.h"
#include "platform/framework/Resource.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace platform::sound {

// ---- silent --------------------------------------------------------------------------------

bool SilentSoundBackend::start(int serialId, const std::string& assetPath, const AudioClipRef&, float volume, bool loop,
                               float fadeInSeconds) {
  m_records.push_back({Action::Start, serialId, assetPath, volume, loop, fadeInSeconds, {}});
  m_playing[serialId] = {assetPath, volume, loop, {}};
  return true;
}

void SilentSoundBackend::stop(int serialId, float fadeOutSeconds) {
  auto it = m_playing.find(serialId);
  // A stop for an id that is not playing is recorded as well, with an empty asset path; volume and
  // placement changes for such an id leave no record.
  m_records.push_back({Action::Stop, serialId, it != m_playing.end() ? it->second.assetPath : std::string(), 0.0F, false,
                       fadeOutSeconds, {}});
  if (it != m_playing.end()) m_playing.erase(it);
}

void SilentSoundBackend::setVolume(int serialId, float volume) {
  auto it = m_playing.find(serialId);
  if (it == m_playing.end()) return;
  it->second.volume = volume;
  m_records.push_back({Action::Volume, serialId, it->second.assetPath, volume, it->second.loop, 0.0F, {}});
}

void SilentSoundBackend::setPlacement(int serialId, SoundPlacement placement) {
  auto it = m_playing.find(serialId);
  if (it == m_playing.end()) return;
  it->second.placement = placement;
  m_records.push_back({Action::Place, serialId, it->second.assetPath, it->second.volume, it->second.loop, 0.0F, placement});
}

// Hands the list over and leaves it empty, so each ended sound is reported once.
std::vector<int> SilentSoundBackend::takeFinished() { return std::exchange(m_finished, {}); }

void SilentSoundBackend::finish(int serialId) {
  // An id that is not playing is ignored, so finishing twice reports one end. No Stop record is
  // made.
  if (m_playing.erase(serialId) > 0) m_finished.push_back(serialId);
}

// ---- reading assets ------------------------------------------------------------------------

AssetReader packageReader(std::filesystem::path package) {
  // The closure owns its copy of the folder path, so the reader can outlive the caller's.
  return [package = std::move(package)](const std::string& assetPath) -> std::optional<std::vector<std::uint8_t>> {
    const AssetPathResult resolved = ResourceComponent::findAsset(package, assetPath);
    if (!resolved.path) {
      log::warning("sound: " + resolved.error);
      return std::nullopt;
    }
    std::ifstream in(*resolved.path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
  };
}

AssetReader folderReader(std::filesystem::path root) {
  return [root = std::move(root)](const std::string& assetPath) -> std::optional<std::vector<std::uint8_t>> {
    // Normalising is done on the text alone and leaves ".." only at the front of a relative path,
    // so looking at the first part is enough: "a/../b.wav" becomes "b.wav" and is read,
    // "a/../../b.wav" becomes "../b.wav" and is refused.
    const std::filesystem::path relative = std::filesystem::path(assetPath).lexically_normal();
    if (assetPath.empty() || relative.is_absolute() || relative.has_root_name() || relative.empty() ||
        *relative.begin() == "..") {
      log::warning("sound: refused the asset path " + assetPath);
      return std::nullopt;
    }
    std::ifstream in(root / relative, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
  };
}

std::unique_ptr<SoundBackend> createSoundBackend(bool headless, AssetReader reader) {
  if (headless) return std::make_unique<SilentSoundBackend>();
  // The reader is given away here even if the mixer fails; the silent backend needs none.
  if (auto mixer = createMixerBackend(std::move(reader))) return mixer;
  log::info("sound: playing silently");
  return std::make_unique<SilentSoundBackend>();
}

// ---- groups --------------------------------------------------------------------------------

struct SoundGroups::Group {
  std::string name;
  int capacity = 1;
  bool avoidSamePriority = false;
  bool muted = false;
  float volume = 1.0F;
};

// An empty backend is replaced by the silent one, so the other methods use m_backend without a
// check.
SoundGroups::SoundGroups(std::unique_ptr<SoundBackend> backend)
    : m_backend(backend ? std::move(backend) : std::make_unique<SilentSoundBackend>()) {}

SoundGroups::~SoundGroups() { stopAll(); }

bool SoundGroups::addGroup(std::string name, int capacity, bool avoidSamePriority) {
  // Names have to be unique, because sounds find their group by name.
  if (name.empty() || find(name) != nullptr) return false;
  // Groups are held by pointer, so a Group* from find() stays valid when the vector grows.
  auto g = std::make_unique<Group>();
  g->name = std::move(name);
  // At least 1: with 0, play() would take an empty group for full and read the front of an empty
  // list.
  g->capacity = std::max(1, capacity);
  g->avoidSamePriority = avoidSamePriority;
  m_groups.push_back(std::move(g));
  return true;
}

void SoundGroups::addStandardGroups() {
  addGroup("Music", 2);
  addGroup("Sound", 8);
  addGroup("UISound", 4);
  addGroup("UIMusic", 1);
}

SoundGroups::Group* SoundGroups::find(std::string_view name) {
  for (auto& g : m_groups)
    if (g->name == name) return g.get();
  return nullptr;
}

const SoundGroups::Group* SoundGroups::find(std::string_view name) const {
  for (const auto& g : m_groups)
    if (g->name == name) return g.get();
  return nullptr;
}

bool SoundGroups::hasGroup(std::string_view name) const { return find(name) != nullptr; }

std::vector<std::string> SoundGroups::groupNames() const {
  std::vector<std::string> names;
  for (const auto& g : m_groups) names.push_back(g->name);
  return names;
}

std::optional<bool> SoundGroups::isMuted(std::string_view group) const {
  const Group* g = find(group);
  return g != nullptr ? std::optional<bool>(g->muted) : std::nullopt;
}

std::optional<float> SoundGroups::volume(std::string_view group) const {
  const Group* g = find(group);
  return g != nullptr ? std::optional<float>(g->volume) : std::nullopt;
}

float SoundGroups::finalVolume(const Group& group, float volumeInGroup) const {
  if (group.muted) return 0.0F;
  // Group volume 0.5 and a sound at 0.8 give 0.4. Muting changes neither value, so unmuting brings
  // back the same loudness.
  return std::clamp(group.volume * std::clamp(volumeInGroup, 0.0F, 1.0F), 0.0F, 1.0F);
}

void SoundGroups::applyGroupVolume(const Group& group) {
  // Worked out anew from each sound's own volume, so repeated changes do not add up. Muted sounds
  // play on at 0 and keep their place in the group.
  for (const Sound& s : m_sounds)
    if (s.group == group.name) m_backend->setVolume(s.serialId, finalVolume(group, s.volumeInGroup));
}

bool SoundGroups::setMuted(std::string_view group, bool muted) {
  Group* g = find(group);
  if (g == nullptr) return false;
  g->muted = muted;
  applyGroupVolume(*g);
  return true;
}

bool SoundGroups::setVolume(std::string_view group, float volume) {
  Group* g = find(group);
  if (g == nullptr) return false;
  g->volume = volume >= 0.0F ? std::min(volume, 1.0F) : 0.0F;  // NaN ends at 0 too
  applyGroupVolume(*g);
  return true;
}

std::optional<int> SoundGroups::play(const std::string& assetPath, std::string_view group, const PlaySoundParams& params) {
  // Sounds that ended since the last frame leave first; otherwise they would still count against
  // the group's capacity.
  update();
  Group* g = find(group);
  if (g == nullptr) {
    log::warning("sound: no sound group " + std::string(group) + " for " + assetPath);
    return std::nullopt;
  }
  std::vector<std::size_t> inGroup;
  for (std::size_t i = 0; i < m_sounds.size(); ++i)
    if (m_sounds[i].group == g->name) inGroup.push_back(i);
  if (static_cast<int>(inGroup.size()) >= g->capacity) {
    // Make room by stopping the group's lowest priority (the oldest among equals), if allowed.
    std::size_t weakest = inGroup.front();
    // The strict comparison keeps the first of equals, and m_sounds is in order of starting: with
    // priorities 3, 1, 1 the second sound is chosen.
    for (std::size_t i : inGroup)
      if (m_sounds[i].priority < m_sounds[weakest].priority) weakest = i;
    const int theirs = m_sounds[weakest].priority;
    // If the lowest playing priority is 1, a new sound of 2 gets in, one of 0 does not, and one of
    // 1 does unless the group has avoidSamePriority.
    const bool room = params.priority > theirs || (params.priority == theirs && !g->avoidSamePriority);
    if (!room) {
      log::info("sound: group " + g->name + " is full; " + assetPath + " does not play");
      return std::nullopt;
    }
    // This erases from m_sounds, so the indexes in inGroup and weakest must not be used after it.
    stop(m_sounds[weakest].serialId);
  }
  const int serial = m_nextSerial;
  if (!m_backend->start(serial, assetPath, params.clip, finalVolume(*g, params.volumeInGroup), params.loop,
                        std::max(0.0F, params.fadeInSeconds)))
    return std::nullopt;
  // Counted up only after a successful start, so a failed one uses up no id.
  ++m_nextSerial;
  m_sounds.push_back({serial, assetPath, g->name, params.priority, params.volumeInGroup,
                      std::clamp(params.spatialBlend, 0.0F, 1.0F), params.source, {}});
  // Placed at once, so the sound does not stay centred until the next update().
  place(m_sounds.back());
  return serial;
}

bool SoundGroups::stop(int serialId, float fadeOutSeconds) {
  auto it = std::find_if(m_sounds.begin(), m_sounds.end(), [&](const Sound& s) { return s.serialId == serialId; });
  if (it == m_sounds.end()) return false;
  // Removed here directly: the mixer backend does not report a stopped sound through
  // takeFinished().
  m_sounds.erase(it);
  m_backend->stop(serialId, std::max(0.0F, fadeOutSeconds));
  return true;
}

// Each stop() erases the front entry, which is what ends the loop.
void SoundGroups::stopAll(float fadeOutSeconds) {
  while (!m_sounds.empty()) stop(m_sounds.front().serialId, fadeOutSeconds);
}

bool SoundGroups::isPlaying(int serialId) const {
  return std::any_of(m_sounds.begin(), m_sounds.end(), [&](const Sound& s) { return s.serialId == serialId; });
}

std::string SoundGroups::assetOf(int serialId) const {
  for (const Sound& s : m_sounds)
    if (s.serialId == serialId) return s.assetPath;
  return {};
}

std::vector<int> SoundGroups::playingIn(std::string_view group) const {
  std::vector<int> ids;
  for (const Sound& s : m_sounds)
    if (s.group == group) ids.push_back(s.serialId);
  return ids;
}

void SoundGroups::update() {
  // Ended sounds go before the placing below, so their sources are not asked again.
  for (int id : m_backend->takeFinished())
    std::erase_if(m_sounds, [&](const Sound& s) { return s.serialId == id; });
  for (Sound& sound : m_sounds) place(sound);
}

void SoundGroups::place(Sound& sound) {
  if (sound.spatialBlend <= 0.0F || !sound.source) return;
  const std::optional<SoundPosition> at = sound.source();
  if (!at) {
    sound.source = nullptr;  // gone: the sound stays where it was
    return;
  }
  const SoundPlacement placement = placementOf(*at, sound.spatialBlend);
  // The backend hears only of changes. A new sound begins with the default placement, which is
  // also how the backend starts it, so a first placement in the centre sends nothing.
  if (placement == sound.placement) return;
  sound.placement = placement;
  m_backend->setPlacement(sound.serialId, placement);
}

SoundPlacement placementOf(SoundPosition position, float spatialBlend) {
  const float blend = std::clamp(spatialBlend, 0.0F, 1.0F);
  // Written as a negated comparison so that a NaN blend, which passes through clamp unchanged,
  // also gives the neutral placement.
  if (!(blend > 0.0F) || !std::isfinite(position.x) || !std::isfinite(position.y)) return {};
  SoundPlacement p;
  // Position (300, 400) gives pan 300 / 375 = 0.8 and distance 500 / 1500 = 0.33; a blend of 0.5
  // halves both. Clamping comes before the blend, so a blend of 0.5 never pans further than 0.5.
  p.pan = std::clamp(position.x / kFullPanOffset, -1.0F, 1.0F) * blend;
  p.distance = std::clamp(std::hypot(position.x, position.y) / kFarthestDistance, 0.0F, 1.0F) * blend;
  return p;
}

}  // namespace platform::sound
