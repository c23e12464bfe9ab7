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
#include <vector>

namespace platform::widgets {
class ToggleGroup;
}

namespace Quorvel {

class DRAvatar;

class SelectAvatarItem : public platform::scene::CloneableAs<SelectAvatarItem, SpriteLoaderBehaviour> {
 public:
  SelectAvatarItem() = default;
  SelectAvatarItem(const SelectAvatarItem&) : CloneableAs() {}
  ~SelectAvatarItem() override;

  void Init(const DRAvatar& avatar, std::function<void(const DRAvatar&)> call, platform::widgets::ToggleGroup* group,
            bool select, bool isCurrent);
  int AvatarId() const { return m_AvatarId; }
  bool IsOn() const;

 private:
  void ShowRight(bool on);
  int m_AvatarId = 0;
  int m_Handle = 0;
  std::function<void()> m_Call;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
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

  void OnInit(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  std::function<void(int)> selectAvatarAction;
  int currentAvatarId = 1;
  int mOriginAvatarId = -1;
  std::vector<SelectAvatarItem*> m_Items;
};

}  // namespace Quorvel
