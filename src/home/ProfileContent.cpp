/*
 * Draws a player's profile page and answers its taps, both for the signed-in player's own home tab
 * and for a form that opens on any player id. A host calls InitData, which binds the layout, sets
 * up what can be shown without an answer and requests the profile. The answer passes through
 * OnResponse, which stores a copy in m_CurrentUserData, and RefreshData draws from that copy. A
 * follow or unfollow edits the copy and redraws it without another request. Callbacks that may
 * outlive the page hold a weak reference to m_Alive and test it before they touch the page.
 */
#include "home/ProfileContent.h"

#include "shell/CompositeFormat.h"

#include "activities/AchievementComponent.h"
#include "activities/UnpackBoxForm.h"

#include "home/CardDetailForm.h"
#include "home/HomeServices.h"
#include "home/PlayerHeadUIManager.h"
#include "home/ProfileFollowersUIForm.h"
#include "home/ProfileShowcasePickers.h"
#include "net/AchievementsWebRequests.h"
#include "net/MyWebRequestComponent.h"
#include "net/ProfileWebRequests.h"
#include "player/PlayerComponent.h"
#include "player/PlayerEvents.h"
#include "proto/ProfileRules.h"
#include "services/StatisticsSDKManager.h"
#include "shell/ConfigDataRows.h"
#include "shell/GameEntry.h"
#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"
#include "ui/LoadingPauseForm.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/framework/DataTable.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/widgets/Button.h"

namespace Quorvel {

namespace {

// Find puts this prefix before each path, so "Info/Name" is looked up as
// "Viewport/Content/Info/Name" below the component's object.
constexpr const char* kContent = "Viewport/Content/";

// A null object is ignored, so a layout may lack a part without each caller testing for it. An
// object already in the wanted state is left untouched.
void SetActive(platform::scene::SceneObject* object, bool active) {
  if (object != nullptr && object->activeSelf() != active) object->setActive(active);
}

// Adds the action only when the object exists and has a Button. For a part without one the call
// does nothing and logs nothing.
void OnTap(platform::scene::SceneObject* object, std::function<void()> action) {
  if (object == nullptr) return;
  if (auto* button = object->getComponent<platform::widgets::Button>()) button->onClick.add(std::move(action), object);
}

StatisticsSDKManager* Stats() { return StatisticsSDKManager::Instance(); }

void ClickProfileButton(const std::string& name) {
  if (StatisticsSDKManager* stats = Stats()) stats->ClickProfileButton(name);
}

// A follow or unfollow tap, with whether it went through.
void FollowersClickStatistic(bool followersType, const std::string& pageModule, const std::string& clickName) {
  if (StatisticsSDKManager* stats = Stats()) stats->FollowersClickStatistic(followersType, pageModule, clickName);
}

// A missing player component counts as signed out, so callers that pass this test may rely on the
// component being there.
bool SignedIn() {
  PlayerComponent* player = GameEntry::Player();
  return player != nullptr && player->IsLogin();
}

}  // namespace

// ---- ProfileContent ------------------------------------------------------------------------------

ProfileContent::~ProfileContent() { *m_Alive = false; }

// InitData binds as well, so it does not matter which of the two runs first: the later Bind
// returns at once.
void ProfileContent::awake() {
  QV_HOOK(this);
  Bind();
}

platform::scene::SceneObject* ProfileContent::Find(const char* path) const {
  QV_HOOK(this, path);
  return object().find(std::string(kContent) + path);
}

// A found m_Content marks the page as bound, which keeps the tap actions below from being added a
// second time. When the layout has no content the pointer stays null, so the next call tries again
// and logs again. Any other part that is missing stays null, and the code that uses it skips it.
void ProfileContent::Bind() {
  QV_HOOK(this);
  if (m_Content != nullptr) return;
  m_Content = object().find("Viewport/Content");
  if (m_Content == nullptr) {
    platform::log::error("ProfileContent: the layout has no content");
    return;
  }
  if (platform::scene::SceneObject* head = Find("Head")) playerHead = &head->getOrAddComponent<PlayerHeadUIManager>();
  nickNameText = Find("Info/Name");
  mIntroductionText = Find("Introduction");
  editButtonTransform = Find("Edit");
  signInButtonTransform = Find("SignIn");
  mFollowObj = Find("Follow");
  mFollowingObj = Find("Following");
  mOtherPlayerVipText = Find("Info/OtherVip");
  vipTransform = Find("Info/Vip");
  vipDescriptionText = Find("Info/Vip/Description");
  m_VipMoreSign = Find("Info/Vip/More");
  mUserOtherInfosObj = Find("OtherInfos");
  playerIdText = Find("Info/PlayerId");
  schoolTransform = Find("OtherInfos/School");
  schoolText = Find("OtherInfos/School/Text");
  localTransform = Find("OtherInfos/Locale");
  localeText = Find("OtherInfos/Locale/Text");
  mFollowersNumText = Find("Counts/Followers/Num");
  mFollowingNumText = Find("Counts/Following/Num");
  mChaptersNumText = Find("Counts/Chapters/Num");
  mBooksNumText = Find("Counts/Books/Num");
  mAchievementNumText = Find("Achievement/Num");
  mAchievementContentObj = Find("Achievement");
  myBookMoreButtonTransform = Find("MyBooks/More");
  myCardMoreButtonTransform = Find("MyCards/More");
  achievementMoreButtonTransform = Find("MyAchievements/More");
  // For i = 1 the book slot is "MyBooks/Slots/Slot1" below the content. A slot the layout lacks
  // sets no entry, and the refresh methods step over null entries.
  for (int i = 0; i < 3; ++i) {
    const std::string slot = "/Slots/Slot" + std::to_string(i);
    if (auto* o = Find(("MyBooks" + slot).c_str())) bookItems[static_cast<std::size_t>(i)] = &o->getOrAddComponent<ProfileMyBookItem>();
    if (auto* o = Find(("MyCards" + slot).c_str())) myCardItems[static_cast<std::size_t>(i)] = &o->getOrAddComponent<ProfileMyCardItem>();
    if (auto* o = Find(("MyAchievements" + slot).c_str()))
      achievementItems[static_cast<std::size_t>(i)] = &o->getOrAddComponent<ProfileAchievementItem>();
  }
  OnTap(signInButtonTransform, [this] { OnLoginClick(); });
  OnTap(editButtonTransform, [this] { OnEditClick(); });
  OnTap(vipTransform, [this] { OnVipClick(); });
  OnTap(mAchievementContentObj, [this] { OnAchievementClick(); });
  OnTap(Find("Counts/Followers"), [this] { OnFollowersClick(); });
  OnTap(Find("Counts/Following"), [this] { OnFollowingClick(); });
  OnTap(Find("Counts/Chapters"), [this] { OnChapterReadClick(); });
  OnTap(Find("Counts/Books"), [this] { OnBookReadClick(); });
  OnTap(myBookMoreButtonTransform, [this] { OnMyBookMoreClick(); });
  OnTap(myCardMoreButtonTransform, [this] { OnMyCardMoreClick(); });
  OnTap(achievementMoreButtonTransform, [this] { OnAchievementMoreClick(); });
  OnTap(mFollowObj, [this] { OnFollowBtnClick(); });
  OnTap(mFollowingObj, [this] { OnFollowingBtnClick(); });
}

// Without ellipsis the whole text is set. With it, the text is cut to fit the object's own
// rectangle, which suits names and introductions of unknown length. An object that is null or has
// no label is ignored.
void ProfileContent::SetLabel(platform::scene::SceneObject* object, const std::string& value, bool ellipsis) {
  QV_HOOK(this, object, value, ellipsis);
  ILabelWidget* label = object != nullptr ? FormWidgets::LabelOf(object) : nullptr;
  if (label == nullptr) return;
  if (!ellipsis) {
    label->SetText(value);
    return;
  }
  // The size is read at the moment of the call, so the cut fits the rectangle as it is now and is
  // not redone here if the layout later changes it.
  const platform::scene::Rect r = object->rect().rect();
  UIExtension::SetTextWithEllipsis(label, value, r.width, r.height);
}

// Compares with the server id only. The value 0, which also stands for the player's own page, gets
// no special treatment here, so callers test for 0 themselves. Without a player component the
// answer is false.
bool ProfileContent::IsOwnId(int userId) {
  QV_HOOK(userId);
  PlayerComponent* player = GameEntry::Player();
  return player != nullptr && userId == player->ServerUserID();
}

// The name is read from the table column of the current language. Simplified Chinese and Brazilian
// Portuguese have their own columns here, and every other language, or englishOnly, reads
// "English". A missing table, row or column gives an empty text.
std::string ProfileContent::CountryName(int countryId, bool englishOnly) {
  QV_HOOK(countryId, englishOnly);
  platform::DataTableComponent* tables = GameEntry::DataTable();
  const platform::DataTable<DRCountry>* table = tables != nullptr ? tables->getDataTable<DRCountry>() : nullptr;
  const DRCountry* row = table != nullptr ? table->getDataRow(countryId) : nullptr;
  if (row == nullptr) return {};
  std::string column = "English";
  if (!englishOnly)
    if (PlayerComponent* player = GameEntry::Player()) {
      const platform::Language language = player->Settings().GetLanguage();
      if (language == platform::Language::ChineseSimplified) column = "ChineseSimplified";
      else if (language == platform::Language::PortugueseBrazil) column = "PortugueseBrazil";
    }
  const std::string* name = row->GetProperty(column);
  return name != nullptr ? *name : std::string();
}

void ProfileContent::SetLocalText(int countryId) {
  QV_HOOK(this, countryId);
  SetLabel(localeText, CountryName(countryId, false), false);
}

// An id of 0 means the player's own page and a positive id means a page seen as a visitor.
// isMyProfile depends on that 0 alone: if the player's own id is 42 and 42 is passed in,
// isMyProfile is false and the visitor's layout is drawn. initEnd runs once, after the first
// answer, and that can happen before this method returns.
void ProfileContent::InitData(int userId, std::function<void()> initEnd) {
  QV_HOOK(this, userId, initEnd);
  Bind();
  initEndAction = std::move(initEnd);
  // Armed anew for each InitData and cleared by the first OnResponse, so later refreshes of the
  // same page do not run the end action again.
  m_InitEndDue = true;
  playerId = userId;
  isMyProfile = userId == 0;
  const bool other = userId > 0;
  // These parts belong to the player's own page. This has to come before ShowLogin and ShowLogout,
  // which then hide again what does not fit the sign-in state, such as the edit button for a
  // guest.
  for (platform::scene::SceneObject* target : {vipDescriptionText, m_VipMoreSign, playerIdText, editButtonTransform, signInButtonTransform, mAchievementContentObj, vipTransform, myBookMoreButtonTransform, myCardMoreButtonTransform, achievementMoreButtonTransform})
    SetActive(target, !other);
  SetActive(mOtherPlayerVipText, false);
  SetActive(mFollowObj, false);
  SetActive(mFollowingObj, false);
  // Empties the counts so that those of a previously shown player do not stand there until the new
  // answer arrives.
  for (platform::scene::SceneObject* target : {mFollowersNumText, mFollowingNumText, mChaptersNumText, mBooksNumText})
    SetLabel(target, {}, false);
  if (other) {
    SetActive(nickNameText, true);
    SetActive(signInButtonTransform, false);
  } else if (SignedIn()) {
    ShowLogin();
  } else {
    ShowLogout();
  }
  // Own data kept from an earlier answer may be drawn inside this call, which is why the layout is
  // rebuilt after it.
  RequestProfile(userId, true);
  if (m_Content != nullptr) platform::layout::LayoutRebuilder::rebuildImmediate(*m_Content);
}

// Switches on the signed-in header first and fills it last. The order matters, because
// RefreshUserInfo hides the school row again when the player has no school.
void ProfileContent::ShowLogin() {
  QV_HOOK(this);
  for (platform::scene::SceneObject* target : {playerIdText, editButtonTransform, schoolTransform, localTransform, mUserOtherInfosObj})
    SetActive(target, true);
  SetActive(signInButtonTransform, false);
  // ShowLogout sets its own positions for the same two objects. Both methods must set both, or a
  // page drawn again after a sign-in or sign-out would keep the other state's placement.
  if (auto* name = nickNameText) name->rect().anchoredPosition = platform::scene::Vec2{10.0F, -62.0F};
  if (auto* vip = vipTransform) vip->rect().anchoredPosition = platform::scene::Vec2{10.0F, -152.0F};
  InitSubscriptionShow();
  RefreshUserInfo();
}

// A guest has no nickname to show, so the name label carries the id, as in "ID: 42", and the
// separate id line is hidden with the other details.
void ProfileContent::ShowLogout() {
  QV_HOOK(this);
  for (platform::scene::SceneObject* target : {playerIdText, editButtonTransform, schoolTransform, localTransform, mUserOtherInfosObj})
    SetActive(target, false);
  SetActive(signInButtonTransform, true);
  if (auto* name = nickNameText) name->rect().anchoredPosition = platform::scene::Vec2{0.0F, -80.0F};
  if (auto* vip = vipTransform) vip->rect().anchoredPosition = platform::scene::Vec2{0.0F, -134.0F};
  InitSubscriptionShow();
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  PlayerComponent::PlayerInfo& info = player->PlayerData();
  if (playerHead != nullptr) playerHead->Init(info.AvatarId, info.UserId, info.IsVip());
  SetLabel(nickNameText, "ID: " + std::to_string(info.UserId), false);
}

// Draws the header from the local player data without a request, so it can run whenever that data
// changes. The counts and the showcases are not touched; they come from the profile answer.
void ProfileContent::RefreshUserInfo() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  PlayerComponent::PlayerInfo& info = player->PlayerData();
  if (playerHead != nullptr) playerHead->Init(info.AvatarId, info.UserId, info.IsVip());
  if (!SignedIn() && isMyProfile) {
    SetLabel(nickNameText, "ID: " + std::to_string(info.UserId), false);
  } else {
    SetLabel(nickNameText, info.Nickname, true);
  }
  SetLabel(playerIdText, "ID: " + std::to_string(info.UserId), false);
  SetLabel(mIntroductionText, info.Introduction, true);
  SetActive(mIntroductionText, !info.Introduction.empty());
  SetLabel(schoolText, info.School, true);
  SetActive(schoolTransform, !info.School.empty());
  InitSubscriptionShow();
  // A negative country id is looked up as row 0, so -1 and 0 show the same name.
  SetLocalText(info.CountryId < 0 ? 0 : info.CountryId);
}

// Needs isMyProfile to be set already, since the VIP block shows here only on the player's own
// page. The tip text is chosen by VIP status alone.
void ProfileContent::InitSubscriptionShow() {
  QV_HOOK(this);
  const bool vip = IsVipPlayer();
  SetActive(vipTransform, isMyProfile && vip);
  SetLabel(vipDescriptionText, UILocalization::GetText(vip ? "Profile.Vip.VipTips" : "Profile.Vip.NoVipTips"), false);
}

// Loads a profile, first drawing the kept own data if useOldData allows it. Callers that know the
// data has just changed pass false, so the old numbers are not drawn once more before the new
// ones.
void ProfileContent::RequestProfile(int userId, bool useOldData) {
  QV_HOOK(this, userId, useOldData);
  const bool own = userId == 0 || IsOwnId(userId);
  bool showLoading = true;
  // Only the player's own data is kept for this, so another player's page always waits for its
  // answer. With something already on screen, the request is sent with showLoading false.
  if (useOldData && own && m_SelftUserData != nullptr) {
    showLoading = false;
    // This counts as the first response: it runs the pending end action, and the server's answer
    // then only redraws the page.
    OnResponse(true, m_SelftUserData, {});
  }
  // A negative id means that no request is under way. At most one is kept, so a newer call takes
  // the older one out first.
  if (m_CurrentRequestId >= 0) {
    if (MyWebRequestComponent* transport = GameEntry::MyWebRequest()) transport->Remove(m_CurrentRequestId);
    m_CurrentRequestId = -1;
  }
  // Each request remembers its own number. If request 4 is replaced by request 5 and 4 still
  // answers, 4 no longer equals m_Generation and the late answer cannot overwrite the newer page.
  const int generation = ++m_Generation;
  std::weak_ptr<bool> alive = m_Alive;
  auto* request = WebRequestHelper::Create<GetProfileWebRequest>();
  m_CurrentRequestId = request->Request(
      [this, alive, generation](bool success, const std::shared_ptr<Proto::SCHomeIndex>& answer,
                                const std::string& message) {
        // An answer of a request that a newer one replaced is dropped.
        if (alive.expired() || generation != m_Generation) return;
        // Cleared before OnResponse, because the end action run there may start another request,
        // which would otherwise try to remove this finished one.
        m_CurrentRequestId = -1;
        OnResponse(success, answer, message);
      },
      userId, showLoading);
}

// The page is redrawn only if the call succeeded, brought data and carries a good result code.
// After a failure the page keeps what it shows, but the end action still runs, so a form waiting
// for it can finish opening.
void ProfileContent::OnResponse(bool isSuccess, const std::shared_ptr<Proto::SCHomeIndex>& data, const std::string&) {
  QV_HOOK(this, isSuccess, data);
  if (isSuccess && data != nullptr && resultOk(*data)) {
    // OnFollowAnswer edits this object in place, so the page works on its own copy and leaves the
    // answer it was given unchanged.
    m_CurrentUserData = std::make_shared<Proto::SCHomeIndex>(*data);
    // Both pointers share one object from here on, so an edit through m_CurrentUserData is also
    // seen in the kept own data.
    if (playerId == 0 || IsOwnId(playerId)) m_SelftUserData = m_CurrentUserData;
    RefreshData(*m_CurrentUserData);
  }
  if (m_InitEndDue) {
    // Cleared before the action runs, so a response that arrives from within the action does not
    // run it a second time.
    m_InitEndDue = false;
    if (initEndAction) {
      // The action is called through a local copy, because it could lead to InitData and replace
      // initEndAction while it is still running.
      std::function<void()> action = initEndAction;
      action();
    }
  }
}

// On the player's own page the header already comes from the local player data, so only the
// achievement count is added to it here. On a visitor's page the whole header comes from the
// answer. The counts and showcases below are the same for both.
void ProfileContent::RefreshData(const Proto::SCHomeIndex& data) {
  QV_HOOK(this, data);
  const bool own = playerId == 0 || IsOwnId(playerId);
  if (isMyProfile) {
    SetActive(vipTransform, true);
    // With 3 of 20 achieved the label reads (3/20), with the 3 and the slash in colour. If
    // formatting fails, the pattern itself is shown.
    constexpr std::string_view kAchievementCount = "(<color=#F8588C>{0}/</color>{1})";
    const std::vector<FormatArg> counts{data.achieved_number(), data.all_achievement_number()};
    SetLabel(mAchievementNumText,
             CompositeFormat::Format(kAchievementCount, counts)
                 .value_or(std::string(kAchievementCount)),
             false);
  } else {
    if (playerHead != nullptr) playerHead->Init(data.user_avatar(), playerId, data.user_is_vip());
    SetLabel(nickNameText, data.user_name(), true);
    SetLabel(mIntroductionText, data.user_profile(), true);
    SetActive(mIntroductionText, !data.user_profile().empty());
    SetLabel(schoolText, data.user_school(), true);
    SetActive(schoolTransform, !data.user_school().empty());
    SetActive(localTransform, !data.user_area().empty());
    SetLocalText(CountryIdOf(data.user_area()));
    SetActive(mOtherPlayerVipText, data.user_is_vip());
    SetActive(mUserOtherInfosObj, !data.user_is_hidden());
    // At most one of the two buttons shows, depending on is_follow. Neither shows when the page
    // was opened with the player's own id, which is why own is tested here although isMyProfile is
    // false.
    SetActive(mFollowingObj, !own && data.is_follow());
    SetActive(mFollowObj, !own && !data.is_follow());
  }
  SetLabel(mFollowersNumText, std::to_string(data.followers()), false);
  SetLabel(mFollowingNumText, std::to_string(data.following()), false);
  SetLabel(mChaptersNumText, std::to_string(data.chapters_read()), false);
  SetLabel(mBooksNumText, std::to_string(data.books_read()), false);
  // Kept for DrawAchievementItem, which compares the two counts before it asks for new data.
  currentAchievementNum = data.achieved_number();
  totalAchievementNum = data.all_achievement_number();
  // The lists are refilled in place and not replaced, because the picker forms are opened with
  // these same pointers.
  topShowBooks->assign(data.books().begin(), data.books().end());
  topShowCards->assign(data.top_card().begin(), data.top_card().end());
  topShowAchievements->clear();
  for (const auto& entry : data.top_achievement())
    topShowAchievements->push_back({entry.id(), entry.title(), entry.cover(), entry.cover_md5()});
  RefreshShowcases();
  // Rows may have been shown or hidden and texts changed above, so the positions are worked out
  // again at once.
  if (m_Content != nullptr) platform::layout::LayoutRebuilder::rebuildImmediate(*m_Content);
}

void ProfileContent::RefreshShowcases() {
  QV_HOOK(this);
  RefreshMyBookShowItems(*topShowBooks);
  RefreshMyCardShowItems(*topShowCards);
  RefreshAchievementShowItems(*topShowAchievements);
}

// Fills the slots in list order. With three slots and two books, slots 0 and 1 show books and slot
// 2 takes the empty state; entries beyond the last slot are ignored. The picker's callback also
// calls this with the newly chosen list. Both filled and empty slots lead to the picker.
void ProfileContent::RefreshMyBookShowItems(const BookList& list) {
  QV_HOOK(this, list);
  for (std::size_t i = 0; i < bookItems.size(); ++i) {
    ProfileSelectItemBase* slot = bookItems[i];
    if (slot == nullptr) continue;
    if (i < list.size()) {
      slot->InitShow(list[i].book_id(), list[i].cover(), list[i].cover_md5(), {}, isMyProfile,
                     [this](int, bool, bool) { OnMyBookMoreClick(); });
    } else {
      slot->SetNullState(isMyProfile, [this] { OnMyBookMoreClick(); });
    }
  }
}

void ProfileContent::RefreshMyCardShowItems(const CardList& list) {
  QV_HOOK(this, list);
  for (std::size_t i = 0; i < myCardItems.size(); ++i) {
    // The entries are held as base pointers, while the book id needed below belongs to
    // ProfileMyCardItem.
    auto* slot = dynamic_cast<ProfileMyCardItem*>(myCardItems[i]);
    if (slot == nullptr) continue;
    if (i < list.size()) {
      // Opening a card's details takes the book id as well as the card id, and the tap passes on
      // only the card id. OnCardDetailClick reads the book id back from here.
      slot->m_bookId = list[i].book_id();
      // The fifth argument is true on every page, where the book and achievement rows pass
      // isMyProfile. A tap on a filled card opens its details and not the picker.
      slot->InitShow(list[i].card_id(), list[i].thumbnail_url(), list[i].thumbnail_md5(), {}, true,
                     [this](int id, bool, bool) { OnCardDetailClick(id); });
    } else {
      slot->SetNullState(isMyProfile, [this] { OnEmptyCardClick(); });
    }
  }
}

// Works like the book row, and also hands the achievement's name to the slot, where books and
// cards pass an empty text.
void ProfileContent::RefreshAchievementShowItems(const AchievementList& list) {
  QV_HOOK(this, list);
  for (std::size_t i = 0; i < achievementItems.size(); ++i) {
    ProfileSelectItemBase* slot = achievementItems[i];
    if (slot == nullptr) continue;
    if (i < list.size()) {
      slot->InitShow(list[i].AchieveId, list[i].Icon, list[i].IconMd5, list[i].AchieveName, isMyProfile,
                     [this](int, bool, bool) { OnAchievementMoreClick(); });
    } else {
      slot->SetNullState(isMyProfile, [this] { OnAchievementMoreClick(); });
    }
  }
}

// Both hosts call this when the page leaves the screen. The bound pointers are kept, so the next
// InitData can fill the same slots without binding again.
void ProfileContent::Release() {
  QV_HOOK(this);
  for (auto* slots : {&bookItems, &myCardItems, &achievementItems})
    for (ProfileSelectItemBase* slot : *slots)
      if (slot != nullptr) slot->Release();
}

// A newly claimed achievement adds one to the count, so there must be room for it in the total.
// With 19 of 20 the test is 20 < 20 and the page is requested again; with 20 of 20 it is 20 < 21,
// which is logged and ends here.
void ProfileContent::DrawAchievementItem() {
  QV_HOOK(this);
  if (totalAchievementNum < currentAchievementNum + 1) {
    platform::log::error("achievement num error");
    return;
  }
  RequestProfile(playerId, false);
}

void ProfileContent::OnFollowDataChanged() {
  QV_HOOK(this);
  RequestProfile(playerId, false);
}

// ---- taps ---------------------------------------------------------------------------------------

void ProfileContent::OnLoginClick() {
  QV_HOOK(this);
  ClickProfileButton("login");
  HomeServices::Current().OpenLoginForm();
}

void ProfileContent::OnEditClick() {
  QV_HOOK(this);
  ClickProfileButton("edit");
  HomeServices::Current().OpenForm(UIFormId::EditProfileUIForm, {});
}

void ProfileContent::OnVipClick() {
  QV_HOOK(this);
  if (!isMyProfile) return;
  ClickProfileButton("vip");
  // Subscribing there shows at once in the VIP block.
  std::weak_ptr<bool> alive = m_Alive;
  // The service may have no such function set, and then the tap is only counted. The callback may
  // come after the page is gone, hence the test of m_Alive.
  if (const auto& open = HomeServices::Current().OpenSubscriptionFormWithCallback)
    open(7, [this, alive] {
      if (!alive.expired()) InitSubscriptionShow();
    });
}

void ProfileContent::OnAchievementClick() {
  QV_HOOK(this);
  ClickProfileButton("achievement");
  HomeServices::Current().OpenForm(UIFormId::AchievementForm, {});
}

// The list needs a signed-in player, so a guest is sent to the login form and has to tap again
// afterwards. When the list reports a change, the page is requested anew to get correct counts.
void ProfileContent::OpenFollowList(int pageType) {
  QV_HOOK(this, pageType);
  if (!SignedIn()) {
    HomeServices::Current().OpenLoginForm();
    return;
  }
  // The own page holds 0 as its id, but the list needs a real one. With playerId 0 and a player
  // whose UserId is 42, the list opens for 42.
  int userId = playerId;
  if (userId < 1)
    if (PlayerComponent* player = GameEntry::Player()) userId = player->PlayerData().UserId;
  std::weak_ptr<bool> alive = m_Alive;
  ProfileFollowersUIForm::OpenForm(static_cast<ProfileFollowersUIForm::PageType>(pageType), userId, [this, alive] {
    if (!alive.expired()) OnFollowDataChanged();
  });
}

void ProfileContent::OnFollowersClick() {
  QV_HOOK(this);
  if (StatisticsSDKManager* stats = Stats())
    stats->ClickBtnStatistics(isMyProfile ? "profile" : "others_profile", isMyProfile ? "followers" : "others_followers");
  OpenFollowList(static_cast<int>(ProfileFollowersUIForm::PageType::Followers));
}

void ProfileContent::OnFollowingClick() {
  QV_HOOK(this);
  if (StatisticsSDKManager* stats = Stats())
    stats->ClickBtnStatistics(isMyProfile ? "profile" : "others_profile", isMyProfile ? "following" : "others_following");
  OpenFollowList(static_cast<int>(ProfileFollowersUIForm::PageType::Following));
}

// The tap is only counted; no form opens. The first name tells the player's own page from a
// visitor's.
void ProfileContent::OnChapterReadClick() {
  QV_HOOK(this);
  if (StatisticsSDKManager* stats = Stats()) stats->ClickBtnStatistics(isMyProfile ? "profile" : "others_profile", "chapters_read");
}

void ProfileContent::OnBookReadClick() {
  QV_HOOK(this);
  if (!isMyProfile) return;
  if (StatisticsSDKManager* stats = Stats()) stats->ClickBtnStatistics("profile", "book_read");
}

// Taps on book slots, filled or empty, also come here, so "favorite_more" counts them together
// with the More button. The picker's choice redraws only the book row.
void ProfileContent::OnMyBookMoreClick() {
  QV_HOOK(this);
  ClickProfileButton("favorite_more");
  std::weak_ptr<bool> alive = m_Alive;
  SelectProfileMyBookForm::OpenForm({[this, alive](const BookList& list) {
                                       if (!alive.expired()) RefreshMyBookShowItems(list);
                                     },
                                     topShowBooks});
}

void ProfileContent::OnMyCardMoreClick() {
  QV_HOOK(this);
  ClickProfileButton("card_more");
  std::weak_ptr<bool> alive = m_Alive;
  SelectProfileMyCardForm::OpenForm({[this, alive](const CardList& list) {
                                       if (!alive.expired()) RefreshMyCardShowItems(list);
                                     },
                                     topShowCards});
}

void ProfileContent::OnEmptyCardClick() {
  QV_HOOK(this);
  OnMyCardMoreClick();
}

void ProfileContent::OnAchievementMoreClick() {
  QV_HOOK(this);
  ClickProfileButton("achievements_more");
  std::weak_ptr<bool> alive = m_Alive;
  SelectProfileAchievementForm::OpenForm({[this, alive](const AchievementList& list) {
                                            if (!alive.expired()) RefreshAchievementShowItems(list);
                                          },
                                          topShowAchievements});
}

// Looks for the slot that shows this card to get its book id. The first match wins if two slots
// hold the same card id, and an id that no slot shows opens nothing.
void ProfileContent::OnCardDetailClick(int cardId) {
  QV_HOOK(this, cardId);
  ClickProfileButton("card");
  for (ProfileSelectItemBase* slot : myCardItems) {
    auto* card = dynamic_cast<ProfileMyCardItem*>(slot);
    if (card == nullptr || card->ItemId() != cardId) continue;
    CardDetailForm::OpenForm(card->m_bookId, cardId, isMyProfile);
    return;
  }
}

void ProfileContent::OnFollowBtnClick() {
  QV_HOOK(this);
  if (!SignedIn()) {
    HomeServices::Current().OpenLoginForm();
    return;
  }
  Follow(true);
}

// Unfollowing asks first, unlike following, and nothing is sent until the player confirms.
void ProfileContent::OnFollowingBtnClick() {
  QV_HOOK(this);
  if (!SignedIn()) {
    HomeServices::Current().OpenLoginForm();
    return;
  }
  DialogParams params;
  params.SetMessage(UILocalization::GetString("Profile.UnFollowTip"));
  params.SetConfirmText(UILocalization::GetString("DialogButton.Ok"));
  params.SetCancelText(UILocalization::GetString("Dialog.CancelButton"));
  std::weak_ptr<bool> alive = m_Alive;
  // The tap is counted even if the page has gone in the meantime; only Follow needs the page to
  // exist.
  params.OnClickConfirm = [this, alive](const platform::UserData&) {
    if (StatisticsSDKManager* stats = Stats()) stats->ClickBtnStatistics("cancel_attention", "ok");
    if (!alive.expired()) Follow(false);
  };
  params.OnClickCancel = [](const platform::UserData&) {
    if (StatisticsSDKManager* stats = Stats()) stats->ClickBtnStatistics("cancel_attention", "cancel");
  };
  if (StatisticsSDKManager* stats = Stats()) stats->ViewCustomDialog("cancel_attention");
  CommonDialogForm::OpenForm(params);
}

// Sends the follow or unfollow for playerId. Both requests share one callback, which reduces the
// outcome to a single flag; a missing answer or a bad result code counts as a failure.
void ProfileContent::Follow(bool follow) {
  QV_HOOK(this, follow);
  std::weak_ptr<bool> alive = m_Alive;
  auto* request = WebRequestHelper::Create<FollowUserWebRequest>();
  auto done = [this, alive, follow](bool success, const std::shared_ptr<Proto::SCHomeFollowUser>& answer,
                                    const std::string&) {
    const bool ok = success && answer != nullptr && resultOk(*answer);
    if (!alive.expired()) OnFollowAnswer(follow, ok);
  };
  if (follow) request->FollowRequest(done, playerId);
  else request->UnFollowRequest(done, playerId);
}

// A success is applied to the kept answer and drawn at once. Following a player with 10 followers
// sets 11 and turns is_follow on, and RefreshData then swaps the two buttons. A failure leaves the
// page as it was.
void ProfileContent::OnFollowAnswer(bool follow, bool success) {
  QV_HOOK(this, follow, success);
  if (success && m_CurrentUserData != nullptr) {
    if (follow) {
      m_CurrentUserData->set_followers(m_CurrentUserData->followers() + 1);
      m_CurrentUserData->set_is_follow(true);
      ReportTaskRewardsWebRequest::ReportTask(TaskType::FOLLOW_A_PLAYER, 1, nullptr);
    } else {
      // Stops the count at zero: with 0 followers in the kept answer, the subtraction would
      // otherwise show -1.
      m_CurrentUserData->set_followers(std::max(0, m_CurrentUserData->followers() - 1));
      m_CurrentUserData->set_is_follow(false);
    }
    RefreshData(*m_CurrentUserData);
  }
  // The first value is whether the player is followed after the tap. A follow that works gives
  // true and one that fails gives false; an unfollow that works gives false and one that fails
  // gives true.
  FollowersClickStatistic(follow ? success : !success, "others_profile", "follow_button");
}

// ---- ProfileManager -----------------------------------------------------------------------------

ProfileManager::~ProfileManager() = default;

void ProfileManager::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  HomePageBase::OnInit(userData);
  if (platform::scene::SceneObject* content = object().find("ProfileContent"))
    profileContent = &content->getOrAddComponent<ProfileContent>();
}

// Runs InitData on every show, so the page asks for fresh data each time, while own data kept from
// earlier can be drawn straight away.
void ProfileManager::OnShow(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  HomePageBase::OnShow(userData);
  if (profileContent != nullptr) profileContent->InitData(0, nullptr);
  // The guests' free-diamond banner follows the profile's scrolling content.
  if (platform::scene::SceneObject* holder = object().find("FreeDiamond"))
    if (auto* banner = holder->getComponent<UpdateLoginForFreeDiamond>()) {
      banner->SetContent(object().find("ProfileContent/Viewport/Content"));
      banner->UpdateState(true);
    }
  // The flag keeps a second show without a hide between from adding the handlers twice, and it
  // tells OnHide whether there is anything to remove.
  if (!m_Subscribed) {
    // A claimed achievement redraws the showcase's achievements; new player data the header.
    Subscribe(DrawAchievementItemEventArgs::EventId, platform::EventHandler::member<&ProfileManager::OnDrawAchievement>(this));
    Subscribe(OnPlayerDataUpdateEventArgs::EventId, platform::EventHandler::member<&ProfileManager::OnPlayerDataUpdate>(this));
    m_Subscribed = true;
  }
}

// Undoes what OnShow did, with the same event ids and methods, so that no event reaches the page
// while it is hidden. The base step comes last.
void ProfileManager::OnHide(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (profileContent != nullptr) profileContent->Release();
  if (platform::scene::SceneObject* holder = object().find("FreeDiamond"))
    if (auto* banner = holder->getComponent<UpdateLoginForFreeDiamond>()) banner->UpdateState(false);
  if (m_Subscribed) {
    UnSubscribe(DrawAchievementItemEventArgs::EventId, platform::EventHandler::member<&ProfileManager::OnDrawAchievement>(this));
    UnSubscribe(OnPlayerDataUpdateEventArgs::EventId, platform::EventHandler::member<&ProfileManager::OnPlayerDataUpdate>(this));
    m_Subscribed = false;
  }
  HomePageBase::OnHide(isShutdown, userData);
}

void ProfileManager::OnDrawAchievement(void*, const platform::GameEventArgs&) {
  QV_HOOK(this);
  if (profileContent != nullptr) profileContent->DrawAchievementItem();
}

// The new values are already in the local player data, so redrawing the header is enough and no
// request is sent.
void ProfileManager::OnPlayerDataUpdate(void*, const platform::GameEventArgs&) {
  QV_HOOK(this);
  if (profileContent != nullptr) profileContent->RefreshUserInfo();
}

// ---- PlayerProfileForm --------------------------------------------------------------------------

PlayerProfileForm::~PlayerProfileForm() { *m_Alive = false; }

void PlayerProfileForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<PlayerProfileForm>(TypeName);
}

// The id travels as a plain int inside the user data, and OnOpen reads it back as exactly that
// type.
std::optional<int> PlayerProfileForm::OpenForm(int playerId) {
  QV_HOOK(playerId);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::PlayerProfileForm, platform::UserData(playerId));
}

// The click listeners are added here and not in OnOpen, which runs for each opening and would add
// them again.
void PlayerProfileForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  if (platform::scene::SceneObject* content = object().find("Body/ProfileContent"))
    profileContent = &content->getOrAddComponent<ProfileContent>();
  mReportBtn = object().find("Top/Report");
  if (IClickWidget* back = FormWidgets::FindClick(object(), "Top/Back")) back->AddClickListener([this] { Close(); });
  if (IClickWidget* report = FormWidgets::FindClick(object(), "Top/Report"))
    report->AddClickListener([this] { OnReportClick(); });
}

void PlayerProfileForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // User data that holds no int gives a null pointer and so the id 0, which shows the player's own
  // page without the report button.
  const int* id = std::any_cast<int>(&userData);
  const int playerId = id != nullptr ? *id : 0;
  SetActive(mReportBtn, playerId != 0 && !ProfileContent::IsOwnId(playerId));
  // The page is drawn at once (its layout, the busy overlay over it); the base opening step runs
  // with the first answer, once per opening.
  m_OpeningCompleted = false;
  // A new token for each opening. If the form is closed and opened again before the first answer,
  // the earlier callback finds its own token expired and cannot complete the later opening.
  m_Opening = std::make_shared<int>(0);
  std::weak_ptr<int> opening = m_Opening;
  object().setActive(true);
  const auto completeOpening = [this, opening, userData] {
    // The token is tested first because it also covers a destroyed form; m_OpeningCompleted may be
    // read only after that.
    if (opening.expired() || m_OpeningCompleted) return;
    m_OpeningCompleted = true;
    GuiForm::OnOpen(userData);
  };
  // Without a content object no answer will ever come, so the opening is completed right away.
  if (profileContent != nullptr)
    profileContent->InitData(playerId, completeOpening);
  else
    completeOpening();
  if (StatisticsSDKManager* stats = Stats()) stats->ViewDialog(static_cast<int>(UIFormId::PlayerProfileForm), playerId);
}

void PlayerProfileForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // A pending report ends with the form.
  if (m_ReportTimer != 0)
    if (platform::Application* app = GameEntry::Base()) {
      // A timer that is still set means that the busy overlay is still open. Cancelling the timer
      // also cancels its closing step, so the overlay is closed here.
      app->timers().cancel(m_ReportTimer);
      LoadingPauseForm::CloseForm();
    }
  m_ReportTimer = 0;
  // From here on a late first answer finds the token expired and does not run the base opening
  // step on a closed form.
  m_Opening.reset();
  if (profileContent != nullptr) profileContent->Release();
  // Closed before its first answer: the form was never marked open, so only its object goes.
  if (!m_OpeningCompleted) {
    // The base opening step is made up for here, so that GuiForm::OnClose below follows a
    // GuiForm::OnOpen in this case too. The object is switched off before that.
    object().setActive(false);
    GuiForm::OnOpen(userData);
  }
  m_OpeningCompleted = false;
  GuiForm::OnClose(isShutdown, userData);
}

// Asks for confirmation first. The overlay and the timer start only on confirm, and cancelling
// needs no action here.
void PlayerProfileForm::OnReportClick() {
  QV_HOOK(this);
  DialogParams params;
  params.SetMessage(UILocalization::GetString("Profile.ReportInfo"));
  params.SetConfirmText(UILocalization::GetString("CommentsForm.ReportOk"));
  params.SetCancelText(UILocalization::GetString("CommentsForm.InfoCancel"));
  std::weak_ptr<bool> alive = m_Alive;
  params.OnClickConfirm = [this, alive](const platform::UserData&) {
    // Reports of players go nowhere yet: after a short wait behind the busy overlay the toast
    // thanks the player.
    platform::Application* app = GameEntry::Base();
    if (app == nullptr || alive.expired()) return;
    LoadingPauseForm::OpenForm();
    m_ReportTimer = app->timers().once(this, 0.5, platform::TimeKind::Real, [this, alive] {
      if (alive.expired()) return;
      // Set to 0 as soon as the timer has fired, so that OnClose neither cancels it nor closes the
      // overlay a second time.
      m_ReportTimer = 0;
      LoadingPauseForm::CloseForm();
      UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Profile.ReportSuccess"));
    });
  };
  CommonDialogForm::OpenForm(params);
}

}  // namespace Quorvel
