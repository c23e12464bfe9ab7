/*
 * Runs the story steps in which the player browses looks for a character and confirms one. SetData
 * loads a step, draws the portrait and brings the controls in; ChangeIndex then slides between
 * options, and OnConfirmClick buys the current one, after which a banner plays and the events that
 * move the story on are fired. The flags `lockChangeRole`, `isInButtonAni`, `isInChangeRoleAni`
 * and `isShowButton` keep these animations from overlapping. Delayed callbacks hold a weak
 * reference to `m_Alive` and do nothing once the form is gone. The confirm form shows the same
 * kind of portrait with a plain choice list.
 */
#include "reading/AppearanceChoiceForm.h"

#include "net/AchievementsWebRequests.h"
#include "ui/GoodsExtension.h"
#include "player/PlayerComponent.h"
#include "player/PlayerEvents.h"
#include "reading/RoleAppearanceManager.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "story/ReadingEvents.h"
#include "ui/FormWidgets.h"
#include "ui/ImageEffects.h"
#include "ui/ParticleEffect.h"
#include "ui/UIExtension.h"

#include "platform/framework/UI.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"
#include "platform/tween/SceneTweens.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Quorvel {

namespace tw = platform::tween;

namespace {

// A null root or an absent component gives null, so the result of a `find` can be passed in
// directly.
template <class T>
T* FirstIn(platform::scene::SceneObject* root) {
  if (root == nullptr) return nullptr;
  const std::vector<T*> found = root->getComponentsInChildren<T>(true);
  return found.empty() ? nullptr : found.front();
}

// The listener holds just a weak reference to `alive`, and tests it before running `action`,
// because the actions capture a raw `this` and the click widget might call after the form is
// destroyed. A path without a click widget is skipped.
void Bind(platform::scene::SceneObject& root, const char* path, const std::shared_ptr<bool>& alive,
          std::function<void()> action) {
  if (IClickWidget* click = FormWidgets::FindClick(root, path)) {
    std::weak_ptr<bool> weak = alive;
    click->AddClickListener([weak, action = std::move(action)] {
      if (!weak.expired()) action();
    });
  }
}

void SetActive(platform::scene::SceneObject* object, bool active) {
  if (object != nullptr) object->setActive(active);
}

// The portrait's scale on this screen: 1.7 for the test-chapter books, else its design scale,
// times the screen's height over the reference height.
float PortraitScale(float starScale) {
  const BookDataComponent* book = GameEntry::BookData();
  float scale = book != nullptr && book->IsTestChapterBook() ? 1.7F : starScale;
  // A reference height of 0 would divide by zero, so the screen factor is then left out. With a
  // reference height of 1920 and a root height of 2400 the scale grows by 1.25.
  if (platform::UIComponent* ui = GameEntry::UI(); ui != nullptr && ui->referenceResolution().y > 0.0F) {
    scale *= ui->rootSize().y / ui->referenceResolution().y;
  }
  return scale;
}

// May be null; callers then go straight to the end of their animation so that flags and callbacks
// still take effect.
tw::TweenManager* Tweens() { return tw::TweenManager::shared(); }

}  // namespace

// ---- CheckScroll ----

void CheckScroll::RegisterType() {
  QV_HOOK();
  // Lets scene data create the component by its name; the JSON settings are not read.
  platform::scene::ComponentFactory::registerType("CheckScroll", [](platform::scene::SceneObject& object, const nlohmann::json&) {
    object.addComponent<CheckScroll>();
    return true;
  });
}

void CheckScroll::onBeginDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  sendEvent = false;
  slideDistance = 0.0F;
  // Measured from where the pointer went down, not from where the drag was recognised, so the
  // first stretch of movement counts too.
  startPos = event.pressPosition;
}

void CheckScroll::onDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  // One drag gives at most one slide event; the next needs a new drag.
  if (sendEvent) return;
  slideDistance = event.position.x - startPos.x;
  // The distance must exceed the threshold; exactly reaching it does nothing. Vertical movement is
  // ignored.
  if (std::abs(slideDistance) <= slideTrigerDistance) return;
  sendEvent = true;
  if (slideDistance > 0.0F) {
    if (onRightSlide) onRightSlide();
  } else if (onLeftSlide) {
    onLeftSlide();
  }
}

void CheckScroll::onEndDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  sendEvent = false;
}

// ---- AppearanceChoicePs ----

void AppearanceChoicePs::Bind(platform::scene::SceneObject* root) {
  QV_HOOK(this, root);
  m_Root = root;
  mParticleSystems = ParticleEffect::Systems(root);
  mMainParticleSystem = ParticleEffect::Main(root);
}

void AppearanceChoicePs::Init(int depth) {
  QV_HOOK(this, depth);
  if (m_Root == nullptr) return;
  // Every renderer keeps its order relative to the others, moved from the old base to the new.
  ParticleEffect::AddSortingOrder(m_Root, depth - m_CurrentDepth);
  // Remembered so that the next call shifts by the difference alone: from depth 120 to 150 the
  // renderers move by 30. Without it each depth change would be added on top of the last.
  m_CurrentDepth = depth;
}

void AppearanceChoicePs::Play() {
  QV_HOOK(this);
  if (m_Root == nullptr || mMainParticleSystem == nullptr) return;
  m_Root->setActive(true);
  mMainParticleSystem->object().setActive(true);
  mMainParticleSystem->play(true);
}

void AppearanceChoicePs::Stop() {
  QV_HOOK(this);
  if (mMainParticleSystem != nullptr) {
    // Clears the particles already in the air as well, so the next Play does not begin with
    // leftovers.
    mMainParticleSystem->stop(true, platform::scene::ParticleSystem::StopBehavior::StopEmittingAndClear);
    mMainParticleSystem->object().setActive(false);
  }
  if (m_Root != nullptr) m_Root->setActive(false);
}

bool AppearanceChoicePs::Playing() const {
  QV_HOOK(this);
  return ParticleEffect::IsPlaying(m_Root);
}

// ---- AppearanceChoiceForm ----

void AppearanceChoiceForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<AppearanceChoiceForm>(TypeName);
}

void TextChatAppearanceChoiceForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<TextChatAppearanceChoiceForm>(TypeName);
}

// Looks up the widgets by their scene paths and tolerates missing ones: each pointer may be null,
// and the rest of the form tests it before use.
void AppearanceChoiceForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnInit(userData);
  chooseEndRectTr = object().find("Banner");
  chooseEndCanvasGroup = chooseEndRectTr != nullptr ? chooseEndRectTr->getComponent<platform::scene::CanvasGroup>() : nullptr;
  leftBtnRectTr = object().find("Left");
  rightBtnRectTr = object().find("Right");
  roleRectTr = object().find("Role");
  roleAppearanceManager = FirstIn<RoleAppearanceManager>(roleRectTr);
  contentRectTr = object().find("Content");
  positionText = object().find("Content/Position/Label");
  contentTxt = object().find("Content/Text");
  confirmBtnRectTr = object().find("Confirm");
  showBtn = object().find("ShowButton");
  confirmTextRectTransform = object().find("Confirm/Label");
  diamondTransform = object().find("Confirm/Price");
  diamondImage = diamondTransform != nullptr ? FormWidgets::FindImage(*diamondTransform, "Icon") : nullptr;
  diamondText = diamondTransform != nullptr ? FormWidgets::FindLabel(*diamondTransform, "Value") : nullptr;
  boughtLineObject = diamondTransform != nullptr ? diamondTransform->find("Bought") : nullptr;
  vipObject = diamondTransform != nullptr ? diamondTransform->find("Vip") : nullptr;
  oldGemsText = diamondTransform != nullptr ? FormWidgets::FindLabel(*diamondTransform, "Vip/OldPrice") : nullptr;
  diamondChoosePs.Bind(object().find("DiamondPs"));
  perfectChoosePs.Bind(object().find("PerfectPs"));
  // The design scale is read here, before OnOpen writes the scaled value into the same field.
  if (roleRectTr != nullptr) starScale = roleRectTr->rect().localScale.x;
  isFirstIn = true;
  lockChangeRole = true;
  // Listeners are attached once per form object. Without this flag a repeated OnInit would add
  // them again and one tap would act twice.
  if (!m_Bound) {
    Bind(object(), "Left", m_Alive, [this] { OnLeftClick(); });
    Bind(object(), "Right", m_Alive, [this] { OnRightClick(); });
    Bind(object(), "Confirm", m_Alive, [this] { OnConfirmClick(); });
    Bind(object(), "HideButton", m_Alive, [this] { OnHideClick(); });
    Bind(object(), "ShowButton", m_Alive, [this] { OnShowClick(); });
    if (platform::scene::SceneObject* swipe = object().find("Swipe")) {
      if (auto* scroll = swipe->getComponent<CheckScroll>()) {
        std::weak_ptr<bool> alive = m_Alive;
        // Swiping left pulls the next look in from the right, so it acts as the right button, and
        // the other way round.
        scroll->onLeftSlide = [this, alive] {
          if (!alive.expired()) OnRightClick();
        };
        scroll->onRightSlide = [this, alive] {
          if (!alive.expired()) OnLeftClick();
        };
      }
    }
    m_Bound = true;
  }
}

void AppearanceChoiceForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  diamondChoosePs.Stop();
  perfectChoosePs.Stop();
  // The flag keeps subscribe and unsubscribe paired, so a second open without a close does not
  // register the handlers twice.
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && !m_Subscribed) {
    events->Subscribe(OnSubscriptionCompleteEventArgs::EventId,
                      platform::EventHandler::member<&AppearanceChoiceForm::OnSubscriptionComplete>(this));
    events->Subscribe(ChooseItemEffectActiveEventArgs::EventId,
                      platform::EventHandler::member<&AppearanceChoiceForm::OnChooseItemEffectActive>(this));
    m_Subscribed = true;
  }
  ChatFormBase::OnOpen(userData);
  if (roleRectTr != nullptr) {
    // Computed from the stored design scale rather than the current one, so reopening the form
    // does not multiply the factor again.
    const float scale = PortraitScale(starScale);
    roleRectTr->rect().localScale = {scale, scale, 1.0F};
  }
  // The controls wait outside the screen until the first step brings them in.
  if (!isShowButton) {
    // These four values are the same ones HideBtnAni ends on, so ShowBtnAni can move the controls
    // in from either starting point.
    if (leftBtnRectTr != nullptr) leftBtnRectTr->rect().anchoredPosition.x = -150.0F;
    if (rightBtnRectTr != nullptr) rightBtnRectTr->rect().anchoredPosition.x = 150.0F;
    if (contentRectTr != nullptr) contentRectTr->rect().anchoredPosition.y = -800.0F;
    if (confirmBtnRectTr != nullptr) confirmBtnRectTr->rect().localScale = {0.5F, 0.5F, 1.0F};
  }
  SetActive(showBtn, false);
  // A width of 0 keeps the result banner unseen until a choice succeeds.
  SetBannerScaleX(0.0F);
}

void AppearanceChoiceForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  diamondChoosePs.Stop();
  perfectChoosePs.Stop();
  // Makes the next SetData draw the portrait in full, which is needed because the role is disabled
  // below.
  isFirstIn = true;
  lockChangeRole = true;
  // Cleared before the hint is stopped: ShowChangeButtonHintAni(false) puts the arrows back at
  // their visible position only while this flag is set.
  isShowButton = false;
  m_Confirming = false;
  ShowChangeButtonHintAni(false);
  if (roleAppearanceManager != nullptr) {
    roleAppearanceManager->DisableRole();
    roleAppearanceManager->Hide();
  }
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && m_Subscribed) {
    events->Unsubscribe(OnSubscriptionCompleteEventArgs::EventId,
                        platform::EventHandler::member<&AppearanceChoiceForm::OnSubscriptionComplete>(this));
    events->Unsubscribe(ChooseItemEffectActiveEventArgs::EventId,
                        platform::EventHandler::member<&AppearanceChoiceForm::OnChooseItemEffectActive>(this));
  }
  m_Subscribed = false;
  ChatFormBase::OnClose(isShutdown, userData);
}

void AppearanceChoiceForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
  QV_HOOK(this, uiGroupDepth, depthInUIGroup);
  ChatFormBase::OnDepthChanged(uiGroupDepth, depthInUIGroup);
  const int depth = GetDepth();
  if (chooseEndRectTr != nullptr) {
    // The banner sits 10 above the form and the two effects 20 above it, so the particles are
    // drawn over the banner.
    if (auto* canvas = chooseEndRectTr->getComponent<platform::scene::Canvas>()) canvas->sortingOrder = depth + 10;
  }
  diamondChoosePs.Init(depth + 20);
  perfectChoosePs.Init(depth + 20);
}

void AppearanceChoiceForm::SetBannerScaleX(float x) {
  QV_HOOK(this, x);
  if (chooseEndRectTr == nullptr) return;
  // Just the width is animated; height and depth keep the pad scale, so an `x` equal to that scale
  // shows the banner undistorted.
  const float s = adjustPadScale();
  chooseEndRectTr->rect().localScale = {x, s, s};
}

const DRSelect* AppearanceChoiceForm::CurrentChoice() const {
  QV_HOOK(this);
  const std::shared_ptr<const DRSelect> choice = CurrentChoicePtr();
  // The raw pointer outlives the local shared pointer because the step's own list still holds the
  // option. Use it within the current step; code that waits for an answer takes CurrentChoicePtr
  // instead.
  return choice.get();
}

std::shared_ptr<const DRSelect> AppearanceChoiceForm::CurrentChoicePtr() const {
  QV_HOOK(this);
  if (m_ChatData == nullptr || m_ChatData->selects == nullptr) return {};
  const auto& selects = *m_ChatData->selects;
  // Covers an empty list too, where index 0 is already out of range.
  if (curIndex < 0 || curIndex >= static_cast<int>(selects.size())) return {};
  return selects[static_cast<std::size_t>(curIndex)];
}

void AppearanceChoiceForm::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  // Taken before the base class receives the new step, so that the old and the new character can
  // be compared. An id of 0 stands for a step without role data.
  const int previousRole = m_ChatData != nullptr && m_ChatData->RoleData != nullptr ? m_ChatData->RoleData->Id() : 0;
  ChatFormBase::SetData(chatData, playSound);
  curIndex = 0;
  // A new step accepts a purchase again; after a successful one the flag stays set until here or
  // until the form closes.
  m_Confirming = false;
  choiceCount = chatData != nullptr && chatData->selects != nullptr ? static_cast<int>(chatData->selects->size()) : 0;
  if (chatData == nullptr) return;
  const int roleId = chatData->RoleData != nullptr ? chatData->RoleData->Id() : 0;
  if (roleAppearanceManager != nullptr) {
    // The full portrait is built on the first step or when the character changes. For the same
    // character just the body index is updated.
    if (isFirstIn || roleId != previousRole) {
      roleAppearanceManager->InitRole(chatData->StoryId, chatData->RoleData);
      ++m_PortraitDraws;
      isFirstIn = false;
    } else if (chatData->RoleData != nullptr) {
      roleAppearanceManager->SetRoleBodyIndex(chatData->RoleData->BodyIndex());
    }
  }
  if (chatData->RoleData != nullptr) OnStepRole(*chatData->RoleData);
  SetActive(contentRectTr, true);
  SetActive(leftBtnRectTr, true);
  SetActive(rightBtnRectTr, true);
  // Comes after the portrait setup, because it puts the first option's costume on top of the
  // character's own look.
  InitShow();
  SetBannerScaleX(0.0F);
  // The banner of an earlier confirmation ended faded to 0, so its opacity is restored for the
  // next one.
  if (chooseEndCanvasGroup != nullptr) chooseEndCanvasGroup->alpha = 1.0F;
  if (isShowButton) {
    // The controls are already in place from an earlier step, so there is no animation to wait
    // for.
    TextAniEnd();
  } else {
    // Capturing `this` alone is enough here, as ShowBtnAni tests the weak reference before it runs
    // the callback.
    ShowBtnAni([this] { TextAniEnd(); }, 0.0F);
  }
  // A step without looks to choose from reads on with the next tap instead of waiting forever.
  if (choiceCount == 0) clickNextEnable = true;
}

void AppearanceChoiceForm::InitShow() {
  QV_HOOK(this);
  ChangeState();
  if (ILabelWidget* label = FormWidgets::LabelOf(positionText)) {
    // `curIndex` counts from 0, so the second of three options reads "2/3".
    label->SetText(std::to_string(curIndex + 1) + "/" + std::to_string(choiceCount));
  }
  ChangeAppearance();
  if (roleRectTr != nullptr) roleRectTr->rect().anchoredPosition = {0.0F, 0.0F};
}

void AppearanceChoiceForm::ChangeState() {
  QV_HOOK(this);
  const DRSelect* choice = CurrentChoice();
  const BookDataComponent* book = GameEntry::BookData();
  // Without a choice the default view is used, and without book data the price is worked out for
  // chapter 0.
  const ChooseListManager::PriceView price =
      choice != nullptr ? ChooseListManager::PriceOf(*choice, book != nullptr ? book->CurrentChapterId() : 0)
                        : ChooseListManager::PriceView{};
  // Kept beyond this call: OnConfirmClick uses it to decide whether to show the discount tip
  // instead of buying, and OnChooseItemEffectActive whether to refresh the price.
  showVipDiscountHint = price.vipBadge;
  const bool paid = !price.priceText.empty();
  SetActive(diamondTransform, paid);
  if (diamondTransform != nullptr) {
    if (diamondText != nullptr) diamondText->SetText(price.priceText);
    // The pay-choice card's picture turned as goods are, else the single diamond, upright.
    SetActive(diamondTransform->find("Card"), false);
    if (diamondImage != nullptr && paid) {
      diamondImage->SetSprite(price.cardIcon ? GoodsExtension::GetGoodsAssetFullPath(20002, GoodsIconType::Normal)
                                             : GoodsExtension::GetCoinAssetFullPath(1002, GoodsIconType::Normal, false));
      if (platform::scene::SceneObject* icon = diamondTransform->find("Icon"))
        icon->rect().localRotation = price.cardIcon ? GoodsExtension::GoodsRotationAngle.z : 0.0F;
    }
    SetActive(boughtLineObject, price.bought);
    SetActive(vipObject, price.vipBadge);
    // Shows the option's own `PriceNum`, while the main label carries the price worked out by
    // PriceOf.
    if (oldGemsText != nullptr) oldGemsText->SetText(choice != nullptr ? choice->PriceNum : std::string());
  }
  if (confirmTextRectTransform != nullptr) {
    // The caption moves aside to leave room for the price and returns to the middle when there is
    // none.
    confirmTextRectTransform->rect().anchoredPosition.x = paid ? diamondChooseTextPositionX : 0.0F;
  }
}

void AppearanceChoiceForm::ChangeAppearance() {
  QV_HOOK(this);
  const DRSelect* choice = CurrentChoice();
  if (choice == nullptr) return;
  // Set before the portrait checks, so an option without a usable look still shows its own text.
  if (ILabelWidget* label = FormWidgets::LabelOf(contentTxt)) label->SetText(choice->Text);
  if (roleAppearanceManager == nullptr || m_ChatData == nullptr) return;
  // A choice that keeps the character as she is shows her own look, not the look of the choice
  // browsed before it.
  if (choice->ItemType == "reset") {
    roleAppearanceManager->InitRole(m_ChatData->StoryId, m_ChatData->RoleData);
    return;
  }
  if (m_ChatData->RoleCostumeData == nullptr) return;
  // Other item types leave the portrait as it is.
  if (choice->ItemType != "body" && choice->ItemType != "fashion") return;
  // Costumes are keyed by the option's id. When none is found the method returns before
  // ResetPreview, so the look shown so far stays.
  const auto found = m_ChatData->RoleCostumeData->find(choice->m_Id);
  if (found == m_ChatData->RoleCostumeData->end() || found->second == nullptr) return;
  // Each look is the character's own with this option's costume, not on top of the costume of the
  // option browsed before it.
  roleAppearanceManager->ResetPreview(m_ChatData->RoleData);
  roleAppearanceManager->ChangeRoleData(*found->second, choice->ItemType == "body");
}

void AppearanceChoiceForm::ChangeIndex(int offset) {
  QV_HOOK(this, offset);
  // Ignored during a slide and while the controls are hidden or moving, since HideBtnAni would
  // return without calling back and the slide would not finish.
  if (isInChangeRoleAni || lockChangeRole || choiceCount <= 0) return;
  curIndex += offset;
  // The list wraps at both ends: with three options, going on from index 2 gives 0 and going back
  // from 0 gives 2.
  if (curIndex < 0) curIndex = choiceCount - 1;
  if (curIndex >= choiceCount) curIndex = 0;
  ShowChangeButtonHintAni(false);
  isInChangeRoleAni = true;
  tw::TweenManager* tweens = Tweens();
  if (tweens != nullptr && roleRectTr != nullptr) {
    // With offset 1 the portrait leaves towards -700 and the new look enters from 700; offset -1
    // mirrors both.
    tw::anchorPosXTo(*tweens, *roleRectTr, -700.0F * static_cast<float>(offset), moveAniDuration);
  }
  std::weak_ptr<bool> alive = m_Alive;
  // The sequence is: controls out, look swapped, portrait in, controls back. The swap waits for
  // the callback so that price, text and costume change while the controls are off screen.
  HideBtnAni(
      [this, alive, offset] {
        if (alive.expired()) return;
        InitShow();
        if (roleRectTr != nullptr) {
          roleRectTr->rect().anchoredPosition.x = 700.0F * static_cast<float>(offset);
          if (tw::TweenManager* t = Tweens()) tw::anchorPosXTo(*t, *roleRectTr, 0.0F, moveAniDuration);
          else roleRectTr->rect().anchoredPosition.x = 0.0F;
        }
        // The wait lets the portrait arrive, plus 0.3 seconds, before the controls return.
        // Browsing is allowed again once they have arrived.
        ShowBtnAni(
            [this, alive] {
              if (!alive.expired()) isInChangeRoleAni = false;
            },
            moveAniDuration + 0.3F);
      },
      true, false);
}

void AppearanceChoiceForm::ShowBtnAni(std::function<void()> complete, float wait) {
  QV_HOOK(this, complete, wait);
  // A call during a running controls animation is dropped, and its `complete` is not called.
  if (isInButtonAni) return;
  SetActive(showBtn, false);
  isInButtonAni = true;
  std::weak_ptr<bool> alive = m_Alive;
  auto done = [this, alive, complete = std::move(complete)] {
    if (alive.expired()) return;
    // Browsing is unlocked at the end of the animation rather than at its start. The flags are set
    // before `complete` runs, so the callback sees the controls as shown.
    lockChangeRole = false;
    isInButtonAni = false;
    isShowButton = true;
    if (complete) complete();
  };
  tw::TweenManager* tweens = Tweens();
  // Without tweens the end state is set at once, so a step waiting for `complete` still goes on.
  if (tweens == nullptr) {
    done();
    return;
  }
  moveSequence = tweens->sequence();
  moveSequence->appendInterval(wait);
  // All four moves are inserted at the same time and so run side by side after the wait.
  const double at = wait;
  if (leftBtnRectTr != nullptr) moveSequence->insert(at, tw::anchorPosXTo(*tweens, *leftBtnRectTr, 0.0F, moveAniDuration)->setEase(tw::Ease::OutCubic).shared_from_this());
  if (rightBtnRectTr != nullptr) moveSequence->insert(at, tw::anchorPosXTo(*tweens, *rightBtnRectTr, 0.0F, moveAniDuration)->setEase(tw::Ease::OutCubic).shared_from_this());
  if (contentRectTr != nullptr) moveSequence->insert(at, tw::anchorPosYTo(*tweens, *contentRectTr, 0.0F, moveAniDuration)->setEase(tw::Ease::OutCubic).shared_from_this());
  if (confirmBtnRectTr != nullptr) moveSequence->insert(at, tw::scaleTo(*tweens, *confirmBtnRectTr, 1.0F, moveAniDuration)->setEase(tw::Ease::OutCubic).shared_from_this());
  moveSequence->appendCallback(std::move(done));
}

void AppearanceChoiceForm::HideBtnAni(std::function<void()> complete, bool endShowBtn, bool endHide) {
  QV_HOOK(this, complete, endShowBtn, endHide);
  if (isInButtonAni) return;
  // Stays locked after the hiding ends; the next completed ShowBtnAni releases it.
  lockChangeRole = true;
  isInButtonAni = true;
  // Cleared before the hint is stopped, so the arrows slide out from where the hint left them
  // instead of jumping back first.
  isShowButton = false;
  ShowChangeButtonHintAni(false);
  std::weak_ptr<bool> alive = m_Alive;
  auto done = [this, alive, complete = std::move(complete), endShowBtn, endHide] {
    if (alive.expired()) return;
    // The button that brings the controls back appears just when asked for, and `endHide`
    // overrules it because the form is being left.
    SetActive(showBtn, endShowBtn && !endHide);
    // Must precede `complete`: ChangeIndex starts ShowBtnAni from inside that callback, which
    // would be dropped while this flag is set.
    isInButtonAni = false;
    if (complete) complete();
  };
  tw::TweenManager* tweens = Tweens();
  if (tweens == nullptr) {
    done();
    return;
  }
  moveSequence = tweens->sequence();
  if (leftBtnRectTr != nullptr) moveSequence->insert(0.0, tw::anchorPosXTo(*tweens, *leftBtnRectTr, -150.0F, moveAniDuration)->setEase(tw::Ease::OutCubic).shared_from_this());
  if (rightBtnRectTr != nullptr) moveSequence->insert(0.0, tw::anchorPosXTo(*tweens, *rightBtnRectTr, 150.0F, moveAniDuration)->setEase(tw::Ease::OutCubic).shared_from_this());
  if (contentRectTr != nullptr) moveSequence->insert(0.0, tw::anchorPosYTo(*tweens, *contentRectTr, -800.0F, moveAniDuration)->setEase(tw::Ease::OutCubic).shared_from_this());
  if (confirmBtnRectTr != nullptr) moveSequence->insert(0.0, tw::scaleTo(*tweens, *confirmBtnRectTr, 0.5F, moveAniDuration)->setEase(tw::Ease::OutCubic).shared_from_this());
  // Holds the callback back; when the form is being left the pause is half a second longer.
  moveSequence->appendInterval(endHide ? moveAniDuration + 0.5 : moveAniDuration);
  moveSequence->appendCallback(std::move(done));
}

void AppearanceChoiceForm::ShowChangeButtonHintAni(bool enable) {
  QV_HOOK(this, enable);
  // The hint loops endlessly, so old tweens are killed before new ones start; otherwise two would
  // pull at the same arrow.
  if (leftButtonHintTweener != nullptr) leftButtonHintTweener->kill();
  if (rightButtonHintTweener != nullptr) rightButtonHintTweener->kill();
  leftButtonHintTweener.reset();
  rightButtonHintTweener.reset();
  // Each call, on or off, restarts the idle time that OnUpdate counts.
  checkHintWaitTime = 0.0F;
  inHintAni = enable;
  if (!enable) {
    // Puts the arrows back at rest only while the controls are shown. Otherwise their position
    // belongs to the hide animation or to the off-screen start.
    if (leftBtnRectTr != nullptr && isShowButton) leftBtnRectTr->rect().anchoredPosition = {0.0F, 0.0F};
    if (rightBtnRectTr != nullptr && isShowButton) rightBtnRectTr->rect().anchoredPosition = {0.0F, 0.0F};
    return;
  }
  tw::TweenManager* tweens = Tweens();
  if (tweens == nullptr) return;
  if (leftBtnRectTr != nullptr) {
    // Both arrows swing 30 units outwards and back, half a second each way, until killed.
    leftButtonHintTweener = tw::anchorPosXTo(*tweens, *leftBtnRectTr, -30.0F, 0.5);
    leftButtonHintTweener->setLoops(-1, tw::LoopType::Yoyo);
  }
  if (rightBtnRectTr != nullptr) {
    rightButtonHintTweener = tw::anchorPosXTo(*tweens, *rightBtnRectTr, 30.0F, 0.5);
    rightButtonHintTweener->setLoops(-1, tw::LoopType::Yoyo);
  }
}

void AppearanceChoiceForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  ChatFormBase::OnUpdate(elapseSeconds, realElapseSeconds);
  // Idle time is counted just while the controls are in place, browsing is unlocked and no hint is
  // running.
  if (inHintAni || lockChangeRole || !isShowButton) return;
  checkHintWaitTime += static_cast<float>(elapseSeconds);
  if (checkHintWaitTime >= hintWaitTime) ShowChangeButtonHintAni(true);
}

void AppearanceChoiceForm::OnHideClick() {
  QV_HOOK(this);
  // Leaves the show button on screen at the end, the way back to OnShowClick.
  HideBtnAni({}, true, false);
}

void AppearanceChoiceForm::OnShowClick() {
  QV_HOOK(this);
  ShowBtnAni({}, 0.0F);
}

void AppearanceChoiceForm::OnConfirmClick() {
  QV_HOOK(this);
  // One purchase per step: a second tap while the answer is on its way buys nothing.
  if (m_Confirming) return;
  // The shared pointer keeps the option alive through the calls below.
  const std::shared_ptr<const DRSelect> choice = CurrentChoicePtr();
  if (choice == nullptr) return;
  const bool vip = IsVipPlayer();
  // The option carries a VIP discount the player does not have, so a tip form opens and nothing is
  // bought. This happens before `m_Confirming` is set, so the player can tap again afterwards.
  if (showVipDiscountHint && !vip) {
    UIExtension::OpenUIForm(GameEntry::UI(), static_cast<int>(UIFormId::VipDiscountTipForm));
    return;
  }
  BookDataComponent* book = GameEntry::BookData();
  if (book == nullptr) return;
  m_Confirming = true;
  std::weak_ptr<bool> alive = m_Alive;
  // The step is captured so that an answer arriving after the form has moved to another step is
  // dropped rather than applied to the wrong choice.
  const ChatDataPtr step = m_ChatData;
  book->PurchaseSelect(choice->m_Id, [this, alive, step](bool isSuccess, bool isPurchase) {
    if (alive.expired() || m_ChatData != step) return;
    OnChooseItemSuccess(isSuccess, isPurchase);
  });
}

void AppearanceChoiceForm::OnChooseItemSuccess(bool isSuccess, bool isPurchase) {
  QV_HOOK(this, isSuccess, isPurchase);
  if (!isSuccess) {
    // Allows another try. On success the flag stays set, so the same step cannot be bought twice.
    m_Confirming = false;
    return;
  }
  const std::shared_ptr<const DRSelect> choice = CurrentChoicePtr();
  // Judged by the option's own `PriceNum`, not by the price text shown. It decides the diamond
  // effect, the sound and the length of the banner.
  const bool paid = choice != nullptr && !choice->PriceNum.empty();
  const bool perfect = choice != nullptr && choice->Style == Constant::AppearanceChoicePerfectType;
  lockChangeRole = true;
  SetActive(contentRectTr, false);
  SetActive(leftBtnRectTr, false);
  SetActive(rightBtnRectTr, false);
  if (chooseEndCanvasGroup != nullptr) chooseEndCanvasGroup->alpha = 1.0F;
  SetBannerScaleX(0.0F);
  if (chooseEndRectTr != nullptr) {
    if (ILabelWidget* banner = FormWidgets::FindLabel(*chooseEndRectTr, "Text")) banner->SetText(choice != nullptr ? choice->Text : std::string());
  }
  // A banner sequence still running from before would fight with the new one over the same scale
  // and opacity.
  if (chooseEndSequence != nullptr) chooseEndSequence->kill();
  HideBtnAni({}, false, false);
  if (paid) {
    // Stopping first clears old particles, so the effect starts from the beginning.
    diamondChoosePs.Stop();
    diamondChoosePs.Play();
  }
  if (perfect) {
    perfectChoosePs.Stop();
    perfectChoosePs.Play();
  }
  if (PlaysConfirmSound()) {
    m_LastSound = paid || perfect ? UISoundId::ClickRoleDisplay : UISoundId::ClickRoleConfirm;
    PlayUISound(m_LastSound);
  }
  tw::TweenManager* tweens = Tweens();
  // The exposure flash of the whole screen.
  if (ScreenEffect* screen = ScreenEffect::Instance) screen->DoExposure();
  std::weak_ptr<bool> alive = m_Alive;
  // Holds its own reference to the chosen option, since the step may have changed by the time the
  // banner ends. The choice event is fired before the completion event.
  auto finish = [this, alive, choice, isPurchase] {
    if (alive.expired()) return;
    diamondChoosePs.Stop();
    perfectChoosePs.Stop();
    if (platform::EventComponent* events = GameEntry::Event()) {
      events->Fire(this, ChooseSelectEventArgs::Create(choice, isPurchase));
      events->Fire(this, OnChatCompleteEventArgs::Create());
    }
  };
  // With nothing to animate the events are fired at once, so the story does not get stuck on this
  // step.
  if (tweens == nullptr || chooseEndRectTr == nullptr) {
    finish();
  } else {
    const float s = adjustPadScale();
    chooseEndSequence = tweens->sequence();
    // A paid or perfect choice takes 0.3 + 0.3 + 2.0 + 0.3 = 2.9 seconds up to the events, a plain
    // one 0.9; the last 0.3 falls away without a canvas group.
    chooseEndSequence->appendInterval(0.3);
    chooseEndSequence->append(tw::scaleXTo(*tweens, *chooseEndRectTr, s, 0.3)->setEase(tw::Ease::OutBack).shared_from_this());
    if (paid || perfect) chooseEndSequence->appendInterval(2.0);
    if (chooseEndCanvasGroup != nullptr) chooseEndSequence->append(tw::alphaTo(*tweens, *chooseEndCanvasGroup, 0.0F, 0.3));
    chooseEndSequence->appendCallback(std::move(finish));
  }
  // Reported as soon as the purchase succeeds, without waiting for the banner.
  ReportTaskRewardsWebRequest::ReportTask(TaskType::CHANGE_OUTFITS, 1, {});
}

void AppearanceChoiceForm::OnSubscriptionComplete(void*, const platform::GameEventArgs&) {
  QV_HOOK(this);
  // The price and the VIP badge may differ after a subscription, so the current option is priced
  // anew.
  ChangeState();
}

void AppearanceChoiceForm::OnChooseItemEffectActive(void*, const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  // The effects themselves are not switched; the price is shown again while the hint is on.
  if (static_cast<const ChooseItemEffectActiveEventArgs&>(e).EffectEnable && showVipDiscountHint) ChangeState();
}

void AppearanceChoiceForm::RobotSelectNextChat() {
  QV_HOOK(this);
  // Takes the first option without a price, so automatic play spends nothing. When there is none,
  // the event is still fired with an empty choice.
  std::shared_ptr<const DRSelect> free;
  if (m_ChatData != nullptr && m_ChatData->selects != nullptr) {
    for (const auto& option : *m_ChatData->selects) {
      if (option != nullptr && option->PriceNum.empty()) {
        free = option;
        break;
      }
    }
  }
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(this, ChooseSelectEventArgs::Create(free, false));
}

void AppearanceChoiceForm::OnClear() {
  QV_HOOK(this);
  // Both sequences are stopped and the flags set by hand, so the state does not depend on their
  // end callbacks. Left set, `isInButtonAni` would make later show and hide calls return early.
  if (moveSequence != nullptr) moveSequence->kill();
  if (chooseEndSequence != nullptr) chooseEndSequence->kill();
  isInChangeRoleAni = false;
  isInButtonAni = false;
  isShowButton = false;
  lockChangeRole = true;
  SetBannerScaleX(0.0F);
}

void AppearanceChoiceForm::OnCloseWithAni(std::function<void()> complete) {
  QV_HOOK(this, complete);
  // A controls animation still running ends first, so that leaving is never ignored.
  if (isInButtonAni && moveSequence != nullptr) moveSequence->complete();
  // Cleared even if there was no sequence to complete, since HideBtnAni would otherwise return
  // without ever calling `complete`.
  isInButtonAni = false;
  HideBtnAni(std::move(complete), false, true);
}

// ---- TextChatAppearanceChoiceForm ----

void TextChatAppearanceChoiceForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  AppearanceChoiceForm::OnInit(userData);
  mRoleImgRectTrans = object().find("Frame");
  mBgMaskImg = mRoleImgRectTrans != nullptr ? FormWidgets::FindImage(*mRoleImgRectTrans, "Bg") : nullptr;
}

// Called from SetData for each step that has role data, so the frame follows a change of
// character.
void TextChatAppearanceChoiceForm::OnStepRole(const RoleInfo& role) {
  QV_HOOK(this, role);
  // The value 1 selects the man's background and any other value the woman's.
  if (mBgMaskImg != nullptr) mBgMaskImg->SetSprite(role.Gander() == 1 ? mManBgSp : mWoManBgSp);
  if (mRoleImgRectTrans != nullptr)
    mRoleImgRectTrans->rect().anchoredPosition = {0.0F, role.Gander() == 0 ? -200.0F : -260.0F};
}

// ---- AppearanceConfirmForm ----

void AppearanceConfirmForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<AppearanceConfirmForm>(TypeName);
}

void AppearanceConfirmForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnInit(userData);
  contentText = object().find("Content/Text");
  roleRectTr = object().find("Role");
  // May be null when the scene has no such component; SetData then shows the text and choices
  // without a portrait.
  roleAppearanceManager = FirstIn<RoleAppearanceManager>(roleRectTr);
  chooseListManager.Bind(object().find("Choices"));
  if (roleRectTr != nullptr) starScale = roleRectTr->rect().localScale.x;
}

void AppearanceConfirmForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnOpen(userData);
  if (roleRectTr != nullptr) {
    // Starts from the design scale saved in OnInit, so repeated opening does not enlarge the
    // portrait further.
    const float scale = PortraitScale(starScale);
    roleRectTr->rect().localScale = {scale, scale, 1.0F};
  }
}

void AppearanceConfirmForm::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  ChatFormBase::SetData(chatData, playSound);
  // The text row is needed below, so a step without one stops here with nothing redrawn.
  if (chatData == nullptr || chatData->chat == nullptr) return;
  if (roleAppearanceManager != nullptr) roleAppearanceManager->InitRole(chatData->StoryId, chatData->RoleData);
  if (ILabelWidget* label = FormWidgets::LabelOf(contentText)) label->SetText(chatData->chat->Text);
  // The list of the previous step is closed before the new one is filled in.
  chooseListManager.CheckClose();
  if (chatData->selects != nullptr && !chatData->selects->empty()) {
    chooseListManager.OnlyInit(*chatData->selects);
    chooseListManager.ShowSelects();
  } else {
    // A confirm step without choices reads on with the next tap.
    clickNextEnable = true;
    TextAniEnd();
  }
}

void AppearanceConfirmForm::RobotSelectNextChat() {
  QV_HOOK(this);
  // Unlike the other form, a step without options fires nothing here, as SetData has already let
  // it read on with a tap.
  if (m_ChatData == nullptr || m_ChatData->selects == nullptr || m_ChatData->selects->empty()) return;
  std::shared_ptr<const DRSelect> free;
  for (const auto& option : *m_ChatData->selects) {
    if (option != nullptr && option->PriceNum.empty()) {
      free = option;
      break;
    }
  }
  // The list is closed before the event goes out, because a handler may bring in the next step.
  chooseListManager.CheckClose();
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(this, ChooseSelectEventArgs::Create(free, false));
}

}  // namespace Quorvel
