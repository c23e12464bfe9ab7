// Rows of the packaged configuration tables, one class per table, columns in text-cell order.
//
// Text row: cell 0 not read, cell 1 Id, cell 2 a remark (not read), the columns from cell 3.
// DRAchievementTarget, DRChapter, DRCountry, DRFAQ and DRFeedbackProblem have no remark cell:
// their columns start at cell 2. Cells after the last column are not read; a missing cell or a
// cell that is not of its kind fails the row, and with it the whole table.
//
// Every table is keyed by Id. A column that nothing reads is still parsed and kept.
#pragma once

#include "platform/framework/DataTable.h"
#include "shell/DataTableExtension.h"

#include <array>
#include <string>
#include <string_view>

namespace Quorvel {

// What every configuration row shares: the read-only Id and the (empty) property array step
// that follows each successful parse.
class ConfigDataRowBase : public platform::DataRowBase {
 public:
  int Id() const override;
  // Called after every successful parse; no configuration row keeps an array of its columns.
  void GeneratePropertyArray();
  // A binary row: Id and the columns in the same order, read by the class's own Read.
  bool ParseBinaryDataRow(platform::BinaryRowReader& row, const platform::UserData& userData) override;
  // Reads the row's cells (of either form) into the columns.
  virtual bool Read(DataRowCells& cells) = 0;

 protected:
  int m_Id = 0;
};

// The 42 language columns of the multi-language rows, in cell order; each bears the name the
// framework's language enumeration gives its language.
inline constexpr std::array<std::string_view, 42> LanguageColumnNames = {
    "ChineseSimplified", "English",   "PortugueseBrazil", "PortuguesePortugal", "Afrikaans",  "Arabic",
    "Basque",            "Belarusian", "Bulgarian",       "Catalan",            "Czech",      "Danish",
    "Dutch",             "Estonian",  "Faroese",          "Finnish",            "French",     "German",
    "Greek",             "Hebrew",    "Hungarian",        "Icelandic",          "Indonesian", "Italian",
    "Japanese",          "Korean",    "Latvian",          "Lithuanian",         "Norwegian",  "Polish",
    "Romanian",          "Russian",   "SerboCroatian",    "Slovak",             "Slovenian",  "Spanish",
    "Swedish",           "Thai",      "Turkish",          "Ukrainian",          "Vietnamese", "ChineseTraditional"};

// Table "UIForm": one row per UIFormId.
class DRUIForm : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string AssetName;
  std::string UIGroupName;
  bool AllowMultiInstance = false;
  bool PauseCoveredUIForm = false;
};

// Table "UISound": interface sounds by UISoundId ("Assets/GameMain/UI/UISounds/<AssetName>.wav").
class DRUISound : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string AssetName;
  int Priority = 0;
  float Volume = 0.0F;
};

// Table "Sound": sound effects by id ("Assets/GameMain/Sounds/<AssetName>.wav").
class DRSound : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string AssetName;
  int Priority = 0;
  bool Loop = false;
  float Volume = 0.0F;
  float SpatialBlend = 0.0F;
  float MaxDistance = 0.0F;
};

// Table "Music": music tracks by id ("Assets/GameMain/Music/<AssetName>.mp3").
class DRMusic : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string AssetName;
};

// Table "Scene": the scenes by id; the configuration values "Scene.Menu" and "Scene.Main" name
// the home scene and the reading scene.
class DRScene : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string AssetName;
  int BackgroundMusicId = 0;
};

// Table "UIItem": UI item pools by UIItemItemId; the preload adds one item group per row.
class DRUIItem : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string Name;
  std::string AssetPath;
  int AutoReleaseInterval = 0;
  int Capacity = 0;
  int ExpireTime = 0;
  int Priority = 0;
};

// Table "LocalizationFont": the fonts of a language ("Unspecified": fonts every language needs).
// A font name ending in "SDF" is a rich-text font asset, any other a plain font file.
class DRLocalizationFont : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string LanguageName;
  std::string FontName;
};

// Table "LocalizationDefaultFont": the default font name of localized texts per language.
class DRLocalizationDefaultFont : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string LanguageName;
  std::string FontName;
};

// Table "BagItem": bag props by prop id: their goods type and hours of validity.
class DRBagItem : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  int Type = 0;
  int ValidTime = 0;
};

// Table "GoodsItemData": icon files of a goods type by icon kind.
class DRGoodsItemData : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string Name;
  std::string Description;
  std::string NormalName;
  std::string GrayName;
  std::string RewardName;
  std::string BubbleName;
  std::string BagName;
  std::string ReadTreasureRewardNormalName;
  std::string ReadTreasureRewardVipName;
};

// Table "CoinItemData": icon files of a currency by icon kind, single and several.
class DRCoinItemData : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string Name;
  std::string Description;
  std::string NormalName;
  std::string GrayName;
  std::string RewardName;
  std::string NormalLargeName;
  std::string GrayLargeName;
  std::string RewardLargeName;
  std::string BubbleName;
  std::string ReadTreasureRewardNormalName;
  std::string ReadTreasureRewardVipName;
};

// Table "Avatar": built-in avatars ("Assets/GameMain/Sprites/SelectAvatar/<ImgName>.png").
class DRAvatar : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string ImgName;
  int Sex = 0;
  int CanSelect = 0;
};

// Table "Country" (no remark cell): a country's name in each language, its code, and its place
// in the group of frequently chosen countries (above 0, larger first; 0 not in it).
class DRCountry : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  // The text of the language column of that name; none for a name that is no column.
  const std::string* GetProperty(std::string_view languageName) const;
  int Code = 0;
  int Frequently = 0;

 private:
  std::array<std::string, LanguageColumnNames.size()> m_LanguageTexts;
};

// Table "FAQ" (no remark cell): dictionary keys of a help entry's title and text.
class DRFAQ : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string Title;
  std::string Description;
};

// Table "AppAbout": the about page's entries; Content is plain text shown unchanged.
class DRAppAbout : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string ItemName;
  std::string Content;
};

// Table "AchievementGroup": an achievement group; Sort holds category keys joined by '#'.
class DRAchievementGroup : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string Difficulty;
  std::string Sort;
  std::string Name;
  std::string Desc;
  std::string Condition;
  std::string ShareContent;
};

// Table "AchievementTarget" (no remark cell): an achievement, its group, target count and icon.
class DRAchievementTarget : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  int GroupId = 0;
  int Target = 0;
  std::string Icon;
  int HasLevel = 0;
};

// Table "AchievementLevelData": title colours (RRGGBBAA) of an achievement level (id % 100).
class DRAchievementLevelData : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string Color;
  std::string UnNormalColor;
};

// Table "Mood": mood assets of the speech panels.
class DRMood : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string AssetName;
};

// Row classes whose tables the application does not load.
class DREntity : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string AssetName;
};

class DRBagItemLocalization : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string Name;
  std::string Description;
};

class DRBagItemData : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string Name;
  std::string Description;
  std::string NormalName;
  std::string GrayName;
  std::string RewardName;
};

class DRBook : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string Name;
  int TotalChapter = 0;
  std::string AssetsPath;
  std::string Cover;
  std::string Category;
};

// No remark cell.
class DRChapter : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string Desc;
  std::string Name;
  int ChatNum = 0;
  int Exp = 0;
  int IsPrepare = 0;
  int Price = 0;
  int PriceType = 0;
  int RestartPrice = 0;
  int RestartPriceType = 0;
  int RewardNum = 0;
  int RewardType = 0;
  int StoryId = 0;
};

// No remark cell.
class DRFeedbackProblem : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string Problem;
};

class DRReminder : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  std::string Chinese;
  std::string English;
};

class DRTask : public ConfigDataRowBase {
 public:
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool Read(DataRowCells& cells) override;
  int TaskType = 0;
  std::string TaskInfo;
  int CompleteTime = 0;
  int RewardCount = 0;
};

}  // namespace Quorvel
