// The followers or following list of a player (form 171), page by page (30 a page; a page of
// another length ends the list). On the signed-in player's own lists each row carries a follow
// or unfollow button; tapping a row's head opens that player's profile. When a follow relation
// changed while the list was open, closing it runs the opener's changed-callback.
//
// Layout bindings: "Top/Back", "Top/Title"; "List" (the list's view) with "List/Content" and the
// row template "List/Template" ("Head" head widget, "Name", "Locale", "AddFollow",
// "RemoveFollow"); "None" with "None/Text" (the empty-list block).
//
//   ProfileFollowersUIForm::OpenForm(ProfileFollowersUIForm::PageType::Followers, userId, [] { reload(); });
#pragma once

#include "ui/GuiForm.h"
#include "ui/LoopScrollItem.h"
#include "ui/LoopScrollRect.h"

#include "platform/scene/Cloneable.h"

#include "proto/MessageContract.h"
#include "user_home.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

class ILabelWidget;
class PlayerHeadUIManager;
class RefreshScrollRectBase;

class FollowersInfoItemData : public LoopScrollItemData {
 public:
  using FollowClick = std::function<void(int userId, bool isFollowing)>;
  FollowersInfoItemData(int dataIndex, const Proto::FollowRelation& relation, bool isSelf, FollowClick callback);
  FollowersInfoItemData(int dataIndex, std::string avatarId, int userId, bool following, FollowClick callback,
                        std::string nickname, const std::string& location, bool isSelf);
  int UserId = 0;
  std::string AvatarId;
  bool IsFollowing = false;
  bool VipStatus = false;
  std::string Nickname;
  int Location = 0;
  bool IsSelf = false;
  FollowClick OnFollowClickCallback;
};

class FollowersInfoItem : public platform::scene::CloneableAs<FollowersInfoItem, LoopScrollItem> {
 public:
  FollowersInfoItem() = default;
  FollowersInfoItem(const FollowersInfoItem& other) : CloneableAs(other) {}
  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
  void OnHandClick();
  void OnFollowClick();
  void OnFollowingClick();
  const std::shared_ptr<FollowersInfoItemData>& Record() const { return m_FollowersInfoItemData; }

 protected:
  void awake() override;

 private:
  void Bind();
  PlayerHeadUIManager* mPlayerHeadUiManager = nullptr;
  ILabelWidget* mPlayerNameText = nullptr;
  ILabelWidget* mPlayerLocalText = nullptr;
  platform::scene::SceneObject* mAddFollowButtonObj = nullptr;
  platform::scene::SceneObject* mRemoveFollowButtonObj = nullptr;
  std::shared_ptr<FollowersInfoItemData> m_FollowersInfoItemData;
  bool m_Bound = false;
};

class ProfileFollowersUIForm : public platform::scene::CloneableAs<ProfileFollowersUIForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "ProfileFollowersUIForm";
  static constexpr int m_PageCount = 30;
  enum class PageType { Following = 0, Followers = 1 };

  static void RegisterType();
  static std::optional<int> OpenForm(PageType pageType, int userId, std::function<void()> callback);

  void GetData(int pageIndex, std::function<void()> completeCallback);
  void OnLoadMore(std::function<void()> loadEnd);
  void OnRefresh(std::function<void()> loadEnd);
  void OnCreateItem(int index);
  void OnGetDataRequestResponse(bool success, const std::shared_ptr<Proto::SCHomeFollowUserList>& list,
                                const std::string& message);
  void OnBtnClick(int userId, bool isFollowing);
  static void OnFollowBtnClick(int playerId, std::function<void(bool)> callback);
  static void OnFollowingBtnClick(int playerId, std::function<void(bool)> callback);

  const std::vector<std::shared_ptr<FollowersInfoItemData>>& Rows() const { return m_LoopScrollItemData; }
  int CurrentPage() const { return m_CurrentPage; }
  bool HasMore() const { return m_HasMore; }
  bool IsLoading() const { return m_isLoading; }
  bool DataUpdated() const { return m_DataUpdate; }
  LoopVerticalScrollRect* List() const { return mLoopVerticalScrollRect; }

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  void ShowRows(bool refill);
  void OnRowFollowChanged(int userId, bool nowFollowing, bool success);

  static PageType m_PageType;
  static int m_UserId;
  static std::function<void()> m_needRefresh;

  ILabelWidget* mNoneText = nullptr;  // the empty list's message
  std::vector<std::shared_ptr<FollowersInfoItemData>> m_LoopScrollItemData;
  std::function<void()> m_OnLoadMoreOverCallback;
  int m_CurrentPage = 1;
  bool m_HasMore = true;
  bool m_isLoading = false;
  bool m_DataUpdate = false;
  int m_CurrentWebId = -1;
  LoopVerticalScrollRect* mLoopVerticalScrollRect = nullptr;
  RefreshScrollRectBase* mVerticalRefreshScrollRect = nullptr;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
