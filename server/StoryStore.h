// What the reading uploads, per player and book: the choice made in each choice group of a
// chapter and the role names (the roles text as the reader sends it). Progress itself lives in
// store::setProgress. Every function runs inside the caller's transaction, bound parameters only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Database.h"

namespace server::storystore {

void createSchema(Database& db);

struct Choice {
  std::int64_t chapterId = 0;
  std::int64_t groupId = 0;
  std::int64_t selectId = 0;
  std::string goodsType;
  std::int64_t goodsId = 0;
};

// A second choice in the same group of the same chapter replaces the first.
void recordChoice(Database& db, std::int64_t playerId, std::int64_t bookId, const Choice& choice);
// The chapter's choices in group order.
std::vector<Choice> choicesOf(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t chapterId);

void setRoles(Database& db, std::int64_t playerId, std::int64_t bookId, std::string_view rolesData);
std::optional<std::string> rolesOf(Database& db, std::int64_t playerId, std::int64_t bookId);

// The chapters of the book in which the player has recorded choices, in chapter order.
std::vector<std::int64_t> chaptersWithChoices(Database& db, std::int64_t playerId, std::int64_t bookId);

// Options bought with diamonds, per player and book. False when the player already owns it.
struct Purchase {
  std::int64_t chapterId = 0;
  std::int64_t groupId = 0;
  std::int64_t selectId = 0;
};
bool recordPurchase(Database& db, std::int64_t playerId, std::int64_t bookId, const Purchase& purchase, std::int64_t price,
                    std::int64_t now);
bool hasPurchase(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t chapterId, std::int64_t selectId);
// The book's bought options in chapter, group and option order.
std::vector<Purchase> purchasesOf(Database& db, std::int64_t playerId, std::int64_t bookId);

// Chapters the player has finished (one row per chapter, the first finish kept).
bool recordChapterEnd(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t chapterId, std::int64_t now);

// Paid chapters the player owns (free chapters belong to everyone and are not listed).
void recordOwnedChapter(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t chapterId);
bool ownsChapter(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t chapterId);

// Day passes: one per player and book; while it runs every chapter of the book is open.
struct DayPass {
  std::int64_t cardId = 0;  // the bag card it was started with
  std::int64_t startedAt = 0;
  std::int64_t expiresAt = 0;
};
// Starts (or replaces) the book's day pass.
void startDayPass(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t cardId, std::int64_t now,
                  std::int64_t expiresAt);
// The book's day pass when it runs at that time.
std::optional<DayPass> runningDayPass(Database& db, std::int64_t playerId, std::int64_t bookId, std::int64_t now);

// Players with progress in the book (its reader count).
std::int64_t readersOf(Database& db, std::int64_t bookId);

}  // namespace server::storystore
