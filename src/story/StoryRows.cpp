/*
 * Fills the chat, select, role and costume rows of the story from either of two forms: a text row
 * read through DataRowCells, or a binary row read through BinaryRowReader, where a text is an
 * index into a string list. Neither form names its fields, so the sequence of reads is the format,
 * and a field added or moved in one parser has to follow the data and its counterpart. Chat and
 * select parsers log a failure with the row id and rethrow it.
 */
#include "story/StoryRows.h"

#include "shell/DataTableExtension.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "shell/CompositeFormat.h"

#include <stdexcept>

namespace Quorvel {
namespace {

// Cell 17 of a chat row: "a" or "a#b".
void SplitIcon(std::string_view cell, int& iconId, int& iconFashionId) {
  // "5#2" gives icon 5 and fashion 2, while "5" gives icon 5 and fashion 0.
  const auto hash = cell.find('#');
  const auto toInt = [](std::string_view text, int& out) {
    // The plain parser goes first; ParseInt is asked only about text it turns down.
    return detail::parsePlainInt(text, out) || DataRowCells::ParseInt(text, out);
  };
  if (hash == std::string_view::npos) {
    if (!toInt(cell, iconId)) throw std::runtime_error("IconId '" + std::string(cell) + "' is not an integer");
    iconFashionId = 0;
    return;
  }
  if (!toInt(cell.substr(0, hash), iconId) || !toInt(cell.substr(hash + 1), iconFashionId)) {
    throw std::runtime_error("IconId '" + std::string(cell) + "' is not two integers");
  }
}

// The fields of a chat row in cell order, through the given readers of a text, an integer and a
// view cell.
template <class Text, class Int, class View>
[[gnu::always_inline]] inline void ReadChatFields(DRChat& row, Text&& text, Int&& integer, View&& view) {
  // Each call moves the reader on by one cell, so these statements must stay in cell order. The
  // first one reads cell 2, after cell 0 and the id.
  text(row.FileName);
  text(row.HintTips);
  text(row.Text);
  text(row.Think);
  text(row.RichText);
  row.TextType = integer();
  row.ChoiceId = integer();
  row.FollowingId = integer();
  row.SkipId = integer();
  text(row.SearchChoiceId);
  row.RoleId = integer();
  text(row.CostumeId);
  text(row.EmotionId);
  row.EmotionBgId = integer();
  row.AngleId = integer();
  // Fifteen cells are read before this one, starting at 2, which puts the icon at cell 17.
  SplitIcon(view(), row.IconId, row.IconFashionId);
  text(row.SiteBgId);
  text(row.SiteEffectId);
  row.SiteAngleRole = integer();
  row.PublicId = integer();
  row.SiteChange = integer();
  text(row.ImpactId);
  text(row.BgPlayable);
  text(row.BgmsId);
  text(row.SoundId);
  row.InThought = integer();
  text(row.PreChoices);
  text(row.DisplayId);
  // The 29th field, at cell 30; the read by position needs the row to reach this far.
  text(row.Mail);
}

}  // namespace

BinaryRowReader::BinaryRowReader(std::span<const std::uint8_t> bytes, const std::vector<std::string>& strings)
    : m_Bytes(bytes), m_Strings(strings) {}

// Each byte carries seven bits, lowest group first, and a set high bit means another byte follows.
// The bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
int BinaryRowReader::Read7BitEncodedInt32() {
  QV_HOOK(this);
  std::uint32_t value = 0;
  // The shifts 0, 7, 14, 21 and 28 allow five bytes, enough for 32 bits. A fifth byte that still
  // announces another one ends in the exception below.
  for (int shift = 0; shift < 35; shift += 7) {
    if (m_Pos >= m_Bytes.size()) throw std::runtime_error("the row ends inside a number");
    const std::uint8_t byte = m_Bytes[m_Pos++];
    value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return static_cast<int>(value);
  }
  throw std::runtime_error("7 bit encoded int is invalid.");
}

const std::string& BinaryRowReader::ReadString() {
  QV_HOOK(this);
  const int index = Read7BitEncodedInt32();
  // The index can be negative, since a five-byte number may set the top bit, so the sign is tested
  // before the cast to an unsigned size.
  if (index < 0 || static_cast<std::size_t>(index) >= m_Strings.size()) {
    throw std::runtime_error("string index " + std::to_string(index) + " is outside the string list");
  }
  return m_Strings[static_cast<std::size_t>(index)];
}

// The inverse of Read7BitEncodedInt32: 300 is written as AC 02.
void Write7BitEncodedInt32(std::vector<std::uint8_t>& out, int value) {
  // As unsigned, a negative value shifts down to zero and the loop ends; -1 takes five bytes.
  auto v = static_cast<std::uint32_t>(value);
  while (v >= 0x80) {
    // The cast keeps the low eight bits: seven of the value and the continuation mark.
    out.push_back(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(v));
}

// ---- DRChat ----------------------------------------------------------------------------------

bool DRChat::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithoutRemark);
  // The id has its own try block because m_Id is not usable yet when it fails; the log shows the
  // raw cell instead.
  try {
    m_Id = cells.Id();
  } catch (const std::exception& e) {
    // The row is split again only for this message, and a row too short to have an id cell logs an
    // empty text.
    const auto all = platform::splitDataRow(dataRowString);
    platform::log::error(CompositeFormat::Text("Chat表解析id({0})错误,非数字类型,ErrorMsg:{1}",
                                               {all.size() > 1 ? all[1] : std::string_view(), e.what()}));
    throw;
  }
  try {
    // The count is checked once here, so a complete row can be read by index; a shorter one takes
    // the sequential readers in the other branch.
    if (cells.CutAheadCount() >= kTextCellCount) {
      // Every cell is there: read by position, past cell 0 and the id.
      std::size_t at = 2;
      ReadChatFields(
          *this, [&](std::string& out) __attribute__((always_inline)) { detail::assignCell(out, cells.CellAhead(at++)); },
          [&]() __attribute__((always_inline)) {
            // The position is used twice, for the cell and as the second argument, but may advance
            // only once.
            const std::size_t index = at++;
            return detail::intOfCell(cells.CellAhead(index), index);
          },
          [&]() __attribute__((always_inline)) { return cells.CellAhead(at++); });
    } else {
      // A short row: read in order, up to the first missing cell, which names itself.
      std::string scratch;
      ReadChatFields(
          *this, [&](std::string& out) { cells.ReadString(out); }, [&] { return cells.ReadInt(); },
          [&] { return cells.ReadStringView(scratch); });
    }
  } catch (const std::exception& e) {
    platform::log::error(CompositeFormat::Text("Chat表解析错误ChatId:{0},ErrorMsg:{1}", {m_Id, e.what()}));
    throw;
  }
  GeneratePropertyArray();
  return true;
}

// The reads must match ReadChatFields field by field. With no cell boundaries in the bytes, one
// read too many or too few would shift all later fields.
bool DRChat::ParseBinaryRow(std::span<const std::uint8_t> bytes, const std::vector<std::string>& strings) {
  QV_HOOK(this, bytes, strings);
  BinaryRowReader r(bytes, strings);
  try {
    m_Id = r.Read7BitEncodedInt32();
    FileName = r.ReadString();
    HintTips = r.ReadString();
    Text = r.ReadString();
    Think = r.ReadString();
    RichText = r.ReadString();
    TextType = r.Read7BitEncodedInt32();
    ChoiceId = r.Read7BitEncodedInt32();
    FollowingId = r.Read7BitEncodedInt32();
    SkipId = r.Read7BitEncodedInt32();
    SearchChoiceId = r.ReadString();
    RoleId = r.Read7BitEncodedInt32();
    CostumeId = r.ReadString();
    EmotionId = r.ReadString();
    EmotionBgId = r.Read7BitEncodedInt32();
    AngleId = r.Read7BitEncodedInt32();
    // The icon cell travels as a text even in binary rows, since it may hold two numbers.
    SplitIcon(r.ReadString(), IconId, IconFashionId);
    SiteBgId = r.ReadString();
    SiteEffectId = r.ReadString();
    SiteAngleRole = r.Read7BitEncodedInt32();
    PublicId = r.Read7BitEncodedInt32();
    SiteChange = r.Read7BitEncodedInt32();
    ImpactId = r.ReadString();
    BgPlayable = r.ReadString();
    BgmsId = r.ReadString();
    SoundId = r.ReadString();
    InThought = r.Read7BitEncodedInt32();
    PreChoices = r.ReadString();
    DisplayId = r.ReadString();
    Mail = r.ReadString();
  } catch (const std::exception& e) {
    // The id is already set unless reading it was what failed. Fields read before the failure keep
    // their new values, so the row is not to be used after the exception.
    platform::log::error(CompositeFormat::Text("Chat表解析错误ChatId:{0},ErrorMsg:{1}", {m_Id, e.what()}));
    throw;
  }
  GeneratePropertyArray();
  return true;
}

std::shared_ptr<DRChat> DRChat::Clone() const {
  QV_HOOK(this);
  return std::make_shared<DRChat>(*this);
}

void DRChat::GeneratePropertyArray() { QV_HOOK(this); }

// ---- DRSelect --------------------------------------------------------------------------------

bool DRSelect::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithoutRemark);
  // Cleared first, so that a failure on the id itself logs 0 and not the id of an earlier parse.
  m_Id = 0;
  try {
    m_Id = cells.Id();
    SelectGroupId = cells.ReadInt();
    cells.ReadString(FileName);
    SkipChatId = cells.ReadInt();
    cells.ReadString(Text);
    cells.ReadString(PriceNum);
    cells.ReadString(Rewards);
    cells.ReadString(ItemType);
    cells.ReadString(ItemId);
    cells.ReadString(Branch);
    cells.ReadString(Storageid);
    // Style is cell 12, the last one, and is present only from 13 cells on. Shorter rows get an
    // empty style instead of an error.
    Style = cells.CellCount() >= 13 ? cells.ReadString() : std::string();
  } catch (const std::exception& e) {
    platform::log::error(CompositeFormat::Text("Select表解析错误Id:{0},ErrorMsg:{1}", {m_Id, e.what()}));
    throw;
  }
  GeneratePropertyArray();
  return true;
}

bool DRSelect::ParseBinaryRow(std::span<const std::uint8_t> bytes, const std::vector<std::string>& strings) {
  QV_HOOK(this, bytes, strings);
  BinaryRowReader r(bytes, strings);
  m_Id = 0;
  try {
    m_Id = r.Read7BitEncodedInt32();
    SelectGroupId = r.Read7BitEncodedInt32();
    FileName = r.ReadString();
    SkipChatId = r.Read7BitEncodedInt32();
    Text = r.ReadString();
    PriceNum = r.ReadString();
    Rewards = r.ReadString();
    ItemType = r.ReadString();
    ItemId = r.ReadString();
    Branch = r.ReadString();
    Storageid = r.ReadString();
    // Read without a count test: a binary row has to carry Style, even if empty.
    Style = r.ReadString();
  } catch (const std::exception& e) {
    platform::log::error(CompositeFormat::Text("Select表解析错误Id:{0},ErrorMsg:{1}", {m_Id, e.what()}));
    throw;
  }
  GeneratePropertyArray();
  return true;
}

std::shared_ptr<DRSelect> DRSelect::Clone() const {
  QV_HOOK(this);
  return std::make_shared<DRSelect>(*this);
}

void DRSelect::GeneratePropertyArray() { QV_HOOK(this); }

// ---- DRRole ----------------------------------------------------------------------------------

bool DRRole::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithoutRemark);
  m_Id = cells.Id();
  // The parts fill cells 2 to 17, one for each of the 16 entries, so Inherit follows at cell 18.
  for (auto& part : Parts) cells.ReadString(part);
  cells.ReadString(Inherit);
  IsLeading = cells.ReadInt();
  IsMultipleSkin = cells.ReadInt();
  IsRename = cells.ReadInt();
  IsSync = cells.ReadInt();
  cells.ReadString(Mail);
  cells.ReadString(Name);
  cells.ReadString(Order);
  IsHalfMan = cells.ReadInt();
  // Gender is cell 27 and Scale cell 28, hence the counts 28 and 29. A row of 28 cells has a
  // gender and gets scale 0.
  Gender = cells.CellCount() >= 28 ? cells.ReadInt() : 0;
  Scale = cells.CellCount() >= 29 ? cells.ReadInt() : 0;
  return true;
}

bool DRRole::ParseBinaryRow(std::span<const std::uint8_t> bytes, const std::vector<std::string>& strings) {
  QV_HOOK(this, bytes, strings);
  BinaryRowReader r(bytes, strings);
  m_Id = r.Read7BitEncodedInt32();
  for (auto& part : Parts) part = r.ReadString();
  Inherit = r.ReadString();
  IsLeading = r.Read7BitEncodedInt32();
  IsMultipleSkin = r.Read7BitEncodedInt32();
  IsRename = r.Read7BitEncodedInt32();
  IsSync = r.Read7BitEncodedInt32();
  Mail = r.ReadString();
  Name = r.ReadString();
  Order = r.ReadString();
  IsHalfMan = r.Read7BitEncodedInt32();
  // Unlike in the text form, both closing numbers must be present; a row that ends before them
  // throws.
  Gender = r.Read7BitEncodedInt32();
  Scale = r.Read7BitEncodedInt32();
  return true;
}

const std::string& DRRole::Part(int index) const {
  QV_HOOK(this, index);
  // Static because the method returns a reference, which has to outlive the call when the index is
  // outside 0 to 15.
  static const std::string kEmpty;
  return index >= 0 && index < 16 ? Parts[static_cast<std::size_t>(index)] : kEmpty;
}

// ---- DRRoleCostume ---------------------------------------------------------------------------

bool DRRoleCostume::ParseDataRow(std::string_view dataRowString, const platform::UserData& userData) {
  QV_HOOK(this, dataRowString, userData);
  DataRowCells cells(dataRowString, DataRowCells::Layout::WithoutRemark);
  m_Id = cells.Id();
  for (auto& part : Parts) cells.ReadString(part);
  cells.ReadString(Name);
  // Role_id is the only number here besides the id, so it is the cell whose content can fail to
  // parse.
  try {
    Role_id = cells.ReadInt();
  } catch (const std::exception& e) {
    platform::log::error(CompositeFormat::Text("Costume表解析错误Id:{0},ErrorMsg:{1}", {m_Id, e.what()}));
    throw;
  }
  GeneratePropertyArray();
  return true;
}

bool DRRoleCostume::ParseBinaryRow(std::span<const std::uint8_t> bytes, const std::vector<std::string>& strings) {
  QV_HOOK(this, bytes, strings);
  BinaryRowReader r(bytes, strings);
  m_Id = r.Read7BitEncodedInt32();
  for (auto& part : Parts) part = r.ReadString();
  Name = r.ReadString();
  Role_id = r.Read7BitEncodedInt32();
  GeneratePropertyArray();
  return true;
}

void DRRoleCostume::GeneratePropertyArray() {
  QV_HOOK(this);
  // AppearanceData is a second copy of Parts, so code that changes one must update the other.
  AppearanceData.assign(Parts.begin(), Parts.end());
}

// Writes the value to both copies; an index outside 0 to 15 is ignored.
void DRRoleCostume::SetAppearanceData(int index, const std::string& value) {
  QV_HOOK(this, index, value);
  if (index < 0 || index >= 16) return;
  Parts[static_cast<std::size_t>(index)] = value;
  // A row that was never parsed may not have its 16 entries yet. They are built from Parts here,
  // before the indexed write below needs them.
  if (AppearanceData.size() != 16) GeneratePropertyArray();
  AppearanceData[static_cast<std::size_t>(index)] = value;
}

}  // namespace Quorvel
