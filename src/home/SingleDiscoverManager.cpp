/*
 * Wires up the fixed single-book page: OnInit finds the parts, starts the carousel, and connects
 * the scroll view to the mask and the button to OnClick. A part the layout lacks stays null and
 * the code that uses it is skipped. onDestroy undoes the scroll connection.
 */
#include "home/SingleDiscoverManager.h"

#include "home/HomeServices.h"
#include "home/ViewpagerManager.h"
#include "services/StatisticsSDKManager.h"
#include "ui/FormWidgets.h"

#include "platform/patch/PatchHook.h"
#include "platform/widgets/ScrollRect.h"

#include <algorithm>

namespace Quorvel {

void SingleDiscoverManager::OnInit(const platform::UserData& userData) {
  QV_HOOK(this, userData);
  HomePageBase::OnInit(userData);
  platform::scene::SceneObject& root = object();
  if (platform::scene::SceneObject* carousel = root.find("Scroll/Viewport/Content/Carousel"))
    viewpagerManager = carousel->getComponent<ViewpagerManager>();
  if (platform::scene::SceneObject* scroll = root.find("Scroll"))
    m_ScrollRect = scroll->getComponent<platform::widgets::ScrollRect>();
  topMaskBg = root.find("TopMask");
  m_ActivityEntrance = root.find("ActivityEntrance");
  if (viewpagerManager != nullptr) viewpagerManager->Init(1.0F);
  if (m_ScrollRect != nullptr)
    m_ScrollListener = m_ScrollRect->onValueChanged.add([this](platform::scene::Vec2) { OnScrollValueChanged(); }, this);
  if (m_ActivityEntrance != nullptr) m_ActivityEntrance->setActive(true);
  if (IClickWidget* read = FormWidgets::FindClick(root, "Scroll/Viewport/Content/Book/ReadButton"))
    read->AddClickListener([this] { OnClick(); });
  // Sets the mask for the starting position, without waiting for a first scroll event.
  OnScrollValueChanged();
}

void SingleDiscoverManager::OnScrollValueChanged() {
  QV_HOOK(this);
  if (topMaskBg == nullptr || m_ScrollRect == nullptr) return;
  platform::scene::SceneObject* content = m_ScrollRect->content.get(m_ScrollRect->object());
  if (content == nullptr) return;
  const float y = content->rect().anchoredPosition.y;
  const float h = topMaskBg->rect().rect().height;
  // With a mask 100 high, a scroll of 25 gives 0.25 and one of 300 is capped at 1. A negative y
  // gives 0, and a height of 0 is caught before the division.
  const float alpha = y <= 0.0F || h <= 0.0F ? 0.0F : std::min(y / h, 1.0F);
  if (IImageWidget* image = FormWidgets::ImageOf(topMaskBg)) {
    platform::scene::Color c = image->GetColor();
    c.a = alpha;
    image->SetColor(c);
  }
}

void SingleDiscoverManager::OnClick() {
  QV_HOOK(this);
  HomeServices::Current().OpenChapterDescForm(BookId, nullptr);
  StatisticsSDKManager::Instance()->ClickBtnStatistics("discover", "book", {}, -1, BookId);
}

void SingleDiscoverManager::onDestroy() {
  HomePageBase::onDestroy();
  // The listener captures this, so it has to go before the object does; handle 0 means none is
  // registered.
  if (m_ScrollRect != nullptr && m_ScrollListener != 0) m_ScrollRect->onValueChanged.remove(m_ScrollListener);
  m_ScrollListener = 0;
}

}  // namespace Quorvel
