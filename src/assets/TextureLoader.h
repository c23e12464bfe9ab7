// A per-owner texture loading handle: it remembers the texture cache entries it delivered and
// the loads it has pending, so that its owner can drop them all at once, and goes back to the
// reference pool when the owner lets go of it.
#pragma once

#include "platform/framework/ReferencePool.h"

#include <string>
#include <vector>

namespace Quorvel {

class TextureLoader : public platform::Reference {
 public:
  // A handle from the reference pool (the caller owns it: wrap it in a platform::Ref). Never fails.
  static TextureLoader* Create();

  // Remembers a texture delivered to the owner (one cache reference, dropped by ReleaseAll).
  void AddDeliveredTexture(const std::string& cacheKey);
  // Drops one cache reference per delivered texture, then empties the delivered and pending lists.
  void ReleaseAll();
  const std::vector<std::string>& DeliveredTextures() const;

  void Clear() override;

 private:
  std::vector<std::string> m_Delivered;
  std::vector<std::string> m_Pending;
};

}  // namespace Quorvel
