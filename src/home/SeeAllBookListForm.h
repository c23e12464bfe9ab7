// The see-all grid (form 167): every book of one discover list as a vertical grid of book cover
// items, paged from the server as the reader scrolls (the fourth cell from the end asks for the
// next page) or pulls up at its end. At most one page request runs at a time; a book already in
// the grid is not added again. The form closes by its back button, the back key or a swipe to
// the right.
//
// Layout bindings: "Side" (a horizontal scroll view over "Side/Panel", the swipe), under the
// panel "Grid" (the grid's view, under the bars) with "Grid/Content" (a grid layout) and the
// cell template "Grid/Template" (a cover item), "Top" (the top bar: "Top/Back", with a canvas
// group) and "TypeTitle" (the my-books list's title under the bar, with "Text").
//
//   SeeAllBookListForm::OpenForm(firstPage, Proto::NEWEST);
//   SeeAllBookListForm::CloseForm();
#pragma once

#include "home/BookItems.h"
#include "ui/GuiForm.h"
#include "ui/LoopScrollItem.h"
#include "ui/LoopScrollRect.h"

#include "platform/layout/Layout.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Cloneable.h"
#include "platform/tween/Tween.h"

#include "proto/MessageContract.h"
#include "structure.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Quorvel {

class RefreshScrollRectBase;

struct SeeAllBookListFormParams {
  Proto::SCBookMore ResponseData;
  Proto::DestRecPos BookType = Proto::BANNER;
};

class SeeallBookItemData : public LoopScrollItemData {
 public:
  SeeallBookItemData(int dataIndex, int bookId, Proto::DestRecPos type) : LoopScrollItemData(dataIndex), BookId(bookId), BookType(type) {}
  int BookId = 0;
  Proto::DestRecPos BookType = Proto::BANNER;
};

class SeeallBookItem : public platform::scene::CloneableAs<SeeallBookItem, LoopScrollItem> {
 public:
  SeeallBookItem() = default;
  SeeallBookItem(const SeeallBookItem& other) : CloneableAs(other) {}
  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
  void OnRelease() override;
  DiscoverBookItem* BookItem() const;

 private:
  mutable DiscoverBookItem* discoverBookItem = nullptr;
};

class SeeAllBookListManager : public platform::scene::CloneableAs<SeeAllBookListManager, platform::scene::Component> {
 public:
  static constexpr int kNextPageSize = 15;
  // The slide of the list in (to local x 0) and back out (to where it woke).
  static constexpr double kSlideTime = 0.35;

  SeeAllBookListManager() = default;
  SeeAllBookListManager(const SeeAllBookListManager&) : CloneableAs() {}
  ~SeeAllBookListManager() override;

  void Init(const Proto::SCBookMore& response, Proto::DestRecPos type);
  // Loads the next page; the end callback (a pull-up's) runs once that page was applied or failed.
  void OnLoadNext(std::function<void()> loadEnd);
  void OnSignInClick();
  void Close();
  void OpenAnimation();
  float StartPosX() const { return startPosX; }

  const std::vector<std::shared_ptr<SeeallBookItemData>>& Records() const { return loopItemData; }
  int CurrentPage() const { return currentPage; }
  bool AutoGetNext() const { return autoGetNext; }
  bool IsLoadingMore() const { return isLoadingMore; }
  LoopVerticalScrollRect* List() const { return loopScrollRect; }
  RefreshScrollRectBase* Refresher() const { return refreshScrollRect; }

 protected:
  void awake() override;

 private:
  void Bind();
  void OnCreateItem(int index);
  void OnSeeAllResponse(bool success, const std::shared_ptr<Proto::SCBookMore>& answer, const std::string& error);
  void Append(const Proto::DestMoreBook& book);
  void KillSlide();
  std::shared_ptr<platform::tween::Tween> SlideTo(float localX);

  LoopVerticalScrollRect* loopScrollRect = nullptr;
  RefreshScrollRectBase* refreshScrollRect = nullptr;
  float startPosX = 0.0F;
  std::shared_ptr<platform::tween::Tween> animationTweener;
  Proto::DestRecPos _type = Proto::BANNER;
  std::vector<std::shared_ptr<SeeallBookItemData>> loopItemData;
  int currentPage = 1;
  bool autoGetNext = true;
  bool isLoadingMore = false;
  std::function<void()> loadMoreEnd;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class SeeAllBookListForm : public platform::scene::CloneableAs<SeeAllBookListForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "SeeAllBookListForm";
  static constexpr int FormId = 167;
  // The grid's room above its first row: the top bar, and the my-books title under it.
  static constexpr int kTopPadding = 119;
  static constexpr int kTitledTopPadding = 212;
  static void RegisterType();

  static void OpenForm(const Proto::SCBookMore& response, Proto::DestRecPos type);
  static void CloseForm();
  static std::optional<int> OpenFormId();
  // The recommended card stack takes the weekly list's see-all when it is there.
  using RecommendOpen = std::function<void(const Proto::SCBookMore&, Proto::DestRecPos)>;
  static void SetRecommendForm(RecommendOpen open, std::function<void()> close);
  static const RecommendOpen& RecommendOpener();
  static const std::function<void()>& RecommendCloser();

  SeeAllBookListManager* Manager() const { return seeAllBookListManager; }
  platform::scene::SceneObject* TypeTitle() const { return bookTypeTitle; }
  int GridTopPadding() const { return contentGridLayoutGroup != nullptr ? contentGridLayoutGroup->padding.top : 0; }
  // Starts the slide out to the right; the form closes when it ends.
  void CLoseAnimation();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;
  bool OnReturn() override;
  void Close() override;

 private:
  SeeAllBookListManager* seeAllBookListManager = nullptr;
  platform::scene::SceneObject* sideContent = nullptr;
  platform::scene::SceneObject* bookTypeTitle = nullptr;
  platform::scene::CanvasGroup* topCanvasGroup = nullptr;
  platform::layout::GridLayoutGroup* contentGridLayoutGroup = nullptr;
  bool m_Closing = false;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
  static std::optional<int> formId;
};

}  // namespace Quorvel
