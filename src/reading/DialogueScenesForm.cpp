#include "reading/DialogueScenesForm.h"

#include "reading/ChatContentTextBase.h"
#include "reading/RoleAppearanceManager.h"
#include "shell/GameEntry.h"
#include "story/BookDataComponent.h"
#include "story/ChatStrategy.h"
#include "story/ReadingEvents.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Image.h"
#include "platform/scene/Text.h"
#include "platform/text/RichText.h"
#include "platform/tween/SceneTweens.h"

#include <algorithm>

namespace Quorvel {

namespace {
template <class T>
T* FirstIn(platform::scene::SceneObject& root) {
  const std::vector<T*> found = root.getComponentsInChildren<T>(true);
  return found.empty() ? nullptr : found.front();
}

// Durations of the panels' animations (seconds).
constexpr double kAsideOpen = 0.3;
constexpr double kRoleOpen = 0.3;
constexpr double kRoleOpenFade = 0.3;
constexpr double kRoleClose = 0.2;
constexpr double kChangeFace = 0.2;
// A co-star slides out to the right, the protagonist to the left.
constexpr float kCloseOffset = 250.0F;
// The thought cloud: each bubble grows in 0.3 s, 0.2 s after the one before, then all hold 2 s.
constexpr float kBubbleGrow = 0.3F;
constexpr float kBubbleGap = 0.2F;
constexpr float kBubbleHold = 2.0F;

// A row the reader sees as a thought.
bool IsThought(const DRChat& row) { return row.Think == "1"; }

platform::tween::TweenManager* Tweens() { return platform::tween::TweenManager::shared(); }
}  // namespace

// ---- MindBubbleAnimation ----

std::vector<platform::scene::SceneObject*> MindBubbleAnimation::Bubbles() {
  QV_HOOK(this);
  std::vector<platform::scene::SceneObject*> bubbles;
  for (std::size_t i = 0; i < object().childCount(); ++i) {
    if (object().child(i).getComponent<platform::scene::Image>() != nullptr) bubbles.push_back(&object().child(i));
  }
  if (bubbles.empty()) bubbles.push_back(&object());
  return bubbles;
}

void MindBubbleAnimation::Apply() {
  QV_HOOK(this);
  const std::vector<platform::scene::SceneObject*> bubbles = Bubbles();
  for (std::size_t i = 0; i < bubbles.size(); ++i) {
    const float start = kBubbleGap * static_cast<float>(i);
    const float t = m_Playing ? std::clamp((m_Time - start) / kBubbleGrow, 0.0F, 1.0F) : 0.0F;
    bubbles[i]->rect().localScale = {t, t, 1.0F};
    if (auto* image = bubbles[i]->getComponent<platform::scene::Image>()) image->color.a = t;
  }
}

void MindBubbleAnimation::StartAnimation() {
  QV_HOOK(this);
  m_Playing = true;
  m_Time = 0.0F;
  Apply();
}

void MindBubbleAnimation::StopAnimation() {
  QV_HOOK(this);
  m_Playing = false;
  m_Time = 0.0F;
  Apply();
}

void MindBubbleAnimation::update(const platform::scene::UpdateTime& time) {
  QV_HOOK(this, time);
  if (!m_Playing) return;
  const std::size_t count = Bubbles().size();
  const float cycle = kBubbleGap * static_cast<float>(count > 0 ? count - 1 : 0) + kBubbleGrow + kBubbleHold;
  m_Time += time.delta;
  while (m_Time >= cycle) m_Time -= cycle;
  Apply();
}

void StoryStepForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<StoryStepForm>(TypeName);
}

void DialogueScenesForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<DialogueScenesForm>(TypeName);
}

void StoryStepForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  ChatFormBase::OnInit(userData);
  aside = object().find("Aside");
  costar = object().find("Costar");
  protagonist = object().find("Protagonist");
  m_ChooseList.Bind(object().find("Choices"));
  m_Panels.clear();
  const std::pair<platform::scene::SceneObject*, NormalChatShowType> kinds[] = {
      {aside, NormalChatShowType::Aside}, {costar, NormalChatShowType::Costar}, {protagonist, NormalChatShowType::Protagonist}};
  for (const auto& [panel, type] : kinds) {
    if (panel == nullptr) continue;
    panel->setActive(false);
    Panel state;
    state.object = panel;
    state.type = type;
    if (type == NormalChatShowType::Costar) state.closePosition = {kCloseOffset, 0.0F};
    if (type == NormalChatShowType::Protagonist) state.closePosition = {-kCloseOffset, 0.0F};
    panel->getOrAddComponent<platform::scene::CanvasGroup>();
    // The thought cloud: three bubbles from small (by the speaker) to the cloud itself.
    if (platform::scene::SceneObject* mind = panel->find("Mind"); mind != nullptr && type != NormalChatShowType::Aside) {
      if (mind->childCount() == 0 && mind->getComponent<platform::scene::Image>() != nullptr) {
        const float toward = mind->rect().anchoredPosition.x > 0.0F ? -1.0F : 1.0F;
        const float sizes[] = {18.0F, 30.0F, mind->rect().sizeDelta.x};
        const platform::scene::Vec2 offsets[] = {{toward * 46.0F, -44.0F}, {toward * 26.0F, -22.0F}, {0.0F, 0.0F}};
        for (int i = 0; i < 3; ++i) {
          platform::scene::SceneObject& bubble = mind->cloneInto(*mind);
          bubble.rect().anchorMin = bubble.rect().anchorMax = {0.5F, 0.5F};
          bubble.rect().pivot = {0.5F, 0.5F};
          bubble.rect().sizeDelta = {sizes[i], sizes[i]};
          bubble.rect().anchoredPosition = offsets[i];
          bubble.setActive(true);
        }
        if (auto* own = mind->getComponent<platform::scene::Image>()) own->color.a = 0.0F;
      }
      mind->getOrAddComponent<MindBubbleAnimation>();
    }
    m_Panels.push_back(state);
  }
  lastShow = nullptr;
  isInitData = false;
}

void StoryStepForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  m_StepToken = std::make_shared<int>(0);
  for (Panel& panel : m_Panels) {
    ClosePanel(panel, {});
    if (panel.anim) panel.anim->kill();
    panel.anim.reset();
    panel.object->rect().anchoredPosition = {0.0F, 0.0F};
    if (auto* group = panel.object->getComponent<platform::scene::CanvasGroup>()) group->alpha = 1.0F;
    panel.object->setActive(false);
  }
  lastShow = nullptr;
  needShow = false;
  isInitData = false;
  m_ChooseList.Close();
  ChatFormBase::OnClose(isShutdown, userData);
}

NormalChatShowType StoryStepForm::PanelOf(const DRChat&) const {
  QV_HOOK(this);
  return NormalChatShowType::Aside;
}

NormalChatShowType DialogueScenesForm::PanelOf(const DRChat& row) const {
  QV_HOOK(this, row);
  // An aside row, and an angle outside 0 to 2, are spoken as narration.
  if (row.TextType == static_cast<int>(ChatType::AsideScenes)) return NormalChatShowType::Aside;
  if (row.AngleId == 2) return NormalChatShowType::Protagonist;
  if (row.AngleId == 1) return NormalChatShowType::Costar;
  return NormalChatShowType::Aside;
}

platform::scene::SceneObject* StoryStepForm::PanelObject(NormalChatShowType type) const {
  QV_HOOK(this, type);
  switch (type) {
    case NormalChatShowType::Protagonist: return protagonist != nullptr ? protagonist : aside;
    case NormalChatShowType::Costar: return costar != nullptr ? costar : aside;
    default: return aside;
  }
}

StoryStepForm::Panel* StoryStepForm::PanelOf(platform::scene::SceneObject* panelObject) {
  QV_HOOK(this, panelObject);
  for (Panel& panel : m_Panels) {
    if (panel.object == panelObject) return &panel;
  }
  return nullptr;
}

void StoryStepForm::SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) {
  QV_HOOK(this, chatData, playSound);
  ChatFormBase::SetData(chatData, playSound);
  clickNextEnable = false;
  needShow = false;
  m_StepToken = std::make_shared<int>(0);
  if (chatData == nullptr || chatData->chat == nullptr) return;
  const DRChat& row = *chatData->chat;
  isSelectChat = chatData->selects != nullptr && !chatData->selects->empty();
  const NormalChatShowType nextType = PanelOf(row);
  Panel* next = PanelOf(PanelObject(nextType));
  Panel* current = PanelOf(lastShow);
  m_ShowType = nextType;
  isInitData = true;
  m_ChooseList.Close();
  if (isSelectChat) m_ChooseList.Init(*chatData->selects);
  if (next == nullptr) {
    lastShow = nullptr;
    return;
  }
  if (current != nullptr) {
    const bool samePanel = current == next;
    if (samePanel && (current->roleId == row.RoleId || next->type == NormalChatShowType::Aside)) {
      // The same speaker (or narration) goes on: the panel stays open.
      InitPanel(*next, chatData, true);
      return;
    }
    if (samePanel && next->type == NormalChatShowType::Costar) {
      // Another co-star: the panel slides out first, then comes back with the new speaker.
      isInitData = false;
      std::weak_ptr<int> step = m_StepToken;
      ClosePanel(*current, [this, step, next, chatData] {
        if (step.expired()) return;
        InitPanel(*next, chatData, false);
        isInitData = true;
        if (needShow) ShowPanel(*next);
      });
      lastShow = next->object;
      return;
    }
    // Another panel: the old one goes while the new one comes.
    ClosePanel(*current, {});
  }
  InitPanel(*next, chatData, false);
  lastShow = next->object;
}

void StoryStepForm::InitPanel(Panel& panel, const ChatDataPtr& step, bool reInit) {
  QV_HOOK(this, step, reInit);
  const DRChat& row = *step->chat;
  const bool roleType = panel.type != NormalChatShowType::Aside;
  // A character keeps its portrait while it goes on speaking.
  const bool keepRole = roleType && reInit && panel.held != nullptr && panel.held->RoleData != nullptr &&
                        step->RoleData != nullptr && panel.held->RoleData->Id() == step->RoleData->Id();
  const bool resetFace = keepRole && panel.held->chat != nullptr &&
                         (panel.held->chat->EmotionBgId == 13 || panel.held->chat->EmotionBgId == 8);
  panel.held = step;
  panel.roleId = row.RoleId;
  ChatContentTextBase* text = FirstIn<ChatContentTextBase>(*panel.object);
  // Until the form shows the step, the panel shows the speaker but no text yet.
  if (text != nullptr && !panel.isOpenEnd) text->CloseSizeAni({});
  if (text != nullptr) {
    platform::scene::SceneObject* holder = FormWidgets::FindObject(text->object(), text->contentTxtPath);
    if (auto* label = (holder != nullptr ? holder : &text->object())->getComponent<platform::scene::Text>()) {
      label->setFontStyle(IsThought(row) ? platform::text::FontStyle::Italic : platform::text::FontStyle::Normal);
    }
  }
  if (ILabelWidget* name = FormWidgets::FindLabel(*panel.object, "Name/Label")) {
    name->SetText(step->RoleData != nullptr ? platform::text::escapeMarkup(step->RoleData->Name()) : std::string());
  }
  if (platform::scene::SceneObject* plate = panel.object->find("Name")) plate->setActive(step->RoleData != nullptr && roleType);
  if (RoleAppearanceManager* portrait = FirstIn<RoleAppearanceManager>(*panel.object)) {
    if (!roleType || step->RoleData == nullptr) {
      portrait->Hide();
    } else if (!keepRole) {
      // Drawn in the role's own face; the line's face follows a moment after the text starts.
      portrait->InitRole(step->StoryId, step->RoleData);
    } else if (resetFace) {
      portrait->ChangeRoleData(AppearanceType::Face, step->RoleData->GetAppearanceData(RoleInfo::Face).value_or(std::string()));
    }
    // The test books draw the co-star facing the other way.
    const BookDataComponent* book = GameEntry::BookData();
    if (panel.type == NormalChatShowType::Costar && book != nullptr && book->IsTestChapterBook()) portrait->SetRoleFaceToward();
  }
}

void StoryStepForm::ShowForm() {
  QV_HOOK(this);
  if (m_ChatData == nullptr || m_ChatData->chat == nullptr || lastShow == nullptr) return;
  needShow = true;
  Panel* panel = PanelOf(lastShow);
  if (panel != nullptr && isInitData) ShowPanel(*panel);
}

void StoryStepForm::ShowPanel(Panel& panel) {
  QV_HOOK(this);
  panel.object->setActive(true);
  if (panel.isOpenEnd) {
    OpenChatEnd();
    OnShowChat(panel);
    return;
  }
  if (panel.anim) panel.anim->kill();
  panel.anim.reset();
  panel.token = std::make_shared<int>(0);
  panel.isOpening = true;
  panel.isOpenEnd = false;
  std::weak_ptr<int> token = panel.token;
  Panel* held = &panel;
  auto opened = [this, token, held] {
    if (token.expired()) return;
    held->isOpening = false;
    held->isOpenEnd = true;
    OpenChatEnd();
    OnShowChat(*held);
  };
  platform::tween::TweenManager* tweens = Tweens();
  auto* group = panel.object->getComponent<platform::scene::CanvasGroup>();
  if (!AnimatesPanels() || tweens == nullptr || group == nullptr) {
    panel.object->rect().anchoredPosition = {0.0F, 0.0F};
    if (group != nullptr) group->alpha = 1.0F;
    opened();
    return;
  }
  const bool test = TestChatMode();
  auto sequence = tweens->sequence();
  if (panel.type == NormalChatShowType::Aside) {
    ChatContentTextBase* text = FirstIn<ChatContentTextBase>(*panel.object);
    group->alpha = 0.0F;
    const double duration = test ? 0.0 : kAsideOpen;
    if (text != nullptr) {
      text->object().rect().localScale = {0.8F, 0.8F, 1.0F};
      auto grow = platform::tween::scaleTo(*tweens, text->object(), 1.0F, duration);
      grow->setEase(platform::tween::Ease::OutBack);
      sequence->append(grow);
      sequence->join(platform::tween::alphaTo(*tweens, *group, 1.0F, duration));
    } else {
      sequence->append(platform::tween::alphaTo(*tweens, *group, 1.0F, duration));
    }
  } else {
    // Slides in from where it went out, fading in; the fade keeps its length in the test mode.
    panel.object->rect().anchoredPosition = panel.closePosition;
    group->alpha = 0.0F;
    auto slide = platform::tween::anchorPosTo(*tweens, *panel.object, {0.0F, 0.0F}, test ? 0.0 : kRoleOpen);
    slide->setEase(platform::tween::Ease::OutQuad);
    auto fade = platform::tween::alphaTo(*tweens, *group, 1.0F, kRoleOpenFade);
    fade->setEase(platform::tween::Ease::InQuart);
    sequence->append(slide);
    sequence->join(fade);
  }
  platform::tween::bindToObject(*panel.object, sequence);
  sequence->onComplete(opened);
  panel.anim = sequence;
}

void StoryStepForm::OpenChatEnd() {
  QV_HOOK(this);
  // A tap while typing completes the text; on a choice step only the list ends the step.
  clickNextEnable = !isSelectChat;
  if (m_ChatData != nullptr && m_ChatData->chat != nullptr &&
      m_ChatData->chat->TextType == static_cast<int>(ChatType::CreateName))
    clickNextEnable = true;
}

void StoryStepForm::OnShowChat(Panel& panel) {
  QV_HOOK(this);
  const ChatDataPtr step = panel.held;
  if (step == nullptr || step->chat == nullptr) return;
  const DRChat& row = *step->chat;
  std::weak_ptr<bool> alive = m_Alive;
  if (ChatContentTextBase* text = FirstIn<ChatContentTextBase>(*panel.object)) {
    text->InitTxt(row.Text, [this, alive, step] {
      if (!alive.expired() && m_ChatData == step) OnTextShown();
    });
  } else if (m_ChatData == step) {
    OnTextShown();
  }
  if (panel.type == NormalChatShowType::Aside) return;
  // The line's face a moment after the text starts (the mood background of the line draws nothing).
  if (RoleAppearanceManager* portrait = FirstIn<RoleAppearanceManager>(*panel.object); portrait != nullptr && !row.EmotionId.empty()) {
    std::weak_ptr<int> token = panel.token;
    Panel* held = &panel;
    const std::string face = row.EmotionId;
    auto change = [token, held, step, portrait, face] {
      if (token.expired() || held->held != step) return;
      portrait->ChangeRoleData(AppearanceType::Face, face);
    };
    platform::tween::TweenManager* tweens = Tweens();
    if (tweens == nullptr || TestChatMode()) {
      change();
    } else {
      auto timer = tweens->sequence();
      timer->appendInterval(kChangeFace).appendCallback(change);
      platform::tween::bindToObject(*panel.object, timer);
    }
  }
  // A thought has its cloud instead of the speech box's pointer.
  if (platform::scene::SceneObject* pointer = panel.object->find("Box/Pointer")) pointer->setActive(!IsThought(row));
  if (platform::scene::SceneObject* mind = panel.object->find("Mind")) {
    const bool thought = IsThought(row);
    mind->setActive(thought);
    if (auto* bubbles = mind->getComponent<MindBubbleAnimation>()) {
      if (thought) bubbles->StartAnimation();
      else bubbles->StopAnimation();
    }
  }
}

void StoryStepForm::ClosePanel(Panel& panel, std::function<void()> complete) {
  QV_HOOK(this, complete);
  const bool wasShown = panel.isOpening || panel.isOpenEnd || panel.object->activeSelf();
  panel.isOpening = false;
  panel.isOpenEnd = false;
  panel.held.reset();
  // Pending opens, face changes and typing callbacks of this panel are dropped.
  panel.token = std::make_shared<int>(0);
  if (ChatContentTextBase* text = FirstIn<ChatContentTextBase>(*panel.object)) text->CloseSizeAni({});
  if (platform::scene::SceneObject* mind = panel.object->find("Mind")) {
    if (auto* bubbles = mind->getComponent<MindBubbleAnimation>()) bubbles->StopAnimation();
    mind->setActive(false);
  }
  platform::tween::TweenManager* tweens = Tweens();
  auto* group = panel.object->getComponent<platform::scene::CanvasGroup>();
  if (panel.anim) panel.anim->kill();
  panel.anim.reset();
  std::weak_ptr<int> token = panel.token;
  platform::scene::SceneObject* object = panel.object;
  auto closed = [token, object, complete] {
    if (!token.expired()) object->setActive(false);
    if (complete) complete();
  };
  if (!wasShown || !AnimatesPanels() || panel.type == NormalChatShowType::Aside || tweens == nullptr || group == nullptr ||
      TestChatMode()) {
    closed();
    return;
  }
  auto sequence = tweens->sequence();
  sequence->append(platform::tween::anchorPosTo(*tweens, *panel.object, panel.closePosition, kRoleClose));
  sequence->join(platform::tween::alphaTo(*tweens, *group, 0.0F, kRoleClose));
  platform::tween::bindToObject(*panel.object, sequence);
  sequence->onComplete(closed);
  panel.anim = sequence;
}

void StoryStepForm::OnTextShown() {
  QV_HOOK(this);
  if (isSelectChat) m_ChooseList.Show();
  TextAniEnd();
}

bool StoryStepForm::TryEndShowTxtAni() {
  QV_HOOK(this);
  if (lastShow == nullptr) return false;
  ChatContentTextBase* text = FirstIn<ChatContentTextBase>(*lastShow);
  return text != nullptr && text->TryEndShowTxtAni();
}

bool StoryStepForm::Typing() const {
  QV_HOOK(this);
  if (lastShow == nullptr) return false;
  const ChatContentTextBase* text = FirstIn<ChatContentTextBase>(*lastShow);
  return text != nullptr && text->IsTyping();
}

bool StoryStepForm::PanelOpen() const {
  QV_HOOK(this);
  for (const Panel& panel : m_Panels) {
    if (panel.object == lastShow) return panel.isOpenEnd;
  }
  return false;
}

void StoryStepForm::RobotSelectNextChat() {
  QV_HOOK(this);
  if (m_ChatData == nullptr || m_ChatData->chat == nullptr) return;
  platform::EventComponent* events = GameEntry::Event();
  if (events == nullptr) return;
  if (m_ChatData->chat->TextType == static_cast<int>(ChatType::CreateName)) {
    // The name entry takes the role's own name when the reader goes on without typing one.
    const int roleId = m_ChatData->chat->RoleId;
    const std::string name = m_ChatData->RoleData != nullptr ? m_ChatData->RoleData->Name() : std::string();
    if (roleId > 0) events->Fire(this, ChooseSelectEventArgs::Create(roleId, name));
    return;
  }
  if (m_ChatData->selects == nullptr) return;
  std::shared_ptr<const DRSelect> free;
  for (const auto& option : *m_ChatData->selects) {
    if (option != nullptr && option->PriceNum.empty()) {
      free = option;
      break;
    }
  }
  m_ChooseList.Close();
  events->Fire(this, ChooseSelectEventArgs::Create(free, false));
}

}  // namespace Quorvel
