#include "story/BookDataComponent.h"
#include "debug/DebugSwitches.h"

#include "helpers/EncryptHelper.h"
#include "helpers/FileHelper.h"
#include "player/PlayerComponent.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "story/DataTableExtension.h"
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

double engineTime() {
  platform::Application* app = platform::Application::current();
  return app != nullptr ? app->loop().time() : 0.0;
}

int toInt(std::string_view text, const std::string& what) {
  int v = 0;
  if (!DataRowCells::ParseInt(text, v)) throw StoryDataError(what);
  return v;
}

// The first player-name tag of a text: "[playername" then anything but brackets, then "]".
std::optional<std::string> findNameTag(const std::string& text) {
  static constexpr std::string_view kOpen = "[playername";
  for (std::size_t at = text.find(kOpen); at != std::string::npos; at = text.find(kOpen, at + 1)) {
    for (std::size_t i = at + kOpen.size(); i < text.size(); ++i) {
      if (text[i] == ']') return text.substr(at, i - at + 1);
      if (text[i] == '[') break;
    }
  }
  return std::nullopt;
}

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

// Pooled events are move-only handles, which the patch hook cannot pass: no hook here.
#define QV_STORY_EVENT_CREATE(Name) \
  platform::Ref<Name> Name::Create() { return platform::ReferencePool::acquire<Name>(); }
QV_STORY_EVENT_CREATE(LoadChatDataSuccessEventArgs)
QV_STORY_EVENT_CREATE(LoadChatDataFailureEventArgs)
QV_STORY_EVENT_CREATE(LoadRoleDataSuccessEventArgs)
QV_STORY_EVENT_CREATE(LoadRoleDataFailureEventArgs)
QV_STORY_EVENT_CREATE(LoadRoleCostumeDataSuccessEventArgs)
QV_STORY_EVENT_CREATE(LoadRoleCostumeDataFailureEventArgs)
#undef QV_STORY_EVENT_CREATE

BookDataComponent::BookDataComponent() = default;
BookDataComponent::~BookDataComponent() = default;

void BookDataComponent::init() {
  QV_HOOK(this);
  StoryBackupManager::ClearRoleBackUp(false);
  ChatDataInit();
  m_StoryDataDic.clear();
  m_StoryDataLoadingDic.clear();
  _homeData.reset();
  InitTestChapterBook();
  if (platform::Application* app = platform::Application::current(); app != nullptr && app->hasSession()) {
    m_PauseListener = app->addPauseListener([this](bool paused) { m_OnApplicationPause.invoke(paused); });
  }
}

void BookDataComponent::shutdown() {
  QV_HOOK(this);
  m_OnApplicationQuit.invoke();
  if (platform::Application* app = platform::Application::current(); app != nullptr && m_PauseListener != 0) {
    app->removeListener(m_PauseListener);
  }
  m_PauseListener = 0;
  ClearAllChatData();
  ClearAllHomeData();
}

platform::DataTableComponent* BookDataComponent::Tables() const {
  QV_HOOK(this);
  return m_Tables != nullptr ? m_Tables : GameEntry::DataTable();
}

void BookDataComponent::Fail(const std::string& message) {
  QV_HOOK(this, message);
  m_LastError = message;
}

template <class T>
const platform::DataTable<T>* BookDataComponent::Table(const std::string& path) const {
  platform::DataTableComponent* tables = Tables();
  return tables != nullptr ? tables->getDataTable<T>(path) : nullptr;
}

template <class T>
bool BookDataComponent::LoadTable(const std::string& path, bool usePassword, const char* failureLog, bool* missing) {
  platform::DataTableComponent* tables = Tables();
  if (tables == nullptr) {
    Fail("no data-table store");
    return false;
  }
  if (tables->hasDataTable<T>(path)) return true;
  const auto bytes = LoadBytesWithPathAndPassword(path, usePassword);
  std::error_code ec;
  if (!bytes && !std::filesystem::exists(path, ec)) {
    if (missing != nullptr) *missing = true;
    return true;  // a missing file is the binding's to report
  }
  if (!bytes ||
      tables->createDataTable<T>(
          path, path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())) == nullptr) {
    platform::log::error(failureLog);
    Fail(std::string(failureLog) + ": " + path);
    return false;
  }
  return true;
}

// ---- opening -------------------------------------------------------------------------------

bool BookDataComponent::IsOldBookVersion(const std::string& version) {
  QV_HOOK(version);
  if (version.size() < 4 || version.compare(0, 2, "21") != 0) return false;
  const char a = version[2];
  const char b = version[3];
  if (a < '0' || a > '9' || b < '0' || b > '9') return false;
  return (a - '0') * 10 + (b - '0') <= 11;
}

bool BookDataComponent::LoadChatData(int storyId, const std::string& bookVersionInfo, const std::string& matVersionInfo,
                                     int chapterId, int chatId, int leadingRoleId, bool usePassword,
                                     bool isTextChatMode, RaiseType raiseType) {
  QV_HOOK(this, storyId, bookVersionInfo, matVersionInfo, chapterId, chatId, leadingRoleId, usePassword,
          isTextChatMode, raiseType);
  m_LastError.clear();
  chatAssetName = ChatUtility::GetChatDataTableName(chapterId);
  selectAssetName = ChatUtility::GetSelectDataTableName(chapterId);
  // A book without the text tables has the newer ones: the text chat table is tried first, and
  // its absence (known from the failed read, without a look of its own) picks the newer kind.
  chatAssetPath = ChatUtility::GetBookPersistentPath(storyId, chatAssetName, false);
  bool himl = false;
  if (!LoadTable<DRChat>(chatAssetPath, usePassword, "Failed to load the chat data list", &himl)) return false;
  if (himl) {
    chatAssetPath = ChatUtility::GetBookPersistentPath(storyId, chatAssetName, true);
    if (!LoadTable<DRChat>(chatAssetPath, usePassword, "Failed to load the chat data list")) return false;
  }
  selectAssetPath = ChatUtility::GetBookPersistentPath(storyId, selectAssetName, himl);
  bookRoleDataPath = ChatUtility::GetBookRoleTablePersistentPath(storyId, himl);
  bookCostumeDataPath = ChatUtility::GetBookCostumeTablePersistentPath(storyId, himl);

  if (!LoadTable<DRSelect>(selectAssetPath, usePassword, "Failed to load the select data list") ||
      !LoadTable<DRRole>(bookRoleDataPath, usePassword, "Failed to load the role data list") ||
      !LoadTable<DRRoleCostume>(bookCostumeDataPath, usePassword, "Failed to load the dress list")) {
    return false;
  }
  bookVersion = bookVersionInfo;
  chapterVersion = matVersionInfo;
  _raiseType = raiseType;
  m_IsTextChatMode = isTextChatMode;
  isOldBook = IsOldBookVersion(bookVersion);
  return SetCurrentChapters(storyId, chapterId, chatId, leadingRoleId);
}

std::optional<std::string> BookDataComponent::LoadStringWithPathAndPassword(const std::string& path, bool userPassword) {
  QV_HOOK(this, path, userPassword);
  const auto bytes = LoadBytesWithPathAndPassword(path, userPassword);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> BookDataComponent::LoadBytesWithPathAndPassword(const std::string& path,
                                                                                        bool userPassword) {
  QV_HOOK(this, path, userPassword);
  auto bytes = FileHelper::SafeReadAllBytes(path);
  if (!bytes) return std::nullopt;
  if (userPassword) {
    bytes = EncryptHelper::AesDecrypt(*bytes, EncryptHelper::GetStrongKey(), EncryptHelper::GetStrongIV());
    if (!bytes) return std::nullopt;
  }
  return bytes;
}

bool BookDataComponent::SetCurrentChapters(int storyId, int chapterId, int chatId, int leadingRoleId) {
  QV_HOOK(this, storyId, chapterId, chatId, leadingRoleId);
  const std::string chapter = std::to_string(chapterId);
  currentChatsData = Table<DRChat>(chatAssetPath);
  if (currentChatsData == nullptr) {
    platform::log::error("chat table failed to load!!!" + chapter);
    Fail("chat table failed to load");
    return false;
  }
  currentSelectsData = Table<DRSelect>(selectAssetPath);
  if (currentSelectsData == nullptr) {
    platform::log::error("select table failed to load!!!" + chapter);
    Fail("select table failed to load");
    return false;
  }
  currentRolesData = Table<DRRole>(bookRoleDataPath);
  if (currentRolesData == nullptr) {
    platform::log::error("role table failed to load!!!" + chapter);
    Fail("role table failed to load");
    return false;
  }
  currentCostumesData = Table<DRRoleCostume>(bookCostumeDataPath);
  if (currentCostumesData == nullptr) {
    platform::log::error("costume table failed to load!!!" + chapter);
    Fail("costume table failed to load");
    return false;
  }
  const int fallbackLead = storyId * 10000 + 1001;
  if (!currentRolesData->hasDataRow(leadingRoleId) && currentRolesData->hasDataRow(fallbackLead)) {
    leadingRoleId = fallbackLead;
  }
  storyBackupManager = StoryBackupManager::Get(storyId);
  preLoadDatasList.clear();
  prevSelectData = nullptr;
  roleCacheDic.clear();
  roleDataDic.clear();
  maxChatData = currentChatsData->maxIdDataRow();
  minChatData = currentChatsData->minIdDataRow();
  currentStoryId = storyId;
  currentChapterId = chapterId;
  currentLeadingRoleId = leadingRoleId;
  try {
    currentLeadingData = CreateRoleById(leadingRoleId);
    const int start = chatId >= 1 ? chatId : Constant::FirstChatId;
    currentChatData = GetChatData(GetChatById(start), nullptr);
    SetCurrentBundleCollection();
  } catch (const std::exception& e) {
    platform::log::error(std::string("The chapter could not be opened: ") + e.what());
    Fail(e.what());
    currentChatData.reset();
    return false;
  }
  return true;
}

void BookDataComponent::ClearCurrentChatData() {
  QV_HOOK(this);
  if (currentChapterId < 1) return;
  if (platform::DataTableComponent* tables = Tables()) {
    if (currentChatsData != nullptr && tables->hasDataTable<DRChat>(chatAssetPath)) tables->destroyDataTable<DRChat>(chatAssetPath);
    if (currentSelectsData != nullptr && tables->hasDataTable<DRSelect>(selectAssetPath)) {
      tables->destroyDataTable<DRSelect>(selectAssetPath);
    }
    if (currentRolesData != nullptr && tables->hasDataTable<DRRole>(bookRoleDataPath)) {
      tables->destroyDataTable<DRRole>(bookRoleDataPath);
    }
    if (currentCostumesData != nullptr && tables->hasDataTable<DRRoleCostume>(bookCostumeDataPath)) {
      tables->destroyDataTable<DRRoleCostume>(bookCostumeDataPath);
    }
  }
  currentChatsData = nullptr;
  currentSelectsData = nullptr;
  currentRolesData = nullptr;
  currentCostumesData = nullptr;
  storyBackupManager = nullptr;
  maxChatData = nullptr;
  minChatData = nullptr;
  currentChatData.reset();
  prevSelectData = nullptr;
  preLoadDatasList.clear();
  roleDataDic.clear();
  roleCacheDic.clear();
  currentLeadingData.reset();
  m_CurrentBundleCollection.reset();
  currentChapterId = -1;
  currentStoryId = -1;
}

void BookDataComponent::ClearAllChatData() {
  QV_HOOK(this);
  if (currentChapterId > 0) ClearCurrentChatData();
}

void BookDataComponent::ChatDataInit() {
  QV_HOOK(this);
  roleCacheDic.clear();
  roleDataDic.clear();
  cacheAssetPathList.clear();
}

void BookDataComponent::StartRead() {
  QV_HOOK(this);
  startTime = engineTime();
  if (startTime <= 0) startTime = 1e-9;  // reading has started even on the very first frame
}

void BookDataComponent::EndRead() {
  QV_HOOK(this);
  startTime = 0;
}

float BookDataComponent::TotalReadTime() const {
  QV_HOOK(this);
  return startTime > 0 ? static_cast<float>(std::max(0.0, engineTime() - startTime)) : 0.0F;
}

void BookDataComponent::SetBookStatisticsData(const std::string& bookName, const std::string& chapterId,
                                              const std::string& chapterName, float chapterPrice,
                                              const std::string& readType, const std::string& isLastChapter,
                                              bool newData) {
  QV_HOOK(this, bookName, chapterId, chapterName, chapterPrice, readType, isLastChapter, newData);
  if (!m_Statistics || newData) m_Statistics = ChapterStatisticsData();
  if (!bookName.empty()) m_Statistics->BookName = bookName;
  if (!chapterId.empty()) m_Statistics->ChapterId = chapterId;
  if (!chapterName.empty()) m_Statistics->ChapterName = chapterName;
  if (!readType.empty()) m_Statistics->ReadType = readType;
  if (!isLastChapter.empty()) m_Statistics->IsLastChapter = isLastChapter;
  if (chapterPrice != -1) m_Statistics->ChapterPrice = chapterPrice;
}

bool BookDataComponent::IsBlackLoginMode() const {
  QV_HOOK(this);
  BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  const BuildInfo* info = builtin != nullptr ? builtin->GetBuildInfo() : nullptr;
  return info != nullptr && info->IsBlackLogin;
}

bool BookDataComponent::CheckId(int chatId) {
  QV_HOOK(this, chatId);
  return GetChatById(chatId) != nullptr;
}

void BookDataComponent::InitTestChapterBook() {
  QV_HOOK(this);
  UpdateTestChapterBook();
}

void BookDataComponent::UpdateTestChapterBook() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  testChapterBooks = player != nullptr ? DebugSwitches::GetTestBooks(player->FrameworkSettings()) : std::vector<int>();
}

bool BookDataComponent::IsTestChapterBook() const {
  QV_HOOK(this);
  return std::find(testChapterBooks.begin(), testChapterBooks.end(), currentStoryId) != testChapterBooks.end();
}

int BookDataComponent::CurrentChatId() const {
  QV_HOOK(this);
  return currentChatData != nullptr && currentChatData->chat != nullptr ? currentChatData->chat->Id() : -1;
}

const std::array<std::string, 16>& BookDataComponent::AppearanceFileFolderData() const {
  QV_HOOK(this);
  return *appearanceFileFolderData;
}

// ---- the cursor ----------------------------------------------------------------------------

const DRChat* BookDataComponent::GetChatById(int chatId) const {
  QV_HOOK(this, chatId);
  const DRChat* row = currentChatsData != nullptr ? currentChatsData->getDataRow(chatId) : nullptr;
  if (row == nullptr) platform::log::error(CompositeFormat::Text("Dialogue does not exist!!  chatId：{0}", {chatId}));
  return row;
}

const DRChat* BookDataComponent::GetChatByJumpId(int jumpId) const {
  QV_HOOK(this, jumpId);
  const DRChat* row = currentChatsData != nullptr
                          ? currentChatsData->getDataRow([jumpId](const DRChat& r) { return r.SkipId == jumpId; })
                          : nullptr;
  if (row == nullptr) platform::log::error(CompositeFormat::Text("SkipId does not exist!! jumpId：{0}", {jumpId}));
  return row;
}

bool BookDataComponent::DealPreChioce(const DRChat* row) const {
  QV_HOOK(this, row);
  if (row == nullptr || row->PreChoices.empty()) return false;
  for (const auto item : split(row->PreChoices, Constant::ChatSplitPoundSignChar)) {
    const auto parts = split(item, Constant::ChatSplitChar);
    if (parts.size() != 2) continue;
    const int chapterId = toInt(parts[0], "PreChoices of chat " + std::to_string(row->Id()) + " is malformed");
    const int selectId = toInt(parts[1], "PreChoices of chat " + std::to_string(row->Id()) + " is malformed");
    if (storyBackupManager == nullptr || !storyBackupManager->CheckIsSelect(chapterId, selectId)) return true;
  }
  return false;
}

const DRChat* BookDataComponent::GetNextChat(const DRChat* currentChat, const DRSelect* prevSelect) {
  QV_HOOK(this, currentChat, prevSelect);
  const DRChat* next = nullptr;
  if (prevSelect != nullptr) {
    next = GetChatByJumpId(prevSelect->SkipChatId);
  } else if (currentChat != nullptr && currentChat->FollowingId > 0) {
    next = GetChatByJumpId(currentChat->FollowingId);
  } else if (currentChat != nullptr && maxChatData != nullptr && currentChat->Id() == maxChatData->Id()) {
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

ChatDataPtr BookDataComponent::GetNextChatData() {
  QV_HOOK(this);
  m_LastError.clear();
  if (currentChatsData == nullptr) {
    Fail("no chapter is open");
    return nullptr;
  }
  try {
    const DRChat* current = currentChatData != nullptr && currentChatData->chat != nullptr
                                ? currentChatsData->getDataRow(currentChatData->chat->Id())
                                : nullptr;
    const DRChat* nextRow = GetNextChat(current, prevSelectData);
    ChatDataPtr next = GetChatData(nextRow, current);
    if (m_IsTextChatMode) {
      std::size_t guard = currentChatsData != nullptr ? currentChatsData->count() + 1 : 1;
      while (!next->IsNull && nextRow != nullptr && nextRow->TextType == 4 && guard-- > 0) {
        nextRow = GetNextChat(nextRow, nullptr);
        next = GetChatData(nextRow, current);
      }
      if (guard == static_cast<std::size_t>(-1)) {
        platform::log::error("The display steps after chat " + std::to_string(current != nullptr ? current->Id() : 0) +
                             " loop without end; the chapter ends there.");
        next = EndMarker();
      }
    }
    prevSelectData = nullptr;
    return next;
  } catch (const std::exception& e) {
    platform::log::error(std::string("The next reading step could not be built: ") + e.what());
    Fail(e.what());
    return nullptr;
  }
}

bool BookDataComponent::MoveNextChatData() {
  QV_HOOK(this);
  ChatDataPtr next = GetNextChatData();
  if (next == nullptr) return false;
  currentChatData = std::move(next);
  return true;
}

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

float BookDataComponent::GetCurrentProgess(const DRChat* row) const {
  QV_HOOK(this, row);
  if (row == nullptr || maxChatData == nullptr || minChatData == nullptr) return 1.0F;
  const int span = maxChatData->Id() - minChatData->Id();
  if (span <= 0) return 1.0F;  // a one-row chapter is complete at its only row
  return static_cast<float>(static_cast<double>(row->Id() - minChatData->Id()) / static_cast<double>(span));
}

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
  if (lastChat != nullptr) {
    step->ChangeBg = NeedTrans(lastChat->TextType) || NeedTrans(row.TextType) ||
                     (!m_IsTextChatMode && lastChat->SiteBgId != row.SiteBgId);
  }
  if (!row.DisplayId.empty()) {
    step->OtherRolesData = std::make_shared<OtherRoleData>();
    const auto items = split(row.DisplayId, '#');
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
      step->OtherRolesData->Roles.push_back(role);
      step->OtherRolesData->RoleCostumes.push_back(costume);
    }
  }
  step->Progress = GetCurrentProgess(currentChat);
  step->chat = TableRow(currentChat);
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
  if (currentLeadingData != nullptr) return currentLeadingData->Name();
  const DRRole* row = GetRoleDataById(currentLeadingRoleId);
  return row != nullptr ? row->Name : std::string();
}

bool BookDataComponent::DealTextName(std::string& text, int chatId) {
  QV_HOOK(this, text, chatId);
  if (!findNameTag(text)) return false;
  std::string changed = text;
  for (int round = 0; round < 10; ++round) {
    const auto found = findNameTag(changed);
    if (!found) break;
    const std::string whole = *found;
    std::string name;
    if (whole == "[playername]") {
      name = LeadingRoleName();
    } else {
      const std::string idText = whole.substr(11, whole.size() - 12);
      int roleId = 0;
      if (!DataRowCells::ParseInt(idText, roleId)) {
        platform::log::error(
            "The role name configured in the dialog is not in the right format or the role ID is not correct  id：" +
            idText);
        throw StoryDataError("malformed name tag " + whole);
      }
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
    changed = DealTextName(text, -1);
  } catch (const std::exception&) {
    platform::log::error("The configured role name in the option does not exist!!!!");
    throw;
  }
  if (!changed) return;
  std::shared_ptr<DRSelect> copy = option->Clone();
  copy->Text = std::move(text);
  option = std::move(copy);
}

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
