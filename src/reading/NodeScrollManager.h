// The growing column of speech bubbles of the message thread, the live stream and the video
// call: each step adds a bubble at the bottom that types its text; the column hangs from the top
// while the conversation fits and keeps the newest bubble at the bottom of the view once it
// overflows. At most 16 bubbles live; given-up bubbles go back to a pool of five for reuse.
//
//   scroll->SetData(step, [this] { TextAniEnd(); });   // one bubble per step
//   scroll->ShowSelectChat(option->Text);               // the made choice, as the lead's bubble
//   scroll->OnRecycle();                                // a new friend: an empty thread
//
// Layout: the manager's object holds "View" (the visible area) with "View/Content" (the column)
// and an inactive "Template" (the bubble). A bubble ("NodeChatItem", "LiveChatItem" or
// "VideoCallChatItem") holds "Bg" (its background, a ChatContentTextBase typing into "Bg/Text"),
// and may hold "Choices" (its choice list), "Portrait" (the speaker) and "Name".
#pragma once

#include "reading/ChatContentTextBase.h"
#include "reading/ChooseListManager.h"
#include "story/ChatData.h"

#include "platform/framework/ObjectPool.h"
#include "platform/scene/Cloneable.h"
#include "platform/scene/Math.h"
#include "platform/scene/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::scene {
class Text;
}
namespace platform::layout {
class ContentSizeFitter;
class VerticalLayoutGroup;
}

namespace Quorvel {

class Gradient;
class NodeChatItem;
class RoleAppearanceManager;

// The pool entry of one bubble: giving the entry up destroys the bubble (nothing when it is gone).
class NodeChatItemObject {
 public:
  static NodeChatItemObject* Create(NodeChatItem& target);
  ~NodeChatItemObject();
  NodeChatItemObject(const NodeChatItemObject&) = delete;
  NodeChatItemObject& operator=(const NodeChatItemObject&) = delete;
  void Release();
  NodeChatItem* Target() const;

 private:
  friend class NodeChatItem;
  NodeChatItemObject() = default;
  NodeChatItem* m_Target = nullptr;
  std::weak_ptr<bool> m_TargetAlive;
};

// One bubble: it types its own text (into "Bg/Text" by default) after measuring the bubble.
class NodeChatItem : public platform::scene::CloneableAs<NodeChatItem, ChatContentTextBase> {
 public:
  NodeChatItem();
  NodeChatItem(const NodeChatItem& other);
  static void RegisterTypes();

  virtual void Init(bool isProtagonist, const std::string& content, std::function<void()> complete);
  virtual void InitPosition(bool isProtagonist);
  // Shows the choices under the bubble; their height, 0 without a choice list.
  virtual float SetChooseData(const std::vector<std::shared_ptr<const DRSelect>>& selects, std::function<void()> showEnd);
  virtual void CheckCloseChooseList();
  virtual void OnCopyItem() {}
  virtual void SetRoleData(int bookId, const RoleInfoPtr& role);

  void SetContent(const std::string& content, std::function<void()> complete);
  bool CompareContent(const std::string& newContent) const;
  float PreferredHeight() const;
  ChooseListManager* ChooseList() { return m_HasChooseList ? &chooseListManager : nullptr; }
  platform::scene::SceneObject* Background() const { return bgImg; }
  platform::scene::Text* Label() const { return m_Label; }
  bool IsProtagonist() const { return m_IsProtagonist; }

  float ChatBetweenSizeY = 24.0F;
  bool preferredContentSize = true;
  bool childControlWidth = true;
  float maxTxtWidth = 470.0F;
  std::string protagonistChatSprite;
  std::string costarChatSprite;
  platform::scene::Color protagonistTextColor{1, 1, 1, 1};
  platform::scene::Color costarTextColor{0.1F, 0.08F, 0.16F, 1};
  platform::scene::Color protagonistBgColor{0.36F, 0.42F, 0.96F, 1};
  platform::scene::Color costarBgColor{1, 1, 1, 1};
  // Room around the label inside the bubble, and where the bubble sits in the item.
  platform::scene::Vec2 textPadding{28, 18};
  platform::scene::Vec2 contentOffset{0, 0};
  float minItemHeight = 0.0F;

  NodeChatItemObject* m_PoolObject = nullptr;

 protected:
  void awake() override;
  void onDestroy() override;
  // The bubble was measured before typing: it keeps that size while the letters appear.
  void PrepareShowTxtAni() override;
  void EndShowTxtAniComplete() override {}
  void Bind();
  void SetSide(bool isProtagonist, bool moveBackground);
  void PlaceBackground();

  platform::scene::SceneObject* bgImg = nullptr;
  // The bubble's background, its label and the item itself; the background's layout and fitter
  // when its design sizes it around the label.
  platform::scene::SceneObject* contentRectTr = nullptr;
  platform::scene::SceneObject* txtRectTr = nullptr;
  platform::scene::SceneObject* thisRectTr = nullptr;
  platform::layout::VerticalLayoutGroup* m_LayoutGroup = nullptr;
  platform::layout::ContentSizeFitter* m_SizeFitter = nullptr;
  platform::scene::Text* m_Label = nullptr;
  ChooseListManager chooseListManager;
  bool m_HasChooseList = false;
  bool m_Bound = false;
  bool m_IsProtagonist = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);

  friend class NodeChatItemObject;
};

// A comment of the live stream: the speaker's portrait beside a bubble with a two-colour gradient.
class LiveChatItem : public platform::scene::CloneableAs<LiveChatItem, NodeChatItem> {
 public:
  LiveChatItem();
  LiveChatItem(const LiveChatItem&) = default;
  void InitPosition(bool isProtagonist) override;
  void SetRoleData(int bookId, const RoleInfoPtr& role) override;

  platform::scene::Color protagonistBgTopColor{1.0F, 0.45F, 0.6F, 0.92F};
  platform::scene::Color protagonistBgBottomColor{0.85F, 0.25F, 0.45F, 0.92F};
  platform::scene::Color costarBgTopColor{0.2F, 0.2F, 0.28F, 0.8F};
  platform::scene::Color costarBgBottomColor{0.1F, 0.1F, 0.16F, 0.8F};
  // The colours the bubble shows now: bottom, then top.
  platform::scene::Color BgBottom() const { return m_Bottom; }
  platform::scene::Color BgTop() const { return m_Top; }
  // The bubble's vertical two-colour gradient, set each time the row is placed.
  Gradient* bgGradient = nullptr;

 private:
  platform::scene::Color m_Bottom{};
  platform::scene::Color m_Top{};
};

// A line of the video call: the speaker's portrait and name over a bubble.
class VideoCallChatItem : public platform::scene::CloneableAs<VideoCallChatItem, NodeChatItem> {
 public:
  VideoCallChatItem();
  VideoCallChatItem(const VideoCallChatItem&) = default;
  void InitPosition(bool isProtagonist) override;
  void OnCopyItem() override;
  void SetRoleData(int bookId, const RoleInfoPtr& role) override;

  platform::scene::Color protagonistNameColor{1.0F, 0.55F, 0.68F, 1};
  platform::scene::Color costarNameColor{0.75F, 0.9F, 1.0F, 1};
};

class NodeScrollManager : public platform::scene::CopyableComponent<NodeScrollManager> {
 public:
  NodeScrollManager() = default;
  NodeScrollManager(const NodeScrollManager& other);
  static void RegisterTypes();

  virtual std::string ObjectPoolName() const { return "NodeChatItem"; }
  virtual void SetData(const ChatDataPtr& chatData, std::function<void()> showEnd);
  virtual void OnCreateItem(NodeChatItem& /*item*/) {}

  // False when the content equals the newest bubble's: then no bubble is added.
  bool ShowNewChat(bool isProtagonist, const std::string& content, bool useLastItem);
  void ShowSelectChat(const std::string& content);
  float ShowChooseList(const std::vector<std::shared_ptr<const DRSelect>>& selects, std::function<void()> showEnd);
  void CheckCloseChooseList();
  NodeChatItem* CreateNodeChatItem(bool useLastItem);
  void ResetContentPos();
  // Places the column again for its current children (a choice list shown or hidden).
  void Relayout();
  void PrepareShowChooseList(float chooseHeight);
  void OnChooseEnd();
  void OnShowTxtComplete();
  bool TryCompleteShowAni();
  void OnRecycle();

  const std::vector<NodeChatItem*>& AllChatItems() const { return allChatItems; }
  NodeChatItem* CurNodeChatItem() const { return curNodeChatItem; }
  platform::scene::SceneObject* Content() const { return contentRectTr; }
  platform::scene::SceneObject* View() const { return viewRectTr; }
  float TopPadding() const { return m_TopPadding; }
  std::size_t PoolCount() const { return m_NodeChatItemObjectPool != nullptr ? m_NodeChatItemObjectPool->count() : 0; }

  int autoReleaseItemCount = 15;
  int normalTopPadding = 24;

 protected:
  void awake() override;
  void onDestroy() override;
  void Bind();
  // Places the column's shown children from the top with the given top padding; the column's height.
  float LayoutColumn(float topPadding);
  float ColumnHeight() const;
  float ViewHeight() const;
  void MoveColumn(float y);

  platform::scene::SceneObject* viewRectTr = nullptr;
  platform::scene::SceneObject* contentRectTr = nullptr;
  platform::scene::SceneObject* nodeChatItemTemplate = nullptr;
  std::vector<NodeChatItem*> allChatItems;
  std::unique_ptr<platform::ObjectPool<NodeChatItemObject>> m_NodeChatItemObjectPool;
  NodeChatItem* curNodeChatItem = nullptr;
  std::function<void()> showTextComplete;
  bool isResetContentPosition = false;
  float m_TopPadding = 24.0F;
  bool m_Bound = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class LiveScrollManager : public platform::scene::CloneableAs<LiveScrollManager, NodeScrollManager> {
 public:
  LiveScrollManager() = default;
  LiveScrollManager(const LiveScrollManager&) = default;
  std::string ObjectPoolName() const override { return "LiveChatItem"; }
  void SetData(const ChatDataPtr& chatData, std::function<void()> showEnd) override;
};

class VideoCallScrollManager : public platform::scene::CloneableAs<VideoCallScrollManager, NodeScrollManager> {
 public:
  VideoCallScrollManager() = default;
  VideoCallScrollManager(const VideoCallScrollManager&) = default;
  std::string ObjectPoolName() const override { return "VideoCallChatItem"; }
  void SetData(const ChatDataPtr& chatData, std::function<void()> showEnd) override;
  void OnCreateItem(NodeChatItem& item) override;
  void ResetCurrentItem(const std::string& content, std::function<void()> complete);
};

// The text a bubble shows for a story row: the book's own rich text, whose tags format and never
// show (a reader's name in it was escaped where the cursor put it in, so it adds no tag).
std::string ChatBubbleText(const std::string& content);

}  // namespace Quorvel
