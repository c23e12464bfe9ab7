// The three messenger-style forms that grow a column of bubbles: the message thread with a
// friend (NodeDialogueForm), the live stream with its comments (LiveDialogueForm) and the video
// call (VideoCallDialogueForm). Each step adds a bubble that types its text; a tap first
// completes the typing, the next ends the step; a choice step ends by its choice list.
//
// Layouts: NodeDialogueForm has "Phone/Header/Name", "Phone/Header/Portrait" and "Phone/Scroll"
// (a NodeScrollManager); LiveDialogueForm has "Live/Picture" (the stream), "Live/Streamer",
// "Live/Left", "Live/Right" (portraits), "Live/Room" (the room title) and "Live/Scroll";
// VideoCallDialogueForm has "Call/Picture", "Call/Friend", "Call/Bottom", "Call/Scroll" with the
// call's choice list "Call/Scroll/View/Content/Choices".
#pragma once

#include "ui/AliveToken.h"
#include "reading/ChatFormBase.h"
#include "reading/ChooseListManager.h"
#include "reading/StoryPictures.h"

#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"

namespace platform::scene {
class RawImage;
class Text;
}

namespace Quorvel {

class NodeScrollManager;
class LiveScrollManager;
class VideoCallScrollManager;
class RoleAppearanceManager;

class NodeDialogueForm : public platform::scene::CloneableAs<NodeDialogueForm, ChatFormBase> {
 public:
  static constexpr const char* TypeName = "NodeDialogueForm";
  static void RegisterType();
  NodeDialogueForm() = default;
  NodeDialogueForm(const NodeDialogueForm& other) : CloneableAs(other) {}

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) override;
  bool TryEndShowTxtAni() override;
  void OnClear() override;
  void RobotSelectNextChat() override;

  NodeScrollManager* ScrollManager() const { return m_NodeScrollManager; }
  int ChatRoleId() const { return chatRoleId; }

 private:
  void OnChooseSelect(void* sender, const platform::GameEventArgs& e);
  void OnBubbleShown(const ChatDataPtr& step);

  platform::scene::Text* roleNameTxt = nullptr;
  RoleAppearanceManager* m_RoleAppearanceManager = nullptr;
  NodeScrollManager* m_NodeScrollManager = nullptr;
  int chatRoleId = -1;
  ChatDataPtr curChatData;
  bool m_Subscribed = false;
  AliveToken m_Alive;
};

class LiveDialogueForm : public platform::scene::CloneableAs<LiveDialogueForm, ChatFormBase> {
 public:
  static constexpr const char* TypeName = "LiveDialogueForm";
  static void RegisterType();
  LiveDialogueForm() = default;
  LiveDialogueForm(const LiveDialogueForm& other) : CloneableAs(other) {}

  void OnInit(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) override;
  bool TryEndShowTxtAni() override;
  void OnClear() override;

  LiveScrollManager* ScrollManager() const { return liveScrollManager; }
  platform::scene::RawImage* LiveImage() const { return liveImg; }
  RoleAppearanceManager* LeftPerson() const { return liveLeftRoleAppearanceManager; }
  RoleAppearanceManager* RightPerson() const { return liveRightRoleAppearanceManager; }
  int ChatRoleId() const { return chatRoleId; }

 private:
  void ShowSidePerson(RoleAppearanceManager* person, const std::string& part, const ChatData& step);

  platform::scene::RawImage* liveImg = nullptr;
  RoleAppearanceManager* roleAppearanceManager = nullptr;
  RoleAppearanceManager* liveLeftRoleAppearanceManager = nullptr;
  RoleAppearanceManager* liveRightRoleAppearanceManager = nullptr;
  platform::scene::Text* roomText = nullptr;
  LiveScrollManager* liveScrollManager = nullptr;
  int chatRoleId = -1;
  PictureRequests m_PictureRequests;
  AliveToken m_Alive;
};

class VideoCallDialogueForm : public platform::scene::CloneableAs<VideoCallDialogueForm, ChatFormBase> {
 public:
  static constexpr const char* TypeName = "VideoCallDialogueForm";
  static void RegisterType();
  VideoCallDialogueForm() = default;
  VideoCallDialogueForm(const VideoCallDialogueForm& other) : CloneableAs(other) {}

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) override;
  bool TryEndShowTxtAni() override;
  void OnClear() override;
  void RobotSelectNextChat() override;

  // Fits the call to a short screen: the bottom bar, the call picture and the portrait shrink.
  void AdaptToItemView();

  VideoCallScrollManager* ScrollManager() const { return videoCallScrollManager; }
  ChooseListManager& ChooseList() { return mChooseListManager; }
  platform::scene::RawImage* LiveImage() const { return liveImg; }
  int ChatRoleId() const { return chatRoleId; }

 private:
  void OnChooseSelect(void* sender, const platform::GameEventArgs& e);

  platform::scene::RawImage* liveImg = nullptr;
  PictureRequests m_PictureRequests;
  RoleAppearanceManager* roleAppearanceManager = nullptr;
  VideoCallScrollManager* videoCallScrollManager = nullptr;
  ChooseListManager mChooseListManager;
  platform::scene::SceneObject* mChooseListObject = nullptr;
  platform::scene::SceneObject* mItemViewRect = nullptr;
  platform::scene::SceneObject* mLiveViewRect = nullptr;
  platform::scene::SceneObject* mRoleRect = nullptr;
  platform::scene::SceneObject* mBottomRect = nullptr;
  int chatRoleId = -1;
  bool m_Subscribed = false;
  bool m_Adapted = false;
  AliveToken m_Alive;
};

// Shared by the messenger forms: loads the step's picture (the first '#' part of its display id)
// from the book's package; the callback gets it, or none, while current() holds.
void LoadChatStepPicture(const ChatData& step, std::function<bool()> current,
                         std::function<void(platform::scene::TextureRef)> callback);

}  // namespace Quorvel
