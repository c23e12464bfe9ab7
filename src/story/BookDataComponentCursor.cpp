// The chapter cursor: the step rows of the open chapter in reading order, the choices' jumps
// and the player's and roles' names put into the texts.
#include "story/DebugSwitches.h"
#include "story/BookDataComponent.h"

#include "helpers/EncryptHelper.h"
#include "helpers/FileHelper.h"
#include "player/PlayerComponent.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/Constant.h"
#include "shell/DataTableExtension.h"
#include "shell/GameEntry.h"
#include "ui/SettingExtension.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/ReferencePool.h"
#include "platform/patch/PatchHook.h"
#include "platform/text/RichText.h"
#include "shell/CompositeFormat.h"

#include <filesystem>
#include <stdexcept>

namespace Quorvel {
namespace {

// Errors of story data inside the cursor; turned into a false answer at the component's edge.
class StoryDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ParseInt's false answer becomes a StoryDataError carrying the given text, so a malformed number
// in a story row stops the step being built instead of passing as 0.
int toInt(std::string_view text, const std::string& what) {
  int v = 0;
  if (!DataRowCells::ParseInt(text, v)) throw StoryDataError(what);
  return v;
}

// The first player-name tag of a text: "[playername" then anything but brackets, then "]".
std::optional<std::string> findNameTag(const std::string& text) {
  // An opening bracket met before the closing one drops this candidate, and the search resumes one
  // character further on. In "[playername [playername7]" the first candidate is given up and
  // "[playername7]" is returned. An opening with no closing bracket gives no tag at all.
  static constexpr std::string_view kOpen = "[playername";
  for (std::size_t at = text.find(kOpen); at != std::string::npos; at = text.find(kOpen, at + 1)) {
    for (std::size_t i = at + kOpen.size(); i < text.size(); ++i) {
      if (text[i] == ']') return text.substr(at, i - at + 1);
      if (text[i] == '[') break;
    }
  }
  return std::nullopt;
}

// Cuts at each separator and keeps empty pieces: "7##9" cut at '#' gives "7", "" and "9", and an
// empty text gives one empty piece. The result therefore has at least one element. The pieces are
// views into the caller's text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char by) {
  std::vector<std::string_view> out;
  while (true) {
    const auto at = text.find(by);
    out.push_back(text.substr(0, at));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return out;
}

}  // namespace

// Looks a row up by its own id. A missing chapter table and a missing row both give null and one
// logged error, so callers have to handle null.
const DRChat* BookDataComponent::GetChatById(int chatId) const {
  QV_HOOK(this, chatId);
  const DRChat* row = currentChatsData != nullptr ? currentChatsData->getDataRow(chatId) : nullptr;
  if (row == nullptr) platform::log::error(CompositeFormat::Text("Dialogue does not exist!!  chatId：{0}", {chatId}));
  return row;
}

// Jump targets are matched on a row's SkipId, not on its id; the two are separate numbers, and
// passing one for the other finds a different row or none.
const DRChat* BookDataComponent::GetChatByJumpId(int jumpId) const {
  QV_HOOK(this, jumpId);
  const DRChat* row = currentChatsData != nullptr
                          ? currentChatsData->getDataRow([jumpId](const DRChat& r) { return r.SkipId == jumpId; })
                          : nullptr;
  if (row == nullptr) platform::log::error(CompositeFormat::Text("SkipId does not exist!! jumpId：{0}", {jumpId}));
  return row;
}

// True means the row is to be passed over. PreChoices lists pairs of chapter and option, and the
// row is shown only when the reader has taken all of them: the first pair not found in the backup
// ends the check with true. An empty list shows the row.
bool BookDataComponent::DealPreChioce(const DRChat* row) const {
  QV_HOOK(this, row);
  if (row == nullptr || row->PreChoices.empty()) return false;
  for (const auto item : split(row->PreChoices, Constant::ChatSplitPoundSignChar)) {
    const auto parts = split(item, Constant::ChatSplitChar);
    // A piece that is not a pair, such as the empty one after a trailing separator, sets no
    // condition. A pair whose parts are not numbers throws, which the callers that build or peek
    // at a step catch.
    if (parts.size() != 2) continue;
    const int chapterId = toInt(parts[0], "PreChoices of chat " + std::to_string(row->Id()) + " is malformed");
    const int selectId = toInt(parts[1], "PreChoices of chat " + std::to_string(row->Id()) + " is malformed");
    // Without a backup no choice can be proven, so a row with at least one well-formed pair is
    // passed over.
    if (storyBackupManager == nullptr || !storyBackupManager->CheckIsSelect(chapterId, selectId)) return true;
  }
  return false;
}

// Picks the row that follows, in falling order of priority: the jump of the option just taken, the
// row's own FollowingId, the end of the chapter at the highest row, then the next id. With no
// current row and no option, reading starts at FirstChatId. Null means that there is no next row,
// and GetChatData turns it into the end marker. It may throw StoryDataError through DealPreChioce.
const DRChat* BookDataComponent::GetNextChat(const DRChat* currentChat, const DRSelect* prevSelect) {
  QV_HOOK(this, currentChat, prevSelect);
  const DRChat* next = nullptr;
  if (prevSelect != nullptr) {
    next = GetChatByJumpId(prevSelect->SkipChatId);
  } else if (currentChat != nullptr && currentChat->FollowingId > 0) {
    next = GetChatByJumpId(currentChat->FollowingId);
  } else if (currentChat != nullptr && maxChatData != nullptr && currentChat->Id() == maxChatData->Id()) {
    // The last row is recognised before the id lookup, so a normal end of chapter does not log a
    // missing dialogue. A last row with a FollowingId still jumps, because that case is tested
    // first.
    return nullptr;
  } else if (currentChat != nullptr) {
    next = GetChatById(currentChat->Id() + 1);
  } else {
    next = GetChatById(Constant::FirstChatId);
  }
  // Passed-over rows move on by id; ids only grow, so this ends at the first gap at the latest.
  while (next != nullptr && DealPreChioce(next)) next = GetChatById(next->Id() + 1);
  return next;
}

// Builds the step after the current one without moving the cursor; MoveNextChatData does the
// moving. Null means failure, with the reason passed to Fail, while the end of the chapter is a
// real step with IsNull set. Callers must keep the two apart.
ChatDataPtr BookDataComponent::GetNextChatData() {
  QV_HOOK(this);
  m_LastError.clear();
  if (currentChatsData == nullptr) {
    Fail("no chapter is open");
    return nullptr;
  }
  try {
    // The row is fetched again from the table by id, because the step may hold a clone with names
    // filled into its text rather than the table's own row.
    const DRChat* current = currentChatData != nullptr && currentChatData->chat != nullptr
                                ? currentChatsData->getDataRow(currentChatData->chat->Id())
                                : nullptr;
    const DRChat* nextRow = GetNextChat(current, prevSelectData);
    ChatDataPtr next = GetChatData(nextRow, current);
    if (m_IsTextChatMode) {
      // Text chat mode passes over rows of TextType 4. Jumps among them may form a ring, so the
      // number of passes is limited to one more than the row count: a chapter of 3 rows allows 4.
      std::size_t guard = currentChatsData != nullptr ? currentChatsData->count() + 1 : 1;
      while (!next->IsNull && nextRow != nullptr && nextRow->TextType == 4 && guard-- > 0) {
        nextRow = GetNextChat(nextRow, nullptr);
        // The last row handed over is still the one the reader saw, not the passed-over one, so
        // the background change is judged between two rows that are really shown.
        next = GetChatData(nextRow, current);
      }
      // The counter reaches this value only by being decremented at 0, which happens when the
      // passes are used up and the row is still of TextType 4. If the last allowed pass found a
      // row to show, the type test fails first and the counter stays at 0.
      if (guard == static_cast<std::size_t>(-1)) {
        platform::log::error("The display steps after chat " + std::to_string(current != nullptr ? current->Id() : 0) +
                             " loop without end; the chapter ends there.");
        next = EndMarker();
      }
    }
    // The option is used up only once the step is built. After an exception it stays set, so
    // another call follows the same jump.
    prevSelectData = nullptr;
    return next;
  } catch (const std::exception& e) {
    platform::log::error(std::string("The next reading step could not be built: ") + e.what());
    Fail(e.what());
    return nullptr;
  }
}

// On failure the cursor stays on its present step. Reaching the end counts as a move: the end
// marker becomes the current step and the answer is true.
bool BookDataComponent::MoveNextChatData() {
  QV_HOOK(this);
  ChatDataPtr next = GetNextChatData();
  if (next == nullptr) return false;
  currentChatData = std::move(next);
  return true;
}

// Looks ahead by the same rules as GetNextChatData but builds no step, and leaves both the cursor
// and the pending option as they are. The answer -1 covers the end of the chapter, no open chapter
// and malformed data alike.
int BookDataComponent::TryGetNextChatId() {
  QV_HOOK(this);
  if (currentChatsData == nullptr) return -1;
  try {
    const DRChat* current = currentChatData != nullptr && currentChatData->chat != nullptr
                                ? currentChatsData->getDataRow(currentChatData->chat->Id())
                                : nullptr;
    const DRChat* next = GetNextChat(current, prevSelectData);
    if (m_IsTextChatMode) {
      std::size_t guard = currentChatsData != nullptr ? currentChatsData->count() + 1 : 1;
      while (next != nullptr && next->TextType == 4 && guard-- > 0) next = GetNextChat(next, nullptr);
    }
    return next != nullptr ? next->Id() : -1;
  } catch (const std::exception& e) {
    platform::log::error(std::string("The next reading step could not be found: ") + e.what());
    return -1;
  }
}

// Works only in black login mode or with the in-app debug switch on; otherwise the call has no
// effect. The target is taken by id without testing its PreChoices. An id that the chapter lacks
// puts the cursor on the end marker, and an exception leaves it where it was.
void BookDataComponent::JumpChat(int chatId) {
  QV_HOOK(this, chatId);
  PlayerComponent* player = GameEntry::Player();
  const bool debug = player != nullptr && DebugSwitches::GetBool(player->FrameworkSettings(), DebugSwitch::InAppDebugMode);
  if (!IsBlackLoginMode() && !debug) return;
  try {
    currentChatData = GetChatData(GetChatById(chatId), nullptr);
  } catch (const std::exception& e) {
    platform::log::error(std::string("The jump target could not be built: ") + e.what());
    Fail(e.what());
  }
}

bool BookDataComponent::NeedTrans(int type) {
  QV_HOOK(type);
  return type == 5 || type == 13 || type == 29;
}

// Measures by row id, not by the number of rows read: with ids from 1001 to 1005, row 1002 gives 1
// / 4 = 0.25. The first row gives 0 and the last gives 1, and a jump moves the value with it. A
// missing row or missing bounds count as complete.
float BookDataComponent::GetCurrentProgess(const DRChat* row) const {
  QV_HOOK(this, row);
  if (row == nullptr || maxChatData == nullptr || minChatData == nullptr) return 1.0F;
  const int span = maxChatData->Id() - minChatData->Id();
  if (span <= 0) return 1.0F;  // a one-row chapter is complete at its only row
  return static_cast<float>(static_cast<double>(row->Id() - minChatData->Id()) / static_cast<double>(span));
}

// A full step with story, chapter and lead but no chat row. IsNull is what tells the reader's side
// that the chapter is over.
ChatDataPtr BookDataComponent::EndMarker() const {
  QV_HOOK(this);
  auto step = std::make_shared<ChatData>();
  step->StoryId = currentStoryId;
  step->ChapterId = currentChapterId;
  step->LeadingRoleData = currentLeadingData;
  step->Progress = 1.0F;
  step->IsNull = true;
  step->ChangeBg = false;
  return step;
}

std::shared_ptr<const DRChat> BookDataComponent::TableRow(const DRChat* row) const {
  QV_HOOK(this, row);
  // The table owns its rows; a step refers to them for as long as the chapter is open.
  return std::shared_ptr<const DRChat>(row, [](const DRChat*) {});
}

// Turns a table row into a step to show; lastChat is the row shown before it, or null if there is
// none. Malformed name tags throw out of here, so callers must catch.
ChatDataPtr BookDataComponent::GetChatData(const DRChat* currentChat, const DRChat* lastChat) {
  QV_HOOK(this, currentChat, lastChat);
  if (currentChat == nullptr) return EndMarker();
  const DRChat& row = *currentChat;
  auto step = std::make_shared<ChatData>();
  step->StoryId = currentStoryId;
  step->ChapterId = currentChapterId;
  step->LeadingRoleData = currentLeadingData;
  if (row.RoleId >= 1) step->RoleData = GetChatRoleData(row);
  if (row.IconId > 0) {
    step->FriendRoleData = CreateRoleById(row.IconId);
    if (row.IconFashionId > 0 && step->FriendRoleData != nullptr) DealRoleCostumeByItemId(row.IconFashionId, step->FriendRoleData);
  }
  if (row.ChoiceId > 0) DealSelectsData(row, step->selects, step->RoleCostumeData);
  // Without an earlier row there is nothing to compare with, and ChangeBg keeps its initial value.
  // Otherwise either row being of a NeedTrans type is enough; a differing SiteBgId counts only
  // outside text chat mode.
  if (lastChat != nullptr) {
    step->ChangeBg = NeedTrans(lastChat->TextType) || NeedTrans(row.TextType) ||
                     (!m_IsTextChatMode && lastChat->SiteBgId != row.SiteBgId);
  }
  if (!row.DisplayId.empty()) {
    step->OtherRolesData = std::make_shared<OtherRoleData>();
    const auto items = split(row.DisplayId, '#');
    // Reading starts after the first '#': "2#31#32" dresses roles for costumes 31 and 32, and the
    // leading piece is not used here.
    for (std::size_t i = 1; i < items.size(); ++i) {
      if (items[i].empty()) continue;
      int costumeId = 0;
      if (!DataRowCells::ParseInt(items[i], costumeId)) {
        platform::log::error(CompositeFormat::Text("The dress code does not exist!!costumeId:{0}", {items[i]}));
        continue;
      }
      const DRRoleCostume* costume = GetRoleCostumeDataById(costumeId);
      if (costume == nullptr) continue;
      RoleInfoPtr role = CreateRoleById(costume->Role_id);
      if (role == nullptr) continue;
      ResetRoleDataByCostume(costume, role);
      // Both lists grow together, and only after every check has passed, so the same index in each
      // belongs to one role and its costume.
      step->OtherRolesData->Roles.push_back(role);
      step->OtherRolesData->RoleCostumes.push_back(costume);
    }
  }
  step->Progress = GetCurrentProgess(currentChat);
  step->chat = TableRow(currentChat);
  // Comes after the step has its row, since it may swap that pointer for a clone with the names
  // put in.
  DealChatTextRoleName(step->chat);
  return step;
}

std::string BookDataComponent::LeadingRoleName() {
  QV_HOOK(this);
  // The lead as the story holds it: a name given while reading counts at once, before the
  // server has taken it into the book's record.
  if (const auto cached = roleDataDic.find(currentLeadingRoleId); cached != roleDataDic.end() && cached->second != nullptr) {
    const std::string name = cached->second->Name();
    if (!name.empty()) return name;
  }
  if (storyBackupManager != nullptr) {
    const auto name = storyBackupManager->FindRoleName(currentLeadingRoleId);
    if (name && !name->empty()) return *name;
  }
  // This name is returned even when empty, unlike the two sources above; the role table is asked
  // only when there is no lead data.
  if (currentLeadingData != nullptr) return currentLeadingData->Name();
  const DRRole* row = GetRoleDataById(currentLeadingRoleId);
  return row != nullptr ? row->Name : std::string();
}

// Fills the name tags of a text. The work is done on a copy and assigned at the very end, so the
// caller's text is unchanged whenever the answer is false or an exception is thrown.
bool BookDataComponent::DealTextName(std::string& text, int chatId) {
  QV_HOOK(this, text, chatId);
  if (!findNameTag(text)) return false;
  std::string changed = text;
  // Each round replaces all occurrences of one tag, so the limit counts different tags, not places
  // in the text. It also keeps the loop finite.
  for (int round = 0; round < 10; ++round) {
    const auto found = findNameTag(changed);
    if (!found) break;
    const std::string whole = *found;
    std::string name;
    if (whole == "[playername]") {
      name = LeadingRoleName();
    } else {
      // The opening is 11 characters long and the closing bracket one more: "[playername205]" has
      // 15, so 3 characters from position 11 give "205".
      const std::string idText = whole.substr(11, whole.size() - 12);
      int roleId = 0;
      if (!DataRowCells::ParseInt(idText, roleId)) {
        platform::log::error(
            "The role name configured in the dialog is not in the right format or the role ID is not correct  id：" +
            idText);
        throw StoryDataError("malformed name tag " + whole);
      }
      // A name stored for the role in the backup goes before the one in the role row; an empty
      // stored name counts as none.
      const auto stored = storyBackupManager != nullptr ? storyBackupManager->FindRoleName(roleId) : std::nullopt;
      if (stored && !stored->empty()) {
        name = *stored;
      } else {
        const DRRole* role = GetRoleById(roleId, chatId);
        if (role == nullptr) throw StoryDataError("the name tag " + whole + " names a role the book lacks");
        name = role->Name;
      }
    }
    // The name is the reader's own text and the story text is shown as rich text: escaped, a
    // name can never add or close a tag.
    name = platform::text::escapeMarkup(name);
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = changed.find(whole); at != std::string::npos; at = changed.find(whole, from)) {
      out.append(changed, from, at - from);
      out += name;
      // The search goes on behind the replaced tag and never inside the inserted name.
      from = at + whole.size();
    }
    out.append(changed, from, std::string::npos);
    changed = std::move(out);
  }
  if (findNameTag(changed)) return false;
  text = std::move(changed);
  return true;
}

void BookDataComponent::DealChatTextRoleName(std::shared_ptr<const DRChat>& row) {
  QV_HOOK(this, row);
  if (row == nullptr) return;
  std::string text = row->Text;
  if (!DealTextName(text, row->Id())) return;
  // Table rows are shared by every step of the chapter, so the text is changed in a clone. Written
  // into the row itself, the first name used would stay there and a later renaming would find no
  // tag to fill.
  std::shared_ptr<DRChat> copy = row->Clone();
  copy->Text = std::move(text);
  row = std::move(copy);
}

void BookDataComponent::DealSelectTextName(std::shared_ptr<const DRSelect>& option) {
  QV_HOOK(this, option);
  if (option == nullptr) return;
  std::string text = option->Text;
  bool changed = false;
  try {
    // An option has no chat row of its own to name here, hence -1 as the chat id.
    changed = DealTextName(text, -1);
  } catch (const std::exception&) {
    platform::log::error("The configured role name in the option does not exist!!!!");
    // Passed on after logging, so that the step with this option fails as a whole rather than
    // showing a raw tag.
    throw;
  }
  if (!changed) return;
  std::shared_ptr<DRSelect> copy = option->Clone();
  copy->Text = std::move(text);
  option = std::move(copy);
}

// Dresses a role by what the reader chose earlier. Each item names a chapter and a choice group:
// "101*3#102*1" looks up group 3 of chapter 101, then group 1 of chapter 102. Groups with no
// stored choice change nothing. A wrong number of parts is logged and skipped, but a part that is
// not a number throws.
void BookDataComponent::DealSearchSelectId(const DRChat& row, RoleInfoPtr& role) {
  QV_HOOK(this, row, role);
  if (row.SearchChoiceId.empty() || role == nullptr) return;
  for (const auto item : split(row.SearchChoiceId, '#')) {
    const auto parts = split(item, '*');
    if (parts.size() != 2) {
      platform::log::error(CompositeFormat::Text("SearchChoiceId format error：{0}", {row.SearchChoiceId}));
      continue;
    }
    const std::string what = "SearchChoiceId of chat " + std::to_string(row.Id()) + " is malformed";
    const int chapterId = toInt(parts[0], what);
    const int groupId = toInt(parts[1], what);
    if (storyBackupManager == nullptr) continue;
    const auto choice = storyBackupManager->FindSelectData(chapterId, groupId);
    if (!choice) continue;
    const std::string type = choice->GoodsType.value_or(std::string());
    if (type == "body") {
      const DRRoleCostume* costume = GetRoleCostumeDataById(choice->GoodsId);
      if (costume == nullptr || costume->Body().empty()) continue;
      // The body index is the number after the last underscore: "body_a_2" gives 2. A name without
      // an underscore is parsed whole, and one that does not end in a number leaves the role's
      // index alone.
      const auto underscore = costume->Body().rfind('_');
      int index = 0;
      if (DataRowCells::ParseInt(std::string_view(costume->Body()).substr(underscore == std::string::npos ? 0 : underscore + 1),
                                 index)) {
        role->SetBodyIndex(index);
      }
    } else if (type == "fashion") {
      DealRoleCostumeByItemId(choice->GoodsId, role);
    }
  }
}

}  // namespace Quorvel
