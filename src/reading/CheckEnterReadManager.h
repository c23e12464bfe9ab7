// The rules for entering a chapter from the book details page or the next-chapter page: the
// server charges the chapter first (nothing for one already bought or inside a running day
// pass), or, when the reader holds a day-pass card usable for the book, the reader chooses
// between paying with a ticket and using the card. Once the chapter may be read the caller
// hears true and the chapter goes to chapter loading through the running procedure.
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

  // Runs the entry rules for the chapter the book point names; a null point does nothing.
  void OnClickPlay(const std::shared_ptr<const Proto::SCBookPoint>& bookData, const std::string& openResource,
                   std::function<void(bool)> resultCallback);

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

  // Whether this reader runs as an Apple player: only those check a chapter's size in review.
  static bool RunsOnApplePlayer();
  // Copies the packaged file named by `md5` into the books folder as "<id>.zip" with the MD5
  // beside it in "<id>.zip_md5"; false when the package does not hold that file.
  static bool CopyPackagedArchive(const std::string& md5, int id);

 private:
  void Result(bool entered);

  std::shared_ptr<const Proto::SCBookPoint> m_bookData;
  std::string m_openResource;
  std::function<void(bool)> resultCallback;
  int m_Serial = 0;  // the entry an answer belongs to
  int m_DayPassCardId = -1;
};

}  // namespace Quorvel
