// The book catalogue, the home data and chapter package planning in the assembled reader against
// the local server: what the bookstore and book records merge, and which form of a chapter's
// material is planned in each case.
#include "../startup/ChapterMaterial.h"
#include "../startup/ReaderHarness.h"

#include "StoryTestSupport.h"

#include "book.pb.h"
#include "loading_profile.pb.h"
#include "structure.pb.h"
#include "net/WebRequestBase.h"
#include "shell/GameEntry.h"

#include <gmock/gmock.h>

namespace story_test {
namespace {

using Quorvel::BookDataComponent;
using Size = BookDataComponent::MatSizeType;

// Fixture that runs a whole reader for each test. gtest builds a new object per test, so the
// harness and the changes a test makes through `books` are not carried in it to the next one.
class Catalog : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(harness.Start());
    // The tests read the home data and the catalogue without waiting, so set-up ends only once the
    // reader has reached ProcedureMenu.
    ASSERT_TRUE(harness.RunUntil([&] { return harness.Current() == "ProcedureMenu"; }));
    // The pointer is borrowed from the running reader; the fixture must not delete it.
    books = Quorvel::GameEntry::BookData();
    ASSERT_NE(books, nullptr);
  }

  Proto::SCMaterialChapter Material(int book, int chapter) { return startup_test::RequestChapterMaterial(harness, book, chapter); }

  // The decision for a chapter, waiting for the server when it asks one.
  std::pair<bool, Size> Decide(const Proto::SCMaterialChapter& answer, int book, int chapter, int chat) {
    // Stays empty until the callback runs, which tells "no answer yet" apart from an answer whose
    // first value is false. A second call of the callback fails the test.
    std::optional<std::pair<bool, Size>> decision;
    books->CheckDownloadBigOrSmall(answer, book, chapter, chat, [&](bool decided, Size size) {
      EXPECT_FALSE(decision) << "answered twice";
      decision = {decided, size};
    });
    EXPECT_TRUE(harness.RunUntil([&] { return decision.has_value(); }));
    // With no answer the failed expectation above is already recorded; the fallback lets the test
    // go on instead of throwing on an empty optional.
    return decision.value_or(std::pair<bool, Size>{false, Size::small});
  }

  // Replaces the book's whole key file, so each call states the complete set of keys: writing a
  // key for chapter 1002 also drops one written earlier for 1001. The temporary stream closes at
  // the end of its statement, so the file is complete when this returns.
  void WriteKeys(int book, const nlohmann::json& keys) {
    const auto path = std::filesystem::path(Quorvel::ChatUtility::GetBooksPersistentPath()) / std::to_string(book) / "keys";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::trunc) << keys.dump();
  }

  startup_test::ReaderHarness harness;
  BookDataComponent* books = nullptr;
};

TEST_F(Catalog, TheBookstoreFillsTheHomeDataAndTheCatalogue) {
  ASSERT_NE(books->HomeData(), nullptr);
  const auto* banner = books->GetHomeList(Proto::BANNER);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->items(0).book_id(), 1);
  EXPECT_EQ(books->GetRecentBookId(), 1);  // no MyBook shelf for a new player: the banner's first book
  ASSERT_NE(books->GetHomeMate(3), nullptr);
  // Every book of the home answer's materials: the whole sample library.
  EXPECT_EQ(books->Catalog().size(), static_cast<std::size_t>(books->HomeData()->mat_list_size()));
  // The equality above would also hold for two empty lists, so a minimum is demanded as well.
  EXPECT_GE(books->Catalog().size(), 40u);
  const Quorvel::BookData* record = books->GetBookDataById(3);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Title, "Static Hearts");
  EXPECT_EQ(record->BookType, 1);
  EXPECT_FALSE(record->Cover.empty());
  EXPECT_FALSE(record->CoverMD5.empty());
  books->UpdateMyBookList(3);
  EXPECT_EQ(books->GetRecentBookId(), 3);
  // Giving the same book twice must leave the MY_BOOK list present with no items in it.
  books->UpdateMyBookList(3);
  EXPECT_EQ(books->GetHomeList(Proto::MY_BOOK)->items_size(), 0);
}

TEST_F(Catalog, MergeRulesOfEveryField) {
  struct Case {
    const char* name;
    std::function<void()> merge;
    std::function<bool(const Quorvel::BookData&)> holds;
  };
  // Merges into book 2 with the "keep" value, an empty string or -1, for every field that is not a
  // parameter, so a case can change only the six fields it names.
  const auto merge = [&](int progress, int status, const std::string& title, const std::string& comment,
                         const std::string& commentMd5, int hq) {
    books->AddOrUpdateBookData(2, title, "", "", status, -1, "", "", "", "", "", "", "", "", "", progress, "", "", "",
                               "", "", -1, hq, -1, comment, commentMd5, "", -1, -1);
  };
  // A copy, because the merges below change the record itself and the last case replaces the
  // title.
  const std::string title = books->GetBookDataById(2)->Title;
  // The cases run in order on one record and build on each other. Progress goes 0, then 2500, and
  // -2 must still leave 2500; the comment MD5 becomes m1, survives a lone m2, and is cleared when
  // a new image comes without one. Moving a case changes what the later ones start from.
  const std::vector<Case> cases = {
      {"progress -1 keeps", [&] { merge(-1, -1, "", "", "", -1); }, [](const auto& d) { return d.Progress == 0; }},
      {"progress 2500 replaces", [&] { merge(2500, -1, "", "", "", -1); }, [](const auto& d) { return d.Progress == 2500; }},
      {"other negatives keep", [&] { merge(-2, -1, "", "", "", -1); }, [](const auto& d) { return d.Progress == 2500; }},
      {"status 0 replaces 1", [&] { merge(-1, 0, "", "", "", -1); }, [](const auto& d) { return d.UpdateStatus == 0; }},
      {"empty title keeps", [&] { merge(-1, -1, "", "", "", -1); }, [&](const auto& d) { return d.Title == title; }},
      {"comment image with its md5", [&] { merge(-1, -1, "", "http://c", "m1", -1); },
       [](const auto& d) { return d.CoverComment == "http://c" && d.CoverCommentMD5 == "m1"; }},
      {"comment md5 alone changes nothing", [&] { merge(-1, -1, "", "", "m2", -1); },
       [](const auto& d) { return d.CoverCommentMD5 == "m1"; }},
      {"comment image with an empty md5 clears it", [&] { merge(-1, -1, "", "http://d", "", -1); },
       [](const auto& d) { return d.CoverComment == "http://d" && d.CoverCommentMD5.empty(); }},
      {"negative music keeps", [&] { merge(-1, -1, "", "", "", -5); }, [](const auto& d) { return d.HQMusic == 0; }},
      {"a new title replaces", [&] { merge(-1, -1, "New", "", "", 1); },
       [](const auto& d) { return d.Title == "New" && d.HQMusic == 1; }},
  };
  // The record is looked up again after each merge, so no pointer from before a merge is relied
  // on.
  for (const auto& c : cases) {
    c.merge();
    EXPECT_TRUE(c.holds(*books->GetBookDataById(2))) << c.name;
  }
}

TEST_F(Catalog, BookDetailsCallbacksWaitCombineAndSurviveAFailure) {
  // Requests are counted from here, since starting the reader may already have made some.
  const int before = harness.RequestsTo("v1/book/get_book_info");
  int first = 0, second = 0, third = 0;
  // Only the next request fails. The callback of that call has to stay waiting and be served by a
  // later successful answer.
  harness.Control("faults", {{"path", "/v1/book/get_book_info"}, {"kind", "result"}, {"times", 1}, {"result", 12}});
  books->GetSingleBookData(5, [&](const Quorvel::BookData&) { ++first; });
  harness.RunFrames(60);
  EXPECT_EQ(first, 0);  // the failed answer calls nobody back
  books->GetSingleBookData(5);  // without a callback while one waits: nothing is sent
  harness.RunFrames(30);
  EXPECT_EQ(harness.RequestsTo("v1/book/get_book_info"), before + 1);
  books->GetSingleBookData(5, [&](const Quorvel::BookData& d) {
    ++second;
    EXPECT_FALSE(d.CoverChapterDetails.empty());
  });
  // Unlike the call without a callback, each of these two sends its own request. With the failed
  // one that makes the three counted below, while each callback still runs once.
  books->GetSingleBookData(5, [&](const Quorvel::BookData&) { ++third; });
  ASSERT_TRUE(harness.RunUntil([&] { return first + second + third == 3; }));
  // The sum can reach 3 before every answer is in. These frames give a late answer the chance to
  // call somebody a second time, which the exact counts would show.
  harness.RunFrames(60);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(third, 1);
  EXPECT_EQ(harness.RequestsTo("v1/book/get_book_info"), before + 3);
  // Without a callback and nobody waiting, a book the catalogue lacks is not asked for.
  EXPECT_EQ(books->GetBookDataById(424242), nullptr);
  // Looking up an unknown id gives null and must not send a request; the frames leave time for one
  // to appear in the count.
  harness.RunFrames(30);
  EXPECT_EQ(harness.RequestsTo("v1/book/get_book_info"), before + 3);
}

TEST_F(Catalog, PackageDecisionsOfEveryCase) {
  const auto first = Material(1, 1001);
  const auto second = Material(1, 1002);
  const auto third = Material(1, 1003);
  // The small and increment decisions below depend on a part package; without one the answer is
  // big, as the case with the cleared part shows.
  ASSERT_FALSE(first.book_chapter_mat_part().empty());

  // A first chapter: its small package before the 49th chat while the big one is not down.
  EXPECT_EQ(Decide(first, 1, 1001, 10001), std::make_pair(true, Size::small));
  // Chat ids here are 10000 plus the position, so 10001 is the first chat and 10049 the 49th,
  // where the big package takes over.
  EXPECT_EQ(Decide(first, 1, 1001, 10049), std::make_pair(true, Size::big));
  // The full package counts as downloaded when the key holds the MD5 the server now gives, so even
  // the first chat gets big.
  WriteKeys(1, {{"1_1001_mat_big_download", first.book_chapter_mat_all_md5()}});
  EXPECT_EQ(Decide(first, 1, 1001, 10001), std::make_pair(true, Size::big));

  // A later chapter: big without a prepared previous chapter, and no server call for it.
  const int calls = harness.RequestsTo("v1/material/chapter");
  // The key file now holds only a key of chapter 1001, so nothing says that chapter 1002 was
  // prepared.
  EXPECT_EQ(Decide(third, 1, 1003, 10001), std::make_pair(true, Size::big));
  EXPECT_EQ(harness.RequestsTo("v1/material/chapter"), calls);
  // An increment builds on the previous chapter, so its recorded MD5 must equal the server's
  // current one. Checking that costs the one extra request counted below.
  WriteKeys(1, {{"1_1002_mat_big_preparesuccess", second.book_chapter_mat_all_md5()}});
  EXPECT_EQ(Decide(third, 1, 1003, 10001), std::make_pair(true, Size::increment));
  EXPECT_EQ(harness.RequestsTo("v1/material/chapter"), calls + 1);
  WriteKeys(1, {{"1_1002_mat_big_preparesuccess", "an older package"}});
  EXPECT_EQ(Decide(third, 1, 1003, 10001), std::make_pair(true, Size::big));
  // A failed answer for the previous chapter leaves the decision open.
  WriteKeys(1, {{"1_1002_mat_big_preparesuccess", second.book_chapter_mat_all_md5()}});
  // The key is valid again, as in the increment case, so only the failed answer can change the
  // outcome. The size is not checked because it means nothing without a decision.
  harness.Control("faults", {{"path", "/v1/material/chapter"}, {"kind", "result"}, {"times", 1}, {"result", 32}});
  EXPECT_EQ(Decide(third, 1, 1003, 10001).first, false);
  // Without a part package: big, whatever else holds.
  auto whole = first;
  // The key file no longer marks chapter 1001 as downloaded, so with its part package this chat
  // would get small, as in the first check. Big therefore comes from the missing part alone.
  whole.clear_book_chapter_mat_part();
  EXPECT_EQ(Decide(whole, 1, 1001, 10001), std::make_pair(true, Size::big));

  // Queuing: an increment takes the part package under the full package's MD5, as mat_big.
  Quorvel::DownloadResourcesComponent* queue = Quorvel::GameEntry::DownloadResources();
  ASSERT_NE(queue, nullptr);
  const int queued = books->AddDownloadData(Size::increment, third, 1, 1003, {});
  ASSERT_GT(queued, 0);
  EXPECT_EQ(queue->FindDownloadById(1, 1003), queued);
  const Quorvel::DownloadItemAgent* agent = queue->FindAgent(queued);
  ASSERT_NE(agent, nullptr);
  const auto& items = agent->Info().DownloadItems;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].MMatType, Quorvel::MatType::text);
  EXPECT_EQ(items[0].Url, third.book_mat_talk());
  EXPECT_EQ(items[1].MMatType, Quorvel::MatType::mat_big);
  EXPECT_EQ(items[1].Url, third.book_chapter_mat_part());
  // The item carries two MD5s: the full package's, which is the value the chapter keys above are
  // compared with, and the part's own, which the downloaded file has to match.
  EXPECT_EQ(items[1].Md5, third.book_chapter_mat_all_md5());
  EXPECT_EQ(items[1].ExpectedFileMd5(), third.book_chapter_mat_part_md5());
  EXPECT_EQ(items[1].Size, third.book_chapter_mat_part_size());
  auto empty = third;
  // A full package of size 0 cannot be queued: the call gives -1 and leaves no entry. Chapter 1004
  // was not queued before, so the lookup below is not answered by an older download.
  empty.set_book_chapter_mat_all_size(0);
  EXPECT_EQ(books->AddDownloadData(Size::big, empty, 1, 1004, {}), -1);
  EXPECT_EQ(queue->FindDownloadById(1, 1004), -1);
  // Ends the download of chapter 1003 before the prefetch below uses the same queue.
  queue->StopAllDownload();

  // The prefetch of a chapter from the home shelf records it in the ledger and queues it.
  books->GetChapterData(1, 1002, 10001);
  ASSERT_TRUE(harness.RunUntil([&] { return queue->FindDownloadById(1, 1002) > 0; }));
  EXPECT_TRUE(Quorvel::StorySizeManager::Instance().ContainsChapter(1, 1002));
}

TEST_F(Catalog, TheFullPackageMarkerOfTheOpenBook) {
  // No book is opened in this test, and the marker is then looked for in the folder of book -1.
  const auto marker = std::filesystem::path(Quorvel::ChatUtility::GetBooksPersistentPath()) / "-1" / "packagesize";
  EXPECT_FALSE(books->CheckFullResourceDownloadSuccess());
  std::filesystem::create_directories(marker.parent_path());
  // Only the text "full" counts; an empty marker or another word is the same as no marker.
  for (const auto& [text, full] : std::vector<std::pair<std::string, bool>>{{"", false}, {"small", false}, {"full", true}}) {
    std::ofstream(marker, std::ios::trunc) << text;
    EXPECT_EQ(books->CheckFullResourceDownloadSuccess(), full) << text;
  }
}

TEST_F(Catalog, ABookPointLeadsToAPrefetchOnlyWhileThereIsMoreToRead) {
  struct Case {
    bool bookDone, chapterDone;
    int status;
    bool prefetch;
  };
  // Both rows without a prefetch have the chapter finished: book finished with status 1, and book
  // unfinished with status 0. Swapping the status in either one gives true, and so does an
  // unfinished chapter.
  for (const auto& c : std::vector<Case>{{true, true, 1, false}, {false, true, 0, false}, {false, false, 0, true},
                                         {true, true, 0, true}, {false, true, 1, true}}) {
    Proto::SCBookPoint point;
    point.mutable_common()->set_result(Proto::OK);
    point.set_read_book_finish(c.bookDone);
    point.set_read_chapter_finish(c.chapterDone);
    point.set_update_status(c.status);
    EXPECT_EQ(BookDataComponent::ShouldPrefetchFromPoint(true, &point), c.prefetch);
  }
  Proto::SCBookPoint refused;
  // Only the result is set. Unset fields read as false and 0, which is the third row above and
  // would give true, so the refusal alone decides.
  refused.mutable_common()->set_result(Proto::PARAM_ERROR);
  EXPECT_FALSE(BookDataComponent::ShouldPrefetchFromPoint(true, &refused));
  // A failed request has no message, so the null pointer must not be read.
  EXPECT_FALSE(BookDataComponent::ShouldPrefetchFromPoint(false, nullptr));
}

}  // namespace
}  // namespace story_test
