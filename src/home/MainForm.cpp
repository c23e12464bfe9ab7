#include "home/MainForm.h"

#include "player/AchievementRedDot.h"
#include "player/RedDotItem.h"
#include "player/VipRedDot.h"

#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "startup/LaunchLoadingForm.h"
#include "startup/ProcedureMenu.h"
#include "ui/FormWidgets.h"
#include "ui/UIExtension.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <string>

namespace Quorvel {

MainForm* MainForm::instance = nullptr;

// ---- MainMenu ----------------------------------------------------------------------------------

bool MainMenu::OpenPage(PageType type, const platform::UserData& userData) {
  QV_HOOK(this, type, userData);
  (void)userData;
  if (lastHomePageId > 0) {
    if (type == currentPage) return true;
    lastHomePageId = 0;
  }
  const int value = static_cast<int>(type);
  if (value < 0 || value > static_cast<int>(PageType::ProfileItem)) {
    platform::log::error("MainMenu.OpenPage: argument out of range: type " + std::to_string(value));
    return false;
  }
  currentPage = type;
  if (type != PageType::None) {
    lastHomePageId = value;  // the tab's page comes with its own screen
    // A page is in place: the launch screen, while it still exists, gives way to the home screen.
    if (BuiltinDataComponent* builtin = GameEntry::BuiltinData(); builtin != nullptr && builtin->UpdateResourceFormTemplate != nullptr)
      builtin->UpdateResourceFormTemplate->Hide();
  }
  return true;
}

bool MainMenu::OnReturn() {
  QV_HOOK(this);
  return false;  // no page object is current yet
}

void MainMenu::CloseSeeAll() { QV_HOOK(this); }

void MainMenu::SetOnOpenSeeAllAction(std::function<void(bool)> action) {
  QV_HOOK(this, action);
  openSeeAllAction = std::move(action);
}

void MainMenu::SetTopMenuShowChangeAction(std::function<void(int)> action) {
  QV_HOOK(this, action);
  topMenuShowChange = std::move(action);
}

void MainMenu::OnHide(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  currentPage = PageType::None;
  lastHomePageId = -1;
  ItemLogicEx::OnHide(isShutdown, userData);
}

// ---- MainForm ----------------------------------------------------------------------------------

void MainForm::RegisterType() {
  QV_HOOK();
  RegisterFormType<MainForm>(TypeName);
  // The badges of its tabs.
  RedDotItem::RegisterType();
  AchievementRedDot::RegisterType();
  VipRedDot::RegisterType();
}

MainForm* MainForm::Instance() {
  QV_HOOK();
  return instance;
}

MainMenu::PageType MainForm::CurrentPage() const {
  QV_HOOK(this);
  return mainMenu != nullptr ? mainMenu->CurrentHomePage() : MainMenu::PageType::None;
}

void MainForm::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnInit(userData);
  if (platform::UIComponent* ui = GameEntry::UI()) ui->setUIFormInstanceLocked(*this, true);
  instance = this;
  m_ProcedureMenu = platform::userDataPointer<ProcedureMenu>(userData);
  topSetting = object().find("TopBar/TopSetting");
  topBack = object().find("TopBar/TopBack");
  if (IClickWidget* click = FormWidgets::FindClick(object(), "TopBar/TopSetting"))
    click->AddClickListener([this] { OnSettingButtonClick(); });
  if (IClickWidget* click = FormWidgets::FindClick(object(), "TopBar/TopBack"))
    click->AddClickListener([this] { OnCloseSeeAllClick(); });
}

void MainForm::OnOpen(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  GuiForm::OnOpen(userData);
  if (ProcedureMenu* procedure = platform::userDataPointer<ProcedureMenu>(userData)) m_ProcedureMenu = procedure;
  SetBackEnable(false);
  ShowItem<MainMenu>(UIItemItemId::MainMenu, [this](platform::Item& item) { OnMainMenuShown(item); }, {});
}

void MainForm::OnMainMenuShown(platform::Item& item) {
  QV_HOOK(this, item);
  platform::scene::SceneObject& host = item.object();
  host.setParent(object());
  host.setSiblingIndex(1);
  platform::scene::RectTransform& rect = host.rect();
  rect.localScale = {1.0F, 1.0F, 1.0F};
  rect.localRotation = 0.0F;
  rect.pivot = {0.5F, 0.5F};
  rect.anchoredPosition = {0.0F, 0.0F};
  rect.stretchToParent();
  mainMenu = dynamic_cast<MainMenu*>(&item.logic());
  if (mainMenu == nullptr) return;
  SetItemInstanceLocked(&item, true);
  mainMenu->SetOnOpenSeeAllAction([this](bool enable) { SetBackEnable(enable); });
  InitToggle();
}

void MainForm::InitToggle() {
  QV_HOOK(this);
  const MainMenu::PageType first =
      m_HistoryPage == MainMenu::PageType::CategoryItem ? MainMenu::PageType::CategoryItem : MainMenu::PageType::DiscoverItem;
  OnPageChanged(first, {});
}

void MainForm::OnPageChanged(MainMenu::PageType type, const platform::UserData& userData) {
  QV_HOOK(this, type, userData);
  if (mainMenu == nullptr) return;
  mainMenu->OpenPage(type, userData);
  if (m_ProcedureMenu != nullptr) m_ProcedureMenu->CheckPopWindow();
  m_HistoryPage = type;
}

void MainForm::OnClose(bool isShutdown, const platform::UserData& userData) {
  QV_HOOK(this, isShutdown, userData);
  mainMenu = nullptr;
  GuiForm::OnClose(isShutdown, userData);
}

void MainForm::OnCover() {
  QV_HOOK(this);
  GuiForm::OnCover();
  isCovered = true;
}

void MainForm::OnReveal() {
  QV_HOOK(this);
  GuiForm::OnReveal();
  isCovered = false;
}

void MainForm::SetBackEnable(bool enable) {
  QV_HOOK(this, enable);
  if (topBack != nullptr) topBack->setActive(enable);
  if (topSetting != nullptr) topSetting->setActive(!enable);
}

void MainForm::OnCloseSeeAllClick() {
  QV_HOOK(this);
  SetBackEnable(false);
  if (mainMenu != nullptr) mainMenu->CloseSeeAll();
}

void MainForm::OnSettingButtonClick() {
  QV_HOOK(this);
  UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::HomeSettingsUIForm, static_cast<MainForm*>(this));
}

bool MainForm::OnReturn() {
  QV_HOOK(this);
  return mainMenu != nullptr && mainMenu->OnReturn();
}

void MainForm::onDestroy() {
  if (instance == this) instance = nullptr;
  GuiForm::onDestroy();
}

}  // namespace Quorvel
