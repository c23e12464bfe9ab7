/*
 * Keeps pages of one fixed size, gives each picture a rect on one of them and draws the picture
 * there. The packer of a page decides where a rect goes, while RectInts records the rects handed
 * out, and an agent's position is looked up in that record to find its page. Pages are added when
 * none has room and dropped when their last rect is released. A set of living atlases lets agents
 * ask whether the atlas they point to still exists.
 */
#include "assets/TextureAtlas.h"

#include "assets/SubTextureAgent.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"
#include "platform/render/TextureDraw.h"

#include <algorithm>
#include <set>

namespace Quorvel {

// ---- TextureUtil ----

bool TextureUtil::s_HasMaterial = false;
bool TextureUtil::s_ShaderAvailable = true;

void TextureUtil::SetShaderAvailable(bool available) {
  QV_HOOK(available);
  s_ShaderAvailable = available;
  // Forgets an earlier successful lookup, so that the next draw checks again and stops.
  if (!available) s_HasMaterial = false;
}

void TextureUtil::DrawTexture(const platform::scene::Texture* source, platform::scene::Texture* target,
                              const MRectInt& rect) {
  QV_HOOK(source, target, rect);
  if (source == nullptr || target == nullptr) return;
  if (!s_HasMaterial) {
    // Looked up again next time when the shader is missing.
    s_HasMaterial = s_ShaderAvailable && platform::render::findBuiltinShader(DrawShaderName) != nullptr;
    if (!s_HasMaterial) return;
  }
  const float W = static_cast<float>(target->width);
  const float H = static_cast<float>(target->height);
  // Pixels are mapped to the range -1 to 1: on a target 1024 wide, x 256 and width 512 give left
  // -0.5 and right 0.5.
  const float left = 2.0F * static_cast<float>(rect.x()) / W - 1.0F;
  const float right = 2.0F * static_cast<float>(rect.x() + rect.width()) / W - 1.0F;
  const float bottom = 2.0F * static_cast<float>(rect.y()) / H - 1.0F;
  const float top = 2.0F * static_cast<float>(rect.y() + rect.height()) / H - 1.0F;
  platform::render::drawTextureQuad(*source, *target, left, right, bottom, top);
}

// ---- TextureAtlas::AtlasItem ----

TextureAtlas::AtlasItem::AtlasItem(int size, RenderTextureFormat pageFormat)
    : packer(std::make_unique<GreedyPacker>(size, size)),
      texture(platform::render::makeRenderTexture(size, size, "runtime atlas page")),
      format(pageFormat) {}

MRectInt TextureAtlas::AtlasItem::PackageImg(const platform::scene::Texture& image, int width, int height) {
  QV_HOOK(this, image, width, height);
  MRectInt rect = packer->Insert(width, height);
  // A negative x is the packer's sign for no room; nothing is drawn or recorded then, and the
  // caller tests the same sign.
  if (rect.x() >= 0) {
    TextureUtil::DrawTexture(&image, texture.get(), rect);
    RectInts.push_back(rect);
  }
  return rect;
}

bool TextureAtlas::AtlasItem::Holds(const MRectInt& rect) const {
  QV_HOOK(this, rect);
  return std::find(RectInts.begin(), RectInts.end(), rect) != RectInts.end();
}

// False when the rect is not recorded here, which sends the caller on to the next page.
bool TextureAtlas::AtlasItem::ReleaseSubTexture(const MRectInt& rect) {
  QV_HOOK(this, rect);
  auto it = std::find(RectInts.begin(), RectInts.end(), rect);
  if (it == RectInts.end()) return false;
  RectInts.erase(it);
  return packer->Remove(rect);
}

// ---- TextureAtlas ----

namespace {

// A static inside a function exists from the first call on, so an atlas that is itself a static
// object can register at any time.
std::set<const TextureAtlas*>& LiveAtlases() {
  static std::set<const TextureAtlas*> live;
  return live;
}

}  // namespace

// The pointer is only compared with the set, not followed, so it may point to an atlas already
// destroyed.
bool TextureAtlas::IsAlive(const TextureAtlas* atlas) {
  QV_HOOK(atlas);
  return atlas != nullptr && LiveAtlases().contains(atlas);
}

// The size is capped at MaxSize, and the first page is made at once.
TextureAtlas::TextureAtlas(int size, RenderTextureFormat format)
    : m_Size(std::min(size, MaxSize)), m_Format(format) {
  m_AtlasItems.push_back(std::make_unique<AtlasItem>(m_Size, m_Format));
  LiveAtlases().insert(this);
}

TextureAtlas::~TextureAtlas() { LiveAtlases().erase(this); }

void TextureAtlas::NewSubTexture(SubTextureAgent* agent, const platform::scene::TextureRef& texture, int width,
                                 int height, const SubTextureCallback& onSuccess) {
  QV_HOOK(this, agent, texture, width, height, onSuccess);
  if (agent == nullptr || texture == nullptr) {
    platform::log::warning("NewSubTexture参数错误!");
    return;
  }
  // Not even an empty page could hold this, so it ends before a useless page is added. onSuccess
  // is not called.
  if (width > m_Size || height > m_Size) return;
  // The oldest page with room wins, and onSuccess runs before this method returns.
  for (const auto& page : m_AtlasItems) {
    const MRectInt rect = page->PackageImg(*texture, width, height);
    if (rect.x() >= 0) {
      if (onSuccess) onSuccess(this, rect);
      return;
    }
  }
  m_AtlasItems.push_back(std::make_unique<AtlasItem>(m_Size, m_Format));
  const MRectInt rect = m_AtlasItems.back()->PackageImg(*texture, width, height);
  if (rect.x() >= 0 && onSuccess) onSuccess(this, rect);
}

void TextureAtlas::UpdateSubTexture(SubTextureAgent* agent, const platform::scene::TextureRef& texture,
                                    const std::function<void()>& onSuccess) {
  QV_HOOK(this, agent, texture, onSuccess);
  // The agent's position means something only in the atlas that gave it.
  if (agent == nullptr || agent->textureAtlas != this) {
    platform::log::warning("UpdateSubTexture参数错误!");
    return;
  }
  for (const auto& page : m_AtlasItems) {
    if (!page->Holds(agent->position)) continue;
    // Draws over the old picture without asking the packer, so the rect must keep its size.
    TextureUtil::DrawTexture(texture.get(), page->texture.get(), agent->position);
    if (onSuccess) onSuccess();
    return;
  }
}

void TextureAtlas::ReleaseSubTexture(SubTextureAgent* agent) {
  QV_HOOK(this, agent);
  if (agent == nullptr) return;
  for (auto it = m_AtlasItems.begin(); it != m_AtlasItems.end(); ++it) {
    if (!(*it)->ReleaseSubTexture(agent->position)) continue;
    // Erasing invalidates the iterator, so the method must return right after it. The last page
    // may go too; NewSubTexture then makes another.
    if ((*it)->RectInts.empty()) m_AtlasItems.erase(it);  // its render texture goes with it
    return;
  }
}

platform::scene::TextureRef TextureAtlas::GetTexture(const SubTextureAgent* agent) const {
  QV_HOOK(this, agent);
  if (agent == nullptr) return nullptr;
  for (const auto& page : m_AtlasItems)
    if (page->Holds(agent->position)) return page->texture;
  return nullptr;
}

// Drops the textures but keeps pages and rects, so GetTexture answers null even for an agent whose
// rect is still recorded.
void TextureAtlas::Destroy() {
  QV_HOOK(this);
  for (const auto& page : m_AtlasItems) page->texture.reset();
}

}  // namespace Quorvel
