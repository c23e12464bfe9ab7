// A character's portrait, composed from the sixteen body-part layers of its role, back
// (clothes_d) to front (hair_a) unless the role's Order names another order. In blend mode (the
// reading panels use it) the layers are blended into one picture shown by a single raw image;
// the same role in the same looks always gives the same picture.
//
//   portrait->InitRole(bookId, step->RoleData, step->chat->EmotionId);
#pragma once

#include "story/RoleInfo.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Texture.h"

#include <array>
#include <string>

namespace platform::scene {
class RawImage;
}

namespace Quorvel {

class RoleAppearanceManager : public platform::scene::CopyableComponent<RoleAppearanceManager> {
 public:
  static void RegisterType();
  static constexpr int NativeBodyWidth = 740;

  // Shows the role in its current looks; face replaces the face layer when not empty. A role with
  // no layers shows nothing (transparent).
  void InitRole(int bookId, const RoleInfoPtr& role, const std::string& face = {});
  void Hide();
  // Previews a costume on the drawn copy of the role (previews add up until the next InitRole);
  // with ignoreBodyIndex the layers are drawn in the first body variant.
  void ChangeRoleData(const DRRoleCostume& costume, bool ignoreBodyIndex);
  // The body index of the drawn copy; setting it draws the copy again.
  int RoleBodyIndex() const;
  void SetRoleBodyIndex(int index);

  // The layer files used, back to front (empty where a layer is hidden or missing).
  const std::array<std::string, 16>& LayerPaths() const { return m_Paths; }
  const platform::scene::TextureRef& Composed() const { return m_Composed; }
  int RoleId() const { return m_RoleId; }

  // Blends the layers (back to front) into one picture the size of the body layer (else of the
  // first layer there is).
  static platform::scene::TextureRef Compose(const std::array<platform::scene::TextureRef, 16>& layers);

 private:
  platform::scene::RawImage* Image();
  void Draw(const RoleInfo& role, const std::string& face, int bodyIndex);

  std::array<std::string, 16> m_Paths;
  platform::scene::TextureRef m_Composed;
  std::string m_Key;
  int m_RoleId = 0;
  int m_BookId = 0;
  std::string m_Face;
  std::shared_ptr<RoleInfo> m_Copy;
};

}  // namespace Quorvel
