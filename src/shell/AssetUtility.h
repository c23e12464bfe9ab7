// Asset paths of every asset kind, and the two platform facts forms ask for.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Quorvel {

class AssetUtility {
 public:
  static constexpr std::string_view ShaderVariantsAssetBundleName = "Shaders/ShaderVariants";

  static std::string GetUIFormAsset(std::string_view assetName);
  static std::string GetConfigAsset(std::string_view assetName, bool fromBytes);
  static std::string GetDataTableAsset(std::string_view assetName, bool fromBytes);
  // Uses the current language of the localization component.
  static std::string GetDictionaryAsset(std::string_view assetName, bool fromBytes);
  static std::string GetFontAsset(std::string_view assetName);
  static std::string GetRichTextFontAsset(std::string_view assetName);
  static std::string GetSceneAsset(std::string_view assetName);
  static std::string GetMusicAsset(std::string_view assetName);
  static std::string GetSoundAsset(std::string_view assetName);
  static std::string GetEntityAsset(std::string_view assetName);
  static std::string GetUISoundAsset(std::string_view assetName);
  static std::string GetMultiLanguageDataTableAsset(std::string_view dataTableName,
                                                    std::string_view languageKey, bool fromBytes);

  // Which language is current, by its enumeration name. Without a provider (or with null) it is
  // the language of the application's localization component (GameEntry::Localization()), and
  // "English" while there is none; a provider that answers an empty name means "English" too.
  static void SetCurrentLanguageNameProvider(std::function<std::string()> provider);

 private:
  static std::string CurrentLanguageName();
};

class PlatformUtility {
 public:
  static bool IsiPhoneNotch();
  // "IOS" on macOS and iPhone players, "Android" on Android, "Windows" everywhere else.
  static std::string GetPlatformPath();
};

}  // namespace Quorvel
