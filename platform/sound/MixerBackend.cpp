// The SDL2_mixer backend: every sound is a decoded chunk on its own mixer channel.
#include "platform/core/Log.h"
#include "platform/sound/Sound.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace platform::sound {

namespace {

// The standard groups play at most 2 + 8 + 4 + 1 = 15 sounds together; sounds still fading out
// after a stop hold a channel as well.
constexpr int kChannels = 32;

// Channels that stopped, reported by the mixer's audio thread.
std::mutex g_finishedMutex;
std::vector<int> g_finishedChannels;

// Only queues the channel number, because SDL_mixer must not be called from inside this callback.
// takeFinished() turns the numbers into serial ids later.
void channelFinished(int channel) {
  std::lock_guard lock(g_finishedMutex);
  g_finishedChannels.push_back(channel);
}

// Volume 0.5 becomes 64 of the mixer's 128; values outside 0..1 are clamped first.
int toMixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0F, 1.0F) * MIX_MAX_VOLUME)); }

// Maps serial ids to mixer channels. start() lets the mixer pick a channel and notes it in
// m_playing, later calls look the channel up there, and an id that is not there is ignored.
class MixerBackend : public SoundBackend {
 public:
  explicit MixerBackend(AssetReader reader) : m_reader(std::move(reader)) {}
  ~MixerBackend() override {
    // The callback goes first, so that halting every channel below does not queue more finished
    // channels.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    m_chunks.clear();
    m_clipChunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const char* name() const override { return "mixer"; }

  bool start(int serialId, const std::string& assetPath, const AudioClipRef& clip, float volume, bool loop,
             float fadeInSeconds) override {
    // A given clip wins over the asset path, which then serves only for the log.
    std::shared_ptr<Mix_Chunk> chunk = clip ? chunkOfClip(clip) : chunkOfAsset(assetPath);
    if (!chunk) return false;
    // The mixer counts repeats after the first pass: 0 plays once, -1 repeats until halted.
    const int loops = loop ? -1 : 0;
    const int ms = static_cast<int>(std::lround(fadeInSeconds * 1000.0F));
    // Channel -1 asks for the first free channel; when all are busy the answer is -1 and the sound
    // does not start.
    const int channel = ms > 0 ? Mix_FadeInChannel(-1, chunk.get(), loops, ms) : Mix_PlayChannel(-1, chunk.get(), loops);
    if (channel < 0) {
      log::warning("sound: cannot play " + assetPath + ": " + Mix_GetError());
      return false;
    }
    // A channel keeps the panning of the sound it played before: a new sound starts centred.
    Mix_UnregisterAllEffects(channel);
    Mix_Volume(channel, toMixerVolume(volume));
    m_playing[serialId] = {channel, std::move(chunk)};
    return true;
  }

  void setPlacement(int serialId, SoundPlacement placement) override {
    auto it = m_playing.find(serialId);
    if (it == m_playing.end()) return;
    const int channel = it->second.channel;
    // Only the side away from the sound is lowered: pan 0.5 gives left 128 and right 255, pan -1
    // gives left 255 and right 0.
    const float pan = std::clamp(placement.pan, -1.0F, 1.0F);
    // The far side fades; both at 255 (centred) removes the effect.
    const auto left = static_cast<Uint8>(std::lround(255.0F * (pan > 0.0F ? 1.0F - pan : 1.0F)));
    const auto right = static_cast<Uint8>(std::lround(255.0F * (pan < 0.0F ? 1.0F + pan : 1.0F)));
    if (Mix_SetPanning(channel, left, right) == 0)
      log::warning(std::string("sound: cannot pan a sound: ") + Mix_GetError());
    // The mixer's distance runs from 0 (near) to 255 (far), so 0.5 becomes 128; 0 removes the
    // effect.
    const auto distance = static_cast<Uint8>(std::lround(255.0F * std::clamp(placement.distance, 0.0F, 1.0F)));
    if (Mix_SetDistance(channel, distance) == 0)
      log::warning(std::string("sound: cannot place a sound: ") + Mix_GetError());
  }

  void stop(int serialId, float fadeOutSeconds) override {
    auto it = m_playing.find(serialId);
    if (it == m_playing.end()) return;
    const int channel = it->second.channel;
    m_fading.push_back(std::move(it->second.chunk));  // kept until the channel is quiet
    // Forgotten here already, so the channel's later finish matches no entry and a stopped sound
    // is not reported as ended by itself.
    m_playing.erase(it);
    const int ms = static_cast<int>(std::lround(fadeOutSeconds * 1000.0F));
    if (ms > 0)
      Mix_FadeOutChannel(channel, ms);
    else
      Mix_HaltChannel(channel);
  }

  void setVolume(int serialId, float volume) override {
    auto it = m_playing.find(serialId);
    if (it != m_playing.end()) Mix_Volume(it->second.channel, toMixerVolume(volume));
  }

  std::vector<int> takeFinished() override {
    std::vector<int> channels;
    {
      // The lock covers only the swap, so the audio thread never waits for the lookups below.
      std::lock_guard lock(g_finishedMutex);
      channels.swap(g_finishedChannels);
    }
    std::vector<int> ended;
    for (int channel : channels) {
      if (Mix_Playing(channel) != 0) continue;  // the channel already plays a newer sound
      for (auto it = m_playing.begin(); it != m_playing.end(); ++it) {
        if (it->second.channel != channel) continue;
        ended.push_back(it->first);
        m_playing.erase(it);
        break;
      }
    }
    // m_fading does not say which channel uses a chunk, so its chunks are let go together once no
    // channel plays. Freeing a chunk in use would halt its channel and cut the fade short.
    if (Mix_Playing(-1) == 0) m_fading.clear();
    return ended;
  }

 private:
  // Shares ownership of the chunk, so a playing sound outlasts its cache entry, for example when
  // its clip is gone and chunkOfClip() drops the entry.
  struct Playing {
    int channel;
    std::shared_ptr<Mix_Chunk> chunk;
  };

  static std::shared_ptr<Mix_Chunk> decode(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
      log::warning("sound: " + name + " is empty or too large");
      return nullptr;
    }
    // The stream only points into bytes. That is enough, as the whole sound is decoded before this
    // returns; the 1 makes the loader close the stream, also on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr) {
      log::warning("sound: cannot decode " + name + ": " + Mix_GetError());
      return nullptr;
    }
    return {chunk, Mix_FreeChunk};
  }

  std::shared_ptr<Mix_Chunk> chunkOfAsset(const std::string& path) {
    // Each asset is decoded once and kept as long as the backend. Failures are not kept, so the
    // next start of that path tries again.
    if (auto it = m_chunks.find(path); it != m_chunks.end()) return it->second;
    std::optional<std::vector<std::uint8_t>> bytes = m_reader ? m_reader(path) : std::nullopt;
    if (!bytes) {
      log::warning("sound: cannot load " + path);
      return nullptr;
    }
    auto chunk = decode(*bytes, path);
    if (chunk) m_chunks[path] = chunk;
    return chunk;
  }

  std::shared_ptr<Mix_Chunk> chunkOfClip(const AudioClipRef& clip) {
    // Entries of clips that no longer exist go first. The cache holds clips weakly, so it does not
    // keep their bytes alive, and matches them by identity, not by name.
    std::erase_if(m_clipChunks, [](const auto& e) { return e.first.expired(); });
    for (const auto& [weak, chunk] : m_clipChunks)
      if (weak.lock() == clip) return chunk;
    auto chunk = decode(clip->bytes, clip->name);
    if (chunk) m_clipChunks.emplace_back(clip, chunk);
    return chunk;
  }

  AssetReader m_reader;
  std::map<int, Playing> m_playing;
  std::map<std::string, std::shared_ptr<Mix_Chunk>> m_chunks;
  std::vector<std::pair<std::weak_ptr<const AudioClip>, std::shared_ptr<Mix_Chunk>>> m_clipChunks;
  std::vector<std::shared_ptr<Mix_Chunk>> m_fading;
};

}  // namespace

std::unique_ptr<SoundBackend> createMixerBackend(AssetReader reader) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warning(std::string("sound: cannot start audio: ") + SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  // 44100 Hz stereo in buffers of 2048 sample frames, about 46 ms each.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    log::warning(std::string("sound: cannot open the audio device: ") + Mix_GetError());
    // Undoes the SDL_InitSubSystem above, since no backend object exists whose destructor would do
    // it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  Mix_ChannelFinished(channelFinished);
  return std::make_unique<MixerBackend>(std::move(reader));
}

}  // namespace platform::sound
