// The comment walls, replies, likes, the reply inbox and the notices of many players. Every
// function runs inside the caller's transaction, bound parameters only. Ownership is checked
// here: a comment or reply is deleted only by its author.
//
//   commentstore::createSchema(db);
//   const auto id = commentstore::addComment(db, playerId, bookId, "Nice", now);
//   commentstore::deleteComment(db, otherPlayer, *id);  // DeleteResult::NotOwner
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Database.h"

namespace server::commentstore {

// The most comments a player may post on one calendar day of the server clock in the player's zone.
inline constexpr int kCommentsPerDay = 5;

// The other players of the sample library, who wrote its sample comments.
struct SamplePlayer {
  std::int64_t id;
  const char* nickName;
  const char* avatar;
};
inline constexpr SamplePlayer kSamplePlayers[] = {
    {900001, "Mira Vale", "3"}, {900002, "Tobin Reed", "7"}, {900003, "Ada Sol", "2"},
    {900004, "Kiran Bell", "5"}, {900005, "Lio Hart", "8"},
};

void createSchema(Database& db);
// The sample players (kept when they exist already) and, once, their comments and replies on the
// given books.
void seedSamples(Database& db, const std::vector<int>& bookIds, std::int64_t now);

struct CommentRow {
  std::int64_t id = 0;
  std::int64_t bookId = 0;
  std::int64_t playerId = 0;
  std::string content;
  std::int64_t createdAt = 0;
  std::int64_t goodNum = 0;
  std::int64_t badNum = 0;
  std::int64_t replyNum = 0;
  int myVote = 0;  // 1 liked, -1 disliked, 0 neither (for the asking player)
};

struct ReplyRow {
  std::int64_t id = 0;
  std::int64_t commentId = 0;
  std::int64_t bookId = 0;
  std::int64_t playerId = 0;
  std::int64_t replyToPlayerId = 0;  // the player answered
  std::optional<std::int64_t> parentReplyId;  // the reply answered; none: the comment itself
  std::string content;
  std::int64_t createdAt = 0;
};

struct PlayerCard {
  std::int64_t id = 0;
  std::string nickName;
  std::string avatar;
  bool vip = false;
};

// Newest first (sortNew) or by likes, then newest; pages from 1.
std::vector<CommentRow> comments(Database& db, std::int64_t bookId, bool sortNew, int pageId, int pageSize,
                                 std::optional<std::int64_t> viewer);
std::optional<CommentRow> comment(Database& db, std::int64_t commentId, std::optional<std::int64_t> viewer);
// Oldest first, pages from 1.
std::vector<ReplyRow> replies(Database& db, std::int64_t commentId, int pageId, int pageSize);
std::optional<ReplyRow> reply(Database& db, std::int64_t replyId);
std::optional<PlayerCard> player(Database& db, std::int64_t playerId, std::int64_t now);

// Comments the player posted on the calendar day that holds `now` (in the zone offset given).
int commentsOnDay(Database& db, std::int64_t playerId, std::int64_t now, std::int64_t utcOffset);
std::int64_t addComment(Database& db, std::int64_t playerId, std::int64_t bookId, std::string_view content,
                        std::int64_t now);
// A reply to the comment (parentReply none) or to one of its replies; the answered player gets
// an inbox message unless it is the writer.
std::int64_t addReply(Database& db, std::int64_t playerId, const CommentRow& comment,
                      const std::optional<ReplyRow>& parentReply, std::string_view content, std::int64_t now);

enum class DeleteResult { Deleted, Missing, NotOwner };
// A comment goes with its replies, their inbox messages and its likes.
DeleteResult deleteComment(Database& db, std::int64_t playerId, std::int64_t commentId);
DeleteResult deleteReply(Database& db, std::int64_t playerId, std::int64_t replyId);

// Flips the player's like (good) or dislike; a like and a dislike exclude each other.
void toggleVote(Database& db, std::int64_t playerId, std::int64_t commentId, bool good);
void addComplaint(Database& db, std::int64_t playerId, std::int64_t commentId, bool isReply, std::int64_t now);

struct InboxRow {
  std::int64_t id = 0;
  std::int64_t createdAt = 0;
  ReplyRow reply;
};
// Newest first; entries older than the cursor (0: from the newest). `more` tells whether
// further entries follow.
std::vector<InboxRow> inbox(Database& db, std::int64_t playerId, std::int64_t beforeId, int pageSize, bool& more);
bool hasInboxSince(Database& db, std::int64_t playerId, std::int64_t since);

struct NoticeRow {
  std::int64_t id = 0;
  std::string title;
  std::string content;
  std::string link;
  std::string picUrl;
  std::string picMd5;
  std::int64_t createdAt = 0;
  std::int64_t rewardDiamond = 0;
  std::int64_t rewardTicket = 0;
  std::int64_t rewardStar = 0;
  bool claimed = false;
  bool hasReward() const { return rewardDiamond > 0 || rewardTicket > 0 || rewardStar > 0; }
};
std::int64_t addNotice(Database& db, std::int64_t playerId, const NoticeRow& notice, std::int64_t now);
// Newest first.
std::vector<NoticeRow> notices(Database& db, std::int64_t playerId);
std::optional<NoticeRow> notice(Database& db, std::int64_t playerId, std::int64_t noticeId);
// Marks the reward claimed; false when it was claimed already.
bool claimNotice(Database& db, std::int64_t playerId, std::int64_t noticeId);

}  // namespace server::commentstore
