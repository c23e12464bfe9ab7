// What the reader asks for on its way from launch to the home screen: the boot image, the
// first-run choice, the home page of the library, the table index and activities, a book's
// reading point, the diamond card, task facts and the task list, achievement reports.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "server/ActivityHandlers.h"
#include "server/Catalogue.h"
#include "server/CheckInHandlers.h"
#include "server/HandlerReplies.h"
#include "server/Handlers.h"
#include "server/OfferHandlers.h"
#include "server/PurchaseHandlers.h"
#include "server/ResultCodes.h"
#include "server/Store.h"
#include "server/StoryStore.h"

namespace server::handlers {

namespace {

// Sent as the chapter date by bookPoint whatever the book or chapter, so it says nothing about
// when a chapter appeared.
constexpr const char* kChapterDate = "2024-01-01T00:00:00+00:00";

// Lets the handlers run without a library: they get an empty one, find no books and answer
// accordingly. The fallback is static because the function returns a reference, which must outlive
// the call.
const Library& libraryOf(const RequestContext& ctx) {
  static const Library empty;
  return ctx.library != nullptr ? *ctx.library : empty;
}

// The address and MD5 of a picture this server serves, or two empty texts when there is none.
std::pair<std::string, std::string> pictureRef(const RequestContext& ctx, const char* folder, int bookId,
                                               const Picture* picture) {
  // The empty pair leaves both the address and the MD5 blank, so a reply never names a picture
  // without its checksum. For book 12 with a cover the address ends in "/covers/12.png".
  if (picture == nullptr) return {};
  return {ctx.assetBase + "/" + folder + "/" + std::to_string(bookId) + ".png", picture->md5};
}

std::pair<std::string, std::string> coverRef(const RequestContext& ctx, const LibraryBook& book) {
  return pictureRef(ctx, "covers", book.id, libraryOf(ctx).cover(book.id));
}

std::pair<std::string, std::string> bannerRef(const RequestContext& ctx, const LibraryBook& book) {
  return pictureRef(ctx, "banners", book.id, libraryOf(ctx).banner(book.id));
}

// The chapter the player stands at: the stored progress when it names a chapter of this book,
// else the first chapter.
struct Standing {
  // These defaults are also the answer for a signed-out reader, a book without stored progress and
  // progress that does not fit the book.
  int number = 1;
  int talkId = 0;
};

// Chapter ids are the book id times 1000 plus the chapter number, counted from 1. The number
// returned is either the default 1 or within the book's chapter count, which bookPoint relies on
// when it indexes the chapters.
Standing standingIn(const RequestContext& ctx, const LibraryBook& book) {
  Standing standing;
  if (!ctx.playerId) return standing;
  const auto progress = store::progress(ctx.db, *ctx.playerId, book.id);
  if (!progress) return standing;
  // For book 12 a stored chapter id of 12003 gives 3. The product is widened to 64 bits first, so
  // a large book id cannot overflow it.
  const std::int64_t number = progress->chapterId - static_cast<std::int64_t>(book.id) * 1000;
  // An id from another book lands outside the range: 13001 read against book 12 gives 1001, which
  // a book of 20 chapters refuses. The talk position is then dropped too, since it belongs to the
  // refused chapter.
  if (number < 1 || number > static_cast<std::int64_t>(book.chapters.size())) return standing;
  standing.number = static_cast<int>(number);
  // The stored value is 64 bits wide and the reply's field is an int, so a position that would not
  // fit starts the chapter from 0 instead of being cut to a wrong number.
  standing.talkId = progress->talkId >= 0 && progress->talkId <= 2147483647 ? static_cast<int>(progress->talkId) : 0;
  return standing;
}

// Reading progress in ten-thousandths: the chapters before the current one, of all chapters.
int progressOf(const RequestContext& ctx, const LibraryBook& book, bool hasProgress) {
  if (!hasProgress) return 0;
  // At chapter 4 of 10 three chapters are done, which gives 3 * 10000 / 10 = 3000. The current
  // chapter is not counted, so the last one of ten shows 9000 and the full 10000 is not reached.
  // The division needs a book with at least one chapter.
  const auto done = static_cast<std::int64_t>(standingIn(ctx, book).number - 1);
  return static_cast<int>(done * 10000 / static_cast<std::int64_t>(book.chapters.size()));
}

// Shared by the bookstore list and, through fillBookRecord, by callers outside this unnamed
// namespace. The cover fills both the plain and the recommend picture, while the banner fills the
// rec one; each address must stay paired with the MD5 from the same lookup.
void fillRecord(const RequestContext& ctx, const LibraryBook& book, proto::DestMatList& out) {
  out.set_book_id(book.id);
  out.set_title(book.title);
  out.set_category(libraryText(ctx, book.category));
  out.set_tag(libraryTags(ctx, book));
  out.set_chapter_total_num(static_cast<int>(book.chapters.size()));
  const auto [cover, coverMd5] = coverRef(ctx, book);
  const auto [banner, bannerMd5] = bannerRef(ctx, book);
  out.set_cover(cover);
  out.set_cover_md5(coverMd5);
  out.set_cover_rec(banner);
  out.set_cover_rec_md5(bannerMd5);
  out.set_cover_recommend(cover);
  out.set_cover_recommend_md5(coverMd5);
  out.set_hq_music(book.hqMusic ? 1 : 0);
  out.set_editor_recommend(book.editorRecommend ? 1 : 0);
  out.set_chapter_desc(book.description);
  out.set_book_type(book.bookType);
  out.set_minimum_age(book.minimumAge);
}

bool hasCards(int bookId) {
  const auto& cards = catalogue::cards();
  return std::any_of(cards.begin(), cards.end(), [bookId](const proto::CardInfo& card) { return card.book_id() == bookId; });
}

// Reaching the threshold exactly is enough: 600 seconds against 600 gives 1, 599 gives 0.
int taskStatus(std::int64_t value, std::int64_t threshold) { return value >= threshold ? 1 : 0; }

// Appends one stage with exactly one reward. The threshold is in the unit of the task it belongs
// to: days, seconds or a number of times.
void addStage(proto::Group& group, const std::string& name, int threshold, int rewardType, int count, int status) {
  auto* stage = group.add_stage_list();
  stage->set_name(name);
  stage->set_stage(threshold);
  auto* reward = stage->add_rewards();
  reward->set_reward_type(rewardType);
  reward->set_count(count);
  stage->set_claim_status(status);
}

}  // namespace

// Without a boot image the reply stays empty and still counts as a success, so the missing picture
// does not stop the launch.
int bootImage(RequestContext& ctx, const proto::CSCommonRequest&, proto::SCBootImg& response) {
  if (const Picture* picture = libraryOf(ctx).bootImage()) {
    response.set_image_url(ctx.assetBase + "/images/launch.png");
    response.set_image_md5(picture->md5);
  }
  return kOk;
}

int bootSelect(RequestContext& ctx, const proto::CSCommonRequest&, proto::SCBootSelect& response) {
  const Library& library = libraryOf(ctx);
  int sort = 0;
  for (const int id : library.firstChoice()) {
    const LibraryBook* book = library.find(id);
    // Skipping before the counter is raised keeps the sort numbers free of gaps: if the second of
    // three choices is unknown, the other two get 1 and 2.
    if (book == nullptr) continue;
    auto* hobby = response.add_hobby_list();
    hobby->set_title(book->title);
    hobby->set_sort(++sort);
    hobby->set_book_id(book->id);
    const auto [cover, md5] = coverRef(ctx, *book);
    hobby->set_image_url(cover);
    hobby->set_image_md5(md5);
    // Only the first tag is shown here; a book without tags gets an empty text, because front()
    // may not be called on an empty list.
    hobby->set_book_tag(book->tags.empty() ? std::string() : libraryText(ctx, book->tags.front()));
    hobby->set_minimum_age(book->minimumAge);
  }
  return kOk;
}

// Sends the records of all books first and then the shelves, whose items carry only a book id,
// progress and status. A signed-in player with progress in at least one known book gets a further
// module with those books.
int bookstore(RequestContext& ctx, const proto::CSCommonRequest&, proto::SCBookStore& response) {
  const Library& library = libraryOf(ctx);
  for (const auto& book : library.books()) fillRecord(ctx, book, *response.add_mat_list());

  std::vector<std::int64_t> readBooks;
  if (ctx.playerId) {
    for (const auto& [bookId, progress] : store::progressOfAllBooks(ctx.db, *ctx.playerId)) {
      // Progress can outlast its book in the library. Dropping such ids here is what allows the My
      // Books loop below to dereference the result of find without a check.
      if (library.find(bookId) != nullptr) readBooks.push_back(bookId);
    }
  }
  const auto addItem = [&](proto::DestModular& module, const LibraryBook& book) {
    auto* item = module.add_items();
    item->set_book_id(book.id);
    // Books without progress are settled from this list, so progressOf asks the database only for
    // the books the player has begun. A signed-out reader has an empty list and sees 0 everywhere.
    const bool read = std::find(readBooks.begin(), readBooks.end(), book.id) != readBooks.end();
    item->set_progress(progressOf(ctx, book, read));
    item->set_update_status(book.finished ? 1 : 0);
  };
  for (const auto& shelf : library.shelves()) {
    auto* module = response.add_modular();
    module->set_title(libraryText(ctx, shelf.title));
    // The shelf's place is passed on by number, so its values have to stay in step with those of
    // DestRecPos.
    module->set_rec_pos(static_cast<proto::DestRecPos>(shelf.place));
    // Relies on the shelves naming only books the library holds; the result of find is used
    // unchecked.
    for (const int id : shelf.books) addItem(*module, *library.find(id));
  }
  if (!readBooks.empty()) {
    auto* mine = response.add_modular();
    static const std::string kMyBooks = "My Books";
    mine->set_title(libraryText(ctx, kMyBooks));
    mine->set_rec_pos(proto::MY_BOOK);
    for (const auto id : readBooks) addItem(*mine, *library.find(id));
  }
  return kOk;
}

namespace {

// The activity list as the reader gets it: the texts its conditions show (a box's best prize)
// in the reader's language.
void fillActivities(const RequestContext& ctx, proto::SCGetActivityInfoResponse& response) {
  for (auto& info : catalogue::activities()) {
    // With exceptions turned off, text that is not valid JSON yields a discarded value. That is no
    // object, so the activity goes out with its condition unchanged.
    nlohmann::json condition = nlohmann::json::parse(info.extra_condition(), nullptr, false);
    if (condition.is_object()) {
      if (const auto it = condition.find("max_rewards"); it != condition.end() && it->is_string()) {
        *it = libraryText(ctx, it->get<std::string>());
        // The condition is written anew as a whole, so key order and spacing can differ from the
        // catalogue's text even where the translation is the same.
        info.set_extra_condition(condition.dump());
      }
    }
    *response.add_activity_list() = std::move(info);
  }
}

}  // namespace

int backendIndex(RequestContext& ctx, const proto::CSCommonRequest&, proto::SCBackendIndexResponse& response) {
  // The version tag of the activity list changes whenever the list does.
  proto::SCGetActivityInfoResponse list;
  // Built by the same function that answers activityList, in the same language, so the tag
  // describes the list this reader would get. Texts that differ between languages also give
  // different tags.
  fillActivities(ctx, list);
  std::string bytes;
  list.SerializeToString(&bytes);
  auto* entry = response.add_files();
  entry->set_file_name(catalogue::kActivityIndexName);
  entry->set_file_md5(md5Hex(bytes));
  return kOk;
}

int activityList(RequestContext& ctx, const proto::CSGetActivityInfoRequest&, proto::SCGetActivityInfoResponse& response) {
  fillActivities(ctx, response);
  return kOk;
}

int userActivities(RequestContext& ctx, const store::Player& player, const proto::CSGetUserAllActivityStatusRequest&,
                   proto::SCGetUserAllActivityStatusResponse& response) {
  // Both ends must be set. The start is included and the end is not: a period from 100 to 200
  // covers 100 to 199, the same rule as for VIP.
  const bool adFree = player.adStart && player.adEnd && player.adStart <= ctx.now && ctx.now < player.adEnd;
  for (const auto& info : catalogue::activities()) {
    auto* row = response.add_activity_data();
    row->set_activity_id(info.activity_id());
    // The offers count as taken while the player holds what they sell.
    int status = 0;
    if (info.activity_id() == catalogue::kActivitySubscribeVip && player.isVip(ctx.now)) status = 1;
    if (info.activity_id() == catalogue::kActivityAdFree && adFree) status = 1;
    row->set_status(status);
    // The helpers get the row after its status is set, so whatever they write to the same fields
    // replaces the value from above.
    fillStoreActivityStatus(ctx, *row);
    fillDailyActivityStatus(ctx, *row);
    fillOfferActivityStatus(ctx, *row);
  }
  return kOk;
}

// Describes the book as seen from the chapter the player stands at: standingIn picks the chapter,
// and the id, name, price, talk position and ownership below all refer to that one.
int bookPoint(RequestContext& ctx, const proto::CSBookPoint& request, proto::SCBookPoint& response) {
  const LibraryBook* book = libraryOf(ctx).find(request.book_id());
  if (book == nullptr) return fail(ctx, kParamError, "unknown book");
  const Standing standing = standingIn(ctx, *book);
  // Chapter numbers start at 1 and the list at 0. A book without chapters would still give number
  // 1, so each book needs at least one.
  const LibraryChapter& chapter = book->chapters[static_cast<std::size_t>(standing.number - 1)];
  response.set_book_id(book->id);
  response.set_chapter_id(book->chapterId(standing.number));
  response.set_title(book->title);
  response.set_update_status(book->finished ? 1 : 0);
  const auto [cover, coverMd5] = coverRef(ctx, *book);
  const auto [banner, bannerMd5] = bannerRef(ctx, *book);
  response.set_cover_chapter_details(cover);
  response.set_cover_chapter_details_md5(coverMd5);
  response.set_cover_loading(banner);
  response.set_cover_loading_md5(bannerMd5);
  response.set_cover_comment(banner);
  response.set_cover_comment_md5(bannerMd5);
  // The details page's music, for the books that have one.
  if (const Picture* music = libraryOf(ctx).music(book->id)) {
    // The address and its MD5 are set only when the library has the music; otherwise both fields
    // keep their defaults.
    response.set_jy_music(ctx.assetBase + "/music/" + std::to_string(book->id) + ".wav");
    response.set_jy_music_md5(music->md5);
  }
  // The details page's animated background, for the books whose packages carry one.
  if (ctx.packages != nullptr)
    if (const BookPackages* packages = ctx.packages->book(book->id); packages != nullptr && packages->effect) {
      response.set_cover_details_effect(ctx.assetBase + "/packages/" + packages->effect->file);
      response.set_cover_details_effect_md5(packages->effect->md5);
    }
  response.set_chapter_total_num(static_cast<int>(book->chapters.size()));
  response.set_restart_book_price(static_cast<int>(catalogue::kResetBookPrice));
  response.set_restart_book_price_type(catalogue::kResetPriceType);
  response.set_restart_chapter_price(static_cast<int>(catalogue::kResetChapterPrice));
  response.set_restart_chapter_price_type(catalogue::kResetPriceType);
  response.set_chapter_name(chapter.title);
  response.set_chapter_desc(chapter.description);
  response.set_chapter_date(kChapterDate);
  response.set_chapter_price(chapter.price);
  response.set_chapter_price_type(chapter.priceType);
  response.set_talk_id(standing.talkId);
  // Free chapters belong to everyone; a paid one counts as bought once the player owns it.
  response.set_is_buy(ctx.playerId ? chapter.price == 0 || storystore::ownsChapter(ctx.db, *ctx.playerId, book->id,
                                                                                     book->chapterId(standing.number))
                                   : chapter.price == 0);
  proto::DayPassData pass;
  // The pass is filled in a separate message first, so that the reply carries the day pass part
  // only when fillDayPass reports one.
  if (ctx.playerId && fillDayPass(ctx, *ctx.playerId, book->id, pass)) *response.mutable_day_pass_data() = pass;
  response.set_card_switch(hasCards(book->id));
  response.set_comment_switch(true);
  response.set_book_version(book->version);
  response.set_hq_music(book->hqMusic ? 1 : 0);
  response.set_editor_recommend(book->editorRecommend ? 1 : 0);
  response.set_book_type(book->bookType);
  response.set_minimum_age(book->minimumAge);
  response.set_languages(book->languageText());
  fillCollection(ctx, book->id, response);
  fillCrowdFunding(ctx, *book, response);
  return kOk;
}

// Gives other handlers the same record the home page sends, so a book looks alike wherever it is
// listed.
void fillBookRecord(const RequestContext& ctx, const LibraryBook& book, proto::DestMatList& out) {
  fillRecord(ctx, book, out);
}

int diamondCardInfo(RequestContext&, const proto::CSCommonRequest&, proto::SCGetUserActivityDiamondCardResponse& response) {
  // No diamond card is sold here, so no player holds one and there is nothing to claim today.
  response.set_remaining_days(0);
  response.set_remaining_extra_diamonds(0);
  response.set_daily_diamonds_claimed(true);
  return kOk;
}

// Both values are checked before the player is loaded or anything is written. An amount of 0 is
// accepted; it leaves a row with total 0, which taskDays does not count as a day.
int recordAchievement(RequestContext& ctx, const proto::CSRecordUserAchievement& request, proto::SCCommonResponse&) {
  if (request.achieve_type() < 1 || request.achieve_type() > catalogue::kTaskKindCount) {
    return fail(ctx, kParamError, "unknown task kind");
  }
  if (request.achieve_num() < 0 || request.achieve_num() > catalogue::kMaxTaskAmount) {
    return fail(ctx, kParamError, "amount out of range");
  }
  const auto player = requirePlayer(ctx);
  if (!player) return kUserError;
  // The amount is booked on the app day of the player's own zone, the same day taskInfo asks for
  // when it reads today's totals.
  store::recordTask(ctx.db, *ctx.playerId, appDay(ctx.now, player->utcOffset), request.achieve_type(),
                    request.achieve_num(), ctx.now);
  return kOk;
}

// Adds to the achievement reports, which are kept apart from the task records: a reading report
// does not move the reading steps of taskInfo. Sharing and activation count 1 per report and their
// message is ignored.
int achievementReport(RequestContext& ctx, const proto::CSReport& request, proto::SCReport&) {
  std::int64_t amount = 1;
  if (request.event() == "reading") {
    const auto& text = request.msg();
    // Digits only rules out signs, blanks and fractions. At most nine of them means at most
    // 999999999, so the conversion below cannot throw.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
      return fail(ctx, kParamError, "reading time must be whole seconds");
    }
    // Too long a time is cut to the limit here, where recordAchievement refuses it.
    amount = std::min<std::int64_t>(std::stoll(text), catalogue::kMaxTaskAmount);
  } else if (request.event() != "sharing" && request.event() != "activation") {
    return fail(ctx, kParamError, "unknown event");
  }
  const auto player = requirePlayer(ctx);
  if (!player) return kUserError;
  const std::int64_t day = appDay(ctx.now, player->utcOffset);
  store::addReport(ctx.db, *ctx.playerId, day, request.event(), amount);
  // Reading after midnight (before the app day turns at five) and early in the morning (before
  // seven) is kept per app day too, in the player's own zone.
  if (request.event() == "reading") {
    // The remainder of a negative sum is negative in C++, so a day is added and the remainder
    // taken again. A sum of -3600 becomes 82800, hour 23; 9000 seconds past midnight give hour 2
    // and count as night.
    const std::int64_t hour = ((ctx.now + player->utcOffset) % 86400 + 86400) % 86400 / 3600;
    // The slice is added on top of the plain reading total, not instead of it: 60 seconds at hour
    // 2 raise both "reading" and "reading_night" by 60. Hours 5 and 6 are early, and from 7 on
    // only the plain total grows.
    if (hour < 5) store::addReport(ctx.db, *ctx.playerId, day, "reading_night", amount);
    else if (hour < 7) store::addReport(ctx.db, *ctx.playerId, day, "reading_early", amount);
  }
  return kOk;
}

// Builds three tasks. Login and reading each have one group with several stages, while the daily
// task has one group per step with a single stage. A user id of 0 counts as not given.
int taskInfo(RequestContext& ctx, const proto::CSGetTaskInfo& request, proto::SCGetTaskInfo& response) {
  // The player is the token's; a request that names someone else is refused.
  if (request.user_id() != 0 && request.user_id() != *ctx.playerId) {
    return fail(ctx, kParamError, "user id does not match the signed-in player");
  }
  const auto player = requirePlayer(ctx);
  if (!player) return kUserError;
  const std::int64_t today = appDay(ctx.now, player->utcOffset);
  // Counts all days with a login so far, not an unbroken run, so a missed day does not set the
  // player back. The reading total next to it covers today alone.
  const std::int64_t loginDays = store::taskDays(ctx.db, *ctx.playerId, catalogue::kTaskLogin);
  const std::int64_t readToday = store::taskTotal(ctx.db, *ctx.playerId, today, catalogue::kTaskReading);

  auto* login = response.add_task_info();
  login->set_id(1);
  login->set_task_type(1);
  login->set_name("Login days");
  auto* loginRow = login->add_groups();
  loginRow->set_group("login_days");
  // The first reward comes on the second login day, so that a new player's first home screen is
  // not covered by the 7-day login dialog.
  const std::pair<int, int> loginSteps[] = {{2, 10}, {3, 15}, {4, 20}, {5, 30}, {7, 50}};
  // With three login days the stages for days 2 and 3 get status 1, and those for 4, 5 and 7 get
  // 0.
  for (const auto& [days, stars] : loginSteps) {
    addStage(*loginRow, "Day " + std::to_string(days), days, catalogue::kStar, stars, taskStatus(loginDays, days));
  }

  auto* reading = response.add_task_info();
  reading->set_id(2);
  reading->set_task_type(2);
  reading->set_name("Reading time");
  auto* readingRow = reading->add_groups();
  readingRow->set_group("reading_today");
  const std::pair<int, int> readingSteps[] = {{600, 10}, {1800, 20}, {3600, 40}};
  // Thresholds are kept in seconds like the recorded total and divided only for the name: 1800
  // shows as "30 minutes". A total of 1800 reaches the first two stages.
  for (const auto& [seconds, stars] : readingSteps) {
    addStage(*readingRow, std::to_string(seconds / 60) + " minutes", seconds, catalogue::kStar, stars,
             taskStatus(readToday, seconds));
  }

  auto* daily = response.add_task_info();
  daily->set_id(3);
  daily->set_task_type(3);
  daily->set_name("Daily tasks");
  // The kind selects the counter in the task records that decides the step; the group text is the
  // step's key in the reply.
  const struct {
    const char* group;
    const char* name;
    int kind;
    int diamonds;
  } dailySteps[] = {
      {"daily_login", "Daily Login", catalogue::kTaskLogin, 1},
      {"daily_chapter", "Complete One Chapter", catalogue::kTaskCompleteChapter, 2},
      {"daily_book", "Complete One Book", catalogue::kTaskCompleteBook, 5},
      {"daily_free_choice", "Choose Free Choice", catalogue::kTaskFreeChoice, 1},
      {"daily_paid_choice", "Complet 1 Paid Story Interaction", catalogue::kTaskPaidStory, 3},
      {"daily_comment", "Comment on a Story", catalogue::kTaskCommentStory, 2},
      {"daily_like", "Like 1 Comment", catalogue::kTaskLikeComment, 1},
      {"daily_follow", "Follow a Player", catalogue::kTaskFollowPlayer, 1},
      {"daily_outfits", "Change Outfits 1 Time", catalogue::kTaskChangeOutfits, 1},
      {"daily_ad_chapter_end", "Watch an incentive ad at the end of a chapter", catalogue::kTaskAdChapterEnd, 2},
      {"daily_ad_event_page", "Watch an incentive ad on the event page", catalogue::kTaskAdEventPage, 2},
  };
  for (const auto& step : dailySteps) {
    auto* group = daily->add_groups();
    group->set_group(step.group);
    // One query per step. Each asks for a single occurrence today, so any total from 1 up reaches
    // it.
    const std::int64_t done = store::taskTotal(ctx.db, *ctx.playerId, today, step.kind);
    addStage(*group, step.name, 1, catalogue::kDiamond, step.diamonds, taskStatus(done, 1));
  }
  // Comes last because it works on the finished reply; stages added after it would miss the
  // claimed marks.
  markClaimedTaskSteps(ctx, response);
  return kOk;
}

}  // namespace server::handlers
