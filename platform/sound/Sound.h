// Sound groups: named groups (music, story sound, interface sound, ...) each with a mute switch,
// a volume and a number of sounds it can play at once. A sound is played by asset path in a
// group, with a priority, loop flag, volume in the group and fade-in, and answers a serial id
// that stops it again. What is heard goes through a backend: SDL2_mixer, or a silent one that
// only records what would play (tests, headless runs, and machines without audio).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sound {

// Sound data that the caller has already loaded (the bytes of a WAV, OGG or MP3 file).
struct AudioClip {
  std::string name;
  std::vector<std::uint8_t> bytes;
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

// Where a positioned sound is, relative to the listener (the middle of the screen), in screen
// units: x to the right, y up.
struct SoundPosition {
  float x = 0.0F;
  float y = 0.0F;
};
// What the listener hears of a position: pan from -1 (left) to 1 (right), distance from 0 (at
// the listener) to 1 (as far as a sound can be heard softly).
struct SoundPlacement {
  float pan = 0.0F;
  float distance = 0.0F;
  friend bool operator==(const SoundPlacement&, const SoundPlacement&) = default;
};
// Half a screen to the side pans fully; this far away a sound is at its quietest.
inline constexpr float kFullPanOffset = 375.0F;
inline constexpr float kFarthestDistance = 1500.0F;
// The placement of a position, scaled by the spatial blend (0: not positioned, 1: fully).
SoundPlacement placementOf(SoundPosition position, float spatialBlend);

struct PlaySoundParams {
  int loadPriority = 0;        // order of asset loads; loads are immediate here
  int priority = 0;            // a full group makes room for a sound of higher priority
  bool loop = false;
  float volumeInGroup = 1.0F;  // 0..1
  float fadeInSeconds = 0.0F;
  // 0 plays the sound as it is; above 0 the sound is placed at its source's position, panned
  // and attenuated by that much (1: fully).
  float spatialBlend = 0.0F;
  // Where the sound is, asked again every frame (a bound object that moves); none once the
  // source is gone, the sound then staying where it was last heard.
  std::function<std::optional<SoundPosition>()> source;
  AudioClipRef clip;           // played at once instead of loading the asset
};

// What plays sounds. Volumes are final (group volume, mute and the sound's own volume applied).
class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  virtual const char* name() const = 0;
  // False (with a logged warning) when the sound cannot be loaded or played.
  virtual bool start(int serialId, const std::string& assetPath, const AudioClipRef& clip, float volume, bool loop,
                     float fadeInSeconds) = 0;
  virtual void stop(int serialId, float fadeOutSeconds) = 0;
  virtual void setVolume(int serialId, float volume) = 0;
  // Pans and attenuates a playing sound (pan 0 and distance 0: as it is).
  virtual void setPlacement(int serialId, SoundPlacement placement) = 0;
  // The sounds that ended by themselves since the last call.
  virtual std::vector<int> takeFinished() = 0;
};

// Plays nothing and records every request, in order.
class SilentSoundBackend : public SoundBackend {
 public:
  enum class Action { Start, Stop, Volume, Place };
  struct Record {
    Action action;
    int serialId;
    std::string assetPath;
    float volume = 0.0F;
    bool loop = false;
    float fadeSeconds = 0.0F;
    SoundPlacement placement;
  };
  struct Playing {
    std::string assetPath;
    float volume = 0.0F;
    bool loop = false;
    SoundPlacement placement;
  };

  const char* name() const override { return "silent"; }
  bool start(int serialId, const std::string& assetPath, const AudioClipRef& clip, float volume, bool loop,
             float fadeInSeconds) override;
  void stop(int serialId, float fadeOutSeconds) override;
  void setVolume(int serialId, float volume) override;
  void setPlacement(int serialId, SoundPlacement placement) override;
  std::vector<int> takeFinished() override;

  const std::vector<Record>& records() const { return m_records; }
  void clearRecords() { m_records.clear(); }
  const std::map<int, Playing>& playing() const { return m_playing; }
  // Lets a sound end as if it had played to its end.
  void finish(int serialId);

 private:
  std::vector<Record> m_records;
  std::map<int, Playing> m_playing;
  std::vector<int> m_finished;
};

// Reads the bytes of an asset; none when it cannot.
using AssetReader = std::function<std::optional<std::vector<std::uint8_t>>(const std::string& assetPath)>;
// Reads assets as files below a folder; paths that are absolute or climb out with ".." are
// refused.
AssetReader folderReader(std::filesystem::path root);
// Reads the package's assets by their asset names ("Assets/GameMain/UI/UISounds/Click.wav"),
// laid out in the package's folders as the resource component finds them (a file the package
// lacks is looked up in the files the build makes); a name it refuses is logged and reads as
// nothing.
AssetReader packageReader(std::filesystem::path package);

// SDL2_mixer. Answers none (with a logged warning) when the audio device cannot be opened.
std::unique_ptr<SoundBackend> createMixerBackend(AssetReader reader);
// The silent backend when headless; otherwise SDL2_mixer, falling back to silence (with a log
// line) when audio cannot start.
std::unique_ptr<SoundBackend> createSoundBackend(bool headless, AssetReader reader);

class SoundGroups {
 public:
  explicit SoundGroups(std::unique_ptr<SoundBackend> backend = nullptr);  // none: silent
  ~SoundGroups();
  SoundGroups(const SoundGroups&) = delete;
  SoundGroups& operator=(const SoundGroups&) = delete;

  // A group that plays up to capacity sounds at once; false when the name is empty or taken.
  // With avoidSamePriority a playing sound makes room only for a higher priority, else for an
  // equal one too.
  bool addGroup(std::string name, int capacity = 1, bool avoidSamePriority = false);
  // "Music" (2), "Sound" (8), "UISound" (4) and "UIMusic" (1).
  void addStandardGroups();
  bool hasGroup(std::string_view name) const;
  std::vector<std::string> groupNames() const;

  // None for an unknown group.
  std::optional<bool> isMuted(std::string_view group) const;
  std::optional<float> volume(std::string_view group) const;
  // False for an unknown group. Volumes are kept in 0..1.
  bool setMuted(std::string_view group, bool muted);
  bool setVolume(std::string_view group, float volume);

  // Plays a sound; its serial id, or none when nothing started (unknown group, full group of
  // higher priorities, or a sound that cannot be loaded).
  std::optional<int> play(const std::string& assetPath, std::string_view group, const PlaySoundParams& params = {});
  // Stops a sound (fading out over the given seconds); false when it is not playing.
  bool stop(int serialId, float fadeOutSeconds = 0.0F);
  void stopAll(float fadeOutSeconds = 0.0F);
  bool isPlaying(int serialId) const;
  // The asset of a playing sound, for logs and tests; empty when not playing.
  std::string assetOf(int serialId) const;
  std::vector<int> playingIn(std::string_view group) const;

  // Forgets sounds that ended by themselves and moves positioned sounds with their sources;
  // call once a frame.
  void update();

  SoundBackend& backend() { return *m_backend; }

 private:
  struct Group;
  struct Sound {
    int serialId;
    std::string assetPath;
    std::string group;
    int priority;
    float volumeInGroup;
    float spatialBlend = 0.0F;
    std::function<std::optional<SoundPosition>()> source;
    SoundPlacement placement;
  };
  void place(Sound& sound);
  Group* find(std::string_view name);
  const Group* find(std::string_view name) const;
  float finalVolume(const Group& group, float volumeInGroup) const;
  void applyGroupVolume(const Group& group);

  std::unique_ptr<SoundBackend> m_backend;
  std::vector<std::unique_ptr<Group>> m_groups;
  std::vector<Sound> m_sounds;
  int m_nextSerial = 1;
};

}  // namespace platform::sound
