// Books and reading against the local server: records, see-all pages and categories from the
// sample library, chapter material naming the built packages, the packages over HTTP with HEAD
// and ranges, and each player's uploaded progress, choices and role names.
#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "ServerTestSupport.h"
#include "achievement.pb.h"
#include "activity.pb.h"
#include "book.pb.h"
#include "helpers/MD5Util.h"
#include "invite.pb.h"
#include "loading_profile.pb.h"
#include "reading_report.pb.h"
#include "sign.pb.h"
#include "server/OfferStore.h"
#include "server/StoryStore.h"
#include "structure.pb.h"

namespace servertest {
namespace {

// The build passes this directory in as a macro. The fixture hands the same path to the server and
// reads the manifest from it, so the expected names, sizes and digests describe the very files
// being served.
std::filesystem::path packagesDir() { return QUORVEL_STORY_PACKAGES_DIR; }

// Adds the sample library, the built packages and a logged-in guest to the base fixture. The tests
// below share only these, since GoogleTest builds a new fixture object for each test.
class StoryServerTest : public ServerTest {
 protected:
  std::string libraryPath() const override { return sampleLibrary().string(); }
  std::string packagesPath() const override { return packagesDir().string(); }

  // Reads the manifest from disk at each call. If the file is missing or malformed, parse throws,
  // so a test stops there and does not compare against empty expectations.
  static nlohmann::json manifest() {
    std::ifstream in(packagesDir() / "packages.json");
    return nlohmann::json::parse(in);
  }

  // The base set-up runs before the guest login. The login's auth id is then the token with which
  // the tests act as a player; they pass an empty token where they want no player.
  void SetUp() override {
    ServerTest::SetUp();
    m_token = guestLogin().auth_id();
  }

  // Asks for one chapter's material as the guest. When no answer comes or it lacks its common
  // part, result becomes -1 and not a server code. With no answer the returned message is a
  // default one whose fields read as empty or zero, so check result before trusting a field.
  proto::SCMaterialChapter material(int book, int chapter, int* result = nullptr) {
    proto::CSMaterialChapter request;
    request.set_book_id(book);
    request.set_chapter_id(chapter);
    const auto answer = call<proto::SCMaterialChapter>("v1/material/chapter", request, m_token);
    if (result != nullptr) *result = answer && answer->has_common() ? static_cast<int>(answer->common().result()) : -1;
    return answer.value_or(proto::SCMaterialChapter());
  }

  // The player's request asked in a language; the answer, expected to succeed, or an empty one.
  template <class Response, class Request>
  Response askIn(proto::DestI18n language, const char* path, Request request) {
    *request.mutable_common() = envelope(m_token);
    // This must follow the envelope assignment, which replaces the whole common part and would
    // wipe a language set earlier. The request is a by-value copy, so the caller's message keeps
    // its own common part.
    request.mutable_common()->set_i18n(language);
    // A failed check here does not stop the test: a refused answer is still returned as it came,
    // and a missing one becomes a default message, so later checks in the caller may fail as well.
    const auto answer = callAsIs<Response>(path, request);
    EXPECT_TRUE(answer && Quorvel::resultOk(*answer)) << path;
    return answer.value_or(Response());
  }

  // Auth id of the guest created in SetUp, valid for the current test only.
  std::string m_token;
};

TEST_F(StoryServerTest, ChapterMaterialNamesTheBuiltPackagesAndServesThem) {
  int result = -1;
  const auto answer = material(1, 1002, &result);
  ASSERT_EQ(result, proto::OK);
  // Plain auto copies the subtree. The manifest is a temporary that dies at the end of this
  // statement, so a reference into it would dangle. The keys are the book and chapter ids written
  // as text.
  const auto entry = manifest()["books"]["1"];
  // The answer must carry absolute URLs that include the port of this running server, so the port
  // is put in at run time.
  const std::string base = "http://127.0.0.1:" + std::to_string(m_port) + "/packages/";
  // The text package is looked up under the book itself, while the "all" and "part" packages are
  // looked up under the chapter.
  EXPECT_EQ(answer.book_mat_talk(), base + entry["text"]["file"].get<std::string>());
  EXPECT_EQ(answer.book_chapter_mat_all(), base + entry["chapters"]["1002"]["all"]["file"].get<std::string>());
  EXPECT_EQ(answer.book_chapter_mat_all_md5(), entry["chapters"]["1002"]["all"]["md5"].get<std::string>());
  EXPECT_EQ(answer.book_chapter_mat_part_size(), entry["chapters"]["1002"]["part"]["size"].get<int>());
  EXPECT_EQ(answer.book_version(), "3");
  EXPECT_EQ(answer.book_name(), "The Lighthouse Letters");
  EXPECT_EQ(answer.hero_id(), 11001);

  // The package itself, whole, by HEAD and by a byte range.
  const std::string path = answer.book_chapter_mat_all().substr(answer.book_chapter_mat_all().find("/packages/"));
  // The client is given a path, so the host part of the URL was cut off at "/packages/". Had the
  // URL lacked that piece, find would give npos and substr would throw.
  const auto whole = m_client->Get(path.c_str());
  ASSERT_TRUE(whole);
  ASSERT_EQ(whole->status, 200);
  EXPECT_EQ(static_cast<int>(whole->body.size()), answer.book_chapter_mat_all_size());
  // Digests the bytes actually received. Together with the manifest comparison above, this ties
  // three things to each other: the manifest's md5, the md5 in the answer and the content served.
  EXPECT_EQ(Quorvel::MD5Util::GetMD5(std::span<const std::uint8_t>(
                reinterpret_cast<const std::uint8_t*>(whole->body.data()), whole->body.size())),
            answer.book_chapter_mat_all_md5());
  const auto head = m_client->Head(path.c_str());
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  // HEAD has to announce the length of the full package although it sends no body, so the expected
  // number comes from the earlier GET.
  EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(whole->body.size()));
  EXPECT_TRUE(head->body.empty());
  // Both ends of a byte range are inclusive, so 100-199 is 100 bytes, the same as substr(100,
  // 100). The package must be at least 100 bytes long, or substr throws.
  const auto range = m_client->Get(path.c_str(), {{"Range", "bytes=100-199"}});
  ASSERT_TRUE(range);
  EXPECT_EQ(range->status, 206);
  EXPECT_EQ(range->body, whole->body.substr(100, 100));
}

TEST_F(StoryServerTest, MaterialRefusesUnknownChaptersAndNamesNoFileOutsideItsList) {
  int result = -1;
  // Two different refusals follow: a chapter the book does not have is a parameter error, while a
  // chapter whose book has no packages is a resource error.
  material(1, 1099, &result);
  EXPECT_EQ(result, proto::PARAM_ERROR);
  material(4, 4001, &result);  // a book of the library without story packages
  EXPECT_EQ(result, proto::RESOURCE_ERROR);
  // The manifest really lies in the packages directory, since the fixture reads it there, so its
  // 404 shows that being in the directory is not enough to be served. The encoded names spell
  // "../packages.json" and "..", and the last one is a zip name that is not on the list.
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
  // The figure is a share of 10000: one finished chapter of five is 1/5, which gives 2000. The
  // chapter being read, 1002, does not count as finished.
  EXPECT_EQ(stored->total_progress(), 2000);  // one chapter of five behind

  proto::CSSetBookSelect choice;
  choice.set_book_id(1);
  choice.set_chapter_id(1001);
  choice.set_talk_id(10017);
  choice.set_group_id(3);
  choice.set_select_id(6);
  const auto first = call<proto::SCSetBookSelect>("v1/user/set_book_select", choice, m_token);
  // Same book, chapter, talk and group with only the option changed from 6 to 7. The second upload
  // has to replace the first, and the digest has to move with it.
  choice.set_select_id(7);
  const auto second = call<proto::SCSetBookSelect>("v1/user/set_book_select", choice, m_token);
  ASSERT_TRUE(first && second && Quorvel::resultOk(*second));
  EXPECT_NE(first->book_select_md5(), second->book_select_md5());

  proto::CSSetBookRole roles;
  roles.set_book_id(1);
  roles.set_chapter_id(1001);
  // Spaces and an exclamation mark are outside the base64 alphabet, so the server has to refuse
  // this text before storing it. The next upload is well formed and accepted.
  roles.set_roles_data("not base64!");
  EXPECT_EQ(resultOf<proto::SCSetBookRole>("v1/user/set_book_role", roles, m_token), proto::PARAM_ERROR);
  roles.set_roles_data("e30=");
  EXPECT_EQ(resultOf<proto::SCSetBookRole>("v1/user/set_book_role", roles, m_token), proto::OK);
  // Without a player, nothing is kept.
  EXPECT_EQ(resultOf<proto::SCSetBookProcess>("v1/user/set_book_progress", progress, ""), proto::USER_ERROR);
  // A chapter of another book is refused.
  progress.set_chapter_id(2001);
  EXPECT_EQ(resultOf<proto::SCSetBookProcess>("v1/user/set_book_progress", progress, m_token), proto::PARAM_ERROR);

  // Looks into the database directly, after the refused requests. Chapter 1002 still being there
  // shows that the refused report for chapter 2001 did not overwrite the accepted one.
  seed([&](server::Database& db) {
    const auto player = server::store::playerForToken(db, m_token);
    ASSERT_TRUE(player);
    const auto kept = server::store::progress(db, *player, 1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->chapterId, 1002);
    EXPECT_EQ(kept->talkId, 10007);
    const auto choices = server::storystore::choicesOf(db, *player, 1, 1001);
    // Two uploads for group 3 leave one row holding the later option, 7, which shows replacement
    // and not appending.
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
  // The tags travel as one string joined by commas without spaces, so both their order and the
  // separator matter here.
  EXPECT_EQ(info->book().simple().book_tag(), "Sci-Fi,Thriller");
  EXPECT_FALSE(info->book().simple().cover_md5().empty());
  one.set_book_id(999);
  EXPECT_EQ(resultOf<proto::SCBookInfo>("v1/book/get_book_info", one, m_token), proto::PARAM_ERROR);

  proto::CSBookMore more;
  more.set_rec_pos(proto::WEEKLY);
  more.set_page_id(1);
  // Page numbers start at 1, and 50 is meant to hold the whole weekly shelf on one page. The
  // ASSERT_LE below guards that assumption should the sample library grow.
  more.set_page_size(50);
  const auto page = call<proto::SCBookMore>("v1/structure/book_more", more, m_token);
  ASSERT_TRUE(page && Quorvel::resultOk(*page));
  // The test loads the same library file itself and takes the expected counts from it, so adding
  // books does not by itself call for new numbers here.
  const server::Library library = server::Library::load(sampleLibrary());
  std::size_t weekly = 0;
  for (const auto& shelf : library.shelves())
    if (shelf.place == server::ShelfPlace::Weekly) weekly = shelf.books.size();
  ASSERT_GT(weekly, 0u);
  ASSERT_LE(weekly, 50u);
  ASSERT_EQ(page->books_size(), static_cast<int>(weekly));
  // Relies on book 2 standing first on the weekly shelf of the sample library; reordering that
  // shelf breaks this check.
  EXPECT_EQ(page->books(0).book_id(), 2);
  EXPECT_FALSE(page->is_next());
  more.set_page_id(2);
  // At 15 to a page, page 2 would start with the 16th book. The empty answer therefore needs a
  // weekly shelf of no more than 15 books, a tighter limit than the 50 above. A page past the end
  // is answered with no books.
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
  // The category's books are a text that begins with a book id, not a repeated field. The matcher
  // looks only at the first character, so "10" would pass as well as "1".
  EXPECT_THAT(categories->categories(0).books(), ::testing::StartsWith("1"));
}

// The library's own texts (shelf titles, categories, tags) come in the language the envelope
// names where the library has them, and as written otherwise; book titles stay as written.
TEST_F(StoryServerTest, ShelvesCategoriesAndTagsComeInTheLanguageTheReaderAsksIn) {
  struct Case {
    proto::DestI18n language;
    std::string weekly, category, tags;
  };
  // French stands for a language the library has no texts in, so its row repeats the English one.
  // The escapes are the UTF-8 bytes of an accented o.
  for (const Case& c : {Case{proto::EN, "Recommended for you", "Mystery", "Sci-Fi,Thriller"},
                        Case{proto::ES, "Recomendado para ti", "Misterio", "Ciencia ficci\xC3\xB3n,Suspense"},
                        Case{proto::FR, "Recommended for you", "Mystery", "Sci-Fi,Thriller"}}) {
    SCOPED_TRACE(proto::DestI18n_Name(c.language));
    const auto home = askIn<proto::SCBookStore>(c.language, "v1/structure/bookstore", proto::CSCommonRequest());
    // Stays empty if the home page has no weekly module, and the comparison below then fails.
    std::string weekly;
    for (const auto& module : home.modular())
      if (module.rec_pos() == proto::WEEKLY) weekly = module.title();
    EXPECT_EQ(weekly, c.weekly);
    const auto categories =
        askIn<proto::SCBookCategories>(c.language, "v1/categories/info", proto::CSCommonRequest());
    ASSERT_GE(categories.categories_size(), 1);
    EXPECT_EQ(categories.categories(0).name(), c.category);
    proto::CSBookAndSimpleInfo one;
    one.set_book_id(3);
    const auto info = askIn<proto::SCBookInfo>(c.language, "v1/book/get_book_info", one);
    EXPECT_EQ(info.book().simple().book_tag(), c.tags);
    EXPECT_EQ(info.book().simple().title(), "Static Hearts");
    // Book records repeat the category name, so it has to be translated there just as in the
    // category list.
    for (const auto& record : home.mat_list()) {
      if (record.book_id() == 1) {
        EXPECT_EQ(record.category(), c.category);
      }
    }
  }
}

// The texts the server itself sends for the reader to show as they come (invitation rewards,
// achievement names, the treasure box's best prize) follow the reader's language too.
TEST_F(StoryServerTest, InvitationAchievementAndBoxTextsComeInTheLanguageTheReaderAsksIn) {
  // One row per language. The months and beforeYear are the parts from which the expected check-in
  // title is put together, because the title depends on the current date and cannot be a fixed
  // text.
  struct Case {
    proto::DestI18n language;
    std::string invite, achievement, boxPrize;
    std::vector<std::string> months;  // the month check-in's title: "<month> <year>" in these names
    std::string beforeYear;
  };
  // Both lists must keep calendar order, because the test compares positions across languages:
  // "March" and "marzo" are both index 2.
  const std::vector<std::string> english = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};
  const std::vector<std::string> spanish = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                                            "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
  // Starts one past the last valid index, 12, meaning no month has been seen yet. The first
  // language sets it and the later ones are compared with it.
  std::size_t month = english.size();  // the same month in every language
  // The Spanish achievement name is split into two literals because a hex escape takes in every
  // hex digit after it. Without the split, the "c" of "crata" would become part of the escape.
  for (const Case& c : {Case{proto::EN, "1 friend", "Technocrat", "100 diamonds", english, " "},
                        Case{proto::ES, "1 amigo", "Tecn\xC3\xB3" "crata", "100 diamantes", spanish, " de "},
                        Case{proto::FR, "1 friend", "Technocrat", "100 diamonds", english, " "}}) {
    SCOPED_TRACE(proto::DestI18n_Name(c.language));
    const auto invite = askIn<proto::SCGetInviteActivityInfoResponse>(c.language, "v1/invite/get_activity_info",
                                                                      proto::CSGetInviteActivityInfoRequest());
    ASSERT_GE(invite.invite().count_tasks_size(), 1);
    EXPECT_EQ(invite.invite().count_tasks(0).task_name(), c.invite);
    const auto groups =
        askIn<proto::SCGetAllAchievements>(c.language, "v1/achieve/get_all_groups", proto::CSGetAllAchievements());
    ASSERT_GE(groups.achievement_groups_size(), 1);
    EXPECT_EQ(groups.achievement_groups(0).achieve_name(), c.achievement);
    const auto activities =
        askIn<proto::SCGetActivityInfoResponse>(c.language, "v1/map/activity", proto::CSGetActivityInfoRequest());
    // The prize sits in a JSON text inside the activity. A missing max_rewards key gives an empty
    // string, and so does a missing box, so either one fails the comparison below.
    std::string prize;
    for (const auto& info : activities.activity_list())
      if (info.activity_id() == server::offerstore::kFreeBox)
        prize = nlohmann::json::parse(info.extra_condition()).value("max_rewards", std::string());
    EXPECT_EQ(prize, c.boxPrize);
    const auto signMonth = askIn<proto::SCUserSignMonth>(c.language, "v1/sign/month_data", proto::CSCommonRequest());
    const std::string& title = signMonth.data().month();
    // A title matches when it is the month name, the joining text and exactly four more
    // characters. "marzo de 2030" is 5 + 4 + 4 = 13 long. The year's own digits are not checked,
    // so the test does not depend on the year it runs in.
    const auto named = std::find_if(c.months.begin(), c.months.end(), [&](const std::string& name) {
      return title.starts_with(name + c.beforeYear) && title.size() == name.size() + c.beforeYear.size() + 4;
    });
    ASSERT_NE(named, c.months.end()) << title;
    const auto index = static_cast<std::size_t>(named - c.months.begin());
    if (month == english.size()) month = index;
    EXPECT_EQ(index, month) << title;
  }
}

TEST_F(StoryServerTest, ChoicesBoughtChoicesRolesAndProgressAnswerWhatWasStored) {
  // A new player: nothing recorded, the names' fingerprint empty, a paid chapter refused.
  int result = -1;
  proto::SCMaterialChapter first = material(1, 1001, &result);
  ASSERT_EQ(result, proto::OK);
  EXPECT_EQ(first.user_role_data_md5(), "");
  EXPECT_FALSE(first.cover_loading().empty());
  EXPECT_FALSE(first.cover_loading_md5().empty());
  EXPECT_FALSE(first.cover_reset().empty());
  // Chapter 1004 is asked for again further down, once ownership has been recorded, and must then
  // be granted.
  material(1, 1004, &result);
  EXPECT_EQ(result, proto::NEED_BUY_ERROR);

  proto::CSGetBookChapterSelectIndex index;
  index.set_book_id(1);
  auto answer = call<proto::SCGetBookChapterSelectIndex>("v1/user/get_book_select_index", index, m_token);
  ASSERT_TRUE(answer && Quorvel::resultOk(*answer));
  EXPECT_EQ(answer->user_chapter_select_size(), 0);

  // Two choices in chapter 1001, one in 1002 (options as the chapters offer them).
  const auto choose = [&](int chapter, int group, int select, const char* goodsType, int goodsId) {
    proto::CSSetBookSelect choice;
    choice.set_book_id(1);
    choice.set_chapter_id(chapter);
    choice.set_talk_id(10002);
    choice.set_group_id(group);
    choice.set_select_id(select);
    choice.set_goods_type(goodsType);
    choice.set_goods_id(goodsId);
    ASSERT_EQ(resultOf<proto::SCSetBookSelect>("v1/user/set_book_select", choice, m_token), proto::OK);
  };
  // Group 2 is stored before group 1 on purpose for the checks below: the chapter's answer must
  // list group 1 first, so the order cannot simply be that of arrival.
  choose(1001, 2, 4, "fashion", 2102);
  choose(1001, 1, 2, "", 0);
  choose(1002, 4, 8, "", 0);
  answer = call<proto::SCGetBookChapterSelectIndex>("v1/user/get_book_select_index", index, m_token);
  ASSERT_TRUE(answer && Quorvel::resultOk(*answer));
  // Three choices give two entries, because the index holds one per chapter, here with 1001 before
  // 1002.
  ASSERT_EQ(answer->user_chapter_select_size(), 2);
  EXPECT_EQ(answer->user_chapter_select(0).chapter_id(), 1001);
  EXPECT_EQ(answer->user_chapter_select(1).chapter_id(), 1002);
  // Kept as a copy, since answer is overwritten later and this old tag is then compared with the
  // new one. An MD5 written in hex has 32 characters.
  const std::string tag = answer->user_chapter_select(0).chapter_select_md5();
  EXPECT_EQ(tag.size(), 32U);

  proto::CSBookChapterSelect chapter;
  chapter.set_book_id(1);
  // The chapter is named by the end of the path, while the request carries only the book id.
  const auto choices = call<proto::SCBookChapterSelect>("v1/user/get_book_chapter_select/1001", chapter, m_token);
  ASSERT_TRUE(choices && Quorvel::resultOk(*choices));
  EXPECT_EQ(choices->chapter_id(), 1001);
  ASSERT_EQ(choices->chapter_data_size(), 2);
  EXPECT_EQ(choices->chapter_data(0).group_id(), 1);
  EXPECT_EQ(choices->chapter_data(1).select_id(), 4);
  EXPECT_EQ(choices->chapter_data(1).goods_type(), "fashion");
  EXPECT_EQ(choices->chapter_data(1).goods_id(), 2102);
  // A changed choice changes the chapter's tag; a chapter id of another book or no number is refused.
  choose(1001, 2, 5, "reset", 11001);
  answer = call<proto::SCGetBookChapterSelectIndex>("v1/user/get_book_select_index", index, m_token);
  // Still two chapters: the new option for group 2 replaced the old one and did not add an entry.
  ASSERT_TRUE(answer && answer->user_chapter_select_size() == 2);
  EXPECT_NE(answer->user_chapter_select(0).chapter_select_md5(), tag);
  EXPECT_EQ(resultOf<proto::SCBookChapterSelect>("v1/user/get_book_chapter_select/2001", chapter, m_token),
            proto::PARAM_ERROR);
  // A path whose end is not a chapter number is no route at all.
  for (const char* path : {"v1/user/get_book_chapter_select/1x", "v1/user/get_book_chapter_select/-1001"}) {
    EXPECT_NE(resultOf<proto::SCBookChapterSelect>(path, chapter, m_token), proto::OK) << path;
  }

  // Bought choices: none, then what the store recorded.
  proto::CSGetBookPurchase purchase;
  purchase.set_book_id(1);
  auto bought = call<proto::SCGetBookPurchase>("v1/user/get_book_purchase", purchase, m_token);
  ASSERT_TRUE(bought && Quorvel::resultOk(*bought));
  EXPECT_EQ(bought->purchase_info_size(), 0);
  // Writes straight to the store in place of a purchase made over HTTP. The bought choice and the
  // owned chapter are separate records, so the purchase list below holds one entry, and chapter
  // 1004 shows up only as material that is now granted.
  seed([&](server::Database& db) {
    const auto player = server::store::playerForToken(db, m_token);
    ASSERT_TRUE(player);
    server::storystore::recordPurchase(db, *player, 1, {1002, 2, 5}, 0, 0);
    server::storystore::recordOwnedChapter(db, *player, 1, 1004);
  });
  bought = call<proto::SCGetBookPurchase>("v1/user/get_book_purchase", purchase, m_token);
  ASSERT_TRUE(bought && bought->purchase_info_size() == 1);
  EXPECT_EQ(bought->purchase_info(0).chapter_id(), 1002);
  EXPECT_EQ(bought->purchase_info(0).select_id(), 5);
  material(1, 1004, &result);
  EXPECT_EQ(result, proto::OK) << "an owned paid chapter has its material";

  // Role names: empty until uploaded, then the upload's text and its fingerprint in the material.
  proto::CSGetChapterRoles roles;
  roles.set_book_id(1);
  roles.set_chapter_id(1002);
  auto names = call<proto::SCGetChapterRoles>("v1/user/get_chapter_roles", roles, m_token);
  ASSERT_TRUE(names && Quorvel::resultOk(*names));
  // Having no names yet is a successful answer with an empty text, not an error.
  EXPECT_EQ(names->user_roles(), "");
  proto::CSSetBookRole upload;
  upload.set_book_id(1);
  upload.set_chapter_id(1002);
  upload.set_roles_data("e30=");
  const auto uploaded = call<proto::SCSetBookRole>("v1/user/set_book_role", upload, m_token);
  ASSERT_TRUE(uploaded && Quorvel::resultOk(*uploaded));
  names = call<proto::SCGetChapterRoles>("v1/user/get_chapter_roles", roles, m_token);
  ASSERT_TRUE(names && Quorvel::resultOk(*names));
  EXPECT_EQ(names->user_roles(), "e30=");
  // The digest returned by the upload and the one in the chapter material must be equal, so that a
  // client can compare the two. Before any upload the material's digest was empty.
  EXPECT_EQ(material(1, 1002, &result).user_role_data_md5(), uploaded->book_role_md5());
  proto::CSBookRoles bookRoles;
  bookRoles.set_book_id(1);
  const auto all = call<proto::SCBookRoles>("v1/user/get_book_roles", bookRoles, m_token);
  ASSERT_TRUE(all && all->user_roles_size() == 1);
  EXPECT_EQ(all->user_roles(0).roles_json_data(), "e30=");

  // Progress: what the reading reported.
  proto::CSSetBookProcess progress;
  progress.set_book_id(1);
  progress.set_chapter_id(1002);
  progress.set_talk_id(10007);
  ASSERT_EQ(resultOf<proto::SCSetBookProcess>("v1/user/set_book_progress", progress, m_token), proto::OK);
  proto::CSGetBookProgress query;
  query.set_book_id(1);
  // The position is written through a user path and read back through a structure path, so this
  // checks that both work on the same record.
  const auto position = call<proto::SCGetBookProgress>("v1/structure/get_book_progress", query, m_token);
  ASSERT_TRUE(position && Quorvel::resultOk(*position));
  EXPECT_EQ(position->chapter_id(), 1002);
  EXPECT_EQ(position->talk_id(), 10007);

  // Without a player the player's records are not answered.
  EXPECT_EQ(resultOf<proto::SCGetBookChapterSelectIndex>("v1/user/get_book_select_index", index, ""), proto::USER_ERROR);
  EXPECT_EQ(resultOf<proto::SCGetChapterRoles>("v1/user/get_chapter_roles", roles, ""), proto::USER_ERROR);
}

}  // namespace
}  // namespace servertest
