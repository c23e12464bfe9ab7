// The card library of a book (form 121) with its tips (form 150), and the new-card reveal
// (form 149).
//
// Layout bindings, under "Panel" of each dialog: the library "List/Content" with "List/Template"
// ("Picture", "Owned", "Lock"); the tips "Condition", "Or", "Price" ("Icon", "Num"), "Buy"; the
// reveal (no panel) "Content" ("Glow", "Frame/Card", "Fill", "Marquee"), "ChapterEndText".
//
//   CardLibraryUIForm::Open(bookId);
//   GetNewCardForm::Open(bookId, {cardId}, [] { ... }, /*isChapterEnd=*/true);
#pragma once

#include "ui/DialogForms.h"
#include "ui/GuiForm.h"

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

namespace Quorvel {

struct MCardInfo;

class OnBuyCardSuccessEventArgs : public platform::GameEventArgs {
 public:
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
  const std::optional<Proto::SCGetUserBookCards>& CardDatas() const { return m_CardLibraryDatas; }
  // The picture of a cell has arrived.
  bool PictureShown(int index) const;

  void OnInit(const platform::UserData& userData) override;
  void OnOpen(const platform::UserData& userData) override;
  void OnClose(bool isShutdown, const platform::UserData& userData) override;

 private:
  void OnGetBookCardsResponse(bool success, const std::shared_ptr<Proto::SCGetUserBookCards>& answer);
  void OnBuyCardSuccess(void* sender, const platform::GameEventArgs& e);

  static int m_CurrBookId;
  std::optional<Proto::SCGetUserBookCards> m_CardLibraryDatas;
  std::vector<platform::scene::SceneObject*> m_Cells;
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
