/*
 * Registers four layout components and implements them: a balance figure, the button beside it, a
 * top bar with switchable looks and a pulsing dot. The registered factories turn layout properties
 * into components; after that each one runs from its own life cycle calls, game events or clicks.
 * The figure and the dot subscribe with handlers bound to themselves, so they unsubscribe and kill
 * their tweens in onDestroy. Parts of the bar and the dot are found by path, and a path that leads
 * nowhere is skipped.
 */
#include "home/CurrencyWidgets.h"

#include "activities/ActivityComponent.h"
#include "activities/FortuneWheelForm.h"
#include "home/DiscoverManager.h"
#include "home/MainForm.h"
#include "player/PlayerComponent.h"
#include "player/PlayerEvents.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "story/AccountEntries.h"
#include "ui/AssetLoaders.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/BackdropBlur.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"
#include "platform/scene/Properties.h"
#include "platform/tween/SceneTweens.h"
#include "platform/tween/Tween.h"
#include "platform/framework/UI.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace Quorvel {

namespace pr = platform::scene::properties;

namespace {

constexpr float kTopBarBlurRadius = 12.0F;  // frame pixels, as the VIP offer's bar

// Turns absent properties into an empty object, so that the factories can ask contains() without a
// null check. Anything else that is not an object, such as a list, throws before a component is
// added.
nlohmann::json PropsOf(const nlohmann::json& p) {
  if (!p.is_null() && !p.is_object()) throw std::invalid_argument("properties: not an object");
  return p.is_null() ? nlohmann::json::object() : p;
}

// Accepts null, so that a bar without one of its optional parts can still change its look.
void SetActive(platform::scene::SceneObject* object, bool active) {
  if (object != nullptr) object->setActive(active);
}

void Tint(platform::scene::SceneObject* object, const platform::scene::Color& color) {
  if (object == nullptr) return;
  if (auto* graphic = object->getComponent<platform::scene::Graphic>()) graphic->color = color;
}

}  // namespace

// Each factory fills a staged component and adds it to the object only after the last property is
// read; absent keys keep the defaults of the header. The staged component goes through the copy
// constructor, which copies settings but no running state. A new property therefore needs three
// places: the list of known names, the reading code and the copy constructor.
void RegisterCurrencyWidgetTypes() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType(
      "DisplayBagDataAutoUpdate", [](platform::scene::SceneObject& object, const nlohmann::json& p) {
        const nlohmann::json props = PropsOf(p);
        pr::warnUnknown(props, "DisplayBagDataAutoUpdate", {"rewardType", "withAnimation"});
        DisplayBagDataAutoUpdate staged;
        if (props.contains("rewardType")) staged.rewardType = pr::integer(props["rewardType"], "rewardType");
        if (props.contains("withAnimation")) staged.withAnimation = pr::boolean(props["withAnimation"], "withAnimation");
        object.addComponent<DisplayBagDataAutoUpdate>(staged);
        return true;
      });
  platform::scene::ComponentFactory::registerType(
      "AddReward", [](platform::scene::SceneObject& object, const nlohmann::json& p) {
        const nlohmann::json props = PropsOf(p);
        pr::warnUnknown(props, "AddReward", {"rewardType", "sourcePage"});
        AddReward staged;
        if (props.contains("rewardType")) staged.m_RewardType = pr::integer(props["rewardType"], "rewardType");
        if (props.contains("sourcePage")) staged.currentPage = pr::string(props["sourcePage"], "sourcePage");
        object.addComponent<AddReward>(staged);
        return true;
      });
  platform::scene::ComponentFactory::registerType(
      "WatchAdRedPoint", [](platform::scene::SceneObject& object, const nlohmann::json& p) {
        const nlohmann::json props = PropsOf(p);
        pr::warnUnknown(props, "WatchAdRedPoint", {"mPointObj", "mCheckInStore"});
        WatchAdRedPoint staged;
        if (props.contains("mPointObj")) staged.mPointObjPath = pr::string(props["mPointObj"], "mPointObj");
        if (props.contains("mCheckInStore")) staged.mCheckInStore = pr::boolean(props["mCheckInStore"], "mCheckInStore");
        object.addComponent<WatchAdRedPoint>(staged);
        return true;
      });
  platform::scene::ComponentFactory::registerType(
      "TopBarStateManager", [](platform::scene::SceneObject& object, const nlohmann::json& p) {
        const nlohmann::json props = PropsOf(p);
        pr::warnUnknown(props, "TopBarStateManager",
                        {"topBlurBgImage", "topNormalBgImage", "blackCoinTransform", "colorCoinTransform", "lineImage"});
        // Only the five paths come from the layout; the colours keep the values set in the header.
        TopBarStateManager staged;
        const auto read = [&](const char* key, std::string& out) {
          if (props.contains(key)) out = pr::string(props[key], key);
        };
        read("topBlurBgImage", staged.topBlurBgImage);
        read("topNormalBgImage", staged.topNormalBgImage);
        read("blackCoinTransform", staged.blackCoinTransform);
        read("colorCoinTransform", staged.colorCoinTransform);
        read("lineImage", staged.lineImage);
        object.addComponent<TopBarStateManager>(staged);
        return true;
      });
}

// ---- DisplayBagDataAutoUpdate ----

DisplayBagDataAutoUpdate::DisplayBagDataAutoUpdate(const DisplayBagDataAutoUpdate& other)
    : CopyableComponent(other), rewardType(other.rewardType), withAnimation(other.withAnimation) {}

// The subscription starts here and not in onEnable, so the figure also follows changes while its
// object is inactive. m_Subscribed records whether there was an event component to subscribe to,
// and onDestroy relies on it.
void DisplayBagDataAutoUpdate::awake() {
  QV_HOOK(this);
  if (platform::EventComponent* events = GameEntry::Event())
    m_Subscribed = events->Subscribe(BagDataUpdateEventArgs::EventId,
                                     platform::EventHandler::member<&DisplayBagDataAutoUpdate::OnBagDataUpdate>(this));
}

// Takes the balance as it stands, without counting, so the figure is right before the first update
// event arrives.
void DisplayBagDataAutoUpdate::onEnable() {
  QV_HOOK(this);
  if (PlayerComponent* player = GameEntry::Player()) Show(player->BagInfoData().Get(rewardType), false);
}

void DisplayBagDataAutoUpdate::onDestroy() {
  QV_HOOK(this);
  // The tween's callbacks write through this component, so it must end before the component does.
  if (animationTweener) animationTweener->kill();
  animationTweener.reset();
  if (!m_Subscribed) return;
  m_Subscribed = false;
  if (platform::EventComponent* events = GameEntry::Event())
    events->Unsubscribe(BagDataUpdateEventArgs::EventId,
                        platform::EventHandler::member<&DisplayBagDataAutoUpdate::OnBagDataUpdate>(this));
}

void DisplayBagDataAutoUpdate::OnBagDataUpdate(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const BagDataUpdateEventArgs*>(&e);
  // The event is sent for other balances too; only the one with this rewardType is shown.
  if (args == nullptr || static_cast<int>(args->Type) != rewardType) return;
  // An inactive figure jumps to the new value, since nobody would see it count.
  Show(args->Count, withAnimation && object().activeInHierarchy());
}

// Replaces any count still running. A new count starts from m_Shown, the figure on screen, and not
// from the old target: if 100 to 200 is interrupted at 140 by a balance of 300, the figure goes on
// from 140 to 300.
void DisplayBagDataAutoUpdate::Show(int value, bool animate) {
  QV_HOOK(this, value, animate);
  if (animationTweener) animationTweener->kill();
  animationTweener.reset();
  platform::Application* app = GameEntry::Base();
  // m_Shown is -1 until the first Write, so the first figure is never counted up from a made-up
  // start.
  if (!animate || m_Shown < 0 || app == nullptr || !app->hasSession()) {
    Write(value);
    return;
  }
  // Counts from the figure shown to the new balance over half a second.
  auto current = std::make_shared<float>(static_cast<float>(m_Shown));
  // The shared float keeps the fraction that m_Shown loses by rounding. Halfway from 100 to 105 it
  // holds 102.5 while the label shows 103.
  auto tween = app->tweens().to<float>([current] { return *current; },
                                       [this, current](float v) {
                                         *current = v;
                                         Write(static_cast<int>(std::lround(v)));
                                       },
                                       static_cast<float>(value), 0.5);
  // The last write uses the integer itself, because a float holds whole numbers exactly only up to
  // 16777216 and a larger balance could end slightly off.
  tween->setEase(platform::tween::Ease::Linear).onComplete([this, value] { Write(value); });
  tween->setTarget(this);
  animationTweener = tween;
}

void DisplayBagDataAutoUpdate::Write(int value) {
  QV_HOOK(this, value);
  // Recorded even when the object has no label, so Shown() and the start of the next count stay
  // right.
  m_Shown = value;
  if (ILabelWidget* label = FormWidgets::LabelOf(&object())) label->SetText(std::to_string(value));
}

// ---- AddReward ----

AddReward::AddReward(const AddReward& other)
    : CopyableComponent(other), m_RewardType(other.m_RewardType), currentPage(other.currentPage) {}

void AddReward::awake() {
  QV_HOOK(this);
  if (IClickWidget* click = FormWidgets::ClickOf(&object())) click->AddClickListener([this] { OnAddRewardClick(); });
}

// Names the page for the statistics from the tab that is open now. Without a main form the answer
// is "other"; a tab not listed here gives an empty string.
std::string AddReward::GetClickEnvironment() {
  QV_HOOK();
  MainForm* main = MainForm::Instance();
  if (main == nullptr) return "other";
  switch (main->CurrentPage()) {
    case HomePageType::DiscoverItem: {
      DiscoverManager* discover = main->DiscoverManager();
      // The type is looked at only while the see-all list is open, because DiscoverManager does
      // not clear it when the list closes. Otherwise a click on the plain page would be reported
      // under the last list.
      if (discover == nullptr || !discover->IsOpenSeeAll()) return "discover";
      if (static_cast<int>(discover->SeeAllType()) == 2) return "my_books_more";
      if (static_cast<int>(discover->SeeAllType()) == 1) return "recommended_more";
      return "other";
    }
    case HomePageType::SingleDiscover:
    case HomePageType::CategoryItem:
      return "other";
    case HomePageType::Share:
      return "activity_invite_friends_invite";
    case HomePageType::MessageItem:
      return "messages";
    case HomePageType::Reward:
      return "new_task";
    case HomePageType::ProfileItem:
      return "profile";
    default:
      return {};
  }
}

// The page name is worked out at the click and not in awake, since the home tab and the wheel's
// page can change while the button lives. The same name goes to the store and to the statistics. A
// reward type other than the three below opens nothing and reports nothing.
void AddReward::OnAddRewardClick() {
  QV_HOOK(this);
  const std::string page = currentPage.empty()               ? GetClickEnvironment()
                           : currentPage == "fortune_wheel" ? FortuneWheelForm::GetPageName()
                                                            : currentPage;
  switch (m_RewardType) {
    case 1003:
      AccountEntries::OpenStore(StoreFormParams(StoreType::Ticket, page));
      StatisticsSDKManager::Instance()->ClickBtnStatistics(page, "ticket");
      break;
    case 1002:
      AccountEntries::OpenStore(StoreFormParams(StoreType::Diamond, page));
      StatisticsSDKManager::Instance()->ClickBtnStatistics(page, "diamond");
      break;
    case 1001:
      // Stars are exchanged, not bought.
      UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::DiamondExchangeForm);
      StatisticsSDKManager::Instance()->ClickBtnStatistics(page, "stars");
      break;
    default:
      break;
  }
}

// ---- TopBarStateManager ----

TopBarStateManager::TopBarStateManager(const TopBarStateManager& other)
    : CopyableComponent(other),
      topBlurBgImage(other.topBlurBgImage),
      topNormalBgImage(other.topNormalBgImage),
      blackCoinTransform(other.blackCoinTransform),
      colorCoinTransform(other.colorCoinTransform),
      lineImage(other.lineImage) {}

// An empty path means that the bar has no such part; null is accepted by SetActive and Tint.
platform::scene::SceneObject* TopBarStateManager::Find(const std::string& path) const {
  return path.empty() ? nullptr : object().find(path);
}

void TopBarStateManager::awake() {
  QV_HOOK(this);
  // The blurred background frosts what scrolls under the bar before its tint paints over it.
  if (platform::scene::SceneObject* blur = Find(topBlurBgImage))
    if (auto* image = blur->getComponent<platform::scene::Image>()) image->material = platform::scene::backdropBlurMaterial(kTopBarBlurRadius);
  // ChangeShowType ignores the look already in force, so the field is first set to a different one
  // (1). If it held 0 here, the next call would return at once and leave the parts as the layout
  // had them.
  currentTopMenuShowType = static_cast<int>(TopMenuShowType::ColorCoinTransparentBg);
  ChangeShowType(static_cast<int>(TopMenuShowType::BlackCoinTransparentBg));
}

// Switches the coin group first and then sets the two backgrounds and the line for the look. The
// parts are looked up again at each change, so no pointer to them is kept.
void TopBarStateManager::ChangeShowType(int showType) {
  QV_HOOK(this, showType);
  if (showType == currentTopMenuShowType) return;
  // Recorded before the range check, so a value outside 0 to 8 leaves the bar's appearance alone
  // but makes the following look count as a change. The calls 2, 9, 2 apply look 2 twice, and
  // m_Applied rises by two.
  currentTopMenuShowType = showType;
  if (showType < 0 || showType > 8) return;
  ++m_Applied;
  platform::scene::SceneObject* blur = Find(topBlurBgImage);
  platform::scene::SceneObject* normal = Find(topNormalBgImage);
  platform::scene::SceneObject* line = Find(lineImage);
  // One coin group shows at a time: looks 0, 2 and 3 take the black coins and the other six the
  // coloured ones. A new look with black coins must be added to this test as well as to the
  // switch.
  const bool black = showType == 0 || showType == 2 || showType == 3;
  SetActive(Find(blackCoinTransform), black);
  SetActive(Find(colorCoinTransform), !black);
  switch (static_cast<TopMenuShowType>(showType)) {
    case TopMenuShowType::BlackCoinTransparentBg:
    case TopMenuShowType::ColorCoinTransparentBg:
      // The two transparent looks share a branch because they differ only in the coin group, which
      // is already chosen above.
      SetActive(blur, false);
      SetActive(normal, false);
      SetActive(line, false);
      break;
    case TopMenuShowType::BlackCoinWhiteBlurBg:
      SetActive(blur, true);
      Tint(blur, whiteBlurBgColor);
      SetActive(normal, false);
      SetActive(line, true);
      // The line is white at alpha 0.3 here, fainter than the opaque white line of looks 4 and 6.
      Tint(line, whiteAlphaLineColor);
      break;
    case TopMenuShowType::BlackCoinBlackBlurBg:
      SetActive(blur, true);
      Tint(blur, blackBlurBgColor);
      SetActive(normal, false);
      SetActive(line, true);
      break;
    case TopMenuShowType::ColorCoinWhiteTransparentBg:
      // Despite its name this look has a background: the plain one at alpha 0.88, without the
      // blur. The hidden blur image is tinted as well, so it already has the right colour if it is
      // shown again.
      SetActive(blur, false);
      Tint(blur, whiteBlurBgColor);
      SetActive(normal, true);
      Tint(normal, whiteBlurBgColor);
      SetActive(line, true);
      Tint(line, whiteLineColor);
      break;
    case TopMenuShowType::ColorCoinBlackTransparentBg:
      SetActive(blur, false);
      Tint(blur, blackBlurBgColor);
      SetActive(normal, true);
      Tint(normal, blackBlurBgColor);
      SetActive(line, true);
      break;
    case TopMenuShowType::ColorCoinWhiteBlurBg:
      // Unlike look 2, this one shows the plain background together with the blurred one, both in
      // the same tint.
      SetActive(blur, true);
      Tint(blur, whiteBlurBgColor);
      SetActive(normal, true);
      Tint(normal, whiteBlurBgColor);
      SetActive(line, true);
      Tint(line, whiteLineColor);
      break;
    case TopMenuShowType::ColorCoinBlackBlurBg:
      SetActive(blur, true);
      Tint(blur, blackBlurBgColor);
      SetActive(normal, true);
      Tint(normal, blackBlurBgColor);
      SetActive(line, true);
      break;
    case TopMenuShowType::ColorCoinWhiteBg:
      SetActive(blur, false);
      SetActive(normal, true);
      // Fully opaque, where whiteBlurBgColor would let 12 percent of the content show through.
      Tint(normal, {1.0F, 1.0F, 1.0F, 1.0F});
      SetActive(line, true);
      // A white line would vanish against the opaque white background.
      Tint(line, greyLineColor);
      break;
  }
}

// ---- WatchAdRedPoint ----

WatchAdRedPoint::WatchAdRedPoint(const WatchAdRedPoint& other)
    : CopyableComponent(other), mPointObjPath(other.mPointObjPath), mCheckInStore(other.mCheckInStore) {}

// The dot has to be found before CheckEnable runs, because CheckEnable does nothing without it.
// The three subscriptions share one flag, so onDestroy takes back all of them or none.
void WatchAdRedPoint::start() {
  QV_HOOK(this);
  mPointObj = mPointObjPath.empty() ? nullptr : object().find(mPointObjPath);
  // The same object is switched on and off and scaled.
  mPointRectTrans = mPointObj;
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Subscribe(OnWatchAdStatusChangedEventArgs::EventId,
                      platform::EventHandler::member<&WatchAdRedPoint::OnWatchAdStatusChanged>(this));
    events->Subscribe(platform::OpenUIFormSuccessEventArgs::EventId,
                      platform::EventHandler::member<&WatchAdRedPoint::OnFormEvent>(this));
    events->Subscribe(platform::CloseUIFormCompleteEventArgs::EventId,
                      platform::EventHandler::member<&WatchAdRedPoint::OnFormEvent>(this));
    m_Subscribed = true;
  }
  CheckEnable();
}

void WatchAdRedPoint::onDestroy() {
  QV_HOOK(this);
  // Stands before the early return, because the dot can pulse even when there was no event
  // component to subscribe to.
  StopPulse();
  if (!m_Subscribed) return;
  m_Subscribed = false;
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Unsubscribe(OnWatchAdStatusChangedEventArgs::EventId,
                        platform::EventHandler::member<&WatchAdRedPoint::OnWatchAdStatusChanged>(this));
    events->Unsubscribe(platform::OpenUIFormSuccessEventArgs::EventId,
                        platform::EventHandler::member<&WatchAdRedPoint::OnFormEvent>(this));
    events->Unsubscribe(platform::CloseUIFormCompleteEventArgs::EventId,
                        platform::EventHandler::member<&WatchAdRedPoint::OnFormEvent>(this));
  }
}

void WatchAdRedPoint::StopPulse() {
  QV_HOOK(this);
  if (m_Pulse) m_Pulse->kill();
  // Pulsing() tests this pointer, so killing the tween alone would still report a pulse.
  m_Pulse.reset();
}

// Reads the dot's own flag; a dot under a hidden parent still counts as shown.
bool WatchAdRedPoint::DotShown() const {
  QV_HOOK(this);
  return mPointObj != nullptr && mPointObj->activeSelf();
}

// Works out from scratch whether the dot shows, so it can be called after any change. While the
// dot stays visible, each call starts its pulse anew.
void WatchAdRedPoint::CheckEnable() {
  QV_HOOK(this);
  if (mPointObj == nullptr) return;
  bool storeLoaded = false;
  if (mCheckInStore)
    if (platform::UIComponent* ui = GameEntry::UI())
      for (const platform::UIForm* form : ui->getAllLoadedUIForms())
        if (form != nullptr && form->uiFormAssetName().find("StoreForm") != std::string::npos) storeLoaded = true;
  bool show = false;
  if (!storeLoaded)
    if (ActivityComponent* activities = GameEntry::Activity()) {
      ActivityComponent::WatchAdCountDown& ads = activities->WatchAdCountDownActivity();
      // Both conditions must hold: 3 of 5 videos watched and one available shows the dot, 5 of 5
      // hides it. Without an activity component show stays false.
      show = ads.WatchAdCount() < ads.WatchAdMaxCount() && ads.WatchAdAvailable();
    }
  if (!show) {
    StopPulse();
    mPointObj->setActive(false);
    return;
  }
  // A pulse from the plain size to 1.3 and back, for as long as the dot shows.
  StopPulse();
  // A killed pulse leaves the dot at whatever size it had. Without this reset a pulse stopped at
  // 1.2 would be followed by one that swings between 1.2 and 1.3.
  if (mPointRectTrans != nullptr) mPointRectTrans->rect().localScale = {1.0F, 1.0F, 1.0F};
  mPointObj->setActive(true);
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  // Without a tween manager the dot still shows, only at a steady size.
  if (tweens == nullptr || mPointRectTrans == nullptr) return;
  m_Pulse = platform::tween::scaleTo(*tweens, *mPointRectTrans, 1.3F, 1.0);
  // With -1 the loop has no end, so the tween runs until StopPulse kills it. Yoyo plays every
  // second pass backwards: one second up, one second down.
  m_Pulse->setLoops(-1, platform::tween::LoopType::Yoyo);
  m_Pulse->setTarget(this);
}

void WatchAdRedPoint::OnWatchAdStatusChanged(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto* args = dynamic_cast<const OnWatchAdStatusChangedEventArgs*>(&e);
  if (args == nullptr || !object().activeInHierarchy()) return;
  // CheckEnable restarts the pulse from the plain size, so answering Update reports as well would
  // interrupt the pulse each time.
  if (args->Status == OnWatchAdStatusChangedEventArgs::WatchAdStatus::Update) return;
  CheckEnable();
}

// Serves both the opened and the closed event. For another event type the name stays empty and
// nothing is checked.
void WatchAdRedPoint::OnFormEvent(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  std::string assetName;
  if (const auto* opened = dynamic_cast<const platform::OpenUIFormSuccessEventArgs*>(&e)) assetName = opened->uiFormAssetName;
  else if (const auto* closed = dynamic_cast<const platform::CloseUIFormCompleteEventArgs*>(&e)) assetName = closed->uiFormAssetName;
  // The same piece of name as in CheckEnable; the two must change together, or the dot will miss a
  // store page that opens or closes.
  if (assetName.find("StoreForm") != std::string::npos) CheckEnable();
}

}  // namespace Quorvel
