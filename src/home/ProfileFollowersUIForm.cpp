/*
 * Loads a player's relations page by page into row records and draws them through list cells.
 * OpenForm leaves its arguments in statics, OnOpen starts page 1 through GetData, and
 * OnGetDataRequestResponse appends the records and hands them to the scroll view in ShowRows.
 * Later pages start from OnCreateItem near the end of the rows or from OnLoadMore, with
 * m_isLoading allowing one request at a time. A tap on a row's button travels from the cell
 * through its record's callback to OnBtnClick and the server, and comes back to
 * OnRowFollowChanged, which sets the flag OnClose checks.
 */
#include "home/ProfileFollowersUIForm.h"

#include "home/PlayerHeadUIManager.h"
#include "home/ProfileContent.h"
#include "net/AchievementsWebRequests.h"
#include "net/MyWebRequestComponent.h"
#include "net/ProfileWebRequests.h"
#include "player/PlayerComponent.h"
#include "proto/ProfileRules.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"
#include "ui/LoopScrollPrefabSource.h"
#include "ui/RefreshScrollRect.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/widgets/Button.h"

#include <algorithm>

namespace Quorvel {

// The arguments of the latest OpenForm call, kept static because they are set before the form's
// own methods run. OnOpen, GetData and OnClose read them from here.
ProfileFollowersUIForm::PageType ProfileFollowersUIForm::m_PageType = ProfileFollowersUIForm::PageType::Followers;
int ProfileFollowersUIForm::m_UserId = 0;
std::function<void()> ProfileFollowersUIForm::m_needRefresh;

namespace {

// Accepts a missing layout object and skips the call when the state already matches.
void SetActive(platform::scene::SceneObject* object, bool active) {
  if (object != nullptr && object->activeSelf() != active) object->setActive(active);
}

// Gives 0 while there is no player component.
int OwnUserId() {
  PlayerComponent* player = GameEntry::Player();
  return player != nullptr ? player->ServerUserID() : 0;
}

void ReportFollowClick(bool followersType) {
  if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance())
    stats->FollowersClickStatistic(followersType, "followers", "follow_button");
}

}  // namespace

// ---- rows ---------------------------------------------------------------------------------------

FollowersInfoItemData::FollowersInfoItemData(int dataIndex, const Proto::FollowRelation& relation, bool isSelf,
                                             FollowClick callback)
    : LoopScrollItemData(dataIndex),
      UserId(relation.user_id()),
      AvatarId(relation.avatar()),
      IsFollowing(relation.is_follow()),
      VipStatus(relation.is_vip()),
      Nickname(relation.nick_name()),
      Location(CountryIdOf(relation.area())),
      IsSelf(isSelf),
      OnFollowClickCallback(std::move(callback)) {}

// Builds a row from loose values instead of a server relation. It takes no VIP state, so VipStatus
// stays false.
FollowersInfoItemData::FollowersInfoItemData(int dataIndex, std::string avatarId, int userId, bool following,
                                             FollowClick callback, std::string nickname, const std::string& location,
                                             bool isSelf)
    : LoopScrollItemData(dataIndex),
      UserId(userId),
      AvatarId(std::move(avatarId)),
      IsFollowing(following),
      Nickname(std::move(nickname)),
      Location(CountryIdOf(location)),
      IsSelf(isSelf),
      OnFollowClickCallback(std::move(callback)) {}

void FollowersInfoItem::awake() {
  QV_HOOK(this);
  Bind();
}

// Runs from both awake and SetData, whichever comes first. m_Bound lets it work once, since a
// second pass would add the tap listeners again and one tap would then act twice.
void FollowersInfoItem::Bind() {
  QV_HOOK(this);
  if (m_Bound) return;
  m_Bound = true;
  mPlayerNameText = FormWidgets::FindLabel(object(), "Name");
  mPlayerLocalText = FormWidgets::FindLabel(object(), "Locale");
  mAddFollowButtonObj = object().find("AddFollow");
  mRemoveFollowButtonObj = object().find("RemoveFollow");
  if (platform::scene::SceneObject* head = object().find("Head")) mPlayerHeadUiManager = &head->getOrAddComponent<PlayerHeadUIManager>();
  auto tap = [this](const char* path, std::function<void()> action) {
    if (platform::scene::SceneObject* o = object().find(path))
      if (auto* button = o->getComponent<platform::widgets::Button>()) button->onClick.add(std::move(action), this);
  };
  tap("Head", [this] { OnHandClick(); });
  tap("AddFollow", [this] { OnFollowClick(); });
  tap("RemoveFollow", [this] { OnFollowingClick(); });
}

// Points the cell at another record and rewrites its name, head, buttons and country, so nothing
// of the previous row stays visible. A record of another type leaves m_FollowersInfoItemData null,
// and the tap handlers then do nothing.
void FollowersInfoItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  LoopScrollItem::SetData(data);
  m_FollowersInfoItemData = std::dynamic_pointer_cast<FollowersInfoItemData>(data);
  const FollowersInfoItemData* row = m_FollowersInfoItemData.get();
  if (row == nullptr) return;
  Bind();
  if (mPlayerNameText != nullptr) {
    const platform::scene::SceneObject* o = object().find("Name");
    UIExtension::SetTextWithEllipsis(mPlayerNameText, row->Nickname, o->rect().rect().width, o->rect().rect().height);
  }
  if (mPlayerHeadUiManager != nullptr) mPlayerHeadUiManager->Init(row->AvatarId, row->UserId, row->VipStatus);
  // IsSelf says that the list belongs to the signed-in player, not that this row is that player.
  // On an own list exactly one of the two buttons shows; on another player's list both are hidden.
  SetActive(mAddFollowButtonObj, row->IsSelf && !row->IsFollowing);
  SetActive(mRemoveFollowButtonObj, row->IsSelf && row->IsFollowing);
  if (mPlayerLocalText != nullptr) mPlayerLocalText->SetText(ProfileContent::CountryName(row->Location, true));
}

void FollowersInfoItem::OnHandClick() {
  QV_HOOK(this);
  const FollowersInfoItemData* row = m_FollowersInfoItemData.get();
  // The signed-in player can appear in someone else's list; a tap on that head opens nothing.
  if (row == nullptr || row->UserId == OwnUserId()) return;
  PlayerProfileForm::OpenForm(row->UserId);
  if (row->IsSelf)
    if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance()) stats->ClickBtnStatistics("followers", "others_profile");
}

void FollowersInfoItem::OnFollowClick() {
  QV_HOOK(this);
  // The flag passed on is the relation before the tap, not the wanted one: false here asks for a
  // follow, true in OnFollowingClick asks for an unfollow.
  if (m_FollowersInfoItemData && m_FollowersInfoItemData->OnFollowClickCallback)
    m_FollowersInfoItemData->OnFollowClickCallback(m_FollowersInfoItemData->UserId, false);
}

void FollowersInfoItem::OnFollowingClick() {
  QV_HOOK(this);
  if (m_FollowersInfoItemData && m_FollowersInfoItemData->OnFollowClickCallback)
    m_FollowersInfoItemData->OnFollowClickCallback(m_FollowersInfoItemData->UserId, true);
}

// ---- the form -----------------------------------------------------------------------------------

void ProfileFollowersUIForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<ProfileFollowersUIForm>(TypeName);
}

std::optional<int> ProfileFollowersUIForm::OpenForm(PageType pageType, int userId, std::function<void()> callback) {
  QV_HOOK(pageType, userId, callback);
  // All three must be stored before OpenUIForm, because OnOpen picks the titles and requests the
  // first page from them.
  m_PageType = pageType;
  m_UserId = userId;
  m_needRefresh = std::move(callback);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::ProfileFollowersUIForm);
}

void ProfileFollowersUIForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  if (IClickWidget* back = FormWidgets::FindClick(object(), "Top/Back")) back->AddClickListener([this] { Close(); });
  mNoneText = FormWidgets::FindLabel(object(), "None/Text");
  platform::scene::SceneObject* list = object().find("List");
  platform::scene::SceneObject* content = object().find("List/Content");
  platform::scene::SceneObject* cell = object().find("List/Template");
  // After this return the scroll members stay null, which is why the later methods test them
  // before use.
  if (list == nullptr || content == nullptr || cell == nullptr) {
    platform::log::error("ProfileFollowersUIForm: the list has no content or row template");
    return;
  }
  // The template object itself becomes the row prefab, so the row component has to be on it before
  // the prefab source is built.
  FollowersInfoItem& prefab = cell->getOrAddComponent<FollowersInfoItem>();
  mLoopVerticalScrollRect = &list->getOrAddComponent<LoopVerticalScrollRect>();
  mLoopVerticalScrollRect->content.set(content);
  mLoopVerticalScrollRect->horizontal = false;
  mLoopVerticalScrollRect->vertical = true;
  mLoopVerticalScrollRect->prefabSource = std::make_shared<LoopScrollPrefabSource>(&prefab, "follower-rows", 12);
  mLoopVerticalScrollRect->OnCreateItem = [this](int index) { OnCreateItem(index); };
  mVerticalRefreshScrollRect = &list->getOrAddComponent<RefreshScrollRectBase>();
  mVerticalRefreshScrollRect->Init([this](RefreshScrollRectBase::EndAction end) { OnRefresh(std::move(end)); },
                                   [this](RefreshScrollRectBase::EndAction end) { OnLoadMore(std::move(end)); });
  m_LoopScrollItemData.clear();
}

void ProfileFollowersUIForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  // Must be cleared before GetData below, which returns at once while a load is marked as running.
  m_isLoading = false;
  m_DataUpdate = false;
  m_CurrentPage = 1;
  m_CurrentWebId = -1;
  const bool followers = m_PageType == PageType::Followers;
  if (ILabelWidget* title = FormWidgets::FindLabel(object(), "Top/Title"))
    title->SetText(UILocalization::GetText(followers ? "ProfileFollowers.FollowersTitle" : "ProfileFollowers.FollowingTitle"));
  if (ILabelWidget* none = mNoneText)
    none->SetText(UILocalization::GetText(followers ? "ProfileFollowers.FollowerNoneMessage"
                                                    : "ProfileFollowers.FollowingNoneMessage"));
  // Hidden until the first answer tells whether there are rows.
  SetActive(object().find("None"), false);
  GetData(1, nullptr);
  if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance())
    stats->ViewDialog(static_cast<int>(UIFormId::ProfileFollowersUIForm), 0, followers ? "followers" : "following");
}

void ProfileFollowersUIForm::GetData(int pageIndex, std::function<void()> completeCallback) {
  QV_HOOK(this, pageIndex, completeCallback);
  // A call during a load is dropped and its callback never runs, so callers test m_isLoading
  // before they advance m_CurrentPage.
  if (m_isLoading) return;
  m_OnLoadMoreOverCallback = std::move(completeCallback);
  // Page 1 or lower starts the list over: records and cells go, and loading further pages is
  // allowed again.
  if (pageIndex <= 1) {
    pageIndex = 1;
    m_CurrentPage = 1;
    m_LoopScrollItemData.clear();
    if (mLoopVerticalScrollRect != nullptr) mLoopVerticalScrollRect->ClearCells();
    if (mVerticalRefreshScrollRect != nullptr) mVerticalRefreshScrollRect->SetLoadMoreEnable(true);
    m_HasMore = true;
  }
  m_isLoading = true;
  // OnClose replaces m_Alive, which expires this weak pointer, so an answer to an earlier opening
  // no longer reaches the form.
  std::weak_ptr<bool> alive = m_Alive;
  auto done = [this, alive](bool success, const std::shared_ptr<Proto::SCHomeFollowUserList>& answer,
                            const std::string& message) {
    if (!alive.expired()) OnGetDataRequestResponse(success, answer, message);
  };
  auto* request = WebRequestHelper::Create<GetUserFollowInfoListWebRequest>();
  const bool first = pageIndex == 1;
  m_CurrentWebId = m_PageType == PageType::Followers
                       ? request->FollowersRequest(done, pageIndex, m_UserId, m_PageCount, first)
                       : request->FollowingRequest(done, pageIndex, m_UserId, m_PageCount, first);
}

void ProfileFollowersUIForm::OnCreateItem(int index) {
  QV_HOOK(this, index);
  // Starts the next page when the fifth row from the end is created: with 30 rows that is index
  // 25, with 60 rows index 55. The loading test keeps the same row from asking twice.
  if (m_HasMore && !m_isLoading && index == static_cast<int>(m_LoopScrollItemData.size()) - 5) {
    ++m_CurrentPage;
    GetData(m_CurrentPage, nullptr);
  }
}

void ProfileFollowersUIForm::OnLoadMore(std::function<void()> loadEnd) {
  QV_HOOK(this, loadEnd);
  if (m_isLoading) {
    // The page in flight ends the indicator when it lands.
    if (loadEnd) loadEnd();
    // Leaving before the increment keeps m_CurrentPage on the page being loaded. GetData would
    // have dropped loadEnd, so it has already been run here.
    return;
  }
  ++m_CurrentPage;
  GetData(m_CurrentPage, std::move(loadEnd));
}

void ProfileFollowersUIForm::OnRefresh(std::function<void()> loadEnd) {
  QV_HOOK(this, loadEnd);
  // Pulling down reloads nothing; the indicator stops at once.
  if (loadEnd) loadEnd();
}

void ProfileFollowersUIForm::OnGetDataRequestResponse(bool success, const std::shared_ptr<Proto::SCHomeFollowUserList>& list,
                                                      const std::string&) {
  QV_HOOK(this, success, list);
  m_isLoading = false;
  m_CurrentWebId = -1;
  // Comes before the success test so that the load indicator also ends after a failed request.
  if (m_OnLoadMoreOverCallback) {
    if (mVerticalRefreshScrollRect != nullptr) mVerticalRefreshScrollRect->SetRefreshEndString("Message.TheEnd");
    // Moved out and cleared before the call, so a load started from inside end() can store its own
    // callback without losing it.
    std::function<void()> end = std::move(m_OnLoadMoreOverCallback);
    m_OnLoadMoreOverCallback = nullptr;
    end();
  }
  if (success && list != nullptr && resultOk(*list)) {
    // A full page of 30 may have a successor; 12 rows, or none, end the list. A player with
    // exactly 60 relations therefore costs a third request, which returns an empty page.
    if (list->list_size() != m_PageCount) {
      if (mVerticalRefreshScrollRect != nullptr) mVerticalRefreshScrollRect->SetLoadMoreEnable(false);
      m_HasMore = false;
    }
    const bool isSelf = m_UserId == OwnUserId();
    std::weak_ptr<bool> alive = m_Alive;
    // Indexes continue across pages, since each row takes the size before it is added: the first
    // row of page 2 gets 30.
    for (const Proto::FollowRelation& relation : list->list())
      m_LoopScrollItemData.push_back(std::make_shared<FollowersInfoItemData>(
          static_cast<int>(m_LoopScrollItemData.size()), relation, isSelf, [this, alive](int userId, bool following) {
            if (!alive.expired()) OnBtnClick(userId, following);
          }));
    ShowRows(true);
  }
  // Also reached after a failure: a failed first page shows the block, a failed later page leaves
  // it hidden because rows exist.
  SetActive(object().find("None"), m_LoopScrollItemData.empty());
}

// Hands the current records to the scroll view. A landed page asks for a refill from index 0, a
// changed relation only for a refresh of the cells.
void ProfileFollowersUIForm::ShowRows(bool refill) {
  QV_HOOK(this, refill);
  if (mLoopVerticalScrollRect == nullptr) return;
  mLoopVerticalScrollRect->objectsToFill(m_LoopScrollItemData);
  // The count has to follow the records before the cells are redrawn; after one of 30 rows is
  // removed it must be 29.
  mLoopVerticalScrollRect->totalCount = static_cast<int>(m_LoopScrollItemData.size());
  if (refill) mLoopVerticalScrollRect->RefillCells(0);
  else mLoopVerticalScrollRect->RefreshCells();
  if (platform::scene::SceneObject* content = object().find("List/Content"))
    platform::layout::LayoutRebuilder::rebuildImmediate(*content);
}

// isFollowing is the state before the tap, so the state aimed at, passed to OnRowFollowChanged, is
// its opposite.
void ProfileFollowersUIForm::OnBtnClick(int userId, bool isFollowing) {
  QV_HOOK(this, userId, isFollowing);
  std::weak_ptr<bool> alive = m_Alive;
  auto done = [this, alive, userId, isFollowing](bool success) {
    if (!alive.expired()) OnRowFollowChanged(userId, !isFollowing, success);
  };
  if (isFollowing) OnFollowingBtnClick(userId, done);
  else OnFollowBtnClick(userId, done);
}

// Uses no form state, so it works without an open list. The callback gets true only when the
// transport succeeded and the answer's own result is ok; following oneself yields false without a
// request.
void ProfileFollowersUIForm::OnFollowBtnClick(int playerId, std::function<void(bool)> callback) {
  QV_HOOK(playerId, callback);
  if (playerId == OwnUserId()) {
    if (callback) callback(false);
    return;
  }
  auto* request = WebRequestHelper::Create<FollowUserWebRequest>();
  request->FollowRequest(
      [callback](bool success, const std::shared_ptr<Proto::SCHomeFollowUser>& answer, const std::string&) {
        const bool ok = success && answer != nullptr && resultOk(*answer);
        // The task counts only follows the server accepted; unfollowing reports nothing to it.
        if (ok) ReportTaskRewardsWebRequest::ReportTask(TaskType::FOLLOW_A_PLAYER, 1, nullptr);
        if (callback) callback(ok);
      },
      playerId);
}

// Asks for confirmation first, and the request leaves only from the confirm handler. Cancelling
// reports false, the same as a failed request.
void ProfileFollowersUIForm::OnFollowingBtnClick(int playerId, std::function<void(bool)> callback) {
  QV_HOOK(playerId, callback);
  DialogParams params;
  params.SetMessage(UILocalization::GetString("Profile.UnFollowTip"));
  params.SetConfirmText(UILocalization::GetString("DialogButton.Ok"));
  params.SetCancelText(UILocalization::GetString("Dialog.CancelButton"));
  // Captures by value because the dialog's buttons are pressed after this method has returned.
  params.OnClickConfirm = [playerId, callback](const platform::UserData&) {
    if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance()) stats->ClickBtnStatistics("cancel_attention", "ok");
    auto* request = WebRequestHelper::Create<FollowUserWebRequest>();
    request->UnFollowRequest(
        [callback](bool success, const std::shared_ptr<Proto::SCHomeFollowUser>& answer, const std::string&) {
          if (callback) callback(success && answer != nullptr && resultOk(*answer));
        },
        playerId);
  };
  params.OnClickCancel = [callback](const platform::UserData&) {
    if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance())
      stats->ClickBtnStatistics("cancel_attention", "cancel");
    if (callback) callback(false);
  };
  if (StatisticsSDKManager* stats = StatisticsSDKManager::Instance()) stats->ViewCustomDialog("cancel_attention");
  CommonDialogForm::OpenForm(params);
}

// Applies the server's verdict to the rows. A failed or cancelled change leaves the records and
// m_DataUpdate as they were.
void ProfileFollowersUIForm::OnRowFollowChanged(int userId, bool nowFollowing, bool success) {
  QV_HOOK(this, userId, nowFollowing, success);
  const bool isSelf = m_UserId == OwnUserId();
  if (success) {
    m_DataUpdate = true;
    // Searches by user id, because the rows may have moved or been reloaded while the dialog or
    // request was pending.
    auto row = std::find_if(m_LoopScrollItemData.begin(), m_LoopScrollItemData.end(),
                            [userId](const auto& r) { return r->UserId == userId; });
    if (row != m_LoopScrollItemData.end()) {
      // A follower stays a follower whatever the player does, so only the button flips there. In
      // the following list an unfollowed player no longer belongs and the row is removed.
      if (m_PageType == PageType::Followers) {
        (*row)->IsFollowing = nowFollowing;
      } else if (!nowFollowing) {
        m_LoopScrollItemData.erase(row);
        // Closes the gap in the numbering: without row 3 of 30, the old rows 4 to 29 become 3 to
        // 28.
        for (std::size_t i = 0; i < m_LoopScrollItemData.size(); ++i) m_LoopScrollItemData[i]->index = static_cast<int>(i);
      }
      ShowRows(false);
    }
    SetActive(object().find("None"), m_LoopScrollItemData.empty());
  }
  // The value sent is the relation after the attempt: true for a successful follow or a failed or
  // cancelled unfollow, false for a failed follow or a successful unfollow.
  if (isSelf) ReportFollowClick(nowFollowing ? success : !success);
}

void ProfileFollowersUIForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Taken out of the static before it runs, so a callback that opens a list again does not have
  // its new callback wiped.
  std::function<void()> changed = std::move(m_needRefresh);
  m_needRefresh = nullptr;
  if (m_DataUpdate && changed) changed();
  // -1 means no request is pending.
  if (m_CurrentWebId > 0) {
    if (MyWebRequestComponent* transport = GameEntry::MyWebRequest()) transport->Remove(m_CurrentWebId);
    m_CurrentWebId = -1;
  }
  m_isLoading = false;
  *m_Alive = false;
  // A fresh token expires the weak pointers held by pending answers and row callbacks, while the
  // form can still be opened again.
  m_Alive = std::make_shared<bool>(true);
  GuiForm::OnClose(isShutdown, userData);
}

}  // namespace Quorvel
