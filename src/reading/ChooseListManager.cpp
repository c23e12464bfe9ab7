#include "reading/ChooseListManager.h"

#include "player/BagComponent.h"
#include "player/PlayerComponent.h"
#include "player/PlayerEvents.h"
#include "reading/VipDiscountTipForm.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "story/ReadingEvents.h"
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

// In the test-chat mode every show and close takes no time.
double Timed(double seconds) {
  const BookDataComponent* book = GameEntry::BookData();
  return book != nullptr && book->TestChat ? 0.0 : seconds;
}
}  // namespace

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
  const bool hint = !none && (vip || !shown);
  view.bought = bought;
  view.vipBadge = hint;
  view.cardIcon = card && !bought;
  if (bought || (!card && !hint)) {
    view.priceText = option.PriceNum;
  } else if (card) {
    view.priceText = "1";
  } else {
    int price = 0;
    std::from_chars(option.PriceNum.data(), option.PriceNum.data() + option.PriceNum.size(), price);
    view.priceText = std::to_string(static_cast<int>(std::ceil(static_cast<float>(price) * 0.7F)));
  }
  return view;
}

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
  if (m_Events == nullptr || m_Events != GameEntry::Event()) {
    m_Events = nullptr;
    return;
  }
  m_Events->Unsubscribe(platform::CloseUIFormCompleteEventArgs::EventId, m_OnFormClosed);
  m_Events->Unsubscribe(OnSubscriptionCompleteEventArgs::EventId, m_OnSubscribed);
  m_Events->Unsubscribe(ChooseItemEffectActiveEventArgs::EventId, m_OnEffectActive);
  m_Events = nullptr;
}

void ChooseListManager::Bind(platform::scene::SceneObject* root) {
  QV_HOOK(this, root);
  m_Root = root;
  m_Buttons.clear();
  Unsubscribe();
  if (root == nullptr) return;
  if (platform::EventComponent* events = GameEntry::Event()) {
    std::weak_ptr<bool> alive = m_Alive;
    m_OnFormClosed = platform::EventHandler([this, alive](void*, const platform::GameEventArgs& e) {
      const auto& closed = static_cast<const platform::CloseUIFormCompleteEventArgs&>(e);
      if (!alive.expired() && closed.uiFormAssetName.find(VipDiscountTipForm::TypeName) != std::string::npos) ChangeState();
    });
    m_OnSubscribed = platform::EventHandler([this, alive](void*, const platform::GameEventArgs&) {
      if (!alive.expired()) ChangeState();
    });
    events->Subscribe(platform::CloseUIFormCompleteEventArgs::EventId, m_OnFormClosed);
    events->Subscribe(OnSubscriptionCompleteEventArgs::EventId, m_OnSubscribed);
    m_OnEffectActive = platform::EventHandler([this, alive](void*, const platform::GameEventArgs& e) {
      if (alive.expired() || isClosed) return;
      SetCurrentPsEnable(static_cast<const ChooseItemEffectActiveEventArgs&>(e).EffectEnable);
    });
    events->Subscribe(ChooseItemEffectActiveEventArgs::EventId, m_OnEffectActive);
    m_Events = events;
  }
  for (int i = 0;; ++i) {
    platform::scene::SceneObject* button = root->find("Choice" + std::to_string(i));
    if (button == nullptr) break;
    Button entry;
    entry.object = button;
    entry.chooseEndParticleSystem = button->find("ChooseEndPs");
    ParticleEffect::Stop(entry.chooseEndParticleSystem);
    constexpr std::pair<const char*, ChooseStyleType> kStyles[] = {
        {"Fire", ChooseStyleType::Fire}, {"Kiss", ChooseStyleType::Kiss}, {"Heart", ChooseStyleType::Heart}};
    for (const auto& [name, type] : kStyles)
      if (platform::scene::SceneObject* effect = button->find(std::string("Effects/") + name)) {
        ParticleEffect::Stop(effect);
        entry.choosePs.push_back({type, effect, effect->getComponent<platform::scene::SpriteMask>(),
                                  &effect->getOrAddComponent<platform::scene::SortingGroup>()});
      }
    m_Buttons.push_back(entry);
    if (IClickWidget* click = FormWidgets::ClickOf(button)) {
      std::weak_ptr<bool> alive = m_Alive;
      click->AddClickListener([this, alive, i] {
        if (!alive.expired()) OnChoose(i);
      });
    }
  }
  root->setActive(false);
}

float ChooseListManager::Init(const std::vector<std::shared_ptr<const DRSelect>>& options, std::function<void()> showEnd) {
  QV_HOOK(this, options, showEnd);
  const float height = OnlyInit(options);
  ShowSelects(std::move(showEnd));
  return height;
}

float ChooseListManager::OnlyInit(const std::vector<std::shared_ptr<const DRSelect>>& options) {
  QV_HOOK(this, options);
  selects = options;
  isClosed = false;
  chooseIndexTemp = -1;
  for (std::size_t i = 0; i < m_Buttons.size(); ++i) {
    Button& button = m_Buttons[i];
    button.locked = true;
    const bool used = i < selects.size() && selects[i] != nullptr;
    button.object->setActive(used);
    if (!used) continue;
    if (ILabelWidget* text = FormWidgets::FindLabel(*button.object, "Text")) text->SetText(selects[i]->Text);
#if QUORVEL_DEBUG_TOOLS
    TranslateTest::Instance()->Translate(selects[i]->Text, button.object->find("Text"));
#endif
    ShowPrice(i);
    // The style's effect: "kiss" and "heart" by name, any other style the fire.
    SetButtonPsEnable(i, false);
    button.currentShowPs = nullptr;
    const std::string& style = selects[i]->Style;
    if (!style.empty()) {
      const ChooseStyleType type = style == "kiss"    ? ChooseStyleType::Kiss
                                   : style == "heart" ? ChooseStyleType::Heart
                                                      : ChooseStyleType::Fire;
      for (const ChoosePs& ps : button.choosePs)
        if (ps.StyleType == type) {
          button.currentShowPs = &ps;
          break;
        }
      // Kisses and hearts stay inside the button's outline, as tall as its text makes it; the
      // fire keeps the mask of its design.
      if (type != ChooseStyleType::Fire && button.currentShowPs != nullptr) {
        std::uint32_t lines = 1;
        if (platform::scene::SceneObject* textObject = button.object->find("Text"))
          if (const auto* label = textObject->getComponent<platform::scene::Text>()) {
            const float buttonWidth = button.object->rect().sizeDelta.x;
            const float scale = buttonWidth > 0.0F ? buttonWidth / kDesignButtonWidth : 1.0F;
            const float width = (selects[i]->PriceNum.empty() ? normalTextWidth : diamondTextWidth) * scale;
            const auto layout = platform::text::layoutText(selects[i]->Text, label->settings(), {width, 1000.0F});
            lines = static_cast<std::uint32_t>(std::max<std::size_t>(1, layout.lines.size()));
          }
        SetMaskSprite(*button.currentShowPs, lines);
      }
    }
  }
  if (m_Root != nullptr) m_Root->setActive(false);
  // The list's laid-out height, for the panel that holds it.
  if (m_Root == nullptr) return 0.0F;
  platform::layout::LayoutRebuilder::rebuildImmediate(*m_Root);
  return m_Root->rect().rect().height * m_Root->rect().localScale.y;
}

void ChooseListManager::SetCurrentPsEnable(bool enable) {
  QV_HOOK(this, enable);
  for (std::size_t i = 0; i < m_Buttons.size() && i < selects.size(); ++i)
    if (m_Buttons[i].object->activeSelf()) SetButtonPsEnable(i, enable);
}

void ChooseListManager::SetButtonPsEnable(std::size_t index, bool enable) {
  QV_HOOK(this, index, enable);
  Button& button = m_Buttons[index];
  // The reader may have become VIP or seen the tip meanwhile.
  if (enable && button.price.vipBadge && index < selects.size() && selects[index] != nullptr) ShowPrice(index);
  if (button.currentShowPs == nullptr) return;
  platform::scene::SceneObject* effect = button.currentShowPs->ParticleSystem;
  if (!enable) {
    ParticleEffect::Stop(effect);
    return;
  }
  // Drawn above the form: the sorting group follows the nearest canvas, plus 50.
  const platform::scene::Canvas* canvas = platform::scene::Canvas::sortingCanvasOf(*button.object);
  if (button.currentShowPs->SpriteSortingGroup != nullptr)
    button.currentShowPs->SpriteSortingGroup->sortingOrder = (canvas != nullptr ? canvas->sortingOrder : 0) + 50;
  ParticleEffect::Play(effect);
}

void ChooseListManager::SetClose(std::size_t index, bool tapped) {
  QV_HOOK(this, index, tapped);
  Button& button = m_Buttons[index];
  if (tapped && button.chooseEndParticleSystem != nullptr && m_Root != nullptr) {
    button.chooseEndParticleSystem->setParent(*m_Root);
    const platform::scene::Canvas* canvas = platform::scene::Canvas::sortingCanvasOf(*m_Root);
    button.chooseEndParticleSystem->getOrAddComponent<platform::scene::SortingGroup>().sortingOrder =
        (canvas != nullptr ? canvas->sortingOrder : 0) + 50;
    ParticleEffect::Restart(button.chooseEndParticleSystem);
  }
  SetButtonPsEnable(index, false);
  button.currentShowPs = nullptr;
}

platform::scene::SceneObject* ChooseListManager::CurrentShowPs(int index) const {
  QV_HOOK(this, index);
  if (index < 0 || index >= static_cast<int>(m_Buttons.size())) return nullptr;
  const ChoosePs* ps = m_Buttons[static_cast<std::size_t>(index)].currentShowPs;
  return ps != nullptr ? ps->ParticleSystem : nullptr;
}

void ChooseListManager::SetMaskSprite(const ChoosePs& ps, std::uint32_t lines) {
  QV_HOOK(this, ps, lines);
  constexpr std::size_t count = std::size(maskSprites);
  if (ps.SpriteMask == nullptr || count == 0) return;
  const std::size_t index = std::min<std::size_t>(lines == 0 ? 0 : lines - 1, count - 1);
  ps.SpriteMask->sprite = platform::scene::findSprite(maskSprites[index]);
}

std::shared_ptr<const platform::scene::Sprite> ChooseListManager::CurrentMaskSprite(int index) const {
  QV_HOOK(this, index);
  if (index < 0 || index >= static_cast<int>(m_Buttons.size())) return nullptr;
  const ChoosePs* ps = m_Buttons[static_cast<std::size_t>(index)].currentShowPs;
  return ps != nullptr && ps->SpriteMask != nullptr ? ps->SpriteMask->sprite : nullptr;
}

platform::scene::SceneObject* ChooseListManager::ChooseEndPs(int index) const {
  QV_HOOK(this, index);
  if (index < 0 || index >= static_cast<int>(m_Buttons.size())) return nullptr;
  return m_Buttons[static_cast<std::size_t>(index)].chooseEndParticleSystem;
}

void ChooseListManager::ChangeState() {
  QV_HOOK(this);
  if (isClosed) return;
  for (std::size_t i = 0; i < m_Buttons.size() && i < selects.size(); ++i) {
    if (selects[i] != nullptr) ShowPrice(i);
  }
}

ChooseListManager::PriceView ChooseListManager::ShownPrice(int index) const {
  QV_HOOK(this, index);
  if (index < 0 || index >= static_cast<int>(m_Buttons.size())) return {};
  return m_Buttons[static_cast<std::size_t>(index)].price;
}

void ChooseListManager::ShowPrice(std::size_t i) {
  QV_HOOK(this, i);
  Button& button = m_Buttons[i];
  const DRSelect& option = *selects[i];
  const BookDataComponent* book = GameEntry::BookData();
  const PriceView price = PriceOf(option, book != nullptr ? book->CurrentChapterId() : 0);
  button.price = price;
  // Background and text box by the price: a free choice's text spans the button, a paid one's
  // leaves the right end to the price (in a narrower button, in proportion).
  const bool free = option.PriceNum.empty();
  if (IImageWidget* background = FormWidgets::ImageOf(button.object)) background->SetSprite(free ? normalBgSprite : gemsBgSprite);
  if (platform::scene::SceneObject* text = button.object->find("Text")) {
    const float buttonWidth = button.object->rect().sizeDelta.x;
    const float scale = buttonWidth > 0.0F ? buttonWidth / kDesignButtonWidth : 1.0F;
    const float width = (free ? normalTextWidth : diamondTextWidth) * scale;
    platform::scene::RectTransform& rect = text->rect();
    rect.sizeDelta.x = width - (rect.anchorMax.x - rect.anchorMin.x) * buttonWidth;
    // Free: centred; paid: from the same left margin as a free one.
    rect.anchoredPosition.x = free ? 0.0F : -(normalTextWidth - diamondTextWidth) * scale / 2.0F;
  }
  if (platform::scene::SceneObject* group = button.object->find("Price")) group->setActive(!price.priceText.empty());
  if (ILabelWidget* value = FormWidgets::FindLabel(*button.object, "Price/Value")) value->SetText(price.priceText);
  if (platform::scene::SceneObject* icon = button.object->find("Price/Icon")) icon->setActive(!price.cardIcon);
  if (platform::scene::SceneObject* cardIcon = button.object->find("Price/Card")) cardIcon->setActive(price.cardIcon);
  if (platform::scene::SceneObject* bought = button.object->find("Bought")) bought->setActive(price.bought);
  if (platform::scene::SceneObject* badge = button.object->find("Vip")) badge->setActive(price.vipBadge);
  if (ILabelWidget* old = FormWidgets::FindLabel(*button.object, "Vip/OldPrice")) old->SetText(option.PriceNum);
}

void ChooseListManager::ShowSelects(std::function<void()> showEnd) {
  QV_HOOK(this, showEnd);
  if (m_Root == nullptr || isClosed) {
    if (showEnd) showEnd();
    return;
  }
  m_Root->setActive(true);
  KillSequence();
  for (Button& button : m_Buttons) button.locked = true;
  for (std::size_t i = 0; i < m_Buttons.size() && i < selects.size(); ++i) {
    Button& button = m_Buttons[i];
    if (platform::scene::SceneObject* end = button.chooseEndParticleSystem) {
      end->setParent(*button.object);
      end->rect().sizeDelta = {0.0F, 0.0F};
      end->rect().anchoredPosition = {0.0F, 0.0F};
      end->rect().localScale = {1.0F, 1.0F, 1.0F};
      ParticleEffect::Stop(end);
    }
    SetButtonPsEnable(i, true);
  }
  auto unlock = [this, showEnd] {
    for (std::size_t i = 0; i < m_Buttons.size(); ++i) m_Buttons[i].locked = i >= selects.size();
    if (showEnd) showEnd();
  };
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (tweens == nullptr) {
    for (Button& button : m_Buttons) button.object->rect().localScale = {1.0F, 1.0F, 1.0F};
    unlock();
    return;
  }
  animationSequence = tweens->sequence();
  for (std::size_t i = 0; i < m_Buttons.size() && i < selects.size(); ++i) {
    platform::scene::SceneObject& button = *m_Buttons[i].object;
    button.rect().localScale = {0.0F, 0.0F, 1.0F};
    auto grow = platform::tween::scaleTo(*tweens, button, 1.0F, Timed(showItemDuration));
    grow->setEase(platform::tween::Ease::OutBack);
    animationSequence->insert(Timed(showItemInternal) * static_cast<double>(i), grow);
  }
  std::weak_ptr<bool> alive = m_Alive;
  animationSequence->onComplete([alive, unlock] {
    if (!alive.expired()) unlock();
  });
  platform::tween::bindToObject(*m_Root, animationSequence);
}

void ChooseListManager::CheckClose() {
  QV_HOOK(this);
  KillSequence();
  isClosed = true;
  for (std::size_t i = 0; i < m_Buttons.size(); ++i) {
    m_Buttons[i].locked = true;
    SetButtonPsEnable(i, false);
  }
  if (m_Root != nullptr) m_Root->setActive(false);
}

bool ChooseListManager::Locked(int index) const {
  QV_HOOK(this, index);
  return index < 0 || index >= static_cast<int>(m_Buttons.size()) || m_Buttons[static_cast<std::size_t>(index)].locked;
}

void ChooseListManager::OnChoose(int index) {
  QV_HOOK(this, index);
  if (Locked(index) || index >= static_cast<int>(selects.size())) return;
  // A discount the reader has not been told about: the tip first, the button stays as it is.
  {
    const BookDataComponent* book = GameEntry::BookData();
    const std::shared_ptr<const DRSelect>& tapped = selects[static_cast<std::size_t>(index)];
    if (tapped != nullptr && PriceOf(*tapped, book != nullptr ? book->CurrentChapterId() : 0).vipBadge &&
        !IsVipPlayer()) {
      VipDiscountTipForm::OpenForm();
      return;
    }
  }
  for (Button& button : m_Buttons) button.locked = true;
  chooseIndexTemp = index;
  const std::shared_ptr<const DRSelect> option = selects[static_cast<std::size_t>(index)];
  BookDataComponent* book = GameEntry::BookData();
  if (book == nullptr || option == nullptr) return;
  std::weak_ptr<bool> alive = m_Alive;
  book->PurchaseSelect(option->m_Id, [this, alive, option, index](bool isSuccess, bool isPurchase) {
    if (alive.expired()) return;
    if (!isSuccess) {
      // Not taken: the buttons can be tapped again.
      for (std::size_t i = 0; i < m_Buttons.size(); ++i) m_Buttons[i].locked = i >= selects.size();
      return;
    }
    OnChooseItemSuccess(index, option, isPurchase);
  });
}

void ChooseListManager::OnChooseItemSuccess(int index, const std::shared_ptr<const DRSelect>& option, bool isPurchase) {
  QV_HOOK(this, index, option, isPurchase);
  for (Button& button : m_Buttons) button.locked = true;
  KillSequence();
  std::weak_ptr<bool> alive = m_Alive;
  auto finish = [this, alive, option, isPurchase] {
    if (alive.expired()) return;
    CheckClose();
    if (platform::EventComponent* events = GameEntry::Event()) {
      events->Fire(this, ChooseSelectEventArgs::Create(option, isPurchase));
      events->Fire(this, OnChatCompleteEventArgs::Create());
    }
  };
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (tweens == nullptr || m_Root == nullptr) {
    finish();
    return;
  }
  // The chosen one swells, the others go from the last to the first, the chosen one last.
  const std::size_t chosen = static_cast<std::size_t>(index);
  SetClose(chosen, true);
  animationSequence = tweens->sequence();
  animationSequence->append(platform::tween::scaleTo(*tweens, *m_Buttons[chosen].object, 1.1F, Timed(showItemInternal)));
  std::size_t k = 0;
  for (std::size_t i = std::min(selects.size(), m_Buttons.size()); i-- > 0;) {
    if (i == chosen) continue;
    animationSequence->insert(Timed(0.2) + Timed(showItemInternal) * static_cast<double>(k),
                              platform::tween::scaleTo(*tweens, *m_Buttons[i].object, 0.0F, Timed(showItemDuration)));
    animationSequence->insertCallback(Timed(0.2) + Timed(showItemInternal) * static_cast<double>(k), [this, alive, i] {
      if (!alive.expired()) SetClose(i, false);
    });
    ++k;
  }
  animationSequence->insert(Timed(0.2) + Timed(showItemInternal) * static_cast<double>(k),
                            platform::tween::scaleTo(*tweens, *m_Buttons[chosen].object, 0.0F, Timed(showItemDuration)));
  animationSequence->onComplete(finish);
  platform::tween::bindToObject(*m_Root, animationSequence);
}

}  // namespace Quorvel
