// A scroll view with a top pull threshold: pulled down past it and let go, the content is held
// at the threshold while the owner refreshes (OnTopRefreshed hands out the end action); near the
// end of the content it fires a pre-load event. Every signal is an event owners subscribe to.
//
//   auto& view = object.addComponent<ScrollRectWithRefresh>();
//   view.m_TopRefresh = true;
//   view.OnTopRefreshed.add([](const std::function<void()>& done) { reload(done); });
#pragma once

#include "ui/AliveToken.h"
#include "platform/core/Signal.h"
#include "platform/scene/Cloneable.h"
#include "platform/widgets/ScrollRect.h"

#include <functional>
#include <memory>

namespace Quorvel {

class ScrollRectWithRefresh
    : public platform::scene::CloneableAs<ScrollRectWithRefresh, platform::widgets::ScrollRect> {
 public:
  ScrollRectWithRefresh() = default;
  ScrollRectWithRefresh(const ScrollRectWithRefresh& other)
      : CloneableAs(other),
        m_RefreshDis(other.m_RefreshDis),
        m_TopRefresh(other.m_TopRefresh),
        m_BottomRefresh(other.m_BottomRefresh),
        m_BottomPreRefreshDis(other.m_BottomPreRefreshDis),
        m_BottomPreRefresh(other.m_BottomPreRefresh) {}

  int m_RefreshDis = 30;
  bool m_TopRefresh = false;
  bool m_BottomRefresh = false;
  int m_BottomPreRefreshDis = 30;
  bool m_BottomPreRefresh = false;

  // The view's events: with the completion action of a refresh, with a flag, and without argument.
  using ScrollRectEvent = platform::Signal<const std::function<void()>&>;
  using ScrollRectEvent1 = platform::Signal<bool>;
  using ScrollRectEvent2 = platform::Signal<>;

  ScrollRectEvent OnTopRefreshed;
  ScrollRectEvent2 OnTopRefreshedSuccess;
  ScrollRectEvent2 OnPreBottomRefreshed;
  ScrollRectEvent2 OnCancelRefreshed;
  ScrollRectEvent1 OnAchieveTopRefreshed;

  // The end action handed out with OnTopRefreshed.
  void OnRefreshOverCallBack();

  bool IsRefresh() const { return m_IsRefresh; }
  bool IsAchieveTopRefresh() const { return m_IsnAchieveTopRefresh; }

  void onBeginDrag(platform::input::PointerEventData& event) override;
  void onDrag(platform::input::PointerEventData& event) override;
  void onEndDrag(platform::input::PointerEventData& event) override;

 protected:
  void onEnable() override;
  void lateStep(float unscaledDelta) override;

 private:
  float ContentY() const;
  bool m_IsRefresh = false;
  bool m_IsnAchieveTopRefresh = false;
  bool m_IsDrag = false;
  bool m_IsPreRefresh = false;
  float m_ContentLastPosY = 0.0F;
  AliveToken m_Alive;
};

}  // namespace Quorvel
