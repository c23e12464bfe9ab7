// The base record of one row of a recycling list, and the base component of a cell that shows
// it. A feature list derives its record from LoopScrollItemData and its cell from LoopScrollItem,
// overriding SetData (calling the base first) to fill its views and OnRelease to drop what it
// holds. Cells are copied from a template, so a derived cell also gives clone().
#pragma once

#include "ui/AssetLoaders.h"
#include "platform/scene/SceneObject.h"

#include <memory>

namespace Quorvel {

class LoopScrollItemData {
 public:
  explicit LoopScrollItemData(int dataIndex);
  virtual ~LoopScrollItemData() = default;
  LoopScrollItemData(const LoopScrollItemData&) = default;
  LoopScrollItemData& operator=(const LoopScrollItemData&) = default;

  int index = 0;
};

class LoopScrollItemObject;

class LoopScrollItem : public platform::scene::Component {
 public:
  LoopScrollItem() = default;
  // A copy (a cell made from its template) binds no record and owns no handle.
  LoopScrollItem(const LoopScrollItem& other);
  ~LoopScrollItem() override;

  // Binds a record; cells override it to fill their views and call the base first.
  virtual void SetData(std::shared_ptr<LoopScrollItemData> data);
  // Called at the end of Release; empty in the base.
  virtual void OnRelease();

  // The cell's rectangle, cached.
  platform::scene::RectTransform& RectTransform();
  // The cell's own loading handles, created on first read.
  Quorvel::SpriteLoader& SpriteLoader();
  Quorvel::TextureLoader& TextureLoader();
  bool HasSpriteLoader() const;
  bool HasTextureLoader() const;
  // The data index of the bound record; -1 while none is bound.
  int Index() const;
  const std::shared_ptr<LoopScrollItemData>& itemData() const;
  // Gives the loading handles back (unloading what they loaded), then calls OnRelease.
  void Release();

 protected:
  // Runs when the component starts: caches the rectangle.
  virtual void Start();
  void start() override;

 private:
  friend class LoopScrollItemObject;
  friend class LoopScrollPrefabSource;
  platform::scene::RectTransform* m_RectTransform = nullptr;
  std::shared_ptr<LoopScrollItemData> m_ItemData;
  platform::Ref<Quorvel::SpriteLoader> m_SpriteLoader;
  platform::Ref<Quorvel::TextureLoader> m_TextureLoader;
  LoopScrollItemObject* m_PoolObject = nullptr;  // the pool's wrapper of this cell
};

}  // namespace Quorvel
