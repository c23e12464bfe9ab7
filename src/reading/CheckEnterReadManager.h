// The rules for entering a chapter from the book details page or the next-chapter page: the
// server charges the chapter first (nothing for one already bought or inside a running day
// pass), or, when the reader holds a day-pass card usable for the book, the reader chooses
// between paying with a ticket and using the card. Once the chapter may be read the caller
// hears true and the chapter goes to chapter loading through the running procedure.
//
// The result is heard at most once, and not at all when the reader closes the choice dialog,
// declines the review download or the review answer is one the rules do not list; a caller that
// must know when the entry is over, whichever way, passes `ended` too.
//
//   CheckEnterReadManager::Instance()->OnClickPlay(point, "BookDetail", [](bool entered) { ... });
#pragma once

#include "book.pb.h"
#include "buy_book_purchase.pb.h"
#include "day_pass.pb.h"
#include "loading_profile.pb.h"
#include "proto/MessageContract.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Quorvel {

class CheckEnterReadManager {
 public:
  static constexpr int DayPassGoodsType = 20005;
  static CheckEnterReadManager* Instance();

  // Runs the entry rules for the chapter the book point names; a null point does nothing (but end
  // the entry). `ended` runs once when this entry is over: after its result, when it ends without
  // one, or when a newer entry takes its place.
  void OnClickPlay(const std::shared_ptr<const Proto::SCBookPoint>& bookData, const std::string& openResource,
                   std::function<void(bool)> resultCallback, std::function<void()> ended = {});

  // Whether the book point shows a day pass that still runs (present, parses, not yet over).
  static bool IsInDayPass(const Proto::SCBookPoint& bookData);
  // The day-pass cards of the bag that can be used for this book now.
  static int UsableDayPassCount(int bookId);

  const std::string& OpenResource() const { return m_openResource; }
  int BookId() const { return m_bookData != nullptr ? m_bookData->book_id() : 0; }

  // Reached through the choice dialog and the server's answers.
  void BuyChapter();
  void UseDayPass();
  void OnBuyChapterAnswer(bool success, const std::shared_ptr<Proto::SCChapterBuy>& answer);
  void OnUseDayPassAnswer(bool success, const std::shared_ptr<Proto::SCUseDayPass>& answer);
  void CheckSize();
  void BeginChapter();
  // The material answer of the size check (store-review builds on Apple players only).
  void OnChapterGameDataResponse(bool success, const std::shared_ptr<Proto::SCMaterialChapter>& answer,
                                 const std::string& errorText);

  // Whether this reader runs as an Apple player (the iPhone or the macOS player): only those
  // check a chapter's size in review.
  static bool RunsOnApplePlayer();
  // Copies the packaged file named by `md5` into the books folder as "<id>.zip" with the MD5
  // beside it in "<id>.zip_md5" (a chapter's full archive as "<chapter id>.zip" and
  // "<chapter id>.zip_md5", the book's talk archive as "<book id>.zip" and "<book id>.zip_md5");
  // false when the package does not hold that file.
  static bool CopyPackagedArchive(const std::string& md5, int id);

 private:
  void Result(bool entered);
  // The entry is over: its `ended` runs (once).
  void End();

  std::shared_ptr<const Proto::SCBookPoint> m_bookData;
  std::string m_openResource;
  std::function<void(bool)> resultCallback;
  std::function<void()> endedCallback;
  int m_Serial = 0;  // the entry an answer belongs to
  int m_DayPassCardId = -1;
};

}  // namespace Quorvel
