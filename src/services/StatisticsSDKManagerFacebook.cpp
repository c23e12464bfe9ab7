// The social network's app events: sign-in, chapter start and finish, book completion, choice
// styles and reading-time milestones. Several are sent once per player, remembered by a
// player-scoped setting named after the event. Nothing happens before the SDK is initialised.
#include "services/StatisticsSDKManager.h"

#include "player/PlayerComponent.h"
#include "shell/Constant.h"
#include "shell/GameEntry.h"
#include "ui/UILocalization.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/patch/PatchHook.h"

#include <algorithm>

namespace Quorvel {

namespace {

// Joins the parts with the number unpadded: "boss", "_chapter", 3 and "_start" give
// "boss_chapter3_start". The result serves as event name and, for some events, as setting key, so
// a changed format would also lose the marks already stored.
std::string Format(const std::string& a, const std::string& middle, int n, const std::string& suffix) {
  return a + middle + std::to_string(n) + suffix;
}

// Takes the set by value, so the caller's own set stays as it was and the call can wrap
// GetFacebookStBaseParams() directly.
StatisticProperties WithBook(StatisticProperties base, int bookId) {
  base.add("book_id", bookId);
  return base;
}

// Without an application or a session this does nothing, and the values set just before are not
// written out by this call.
void SavePlayerSettings() {
  // The marks and records have to outlive the run.
  if (platform::Application* app = GameEntry::Base(); app != nullptr && app->hasSession()) app->settings().save();
}

}  // namespace

// Builds on the super properties and adds who is reading. With no player the event still goes out,
// with the id "0" and a false login flag.
StatisticProperties StatisticsSDKManager::GetFacebookStBaseParams() const {
  QV_HOOK(this);
  StatisticProperties properties = SuperProperties();
  PlayerComponent* player = GameEntry::Player();
  properties.add("login_user_id", std::to_string(player != nullptr ? player->ServerUserID() : 0));
  // The key ends in one space.
  properties.add("is_login_third ", player != nullptr && player->IsLogin());
  return properties;
}

// Searches the fixed lists row by row, so 22421 gives "mafia". A book in none of them gives an
// empty string, which callers take as the sign to skip the genre event.
std::string StatisticsSDKManager::GetBookType(int bookId) {
  QV_HOOK(bookId);
  struct Genre {
    const char* name;
    std::initializer_list<int> books;
  };
  // An id listed in two rows would count only for the upper one, because the search stops at the
  // first match.
  static const Genre kGenres[] = {
      {"boss", {25196, 42212, 69187, 71017, 72614, 88866, 88888}},
      {"mafia", {12345, 22421, 32511, 61114}},
      {"occupation", {10010, 21127, 22333, 86104}},
      {"vampire", {20213, 20214, 20222, 52113}},
      {"were_wolf", {10086, 10666, 22214, 22715, 22808, 99911}},
  };
  for (const Genre& genre : kGenres)
    if (std::find(genre.books.begin(), genre.books.end(), bookId) != genre.books.end()) return genre.name;
  return {};
}

// Only the presence of the key counts, not its value. A missing player gives false, just like a
// key that was never set.
bool StatisticsSDKManager::CheckUserKeyHasSet(const std::string& key) const {
  QV_HOOK(this, key);
  PlayerComponent* player = GameEntry::Player();
  return player != nullptr && player->HasSetting(key);
}

void StatisticsSDKManager::MarkUserKey(const std::string& key) {
  QV_HOOK(this, key);
  if (PlayerComponent* player = GameEntry::Player()) {
    // The 1 is a mere marker, since CheckUserKeyHasSet never reads it.
    player->SetInt(key, 1);
    SavePlayerSettings();
  }
}

// The events here all leave through this method, which keeps a short history beside the sending.
// An empty valueToSum means the event has no value to add up.
void StatisticsSDKManager::LogFacebook(const std::string& name, std::optional<float> valueToSum,
                                       const StatisticProperties& parameters) {
  QV_HOOK(this, name, valueToSum, parameters);
  // The new entry goes to the back and the oldest are dropped from the front, so the latest
  // SentKept events remain.
  m_SentAppEvents.push_back(SentAppEvent{name, valueToSum, parameters});
  while (m_SentAppEvents.size() > SentKept) m_SentAppEvents.pop_front();
  FacebookAppEvents::LogAppEvent(name, valueToSum, parameters);
}

void StatisticsSDKManager::FacebookStatistic_Login(const std::string& loginType, int success) {
  QV_HOOK(this, loginType, success);
  // An event that comes before initialisation is dropped, not queued, and does not enter the
  // history either.
  if (!FacebookAppEvents::IsInitialized()) return;
  StatisticProperties parameters = GetFacebookStBaseParams();
  parameters.add("fb_registration_method", loginType);
  parameters.add("fb_success", success);
  LogFacebook("click_login", std::nullopt, parameters);
}

void StatisticsSDKManager::FacebookStatistic_CompletedRegistration(const std::string& loginType) {
  QV_HOOK(this, loginType);
  if (!FacebookAppEvents::IsInitialized()) return;
  StatisticProperties parameters = GetFacebookStBaseParams();
  parameters.add("fb_registration_method", loginType);
  LogFacebook("fb_mobile_complete_registration", std::nullopt, parameters);
}

// Reports the start under up to three names. Book 10010 with chapter number 3 gives
// "10010_chapter3_start", "occupation_chapter3_start" and "chapter_3_start"; the genre name is
// left out for an unlisted book.
void StatisticsSDKManager::FacebookStatistic_ReadChapterStart(int bookId, int chapterId) {
  QV_HOOK(this, bookId, chapterId);
  if (!FacebookAppEvents::IsInitialized()) return;
  // The remainder is the chapter's number used in the event names; the full chapterId is not sent
  // by this method.
  const int n = chapterId % Constant::ChapterIdToIndex;
  const std::string nameA = Format(std::to_string(bookId), "_chapter", n, "_start");
  if (!CheckUserKeyHasSet(nameA)) {
    const StatisticProperties parameters = WithBook(GetFacebookStBaseParams(), bookId);
    LogFacebook(nameA, 1.0F, parameters);
    if (const std::string genre = GetBookType(bookId); !genre.empty())
      LogFacebook(Format(genre, "_chapter", n, "_start"), 1.0F, parameters);
  }
  // This name holds no book id, so once chapter 3 of one book has set the mark, chapter 3 of
  // another book no longer sends it.
  const std::string nameB = Format("chapter_", "", n, "_start");
  if (!CheckUserKeyHasSet(nameB)) {
    LogFacebook(nameB, 1.0F, WithBook(GetFacebookStBaseParams(), bookId));
    MarkUserKey(nameB);
  }
}

// Mirrors the start event with "_finished" names, but the event without a book id goes first and
// carries no value, where its start counterpart carries 1.0.
void StatisticsSDKManager::FacebookStatistic_ReadChapterFinished(int bookId, int chapterId) {
  QV_HOOK(this, bookId, chapterId);
  if (!FacebookAppEvents::IsInitialized()) return;
  const int n = chapterId % Constant::ChapterIdToIndex;
  const std::string nameB = Format("chapter_", "", n, "_finished");
  if (!CheckUserKeyHasSet(nameB)) {
    LogFacebook(nameB, std::nullopt, WithBook(GetFacebookStBaseParams(), bookId));
    MarkUserKey(nameB);
  }
  const std::string nameA = Format(std::to_string(bookId), "_chapter", n, "_finished");
  if (!CheckUserKeyHasSet(nameA)) {
    const StatisticProperties parameters = WithBook(GetFacebookStBaseParams(), bookId);
    LogFacebook(nameA, 1.0F, parameters);
    if (const std::string genre = GetBookType(bookId); !genre.empty())
      LogFacebook(Format(genre, "_chapter", n, "_finished"), 1.0F, parameters);
  }
}

// Sends the full chapterId, not the remainder, and sets no mark, so each call after initialisation
// sends an event.
void StatisticsSDKManager::FacebookStatistic_ReadChapterEnd(int bookId, int chapterId) {
  QV_HOOK(this, bookId, chapterId);
  if (!FacebookAppEvents::IsInitialized()) return;
  StatisticProperties parameters = WithBook(GetFacebookStBaseParams(), bookId);
  parameters.add("chapter_id", chapterId);
  LogFacebook("readbookend", std::nullopt, parameters);
}

// Book 20213 gives "readbookComplete_20213", "readbookComplete_vampire" and "readbookComplete".
// The first two carry the value 1.0, the last none.
void StatisticsSDKManager::FacebookStatistic_ReadBookreadbookComplete(int bookId) {
  QV_HOOK(this, bookId);
  if (!FacebookAppEvents::IsInitialized()) return;
  const StatisticProperties parameters = WithBook(GetFacebookStBaseParams(), bookId);
  LogFacebook("readbookComplete_" + std::to_string(bookId), 1.0F, parameters);
  if (const std::string genre = GetBookType(bookId); !genre.empty())
    LogFacebook("readbookComplete_" + genre, 1.0F, parameters);
  LogFacebook("readbookComplete", std::nullopt, WithBook(GetFacebookStBaseParams(), bookId));
}

// The mark is per style and not per book, so the ids sent are those of the player's first choice
// in that style.
void StatisticsSDKManager::FacebookStatistic_ReadChapterOnDoSelect(int bookId, int chapterId,
                                                                   const std::string& choiceEfStyle) {
  QV_HOOK(this, bookId, chapterId, choiceEfStyle);
  if (!FacebookAppEvents::IsInitialized()) return;
  const std::string name = "choices_" + choiceEfStyle;
  if (CheckUserKeyHasSet(name)) return;
  StatisticProperties parameters = WithBook(GetFacebookStBaseParams(), bookId);
  parameters.add("chapterId", chapterId);
  LogFacebook(name, std::nullopt, parameters);
  MarkUserKey(name);
}

void StatisticsSDKManager::FacebookStatistic_ReadChapter(int bookId, int chapterId) {
  QV_HOOK(this, bookId, chapterId);
  if (!FacebookAppEvents::IsInitialized()) return;
  StatisticProperties parameters = WithBook(GetFacebookStBaseParams(), bookId);
  parameters.add("chapter_id", chapterId);
  LogFacebook("readbook", std::nullopt, parameters);
}

// Adds the seconds to a per-book record and sends at most one milestone per call. A first call
// with 700 seconds sends "readtime_5min"; a next one with 10 makes 710 and sends "readtime_10min".
void StatisticsSDKManager::FacebookStatistic_ReadBookTimeCollect(int bookID, int second) {
  QV_HOOK(this, bookID, second);
  if (!FacebookAppEvents::IsInitialized()) return;
  PlayerComponent* player = GameEntry::Player();
  if (player == nullptr) return;
  const std::string key = "ReadBookTimeCollect_" + std::to_string(bookID);
  FacebookReadBookTimeStatisticsData record;
  if (player->HasSetting(key)) {
    // With exceptions turned off, broken text gives a value that is not an object, and the record
    // keeps its defaults.
    const nlohmann::json json = nlohmann::json::parse(player->GetString(key), nullptr, false);
    if (json.is_object()) {
      // The contains test must come first, since operator[] on a const json may not be used with a
      // missing key. The type test keeps get from throwing.
      if (json.contains("CurrentTime") && json["CurrentTime"].is_number_integer())
        record.CurrentTime = json["CurrentTime"].get<int>();
      if (json.contains("ReportList") && json["ReportList"].is_array()) {
        record.ReportList.emplace();
        for (const nlohmann::json& item : json["ReportList"])
          if (item.is_string()) record.ReportList->push_back(item.get<std::string>());
      }
    }
  }
  // Captures the record by reference, so it writes whatever stands there when called. Each path
  // after the addition ends in it; otherwise the seconds of that call would be lost.
  const auto store = [&] {
    nlohmann::json json{{"CurrentTime", record.CurrentTime}};
    if (record.ReportList.has_value()) json["ReportList"] = *record.ReportList;
    player->SetString(key, json.dump());
    SavePlayerSettings();
  };
  const auto reported = [&](const char* milestone) {
    return record.ReportList.has_value() &&
           std::find(record.ReportList->begin(), record.ReportList->end(), milestone) != record.ReportList->end();
  };
  record.CurrentTime += second;
  // The limit itself does not count: 300 seconds only stores, 301 can send the first milestone.
  if (record.CurrentTime <= 300) return store();
  const char* milestone = nullptr;
  // The steps run upwards, and a later one is looked at only when those before it are in the list,
  // so none is skipped after a long session.
  if (!reported("readtime_5min")) {
    milestone = "readtime_5min";
  } else if (record.CurrentTime <= 600) {
    return store();
  } else if (!reported("readtime_10min")) {
    milestone = "readtime_10min";
  } else if (record.CurrentTime <= 1800) {
    return store();
  } else if (!reported("readtime_30min")) {
    milestone = "readtime_30min";
  } else if (record.CurrentTime <= 3600 || reported("readtime_60min")) {
    return store();
  } else {
    milestone = "readtime_60min";
  }
  // The event name has no book id, but the list is kept per book, so each book can send its own
  // milestones, told apart by "book_id".
  LogFacebook(milestone, std::nullopt, WithBook(GetFacebookStBaseParams(), bookID));
  if (!record.ReportList.has_value()) record.ReportList.emplace();
  record.ReportList->push_back(milestone);
  store();
}

}  // namespace Quorvel
