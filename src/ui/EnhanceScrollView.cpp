/*
 * Lays a row of items around one centre index and tells a listener whenever that index is set.
 * AddItem, Start and SetCenter all go through Place, which works out every item's position, scale
 * and visibility afresh from its distance to m_Center. The row holds plain pointers, so an item
 * must stay alive until Clear drops it.
 */
#include "ui/EnhanceScrollView.h"

#include "platform/patch/PatchHook.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Properties.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Quorvel {

void EnhanceScrollView::RegisterType() {
  QV_HOOK();
  namespace pr = platform::scene::properties;
  platform::scene::ComponentFactory::registerType(
      "EnhanceScrollView", [](platform::scene::SceneObject& object, const nlohmann::json& p) {
        pr::warnUnknown(p, "EnhanceScrollView", {"itemSpacing", "sideScale"});
        auto& view = object.addComponent<EnhanceScrollView>();
        if (p.contains("itemSpacing")) view.itemSpacing = pr::number(p["itemSpacing"], "itemSpacing");
        if (p.contains("sideScale")) view.sideScale = pr::number(p["sideScale"], "sideScale");
        return true;
      });
}

void EnhanceScrollView::AddItem(platform::scene::SceneObject* item) {
  QV_HOOK(this, item);
  if (item == nullptr) return;
  m_Items.push_back(item);
  Place();
}

// The items themselves are left as they stand, and the listener is kept but not told.
void EnhanceScrollView::Clear() {
  QV_HOOK(this);
  m_Items.clear();
  m_Center = 0;
}

void EnhanceScrollView::Start(std::function<void(int)> onCenterChanged) {
  QV_HOOK(this, onCenterChanged);
  m_OnCenterChanged = std::move(onCenterChanged);
  m_Center = 0;
  Place();
  if (!m_Items.empty() && m_OnCenterChanged) m_OnCenterChanged(m_Center);
}

void EnhanceScrollView::SetCenter(int index) {
  QV_HOOK(this, index);
  if (m_Items.empty()) return;
  // With three items, SetCenter(5) centres index 2, so MoveNext on the last item stays there and
  // reports it again. The empty row has to return earlier, since clamp needs a upper bound not
  // below the lower one.
  const int clamped = std::clamp(index, 0, static_cast<int>(m_Items.size()) - 1);
  m_Center = clamped;
  Place();
  if (m_OnCenterChanged) m_OnCenterChanged(m_Center);
}

void EnhanceScrollView::MoveNext() {
  QV_HOOK(this);
  SetCenter(m_Center + 1);
}

void EnhanceScrollView::MovePrevious() {
  QV_HOOK(this);
  SetCenter(m_Center - 1);
}

void EnhanceScrollView::Place() {
  QV_HOOK(this);
  for (std::size_t i = 0; i < m_Items.size(); ++i) {
    platform::scene::SceneObject* item = m_Items[i];
    const int offset = static_cast<int>(i) - m_Center;
    // With spacing 320 and centre 1, items 0 to 3 stand at -320, 0, 320 and 640, and the last is
    // hidden.
    item->rect().anchoredPosition = {static_cast<float>(offset) * itemSpacing, 0.0F};
    const float scale = offset == 0 ? 1.0F : sideScale;
    item->rect().localScale = {scale, scale, 1.0F};
    item->setActive(std::abs(offset) <= 1);
  }
  // The centred item is drawn last, over its neighbours.
  if (m_Center >= 0 && m_Center < static_cast<int>(m_Items.size())) m_Items[static_cast<std::size_t>(m_Center)]->setAsLastSibling();
}

}  // namespace Quorvel
