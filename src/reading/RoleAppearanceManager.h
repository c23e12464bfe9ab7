// A character's portrait, composed from the sixteen body-part layers of its role, back
// (clothes_d) to front (hair_a) unless the role's Order names another order. In blend mode (the
// reading panels use it, "useBlitTexture" in the design) the layers are blended into one picture
// shown by a single raw image; the same role in the same looks always gives the same picture. In
// sibling mode each layer is its own image, a child of the portrait named after its folder
// ("clothes_d" ... "hair_a", made when the design has none), drawn in sibling order. A half-body
// role (IsHalfMan 1) is drawn in blend mode through the half-body material, which fades the
// picture out towards its lower edge.
//
// A full-body portrait ("fitToNativeWidth" in its design) is sized by the texture: a whole body
// is NativeBodyWidth (740) units wide in the portrait's own scale (its design width stands for
// 740), times the role's Scale factor when the design sets "useRoleScale", and it is moved
// sideways by the role's IsSync offset. Head frames (icons) keep their design size.
//
//   portrait->InitRole(bookId, step->RoleData, step->chat->EmotionId);
#pragma once

#include "reading/StoryPictures.h"
#include "story/RoleInfo.h"

#include "platform/scene/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Texture.h"

#include <array>
#include <map>
#include <string>

namespace platform::scene {
class RawImage;
}

namespace Quorvel {

// The layer a single change replaces: the body, the clothes (clothes_b) or the face.
enum class AppearanceType { Body = 1, Hair = 2, Cloth = 3, Face = 10 };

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
  // The drawn copy becomes the role as it is again, without drawing: the next preview shows its
  // costume alone.
  void ResetPreview(const RoleInfoPtr& role);
  // Replaces one layer of the drawn copy (a mood's face, say); Hair changes nothing. An empty
  // asset hides the layer.
  void ChangeRoleData(AppearanceType type, const std::string& asset);
  // The face layer drawn now (the role's own face unless a line or a change replaced it).
  const std::string& CurrentFace() const { return m_Face; }
  // The body index of the drawn copy; setting it draws the copy again.
  int RoleBodyIndex() const;
  void SetRoleBodyIndex(int index);

  // Sizes the image after the texture: NativeBodyWidth wide, times (Scale / 100 + 1) with
  // useRoleScale and a role Scale other than 0.
  void SetRoleImageSize();
  // Makes the portrait fully opaque.
  void SetRoleAlpha();
  // Hides twelve layer images, all but clothes_b, glasses_a, jewelry_a and clothes_a; the next
  // InitRole shows them again.
  void DisableRole();
  // The sixteen layer images of sibling mode in body-part order (none in blend mode).
  const std::array<platform::scene::RawImage*, 16>& AppearanceImageData();
  // The material the blend image is drawn with now: the half-body one, or none (the default).
  const platform::scene::MaterialRef& ImageMaterial() const { return m_ImageMaterial; }
  // The half-body material's effect on a picture: the lowest fifth fades out.
  static platform::scene::TextureRef ApplyHalfBody(const platform::scene::TextureRef& picture);
  // Mirrors the portrait (it faces the other way); enabling the portrait again turns it back,
  // except in the test books.
  void SetRoleFaceToward();
  void onEnable() override;
  void onDestroy() override;

  bool useRoleScale = false;
  bool fitToNativeWidth = false;
  bool useBlitTexture = true;
  // The half-body material and the blend material ("_BlendTex" drawn over its source).
  platform::scene::MaterialRef mHalfBodyMat;
  platform::scene::MaterialRef material;

  // The layer files used, back to front (empty where a layer is hidden or missing).
  const std::array<std::string, 16>& LayerPaths() const { return m_Paths; }
  const platform::scene::TextureRef& Composed() const { return roleRenderTexture; }
  int RoleId() const { return m_RoleId; }

  // Blends the layers (back to front) into one picture the size of the body layer (else of the
  // first layer there is).
  static platform::scene::TextureRef Compose(const std::array<platform::scene::TextureRef, 16>& layers);
  // The same into a picture of the given size (layers of another size are scaled to it).
  static platform::scene::TextureRef Compose(const std::array<platform::scene::TextureRef, 16>& layers, int width, int height);

 private:
  platform::scene::RawImage* Image();
  void Draw(const RoleInfo& role, const std::string& face, int bodyIndex);

  std::array<std::string, 16> m_Paths;
  platform::scene::TextureRef roleRenderTexture;
  std::string m_Key;
  int m_RoleId = 0;
  int m_BookId = 0;
  std::string m_Face;
  // Layers put on by a single change (clothes_b, body); empty: the role's own.
  std::string m_Cloth;
  std::string m_Body;
  std::shared_ptr<RoleInfo> initRole;
  void Init();
  // Blend mode: the slot of each folder by the role's Order, the composition once no load is
  // pending, the picture it is drawn into and the blend itself.
  void ResetTextureOrder(const std::string& order);
  void ShowRole();
  std::shared_ptr<platform::scene::Texture> GetTempRenderTexture(const platform::scene::Texture& source);
  platform::scene::TextureRef BlitTexture(std::shared_ptr<platform::scene::Texture> target,
                                          const std::array<platform::scene::TextureRef, 16>& layers);
  // A slot holds its layer file and looks at its picture, which the single-asset loader owns for
  // the open chapter: the pictures go when the chapter is left, and a later composition loads
  // the files again.
  struct LayerSlot {
    std::string path;  // empty: the slot is empty
    std::weak_ptr<const platform::scene::Texture> texture;
  };
  // The pictures of the slots, back to front (the opaque stand-in for one that did not load);
  // false when a slot's picture has gone with its chapter and is loading again.
  bool SlotTextures(std::array<platform::scene::TextureRef, 16>& layers);
  // Loads a layer file into a blend slot; the composition is tried once it is in.
  void LoadSlot(std::size_t slot, const std::string& path);
  std::map<std::string, int> roleOrder;
  std::array<LayerSlot, 16> roleTexture{};
  platform::scene::TextureRef emptyTexture;
  platform::scene::TextureRef lucencyTexture;
  void DrawSiblings(const std::array<std::string, 16>& parts, const RoleInfo& role, int bodyIndex);
  void TrySetBodyOrder(const std::string& order);
  void TrySetSprite(const std::string& typeName, const std::string& assetName, int bodyIndex,
                    platform::scene::RawImage* image, bool hideWhenEmpty);
  void SizeImage(platform::scene::SceneObject& target, const platform::scene::Texture& texture);
  bool isInit = false;
  platform::scene::SceneObject* contentTransform = nullptr;
  std::array<platform::scene::RawImage*, 16> m_LayerImages{};
  // The object the layer images were found or made under (a copied component finds its own).
  const platform::scene::SceneObject* m_LayerOwner = nullptr;
  platform::scene::RawImage* clothesDImg = nullptr;
  platform::scene::RawImage* hairDImg = nullptr;
  platform::scene::RawImage* bodyImg = nullptr;
  platform::scene::RawImage* hairCImg = nullptr;
  platform::scene::RawImage* braceletAImg = nullptr;
  platform::scene::RawImage* necklaceBImg = nullptr;
  platform::scene::RawImage* clothesCImg = nullptr;
  platform::scene::RawImage* necklaceAImg = nullptr;
  platform::scene::RawImage* faceImg = nullptr;
  platform::scene::RawImage* clothesBImg = nullptr;
  platform::scene::RawImage* glassesBImg = nullptr;
  platform::scene::RawImage* hairBImg = nullptr;
  platform::scene::RawImage* glassesAImg = nullptr;
  platform::scene::RawImage* jewelryAImg = nullptr;
  platform::scene::RawImage* clothesAImg = nullptr;
  platform::scene::RawImage* hairAImg = nullptr;
  // Layer loads still pending, and the lock held while a whole set is requested. A new drawing
  // drops the answers of the one before.
  int setSpriteTask = 0;
  PictureRequests m_LayerRequests;
  // The role whose picture the image shows (0: none).
  int m_ShownRoleId = 0;
  bool lockBlitTexture = false;
  platform::scene::MaterialRef m_ImageMaterial;
  // The design's width for a whole body, as a fraction of NativeBodyWidth, and where it stands.
  float startScale = 1.0F;
  float m_DesignX = 0.0F;
  float m_StartLocalScale = 1.0F;
};

}  // namespace Quorvel
