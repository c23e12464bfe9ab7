/*
 * Drives one dialogue panel of a story step through its life: take the step's data, open, type the
 * text, show choices if the step has them, report the end, close. OnInit must come before
 * ShowChat; each stage starts the next through a callback. OnInit and OnClose replace a shared
 * token that the callbacks hold weakly, so work begun for an earlier step finds it expired and
 * does nothing. Derived panels change the opening, closing and ending and reuse the base flow. A
 * separate component loops the bubbles of the thought cloud.
 */
#include "reading/NormalChatShowBase.h"

#include "reading/ChooseListManager.h"
#include "reading/RoleAppearanceManager.h"
#include "shell/ConfigDataRows.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "story/StoryRows.h"
#include "ui/FormWidgets.h"

#include "platform/framework/DataTable.h"
#include "platform/framework/UI.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/text/RichText.h"
#include "platform/tween/SceneTweens.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Quorvel {

namespace {

// The thought cloud: each bubble grows in 0.3 s, 0.2 s after the one before, then all hold 2 s.
constexpr float kBubbleGrow = 0.3F;
constexpr float kBubbleGap = 0.2F;
constexpr float kBubbleHold = 2.0F;
// Panels shorter than this are on a short screen and scale their boxes with it.
constexpr float kShortPanel = 1300.0F;
// The designed height of a character panel's text area, before the portrait's scale.
constexpr float kTextAreaHeight = 702.0F;
// The normal mood background of a character line.
constexpr int kNormalMood = 2;

bool IsThought(const DRChat& row) { return row.Think == "1"; }

// May be null. Panels then open and close at once, and the thought bubbles stay hidden.
platform::tween::TweenManager* Tweens() { return platform::tween::TweenManager::shared(); }

// Divisor for the box scale on short panels, with 1624 standing in when there is no UI component.
// A panel 1218 high then gets 1218 / 1624 = 0.75.
float ReferenceHeight() {
  const platform::UIComponent* ui = GameEntry::UI();
  return ui != nullptr ? ui->referenceResolution().y : 1624.0F;
}

// Takes the handle by reference and clears it, so a second call on the same handle does nothing.
void Kill(std::shared_ptr<platform::tween::Sequence>& sequence) {
  if (sequence) sequence->kill();
  sequence.reset();
}

void Kill(platform::tween::TweenPtr& tween) {
  if (tween) tween->kill();
  tween.reset();
}

template <class T>
T* FirstIn(platform::scene::SceneObject& root) {
  const std::vector<T*> found = root.getComponentsInChildren<T>(true);
  return found.empty() ? nullptr : found.front();
}

}  // namespace

// ---- MindBubbleAnimation ----

std::vector<platform::scene::SceneObject*> MindBubbleAnimation::Bubbles() {
  QV_HOOK(this);
  std::vector<platform::scene::SceneObject*> bubbles;
  // Only direct children that carry an Image count as bubbles, in child order, which is also the
  // order they appear in.
  for (std::size_t i = 0; i < object().childCount(); ++i) {
    if (object().child(i).getComponent<platform::scene::Image>() != nullptr) bubbles.push_back(&object().child(i));
  }
  // Without such children the object itself is the single bubble, so the list is never empty.
  if (bubbles.empty()) bubbles.push_back(&object());
  return bubbles;
}

// Scale 0 and alpha 0 are the state the growing starts from and also the hidden state between
// plays.
void MindBubbleAnimation::Reset() {
  QV_HOOK(this);
  for (platform::scene::SceneObject* bubble : Bubbles()) {
    bubble->rect().localScale = {0.0F, 0.0F, 1.0F};
    if (auto* image = bubble->getComponent<platform::scene::Image>()) image->color.a = 0.0F;
  }
}

void MindBubbleAnimation::BuildSequence() {
  QV_HOOK(this);
  // Built once and then reused. If the tween manager was missing, the handle is still empty and
  // the next call tries again.
  if (bubbleSequence) return;
  platform::tween::TweenManager* tweens = Tweens();
  Reset();
  if (tweens == nullptr) return;
  // Bubble i grows and fades in from i x 0.2 s, the cloud holds 2 s, and it all starts again;
  // kept paused between plays.
  bubbleSequence = tweens->sequence();
  const std::vector<platform::scene::SceneObject*> bubbles = Bubbles();
  for (std::size_t i = 0; i < bubbles.size(); ++i) {
    const double at = static_cast<double>(kBubbleGap) * static_cast<double>(i);
    bubbleSequence->insert(at, platform::tween::scaleTo(*tweens, *bubbles[i], 1.0F, kBubbleGrow));
    if (auto* image = bubbles[i]->getComponent<platform::scene::Image>())
      bubbleSequence->insert(at, platform::tween::alphaTo(*tweens, *image, 1.0F, kBubbleGrow));
  }
  // With three bubbles the starts are 0, 0.2 and 0.4 s, the last is full at 0.7 s, and the hold
  // runs until 2.7 s, when the loop restarts.
  bubbleSequence->appendInterval(kBubbleHold);
  bubbleSequence->setLoops(-1, platform::tween::LoopType::Restart);
  bubbleSequence->setAutoKill(false);
  // start() also builds the sequence, so it has to wait here until StartAnimation restarts it.
  // When start() comes after StartAnimation, BuildSequence returns early and the running cloud is
  // not paused.
  bubbleSequence->pause();
  platform::tween::bindToObject(object(), bubbleSequence);
}

void MindBubbleAnimation::start() {
  QV_HOOK(this);
  BuildSequence();
}

void MindBubbleAnimation::onDestroy() {
  QV_HOOK(this);
  if (bubbleSequence) bubbleSequence->kill();
  bubbleSequence.reset();
}

void MindBubbleAnimation::StartAnimation() {
  QV_HOOK(this);
  BuildSequence();
  m_Playing = true;
  // Restarting rather than resuming makes each thought begin with the first bubble.
  if (bubbleSequence) bubbleSequence->restart();
}

void MindBubbleAnimation::StopAnimation() {
  QV_HOOK(this);
  m_Playing = false;
  // Pause before Reset: a sequence still running would write scale and alpha again and bring the
  // bubbles back.
  if (bubbleSequence) bubbleSequence->pause();
  Reset();
}

// ---- NormalChatShowBase ----

void NormalChatShowBase::RegisterTypes() {
  QV_HOOK();
  // Registers a factory under the type's name that adds the component and then fills it from the
  // design's properties. The lambdas below return the common base, so one ReadDesign call serves
  // all four panel types.
  const auto kind = [](const char* name, auto add) {
    platform::scene::ComponentFactory::registerType(
        name, [add](platform::scene::SceneObject& object, const nlohmann::json& properties) {
          ChatContentTextBase& panel = add(object);
          return ChatContentTextBase::ReadDesign(panel, properties);
        });
  };
  kind(NormalChatAside::TypeName, [](platform::scene::SceneObject& o) -> ChatContentTextBase& { return o.addComponent<NormalChatAside>(); });
  kind(HintNormalChat::TypeName, [](platform::scene::SceneObject& o) -> ChatContentTextBase& { return o.addComponent<HintNormalChat>(); });
  kind(NormalChatCostar::TypeName, [](platform::scene::SceneObject& o) -> ChatContentTextBase& { return o.addComponent<NormalChatCostar>(); });
  kind(NormalChatProtagonist::TypeName,
       [](platform::scene::SceneObject& o) -> ChatContentTextBase& { return o.addComponent<NormalChatProtagonist>(); });
}

// The component may sit on a child named "Box". The parent is then the panel that is moved, faded
// and hidden, while object() stays the box that is scaled on its own.
platform::scene::SceneObject& NormalChatShowBase::Root() {
  QV_HOOK(this);
  return object().name() == "Box" && object().parent() != nullptr ? *object().parent() : object();
}

const platform::scene::SceneObject& NormalChatShowBase::Root() const {
  QV_HOOK(this);
  return object().name() == "Box" && object().parent() != nullptr ? *object().parent() : object();
}

// False without book data. In test mode the aside opens with duration 0, a line's mood and face
// apply without waiting, and speaker panels close without sliding.
bool NormalChatShowBase::TestChat() {
  QV_HOOK();
  const BookDataComponent* book = GameEntry::BookData();
  return book != nullptr && book->TestChat;
}

// True guarantees a tween manager and a canvas group, which the opening and closing animations use
// without checking again. BindPanel must have run before, or this is false.
bool NormalChatShowBase::Animated() const {
  QV_HOOK(this);
  return m_Animated && Tweens() != nullptr && m_CanvasGroup != nullptr;
}

void NormalChatShowBase::BindPanel() {
  QV_HOOK(this);
  // Every public step that needs the canvas group calls this first, so the first call may be any
  // of them; later calls cost nothing.
  if (m_PanelBound) return;
  m_PanelBound = true;
  m_CanvasGroup = &Root().getOrAddComponent<platform::scene::CanvasGroup>();
}

void NormalChatShowBase::StopAnimation() {
  QV_HOOK(this);
  // For speaker panels openSequence is the same sequence as showSequence, so this stops their
  // slide too.
  Kill(openSequence);
}

void NormalChatShowBase::onDestroy() {
  QV_HOOK(this);
  StopAnimation();
  ChatContentTextBase::onDestroy();
}

void NormalChatShowBase::ResetPlace() {
  QV_HOOK(this);
  BindPanel();
  // The opening is stopped first, or it would go on moving and fading the panel after its position
  // and alpha are set here.
  StopAnimation();
  Root().rect().anchoredPosition = {0.0F, 0.0F};
  if (m_CanvasGroup != nullptr) m_CanvasGroup->alpha = 1.0F;
  Root().setActive(false);
}

// Only stores the step and prepares the label; nothing is shown until ShowChat. Null data is
// accepted and leaves an empty text and role 0. The last flag matters only to derived panels.
void NormalChatShowBase::OnInit(const ChatDataPtr& chatData, std::function<void()> openEnd, std::function<void()> aniEnd, bool) {
  QV_HOOK(this, chatData, openEnd, aniEnd);
  BindPanel();
  m_ChatData = chatData;
  openEndAction = std::move(openEnd);
  animationEndAction = std::move(aniEnd);
  // Work of the step before (its typing callback, its face timers) no longer applies.
  m_Token = std::make_shared<int>(0);
  const DRChat* row = chatData != nullptr ? chatData->chat.get() : nullptr;
  // The label is looked up by path; if that finds nothing, the panel's own object is tried.
  platform::scene::SceneObject* holder = FormWidgets::FindObject(object(), contentTxtPath);
  if (auto* label = (holder != nullptr ? holder : &object())->getComponent<platform::scene::Text>()) {
    // The label is reused from step to step, so the normal style is set explicitly too; otherwise
    // a line after a thought would stay italic.
    label->setFontStyle(row != nullptr && IsThought(*row) ? platform::text::FontStyle::Italic : platform::text::FontStyle::Normal);
  }
  chatText = row != nullptr ? row->Text : std::string();
  roleId = row != nullptr ? row->RoleId : 0;
  // Until the form shows the step, the panel shows its speaker but no text yet.
  if (!isOpenEnd) CloseSizeAni({});
}

void NormalChatShowBase::ShowChat() {
  QV_HOOK(this);
  BindPanel();
  Root().setActive(true);
  // A panel that is still open, such as for a second line by the same speaker, skips the opening
  // animation but still reports the open end before it types.
  if (isOpenEnd) {
    if (openEndAction) openEndAction();
    OnShowChat();
    return;
  }
  OnOpen();
}

void NormalChatShowBase::OnOpen() {
  QV_HOOK(this);
  isOpening = true;
  isOpenEnd = false;
  StopAnimation();
  // The callback holds the token weakly. When OnInit or OnClose has replaced it, or the panel is
  // destroyed, it has expired and the callback returns before it touches the panel.
  std::weak_ptr<int> token = m_Token;
  OnOpenAni([this, token] {
    if (!token.expired()) OnOpenEnd();
  });
}

// The opening without animation: the panel is in place at full alpha, and complete runs before
// this returns, so OnOpenEnd has already happened when OnOpen ends.
void NormalChatShowBase::OnOpenAni(std::function<void()> complete) {
  QV_HOOK(this, complete);
  Root().rect().anchoredPosition = {0.0F, 0.0F};
  if (m_CanvasGroup != nullptr) m_CanvasGroup->alpha = 1.0F;
  if (complete) complete();
}

void NormalChatShowBase::OnOpenEnd() {
  QV_HOOK(this);
  isOpening = false;
  // Set before openEndAction runs, so code called from it already sees the panel as open.
  isOpenEnd = true;
  if (openEndAction) openEndAction();
  OnShowChat();
}

void NormalChatShowBase::OnShowChat() {
  QV_HOOK(this);
  // openEndAction runs just before this and may close the panel, which drops the data; then there
  // is nothing to type.
  if (m_ChatData == nullptr) return;
  std::weak_ptr<int> token = m_Token;
  OnShowChatAni([this, token] {
    if (!token.expired()) OnShowChatEnd();
  });
}

void NormalChatShowBase::OnShowChatAni(std::function<void()> complete) {
  QV_HOOK(this, complete);
  InitTxt(chatText, std::move(complete));
}

// The last stage, which tells the owner the step is done. Panels with a choice list override it to
// show the choices first.
void NormalChatShowBase::OnShowChatEnd() {
  QV_HOOK(this);
  if (animationEndAction) animationEndAction();
}

void NormalChatShowBase::ShowChoicesThenEnd(ChooseListManager* list) {
  QV_HOOK(this, list);
  // A missing choice list in the data and an empty one mean the same: the step ends with its text.
  const bool choices = m_ChatData != nullptr && m_ChatData->selects != nullptr && !m_ChatData->selects->empty();
  if (list != nullptr && choices) {
    // The text is done once the buttons are in.
    std::weak_ptr<int> token = m_Token;
    list->ShowSelects([this, token] {
      // The base version is named explicitly. A virtual call would enter the override, which calls
      // ShowChoicesThenEnd again and would show the choices without end.
      if (!token.expired()) NormalChatShowBase::OnShowChatEnd();
    });
    return;
  }
  // A list left open by an earlier step is closed before this step reports its end.
  if (list != nullptr && !list->IsClosed()) list->CheckClose();
  NormalChatShowBase::OnShowChatEnd();
}

void NormalChatShowBase::OnClose(std::function<void()> complete) {
  QV_HOOK(this, complete);
  BindPanel();
  isOpening = false;
  isOpenEnd = false;
  StopAnimation();
  // The new token has to be in place before OnCloseAni, because the speaker panels' slide-out
  // takes it to learn whether the panel was initialised again meanwhile.
  m_Token = std::make_shared<int>(0);
  // With the data gone, the next OnInit has no former speaker to compare with, so a speaker panel
  // draws its portrait anew.
  m_ChatData.reset();
  CloseSizeAni({});
  OnCloseAni(std::move(complete));
}

// The closing without animation: the panel is hidden and complete runs before this returns.
void NormalChatShowBase::OnCloseAni(std::function<void()> complete) {
  QV_HOOK(this, complete);
  Root().setActive(false);
  if (complete) complete();
}

// ---- NormalChatAside ----

void NormalChatAside::onDestroy() {
  QV_HOOK(this);
  Kill(rectTrTweener);
  Kill(canvasGroupTweener);
  NormalChatShowBase::onDestroy();
}

void NormalChatAside::OnInit(const ChatDataPtr& chatData, std::function<void()> openEnd, std::function<void()> aniEnd, bool reInit) {
  QV_HOOK(this, chatData, openEnd, aniEnd, reInit);
  NormalChatShowBase::OnInit(chatData, std::move(openEnd), std::move(aniEnd), reInit);
  mTextBgRectTrans = &object();
  const float height = Root().rect().rect().height;
  if (mTextBgRectTrans != nullptr && height > 0.0F && height < kShortPanel) {
    const float scale = height / ReferenceHeight();
    mTextBgRectTrans->rect().localScale = {scale, scale, 1.0F};
  }
}

void NormalChatAside::OnOpenAni(std::function<void()> complete) {
  QV_HOOK(this, complete);
  platform::tween::TweenManager* tweens = Tweens();
  // Past this check the tween manager and m_CanvasGroup are known to exist.
  if (!Animated()) {
    NormalChatShowBase::OnOpenAni(std::move(complete));
    return;
  }
  // A zero duration still goes through the sequence, so test mode reports its end by the same
  // onComplete as normal play.
  const double duration = TestChat() ? 0.0 : openChatAniDuration;
  Root().rect().anchoredPosition = {0.0F, 0.0F};
  m_CanvasGroup->alpha = 0.0F;
  object().rect().localScale = {0.8F, 0.8F, 1.0F};
  openSequence = tweens->sequence();
  rectTrTweener = platform::tween::scaleTo(*tweens, object(), 1.0F, duration);
  // OutBack runs slightly past the target size and settles back, which gives the box its pop.
  rectTrTweener->setEase(platform::tween::Ease::OutBack);
  canvasGroupTweener = platform::tween::alphaTo(*tweens, *m_CanvasGroup, 1.0F, duration);
  openSequence->append(rectTrTweener);
  // Joined, the fade runs alongside the scaling instead of after it.
  openSequence->join(canvasGroupTweener);
  platform::tween::bindToObject(Root(), openSequence);
  openSequence->onComplete(std::move(complete));
}

void NormalChatAside::OnShowChatEnd() {
  QV_HOOK(this);
  ShowChoicesThenEnd(m_ChooseListManager);
}

void NormalChatAside::OnClose(std::function<void()> complete) {
  QV_HOOK(this, complete);
  // The choices close first, while the panel is still shown and its step data still held.
  if (m_ChooseListManager != nullptr && !m_ChooseListManager->IsClosed()) m_ChooseListManager->CheckClose();
  NormalChatShowBase::OnClose(std::move(complete));
}

// ---- HintNormalChat ----

void HintNormalChat::onDestroy() {
  QV_HOOK(this);
  Kill(rectTrTweener);
  Kill(canvasGroupTweener);
  NormalChatShowBase::onDestroy();
}

void HintNormalChat::OnInit(const ChatDataPtr& chatData, std::function<void()> openEnd, std::function<void()> aniEnd, bool reInit) {
  QV_HOOK(this, chatData, openEnd, aniEnd, reInit);
  NormalChatShowBase::OnInit(chatData, std::move(openEnd), std::move(aniEnd), reInit);
  mTextBgRectTrans = &object();
  const float height = Root().rect().rect().height;
  // A height of 0, as before layout, is skipped, since it would scale the box to nothing. From
  // 1300 upwards the scale is left alone.
  if (height > 0.0F && height < kShortPanel) {
    const float scale = height / ReferenceHeight();
    mTextBgRectTrans->rect().localScale = {scale, scale, 1.0F};
  }
  // "text#title": the text is typed, the title stands on its own line.
  const std::string::size_type hash = chatText.find('#');
  // The first '#' splits: "Look around#Tip" gives the title "Tip" and the text "Look around".
  // Further '#' stay in the title; without one the title is empty. The title has to be copied
  // before the erase below cuts it off.
  m_Title = hash == std::string::npos ? std::string() : chatText.substr(hash + 1);
  if (hash != std::string::npos) chatText.erase(hash);
  if (mTitleText == nullptr) mTitleText = FormWidgets::FindLabel(Root(), "Title");
  // Set even when empty, so the title of an earlier hint does not remain.
  if (mTitleText != nullptr) mTitleText->SetText(m_Title);
}

void HintNormalChat::OnShowChatEnd() {
  QV_HOOK(this);
  ShowChoicesThenEnd(m_ChooseListManager);
}

void HintNormalChat::OnClose(std::function<void()> complete) {
  QV_HOOK(this, complete);
  if (m_ChooseListManager != nullptr && !m_ChooseListManager->IsClosed()) m_ChooseListManager->CheckClose();
  NormalChatShowBase::OnClose(std::move(complete));
}

// ---- NormalChatRoleShowBase ----

void NormalChatRoleShowBase::BindRole() {
  QV_HOOK(this);
  // Lookups and the splitting of the cloud happen once; OnInit and OnClose both call this, so
  // either may come first.
  if (m_RoleBound) return;
  m_RoleBound = true;
  platform::scene::SceneObject& root = Root();
  roleRectTransform = &root;
  roleNameText = FormWidgets::FindLabel(root, "Name/Label");
  roleAppearanceManager = FirstIn<RoleAppearanceManager>(root);
  // Our speech panels scale their box as a whole and draw the pointer only where they have one.
  m_TextRectTrans = root.find("TextArea", platform::scene::mayMiss);
  // Searched under the box, while the other parts are searched under the panel's root.
  chatTriangle = object().find("Pointer", platform::scene::mayMiss);
  mindBubble = root.find("Mind");
  if (mindBubble != nullptr) {
    // A cloud drawn as one picture becomes three bubbles, from small (by the speaker) to the cloud.
    if (mindBubble->childCount() == 0 && mindBubble->getComponent<platform::scene::Image>() != nullptr) {
      // The small bubbles trail away from the cloud's offset. With the cloud at a positive x,
      // toward is -1 and they sit at (-46, -44) and (-26, -22), with sizes 18 and 30; the third
      // keeps the cloud's width at the centre.
      const float toward = mindBubble->rect().anchoredPosition.x > 0.0F ? -1.0F : 1.0F;
      const float sizes[] = {18.0F, 30.0F, mindBubble->rect().sizeDelta.x};
      const platform::scene::Vec2 offsets[] = {{toward * 46.0F, -44.0F}, {toward * 26.0F, -22.0F}, {0.0F, 0.0F}};
      for (int i = 0; i < 3; ++i) {
        platform::scene::SceneObject& bubble = mindBubble->cloneInto(*mindBubble);
        bubble.rect().anchorMin = bubble.rect().anchorMax = {0.5F, 0.5F};
        bubble.rect().pivot = {0.5F, 0.5F};
        bubble.rect().sizeDelta = {sizes[i], sizes[i]};
        bubble.rect().anchoredPosition = offsets[i];
        bubble.setActive(true);
      }
      // The original picture turns transparent rather than inactive, because the bubbles are its
      // children. The animation never raises its alpha again, since it handles only the children
      // once they exist.
      if (auto* own = mindBubble->getComponent<platform::scene::Image>()) own->color.a = 0.0F;
    }
    mindBubbleAnimation = &mindBubble->getOrAddComponent<MindBubbleAnimation>();
  }
}

void NormalChatRoleShowBase::onDestroy() {
  QV_HOOK(this);
  // The derived tweens and timers go first, then the base stops the opening.
  Kill(showSequence);
  Kill(hideSequence);
  Kill(canvasGroupTweener);
  Kill(roleRectTrTweener);
  Kill(changeMoodBgTimer);
  Kill(changeFaceMoodTimer);
  NormalChatShowBase::onDestroy();
}

void NormalChatRoleShowBase::OnInit(const ChatDataPtr& chatData, std::function<void()> openEnd, std::function<void()> aniEnd,
                                    bool reInit) {
  QV_HOOK(this, chatData, openEnd, aniEnd, reInit);
  BindRole();
  // The character keeps its portrait while it goes on speaking.
  const ChatDataPtr held = m_ChatData;
  // Compared with the step held before the base OnInit overwrites m_ChatData. The portrait is kept
  // only if the caller asks for it and both steps have a role with the same id.
  m_KeepRole = reInit && held != nullptr && held->RoleData != nullptr && chatData != nullptr && chatData->RoleData != nullptr &&
               held->RoleData->Id() == chatData->RoleData->Id();
  // A kept portrait may still wear the face of the line before; after these two mood ids it is put
  // back to the role's own face.
  m_ResetFace = m_KeepRole && held->chat != nullptr && (held->chat->EmotionBgId == 13 || held->chat->EmotionBgId == 8);
  NormalChatShowBase::OnInit(chatData, std::move(openEnd), std::move(aniEnd), false);
  const RoleInfoPtr role = chatData != nullptr ? chatData->RoleData : nullptr;
  // Escaped so that markup characters in a name show as text. Without a role the label is emptied
  // and the name plate hidden.
  if (roleNameText != nullptr) roleNameText->SetText(role != nullptr ? platform::text::escapeMarkup(role->Name()) : std::string());
  if (platform::scene::SceneObject* plate = Root().find("Name")) plate->setActive(role != nullptr);
  if (m_TextRectTrans != nullptr && roleAppearanceManager != nullptr) {
    const platform::scene::Vec3 scale = roleAppearanceManager->object().rect().localScale;
    // On a short panel the whole text area takes the portrait's scale. Otherwise only its height
    // changes: a portrait scale of 0.5 gives 0.5 x 702 = 351.
    if (Root().rect().rect().height < kShortPanel) {
      m_TextRectTrans->rect().localScale = scale;
    } else {
      m_TextRectTrans->rect().sizeDelta.y = scale.y * kTextAreaHeight;
    }
  }
  // A new speaker gets a fresh portrait and the normal mood. A kept one is not drawn again, and
  // this line's own mood and face follow once typing starts.
  if (!m_KeepRole) {
    InitRoleInfo();
    SetNormalMoodBg();
  } else if (m_ResetFace) {
    ChangeToNomalFace();
  }
}

void NormalChatRoleShowBase::InitRoleInfo() {
  QV_HOOK(this);
  if (roleAppearanceManager == nullptr) return;
  if (m_ChatData == nullptr || m_ChatData->RoleData == nullptr) {
    // A line without a role hides the portrait, or the former speaker would stay visible beside
    // it.
    roleAppearanceManager->Hide();
    return;
  }
  // Drawn in the role's own face; the line's face follows a moment after the text starts.
  roleAppearanceManager->InitRole(m_ChatData->StoryId, m_ChatData->RoleData);
}

void NormalChatRoleShowBase::SetNormalMoodBg() {
  QV_HOOK(this);
  SetMoodSprite(kNormalMood);
}

void NormalChatRoleShowBase::ChangeToNomalFace() {
  QV_HOOK(this);
  if (roleAppearanceManager == nullptr || m_ChatData == nullptr || m_ChatData->RoleData == nullptr) return;
  // A role without a face entry passes an empty string.
  roleAppearanceManager->ChangeRoleData(AppearanceType::Face,
                                        m_ChatData->RoleData->GetAppearanceData(RoleInfo::Face).value_or(std::string()));
}

void NormalChatRoleShowBase::ChangeMoodBg() {
  QV_HOOK(this);
  if (m_ChatData == nullptr || m_ChatData->chat == nullptr) return;
  SetMoodSprite(m_ChatData->chat->EmotionBgId);
}

void NormalChatRoleShowBase::ChangeFaceMood() {
  QV_HOOK(this);
  if (roleAppearanceManager == nullptr || m_ChatData == nullptr || m_ChatData->chat == nullptr) return;
  // A line without an emotion keeps the face already shown.
  if (m_ChatData->chat->EmotionId.empty() || m_ChatData->RoleData == nullptr) return;
  roleAppearanceManager->ChangeRoleData(AppearanceType::Face, m_ChatData->chat->EmotionId);
}

// Sets both parts for every line, so a panel kept open can switch between speech and thought in
// either direction.
void NormalChatRoleShowBase::SetChatMind() {
  QV_HOOK(this);
  const bool thought = m_ChatData != nullptr && m_ChatData->chat != nullptr && IsThought(*m_ChatData->chat);
  // A thought has its cloud instead of the speech box's pointer.
  if (chatTriangle != nullptr) chatTriangle->setActive(!thought);
  if (mindBubble != nullptr) mindBubble->setActive(thought);
  if (mindBubbleAnimation != nullptr) {
    if (thought) mindBubbleAnimation->StartAnimation();
    else mindBubbleAnimation->StopAnimation();
  }
}

void NormalChatRoleShowBase::SetMoodSprite(int moodId) {
  QV_HOOK(this, moodId);
  // The mood row is looked up; this build draws no mood background.
  platform::DataTableComponent* tables = GameEntry::DataTable();
  const platform::DataTable<DRMood>* moods = tables != nullptr ? tables->getDataTable<DRMood>() : nullptr;
  // Holds the id only if the mood table has that row; a missing table or row gives 0.
  m_MoodId = moods != nullptr && moods->getDataRow(moodId) != nullptr ? moodId : 0;
}

void NormalChatRoleShowBase::OnShowChatAni(std::function<void()> complete) {
  QV_HOOK(this, complete);
  NormalChatShowBase::OnShowChatAni(std::move(complete));
  // A panel that stays open between lines never passes through OnClose, so timers of the line
  // before may still be waiting and would change the face too early.
  Kill(changeMoodBgTimer);
  Kill(changeFaceMoodTimer);
  std::weak_ptr<int> token = m_Token;
  platform::tween::TweenManager* tweens = Tweens();
  // Without timers, or in test mode, the mood and face change at once.
  if (tweens == nullptr || TestChat()) {
    ChangeMoodBg();
    ChangeFaceMood();
  } else {
    // One-shot timers of the line's mood background and face; dropped with the step.
    changeMoodBgTimer = tweens->sequence();
    changeMoodBgTimer->appendInterval(waitChangeFaceTime).appendCallback([this, token] {
      // The token is checked first: once it has expired, neither the data nor the panel may be
      // used.
      if (!token.expired() && m_ChatData != nullptr) ChangeMoodBg();
    });
    platform::tween::bindToObject(Root(), changeMoodBgTimer);
    changeFaceMoodTimer = tweens->sequence();
    changeFaceMoodTimer->appendInterval(waitChangeFaceTime).appendCallback([this, token] {
      if (!token.expired() && m_ChatData != nullptr) ChangeFaceMood();
    });
    platform::tween::bindToObject(Root(), changeFaceMoodTimer);
  }
  SetChatMind();
}

void NormalChatRoleShowBase::OnOpenAni(std::function<void()> complete) {
  QV_HOOK(this, complete);
  platform::tween::TweenManager* tweens = Tweens();
  if (!Animated() || roleRectTransform == nullptr) {
    NormalChatShowBase::OnOpenAni(std::move(complete));
    return;
  }
  // Slides in from where it went out, fading in; the fade keeps its length in the test mode.
  roleRectTransform->rect().anchoredPosition = closePosition;
  m_CanvasGroup->alpha = 0.0F;
  // A slide-out still running would pull the panel back and fade it against this opening.
  Kill(hideSequence);
  showSequence = tweens->sequence();
  roleRectTrTweener = platform::tween::anchorPosTo(*tweens, *roleRectTransform, {0.0F, 0.0F}, TestChat() ? 0.0 : openAniDuration);
  roleRectTrTweener->setEase(platform::tween::Ease::OutQuad);
  canvasGroupTweener = platform::tween::alphaTo(*tweens, *m_CanvasGroup, 1.0F, openFadeAniDuration);
  canvasGroupTweener->setEase(platform::tween::Ease::InQuart);
  showSequence->append(roleRectTrTweener);
  // The sequence ends with the longer of slide and fade, so typing waits for both. In test mode
  // the slide takes no time, but the fade is still waited for.
  showSequence->join(canvasGroupTweener);
  platform::tween::bindToObject(Root(), showSequence);
  showSequence->onComplete(std::move(complete));
  // Shared with the base, so its StopAnimation also ends this opening when the panel is reset,
  // opened again or closed.
  openSequence = showSequence;
}

void NormalChatRoleShowBase::OnCloseAni(std::function<void()> complete) {
  QV_HOOK(this, complete);
  platform::tween::TweenManager* tweens = Tweens();
  // Read before anything changes: a panel already hidden has nothing to slide out and takes the
  // immediate way.
  const bool shown = Root().activeSelf();
  Kill(showSequence);
  if (!shown || !Animated() || roleRectTransform == nullptr || TestChat()) {
    NormalChatShowBase::OnCloseAni(std::move(complete));
    return;
  }
  hideSequence = tweens->sequence();
  roleRectTrTweener = platform::tween::anchorPosTo(*tweens, *roleRectTransform, closePosition, closeAniDuration);
  canvasGroupTweener = platform::tween::alphaTo(*tweens, *m_CanvasGroup, 0.0F, closeAniDuration);
  hideSequence->append(roleRectTrTweener);
  hideSequence->join(canvasGroupTweener);
  platform::tween::bindToObject(Root(), hideSequence);
  // The panel hides when it is out, unless it was opened again meanwhile.
  std::weak_ptr<int> token = m_Token;
  platform::scene::SceneObject* root = &Root();
  // Only the hiding depends on the token: a new OnInit during the slide-out expires it, and the
  // panel stays active. complete runs either way, so a caller waiting for the close is not left
  // hanging.
  hideSequence->onComplete([token, root, complete] {
    if (!token.expired()) root->setActive(false);
    if (complete) complete();
  });
}

void NormalChatRoleShowBase::OnClose(std::function<void()> complete) {
  QV_HOOK(this, complete);
  BindRole();
  if (mindBubbleAnimation != nullptr) mindBubbleAnimation->StopAnimation();
  if (mindBubble != nullptr) mindBubble->setActive(false);
  // The timers stop before the base drops the step they would read.
  Kill(changeMoodBgTimer);
  Kill(changeFaceMoodTimer);
  NormalChatShowBase::OnClose(std::move(complete));
}

// ---- NormalChatCostar ----

void NormalChatCostar::OnInit(const ChatDataPtr& chatData, std::function<void()> openEnd, std::function<void()> aniEnd, bool reInit) {
  QV_HOOK(this, chatData, openEnd, aniEnd, reInit);
  NormalChatRoleShowBase::OnInit(chatData, std::move(openEnd), std::move(aniEnd), reInit);
  // The test books draw the co-star facing the other way.
  const BookDataComponent* book = GameEntry::BookData();
  // Comes after the base OnInit, which binds the portrait and draws it for a new speaker; before
  // that there may be no portrait to turn.
  if (roleAppearanceManager != nullptr && book != nullptr && book->IsTestChapterBook()) roleAppearanceManager->SetRoleFaceToward();
}

// ---- NormalChatProtagonist ----

void NormalChatProtagonist::OnShowChatEnd() {
  QV_HOOK(this);
  // The lead's panel holds the choices, so its step ends after they are in; a co-star's panel ends
  // with its text.
  ShowChoicesThenEnd(m_ChooseListManager);
}

void NormalChatProtagonist::OnClose(std::function<void()> complete) {
  QV_HOOK(this, complete);
  // Closed before the speaker panel starts its slide-out and the step data is dropped.
  if (m_ChooseListManager != nullptr && !m_ChooseListManager->IsClosed()) m_ChooseListManager->CheckClose();
  NormalChatRoleShowBase::OnClose(std::move(complete));
}

void NormalChatProtagonist::SetCurrentPsEnable(bool enable) {
  QV_HOOK(this, enable);
  // Passed on to the choice list; a panel without one ignores the call.
  if (m_ChooseListManager != nullptr) m_ChooseListManager->SetCurrentPsEnable(enable);
}

}  // namespace Quorvel
