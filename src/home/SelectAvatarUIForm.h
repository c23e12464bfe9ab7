// The chooser of built-in avatars (form 120), opened by the profile editing form with the action
// that takes the chosen avatar id as its user data. Every row of the avatar table is one toggle
// of a group; the player's own avatar (avatar 1 for none, a picture or the default head) starts
// chosen. Saving passes the choice; closing passes it too whenever it differs from the avatar the
// player had.
//
// Layout bindings: "Top/Back", "Save"; "List/Content" (a grid) with the item template
// "List/Template" ("Avatar" image, "Right" image: the chosen mark).
//
//   UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::SelectAvatarUIForm,
//                           platform::UserData(std::function<void(int)>([](int id) { ... })));
#pragma once

#include "ui/GuiForm.h"

#include "platform/scene/Cloneable.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
template <class T>
class ObjectPool;
}

namespace platform::widgets {
class Toggle;
class ToggleGroup;
}

namespace Quorvel {

class DRAvatar;
class IImageWidget;

class SelectAvatarItem : public platform::scene::CloneableAs<SelectAvatarItem, SpriteLoaderBehaviour> {
 public:
  SelectAvatarItem() = default;
  SelectAvatarItem(const SelectAvatarItem&) : CloneableAs() {}
  ~SelectAvatarItem() override;

  void Init(const DRAvatar& avatar, std::function<void(const DRAvatar&)> call, platform::widgets::ToggleGroup* group,
            bool select, bool isCurrent);
  int AvatarId() const { return m_AvatarId; }
  bool IsOn() const;
  std::weak_ptr<bool> Alive() const { return m_Alive; }

 private:
  void Bind();
  void ShowRight(bool on);
  // The item's parts, found in its object the first time they are needed (a clone finds its own).
  platform::widgets::Toggle* m_Toggle = nullptr;
  IImageWidget* avatarImage = nullptr;
  platform::scene::SceneObject* m_RightImage = nullptr;  // the tick of the chosen avatar
  bool m_Bound = false;
  int m_AvatarId = 0;
  int m_Handle = 0;
  std::function<void()> m_Call;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// The pooled wrapper of one item: taken from the pool for an avatar row; releasing it destroys
// the item's object.
class SelectAvatarCacheItem {
 public:
  static SelectAvatarCacheItem* Create(SelectAvatarItem& item);
  ~SelectAvatarCacheItem();
  SelectAvatarCacheItem(const SelectAvatarCacheItem&) = delete;
  SelectAvatarCacheItem& operator=(const SelectAvatarCacheItem&) = delete;
  SelectAvatarItem* Target() const;

 private:
  SelectAvatarCacheItem() = default;
  SelectAvatarItem* m_Item = nullptr;
  std::weak_ptr<bool> m_ItemAlive;
};

class SelectAvatarUIForm : public platform::scene::CloneableAs<SelectAvatarUIForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "SelectAvatarUIForm";
  static void RegisterType();
  // The avatar a head value preselects (1 for none, the default head or a picture), and the id
  // the player had (-1 when not a built-in avatar).
  static int CurrentAvatarOf(const std::string& headValue);
  static int OriginAvatarOf(const std::string& headValue);

  void OnSelectItem(const DRAvatar& avatar);
  void OnSaveClick();
  int CurrentAvatarId() const { return currentAvatarId; }
  const std::vector<SelectAvatarItem*>& Items() const { return m_Items; }

  static constexpr std::size_t PoolCapacity = 5;
  SelectAvatarUIForm() = default;
  SelectAvatarUIForm(const SelectAvatarUIForm& other) : CloneableAs(other) {}
  ~SelectAvatarUIForm() override;

  void OnInit(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void onDestroy() override;
  const platform::ObjectPool<SelectAvatarCacheItem>* Pool() const { return objectPool.get(); }

 private:
  std::function<void(int)> selectAvatarAction;
  platform::widgets::ToggleGroup* toggleGroup = nullptr;  // makes the items' toggles exclusive
  platform::scene::SceneObject* content = nullptr;        // the items' parent
  int currentAvatarId = 1;
  int mOriginAvatarId = -1;
  std::vector<SelectAvatarItem*> m_Items;
  std::string objectPoolName = "SelectAvatarCacheItem";
  std::unique_ptr<platform::ObjectPool<SelectAvatarCacheItem>> objectPool;
};

}  // namespace Quorvel
