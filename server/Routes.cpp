/*
 * Maps request paths to protobuf message types and handlers, and supplies language-dependent
 * library texts to those handlers. Small templates wrap typed handler functions into Route entries
 * of one common shape; buildRoutes() lists them, routes() keeps the single table, and findRoute()
 * looks a posted path up in it, exact paths first and prefix routes second. The table is built on
 * first use and stays constant afterwards, so the Route pointers handed out remain valid. Text
 * lookups take the language from the request's common part and fall back to the untranslated text
 * when the context has no library.
 */
#include "server/Routes.h"

#include <map>

#include "achievement.pb.h"
#include "activity.pb.h"
#include "app.pb.h"
#include "backend.pb.h"
#include "black_login.pb.h"
#include "book.pb.h"
#include "buy_book_purchase.pb.h"
#include "card.pb.h"
#include "comment.pb.h"
#include "common.pb.h"
#include "day_pass.pb.h"
#include "feedback.pb.h"
#include "gift_code.pb.h"
#include "invite.pb.h"
#include "loading_profile.pb.h"
#include "message.pb.h"
#include "notify.pb.h"
#include "productlist.pb.h"
#include "prop.pb.h"
#include "reading_report.pb.h"
#include "sign.pb.h"
#include "structure.pb.h"
#include "task.pb.h"
#include "universal_task.pb.h"
#include "user.pb.h"
#include "user_home.pb.h"
#include "video_callback.pb.h"

#include "server/AchievementHandlers.h"
#include "server/ActivityHandlers.h"
#include "server/CheckInHandlers.h"
#include "server/CommentHandlers.h"
#include "server/HandlerReplies.h"
#include "server/Handlers.h"
#include "server/OfferHandlers.h"
#include "server/PurchaseHandlers.h"
#include "server/SocialHandlers.h"
#include "server/TreasureHandlers.h"
#include "server/WheelHandlers.h"

namespace server {

namespace {

using google::protobuf::Message;

// A path whose subsystem keeps no state here yet: result 0, empty response.
template <class Req, class Resp>
Route plain(std::string path, Auth auth = Auth::Optional) {
  // The handler member is left unset here, which is what marks a path without code behind it; the
  // handled() templates fill it in afterwards. The descriptors are the generated classes' own
  // static ones, so the raw pointers need no owner.
  Route route;
  route.path = std::move(path);
  route.auth = auth;
  route.request = Req::descriptor();
  route.response = Resp::descriptor();
  return route;
}

// Req and Resp are deduced from the handler's signature, so a table entry cannot pair a function
// with the wrong message types. The casts in the lambda are unchecked: the caller must pass
// generated messages of exactly the types that route.request and route.response describe. A
// dynamic message with the same descriptor would not do. The handler's return value is passed on
// untouched as the result code.
template <class Req, class Resp>
Route handled(std::string path, Auth auth, int (*fn)(RequestContext&, const Req&, Resp&)) {
  Route route = plain<Req, Resp>(std::move(path), auth);
  route.handler = [fn](RequestContext& ctx, const Message& request, Message& response) {
    return fn(ctx, static_cast<const Req&>(request), static_cast<Resp&>(response));
  };
  return route;
}

// A handler of the signed-in player: the player is read first, and a request whose player is
// gone is answered kUserError before the handler runs.
template <class Req, class Resp>
Route handled(std::string path, Auth auth, int (*fn)(RequestContext&, const store::Player&, const Req&, Resp&)) {
  // The compiler chooses between the two handled() overloads by the handler's parameter list: four
  // parameters with a store::Player select this one. Giving a handler that extra parameter is
  // therefore enough to gain the check, with no change to its table entry.
  Route route = plain<Req, Resp>(std::move(path), auth);
  route.handler = [fn](RequestContext& ctx, const Message& request, Message& response) {
    // The lookup runs for each request, not once when the table is built. The handler gets a const
    // reference to this local copy, so it must not keep the reference after returning, and what it
    // writes to the database meanwhile does not appear in the copy.
    const std::optional<store::Player> player = handlers::requirePlayer(ctx);
    if (!player) return handlers::kUserError;
    return fn(ctx, *player, static_cast<const Req&>(request), static_cast<Resp&>(response));
  };
  return route;
}

// Takes a finished route and returns it flagged, so it can wrap a handled() call inside the
// table's initializer. In the table only v1/black/login is wrapped this way; the other entries
// keep the Route default.
Route ownTransaction(Route route) {
  route.ownTransaction = true;
  return route;
}

template <class Req, class Resp>
Route prefixed(std::string path) {
  Route route = plain<Req, Resp>(std::move(path));
  route.prefix = true;
  return route;
}

// Accepts only the three-parameter handler form, so the player is not read beforehand and the
// handler has to look the player up itself if it needs one. findRoute() returns just the route, so
// the number after the prefix is not passed on by it either.
template <class Req, class Resp>
Route prefixedHandled(std::string path, Auth auth, int (*fn)(RequestContext&, const Req&, Resp&)) {
  Route route = handled(std::move(path), auth, fn);
  route.prefix = true;
  return route;
}

// Adding a path means adding one entry here. Exact paths must be unique: the index in findRoute()
// keeps the first entry of a path and silently drops later ones. The order of exact entries
// otherwise has no effect, whereas prefix routes are tried in table order, so of two that both
// fit, the earlier one wins. Several paths may share one function, as v1/material/chapter and
// v1/material/chapter1 do.
std::vector<Route> buildRoutes() {
  using namespace proto;
  namespace h = handlers;
  // Shorthands for the table below. The plain() entries name no Auth and so take that template's
  // default, Auth::Optional.
  constexpr Auth kRequired = Auth::Required;
  constexpr Auth kOptional = Auth::Optional;
  // Paths are written without a leading slash because normalizePath() strips it from the posted
  // path; an entry starting with one could not match. A prefix entry ends with a slash instead, so
  // that only the number is left over after it. Without that slash, digits glued straight onto the
  // last word would match as well.
  return {
      // Red dots.
      handled("v1/user/notice_exists", kRequired, &h::noticeExists),
      handled("v1/user/cancel_red_notice", kRequired, &h::cancelRedNotice),

      // Account, application and user.
      handled("v1/app/update_check", kOptional, &h::updateCheck),
      handled("v1/app/boot_image", kOptional, &h::bootImage),
      handled("v1/app/boot_select", kOptional, &h::bootSelect),
      handled("v1/backend/index", kOptional, &h::backendIndex),
      handled("v1/user/login", kRequired, &h::login),
      handled("v1/user/get_user_info", kOptional, &h::getUserInfo),
      ownTransaction(handled("v1/black/login", Auth::None, &h::blackLogin)),
      handled("v1/user/update_user_info", kRequired, &h::updateUserInfo),
      handled("v1/user/deluser", kRequired, &h::deleteUser),
      handled("v1/user/stars_exchange_diamond", kRequired, &h::exchangeDiamond),
      handled("v1/user/stars_exchange_ticket", kRequired, &h::exchangeTicket),
      handled("v1/user/claim_vip_rewards", kRequired, &h::claimVipRewards),
      handled("v1/task/claim_all_daily_rewards", kRequired, &h::claimAllDailyRewards),
      handled("v1/book/reset_info_list", kRequired, &h::resetInfoList),
      handled("v1/user/reset_book_chapter_progress", kRequired, &h::resetBookChapter),
      handled("v1/reward_video/callback", kRequired, &h::videoCallback),
      handled("v1/get_feedback_question", kOptional, &h::feedbackQuestions),
      handled("v1/add_feedback", kRequired, &h::addFeedback),

      // Books, chapters and reading.
      handled("v1/structure/bookstore", kOptional, &h::bookstore),
      handled("v1/category/all", kOptional, &h::categoryAll),
      handled("v1/categories/info", kOptional, &h::categoriesInfo),
      handled("v1/structure/book_more", kOptional, &h::bookMore),
      plain<CSCommonRequest, SCBookActivateRec>("v1/structure/activate_rec_book"),
      handled("v1/book/get_book_info", kOptional, &h::bookInfo),
      handled("v1/book/get_book_simple_info", kOptional, &h::bookSimpleInfo),
      handled("v1/book/get_books_info", kOptional, &h::booksInfo),
      handled("v1/book/get_books_simple_info", kOptional, &h::booksSimpleInfo),
      handled("v1/book/get_book_point", kOptional, &h::bookPoint),
      handled("v1/material/chapter", kOptional, &h::materialChapter),
      handled("v1/material/chapter1", kOptional, &h::materialChapter),
      prefixedHandled("v1/user/get_book_chapter_select/", kRequired, &h::bookChapterSelect),
      handled("v1/user/get_book_select_index", kRequired, &h::bookSelectIndex),
      handled("v1/user/get_book_select", kRequired, &h::bookSelect),
      handled("v1/user/get_book_purchase", kRequired, &h::bookPurchase),
      handled("v1/user/get_chapter_roles", kRequired, &h::chapterRoles),
      handled("v1/user/get_book_roles", kRequired, &h::bookRoles),
      handled("v1/structure/get_book_progress", kOptional, &h::bookProgress),
      handled("v1/user/set_book_progress", kRequired, &h::setBookProgress),
      handled("v1/user/set_book_select", kRequired, &h::setBookSelect),
      handled("v1/user/set_book_role", kRequired, &h::setBookRole),
      handled("v1/purchase/select_buy", kRequired, &h::selectBuy),
      handled("v1/purchase/chapter_buy", kRequired, &h::chapterBuy),
      handled("v1/user/chapter_end", kRequired, &h::chapterEnd),
      handled("v1/book/get_book_chapter_end_info", kOptional, &h::chapterEndInfo),
      handled("v1/book/subscribe_book_update", kRequired, &h::subscribeBookUpdate),
      handled("v1/book/unsubscribe_book_update", kRequired, &h::unsubscribeBookUpdate),
      handled("v1/user/set_user_book_collection", kRequired, &h::collectBook),
      handled("v1/user/unset_user_book_collection", kRequired, &h::uncollectBook),
      handled("v1/crowd_funding/info", kRequired, &h::crowdFundingInfo),
      handled("v1/crowd_funding/support", kRequired, &h::crowdFundingSupport),

      // Cards, bag, store, day passes and gift codes.
      handled("v1/user/get_package_props", kRequired, &h::packageProps),
      handled("v1/user/get_expired_props", kRequired, &h::expiredProps),
      handled("v1/user/get_history_props", kRequired, &h::historyProps),
      handled("v1/user/consume_prop", kRequired, &h::consumeProp),
      handled("v1/daypass/use_day_pass", kRequired, &h::useDayPass),
      handled("v1/card/get_user_book_cards", kRequired, &h::userBookCards),
      handled("v1/card/get_card_info_by_bookid", kOptional, &h::cardsByBook),
      handled("v1/card/get_book_latest_card_time", kOptional, &h::latestCardTime),
      handled("v1/card/check", kRequired, &h::checkCard),
      handled("v1/card/get", kRequired, &h::getCard),
      handled("v1/card/buy", kRequired, &h::buyCard),
      handled("v1/card/set_top", kRequired, &h::setTopCards),
      handled("v1/app_pay/pay_product_list", kOptional, &h::productList),
      handled("v1/app_pay/pay_package_list", kOptional, &h::packageList),
      handled("v1/activity/code_exchange", kRequired, &h::giftCodeExchange),
      handled("v1/app_pay/verify_purchase", kRequired, &h::verifyPurchase),

      // Achievements.
      // (the groups, a group's levels, claims and the completion question)
      handled("v1/achieve/get_all_groups", kRequired, &h::allAchievementGroups),
      handled("v1/achieve/get_group_detail", kRequired, &h::achievementGroupDetail),
      handled("v1/achieve/draw", kRequired, &h::drawAchievement),
      handled("v1/achieve/is_group_achieve_finish", kRequired, &h::isAchieveFinish),
      handled("v1/achieve/set_top", kRequired, &h::setTopAchievements),
      handled("v1/achieve/get_user_achieve_wall", kRequired, &h::userAchievementWall),
      handled("v1/achieve/report", kRequired, &h::achievementReport),
      handled("v1/achieve/record_achievement", kRequired, &h::recordAchievement),

      // Activities.
      handled("v1/map/activity", kOptional, &h::activityList),
      handled("v1/user/activity", kRequired, &h::userActivities),
      handled("v1/user/set_activity", kRequired, &h::setActivity),
      handled("v1/activity/get_watch_ad_prize", kRequired, &h::idleVideoPrize),
      handled("v1/user/join_activity", kRequired, &h::joinActivity),
      handled("v1/activity/set_first_recharge", kRequired, &h::firstRecharge),
      handled("v1/activity/diamond_card/info", kRequired, &h::diamondCardState),
      handled("v1/activity/diamond_card/claim", kRequired, &h::diamondCardClaim),
      handled("v1/activity/treasure_box/info", kRequired, &h::treasureBoxInfo),
      handled("v1/activity/treasure_box/open", kRequired, &h::treasureBoxOpen),
      handled("v1/activity/get_draw_info", kRequired, &h::wheelDrawInfo),
      handled("v1/activity/user_activity_draw", kRequired, &h::wheelDraw),
      handled("v1/activity/get_activity_draw_bonus_prize", kRequired, &h::wheelBonusPrize),
      handled("v1/activity/get_user_activity_draw_record", kRequired, &h::wheelDrawRecords),
      // The piggy bank and the reading treasure.
      handled("v1/activity/saving_pot/info", kRequired, &h::savingPotInfo),
      handled("v1/activity/reading_progress/info", kRequired, &h::readingProgressInfo),
      handled("v1/activity/reading_progress/claim", kRequired, &h::readingProgressClaim),

      // Continuous sign-in.
      handled("v1/sign/activity_base_info", kRequired, &h::signBaseInfo),
      handled("v1/sign/user_status", kRequired, &h::signUserStatus),
      handled("v1/sign/user_click", kRequired, &h::signUserClick),
      handled("v1/sign/user_supplement", kRequired, &h::signSupplement),
      handled("v1/sign/receive_stage_reward", kRequired, &h::signReceiveStage),
      // Monthly check-in.
      handled("v1/sign/month_data", kRequired, &h::monthData),
      handled("v1/sign/claim_month", kRequired, &h::monthClaim),
      handled("v1/sign/supplement_claim_month", kRequired, &h::monthSupplement),

      // Tasks.
      handled("v1/task/get_task_info", kRequired, &h::taskInfo),
      handled("v1/task/claim_task_rewards", kRequired, &h::claimTaskRewards),
      plain<CSGetAllTaskInfoRequest, SCGetAllTaskInfoResponse>("v1/map/task"),
      plain<CSSetUserTaskStatusRequest, SCSetUserTaskStatusResponse>("v1/user/set_task_status"),
      plain<CSGetUserAllTaskStatusRequest, SCGetUserAllTaskStatusResponse>("v1/user/get_user_all_task_status"),

      // Comments.
      handled("v1/comment/get_list", kOptional, &h::commentList),
      handled("v1/comment/get_reply_list", kOptional, &h::replyList),
      handled("v1/comment/set_comment", kRequired, &h::setComment),
      handled("v1/comment/set_reply_comment", kRequired, &h::setReply),
      handled("v1/comment/del_comment", kRequired, &h::delComment),
      handled("v1/comment/del_reply_comment", kRequired, &h::delReply),
      handled("v1/comment/toggle_good_comment", kRequired, &h::toggleGood),
      handled("v1/comment/toggle_bad_comment", kRequired, &h::toggleBad),
      handled("v1/comment/set_comment_complain", kRequired, &h::commentComplain),
      handled("v1/comment/set_reply_comment_complain", kRequired, &h::replyComplain),

      // Profiles and follows.
      handled("v1/user_home/index", kRequired, &h::homeIndex),
      handled("v1/user_home/collect_all_book", kRequired, &h::collectAllBook),
      handled("v1/user_home/set_like_book", kRequired, &h::setLikeBook),
      handled("v1/user_home/cards", kRequired, &h::homeCards),
      handled("v1/user_home/follow", kRequired, &h::followUser),
      handled("v1/user_home/unfollow", kRequired, &h::unfollowUser),
      handled("v1/user_home/get_follow_list", kRequired, &h::followerList),
      handled("v1/user_home/get_following_list", kRequired, &h::followingList),

      // Messages and notices.
      handled("v1/user/message", kOptional, &h::userMessages),
      handled("v1/user/get_notify", kOptional, &h::getNotify),
      handled("v1/user/add_notify_reward", kRequired, &h::addNotifyReward),

      // Invitations.
      handled("v1/invite/get_activity_info", kRequired, &h::inviteActivityInfo),
      handled("v1/invite/set_invite_code", kRequired, &h::setInviteCode),
      handled("v1/invite/receive_reward", kRequired, &h::receiveInviteReward),
      plain<CSReceiveInviteRewardRequest, SCReceiveInviteRewardResponse>("v1/invite/get_invite_codes"),
  };
}

}  // namespace

// The local static is initialized once, even when several threads make the first call together,
// and is const afterwards. That matters because findRoute() stores and returns pointers to the
// elements: growing or rebuilding the vector would leave them dangling.
const std::vector<Route>& routes() {
  static const std::vector<Route> table = buildRoutes();
  return table;
}

// The returned view points at a string literal, so it stays valid after the request is gone.
// English has no case of its own: it shares the default with each value not listed, so a newly
// added language reads as "en" until it gets a line here. Brazilian and European Portuguese are
// kept apart as "pt-BR" and "pt".
std::string_view languageOf(const RequestContext& ctx) {
  switch (ctx.common.i18n()) {
    case proto::ZH: return "zh";
    case proto::PTBR: return "pt-BR";
    case proto::ES: return "es";
    case proto::RU: return "ru";
    case proto::DE: return "de";
    case proto::FR: return "fr";
    case proto::PT: return "pt";
    case proto::IT: return "it";
    case proto::JA: return "ja";
    case proto::KO: return "ko";
    case proto::PL: return "pl";
    case proto::TR: return "tr";
    default: return "en";
  }
}

// Returns a reference, not a copy. Without a library that reference is the text argument itself,
// so a caller must not pass a temporary string and keep the result beyond the full expression.
const std::string& libraryText(const RequestContext& ctx, const std::string& text) {
  return ctx.library != nullptr ? ctx.library->translated(text, languageOf(ctx)) : text;
}

// Unlike libraryText() this returns a string by value, so the result does not depend on how long
// the book or the library lives. Without a library the book's own tags are used, whatever the
// language.
std::string libraryTags(const RequestContext& ctx, const LibraryBook& book) {
  return ctx.library != nullptr ? ctx.library->tagText(book, languageOf(ctx)) : book.tagText();
}

// Strips every leading slash, so "//v1/user/login" and "v1/user/login" come out the same. Nothing
// else is changed: letter case, a trailing slash or a query part stay in the text and count in the
// comparison. A path of slashes only becomes empty.
std::string normalizePath(std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  return std::string(path);
}

// Returns null when nothing matches. The pointer refers to the static table, so the caller must
// not delete it and may keep it while the program runs.
const Route* findRoute(std::string_view posted) {
  // Built on the first call and only read later, so concurrent lookups need no lock. Its values
  // point into the vector from routes(), which is built as part of this initialization if it does
  // not exist yet.
  static const auto index = [] {
    std::map<std::string, const Route*, std::less<>> map;
    for (const auto& route : routes()) {
      // Prefix routes stay out of the index: their bare path, with no number behind it, must not
      // be found as an exact match.
      if (!route.prefix) map.emplace(route.path, &route);
    }
    return map;
  }();
  const std::string path = normalizePath(posted);
  if (const auto it = index.find(path); it != index.end()) return it->second;
  for (const auto& route : routes()) {
    // The size test requires at least one character after the prefix and also keeps the later
    // digit test from accepting an empty rest. So "v1/user/get_book_chapter_select/" alone is
    // skipped, while the same text followed by "12" goes on to the digit test.
    if (!route.prefix || path.size() <= route.path.size() || path.compare(0, route.path.size(), route.path) != 0)
      continue;
    const std::string_view rest = std::string_view(path).substr(route.path.size());
    // One to ten decimal digits are accepted: "12" passes, "12/3" fails on the slash and "-1" on
    // the sign. Only the length is limited, so ten digits may still exceed 32 bits (9999999999),
    // and whoever parses the number has to allow for that. A failed test moves on to the next
    // prefix route instead of ending the search.
    if (rest.size() <= 10 && rest.find_first_not_of("0123456789") == std::string_view::npos) return &route;
  }
  return nullptr;
}

}  // namespace server
