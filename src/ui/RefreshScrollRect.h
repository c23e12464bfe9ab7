// Pull-to-refresh at the top of a scroll view and load-more past its end. It sits on the object
// of the scroll view; a drag released more than `threshold` units past an edge runs that edge's
// action, which receives the end callback its owner runs once the page was applied or failed.
// While an action runs the edge is not asked again.
//
//   auto& refresh = scrollObject.addComponent<RefreshScrollRectBase>();
//   refresh.Init([](auto end) { reload(end); }, nullptr);
#pragma once

#include "platform/input/PointerEvents.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <string>

namespace Quorvel {

class RefreshScrollRectBase : public platform::scene::CopyableComponent<RefreshScrollRectBase>,
                              public platform::input::EndDragHandler {
 public:
  using EndAction = std::function<void()>;
  using Action = std::function<void(EndAction loadingEnd)>;

  float threshold = 120.0F;

  void Init(Action refresh, Action loadMore);
  void SetLoadMoreEnable(bool enabled);
  bool LoadMoreEnabled() const { return m_LoadMoreEnabled; }
  void SetRefreshEndString(std::string key);
  const std::string& RefreshEndString() const { return m_EndKey; }
  bool IsRefreshing() const { return m_Refreshing; }
  bool IsLoadingMore() const { return m_LoadingMore; }

  // What a drag released at the current position asks for (also used by tests).
  void CheckEdges();
  void StartRefresh();
  void StartLoadMore();

  void onEndDrag(platform::input::PointerEventData& event) override;

 private:
  Action m_Refresh;
  Action m_LoadMore;
  bool m_LoadMoreEnabled = true;
  bool m_Refreshing = false;
  bool m_LoadingMore = false;
  std::string m_EndKey;
  std::shared_ptr<int> m_Generation = std::make_shared<int>(0);
};

}  // namespace Quorvel
