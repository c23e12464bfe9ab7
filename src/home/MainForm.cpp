/*
 * Runs the home screen: a main form with its top bar, a tab bar and a menu that shows one tab page
 * at a time. Opening the form loads the menu item, and once that is in place the first tab is
 * announced by event and its page opened. A tapped tab switches its siblings off and fires a
 * toggle event, which the form turns into a page change, a pop-up check and a new title. Pages
 * load through callbacks, so the menu compares serial ids to tell a wanted page from one that was
 * left meanwhile. A page can in turn change the top bar through an action the form installs before
 * the first page opens.
 */
#include "home/MainForm.h"

#include "activities/ActivityPages.h"
#include "home/CurrencyWidgets.h"

#include "home/DiscoverManager.h"
#include "home/HomeServices.h"
#include "home/MessageManager.h"
#include "home/HomeCategoryManager.h"
#include "home/SeeAllBookListForm.h"
#include "player/AchievementRedDot.h"
#include "player/RedDotItem.h"
#include "player/VipRedDot.h"
#include "services/StatisticsSDKManager.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "ui/UILocalization.h"
#include "ui/DropTransferScrollRect.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/tween/SceneTweens.h"
#include "platform/widgets/Button.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace Quorvel {

// Set by OnInit and cleared when that form is destroyed, so it can be null and its users check it.
MainForm* MainForm::instance = nullptr;

namespace {

// The one page table, built on first use. It is mutable because SetPageLogic fills in logic later,
// while PageRows gives it out as const. The flag in a row picks the parent in OnPageShown: true
// for SingleDiscoverContent, false for Content. A row with empty logic is loaded by ShowItem
// instead of ShowItemWith.
std::map<MainMenu::PageType, MainMenu::PageRow>& Rows() {
  using T = MainMenu::PageType;
  static std::map<T, MainMenu::PageRow> rows = {
      {T::DiscoverItem, {UIItemItemId::DisCover, false, ItemExtension::LogicOf<DiscoverManager>()}},
      // The single-book page names its logic with MainMenu::SetPageLogic (or its layout brings it).
      {T::SingleDiscover, {UIItemItemId::SingleDiscover, true, {}}},
      {T::Share, {UIItemItemId::HomeShare, false, {}}},
      {T::CategoryItem, {UIItemItemId::Category, false, ItemExtension::LogicOf<HomeCategoryManager>()}},
      {T::MessageItem, {UIItemItemId::Message, false, {}}},
      {T::Reward, {UIItemItemId::HomeReward, false, {}}},
      {T::ProfileItem, {UIItemItemId::Profile, false, {}}},
  };
  return rows;
}

// The tabs of the bar, by the names of their objects.
constexpr std::pair<const char*, HomePageType> kTabs[] = {
    {"TabBar/TabDiscover", HomePageType::DiscoverItem}, {"TabBar/TabCategory", HomePageType::CategoryItem},
    {"TabBar/TabReward", HomePageType::Reward},         {"TabBar/TabMessage", HomePageType::MessageItem},
    {"TabBar/TabProfile", HomePageType::ProfileItem},
};

constexpr platform::scene::Color kTabOn{0.208F, 0.459F, 1.0F, 1.0F};
constexpr platform::scene::Color kTabIconOff{0.6F, 0.6F, 0.66F, 1.0F};
// Also the dark ink of the top bar in ChangeTopMenuShow, so a change here shows in both bars.
constexpr platform::scene::Color kTabTextOff{0.149F, 0.031F, 0.09F, 1.0F};

// The strip that opens the side menu when dragged to the right.
class SettingsSwipeHandle : public platform::scene::CopyableComponent<SettingsSwipeHandle>,
                            public platform::input::BeginDragHandler,
                            public platform::input::DragHandler {
 public:
  // The strip keeps no pointer to the form; it asks for the current instance at each event and
  // ignores the drag when there is none.
  void onBeginDrag(platform::input::PointerEventData& event) override {
    QV_HOOK(this, event);
    if (MainForm* form = MainForm::Instance()) form->OnShowSettingsImgBeginDrag(event);
  }
  void onDrag(platform::input::PointerEventData& event) override {
    QV_HOOK(this, event);
    if (MainForm* form = MainForm::Instance()) form->OnShowSettingsImgDrag(event);
  }
};

}  // namespace

// ---- MainMenu ----------------------------------------------------------------------------------

const std::map<MainMenu::PageType, MainMenu::PageRow>& MainMenu::PageRows() {
  QV_HOOK();
  return Rows();
}

// The logic is read when a page is loaded, so it has to be set before the page is opened; a page
// already shown keeps what it has. A type without a row is ignored.
void MainMenu::SetPageLogic(PageType type, platform::ItemLogicMaker logic) {
  QV_HOOK(type, logic);
  auto it = Rows().find(type);
  if (it != Rows().end()) it->second.Logic = std::move(logic);
}

bool MainMenu::OpenPage(PageType type, const platform::UserData& userData) {
  QV_HOOK(this, type, userData);
  // The swap comes before the comparison with currentPage, which holds SingleDiscover in this
  // mode. Asking for the discover tab a second time therefore re-shows the page instead of loading
  // it again.
  if (type == PageType::DiscoverItem)
    if (BookDataComponent* books = GameEntry::BookData(); books != nullptr && books->IsSingleBookMode())
      type = PageType::SingleDiscover;
  // A positive id means a page is shown or still loading; 0 and -1 mean there is none. While the
  // same page is still loading, currentHomePage is null and a repeated request simply answers
  // true.
  if (lastHomePageId > 0) {
    if (type == currentPage) {
      if (currentHomePage != nullptr) currentHomePage->ReShow(userData);
      return true;
    }
    HideItem(lastHomePageId);
    lastHomePageId = 0;
    currentHomePage = nullptr;
  }
  const int value = static_cast<int>(type);
  if (type == PageType::None) {
    currentPage = PageType::None;
    StatisticsSDKManager::Instance()->ViewHomeWindow(0, 0);
    return true;
  }
  const auto row = Rows().find(type);
  // The former page is already hidden at this point and lastHomePageId is 0, so the next valid
  // request loads its page even if currentPage still names that type.
  if (value < 0 || value > static_cast<int>(PageType::ProfileItem) || row == Rows().end()) {
    platform::log::error("MainMenu.OpenPage: argument out of range: type " + std::to_string(value));
    return false;
  }
  lastHomePageId = ShowPage(row->second, type, userData);
  currentPage = type;
  // The message page is counted in OnPageShown instead, where its sub page is known.
  if (type != PageType::MessageItem) StatisticsSDKManager::Instance()->ViewHomeWindow(value, 0);
  return true;
}

// Fills only the places that are still null, so it can be called before and after a load. A place
// the layout lacks stays null and is looked up again next time.
void MainMenu::FindPlaces() {
  QV_HOOK(this);
  if (contentTransform == nullptr) contentTransform = object().find("Content");
  if (singleDiscoverContentTransform == nullptr) singleDiscoverContentTransform = object().find("SingleDiscoverContent");
  if (mWhiteBgObj == nullptr) mWhiteBgObj = object().find("WhiteBg");
}

int MainMenu::ShowPage(const PageRow& row, PageType type, const platform::UserData& userData) {
  QV_HOOK(this, row, type, userData);
  FindPlaces();
  if (mWhiteBgObj != nullptr) mWhiteBgObj->setActive(true);
  // The callback has to be made before the load returns its id, so both share this box, which is
  // filled in afterwards. Capturing the number by value would fix it at 0.
  auto serial = std::make_shared<int>(0);
  ItemLoader::ShowSuccess shown = [this, type, serial](platform::Item& item) { OnPageShown(type, *serial, item); };
  *serial = row.Logic ? ShowItemWith(row.Item, row.Logic, std::move(shown), userData)
                      : ShowItem(row.Item, std::move(shown), userData);
  return *serial;
}

// Places the loaded page under its parent and makes it the current one. A page that arrives late
// is still placed, but the id check then keeps it from replacing currentHomePage, from being
// counted and from changing the top bar.
void MainMenu::OnPageShown(PageType type, int serialId, platform::Item& item) {
  QV_HOOK(this, type, serialId, item);
  FindPlaces();
  if (mWhiteBgObj != nullptr) mWhiteBgObj->setActive(false);
  const auto row = Rows().find(type);
  // If the chosen place is missing from the layout, the page stays under the parent it already
  // has.
  platform::scene::SceneObject* parent =
      row != Rows().end() && row->second.SingleDiscoverParent ? singleDiscoverContentTransform : contentTransform;
  platform::scene::SceneObject& page = item.object();
  if (parent != nullptr) page.setParent(*parent);
  // The transform is reset after the page got its new parent, because stretching is measured
  // against that parent.
  platform::scene::RectTransform& rect = page.rect();
  rect.localScale = {1.0F, 1.0F, 1.0F};
  rect.localRotation = 0.0F;
  rect.anchoredPosition = {0.0F, 0.0F};
  rect.stretchToParent();
  if (serialId != lastHomePageId) return;  // another tab was asked for meanwhile
  // Null when the page's logic is not a HomePageBase. The page still shows, but re-showing it and
  // OnReturn then have nothing to call.
  auto* pageObject = dynamic_cast<HomePageBase*>(&item.logic());
  switch (type) {
    case PageType::DiscoverItem:
      // The class is written with its namespace because the menu's method of the same name hides
      // it here. This page gets the top bar action itself, where other tabs are given a fixed bar
      // style.
      discoverManager = dynamic_cast<Quorvel::DiscoverManager*>(pageObject);
      currentHomePage = pageObject;
      if (discoverManager != nullptr) discoverManager->SetTopMenuShowChange(topMenuShowChange);
      break;
    case PageType::SingleDiscover:
      singleDiscoverManager = pageObject;
      currentHomePage = pageObject;
      break;
    case PageType::MessageItem: {
      // The sub page it shows: 0 messages, 1 notifications.
      const auto* messages = dynamic_cast<MessageManager*>(pageObject);
      // A sub page index below zero, such as -1, is counted as 0.
      StatisticsSDKManager::Instance()->ViewHomeWindow(static_cast<int>(type),
                                                       messages != nullptr ? std::max(0, messages->CurrentIndex()) : 0);
      currentHomePage = pageObject;
      break;
    }
    case PageType::Reward: {
      // The sub page it shows: 0 tasks, 1 events.
      const auto* reward = dynamic_cast<RewardPageManager*>(pageObject);
      StatisticsSDKManager::Instance()->ViewHomeWindow(static_cast<int>(type),
                                                       reward != nullptr ? std::max(0, reward->CurrentIndex()) : 0);
      currentHomePage = pageObject;
      if (topMenuShowChange) topMenuShowChange(static_cast<int>(TopMenuShowType::ColorCoinWhiteBg));
      break;
    }
    default:
      currentHomePage = pageObject;
      if (topMenuShowChange) topMenuShowChange(static_cast<int>(TopMenuShowType::ColorCoinWhiteBg));
      break;
  }
  // The launch screen stays over the home screen until the first tab page is in place.
  HomeServices::Current().HideLaunchScreen();
}

// False while no page is in place, for instance during a load; otherwise the page's own answer.
bool MainMenu::OnReturn() {
  QV_HOOK(this);
  return currentHomePage != nullptr && currentHomePage->OnReturn();
}

void MainMenu::CloseSeeAll() {
  QV_HOOK(this);
  if (discoverManager != nullptr) discoverManager->CloseSeeAll();
}

void MainMenu::SetOnOpenSeeAllAction(std::function<void(bool)> action) {
  QV_HOOK(this, action);
  openSeeAllAction = std::move(action);
}

// Install this before the first page opens: OnPageShown hands it to the discover page at that
// moment and calls it for other tabs. MainForm does so ahead of InitToggle.
void MainMenu::SetTopMenuShowChangeAction(std::function<void(int)> action) {
  QV_HOOK(this, action);
  topMenuShowChange = std::move(action);
}

// With the id at -1 the next OpenPage starts a fresh load, and a load that finishes late no longer
// matches and does not become the current page.
void MainMenu::OnHide(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  currentPage = PageType::None;
  lastHomePageId = -1;
  currentHomePage = nullptr;
  discoverManager = nullptr;
  singleDiscoverManager = nullptr;
  ItemLogicEx::OnHide(isShutdown, userData);
}

// ---- BottomMenu_ToggleParam ----------------------------------------------------------------------

void BottomMenu_ToggleParam::awake() {
  QV_HOOK(this);
  // m_Subscribed keeps the handler from being added twice and tells onDestroy whether there is one
  // to remove.
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && !m_Subscribed) {
    events->Subscribe(OnChangeHomePageEventArgs::EventId,
                      platform::EventHandler::member<&BottomMenu_ToggleParam::OnValueChange>(this));
    m_Subscribed = true;
  }
  if (auto* button = object().getComponent<platform::widgets::Button>())
    button->onClick.add([this] { SetIsOn(true); }, this);
  mText = object().find("Text");
  mIconTrans = object().find("Icon");
  // A tab that starts on is put in its final place at once; one that starts off is animated when
  // it is first switched on.
  m_CWithAni = !m_IsOn;
  // Goes straight to the drawing, past OnToggleValueChange, so setting up a tab that is already on
  // fires no event.
  InitState(m_IsOn);
}

void BottomMenu_ToggleParam::onDestroy() {
  QV_HOOK(this);
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && m_Subscribed)
    events->Unsubscribe(OnChangeHomePageEventArgs::EventId,
                        platform::EventHandler::member<&BottomMenu_ToggleParam::OnValueChange>(this));
  m_Subscribed = false;
}

// Switching to the state the tab already has does nothing, so a tap on the current tab fires no
// event. When Category is tapped while Discover is on, Category marks itself on, switches Discover
// off, and then fires a single event. The calls on the siblings pass false and skip the loop, so
// they go no deeper.
void BottomMenu_ToggleParam::SetIsOn(bool on) {
  QV_HOOK(this, on);
  if (on == m_IsOn) return;
  m_IsOn = on;
  if (on && object().parent() != nullptr) {
    // One tab of the bar is on at a time.
    for (std::size_t i = 0; i < object().parent()->childCount(); ++i)
      if (auto* other = object().parent()->child(i).getComponent<BottomMenu_ToggleParam>(); other != nullptr && other != this)
        other->SetIsOn(false);
  }
  OnToggleValueChange(on);
}

// Only switching on is announced; otherwise one change of tab would reach the form as two events.
void BottomMenu_ToggleParam::OnToggleValueChange(bool on) {
  QV_HOOK(this, on);
  InitState(on);
  if (on)
    if (platform::EventComponent* events = GameEntry::Event())
      events->Fire(this, OnToggleValueChangeEventArgs::Create(mType, {}));
}

// Running tweens are stopped first, as they would go on writing over the position and scale set
// for the new state.
void BottomMenu_ToggleParam::InitState(bool on) {
  QV_HOOK(this, on);
  KillTweens();
  if (on)
    ShowOnAnim();
  else
    ShowOffAnim();
}

void BottomMenu_ToggleParam::KillTweens() {
  QV_HOOK(this);
  // Killing the sequence also drops its pending callback, which would otherwise start the icon's
  // hop after the tab was switched off.
  if (m_Sequence) m_Sequence->kill();
  if (m_Tween) m_Tween->kill();
  m_Sequence.reset();
  m_Tween.reset();
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (tweens == nullptr) return;
  if (mIconTrans != nullptr) tweens->kill(&mIconTrans->rect());
  if (mText != nullptr) tweens->kill(&mText->rect());
}

// Starts at 0 and ends at 1, passing its end on the way: at about v = 0.58 it reaches 1.1.
// ShowOnAnim multiplies by 30, so the icon climbs to about 33 and settles at 30. Input outside 0
// to 1 is clamped.
float BottomMenu_ToggleParam::DefaultPosCurve(float v) {
  QV_HOOK(v);
  // Up past the top and back, as a ball that lands softly.
  const float t = std::clamp(v, 0.0F, 1.0F) - 1.0F;
  return 1.0F + 2.70158F * t * t * t + 1.70158F * t * t;
}

// One sine wave that fades out: 1.135 at a quarter of the way, 0.955 at three quarters, and 1 at
// both ends.
float BottomMenu_ToggleParam::DefaultScaleXCurve(float v) {
  QV_HOOK(v);
  const float c = std::clamp(v, 0.0F, 1.0F);
  return 1.0F + 0.18F * std::sin(6.2831853F * c) * (1.0F - c);
}

// The mirror of the width curve, 0.865 at a quarter and 1.045 at three quarters. The icon is low
// when it is wide and tall when it is narrow, and the two factors add up to 2 throughout.
float BottomMenu_ToggleParam::DefaultScaleCurve(float v) {
  QV_HOOK(v);
  const float c = std::clamp(v, 0.0F, 1.0F);
  return 1.0F - 0.18F * std::sin(6.2831853F * c) * (1.0F - c);
}

void BottomMenu_ToggleParam::ShowOnAnim() {
  QV_HOOK(this);
  platform::scene::SceneObject* icon = mIconTrans;
  platform::scene::SceneObject* text = mText;
  if (icon != nullptr)
    if (auto* image = icon->getComponent<platform::scene::Image>()) image->color = kTabOn;
  if (text != nullptr)
    if (auto* label = text->getComponent<platform::scene::Text>()) label->color = kTabOn;
  // Puts the icon where the hop has it at progress v. With the default curves, v = 1 gives height
  // 30 and scale 1, the resting place of a tab that is on. The same function serves the animated
  // and the immediate path, so both end alike.
  const auto placeIcon = [this, icon](float v) {
    if (icon == nullptr) return;
    icon->rect().anchoredPosition.y = mPosCurve(v) * 30.0F;
    icon->rect().localScale = {mScaleXCurve(v), mScaleCurve(v), 1.0F};
  };
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  // The immediate path is taken when the animation was turned off for this switch or there is no
  // tween manager.
  if (m_CWithAni && tweens != nullptr) {
    // The label rises into the bar; a moment later the icon hops.
    m_Sequence = tweens->sequence();
    if (text != nullptr) {
      // The label comes from -200, where ShowOffAnim leaves it, and needs 0.2 seconds. The hop is
      // inserted at 0.15, so it begins shortly before the label has settled.
      auto rise = platform::tween::anchorPosYTo(*tweens, *text, -95.0F, 0.2);
      rise->setEase(platform::tween::Ease::OutBack);
      m_Sequence->append(rise);
    }
    m_Sequence->insertCallback(0.15, [this, tweens, placeIcon] {
      // The progress value is shared by the getter and the setter, which both outlive this
      // callback.
      auto value = std::make_shared<float>(0.0F);
      m_Tween = tweens->to<float>([value] { return *value; },
                                  [value, placeIcon](const float& v) {
                                    *value = v;
                                    placeIcon(v);
                                  },
                                  1.0F, 1.0);
      // Progress has to run evenly, because the curves already carry the shape of the hop; another
      // ease would distort them.
      m_Tween->setEase(platform::tween::Ease::Linear);
    });
  } else {
    if (text != nullptr) text->rect().anchoredPosition.y = -95.0F;
    placeIcon(1.0F);
    // Skipping the animation holds for one switch only; the next one animates again.
    m_CWithAni = true;
  }
}

// Switching off is immediate. The label's -200 is also the start of its next rise.
void BottomMenu_ToggleParam::ShowOffAnim() {
  QV_HOOK(this);
  if (platform::scene::SceneObject* icon = mIconTrans) {
    icon->rect().anchoredPosition.y = -17.0F;
    icon->rect().localScale = {1.0F, 1.0F, 1.0F};
    if (auto* image = icon->getComponent<platform::scene::Image>()) image->color = kTabIconOff;
  }
  if (platform::scene::SceneObject* text = mText) {
    text->rect().anchoredPosition.y = -200.0F;
    if (auto* label = text->getComponent<platform::scene::Text>()) label->color = kTabTextOff;
  }
}

// Another part of the program asked for a page. A tab that is already on stays silent, and any
// other is switched on without animation, which still fires the toggle event to the form.
void BottomMenu_ToggleParam::OnValueChange(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const OnChangeHomePageEventArgs&>(e);
  if (args.Type != mType || m_IsOn) return;
  m_CWithAni = false;
  SetIsOn(true);
}

// ---- BottomMenu ----------------------------------------------------------------------------------

namespace {
// The order must match Tabs() entry by entry, because one index picks the name, the page type and
// the state in m_On. Index 2, for example, is "Category" here and CategoryItem there.
constexpr const char* kBottomMenuTabs[BottomMenu::TabCount] = {"Discover", "Share", "Category", "Message", "Profile", "Reward"};
}  // namespace

const std::array<HomePageType, BottomMenu::TabCount>& BottomMenu::Tabs() {
  QV_HOOK();
  static const std::array<HomePageType, TabCount> tabs = {HomePageType::DiscoverItem, HomePageType::Share,
                                                          HomePageType::CategoryItem, HomePageType::MessageItem,
                                                          HomePageType::ProfileItem,  HomePageType::Reward};
  return tabs;
}

// A click passes on = true every time, so a tap on the tab that is already on raises the callback
// again, unlike in BottomMenu_ToggleParam.
void BottomMenu::awake() {
  QV_HOOK(this);
  for (std::size_t i = 0; i < TabCount; ++i) {
    if (platform::scene::SceneObject* tab = Tab(i))
      if (auto* button = tab->getComponent<platform::widgets::Button>()) button->onClick.add([this, i] { OnToggleChanged(i, true); }, this);
    Colour(i);
  }
}

// Null for an index past the end and for a tab the layout does not have.
platform::scene::SceneObject* BottomMenu::Tab(std::size_t index) const {
  QV_HOOK(this, index);
  return index < TabCount ? object().find(kBottomMenuTabs[index]) : nullptr;
}

// Gives -1 for a page without a tab here, such as SingleDiscover. Callers test for that before
// turning the result into an unsigned index.
int BottomMenu::IndexOf(HomePageType type) {
  QV_HOOK(type);
  const auto& tabs = Tabs();
  for (std::size_t i = 0; i < TabCount; ++i)
    if (tabs[i] == type) return static_cast<int>(i);
  return -1;
}

void BottomMenu::Colour(std::size_t index) {
  QV_HOOK(this, index);
  platform::scene::SceneObject* tab = Tab(index);
  if (tab == nullptr) return;
  if (ILabelWidget* label = FormWidgets::FindLabel(*tab, "Text")) label->SetColor(m_On[index] ? OnColor : OffColor);
}

// The state and colours of the whole bar are settled before the callback runs, so a handler that
// asks IsOn gets the new answer. Switching a tab off raises no callback.
void BottomMenu::OnToggleChanged(std::size_t index, bool on) {
  QV_HOOK(this, index, on);
  if (index >= TabCount) return;
  if (on)  // one toggle of the bar is on at a time
    for (std::size_t i = 0; i < TabCount; ++i)
      if (i != index && m_On[i]) {
        m_On[i] = false;
        Colour(i);
      }
  m_On[index] = on;
  Colour(index);
  if (!on || !OnValueChanged) return;
  const HomePageType type = Tabs()[index];
  OnValueChanged(type, type == HomePageType::Share ? m_ShareData : platform::UserData{});
}

bool BottomMenu::SetPageType(HomePageType pageType, const platform::UserData& data) {
  QV_HOOK(this, pageType, data);
  const int index = IndexOf(pageType);
  if (index < 0) {
    platform::log::error("BottomMenu.SetPageType: argument out of range: pageType " +
                         std::to_string(static_cast<int>(pageType)));
    return false;
  }
  // Stored before the toggle, which reads it for the callback. It stays for later taps on the
  // share tab; data given for other tabs is not passed on.
  if (pageType == HomePageType::Share) m_ShareData = data;
  // A toggle already on raises its tab's callback again.
  OnToggleChanged(static_cast<std::size_t>(index), true);
  return true;
}

bool BottomMenu::IsOn(HomePageType type) const {
  QV_HOOK(this, type);
  const int index = IndexOf(type);
  return index >= 0 && m_On[static_cast<std::size_t>(index)];
}

// Worked out from the state rather than read from the label, so it also answers for a tab that has
// no label.
platform::scene::Color BottomMenu::LabelColor(HomePageType type) const {
  QV_HOOK(this, type);
  return IsOn(type) ? OnColor : OffColor;
}

// ---- MainForm ----------------------------------------------------------------------------------

void MainForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<MainForm>(TypeName);
  // The balances of its top bar and their "+" buttons.
  RegisterCurrencyWidgetTypes();
  // The badges of its tabs.
  RedDotItem::RegisterType();
  AchievementRedDot::RegisterType();
  VipRedDot::RegisterType();
  SeeAllBookListForm::RegisterType();
  DropTransferScrollRect::RegisterType();
  // The menu takes no settings from the layout, so the JSON is ignored.
  platform::scene::ComponentFactory::registerType("BottomMenu", [](platform::scene::SceneObject& object, const nlohmann::json&) {
    object.addComponent<BottomMenu>();
    return true;
  });
}

MainForm* MainForm::Instance() {
  QV_HOOK();
  return instance;
}

// None until the menu item has arrived, and again after the form was closed.
MainMenu::PageType MainForm::CurrentPage() const {
  QV_HOOK(this);
  return mainMenu != nullptr ? mainMenu->CurrentHomePage() : MainMenu::PageType::None;
}

DiscoverManager* MainForm::DiscoverManager() const {
  QV_HOOK(this);
  return mainMenu != nullptr ? mainMenu->DiscoverManager() : nullptr;
}

void MainForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  if (platform::UIComponent* ui = GameEntry::UI()) ui->setUIFormInstanceLocked(*this, true);
  instance = this;
  // Null when the data carries no procedure. The users of m_ProcedureMenu check for that, and
  // OnOpen may still supply one.
  m_ProcedureMenu = platform::userDataPointer<IHomeProcedure>(userData);
  topSetting = object().find("TopBar/TopSetting");
  topBack = object().find("TopBar/TopBack");
  if (platform::scene::SceneObject* bar = object().find("TopBar")) topBarStateManager = bar->getComponent<TopBarStateManager>();
  if (IClickWidget* click = FormWidgets::FindClick(object(), "TopBar/TopSetting"))
    click->AddClickListener([this] { OnSettingButtonClick(); });
  if (IClickWidget* click = FormWidgets::FindClick(object(), "TopBar/TopBack"))
    click->AddClickListener([this] { OnCloseSeeAllClick(); });
  // The type decides which page event a tab answers and which page it announces, so each tab is
  // given its own here.
  for (const auto& [path, type] : kTabs)
    if (platform::scene::SceneObject* tab = object().find(path)) tab->getOrAddComponent<BottomMenu_ToggleParam>().mType = type;
  if (platform::scene::SceneObject* handle = object().find("SettingsHandle")) handle->getOrAddComponent<SettingsSwipeHandle>();
  // Back from the background, the home pop-ups are checked again; going there does nothing.
  if (platform::Application* app = GameEntry::Base(); app != nullptr && m_PauseListener == 0)
    m_PauseListener = app->addPauseListener([this](bool paused) {
      if (!paused) OnApplicationResume();
    });
}

// Before the menu is in place, or while the form is closed, there is no page for pop-ups to appear
// over, and nothing is asked.
void MainForm::OnApplicationResume() {
  QV_HOOK(this);
  if (mainMenu != nullptr && m_ProcedureMenu != nullptr) m_ProcedureMenu->CheckPopWindow();
}

void MainForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  if (IHomeProcedure* procedure = platform::userDataPointer<IHomeProcedure>(userData)) m_ProcedureMenu = procedure;
  // Subscribed before the menu is requested, so the toggle event that InitToggle sets off finds
  // its listener. OnClose removes it again.
  if (platform::EventComponent* events = GameEntry::Event())
    events->Subscribe(OnToggleValueChangeEventArgs::EventId, platform::EventHandler::member<&MainForm::OnTabbarValueChange>(this));
  SetBackEnable(false);
  // The rest of the opening continues in OnMainMenuShown once the item is there.
  ShowItem<MainMenu>(UIItemItemId::MainMenu, [this](platform::Item& item) { OnMainMenuShown(item); }, {});
}

void MainForm::OnMainMenuShown(platform::Item& item) {
  QV_HOOK(this, item);
  platform::scene::SceneObject& host = item.object();
  host.setParent(object());
  // Gives the menu a fixed place as the form's second child, whatever was added before it.
  host.setSiblingIndex(1);
  platform::scene::RectTransform& rect = host.rect();
  rect.localScale = {1.0F, 1.0F, 1.0F};
  rect.localRotation = 0.0F;
  rect.pivot = {0.5F, 0.5F};
  rect.anchoredPosition = {0.0F, 0.0F};
  rect.stretchToParent();
  mainMenu = dynamic_cast<MainMenu*>(&item.logic());
  // An item with other logic leaves mainMenu null, and no page is opened.
  if (mainMenu == nullptr) return;
  SetItemInstanceLocked(&item, true);
  // Both actions are installed before InitToggle, since the page opened there already uses the one
  // for the top bar.
  mainMenu->SetOnOpenSeeAllAction([this](bool enable) { SetBackEnable(enable); });
  mainMenu->SetTopMenuShowChangeAction([this](int showType) { ChangeTopMenuShow(showType); });
  InitToggle();
}

// Only the category tab is restored from the last opening; with Reward as the last page, for
// example, the form starts on the discover tab again.
void MainForm::InitToggle() {
  QV_HOOK(this);
  const MainMenu::PageType first =
      m_HistoryPage == MainMenu::PageType::CategoryItem ? MainMenu::PageType::CategoryItem : MainMenu::PageType::DiscoverItem;
  // Noted before the event goes out, so that the toggle's answer can be recognised.
  m_InitialTabEcho = first;
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(this, OnChangeHomePageEventArgs::Create(first, {}));
  // The page is opened directly as well, because a toggle that is already on does not answer the
  // event, as can happen when the form is opened again.
  OnPageChanged(first, {});
}

void MainForm::OnTabbarValueChange(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& args = static_cast<const OnToggleValueChangeEventArgs&>(e);
  // The first tab's toggle switching on comes back for the page shown already: it re-shows that
  // page and asks for the pop-up check again. A page opened since (the share tab from a link,
  // say) is not replaced by it.
  const bool echo = m_InitialTabEcho != MainMenu::PageType::None && args.Type == m_InitialTabEcho;
  // The first toggle event uses the mark up, whichever tab it names, so later events are handled
  // as ordinary tab changes.
  m_InitialTabEcho = MainMenu::PageType::None;
  if (echo && m_HistoryPage != args.Type) return;
  OnPageChanged(args.Type, args.UserData);
}

void MainForm::OnPageChanged(MainMenu::PageType type, const platform::UserData& userData) {
  QV_HOOK(this, type, userData);
  if (mainMenu == nullptr) return;
  mainMenu->OpenPage(type, userData);
  if (m_ProcedureMenu != nullptr) m_ProcedureMenu->CheckPopWindow();
  // Keeps the tab as it was asked for: in single-book mode the menu swaps its own copy of the type
  // for SingleDiscover, while this stays DiscoverItem, the value InitToggle and the echo check
  // work with.
  m_HistoryPage = type;
  // The top bar names the tab (the discover tab keeps its own title).
  if (type != MainMenu::PageType::DiscoverItem)
    for (const auto& [path, tabType] : kTabs)
      if (tabType == type)
        if (ILabelWidget* title = FormWidgets::FindLabel(object(), "TopBar/Title"))
          if (ILabelWidget* tab = FormWidgets::FindLabel(object(), std::string(path) + "/Text")) title->SetText(tab->GetText());
  if (type == MainMenu::PageType::DiscoverItem)
    if (ILabelWidget* title = FormWidgets::FindLabel(object(), "TopBar/Title"))
      if (ILabelWidget* tab = FormWidgets::FindLabel(object(), "TabBar/TabDiscover/Text")) title->SetText(tab->GetText());
  // The share page has no tab of its own in the bar; the top bar still names it.
  if (type == MainMenu::PageType::Share)
    if (ILabelWidget* title = FormWidgets::FindLabel(object(), "TopBar/Title"))
      title->SetText(UILocalization::GetText("HomeTabbar.Share"));
}

// Without the subscription a closed form no longer reacts to tabs, and with mainMenu null its
// methods find no page. m_HistoryPage is kept on purpose of the next opening, where InitToggle
// reads it.
void MainForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (platform::EventComponent* events = GameEntry::Event())
    events->Unsubscribe(OnToggleValueChangeEventArgs::EventId,
                        platform::EventHandler::member<&MainForm::OnTabbarValueChange>(this));
  mainMenu = nullptr;
  GuiForm::OnClose(isShutdown, userData);
}

void MainForm::OnCover() {
  QV_HOOK(this);
  GuiForm::OnCover();
  isCovered = true;
}

void MainForm::OnReveal() {
  QV_HOOK(this);
  GuiForm::OnReveal();
  isCovered = false;
}

// Coming back to the form asks for the pop-up check too, as a page change and a return from the
// background do.
void MainForm::OnResume() {
  QV_HOOK(this);
  GuiForm::OnResume();
  if (m_ProcedureMenu != nullptr) m_ProcedureMenu->CheckPopWindow();
}

// The back and settings buttons take turns: one is shown exactly when the other is hidden.
void MainForm::SetBackEnable(bool enable) {
  QV_HOOK(this, enable);
  if (topBack != nullptr) topBack->setActive(enable);
  if (topSetting != nullptr) topSetting->setActive(!enable);
}

void MainForm::OnCloseSeeAllClick() {
  QV_HOOK(this);
  SetBackEnable(false);
  if (mainMenu != nullptr) mainMenu->CloseSeeAll();
}

void MainForm::OnSettingButtonClick() {
  QV_HOOK(this);
  // The form travels as a MainForm pointer, and the reader has to ask for exactly that type,
  // because an any_cast does not convert between related pointer types.
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::HomeSettingsUIForm, static_cast<MainForm*>(this));
  StatisticsSDKManager::Instance()->ClickBtnStatistics("", "settings");
}

// Starts a new drag: the opened mark is cleared and the starting x is remembered for the distance
// test in OnShowSettingsImgDrag.
void MainForm::OnShowSettingsImgBeginDrag(const platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  ishowSettingsAni = false;
  startMourseX = event.position.x;
}

void MainForm::OnShowSettingsImgDrag(const platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  // The pointer must be more than 100 to the right of the start: from x = 40, 140 is not enough
  // and 141 opens the menu. Drag events keep coming after that, so the mark limits it to one
  // opening per drag.
  if (event.position.x - 100.0F - startMourseX > 0.0F && !ishowSettingsAni) {
    ishowSettingsAni = true;
    OnSettingButtonClick();
  }
}

void MainForm::ChangeTopMenuShow(int showType) {
  QV_HOOK(this, showType);
  // Remembered even when the layout has no state manager for the bar.
  m_TopMenuShowType = showType;
  if (topBarStateManager == nullptr) return;
  topBarStateManager->ChangeShowType(showType);
  // The bar's title and buttons stay readable: white over the page or a dark bar, dark over a
  // white one.
  const bool lightBar = showType == static_cast<int>(TopMenuShowType::BlackCoinWhiteBlurBg) ||
                        showType == static_cast<int>(TopMenuShowType::ColorCoinWhiteTransparentBg) ||
                        showType == static_cast<int>(TopMenuShowType::ColorCoinWhiteBlurBg) ||
                        showType == static_cast<int>(TopMenuShowType::ColorCoinWhiteBg);
  // A type outside 0 to 8 leaves the colours of the title and buttons as they are.
  if (showType < 0 || showType > 8) return;
  const platform::scene::Color ink = lightBar ? kTabTextOff : platform::scene::Color{1.0F, 1.0F, 1.0F, 1.0F};
  if (ILabelWidget* title = FormWidgets::FindLabel(object(), "TopBar/Title")) title->SetColor(ink);
  for (platform::scene::SceneObject* button : {topSetting, topBack})
    if (button != nullptr)
      if (auto* image = button->getComponent<platform::scene::Image>()) image->color = ink;
}

void MainForm::OpenGoogle() {
  QV_HOOK(this);
  openAPPinMarket(ApplicationIdentifier);
}

// The id appears only in the log; the address opened is the one from the build info. Without build
// info, or with an empty address there, a warning is logged and nothing opens.
void MainForm::openAPPinMarket(const std::string& appid) {
  QV_HOOK(appid);
  // A phone hands "market://details?id=<appid>" to its store (an ACTION_VIEW intent). A desktop
  // has no app market that knows the package: its equivalent is the reader's download page.
  const std::string marketUri = "market://details?id=" + appid;
  BuiltinDataComponent* builtin = GameEntry::BuiltinData();
  const BuildInfo* info = builtin != nullptr ? builtin->GetBuildInfo() : nullptr;
  if (info == nullptr || info->StandaloneAppUrl.empty()) {
    platform::log::warning("openAPPinMarket: no store page for " + marketUri);
    return;
  }
  platform::log::info("openAPPinMarket: " + marketUri + " opens " + info->StandaloneAppUrl);
  if (HomeServices::Current().OpenUrl) HomeServices::Current().OpenUrl(info->StandaloneAppUrl);
}

// False when there is no menu or its page did not handle the return.
bool MainForm::OnReturn() {
  QV_HOOK(this);
  return mainMenu != nullptr && mainMenu->OnReturn();
}

void MainForm::onDestroy() {
  // Cleared only if it still points here; a form that was initialised later has put itself there
  // and must stay reachable.
  if (instance == this) instance = nullptr;
  // The listener's callback captures this form, so it has to go before the form does.
  if (m_PauseListener != 0)
    if (platform::Application* app = GameEntry::Base()) app->removeListener(m_PauseListener);
  m_PauseListener = 0;
  GuiForm::onDestroy();
}

}  // namespace Quorvel
