// The card library of a book (form 121) with its tips (form 150), and the new-card reveal
// (form 149).
//
// Layout bindings, under "Panel" of each dialog: the library "List" (a recycling grid) with
// "Content" and the cell template "Template" ("Picture", "Owned", "Lock"); the tips "Condition", "Or", "Price" ("Icon", "Num"), "Buy"; the
// reveal (no panel) "Content" ("Glow", "Frame/Card", "Fill", "Marquee"), "ChapterEndText".
//
//   CardLibraryUIForm::Open(bookId);
//   GetNewCardForm::Open(bookId, {cardId}, [] { ... }, /*isChapterEnd=*/true);
#pragma once

#include "ui/DialogForms.h"
#include "ui/GuiForm.h"
#include "ui/LoopScrollItem.h"
#include "player/CardComponent.h"

#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"
#include "platform/tween/Tween.h"

#include "proto/MessageContract.h"
#include "card.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::scene {
class Image;
class RawImage;
}

namespace Quorvel {

class ILabelWidget;
class LoopScrollRect;
class RewardItem;

class OnBuyCardSuccessEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("Quorvel.OnBuyCardSuccessEventArgs");
  int id() const override { return EventId; }
  void Clear() override {}
  static platform::Ref<OnBuyCardSuccessEventArgs> Create(int cardId);
  int CardId = 0;
};

// One cell of the library's grid: a card of the book and whether the player owns it.
class CardLibraryItemData : public LoopScrollItemData {
 public:
  CardLibraryItemData(int dataIndex, int bookId, int cardId, bool isGet)
      : LoopScrollItemData(dataIndex), CardId(cardId), IsGet(isGet), BookId(bookId) {}
  int CardId = 0;
  bool IsGet = false;
  int BookId = 0;
};

// A card cell: the thumbnail once the card's record and picture have arrived, the owned frame
// ("Owned") or the lock ("Lock"). Views: "Picture", "Owned", "Lock".
class CardLibraryItem : public platform::scene::CloneableAs<CardLibraryItem, LoopScrollItem> {
 public:
  CardLibraryItem() = default;
  // A cell copied from the template finds its own views and waits for no record.
  CardLibraryItem(const CardLibraryItem& other) : CloneableAs(other) {}

  void SetData(std::shared_ptr<LoopScrollItemData> data) override;
  void OnRelease() override;
  // Owned: the card's detail page; locked: its tips. Nothing before the card's record arrived.
  void OnCardClick();
  const std::shared_ptr<CardLibraryItemData>& Data() const { return m_Data; }
  const std::optional<MCardInfo>& CardInfo() const { return m_CardInfo; }
  bool PictureShown() const { return m_PictureShown; }

 private:
  friend class CardLibraryItemObject;
  void Bind();

  platform::scene::RawImage* mRawImage = nullptr;
  platform::scene::SceneObject* mLockImage = nullptr;
  platform::scene::SceneObject* mUnlockShadowObj = nullptr;
  std::shared_ptr<CardLibraryItemData> m_Data;
  std::optional<MCardInfo> m_CardInfo;
  bool m_PictureShown = false;
  bool m_Bound = false;
  int m_Binding = 0;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// The pool's wrapper of one card cell; released, it destroys the cell's object when the cell
// still exists. For card cells kept in an object pool of their own; the library's grid recycles
// through its template pool.
class CardLibraryItemObject {
 public:
  static CardLibraryItemObject* Create(CardLibraryItem& target);
  ~CardLibraryItemObject();
  CardLibraryItemObject(const CardLibraryItemObject&) = delete;
  CardLibraryItemObject& operator=(const CardLibraryItemObject&) = delete;

  CardLibraryItem* Target = nullptr;

 private:
  CardLibraryItemObject() = default;
  std::weak_ptr<bool> m_TargetAlive;
};

class CardLibraryUIForm : public platform::scene::CloneableAs<CardLibraryUIForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "CardLibraryUIForm";
  static void RegisterType();
  static std::optional<int> Open(int bookId);

  void GetUserBookCards();
  // The tap on the shown cell of a record.
  void OnCardClick(int index);
  const std::optional<Proto::SCGetUserBookCards>& CardDatas() const { return m_CardLibraryDatas; }
  // The picture of a record's shown cell has arrived.
  bool PictureShown(int index) const;
  CardLibraryItem* Cell(int index) const;

  void OnGetBookCardsResponse(bool success, const std::shared_ptr<Proto::SCGetUserBookCards>& answer);

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  void OnBuyCardSuccess(void* sender, const platform::GameEventArgs& e);

  static int m_CurrBookId;
  LoopScrollRect* mLoopScrollRect = nullptr;
  std::optional<Proto::SCGetUserBookCards> m_CardLibraryDatas;
  std::vector<std::shared_ptr<CardLibraryItemData>> m_CardLibraryItemDatas;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class CardTipsForm : public platform::scene::CloneableAs<CardTipsForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "CardTipsForm";
  static void RegisterType();
  static std::optional<int> ShowBuyCard(int bookId, int cardId);
  static std::optional<int> ShowTips(const std::string& text);

  void OnBuyBtnClick();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  void InitTips(const std::string& text);
  void InitBuyCard(const MCardInfo& card);
  void OnBuyCardResponse(bool success, const std::shared_ptr<Proto::SCBuyCard>& answer, int cardId, int price);

  ILabelWidget* mConditionText = nullptr;
  platform::scene::SceneObject* mBuyButton = nullptr;
  platform::scene::SceneObject* mOrText = nullptr;
  platform::scene::SceneObject* mNullObj = nullptr;
  RewardItem* mRewardItem = nullptr;
  std::optional<MCardInfo> mCardInfo;

  static int m_CurrentCardId;
  static int m_CurrentbookId;
  static bool m_IsClickCard;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class GetNewCardForm : public platform::scene::CloneableAs<GetNewCardForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "GetNewCardForm";
  static void RegisterType();
  static std::optional<int> Open(int bookId, std::vector<int> cardIds, std::function<void()> onEnd, bool isChapterEnd);

  void OnCloseClick();
  // The cards of the last opening, in the order they are shown.
  static const std::vector<int>& CardIds() { return m_CurrentCardIds; }
  int CurrentIndex() const { return m_CurrentIndex; }
  bool IsLoading() const { return m_IsLoading; }
  bool HasPicture() const;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

 private:
  void InitSequence();
  void ShowIndex(int index);
  void OnGetImage();
  void ShowContent(bool show);
  void ShowCard();
  void PreShowCard();
  void ShowCardEnd();

  platform::scene::RawImage* mCardRawImage = nullptr;
  platform::scene::SceneObject* mConmtentObj = nullptr;
  platform::scene::SceneObject* mMarqueeRectTrans = nullptr;
  platform::scene::Image* mCardlightImage = nullptr;
  platform::scene::Image* mFillAmountImage = nullptr;
  platform::scene::SceneObject* mTextObj = nullptr;
  static std::vector<int> m_CurrentCardIds;
  static int m_CurrentbookId;
  static bool m_IsChapterEnd;
  static std::function<void()> m_OnShowFormEndCallback;
  int m_CurrentIndex = 0;
  bool m_IsLoading = false;
  float m_Interval = 0.5F;
  double m_LoadingTime = 0.0;
  int m_Binding = 0;
  std::shared_ptr<platform::tween::Sequence> m_Sequence;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quorvel
