// The earlier, tabbed layout of the achievement list (form 143 too). Nothing in the reader opens
// it; it stays registered so that its asset can be shown again. One tab per sort name of the
// group table and one page per tab in a horizontally snapping pager, each page a list of the
// group rows under that sort name; pulling the whole view down refreshes it from the reply held.
//
//   GameEntry::UI()->openUIForm(AssetUtility::GetUIFormAsset("AchievementFormOld"), "Base");
//
// Layout bindings: "Top/Back"; "Scroll" (the pull-to-refresh view) with "Scroll/Header" (its
// "Content/Text"), "Scroll/Content/Tabs" (tab template "TabTemplate" with "Text"),
// "Scroll/Content/Pager/Content" (the pages), "Scroll/Content/PageTemplate" (with "Content")
// and "Scroll/Content/RowTemplate" (a row of the list form).
#pragma once

#include "activities/AchievementForm.h"
#include "ui/GuiForm.h"

#include "platform/core/Timers.h"
#include "platform/scene/Cloneable.h"
#include "platform/widgets/ScrollRect.h"

#include "proto/MessageContract.h"
#include "achievement.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

class CenterOnChildScrollRect;
class ScrollRectWithRefresh;

// One tab: a toggle and its text, coloured by selection.
class AchievementToggleItem : public platform::scene::Component {
 public:
  static constexpr const char* SelectedColor = "FF3575FF";
  static constexpr const char* NormalColor = "716C85FF";
  void Init(const std::string& name, std::function<void()> onSelect);
  void SetSelected(bool selected);
  bool IsSelected() const { return m_Selected; }
  const std::string& Name() const { return m_Name; }

 private:
  std::string m_Name;
  bool m_Selected = false;
};

// The pull-to-refresh header: slides its content in and out and says what a release would do.
class AchievementRefreshItem : public platform::scene::Component {
 public:
  enum class State { None, Release, Refreshing, Done };
  static constexpr float MoveTime = 0.2F;
  void Show();
  void Hide();
  void SetState(State state);
  State CurrentState() const { return m_State; }
  std::string Text() const;

 protected:
  void onEnable() override;

 private:
  State m_State = State::None;
};

// A vertical group list inside the pager and an outer vertical view: each drag goes to the one
// its first movement belongs to.
class AchievementGroupScrollRect
    : public platform::scene::CloneableAs<AchievementGroupScrollRect, platform::widgets::ScrollRect> {
 public:
  enum class DragTarget { Self, Pager, Outer };
  AchievementGroupScrollRect() = default;
  AchievementGroupScrollRect(const AchievementGroupScrollRect& other)
      : CloneableAs(other), m_Pager(other.m_Pager), m_Outer(other.m_Outer), m_Target(other.m_Target) {}

  void SetViews(platform::widgets::ScrollRect* pager, platform::widgets::ScrollRect* outer);
  DragTarget Target() const { return m_Target; }
  // Where a drag whose first movement is delta goes now.
  DragTarget Choose(platform::scene::Vec2 delta) const;

  void onBeginDrag(platform::input::PointerEventData& event) override;
  void onDrag(platform::input::PointerEventData& event) override;
  void onEndDrag(platform::input::PointerEventData& event) override;

 private:
  platform::widgets::ScrollRect* TargetView() const;
  platform::widgets::ScrollRect* m_Pager = nullptr;
  platform::widgets::ScrollRect* m_Outer = nullptr;
  DragTarget m_Target = DragTarget::Self;
};

class AchievementFormOld : public platform::scene::CloneableAs<AchievementFormOld, GuiForm> {
 public:
  static constexpr const char* TypeName = "AchievementFormOld";
  static constexpr std::size_t MaxPooledRows = 16;
  static constexpr double RefreshWaitSeconds = 2.0;
  AchievementFormOld() = default;
  AchievementFormOld(const AchievementFormOld& other) : CloneableAs(other) {}
  ~AchievementFormOld() override;
  static void RegisterType();
  // Opens form 143 as the old list did; nothing calls it.
  static std::optional<int> OpenForm();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnReveal() override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

  void OnTabSelected(int index);
  void OnCenter(int index);
  // The pull-to-refresh view's signals.
  void OnTopRefreshed(const std::function<void()>& done);
  void OnCancelRefreshed();
  void OnAchieveTopRefreshed(bool reached);

  const std::vector<AchievementToggleItem*>& Tabs() const { return m_Tabs; }
  int SelectedTab() const { return m_Selected; }
  std::size_t PageCount() const { return m_Pages.size(); }
  // The rows shown on a page, in order.
  std::vector<AchievementGroupItem*> PageRows(std::size_t page) const;
  AchievementGroupScrollRect* PageList(std::size_t page) const;
  std::size_t PooledRows() const { return m_RowPool.size(); }
  bool RequestRunning() const { return m_Requesting; }
  bool RefreshWaiting() const { return m_RefreshTimer != 0; }
  AchievementRefreshItem* RefreshHeader() const { return m_Header; }
  ScrollRectWithRefresh* RefreshView() const { return m_Refresh; }
  CenterOnChildScrollRect* Pager() const { return m_Pager; }

 private:
  struct Page {
    platform::scene::SceneObject* root = nullptr;
    platform::scene::SceneObject* content = nullptr;
    std::vector<int> ids;
    std::vector<platform::scene::SceneObject*> rows;
  };
  void RequestAll();
  void OnReply(bool success, const std::shared_ptr<Proto::SCGetAllAchievements>& reply);
  void Build();
  void Refill();
  void FillPage(Page& page);
  void ReleaseRows(Page& page);
  void ClearAll();
  platform::scene::SceneObject* TakeRow(platform::scene::SceneObject& parent);
  void CancelRefreshWait();
  const Proto::AchievementGroup* Find(int groupId) const;
  void OnDrawAchievement(void* sender, const platform::GameEventArgs& e);

  platform::scene::SceneObject* m_TabParent = nullptr;
  platform::scene::SceneObject* m_TabTemplate = nullptr;
  platform::scene::SceneObject* m_PageParent = nullptr;
  platform::scene::SceneObject* m_PageTemplate = nullptr;
  platform::scene::SceneObject* m_RowTemplate = nullptr;
  ScrollRectWithRefresh* m_Refresh = nullptr;
  CenterOnChildScrollRect* m_Pager = nullptr;
  AchievementRefreshItem* m_Header = nullptr;
  std::vector<AchievementToggleItem*> m_Tabs;
  std::vector<Page> m_Pages;
  std::vector<platform::scene::SceneObject*> m_RowPool;
  std::optional<Proto::SCGetAllAchievements> m_Reply;
  int m_Selected = 0;
  bool m_Built = false;
  bool m_Requesting = false;
  std::uint64_t m_RequestSerial = 0;
  platform::TimerId m_RefreshTimer = 0;
  bool m_Subscribed = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
