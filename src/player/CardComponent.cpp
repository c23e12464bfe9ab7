/*
 * Answers questions about a book's cards from a per-book cache that is kept in the settings as
 * JSON. A lookup asks the server for the book's update time, compares it with the stored tag and
 * downloads the catalogue only when they differ. Callers asking for the same book at once share
 * one request and all hear its answer. m_CurrRequests lists the books already settled with the
 * server, which lets lookups with ignoreMd5 answer straight from the cache. Red points live in the
 * same records and are saved with them, while the recover mark is held in memory only.
 */
#include "player/CardComponent.h"

#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include "player/PlayerRequests.h"
#include "proto/MessageContract.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace Quorvel {

namespace {

using Json = nlohmann::ordered_json;

// Null keeps a missing text apart from an empty one when the cache is read back.
Json textOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// The names have to match those in cardFromJson: a field renamed on one side only reads back as 0
// or empty text.
Json cardToJson(const MCardInfo& c) {
  Json j = Json::object();
  j["Id"] = c.Id;
  j["BookId"] = c.BookId;
  j["ThumbnailUrl"] = c.ThumbnailUrl;
  j["ThumbnailMd5"] = c.ThumbnailMd5;
  j["ImageUrl"] = c.ImageUrl;
  j["ImageMd5"] = c.ImageMd5;
  j["Price"] = c.Price;
  j["CardType"] = c.CardType;
  j["CardTypeValue"] = c.CardTypeValue;
  j["SortNum"] = c.SortNum;
  j["AddDate"] = c.AddDate;
  j["UpdateDate"] = c.UpdateDate;
  j["CardDesc"] = c.CardDesc;
  return j;
}

// A missing field, or one of another type, gives 0; a fraction such as 3.5 is not an integer and
// gives 0 too.
int intOf(const Json& object, const char* name) {
  const auto it = object.find(name);
  return it != object.end() && it->is_number_integer() ? it->get<int>() : 0;
}

std::string textOf(const Json& object, const char* name) {
  const auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Damaged or absent fields fall back one by one, so a partial entry still yields a card.
MCardInfo cardFromJson(const Json& j) {
  MCardInfo c;
  c.Id = intOf(j, "Id");
  c.BookId = intOf(j, "BookId");
  c.ThumbnailUrl = textOf(j, "ThumbnailUrl");
  c.ThumbnailMd5 = textOf(j, "ThumbnailMd5");
  c.ImageUrl = textOf(j, "ImageUrl");
  c.ImageMd5 = textOf(j, "ImageMd5");
  c.Price = intOf(j, "Price");
  c.CardType = intOf(j, "CardType");
  c.CardTypeValue = intOf(j, "CardTypeValue");
  c.SortNum = intOf(j, "SortNum");
  c.AddDate = textOf(j, "AddDate");
  c.UpdateDate = textOf(j, "UpdateDate");
  c.CardDesc = textOf(j, "CardDesc");
  return c;
}

}  // namespace

MCardInfo MCardInfo::FromProto(const Proto::CardInfo& info) {
  QV_HOOK(info);
  MCardInfo c;
  c.Id = info.id();
  c.BookId = info.book_id();
  c.ThumbnailUrl = info.thumbnail_url();
  c.ThumbnailMd5 = info.thumbnail_md5();
  c.ImageUrl = info.image_url();
  c.ImageMd5 = info.image_md5();
  c.Price = info.price();
  c.CardType = info.card_type();
  c.CardTypeValue = info.card_type_value();
  c.SortNum = info.sort_num();
  c.AddDate = info.add_date();
  c.UpdateDate = info.update_date();
  c.CardDesc = info.card_desc();
  return c;
}

int OnRecoverCardEventArgs::Id() const {
  QV_HOOK(this);
  return EventId;
}

void OnRecoverCardEventArgs::Clear() { QV_HOOK(this); }

int OnGetNewCardEventArgs::Id() const {
  QV_HOOK(this);
  return EventId;
}

void OnGetNewCardEventArgs::Clear() { QV_HOOK(this); }

// ---- BookCardsData -------------------------------------------------------------------------------

CardComponent::BookCardsData::BookCardsData() = default;

CardComponent::BookCardsData::BookCardsData(int bookId) : BookId(bookId) {}

// Tag and cards are replaced together, because the tag tells which state of the catalogue the
// cards belong to. The red point and the recover mark stay as they are.
void CardComponent::BookCardsData::SetBookCardsData(std::optional<std::string> tag, CardArray cards) {
  QV_HOOK(this, tag, cards);
  Md5 = std::move(tag);
  BookCardInfos = std::move(cards);
}

void CardComponent::BookCardsData::SetBookCardsData(bool redPoint) {
  QV_HOOK(this, redPoint);
  RedPoint = redPoint;
}

// Null means either that no catalogue is held or that it lacks this card. The pointer leads into
// BookCardInfos and ends when the list is replaced, so callers should not keep it.
const MCardInfo* CardComponent::BookCardsData::GetCardInfoByCardId(int cardId) const {
  QV_HOOK(this, cardId);
  if (!BookCardInfos) return nullptr;
  const auto it = std::find_if(BookCardInfos->begin(), BookCardInfos->end(),
                               [cardId](const MCardInfo& c) { return c.Id == cardId; });
  return it == BookCardInfos->end() ? nullptr : &*it;
}

bool CardComponent::BookCardsData::HasRecoverBookCard() const {
  QV_HOOK(this);
  return m_RecoverTime;
}

void CardComponent::BookCardsData::RecoverBookCard() {
  QV_HOOK(this);
  // Save does not write this mark, so a record read back from the settings starts without it.
  m_RecoverTime = true;
}

// ---- CardComponent -------------------------------------------------------------------------------

CardComponent::CardComponent(platform::SettingsStore& settings) : m_Settings(settings) {}

void CardComponent::init() {
  QV_HOOK(this);
  Recover();
}

std::string CardComponent::BookKey(int bookId) {
  QV_HOOK(bookId);
  return std::to_string(bookId);
}

CardComponent::BookCardsData* CardComponent::FindRecord(int bookId) {
  QV_HOOK(this, bookId);
  const auto it = m_BookCardsDataCache.find(BookKey(bookId));
  return it == m_BookCardsDataCache.end() ? nullptr : &it->second;
}

CardComponent::BookCardsData& CardComponent::RecordOf(int bookId) {
  QV_HOOK(this, bookId);
  // try_emplace leaves an existing record untouched and builds a new one only for an unknown book.
  return m_BookCardsDataCache.try_emplace(BookKey(bookId), bookId).first->second;
}

void CardComponent::Recover() {
  QV_HOOK(this);
  // Every path below starts from an empty cache, so unreadable settings leave no records behind.
  m_BookCardsDataCache.clear();
  if (!m_Settings.hasKey(Constant::ChapterDescRedPoint_Key)) return;
  const std::string text = m_Settings.getString(Constant::ChapterDescRedPoint_Key);
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test catches.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    platform::log::error("The card cache is not a JSON object; it starts empty.");
    return;
  }
  for (const auto& [key, value] : root.items()) {
    if (!value.is_object()) {
      platform::log::warning("The card cache entry " + key + " is not an object; skipped.");
      continue;
    }
    BookCardsData record(intOf(value, "BookId"));
    // A null or missing tag leaves Md5 unset, which makes the next lookup that gets an update time
    // download the catalogue.
    if (const auto md5 = value.find("Md5"); md5 != value.end() && md5->is_string()) record.Md5 = md5->get<std::string>();
    if (const auto red = value.find("RedPoint"); red != value.end() && red->is_boolean()) record.RedPoint = red->get<bool>();
    // A null here leaves the list unset, meaning never received; an empty array becomes an empty
    // list, meaning the book has no cards.
    if (const auto cards = value.find("BookCardInfos"); cards != value.end() && cards->is_array()) {
      std::vector<MCardInfo> list;
      for (const Json& card : *cards) {
        if (card.is_object()) list.push_back(cardFromJson(card));
      }
      record.BookCardInfos = std::move(list);
    }
    // The record is filed under the JSON key, and lookups go by that key, not by the BookId inside
    // the object.
    m_BookCardsDataCache.insert_or_assign(key, std::move(record));
  }
}

// Writes the whole cache, not just the changed book, and flushes the settings each time.
void CardComponent::Save() {
  QV_HOOK(this);
  Json root = Json::object();
  for (const auto& [key, record] : m_BookCardsDataCache) {
    Json book = Json::object();
    book["BookId"] = record.BookId;
    book["Md5"] = textOrNull(record.Md5);
    book["RedPoint"] = record.RedPoint;
    // Null and an empty array are written differently so that Recover can tell an unknown
    // catalogue from an empty one.
    if (record.BookCardInfos) {
      Json cards = Json::array();
      for (const MCardInfo& card : *record.BookCardInfos) cards.push_back(cardToJson(card));
      book["BookCardInfos"] = std::move(cards);
    } else {
      book["BookCardInfos"] = nullptr;
    }
    root[key] = std::move(book);
  }
  m_Settings.setString(Constant::ChapterDescRedPoint_Key, root.dump());
  m_Settings.save();
}

void CardComponent::GetCardInfoById(int bookId, int cardId, bool ignoreMd5, CardCallback callback) {
  QV_HOOK(this, bookId, cardId, ignoreMd5, callback);
  // The shortcut needs both a settled book and the card in the cache; an unknown card id falls
  // through to the server.
  if (ignoreMd5 && !NeedRequest(bookId)) {
    if (const MCardInfo* card = FindInfoById(bookId, cardId)) {
      if (callback) callback(card);
      return;
    }
  }
  GetBookCardInfosUpdateTimeByBookId(bookId, [this, bookId, cardId, callback](const std::string& time, bool answered) {
    const BookCardsData* record = FindInfosByBookId(bookId);
    // The catalogue is fetched when the tag is missing or different: stored "A" against time "B"
    // downloads, "A" against "A" does not. A failed or empty time answers from the cache.
    if (answered && !time.empty() && (record == nullptr || !record->Md5 || *record->Md5 != time)) {
      GetBookCardsInfoByBookId(bookId, time, [this, bookId, cardId, callback](const CardArray&, bool stored) {
        // The card is looked up in the cache again because the callback gets a pointer, which has
        // to lead to the stored record rather than to the list passed in here.
        if (callback) callback(FindInfoById(bookId, cardId));
        // Only a stored catalogue settles the book; after a failed download the next lookup asks
        // the server again.
        if (stored) SetRequest(bookId);
      });
      return;
    }
    if (callback) callback(FindInfoById(bookId, cardId));
    if (answered) SetRequest(bookId);
  });
}

void CardComponent::GetBookCardInfosByBookId(int bookId, bool ignoreMd5, CardsCallback callback) {
  QV_HOOK(this, bookId, ignoreMd5, callback);
  if (ignoreMd5 && !NeedRequest(bookId)) {
    // The test is whether a list exists, not whether it has cards: a known empty catalogue is
    // answered from the cache.
    if (CardArray cards = FindInfosArrByBookId(bookId)) {
      if (callback) callback(cards);
      return;
    }
  }
  GetBookCardInfosUpdateTimeByBookId(bookId, [this, bookId, callback](const std::string& time, bool answered) {
    const BookCardsData* record = FindInfosByBookId(bookId);
    // The same rule as in GetCardInfoById: a download happens only for a non-empty time that
    // differs from the stored tag.
    if (answered && !time.empty() && (record == nullptr || !record->Md5 || *record->Md5 != time)) {
      GetBookCardsInfoByBookId(bookId, time, [this, bookId, callback](const CardArray&, bool stored) {
        if (callback) callback(FindInfosArrByBookId(bookId));
        if (stored) SetRequest(bookId);
      });
      return;
    }
    if (callback) callback(FindInfosArrByBookId(bookId));
    if (answered) SetRequest(bookId);
  });
}

void CardComponent::GetBookCardInfosUpdateTimeByBookId(int bookId, UpdateTimeCallback callback) {
  QV_HOOK(this, bookId, callback);
  const auto pending = m_LoadingUpdateTimeCache.find(bookId);
  // A request for this book is already running, so the caller just joins its waiting list.
  if (pending != m_LoadingUpdateTimeCache.end()) {
    if (callback) pending->second.push_back(std::move(callback));
    return;
  }
  // The entry is made even without a callback, since its presence marks the request as running. It
  // must exist before the send, because OnUpdateTimeAnswer drops an answer that finds no entry.
  auto& waiting = m_LoadingUpdateTimeCache[bookId];
  if (callback) waiting.push_back(std::move(callback));
  PlayerRequests::Current().GetCardsMateUpdateTime(
      bookId, [this, bookId](bool success, const Proto::SCGetBookLatestCardTime* reply) {
        OnUpdateTimeAnswer(bookId, success, reply);
      });
}

void CardComponent::OnUpdateTimeAnswer(int bookId, bool success, const Proto::SCGetBookLatestCardTime* reply) {
  QV_HOOK(this, bookId, success, reply);
  const auto pending = m_LoadingUpdateTimeCache.find(bookId);
  if (pending == m_LoadingUpdateTimeCache.end()) return;
  // The list is moved out and the entry erased before any callback runs. A callback that asks for
  // the same book then starts a new request instead of growing the list being walked.
  std::vector<UpdateTimeCallback> waiting = std::move(pending->second);
  m_LoadingUpdateTimeCache.erase(pending);
  const bool answered = success && reply != nullptr;
  if (!answered) platform::log::error("The card update time of book " + std::to_string(bookId) + " did not arrive.");
  const std::string time = answered ? reply->updatetime() : std::string();
  // Waiting callers hear a failure as well, with an empty time and false, so none is left hanging.
  for (const UpdateTimeCallback& callback : waiting) callback(time, answered);
}

void CardComponent::GetBookCardsInfoByBookId(int bookId, const std::string& updateTime, CatalogueCallback callback) {
  QV_HOOK(this, bookId, updateTime, callback);
  const auto pending = m_LoadingCardInforCache.find(bookId);
  // A caller that joins a running download adds only its callback; the tag stored is the
  // updateTime of the call that sent the request.
  if (pending != m_LoadingCardInforCache.end()) {
    if (callback) pending->second.push_back(std::move(callback));
    return;
  }
  auto& waiting = m_LoadingCardInforCache[bookId];
  if (callback) waiting.push_back(std::move(callback));
  PlayerRequests::Current().GetCardsMate(
      bookId, [this, bookId, updateTime](bool success, const Proto::SCGetCardsByBookId* reply) {
        OnCatalogueAnswer(bookId, updateTime, success, reply);
      });
}

void CardComponent::OnCatalogueAnswer(int bookId, const std::string& updateTime, bool success,
                                      const Proto::SCGetCardsByBookId* reply) {
  QV_HOOK(this, bookId, updateTime, success, reply);
  const auto pending = m_LoadingCardInforCache.find(bookId);
  if (pending == m_LoadingCardInforCache.end()) return;
  std::vector<CatalogueCallback> waiting = std::move(pending->second);
  // Erased before the callbacks for the same reason as in OnUpdateTimeAnswer.
  m_LoadingCardInforCache.erase(pending);
  if (!success || reply == nullptr || !resultOk(*reply)) {
    // The record and its tag stay, so that a later ask fetches again.
    platform::log::error("The card catalogue of book " + std::to_string(bookId) + " was not received.");
    const CardArray cached = FindInfosArrByBookId(bookId);
    // The second argument is false, so callers can use the old cards without marking the book as
    // settled.
    for (const CatalogueCallback& callback : waiting) callback(cached, false);
    return;
  }
  for (const Proto::CardInfo& info : reply->card_info()) m_Infos.push_back(MCardInfo::FromProto(info));
  const std::vector<MCardInfo> cards = m_Infos;
  m_Infos.clear();
  // The cache is updated before the callbacks, because the lookups read their result from it and
  // not from the argument.
  UpdateBookCardInfos(bookId, updateTime, cards);
  const CardArray stored = cards;
  for (const CatalogueCallback& callback : waiting) callback(stored, true);
}

void CardComponent::UpdateBookCardInfos(int bookId, const std::string& tag, const std::vector<MCardInfo>& cards) {
  QV_HOOK(this, bookId, tag, cards);
  // Creates the record if the book has none, then saves at once, so tag and cards reach the
  // settings together.
  RecordOf(bookId).SetBookCardsData(tag, cards);
  Save();
}

void CardComponent::CheckCard(int bookId, int chapterId) {
  QV_HOOK(this, bookId, chapterId);
  // Once a book carries the recover mark, no further check is sent for it.
  if (!CheckNeedRecover(bookId)) return;
  PlayerRequests::Current().CheckCard(bookId, [this, bookId](bool success, const Proto::SCCheckCard* reply) {
    // The mark is set for any answer, even a failed one, so a failure is not retried while this
    // record lives.
    SetRecover(bookId);
    if (!success || reply == nullptr || !resultOk(*reply) || !reply->get_new()) return;
    // The red point is set before the event fires, so a handler that asks FindBookRedPoint already
    // reads true.
    UpdateBookRedPoint(bookId, true);
    if (platform::EventComponent* events = GameEntry::Event()) {
      auto args = platform::ReferencePool::acquire<OnRecoverCardEventArgs>();
      args->BookId = bookId;
      events->Fire(this, std::move(args));
    }
  });
}

void CardComponent::CheckGetNewCard(int bookId, int chapterId, NewCardCallback callback) {
  QV_HOOK(this, bookId, chapterId, callback);
  PlayerRequests::Current().GetCard(bookId, chapterId, [this, bookId, callback](bool success, const Proto::SCGetCard* reply) {
    // An ok answer with an empty card list counts as no new card and leaves the red point alone.
    if (success && reply != nullptr && resultOk(*reply) && reply->card_list_size() > 0) {
      UpdateBookRedPoint(bookId, true);
      // The callback receives card ids only; their details come from the catalogue lookups.
      if (callback) callback(true, bookId, std::vector<int>(reply->card_list().begin(), reply->card_list().end()));
      return;
    }
    if (callback) callback(false, bookId, {});
  });
}

bool CardComponent::FindBookRedPoint(int bookId) const {
  QV_HOOK(this, bookId);
  const BookCardsData* record = FindInfosByBookId(bookId);
  return record != nullptr && record->RedPoint;
}

void CardComponent::RemoveRedPoint(int bookId) {
  QV_HOOK(this, bookId);
  UpdateBookRedPoint(bookId, false);
}

void CardComponent::UpdateBookRedPoint(int bookId, bool value) {
  QV_HOOK(this, bookId, value);
  BookCardsData* record = FindRecord(bookId);
  if (record == nullptr) {
    // Clearing the red point of an unknown book needs no record, so none is created.
    if (!value) return;
    record = &RecordOf(bookId);
  }
  // An unchanged value returns here and spares a rewrite of the whole cache.
  if (record->RedPoint == value) return;
  record->SetBookCardsData(value);
  Save();
}

void CardComponent::SetRecover(int bookId) {
  QV_HOOK(this, bookId);
  // May create a record with neither tag nor cards; nothing is saved here, as the mark is not part
  // of the saved form.
  RecordOf(bookId).RecoverBookCard();
}

bool CardComponent::NeedRequest(int bookId) const {
  QV_HOOK(this, bookId);
  return std::find(m_CurrRequests.begin(), m_CurrRequests.end(), bookId) == m_CurrRequests.end();
}

void CardComponent::SetRequest(int bookId) {
  QV_HOOK(this, bookId);
  // The test keeps each book in the list once, however many lookups settle it.
  if (NeedRequest(bookId)) m_CurrRequests.push_back(bookId);
}

const MCardInfo* CardComponent::FindInfoById(int bookId, int cardId) const {
  QV_HOOK(this, bookId, cardId);
  const BookCardsData* record = FindInfosByBookId(bookId);
  return record == nullptr ? nullptr : record->GetCardInfoByCardId(cardId);
}

// Returns a copy, so the caller's list survives later cache updates. It is unset both for an
// unknown book and for a record that never received a catalogue.
CardArray CardComponent::FindInfosArrByBookId(int bookId) const {
  QV_HOOK(this, bookId);
  const BookCardsData* record = FindInfosByBookId(bookId);
  return record == nullptr ? CardArray{} : record->BookCardInfos;
}

const CardComponent::BookCardsData* CardComponent::FindInfosByBookId(int bookId) const {
  QV_HOOK(this, bookId);
  // The key has to be the same text that BookKey makes, or records stored through RecordOf would
  // not be found.
  const auto it = m_BookCardsDataCache.find(std::to_string(bookId));
  return it == m_BookCardsDataCache.end() ? nullptr : &it->second;
}

bool CardComponent::CheckNeedRecover(int bookId) const {
  QV_HOOK(this, bookId);
  const BookCardsData* record = FindInfosByBookId(bookId);
  // A book without a record has not been checked yet, so it counts as needing the check.
  return record == nullptr || !record->HasRecoverBookCard();
}

}  // namespace Quorvel
