/*
 * Stores comments, votes, replies, complaints, inbox messages and notices in SQL tables and reads
 * them back as plain row structs. Like, dislike and reply counts aren't stored but computed in
 * each query, so deletes and votes need no counter kept in step. Writing a reply also puts a
 * message in the inbox of the player it answers, and foreign keys remove what hangs on a deleted
 * row. Column lists are shared as constants and read by position, so each list and its read
 * function must change together.
 */
#include "server/CommentStore.h"

#include "server/Clock.h"

#include <algorithm>

namespace server::commentstore {

namespace {

// IF NOT EXISTS lets this run at every start, but a table that already exists isn't altered when
// its text here changes. AUTOINCREMENT never hands out an id twice, so a higher id is a later row,
// which the sorting and inbox paging rely on. The key of comment_votes allows one vote per player
// and comment. A reply carries a copy of the text it answers, and its parent_reply_id becomes NULL
// when that reply is deleted.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS comments (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  book_id INTEGER NOT NULL,
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  content TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS comments_book ON comments(book_id, id);
CREATE INDEX IF NOT EXISTS comments_player ON comments(player_id, created_at);
CREATE TABLE IF NOT EXISTS comment_votes (
  comment_id INTEGER NOT NULL REFERENCES comments(id) ON DELETE CASCADE,
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  vote INTEGER NOT NULL CHECK (vote IN (-1, 1)),
  PRIMARY KEY (comment_id, player_id)
);
CREATE TABLE IF NOT EXISTS comment_replies (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  comment_id INTEGER NOT NULL REFERENCES comments(id) ON DELETE CASCADE,
  book_id INTEGER NOT NULL,
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  reply_to_player_id INTEGER NOT NULL,
  parent_reply_id INTEGER REFERENCES comment_replies(id) ON DELETE SET NULL,
  parent_text TEXT NOT NULL DEFAULT '',
  parent_reply_to_player_id INTEGER NOT NULL DEFAULT 0,
  content TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS comment_replies_comment ON comment_replies(comment_id, id);
CREATE TABLE IF NOT EXISTS comment_complaints (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  target_id INTEGER NOT NULL,
  is_reply INTEGER NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS inbox_messages (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  reply_id INTEGER NOT NULL REFERENCES comment_replies(id) ON DELETE CASCADE,
  created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS inbox_messages_player ON inbox_messages(player_id, id);
CREATE TABLE IF NOT EXISTS notices (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  player_id INTEGER NOT NULL REFERENCES players(id) ON DELETE CASCADE,
  title TEXT NOT NULL,
  content TEXT NOT NULL,
  link TEXT NOT NULL DEFAULT '',
  pic_url TEXT NOT NULL DEFAULT '',
  pic_md5 TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL,
  reward_diamond INTEGER NOT NULL DEFAULT 0 CHECK (reward_diamond >= 0),
  reward_ticket INTEGER NOT NULL DEFAULT 0 CHECK (reward_ticket >= 0),
  reward_star INTEGER NOT NULL DEFAULT 0 CHECK (reward_star >= 0),
  claimed INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS notices_player ON notices(player_id, id);
CREATE TABLE IF NOT EXISTS social_samples (done INTEGER PRIMARY KEY);
)";

// Read by position in readComment, and ORDER BY in comments() refers to columns 6 and 8 by number,
// so new columns belong at the end. The last subquery holds a placeholder for the viewer, which
// comes before those of the WHERE clause and must be bound first.
constexpr const char* kCommentColumns =
    "c.id, c.book_id, c.player_id, c.content, c.created_at,"
    " (SELECT COUNT(*) FROM comment_votes v WHERE v.comment_id = c.id AND v.vote = 1),"
    " (SELECT COUNT(*) FROM comment_votes v WHERE v.comment_id = c.id AND v.vote = -1),"
    " (SELECT COUNT(*) FROM comment_replies r WHERE r.comment_id = c.id),"
    " COALESCE((SELECT vote FROM comment_votes v WHERE v.comment_id = c.id AND v.player_id = ?), 0)";

CommentRow readComment(const Statement& row) {
  CommentRow c;
  c.id = row.columnInt(0);
  c.bookId = row.columnInt(1);
  c.playerId = row.columnInt(2);
  c.content = row.columnText(3);
  c.createdAt = row.columnInt(4);
  c.goodNum = row.columnInt(5);
  c.badNum = row.columnInt(6);
  c.replyNum = row.columnInt(7);
  // 1 for a like, -1 for a dislike, 0 when the viewer hasn't voted.
  c.myVote = static_cast<int>(row.columnInt(8));
  return c;
}

// The order must match readReply. There is no placeholder here, so callers bind only their own
// conditions.
constexpr const char* kReplyColumns =
    "r.id, r.comment_id, r.book_id, r.player_id, r.reply_to_player_id, r.parent_reply_id, r.content, r.created_at";

// first is the column where the reply's fields begin: 0 when the query selects only a reply, 2 in
// inbox(), which puts two message columns in front.
ReplyRow readReply(const Statement& row, int first = 0) {
  ReplyRow r;
  r.id = row.columnInt(first);
  r.commentId = row.columnInt(first + 1);
  r.bookId = row.columnInt(first + 2);
  r.playerId = row.columnInt(first + 3);
  r.replyToPlayerId = row.columnInt(first + 4);
  // Empty when the reply answers the comment itself, or when the reply it answered has been
  // deleted.
  r.parentReplyId = row.columnOptional(first + 5);
  r.content = row.columnText(first + 6);
  r.createdAt = row.columnInt(first + 7);
  return r;
}

// Rows to skip for a page counted from 1: page 3 of 20 skips 40. Pages of 0 or less are treated as
// page 1. The cast comes before the multiplication, so a large page number doesn't overflow int.
std::int64_t offsetOf(int pageId, int pageSize) {
  return static_cast<std::int64_t>(std::max(pageId, 1) - 1) * pageSize;
}

}  // namespace

void createSchema(Database& db) { db.execute(kSchema); }

// Fills the walls of the first three books at most with sample comments, replies and likes, once
// per database. It goes through the same functions as real players' comments, so counts and inbox
// messages come out the same way.
void seedSamples(Database& db, const std::vector<int>& bookIds, std::int64_t now) {
  for (const SamplePlayer& sample : kSamplePlayers) {
    // Runs on every call, before the check for earlier seeding, so missing sample players are
    // added again. OR IGNORE leaves an existing row as it is.
    Statement(db, "INSERT OR IGNORE INTO players (id, created_at, nick_name, avatar) VALUES (?, ?, ?, ?)")
        .bind(sample.id, now, sample.nickName, sample.avatar)
        .run();
  }
  {
    // The inner block ends this query's lifetime before the writes below begin.
    Statement done(db, "SELECT 1 FROM social_samples WHERE done = 1");
    if (done.step()) return;
  }
  // Once this mark is set, sample comments that get deleted don't come back at the next start. It
  // is set even when bookIds is empty.
  Statement(db, "INSERT INTO social_samples (done) VALUES (1)").run();
  static constexpr const char* kTexts[] = {
      "Couldn't stop reading until the last chapter. The twist in chapter three got me!",
      "The art is gorgeous and the choices really matter. More please!",
      "I picked the bold answer every time and it paid off.",
      "Who else is waiting for the next chapter?",
      "The side characters deserve their own story.",
  };
  static constexpr const char* kReplies[] = {
      "Same here, I read it in one night.",
      "Totally agree!",
      "No spoilers please :)",
  };
  // Sample times start six hours back and move on by 600 seconds after a comment and 300 after a
  // reply. The first comment is at now - 21600, its reply at now - 21000 and the second comment at
  // now - 20700.
  std::int64_t at = now - 6 * 3600;
  const std::size_t books = std::min<std::size_t>(bookIds.size(), 3);
  for (std::size_t b = 0; b < books; ++b) {
    for (std::size_t p = 0; p < std::size(kSamplePlayers); ++p) {
      const SamplePlayer& author = kSamplePlayers[p];
      // Adding b shifts the texts from book to book: the first player writes text 0 on the first
      // book and text 1 on the second.
      const std::int64_t commentId =
          addComment(db, author.id, bookIds[b], kTexts[(p + b) % std::size(kTexts)], at);
      at += 600;
      if (p % 2 == 0) {
        const auto row = comment(db, commentId, std::nullopt);
        // The next player in the list replies, wrapping round at the end, so with two or more
        // sample players none answers itself.
        const SamplePlayer& replier = kSamplePlayers[(p + 1) % std::size(kSamplePlayers)];
        addReply(db, replier.id, *row, std::nullopt, kReplies[p % std::size(kReplies)], at);
        at += 300;
      }
      // A few likes between the sample players.
      for (std::size_t q = 0; q < p; ++q) toggleVote(db, kSamplePlayers[q].id, commentId, true);
    }
  }
}

// One page of a book's comments, with counts and the viewer's own vote worked out for each row.
std::vector<CommentRow> comments(Database& db, std::int64_t bookId, bool sortNew, int pageId, int pageSize,
                                 std::optional<std::int64_t> viewer) {
  std::string sql = std::string("SELECT ") + kCommentColumns + " FROM comments c WHERE c.book_id = ? ORDER BY ";
  // 6 and 8 are positions in kCommentColumns: likes, then replies, with the newer comment first on
  // a tie. Of two comments with 5 likes each, the one with 3 replies comes before the one with 1.
  sql += sortNew ? "c.id DESC" : "6 DESC, 8 DESC, c.id DESC";
  sql += " LIMIT ? OFFSET ?";
  Statement query(db, sql);
  // The viewer goes first because its placeholder stands in the column list. Without a viewer 0 is
  // bound, which matches no vote as long as no player has the id 0.
  query.bind(viewer.value_or(0), bookId, pageSize, offsetOf(pageId, pageSize));
  std::vector<CommentRow> rows;
  while (query.step()) rows.push_back(readComment(query));
  return rows;
}

std::optional<CommentRow> comment(Database& db, std::int64_t commentId, std::optional<std::int64_t> viewer) {
  Statement query(db, std::string("SELECT ") + kCommentColumns + " FROM comments c WHERE c.id = ?");
  query.bind(viewer.value_or(0), commentId);
  if (!query.step()) return std::nullopt;
  return readComment(query);
}

// Sorted by id, so the thread reads from oldest to newest and new replies land on the last page
// without moving earlier ones.
std::vector<ReplyRow> replies(Database& db, std::int64_t commentId, int pageId, int pageSize) {
  Statement query(db, std::string("SELECT ") + kReplyColumns +
                          " FROM comment_replies r WHERE r.comment_id = ? ORDER BY r.id LIMIT ? OFFSET ?");
  query.bind(commentId, pageSize, offsetOf(pageId, pageSize));
  std::vector<ReplyRow> rows;
  while (query.step()) rows.push_back(readReply(query));
  return rows;
}

std::optional<ReplyRow> reply(Database& db, std::int64_t replyId) {
  Statement query(db, std::string("SELECT ") + kReplyColumns + " FROM comment_replies r WHERE r.id = ?");
  query.bind(replyId);
  if (!query.step()) return std::nullopt;
  return readReply(query);
}

std::optional<PlayerCard> player(Database& db, std::int64_t playerId, std::int64_t now) {
  Statement query(db, "SELECT id, nick_name, avatar, vip_start, vip_end FROM players WHERE id = ?");
  query.bind(playerId);
  if (!query.step()) return std::nullopt;
  PlayerCard card;
  card.id = query.columnInt(0);
  card.nickName = query.columnText(1);
  card.avatar = query.columnText(2);
  const auto start = query.columnOptional(3);
  const auto end = query.columnOptional(4);
  // VIP needs both times set, and both ends are exclusive. With start 100 and end 200, the player
  // is VIP at 101 and 199 but not at 100 or 200.
  card.vip = start && end && *start < now && now < *end;
  return card;
}

// Days turn at local midnight here, unlike appDay, whose days turn at 05:00.
int commentsOnDay(Database& db, std::int64_t playerId, std::int64_t now, std::int64_t utcOffset) {
  const std::int64_t local = now + utcOffset;
  // Shifts to local time, rounds down to midnight and shifts back. With now 84600 and an offset of
  // 3600, local is 88200, its midnight 86400, and the day starts at 82800 UTC. Plain division
  // rounds toward zero, so the second branch rounds negative times down: local -1 falls in day -1,
  // not day 0.
  const std::int64_t dayStart = (local >= 0 ? local / 86400 : (local - 86399) / 86400) * 86400 - utcOffset;
  Statement query(db, "SELECT COUNT(*) FROM comments WHERE player_id = ? AND created_at >= ? AND created_at < ?");
  // The end is exclusive, so a comment at exactly the next midnight counts for the next day.
  query.bind(playerId, dayStart, dayStart + 86400);
  return query.step() ? static_cast<int>(query.columnInt(0)) : 0;
}

std::int64_t addComment(Database& db, std::int64_t playerId, std::int64_t bookId, std::string_view content,
                        std::int64_t now) {
  Statement(db, "INSERT INTO comments (book_id, player_id, content, created_at) VALUES (?, ?, ?, ?)")
      .bind(bookId, playerId, content, now)
      .run();
  return db.lastInsertId();
}

// Adds a reply to a comment, or to parentReply when one is given, and tells the answered player
// through the inbox. parentReply must belong to comment, since the row takes its thread and book
// from comment alone.
std::int64_t addReply(Database& db, std::int64_t playerId, const CommentRow& comment,
                      const std::optional<ReplyRow>& parentReply, std::string_view content, std::int64_t now) {
  const std::int64_t answered = parentReply ? parentReply->playerId : comment.playerId;
  // The answered text is copied into the row, because the reply it came from may be deleted while
  // this one stays.
  const std::string parentText = parentReply ? parentReply->content : comment.content;
  // Whom the answered reply was itself addressed to; 0 means the comment was answered directly.
  const std::int64_t parentReplyTo = parentReply ? parentReply->replyToPlayerId : 0;
  Statement insert(db,
                   "INSERT INTO comment_replies (comment_id, book_id, player_id, reply_to_player_id, parent_reply_id,"
                   " parent_text, parent_reply_to_player_id, content, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
  insert.bind(comment.id, comment.bookId, playerId, answered);
  // bind filled placeholders 1 to 4; from here on they are numbered by hand, so a new column in
  // the INSERT shifts these indexes.
  insert.bindOptional(5, parentReply ? std::optional<std::int64_t>(parentReply->id) : std::nullopt);
  insert.bindText(6, parentText).bindInt(7, parentReplyTo).bindText(8, content).bindInt(9, now);
  insert.run();
  // Read before the inbox insert below, which would replace the last inserted id with its own.
  const std::int64_t replyId = db.lastInsertId();
  // A player answering its own text gets no message.
  if (answered != playerId) {
    Statement(db, "INSERT INTO inbox_messages (player_id, reply_id, created_at) VALUES (?, ?, ?)")
        .bind(answered, replyId, now)
        .run();
  }
  return replyId;
}

// The owner is read first so that the caller can tell a missing comment from someone else's; a
// DELETE alone would remove nothing in either case.
DeleteResult deleteComment(Database& db, std::int64_t playerId, std::int64_t commentId) {
  Statement owner(db, "SELECT player_id FROM comments WHERE id = ?");
  owner.bind(commentId);
  if (!owner.step()) return DeleteResult::Missing;
  if (owner.columnInt(0) != playerId) return DeleteResult::NotOwner;
  // Replies, their inbox messages and the likes go with the comment (foreign keys cascade).
  Statement(db, "DELETE FROM comments WHERE id = ? AND player_id = ?").bind(commentId, playerId).run();
  return DeleteResult::Deleted;
}

DeleteResult deleteReply(Database& db, std::int64_t playerId, std::int64_t replyId) {
  Statement owner(db, "SELECT player_id FROM comment_replies WHERE id = ?");
  owner.bind(replyId);
  if (!owner.step()) return DeleteResult::Missing;
  if (owner.columnInt(0) != playerId) return DeleteResult::NotOwner;
  // The reply's inbox message goes with it. Replies that answered it stay in the thread, with an
  // empty parent_reply_id and their copy of its text.
  Statement(db, "DELETE FROM comment_replies WHERE id = ? AND player_id = ?").bind(replyId, playerId).run();
  return DeleteResult::Deleted;
}

// Three cases for a like: no vote yet stores 1, an existing like is removed, and an existing
// dislike becomes a like. Dislikes work the same way with -1.
void toggleVote(Database& db, std::int64_t playerId, std::int64_t commentId, bool good) {
  const int vote = good ? 1 : -1;
  Statement current(db, "SELECT vote FROM comment_votes WHERE comment_id = ? AND player_id = ?");
  current.bind(commentId, playerId);
  if (current.step() && current.columnInt(0) == vote) {
    Statement(db, "DELETE FROM comment_votes WHERE comment_id = ? AND player_id = ?").bind(commentId, playerId).run();
    return;
  }
  // The key on comment and player makes this overwrite the opposite vote instead of adding a
  // second row.
  Statement(db, "INSERT OR REPLACE INTO comment_votes (comment_id, player_id, vote) VALUES (?, ?, ?)")
      .bind(commentId, playerId, vote)
      .run();
}

// commentId holds a reply's id when isReply is true. Each call adds a row, even for the same
// player and target, and the target's existence is up to the caller to check.
void addComplaint(Database& db, std::int64_t playerId, std::int64_t commentId, bool isReply, std::int64_t now) {
  Statement(db, "INSERT INTO comment_complaints (player_id, target_id, is_reply, created_at) VALUES (?, ?, ?, ?)")
      .bind(playerId, commentId, isReply ? 1 : 0, now)
      .run();
}

// Messages for a player from newest to oldest, starting below beforeId, or at the newest when
// beforeId is 0 or less. more reports whether older ones remain.
std::vector<InboxRow> inbox(Database& db, std::int64_t playerId, std::int64_t beforeId, int pageSize, bool& more) {
  Statement query(db, std::string("SELECT m.id, m.created_at, ") + kReplyColumns +
                          " FROM inbox_messages m JOIN comment_replies r ON r.id = m.reply_id"
                          " WHERE m.player_id = ? AND (? <= 0 OR m.id < ?) ORDER BY m.id DESC LIMIT ?");
  // Asks for one row beyond the page to learn whether more follow. With a page of 20, getting 21
  // rows sets more and the extra one is dropped below; 20 or fewer means this is the end.
  query.bind(playerId, beforeId, beforeId, pageSize + 1);
  std::vector<InboxRow> rows;
  while (query.step()) {
    InboxRow row;
    row.id = query.columnInt(0);
    row.createdAt = query.columnInt(1);
    row.reply = readReply(query, 2);
    rows.push_back(std::move(row));
  }
  more = static_cast<int>(rows.size()) > pageSize;
  if (more) rows.pop_back();
  return rows;
}

// The comparison is strict: a message created in the very second of since doesn't count as new.
bool hasInboxSince(Database& db, std::int64_t playerId, std::int64_t since) {
  Statement query(db, "SELECT 1 FROM inbox_messages WHERE player_id = ? AND created_at > ? LIMIT 1");
  query.bind(playerId, since);
  return query.step();
}

// Takes only the texts, picture and rewards from n; its id, createdAt and claimed are ignored, and
// the notice starts unclaimed. The table's CHECK refuses negative rewards.
std::int64_t addNotice(Database& db, std::int64_t playerId, const NoticeRow& n, std::int64_t now) {
  Statement(db,
            "INSERT INTO notices (player_id, title, content, link, pic_url, pic_md5, created_at, reward_diamond,"
            " reward_ticket, reward_star) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .bind(playerId, n.title, n.content, n.link, n.picUrl, n.picMd5, now, n.rewardDiamond, n.rewardTicket,
            n.rewardStar)
      .run();
  return db.lastInsertId();
}

namespace {
// Read by position in readNotice, so the two must keep the same order.
constexpr const char* kNoticeColumns =
    "id, title, content, link, pic_url, pic_md5, created_at, reward_diamond, reward_ticket, reward_star, claimed";
NoticeRow readNotice(const Statement& q) {
  NoticeRow n;
  n.id = q.columnInt(0);
  n.title = q.columnText(1);
  n.content = q.columnText(2);
  n.link = q.columnText(3);
  n.picUrl = q.columnText(4);
  n.picMd5 = q.columnText(5);
  n.createdAt = q.columnInt(6);
  n.rewardDiamond = q.columnInt(7);
  n.rewardTicket = q.columnInt(8);
  n.rewardStar = q.columnInt(9);
  n.claimed = q.columnInt(10) != 0;
  return n;
}
}  // namespace

std::vector<NoticeRow> notices(Database& db, std::int64_t playerId) {
  Statement query(db, std::string("SELECT ") + kNoticeColumns + " FROM notices WHERE player_id = ? ORDER BY id DESC");
  query.bind(playerId);
  std::vector<NoticeRow> rows;
  while (query.step()) rows.push_back(readNotice(query));
  return rows;
}

// Matching the player too means that a notice of someone else comes back empty, like an unknown
// id.
std::optional<NoticeRow> notice(Database& db, std::int64_t playerId, std::int64_t noticeId) {
  Statement query(db, std::string("SELECT ") + kNoticeColumns + " FROM notices WHERE player_id = ? AND id = ?");
  query.bind(playerId, noticeId);
  if (!query.step()) return std::nullopt;
  return readNotice(query);
}

// Test and mark are one statement: the row changes only while claimed is 0, so the first call
// returns true and later ones false. An unknown notice or another player's also gives false.
bool claimNotice(Database& db, std::int64_t playerId, std::int64_t noticeId) {
  Statement(db, "UPDATE notices SET claimed = 1 WHERE player_id = ? AND id = ? AND claimed = 0")
      .bind(playerId, noticeId)
      .run();
  // Must directly follow the UPDATE, because it reports the rows changed by the latest write on
  // the connection.
  return db.changes() == 1;
}

}  // namespace server::commentstore
