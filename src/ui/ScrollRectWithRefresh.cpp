/*
 * Turns drags and frame steps into pull-to-refresh signals. onDrag notes when the content crosses
 * the top threshold, lateStep acts on that note after the drag has ended and parks the content,
 * and OnRefreshOverCallBack ends the hold. While m_IsRefresh is set, lateStep withholds the base
 * step, which could move the content off the threshold.
 */
#include "ui/ScrollRectWithRefresh.h"

#include "platform/patch/PatchHook.h"

namespace Quorvel {

float ScrollRectWithRefresh::ContentY() const {
  QV_HOOK(this);
  const platform::scene::SceneObject* c = contentObject();
  return c != nullptr ? c->rect().anchoredPosition.y : 0.0F;
}

void ScrollRectWithRefresh::onEnable() {
  QV_HOOK(this);
  ScrollRect::onEnable();
  m_IsRefresh = false;
  m_IsPreRefresh = false;
}

void ScrollRectWithRefresh::onBeginDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  ScrollRect::onBeginDrag(event);
  if (m_TopRefresh || m_BottomRefresh || m_IsRefresh) OnCancelRefreshed.invoke();
  // Grabbing the view ends the hold, so an end action called later raises no success event.
  m_IsRefresh = false;
  m_IsDrag = true;
  m_ContentLastPosY = ContentY();
}

void ScrollRectWithRefresh::onDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  ScrollRect::onDrag(event);
  if (!m_TopRefresh) return;
  const float y = ContentY();
  const auto t = static_cast<float>(-m_RefreshDis);
  // A downward pull is negative y: with m_RefreshDis 30, going from -20 to -35 raises true and
  // coming back to -25 raises false.
  if (y < t && m_ContentLastPosY > t) {
    m_IsnAchieveTopRefresh = true;
    OnAchieveTopRefreshed.invoke(true);
  } else if (y > t && m_ContentLastPosY < t) {
    m_IsnAchieveTopRefresh = false;
    OnAchieveTopRefreshed.invoke(false);
  }
  m_ContentLastPosY = y;
}

void ScrollRectWithRefresh::onEndDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  ScrollRect::onEndDrag(event);
  m_IsDrag = false;
}

void ScrollRectWithRefresh::lateStep(float unscaledDelta) {
  QV_HOOK(this, unscaledDelta);
  if (horizontal || m_IsDrag) {
    ScrollRect::lateStep(unscaledDelta);
    return;
  }
  platform::scene::SceneObject* c = contentObject();
  if (c == nullptr) return;
  if (!m_IsRefresh) {
    const float y = ContentY();
    // On its way back from, say, -50 the content is caught once above -31 and set to -30.
    if (m_TopRefresh && m_IsnAchieveTopRefresh && y > -static_cast<float>(m_RefreshDis + 1)) {
      SetContentAnchoredPosition({c->rect().anchoredPosition.x, -static_cast<float>(m_RefreshDis)});
      // Set before the event, so that an owner calling the end action at once clears it again.
      m_IsRefresh = true;
      std::weak_ptr<bool> alive = m_Alive.Watch();  // the owner may call it after this view is gone
      OnTopRefreshed.invoke([this, alive] {
        if (!alive.expired()) OnRefreshOverCallBack();
      });
    } else {
      ScrollRect::lateStep(unscaledDelta);
    }
  }
  if (m_BottomPreRefresh) {
    const float d = ContentY() - c->rect().rect().height + viewObject().rect().rect().height;
    const auto dis = static_cast<float>(m_BottomPreRefreshDis);
    // With content 1000 high, a view of 400 and a distance of 30, y 580 gives d = -20 and fires;
    // m_IsPreRefresh then blocks repeats until d falls below -30.
    if (m_IsPreRefresh) {
      if (d < -dis) m_IsPreRefresh = false;
    } else if (d > -dis) {
      m_IsPreRefresh = true;
      OnPreBottomRefreshed.invoke();
    }
  }
}

void ScrollRectWithRefresh::OnRefreshOverCallBack() {
  QV_HOOK(this);
  if (m_IsRefresh) OnTopRefreshedSuccess.invoke();
  m_IsRefresh = false;
  m_IsnAchieveTopRefresh = false;
}

}  // namespace Quorvel
