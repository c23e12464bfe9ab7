// A player's head: the head value (one text) shown as a built-in avatar from the avatar table, a
// social picture from its address, or the default head, with the VIP frame when the player has
// VIP status. Used by the profile page, the follower rows and the comment rows.
//
// Layout bindings (children of the widget's object): "Head" (image: the default head or a
// built-in avatar), "Picture" (raw image: a social picture), "VipFrame" (image).
//
//   object.getOrAddComponent<PlayerHeadUIManager>().Init(row.avatar(), row.user_id(), row.is_vip());
#pragma once

#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::scene {
class RawImage;
class SceneObject;
}

namespace Quorvel {

class IImageWidget;

class PlayerHeadUIManager : public platform::scene::CloneableAs<PlayerHeadUIManager, SpriteLoaderBehaviour> {
 public:
  static constexpr const char* DefaultHeadValue = "默认头像";
  static constexpr const char* DefaultSprite = "Assets/GameMain/Sprites/Profile/default_head";

  PlayerHeadUIManager() = default;
  PlayerHeadUIManager(const PlayerHeadUIManager&) : CloneableAs() {}
  ~PlayerHeadUIManager() override;

  void Init(const std::string& headInfo, int id, bool vipStatus);
  void SetDefaultHead();

  // What a head value stands for: none (empty), a built-in avatar id, or a picture address. A
  // short value that is not a number gives an id of nothing (logged by the callers).
  enum class HeadKind { None, BuiltIn, Picture };
  static HeadKind KindOf(const std::string& headInfo);
  static std::optional<int> BuiltInIdOf(const std::string& headInfo);
  // The address a picture is loaded from, and the name its copy is kept under.
  static std::string PictureAddress(const std::string& headInfo, bool googleSignIn);
  static std::string PictureCacheName(const std::string& headInfo, int id);
  // The sprite of a built-in avatar, or empty when the table has no such row.
  static std::string AvatarSpriteOf(int avatarId);

  // The sprite the head shows now (tests).
  const std::string& ShownSprite() const { return m_ShownSprite; }

 private:
  void Bind();
  void ShowSprite(const std::string& sprite);
  void ShowPicture(bool on);

  // The widget's parts, found in its object the first time they are needed (a clone finds its own).
  IImageWidget* headImage = nullptr;                 // the avatar
  platform::scene::RawImage* m_Picture = nullptr;    // a picture loaded from an address
  platform::scene::SceneObject* vipHeadBoxImg = nullptr;  // the VIP frame
  std::string defaultSp = DefaultSprite;
  bool m_Bound = false;
  int m_Binding = 0;
  std::string m_ShownSprite;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
