// A player's profile page: the header (head, name, introduction, school, country, VIP state),
// four counts (followers, following, chapters read, books read), the achievement progress of the
// own profile and three showcases of three slots (books, cards, achievements). It serves the own
// profile tab (ProfileManager, item 1006, always the signed-in player) and another player's
// profile form (PlayerProfileForm, form 140).
//
// Layout bindings (below the component's object "ProfileContent"), all under
// "Viewport/Content": "Head" (a head widget), "Info/Name", "Info/PlayerId", "Info/OtherVip",
// "Info/Vip" (with "Description", "More"), "Edit", "SignIn", "Follow", "Following",
// "Introduction", "OtherInfos" (with "School/Text", "Locale/Text"), "Counts/Followers",
// "Counts/Following", "Counts/Chapters", "Counts/Books" (each with "Num"), "Achievement" (with
// "Num"), and the showcases "MyBooks", "MyCards", "MyAchievements" (each "More" and
// "Slots/Slot0..2").
//
//   content.InitData(0, nullptr);            // the own profile
//   content.InitData(playerId, [] { ... });  // another player's page
#pragma once

#include "home/ProfileSelectItems.h"
#include "ui/GuiForm.h"
#include "ui/HomePageBase.h"

#include "platform/scene/Cloneable.h"
#include "platform/scene/SceneObject.h"

#include "proto/MessageContract.h"
#include "user_home.pb.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

class PlayerHeadUIManager;
class ILabelWidget;

class ProfileContent : public platform::scene::CloneableAs<ProfileContent, platform::scene::Component> {
 public:
  using BookList = std::vector<Proto::DestCollectBookInfo>;
  using CardList = std::vector<Proto::DestCardDetail>;
  using AchievementList = std::vector<SimpleAchievement>;

  ProfileContent() = default;
  ProfileContent(const ProfileContent&) : CloneableAs() {}
  ~ProfileContent() override;

  void InitData(int userId, std::function<void()> initEnd);
  void RequestProfile(int userId, bool useOldData);
  void OnResponse(bool isSuccess, const std::shared_ptr<Proto::SCHomeIndex>& data, const std::string& message);
  void RefreshData(const Proto::SCHomeIndex& data);
  void RefreshUserInfo();
  void InitSubscriptionShow();
  void DrawAchievementItem();
  void OnFollowDataChanged();
  void RefreshMyBookShowItems(const BookList& list);
  void RefreshMyCardShowItems(const CardList& list);
  void RefreshAchievementShowItems(const AchievementList& list);
  void Release();

  void OnLoginClick();
  void OnEditClick();
  void OnVipClick();
  void OnAchievementClick();
  void OnFollowersClick();
  void OnFollowingClick();
  void OnChapterReadClick();
  void OnBookReadClick();
  void OnMyBookMoreClick();
  void OnMyCardMoreClick();
  void OnEmptyCardClick();
  void OnAchievementMoreClick();
  void OnCardDetailClick(int cardId);
  void OnFollowBtnClick();
  void OnFollowingBtnClick();

  bool IsMyProfile() const { return isMyProfile; }
  int PlayerId() const { return playerId; }
  const Proto::SCHomeIndex* CurrentUserData() const { return m_CurrentUserData.get(); }
  bool HasSelfCache() const { return m_SelftUserData != nullptr; }
  const std::shared_ptr<BookList>& TopShowBooks() const { return topShowBooks; }
  const std::shared_ptr<CardList>& TopShowCards() const { return topShowCards; }
  const std::shared_ptr<AchievementList>& TopShowAchievements() const { return topShowAchievements; }
  ProfileSelectItemBase* BookSlot(int i) const { return bookItems[static_cast<std::size_t>(i)]; }
  ProfileSelectItemBase* CardSlot(int i) const { return myCardItems[static_cast<std::size_t>(i)]; }
  ProfileSelectItemBase* AchievementSlot(int i) const { return achievementItems[static_cast<std::size_t>(i)]; }
  PlayerHeadUIManager* Head() const { return playerHead; }

  // The country name of an id in the player's language (English unless the player reads
  // Chinese simplified or Brazilian Portuguese); empty for an id without a row.
  static std::string CountryName(int countryId, bool englishOnly);
  // Whether an id is the signed-in player's.
  static bool IsOwnId(int userId);

 protected:
  void awake() override;

 private:
  void Bind();
  platform::scene::SceneObject* Find(const char* path) const;
  void SetLabel(platform::scene::SceneObject* object, const std::string& value, bool ellipsis);
  void ShowLogin();
  void ShowLogout();
  void SetLocalText(int countryId);
  void RefreshShowcases();
  void OpenFollowList(int pageType);
  void Follow(bool follow);
  void OnFollowAnswer(bool follow, bool success);

  bool isMyProfile = false;
  int playerId = 0;
  int currentAchievementNum = 0;
  int totalAchievementNum = 0;
  int m_CurrentRequestId = -1;
  bool m_InitEndDue = false;
  std::shared_ptr<Proto::SCHomeIndex> m_CurrentUserData;
  std::shared_ptr<Proto::SCHomeIndex> m_SelftUserData;
  std::function<void()> initEndAction;
  std::shared_ptr<BookList> topShowBooks = std::make_shared<BookList>();
  std::shared_ptr<CardList> topShowCards = std::make_shared<CardList>();
  std::shared_ptr<AchievementList> topShowAchievements = std::make_shared<AchievementList>();

  platform::scene::SceneObject* m_Content = nullptr;
  // The page's parts, found once when it is first filled.
  platform::scene::SceneObject* nickNameText = nullptr;
  platform::scene::SceneObject* mIntroductionText = nullptr;
  platform::scene::SceneObject* editButtonTransform = nullptr;
  platform::scene::SceneObject* signInButtonTransform = nullptr;
  platform::scene::SceneObject* mFollowObj = nullptr;
  platform::scene::SceneObject* mFollowingObj = nullptr;
  platform::scene::SceneObject* mOtherPlayerVipText = nullptr;
  platform::scene::SceneObject* vipTransform = nullptr;
  platform::scene::SceneObject* vipDescriptionText = nullptr;
  platform::scene::SceneObject* m_VipMoreSign = nullptr;
  platform::scene::SceneObject* mUserOtherInfosObj = nullptr;
  platform::scene::SceneObject* playerIdText = nullptr;
  platform::scene::SceneObject* schoolTransform = nullptr;
  platform::scene::SceneObject* schoolText = nullptr;
  platform::scene::SceneObject* localTransform = nullptr;
  platform::scene::SceneObject* localeText = nullptr;
  platform::scene::SceneObject* mFollowersNumText = nullptr;
  platform::scene::SceneObject* mFollowingNumText = nullptr;
  platform::scene::SceneObject* mChaptersNumText = nullptr;
  platform::scene::SceneObject* mBooksNumText = nullptr;
  platform::scene::SceneObject* mAchievementNumText = nullptr;
  platform::scene::SceneObject* mAchievementContentObj = nullptr;
  platform::scene::SceneObject* myBookMoreButtonTransform = nullptr;
  platform::scene::SceneObject* myCardMoreButtonTransform = nullptr;
  platform::scene::SceneObject* achievementMoreButtonTransform = nullptr;
  PlayerHeadUIManager* playerHead = nullptr;
  std::array<ProfileSelectItemBase*, 3> bookItems{};
  std::array<ProfileSelectItemBase*, 3> myCardItems{};
  std::array<ProfileSelectItemBase*, 3> achievementItems{};
  int m_Generation = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// The own profile tab.
class ProfileManager : public platform::scene::CloneableAs<ProfileManager, HomePageBase> {
 public:
  ProfileManager() = default;
  ProfileManager(const ProfileManager& other) : CloneableAs(other) {}
  ~ProfileManager() override;

  HomePageType PageType() const override { return HomePageType::ProfileItem; }
  ProfileContent* Content() const { return profileContent; }

  void OnInit(const platform::UserData& userData) override;
  void OnShow(const platform::UserData& userData) override;
  void OnHide(bool isShutdown, const platform::UserData& userData) override;

 private:
  void OnDrawAchievement(void* sender, const platform::GameEventArgs& e);
  void OnPlayerDataUpdate(void* sender, const platform::GameEventArgs& e);

  ProfileContent* profileContent = nullptr;
  bool m_Subscribed = false;
};

// Another player's profile (also opened with the own id).
class PlayerProfileForm : public platform::scene::CloneableAs<PlayerProfileForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "PlayerProfileForm";
  static void RegisterType();
  static std::optional<int> OpenForm(int playerId);
  PlayerProfileForm() = default;
  PlayerProfileForm(const PlayerProfileForm& other) : CloneableAs(other) {}
  ~PlayerProfileForm() override;

  ProfileContent* Content() const { return profileContent; }
  void OnReportClick();
  // The form finishes opening (joins the forms the back key reaches) with the page's first
  // answer; until then it is drawn already, so nothing the player sees waits for it.
  bool OpeningCompleted() const { return m_OpeningCompleted; }

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  ProfileContent* profileContent = nullptr;
  platform::scene::SceneObject* mReportBtn = nullptr;
  std::uint64_t m_ReportTimer = 0;
  bool m_OpeningCompleted = false;
  std::shared_ptr<int> m_Opening;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
