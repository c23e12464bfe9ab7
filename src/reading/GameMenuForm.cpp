/*
 * Draws the overlay of the reading screen: the top bar with its buttons, the chapter progress, the
 * diamond box, the "+N" pop-up, the choice effects and the danmaku strip. OnInit looks up the
 * layout pieces, OnOpen resets the state, subscribes to the reading events and lifts the pieces
 * over the story, and OnClose undoes this and drops the caller's callbacks. Taps are passed on
 * through the actions given to SetReadingActions. OnUpdate times the buttons, whose state lives in
 * isShowButtons and isHidingButtons and is moved by MoveButtons alone. An end-of-frame task keeps
 * the lifted pieces above the topmost story form.
 */
#include "reading/GameMenuForm.h"

#if QUORVEL_DEBUG_TOOLS
#include "debug/ReadTest.h"
#endif

#include "account/StoreForm.h"
#include "ui/StoreFormParams.h"
#include "activities/TreasureShowManager.h"
#include "services/StatisticsSDKManager.h"
#include "story/BookDataComponent.h"
#include "player/PlayerComponent.h"
#include "reading/ReadHintForm.h"
#include "shell/AssetUtility.h"
#include "shell/CompositeFormat.h"
#include "shell/GameEntry.h"
#include "ui/ParticleEffect.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "story/ReadingEvents.h"

#include "platform/core/Application.h"
#include "platform/core/MainLoop.h"
#include "platform/framework/UI.h"
#include "platform/input/EventSystem.h"
#include "platform/input/PointerEvents.h"
#include "platform/scene/ParticleSystem.h"
#include "platform/scene/SpriteMask.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Image.h"
#include "platform/tween/SceneTweens.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace Quorvel {

namespace {
// The box waits clipped under the top bar and drops into view just below it.
constexpr float kGemsDownY = -128.0F;
// Where the title and the buttons stand while they are out (the layout anchors each button at
// its place), and where they go when they slide away.
constexpr float kTitleShownY = 5.0F;
constexpr float kButtonShownX = 0.0F;
constexpr float kTitleAwayY = 150.0F;
// The signs give the side: home and the auto-read switch leave to the left, setting and message to
// the right.
constexpr float kHomeAwayX = -170.0F;
constexpr float kSettingAwayX = 170.0F;
// The strip behind the text-chat column: under the bar while the buttons are out, gone above.
constexpr float kMaskBgAwayY = 160.0F;

}  // namespace

void GameMenuForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<GameMenuForm>(TypeName);
}

void GameMenuForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  // An instance's own token: the one copied from the layout's template would outlive the instance.
  m_Alive = std::make_shared<bool>(true);
  gemsRectTransform = object().find("GemsDrop/Gems");
  // Listeners add up with each call, so they are bound once per instance, while the plain lookups
  // below are repeated on every OnInit.
  if (!m_Bound) {
    if (IClickWidget* tap = FormWidgets::FindClick(object(), "TapArea")) tap->AddClickListener([this] { OnMidClick(); });
    if (IClickWidget* home = FormWidgets::FindClick(object(), "TopBar/HomeButton")) home->AddClickListener([this] { OnHomeClick(); });
    if (IClickWidget* setting = FormWidgets::FindClick(object(), "TopBar/SettingButton"))
      setting->AddClickListener([this] { OnSettingClick(); });
    if (IClickWidget* message = FormWidgets::FindClick(object(), "TopBar/MessageButton"))
      message->AddClickListener([this] { OnMessageClick(); });
    if (IClickWidget* autoRead = FormWidgets::FindClick(object(), "TopBar/AutoReadButton"))
      autoRead->AddClickListener([this] { AutoReadGodModel(); });
    if (IClickWidget* gems = FormWidgets::FindClick(object(), "GemsDrop/Gems")) gems->AddClickListener([this] { OnAddGemsClick(); });
    // The auto-read switch comes back to where the design puts it (read while it is there:
    // a reopened overlay may have it slid away).
    if (platform::scene::SceneObject* autoRead = object().find("TopBar/AutoReadButton"))
      m_AutoReadX = autoRead->rect().anchoredPosition.x;
    m_Bound = true;
  }
  clickImg = object().find("TapArea");
  topMenuRectTransform = object().find("TopBar");
  titleRectTransform = object().find("TopBar/Title");
  homeRectTransform = object().find("TopBar/HomeButton");
  settingRectTransform = object().find("TopBar/SettingButton");
  messageRectTransform = object().find("TopBar/MessageButton");
  gemsCountText = FormWidgets::FindLabel(object(), "GemsDrop/Gems/Count");
  chapterProgressSlider = object().find("TopBar/Progress");
  mIphoneXSpaceObj = object().find("IphoneXSpace");
  // Emptied first, so that a repeated OnInit does not list each effect twice.
  choosePs.clear();
  const std::pair<const char*, ChooseStyleType> effects[] = {
      {"ChoosePs/Fire", ChooseStyleType::Fire}, {"ChoosePs/Kiss", ChooseStyleType::Kiss}, {"ChoosePs/Heart", ChooseStyleType::Heart}};
  for (const auto& [path, type] : effects) {
    if (platform::scene::SceneObject* effect = object().find(path)) {
      ChoosePs ps;
      ps.StyleType = type;
      ps.ParticleSystem = effect;
      ps.SpriteMask = effect->getComponent<platform::scene::SpriteMask>();
      // The sorting group is added when the layout has none, because OnDepthChanged needs it to
      // place the effect. The mask may be missing, and SetPs allows for that.
      ps.SpriteSortingGroup = &effect->getOrAddComponent<platform::scene::SortingGroup>();
      choosePs.push_back(ps);
    }
  }
  // The "+N" of a priced choice: the diamond count's label, large, in the middle of the story.
  if (mIntimacyRect == nullptr) {
    if (platform::scene::SceneObject* count = object().find("GemsDrop/Gems/Count")) {
      // Cloned only while mIntimacyRect is null, so a repeated OnInit keeps the one pop-up. The
      // copy is restyled and hung on the form itself, centred, and leaves the count label in the
      // diamond box as it was.
      platform::scene::SceneObject& popup = count->cloneInto(object());
      popup.rect().anchorMin = popup.rect().anchorMax = {0.5F, 0.5F};
      popup.rect().pivot = {0.5F, 0.5F};
      popup.rect().sizeDelta = {360.0F, 120.0F};
      popup.rect().anchoredPosition = {0.0F, 0.0F};
      popup.getOrAddComponent<platform::scene::CanvasGroup>().alpha = 0.0F;
      if (ILabelWidget* label = FormWidgets::LabelOf(&popup)) {
        label->SetFontSize(72);
        label->SetAlignment(TextAnchor::MiddleCenter);
        label->SetColor({1.0F, 0.84F, 0.35F, 1.0F});
      }
      popup.setActive(false);
      mIntimacyRect = &popup;
      mIntimacyCanvasGroup = popup.getComponent<platform::scene::CanvasGroup>();
      mIntimacyNumText = FormWidgets::LabelOf(&popup);
    }
  }
  // The three handlers are kept as members because OnClose has to hand the same ones to
  // Unsubscribe.
  m_OnChoiceSelect = platform::EventHandler([this](void*, const platform::GameEventArgs& e) { OnChoiceSelect(e); });
  m_OnEnterChatType = platform::EventHandler([this](void*, const platform::GameEventArgs& e) { OnEnterChatTypeEvent(e); });
  m_OnSendDanmaku = platform::EventHandler([this](void*, const platform::GameEventArgs& e) { OnSendDanmaku(e); });
  mMaskBgRectTransform = object().find("MaskBg");
  // Without a "Danmaku" object danmakuManager is not set here, and the danmaku methods below then
  // do nothing.
  if (platform::scene::SceneObject* strip = object().find("Danmaku")) {
    danmakuManager = &strip->getOrAddComponent<DanmakuManager>();
    danmakuManager->contentTransform = strip->find("Content");
    danmakuManager->danmakuItemTemplate = strip->find("Content/Item");
  }
}

void GameMenuForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  m_ChapterEnd = false;
  // The spacer of a notched phone's top edge: there is none on this platform.
  if (mIphoneXSpaceObj != nullptr) mIphoneXSpaceObj->setActive(PlatformUtility::IsiPhoneNotch());
  m_IsOpenGems = false;
  m_GemsY = 0.0F;
  SetClickMidEnable(false);
  isReadHintOpen = false;
  OnChapterProgressChange(0.0F);
  if (gemsRectTransform != nullptr) gemsRectTransform->rect().anchoredPosition = {0.0F, 0.0F};
  // One flag stands for all three subscriptions. It keeps a second OnOpen without a close from
  // subscribing twice, which would show each pop-up and each danmaku double.
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && !m_ChoiceSubscribed) {
    events->Subscribe(ChooseSelectEventArgs::EventId, m_OnChoiceSelect);
    events->Subscribe(OnEnterChatTypeEventArgs::EventId, m_OnEnterChatType);
    events->Subscribe(SendDanmakuEventArgs::EventId, m_OnSendDanmaku);
    m_ChoiceSubscribed = true;
  }
  // The strip behind the text-chat column shows only in text-chat books.
  const BookDataComponent* book = GameEntry::BookData();
  if (mMaskBgRectTransform != nullptr) {
    mMaskBgRectTransform->setActive(book != nullptr && book->IsTextChatMode());
    // isShowButtons is not reset on opening, so the strip is put wherever the buttons currently
    // stand instead of at a fixed place.
    mMaskBgRectTransform->rect().anchoredPosition.y = isShowButtons ? 0.0F : kMaskBgAwayY;
  }
  // A drop or rise still running would carry the box away from the resting place set above.
  if (gemsTweener) gemsTweener->kill();
  gemsTweener.reset();
  RefreshAutoReadIcon();
  // OnClose may have stopped the pop-up's sequence before its last step, the one that deactivates
  // the pop-up, so it is hidden here.
  if (mIntimacyRect != nullptr) mIntimacyRect->setActive(false);
  if (platform::scene::SceneObject* top = object().find("TopBar")) top->setActive(true);
  // The text chat's strip behind the top bar, the diamond box, the top bar and the treasure icons
  // each get a canvas of their own, kept over the story (in this order, which is also the order
  // they draw in among themselves: the strip under its bar). The strip shows no tap target, so its
  // canvas takes no tap.
  m_OverStory.clear();
  // Only pieces that exist are listed, so KeepOverStory can use the entries without testing them
  // for null.
  if (mMaskBgRectTransform != nullptr) m_OverStory.push_back(mMaskBgRectTransform);
  if (platform::scene::SceneObject* gems = object().find("GemsDrop")) m_OverStory.push_back(gems);
  if (topMenuRectTransform != nullptr) m_OverStory.push_back(topMenuRectTransform);
  if (TreasureShowManager* icons = TreasureShowManager::AttachTo(object())) m_OverStory.push_back(&icons->object());
  for (platform::scene::SceneObject* piece : m_OverStory) {
    auto& canvas = piece->getOrAddComponent<platform::scene::Canvas>();
    canvas.overrideSorting = true;
    // At the overlay's own order until the overlay has its place, so that its reordering keeps them with it.
    canvas.sortingOrder = GetDepth();
  }
  if (m_KeepOverStory == 0)
    if (platform::Application* app = GameEntry::Base()) {
      // Just before the frame is drawn: every form that opened or closed during the frame is in place by then.
      const std::weak_ptr<bool> alive = m_Alive;
      // The task belongs to the main loop, not to the form, so it holds a weak reference to the
      // token and does nothing once the instance is gone. The returned handle is what
      // StopKeepingOverStory removes; 0 means that no task is registered.
      m_KeepOverStory = app->loop().addEndOfFrame(platform::frame_order::kLate - 1, [this, alive](const platform::FrameTime&) {
        if (!alive.expired()) KeepOverStory();
      });
    }
  InitDebug();
}

// Finds the sorting order that puts the lifted pieces above the topmost story form of the group.
// With no group, or no story form above the overlay, this is the overlay's own depth. Otherwise it
// is the last order of that form's place: for a form at depth 4 the group's base plus 5 *
// DepthFactor - 1, one below where depth 5 begins. The overlay's own depth is the lower limit.
int GameMenuForm::OverStoryOrder() const {
  QV_HOOK(this);
  const int own = GetDepth();
  const platform::UIForm* self = form();
  const platform::UIGroup* group = self != nullptr ? self->uiGroup() : nullptr;
  if (group == nullptr) return own;
  // Forms of the group, top first: the first story form above the overlay is the topmost one.
  for (const platform::UIForm* other : group->allUIForms()) {
    // The list runs from the top down, so once the overlay itself or anything below it comes up,
    // no form above it is left to find.
    if (other->depthInUIGroup() <= self->depthInUIGroup()) break;
    // A story form is known by its logic being a ChatStepView. Other forms above the overlay, such
    // as a dialog, are passed over and do not lift the pieces.
    if (dynamic_cast<const ChatStepView*>(&other->logic()) == nullptr) continue;
    // The last order of that form's place: over the form and its own canvases, under the next place.
    return std::max(own, group->depth() * GuiGroupHelper::DepthFactor + (other->depthInUIGroup() + 1) * DepthFactor - 1);
  }
  return own;
}

// Runs at the end of each frame while the overlay is open and writes an order only where it
// differs, so frames without a change leave the canvases alone.
void GameMenuForm::KeepOverStory() {
  QV_HOOK(this);
  if (!available()) return;
  const int order = OverStoryOrder();
  for (platform::scene::SceneObject* piece : m_OverStory)
    if (auto* canvas = piece->getComponent<platform::scene::Canvas>(); canvas != nullptr && canvas->sortingOrder != order)
      canvas->sortingOrder = order;
}

void GameMenuForm::StopKeepingOverStory() {
  QV_HOOK(this);
  if (m_KeepOverStory != 0)
    if (platform::Application* app = GameEntry::Base()) app->loop().remove(m_KeepOverStory);
  // Reset even without an application to remove the task from, so that the next OnOpen registers a
  // new one.
  m_KeepOverStory = 0;
}

void GameMenuForm::InitDebug() {
  QV_HOOK(this);
#if QUORVEL_DEBUG_TOOLS
  // The reading debug panel of the QA tools: the password-login flavour, or the tester's switch.
  debugMode = ReadTest::ShouldShow();
  // The panel is attached once and afterwards only switched on or off, so reopening the overlay
  // does not stack panels.
  if (debugMode && readTest == nullptr) readTest = ReadTest::Attach(object());
  if (readTest != nullptr) readTest->object().setActive(debugMode);
#else
  debugMode = false;
#endif
}

// OnClose clears all three actions, so they have to be given again for the next opening. An empty
// action is allowed: the click methods test theirs before calling it.
void GameMenuForm::SetReadingActions(std::function<void(bool)> onOpen, std::function<void()> clickMid,
                                     std::function<void()> clickHome) {
  QV_HOOK(this, onOpen, clickMid, clickHome);
  OnOpenAction = std::move(onOpen);
  ClickMidAction = std::move(clickMid);
  ClickHomeAction = std::move(clickHome);
}

// Switches both the tap area and a flag. The flag counts on its own, because OnMidClick tests it
// even when the layout has no tap area to deactivate.
void GameMenuForm::SetClickMidEnable(bool enable) {
  QV_HOOK(this, enable);
  if (clickImg != nullptr && clickImg->activeSelf() != enable) clickImg->setActive(enable);
  clickMidEnable = enable;
}

// While this is set, OnUpdate calls ShowButtons each frame and returns before the hide timer, so
// the buttons stay out until it is cleared.
void GameMenuForm::SetIsReadHintOpen(bool open) {
  QV_HOOK(this, open);
  isReadHintOpen = open;
  if (open) ShowButtons();
}

void GameMenuForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && m_ChoiceSubscribed) {
    events->Unsubscribe(ChooseSelectEventArgs::EventId, m_OnChoiceSelect);
    events->Unsubscribe(OnEnterChatTypeEventArgs::EventId, m_OnEnterChatType);
    events->Unsubscribe(SendDanmakuEventArgs::EventId, m_OnSendDanmaku);
  }
  if (gemsTweener) gemsTweener->kill();
  gemsTweener.reset();
  // Cleared even if the event component is gone, so that the next OnOpen subscribes again.
  m_ChoiceSubscribed = false;
  if (m_IntimacySequence) m_IntimacySequence->kill();
  m_IntimacySequence.reset();
  OnOpenAction = {};
  ClickMidAction = {};
  ClickHomeAction = {};
  m_Jump = {};
  HidePs();
  TreasureShowManager::DetachFrom(object());
  // The end-of-frame task must not go on reordering the pieces of a closed overlay, so it is
  // removed before the base class closes the form.
  StopKeepingOverStory();
  GuiForm::OnClose(isShutdown, userData);
}

void GameMenuForm::SetTitle(const std::string& title, std::function<void(int)> jumpCallback) {
  QV_HOOK(this, title, jumpCallback);
  m_Title = title;
  m_Jump = std::move(jumpCallback);
  if (ILabelWidget* label = FormWidgets::FindLabel(object(), "TopBar/Title")) label->SetText(title);
#if QUORVEL_DEBUG_TOOLS
  // The debug panel is attached by InitDebug during OnOpen, so a title set before the first
  // opening does not reach it.
  if (readTest != nullptr && debugMode)
    if (const BookDataComponent* book = GameEntry::BookData())
      readTest->Init(book->CurrentStoryId(), book->CurrentChapterId(), book->CurrentChatId(), m_Jump);
#endif
}

// Fills the bar by the share of the chapter that is read, limited to 0 to 1: a value of 1.3 shows
// as full and -0.2 as empty. A layout without the bar still records the value.
void GameMenuForm::OnChapterProgressChange(float value) {
  QV_HOOK(this, value);
  m_Progress = std::clamp(value, 0.0F, 1.0F);
  if (platform::scene::SceneObject* fill = chapterProgressSlider != nullptr ? chapterProgressSlider->find("Fill") : nullptr) {
    if (auto* image = fill->getComponent<platform::scene::Image>()) image->fillAmount = m_Progress;
  }
}

// The balance is read again at each step, so a purchase or a priced choice shows at the next step
// even while the diamond box is up.
void GameMenuForm::UpdateCurrentChat(const ChatDataPtr& chatData) {
  QV_HOOK(this, chatData);
  RefreshGems();
#if QUORVEL_DEBUG_TOOLS
  if (readTest != nullptr && debugMode && chatData != nullptr && chatData->chat != nullptr)
    readTest->UpdateChat(chatData->chat->Id());
#endif
}

void GameMenuForm::RefreshGems() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  if (ILabelWidget* label = gemsCountText) {
    label->SetText(std::to_string(player != nullptr ? player->BagInfoData().Diamond() : 0));
  }
}

// The flag is set before the early return, so OnUpdate keeps the balance fresh even when there is
// no tween to move the box. OutBack carries the box a little past its lower place and lets it
// settle back.
void GameMenuForm::ShowGems() {
  QV_HOOK(this);
  m_IsOpenGems = true;
  RefreshGems();
  if (gemsTweener) gemsTweener->kill();
  gemsTweener.reset();
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (gemsRectTransform == nullptr || tweens == nullptr) return;
  auto drop = platform::tween::anchorPosYTo(*tweens, *gemsRectTransform, kGemsDownY, 0.5);
  drop->setEase(platform::tween::Ease::OutBack);
  gemsTweener = drop;
}

// The balance stops following the bag as soon as the rise starts. InBack dips the box slightly
// further down before it goes up, the mirror image of the drop.
void GameMenuForm::CloseGems() {
  QV_HOOK(this);
  m_IsOpenGems = false;
  if (gemsTweener) gemsTweener->kill();
  gemsTweener.reset();
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (gemsRectTransform == nullptr || tweens == nullptr) return;
  auto rise = platform::tween::anchorPosYTo(*tweens, *gemsRectTransform, 0.0F, 0.5);
  rise->setEase(platform::tween::Ease::InBack);
  gemsTweener = rise;
}

void GameMenuForm::ChapterEnd() {
  QV_HOOK(this);
  // Set until the next OnOpen. It makes OnUpdate and OnPointerReleased return early, so neither a
  // release near the top nor the read hint in OnUpdate brings the buttons back after the chapter.
  m_ChapterEnd = true;
  SetClickMidEnable(false);
  HideButtons();
}

// Moves the title, the buttons and the strip together, to their shown places if out is true and
// off the screen otherwise. The tweens start from wherever the pieces stand, so a slide cut short
// by a new one goes on without a jump. Pieces missing from the layout are left out.
void GameMenuForm::MoveButtons(bool out) {
  QV_HOOK(this, out);
  if (moveSequence) moveSequence->kill();
  moveSequence.reset();
  platform::scene::SceneObject* title = titleRectTransform;
  platform::scene::SceneObject* home = homeRectTransform;
  platform::scene::SceneObject* setting = settingRectTransform;
  platform::scene::SceneObject* message = messageRectTransform;
  platform::scene::SceneObject* autoRead = object().find("TopBar/AutoReadButton");
  // The switch returns to the place measured in OnInit, not to kButtonShownX, because its layout
  // position need not be 0.
  const float autoReadX = out ? m_AutoReadX : kHomeAwayX;
  // The strip is moved only while it is active; in other chats OnEnterChatTypeEvent places it
  // directly.
  platform::scene::SceneObject* strip = IsMaskBgActive() ? mMaskBgRectTransform : nullptr;
  const float stripY = out ? 0.0F : kMaskBgAwayY;
  const float messageX = out ? kButtonShownX : kSettingAwayX;
  const float titleY = out ? kTitleShownY : kTitleAwayY;
  const float homeX = out ? kButtonShownX : kHomeAwayX;
  const float settingX = out ? kButtonShownX : kSettingAwayX;
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  // Only the way in has something to finish: isShowButtons stays true while the buttons slide away
  // and turns false at the end. On the way out ShowButtons has already set it.
  auto finish = [this, out] {
    if (!out) {
      isShowButtons = false;
      isHidingButtons = false;
    }
  };
  // Without a tween manager the pieces jump to their targets and finish runs at once. If it did
  // not, isHidingButtons would stay set and HideButtons would refuse from then on.
  if (tweens == nullptr) {
    if (title != nullptr) title->rect().anchoredPosition.y = titleY;
    if (home != nullptr) home->rect().anchoredPosition.x = homeX;
    if (setting != nullptr) setting->rect().anchoredPosition.x = settingX;
    if (message != nullptr) message->rect().anchoredPosition.x = messageX;
    if (autoRead != nullptr) autoRead->rect().anchoredPosition.x = autoReadX;
    if (strip != nullptr) strip->rect().anchoredPosition.y = stripY;
    finish();
    return;
  }
  moveSequence = tweens->sequence();
  bool first = true;
  // The first tween is appended and the others join it, so all of them run at the same time. The
  // flag is needed because any piece may be missing, and whichever comes first has to open the
  // sequence.
  auto add = [&](const platform::tween::TweenPtr& tween) {
    if (first) moveSequence->append(tween);
    else moveSequence->join(tween);
    first = false;
  };
  if (title != nullptr) add(platform::tween::anchorPosYTo(*tweens, *title, titleY, showDuration));
  if (home != nullptr) add(platform::tween::anchorPosXTo(*tweens, *home, homeX, showDuration));
  if (strip != nullptr) add(platform::tween::anchorPosYTo(*tweens, *strip, stripY, showDuration));
  if (setting != nullptr) add(platform::tween::anchorPosXTo(*tweens, *setting, settingX, showDuration));
  if (message != nullptr) add(platform::tween::anchorPosXTo(*tweens, *message, messageX, showDuration));
  if (autoRead != nullptr) add(platform::tween::anchorPosXTo(*tweens, *autoRead, autoReadX, showDuration));
  platform::tween::bindToObject(object(), moveSequence);
  moveSequence->onComplete(finish);
}

void GameMenuForm::ShowButtons() {
  QV_HOOK(this);
  // Out, or still sliding away: a tap brings them back only once they are in.
  if (isShowButtons) return;
  // The timer restarts only when the buttons actually come out; calls while they are already out
  // return above and do not prolong their stay.
  showTime = 0.0F;
  isShowButtons = true;
  MoveButtons(true);
}

void GameMenuForm::HideButtons() {
  QV_HOOK(this);
  // The second test keeps a slide already under way from being started over, for instance when
  // ChapterEnd comes while the buttons are leaving.
  if (!isShowButtons || isHidingButtons) return;
  isHidingButtons = true;
  MoveButtons(false);
}

void GameMenuForm::OnPointerReleased(platform::scene::Vec2 screenPoint) {
  QV_HOOK(this, screenPoint);
  if (m_ChapterEnd) return;
  platform::scene::SceneObject* top = topMenuRectTransform;
  if (top == nullptr) return;
  // Within the band from the bar's top edge down to 144 units below it.
  const platform::scene::Rect bar = top->rect().worldRect();
  // Turns the band's depth from layout units into the units of the pointer position. A bar 100
  // units high that covers 200 on screen gives a scale of 2, so 144 units become 288. A bar
  // without height counts as scale 1, and the lower limit of 1 avoids a division by zero.
  const float scale = bar.height > 0.0F ? bar.height / std::max(1.0F, top->rect().rect().height) : 1.0F;
  if (screenPoint.y > bar.yMax() - clickScreenOffset * scale) ShowButtons();
}

// Shows the pop-up only for an option with a real price. An event without an option, or an option
// with an empty price, returns at once.
void GameMenuForm::OnChoiceSelect(const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& chosen = static_cast<const ChooseSelectEventArgs&>(e);
  if (chosen.SelectData == nullptr || chosen.SelectData->PriceNum.empty()) return;
  int price = 0;
  const std::string& text = chosen.SelectData->PriceNum;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), price);
  // The whole text has to be a positive number that fits an int: "30" passes, while "30x" leaves
  // characters over, "abc" and a number too large give an error code, and "0" and "-5" fall to the
  // last test.
  if (ec != std::errc() || end != text.data() + text.size() || price <= 0) return;
  ShowIntimacy(price);
}

void GameMenuForm::ShowIntimacy(int num) {
  QV_HOOK(this, num);
  if (mIntimacyRect == nullptr) return;
  // A second priced choice while the pop-up is still up starts it over with the new number instead
  // of letting two sequences move the same object.
  if (m_IntimacySequence) m_IntimacySequence->kill();
  m_IntimacySequence.reset();
  const std::array<FormatArg, 1> args{FormatArg(num)};
  if (mIntimacyNumText != nullptr) mIntimacyNumText->SetText(CompositeFormat::Format("+{0}", args).value_or(std::string()));
  mIntimacyRect->rect().anchoredPosition = {0.0F, 0.0F};
  if (mIntimacyCanvasGroup == nullptr) mIntimacyCanvasGroup = &mIntimacyRect->getOrAddComponent<platform::scene::CanvasGroup>();
  platform::scene::CanvasGroup& group = *mIntimacyCanvasGroup;
  group.alpha = 0.0F;
  mIntimacyRect->setActive(true);
  // The last sibling is drawn over the others, so the number is not hidden by another piece of the
  // overlay.
  mIntimacyRect->setAsLastSibling();
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (tweens == nullptr) return;
  platform::scene::SceneObject* popup = mIntimacyRect;
  m_IntimacySequence = tweens->sequence();
  auto rise = platform::tween::anchorPosYTo(*tweens, *popup, 180.0F, 0.5);
  rise->setEase(platform::tween::Ease::OutSine);
  // The fade-in and the rise to 180 share the first 0.5 seconds, then the number stands for 1.5
  // and fades out in 0.5, so the pop-up takes 2.5 seconds in all.
  m_IntimacySequence->append(platform::tween::alphaTo(*tweens, group, 1.0F, 0.5));
  m_IntimacySequence->join(rise);
  m_IntimacySequence->appendInterval(1.5);
  m_IntimacySequence->append(platform::tween::alphaTo(*tweens, group, 0.0F, 0.5));
  // Captures the pop-up instead of the form, and the sequence is bound to that same object just
  // below, so the callback depends on nothing else.
  m_IntimacySequence->appendCallback([popup] { popup->setActive(false); });
  platform::tween::bindToObject(*popup, m_IntimacySequence);
}

void GameMenuForm::OnMidClick() {
  QV_HOOK(this);
  ReadHintForm* hint = dynamic_cast<ReadHintForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::ReadHintForm));
  // The hint hears of the tap before the test below, so it also learns of taps that are not passed
  // on to the story because the hint is showing.
  if (hint != nullptr) hint->NoteTap();
  if (ReadHintForm::IsShowReadHint) return;
  if (clickMidEnable && ClickMidAction) ClickMidAction();
}

void GameMenuForm::OnHomeClick() {
  QV_HOOK(this);
  const BookDataComponent* book = GameEntry::BookData();
  // The ids are read before the action runs, since going home may change or drop the current book,
  // and the statistics should name the one being left. Without a book both are -1.
  const int bookId = book != nullptr ? book->CurrentStoryId() : -1;
  const int chapterId = book != nullptr ? book->CurrentChapterId() : -1;
  if (ClickHomeAction) {
    // Called through a copy: the action may close this form, and OnClose empties ClickHomeAction,
    // which would destroy the function while it is running.
    const std::function<void()> home = ClickHomeAction;
    home();
  }
  StatisticsSDKManager::Instance()->ClickBtnStatistics("readBox", "back", {}, -1, bookId, chapterId);
}

void GameMenuForm::OnSettingClick() {
  QV_HOOK(this);
  // The action travels as untyped user data, so the setting form has to read it back as the exact
  // type std::function<void(bool)>.
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::GameSceneSettingForm, platform::UserData(OnOpenAction));
  StatisticsSDKManager::Instance()->ClickBtnStatistics("readBox", "readSetting");
}

void GameMenuForm::OnAddGemsClick() {
  QV_HOOK(this);
  StoreForm::OpenForm(StoreFormParams(StoreType::Diamond, "readBox"));
  StatisticsSDKManager::Instance()->ClickBtnStatistics("readBox", "diamond");
}

void GameMenuForm::OnMessageClick() { QV_HOOK(this); }

void GameMenuForm::AutoReadGodModel() {
  QV_HOOK(this);
  // The namespace is needed here: inside this class the bare name means this method, not the class
  // of the same name. The state lives in the shared instance and not in the overlay, so OnOpen
  // refreshes the icon to match it.
  Quorvel::AutoReadGodModel& god = Quorvel::AutoReadGodModel::Instance();
  god.SetIsAutoReadGodModel(!god.IsAutoReadGodModel());
  RefreshAutoReadIcon();
}

void GameMenuForm::RefreshAutoReadIcon() {
  QV_HOOK(this);
  if (IImageWidget* icon = FormWidgets::FindImage(object(), "TopBar/AutoReadButton/Icon")) {
    icon->SetSprite(Quorvel::AutoReadGodModel::Instance().IsAutoReadGodModel()
                        ? "Assets/GameMain/Sprites/Reading/ChapterEnd/auto_read_on.png"
                        : "Assets/GameMain/Sprites/Reading/ChapterEnd/auto_read.png");
  }
}

bool GameMenuForm::IsMaskBgActive() const {
  QV_HOOK(this);
  return mMaskBgRectTransform != nullptr && mMaskBgRectTransform->activeSelf();
}

void GameMenuForm::OnEnterChatTypeEvent(const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  CurrentChatType = static_cast<const OnEnterChatTypeEventArgs&>(e).ChatType;
  if (mMaskBgRectTransform == nullptr) return;
  const bool textChat = CurrentChatType == ChatType::TextChatDialogue;
  mMaskBgRectTransform->setActive(textChat);
  // Placed without a tween, because the strip appears or goes together with the chat type. It
  // stands under the bar only if the buttons are out; otherwise it waits above, where the next
  // MoveButtons picks it up.
  mMaskBgRectTransform->rect().anchoredPosition.y = isShowButtons && textChat ? 0.0F : kMaskBgAwayY;
}

void GameMenuForm::OnSendDanmaku(const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  InsertDanmaku(DanmakuData{static_cast<const SendDanmakuEventArgs&>(e).Danmaku});
}

void GameMenuForm::SetDanmaku(const std::vector<DanmakuData>& list) {
  QV_HOOK(this, list);
  if (danmakuManager != nullptr) danmakuManager->SetData(list);
}

void GameMenuForm::InsertDanmaku(const DanmakuData& data) {
  QV_HOOK(this, data);
  if (danmakuManager != nullptr) danmakuManager->SetPlayerData(data);
}

void GameMenuForm::SetDanmakuAble(bool enable) {
  QV_HOOK(this, enable);
  if (messageRectTransform != nullptr) messageRectTransform->setActive(enable);
  if (danmakuManager == nullptr) return;
  if (enable) danmakuManager->PauseDanmaku();
  else danmakuManager->ResumeDanmaku();
}

void GameMenuForm::ClearDanmaku() {
  QV_HOOK(this);
  if (danmakuManager != nullptr) danmakuManager->ClearDanmaku();
}

// Tells listeners whether the effects on choice items may play. Pausing or covering the overlay
// sends false, resuming or revealing it sends true.
void GameMenuForm::FireEffectActive(bool enable) {
  QV_HOOK(this, enable);
  if (platform::EventComponent* events = GameEntry::Event()) events->Fire(this, ChooseItemEffectActiveEventArgs::Create(enable));
}

void GameMenuForm::OnPause() {
  QV_HOOK(this);
  FireEffectActive(false);
  GuiForm::OnPause();
}

void GameMenuForm::OnResume() {
  QV_HOOK(this);
  FireEffectActive(true);
  GuiForm::OnResume();
}

void GameMenuForm::OnCover() {
  QV_HOOK(this);
  FireEffectActive(false);
  GuiForm::OnCover();
}

void GameMenuForm::OnReveal() {
  QV_HOOK(this);
  FireEffectActive(true);
  GuiForm::OnReveal();
}

void GameMenuForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
  QV_HOOK(this, uiGroupDepth, depthInUIGroup);
  // The overlay's own choice effects draw just above it.
  const auto* canvas = object().getComponent<platform::scene::Canvas>();
  const int order = canvas != nullptr ? canvas->sortingOrder : 0;
  for (ChoosePs& ps : choosePs) {
    // With the overlay's canvas at order 200 the effects get 250. Without a canvas the base is 0.
    if (ps.SpriteSortingGroup != nullptr) ps.SpriteSortingGroup->sortingOrder = order + 50;
  }
  GuiForm::OnDepthChanged(uiGroupDepth, depthInUIGroup);
}

// Gives null for a kind the layout has no effect for, which SetPs accepts, so callers need not
// test the result. The pointer leads into choosePs and holds only until OnInit fills the list
// again.
const ChoosePs* GameMenuForm::PsOf(int cType) const {
  QV_HOOK(this, cType);
  for (const ChoosePs& ps : choosePs) {
    if (static_cast<int>(ps.StyleType) == cType) return &ps;
  }
  return nullptr;
}

void GameMenuForm::SetPs(const ChoosePs* currentShowPs, bool enable) {
  QV_HOOK(this, currentShowPs, enable);
  if (currentShowPs == nullptr || currentShowPs->ParticleSystem == nullptr) return;
  // The mask was looked up on the effect object itself in OnInit, so this switches the whole
  // effect on or off. It has to come before Play, so that the particles start on an active object.
  if (currentShowPs->SpriteMask != nullptr) currentShowPs->SpriteMask->object().setActive(enable);
  if (enable) ParticleEffect::Play(currentShowPs->ParticleSystem);
  else ParticleEffect::Stop(currentShowPs->ParticleSystem);
}

// Remembers only the latest kind, so HidePs has to be called before another kind is shown; the
// earlier effect would otherwise stay on. A kind without an effect shows nothing but is remembered
// as well.
void GameMenuForm::ShowPs(int cType) {
  QV_HOOK(this, cType);
  SetPs(PsOf(cType), true);
  styleType = cType;
}

void GameMenuForm::HidePs() {
  QV_HOOK(this);
  // With None there is nothing to stop, so OnClose may call this whether or not an effect is
  // showing.
  if (styleType == static_cast<int>(ChooseStyleType::None)) return;
  SetPs(PsOf(styleType), false);
  styleType = static_cast<int>(ChooseStyleType::None);
}

// Takes the same path as the home button, with its action and its statistics.
bool GameMenuForm::OnReturn() {
  QV_HOOK(this);
  OnHomeClick();
  return true;
}

void GameMenuForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  // The A key of a keyboard shows the "+N" pop-up, for looking at it without a priced choice.
  if (const platform::input::EventSystem* input = platform::input::EventSystem::of(object());
      input != nullptr && input->letterKeyPressed('a'))
    ShowIntimacy(17);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // The diamond box slides down while a step with priced choices shows, and the balance follows
  // the bag.
  if (m_IsOpenGems) RefreshGems();
  // The title and buttons go after a while out; the idle hint brings them back and holds them.
  if (m_ChapterEnd) return;
  // A release of the pointer near the top brings the buttons back.
  if (const platform::input::EventSystem* input = platform::input::EventSystem::of(object());
      input != nullptr && input->pointerReleasedThisFrame())
    OnPointerReleased(input->lastPointerPosition());
  // Returning here leaves showTime as it is: if the buttons had been out for 1 second when the
  // hint opened, the count goes on from 1 after it closes, however long the hint stood.
  if (isReadHintOpen) {
    ShowButtons();
    return;
  }
  if (!isShowButtons || isHidingButtons) return;
  // Counts only while the buttons are out and not leaving. Once the sum passes MaxShowTime,
  // HideButtons sets isHidingButtons, and the test above then ends this method early until the
  // slide is done and the buttons are called out again.
  showTime += static_cast<float>(elapseSeconds);
  if (showTime > MaxShowTime) HideButtons();
}

}  // namespace Quorvel
