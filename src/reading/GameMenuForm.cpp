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

#include "platform/patch/PatchHook.h"
#include "platform/scene/Image.h"

#include <algorithm>
#include <cmath>

namespace Quorvel {

namespace {
// Below this layout's top bar (128 units), so the box never hides the progress bar.
constexpr float kGemsDownY = -218.0F;
constexpr float kGemsSpeed = 218.0F / 0.5F;  // units per second: the slide takes 0.5 s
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
}

}  // namespace Quorvel
