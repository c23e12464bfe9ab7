/*
 * Runs start-up steps that fetch or confirm what the application needs before it goes on. An item
 * usually sends its requests from OnStart and ends with Success or Error in an answer handler, or
 * at once when the step does not apply. Request ids below zero mean that no answer will come, so
 * the sender must finish the item itself. Callbacks hold a bare this pointer: the store item
 * removes its requests on destruction, while the others test a weak copy of m_Alive. The store and
 * table-index items meet in PurchaseComponent, where one leaves the lists and the other looks for
 * them.
 */
#include "startup/AppConfigDataItems.h"

#include "helpers/FileHelper.h"
#include "net/AchievementsWebRequests.h"
#include "net/GoodsWebRequests.h"
#include "net/MyWebRequestComponent.h"
#include "net/TaskWebRequests.h"
#include "net/WebRequestBase.h"
#include "player/BagComponent.h"
#include "player/PlayerComponent.h"
#include "player/PlayerServices.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "story/StartupServices.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/patch/PatchHook.h"

#include <filesystem>
#include <utility>

namespace Quorvel {
namespace {

// "<persistent data path>/Tables/<name>".
std::string tableIndexPersistentPath(std::string_view name) {
  QV_HOOK(name);
  platform::Application* app = GameEntry::Base();
  // The platform path stands in when there is no application object, so the cache files still have
  // a location.
  const std::filesystem::path root = app != nullptr ? app->dataPath() : platform::paths::persistentDataPath();
  return (root / Constant::TableIndexSaveFolderName / std::string(name)).string();
}

}  // namespace

bool IsBlackLoginMode() {
  QV_HOOK();
  return PlayerServices::Current().IsBlackLoginMode();
}

// ---- 1: store lists --------------------------------------------------------------------------

AppConfig_GetStoreDataItem::~AppConfig_GetStoreDataItem() { CancelRequests(); }

void AppConfig_GetStoreDataItem::OnStart() {
  QV_HOOK(this);
  RequestData();
}

void AppConfig_GetStoreDataItem::OnRetry() {
  QV_HOOK(this);
  RequestData();
}

// A list that has arrived survives a later failure. If the products came but the gift packs
// failed, a retry finds m_StoreProductList set and sends only the gift-pack request.
void AppConfig_GetStoreDataItem::RequestData() {
  QV_HOOK(this);
  if (IsBlackLoginMode()) {
    Success();
    return;
  }
  // Only the lists still missing are asked for; the two run side by side.
  const bool needProducts = m_StoreProductList == nullptr;
  const bool needPackages = m_StoreGiftPackList == nullptr;
  if (needProducts) {
    auto* request = WebRequestHelper::Create<GetStoreListWebRequest>();
    // The mark -2 covers an answer that arrives inside Request. The handler then sets the field to
    // -1, and the test after the call leaves it alone. If Request returns 7 and the field is still
    // -2, the answer is pending and 7 is kept for CancelRequests. Storing the id without the test
    // would keep the id of a finished request.
    m_GetStoreListId = -2;  // sending
    const int id = request->Request(
        [this](bool success, const std::shared_ptr<Proto::SCProductListResponse>& answer, const std::string&) {
          OnStoreListAnswer(success, answer.get());
        });
    // -1: nothing was sent and no answer follows; the answer handler has not run then.
    if (id < 0) {
      m_GetStoreListId = -1;
      OnStoreListAnswer(false, nullptr);
      // The handler has already reported Error, so the gift-pack request is not started.
      return;
    }
    if (m_GetStoreListId == -2) m_GetStoreListId = id;
  }
  if (needPackages) {
    auto* request = WebRequestHelper::Create<GetGiftPackListWebRequest>();
    m_GetStoreGiftListId = -2;
    const int id = request->Request(
        [this](bool success, const std::shared_ptr<Proto::SCPackageListResponse>& answer, const std::string&) {
          OnGiftPackListAnswer(success, answer.get());
        });
    if (id < 0) {
      m_GetStoreGiftListId = -1;
      // Going through the handler also removes the product request if that one is still pending.
      OnGiftPackListAnswer(false, nullptr);
      return;
    }
    if (m_GetStoreGiftListId == -2) m_GetStoreGiftListId = id;
  }
  // Completes a call that found both lists already present and therefore sent nothing. While a
  // list is missing, CheckComplete simply returns.
  CheckComplete();
}

void AppConfig_GetStoreDataItem::CancelRequests() {
  QV_HOOK(this);
  MyWebRequestComponent* transport = GameEntry::MyWebRequest();
  for (int* id : {&m_GetStoreListId, &m_GetStoreGiftListId}) {
    // Both -1 and the sending mark -2 fail this test, so only real ids reach Remove. Resetting the
    // field afterwards lets the failure handlers and the destructor call this repeatedly without
    // removing an id twice.
    if (*id >= 0 && transport != nullptr) transport->Remove(*id);
    *id = -1;
  }
}

void AppConfig_GetStoreDataItem::OnStoreListAnswer(bool success, const Proto::SCProductListResponse* answer) {
  QV_HOOK(this, success, answer);
  // Cleared first, so that CancelRequests below leaves the request that has just answered alone
  // and removes only the other one.
  m_GetStoreListId = -1;
  if (!success || answer == nullptr || !resultOk(*answer)) {
    CancelRequests();
    Error();
    return;
  }
  // The entries are copied because the answer is only borrowed for this call. An empty answer
  // still gives a non-null list, which counts as arrived; null alone means missing.
  m_StoreProductList = std::make_shared<ProductList>(answer->list().begin(), answer->list().end());
  CheckComplete();
}

void AppConfig_GetStoreDataItem::OnGiftPackListAnswer(bool success, const Proto::SCPackageListResponse* answer) {
  QV_HOOK(this, success, answer);
  m_GetStoreGiftListId = -1;
  if (!success || answer == nullptr || !resultOk(*answer)) {
    CancelRequests();
    Error();
    return;
  }
  m_StoreGiftPackList = std::make_shared<GiftPackList>(answer->list().begin(), answer->list().end());
  CheckComplete();
}

void AppConfig_GetStoreDataItem::CheckComplete() {
  QV_HOOK(this);
  if (m_StoreProductList == nullptr || m_StoreGiftPackList == nullptr) return;
  // Answers delivered inside Request can complete the item before RequestData makes its closing
  // call. Without this test the lists would be handed over and the prices requested a second time.
  if (LoadStatus == LoadStatusEnum::Success) return;
  if (PurchaseComponent* purchase = GameEntry::Purchase()) {
    // The lists must be handed over before Success is reported, since the table-index item looks
    // for them in PurchaseComponent before it starts.
    purchase->SetStoreData(m_StoreProductList, m_StoreGiftPackList);
    // The prices as the platform store writes them for this player; they arrive on their own.
    purchase->RequestLocalizedPrices();
  }
  Success();
}

// ---- 2: bag ----------------------------------------------------------------------------------

void AppConfig_InitBagDataItem::OnStart() {
  QV_HOOK(this);
  // Either mode skips the reload, yet the item still succeeds.
  if (!IsBlackLoginMode() && !StartupServices::Current().IsSingleBookMode()) {
    if (BagComponent* bag = GameEntry::Bag()) bag->InitBagList(nullptr, false);
  }
  Success();
}

void AppConfig_InitBagDataItem::OnRetry() {
  QV_HOOK(this);
  OnStart();
}

// ---- 3: home data ----------------------------------------------------------------------------

void AppConfig_RequestHomeDataItem::OnStart() {
  QV_HOOK(this);
  // The mode is tested only at the start. A start in this mode ends in Success and leaves nothing
  // to retry, so OnRetry goes straight to the request.
  if (StartupServices::Current().IsSingleBookMode()) {
    Success();
    return;
  }
  Request();
}

void AppConfig_RequestHomeDataItem::OnRetry() {
  QV_HOOK(this);
  Request();
}

// Pending callbacks test expired(), so what turns them off is the release of m_Alive together with
// this object, not the value written here. Keeping another shared_ptr to the flag elsewhere would
// make them run on a destroyed item.
AppConfig_RequestHomeDataItem::~AppConfig_RequestHomeDataItem() { *m_Alive = false; }

void AppConfig_RequestHomeDataItem::Request() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  // The callback does not own the item, so the alive test has to come before any use of a member.
  // The same rule holds for the other callbacks that carry a weak copy.
  StartupServices::Current().LoadHomeData([this, alive](bool success, const std::string&) {
    if (alive.expired()) return;
    if (success) {
      Success();
    } else {
      Error();
    }
  });
}

// ---- 4: table index --------------------------------------------------------------------------

AppConfig_TableIndexDataItem::AppConfig_TableIndexDataItem()
    : m_ActivityListWebRequest(std::make_unique<GetActivityListWebRequest>()) {}

AppConfig_TableIndexDataItem::~AppConfig_TableIndexDataItem() { *m_Alive = false; }

std::string AppConfig_TableIndexDataItem::ListFilePath() {
  QV_HOOK();
  return tableIndexPersistentPath(m_ActiveRequestKey);
}

std::string AppConfig_TableIndexDataItem::Md5FilePath() {
  QV_HOOK();
  // The tag lies beside the list: "activity_map_url" holds the list's bytes and
  // "activity_map_url_MD5" the text that is compared with the server's value.
  return tableIndexPersistentPath(std::string(m_ActiveRequestKey) + "_MD5");
}

bool AppConfig_TableIndexDataItem::OnCheckCanStart() {
  QV_HOOK(this);
  // The password build's store item fetches no lists, so waiting for them would never end.
  if (IsBlackLoginMode()) return true;
  PurchaseComponent* purchase = GameEntry::Purchase();
  // The pointers are tested, not the contents, so an empty store list does not hold this item
  // back.
  return purchase != nullptr && purchase->StoreProductList() != nullptr && purchase->StoreGiftPackList() != nullptr;
}

void AppConfig_TableIndexDataItem::OnStart() {
  QV_HOOK(this);
  // A fresh start forgets the stored index, while OnRetry keeps it. After a failed activity list
  // or progress request, a retry therefore replays the stored answer and does not ask for the
  // index again.
  m_SCBackendIndexResponseData.reset();
  RequestTableIndexData();
}

void AppConfig_TableIndexDataItem::OnRetry() {
  QV_HOOK(this);
  RequestTableIndexData();
}

void AppConfig_TableIndexDataItem::RequestTableIndexData() {
  QV_HOOK(this);
  if (m_SCBackendIndexResponseData != nullptr) {
    OnTableIndexAnswer(true, m_SCBackendIndexResponseData);
    return;
  }
  auto* request = WebRequestHelper::Create<GetTableIndexWebRequest>();
  std::weak_ptr<bool> alive = m_Alive;
  const int id = request->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCBackendIndexResponse>& answer, const std::string&) {
        if (alive.expired()) return;
        OnTableIndexAnswer(success, answer);
      });
  if (id < 0) Error();
}

void AppConfig_TableIndexDataItem::OnTableIndexAnswer(bool success,
                                                      const std::shared_ptr<Proto::SCBackendIndexResponse>& answer) {
  QV_HOOK(this, success, answer);
  if (!success || answer == nullptr || !resultOk(*answer)) {
    Error();
    return;
  }
  // Stored only after the checks above, so a failed index answer leaves nothing to replay and the
  // retry sends the request again.
  m_SCBackendIndexResponseData = answer;
  HandleIndex(*answer);
}

void AppConfig_TableIndexDataItem::HandleIndex(const Proto::SCBackendIndexResponse& index) {
  QV_HOOK(this, index);
  // Only the entry named by m_ActiveRequestKey is acted on. Its first sighting writes false into
  // m_NeedCheckDic, which keeps CheckComplete waiting while the list and the progress are on their
  // way. A value already true ends the loop, so finished work is not repeated.
  for (const Proto::BackendInfo& file : index.files()) {
    if (file.file_name() != m_ActiveRequestKey) continue;
    auto found = m_NeedCheckDic.find(file.file_name());
    if (found != m_NeedCheckDic.end() && found->second) break;
    if (found == m_NeedCheckDic.end()) m_NeedCheckDic[file.file_name()] = false;
    m_ActiveRequestMd5 = file.file_md5();
    if (!TryUseCache()) RequestActivityList();
  }
  // When the index does not name the key and nothing was noted before, the map is empty and the
  // item succeeds here.
  CheckComplete();
}

bool AppConfig_TableIndexDataItem::TryUseCache() {
  QV_HOOK(this);
  const std::string md5File = Md5FilePath();
  const std::string listFile = ListFilePath();
  if (!std::filesystem::exists(md5File) || !std::filesystem::exists(listFile)) return false;
  const std::optional<std::string> tag = FileHelper::SafeReadAllText(md5File);
  // The comparison is exact. With a server value of "abc", a stored "abc" goes on to read the
  // list, while "abd", or "abc" followed by a line break, returns false and the list is fetched.
  if (!tag || *tag != m_ActiveRequestMd5) return false;
  const std::optional<Bytes> body = FileHelper::SafeReadAllBytes(listFile);
  Proto::SCGetActivityInfoResponse cached;
  if (!body || !MyWebRequestComponent::DeSerializeProto(cached, *body)) {
    // The tag matches but the body does not read: drop both files and fetch the list again.
    platform::log::warning("The cached activity list does not read; it is fetched again.");
    // Either file alone fails the existence test above, so even if only one of them is deleted the
    // next attempt fetches the list.
    FileHelper::SafeDeleteFile(listFile);
    FileHelper::SafeDeleteFile(md5File);
    return false;
  }
  StartupServices::Current().ActivityOnlySetData(cached);
  // The cache replaces only the list download. The progress is still requested, and the item stays
  // open until that answers.
  RequestProgress();
  return true;
}

// The request object belongs to the item and is reused, because OnActivityListAnswer reads the
// received bytes back from it.
void AppConfig_TableIndexDataItem::RequestActivityList() {
  QV_HOOK(this);
  if (m_ActivityListWebRequest->IsRuning) return;  // its pending answer serves
  std::weak_ptr<bool> alive = m_Alive;
  const int id = m_ActivityListWebRequest->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCGetActivityInfoResponse>& answer, const std::string&) {
        if (alive.expired()) return;
        OnActivityListAnswer(success, answer.get());
      });
  if (id < 0) Error();
}

void AppConfig_TableIndexDataItem::OnActivityListAnswer(bool success, const Proto::SCGetActivityInfoResponse* answer) {
  QV_HOOK(this, success, answer);
  if (!success || answer == nullptr || !resultOk(*answer)) {
    Error();
    return;
  }
  // The cache keeps the bytes as they were received, the form that TryUseCache later deserializes.
  // A missing body or a failed write costs only the cache; the parsed answer is still handed on.
  const std::optional<Bytes>& raw = m_ActivityListWebRequest->GetOriginBytes();
  // The tag is written only over a list that was written: a new tag beside the old list would
  // make the next start trust a stale cache.
  if (raw && FileHelper::SafeWriteAllBytes(ListFilePath(), *raw)) {
    FileHelper::SafeWriteAllText(Md5FilePath(), m_ActiveRequestMd5);
  }
  StartupServices::Current().ActivityOnlySetData(*answer);
  RequestProgress();
}

// The cached and the downloaded list both continue here, so the item finishes the same way
// whichever was used.
void AppConfig_TableIndexDataItem::RequestProgress() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  StartupServices::Current().ActivityRequestProgressData(
      [this, alive](bool ok) {
        if (alive.expired()) return;
        OnProgressAnswer(ok);
      },
      false);
}

void AppConfig_TableIndexDataItem::OnProgressAnswer(bool success) {
  QV_HOOK(this, success);
  if (!success) {
    Error();
    return;
  }
  // This is the one place that marks the key as done. After a failed answer the value stays false,
  // so CheckComplete cannot succeed and a retry handles the entry again.
  m_NeedCheckDic[m_ActiveRequestKey] = true;
  CheckComplete();
}

void AppConfig_TableIndexDataItem::CheckComplete() {
  QV_HOOK(this);
  for (const auto& [name, done] : m_NeedCheckDic)
    if (!done) return;
  if (LoadStatus == LoadStatusEnum::Error) return;
  Success();
}

// ---- 6: privacy policy -----------------------------------------------------------------------

AppConfig_PrivacyPolicy::~AppConfig_PrivacyPolicy() { *m_Alive = false; }

void AppConfig_PrivacyPolicy::OnStart() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr || player->blockPrivacyPolicy || player->PlayerData().PrivacyPolicy) {
    Success();
    return;
  }
  std::weak_ptr<bool> alive = m_Alive;
  // The result decides who finishes the item. When the form opened, Success waits for its close
  // callback; when it did not, the branch below has to report it.
  const bool opened = StartupServices::Current().OpenPrivacyPolicyForm([this, alive] {
    if (alive.expired()) return;
    OnPrivacyPolicyClosed();
  });
  if (!opened) {
    // No notice could be shown: nothing is agreed on the player's behalf; the notice comes again
    // at a later start.
    platform::log::warning("The privacy-policy notice can not be shown; it is asked again at the next start.");
    Success();
  }
}

void AppConfig_PrivacyPolicy::OnPrivacyPolicyClosed() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) {
    Success();
    return;
  }
  std::weak_ptr<bool> alive = m_Alive;
  // The result of the answer is ignored: the item waits for the reply, but a refused update does
  // not stop the start-up.
  player->PlayerData().RequestUpdateUserInfo(
      [this, alive](bool, const Proto::SCCommonResponse*, const std::string&) {
        if (alive.expired()) return;
        Success();
      },
      nullptr, nullptr, nullptr, nullptr, nullptr, std::nullopt, true);
  // Runs right after the request is made and not from its answer, so the local data change without
  // waiting for the server. CountryId is passed back with its present value.
  player->PlayerData().UpdateData(nullptr, nullptr, player->PlayerData().CountryId, nullptr, nullptr, std::nullopt, true);
}

// There is nothing to send again, because this item reports no Error; the notice is opened only
// from OnStart.
void AppConfig_PrivacyPolicy::OnRetry() { QV_HOOK(this); }

// ---- 7: diamond card -------------------------------------------------------------------------

AppConfig_GetDiamondCardState::~AppConfig_GetDiamondCardState() { *m_Alive = false; }

void AppConfig_GetDiamondCardState::OnStart() {
  QV_HOOK(this);
  if (IsBlackLoginMode()) {
    Success();
    return;
  }
  Request();
}

void AppConfig_GetDiamondCardState::OnRetry() {
  QV_HOOK(this);
  Request();
}

void AppConfig_GetDiamondCardState::Request() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  StartupServices::Current().CheckDiamondCardRewardClaimed([this, alive](bool ok) {
    if (alive.expired()) return;
    // Unlike the VIP claim below, a negative answer is an Error here, so OnRetry can ask again.
    if (ok) {
      Success();
    } else {
      Error();
    }
  });
}

// ---- 8: VIP reward ---------------------------------------------------------------------------

AppConfig_CheckClaimVipRewards::~AppConfig_CheckClaimVipRewards() { *m_Alive = false; }

void AppConfig_CheckClaimVipRewards::OnStart() {
  QV_HOOK(this);
  if (IsBlackLoginMode() || !IsVipPlayer()) {
    Success();
    return;
  }
  Request();
}

void AppConfig_CheckClaimVipRewards::OnRetry() {
  QV_HOOK(this);
  Request();
}

void AppConfig_CheckClaimVipRewards::Request() {
  QV_HOOK(this);
  auto* request = WebRequestHelper::Create<GetSubscriptionRewardWebRequest>();
  std::weak_ptr<bool> alive = m_Alive;
  const int id = request->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCClaimVipRewards>& answer, const std::string&) {
        if (alive.expired()) return;
        OnClaimAnswer(success, answer.get());
      });
  // With no answer to come, the item must finish here. An unsent claim counts as Success, so it
  // does not block the start-up.
  if (id < 0) Success();
}

void AppConfig_CheckClaimVipRewards::OnClaimAnswer(bool success, const Proto::SCClaimVipRewards* answer) {
  QV_HOOK(this, success, answer);
  // The bag changes only if the request succeeded, its result is good and the reward type is above
  // 0: type 0 with count 5 adds nothing. Success stands outside the test, so a failed claim ends
  // the item too.
  if (success && answer != nullptr && resultOk(*answer) && answer->rewardtype() > 0) {
    if (PlayerComponent* player = GameEntry::Player())
      player->BagInfoData().Add(answer->rewardtype(), answer->rewardcount());
  }
  Success();
}

// ---- 9: tasks --------------------------------------------------------------------------------

AppConfig_GetTaskData::~AppConfig_GetTaskData() { *m_Alive = false; }

void AppConfig_GetTaskData::OnStart() {
  QV_HOOK(this);
  Request();
}

void AppConfig_GetTaskData::OnRetry() {
  QV_HOOK(this);
  Request();
}

// Chains two requests: the login report goes first, and its answer starts the request for the task
// data. The item stays open until the second one answers or cannot be sent.
void AppConfig_GetTaskData::Request() {
  QV_HOOK(this);
  std::weak_ptr<bool> alive = m_Alive;
  // Whatever the report answers, the task data are asked for next.
  auto askTaskData = [this, alive] {
    // Tested here and again in the inner callback, since the item can be destroyed during either
    // wait. The copies of this lambda hold only a weak pointer and do not keep the item alive.
    if (alive.expired()) return;
    auto* request = WebRequestHelper::Create<GetUniversalTaskWebRequest>();
    const int id = request->AddWebRequest(
        [this, alive](bool success, const std::shared_ptr<Proto::SCGetTaskInfo>& answer, const std::string&) {
          if (alive.expired()) return;
          Success();
          if (success && answer != nullptr && resultOk(*answer)) StartupServices::Current().SetTaskData(answer);
        });
    if (id < 0) Success();
  };
  auto* report = WebRequestHelper::Create<ReportTaskRewardsWebRequest>();
  report->m_AchieveType = TaskType::LOGIN_REWARDS;
  report->m_AchieveNum = 1;
  const int id = report->AddWebRequest(
      [askTaskData](bool, const std::shared_ptr<Proto::SCCommonResponse>&, const std::string&) { askTaskData(); });
  // An unsent report brings no callback, so the next step is started by hand. Otherwise the
  // callback starts it, and the chain runs on by one path or the other.
  if (id < 0) askTaskData();
}

}  // namespace Quorvel
