// Audio clips from files: the engine's audio-clip request for a "file://" address.
//
//   std::string error;
//   platform::sound::AudioClipRef clip =
//       platform::sound::loadAudioClip("file:///data/Audios/ab12.mp3", AudioType::Mpeg, true, error);
//
// The data must be a WAV, OGG or MP3 file by its first bytes; anything else (an error page, an
// empty or cut file) gives no clip and the reason. A streamed clip is read from its file again
// when it plays; this stand-in reads it whole either way.
#pragma once

#include "platform/sound/Sound.h"

#include <cstdint>
#include <span>
#include <string>

namespace platform::sound {

enum class AudioType { Wav, OggVorbis, Mpeg };

// Whether the bytes begin like a WAV, OGG or MP3 file.
bool looksLikeAudio(std::span<const std::uint8_t> bytes);
// The clip of the bytes, or none with the reason in error.
AudioClipRef decodeAudioClip(std::span<const std::uint8_t> bytes, std::string name, std::string& error);
// The clip at a "file://" address (or a plain path), or none with the reason in error.
AudioClipRef loadAudioClip(const std::string& address, AudioType type, bool streamed, std::string& error);

}  // namespace platform::sound
