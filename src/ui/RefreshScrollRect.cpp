#include "ui/RefreshScrollRect.h"

#include "platform/patch/PatchHook.h"
#include "platform/widgets/ScrollRect.h"

#include <algorithm>

namespace Quorvel {

void RefreshScrollRectBase::Init(Action refresh, Action loadMore) {
  QV_HOOK(this, refresh, loadMore);
  m_Refresh = std::move(refresh);
  m_LoadMore = std::move(loadMore);
  m_Refreshing = false;
  m_LoadingMore = false;
  ++*m_Generation;  // ends callbacks of an earlier Init change nothing
}

void RefreshScrollRectBase::SetLoadMoreEnable(bool enabled) {
  QV_HOOK(this, enabled);
  m_LoadMoreEnabled = enabled;
}

void RefreshScrollRectBase::SetRefreshEndString(std::string key) {
  QV_HOOK(this, key);
  m_EndKey = std::move(key);
}

void RefreshScrollRectBase::StartRefresh() {
  QV_HOOK(this);
  if (!m_Refresh || m_Refreshing) return;
  m_Refreshing = true;
  const int generation = *m_Generation;
  std::weak_ptr<int> alive = m_Generation;
  m_Refresh([this, alive, generation] {
    if (auto g = alive.lock(); g && *g == generation) m_Refreshing = false;
  });
}

void RefreshScrollRectBase::StartLoadMore() {
  QV_HOOK(this);
  if (!m_LoadMore || !m_LoadMoreEnabled || m_LoadingMore) return;
  m_LoadingMore = true;
  const int generation = *m_Generation;
  std::weak_ptr<int> alive = m_Generation;
  m_LoadMore([this, alive, generation] {
    if (auto g = alive.lock(); g && *g == generation) m_LoadingMore = false;
  });
}

void RefreshScrollRectBase::CheckEdges() {
  QV_HOOK(this);
  auto* scroll = object().getComponent<platform::widgets::ScrollRect>();
  platform::scene::SceneObject* content = scroll != nullptr ? scroll->content.get(scroll->object()) : nullptr;
  if (content == nullptr) return;
  platform::scene::SceneObject* viewport = scroll->viewport.get(scroll->object()) != nullptr ? scroll->viewport.get(scroll->object()) : &object();
  const float y = content->rect().anchoredPosition.y;  // 0 with the content's top at the view's top
  const float overflow = content->rect().rect().height - viewport->rect().rect().height;
  if (y < -threshold) {
    StartRefresh();
  } else if (y > std::max(0.0F, overflow) + threshold) {
    StartLoadMore();
  }
}

void RefreshScrollRectBase::onEndDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  CheckEdges();
}

}  // namespace Quorvel
