#include "story/BookDataComponent.h"
#include "story/DebugSwitches.h"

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

#include <filesystem>
#include <stdexcept>

namespace Quorvel {
namespace {

double engineTime() {
  platform::Application* app = platform::Application::current();
  return app != nullptr ? app->loop().time() : 0.0;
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

}  // namespace Quorvel
