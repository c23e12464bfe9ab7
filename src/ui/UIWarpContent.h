// A recycling grid of fixed cells beside a scroll view: `viewCount` lines of item objects, copies
// of one template, laid out inside the scroll view's content and given new data indices as the
// reader scrolls. The owner fills an item through the initialize callback.
//
//   auto& warp = view.addComponent<UIWarpContent>();
//   warp.scrollRect = &scroll; warp.content = &content; warp.goItemPrefab = &cellTemplate;
//   warp.maxPerLine = 4; warp.cellWidth = 150; warp.cellHeight = 150;
//   warp.onInitializeItem = [](SceneObject& item, int index) { fill(item, index); };
//   warp.Init(23);
#pragma once

#include "platform/patch/PatchHook.h"
#include "platform/scene/SceneObject.h"
#include "platform/widgets/ScrollRect.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace Quorvel {

class UIWarpContent;

class UIWarpContentItem : public platform::scene::CopyableComponent<UIWarpContentItem> {
 public:
  int index = -10;
  UIWarpContent* warpContent = nullptr;

  int Index() const { return index; }
  // Moves, renames and fills the item for a data index.
  void SetIndexAndFill(int value);
  // Stores the index only.
  void SetIndex(int value) {
    QV_HOOK(this, value);
    index = value;
  }
  void SetWarpContent(UIWarpContent* owner) {
    QV_HOOK(this, owner);
    warpContent = owner;
  }

 protected:
  void onDestroy() override {
    QV_HOOK(this);
    warpContent = nullptr;
  }
};

struct ItemInfo {
  ItemInfo(int w, int h) : width(w), height(h) {}
  int width = 0;
  int height = 0;
  int Height() const { return height; }
  int Width() const { return width; }
};

class UIWarpContent : public platform::scene::CopyableComponent<UIWarpContent> {
 public:
  enum class Arrangement { Horizontal = 0, Vertical = 1 };
  using OnInitializeItem = std::function<void(platform::scene::SceneObject& item, int dataIndex)>;
  using OnValueChange = std::function<void(platform::scene::Vec2 normalized)>;

  UIWarpContent() = default;
  UIWarpContent(const UIWarpContent& other);

  OnInitializeItem onInitializeItem;
  OnValueChange onValueChange;
  Arrangement arrangement = Arrangement::Vertical;
  int maxPerLine = 1;
  float cellWidth = 200.0F;
  float cellHeight = 200.0F;
  bool widthMatchParent = false;
  bool differItem = false;
  float cellWidthSpace = 0.0F;
  float cellHeightSpace = 0.0F;
  float paddingLeft = 0.0F, paddingRight = 0.0F, paddingTop = 0.0F, paddingBottom = 0.0F;
  int viewCount = 5;
  platform::widgets::ScrollRect* scrollRect = nullptr;
  platform::scene::SceneObject* content = nullptr;
  platform::scene::SceneObject* goItemPrefab = nullptr;

  void Init(int dataCount);
  void AddItem(int index);
  void DelItem(int index);
  void refresh();
  void refreshCurrentItem();
  void ClearWarpItem();
  platform::scene::Vec3 getLocalPositionByIndex(int index) const;
  int getCurScrollPerLineIndex() const;
  // What the scroll view's value-changed event runs.
  void onValueChanged(platform::scene::Vec2 normalized);

  const std::vector<UIWarpContentItem*>& GetListItem() const { return listItem; }
  std::size_t IdleCount() const { return unUseItem.size(); }
  std::vector<ItemInfo>& InfoList() { return infoList; }
  int DataCount() const { return m_DataCount; }
  int CurScrollPerLineIndex() const { return curScrollPerLineIndex; }

  // Where an item object is placed for an index (its local position in the content).
  static void PlaceAt(platform::scene::SceneObject& item, platform::scene::Vec3 local);

 protected:
  void onDestroy() override;

 private:
  void setDataCount(int count);
  void setUpdateRectItem(int line);
  void createItem(int index);
  void retire(UIWarpContentItem* item);
  platform::scene::SceneObject* addChild(platform::scene::SceneObject* prefab, platform::scene::SceneObject* parent);

  int m_DataCount = 0;
  int curScrollPerLineIndex = -1;
  std::vector<UIWarpContentItem*> listItem;
  std::deque<UIWarpContentItem*> unUseItem;
  std::vector<ItemInfo> infoList;
  platform::widgets::ScrollRect* m_Hooked = nullptr;
  int m_Handle = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
