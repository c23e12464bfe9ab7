// The story data of the reader, reached as GameEntry::BookData(): the one open chapter with its
// four story tables, the reading cursor over it, the roles and costumes of the open book, the
// chapter's asset map, the book catalogue and the home data, and the planning of chapter
// packages.
//
//   BookDataComponent* book = GameEntry::BookData();
//   if (!book->LoadChatData(12, "3", "ver", 12001, 0, 1001, true, false, RaiseType::None)) ...;
//   while (!book->GetCurrentChatData()->IsNull) {
//     show(*book->GetCurrentChatData());
//     if (!book->MoveNextChatData()) break;   // malformed story data: LastError() says why
//   }
//
// Story data errors never throw out of the component: a failed open or move answers false and
// keeps its reason in LastError(), after the log lines the story tables' messages name.
#pragma once

#include "assets/DownloadResourcesComponent.h"
#include "story/BookData.h"
#include "story/BundleCollection.h"
#include "story/ChatData.h"
#include "story/ChatUtility.h"
#include "story/RoleInfo.h"
#include "story/StoryBackupManager.h"
#include "story/StoryRows.h"

#include "platform/framework/Component.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/Event.h"
#include "platform/framework/ReferencePool.h"
#include "platform/core/Signal.h"

#include "proto/MessageContract.h"
#include "book.pb.h"
#include "buy_book_purchase.pb.h"
#include "loading_profile.pb.h"
#include "structure.pb.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

enum class RaiseType { None = 0, Raising = 1, Raised = 2 };

// The six load-result events of the story tables (raised by nothing; the preload procedure
// listens to the role and costume ones).
#define QV_STORY_EVENT(Name)                                                        \
  class Name : public platform::GameEventArgs {                                     \
   public:                                                                          \
    static constexpr int EventId = platform::eventIdOf("Quorvel." #Name);          \
    int id() const override { return EventId; }                                    \
    void Clear() override {}                                                        \
    static platform::Ref<Name> Create();                                            \
  }
QV_STORY_EVENT(LoadChatDataSuccessEventArgs);
QV_STORY_EVENT(LoadChatDataFailureEventArgs);
QV_STORY_EVENT(LoadRoleDataSuccessEventArgs);
QV_STORY_EVENT(LoadRoleDataFailureEventArgs);
QV_STORY_EVENT(LoadRoleCostumeDataSuccessEventArgs);
QV_STORY_EVENT(LoadRoleCostumeDataFailureEventArgs);
#undef QV_STORY_EVENT

// A bookstore answer has been handled.
class LoadHomeDataEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("Quorvel.LoadHomeDataEventArgs");
  int id() const override { return EventId; }
  void Clear() override;
  static platform::Ref<LoadHomeDataEventArgs> Create(bool success, const std::string& message);
  bool IsSuccess = false;
  std::string Message;
};

class BookDataComponent : public platform::Component {
 public:
  enum class MatSizeType { small = 0, big = 1, increment = 2 };

  struct ChapterStatisticsData {
    std::string BookName;
    std::string ChapterId;
    std::string ChapterName;
    float ChapterPrice = 0;
    std::string ReadType;
    std::string IsLastChapter;
  };

  using BundleCollection = Quorvel::BundleCollection;

  BookDataComponent();
  ~BookDataComponent() override;

  void init() override;
  void shutdown() override;

  // The data-table store the story tables go into (default: GameEntry::DataTable()).
  void SetDataTableComponent(platform::DataTableComponent* tables) { m_Tables = tables; }
  platform::DataTableComponent* Tables() const;

  // ---- opening a chapter ----
  bool LoadChatData(int storyId, const std::string& bookVersionInfo, const std::string& matVersionInfo, int chapterId,
                    int chatId, int leadingRoleId, bool usePassword, bool isTextChatMode, RaiseType raiseType);
  std::optional<std::string> LoadStringWithPathAndPassword(const std::string& path, bool userPassword);
  // The same bytes without the copy into a text.
  std::optional<std::vector<std::uint8_t>> LoadBytesWithPathAndPassword(const std::string& path, bool userPassword);
  bool SetCurrentChapters(int storyId, int chapterId, int chatId, int leadingRoleId);
  void ClearCurrentChatData();
  void ClearAllChatData();
  void ChatDataInit();
  void StartRead();
  void EndRead();
  float TotalReadTime() const;
  void SetBookStatisticsData(const std::string& bookName, const std::string& chapterId, const std::string& chapterName,
                             float chapterPrice, const std::string& readType, const std::string& isLastChapter,
                             bool newData);
  const std::optional<ChapterStatisticsData>& CurrentChapterStatisticsData() const { return m_Statistics; }
  // What the chapter entry learnt of the book being entered, read at the chapter's end: whether
  // the book is finished (1) and how many chapters it has.
  int BookUpdateStatus = 0;
  int ChapterTotalNum = 0;
  bool IsBlackLoginMode() const;
  bool CheckId(int chatId);
  void InitTestChapterBook();
  void UpdateTestChapterBook();
  bool IsTestChapterBook() const;
  static bool IsOldBookVersion(const std::string& bookVersion);

  int CurrentStoryId() const { return currentStoryId; }
  const std::string& CurrentStoryName() const { return currentStoryName; }
  void SetCurrentStoryName(const std::string& name) { currentStoryName = name; }
  int CurrentChapterId() const { return currentChapterId; }
  int CurrentChatId() const;
  int CurrentLeadingRoleId() const { return currentLeadingRoleId; }
  const std::string& BookVersion() const { return bookVersion; }
  const std::string& ChapterVersion() const { return chapterVersion; }
  RaiseType GetRaiseType() const { return _raiseType; }
  bool IsTextChatMode() const { return m_IsTextChatMode; }
  bool VipDiscount = false;
  bool ChrrentBookIsOld() const { return isOldBook; }
  const std::array<std::string, 16>& AppearanceFileFolderData() const;
  bool IsChapterOpen() const { return currentChapterId > 0 && currentChatData != nullptr; }
  const std::string& LastError() const { return m_LastError; }
  RoleInfoPtr CurrentLeadingData() const { return currentLeadingData; }
  const DRChat* MaxChatData() const { return maxChatData; }
  const DRChat* MinChatData() const { return minChatData; }
  StoryBackupManager* GetStoryBackupManager() const { return storyBackupManager; }
  bool TestChat = false;

  // ---- QA tools (debuggable builds; defined in debug/) ----
  // A stand-alone reader of one chapter's four story tables that lists the assets it needs.
  class ResourceChecker;
#if QUORVEL_DEBUG_TOOLS
  // Test-chat mode: every row of the open chapter in table order, animations cut to zero.
  void InitTestChat();
  void EndTestChat();
  const DRChat* TestGetNextChat();
  ChatDataPtr TestGetNextChatData();
  void ShowTestChat() {}
  void PrintChatNode() {}
  // The graph walk over a chapter's rows from its first one ("duplicate chat node" for a row
  // reached twice); its record is ChatIdsWalked().
  struct ChatLinkNode {
    const DRChat* CurrentChat = nullptr;
    std::vector<ChatLinkNode*> NextChats;
  };
  void GetChapterChat(int bookId, int chapterId);
  bool CalNextChat(ChatLinkNode* node, ChatLinkNode* parent);
  const std::vector<int>& ChatIdsWalked() const { return chatIds; }
  int curChatIndex = 0;

 private:
  std::string testChatAssetName, testSelectAssetName, testChatAssetPath, testSelectAssetPath;
  const platform::DataTable<DRChat>* testChatsData = nullptr;
  const platform::DataTable<DRSelect>* testSelectsData = nullptr;
  std::vector<std::unique_ptr<ChatLinkNode>> m_ChatNodes;  // the walk's nodes, owned here
  ChatLinkNode* firstChatLinkNode = nullptr;
  std::string preChoices;
  ChatLinkNode* preChoicesNode = nullptr;
  std::vector<int> chatIds;

 public:
#endif

  // ---- the reading cursor ----
  const DRChat* GetNextChat(const DRChat* currentChat, const DRSelect* prevSelect);
  ChatDataPtr GetNextChatData();
  bool MoveNextChatData();
  ChatDataPtr GetCurrentChatData() const { return currentChatData; }
  int TryGetNextChatId();
  void JumpChat(int chatId);
  const DRChat* GetChatById(int chatId) const;
  const DRChat* GetChatByJumpId(int jumpId) const;
  bool DealPreChioce(const DRChat* row) const;
  ChatDataPtr GetChatData(const DRChat* currentChat, const DRChat* lastChat);
  static bool NeedTrans(int type);
  float GetCurrentProgess(const DRChat* row) const;
  bool DealTextName(std::string& text, int chatId);
  void DealChatTextRoleName(std::shared_ptr<const DRChat>& row);
  void DealSelectTextName(std::shared_ptr<const DRSelect>& option);
  void DealSearchSelectId(const DRChat& row, RoleInfoPtr& role);
  const DRSelect* PrevSelectData() const { return prevSelectData; }

  // ---- choices ----
  void DealSelectsData(const DRChat& row, std::shared_ptr<std::vector<std::shared_ptr<const DRSelect>>>& selects,
                       std::shared_ptr<std::map<int, const DRRoleCostume*>>& roleCostumes);
  std::vector<const DRSelect*> GetSelectsById(int groupId) const;
  const DRSelect* GetSelectById(int selectId) const;
  bool IsSelectPurchased(int chapterId, int selectId) const;
  // Buys or takes an option of the open chapter; answers (isSuccess, isPurchase) once.
  using PurchaseResult = std::function<void(bool isSuccess, bool isPurchase)>;
  void PurchaseSelect(int selectId, PurchaseResult resultAction);
  void OnPurchaseSelectResponse(bool success, const std::shared_ptr<Proto::SCSelectBuy>& answer, const std::string& error,
                                int chapterId, int selectId, bool alreadyBought);
  void SetBookPurchaseSelectData(const std::vector<Proto::PurchaseSelect>& list);
  bool IsRaisedThisBook() const;

  // ---- roles and costumes ----
  const DRRole* GetRoleDataById(int roleId) const;
  const DRRole* GetRoleById(int roleId, int chatId);
  const DRRoleCostume* GetRoleCostumeDataById(int costumeId) const;
  RoleInfoPtr CreateRoleById(int roleId);
  bool DealInheritRole(RoleInfoPtr& role);
  RoleInfoPtr GetChatRoleData(const DRChat& row);
  void ResetRoleDataByCostume(const DRRoleCostume* costume, RoleInfoPtr& role);
  void DealRoleCostumeByItemId(int costumeId, RoleInfoPtr& role);
  void OnDoSelect(int selectId);
  void UpdateRoleBodyDataByCostume(const DRRoleCostume& costume);
  void UpdateRoleDataByCostume(const DRRoleCostume& costume);
  void ResetRoleDataById(int roleId);
  void OnInheirRoleChangedById(int roleId);
  void OnDoSetName(int roleId, const std::string& name);
  void UpdateRoleName(int roleId, const std::string& name);
  // The player's name for the lead, else the lead's row name.
  std::string LeadingRoleName();

  // ---- asset map and story paths ----
  void SetCurrentBundleCollection();
  const BundleCollection* CurrentBundleCollection() const { return m_CurrentBundleCollection.get(); }
  std::string GetBundleRealPath(int bookId, const std::string& assetName, const std::string& rolePartFolderName,
                                int roleId, int bodyIndex, int inheirRoleId, bool onlyBundle);
  std::string GetRoleBundleRealPath(int bookId, int roleId, const std::string& rolePartFolderName,
                                    const std::string& assetName, int bodyIndex, int inheirRoleId);
  std::string GetNomalBundleRealPath(int bookId, const std::string& assetName, bool onlyBundle);
  std::vector<std::string> GetAllAssetPathByChatData(const std::vector<ChatDataPtr>& steps);
  void CacheAndPreLoadPath(const std::string& path);
  void PreLoadData(const std::function<void()>& callback);
  void PreLoadAssets(const std::vector<std::string>& paths, const std::function<void()>& callback);

  // ---- catalogue and home data ----
  using BookDataCallback = std::function<void(const BookData&)>;
  const BookData* GetBookDataById(int bookId, BookDataCallback callback = {});
  void GetSingleBookData(int bookId, BookDataCallback callback = {});
  void OnResponse(bool success, const std::shared_ptr<Proto::SCBookInfo>& answer, const std::string& error);
  void AddOrUpdateBookData(int bookId, const std::string& title, const std::string& category, const std::string& tag,
                           int updateStatus, int chapterTotalNum, const std::string& coverRecommend,
                           const std::string& coverRecommendMd5, const std::string& cover, const std::string& coverMd5,
                           const std::string& coverChapterDetails, const std::string& coverChapterDetailsMd5,
                           const std::string& coverLoading, const std::string& coverLoadingMd5,
                           const std::string& bookDesc, int progress, const std::string& coverReset,
                           const std::string& coverResetMd5, const std::string& coverMessage,
                           const std::string& coverMessageMd5, const std::string& talkUpdateTime, int editorsRecommend,
                           int hqMusic, int bookType, const std::string& coverComment,
                           const std::string& coverCommentMd5, const std::string& updateInfo, int minimumAge,
                           int readerCount);
  // The readers of book records, see-all pages and category books: each merges what it carries.
  void MergeBookInfo(const Proto::DestBookInfo& book);
  void MergeMatList(const Proto::DestMatList& mat);
  void MergeMoreBook(const Proto::DestMoreBook& book);
  void MergeCategoryBook(const Proto::CategoryBook& book);
  void SetBookProgress(const Proto::DestModular& modular);
  void LoadHomeData(std::function<void(bool, const std::string&)> callback);
  void OnHomeDataResponse(bool success, const std::shared_ptr<Proto::SCBookStore>& answer, const std::string& error);
  const Proto::DestModular* GetHomeList(Proto::DestRecPos pos) const;
  const Proto::DestMatList* GetHomeMate(int bookId) const;
  int GetRecentBookId() const;
  void UpdateMyBookList(int bookId);
  void ClearAllHomeData();
  void DownloadAndUpdateMyBook();
  void GetGotoReadDesc(int bookId);
  // Whether a book point answer leads to a prefetch of its chapter.
  static bool ShouldPrefetchFromPoint(bool success, const Proto::SCBookPoint* point);
  // Single-book mode: the device setting under this key (the debug switch's own key).
  static std::string_view firstBookModeKey();
  bool IsSingleBookMode() const;
  void ChangeSingleBookMode();
  const std::map<int, BookData>& Catalog() const { return m_StoryDataDic; }
  const std::shared_ptr<Proto::SCBookStore>& HomeData() const { return _homeData; }
  platform::Signal<bool>& onApplicationPause() { return m_OnApplicationPause; }
  platform::Signal<>& onApplicationQuit() { return m_OnApplicationQuit; }

  // ---- chapter package planning ----
  void GetChapterData(int bookId, int chapterId, int chatId);
  void OnChapterGameDataResponse(bool success, const std::shared_ptr<Proto::SCMaterialChapter>& answer,
                                 const std::string& message, int bookId, int chapterId, int chatId);
  void DealDownloadItems(const Proto::SCMaterialChapter& answer, int bookId, int chapterId, int chatId);
  void CheckDownloadBigOrSmall(const Proto::SCMaterialChapter& answer, int bookId, int chapterId, int chatId,
                               std::function<void(bool, MatSizeType)> callback);
  int AddDownloadData(MatSizeType sizeType, const Proto::SCMaterialChapter& answer, int bookId, int chapterId,
                      platform::UserData userData);
  void CheckAndDownLoadFirstChapterResource(const Proto::SCMaterialChapter& answer, int bookId, int chapterId);
  bool CheckFullResourceDownloadSuccess() const;
  void ReDownloadFullResource(std::function<void(bool)> callback);
  static std::string_view MatSizeTypeName(MatSizeType type);
  // The queue the packages go to (default: the registered download component).
  void SetDownloadQueue(DownloadResourcesComponent* queue) { m_Queue = queue; }
  // Whether the network can be reached (default: yes).
  void SetReachability(std::function<bool()> reachable) { m_Reachable = std::move(reachable); }

 private:
  template <class T>
  bool LoadTable(const std::string& path, bool usePassword, const char* failureLog, bool* missing = nullptr);
  template <class T>
  const platform::DataTable<T>* Table(const std::string& path) const;
  ChatDataPtr EndMarker() const;
  std::shared_ptr<const DRChat> TableRow(const DRChat* row) const;
  void ReplayChoices(RoleInfo& role);
  void Fail(const std::string& message);
  void OnGetUrl(bool success, const std::shared_ptr<Proto::SCMaterialChapter>& answer);

  platform::DataTableComponent* m_Tables = nullptr;
  DownloadResourcesComponent* m_Queue = nullptr;
  std::function<bool()> m_Reachable;
  std::string m_LastError;

  int currentStoryId = -1;
  std::string currentStoryName;
  int currentChapterId = -1;
  int currentLeadingRoleId = 0;
  const platform::DataTable<DRChat>* currentChatsData = nullptr;
  const platform::DataTable<DRSelect>* currentSelectsData = nullptr;
  const platform::DataTable<DRRole>* currentRolesData = nullptr;
  const platform::DataTable<DRRoleCostume>* currentCostumesData = nullptr;
  std::string chatAssetName, selectAssetName;
  std::string chatAssetPath, selectAssetPath, bookRoleDataPath, bookCostumeDataPath;
  const DRChat* maxChatData = nullptr;
  const DRChat* minChatData = nullptr;
  ChatDataPtr currentChatData;
  RoleInfoPtr currentLeadingData;
  const DRSelect* prevSelectData = nullptr;
  StoryBackupManager* storyBackupManager = nullptr;
  std::map<int, const DRRole*> roleCacheDic;
  std::map<int, RoleInfoPtr> roleDataDic;
  std::vector<int> needResetRoleIds;
  std::vector<int> m_BuildingRoles;  // roles being built, to break inheritance cycles
  std::string bookVersion, chapterVersion;
  RaiseType _raiseType = RaiseType::None;
  bool m_IsTextChatMode = false;
  bool isOldBook = false;
  std::vector<Proto::PurchaseSelect> selectPurchaseData;
  PurchaseResult resultAction;
  std::unique_ptr<BundleCollection> m_CurrentBundleCollection;
  std::vector<ChatDataPtr> preLoadDatasList;
  std::vector<std::string> cacheAssetPathList;
  // Files of the last preload, and how many of them are in place (nothing loads ahead: all).
  int currentPreLoadPngNum = 0;
  int totalPreLoadPngNum = 0;
  // The body-part asset folder names in body-part order (the roles' list).
  const std::array<std::string, 16>* appearanceFileFolderData = &RoleInfo::AppearanceFileFolderData();
  double startTime = 0;
  std::optional<ChapterStatisticsData> m_Statistics;
  std::vector<int> testChapterBooks;

  std::map<int, BookData> m_StoryDataDic;
  std::map<int, std::vector<BookDataCallback>> m_StoryDataLoadingDic;
  std::shared_ptr<Proto::SCBookStore> _homeData;
  std::function<void(bool, const std::string&)> onLoadHomeCallback;
  platform::Signal<bool> m_OnApplicationPause;
  platform::Signal<> m_OnApplicationQuit;
  int m_PauseListener = 0;
  std::function<void(bool)> requestMatDataCallback;
};

}  // namespace Quorvel
