/*
 * Fills the fields of the configuration table rows from either a text line or a binary record. In
 * each row class the text entry point wraps the line in a DataRowCells with that table's layout,
 * while the binary entry point is shared by the base class; both end in the class's own Read. Read
 * takes the Id first and then the columns strictly in cell order, since the cells object hands
 * them out one after another and no column is looked up by name. Reordering, adding or dropping a
 * read therefore shifts every later column of that table, in both forms.
 */
#include "shell/ConfigDataRows.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

// Holds 0 until Read has stored the row's key, so it is meaningful only after a parse.
int ConfigDataRowBase::Id() const {
  QV_HOOK(this);
  return m_Id;
}

// Not virtual: each Read below ends by calling this very function, so work added here would run
// for every table, after that row's columns are set.
void ConfigDataRowBase::GeneratePropertyArray() { QV_HOOK(this); }

// Serves all row classes: the virtual Read picks the columns of the actual class. No layout is
// passed, as the remark cell concerns only the text form. The user data takes no part in the
// parse.
bool ConfigDataRowBase::ParseBinaryDataRow(platform::BinaryRowReader& row, const platform::UserData& userData) {
  QV_HOOK(this, row, userData);
  DataRowCells cells(row);
  return Read(cells);
}

// The layout must match the table's text. WithRemark makes the columns start at cell 3, so here
// cell 3 is AssetName and cell 6 is PauseCoveredUIForm.
bool DRUIForm::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

// The result is true whenever the end is reached; no cell is checked here, so detecting a missing
// or malformed one is left to the cells object. Fields are assigned one by one, and a read that
// throws would leave the earlier ones already overwritten.
bool DRUIForm::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  AssetName = cells.ReadString();
  UIGroupName = cells.ReadString();
  AllowMultiInstance = cells.ReadBool();
  PauseCoveredUIForm = cells.ReadBool();
  GeneratePropertyArray();
  return true;
}

bool DRUISound::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

// Text cells 3, 4 and 5. The order differs from DRSound, which has Loop between Priority and
// Volume, so the two bodies cannot be swapped.
bool DRUISound::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  AssetName = cells.ReadString();
  Priority = cells.ReadInt();
  Volume = cells.ReadFloat();
  GeneratePropertyArray();
  return true;
}

bool DRSound::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

// Text cells 3 to 8: the name, the integer Priority, the boolean Loop, then three floats in a row.
// Swapping two of those floats would still parse and only show up as wrong values.
bool DRSound::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  AssetName = cells.ReadString();
  Priority = cells.ReadInt();
  Loop = cells.ReadBool();
  Volume = cells.ReadFloat();
  SpatialBlend = cells.ReadFloat();
  MaxDistance = cells.ReadFloat();
  GeneratePropertyArray();
  return true;
}

bool DRMusic::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

bool DRMusic::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  AssetName = cells.ReadString();
  GeneratePropertyArray();
  return true;
}

bool DRScene::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

// BackgroundMusicId is stored as read; nothing here checks that a music row with that id exists.
bool DRScene::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  AssetName = cells.ReadString();
  BackgroundMusicId = cells.ReadInt();
  GeneratePropertyArray();
  return true;
}

bool DRUIItem::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

// Two texts and then four integers, text cells 3 to 8. The integers are stored without a range
// check, so zero or negative values reach whoever uses the row.
bool DRUIItem::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  Name = cells.ReadString();
  AssetPath = cells.ReadString();
  AutoReleaseInterval = cells.ReadInt();
  Capacity = cells.ReadInt();
  ExpireTime = cells.ReadInt();
  Priority = cells.ReadInt();
  GeneratePropertyArray();
  return true;
}

bool DRLocalizationFont::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

// LanguageName is plain text and is not compared with the language column names. The row's key is
// its Id, so several rows may carry the same language.
bool DRLocalizationFont::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  LanguageName = cells.ReadString();
  FontName = cells.ReadString();
  GeneratePropertyArray();
  return true;
}

bool DRLocalizationDefaultFont::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

bool DRLocalizationDefaultFont::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  LanguageName = cells.ReadString();
  FontName = cells.ReadString();
  GeneratePropertyArray();
  return true;
}

bool DRBagItem::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

// Both columns are integers, Type in text cell 3 and ValidTime in cell 4, so only their order
// tells them apart.
bool DRBagItem::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  Type = cells.ReadInt();
  ValidTime = cells.ReadInt();
  GeneratePropertyArray();
  return true;
}

bool DRGoodsItemData::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

// Nine texts in text cells 3 to 11. As all are strings, a swapped pair passes every kind check and
// merely yields the wrong name, so compare the order with the table when editing.
bool DRGoodsItemData::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  Name = cells.ReadString();
  Description = cells.ReadString();
  NormalName = cells.ReadString();
  GrayName = cells.ReadString();
  RewardName = cells.ReadString();
  BubbleName = cells.ReadString();
  BagName = cells.ReadString();
  ReadTreasureRewardNormalName = cells.ReadString();
  ReadTreasureRewardVipName = cells.ReadString();
  GeneratePropertyArray();
  return true;
}

bool DRCoinItemData::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

// Eleven texts in text cells 3 to 13. The three large names sit between RewardName and BubbleName,
// which puts BubbleName in cell 11 here but in cell 8 for DRGoodsItemData.
bool DRCoinItemData::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  Name = cells.ReadString();
  Description = cells.ReadString();
  NormalName = cells.ReadString();
  GrayName = cells.ReadString();
  RewardName = cells.ReadString();
  NormalLargeName = cells.ReadString();
  GrayLargeName = cells.ReadString();
  RewardLargeName = cells.ReadString();
  BubbleName = cells.ReadString();
  ReadTreasureRewardNormalName = cells.ReadString();
  ReadTreasureRewardVipName = cells.ReadString();
  GeneratePropertyArray();
  return true;
}

bool DRAvatar::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

// CanSelect is read as an integer, not through ReadBool, so its cell must hold a number.
bool DRAvatar::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  ImgName = cells.ReadString();
  Sex = cells.ReadInt();
  CanSelect = cells.ReadInt();
  GeneratePropertyArray();
  return true;
}

// WithoutRemark makes the columns start at cell 2. With the other layout the first language would
// be skipped and each text would land one language too early.
bool DRCountry::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithoutRemark);
  return Read(cells);
}

bool DRCountry::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  // Fills the array in cell order, by reference so that the row itself is written. The 42 texts
  // take text cells 2 to 43, which leaves cell 44 for Code and 45 for Frequently. The array is
  // sized from LanguageColumnNames, so adding a name there also makes this loop consume one more
  // cell.
  for (std::string& text : m_LanguageTexts) text = cells.ReadString();
  Code = cells.ReadInt();
  Frequently = cells.ReadInt();
  GeneratePropertyArray();
  return true;
}

bool DRFAQ::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithoutRemark);
  return Read(cells);
}

bool DRFAQ::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  Title = cells.ReadString();
  Description = cells.ReadString();
  GeneratePropertyArray();
  return true;
}

bool DRAppAbout::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

bool DRAppAbout::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  ItemName = cells.ReadString();
  Content = cells.ReadString();
  GeneratePropertyArray();
  return true;
}

bool DRAchievementGroup::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

// All six columns are kept as raw text, Difficulty included; Sort is stored whole, and splitting
// it at '#' is left to the reader of the row.
bool DRAchievementGroup::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  Difficulty = cells.ReadString();
  Sort = cells.ReadString();
  Name = cells.ReadString();
  Desc = cells.ReadString();
  Condition = cells.ReadString();
  ShareContent = cells.ReadString();
  GeneratePropertyArray();
  return true;
}

bool DRAchievementTarget::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithoutRemark);
  return Read(cells);
}

// With no remark cell, GroupId is text cell 2 and HasLevel, an integer rather than a boolean, is
// cell 5.
bool DRAchievementTarget::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  GroupId = cells.ReadInt();
  Target = cells.ReadInt();
  Icon = cells.ReadString();
  HasLevel = cells.ReadInt();
  GeneratePropertyArray();
  return true;
}

bool DRAchievementLevelData::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

bool DRAchievementLevelData::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  Color = cells.ReadString();
  UnNormalColor = cells.ReadString();
  GeneratePropertyArray();
  return true;
}

bool DRMood::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

bool DRMood::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  AssetName = cells.ReadString();
  GeneratePropertyArray();
  return true;
}

bool DREntity::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

bool DREntity::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  AssetName = cells.ReadString();
  GeneratePropertyArray();
  return true;
}

bool DRBagItemLocalization::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

bool DRBagItemLocalization::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  Name = cells.ReadString();
  Description = cells.ReadString();
  GeneratePropertyArray();
  return true;
}

bool DRBagItemData::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

// The same five columns, in the same order, as the start of DRGoodsItemData.
bool DRBagItemData::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  Name = cells.ReadString();
  Description = cells.ReadString();
  NormalName = cells.ReadString();
  GrayName = cells.ReadString();
  RewardName = cells.ReadString();
  GeneratePropertyArray();
  return true;
}

bool DRBook::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

// TotalChapter, in text cell 4, is the only number and sits between texts, so a shift by one cell
// puts text where an integer is expected.
bool DRBook::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  Name = cells.ReadString();
  TotalChapter = cells.ReadInt();
  AssetsPath = cells.ReadString();
  Cover = cells.ReadString();
  Category = cells.ReadString();
  GeneratePropertyArray();
  return true;
}

bool DRChapter::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithoutRemark);
  return Read(cells);
}

// Desc comes before Name, the reverse of the other tables that have both. Ten integers follow in
// text cells 4 to 13; each price or reward amount is directly followed by its type, such as Price
// in cell 7 and PriceType in cell 8.
bool DRChapter::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  Desc = cells.ReadString();
  Name = cells.ReadString();
  ChatNum = cells.ReadInt();
  Exp = cells.ReadInt();
  IsPrepare = cells.ReadInt();
  Price = cells.ReadInt();
  PriceType = cells.ReadInt();
  RestartPrice = cells.ReadInt();
  RestartPriceType = cells.ReadInt();
  RewardNum = cells.ReadInt();
  RewardType = cells.ReadInt();
  StoryId = cells.ReadInt();
  GeneratePropertyArray();
  return true;
}

bool DRFeedbackProblem::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithoutRemark);
  return Read(cells);
}

bool DRFeedbackProblem::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  Problem = cells.ReadString();
  GeneratePropertyArray();
  return true;
}

bool DRReminder::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

bool DRReminder::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  Chinese = cells.ReadString();
  English = cells.ReadString();
  GeneratePropertyArray();
  return true;
}

bool DRTask::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithRemark);
  return Read(cells);
}

// TaskInfo is kept as unparsed text between the integers, in text cell 4.
bool DRTask::Read(DataRowCells& cells) {
  QV_HOOK(this, cells);
  m_Id = cells.Id();
  TaskType = cells.ReadInt();
  TaskInfo = cells.ReadString();
  CompleteTime = cells.ReadInt();
  RewardCount = cells.ReadInt();
  GeneratePropertyArray();
  return true;
}

// Finds the name's position in LanguageColumnNames and returns the text at the same position,
// which works because Read fills the texts in that order. "English" is at index 1, so it yields
// the text from cell 3. The match is exact and case-sensitive. The pointer refers into this row:
// it must not outlive the row, and parsing the row again changes the text behind it.
const std::string* DRCountry::GetProperty(std::string_view languageName) const {
  QV_HOOK(this, languageName);
  for (std::size_t i = 0; i < LanguageColumnNames.size(); ++i)
    if (LanguageColumnNames[i] == languageName) return &m_LanguageTexts[i];
  // An unknown name gives null, while a known language with an empty cell gives a pointer to an
  // empty string, so callers must test the pointer before reading the text.
  return nullptr;
}

}  // namespace Quorvel
