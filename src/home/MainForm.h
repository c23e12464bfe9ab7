// The home screen (form 100): the coin top bar with the settings button, the bottom tab bar and
// the tab host (UI item 1001) that shows one tab page at a time.
//
// Layout bindings (named children of the form's root): "TopBar" with "TopBar/TopSetting" and
// "TopBar/TopBack" (images that take clicks; exactly one is visible), "TopBar/Title", "TabBar"
// with one child per tab ("TabDiscover", "TabCategory", "TabReward", "TabMessage", "TabProfile",
// each with "Icon" and "Text"), and "SettingsHandle" (the strip along the left edge that opens the
// side menu when dragged to the right). Host layout: "Content", "SingleDiscoverContent" (page
// parents), "WhiteBg".
//
// Each tab page is a UI item whose logic derives from HomePageBase; the table of pages
// (MainMenu::PageRows in MainForm.cpp) names its UI item, its parent and its logic class. A page
// built later plugs in there with one line.
#pragma once

#include "home/IHomeProcedure.h"
#include "shell/NativeBridgeComponent.h"
#include "ui/GuiForm.h"
#include "ui/HomePageBase.h"
#include "ui/ItemLoader.h"
#include "ui/ItemLogicEx.h"

#include "platform/input/PointerEvents.h"
#include "platform/scene/Cloneable.h"
#include "platform/tween/Tween.h"

#include <array>
#include <functional>
#include <map>

namespace Quorvel {

class DiscoverManager;
class HomePageBase;

class MainMenu : public platform::scene::CloneableAs<MainMenu, ItemLogicEx> {
 public:
  using PageType = HomePageType;

  // One row of the page table: the UI item, whether it goes under the single-book parent, and
  // the logic it gets when its layout brings none.
  struct PageRow {
    UIItemItemId Item = UIItemItemId::None;
    bool SingleDiscoverParent = false;
    platform::ItemLogicMaker Logic;
  };
  static const std::map<PageType, PageRow>& PageRows();
  // Lets a page built elsewhere name its logic class.
  static void SetPageLogic(PageType type, platform::ItemLogicMaker logic);

  // Shows the page of a tab. A value outside 0 to 7 is refused (logged) after the page held so
  // far has been let go; the current tab then keeps its value.
  bool OpenPage(PageType type, const platform::UserData& userData);
  bool OnReturn();
  void CloseSeeAll();
  void SetOnOpenSeeAllAction(std::function<void(bool)> action);
  void SetTopMenuShowChangeAction(std::function<void(int)> action);
  PageType CurrentHomePage() const { return currentPage; }
  HomePageBase* CurrentPageObject() const { return currentHomePage; }
  Quorvel::DiscoverManager* DiscoverManager() const { return discoverManager; }
  int LastHomePageId() const { return lastHomePageId; }

  void OnHide(bool isShutdown, const platform::UserData& userData) override;

 private:
  int ShowPage(const PageRow& row, PageType type, const platform::UserData& userData);
  void OnPageShown(PageType type, int serialId, platform::Item& item);

  // The layout's places: the page parents and the white background shown while a page loads.
  void FindPlaces();
  platform::scene::SceneObject* contentTransform = nullptr;
  platform::scene::SceneObject* singleDiscoverContentTransform = nullptr;
  platform::scene::SceneObject* mWhiteBgObj = nullptr;
  int lastHomePageId = 0;
  HomePageBase* currentHomePage = nullptr;
  Quorvel::DiscoverManager* discoverManager = nullptr;
  HomePageBase* singleDiscoverManager = nullptr;
  PageType currentPage = PageType::None;
  std::function<void(bool)> openSeeAllAction;
  std::function<void(int)> topMenuShowChange;
};

// One bottom tab: switched on by a tap (or by the main form's page event), it shows its on state
// and tells the main form; the others of the bar switch off.
class BottomMenu_ToggleParam : public platform::scene::CloneableAs<BottomMenu_ToggleParam, platform::scene::Component> {
 public:
  BottomMenu_ToggleParam() = default;
  BottomMenu_ToggleParam(const BottomMenu_ToggleParam& other)
      : CloneableAs(), mType(other.mType), mPosCurve(other.mPosCurve), mScaleXCurve(other.mScaleXCurve),
        mScaleCurve(other.mScaleCurve) {}

  HomePageType mType = HomePageType::None;
  bool IsOn() const { return m_IsOn; }
  // The toggle's value switch (a tap switches it on).
  void SetIsOn(bool on);
  void OnToggleValueChange(bool on);
  void InitState(bool on);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void OnValueChange(void* sender, const platform::GameEventArgs& e);
  void ShowOnAnim();
  void ShowOffAnim();
  void KillTweens();

  // The label and the icon the animation moves.
  platform::scene::SceneObject* mText = nullptr;
  platform::scene::SceneObject* mIconTrans = nullptr;
  bool m_IsOn = false;
  bool m_CWithAni = false;
  bool m_Subscribed = false;

 public:
  // The icon's hop when the tab comes on, over v from 0 to 1: its height (times 30) and its
  // horizontal and vertical scale.
  std::function<float(float)> mPosCurve = DefaultPosCurve;
  std::function<float(float)> mScaleXCurve = DefaultScaleXCurve;
  std::function<float(float)> mScaleCurve = DefaultScaleCurve;
  static float DefaultPosCurve(float v);
  static float DefaultScaleXCurve(float v);
  static float DefaultScaleCurve(float v);

 private:
  std::shared_ptr<platform::tween::Sequence> m_Sequence;
  std::shared_ptr<platform::tween::Tween> m_Tween;
};

// The older single bottom bar, kept beside the per-tab toggles: six toggles with their labels
// (discover, share, category, messages, profile, reward). Switching one on raises
// OnValueChanged(type, data) and colours its label; the home screen does not use it.
//
// Layout bindings: children "Discover", "Share", "Category", "Message", "Profile", "Reward", each
// with "Text".
class BottomMenu : public platform::scene::CopyableComponent<BottomMenu> {
 public:
  static constexpr std::size_t TabCount = 6;
  static const std::array<HomePageType, TabCount>& Tabs();
  static constexpr platform::scene::Color OnColor{1.0F, 0.2078F, 0.4588F, 1.0F};     // FF3575FF
  static constexpr platform::scene::Color OffColor{0.1490F, 0.0314F, 0.0902F, 1.0F};  // 260817FF

  // Raised for the tab switched on; the share tab passes the data given to SetPageType.
  std::function<void(HomePageType, const platform::UserData&)> OnValueChanged;

  // Switches the tab's toggle on (raising its callback again when it is on already). Any page
  // type without a tab here is refused (logged, "pageType" out of range); answers whether it was
  // taken.
  bool SetPageType(HomePageType pageType, const platform::UserData& data);
  // A tab's toggle changed (a tap switches it on).
  void OnToggleChanged(std::size_t index, bool on);
  bool IsOn(HomePageType type) const;
  platform::scene::Color LabelColor(HomePageType type) const;

 protected:
  void awake() override;

 private:
  static int IndexOf(HomePageType type);
  platform::scene::SceneObject* Tab(std::size_t index) const;
  void Colour(std::size_t index);

  std::array<bool, TabCount> m_On{};
  platform::UserData m_ShareData;
};

class TopBarStateManager;

class MainForm : public platform::scene::CloneableAs<MainForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "MainForm";
  static void RegisterType();

  // The one main form while its object exists, else null.
  static MainForm* Instance();

  MainMenu::PageType CurrentPage() const;
  Quorvel::DiscoverManager* DiscoverManager() const;
  bool IsCovered() const { return isCovered; }
  MainMenu* Host() const { return mainMenu; }
  // The procedure that opened the form, as the home screen calls it.
  IHomeProcedure* Procedure() const { return m_ProcedureMenu; }
  MainMenu::PageType HistoryPage() const { return m_HistoryPage; }

  void SetBackEnable(bool enable);
  void OnCloseSeeAllClick();
  void OnSettingButtonClick();
  void OnShowSettingsImgBeginDrag(const platform::input::PointerEventData& event);
  void OnShowSettingsImgDrag(const platform::input::PointerEventData& event);
  void ChangeTopMenuShow(int showType);
  int TopMenuShowType() const { return m_TopMenuShowType; }
  TopBarStateManager* TopBar() const { return topBarStateManager; }
  // The store page of the reader on the platform's app market.
  void OpenGoogle();
  static void openAPPinMarket(const std::string& appid);
  // The application's package identifier on the markets.
  static constexpr const char* ApplicationIdentifier = NativeBridgeComponent::ApplicationIdentifier;
  void OnPageChanged(MainMenu::PageType type, const platform::UserData& userData);
  bool OnReturn() override;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnCover() override;
  void OnReveal() override;
  void OnResume() override;
  // The application came back from the background.
  void OnApplicationResume();

 protected:
  void onDestroy() override;

 private:
  void OnMainMenuShown(platform::Item& item);
  void InitToggle();
  void OnTabbarValueChange(void* sender, const platform::GameEventArgs& e);

  static MainForm* instance;
  platform::scene::SceneObject* topSetting = nullptr;
  platform::scene::SceneObject* topBack = nullptr;
  TopBarStateManager* topBarStateManager = nullptr;
  MainMenu* mainMenu = nullptr;
  IHomeProcedure* m_ProcedureMenu = nullptr;
  bool isCovered = false;
  float startMourseX = 0.0F;
  bool ishowSettingsAni = false;
  int m_TopMenuShowType = -1;
  MainMenu::PageType m_HistoryPage = MainMenu::PageType::None;
  // The first tab, shown at once; its toggle's change arrives frames later and is not a new choice.
  MainMenu::PageType m_InitialTabEcho = MainMenu::PageType::None;
  int m_PauseListener = 0;
};

}  // namespace Quorvel
