// The recommended card stack (form 183): the weekly list's see-all shows the books of its first
// page as a stack of large cards. Dragging the top card up by more than 80 units throws it away
// and brings the next one forward; dragging down by more than 80 brings the previous one back.
// Each card asks the server for its book's point (likes, comments, description, state, loading
// picture) and lets the reader like the book, open its comments or go to it.
//
//   RecommendSeeAllBookListForm::OpenForm(firstPage, Proto::WEEKLY);
//
// Layout bindings: "Books" (parent of the cards) with the inactive card template "BookItem",
// "Hint" (the first-time hint, takes clicks), "Back" (closes the form).
// Card bindings: "Picture" (raw image), "Cover" (raw image of the list cover), "Editor", "Age17",
// "Tag1" and "Tag2" (holders with a "Text" label), "Title", "Description", "Like" (with "Icon"
// and "Count"), "Comment" (with "Count"), "Play", "ComingSoon".
#pragma once

#include "home/SeeAllBookListForm.h"
#include "ui/GuiForm.h"

#include "platform/input/PointerEvents.h"
#include "platform/scene/Cloneable.h"

#include "book.pb.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::scene {
class RawImage;
}

namespace Quorvel {

class TextureLoader;
class ILabelWidget;
class IImageWidget;

// Where a card of the stack sits for a top-card offset: y and scale.
struct StackPlacement {
  float y = 0.0F;
  float scale = 1.0F;
};

class RecommendSeeAllItem : public platform::scene::CopyableComponent<RecommendSeeAllItem>,
                            public platform::input::BeginDragHandler,
                            public platform::input::DragHandler,
                            public platform::input::EndDragHandler {
 public:
  static constexpr const char* TypeName = "RecommendSeeAllItem";
  static void RegisterType();

  RecommendSeeAllItem() = default;
  RecommendSeeAllItem(const RecommendSeeAllItem& other);

  void SetData(const Proto::DestMoreBook& book, std::function<void(float)> onDrag, std::function<void()> onEndDrag,
               std::function<void()> onGotoRead, platform::scene::Vec2 size);
  void UpdateItemPosition(float y, float scale);
  void UpdateSiblingIndex(int index);
  void OnAtLast();
  void OnLikeClick();
  void OnCommentClick();
  void OnPlayClick();
  void OnPlayClickResult(bool success);
  // Cancels the pending book point, lets go of every texture and destroys the card.
  void Release();
  // Back to the pool: hidden, its pending request cancelled.
  void Hide();
  void Show();

  void onBeginDrag(platform::input::PointerEventData& event) override;
  void onDrag(platform::input::PointerEventData& event) override;
  void onEndDrag(platform::input::PointerEventData& event) override;

  const Proto::DestMoreBook& BookData() const { return m_bookData; }
  const Proto::SCBookPoint* MoreBookData() const { return moreBookData ? &*moreBookData : nullptr; }
  int WebRequestId() const { return m_WebRequestId; }
  int InitBookId() const { return initBookId; }

  std::string normalLikeSprite;
  std::string likeSprite;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void Bind();
  void SetTag();
  void Init();
  void OnInfoResponse(bool success, const std::shared_ptr<Proto::SCBookPoint>& point, const std::string& error);
  void CancelRequest();
  void SetLikeIcon();

  // The card's parts, found when it is first filled (a copy finds its own).
  platform::scene::RawImage* rawImage = nullptr;
  platform::scene::SceneObject* editorGameObject = nullptr;
  platform::scene::SceneObject* tag1Text = nullptr;  // a tag chip with its "Text"
  platform::scene::SceneObject* tag2Text = nullptr;
  IImageWidget* likeImage = nullptr;
  ILabelWidget* likeText = nullptr;
  ILabelWidget* commentText = nullptr;
  ILabelWidget* titleText = nullptr;
  platform::scene::SceneObject* descriptionText = nullptr;  // the label, cut to its box with an ellipsis
  ILabelWidget* playText = nullptr;  // the play button's label (its text is the design's)
  platform::scene::SceneObject* normalPlayGameObject = nullptr;
  platform::scene::SceneObject* comingSoonPlayGameObject = nullptr;
  platform::scene::SceneObject* mAgeLimit17Obj = nullptr;
  platform::scene::SceneObject* m_rectTransform = nullptr;
  bool m_Bound = false;
  Proto::DestMoreBook m_bookData;
  std::optional<Proto::SCBookPoint> moreBookData;
  std::function<void(float)> onDragCallback;
  std::function<void()> onEndDragCallback;
  std::function<void()> onGotoReadCallback;
  int m_WebRequestId = -1;
  int initBookId = 0;
  TextureLoader* textureLoader = nullptr;
  std::shared_ptr<int> m_Generation = std::make_shared<int>(0);
};

class RecommendSeeAllBookListForm : public platform::scene::CloneableAs<RecommendSeeAllBookListForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "RecommendSeeAllBookListForm";
  static void RegisterType();

  static std::optional<int> OpenForm(std::shared_ptr<const Proto::SCBookMore> response, Proto::DestRecPos type);
  static std::optional<int> OpenForm(const Proto::SCBookMore& response, Proto::DestRecPos type);
  // Closes the open stack, if any.
  static void CloseForm();

  void OnHintClick();
  void Close() override;

  // Drag input of the top card (also what tests drive).
  void OnItemDrag(float deltaY);
  void OnItemEndDrag();

  const std::vector<RecommendSeeAllItem*>& BookItems() const { return bookItems; }
  RecommendSeeAllItem* TempBookItem() const { return tempBookItem; }
  int CurrentShowIndex() const { return currentShowIndex; }
  bool DragItemEnable() const { return dragItemEnable; }
  bool IsSettling() const { return needLerpTween; }

  float bookItemWidth = 702.0F;
  float bookItemHeight = 1398.0F;
  float minMovePositionY = 80.0F;
  float maxScalePositionY = 500.0F;
  float endPositionY = 1500.0F;
  float intervalY = -16.0F;
  float intervalScale = 0.9F;
  float lerpTweenDuration = 0.3F;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;
  bool ApplyDesignValues(const nlohmann::json& properties) override;

 private:
  int BookCount() const;
  const Proto::DestMoreBook& BookAt(int index) const;
  RecommendSeeAllItem* TakeItem();
  void PoolItem(RecommendSeeAllItem* item);
  void CheckAddBookItem(int max);
  void ItemLerpAnimation(float value, bool withSibling);
  void UpdateItemPosition(float from, float to, bool lerp);
  void OnItemMoveEnd();
  void RemoveFirst();
  void AddFirst();
  void CallAtLast();
  void FillItem(RecommendSeeAllItem* item, const Proto::DestMoreBook& book);

  platform::scene::SceneObject* hintGameObject = nullptr;
  platform::scene::SceneObject* booksContentTransform = nullptr;
  platform::scene::SceneObject* bookItemPrefab = nullptr;
  std::deque<RecommendSeeAllItem*> bookItemsPool;
  std::vector<RecommendSeeAllItem*> bookItems;
  SeeAllBookListFormParams formParams;
  RecommendSeeAllItem* tempBookItem = nullptr;
  int currentShowIndex = 0;
  float currentItemPositionY = 0.0F;
  float tempItemPositionY = 0.0F;
  float currentLerpTweenDuration = 0.0F;
  float originLerpPositionY = 0.0F;
  float targetLerpPositionY = 0.0F;
  bool needLerpTween = false;
  bool dragItemEnable = true;
  bool itemChanged = false;
  bool itemAdded = false;
  platform::scene::Vec2 itemNewSize;
  int m_CurrentShowBookId = -1;
};

}  // namespace Quorvel
