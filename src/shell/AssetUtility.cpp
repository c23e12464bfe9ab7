/*
 * Builds asset paths from bare names by putting a fixed folder in front and an extension behind.
 * The methods are static and touch no file, so a path comes back whether or not the asset exists.
 * The one piece of shared state is the language-name provider; the dictionary path consults it at
 * each call, so setting a provider changes later dictionary paths but not those already handed
 * out. Names go in as given, without a check or escaping.
 */
#include "shell/AssetUtility.h"

#include "shell/GameEntry.h"

#include "platform/core/AssetExtensions.h"
#include "platform/patch/PatchHook.h"
#include "shell/CompositeFormat.h"

#include <utility>

namespace Quorvel {

namespace {

// A function-local static is built on first use, so a provider can be set even while other files'
// statics are still being constructed. It starts empty, which CurrentLanguageName tests for.
std::function<std::string()>& languageProvider() {
  static std::function<std::string()> provider;
  return provider;
}

// The views need to live only until this returns, since their characters are copied into the
// result.
std::string join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out.append(p);
  return out;
}

// Both possible results view string literals at the call sites here, so they outlive the call.
std::string_view textOrBytes(bool fromBytes, std::string_view text) {
  return fromBytes ? std::string_view("bytes") : text;
}

}  // namespace

void AssetUtility::SetCurrentLanguageNameProvider(std::function<std::string()> provider) {
  QV_HOOK(provider);
  languageProvider() = std::move(provider);
}

// The first source that exists decides: a provider that answers an empty name leads straight to
// "English" and does not fall through to the localization component.
std::string AssetUtility::CurrentLanguageName() {
  QV_HOOK();
  const auto& provider = languageProvider();
  std::string name;
  if (provider) {
    name = provider();
  } else if (const platform::LocalizationComponent* localization = GameEntry::Localization()) {
    name = std::string(platform::languageName(localization->language()));
  }
  return name.empty() ? std::string("English") : name;
}

std::string AssetUtility::GetUIFormAsset(std::string_view assetName) {
  QV_HOOK(assetName);
  return join({"Assets/GameMain/UI/UIForms/", assetName, platform::assets::kObjectTemplateExtension});
}

std::string AssetUtility::GetConfigAsset(std::string_view assetName, bool fromBytes) {
  QV_HOOK(assetName, fromBytes);
  return CompositeFormat::Text("Assets/GameMain/Configs/{0}.{1}", {assetName, textOrBytes(fromBytes, "txt")});
}

std::string AssetUtility::GetDataTableAsset(std::string_view assetName, bool fromBytes) {
  QV_HOOK(assetName, fromBytes);
  return CompositeFormat::Text("Assets/GameMain/DataTables/{0}.{1}", {assetName, textOrBytes(fromBytes, "txt")});
}

// With the current language "English", the name "Default" and fromBytes false, this gives
// "Assets/GameMain/Localization/English/Dictionaries/Default.xml".
std::string AssetUtility::GetDictionaryAsset(std::string_view assetName, bool fromBytes) {
  QV_HOOK(assetName, fromBytes);
  const std::string language = CurrentLanguageName();
  return join({"Assets/GameMain/Localization/", language, "/Dictionaries/", assetName, ".",
               textOrBytes(fromBytes, "xml")});
}

std::string AssetUtility::GetFontAsset(std::string_view assetName) {
  QV_HOOK(assetName);
  return CompositeFormat::Text("Assets/GameMain/Fonts/{0}.ttf", {assetName});
}

std::string AssetUtility::GetRichTextFontAsset(std::string_view assetName) {
  QV_HOOK(assetName);
  return CompositeFormat::Text("Assets/GameMain/Fonts/{0}.asset", {assetName});
}

std::string AssetUtility::GetSceneAsset(std::string_view assetName) {
  QV_HOOK(assetName);
  return join({"Assets/GameMain/Scenes/", assetName, platform::assets::kSceneExtension});
}

std::string AssetUtility::GetMusicAsset(std::string_view assetName) {
  QV_HOOK(assetName);
  return CompositeFormat::Text("Assets/GameMain/Music/{0}.mp3", {assetName});
}

std::string AssetUtility::GetSoundAsset(std::string_view assetName) {
  QV_HOOK(assetName);
  return CompositeFormat::Text("Assets/GameMain/Sounds/{0}.wav", {assetName});
}

std::string AssetUtility::GetEntityAsset(std::string_view assetName) {
  QV_HOOK(assetName);
  return join({"Assets/GameMain/Entities/", assetName, platform::assets::kObjectTemplateExtension});
}

std::string AssetUtility::GetUISoundAsset(std::string_view assetName) {
  QV_HOOK(assetName);
  return CompositeFormat::Text("Assets/GameMain/UI/UISounds/{0}.wav", {assetName});
}

// The language comes from the caller, not from CurrentLanguageName, and becomes the folder
// although it is the second parameter: ("Item", "English", true) gives
// "Assets/GameMain/MultiLanguageDataTables/English/Item.bytes".
std::string AssetUtility::GetMultiLanguageDataTableAsset(std::string_view dataTableName,
                                                         std::string_view languageKey,
                                                         bool fromBytes) {
  QV_HOOK(dataTableName, languageKey, fromBytes);
  return CompositeFormat::Text("Assets/GameMain/MultiLanguageDataTables/{0}/{1}.{2}",
                               {languageKey, dataTableName, textOrBytes(fromBytes, "txt")});
}

bool PlatformUtility::IsiPhoneNotch() {
  QV_HOOK();
  return false;
}

std::string PlatformUtility::GetPlatformPath() {
  QV_HOOK();
#if defined(__APPLE__)
  return "IOS";
#elif defined(__ANDROID__)
  return "Android";
#else
  return "Windows";
#endif
}

}  // namespace Quorvel
