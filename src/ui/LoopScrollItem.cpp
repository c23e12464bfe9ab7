/*
 * Holds what a list cell needs between uses: its bound record, its cached rectangle and its
 * loading handles. The handles are created on first use and given back by Release when the cell
 * returns to the pool, so a reused cell creates new ones.
 */
#include "ui/LoopScrollItem.h"

#include "platform/patch/PatchHook.h"
#include "ui/LoopScrollPrefabSource.h"

namespace Quorvel {

LoopScrollItemData::LoopScrollItemData(int dataIndex) : index(dataIndex) {}

LoopScrollItem::LoopScrollItem(const LoopScrollItem& /*other*/) : platform::scene::Component() {}

LoopScrollItem::~LoopScrollItem() {
  // The wrapper may outlive the cell; clearing its Target tells the pool source to discard that
  // entry.
  if (m_PoolObject != nullptr) m_PoolObject->Target = nullptr;
}

void LoopScrollItem::Start() {
  QV_HOOK(this);
  m_RectTransform = &object().rect();
}

void LoopScrollItem::start() {
  QV_HOOK(this);
  Start();
}

void LoopScrollItem::SetData(std::shared_ptr<LoopScrollItemData> data) {
  QV_HOOK(this, data);
  m_ItemData = std::move(data);
}

void LoopScrollItem::OnRelease() {
  QV_HOOK(this);
}

platform::scene::RectTransform& LoopScrollItem::RectTransform() {
  QV_HOOK(this);
  // Covers a read that comes before start has run.
  if (m_RectTransform == nullptr) m_RectTransform = &object().rect();
  return *m_RectTransform;
}

Quorvel::SpriteLoader& LoopScrollItem::SpriteLoader() {
  QV_HOOK(this);
  if (!m_SpriteLoader) m_SpriteLoader.reset(Quorvel::SpriteLoader::Create());
  return *m_SpriteLoader;
}

Quorvel::TextureLoader& LoopScrollItem::TextureLoader() {
  QV_HOOK(this);
  if (!m_TextureLoader) m_TextureLoader.reset(Quorvel::TextureLoader::Create());
  return *m_TextureLoader;
}

bool LoopScrollItem::HasSpriteLoader() const {
  QV_HOOK(this);
  return static_cast<bool>(m_SpriteLoader);
}

bool LoopScrollItem::HasTextureLoader() const {
  QV_HOOK(this);
  return static_cast<bool>(m_TextureLoader);
}

int LoopScrollItem::Index() const {
  QV_HOOK(this);
  return m_ItemData ? m_ItemData->index : -1;
}

const std::shared_ptr<LoopScrollItemData>& LoopScrollItem::itemData() const {
  QV_HOOK(this);
  return m_ItemData;
}

void LoopScrollItem::Release() {
  QV_HOOK(this);
  if (m_SpriteLoader) {
    m_SpriteLoader->ReleaseAllSprite();
    m_SpriteLoader.reset();  // back to the reference pool
  }
  if (m_TextureLoader) {
    m_TextureLoader->ReleaseAll();
    m_TextureLoader.reset();
  }
  // Runs after the handles are gone, so an override that reads SpriteLoader() here would create a
  // new one. The bound record stays until the next SetData.
  OnRelease();
}

}  // namespace Quorvel
