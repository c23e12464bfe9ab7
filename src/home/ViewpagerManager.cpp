/*
 * Runs the carousel and its three kinds of indicator. Init lays the active pages out one Step
 * apart; after that update drives Tick, which wraps pages, tells the indicator the position and
 * works off moveDis while canMove is set. The timer and the end of a horizontal drag start a move
 * by setting those two, and MoveAll does the shifting for moves and drags alike. totalMovePos
 * keeps the unwrapped sum, so the indicator isn't disturbed when a page jumps from one end to the
 * other.
 */
#include "home/ViewpagerManager.h"

#include "shell/GameEntry.h"
#include "ui/FormWidgets.h"

#include "platform/core/Application.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"
#include "platform/widgets/ScrollRect.h"

#include <cmath>
#include <limits>

namespace Quorvel {
namespace {

platform::scene::Color readColor(const nlohmann::json& p, const char* key, platform::scene::Color fallback) {
  // The key is tested before it is read because reading a missing key of a const json is
  // undefined. A list without exactly four numbers gives the whole fallback, not a mix of the two.
  if (!p.is_object() || !p.contains(key) || !p[key].is_array() || p[key].size() != 4) return fallback;
  const nlohmann::json& c = p[key];
  for (const auto& v : c)
    if (!v.is_number()) return fallback;
  return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
}

void setGraphicAlpha(platform::scene::SceneObject* object, float alpha) {
  if (object == nullptr) return;
  if (IImageWidget* image = FormWidgets::ImageOf(object)) {
    platform::scene::Color c = image->GetColor();
    c.a = alpha;
    image->SetColor(c);
  }
}

// Returns a snapshot, so a caller can clone new children into the object while looping.
std::vector<platform::scene::SceneObject*> childrenOf(const platform::scene::SceneObject& object) {
  std::vector<platform::scene::SceneObject*> children;
  for (std::size_t i = 0; i < object.childCount(); ++i) children.push_back(&object.child(i));
  return children;
}

}  // namespace

// ---- indicators --------------------------------------------------------------------------------

void DiscoverBannerPoint::Init(int count) {
  QV_HOOK(this, count);
  pointTrans.clear();
  pointImages.clear();
  pointContent = &object();
  lastIndex = -1;
  if (count < 2) {
    object().setActive(false);
    return;
  }
  object().setActive(true);
  const std::vector<platform::scene::SceneObject*> children = childrenOf(object());
  // Hiding all dots first keeps surplus ones hidden. With 3 children, 2 pages show two dots; 5
  // pages add two clones of the first, which a later Init finds as children and reuses.
  for (platform::scene::SceneObject* child : children) child->setActive(false);
  if (children.empty()) return;
  for (int i = 0; i < count; ++i) {
    platform::scene::SceneObject* dot =
        i < static_cast<int>(children.size()) ? children[static_cast<std::size_t>(i)] : &children[0]->cloneInto(object());
    dot->rect().setSize(i == 0 ? platform::scene::Vec2{50.0F, 20.0F} : platform::scene::Vec2{20.0F, 20.0F});
    IImageWidget* image = FormWidgets::ImageOf(dot);
    if (image != nullptr) image->SetColor(i == 0 ? oncolor : offColor);
    dot->setActive(true);
    pointTrans.push_back(dot);
    pointImages.push_back(image);
  }
}

void DiscoverBannerPoint::SetValue(float value) {
  QV_HOOK(this, value);
  const int count = static_cast<int>(pointTrans.size());
  if (count == 0) return;
  // Rounds to the nearest page: with 4 dots, 0.25 gives floor(1.5) = 1, and a slightly negative
  // value from Tick near the wrap, such as -0.1, gives floor(0.1) = 0.
  const int index = static_cast<int>(std::floor(static_cast<float>(count) * value + 0.5F));
  if (index == lastIndex) return;
  lastIndex = index;
  for (int i = 0; i < count; ++i) {
    platform::scene::SceneObject* dot = pointTrans[static_cast<std::size_t>(i)];
    dot->rect().setSize(i == index ? platform::scene::Vec2{50.0F, 20.0F} : platform::scene::Vec2{20.0F, 20.0F});
    if (IImageWidget* image = pointImages[static_cast<std::size_t>(i)]) image->SetColor(i == index ? oncolor : offColor);
  }
}

void LoginViewPagePoint::SetValue(float value) {
  QV_HOOK(this, value);
  if (pointContent == nullptr) {
    pointContent = &object();
    pointTrans = object().find("Marker");
  }
  if (pointTrans == nullptr) return;
  pointTrans->rect().anchoredPosition = {pointContent->rect().rect().width * value, 0.0F};
}

void SingleDiscoverViewPagePoint::SetValue(float value) {
  QV_HOOK(this, value);
  // Init adds no bars for this indicator, so the layout needs as many active bars as pages: with 2
  // bars for 4 pages, page 2 (value 0.5) would light bar 1.
  std::vector<platform::scene::SceneObject*> bars;
  for (platform::scene::SceneObject* bar : childrenOf(object()))
    if (bar->activeSelf()) bars.push_back(bar);
  if (bars.empty()) return;
  // One bar per page: the value is a fraction of the page count, whatever that count is.
  const int index = static_cast<int>(std::floor(value * static_cast<float>(bars.size()) + 0.5F));
  if (index == lastIndex) return;
  lastIndex = index;
  int i = 0;
  for (platform::scene::SceneObject* bar : bars) {
    const bool current = i == index;
    bar->rect().setSize(current ? platform::scene::Vec2{18.0F, 70.0F} : platform::scene::Vec2{18.0F, 24.0F});
    setGraphicAlpha(bar, current ? 1.0F : 0.35F);
    ++i;
  }
}

// ---- the carousel ------------------------------------------------------------------------------

void ViewpagerManager::RegisterTypes() {
  QV_HOOK();
  using platform::scene::ComponentFactory;
  ComponentFactory::registerType("ViewpagerManager", [](platform::scene::SceneObject& o, const nlohmann::json& p) {
    auto& pager = o.addComponent<ViewpagerManager>();
    if (p.is_object()) {
      pager.contentPath = p.value("content", pager.contentPath);
      pager.indicatorPath = p.value("indicator", pager.indicatorPath);
      pager.itemWidth = p.value("itemWidth", pager.itemWidth);
      pager.moveSpeed = p.value("moveSpeed", pager.moveSpeed);
      pager.time = p.value("time", pager.time);
    }
    return true;
  });
  ComponentFactory::registerType("DiscoverBannerPoint", [](platform::scene::SceneObject& o, const nlohmann::json& p) {
    auto& point = o.addComponent<DiscoverBannerPoint>();
    point.oncolor = readColor(p, "oncolor", point.oncolor);
    point.offColor = readColor(p, "offColor", point.offColor);
    return true;
  });
  ComponentFactory::registerType("LoginViewPagePoint", [](platform::scene::SceneObject& o, const nlohmann::json&) {
    o.addComponent<LoginViewPagePoint>();
    return true;
  });
  ComponentFactory::registerType("SingleDiscoverViewPagePoint",
                                 [](platform::scene::SceneObject& o, const nlohmann::json&) {
                                   o.addComponent<SingleDiscoverViewPagePoint>();
                                   return true;
                                 });
}

void ViewpagerManager::Init(float scale) {
  QV_HOOK(this, scale);
  if (scale <= 0.0F) scale = 1.0F;
  otherScroll = nullptr;
  for (platform::scene::SceneObject* p = object().parent(); p != nullptr && otherScroll == nullptr; p = p->parent())
    otherScroll = p->getComponent<platform::widgets::ScrollRect>();
  contentTrans = object().find(contentPath);
  pagerPointBase = nullptr;
  if (!indicatorPath.empty())
    if (platform::scene::SceneObject* indicator = object().find(indicatorPath))
      pagerPointBase = indicator->getComponent<ViewPagerPointBase>();
  reslutionW = 750.0F;  // the UI reference width
  // Step() is itemWidth + itemDis, so at scale 1 it comes to 750 whatever the item width: pages
  // 600 wide get a gap of 150.
  itemDis = reslutionW - itemWidth * scale;
  ViewpageItemTransArr.clear();
  if (contentTrans != nullptr) {
    for (platform::scene::SceneObject* child : childrenOf(*contentTrans))
      if (child->activeSelf()) ViewpageItemTransArr.push_back(child);
  }
  for (std::size_t i = 0; i < ViewpageItemTransArr.size(); ++i)
    ViewpageItemTransArr[i]->rect().anchoredPosition = {Step() * static_cast<float>(i), 0.0F};
  if (pagerPointBase != nullptr) pagerPointBase->Init(static_cast<int>(ViewpageItemTransArr.size()));
  totalMovePos = 0.0F;
  moveDis = 0.0F;
  canMove = false;
  // Starting at 1 shortens the first wait: with time at 5, the first advance comes after 4
  // seconds.
  currentTime = 1.0F;
  isHorizontalSliding = false;
  pointerEventData.reset();
  // Reference units per screen unit, divided by the scale.
  platform::scene::SceneObject* root = &object();
  while (root->parent() != nullptr) root = root->parent();
  const float screenWidth = root->rect().rect().width;
  // A root 1500 wide at scale 1 gives 0.5, so a drag of 100 moves the pages by 50. A width of 0
  // counts as a ratio of 1 instead of being divided by.
  moveMult = (screenWidth > 0.0F ? reslutionW / screenWidth : 1.0F) / scale;
  m_Inited = true;
}

void ViewpagerManager::MoveAll(float distance) {
  QV_HOOK(this, distance);
  for (platform::scene::SceneObject* page : ViewpageItemTransArr) page->rect().anchoredPosition.x += distance;
  totalMovePos += distance;
}

void ViewpagerManager::update(const platform::scene::UpdateTime& frame) {
  if (m_Inited) Tick(frame.delta);
}

void ViewpagerManager::Tick(float deltaSeconds) {
  QV_HOOK(this, deltaSeconds);
  const int n = static_cast<int>(ViewpageItemTransArr.size());
  if (n == 0) return;
  const float s = Step();
  const float strip = static_cast<float>(n) * s;
  for (platform::scene::SceneObject* page : ViewpageItemTransArr) {
    float& x = page->rect().anchoredPosition.x;
    // Four pages at 750 make a strip of 3000. Page 3 at 2250 is past 1500 and goes to -750, ready
    // to the left of page 0. A page is shifted by at most one strip per tick.
    if (x > strip * 0.5F) x -= strip;
    else if (x < -strip * 0.5F) x += strip;
  }
  if (pagerPointBase != nullptr && s > 0.0F) {
    // Moving left makes totalMovePos negative. With 4 pages, one page to the left is p = -1, c =
    // -1 and v = 1 - 3/4 = 0.25. Past the middle between the last page and the first, v drops by
    // 1: p = -3.6 gives 0.9, above 0.875, so -0.1, which rounds to page 0.
    const float p = totalMovePos / s;
    const float c = std::fmod(p, static_cast<float>(n));
    float v = 1.0F - (p > 0.0F ? c : c + static_cast<float>(n)) / static_cast<float>(n);
    if (v > (static_cast<float>(n) - 0.5F) / static_cast<float>(n)) v -= 1.0F;
    pagerPointBase->SetValue(v);
  }
  if (!canMove) {
    // Time counts just while the pages rest, so by default they change about every 5.75 seconds: 5
    // waiting and 750 / 1000 = 0.75 moving.
    currentTime += deltaSeconds;
    if (n >= 2 && currentTime >= time) {
      moveDis = -s;
      canMove = true;
      currentTime = 0.0F;
    }
    return;
  }
  if (moveDis == 0.0F) {
    canMove = false;
    return;
  }
  const float step = moveSpeed * deltaSeconds;
  // The last step is cut to what is left, so the page lands on its place: with 10 to go and a step
  // of 16, it moves 10.
  if (step >= std::fabs(moveDis)) {
    currentFrameDis = moveDis;
    moveDis = 0.0F;
    canMove = false;
  } else {
    currentFrameDis = moveDis > 0.0F ? step : -step;
    moveDis -= currentFrameDis;
    if (moveDis == 0.0F) canMove = false;
  }
  MoveAll(currentFrameDis);
}

void ViewpagerManager::onBeginDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  // Decided at the start and kept in isHorizontalSliding, so the drag and end events go to the
  // same receiver as the beginning. Equal deltas or a single page leave the drag to the scroll
  // view.
  if (ViewpageItemTransArr.size() > 1 && std::fabs(event.delta.x) > std::fabs(event.delta.y)) isHorizontalSliding = true;
  if (isHorizontalSliding) {
    canMove = false;
    moveDis = 0.0F;
    dragStartPosX = event.position.x;
    return;
  }
  if (otherScroll != nullptr) otherScroll->onBeginDrag(event);
}

void ViewpagerManager::onDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (isHorizontalSliding) {
    MoveAll(event.delta.x * moveMult);
    currentTime = 0.0F;
    // Kept as a copy for OnApplicationResume, which has no event of its own to end the drag with.
    pointerEventData = event;
    return;
  }
  if (otherScroll != nullptr) otherScroll->onDrag(event);
}

void ViewpagerManager::onEndDrag(platform::input::PointerEventData& event) {
  QV_HOOK(this, event);
  if (!isHorizontalSliding) {
    if (otherScroll != nullptr) otherScroll->onEndDrag(event);
    return;
  }
  isHorizontalSliding = false;
  pointerEventData.reset();
  const float s = Step();
  float nearest = std::numeric_limits<float>::max();
  float x = 0.0F;
  for (platform::scene::SceneObject* page : ViewpageItemTransArr) {
    const float px = page->rect().anchoredPosition.x;
    if (std::fabs(px) < nearest) {
      nearest = std::fabs(px);
      x = px;
    }
  }
  float move = -x;
  const float d = (dragStartPosX - event.position.x) * moveMult;  // positive for a drag to the left
  // With a Step of 750, a drag 150 to the left leaves the nearest page at -150, and move is 150 -
  // 750 = -600, on to the next page. A drag of 50 moves back by 50. After 400 the next page is
  // already nearest at 350, so move stays -350; without the upper limit a page would be skipped.
  if (d > 100.0F && d < s / 2.0F) move = -x - s;
  else if (d < -100.0F && d > -s / 2.0F) move = s - x;
  moveDis = move;
  canMove = true;
}

void ViewpagerManager::start() {
  QV_HOOK(this);
  platform::Application* app = GameEntry::Base();
  if (app == nullptr || m_ResumeListener.handle != 0) return;
  m_ResumeListener.handle = app->addPauseListener([this](bool paused) {
    if (!paused) OnApplicationResume();
  });
}

void ViewpagerManager::onDestroy() {
  QV_HOOK(this);
  if (m_ResumeListener.handle == 0) return;
  // The callback captures this, so it is taken off before the component goes.
  if (platform::Application* app = GameEntry::Base()) app->removeListener(m_ResumeListener.handle);
  m_ResumeListener.handle = 0;
}

void ViewpagerManager::OnApplicationResume() {
  QV_HOOK(this);
  if (isHorizontalSliding && pointerEventData) {
    // onEndDrag resets pointerEventData, so passing its content directly would leave the reference
    // dangling partway through. A drag that has had no onDrag yet has no stored event and isn't
    // ended here.
    platform::input::PointerEventData event = *pointerEventData;
    onEndDrag(event);
  }
}

}  // namespace Quorvel
