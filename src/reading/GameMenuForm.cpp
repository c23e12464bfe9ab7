#include "reading/GameMenuForm.h"

#if QUORVEL_DEBUG_TOOLS
#include "debug/ReadTest.h"
#include "story/BookDataComponent.h"
#endif

#include "activities/TreasureShowManager.h"
#include "player/PlayerComponent.h"
#include "reading/ReadHintForm.h"
#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "story/ReadingEvents.h"

#include "platform/input/PointerEvents.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Image.h"
#include "platform/tween/SceneTweens.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Quorvel {

namespace {
// Below this layout's top bar (128 units), so the box never hides the progress bar.
constexpr float kGemsDownY = -218.0F;
constexpr float kGemsSpeed = 218.0F / 0.5F;  // units per second: the slide takes 0.5 s
// Where the title and the buttons go when they slide away.
constexpr float kTitleAwayY = 150.0F;
constexpr float kHomeAwayX = -170.0F;
constexpr float kSettingAwayX = 170.0F;

// Tells the overlay where the pointer was released over the story or the top bar.
class OverlayReleaseWatcher : public platform::scene::CopyableComponent<OverlayReleaseWatcher>,
                              public platform::input::PointerUpHandler {
 public:
  OverlayReleaseWatcher() = default;
  OverlayReleaseWatcher(const OverlayReleaseWatcher& other)
      : CopyableComponent(other), platform::input::PointerUpHandler() {}
  std::function<void(platform::scene::Vec2)> released;
  void onPointerUp(platform::input::PointerEventData& event) override {
    if (released) released(event.position);
  }
};
}  // namespace

void GameMenuForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<GameMenuForm>(TypeName);
}

void GameMenuForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  m_GemsBox = object().find("Gems");
  if (!m_Bound) {
    if (IClickWidget* tap = FormWidgets::FindClick(object(), "TapArea")) tap->AddClickListener([this] { OnMidClick(); });
    if (IClickWidget* home = FormWidgets::FindClick(object(), "TopBar/HomeButton")) home->AddClickListener([this] { OnHomeClick(); });
    m_Bound = true;
  }
  if (platform::scene::SceneObject* title = object().find("TopBar/Title")) m_TitleY = title->rect().anchoredPosition.y;
  if (platform::scene::SceneObject* home = object().find("TopBar/HomeButton")) m_HomeX = home->rect().anchoredPosition.x;
  if (platform::scene::SceneObject* setting = object().find("TopBar/SettingButton")) m_SettingX = setting->rect().anchoredPosition.x;
  for (const char* path : {"TapArea", "TopBar"}) {
    if (platform::scene::SceneObject* catcher = object().find(path)) {
      catcher->getOrAddComponent<OverlayReleaseWatcher>().released = [this](platform::scene::Vec2 at) { OnPointerReleased(at); };
    }
  }
  // The "+N" of a priced choice: the diamond count's label, large, in the middle of the story.
  if (m_Intimacy == nullptr) {
    if (platform::scene::SceneObject* count = object().find("Gems/Count")) {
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
      m_Intimacy = &popup;
    }
  }
  m_OnChoiceSelect = platform::EventHandler([this](void*, const platform::GameEventArgs& e) { OnChoiceSelect(e); });
}

void GameMenuForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  m_ChapterEnd = false;
  m_IsOpenGems = false;
  m_GemsY = 0.0F;
  ClickMidEnable = false;
  IsReadHintOpen = false;
  SetProgress(0.0F);
  if (m_GemsBox != nullptr) m_GemsBox->rect().anchoredPosition.y = 0.0F;
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && !m_ChoiceSubscribed) {
    events->Subscribe(ChooseSelectEventArgs::EventId, m_OnChoiceSelect);
    m_ChoiceSubscribed = true;
  }
  if (m_Intimacy != nullptr) m_Intimacy->setActive(false);
  if (platform::scene::SceneObject* top = object().find("TopBar")) top->setActive(true);
  TreasureShowManager::AttachTo(object());
#if QUORVEL_DEBUG_TOOLS
  // The reading debug panel of the QA tools.
  const bool debugPanel = ReadTest::ShouldShow();
  if (debugPanel && m_ReadTest == nullptr) m_ReadTest = ReadTest::Attach(object());
  if (m_ReadTest != nullptr) m_ReadTest->object().setActive(debugPanel);
#endif
}

void GameMenuForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  if (platform::EventComponent* events = GameEntry::Event(); events != nullptr && m_ChoiceSubscribed) {
    events->Unsubscribe(ChooseSelectEventArgs::EventId, m_OnChoiceSelect);
  }
  m_ChoiceSubscribed = false;
  if (m_IntimacySequence) m_IntimacySequence->kill();
  m_IntimacySequence.reset();
  OnOpenAction = {};
  ClickMidAction = {};
  ClickHomeAction = {};
  m_Jump = {};
  TreasureShowManager::DetachFrom(object());
  GuiForm::OnClose(isShutdown, userData);
}

void GameMenuForm::SetTitle(const std::string& title, std::function<void(int)> jumpCallback) {
  QV_HOOK(this, title, jumpCallback);
  m_Title = title;
  m_Jump = std::move(jumpCallback);
  if (ILabelWidget* label = FormWidgets::FindLabel(object(), "TopBar/Title")) label->SetText(title);
#if QUORVEL_DEBUG_TOOLS
  if (m_ReadTest != nullptr && m_ReadTest->object().activeSelf())
    if (const BookDataComponent* book = GameEntry::BookData())
      m_ReadTest->Init(book->CurrentStoryId(), book->CurrentChapterId(), book->CurrentChatId(), m_Jump);
#endif
}

void GameMenuForm::SetProgress(float progress) {
  QV_HOOK(this, progress);
  m_Progress = std::clamp(progress, 0.0F, 1.0F);
  if (platform::scene::SceneObject* fill = object().find("TopBar/Progress/Fill")) {
    if (auto* image = fill->getComponent<platform::scene::Image>()) image->fillAmount = m_Progress;
  }
}

void GameMenuForm::UpdateCurrentChat(const ChatDataPtr& chatData) {
  QV_HOOK(this, chatData);
  RefreshGems();
#if QUORVEL_DEBUG_TOOLS
  if (m_ReadTest != nullptr && m_ReadTest->object().activeSelf() && chatData != nullptr && chatData->chat != nullptr)
    m_ReadTest->UpdateChat(chatData->chat->Id());
#endif
}

void GameMenuForm::RefreshGems() {
  QV_HOOK(this);
  PlayerComponent* player = GameEntry::Player();
  if (ILabelWidget* label = FormWidgets::FindLabel(object(), "Gems/Count")) {
    label->SetText(std::to_string(player != nullptr ? player->BagInfoData().Diamond() : 0));
  }
}

void GameMenuForm::ShowGems() {
  QV_HOOK(this);
  m_IsOpenGems = true;
  RefreshGems();
}

void GameMenuForm::CloseGems() {
  QV_HOOK(this);
  m_IsOpenGems = false;
}

void GameMenuForm::ChapterEnd() {
  QV_HOOK(this);
  m_ChapterEnd = true;
  ClickMidEnable = false;
  HideButtons();
}

void GameMenuForm::MoveButtons(bool out) {
  QV_HOOK(this, out);
  if (moveSequence) moveSequence->kill();
  moveSequence.reset();
  platform::scene::SceneObject* title = object().find("TopBar/Title");
  platform::scene::SceneObject* home = object().find("TopBar/HomeButton");
  platform::scene::SceneObject* setting = object().find("TopBar/SettingButton");
  const float titleY = out ? m_TitleY : kTitleAwayY;
  const float homeX = out ? m_HomeX : kHomeAwayX;
  const float settingX = out ? m_SettingX : kSettingAwayX;
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  auto finish = [this, out] {
    if (!out) {
      isShowButtons = false;
      isHidingButtons = false;
    }
  };
  if (tweens == nullptr) {
    if (title != nullptr) title->rect().anchoredPosition.y = titleY;
    if (home != nullptr) home->rect().anchoredPosition.x = homeX;
    if (setting != nullptr) setting->rect().anchoredPosition.x = settingX;
    finish();
    return;
  }
  moveSequence = tweens->sequence();
  bool first = true;
  auto add = [&](const platform::tween::TweenPtr& tween) {
    if (first) moveSequence->append(tween);
    else moveSequence->join(tween);
    first = false;
  };
  if (title != nullptr) add(platform::tween::anchorPosYTo(*tweens, *title, titleY, showDuration));
  if (home != nullptr) add(platform::tween::anchorPosXTo(*tweens, *home, homeX, showDuration));
  if (setting != nullptr) add(platform::tween::anchorPosXTo(*tweens, *setting, settingX, showDuration));
  platform::tween::bindToObject(object(), moveSequence);
  moveSequence->onComplete(finish);
}

void GameMenuForm::ShowButtons() {
  QV_HOOK(this);
  if (isShowButtons && !isHidingButtons) return;
  showTime = 0.0F;
  isShowButtons = true;
  isHidingButtons = false;
  MoveButtons(true);
}

void GameMenuForm::HideButtons() {
  QV_HOOK(this);
  if (!isShowButtons || isHidingButtons) return;
  isHidingButtons = true;
  MoveButtons(false);
}

void GameMenuForm::OnPointerReleased(platform::scene::Vec2 screenPoint) {
  QV_HOOK(this, screenPoint);
  if (m_ChapterEnd) return;
  platform::scene::SceneObject* top = object().find("TopBar");
  if (top == nullptr) return;
  // Within the band from the bar's top edge down to 144 units below it.
  const platform::scene::Rect bar = top->rect().worldRect();
  const float scale = bar.height > 0.0F ? bar.height / std::max(1.0F, top->rect().rect().height) : 1.0F;
  if (screenPoint.y > bar.yMax() - clickScreenOffset * scale) ShowButtons();
}

void GameMenuForm::OnChoiceSelect(const platform::GameEventArgs& e) {
  QV_HOOK(this, e);
  const auto& chosen = static_cast<const ChooseSelectEventArgs&>(e);
  if (chosen.SelectData == nullptr || chosen.SelectData->PriceNum.empty()) return;
  int price = 0;
  const std::string& text = chosen.SelectData->PriceNum;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), price);
  if (ec != std::errc() || end != text.data() + text.size() || price <= 0) return;
  ShowIntimacy(price);
}

void GameMenuForm::ShowIntimacy(int num) {
  QV_HOOK(this, num);
  if (m_Intimacy == nullptr) return;
  if (m_IntimacySequence) m_IntimacySequence->kill();
  m_IntimacySequence.reset();
  if (ILabelWidget* label = FormWidgets::LabelOf(m_Intimacy)) label->SetText("+" + std::to_string(num));
  m_Intimacy->rect().anchoredPosition = {0.0F, 0.0F};
  auto& group = m_Intimacy->getOrAddComponent<platform::scene::CanvasGroup>();
  group.alpha = 0.0F;
  m_Intimacy->setActive(true);
  m_Intimacy->setAsLastSibling();
  platform::tween::TweenManager* tweens = platform::tween::TweenManager::shared();
  if (tweens == nullptr) return;
  platform::scene::SceneObject* popup = m_Intimacy;
  m_IntimacySequence = tweens->sequence();
  auto rise = platform::tween::anchorPosYTo(*tweens, *popup, 180.0F, 0.5);
  rise->setEase(platform::tween::Ease::OutSine);
  m_IntimacySequence->append(platform::tween::alphaTo(*tweens, group, 1.0F, 0.5));
  m_IntimacySequence->join(rise);
  m_IntimacySequence->appendInterval(1.5);
  m_IntimacySequence->append(platform::tween::alphaTo(*tweens, group, 0.0F, 0.5));
  m_IntimacySequence->appendCallback([popup] { popup->setActive(false); });
  platform::tween::bindToObject(*popup, m_IntimacySequence);
}

void GameMenuForm::OnMidClick() {
  QV_HOOK(this);
  ReadHintForm* hint = dynamic_cast<ReadHintForm*>(UIExtension::GetUIForm(GameEntry::UI(), UIFormId::ReadHintForm));
  if (hint != nullptr) hint->NoteTap();
  if (ReadHintForm::IsShowReadHint) return;
  if (ClickMidEnable && ClickMidAction) ClickMidAction();
}

void GameMenuForm::OnHomeClick() {
  QV_HOOK(this);
  if (ClickHomeAction) {
    const std::function<void()> home = ClickHomeAction;
    home();
  }
}

bool GameMenuForm::OnReturn() {
  QV_HOOK(this);
  OnHomeClick();
  return true;
}

void GameMenuForm::OnUpdate(double elapseSeconds, double realElapseSeconds) {
  QV_HOOK(this, elapseSeconds, realElapseSeconds);
  GuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
  // The diamond box slides down while a step with priced choices shows, and the balance follows
  // the bag.
  const float target = m_IsOpenGems ? kGemsDownY : 0.0F;
  if (m_GemsBox != nullptr && m_GemsY != target) {
    const float step = kGemsSpeed * static_cast<float>(elapseSeconds);
    m_GemsY = m_GemsY > target ? std::max(target, m_GemsY - step) : std::min(target, m_GemsY + step);
    m_GemsBox->rect().anchoredPosition.y = m_GemsY;
  }
  if (m_IsOpenGems) RefreshGems();
  // The title and buttons go after a while out; the idle hint brings them back and holds them.
  if (m_ChapterEnd) return;
  if (IsReadHintOpen) {
    ShowButtons();
    return;
  }
  if (!isShowButtons || isHidingButtons) return;
  showTime += static_cast<float>(elapseSeconds);
  if (showTime > MaxShowTime) HideButtons();
}

namespace {
void FireChooseEffects(void* sender, bool enable) {
  if (platform::EventComponent* events = GameEntry::Event())
    events->Fire(sender, ChooseItemEffectActiveEventArgs::Create(enable));
}
}  // namespace

void GameMenuForm::OnPause() {
  QV_HOOK(this);
  FireChooseEffects(this, false);
  GuiForm::OnPause();
}

void GameMenuForm::OnResume() {
  QV_HOOK(this);
  FireChooseEffects(this, true);
  GuiForm::OnResume();
}

void GameMenuForm::OnCover() {
  QV_HOOK(this);
  FireChooseEffects(this, false);
  GuiForm::OnCover();
}

void GameMenuForm::OnReveal() {
  QV_HOOK(this);
  FireChooseEffects(this, true);
  GuiForm::OnReveal();
}

}  // namespace Quorvel
