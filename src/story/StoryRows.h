// The rows of a book's four story tables: chat steps and choice options of a chapter, and the
// roles and costumes of the book.
//
// Text rows follow the common convention of the data-table store: cells cut at tabs, '"' trimmed
// from both ends, cell 0 never read, cell 1 the id, then the fields in the order given below.
// The same classes read the binary form of a table (ParseBinaryRow): the fields in the same order
// from the id on, every integer a 7-bit variable-length number and every text an index into the
// table's string list.
//
//   auto* chats = tables->createDataTable<DRChat>(path, path, text);
//   const DRChat* first = chats->getDataRow(10001);
#pragma once

#include "platform/framework/DataTable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

// Reads the binary form of one row: 7-bit encoded integers and texts by index into the table's
// string list. Every read that fails throws std::runtime_error.
class BinaryRowReader {
 public:
  BinaryRowReader(std::span<const std::uint8_t> bytes, const std::vector<std::string>& strings);
  int Read7BitEncodedInt32();
  const std::string& ReadString();
  bool AtEnd() const { return m_Pos >= m_Bytes.size(); }

 private:
  std::span<const std::uint8_t> m_Bytes;
  const std::vector<std::string>& m_Strings;
  std::size_t m_Pos = 0;
};

// Appends the binary form of a number (the writer's half, for the package tools and tests).
void Write7BitEncodedInt32(std::vector<std::uint8_t>& out, int value);

// One reading step of a chapter.
class DRChat : public platform::DataRowBase {
 public:
  // Made member by member (each has its own initialiser): no zeroed copy of the whole row
  // first, which the members would only overwrite.
  DRChat() noexcept {}
  int Id() const override { return m_Id; }
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool ParseBinaryRow(std::span<const std::uint8_t> bytes, const std::vector<std::string>& strings);
  std::shared_ptr<DRChat> Clone() const;
  void GeneratePropertyArray();

  int m_Id = 0;
  std::string FileName;
  std::string HintTips;
  std::string Text;
  std::string Think;
  std::string RichText;
  int TextType = 0;
  int ChoiceId = 0;
  int FollowingId = 0;
  int SkipId = 0;
  std::string SearchChoiceId;
  int RoleId = 0;
  std::string CostumeId;
  std::string EmotionId;
  int EmotionBgId = 0;
  int AngleId = 0;
  int IconId = 0;
  int IconFashionId = 0;
  std::string SiteBgId;
  std::string SiteEffectId;
  int SiteAngleRole = 0;
  int PublicId = 0;
  int SiteChange = 0;
  std::string ImpactId;
  std::string BgPlayable;
  std::string BgmsId;
  std::string SoundId;
  int InThought = 0;
  std::string PreChoices;
  std::string DisplayId;
  std::string Mail;

  static constexpr std::size_t kTextCellCount = 31;
};

// One choice option of a chapter.
class DRSelect : public platform::DataRowBase {
 public:
  DRSelect() noexcept {}  // member by member, as DRChat
  int Id() const override { return m_Id; }
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool ParseBinaryRow(std::span<const std::uint8_t> bytes, const std::vector<std::string>& strings);
  std::shared_ptr<DRSelect> Clone() const;
  void GeneratePropertyArray();

  int m_Id = 0;
  int SelectGroupId = 0;
  std::string FileName;
  int SkipChatId = 0;
  std::string Text;
  std::string PriceNum;
  std::string Rewards;
  std::string ItemType;
  std::string ItemId;
  std::string Branch;
  std::string Storageid;
  std::string Style;

  static constexpr std::size_t kMinTextCellCount = 12;
};

// One character of a book with its default parts and drawing settings.
class DRRole : public platform::DataRowBase {
 public:
  DRRole() noexcept {}  // member by member, as DRChat
  int Id() const override { return m_Id; }
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool ParseBinaryRow(std::span<const std::uint8_t> bytes, const std::vector<std::string>& strings);
  // The part of that body-part index (0 to 15), or an empty text.
  const std::string& Part(int index) const;

  int m_Id = 0;
  std::array<std::string, 16> Parts;  // ClothesD .. HairA in body-part order
  std::string Inherit;
  int IsLeading = 0;
  int IsMultipleSkin = 0;
  int IsRename = 0;
  int IsSync = 0;
  std::string Mail;
  std::string Name;
  std::string Order;
  int IsHalfMan = 0;
  int Gender = 0;
  int Scale = 0;
};

// A set of part values that a choice, a step or a preview puts on one role.
class DRRoleCostume : public platform::DataRowBase {
 public:
  DRRoleCostume() noexcept {}  // member by member, as DRChat
  int Id() const override { return m_Id; }
  bool ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) override;
  bool ParseBinaryRow(std::span<const std::uint8_t> bytes, const std::vector<std::string>& strings);
  // Builds AppearanceData from the sixteen part fields; run after every parse.
  void GeneratePropertyArray();
  // Writes one part value (index 0 to 15) into both the field and AppearanceData.
  void SetAppearanceData(int index, const std::string& value);

  int m_Id = 0;
  std::array<std::string, 16> Parts;  // ClothesD .. HairA in body-part order
  std::string Name;
  int Role_id = 0;
  std::vector<std::string> AppearanceData;

  const std::string& Body() const { return Parts[2]; }
};

}  // namespace Quorvel
