// Pull-to-refresh above the first row of a scroll view and load-more below its last. The view
// component sits on the object of the scroll view and hears its drags: pulled down by at least
// the indicator's height it shows the refresh indicator above the first row, pulled up past the
// end by that much the load-more indicator below the last row. Let go while one shows, and the
// owner's callback runs with an end action to call once its page came (or failed); the indicator
// shows its refreshing text until then, then an end text for a second (or none), and closes.
// The grid and vertical variants also widen their layout group's padding by the indicator's
// height while a refresh runs, so the indicator stays inside the list.
//
//   auto& refresh = scrollObject.addComponent<VerticalRefreshScrollRect>();
//   refresh.Init([](auto end) { reload(end); }, [](auto end) { loadMore(end); });
//
// A view without a designed indicator makes a plain one (an arrow and a label) on first use.
#pragma once

#include "platform/input/PointerEvents.h"
#include "platform/layout/Layout.h"
#include "platform/patch/PatchHook.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Text.h"

#include <functional>
#include <memory>
#include <string>

namespace Quorvel {

class UIFlippable;

enum class RefreshType { Top = 0, Bottom = 1 };

class ScrollRefreshItem : public platform::scene::CopyableComponent<ScrollRefreshItem> {
 public:
  using EndAction = std::function<void()>;
  using Action = std::function<void(EndAction loadingEnd)>;

  platform::scene::Image* arrowImage = nullptr;
  platform::scene::Text* refreshText = nullptr;
  bool onlyLoadingImage = false;
  bool onlyLoadingText = false;

  void Init(std::function<void()> resetLayout, Action onRefresh, Action onLoadMore);
  void Show(RefreshType type, std::string_view refreshStr, float anchoredPositionY, std::string_view refreshingStr,
            std::string_view refreshEndStr);
  void Hide();
  bool StartRefresh();
  // The completion action handed to the owner.
  void RefreshEnd();
  void CloseRefresh();
  void SetRefreshEndString(std::string key);
  void UpdateRefreshText(std::string_view key);

  float Height() const;
  RefreshType GetRefreshType() const { return refreshType; }
  bool IsRefreshing() const { return isRefreshing; }
  bool IsShown() const { return isInitShow; }
  const std::string& RefreshEndStr() const { return refreshEndStr; }
  // The dictionary key the label shows now.
  const std::string& ShownKey() const { return m_ShownKey; }

 protected:
  void awake() override;
  void onDisable() override;
  void update(const platform::scene::UpdateTime& time) override;

 private:
  UIFlippable* Flippable();
  void EndAfter(double seconds);

  UIFlippable* arrowFlippable = nullptr;
  RefreshType refreshType = RefreshType::Top;
  std::string refreshingStr;
  std::string refreshEndStr;
  Action onRefresh;
  Action onLoadMore;
  std::function<void()> resetLayout;
  bool isRefreshing = false;
  bool isInitShow = false;
  bool isInitAction = false;
  float layoutPositionY = 0.0F;
  float height = 0.0F;
  std::string m_ShownKey;
  // The one-second wait before closing (or, uninitialised, before ending).
  double m_Wait = -1.0;
  bool m_WaitEnds = false;
  std::shared_ptr<int> m_Generation = std::make_shared<int>(0);
};

class RefreshScrollRectBase : public platform::scene::CopyableComponent<RefreshScrollRectBase>,
                              public platform::input::DragHandler,
                              public platform::input::EndDragHandler {
 public:
  using EndAction = ScrollRefreshItem::EndAction;
  using Action = ScrollRefreshItem::Action;

  RefreshScrollRectBase() = default;
  RefreshScrollRectBase(const RefreshScrollRectBase& other);

  platform::scene::SceneObject* viewRect = nullptr;
  platform::scene::SceneObject* content = nullptr;
  ScrollRefreshItem* refreshItem = nullptr;
  platform::scene::SceneObject* fixedLoading = nullptr;
  bool refreshEnable = true;
  bool loadMoreEnable = true;
  bool withLayout = true;
  // The height of the indicator made when none was designed.
  float threshold = 120.0F;

  void Init(Action onRefresh, Action onLoadMore);
  void SetRefreshEndString(std::string key);
  void SetRefreshEnable(bool enable);
  void SetLoadMoreEnable(bool enable);
  bool LoadMoreEnabled() const { return loadMoreEnable; }
  bool RefreshEnabled() const { return refreshEnable; }
  const std::string& RefreshEndString() const;
  // A refresh (or load-more) started here runs or shows its end text.
  bool IsRefreshing() const;
  bool IsLoadingMore() const;
  bool IsRefreshed() const { return isRefreshed; }
  ScrollRefreshItem* Indicator();

  void onDrag(platform::input::PointerEventData& event) override;
  void onEndDrag(platform::input::PointerEventData& event) override;
  virtual void OnLayoutGroupPaddingChange(bool isTop, bool isAdd, float value);
  virtual float GetLayoutPositionY(RefreshType type) const;

 protected:
  void EnableRefreshItem(RefreshType type, bool enable);
  void OnRefreshEnd();
  platform::scene::SceneObject* Content() const;
  platform::scene::SceneObject* ViewRect() const;

 private:
  void MakeIndicator();
  Action m_OnRefresh;
  Action m_OnLoadMore;
  bool isRefreshed = false;
  bool m_Inited = false;
  std::string m_NoKey;
};

class GridRefreshScrollRect : public platform::scene::CloneableAs<GridRefreshScrollRect, RefreshScrollRectBase> {
 public:
  GridRefreshScrollRect() = default;
  GridRefreshScrollRect(const GridRefreshScrollRect& other) : CloneableAs(other) {}
  // The content's grid when the layout names none.
  mutable platform::layout::GridLayoutGroup* gridLayoutGroup = nullptr;
  void OnLayoutGroupPaddingChange(bool isTop, bool isAdd, float value) override;
  float GetLayoutPositionY(RefreshType type) const override;

 private:
  platform::layout::GridLayoutGroup* Group() const;
};

class VerticalRefreshScrollRect : public platform::scene::CloneableAs<VerticalRefreshScrollRect, RefreshScrollRectBase> {
 public:
  VerticalRefreshScrollRect() = default;
  VerticalRefreshScrollRect(const VerticalRefreshScrollRect& other) : CloneableAs(other) {}
  // The content's column when the layout names none.
  mutable platform::layout::VerticalLayoutGroup* verticalLayoutGroup = nullptr;
  void OnLayoutGroupPaddingChange(bool isTop, bool isAdd, float value) override;
  float GetLayoutPositionY(RefreshType type) const override;

 private:
  platform::layout::VerticalLayoutGroup* Group() const;
};

}  // namespace Quorvel
