// Music, story music and sounds, interface music and interface sounds, played through the
// framework's sound groups ("Music", "Sound", "UISound", "UIMusic"), and the volume and mute
// state of a group, kept in the settings store under "Setting.{group}Volume" and
// "Setting.{group}Muted" (the music's volume is "Setting.MusicVolume").
//
// Four slots keep the serial id of the last sound started through them so that it can be
// stopped again: the music (by table id or by name), the story music, the story sound and the
// interface music. Every play operation answers the serial id the sound groups gave, or none
// when nothing started.
#pragma once

#include "platform/framework/UserData.h"
#include "platform/sound/Sound.h"

#include <optional>
#include <string>
#include <string_view>

namespace Quorvel {

class Entity;

// Keys of the interface sound table.
enum class UISoundId : int {
  ClickConstumeSelect = 10000,
  ClickConform = 10002,
  ClickClose = 10003,
  HomeSelect = 10004,
  ClickBookDetailPagePlay = 10005,
  ClaimReward = 10006,
  ClaimAchievement = 10007,
  OpenPiggyBank = 10008,
  ClickRoleConfirm = 10009,
  ClickRoleDisplay = 10010,
};

class SoundExtension {
 public:
  using SoundComponent = platform::sound::SoundGroups;

  static constexpr float FadeVolumeDuration = 0.5F;
  static constexpr int MusicPriority = 64;

  // Stops the current music over 0.5 s, then plays the music row's asset (by table id) or the
  // named asset in "Music", looping, fading in over 0.5 s. A music id without a row is logged
  // ("Can not load music '{id}' from data table.") and plays nothing.
  static std::optional<int> PlayMusic(SoundComponent& soundComponent, int musicId,
                                      const platform::UserData& userData = {});
  static std::optional<int> PlayMusic(SoundComponent& soundComponent, std::string_view assetName,
                                      const platform::UserData& userData = {});
  static void StopMusic(SoundComponent& soundComponent, float fadeOutSeconds);

  // Plays the sound row's asset in "Sound" with the row's priority, loop, volume and spatial
  // blend; keeps no id. Bound to an entity, the sound comes from where the entity is (as far as
  // the row's spatial blend says) and follows it.
  static std::optional<int> PlaySound(SoundComponent& soundComponent, int soundId, const Entity* bindingEntity,
                                      const platform::UserData& userData = {});

  // Story background music in "Music" and interface music in "UIMusic", looping at the given
  // volume and fade-in; a given clip plays at once instead of loading the asset. Overwrites the
  // slot without stopping what it held.
  static std::optional<int> PlayChatMusic(SoundComponent& soundComponent, const std::string& assetPath,
                                          const platform::UserData& userData, platform::sound::AudioClipRef audioClip,
                                          float fadeInSeconds, float volume);
  static std::optional<int> PlayUIMusic(SoundComponent& soundComponent, const std::string& assetPath,
                                        const platform::UserData& userData, platform::sound::AudioClipRef audioClip,
                                        float fadeInSeconds, float volume);
  // A story sound in "Sound".
  static std::optional<int> PlayChatSound(SoundComponent& soundComponent, const std::string& assetPath, bool loop,
                                          const platform::UserData& userData, platform::sound::AudioClipRef audioClip);
  // Stop what the slot holds (when it holds anything) with that fade, and empty the slot.
  static void StopChatMusic(SoundComponent& soundComponent, float fadeOutSeconds);
  static void StopChatSound(SoundComponent& soundComponent, float fadeOutSeconds);
  static void StopUIMusic(SoundComponent& soundComponent, float fadeOutSeconds);

  // Plays the interface sound row's asset in "UISound", not looping.
  static std::optional<int> PlayUISound(SoundComponent& soundComponent, UISoundId uiSoundId,
                                        const platform::UserData& userData = {});

  // An empty or unknown group is logged as a warning; it reads as muted and at volume 0, and
  // setting it changes and stores nothing. Setting a group stores the group's new state in the
  // running application's settings and saves them at once.
  static bool IsMuted(const SoundComponent& soundComponent, std::string_view soundGroupName);
  static void Mute(SoundComponent& soundComponent, std::string_view soundGroupName, bool mute);
  static float GetVolume(const SoundComponent& soundComponent, std::string_view soundGroupName);
  static void SetVolume(SoundComponent& soundComponent, std::string_view soundGroupName, float volume);

  // Empties the four slots (a new set of sound groups, and tests).
  static void ResetSerialIds();

 private:
  static bool CheckGroup(const SoundComponent& soundComponent, std::string_view soundGroupName);
  static void StopSlot(SoundComponent& soundComponent, std::optional<int>& slot, float fadeOutSeconds);

  static std::optional<int> s_MusicSerialId;
  static std::optional<int> s_ChatMusicSerialId;
  static std::optional<int> s_ChatSoundSerialId;
  static std::optional<int> s_UIMusicSerialId;
};

}  // namespace Quorvel
