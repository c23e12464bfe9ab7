/*
 * Runs the choices of a reading step from filled buttons to fired events. Bind collects the
 * buttons once per layout; each step then goes through OnlyInit, which fills and hides them, and
 * ShowSelects, which grows them in and unlocks them. A tap passes from the button through its
 * callback to the list, which asks the story data to purchase the option and, on success, plays
 * the close sequence that ends in the events. One animationSequence serves both show and close, so
 * the old one is killed before a new one is made. Purchase results, sprite loads and tween ends
 * may arrive late, so their callbacks first test a weak pointer to m_Alive.
 */
#include "reading/ChooseListManager.h"

#include "player/BagComponent.h"
#include "ui/GoodsExtension.h"
#include "player/PlayerComponent.h"
#include "player/PlayerEvents.h"
#include "reading/VipDiscountTipForm.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "story/ReadingEvents.h"
#include "ui/AssetLoaders.h"
#include "ui/FormWidgets.h"
#include "ui/ParticleEffect.h"
#if QUORVEL_DEBUG_TOOLS
#include "debug/TranslateTest.h"
#endif

#include "platform/framework/UI.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Image.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/Text.h"
#include "platform/text/TextLayout.h"
#include "platform/tween/SceneTweens.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cmath>

namespace Quorvel {

namespace {
constexpr int kPayChooseCard = 20002;
constexpr int kDiamondCoin = 1002;

// In the test-chat mode every show and close takes no time.
double Timed(double seconds) {
  // With the mode on, a duration of 0.4 and an offset of 0.15 both become 0, so the sequences are
  // still built and completed by the same code. Without book data the given time stands.
  const BookDataComponent* book = GameEntry::BookData();
  return book != nullptr && book->TestChat ? 0.0 : seconds;
}
}  // namespace

// Bought wins over the card, and the card wins over the discount, so at most one of bought,
// cardIcon and vipBadge is set. A free option returns early with an empty priceText, which is how
// callers tell it apart.
ChooseListManager::PriceView ChooseListManager::PriceOf(const DRSelect& option, int chapterId) {
  QV_HOOK(option, chapterId);
  PriceView view;
  if (option.PriceNum.empty()) return view;
  const BookDataComponent* book = GameEntry::BookData();
  const BagComponent* bag = GameEntry::Bag();
  PlayerComponent* player = GameEntry::Player();
  const bool bought = book != nullptr && book->IsSelectPurchased(chapterId, option.m_Id);
  const bool card = bag != nullptr && bag->GoodsTypeEnable(kPayChooseCard);
  const bool discount = book != nullptr && book->VipDiscount;
  const bool vip = IsVipPlayer();
  const bool shown = player != nullptr && player->PlayerData().IsShowedVipDiscountTipForm();
  const bool none = !discount || bought || card;
  // A VIP sees the discount whenever it applies; other readers see it only until the tip has been
  // shown. After that the hint is false for them and the full price comes back.
  const bool hint = !none && (vip || !shown);
  view.bought = bought;
  view.vipBadge = hint;
  view.cardIcon = card && !bought;
  // The card is already excluded from hint, so this branch takes bought options and those with
  // neither card nor discount, and shows the row's text unchanged.
  if (bought || (!card && !hint)) {
    view.priceText = option.PriceNum;
  } else if (card) {
    view.priceText = "1";
  } else {
    // The discounted price is rounded up: "15" gives 10.5 and shows "11". Text that does not begin
    // with a number leaves price at 0 and shows "0".
    int price = 0;
    std::from_chars(option.PriceNum.data(), option.PriceNum.data() + option.PriceNum.size(), price);
    view.priceText = std::to_string(static_cast<int>(std::ceil(static_cast<float>(price) * 0.7F)));
  }
  return view;
}

// ---- ChooseItem ----

void ChooseItem::BindParts() {
  QV_HOOK(this);
  // The list may bind the same button again. Without this guard each pass would add another click
  // listener, and one tap would run OnChoose several times.
  if (m_Bound) return;
  m_Bound = true;
  platform::scene::SceneObject& button = object();
  bgImage = FormWidgets::ImageOf(&button);
  chooseTxt = button.find("Text");
  gemsTr = button.find("Price");
  gemsImg = FormWidgets::FindImage(button, "Price/Icon");
  gemsTxt = FormWidgets::FindLabel(button, "Price/Value");
  boughtLineObject = button.find("Bought");
  // The plain choices of a call carry no VIP price and no card.
  vipObject = button.find("Vip", platform::scene::mayMiss);
  oldGemsText = FormWidgets::FindLabel(button, "Vip/OldPrice", platform::scene::mayMiss);
  chooseEndParticleSystem = button.find("ChooseEndPs");
  chooseEndPSRectTransform = chooseEndParticleSystem;
  ParticleEffect::Stop(chooseEndParticleSystem);
  // The card has its own picture now: the price icon shows it.
  if (platform::scene::SceneObject* card = button.find("Price/Card", platform::scene::mayMiss)) card->setActive(false);
  constexpr std::pair<const char*, ChooseStyleType> kStyles[] = {
      {"Fire", ChooseStyleType::Fire}, {"Kiss", ChooseStyleType::Kiss}, {"Heart", ChooseStyleType::Heart}};
  // Filled only here, under the m_Bound guard. currentShowPs points into this vector, so adding or
  // removing elements later could leave it dangling.
  choosePs.clear();
  for (const auto& [name, type] : kStyles)
    if (platform::scene::SceneObject* effect = button.find(std::string("Effects/") + name)) {
      ParticleEffect::Stop(effect);
      choosePs.push_back({type, effect, effect->getComponent<platform::scene::SpriteMask>(),
                          &effect->getOrAddComponent<platform::scene::SortingGroup>()});
    }
  if (IClickWidget* click = FormWidgets::ClickOf(&button)) {
    // The listener belongs to the click widget and may outlive this item, so it checks m_Alive
    // before it touches the item.
    std::weak_ptr<bool> alive = m_Alive;
    click->AddClickListener([this, alive] {
      if (!alive.expired()) OnChoose();
    });
  }
}

// Also used to refill a button from an earlier step, so it resets the selection and stops the old
// effect. The button stays locked until the list's show has ended. A null select leaves it locked,
// with its former text.
void ChooseItem::Init(const std::shared_ptr<const DRSelect>& select, int index, std::function<void(int)> callBack) {
  QV_HOOK(this, select, index, callBack);
  BindParts();
  selectData = select;
  chooseIndex = index;
  chooseCallBack = std::move(callBack);
  lockSelect = true;
  isSelected = false;
  if (selectData == nullptr) return;
  if (ILabelWidget* text = FormWidgets::LabelOf(chooseTxt)) text->SetText(selectData->Text);
  ChangeState();
  // Stops the effect of the previous option while currentShowPs still points to it; once the
  // pointer is cleared nothing here could reach it.
  SetCurrentPsEnable(false);
  currentShowPs = nullptr;
  const std::string& style = selectData->Style;
  if (!style.empty()) {
    // "kiss" and "heart" by name, any other style the fire.
    const ChooseStyleType type = style == "kiss"    ? ChooseStyleType::Kiss
                                 : style == "heart" ? ChooseStyleType::Heart
                                                    : ChooseStyleType::Fire;
    for (const ChoosePs& ps : choosePs)
      if (ps.StyleType == type) {
        currentShowPs = &ps;
        break;
      }
    // Kisses and hearts stay inside the button's outline, as tall as its text makes it; the
    // fire keeps the mask of its design.
    if (type != ChooseStyleType::Fire && currentShowPs != nullptr) {
      // Counts the lines by laying the text out at the same width ChangeState gives the text box.
      // One line is assumed when there is no text component, and an empty layout also counts as
      // one.
      std::uint32_t lines = 1;
      if (const auto* label = chooseTxt != nullptr ? chooseTxt->getComponent<platform::scene::Text>() : nullptr) {
        const float buttonWidth = object().rect().sizeDelta.x;
        const float scale = buttonWidth > 0.0F ? buttonWidth / kDesignButtonWidth : 1.0F;
        const float width = (selectData->PriceNum.empty() ? normalTextWidth : diamondTextWidth) * scale;
        const auto layout = platform::text::layoutText(selectData->Text, label->settings(), {width, 1000.0F});
        lines = static_cast<std::uint32_t>(std::max<std::size_t>(1, layout.lines.size()));
      }
      SetMaskSprite(*currentShowPs, lines);
    }
  }
  platform::layout::LayoutRebuilder::rebuildImmediate(object());
#if QUORVEL_DEBUG_TOOLS
  TranslateTest::Instance()->Translate(selectData->Text, chooseTxt);
#endif
}

// Can be called repeatedly: every visible part is set from the freshly computed price, so nothing
// from the earlier state stays. It leaves the lock, the selection and the style effect alone.
void ChooseItem::ChangeState() {
  QV_HOOK(this);
  if (selectData == nullptr) return;
  const DRSelect& option = *selectData;
  const BookDataComponent* book = GameEntry::BookData();
  m_Price = ChooseListManager::PriceOf(option, book != nullptr ? book->CurrentChapterId() : 0);
  showVipDiscountHint = m_Price.vipBadge;
  // Background and text box by the price: a free choice's text spans the button, a paid one's
  // leaves the right end to the price (in a narrower button, in proportion).
  const bool free = option.PriceNum.empty();
  if (bgImage != nullptr) bgImage->SetSprite(free ? normalBgSprite : gemsBgSprite);
  if (chooseTxt != nullptr) {
    // In a 480-unit button the scale is 0.75, so a free text gets 420 units and a paid one 318. A
    // width of zero or less, as before a layout, falls back to scale 1.
    const float buttonWidth = object().rect().sizeDelta.x;
    const float scale = buttonWidth > 0.0F ? buttonWidth / kDesignButtonWidth : 1.0F;
    const float width = (free ? normalTextWidth : diamondTextWidth) * scale;
    platform::scene::RectTransform& rect = chooseTxt->rect();
    // sizeDelta is relative to the span between the anchors, so that span is taken off. In a
    // 640-unit button a free text stretched from 0 to 1 gets 560 - 640 = -80; with both anchors at
    // one point it gets 560.
    rect.sizeDelta.x = width - (rect.anchorMax.x - rect.anchorMin.x) * buttonWidth;
    // Free: centred; paid: from the same left margin as a free one.
    rect.anchoredPosition.x = free ? 0.0F : -(normalTextWidth - diamondTextWidth) * scale / 2.0F;
  }
  if (gemsTr != nullptr) gemsTr->setActive(!free);
  if (!free) {
    if (gemsTxt != nullptr) gemsTxt->SetText(m_Price.priceText);
    // The pay-choice card's picture turned as goods are, else the single diamond, upright.
    const bool card = m_Price.cardIcon;
    const std::string path = card ? GoodsExtension::GetGoodsAssetFullPath(kPayChooseCard, GoodsIconType::Normal)
                                  : GoodsExtension::GetCoinAssetFullPath(kDiamondCoin, GoodsIconType::Normal, false);
    const float rotation = card ? GoodsExtension::GoodsRotationAngle.z : 0.0F;
    // m_IconPath holds the last picture asked for, so repeated price updates do not load it again.
    if (gemsImg != nullptr && !path.empty() && path != m_IconPath) {
      m_IconPath = path;
      std::weak_ptr<bool> alive = m_Alive;
      auto apply = [this, alive, path, rotation](const std::string& spriteName) {
        // A slower load of an earlier picture can finish after a newer request; comparing the
        // paths drops it. The rotation is set together with the sprite, so the old picture is
        // never turned by the new angle.
        if (alive.expired() || m_IconPath != path || gemsImg == nullptr) return;
        gemsImg->SetSprite(spriteName);
        if (platform::scene::SceneObject* icon = object().find("Price/Icon")) icon->rect().localRotation = rotation;
      };
      if (SpriteLoader* loader = GetSpriteLoader()) {
        loader->LoadSprite(path, SpriteLoader::SpriteCallback(apply));
      } else {
        apply(path);
      }
    }
  }
  if (vipObject != nullptr) vipObject->setActive(!free && m_Price.vipBadge);
  if (oldGemsText != nullptr) oldGemsText->SetText(option.PriceNum);
  if (boughtLineObject != nullptr) boughtLineObject->setActive(!free && m_Price.bought);
}

// Reached from the button's own click and from the list's OnChoose, so both obey the same lock and
// the same tip rule.
void ChooseItem::OnChoose() {
  QV_HOOK(this);
  if (lockSelect) return;
  // A discount the reader has not been told about: the tip first, the button stays as it is.
  if (showVipDiscountHint && !IsVipPlayer()) {
    VipDiscountTipForm::OpenForm();
    return;
  }
  // Locked before the callback runs, so a second tap cannot start another purchase while the first
  // is pending. The list unlocks the button again if the purchase fails.
  lockSelect = true;
  isSelected = true;
  if (chooseCallBack) chooseCallBack(chooseIndex);
}

// Turns only the chosen style effect on or off; an option without a style has none, and the call
// then does no more than refresh a discounted price when enabling.
void ChooseItem::SetCurrentPsEnable(bool enable) {
  QV_HOOK(this, enable);
  // The reader may have become VIP or seen the tip meanwhile.
  if (enable && showVipDiscountHint && selectData != nullptr) ChangeState();
  if (currentShowPs == nullptr) return;
  if (!enable) {
    ParticleEffect::Stop(currentShowPs->ParticleSystem);
    return;
  }
  // The sorting order is set before the particles start, so they do not begin at a stale order
  // behind the form.
  KeepEffectsAboveForm();
  ParticleEffect::Play(currentShowPs->ParticleSystem);
}

void ChooseItem::KeepEffectsAboveForm() {
  QV_HOOK(this);
  // Drawn above the form: each sorting group follows the nearest canvas, plus 50.
  const platform::scene::Canvas* canvas = platform::scene::Canvas::sortingCanvasOf(object());
  // With the form's canvas at 100 the effects are drawn at 150; without a canvas they are drawn at
  // 50.
  const int order = (canvas != nullptr ? canvas->sortingOrder : 0) + 50;
  for (const ChoosePs& ps : choosePs)
    if (ps.SpriteSortingGroup != nullptr) ps.SpriteSortingGroup->sortingOrder = order;
}

// Undoes the move SetClose makes. Buttons are reused, so without this the end effect of an earlier
// choice would still hang under the list at the next show.
void ChooseItem::ResetEndEffect() {
  QV_HOOK(this);
  platform::scene::SceneObject* end = chooseEndParticleSystem;
  if (end == nullptr) return;
  end->setParent(object());
  end->rect().sizeDelta = {0.0F, 0.0F};
  end->rect().anchoredPosition = {0.0F, 0.0F};
  end->rect().localScale = {1.0F, 1.0F, 1.0F};
  ParticleEffect::Stop(end);
}

// Expects the button at scale 0, as OnlyInit leaves it. Without a tween manager it sets the full
// size at once and returns null, so callers have to test the result.
platform::tween::TweenPtr ChooseItem::OnShow(float duration) {
  QV_HOOK(this, duration);
  ResetEndEffect();
  SetCurrentPsEnable(true);
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (tweens == nullptr) {
    object().rect().localScale = {1.0F, 1.0F, 1.0F};
    return nullptr;
  }
  auto grow = platform::tween::scaleTo(*tweens, object(), 1.0F, duration);
  // OutBack runs a little past full size before it settles at 1.
  grow->setEase(platform::tween::Ease::OutBack);
  return grow;
}

void ChooseItem::SetClose() {
  QV_HOOK(this);
  platform::scene::SceneObject* list = object().parent();
  if (isSelected && chooseEndParticleSystem != nullptr && list != nullptr) {
    // The button is about to shrink to nothing, and a child would shrink with it. Under the list
    // the end effect keeps playing while the button goes.
    chooseEndParticleSystem->setParent(*list);
    const platform::scene::Canvas* canvas = platform::scene::Canvas::sortingCanvasOf(*list);
    chooseEndParticleSystem->getOrAddComponent<platform::scene::SortingGroup>().sortingOrder =
        (canvas != nullptr ? canvas->sortingOrder : 0) + 50;
    ParticleEffect::Restart(chooseEndParticleSystem);
  }
  // Stop first, then forget: SetCurrentPsEnable needs the pointer. The chosen button comes through
  // here twice, for its swell and its shrink, and the second time there is no style effect left to
  // stop.
  SetCurrentPsEnable(false);
  currentShowPs = nullptr;
}

platform::tween::TweenPtr ChooseItem::OnPrepareClose(float duration) {
  QV_HOOK(this, duration);
  SetClose();
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (tweens == nullptr) return nullptr;
  return platform::tween::scaleTo(*tweens, object(), 1.1F, duration);
}

platform::tween::TweenPtr ChooseItem::OnClose(float duration) {
  QV_HOOK(this, duration);
  SetClose();
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (tweens == nullptr) {
    object().rect().localScale = {0.0F, 0.0F, 1.0F};
    return nullptr;
  }
  return platform::tween::scaleTo(*tweens, object(), 0.0F, duration);
}

void ChooseItem::SetMaskSprite(const ChoosePs& ps, std::uint32_t lines) {
  QV_HOOK(this, ps, lines);
  constexpr std::size_t count = std::size(maskSprites);
  if (ps.SpriteMask == nullptr || count == 0) return;
  // One line takes the first mask, two the second, and three or more the last. Zero is treated as
  // one line, since subtracting 1 from an unsigned 0 would wrap round.
  const std::size_t index = std::min<std::size_t>(lines == 0 ? 0 : lines - 1, count - 1);
  ps.SpriteMask->sprite = platform::scene::findSprite(maskSprites[index]);
}

void ChooseItem::onEnable() {
  QV_HOOK(this);
  SpriteLoaderBehaviour::onEnable();
  // Keeps subscribing and unsubscribing in pairs. Without an event component the flag stays false,
  // so the next enable tries again.
  if (m_Subscribed) return;
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Subscribe(ChooseItemEffectActiveEventArgs::EventId, platform::EventHandler::member<&ChooseItem::OnEffectActive>(this));
    events->Subscribe(OnSubscriptionCompleteEventArgs::EventId,
                      platform::EventHandler::member<&ChooseItem::OnSubscriptionComplete>(this));
    m_Subscribed = true;
  }
}

void ChooseItem::onDisable() {
  QV_HOOK(this);
  // The handlers are bound to this object, so they must be gone before it is. A disabled button
  // therefore hears neither event; Init brings its price up to date when it is next filled.
  if (!m_Subscribed) return;
  m_Subscribed = false;
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Unsubscribe(ChooseItemEffectActiveEventArgs::EventId, platform::EventHandler::member<&ChooseItem::OnEffectActive>(this));
    events->Unsubscribe(OnSubscriptionCompleteEventArgs::EventId,
                        platform::EventHandler::member<&ChooseItem::OnSubscriptionComplete>(this));
  }
}

void ChooseItem::onDestroy() {
  QV_HOOK(this);
  // Calling onDisable again does no harm, because m_Subscribed is already false if the object was
  // disabled first.
  onDisable();
  // Expires the weak pointers held by the click listener and by sprite loads still under way, so
  // their callbacks do nothing from here on.
  m_Alive.reset();
  SpriteLoaderBehaviour::onDestroy();
}

void ChooseItem::update(const platform::scene::UpdateTime&) {
  QV_HOOK(this);
  // Repeated every frame because the canvas order can change while the effect plays. Buttons
  // without a style effect skip the search for the canvas.
  if (currentShowPs != nullptr) KeepEffectsAboveForm();
}

void ChooseItem::OnEffectActive(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  // The cast relies on onEnable subscribing this handler under that event's id only.
  SetCurrentPsEnable(static_cast<const ChooseItemEffectActiveEventArgs&>(e).EffectEnable);
}

void ChooseItem::OnSubscriptionComplete(void*, const platform::GameEventArgs&) {
  QV_HOOK(this);
  if (object().activeInHierarchy() && selectData != nullptr) ChangeState();
}

// ---- ChooseListManager ----

ChooseListManager::~ChooseListManager() {
  Unsubscribe();
  if (animationSequence) animationSequence->kill();
}

void ChooseListManager::KillSequence() {
  QV_HOOK(this);
  if (animationSequence) animationSequence->kill();
  animationSequence.reset();
}

void ChooseListManager::Unsubscribe() {
  QV_HOOK(this);
  // The event component may have been replaced or be gone since Bind. The stored pointer is then
  // only forgotten, not called through.
  if (m_Events == nullptr || m_Events != GameEntry::Event()) {
    m_Events = nullptr;
    return;
  }
  m_Events->Unsubscribe(platform::CloseUIFormCompleteEventArgs::EventId, m_OnFormClosed);
  m_Events = nullptr;
}

// May be called again with another root: the old buttons and the old subscription are dropped
// first. A null root leaves the list without buttons, so ShownCount is 0 and the loops over shown
// buttons do nothing.
void ChooseListManager::Bind(platform::scene::SceneObject* root) {
  QV_HOOK(this, root);
  m_Root = root;
  chooseItems.clear();
  Unsubscribe();
  if (root == nullptr) return;
  // When the VIP tip closes, the prices are shown again by the rule, so the next tap buys.
  if (platform::EventComponent* events = GameEntry::Event()) {
    std::weak_ptr<bool> alive = m_Alive;
    m_OnFormClosed = platform::EventHandler([this, alive](void*, const platform::GameEventArgs& e) {
      const auto& closed = static_cast<const platform::CloseUIFormCompleteEventArgs&>(e);
      // The event comes for every form that closes; only an asset name containing the tip's type
      // name refreshes the prices.
      if (!alive.expired() && closed.uiFormAssetName.find(VipDiscountTipForm::TypeName) != std::string::npos) ChangeState();
    });
    events->Subscribe(platform::CloseUIFormCompleteEventArgs::EventId, m_OnFormClosed);
    m_Events = events;
  }
  // Stops at the first missing number: with Choice0, Choice1 and Choice3 only two buttons are
  // bound.
  for (int i = 0;; ++i) {
    platform::scene::SceneObject* button = root->find("Choice" + std::to_string(i), platform::scene::mayMiss);
    if (button == nullptr) break;
    auto& item = button->getOrAddComponent<ChooseItem>();
    item.BindParts();
    chooseItems.push_back(&item);
  }
  root->setActive(false);
}

float ChooseListManager::Init(const std::vector<std::shared_ptr<const DRSelect>>& options, std::function<void()> showEnd) {
  QV_HOOK(this, options, showEnd);
  // The buttons must be filled and measured before the show begins, and the height is the one
  // taken before any tween runs.
  const float height = OnlyInit(options);
  ShowSelects(std::move(showEnd));
  return height;
}

std::size_t ChooseListManager::ShownCount() const {
  QV_HOOK(this);
  // With five options and four buttons the result is 4, and the fifth option gets no button. Loops
  // that index both vectors rely on this bound.
  return std::min(selects.size(), chooseItems.size());
}

float ChooseListManager::OnlyInit(const std::vector<std::shared_ptr<const DRSelect>>& options) {
  QV_HOOK(this, options);
  selects = options;
  // Filled: open for the show that follows (a closing without a choice still closes it).
  isClosed = false;
  // A purchase result still pending from the previous options no longer matches this index and is
  // ignored.
  chooseIndexTemp = -1;
  std::weak_ptr<bool> alive = m_Alive;
  for (ChooseItem* item : chooseItems) {
    item->object().rect().localScale = {0.0F, 0.0F, 1.0F};
    item->object().setActive(false);
  }
  for (std::size_t i = 0; i < ShownCount(); ++i) {
    // A null row leaves its button hidden but keeps its place, so a button's index is always its
    // option's index in selects.
    if (selects[i] == nullptr) continue;
    chooseItems[i]->object().setActive(true);
    chooseItems[i]->Init(selects[i], static_cast<int>(i), [this, alive](int index) {
      if (!alive.expired()) OnChooseItem(index);
    });
  }
  if (m_Root == nullptr) return 0.0F;
  m_Root->setActive(false);
  // The list's laid-out height, for the panel that holds it.
  platform::layout::LayoutRebuilder::rebuildImmediate(*m_Root);
  // The rect's height is unscaled: 400 units at a scale of 0.5 are reported as 200.
  return m_Root->rect().rect().height * m_Root->rect().localScale.y;
}

void ChooseListManager::SetCurrentPsEnable(bool enable) {
  QV_HOOK(this, enable);
  // Buttons left hidden for a null row are passed over by the activeSelf test.
  for (std::size_t i = 0; i < ShownCount(); ++i)
    if (chooseItems[i]->object().activeSelf()) chooseItems[i]->SetCurrentPsEnable(enable);
}

ChooseItem* ChooseListManager::Item(int index) const {
  QV_HOOK(this, index);
  // Checked against the buttons, not the options, so the result may be a button that no current
  // option uses.
  if (index < 0 || index >= static_cast<int>(chooseItems.size())) return nullptr;
  return chooseItems[static_cast<std::size_t>(index)];
}

platform::scene::SceneObject* ChooseListManager::CurrentShowPs(int index) const {
  QV_HOOK(this, index);
  const ChooseItem* item = Item(index);
  const ChoosePs* ps = item != nullptr ? item->CurrentShowPs() : nullptr;
  return ps != nullptr ? ps->ParticleSystem : nullptr;
}

std::shared_ptr<const platform::scene::Sprite> ChooseListManager::CurrentMaskSprite(int index) const {
  QV_HOOK(this, index);
  const ChooseItem* item = Item(index);
  const ChoosePs* ps = item != nullptr ? item->CurrentShowPs() : nullptr;
  // Null covers an index without a button, an option without a style and an effect without a mask.
  return ps != nullptr && ps->SpriteMask != nullptr ? ps->SpriteMask->sprite : nullptr;
}

platform::scene::SceneObject* ChooseListManager::ChooseEndPs(int index) const {
  QV_HOOK(this, index);
  const ChooseItem* item = Item(index);
  return item != nullptr ? item->ChooseEndPs() : nullptr;
}

void ChooseListManager::ChangeState() {
  QV_HOOK(this);
  // The tip's closing reaches every bound list, including one that is not open; such a list keeps
  // its buttons as they are.
  if (isClosed) return;
  for (std::size_t i = 0; i < ShownCount(); ++i) chooseItems[i]->ChangeState();
}

ChooseListManager::PriceView ChooseListManager::ShownPrice(int index) const {
  QV_HOOK(this, index);
  const ChooseItem* item = Item(index);
  // An index without a button gives an empty view, which looks the same as a free option.
  return item != nullptr ? item->ShownPrice() : PriceView{};
}

void ChooseListManager::BuildShowSequence(platform::tween::TweenManager&) {
  QV_HOOK(this);
  // OnShow runs for all buttons now, so their effects start together; only the growth is
  // staggered. The third button grows from 0.3 s to 0.7 s.
  for (std::size_t i = 0; i < ShownCount(); ++i)
    if (auto grow = chooseItems[i]->OnShow(static_cast<float>(Timed(showItemDuration))))
      animationSequence->insert(Timed(showItemInternal) * static_cast<double>(i), grow);
}

void ChooseListManager::ShowSelects(std::function<void()> showEnd) {
  QV_HOOK(this, showEnd);
  if (m_Root == nullptr || selects.empty()) {
    // With nothing to show, showEnd still runs, at once, so a caller waiting for it goes on.
    if (showEnd) showEnd();
    return;
  }
  m_Root->setActive(true);
  isClosed = false;
  KillSequence();
  for (ChooseItem* item : chooseItems) item->LockSelect(true);
  std::weak_ptr<bool> alive = m_Alive;
  // Runs when the last button is in, or directly when there are no tweens. If the list has been
  // destroyed meanwhile, showEnd is not called either.
  auto unlock = [this, alive, showEnd] {
    if (alive.expired()) return;
    for (std::size_t i = 0; i < ShownCount(); ++i) chooseItems[i]->LockSelect(false);
    if (showEnd) showEnd();
  };
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (tweens == nullptr) {
    for (std::size_t i = 0; i < ShownCount(); ++i) chooseItems[i]->OnShow(0.0F);
    unlock();
    return;
  }
  // Stored in the member before the build, because the virtual BuildShowSequence adds its tweens
  // to animationSequence.
  animationSequence = tweens->sequence();
  BuildShowSequence(*tweens);
  animationSequence->onComplete(unlock);
  platform::tween::bindToObject(*m_Root, animationSequence);
}

void ChooseListManager::CheckClose() {
  QV_HOOK(this);
  // On a list already closed the buttons are left alone, but the root is still hidden, since
  // filling or binding may have changed it.
  if (!isClosed) {
    isClosed = true;
    KillSequence();
    for (ChooseItem* item : chooseItems) {
      item->LockSelect(true);
      item->SetCurrentPsEnable(false);
      item->object().rect().localScale = {0.0F, 0.0F, 1.0F};
    }
  }
  if (m_Root != nullptr) m_Root->setActive(false);
}

bool ChooseListManager::Locked(int index) const {
  QV_HOOK(this, index);
  const ChooseItem* item = Item(index);
  // An index without a button counts as locked, so callers can treat it as not tappable.
  return item == nullptr || item->Locked();
}

void ChooseListManager::OnChoose(int index) {
  QV_HOOK(this, index);
  // Item checks only the number of buttons, so this keeps taps off a button left over from a
  // longer set of options.
  if (index >= static_cast<int>(selects.size())) return;
  if (ChooseItem* item = Item(index)) item->OnChoose();
}

void ChooseListManager::OnChooseItem(int index) {
  QV_HOOK(this, index);
  chooseIndexTemp = index;
  const std::shared_ptr<const DRSelect> option =
      index >= 0 && static_cast<std::size_t>(index) < selects.size() ? selects[static_cast<std::size_t>(index)] : nullptr;
  BookDataComponent* book = GameEntry::BookData();
  if (book == nullptr || option == nullptr) return;
  std::weak_ptr<bool> alive = m_Alive;
  book->PurchaseSelect(option->m_Id, [this, alive, index](bool isSuccess, bool isPurchase) {
    // The answer may come after another button was tapped or the list was refilled. It counts only
    // while this index is still the last one tapped.
    if (alive.expired() || chooseIndexTemp != index) return;
    OnChooseItemSuccess(isSuccess, isPurchase);
  });
}

void ChooseListManager::OnChooseItemSuccess(bool isSuccess, bool isPurchase) {
  QV_HOOK(this, isSuccess, isPurchase);
  ChooseItem* chosen = Item(chooseIndexTemp);
  if (chosen == nullptr) return;
  if (!isSuccess) {
    // Not taken: the tapped button can be tapped again.
    chosen->LockSelect(false);
    return;
  }
  // Only the tapped button was locked until now; the others must not start a second purchase while
  // the list closes.
  for (ChooseItem* item : chooseItems) item->LockSelect(true);
  KillSequence();
  // The shared pointer is handed to the completion callback, so the row stays alive until the
  // events carry it, even if selects is replaced.
  const std::shared_ptr<const DRSelect> option = selects[static_cast<std::size_t>(chooseIndexTemp)];
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (tweens == nullptr || m_Root == nullptr) {
    for (std::size_t i = 0; i < ShownCount(); ++i) chooseItems[i]->OnClose(0.0F);
    OnCloseSequenceEnd(option, isPurchase);
    return;
  }
  animationSequence = tweens->sequence();
  BuildCloseSequence(*tweens, static_cast<std::size_t>(chooseIndexTemp));
  std::weak_ptr<bool> alive = m_Alive;
  animationSequence->onComplete([this, alive, option, isPurchase] {
    if (!alive.expired()) OnCloseSequenceEnd(option, isPurchase);
  });
  platform::tween::bindToObject(*m_Root, animationSequence);
}

// Needs animationSequence already made and chosen to be a valid button index. With three buttons
// and the middle one chosen, it swells from 0 to 0.15 s, the last shrinks at 0.2 s, the first at
// 0.35 s and the chosen one at 0.5 s, ending at 0.9 s.
void ChooseListManager::BuildCloseSequence(platform::tween::TweenManager&, std::size_t chosen) {
  QV_HOOK(this, chosen);
  // The chosen one swells, the others go from the last to the first, the chosen one last.
  if (auto swell = chooseItems[chosen]->OnPrepareClose(static_cast<float>(Timed(showItemInternal))))
    animationSequence->append(swell);
  std::size_t k = 0;
  for (std::size_t i = ShownCount(); i-- > 0;) {
    if (i == chosen) continue;
    // Only the shrinking waits for its place in the sequence; OnClose stops the button's style
    // effect right here, so all effects end together.
    if (auto shrink = chooseItems[i]->OnClose(static_cast<float>(Timed(showItemDuration))))
      animationSequence->insert(Timed(0.2) + Timed(showItemInternal) * static_cast<double>(k), shrink);
    // k counts the buttons already placed, not their indices, so skipping the chosen one leaves no
    // gap in the timing.
    ++k;
  }
  if (auto shrink = chooseItems[chosen]->OnClose(static_cast<float>(Timed(showItemDuration))))
    animationSequence->insert(Timed(0.2) + Timed(showItemInternal) * static_cast<double>(k), shrink);
}

void ChooseListManager::FireChosen(const std::shared_ptr<const DRSelect>& option, bool isPurchase) {
  QV_HOOK(this, option, isPurchase);
  // Without an event component neither event is sent, though the list is closed all the same.
  if (platform::EventComponent* events = GameEntry::Event()) {
    events->Fire(this, ChooseSelectEventArgs::Create(option, isPurchase));
    events->Fire(this, OnChatCompleteEventArgs::Create());
  }
}

void ChooseListManager::OnCloseSequenceEnd(const std::shared_ptr<const DRSelect>& option, bool isPurchase) {
  QV_HOOK(this, option, isPurchase);
  // The state is set and the list hidden before the events go out, so a listener that asks
  // IsClosed gets true.
  isClosed = true;
  animationSequence.reset();
  if (m_Root != nullptr) m_Root->setActive(false);
  FireChosen(option, isPurchase);
}

// ---- TextChatChooseListManager ----

void TextChatChooseListManager::Bind(platform::scene::SceneObject* root) {
  QV_HOOK(this, root);
  // The base finds the buttons first, since the loop below walks chooseItems.
  ChooseListManager::Bind(root);
  mRectTransform = root;
  if (root == nullptr) return;
  for (ChooseItem* item : chooseItems) item->object().getOrAddComponent<TextChatChooseItem>();
  // Zero is the panel's lowered place: the show raises it from here and the close brings it back.
  root->rect().anchoredPosition = {0.0F, 0.0F};
}

float TextChatChooseListManager::Init(const std::vector<std::shared_ptr<const DRSelect>>& options) {
  QV_HOOK(this, options);
  // The height OnlyInit returns is not used; the panel is measured from its buttons instead.
  OnlyInit(options);
  if (m_Root == nullptr) return 0.0F;
  m_Root->setActive(true);
  float bottom = 0.0F;
  for (std::size_t i = 0; i < ShownCount(); ++i) {
    const platform::scene::SceneObject& button = chooseItems[i]->object();
    // Positions go negative downwards, and y is taken as a button's top edge. Buttons 100 high at
    // -20 and -140 end at 120 and 240, so bottom is 240, the panel becomes 260 high and 280 is
    // returned.
    bottom = std::max(bottom, -button.rect().anchoredPosition.y + button.rect().sizeDelta.y);
  }
  // The panel rises from the bottom of the screen just as high as its buttons.
  m_Root->rect().sizeDelta.y = bottom + 20.0F;
  return bottom + 40.0F;
}

void TextChatChooseListManager::ShowChooseItems(const std::function<void()>& showEnd) {
  QV_HOOK(this, showEnd);
  if (m_Root != nullptr) m_Root->setActive(true);
  ShowSelects(showEnd);
}

void TextChatChooseListManager::BuildShowSequence(platform::tween::TweenManager& tweens) {
  QV_HOOK(this);
  if (mRectTransform != nullptr) {
    // The target is the height Init stored in sizeDelta.y, so Init has to run before the show; a
    // panel 260 high slides to y = 260.
    auto slide = platform::tween::anchorPosYTo(tweens, *mRectTransform, mRectTransform->rect().sizeDelta.y, Timed(showBgDuration));
    slide->setEase(platform::tween::Ease::OutBounce);
    animationSequence->append(slide);
  }
  // The buttons grow while the panel slides.
  for (std::size_t i = 0; i < ShownCount(); ++i)
    if (auto grow = chooseItems[i]->OnShow(static_cast<float>(Timed(showItemDuration))))
      animationSequence->insert(Timed(showItemInternal) * static_cast<double>(i), grow);
}

void TextChatChooseListManager::BuildCloseSequence(platform::tween::TweenManager& tweens, std::size_t chosen) {
  QV_HOOK(this, chosen);
  // The chosen one's swell keeps its time also when every other tween takes none.
  if (auto swell = chooseItems[chosen]->OnPrepareClose(static_cast<float>(showItemInternal))) animationSequence->append(swell);
  const double start = Timed(0.2);
  std::size_t k = 0;
  for (std::size_t i = ShownCount(); i-- > 0;) {
    if (i == chosen) continue;
    if (auto shrink = chooseItems[i]->OnClose(static_cast<float>(Timed(showItemDuration))))
      animationSequence->insert(start + Timed(showItemInternal) * static_cast<double>(k), shrink);
    ++k;
  }
  if (auto shrink = chooseItems[chosen]->OnClose(static_cast<float>(Timed(showItemDuration))))
    animationSequence->insert(start + Timed(showItemInternal) * static_cast<double>(k), shrink);
  if (mRectTransform != nullptr)
    animationSequence->append(platform::tween::anchorPosYTo(tweens, *mRectTransform, 0.0F, Timed(showBgDuration)));
}

void TextChatChooseListManager::OnCloseSequenceEnd(const std::shared_ptr<const DRSelect>& option, bool isPurchase) {
  QV_HOOK(this, option, isPurchase);
  isClosed = true;
  animationSequence.reset();
  // Unlike in the base list, the events go out while the panel object is still active; isClosed is
  // already true by then.
  FireChosen(option, isPurchase);
  if (m_Root != nullptr) m_Root->setActive(false);
}

void TextChatChooseListManager::CheckClose() {
  QV_HOOK(this);
  ChooseListManager::CheckClose();
  // The base has killed any running slide, which may have left the panel part of the way up.
  // Putting it back to zero lets the next show start from the lowered place.
  if (mRectTransform != nullptr) mRectTransform->rect().anchoredPosition = {0.0F, 0.0F};
  if (m_Root != nullptr) m_Root->setActive(false);
}

}  // namespace Quorvel
