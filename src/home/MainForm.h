// The home screen (form 100): the coin top bar with the settings button, the bottom tab bar and
// the tab host (UI item 1001) that shows one tab page at a time. The tab pages themselves come
// with their own screens; until then the host keeps which tab is current.
//
// Layout bindings (named children of the form's root): "TopBar" with "TopBar/TopSetting" and
// "TopBar/TopBack" (images that take clicks; exactly one is visible), "TabBar" with one child
// per tab. Host layout: "Content", "SingleDiscoverContent" (page parents), "WhiteBg".
#pragma once

#include "ui/GuiForm.h"
#include "ui/ItemLogicEx.h"

#include "platform/scene/Cloneable.h"

#include <functional>

namespace Quorvel {

class ProcedureMenu;

class MainMenu : public platform::scene::CloneableAs<MainMenu, ItemLogicEx> {
 public:
  enum class PageType {
    None = 0,
    DiscoverItem = 1,
    SingleDiscover = 2,
    Share = 3,
    CategoryItem = 4,
    MessageItem = 5,
    Reward = 6,
    ProfileItem = 7,
  };

  // Shows the page of a tab. A value outside 0 to 7 is refused (logged) after the page held so
  // far has been let go; the current tab then keeps its value.
  bool OpenPage(PageType type, const platform::UserData& userData);
  bool OnReturn();
  void CloseSeeAll();
  void SetOnOpenSeeAllAction(std::function<void(bool)> action);
  void SetTopMenuShowChangeAction(std::function<void(int)> action);
  PageType CurrentHomePage() const { return currentPage; }

  void OnHide(bool isShutdown, const platform::UserData& userData) override;

 private:
  int lastHomePageId = 0;
  PageType currentPage = PageType::None;
  std::function<void(bool)> openSeeAllAction;
  std::function<void(int)> topMenuShowChange;
};

class MainForm : public platform::scene::CloneableAs<MainForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "MainForm";
  static void RegisterType();

  // The one main form while its object exists, else null.
  static MainForm* Instance();

  MainMenu::PageType CurrentPage() const;
  bool IsCovered() const { return isCovered; }
  MainMenu* Host() const { return mainMenu; }
  ProcedureMenu* Procedure() const { return m_ProcedureMenu; }

  void SetBackEnable(bool enable);
  void OnCloseSeeAllClick();
  void OnSettingButtonClick();
  void OnPageChanged(MainMenu::PageType type, const platform::UserData& userData);
  bool OnReturn() override;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnCover() override;
  void OnReveal() override;

 protected:
  void onDestroy() override;

 private:
  void OnMainMenuShown(platform::Item& item);
  void InitToggle();

  static MainForm* instance;
  platform::scene::SceneObject* topSetting = nullptr;
  platform::scene::SceneObject* topBack = nullptr;
  MainMenu* mainMenu = nullptr;
  ProcedureMenu* m_ProcedureMenu = nullptr;
  bool isCovered = false;
  MainMenu::PageType m_HistoryPage = MainMenu::PageType::None;
};

}  // namespace Quorvel
