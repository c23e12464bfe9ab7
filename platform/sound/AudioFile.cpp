/*
 * Recognises audio by its first bytes and wraps the undecoded bytes with their name in a shared
 * clip; loading from an address reads the whole file and goes through the same check.
 */
#include "platform/sound/AudioFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace platform::sound {

bool looksLikeAudio(std::span<const std::uint8_t> bytes) {
  const auto starts = [&](const char* magic, std::size_t at = 0) {
    const std::size_t n = std::strlen(magic);
    return bytes.size() >= at + n && std::memcmp(bytes.data() + at, magic, n) == 0;
  };
  // Bytes 4 to 7 hold the RIFF size, so the form name is compared at offset 8; other RIFF files,
  // such as AVI, do not pass.
  if (starts("RIFF") && starts("WAVE", 8)) return true;
  if (starts("OggS")) return true;
  if (starts("ID3")) return true;
  // An MPEG audio frame header: eleven set sync bits.
  return bytes.size() >= 4 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

AudioClipRef decodeAudioClip(std::span<const std::uint8_t> bytes, std::string name, std::string& error) {
  if (bytes.size() < 12 || !looksLikeAudio(bytes)) {
    error = "not a WAV, OGG or MP3 file: " + name;
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->bytes.assign(bytes.begin(), bytes.end());
  return clip;
}

AudioClipRef loadAudioClip(const std::string& address, AudioType /*type*/, bool /*streamed*/, std::string& error) {
  constexpr std::string_view kFile = "file://";
  const std::string path = address.rfind(kFile, 0) == 0 ? address.substr(kFile.size()) : address;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "Cannot connect to destination host: " + address;
    return nullptr;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decodeAudioClip(bytes, path, error);
}

}  // namespace platform::sound
