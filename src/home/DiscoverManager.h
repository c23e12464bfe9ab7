// The discover page, the bookstore tab of the home screen (UI item 1002): inside one vertical
// scroll view a banner and five horizontal book lists, all drawn from the home data the book-data
// component caches. Pulling the page down reloads that data; a list's see-all button fetches the
// first page of its list and opens the see-all grid (the weekly list opens the recommended card
// stack instead).
//
// Layout bindings: "Scroll" (the page's scroll view, with "Scroll/Viewport/Content"), the banner
// "Scroll/Viewport/Content/Banner" (a raw image that takes clicks), the list blocks
// "WeeklyList", "MyBookList", "NewestList", "UpdateList", "PosterList" and the VIP entrance
// "VipEnter" (with "VipEnter/Badge", which shakes now and then) under the content, the top
// area "TopShow" behind the scroll view (808 high at the top, shrinking as the page scrolls), and
// the in-page see-all panel "SeeAllBook" (kept hidden) with "SeeAllBook/Bg", its grid
// "SeeAllBook/Bg/Grid" and the selection marker "SeeAllBook/Bg/Choose".
#pragma once

#include "home/BookItems.h"
#include "ui/HomePageBase.h"

#include "platform/scene/Cloneable.h"
#include "platform/scene/Image.h"
#include "platform/tween/Tween.h"

#include "proto/MessageContract.h"
#include "structure.pb.h"

#include <functional>
#include <memory>
#include <vector>

namespace Quorvel {

class DiscoverPageDisplayPs;
class SeeAllBookListManager;
class MyScrollRect;
class RefreshScrollRectBase;

class DiscoverManager : public platform::scene::CloneableAs<DiscoverManager, HomePageBase> {
 public:
  DiscoverManager() = default;
  DiscoverManager(const DiscoverManager& other) : CloneableAs(other) {}
  ~DiscoverManager() override;

  HomePageType PageType() const override { return HomePageType::DiscoverItem; }
  bool OnReturn() override;

  void SetTopMenuShowChange(std::function<void(int)> callback) { topMenuShowChange = std::move(callback); }
  void SetOpenSeeAllAction(std::function<void(bool)> callback) { openSeeAllAction = std::move(callback); }
  bool IsOpenSeeAll() const { return isOpenSeeAll; }
  Proto::DestRecPos SeeAllType() const { return seeAllType; }

  // Pull-to-refresh: reloads the home data; the end callback runs once it was applied or failed.
  void OnRefreshForm(std::function<void()> refreshEnd);
  void CloseSeeAll();
  // The see-all grid or the card stack has closed.
  void OnSeeAllClosed();
  void OnBannerClick();
  void OnDiscoverClick();
  // The VIP entrance shows only while the player is not VIP.
  void SetVipEnterDisable();
  // Moves the selection marker under a new parent (ignored while the content moves).
  void MoveChoosePos(platform::scene::SceneObject& parent);
  // Slides the in-page see-all panel's background back and hides the panel.
  void OnCloseSeeAllAnimation();
  void SetBgUnActive();
  // The height of the top area for a content position.
  static float TopShowHeightFor(float contentY);
  static constexpr float kTopShowHeight = 808.0F;
  platform::scene::SceneObject* VipEnter() const { return mVIPEnterTrans; }
  platform::scene::SceneObject* TopShow() const { return topShowRectTransform; }
  platform::scene::SceneObject* SeeAllPanel() const { return m_SeeAllPanel; }
  SeeAllBookListManager* InPageSeeAll() const { return seeAllBook; }
  platform::scene::SceneObject* ChooseMarker() const { return chooseTrans; }
  // A list's see-all button: asks for the list's first page.
  void OnOpenSeeAll(Proto::DestRecPos position);
  // The top bar style for a content position (0 at the top, growing downwards).
  static int TopMenuShowTypeFor(float contentY);
  void OnDrag();
  // The page scroll view moved: at the bottom the particle burst plays once, at the top it is
  // armed again (position: the normalised scroll position, y 1 at the top and 0 at the bottom).
  void OnScrollRectValueChanged(platform::scene::Vec2 position);
  DiscoverPageDisplayPs* FlowingLight() const { return mDisplayLiuguangPs; }
  DiscoverPageDisplayPs* Burst() const { return mDisplayLiziPs; }
  bool CanShowBurst() const { return m_CanShowLizi; }

  // The five lists, in page order (weekly, my books, newest, update, poster).
  const std::vector<DiscoverBookListManager*>& Lists() const { return m_Lists; }
  int BannerBookId() const;
  MyScrollRect* PageScroll() const { return myScrollRect; }
  RefreshScrollRectBase* Refresher() const { return refreshScrollRect; }

  void OnInit(const platform::UserData& userData) override;
  void OnShow(const platform::UserData& userData) override;
  void OnHide(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

 private:
  void InitBanner();
  void ReleaseBannerTexture();
  void RefreshHome();
  void OnLoadHomeData(void* sender, const platform::GameEventArgs& e);
  void OnSeeAllResponse(bool success, const std::shared_ptr<Proto::SCBookMore>& answer, const std::string& error);
  void CheckTopMenuShowType();
  void MoveContent(float y);

  void StartVipShake();

  MyScrollRect* myScrollRect = nullptr;
  platform::scene::SceneObject* contentScrollRect = nullptr;
  platform::scene::SceneObject* topShowRectTransform = nullptr;
  platform::scene::SceneObject* mVIPEnterTrans = nullptr;
  platform::scene::SceneObject* m_SeeAllPanel = nullptr;
  SeeAllBookListManager* seeAllBook = nullptr;
  platform::scene::SceneObject* bgTransform = nullptr;
  platform::scene::SceneObject* chooseTrans = nullptr;
  DiscoverBookListManager* weeklyBookList = nullptr;
  DiscoverBookListManager* myBookBookList = nullptr;
  DiscoverBookListManager* mRecommondBookList = nullptr;
  DiscoverBookListManager* mUpdateBookList = nullptr;
  DiscoverBookListManager* mPosterBookList = nullptr;
  const Proto::DestModular* bannerData = nullptr;
  std::vector<platform::scene::RawImage*> m_BannerTextureCacheList;
  std::shared_ptr<platform::tween::Sequence> animationSequence;
  std::shared_ptr<platform::tween::Tween> animationTweener;
  std::shared_ptr<platform::tween::Sequence> m_VipShake;
  RefreshScrollRectBase* refreshScrollRect = nullptr;
  platform::scene::SceneObject* contentRectTransform = nullptr;
  platform::scene::SceneObject* bannerRawImage = nullptr;
  std::vector<DiscoverBookListManager*> m_Lists;
  std::function<void(int)> topMenuShowChange;
  std::function<void(bool)> openSeeAllAction;
  std::function<void()> refreshHomeEnd;
  bool isOpenSeeAll = false;
  Proto::DestRecPos seeAllType = Proto::BANNER;
  bool isMoveContent = false;
  DiscoverPageDisplayPs* mDisplayLiuguangPs = nullptr;
  DiscoverPageDisplayPs* mDisplayLiziPs = nullptr;
  bool m_CanShowLizi = false;
  int m_EffectDepth = 0;
  int MainFormDepth() const;
  bool m_Subscribed = false;
  int m_BannerBookId = 0;
  platform::Ref<TextureLoader> m_BannerTextures;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
