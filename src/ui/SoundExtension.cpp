/*
 * Starts, stops and adjusts game audio through the sound groups handed in by the caller. Table ids
 * are looked up as rows whose asset name and settings become play parameters, while story and
 * interface music take a path or a ready clip. Serial ids of stoppable sounds go into static
 * slots, which the stop methods read and empty through StopSlot. Mute and volume changes go to the
 * group first and are then read back and saved to the settings. The slots are shared by all
 * callers, whichever sound component they pass.
 */
#include "ui/SoundExtension.h"

#include "helpers/StringHelper.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/SceneObject.h"
#include "shell/AssetUtility.h"
#include "shell/Constant.h"
#include "shell/EntityTemplate.h"
#include "shell/GameEntry.h"
#include "ui/SoundDataRows.h"

namespace Quorvel {

// An id means something only to the sound groups that issued it. Nothing here empties a slot when
// its sound ends by itself, so a filled slot doesn't prove that something is still playing.
std::optional<int> SoundExtension::s_MusicSerialId;
std::optional<int> SoundExtension::s_ChatMusicSerialId;
std::optional<int> SoundExtension::s_ChatSoundSerialId;
std::optional<int> SoundExtension::s_UIMusicSerialId;

namespace {

constexpr std::string_view MusicGroup = "Music";
constexpr std::string_view SoundGroup = "Sound";
constexpr std::string_view UISoundGroup = "UISound";
constexpr std::string_view UIMusicGroup = "UIMusic";

// Null covers three cases: no table component, no table of this type, or no row with the id.
// Callers log the same warning for all of them.
template <class T>
const T* tableRow(int id) {
  platform::DataTableComponent* tables = GameEntry::DataTable();
  const platform::DataTable<T>* table = tables != nullptr ? tables->getDataTable<T>() : nullptr;
  return table != nullptr ? table->getDataRow(id) : nullptr;
}

// "Setting.{0}Volume" with the group's name in place of {0}.
std::string groupKey(std::string_view pattern, std::string_view group) {
  // The pattern has to contain "{0}", as the result of find is used unchecked. With
  // "Setting.{0}Volume" and "Music", at is 8, so "Setting." and the text from 11, "Volume", are
  // joined around the group to give "Setting.MusicVolume".
  const std::size_t at = pattern.find("{0}");
  return StringHelper::LinkText(pattern.substr(0, at), group, pattern.substr(at + 3));
}

// Shared by table, story and interface music. It touches no slot; the caller has to store the
// returned id, or the loop can't be stopped through this class.
std::optional<int> playLoopingMusic(SoundExtension::SoundComponent& sound, const std::string& assetPath,
                                    std::string_view group, platform::sound::AudioClipRef clip, float fadeInSeconds,
                                    float volume) {
  platform::sound::PlaySoundParams params;
  params.loadPriority = Constant::AssetPriority::MusicAsset;
  params.priority = SoundExtension::MusicPriority;
  params.loop = true;
  params.volumeInGroup = volume;
  params.fadeInSeconds = fadeInSeconds;
  params.spatialBlend = 0.0F;
  params.clip = std::move(clip);
  return sound.play(assetPath, group, params);
}

// Saves the settings of the running application; logged when there is none.
platform::SettingsStore* runSettings(std::string_view key) {
  // The session is checked before settings() is asked for. On null the callers skip storing, but
  // the change already made to the group stays in effect.
  platform::Application* app = GameEntry::Base();
  if (app == nullptr || !app->hasSession()) {
    platform::log::warning(StringHelper::LinkText("No settings to keep '", key, "' in."));
    return nullptr;
  }
  return &app->settings();
}

}  // namespace

std::optional<int> SoundExtension::PlayMusic(SoundComponent& soundComponent, int musicId,
                                             const platform::UserData& userData) {
  QV_HOOK(soundComponent, musicId, userData);
  // Stopping comes before the lookup, so an unknown id still ends the current music and leaves the
  // slot empty. It must also come before the slot is assigned, or the old serial id would be lost
  // and its loop would play on.
  StopMusic(soundComponent, FadeVolumeDuration);
  const DRMusic* row = tableRow<DRMusic>(musicId);
  if (row == nullptr) {
    platform::log::warning(StringHelper::LinkText("Can not load music '", musicId, "' from data table."));
    return std::nullopt;
  }
  s_MusicSerialId = playLoopingMusic(soundComponent, AssetUtility::GetMusicAsset(row->AssetName), MusicGroup, nullptr,
                                     FadeVolumeDuration, 1.0F);
  return s_MusicSerialId;
}

std::optional<int> SoundExtension::PlayMusic(SoundComponent& soundComponent, std::string_view assetName,
                                             const platform::UserData& userData) {
  QV_HOOK(soundComponent, assetName, userData);
  StopMusic(soundComponent, FadeVolumeDuration);
  // The name is passed on as given, whereas the id overload first runs the row's name through
  // AssetUtility::GetMusicAsset. Callers therefore supply what the sound groups can load directly.
  s_MusicSerialId = playLoopingMusic(soundComponent, std::string(assetName), MusicGroup, nullptr, FadeVolumeDuration, 1.0F);
  return s_MusicSerialId;
}

void SoundExtension::StopMusic(SoundComponent& soundComponent, float fadeOutSeconds) {
  QV_HOOK(soundComponent, fadeOutSeconds);
  StopSlot(soundComponent, s_MusicSerialId, fadeOutSeconds);
}

namespace {

// Put on a bound entity's object: tells a positioned sound when the object is gone.
class SoundSourceTracker : public platform::scene::Component {
 public:
  // The component owns the flag and sources hold it weakly. A source thus sees the end either way:
  // the flag turned false in onDestroy, or the flag itself gone with the component.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

 protected:
  void onDestroy() override {
    QV_HOOK(this);
    *alive = false;
  }
};

// Where an object is, seen from the middle of its screen.
std::function<std::optional<platform::sound::SoundPosition>()> SourceOf(platform::scene::SceneObject& object) {
  // Sounds bound to the same object share one tracker, because the component is added only when it
  // is missing.
  std::weak_ptr<bool> alive = object.getOrAddComponent<SoundSourceTracker>().alive;
  platform::scene::SceneObject* target = &object;
  return [alive, target]() -> std::optional<platform::sound::SoundPosition> {
    // This check must come before target is used: target is a raw pointer that doesn't keep the
    // object alive. Once the object is gone the source answers no position.
    const std::shared_ptr<bool> on = alive.lock();
    if (!on || !*on) return std::nullopt;
    // The root is looked up again on each call, so the position stays right after the object moves
    // to another parent.
    const platform::scene::SceneObject* root = target;
    while (root->parent() != nullptr) root = root->parent();
    const platform::scene::Vec2 at = target->rect().localToWorld().apply({0.0F, 0.0F});
    const platform::scene::Vec2 middle = root->rect().worldRect().center();
    // The offset is measured from the root's centre: an object at (300, 500) under a root centred
    // on (375, 812) gives (-75, -312).
    return platform::sound::SoundPosition{at.x - middle.x, at.y - middle.y};
  };
}

}  // namespace

// The returned id is the only handle on the sound, so a caller playing a looping row has to keep
// it to stop it later. Binding an entity also adds a tracker component to its object.
std::optional<int> SoundExtension::PlaySound(SoundComponent& soundComponent, int soundId, const Entity* bindingEntity,
                                             const platform::UserData& userData) {
  QV_HOOK(soundComponent, soundId, bindingEntity, userData);
  const DRSound* row = tableRow<DRSound>(soundId);
  if (row == nullptr) {
    platform::log::warning(StringHelper::LinkText("Can not load sound '", soundId, "' from data table."));
    return std::nullopt;
  }
  platform::sound::PlaySoundParams params;
  params.loadPriority = Constant::AssetPriority::SoundAsset;
  params.priority = row->Priority;
  params.loop = row->Loop;
  params.volumeInGroup = row->Volume;
  params.spatialBlend = row->SpatialBlend;
  // Bound to an entity, the sound comes from where the entity is (as far as the row's spatial
  // blend says) and follows it.
  if (bindingEntity != nullptr) params.source = SourceOf(bindingEntity->object());
  return soundComponent.play(AssetUtility::GetSoundAsset(row->AssetName), SoundGroup, params);
}

std::optional<int> SoundExtension::PlayChatMusic(SoundComponent& soundComponent, const std::string& assetPath,
                                                 const platform::UserData& userData,
                                                 platform::sound::AudioClipRef audioClip, float fadeInSeconds,
                                                 float volume) {
  QV_HOOK(soundComponent, assetPath, userData, audioClip, fadeInSeconds, volume);
  // This shares the "Music" group with PlayMusic but not its slot, so StopMusic leaves story music
  // running. Call StopChatMusic before starting another track, or the earlier id is forgotten
  // while its loop goes on.
  s_ChatMusicSerialId =
      playLoopingMusic(soundComponent, assetPath, MusicGroup, std::move(audioClip), fadeInSeconds, volume);
  return s_ChatMusicSerialId;
}

std::optional<int> SoundExtension::PlayUIMusic(SoundComponent& soundComponent, const std::string& assetPath,
                                               const platform::UserData& userData,
                                               platform::sound::AudioClipRef audioClip, float fadeInSeconds,
                                               float volume) {
  QV_HOOK(soundComponent, assetPath, userData, audioClip, fadeInSeconds, volume);
  // Playing in a group of its own lets interface music be muted or set in volume apart from
  // "Music".
  s_UIMusicSerialId =
      playLoopingMusic(soundComponent, assetPath, UIMusicGroup, std::move(audioClip), fadeInSeconds, volume);
  return s_UIMusicSerialId;
}

std::optional<int> SoundExtension::PlayChatSound(SoundComponent& soundComponent, const std::string& assetPath,
                                                 bool loop, const platform::UserData& userData,
                                                 platform::sound::AudioClipRef audioClip) {
  QV_HOOK(soundComponent, assetPath, loop, userData, audioClip);
  // Priority and volume aren't set here, so the defaults of PlaySoundParams apply.
  platform::sound::PlaySoundParams params;
  params.loadPriority = Constant::AssetPriority::SoundAsset;
  params.loop = loop;
  params.clip = std::move(audioClip);
  // The slot takes the result even when nothing started, so a failed play also drops the id held
  // before.
  s_ChatSoundSerialId = soundComponent.play(assetPath, SoundGroup, params);
  return s_ChatSoundSerialId;
}

void SoundExtension::StopChatMusic(SoundComponent& soundComponent, float fadeOutSeconds) {
  QV_HOOK(soundComponent, fadeOutSeconds);
  StopSlot(soundComponent, s_ChatMusicSerialId, fadeOutSeconds);
}

void SoundExtension::StopChatSound(SoundComponent& soundComponent, float fadeOutSeconds) {
  QV_HOOK(soundComponent, fadeOutSeconds);
  StopSlot(soundComponent, s_ChatSoundSerialId, fadeOutSeconds);
}

void SoundExtension::StopUIMusic(SoundComponent& soundComponent, float fadeOutSeconds) {
  QV_HOOK(soundComponent, fadeOutSeconds);
  StopSlot(soundComponent, s_UIMusicSerialId, fadeOutSeconds);
}

std::optional<int> SoundExtension::PlayUISound(SoundComponent& soundComponent, UISoundId uiSoundId,
                                               const platform::UserData& userData) {
  QV_HOOK(soundComponent, uiSoundId, userData);
  // The enum's number is the row id: HomeSelect looks up row 10004.
  const int id = static_cast<int>(uiSoundId);
  const DRUISound* row = tableRow<DRUISound>(id);
  if (row == nullptr) {
    platform::log::warning(StringHelper::LinkText("Can not load UI sound '", id, "' from data table."));
    return std::nullopt;
  }
  platform::sound::PlaySoundParams params;
  params.loadPriority = Constant::AssetPriority::UISoundAsset;
  params.priority = row->Priority;
  params.loop = false;
  params.volumeInGroup = row->Volume;
  return soundComponent.play(AssetUtility::GetUISoundAsset(row->AssetName), UISoundGroup, params);
}

bool SoundExtension::IsMuted(const SoundComponent& soundComponent, std::string_view soundGroupName) {
  QV_HOOK(soundComponent, soundGroupName);
  if (!CheckGroup(soundComponent, soundGroupName)) return true;
  // Falls back to muted when the group gives no state, matching the answer for an unknown group.
  return soundComponent.isMuted(soundGroupName).value_or(true);
}

void SoundExtension::Mute(SoundComponent& soundComponent, std::string_view soundGroupName, bool mute) {
  QV_HOOK(soundComponent, soundGroupName, mute);
  if (!CheckGroup(soundComponent, soundGroupName)) return;
  soundComponent.setMuted(soundGroupName, mute);
  const std::string key = groupKey(Constant::Setting::SoundGroupMuted, soundGroupName);
  if (platform::SettingsStore* settings = runSettings(key)) {
    // Stores what the group reports after the change, so settings and group agree; the requested
    // value is used only if the group reports nothing.
    settings->setBool(key, soundComponent.isMuted(soundGroupName).value_or(mute));
    settings->save();
  }
}

float SoundExtension::GetVolume(const SoundComponent& soundComponent, std::string_view soundGroupName) {
  QV_HOOK(soundComponent, soundGroupName);
  if (!CheckGroup(soundComponent, soundGroupName)) return 0.0F;
  return soundComponent.volume(soundGroupName).value_or(0.0F);
}

void SoundExtension::SetVolume(SoundComponent& soundComponent, std::string_view soundGroupName, float volume) {
  QV_HOOK(soundComponent, soundGroupName, volume);
  if (!CheckGroup(soundComponent, soundGroupName)) return;
  // The group has to take the volume before it is read back below, otherwise the previous volume
  // would be saved.
  soundComponent.setVolume(soundGroupName, volume);
  const std::string key = groupKey(Constant::Setting::SoundGroupVolume, soundGroupName);
  if (platform::SettingsStore* settings = runSettings(key)) {
    // The group keeps volumes in 0..1; the stored value is the one the group took.
    settings->setFloat(key, soundComponent.volume(soundGroupName).value_or(0.0F));
    settings->save();
  }
}

void SoundExtension::ResetSerialIds() {
  // Only forgets the ids; sounds still playing are not stopped. Without this, a stop on a new set
  // of groups would be given an id from the former one.
  QV_HOOK();
  s_MusicSerialId.reset();
  s_ChatMusicSerialId.reset();
  s_ChatSoundSerialId.reset();
  s_UIMusicSerialId.reset();
}

// Guards the mute and volume methods. It logs on every failed call, so polling an unknown group
// repeats the warning.
bool SoundExtension::CheckGroup(const SoundComponent& soundComponent, std::string_view soundGroupName) {
  QV_HOOK(soundComponent, soundGroupName);
  if (soundGroupName.empty()) {
    platform::log::warning("Sound group is invalid.");
    return false;
  }
  if (!soundComponent.hasGroup(soundGroupName)) {
    platform::log::warning(StringHelper::LinkText("Sound group '", soundGroupName, "' is invalid."));
    return false;
  }
  return true;
}

// The slot comes in by reference, so emptying it clears the caller's static and a second stop does
// nothing. It is emptied without waiting for the fade, which lets PlayMusic store its new id right
// after.
void SoundExtension::StopSlot(SoundComponent& soundComponent, std::optional<int>& slot, float fadeOutSeconds) {
  QV_HOOK(soundComponent, slot, fadeOutSeconds);
  if (!slot) return;
  soundComponent.stop(*slot, fadeOutSeconds);
  slot.reset();
}

}  // namespace Quorvel
