// The day-pass choice of a book (form 165), the card library of a book (form 121) with its tips
// (form 150), the new-card reveal (form 149), and the reset of a book or chapter (form 111) with
// its confirmation (form 176).
//
// Layout bindings, under "Panel" of each dialog: the day-pass choice "Title", "Layout/Book"
// ("SelectBg", "SingleBg", "Cover", "MoneyBg/Tip"), "Layout/Cards/Content" with the card
// template "Layout/Cards/Template" ("SelectBg", "Item"), "BuyTip", "UseTips", "Use/Text",
// "Close"; the library "List/Content" with "List/Template" ("Picture", "Owned", "Lock"); the tips
// "Condition", "Or", "Price" ("Icon", "Num"), "Buy"; the reveal (no panel) "Content" ("Glow",
// "Frame/Card", "Fill", "Marquee"), "ChapterEndText"; the reset "List/Content" with
// "List/Template" ("Index", "Name", "Lock", "Reset"), "ResetBook"; its confirmation "Content",
// "Price", "Confirm".
//
//   SelectDayPassForm::OpenForm({bookId, [](std::function<void()> done) { ...; done(); }});
//   CardLibraryUIForm::Open(bookId);
//   ResetBookUIForm::OpenForm(ResetBookData{...});
#pragma once

#include "player/BagComponent.h"
#include "ui/DialogForms.h"
#include "ui/GuiForm.h"

#include "platform/framework/Event.h"
#include "platform/scene/Cloneable.h"
#include "platform/tween/Tween.h"

#include "proto/MessageContract.h"
#include "book.pb.h"
#include "card.pb.h"
#include "day_pass.pb.h"
#include "productlist.pb.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel {

// Forward declared, yet CardLibraryUIForm stores optional<MCardInfo> in a vector. Source that
// constructs, copies or destroys that form, or touches those elements, must include the full
// definition, or it will not compile.
struct MCardInfo;
class TextureLoader;

// ---- day pass ---------------------------------------------------------------------------------------

struct SelectDayPassFormParams {
  int BookId = 0;
  // The receiver is handed a completion callback and calls it once its own refresh is over, which
  // may be after RefreshCountdown has returned. A default-built params object leaves this empty,
  // and calling an empty std::function throws std::bad_function_call.
  std::function<void(std::function<void()> completion)> RefreshCountdown;
};

class SelectDayPassForm : public platform::scene::CloneableAs<SelectDayPassForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "SelectDayPassForm";
  static void RegisterType();
  static std::optional<int> OpenForm(SelectDayPassFormParams params);

  // -1: the book's own offer; otherwise the prop id of a held card.
  void OnSelectItem(int itemId);
  void OnUseDayPassClick();
  int SelectItemId() const { return selectItemId; }
  bool IsSingle() const { return isSingle; }
  // Returns a reference into the form, so it is valid no longer than the form is and shows later
  // changes to the list. Copy it to keep a snapshot.
  const std::vector<BagShowItemData>& HeldCards() const { return m_Cards; }

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void Close() override;

 private:
  void ShowSelection();

  SelectDayPassFormParams m_formParams;
  std::vector<BagShowItemData> m_Cards;
  std::vector<platform::scene::SceneObject*> m_Cells;
  // Empty means no product is held, which a default-built ProductInfo with zeroed fields could not
  // express. Check it before reading a price or id.
  std::optional<Proto::ProductInfo> dayPassProductInfo;
  // Starts at -1, the value OnSelectItem takes for the book's own offer, so before any selection
  // SelectItemId() names no held card.
  int selectItemId = -1;
  bool usedDayPass = false;
  bool isSingle = true;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// ---- cards ------------------------------------------------------------------------------------------

class OnBuyCardSuccessEventArgs : public platform::GameEventArgs {
 public:
  // Computed from the string at compile time. Editing the text can change the id, so refer to
  // EventId rather than repeating the string or a number.
  static constexpr int EventId = platform::eventIdOf("Quorvel.OnBuyCardSuccessEventArgs");
  int id() const override { return EventId; }
  void Clear() override {}
  static platform::Ref<OnBuyCardSuccessEventArgs> Create(int cardId);
  int CardId = 0;
};

class CardLibraryUIForm : public platform::scene::CloneableAs<CardLibraryUIForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "CardLibraryUIForm";
  static void RegisterType();
  static std::optional<int> Open(int bookId);

  void GetUserBookCards();
  void OnCardClick(int index);
  // The optional is empty while no answer is stored, which differs from a stored answer that lists
  // no cards. Test it before dereferencing.
  const std::optional<Proto::SCGetUserBookCards>& CardDatas() const { return m_CardLibraryDatas; }
  // The picture of a cell has arrived.
  bool PictureShown(int index) const;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  // The answer comes in a shared_ptr while the form keeps the message by value, so storing it
  // means copying or moving it out of the pointer.
  void OnGetBookCardsResponse(bool success, const std::shared_ptr<Proto::SCGetUserBookCards>& answer);
  // The event arrives as its base type, so CardId can be read only after a cast to
  // OnBuyCardSuccessEventArgs. That cast is valid just for events raised under that class's
  // EventId.
  void OnBuyCardSuccess(void* sender, const platform::GameEventArgs& e);

  // One value for the whole class, not one per form: a change made for one library is seen by any
  // other instance.
  static int m_CurrBookId;
  std::optional<Proto::SCGetUserBookCards> m_CardLibraryDatas;
  std::vector<platform::scene::SceneObject*> m_Cells;
  // Each slot is optional, so a position can stay in the list without card info and the indexes
  // after it do not shift.
  std::vector<std::optional<MCardInfo>> m_CardInfos;
  std::vector<bool> m_Pictures;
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

  static int m_CurrentCardId;
  static int m_CurrentbookId;
  static bool m_IsClickCard;
  // An absent price is kept apart from a price of 0, so test has_value() rather than comparing
  // with zero.
  std::optional<int> m_Price;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class GetNewCardForm : public platform::scene::CloneableAs<GetNewCardForm, GuiForm> {
 public:
  static constexpr const char* TypeName = "GetNewCardForm";
  static void RegisterType();
  static std::optional<int> Open(int bookId, std::vector<int> cardIds, std::function<void()> onEnd, bool isChapterEnd);

  void OnCloseClick();
  int CurrentIndex() const { return m_CurrentIndex; }
  bool IsLoading() const { return m_IsLoading; }
  bool HasPicture() const;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;
  void OnUpdate(double elapseSeconds, double realElapseSeconds) override;

 private:
  void ShowIndex(int index);
  void ShowContent(bool show);

  static std::vector<int> m_CurrentCardIds;
  static int m_CurrentbookId;
  static bool m_IsChapterEnd;
  // Being static, it outlives the form: whatever the callback captured stays alive until this is
  // reassigned or cleared, and a newly assigned callback replaces the old one for all instances.
  static std::function<void()> m_OnShowFormEndCallback;
  int m_CurrentIndex = 0;
  bool m_IsLoading = false;
  float m_Interval = 0.5F;
  double m_LoadingTime = 0.0;
  int m_Binding = 0;
  std::shared_ptr<platform::tween::Sequence> m_Sequence;
  // Lives on the heap, so a callback holding a weak_ptr to it can outlast the form and find out
  // that the form is gone. A strong copy would keep the flag alive and hide that.
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// ---- reset ------------------------------------------------------------------------------------------

struct ResetBookData {
  // Must be spelled out because the constructor below suppresses the implicit one, and
  // ResetBookUIForm default-builds its data member.
  ResetBookData() = default;
  // In both price pairs the type comes before the amount, and swapped ints still compile. For
  // example, (12, 3, true, 1, 50, 2, 10) gives the book type 1 and price 50, the chapter type 2
  // and price 10. DayPassData and RefreshChapterForm stay empty and have to be assigned
  // afterwards.
  ResetBookData(int bookId, int chapterIndex, bool resetEnable, int bookPriceType, int bookPrice, int chapterPriceType,
                int chapterPrice)
      : BookId(bookId), ChapterIndex(chapterIndex), ResetEnable(resetEnable), ResetBookPriceType(bookPriceType),
        ResetBookPrice(bookPrice), ResetChapterPriceType(chapterPriceType), ResetChapterPrice(chapterPrice) {}
  int BookId = 0;
  int ChapterIndex = 0;
  bool ResetEnable = false;
  int ResetBookPriceType = 0;
  int ResetBookPrice = 0;
  int ResetChapterPriceType = 0;
  int ResetChapterPrice = 0;
  std::optional<Proto::DayPassData> DayPassData;
  std::function<void()> RefreshChapterForm;
};

class ResetBookUIForm : public platform::scene::CloneableAs<ResetBookUIForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "ResetBookUIForm";
  static void RegisterType();
  static std::optional<int> OpenForm(ResetBookData data);

  void OnResetChapterClick();
  void OnResetBookClick();
  void ResetChapter();
  void ResetBook();
  const ResetBookData& Data() const { return _resetBookData; }
  bool IsDayPass() const { return isDayPass; }
  std::size_t RowCount() const { return m_Rows.size(); }
  // An index past the end yields nullptr instead of undefined behaviour. With 3 rows, Row(2) is
  // the last and Row(3) is null; a negative argument converts to a huge size_t and is null too.
  platform::scene::SceneObject* Row(std::size_t i) const { return i < m_Rows.size() ? m_Rows[i] : nullptr; }

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  void GetData();
  // Both ids are plain ints, so a swapped pair compiles unnoticed; the book comes first.
  void SendResetBookWebRequest(int bookId, int chapterNumber, bool isChapter);

  ResetBookData _resetBookData;
  bool hasData = false;
  bool isDayPass = false;
  bool _isResetChapter = false;
  // Raw pointers: clearing or destroying the vector does not delete the row objects.
  std::vector<platform::scene::SceneObject*> m_Rows;
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

class ResetBookDialogUIForm : public platform::scene::CloneableAs<ResetBookDialogUIForm, DialogForm> {
 public:
  static constexpr const char* TypeName = "ResetBookDialogUIForm";
  static void RegisterType();
  static std::optional<int> OpenForm(int rewardId, int rewardNum, bool isDayPass, std::string title,
                                     std::function<void()> onConfirm);
  void OnConfirmClick();

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;

 private:
  // These five statics form one set shared by all instances, so they have to be replaced together;
  // changing some of them would pair one request's price or title with another's confirm callback.
  static int m_RewardId;
  static int m_RewardNum;
  static bool m_IsDayPass;
  static std::string m_Title;
  static std::function<void()> m_OnConfirmClick;
};

// Registers the economy forms of the bag, day passes, cards and resets.
void RegisterAccountForms();

}  // namespace Quorvel
