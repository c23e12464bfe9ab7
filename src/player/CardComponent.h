// The per-book card catalogue: a cache that survives restarts (one JSON text in the settings),
// refreshed for a book only when the server's update time of its cards changed; the recover
// check once per book and run, the new-card check at chapter end, and a per-book red point for
// cards not yet looked at.
#pragma once

#include "platform/core/SettingsStore.h"
#include "platform/framework/Component.h"
#include "platform/framework/Event.h"

#include "proto/MessageContract.h"
#include "card.pb.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

// One card.
struct MCardInfo {
  int Id = 0;
  int BookId = 0;
  std::string ThumbnailUrl;
  std::string ThumbnailMd5;
  std::string ImageUrl;
  std::string ImageMd5;
  int Price = 0;
  int CardType = 0;
  int CardTypeValue = 0;
  int SortNum = 0;
  std::string AddDate;
  std::string UpdateDate;
  std::string CardDesc;

  static MCardInfo FromProto(const Proto::CardInfo& info);
  friend bool operator==(const MCardInfo&, const MCardInfo&) = default;
};

using CardArray = std::optional<std::vector<MCardInfo>>;

// A book got cards back from the recover check.
class OnRecoverCardEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnRecoverCardEventArgs");
  int id() const override { return EventId; }
  int Id() const;
  void Clear() override;
  int BookId = 0;
};

// Declared for the card reveal; nothing here fires it.
class OnGetNewCardEventArgs : public platform::GameEventArgs {
 public:
  static constexpr int EventId = platform::eventIdOf("OnGetNewCardEventArgs");
  int id() const override { return EventId; }
  int Id() const;
  void Clear() override;
  std::vector<int> CardIds;
  int BookId = 0;
  int ChapterId = 0;
};

class CardComponent : public platform::Component {
 public:
  // The cached record of one book.
  class BookCardsData {
   public:
    BookCardsData();
    explicit BookCardsData(int bookId);
    void SetBookCardsData(std::optional<std::string> tag, CardArray cards);
    void SetBookCardsData(bool redPoint);
    const MCardInfo* GetCardInfoByCardId(int cardId) const;
    bool HasRecoverBookCard() const;
    void RecoverBookCard();

    int BookId = 0;
    std::optional<std::string> Md5;
    bool RedPoint = false;
    CardArray BookCardInfos;

   private:
    bool m_RecoverTime = false;
  };

  using CardCallback = std::function<void(const MCardInfo*)>;
  using CardsCallback = std::function<void(const CardArray&)>;
  // The update time of a book's cards; answered is false when the server gave no answer.
  using UpdateTimeCallback = std::function<void(const std::string& updateTime, bool answered)>;
  // The catalogue of a book; stored is false when the server's catalogue was not stored.
  using CatalogueCallback = std::function<void(const CardArray& cards, bool stored)>;
  using NewCardCallback = std::function<void(bool, int bookId, const std::vector<int>& cardIds)>;

  explicit CardComponent(platform::SettingsStore& settings);

  void init() override;

  void GetCardInfoById(int bookId, int cardId, bool ignoreMd5, CardCallback callback);
  void GetBookCardInfosByBookId(int bookId, bool ignoreMd5, CardsCallback callback);
  void GetBookCardInfosUpdateTimeByBookId(int bookId, UpdateTimeCallback callback);
  void GetBookCardsInfoByBookId(int bookId, const std::string& updateTime, CatalogueCallback callback);
  void UpdateBookCardInfos(int bookId, const std::string& tag, const std::vector<MCardInfo>& cards);
  void CheckCard(int bookId, int chapterId);
  void CheckGetNewCard(int bookId, int chapterId, NewCardCallback callback);
  bool FindBookRedPoint(int bookId) const;
  void RemoveRedPoint(int bookId);
  void UpdateBookRedPoint(int bookId, bool value);
  void SetRecover(int bookId);
  bool NeedRequest(int bookId) const;
  void SetRequest(int bookId);
  const MCardInfo* FindInfoById(int bookId, int cardId) const;
  CardArray FindInfosArrByBookId(int bookId) const;
  const BookCardsData* FindInfosByBookId(int bookId) const;
  bool CheckNeedRecover(int bookId) const;
  void Recover();
  void Save();

  // Answers.
  void OnUpdateTimeAnswer(int bookId, bool success, const Proto::SCGetBookLatestCardTime* reply);
  void OnCatalogueAnswer(int bookId, const std::string& updateTime, bool success,
                         const Proto::SCGetCardsByBookId* reply);

 private:
  static std::string BookKey(int bookId);
  BookCardsData* FindRecord(int bookId);
  BookCardsData& RecordOf(int bookId);

  platform::SettingsStore& m_Settings;
  std::map<std::string, BookCardsData> m_BookCardsDataCache;
  std::map<int, std::vector<UpdateTimeCallback>> m_LoadingUpdateTimeCache;
  std::map<int, std::vector<CatalogueCallback>> m_LoadingCardInforCache;
  std::vector<MCardInfo> m_Infos;
  std::vector<int> m_CurrRequests;
};

}  // namespace Quorvel
