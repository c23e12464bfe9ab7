/*
 * Runs the box-opening popup, its box buttons and a sign-in banner. OnOpen lays the panel out for
 * a free, diamond or money box; a tap then goes through OnBoxOpen, for a money box by way of the
 * store, to SendOpen. A good answer plays the button's pulse, opens the rewards form and
 * afterwards closes the lid. The mask is up from the request until the rewards open, and OnBoxOpen
 * ignores taps meanwhile. The form's callbacks compare m_Serial, which moves on at open and close,
 * so a late answer can't act on a newer opening.
 */
#include "activities/UnpackBoxForm.h"

#include "proto/ActivityTexts.h"

#include "services/CommonRewardsForm.h"
#include "story/AccountEntries.h"
#include "account/StoreForm.h"
#include "ui/StoreFormParams.h"
#include "activities/ActivityComponent.h"
#include "activities/CheckInViewKit.h"
#include "net/DiamondCardTreasureBoxWebRequests.h"
#include "player/PlayerComponent.h"
#include "player/PurchaseComponent.h"
#include "services/StatisticsSDKManager.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/ParticleEffect.h"
#include "ui/ImageEffects.h"
#include "ui/TextUtility.h"
#include "ui/UIExtension.h"
#include "ui/UILocalization.h"
#include "ui/UIUtility.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Text.h"
#include "platform/tween/SceneTweens.h"

#include <nlohmann/json.hpp>

namespace Quorvel {

namespace {

// The bag item that is reduced locally once a diamond box has been opened.
constexpr int kDiamond = 1002;
constexpr const char* kBoxAlias = "treasure_box";


// If the pattern can't be formatted, the raw pattern is returned, so the label still shows some
// text.
std::string Formatted(const char* key, const FormatArg& arg) {
  const std::string pattern = UILocalization::GetText(key);
  return CompositeFormat::Format(pattern, std::span<const FormatArg>(&arg, 1)).value_or(pattern);
}

// Any type other than the diamond and money boxes falls to the free box's activity, 10015.
int ActivityOf(Proto::TreasureBoxType type) {
  switch (type) {
    case Proto::DIAMOND_BOX:
      return 10016;
    case Proto::MONEY_BOX:
      return 10017;
    default:
      return 10015;
  }
}

// The activity's "extra_condition" as an object (empty when it is not one).
nlohmann::json Condition(const std::optional<Proto::ActivityInfo>& activity) {
  if (!activity) return nlohmann::json::object();
  // Parsing is told not to throw: broken text gives a discarded value, which fails is_object and
  // ends as the empty object, so callers can use contains without a check.
  nlohmann::json json = nlohmann::json::parse(activity->extra_condition(), nullptr, false);
  return json.is_object() ? json : nlohmann::json::object();
}

// Strings are returned as they are because dump would put them in quotes; a number goes through
// dump, so 500 becomes "500", and null becomes empty text.
std::string TextOf(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  return value.dump();
}

// Looks the box up in the store's product list by alias; the first match wins. The result is empty
// when there is no purchase component, no list or no such product. OnOpen uses it for the price
// and OnBoxOpen looks again at the tap, so a list that arrives in between is picked up.
std::optional<Proto::ProductInfo> BoxProduct() {
  PurchaseComponent* purchase = GameEntry::Purchase();
  const auto products = purchase != nullptr ? purchase->StoreProductList() : nullptr;
  if (products == nullptr) return std::nullopt;
  for (const Proto::ProductInfo& product : *products)
    if (product.alias() == kBoxAlias) return product;
  return std::nullopt;
}

template <class T>
void RegisterComponent(const char* name) {
  platform::scene::ComponentFactory::registerType(name, [](platform::scene::SceneObject& object, const nlohmann::json&) {
    object.addComponent<T>();
    return true;
  });
}

}  // namespace

// ---- a box button ----

void UnpackBoxItem::RegisterType() {
  QV_HOOK();
  platform::scene::ComponentFactory::registerType(
      "UnpackBoxItem", [](platform::scene::SceneObject& object, const nlohmann::json& properties) {
        // A property that is missing or of the wrong type is skipped, and the item keeps the
        // member's default.
        UnpackBoxItem& item = object.addComponent<UnpackBoxItem>();
        if (properties.is_object()) {
          if (properties.contains("boxIndex") && properties["boxIndex"].is_number_integer())
            item.boxIndex = properties["boxIndex"].get<int>();
          if (properties.contains("openSprite") && properties["openSprite"].is_string())
            item.openSprite = properties["openSprite"].get<std::string>();
          if (properties.contains("closeSprite") && properties["closeSprite"].is_string())
            item.closeSprite = properties["closeSprite"].get<std::string>();
        }
        return true;
      });
}

void UnpackBoxItem::start() {
  QV_HOOK(this);
  image = FormWidgets::FindObject(object(), "Image");
  // Without an "Image" child the button's own object is animated and carries the sprite.
  // BuildPulse needs image, so this has to come first.
  if (image == nullptr) image = &object();
  BuildPulse();
  if (IClickWidget* click = FormWidgets::ClickOf(&object())) click->AddClickListener([this] { OnBoxClick(); });
  if (platform::scene::SceneObject* light = FormWidgets::FindObject(object(), "Light/Bar")) {
    moveLightAnimation = &light->getOrAddComponent<MoveLightAnimation>();
    moveLightAnimation->startPositionX = -220.0F;
    moveLightAnimation->durationTime = 0.8F;
  }
  // The light sweeps once, and only if Init has already given the button a click action by the
  // time it starts; m_LightPlayed keeps it from being played twice.
  if (boxClickAction && !m_LightPlayed && moveLightAnimation != nullptr) {
    m_LightPlayed = true;
    moveLightAnimation->PlayOnce();
  }
}

// Builds the pulse once and leaves it paused; a second call returns early while scaleSequence
// exists. UnpackBox calls it again in case the tween manager or the image wasn't there at start.
void UnpackBoxItem::BuildPulse() {
  QV_HOOK(this);
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (tweens == nullptr || scaleSequence || image == nullptr) return;
  namespace tw = platform::tween;
  // The two axes overlap, with Y running 0.1 s behind X: X goes to 0.8, 1.2 and 1.0 at 0.2, 0.4
  // and 0.6 s, Y to 1.2, 0.8 and 1.0 at 0.3, 0.5 and 0.7 s. The pulse therefore lasts 0.7 s and
  // ends at full scale on both axes.
  scaleSequence = tweens->sequence();
  scaleSequence->insert(0.0, tw::scaleXTo(*tweens, *image, 0.8F, 0.2));
  scaleSequence->insert(0.1, tw::scaleYTo(*tweens, *image, 1.2F, 0.2));
  scaleSequence->insert(0.2, tw::scaleXTo(*tweens, *image, 1.2F, 0.2));
  scaleSequence->insert(0.3, tw::scaleYTo(*tweens, *image, 0.8F, 0.2));
  scaleSequence->insert(0.4, tw::scaleXTo(*tweens, *image, 1.0F, 0.2));
  scaleSequence->insert(0.5, tw::scaleYTo(*tweens, *image, 1.0F, 0.2));
  // Without this the sequence would be killed when it completes, and the next UnpackBox could not
  // restart it.
  scaleSequence->setAutoKill(false);
  tw::bindToObject(*image, scaleSequence);
  scaleSequence->pause();
}

void UnpackBoxItem::onDestroy() {
  QV_HOOK(this);
  // The completion callback holds this, so the sequence must not outlive the item.
  if (scaleSequence) scaleSequence->kill();
  scaleSequence.reset();
}

void UnpackBoxItem::Init(std::function<void(int)> clickAction) {
  QV_HOOK(this, clickAction);
  boxClickAction = std::move(clickAction);
}

void UnpackBoxItem::OnBoxClick() {
  QV_HOOK(this);
  if (boxClickAction) boxClickAction(boxIndex);
}

// Opens the box and calls endAction when the pulse is over. The form lifts its mask from that
// callback, so it has to be called on the path without an animation too.
void UnpackBoxItem::UnpackBox(std::function<void()> endAction) {
  QV_HOOK(this, endAction);
  unpackBoxEnd = std::move(endAction);
  if (!scaleSequence) BuildPulse();
  // With no tween manager or no image there is nothing to wait for: the end is reported at once
  // and the picture stays as it is.
  if (!scaleSequence) {
    if (unpackBoxEnd) unpackBoxEnd();
    return;
  }
  scaleSequence->onComplete([this] {
    // The action is copied before the call, so it stays alive even if it leads to another
    // UnpackBox that replaces unpackBoxEnd.
    if (const std::function<void()> end = unpackBoxEnd) end();
  });
  scaleSequence->restart();
  scaleSequence->play();
  // The open picture is set as the pulse begins, not when it ends. An empty sprite name leaves the
  // current picture.
  if (IImageWidget* picture = FormWidgets::ImageOf(image); picture != nullptr && !openSprite.empty())
    picture->SetSprite(openSprite);
  // The lid springs open in a burst of sparks.
  ParticleEffect::Restart(FormWidgets::FindObject(object(), "OpenPs"));
}

void UnpackBoxItem::PackBox() {
  QV_HOOK(this);
  if (IImageWidget* picture = FormWidgets::ImageOf(image); picture != nullptr && !closeSprite.empty())
    picture->SetSprite(closeSprite);
}

void UnpackBoxItem::UnpackBoxAnimation() {
  QV_HOOK(this);
  // The flip: closed to edge-on, the open picture, back to full width; the end two seconds after.
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (tweens == nullptr || image == nullptr) return;
  namespace tw = platform::tween;
  auto flip = tweens->sequence();
  flip->append(tw::scaleXTo(*tweens, *image, 0.0F, 1.0));
  flip->appendCallback([this] {
    if (IImageWidget* picture = FormWidgets::ImageOf(image); picture != nullptr && !openSprite.empty())
      picture->SetSprite(openSprite);
  });
  flip->append(tw::scaleXTo(*tweens, *image, 1.0F, 1.0));
  // The position counts from the start of the sequence: one second of closing and one of opening
  // put the callback at 2.0, where the flip finishes. It calls the action last stored by
  // UnpackBox.
  flip->insertCallback(2.0, [this] {
    if (const std::function<void()> end = unpackBoxEnd) end();
  });
  tw::bindToObject(*image, flip);
}

const std::string& UnpackBoxItem::ShownSprite() const {
  QV_HOOK(this);
  // The method returns a reference, so the empty result needs a string that outlives the call.
  static const std::string none;
  const IImageWidget* picture = FormWidgets::ImageOf(image);
  return picture != nullptr ? picture->GetSprite() : none;
}

// ---- the form ----

void UnpackBoxForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<UnpackBoxForm>(TypeName);
  UnpackBoxItem::RegisterType();
  UpdateLoginForFreeDiamond::RegisterType();
}

std::optional<int> UnpackBoxForm::OpenForm(Proto::TreasureBoxType type) {
  QV_HOOK(type);
  // The type travels as a plain int because OnOpen reads the user data with any_cast<int>; passing
  // the enum itself would not match and would open the free box.
  return UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::UnpackBoxForm, platform::UserData(static_cast<int>(type)));
}

void UnpackBoxForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  platform::scene::SceneObject& root = object();
  panelRect = FormWidgets::FindObject(root, "Panel");
  unpackPriceText = FormWidgets::FindObject(root, "Panel/Money/Price");
  unpackPriceDiamond = FormWidgets::FindObject(root, "Panel/Money/Diamond");
  rewardsTips1Text = FormWidgets::FindObject(root, "Panel/Tips1");
  rewardsTips2Text = FormWidgets::FindObject(root, "Panel/Tips2");
  freeBoxTipsText = FormWidgets::FindObject(root, "Panel/Free/Tips");
  freeBoxRemainTimesText = FormWidgets::FindObject(root, "Panel/Free/Remain");
  maskTransform = FormWidgets::FindObject(root, "Mask");
  freeTextTransform = FormWidgets::FindObject(root, "Panel/Free");
  moneyTextTransform = FormWidgets::FindObject(root, "Panel/Money");
  // The list is rebuilt in child order, skipping children without an UnpackBoxItem. ItemAt finds a
  // button by its place here, while a tap reports the button's boxIndex, so the layout has to
  // number the boxes 1, 2, 3 in that same order.
  boxItems.clear();
  if (platform::scene::SceneObject* boxes = FormWidgets::FindObject(root, "Panel/Boxes"))
    for (std::size_t i = 0; i < boxes->childCount(); ++i)
      if (UnpackBoxItem* item = boxes->child(i).getComponent<UnpackBoxItem>()) boxItems.push_back(item);
  for (UnpackBoxItem* item : boxItems) item->Init([this](int index) { OnBoxOpen(index); });
  if (IClickWidget* close = FormWidgets::FindClick(root, "Panel/Close")) close->AddClickListener([this] { Close(); });
}

void UnpackBoxForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  // Starts a new opening: callbacks that captured the previous number now return without doing
  // anything.
  ++m_Serial;
  const int* kind = std::any_cast<int>(&userData);
  // User data that holds no int opens the form as the free box.
  currentBoxType = kind != nullptr ? static_cast<Proto::TreasureBoxType>(*kind) : Proto::FREE_BOX;
  SetMask(false);
  const bool free = currentBoxType == Proto::FREE_BOX;
  if (panelRect != nullptr) panelRect->rect().sizeDelta.y = free ? FreeBoxPanelHeight : PricedBoxPanelHeight;
  checkin::Show(freeBoxTipsText, free);
  checkin::Show(freeTextTransform, free);
  checkin::Show(moneyTextTransform, !free);
  const std::optional<Proto::ActivityInfo> activity = GameEntry::Activity()->GetActivity(ActivityOf(currentBoxType));
  const nlohmann::json condition = Condition(activity);
  if (currentBoxType == Proto::MONEY_BOX) {
    const std::optional<Proto::ProductInfo> product = BoxProduct();
    // When the product isn't in the list, the id is cleared and the price is formatted with an
    // empty text.
    productId = product ? product->product_id() : std::string();
    if (ILabelWidget* price = FormWidgets::LabelOf(unpackPriceText))
      price->SetText(Formatted("UnpackBoxForm.MoneyBoxPrice", product ? product->price_num_desc() : std::string()));
    checkin::Show(unpackPriceDiamond, false);
  } else if (currentBoxType == Proto::DIAMOND_BOX) {
    // A number or a text of digits.
    std::optional<ActivityJsonObject> texts =
        activity ? ActivityJsonObject::Parse(activity->extra_condition()) : std::optional<ActivityJsonObject>();
    // A missing or unreadable price counts as 0. The same value is later taken from the local bag,
    // so what the label shows and what is deducted agree.
    diamondBoxConsume = texts ? texts->GetInt("diamonds_consume").value_or(0) : 0;
    if (ILabelWidget* price = FormWidgets::LabelOf(unpackPriceText))
      price->SetText(Formatted("UnpackBoxForm.DiamondBoxPrice", diamondBoxConsume));
    checkin::Show(unpackPriceDiamond, true);
  } else {
    if (ILabelWidget* tips = FormWidgets::LabelOf(freeBoxTipsText))
      tips->SetText(Formatted("UnpackBoxForm.FreeBoxTips", activity ? activity->day_max_num() : 0));
    // The count stays 0 until the server answers, and until then a tap on a free box brings the
    // no-times toast.
    freeBoxRemainTime = 0;
    GetFreeBoxState();
  }
  if (ILabelWidget* tips = FormWidgets::LabelOf(rewardsTips1Text))
    tips->SetText(Formatted("UnpackBoxForm.BoxRewardsTips1", condition.contains("max_rewards") ? TextOf(condition["max_rewards"]) : std::string()));
  if (ILabelWidget* tips = FormWidgets::LabelOf(rewardsTips2Text)) tips->SetText(UILocalization::GetText("UnpackBoxForm.BoxRewardsTips2"));
  // The form object is reused between openings, so a box left open last time is given its closed
  // picture again.
  for (UnpackBoxItem* item : boxItems) item->PackBox();
  GuiForm::OnOpen(userData);
  StatisticsSDKManager::Instance()->ViewDialog(static_cast<int>(UIFormId::UnpackBoxForm), static_cast<int>(currentBoxType), "");
}

void UnpackBoxForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  // Answers still on their way belong to the closed form and are dropped by the changed number.
  ++m_Serial;
  GuiForm::OnClose(isShutdown, userData);
}

void UnpackBoxForm::GetFreeBoxState() {
  QV_HOOK(this);
  const int serial = m_Serial;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  auto* request = WebRequestHelper::Create<GetUnpackBoxStateWebRequest>();
  request->AddWebRequest([this, alive, serial](bool success,
                                               const std::shared_ptr<Proto::SCGetUserActivityTreasureBoxResponse>& answer,
                                               const std::string&) {
    // The order matters: m_Serial is read through this, so it may be touched only after alive has
    // shown that the form still exists.
    if (alive.expired() || serial != m_Serial) return;
    OnGetFreeBoxStateResponse(success, answer);
  });
}

void UnpackBoxForm::OnGetFreeBoxStateResponse(bool success,
                                              const std::shared_ptr<Proto::SCGetUserActivityTreasureBoxResponse>& answer) {
  QV_HOOK(this, success, answer);
  // The count is cleared before the checks, so a failed or refused answer leaves no free openings;
  // the label then keeps its earlier text.
  freeBoxRemainTime = 0;
  if (!success || answer == nullptr || resultOf(*answer) != 0) return;
  freeBoxRemainTime = answer->remaining_free_times();
  std::string text = freeBoxRemainTime < 1 ? UILocalization::GetText("UnpackBoxForm.FreeBoxNoTimes")
                                           : Formatted("UnpackBoxForm.FreeBoxPrice", freeBoxRemainTime);
  platform::scene::SceneObject* node = freeBoxRemainTimesText;
  if (node == nullptr) return;
  if (const auto* label = node->getComponent<platform::scene::Text>()) TextUtility::GenerateShowContentStr(*label, 550, 200, text);
  if (ILabelWidget* remain = FormWidgets::LabelOf(node)) remain->SetText(text);
}

// Decides what a tap leads to. Free and diamond boxes go straight to the server; the diamond
// balance isn't checked here, since a shortage comes back as a result code in OnUnpackBoxResponse.
// A money box has to be bought first.
void UnpackBoxForm::OnBoxOpen(int boxIndex) {
  QV_HOOK(this, boxIndex);
  if (MaskShown()) return;
  if (currentBoxType == Proto::FREE_BOX && freeBoxRemainTime <= 0) {
    UIExtension::OpenToast(GameEntry::UI(), UILocalization::GetString("UnpackBoxForm.FreeBoxNoTimesTips"));
    return;
  }
  if (currentBoxType == Proto::FREE_BOX || currentBoxType == Proto::DIAMOND_BOX) {
    SendOpen(boxIndex);
    return;
  }
  if (currentBoxType != Proto::MONEY_BOX) return;
  // A bought box: the store sells it, the server keeps it, and it is opened at once.
  const std::optional<Proto::ProductInfo> product = BoxProduct();
  if (!product) return;
  // The mask goes up before the purchase starts, so that a second tap can't begin another one
  // while the store is working.
  SetMask(true);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  const int serial = m_Serial;
  const bool started = StoreForm::BuyProduct(*product, [this, alive, serial, boxIndex](bool credited) {
    if (alive.expired() || serial != m_Serial) return;
    // A purchase that wasn't credited sends no open request; it just gives the boxes back to the
    // player.
    if (!credited) {
      SetMask(false);
      return;
    }
    SendOpen(boxIndex);
  });
  // A purchase that didn't start leaves nothing to wait for, so the mask comes down here.
  if (!started) SetMask(false);
}

void UnpackBoxForm::SendOpen(int boxIndex) {
  QV_HOOK(this, boxIndex);
  // For a money box the mask is already up from the purchase and setting it again changes nothing;
  // for the other two kinds this is where it appears.
  SetMask(true);
  // Kept for the answer: OnUnpackBoxResponse uses it to find the button to animate, and
  // OnClaimRewardEnd to find the one to close.
  openBoxIndex = boxIndex;
  const int serial = m_Serial;
  std::weak_ptr<bool> alive = m_Alive.Watch();
  auto* request = WebRequestHelper::Create<UnpackBoxWebRequest>();
  request->Request(
      [this, alive, serial](bool success, const std::shared_ptr<Proto::SCUserOpenTreasureBoxResponse>& answer,
                            const std::string&) {
        if (alive.expired() || serial != m_Serial) return;
        OnUnpackBoxResponse(success, answer);
      },
      currentBoxType, boxIndex);
}

// Each path has to end with the mask down: the failures lift it here, and success lifts it in
// ClaimBoxReward, directly or after the pulse.
void UnpackBoxForm::OnUnpackBoxResponse(bool success, const std::shared_ptr<Proto::SCUserOpenTreasureBoxResponse>& answer) {
  QV_HOOK(this, success, answer);
  if (!success || answer == nullptr) {
    SetMask(false);
    return;
  }
  // An answer without a result code becomes -1 and is handled as a refusal.
  const int result = resultOf(*answer).value_or(-1);
  if (result != 0) {
    SetMask(false);
    // Only a diamond box refused for lack of balance leads to the diamond store; other refusals
    // show no message here.
    if (currentBoxType == Proto::DIAMOND_BOX && result == Proto::BALANCE_INSUFFICIENT_ERROR)
      AccountEntries::OpenStore(StoreFormParams(StoreType::Diamond, "diamond_boxes"));
    return;
  }
  // Brings the local bag in line with the opening the server has just accepted. With a price of
  // 50, the local count goes down by 50; a refused opening never gets here.
  if (currentBoxType == Proto::DIAMOND_BOX)
    if (PlayerComponent* player = GameEntry::Player()) player->BagInfoData().Reduce(kDiamond, diamondBoxConsume);
  // The rewards are copied into the form because they are needed after the pulse, when the answer
  // may be gone.
  boxRewards.assign(answer->rewards().begin(), answer->rewards().end());
  UnpackBoxItem* item = ItemAt(openBoxIndex);
  // If no button has this index, the animation is skipped but the rewards are still shown.
  if (item == nullptr) {
    ClaimBoxReward();
    return;
  }
  std::weak_ptr<bool> alive = m_Alive.Watch();
  const int serial = m_Serial;
  item->UnpackBox([this, alive, serial] {
    if (!alive.expired() && serial == m_Serial) ClaimBoxReward();
  });
}

void UnpackBoxForm::ClaimBoxReward() {
  QV_HOOK(this);
  // The wait is over once the rewards are known and the pulse has ended, so the boxes can be
  // tapped again from here on.
  SetMask(false);
  std::weak_ptr<bool> alive = m_Alive.Watch();
  const int serial = m_Serial;
  CommonRewardsForm::OpenForm(boxRewards, [this, alive, serial] {
    if (!alive.expired() && serial == m_Serial) OnClaimRewardEnd();
  });
}

void UnpackBoxForm::OnClaimRewardEnd() {
  QV_HOOK(this);
  // The opening may have used up a free try, so the remaining count is asked for again instead of
  // being lowered locally.
  if (currentBoxType == Proto::FREE_BOX) GetFreeBoxState();
  if (UnpackBoxItem* item = ItemAt(openBoxIndex)) item->PackBox();
}

UnpackBoxItem* UnpackBoxForm::ItemAt(int boxIndex) const {
  QV_HOOK(this, boxIndex);
  // Box numbers start at 1: with three boxes, 1 gives boxItems[0] and 3 gives boxItems[2], while 0
  // and 4 give null.
  if (boxIndex < 1 || boxIndex > static_cast<int>(boxItems.size())) return nullptr;
  return boxItems[static_cast<std::size_t>(boxIndex - 1)];
}

void UnpackBoxForm::SetMask(bool shown) {
  QV_HOOK(this, shown);
  checkin::Show(maskTransform, shown);
}

bool UnpackBoxForm::MaskShown() const {
  QV_HOOK(this);
  // The mask's own active flag is the form's busy state; there is no separate variable to keep in
  // step with it.
  return maskTransform != nullptr && maskTransform->activeSelf();
}

// ---- the free-diamond banner ----

void UpdateLoginForFreeDiamond::RegisterType() {
  QV_HOOK();
  RegisterComponent<UpdateLoginForFreeDiamond>("UpdateLoginForFreeDiamond");
}

void UpdateLoginForFreeDiamond::start() {
  QV_HOOK(this);
  loginForFreeDiamond = FormWidgets::FindObject(object(), "Banner");
  // The page that hosts it may have asked for it already (before this first frame).
  isActive = false;
  if (loginForFreeDiamond != nullptr) {
    // The banner's place in the layout is remembered as an offset, to which update adds the page's
    // scroll position.
    startPosition = loginForFreeDiamond->rect().anchoredPosition.y;
    loginForFreeDiamond->setActive(false);
  }
  const PlayerComponent* player = GameEntry::Player();
  // The login state is read here and not in update; a player who is signed in at this point never
  // sees the banner from update.
  isLogin = player != nullptr && player->IsLogin();
  if (IClickWidget* click = FormWidgets::FindClick(object(), "Banner")) click->AddClickListener([] { AccountEntries::OpenLogin(); });
  // Its words (the diamonds signing in brings) are the banner's free-diamond prompt's.
}

void UpdateLoginForFreeDiamond::update(const platform::scene::UpdateTime& time) {
  QV_HOOK(this, time);
  if (isLogin || profileContent == nullptr || loginForFreeDiamond == nullptr) return;
  if (needShow) {
    const float y = profileContent->rect().anchoredPosition.y;
    // The banner follows the content until it has moved up by 100. With a startPosition of -300, a
    // content y of 40 puts it at -260; at y 100 it is hidden.
    const bool visible = y < 100.0F;
    if (visible != isActive) {
      isActive = visible;
      loginForFreeDiamond->setActive(visible);
    }
    if (visible) loginForFreeDiamond->rect().anchoredPosition.y = y + startPosition;
    return;
  }
  // Once needShow is off the banner is hidden a single time, and later frames find isActive false
  // and do nothing.
  if (isActive) {
    isActive = false;
    loginForFreeDiamond->setActive(false);
  }
}

}  // namespace Quorvel
