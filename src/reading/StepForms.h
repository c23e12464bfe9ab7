// The single-screen step forms: a full-screen picture with an optional aside line, a hint line,
// the author's introduction, a video screen, an e-mail and a chapter's title card. Each fills
// the screen with one kind of content and follows the step contract of ChatFormBase.
//
// Layouts:
//   DisplayDialogueForm     "Display" (raw image), "Aside" with "Box" (ChatContentTextBase over "Box/Text")
//   HintDialogForm          as the dialogue form's "Aside" panel (see StoryStepForm)
//   AuthorIntroductionForm  "Panel/Content", "Panel/Author"
//   VideoDialogueForm       "Screen/Video" (raw image), "Title", "Portrait" (RoleAppearanceManager), "Channel"
//   EmailDialogueForm       "Mail/Subject", "Mail/FromName", "Mail/FromMail", "Mail/ToName", "Mail/ToMail",
//                           "Mail/Body" (ChatContentTextBase over "Mail/Body/Text"), "Mail/Portrait"
//   ChapterIntroductionForm "Title", "Content"
#pragma once

#include "ui/AliveToken.h"
#include "reading/ChatFormBase.h"
#include "reading/StoryPictures.h"
#include "reading/DialogueScenesForm.h"

#include "platform/scene/Texture.h"

#include <string>

namespace Quorvel {

class ChatContentTextBase;
class NormalChatAside;
class RoleAppearanceManager;

// Loads the picture a step's DisplayId names in the open book; the callback gets it (or none)
// while current() holds.
void LoadStepDisplayPicture(int bookId, const std::string& displayId, std::function<bool()> current,
                            std::function<void(platform::scene::TextureRef)> callback);

class DisplayDialogueForm : public platform::scene::CloneableAs<DisplayDialogueForm, ChatFormBase> {
 public:
  static constexpr const char* TypeName = "DisplayDialogueForm";
  static void RegisterType();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) override;
  bool TryEndShowTxtAni() override;

  void SetDisplayImage(const platform::scene::TextureRef& texture);
  bool AsideShown() const;
  platform::scene::SceneObject* DisplayImage() const { return displayImage; }

 private:
  void OnOpenEnd();

  platform::scene::SceneObject* displayImage = nullptr;
  NormalChatAside* m_NormalChatAside = nullptr;
  ChatDataPtr m_LastChatData;
  bool m_IsSelectChat = false;
  PictureRequests m_PictureRequests;
  AliveToken m_Alive;
};

// The hint line: the step typed into the form's one panel, with the step's choices under it.
class HintDialogForm : public platform::scene::CloneableAs<HintDialogForm, StoryStepForm> {
 public:
  static constexpr const char* TypeName = "HintDialogForm";
  static void RegisterType();

 protected:
  bool HintAside() const override { return true; }
};

class AuthorIntroductionForm : public platform::scene::CloneableAs<AuthorIntroductionForm, ChatFormBase> {
 public:
  static constexpr const char* TypeName = "AuthorIntroductionForm";
  static constexpr float CharsPerSecond = 100.0F;
  static constexpr float StartDelay = 0.2F;
  static void RegisterType();

  // Typing time of a text: its UTF-16 length / 100 s.
  static float GetTime(const std::string& text);

  void OnInit(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;
  void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) override;
  bool TryEndShowTxtAni() override;

  bool CheckEnd() const { return m_ShowTextEnd && m_ShowAuthorEnd; }
  const std::string& Introduction() const { return m_Content; }
  const std::string& AuthorLine() const { return m_Author; }

 private:
  // Units between the introduction's last line and the author's line.
  static constexpr float kAuthorGap = 24.0F;
  void PlaceAuthorUnderContent();
  void ShowContent(float units);
  void ShowAuthor(float units);
  void EndContent();
  void EndAuthor();

  platform::scene::SceneObject* mContentText = nullptr;
  platform::scene::SceneObject* mAuthorText = nullptr;
  bool m_ShowTextEnd = false;
  bool m_ShowAuthorEnd = false;
  bool m_Typing = false;
  double m_Elapsed = 0.0;
  std::string m_Content;
  std::string m_Author;
  ChatDataPtr m_CChatData;
};

class VideoDialogueForm : public platform::scene::CloneableAs<VideoDialogueForm, ChatFormBase> {
 public:
  static constexpr const char* TypeName = "VideoDialogueForm";
  static void RegisterType();

  void OnInit(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) override;
  bool TryEndShowTxtAni() override { return false; }

  int ChatRoleId() const { return chatRoleId; }
  int PortraitDraws() const { return m_PortraitDraws; }
  platform::scene::SceneObject* VideoImage() const { return videoImage; }

 private:
  void SetVideoSprite(const platform::scene::TextureRef& texture);

  platform::scene::SceneObject* videoImage = nullptr;
  platform::scene::SceneObject* titleText = nullptr;
  RoleAppearanceManager* roleAppearanceManager = nullptr;
  platform::scene::SceneObject* roleChannelText = nullptr;
  int chatRoleId = -1;
  int m_PortraitDraws = 0;
  PictureRequests m_PictureRequests;
};

class EmailDialogueForm : public platform::scene::CloneableAs<EmailDialogueForm, ChatFormBase> {
 public:
  static constexpr const char* TypeName = "EmailDialogueForm";
  static void RegisterType();

  // "<<color=#5D4DBE>" address "</color>>": the address coloured between angle brackets; the
  // address is outside text and cannot add markup.
  static std::string MailText(const std::string& address);

  void OnInit(const platform::UserData& userData) override;
  void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) override;
  bool TryEndShowTxtAni() override;

 private:
  platform::scene::SceneObject* mail = nullptr;
  platform::scene::SceneObject* titleTxt = nullptr;
  platform::scene::SceneObject* fromRoleNameTxt = nullptr;
  platform::scene::SceneObject* fromRoleEmailTxt = nullptr;
  platform::scene::SceneObject* toRoleNameTxt = nullptr;
  platform::scene::SceneObject* toRoleEmailTxt = nullptr;
  ChatContentTextBase* m_ChatContentText = nullptr;
  RoleAppearanceManager* m_RoleAppearanceManager = nullptr;
  AliveToken m_Alive;
};

class ChapterIntroductionForm : public platform::scene::CloneableAs<ChapterIntroductionForm, ChatFormBase> {
 public:
  static constexpr const char* TypeName = "ChapterIntroductionForm";
  static void RegisterType();

  void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) override;
};

}  // namespace Quorvel
