// Text-chat mode: a whole chapter runs down one column of lines over the text-chat background.
// A line is a portrait line (the speaker's small portrait, name and speech bubble, the lead on
// the left), a narration line, or a scene divider; the column keeps room at its bottom for the
// step's choice panel and moves up as lines are added. Lines that have scrolled out at the top
// go back to a pool of five.
//
// Layout: "Column" (a TextChatScrollManager) holding "Content" (the column) and an inactive
// "Template" (a TextChatDialogueItem line with "Aside", "Divider/Text", "Portrait" holding
// "Shadow", "Role/Image", "Name", "Content/Bubble/Text", "Content/Think", "Content/HeroShadow",
// and "Chosen/Text"), and "Choices" (the choice panel with "Choice0".."ChoiceN").
#pragma once

#include "reading/ChatFormBase.h"
#include "reading/ChooseListManager.h"

#include "platform/framework/Event.h"
#include "platform/framework/ObjectPool.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/Math.h"

#include <array>

namespace platform::layout {
class VerticalLayoutGroup;
}

namespace platform::scene {
class Image;
class Text;
}

namespace Quorvel {

class ChatContentTextBase;
class RoleAppearanceManager;
class TextChatDialogueItem;

// The pool entry of one line: giving it up destroys the line (nothing when it is gone).
class TextChatDialogueItemObject {
 public:
  static TextChatDialogueItemObject* Create(TextChatDialogueItem& target);
  ~TextChatDialogueItemObject();
  TextChatDialogueItemObject(const TextChatDialogueItemObject&) = delete;
  TextChatDialogueItemObject& operator=(const TextChatDialogueItemObject&) = delete;
  TextChatDialogueItem* Target() const;

 private:
  TextChatDialogueItemObject() = default;
  TextChatDialogueItem* m_Target = nullptr;
  std::weak_ptr<bool> m_TargetAlive;
};

class TextChatDialogueItem : public platform::scene::CopyableComponent<TextChatDialogueItem> {
 public:
  enum class Kind { Portrait, Divider, Narration };

  TextChatDialogueItem() = default;
  TextChatDialogueItem(const TextChatDialogueItem& other);
  static void RegisterType();

  static constexpr const char* c_LeadingColor = "FFFFFFFF";
  static constexpr const char* c_CosterColor = "120B3318";
  static constexpr const char* c_CosterNameColor = "948991FF";
  static constexpr const char* c_LeadingNameColor = "FF566DFF";
  // An eight-digit hex colour (red, green, blue, alpha); white for anything else.
  static platform::scene::Color HexToColor(std::string_view hex);

  // Lays the line out, starts showing it and answers the height it takes.
  float Init(const ChatDataPtr& chatData, std::function<void()> complete);
  // Shows the made choice under the bubble; the height added.
  float SetSelectData(const DRSelect& drSelect);
  void SetSide(bool isLeft);
  bool TryEndShowTxtAni();

  Kind LineKind() const { return m_Kind; }
  bool IsThink() const { return m_Think; }
  float Height() const;
  platform::scene::Text* PortraitText() const { return mPortraitText; }
  platform::scene::Text* AsideText() const { return mAsideText; }
  platform::scene::Text* DividerText() const { return mBgNameText; }
  platform::scene::Text* NameText() const { return mRoleNameText; }
  platform::scene::SceneObject* Bubble() const { return mTextBgRectTransform; }
  // What a reader sees of the bubble: its background, clear of the portrait.
  platform::scene::SceneObject* Background() const;
  platform::layout::VerticalLayoutGroup* BlockLayout() const { return mTextContentVerticalLayoutGroup; }
  platform::layout::VerticalLayoutGroup* BubbleLayout() const { return mTextBgVerticalLayoutGroup; }
  platform::scene::SceneObject* PortraitImage() const { return mRoleRawImageObject; }
  platform::scene::SceneObject* ChosenObject() const { return mChooseItemRectTransform; }
  RoleAppearanceManager* Portrait() const { return mRoleAppearanceManager; }

  // The two shadow sprites, by gender.
  std::array<std::string, 2> mShadowSp{};
  TextChatDialogueItemObject* m_PoolObject = nullptr;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void Bind();
  void OnAnimComplete();

  platform::scene::Text* mAsideText = nullptr;
  platform::scene::SceneObject* mPortraitObj = nullptr;
  platform::scene::SceneObject* mPortraitRectTransform = nullptr;
  platform::scene::SceneObject* mTextContentRectTransform = nullptr;
  // The block's group sets the bubble down on its lower edge; the bubble's group keeps its label
  // clear of the portrait.
  platform::layout::VerticalLayoutGroup* mTextContentVerticalLayoutGroup = nullptr;
  platform::layout::VerticalLayoutGroup* mTextBgVerticalLayoutGroup = nullptr;
  platform::scene::SceneObject* mTextBgRectTransform = nullptr;
  RoleAppearanceManager* mRoleAppearanceManager = nullptr;
  platform::scene::Text* mPortraitText = nullptr;
  platform::scene::SceneObject* mChooseItemRectTransform = nullptr;
  platform::scene::SceneObject* mRoleRawImageObject = nullptr;
  platform::scene::Text* mRoleNameText = nullptr;
  platform::scene::Text* mBgNameText = nullptr;
  platform::scene::SceneObject* mBgNameParentObj = nullptr;
  platform::scene::SceneObject* mShadowImg = nullptr;
  platform::scene::SceneObject* mPortraitShadowRectTransform = nullptr;
  platform::scene::Image* mTextBgImg = nullptr;
  platform::scene::Image* mBgMask = nullptr;
  platform::scene::SceneObject* mHeroShadowImg = nullptr;
  platform::scene::SceneObject* mThinkImg = nullptr;
  platform::scene::SceneObject* mThinkPointRect = nullptr;
  std::function<void()> m_OnTextAnimComplete;
  ChatDataPtr m_CurrentChatData;
  Kind m_Kind = Kind::Narration;
  bool m_Think = false;
  bool m_IsLeft = true;
  bool m_Bound = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);

  friend class TextChatDialogueItemObject;
};

class TextChatScrollManager : public platform::scene::CopyableComponent<TextChatScrollManager> {
 public:
  TextChatScrollManager() = default;
  TextChatScrollManager(const TextChatScrollManager& other) : CopyableComponent(other) {}
  static void RegisterType();

  virtual std::string ObjectPoolName() const { return "TextChatDialogueItem"; }
  virtual void SetData(const ChatDataPtr& chatData, float selectsHeight, std::function<void()> showEnd);

  void Init();
  void ShowNewChat(const ChatDataPtr& chatData, float selectsHeight);
  TextChatDialogueItem* CreateTextChatDialogueItem();
  void Recycle();
  void OnSetSelect(const DRSelect& drSelect);
  void OnShowTxtComplete();
  void OnRecycle();
  bool TryCompleteShowAni();

  const std::vector<TextChatDialogueItem*>& AllChatItems() const { return allChatItems; }
  TextChatDialogueItem* CurrentItem() const { return curTextChatDialogueItem; }
  float LastHeight() const { return m_LastHight; }
  std::size_t PoolCount() const { return m_ItemObjectPool != nullptr ? m_ItemObjectPool->count() : 0; }
  platform::scene::SceneObject* Content() const { return contentRectTr; }

 protected:
  void onDestroy() override;

 private:
  float ColumnHeight() const;

  platform::scene::SceneObject* contentRectTr = nullptr;
  platform::scene::SceneObject* mTextChatDialogueItem = nullptr;
  std::vector<TextChatDialogueItem*> allChatItems;
  std::vector<TextChatDialogueItem*> needClearChatItems;
  std::unique_ptr<platform::ObjectPool<TextChatDialogueItemObject>> m_ItemObjectPool;
  TextChatDialogueItem* curTextChatDialogueItem = nullptr;
  std::function<void()> showTextComplete;
  float m_LastHight = 0.0F;
  bool m_Inited = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class TextChatDialogueScenesForm : public platform::scene::CloneableAs<TextChatDialogueScenesForm, ChatFormBase> {
 public:
  static constexpr const char* TypeName = "TextChatDialogueScenesForm";
  static void RegisterType();
  TextChatDialogueScenesForm() = default;
  TextChatDialogueScenesForm(const TextChatDialogueScenesForm& other) : CloneableAs(other) {}

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void SetData(const ChatDataPtr& chatData, const std::function<void()>& playSound) override;
  bool TryEndShowTxtAni() override;
  void OnClear() override;
  void RobotSelectNextChat() override;

  void OnShowEnd();
  void OnShowSelectEnd() {}

  TextChatScrollManager* ScrollManager() const { return mTextChatScrollManager; }
  TextChatChooseListManager& ChoicePanel() { return mTextChatChooseListManager; }

 private:
  void OnChooseEnd(void* sender, const platform::GameEventArgs& e);

  TextChatScrollManager* mTextChatScrollManager = nullptr;
  TextChatChooseListManager mTextChatChooseListManager;
  ChatDataPtr m_CurrentChatData;
  bool m_Subscribed = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
