// Books and reading against the local server: records, see-all pages and categories from the
// sample library, chapter material naming the built packages, the packages over HTTP with HEAD
// and ranges, and each player's uploaded progress, choices and role names.
#include <gmock/gmock.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ServerTestSupport.h"
#include "book.pb.h"
#include "helpers/MD5Util.h"
#include "loading_profile.pb.h"
#include "reading_report.pb.h"
#include "server/StoryStore.h"
#include "structure.pb.h"

namespace servertest {
namespace {

std::filesystem::path packagesDir() { return QUORVEL_STORY_PACKAGES_DIR; }

class StoryServerTest : public ServerTest {
 protected:
  std::string libraryPath() const override { return sampleLibrary().string(); }
  std::string packagesPath() const override { return packagesDir().string(); }

  static nlohmann::json manifest() {
    std::ifstream in(packagesDir() / "packages.json");
    return nlohmann::json::parse(in);
  }

  void SetUp() override {
    ServerTest::SetUp();
    m_token = guestLogin().auth_id();
  }

  proto::SCMaterialChapter material(int book, int chapter, int* result = nullptr) {
    proto::CSMaterialChapter request;
    request.set_book_id(book);
    request.set_chapter_id(chapter);
    const auto answer = call<proto::SCMaterialChapter>("v1/material/chapter", request, m_token);
    if (result != nullptr) *result = answer && answer->has_common() ? static_cast<int>(answer->common().result()) : -1;
    return answer.value_or(proto::SCMaterialChapter());
  }

  std::string m_token;
};

TEST_F(StoryServerTest, ChapterMaterialNamesTheBuiltPackagesAndServesThem) {
  int result = -1;
  const auto answer = material(1, 1002, &result);
  ASSERT_EQ(result, proto::OK);
  const auto entry = manifest()["books"]["1"];
  const std::string base = "http://127.0.0.1:" + std::to_string(m_port) + "/packages/";
  EXPECT_EQ(answer.book_mat_talk(), base + entry["text"]["file"].get<std::string>());
  EXPECT_EQ(answer.book_chapter_mat_all(), base + entry["chapters"]["1002"]["all"]["file"].get<std::string>());
  EXPECT_EQ(answer.book_chapter_mat_all_md5(), entry["chapters"]["1002"]["all"]["md5"].get<std::string>());
  EXPECT_EQ(answer.book_chapter_mat_part_size(), entry["chapters"]["1002"]["part"]["size"].get<int>());
  EXPECT_EQ(answer.book_version(), "3");
  EXPECT_EQ(answer.book_name(), "The Lighthouse Letters");
  EXPECT_EQ(answer.hero_id(), 11001);

  // The package itself, whole, by HEAD and by a byte range.
  const std::string path = answer.book_chapter_mat_all().substr(answer.book_chapter_mat_all().find("/packages/"));
  const auto whole = m_client->Get(path.c_str());
  ASSERT_TRUE(whole);
  ASSERT_EQ(whole->status, 200);
  EXPECT_EQ(static_cast<int>(whole->body.size()), answer.book_chapter_mat_all_size());
  EXPECT_EQ(Quorvel::MD5Util::GetMD5(std::span<const std::uint8_t>(
                reinterpret_cast<const std::uint8_t*>(whole->body.data()), whole->body.size())),
            answer.book_chapter_mat_all_md5());
  const auto head = m_client->Head(path.c_str());
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(whole->body.size()));
  EXPECT_TRUE(head->body.empty());
  const auto range = m_client->Get(path.c_str(), {{"Range", "bytes=100-199"}});
  ASSERT_TRUE(range);
  EXPECT_EQ(range->status, 206);
  EXPECT_EQ(range->body, whole->body.substr(100, 100));
}

TEST_F(StoryServerTest, MaterialRefusesUnknownChaptersAndNamesNoFileOutsideItsList) {
  int result = -1;
  material(1, 1099, &result);
  EXPECT_EQ(result, proto::PARAM_ERROR);
  material(4, 4001, &result);  // a book of the library without story packages
  EXPECT_EQ(result, proto::RESOURCE_ERROR);
  for (const char* name : {"/packages/packages.json", "/packages/..%2Fpackages.json", "/packages/%2e%2e",
                           "/packages/1001_all_0000.zip"}) {
    const auto answer = m_client->Get(name);
    ASSERT_TRUE(answer) << name;
    EXPECT_EQ(answer->status, 404) << name;
  }
}

TEST_F(StoryServerTest, ProgressChoicesAndNamesAreKeptPerPlayer) {
  proto::CSSetBookProcess progress;
  progress.set_book_id(1);
  progress.set_chapter_id(1002);
  progress.set_talk_id(10007);
  const auto stored = call<proto::SCSetBookProcess>("v1/user/set_book_progress", progress, m_token);
  ASSERT_TRUE(stored && Quorvel::resultOk(*stored));
  EXPECT_EQ(stored->total_progress(), 2000);  // one chapter of five behind

  proto::CSSetBookSelect choice;
  choice.set_book_id(1);
  choice.set_chapter_id(1001);
  choice.set_talk_id(10017);
  choice.set_group_id(3);
  choice.set_select_id(6);
  const auto first = call<proto::SCSetBookSelect>("v1/user/set_book_select", choice, m_token);
  choice.set_select_id(7);
  const auto second = call<proto::SCSetBookSelect>("v1/user/set_book_select", choice, m_token);
  ASSERT_TRUE(first && second && Quorvel::resultOk(*second));
  EXPECT_NE(first->book_select_md5(), second->book_select_md5());

  proto::CSSetBookRole roles;
  roles.set_book_id(1);
  roles.set_chapter_id(1001);
  roles.set_roles_data("not base64!");
  EXPECT_EQ(resultOf<proto::SCSetBookRole>("v1/user/set_book_role", roles, m_token), proto::PARAM_ERROR);
  roles.set_roles_data("e30=");
  EXPECT_EQ(resultOf<proto::SCSetBookRole>("v1/user/set_book_role", roles, m_token), proto::OK);
  // Without a player, nothing is kept.
  EXPECT_EQ(resultOf<proto::SCSetBookProcess>("v1/user/set_book_progress", progress, ""), proto::USER_ERROR);
  // A chapter of another book is refused.
  progress.set_chapter_id(2001);
  EXPECT_EQ(resultOf<proto::SCSetBookProcess>("v1/user/set_book_progress", progress, m_token), proto::PARAM_ERROR);

  seed([&](server::Database& db) {
    const auto player = server::store::playerForToken(db, m_token);
    ASSERT_TRUE(player);
    const auto kept = server::store::progress(db, *player, 1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->chapterId, 1002);
    EXPECT_EQ(kept->talkId, 10007);
    const auto choices = server::storystore::choicesOf(db, *player, 1, 1001);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].selectId, 7);
    EXPECT_EQ(server::storystore::rolesOf(db, *player, 1), "e30=");
  });
}

TEST_F(StoryServerTest, BookRecordsSeeAllPagesAndCategoriesComeFromTheLibrary) {
  proto::CSBookAndSimpleInfo one;
  one.set_book_id(3);
  const auto info = call<proto::SCBookInfo>("v1/book/get_book_info", one, m_token);
  ASSERT_TRUE(info && Quorvel::resultOk(*info));
  EXPECT_EQ(info->book().simple().title(), "Static Hearts");
  EXPECT_EQ(info->book().simple().book_tag(), "Sci-Fi,Thriller");
  EXPECT_FALSE(info->book().simple().cover_md5().empty());
  one.set_book_id(999);
  EXPECT_EQ(resultOf<proto::SCBookInfo>("v1/book/get_book_info", one, m_token), proto::PARAM_ERROR);

  proto::CSBookMore more;
  more.set_rec_pos(proto::WEEKLY);
  more.set_page_id(1);
  more.set_page_size(50);
  const auto page = call<proto::SCBookMore>("v1/structure/book_more", more, m_token);
  ASSERT_TRUE(page && Quorvel::resultOk(*page));
  const server::Library library = server::Library::load(sampleLibrary());
  std::size_t weekly = 0;
  for (const auto& shelf : library.shelves())
    if (shelf.place == server::ShelfPlace::Weekly) weekly = shelf.books.size();
  ASSERT_GT(weekly, 0u);
  ASSERT_LE(weekly, 50u);
  ASSERT_EQ(page->books_size(), static_cast<int>(weekly));
  EXPECT_EQ(page->books(0).book_id(), 2);
  EXPECT_FALSE(page->is_next());
  more.set_page_id(2);
  more.set_page_size(15);
  const auto after = call<proto::SCBookMore>("v1/structure/book_more", more, m_token);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->books_size(), 0);

  const auto all = call<proto::SCAllCategoryBook>("v1/category/all", proto::CSCommonRequest(), m_token);
  const auto categories = call<proto::SCBookCategories>("v1/categories/info", proto::CSCommonRequest(), m_token);
  ASSERT_TRUE(all && categories);
  EXPECT_EQ(all->books_size(), static_cast<int>(library.books().size()));
  ASSERT_GE(categories->categories_size(), 1);
  EXPECT_EQ(categories->categories(0).name(), "Mystery");
  EXPECT_THAT(categories->categories(0).books(), ::testing::StartsWith("1"));
}

}  // namespace
}  // namespace servertest
