/*
 * Runs the discover page of the home screen: a banner, book lists and a VIP entrance in one scroll
 * area, with two effects and a see-all list. OnInit binds the scene objects, OnShow fills them and
 * subscribes to the home data event, and OnHide releases the banner and unsubscribes. A pull on
 * the list loads the home data, and the event that follows refreshes the page and ends the pull.
 * Scrolling drives the top bar's look, the height of the top area and the burst effect. Web
 * answers, texture loads and tween endings can arrive after the page is gone, so those callbacks
 * test a weak pointer to m_Alive first.
 */
#include "home/DiscoverManager.h"

#include "home/DiscoverPageDisplayPs.h"
#include "home/HomeBookEntry.h"
#include "home/SeeAllBookListForm.h"
#include "net/BookstoreWebRequests.h"
#include "player/PlayerComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/MyScrollRect.h"
#include "ui/RefreshScrollRect.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Image.h"
#include "platform/tween/Punch.h"
#include "platform/tween/SceneTweens.h"
#include "platform/widgets/Button.h"

namespace Quorvel {

namespace {

// Ties a list's place in the layout to the position its books are requested under.
struct ListPlace {
  const char* path;
  Proto::DestRecPos position;
};
// OnInit pairs these entries by index with its array of member pointers, so the order of both must
// match: entry 2, NewestList, ends up in mRecommondBookList. A new entry here needs a pointer
// there too, or the index runs past that array.
constexpr ListPlace kLists[] = {
    {"Scroll/Viewport/Content/WeeklyList", Proto::WEEKLY}, {"Scroll/Viewport/Content/MyBookList", Proto::MY_BOOK},
    {"Scroll/Viewport/Content/NewestList", Proto::NEWEST}, {"Scroll/Viewport/Content/UpdateList", Proto::UPDATE},
    {"Scroll/Viewport/Content/PosterList", Proto::POSTER},
};

}  // namespace

DiscoverManager::~DiscoverManager() {
  *m_Alive = false;
  // The shake loops without end, so nothing else would stop it from turning the badge.
  if (m_VipShake) m_VipShake->kill();
}

void DiscoverManager::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  HomePageBase::OnInit(userData);
  platform::scene::SceneObject* scroll = object().find("Scroll");
  myScrollRect = scroll != nullptr ? scroll->getComponent<MyScrollRect>() : nullptr;
  contentScrollRect = scroll;
  contentRectTransform = object().find("Scroll/Viewport/Content");
  bannerRawImage = object().find("Scroll/Viewport/Content/Banner");
  topShowRectTransform = object().find("TopShow");
  mVIPEnterTrans = object().find("Scroll/Viewport/Content/VipEnter");
  m_SeeAllPanel = object().find("SeeAllBook");
  bgTransform = object().find("SeeAllBook/Bg");
  chooseTrans = object().find("SeeAllBook/Bg/Choose");
  if (platform::scene::SceneObject* grid = object().find("SeeAllBook/Bg/Grid"))
    seeAllBook = &grid->getOrAddComponent<SeeAllBookListManager>();
  // Keeps a repeated OnInit from entering the same blocks twice.
  m_Lists.clear();
  DiscoverBookListManager** named[] = {&weeklyBookList, &myBookBookList, &mRecommondBookList, &mUpdateBookList,
                                       &mPosterBookList};
  for (std::size_t i = 0; i < std::size(kLists); ++i) {
    const ListPlace& place = kLists[i];
    platform::scene::SceneObject* block = object().find(place.path);
    // A block that the layout lacks never enters m_Lists, so the loops over that list need no null
    // check.
    if (block == nullptr) continue;
    DiscoverBookListManager& list = block->getOrAddComponent<DiscoverBookListManager>();
    list.seeAllType = place.position;
    list.Init([this](Proto::DestRecPos position) { OnOpenSeeAll(position); });
    m_Lists.push_back(&list);
    *named[i] = &list;
  }
  StartVipShake();
  if (scroll != nullptr) {
    refreshScrollRect = &scroll->getOrAddComponent<RefreshScrollRectBase>();
    refreshScrollRect->Init([this](RefreshScrollRectBase::EndAction end) { OnRefreshForm(std::move(end)); }, nullptr);
  }
  if (myScrollRect != nullptr)
    myScrollRect->onValueChanged.add(
        [this](platform::scene::Vec2 position) {
          OnDrag();
          OnScrollRectValueChanged(position);
        },
        this);
  platform::scene::SceneObject* liuguang = object().find("Scroll/Viewport/Content/Banner/DisplayLiuguang");
  platform::scene::SceneObject* lizi = object().find("DisplayLizi");
  mDisplayLiuguangPs = liuguang != nullptr ? liuguang->getComponent<DiscoverPageDisplayPs>() : nullptr;
  mDisplayLiziPs = lizi != nullptr ? lizi->getComponent<DiscoverPageDisplayPs>() : nullptr;
  // The burst waits for the scroll to reach the bottom, while the flowing light starts with the
  // page and loops.
  if (mDisplayLiziPs != nullptr) mDisplayLiziPs->Stop();
  if (mDisplayLiuguangPs != nullptr) mDisplayLiuguangPs->Loop = true;
  m_CanShowLizi = true;
  if (bannerRawImage != nullptr)
    if (auto* button = bannerRawImage->getComponent<platform::widgets::Button>())
      button->onClick.add([this] { OnBannerClick(); }, this);
  // InitBanner loads its picture through this loader, so it has to exist before the first OnShow.
  m_BannerTextures = platform::Ref<TextureLoader>(TextureLoader::Create());
  if (item() != nullptr) SetItemInstanceLocked(item(), true);
}

void DiscoverManager::OnShow(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  HomePageBase::OnShow(userData);
  if (item() != nullptr) SetItemInstanceLocked(item(), true);
  if (isOpenSeeAll && openSeeAllAction) openSeeAllAction(true);
  SetVipEnterDisable();
  if (m_SeeAllPanel != nullptr) m_SeeAllPanel->setActive(false);
  InitBanner();
  for (DiscoverBookListManager* list : m_Lists) list->Show();
  // The flag keeps a second OnShow without an OnHide between them from subscribing twice.
  if (!m_Subscribed)
    if (platform::EventComponent* events = GameEntry::Event()) {
      events->Subscribe(LoadHomeDataEventArgs::EventId, platform::EventHandler::member<&DiscoverManager::OnLoadHomeData>(this));
      m_Subscribed = true;
    }
  // The layout is rebuilt after the lists are filled and before OnDrag, which reads the content's
  // position.
  if (contentRectTransform != nullptr) platform::layout::LayoutRebuilder::rebuildImmediate(*contentRectTransform);
  OnDrag();
  // The effects draw above the main form: the flowing light just above it, the burst higher.
  m_EffectDepth = MainFormDepth();
  // A main form at depth 100 puts the light at 110 and the burst at 150. OnUpdate repeats these
  // offsets, so change them in both places.
  if (mDisplayLiuguangPs != nullptr) mDisplayLiuguangPs->Init(m_EffectDepth + 10);
  if (mDisplayLiziPs != nullptr) mDisplayLiziPs->Init(m_EffectDepth + 50);
  if (mDisplayLiuguangPs != nullptr) mDisplayLiuguangPs->Play();
}

// Gives 0 when the page is under no sorting canvas, so the effects still get a usable depth.
int DiscoverManager::MainFormDepth() const {
  QV_HOOK(this);
  const platform::scene::Canvas* canvas = platform::scene::Canvas::sortingCanvasOf(object());
  return canvas != nullptr ? canvas->sortingOrder : 0;
}

void DiscoverManager::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  HomePageBase::OnUpdate(elapseSeconds, realElapseSeconds);
  // The main form takes its depth after the page is first shown (and again when forms open
  // over it): the effects follow, so that they never fall under the form; what played goes on.
  const int depth = MainFormDepth();
  // This runs every frame; the effects are set up again only when the depth has really changed.
  if (depth == m_EffectDepth) return;
  m_EffectDepth = depth;
  // Read before Init so that only what was on is played again. Each flag also implies a non-null
  // pointer, which is why the Play calls below do not check.
  const bool lightOn = mDisplayLiuguangPs != nullptr && mDisplayLiuguangPs->Enabled();
  const bool burstOn = mDisplayLiziPs != nullptr && mDisplayLiziPs->Enabled();
  if (mDisplayLiuguangPs != nullptr) mDisplayLiuguangPs->Init(depth + 10);
  if (mDisplayLiziPs != nullptr) mDisplayLiziPs->Init(depth + 50);
  if (lightOn) mDisplayLiuguangPs->Play();
  if (burstOn) mDisplayLiziPs->Play();
}

void DiscoverManager::OnScrollRectValueChanged(platform::scene::Vec2 position) {
  QV_HOOK(this, position);
  // The burst plays once per trip from the top to the bottom; reaching the top again re-arms it.
  // The ends are compared within a hair of a pixel: the position is a ratio of float sizes.
  constexpr float kEnd = 1.0e-4F;
  // The position runs from 1 at the top to 0 at the bottom, so 0.00005 counts as the bottom. After
  // the burst, scrolling up to 0.3 and down again does not repeat it; only a position of at least
  // 0.9999 arms it again.
  if (mDisplayLiziPs != nullptr && !mDisplayLiziPs->IsPlaying() && position.y <= kEnd && m_CanShowLizi) {
    mDisplayLiziPs->Play();
    m_CanShowLizi = false;
    if (mDisplayLiuguangPs != nullptr) mDisplayLiuguangPs->Loop = false;
  }
  if (position.y >= 1.0F - kEnd) {
    m_CanShowLizi = true;
    if (mDisplayLiuguangPs != nullptr) mDisplayLiuguangPs->Loop = true;
  }
}

void DiscoverManager::OnHide(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  HomePageBase::OnHide(isShutdown, userData);
  if (isOpenSeeAll) CloseSeeAll();
  for (DiscoverBookListManager* list : m_Lists) list->Hide();
  ReleaseBannerTexture();
  if (m_Subscribed)
    if (platform::EventComponent* events = GameEntry::Event())
      events->Unsubscribe(LoadHomeDataEventArgs::EventId, platform::EventHandler::member<&DiscoverManager::OnLoadHomeData>(this));
  // Cleared even when the event component is already gone, so that the next OnShow subscribes
  // again.
  m_Subscribed = false;
}

int DiscoverManager::BannerBookId() const {
  QV_HOOK(this);
  return m_BannerBookId;
}

void DiscoverManager::ReleaseBannerTexture() {
  QV_HOOK(this);
  if (m_BannerTextures) m_BannerTextures->ReleaseAll();
  // The loader has just given its textures up, so the images that received one must stop pointing
  // at it.
  for (platform::scene::RawImage* raw : m_BannerTextureCacheList) raw->texture = nullptr;
  m_BannerTextureCacheList.clear();
}

// Runs at each show and each refresh. The old picture and book id are dropped first, so when no
// banner is left a click finds id 0 and does nothing.
void DiscoverManager::InitBanner() {
  QV_HOOK(this);
  BookDataComponent* books = GameEntry::BookData();
  const Proto::DestModular* banner = books != nullptr ? books->GetHomeList(Proto::BANNER) : nullptr;
  bannerData = banner;
  ReleaseBannerTexture();
  m_BannerBookId = 0;
  if (bannerRawImage != nullptr) bannerRawImage->setActive(banner != nullptr && banner->items_size() > 0);
  if (banner == nullptr || banner->items_size() == 0 || bannerRawImage == nullptr) return;
  // Only the first banner book is shown and opened.
  m_BannerBookId = banner->items(0).book_id();
  const Proto::DestMatList* mate = books->GetHomeMate(m_BannerBookId);
  // The banner stays visible and can be clicked without a picture, because its book id is already
  // set.
  if (mate == nullptr || !m_BannerTextures) return;
  auto* raw = bannerRawImage->getComponent<platform::scene::RawImage>();
  if (raw == nullptr) return;
  // The download can finish after the page is destroyed; the callback then finds the pointer
  // expired and leaves the image alone.
  std::weak_ptr<bool> alive = m_Alive;
  m_BannerTextures->LoadTextureFromURL(mate->cover_rec(), mate->cover_rec_md5(),
                                       [this, alive, raw](platform::scene::TextureRef texture) {
                                         if (alive.expired() || texture == nullptr) return;
                                         raw->texture = std::move(texture);
                                         m_BannerTextureCacheList.push_back(raw);
                                         // Only an image that is still partly transparent fades
                                         // in; on later refreshes the new picture simply replaces
                                         // the old.
                                         if (raw->color.a < 1.0F)
                                           if (platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared())
                                             platform::tween::alphaTo(*tweens, *raw, 1.0F, 0.5);
                                       });
}

void DiscoverManager::OnBannerClick() {
  QV_HOOK(this);
  if (m_BannerBookId <= 0) return;
  HomeBookEntry::OpenBook(m_BannerBookId, {});
  StatisticsSDKManager::Instance()->ClickDiscoverBook(m_BannerBookId, 0, "discover", "banner");
}

// Keeps the action that ends the pull until the data is there. LoadHomeData gets no callback; the
// result comes back as an event to OnLoadHomeData.
void DiscoverManager::OnRefreshForm(std::function<void()> refreshEnd) {
  QV_HOOK(this, refreshEnd);
  refreshHomeEnd = std::move(refreshEnd);
  if (BookDataComponent* books = GameEntry::BookData()) books->LoadHomeData(nullptr);
}

void DiscoverManager::RefreshHome() {
  QV_HOOK(this);
  InitBanner();
  for (DiscoverBookListManager* list : m_Lists) list->Refresh();
  if (contentRectTransform != nullptr) platform::layout::LayoutRebuilder::rebuildImmediate(*contentRectTransform);
}

void DiscoverManager::OnLoadHomeData(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  // The cast is unchecked, so this handler may be subscribed only under
  // LoadHomeDataEventArgs::EventId.
  const auto& args = static_cast<const LoadHomeDataEventArgs&>(e);
  if (args.IsSuccess)
    RefreshHome();
  else
    platform::log::error("refresh home error " + args.Message);
  // The pull ends after a failure too, or its indicator would stay. A load that no pull started
  // finds no action here.
  if (refreshHomeEnd) {
    auto end = std::move(refreshHomeEnd);
    // Cleared before the call, so that an action which starts another refresh does not have its
    // new end action wiped afterwards.
    refreshHomeEnd = nullptr;
    end();
  }
}

// Picks the bar's look from how far the content has moved up: 9.9 gives 0, 10 gives 3, 592 gives
// 6. A content pulled below its rest position has a negative value and also gives 0. The results
// are values of TopMenuShowType and must follow that enum.
int DiscoverManager::TopMenuShowTypeFor(float contentY) {
  QV_HOOK(contentY);
  if (contentY < 10.0F) return 0;    // BlackCoinTransparentBg
  if (contentY < 592.0F) return 3;   // BlackCoinBlackBlurBg
  return 6;                          // ColorCoinWhiteBlurBg
}

// Reports the look at every scroll step, changed or not, so the receiver should ignore repeats as
// TopBarStateManager::ChangeShowType does.
void DiscoverManager::CheckTopMenuShowType() {
  QV_HOOK(this);
  if (!topMenuShowChange || contentRectTransform == nullptr) return;
  topMenuShowChange(TopMenuShowTypeFor(contentRectTransform->rect().anchoredPosition.y));
}

// The area shrinks by one unit for each unit scrolled and stops at zero. Pulling the content down
// by 50 makes contentY -50 and the area 50 taller, so no gap opens above the content.
float DiscoverManager::TopShowHeightFor(float contentY) {
  QV_HOOK(contentY);
  return std::max(0.0F, kTopShowHeight - contentY);
}

// Called at each scroll step and once from OnShow, so that the bar and the top area fit the
// position before anyone scrolls.
void DiscoverManager::OnDrag() {
  QV_HOOK(this);
  CheckTopMenuShowType();
  // The top area keeps its width and follows the content's top edge.
  if (topShowRectTransform != nullptr && contentRectTransform != nullptr) {
    platform::scene::RectTransform& top = topShowRectTransform->rect();
    top.sizeDelta.y = TopShowHeightFor(contentRectTransform->rect().anchoredPosition.y);
  }
}

void DiscoverManager::StartVipShake() {
  QV_HOOK(this);
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (mVIPEnterTrans == nullptr || tweens == nullptr) return;
  platform::scene::SceneObject* badge = mVIPEnterTrans->find("Badge");
  // Without a badge the whole entrance shakes.
  if (badge == nullptr) badge = mVIPEnterTrans;
  if (m_VipShake) m_VipShake->kill();
  // Every few seconds the entrance shakes to catch the eye: 4 s of rest, 1 s of shaking.
  m_VipShake = tweens->sequence();
  m_VipShake->appendInterval(4.0);
  m_VipShake->append(platform::tween::shakeRotation(*tweens, *badge, 15.0F, 1.0, 10, 90.0F, true));
  m_VipShake->setLoops(-1);
}

void DiscoverManager::SetVipEnterDisable() {
  QV_HOOK(this);
  if (mVIPEnterTrans == nullptr) return;
  mVIPEnterTrans->setActive(!IsVipPlayer());
}

// Moves the selection marker under another parent and slides it to that parent's anchor point.
// Nothing happens while MoveContent is running or when the marker is already there, so repeated
// calls do not restart the slide.
void DiscoverManager::MoveChoosePos(platform::scene::SceneObject& parent) {
  QV_HOOK(this, parent);
  if (isMoveContent || chooseTrans == nullptr || chooseTrans->parent() == &parent) return;
  chooseTrans->setParent(parent);
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (tweens == nullptr) {
    chooseTrans->rect().anchoredPosition = {0.0F, 0.0F};
    return;
  }
  // Ends an earlier slide of the marker, which would otherwise pull against the new one.
  tweens->kill(&chooseTrans->rect());
  platform::tween::anchorPosTo(*tweens, *chooseTrans, {0.0F, 0.0F}, 0.3);
}

void DiscoverManager::OnCloseSeeAllAnimation() {
  QV_HOOK(this);
  if (animationSequence) animationSequence->kill();
  if (animationTweener) animationTweener->kill();
  animationSequence.reset();
  animationTweener.reset();
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  // With nothing to slide, or no tweens to slide it, the panel is hidden at once.
  if (bgTransform == nullptr || tweens == nullptr) {
    if (m_SeeAllPanel != nullptr) m_SeeAllPanel->setActive(false);
    return;
  }
  std::weak_ptr<bool> alive = m_Alive;
  platform::scene::SceneObject* bg = bgTransform;
  auto slide = tweens->to<float>([bg] { return bg->rect().localPosition().x; },
                                 [bg](const float& x) {
                                   platform::scene::RectTransform& r = bg->rect();
                                   // The tween counts in local position but the anchored position
                                   // is what can be set, so the difference is added. With local x
                                   // 300 and anchored x 40, a step to 200 makes the anchored x
                                   // -60, whatever the anchors are.
                                   r.anchoredPosition.x += x - r.localPosition().x;
                                 },
                                 0.0F, 0.35);
  slide->setTarget(&bgTransform->rect());
  slide->onComplete([this, alive] {
    if (alive.expired()) return;
    animationTweener.reset();
    // Hidden only at the end, so that the panel stays visible while it slides.
    if (m_SeeAllPanel != nullptr) m_SeeAllPanel->setActive(false);
  });
  animationTweener = slide;
}

void DiscoverManager::SetBgUnActive() {
  QV_HOOK(this);
  if (bgTransform != nullptr) bgTransform->setActive(false);
}

void DiscoverManager::OnDiscoverClick() {
  QV_HOOK(this);
  MoveContent(0.0F);
}

// Scrolls the content to y within half a second. isMoveContent turns away a second move and also
// holds MoveChoosePos back until this one ends.
void DiscoverManager::MoveContent(float y) {
  QV_HOOK(this, y);
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (isMoveContent || contentRectTransform == nullptr || myScrollRect == nullptr || tweens == nullptr) return;
  isMoveContent = true;
  // Dragging is switched off so that the finger and the tween do not both set the position.
  myScrollRect->vertical = false;
  std::weak_ptr<bool> alive = m_Alive;
  platform::tween::anchorPosYTo(*tweens, *contentRectTransform, y, 0.5)->onComplete([this, alive] {
    if (alive.expired()) return;
    isMoveContent = false;
    myScrollRect->vertical = true;
    // Clears speed left from before the move, which could carry the content away from y once
    // scrolling is back on.
    myScrollRect->StopMovement();
  });
}

void DiscoverManager::OnOpenSeeAll(Proto::DestRecPos position) {
  QV_HOOK(this, position);
  // Stored before the request, because OnSeeAllResponse reads it to choose the form.
  seeAllType = position;
  std::weak_ptr<bool> alive = m_Alive;
  WebRequestHelper::Create<SeeAllWebRequest>()->Request(
      [this, alive](bool success, const std::shared_ptr<Proto::SCBookMore>& answer, const std::string& error) {
        if (!alive.expired()) OnSeeAllResponse(success, answer, error);
      },
      position, 1, 50, true);
  const char* clickName = position == Proto::WEEKLY    ? "recommended_more"
                          : position == Proto::MY_BOOK ? "my_books_more"
                          : position == Proto::NEWEST  ? "potential_stars_more"
                                                       : nullptr;
  // The click is counted when the list is asked for, whatever the answer. The update and poster
  // lists have no name and are not reported.
  if (clickName != nullptr) StatisticsSDKManager::Instance()->ClickBtnStatistics("discover", clickName);
}

void DiscoverManager::OnSeeAllResponse(bool success, const std::shared_ptr<Proto::SCBookMore>& answer,
                                       const std::string& error) {
  QV_HOOK(this, success, answer, error);
  // An answer counts only when it came through, has a common part and carries result 0. Otherwise
  // isOpenSeeAll is left as it was and no form opens.
  if (!success || answer == nullptr || !answer->has_common() || answer->common().result() != 0) {
    platform::log::error("OnSeeAllResponse fail " + error);
    return;
  }
  isOpenSeeAll = true;
  // Merged before the form opens, so that the book data is there when its rows look for it.
  if (BookDataComponent* books = GameEntry::BookData())
    for (const Proto::DestMoreBook& book : answer->books()) books->MergeMoreBook(book);
  // The weekly list goes to a separate opener when one is registered; without it, it falls through
  // to the common form.
  if (seeAllType == Proto::WEEKLY && SeeAllBookListForm::RecommendOpener()) {
    SeeAllBookListForm::RecommendOpener()(*answer, seeAllType);
    return;
  }
  SeeAllBookListForm::OpenForm(*answer, seeAllType);
}

// The page does not remember which of the two forms it opened, so it asks both to close.
void DiscoverManager::CloseSeeAll() {
  QV_HOOK(this);
  SeeAllBookListForm::CloseForm();
  if (SeeAllBookListForm::RecommendCloser()) SeeAllBookListForm::RecommendCloser()();
  isOpenSeeAll = false;
}

// Only clears the flag and, unlike CloseSeeAll, closes no form.
void DiscoverManager::OnSeeAllClosed() {
  QV_HOOK(this);
  isOpenSeeAll = false;
}

// Returns true when the see-all list was open and has been closed, which tells the caller that the
// step back is used up.
bool DiscoverManager::OnReturn() {
  QV_HOOK(this);
  if (!isOpenSeeAll) return false;
  CloseSeeAll();
  return true;
}

}  // namespace Quorvel
