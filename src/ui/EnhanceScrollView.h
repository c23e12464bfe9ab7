// A carousel that centres one item at a time: the items stand in a row, the centred one at full
// size and the others smaller beside it; the owner moves the centre (arrows, a tap on a side
// item) and hears which index is centred.
//
//   auto& view = *object.getComponent<EnhanceScrollView>();
//   view.AddItem(&item);               // items made from a template under the view
//   view.Start([](int index) { ... }); // reports index 0 at once
//   view.MoveNext();
#pragma once

#include "platform/scene/Cloneable.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <vector>

namespace Quorvel {

class EnhanceScrollView : public platform::scene::CloneableAs<EnhanceScrollView, platform::scene::Component> {
 public:
  static void RegisterType();
  EnhanceScrollView() = default;
  EnhanceScrollView(const EnhanceScrollView& other)
      : CloneableAs(), itemSpacing(other.itemSpacing), sideScale(other.sideScale) {}

  float itemSpacing = 320.0F;
  float sideScale = 0.8F;

  void AddItem(platform::scene::SceneObject* item);
  void Clear();
  // Centres the first item and reports it (nothing for an empty row).
  void Start(std::function<void(int)> onCenterChanged);
  void SetCenter(int index);
  void MoveNext();
  void MovePrevious();
  int CenterIndex() const { return m_Center; }
  const std::vector<platform::scene::SceneObject*>& Items() const { return m_Items; }

 private:
  void Place();
  std::vector<platform::scene::SceneObject*> m_Items;
  std::function<void(int)> m_OnCenterChanged;
  int m_Center = 0;
};

}  // namespace Quorvel
