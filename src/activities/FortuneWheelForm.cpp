/*
 * Runs two prize wheels, one paid with stars and one with diamonds, a wheel card or a free turn.
 * LoadDrawInfo fetches prizes and costs, and OnDrawInfo stores them in activityDrawInfo and fills
 * both wheels. A spin starts turning at once while the server draws; OnDrawAnswer then finds the
 * sector of the prize, stops the wheel there and updates the local balances, and the end of the
 * spin opens the reward. The mask serves as the busy flag that blocks a second spin and tab
 * changes. Each request callback checks a liveness token before it uses the form.
 */
#include "activities/FortuneWheelForm.h"

#include "ui/StoreFormParams.h"
#include "activities/WheelRulesForm.h"
#include "player/BagComponent.h"
#include "player/PlayerComponent.h"
#include "proto/WheelPrizes.h"
#include "services/CommonRewardsForm.h"
#include "services/StatisticsSDKManager.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Slider.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Quorvel {

namespace {

constexpr int kBonusLength = 10;  // Constant.Activity.FortuneWheelExtraRewardMaxTime
// These ids serve both to choose icons and to address balances: the first two are looked up in the
// player's bag data, the wheel card in the bag by goods type.
constexpr int kStar = 1001;
constexpr int kDiamond = 1002;
constexpr int kWheelCard = 20004;
// Length of the tab highlight's slide; OnUpdate divides the time left by it to get the remaining
// fraction.
constexpr float kSlideSeconds = 0.2F;

void NetworkErrorToast() { UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("Dialog.NetworkErrorContent")); }

void Click(const std::string& click) {
  StatisticsSDKManager::Instance()->ActiveClickStatistic(FortuneWheelForm::ActivityId, FortuneWheelForm::GetPageName(), click,
                                                         false);
}

}  // namespace

// Static, so the choice outlives a single form and the static GetPageName can read it. An opening
// without a bool as user data keeps the wheel chosen last.
bool FortuneWheelForm::isStarWheel = false;

// ---- sectors ----

WheelItemData::WheelItemData(int index, int rewardId, int count, float mid, float area)
    : ItemId(index), RewardItemData{rewardId, count}, MidAngle(mid), AngleArea(area), StartAngle(mid - area / 2.0F),
      EndAngle(mid + area / 2.0F) {}

// Picks a stopping angle inside the sector, 5 degrees away from each edge so that the result
// doesn't look ambiguous. With ten sectors, sector 3 has its middle at 108 and spans 90 to 126, so
// the pick lies between 95 and 121.
float WheelItemData::RandomAngle() const {
  QV_HOOK(this);
  const float low = StartAngle + 5.0F;
  // A sector narrower than 10 degrees would put the upper limit below the lower one, which the
  // distribution doesn't allow; the range then shrinks to a single value.
  const float high = std::max(low, EndAngle - 5.0F);
  // One generator shared by all sectors and seeded once, on the first call.
  static std::mt19937 engine{std::random_device{}()};
  std::uniform_real_distribution<float> pick(low, high);
  // Brings negative angles into the range from 0 to 360: sector 0 of ten spans -18 to 18, and a
  // pick of -13 becomes 347.
  return std::fmod(pick(engine) + 360.0F, 360.0F);
}

void WheelItem::Bind(platform::scene::SceneObject& object, SpriteLoader* sprites) {
  QV_HOOK(this, object, sprites);
  m_Object = &object;
  m_Sprites = sprites;
  fortuneBgImage = FormWidgets::FindObject(object, "Highlight");
  m_Icon = FormWidgets::FindImage(object, "Icon");
  m_Count = FormWidgets::FindLabel(object, "Count");
}

// Draws one sector and records its prize and angles. The picture is turned by the same index *
// area that is stored as the middle angle, so the angle where the wheel stops matches what is
// seen. May be called again with new prizes.
void WheelItem::Init(int index, int rewardId, int count, float area) {
  QV_HOOK(this, index, rewardId, count, area);
  if (m_Object == nullptr) return;
  if (fortuneBgImage != nullptr) fortuneBgImage->setActive(false);
  if (m_Sprites != nullptr && m_Icon != nullptr) m_Sprites->SetGoodsOrCoinSprite(m_Icon, rewardId, GoodsIconType::Bubble, false, false, {});
  if (m_Count != nullptr) {
    m_Count->SetText("x " + std::to_string(count));
    // Text colours alternate by the same even and odd rule as the backgrounds in
    // WheelBgItem::Init, so the two must change together.
    m_Count->SetColor(index % 2 == 0 ? redColor : whiteColor);
  }
  m_Object->rect().localRotation = static_cast<float>(index) * area;
  m_Data = WheelItemData(index, rewardId, count, static_cast<float>(index) * area, area);
}

// Must follow Init, which replaces m_Data as a whole and draws the plain icon. The reward id for
// the new icon is read from that data.
void WheelItem::MarkLargeReward() {
  QV_HOOK(this);
  m_Data.LargeReward = true;
  if (m_Sprites != nullptr && m_Icon != nullptr)
    m_Sprites->SetGoodsOrCoinSprite(m_Icon, m_Data.RewardItemData.WheelRewardItemId, GoodsIconType::Bubble, true, false, {});
}

// Both values have to match, because one reward may appear on several sectors with different
// amounts: 1001 with 10 is not 1001 with 50.
bool WheelItem::CompareWithRewardId(int rewardId, int count) const {
  QV_HOOK(this, rewardId, count);
  return m_Data.RewardItemData.WheelRewardItemId == rewardId && m_Data.RewardItemData.RewardCount == count;
}

float WheelItem::GetItemRandomAngle() const {
  QV_HOOK(this);
  return m_Data.RandomAngle();
}

// Lights the sector and opens the reward form. The highlight stays on until NormalShow or the next
// Init turns it off.
void WheelItem::ShowFortuneItem(std::function<void()> claimRewardEnd) {
  QV_HOOK(this, claimRewardEnd);
  m_ClaimRewardEnd = std::move(claimRewardEnd);
  if (fortuneBgImage != nullptr) fortuneBgImage->setActive(true);
  std::vector<RewardItemParams*> rewards{
      RewardItemParams::Create(m_Data.RewardItemData.WheelRewardItemId, m_Data.RewardItemData.RewardCount)};
  // The lambda gets its own copy of the callback rather than a pointer to this sector, so it
  // doesn't depend on the sector when the reward form runs it.
  std::function<void()> done = m_ClaimRewardEnd;
  CommonRewardsForm::OpenForm(CommonRewardsParams::Create(std::move(rewards), [done] {
    if (done) done();
  }, true));
}

void WheelItem::NormalShow() {
  QV_HOOK(this);
  if (fortuneBgImage != nullptr) fortuneBgImage->setActive(false);
}

void WheelBgItem::Init(int index, float area, const std::string& bottomWheelItemBgImage, const std::string& normalWheelItemBgImage) {
  QV_HOOK(this, index, area, bottomWheelItemBgImage, normalWheelItemBgImage);
  if (m_Object == nullptr) return;
  if (IImageWidget* image = FormWidgets::ImageOf(m_Object)) {
    image->SetSprite(index % 2 == 0 ? bottomWheelItemBgImage : normalWheelItemBgImage);
  }
  // Puts the even backgrounds before the odd ones among their siblings. Four sectors end up as 2,
  // 0, 1, 3. The index passed in comes from the stored list, not from the sibling order, so a
  // rebuild gives the same result.
  if (index % 2 == 0) m_Object->setAsFirstSibling();
  m_Object->rect().localRotation = static_cast<float>(index) * area;
}

// ---- one wheel ----

void WheelItemManager::Bind(platform::scene::SceneObject& wheel, SpriteLoader* sprites, int count, std::string bottomBg,
                            std::string normalBg) {
  // Stores the nodes and settings without touching the sectors; they are gathered at the first
  // InitWheelItems.
  QV_HOOK(this, wheel, sprites, count, bottomBg, normalBg);
  m_Wheel = &wheel;
  m_Turn = FormWidgets::FindObject(wheel, "Turn");
  m_ItemParent = FormWidgets::FindObject(wheel, "Turn/Items");
  m_BgParent = FormWidgets::FindObject(wheel, "Turn/Bgs");
  m_Sprites = sprites;
  // At least one sector, since InitWheelItems divides 360 by this number.
  wheelItemCount = std::max(1, count);
  m_BottomBg = std::move(bottomBg);
  m_NormalBg = std::move(normalBg);
}

// Gathers the sector views once and clones the first one until the wheel has enough: a layout with
// one view and a count of ten gets nine clones. If either parent is missing, the flag stays unset
// and the next call tries again.
void WheelItemManager::CollectChildren() {
  QV_HOOK(this);
  if (m_Collected || m_ItemParent == nullptr || m_BgParent == nullptr) return;
  m_Collected = true;
  std::vector<platform::scene::SceneObject*> views, bgs;
  for (std::size_t i = 0; i < m_ItemParent->childCount(); ++i) views.push_back(&m_ItemParent->child(i));
  for (std::size_t i = 0; i < m_BgParent->childCount(); ++i) bgs.push_back(&m_BgParent->child(i));
  // Without a first view there is no template to clone, so an empty wheel stays empty.
  if (!views.empty() && static_cast<int>(views.size()) < wheelItemCount) {
    while (static_cast<int>(views.size()) < wheelItemCount) views.push_back(&views.front()->cloneInto(*m_ItemParent));
    while (!bgs.empty() && static_cast<int>(bgs.size()) < wheelItemCount) bgs.push_back(&bgs.front()->cloneInto(*m_BgParent));
  }
  // The list gets its size here, and the guard above keeps this from happening twice. fortuneItem
  // points into the list and would dangle if it were resized later.
  items.resize(views.size());
  for (std::size_t i = 0; i < views.size(); ++i) {
    views[i]->setActive(true);
    items[i].Bind(*views[i], m_Sprites);
  }
  bgItems.resize(bgs.size());
  for (std::size_t i = 0; i < bgs.size(); ++i) {
    bgs[i]->setActive(true);
    bgItems[i].Bind(*bgs[i]);
  }
  // A freshly gathered wheel is hidden; ChangeWheel then shows the chosen one, which is why it has
  // to run after the wheels are built.
  if (m_Wheel != nullptr) m_Wheel->setActive(false);
}

// Fills the sectors from a prize list, on the first load and on each later full load. Prizes
// beyond the number of sectors are not shown.
void WheelItemManager::InitWheelItems(const std::vector<WheelRewardItemData>& list) {
  QV_HOOK(this, list);
  CollectChildren();
  // The sectors are about to get new prizes, so the one remembered from an earlier draw no longer
  // stands for a win.
  fortuneItem = nullptr;
  std::vector<WheelPrize> prizes;
  for (const auto& entry : list) prizes.push_back({entry.WheelRewardItemId, entry.RewardCount});
  // The flags are read with the list's own index, so they must keep the order of the prizes. They
  // are worked out over the whole list, as a prize counts as large in comparison to the others.
  const std::vector<bool> large = MarkLargeWheelPrizes(prizes);
  // Degrees for each sector, for example 360 / 10 = 36, shared by the backgrounds and the prizes
  // so that they line up.
  const float area = 360.0F / static_cast<float>(wheelItemCount);
  for (std::size_t i = 0; i < bgItems.size(); ++i) bgItems[i].Init(static_cast<int>(i), area, m_BottomBg, m_NormalBg);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // A list shorter than the wheel leaves the remaining sectors without a prize.
    if (i >= list.size()) {
      items[i].Init(static_cast<int>(i), 0, 0, area);
      continue;
    }
    items[i].Init(static_cast<int>(i), list[i].WheelRewardItemId, list[i].RewardCount, area);
    if (large[i]) items[i].MarkLargeReward();
  }
}

void WheelItemManager::NormalShow() {
  QV_HOOK(this);
  if (fortuneItem != nullptr) fortuneItem->NormalShow();
}

// Finds the sector of a drawn prize and remembers it for ShowFortuneItem. If two sectors hold the
// same prize and count, the first is taken. When nothing matches, it returns false, leaves angle
// untouched and has cleared the remembered sector, so no old prize can be shown.
bool WheelItemManager::GetRandomAngle(int rewardId, int count, float& angle) {
  QV_HOOK(this, rewardId, count, angle);
  fortuneItem = nullptr;
  for (WheelItem& item : items) {
    if (item.CompareWithRewardId(rewardId, count)) {
      fortuneItem = &item;
      angle = item.GetItemRandomAngle();
      return true;
    }
  }
  return false;
}

void WheelItemManager::ShowFortuneItem(std::function<void()> claimRewardEnd) {
  QV_HOOK(this, claimRewardEnd);
  if (fortuneItem != nullptr) fortuneItem->ShowFortuneItem(std::move(claimRewardEnd));
}

// ---- the form ----

void FortuneWheelForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<FortuneWheelForm>(TypeName);
}

std::optional<int> FortuneWheelForm::OpenForm(bool starWheel) {
  QV_HOOK(starWheel);
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::FortuneWheelForm, platform::UserData(starWheel));
}

std::string FortuneWheelForm::GetPageName() {
  QV_HOOK();
  return isStarWheel ? "activity_fortune_wheel_star" : "activity_fortune_wheel_diamond";
}

std::vector<WheelRewardItemData> FortuneWheelForm::ParseDrawList(const std::string& text) {
  QV_HOOK(text);
  std::vector<WheelRewardItemData> list;
  for (const WheelPrize& prize : ParseWheelPrizeList(text)) list.push_back({prize.RewardId, prize.Amount});
  return list;
}

// The reads are chained, so the first one that fails keeps the later fields at their present
// values. OnInit copies the sector count and the background names into the wheels, so these must
// be set before it runs.
bool FortuneWheelForm::ApplyDesignValues(const nlohmann::json& properties) {
  QV_HOOK(this, properties);
  float count = static_cast<float>(wheelItemCount);
  const bool ok = GuiForm::ApplyDesignValues(properties) && ReadFloat(properties, "wheelItemCount", count) &&
                  ReadString(properties, "normalButtonSprite", normalButtonSprite) &&
                  ReadString(properties, "grayButtonSprite", grayButtonSprite) &&
                  ReadString(properties, "bottomWheelItemBgImage", bottomWheelItemBgImage) &&
                  ReadString(properties, "normalWheelItemBgImage", normalWheelItemBgImage);
  // The count is read as a float, cut to a whole number and raised to at least 1, even when a read
  // has failed.
  wheelItemCount = std::max(1, static_cast<int>(count));
  return ok;
}

void FortuneWheelForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  m_Mask = FormWidgets::FindObject(root, "Mask");
  m_MaskClose = FormWidgets::FindObject(root, "Mask/Close");
  m_Highlight = FormWidgets::FindObject(root, "Tabs/Highlight");
  m_StarTitle = FormWidgets::FindLabel(root, "Tabs/StarTab/Text");
  m_DiamondTitle = FormWidgets::FindLabel(root, "Tabs/DiamondTab/Text");
  m_PlayImage = FormWidgets::FindImage(root, "Bottom/PlayButton");
  m_CurrencyIcon = FormWidgets::FindImage(root, "Bottom/PlayButton/Currency/Icon");
  m_CurrencyText = FormWidgets::FindLabel(root, "Bottom/PlayButton/Currency/Text");
  m_Currency = FormWidgets::FindObject(root, "Bottom/PlayButton/Currency");
  m_Free = FormWidgets::FindObject(root, "Bottom/PlayButton/Free");
  if (platform::scene::SceneObject* slider = FormWidgets::FindObject(root, "Bottom/Bonus/Bar/Slider"))
    m_BonusSlider = slider->getComponent<platform::widgets::Slider>();
  m_BonusCount = FormWidgets::FindLabel(root, "Bottom/Bonus/Count");
  m_BonusPrize = FormWidgets::FindImage(root, "Bottom/Bonus/Prize");
  // How far the highlight travels between the tabs: a bar of 400 with a highlight of 200 gives
  // 200.
  if (platform::scene::SceneObject* tabs = FormWidgets::FindObject(root, "Tabs"); tabs != nullptr && m_Highlight != nullptr)
    m_SlideDistance = tabs->rect().rect().width - m_Highlight->rect().rect().width;
  if (platform::scene::SceneObject* star = FormWidgets::FindObject(root, "Bottom/StarWheel"))
    m_StarWheel.Bind(*star, GetSpriteLoader(), wheelItemCount, bottomWheelItemBgImage, normalWheelItemBgImage);
  if (platform::scene::SceneObject* diamond = FormWidgets::FindObject(root, "Bottom/DiamondWheel"))
    m_DiamondWheel.Bind(*diamond, GetSpriteLoader(), wheelItemCount, bottomWheelItemBgImage, normalWheelItemBgImage);
  const auto listen = [&root](const char* path, std::function<void()> action) {
    if (IClickWidget* click = FormWidgets::FindClick(root, path)) click->AddClickListener(std::move(action));
  };
  listen("Bottom/PlayButton", [this] { OnStartSpinClick(); });
  listen("Tabs/StarTab", [this] { OnStarWheelClick(); });
  listen("Tabs/DiamondTab", [this] { OnDiamondWheelClick(); });
  listen("Bottom/Rules", [this] { OnRulesClick(); });
  listen("Bottom/Records", [this] { OnRecordsClick(); });
  listen("Bottom/Bonus/Prize", [this] { OnExtraRewardClick(); });
  listen("Top/Back", [this] { Close(); });
  listen("Mask/Close", [this] { Close(); });
  // The spin and the requests may finish after the form has gone; the callbacks test this weak
  // token before they touch this.
  std::weak_ptr<bool> alive = m_Alive.Watch();
  m_Spin.SetOnFinishCallback([this, alive] {
    if (!alive.expired()) OnWheelSpinEnd();
  });
  // The first load starts here, so the flag tells the first OnOpen not to send a second request.
  firstOpen = true;
  LoadDrawInfo(true);
}

void FortuneWheelForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  if (const bool* star = std::any_cast<bool>(&userData)) isStarWheel = *star;
  // Before the first answer has arrived this just records the choice; OnDrawInfo calls ChangeWheel
  // again once there is something to show.
  ChangeWheel(isStarWheel, false);
  if (m_MaskClose != nullptr) m_MaskClose->setActive(false);
  if (firstOpen) {
    firstOpen = false;
  } else if (!initDataSuccess) {
    // A form opened again after a failed load gets another try; a successful load is reused.
    LoadDrawInfo(true);
  }
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::FortuneWheelForm), 1, {});
}

void FortuneWheelForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // A spin in flight ends with the form: its answer is dropped and the mask goes.
  m_Spin.ForceStop();
  SetMask(false);
  GuiForm::OnClose(isShutdown, userData);
}

void FortuneWheelForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  m_Spin.Update(static_cast<float>(elapseSeconds));
  if (m_SlideLeft > 0.0F && m_Highlight != nullptr) {
    m_SlideLeft = std::max(0.0F, m_SlideLeft - static_cast<float>(elapseSeconds));
    // The offset shrinks in proportion to the time left: starting from 200, it is 100 after 0.1
    // seconds and exactly 0 at the end, because the time left is cut off at 0.
    m_Highlight->rect().anchoredPosition.x = m_SlideFrom * (m_SlideLeft / kSlideSeconds);
  }
}

void FortuneWheelForm::SetMask(bool shown) {
  QV_HOOK(this, shown);
  if (m_Mask != nullptr) m_Mask->setActive(shown);
}

bool FortuneWheelForm::MaskShown() const {
  QV_HOOK(this);
  return m_Mask != nullptr && m_Mask->activeSelf();
}

bool FortuneWheelForm::HasWheelCard() const {
  QV_HOOK(this);
  BagComponent* bag = GameEntry::Bag();
  return bag != nullptr && bag->GoodsTypeEnable(kWheelCard);
}

WheelPayType FortuneWheelForm::CurPayType() const {
  QV_HOOK(this);
  return static_cast<WheelPayType>(curWheelPayType);
}

// A full load rebuilds the wheels and renews the shown tab; a partial one refreshes just the bonus
// and the play button. The success flag is cleared at once, so tab clicks are ignored until a good
// answer arrives.
void FortuneWheelForm::LoadDrawInfo(bool full) {
  QV_HOOK(this, full);
  initDataSuccess = false;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  WebRequestHelper::Create<GetFortuneWheelInfoWebRequest>()->Request(
      [this, alive, full](bool ok, const std::shared_ptr<Proto::SCActivityDrawInfoResponse>& answer, const std::string&) {
        if (!alive.expired()) OnDrawInfo(full, ok, answer);
      });
}

void FortuneWheelForm::OnDrawInfo(bool full, bool ok, const std::shared_ptr<Proto::SCActivityDrawInfoResponse>& answer) {
  QV_HOOK(this, full, ok, answer);
  // An answer without the draw info is a failed call.
  const bool good = ok && answer != nullptr && resultOf(*answer) == 0 && answer->has_activity_draw_info();
  if (full) SetMask(false);
  if (!good) {
    // After a failed full load the mask comes back with its close button, which gives the player a
    // way out of a form with nothing to show.
    if (full && m_MaskClose != nullptr) {
      SetMask(true);
      m_MaskClose->setActive(true);
    }
    NetworkErrorToast();
    return;
  }
  initDataSuccess = true;
  if (full && m_MaskClose != nullptr) m_MaskClose->setActive(false);
  // This copy is edited locally by later draws and claims, which change the free turn and the
  // bonus, until the next load replaces it.
  activityDrawInfo = answer->activity_draw_info();
  // The range is set before RefreshBonus writes the value, so that the value is placed on the
  // right scale.
  if (m_BonusSlider != nullptr) m_BonusSlider->setRange(0.0F, static_cast<float>(kBonusLength));
  if (full) BuildWheels();
  RefreshBonus();
  if (full) {
    ChangeWheel(isStarWheel, false);
  } else {
    RefreshPlayBtn();
  }
  if (requestDataCallBack) {
    // The callback is moved out and the member cleared before the call, so it runs once and may
    // itself register another. It comes after BuildWheels because PlacePrize searches the new
    // sectors.
    std::function<void()> callback = std::move(requestDataCallBack);
    requestDataCallBack = nullptr;
    callback();
  }
}

void FortuneWheelForm::BuildWheels() {
  QV_HOOK(this);
  if (!activityDrawInfo) return;
  m_StarWheel.InitWheelItems(ParseDrawList(activityDrawInfo->star_draw_info()));
  m_DiamondWheel.InitWheelItems(ParseDrawList(activityDrawInfo->diamond_draw_info()));
}

// Switches the shown wheel, the tab look and the node that the spin turns. It must not run with
// the other wheel while one is turning, as the spin would change nodes; the tab handlers test the
// mask for this reason.
void FortuneWheelForm::ChangeWheel(bool toStar, bool animated) {
  QV_HOOK(this, toStar, animated);
  // Set before the early return, so a choice made without data takes effect as soon as the data
  // arrives.
  isStarWheel = toStar;
  if (!activityDrawInfo) return;
  if (m_StarTitle != nullptr) m_StarTitle->SetColor(toStar ? titleChooseColor : titleNormalColor);
  if (m_DiamondTitle != nullptr) m_DiamondTitle->SetColor(toStar ? titleNormalColor : titleChooseColor);
  m_SlideLeft = 0.0F;
  if (m_Highlight != nullptr) {
    platform::scene::RectTransform& r = m_Highlight->rect();
    // Anchors and pivot move to the left edge for stars and to the right edge for diamonds, so the
    // resting position is 0 in both cases.
    const float x = toStar ? 0.0F : 1.0F;
    r.anchorMin = {x, 0.5F};
    r.anchorMax = {x, 0.5F};
    r.pivot = {x, 0.5F};
    // Measured from the new edge, this is where the highlight was before: on the way to the star
    // tab it starts a full distance to the right, on the way to the diamond tab the same distance
    // to the left.
    m_SlideFrom = toStar ? m_SlideDistance : -m_SlideDistance;
    if (animated) {
      r.anchoredPosition.x = m_SlideFrom;
      m_SlideLeft = kSlideSeconds;
    } else {
      r.anchoredPosition.x = 0.0F;
    }
  }
  if (m_StarWheel.Object() != nullptr) m_StarWheel.Object()->setActive(toStar);
  if (m_DiamondWheel.Object() != nullptr) m_DiamondWheel.Object()->setActive(!toStar);
  m_Spin.node = ShownWheel().Turned();
  RefreshPlayBtn();
}

// Shows what the next spin will cost, in the order that OnStartSpinClick uses to pay: stars on the
// star wheel, else the free turn, then a wheel card, then diamonds. The two must stay in
// agreement.
void FortuneWheelForm::RefreshPlayBtn() {
  QV_HOOK(this);
  if (!activityDrawInfo) return;
  const bool card = HasWheelCard();
  PlayerComponent* player = GameEntry::Player();
  const int stars = player != nullptr ? player->BagInfoData().Star() : 0;
  // Grey is for the star wheel alone. Too few diamonds leave the button coloured, since the click
  // then leads to the store.
  const bool gray = isStarWheel && stars < activityDrawInfo->cost_star();
  if (m_PlayImage != nullptr) {
    m_PlayImage->SetSprite(gray ? grayButtonSprite : normalButtonSprite);
  }
  const int icon = isStarWheel ? kStar : (card ? kWheelCard : kDiamond);
  if (m_CurrencyIcon != nullptr)
    if (SpriteLoader* sprites = GetSpriteLoader())
      sprites->SetGoodsOrCoinSprite(m_CurrencyIcon, icon, gray ? GoodsIconType::Gray : GoodsIconType::Normal, false, true, {});
  if (m_CurrencyText != nullptr) {
    // A wheel card pays for the whole spin, so its price is shown as 1.
    const int cost = isStarWheel ? activityDrawInfo->cost_star() : (card ? 1 : activityDrawInfo->cost_diamond());
    m_CurrencyText->SetText("x" + std::to_string(cost));
  }
  const bool free = !isStarWheel && activityDrawInfo->is_free();
  if (m_Currency != nullptr) m_Currency->setActive(!free);
  if (m_Free != nullptr) m_Free->setActive(free);
}

void FortuneWheelForm::RefreshBonus() {
  QV_HOOK(this);
  if (!activityDrawInfo) return;
  // Set without notifying, so that a refresh from data is not taken for a change made on the
  // slider.
  if (m_BonusSlider != nullptr) m_BonusSlider->setValueWithoutNotify(static_cast<float>(activityDrawInfo->bonus_time()));
  if (m_BonusCount != nullptr) m_BonusCount->SetText(std::to_string(activityDrawInfo->bonus_time()));
  if (m_BonusPrize != nullptr)
    if (SpriteLoader* sprites = GetSpriteLoader())
      sprites->SetGoodsOrCoinSprite(m_BonusPrize, activityDrawInfo->bonus_prize(), GoodsIconType::Bubble, false, false, {});
}

// Chooses how to pay, checks the balance, starts the wheel and asks the server for a prize.
// Nothing is deducted here; that waits for a good answer in OnDrawAnswer.
void FortuneWheelForm::OnStartSpinClick() {
  QV_HOOK(this);
  // Without valid draw info the costs are unknown, so the click is used to load it and doesn't
  // spin.
  if (!activityDrawInfo || !initDataSuccess) {
    LoadDrawInfo(true);
    return;
  }
  // A shown mask means that a spin or a failed load is on screen; this keeps a second click from
  // paying for another draw.
  if (MaskShown()) return;
  PlayerComponent* player = GameEntry::Player();
  WheelPayType pay = WheelPayType::Star;
  if (isStarWheel) {
    // Too few stars are reported and the click ends there, whereas too few diamonds open the store
    // below.
    if (player == nullptr || !player->BagInfoData().Check(kStar, activityDrawInfo->cost_star())) {
      StatisticsSDKManager::Instance()->BalanceNotEnough(GetPageName());
      return;
    }
  } else if (activityDrawInfo->is_free()) {
    // The free turn comes before the card and the card before diamonds, so the player spends the
    // least valuable means first.
    pay = WheelPayType::Free;
  } else if (HasWheelCard()) {
    pay = WheelPayType::WheelCard;
  } else {
    pay = WheelPayType::Diamond;
    if (player == nullptr || !player->BagInfoData().Check(kDiamond, activityDrawInfo->cost_diamond())) {
      UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::StoreForm,
                              StoreFormParams{StoreType::Diamond, "activity_fortune_wheel_diamond"});
      StatisticsSDKManager::Instance()->BalanceNotEnough(GetPageName());
      return;
    }
  }
  curWheelPayType = static_cast<int>(pay);
  m_StarWheel.NormalShow();
  m_DiamondWheel.NormalShow();
  // The draw adds a record, so the next opening of the rules or records page has to fetch the list
  // again.
  needRefreshRecords = true;
  // The wheel turns before the answer is known, which hides the waiting time; PlacePrize gives it
  // the angle to stop at later.
  m_Spin.StartSpin();
  SetMask(true);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  WebRequestHelper::Create<GetFWRewardWebRequest>()->Request(
      [this, alive, pay](bool ok, const std::shared_ptr<Proto::SCUserActivityDrawResponse>& answer, const std::string&) {
        // The payment type is captured by value, so the answer is charged to the means this spin
        // was started with.
        if (!alive.expired() && !IsClosed()) OnDrawAnswer(pay, ok, answer);
      },
      pay);
  Click(isStarWheel ? "star_luckyDraw" : "diamond_luckyDraw");
}

// Finishes a draw: a failure stops the wheel and frees the form, a success sends the wheel to its
// prize and books the cost locally.
void FortuneWheelForm::OnDrawAnswer(WheelPayType pay, bool ok, const std::shared_ptr<Proto::SCUserActivityDrawResponse>& answer) {
  QV_HOOK(this, pay, ok, answer);
  const bool good = ok && answer != nullptr && resultOf(*answer) == 0 && answer->has_user_activity_draw_prize();
  if (!good) {
    m_Spin.ForceStop();
    SetMask(false);
    NetworkErrorToast();
    if (!ok || answer == nullptr) return;
    const auto result = resultOf(*answer);
    // Each refusal means that some local figure is out of date, so the matching one is renewed:
    // the draw info for the free turn, the bag list for the balance of goods, the player's data
    // for the currency.
    if (result == Proto::ActivityDrawFreeError) {
      LoadDrawInfo(false);
    } else if (result == Proto::USER_BALANCE_ERROR) {
      std::weak_ptr<bool> alive = m_Alive.Watch();
      if (BagComponent* bag = GameEntry::Bag())
        bag->InitBagList([this, alive](bool success) {
          if (success && !alive.expired()) RefreshPlayBtn();
        }, false);
    } else if (result == Proto::BALANCE_INSUFFICIENT_ERROR) {
      if (PlayerComponent* player = GameEntry::Player()) player->ServerLogin(nullptr, false, false);
    }
    return;
  }
  // The cost below is booked whether or not the prize is found on the wheel, since the server has
  // accepted the draw by now.
  PlacePrize(answer->user_activity_draw_prize().prize_id(), answer->user_activity_draw_prize().prize_num(), false);
  PlayerComponent* player = GameEntry::Player();
  switch (pay) {
    case WheelPayType::Diamond:
      if (player != nullptr) player->BagInfoData().Reduce(kDiamond, activityDrawInfo->cost_diamond());
      break;
    case WheelPayType::Star:
      if (player != nullptr) player->BagInfoData().Reduce(kStar, activityDrawInfo->cost_star());
      break;
    case WheelPayType::Free:
      // The server isn't asked again after the draw; changing the local copy makes the button show
      // a price from now on.
      activityDrawInfo->set_is_free(false);
      break;
    case WheelPayType::WheelCard:
      if (BagComponent* bag = GameEntry::Bag()) bag->ReduceBagItemByGoodsType(kWheelCard);
      break;
  }
  // Star spins don't count towards the bonus; the others add one. A count of 9 becomes 10 here,
  // and the bonus can then be claimed.
  if (pay != WheelPayType::Star) {
    activityDrawInfo->set_bonus_time(activityDrawInfo->bonus_time() + 1);
    RefreshBonus();
  }
  RefreshPlayBtn();
}

// Looks the prize up on the shown wheel and stops there. The retried flag limits this to one
// reload, so a prize that the server's list doesn't contain can't cause endless requests.
void FortuneWheelForm::PlacePrize(int prizeId, int prizeNum, bool retried) {
  QV_HOOK(this, prizeId, prizeNum, retried);
  float angle = 0.0F;
  if (ShownWheel().GetRandomAngle(prizeId, prizeNum, angle)) {
    m_Spin.StopSpin(angle);
    return;
  }
  if (retried) {
    NetworkErrorToast();
    // The lookup has left no remembered sector, so the wheel stops at 0 and OnWheelSpinEnd lifts
    // the mask without opening a reward.
    m_Spin.StopSpin(0.0F);
    return;
  }
  // The wheel is out of date: rebuilt from a fresh draw info, then looked at once more.
  std::weak_ptr<bool> alive = m_Alive.Watch();
  requestDataCallBack = [this, alive, prizeId, prizeNum] {
    if (!alive.expired()) PlacePrize(prizeId, prizeNum, true);
  };
  LoadDrawInfo(true);
  SetMask(true);
}

void FortuneWheelForm::OnWheelSpinEnd() {
  QV_HOOK(this);
  SetMask(false);
  // Without a remembered sector there is no prize to show, as after a second failed lookup.
  if (ShownWheel().FortuneItem() == nullptr) return;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  ShownWheel().ShowFortuneItem([this, alive] {
    // The play button is refreshed once the reward has been claimed, because the prize may have
    // changed the balance it depends on.
    if (!alive.expired() && !IsClosed()) RefreshPlayBtn();
  });
}

// Claims the bonus once ten paid or free draws have been made on the diamond wheel. A click below
// that number sends no request but is still reported.
void FortuneWheelForm::OnExtraRewardClick() {
  QV_HOOK(this);
  if (!activityDrawInfo) return;
  if (activityDrawInfo->bonus_time() >= kBonusLength && !MaskShown()) {
    std::weak_ptr<bool> alive = m_Alive.Watch();
    WebRequestHelper::Create<ClaimFWExtraRewardWebRequest>()->Request(
        [this, alive](bool ok, const std::shared_ptr<Proto::SCGetActivityDrawBonusPrizeResponse>& answer, const std::string&) {
          if (alive.expired() || IsClosed() || !activityDrawInfo) return;
          if (!ok || answer == nullptr || resultOf(*answer) != 0) {
            NetworkErrorToast();
            return;
          }
          // Built from the local draw info before it is overwritten below: the player receives the
          // prize that was on offer, while the answer names the next one.
          std::vector<RewardItemParams*> rewards{
              RewardItemParams::Create(activityDrawInfo->bonus_prize(), activityDrawInfo->bonus_num())};
          CommonRewardsForm::OpenForm(CommonRewardsParams::Create(std::move(rewards), [this, alive] {
            if (!alive.expired() && !IsClosed()) RefreshPlayBtn();
          }, true));
          activityDrawInfo->set_bonus_prize(answer->prize_id());
          // The next claim shows the count of the prize now on offer.
          activityDrawInfo->set_bonus_num(answer->bonus_num());
          // Tested again, because a reload during the request may have replaced the count. A lower
          // one is logged and left alone, so it can't become negative.
          if (activityDrawInfo->bonus_time() < kBonusLength) {
            platform::log::error("UpdateExtraRewardProgress error");
          } else {
            // Subtracting keeps surplus draws for the next bonus: 12 becomes 2, not 0.
            activityDrawInfo->set_bonus_time(activityDrawInfo->bonus_time() - kBonusLength);
          }
          RefreshBonus();
        });
  }
  Click("rewards");
}

void FortuneWheelForm::OnRulesClick() {
  QV_HOOK(this);
  // The flag covers both pages: whichever of rules or records is opened first passes it on and
  // clears it, and further openings without a new draw don't refresh.
  WheelRulesForm::OpenForm(true, needRefreshRecords);
  needRefreshRecords = false;
  Click("event_info");
}

void FortuneWheelForm::OnRecordsClick() {
  QV_HOOK(this);
  WheelRulesForm::OpenForm(false, needRefreshRecords);
  needRefreshRecords = false;
  Click("records");
}

void FortuneWheelForm::OnStarWheelClick() {
  QV_HOOK(this);
  if (isStarWheel || !initDataSuccess || MaskShown()) return;
  // Sent before the change, because the page name in the report follows isStarWheel and should be
  // that of the wheel the click was made on.
  Click("star_wheel");
  ChangeWheel(true, true);
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::FortuneWheelForm), 0, {});
}

void FortuneWheelForm::OnDiamondWheelClick() {
  QV_HOOK(this);
  if (!isStarWheel || !initDataSuccess || MaskShown()) return;
  Click("diamond_wheel");
  ChangeWheel(false, true);
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::FortuneWheelForm), 1, {});
}

// Shrinks the listed parts on a screen lower than the design height and gives Bottom new offsets
// to suit. The work is done once, guarded by m_PadAdjusted, and doesn't happen when AdjustPad is
// off.
void FortuneWheelForm::ReSizePad() {
  QV_HOOK(this);
  constexpr float kDesignHeight = 1334.0F;
  constexpr float kDesignWidth = 750.0F;
  if (!AdjustPad || m_PadAdjusted) return;
  platform::UIComponent* ui = GameEntry::UI();
  if (ui == nullptr) return;
  const float height = ui->rootSize().y;
  // A height of 0 is treated like a screen that is tall enough, without marking the work as done,
  // so a later call with a real size can still scale.
  if (height >= kDesignHeight || height <= 0.0F) {
    m_PadScale = 1.0F;
    return;
  }
  if (AdjustTransforms.empty()) return;
  // A height of 1000.5 gives 1000.5 / 1334 = 0.75.
  const float s = height / kDesignHeight;
  m_PadScale = s;
  for (const std::string& path : AdjustTransforms)
    if (platform::scene::SceneObject* o = object().find(path)) o->rect().localScale = {s, s, s};
  if (platform::scene::SceneObject* bottom = object().find("Bottom")) {
    // Offsets from the anchors as the design tool gives them: left -f, right +f, top down by t, bottom 0.
    const float f = (1.0F - s) * kDesignWidth / s * 0.5F;
    // At a scale of 0.75, f is 0.25 * 750 / 0.75 * 0.5 = 125, and top is 0.25 * ((1000.5 - 138) *
    // 0.34) / 0.75 = 97.75.
    const float top = (1.0F - s) * ((s * kDesignHeight - 138.0F) * 0.34F) / s;
    platform::scene::RectTransform& rect = bottom->rect();
    const platform::scene::Vec2 offsetMin{-f, 0.0F};
    const platform::scene::Vec2 offsetMax{f, -top};
    // Turns the edge offsets into size and position. With the numbers above and a centred pivot,
    // the size change is (250, -97.75) and the position (0, -48.875). The extra 250 balances the
    // shrinking: 750 + 250 = 1000, and 1000 * 0.75 is 750 again.
    rect.sizeDelta = {offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y};
    rect.anchoredPosition = {offsetMin.x + rect.sizeDelta.x * rect.pivot.x, offsetMin.y + rect.sizeDelta.y * rect.pivot.y};
  }
  m_PadAdjusted = true;
}

}  // namespace Quorvel
