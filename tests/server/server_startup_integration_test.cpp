// The paths the reader posts from launch to the home screen, against the sample library: each
// answers its type with result 0, the answers agree with one another and with what was stored,
// the pictures they name are PNGs this server serves, and the update check follows the clock and
// the release set through the test control.
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <map>

#include "ServerTestSupport.h"
#include "achievement.pb.h"
#include "activity.pb.h"
#include "app.pb.h"
#include "backend.pb.h"
#include "black_login.pb.h"
#include "book.pb.h"
#include "helpers/CryptoEncoding.h"
#include "productlist.pb.h"
#include "server/AchievementStore.h"
#include "server/Catalogue.h"
#include "server/Library.h"
#include "structure.pb.h"
#include "universal_task.pb.h"

namespace servertest {
namespace {

using Json = nlohmann::json;

// Walks through the calls that a reader makes from launch to the home screen and checks the
// answers against one another, against a second copy of the library and against the database. The
// fixture has helpers for the test control, for calls that must succeed, for fetching pictures and
// for recording task facts; the tests combine them. Control calls change the server's clock,
// release settings or faults for the calls that follow, so their place in a test matters. Refused
// input is sent with resultOf or call, because the ok helper reports a result other than 0 as a
// failure.
const std::string kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr std::int64_t kNoonMs = 1714564800000;  // 2024-05-01T12:00:00Z

// Switches the test control on, which the clock, release and fault settings need, and serves the
// sample library.
class StartupTest : public ServerTest {
 protected:
  bool testControl() const override { return true; }
  std::string libraryPath() const override { return sampleLibrary().string(); }

  void SetUp() override {
    ServerTest::SetUp();
    // A separate load of the folder the server uses. Expected values come from this copy and not
    // from the server's own objects.
    m_library = server::Library::load(sampleLibrary());
  }

  Json control(const std::string& path, const Json& body, int expectedStatus = 200) {
    // The path is the last part of the address, such as clock, release or faults. Refused settings
    // are sent through here too, with 400 as the expected status.
    const auto result = m_client->Post(("/__control/" + path).c_str(), body.dump(), "application/json");
    EXPECT_TRUE(result);
    if (!result) return Json();
    EXPECT_EQ(result->status, expectedStatus) << path << " " << body.dump() << ": " << result->body;
    // The last argument turns exceptions off: a body that is not JSON gives a discarded value and
    // does not throw, so a plain text error cannot end the test.
    return Json::parse(result->body, nullptr, false);
  }

  // Posts and expects result 0.
  template <class Response, class Request>
  Response ok(const std::string& path, Request request, const std::string& token) {
    // Failed expectations are recorded but do not stop the test; the caller then goes on with an
    // empty response or with the one that came back.
    const auto answer = call<Response>(path, std::move(request), token);
    EXPECT_TRUE(answer) << path;
    if (!answer) return Response();
    EXPECT_TRUE(answer->has_common()) << path;
    EXPECT_EQ(answer->common().result(), proto::OK) << path << ": " << answer->common().message();
    return *answer;
  }

  // Fetches an address the server gave; it must be on this server.
  httplib::Result fetch(const std::string& url) {
    const std::string base = "http://127.0.0.1:" + std::to_string(m_port) + "/";
    EXPECT_EQ(url.compare(0, base.size(), base), 0) << url;
    return m_client->Get(url.substr(base.size() - 1).c_str());
  }

  // Fetches a picture address and checks that a PNG with the given MD5 comes back.
  void expectPicture(const std::string& url, const std::string& md5) {
    SCOPED_TRACE(url);
    // An empty address has to stop here, because the substr call in fetch would throw on a string
    // shorter than its start position. An ASSERT leaves just this helper; the calling test goes
    // on.
    ASSERT_FALSE(url.empty());
    const auto result = fetch(url);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(result->body.compare(0, kPngSignature.size(), kPngSignature), 0);
    // The digest is taken from the bytes that arrived, so this ties the address in an answer to
    // the MD5 named beside it.
    EXPECT_EQ(server::md5Hex(result->body), md5);
  }

  // Writes to the database without passing through the server's paths, which lets a test store a
  // chapter the book does not have.
  void seedProgress(std::int64_t playerId, std::int64_t bookId, std::int64_t chapterId, std::int64_t talkId) {
    seed([&](server::Database& db) { server::store::setProgress(db, playerId, bookId, {chapterId, talkId}); });
  }

  // The user id must be that of the token's own player, since the server refuses a request that
  // names someone else. The whole answer is passed in so that both values come from one sign-in.
  proto::SCGetTaskInfo tasks(const proto::SCGetUserInfo& me) {
    proto::CSGetTaskInfo request;
    request.set_user_id(me.user_id());
    return ok<proto::SCGetTaskInfo>("v1/task/get_task_info", request, me.auth_id());
  }

  // The meaning of the amount depends on the kind: seconds for reading, a count for finished
  // chapters. A result other than 0 fails the test, so facts that should be refused are sent
  // without this helper.
  void recordTask(const std::string& token, int kind, int amount) {
    proto::CSRecordUserAchievement request;
    request.set_achieve_type(kind);
    request.set_achieve_num(amount);
    ok<proto::SCCommonResponse>("v1/achieve/record_achievement", request, token);
  }

  // Kept apart from m_server->library(), which is the copy that the server answers from.
  server::Library m_library;
};

// The claim status of each step of the first group of the first task of a type.
std::vector<int> stepStates(const proto::SCGetTaskInfo& info, int taskType, int groupIndex = 0) {
  // A status is 0 for a step not met, 1 for one that can be claimed and 2 for one already claimed.
  // The group index selects another group than the first. Tasks of another type or with too few
  // groups are passed over, and if none fits the result is empty, which fails a comparison with a
  // list of states.
  for (const auto& task : info.task_info()) {
    if (task.task_type() != taskType || task.groups_size() <= groupIndex) continue;
    std::vector<int> states;
    for (const auto& stage : task.groups(groupIndex).stage_list()) states.push_back(stage.claim_status());
    return states;
  }
  return {};
}

TEST_F(StartupTest, TheStartUpRunsThroughEveryPathWithResultZero) {
  // The update check and the boot image are asked for with an empty token, since they come before
  // there is a player.
  ok<proto::SCAppUpdateInfo>("v1/app/update_check", proto::CSCommonRequest(), "");
  ok<proto::SCBootImg>("v1/app/boot_image", proto::CSCommonRequest(), "");
  const auto me = guestLogin();
  const std::string token = me.auth_id();
  // A VIP player, so that the daily VIP claim is due.
  seed([&](server::Database& db) {
    // Has to be stored before the claim further down. The period must contain the server's current
    // time for the reward to be due.
    server::store::setVipPeriod(db, me.user_id(), std::int64_t{0}, std::int64_t{4102444800}, false);
  });

  const auto products = ok<proto::SCProductListResponse>("v1/app_pay/pay_product_list", proto::CSProductListRequest(), token);
  const auto packages = ok<proto::SCPackageListResponse>("v1/app_pay/pay_package_list", proto::CSPackageListRequest(), token);
  EXPECT_GT(products.list_size(), 0);
  EXPECT_GT(packages.list_size(), 0);
  ok<proto::SCBookStore>("v1/structure/bookstore", proto::CSCommonRequest(), token);
  ok<proto::SCBackendIndexResponse>("v1/backend/index", proto::CSCommonRequest(), token);
  ok<proto::SCGetActivityInfoResponse>("v1/map/activity", proto::CSGetActivityInfoRequest(), token);
  ok<proto::SCGetUserAllActivityStatusResponse>("v1/user/activity", proto::CSGetUserAllActivityStatusRequest(), token);
  ok<proto::SCBootSelect>("v1/app/boot_select", proto::CSCommonRequest(), token);
  proto::CSBookPoint point;
  point.set_book_id(m_library.books().front().id);
  ok<proto::SCBookPoint>("v1/book/get_book_point", point, token);
  ok<proto::SCGetUserActivityDiamondCardResponse>("v1/activity/diamond_card/info", proto::CSCommonRequest(), token);
  const auto vip = ok<proto::SCClaimVipRewards>("v1/user/claim_vip_rewards", proto::CSClaimVipRewards(), token);
  recordTask(token, server::catalogue::kTaskLogin, 1);
  tasks(me);
  proto::CSReport report;
  report.set_event("reading");
  // The reading amount travels as text in the message, and the stored total is compared with it at
  // the end of the test.
  report.set_msg("420");
  ok<proto::SCReport>("v1/achieve/report", report, token);
  // The privacy notice closed: the profile goes back with the flag set.
  proto::CSUpdateUserInfo profile;
  // The name and the avatar are sent back as they were, because the request carries the whole
  // profile along with the flag. The name is compared again below.
  profile.set_nick_name(me.nick_name());
  profile.set_avatar(me.avatar());
  profile.set_privacy_policy(true);
  ok<proto::SCCommonResponse>("v1/user/update_user_info", profile, token);

  const auto after = userInfo(token);
  EXPECT_EQ(after.user_id(), me.user_id());
  EXPECT_EQ(after.nick_name(), me.nick_name());
  EXPECT_TRUE(after.privacy_policy());
  EXPECT_FALSE(after.is_new_user());
  EXPECT_EQ(vip.rewardtype(), server::catalogue::kDiamond);
  // The sum comes out right just when the VIP claim is the one step in this run that pays
  // diamonds. Recording a login and reporting reading time must not add any.
  EXPECT_EQ(after.diamonds(), me.diamonds() + vip.rewardcount());
  seed([&](server::Database& db) {
    const auto reading = server::store::reportTotal(db, me.user_id(), "reading");
    EXPECT_EQ(reading.total, 420);
    EXPECT_EQ(reading.reports, 1);
  });
}

TEST_F(StartupTest, SignInAnswersAndTheUserInfoTellTheSamePlayer) {
  // A guest signs in with an outside account: the same player, with the account's name.
  const auto guest = guestLogin();
  proto::CSLogin login;
  login.set_f_uid("outside-uid-1");
  // The token is made for the same outside id as the one in the request.
  login.set_f_access_token(idTokenFor("outside-uid-1"));
  login.set_nick_name("Ann");
  login.set_login_type("google");
  const auto signedIn = ok<proto::SCLogin>("v1/user/login", login, guest.auth_id());
  EXPECT_EQ(signedIn.user_id(), guest.user_id());
  // The guest's token stays in use: signing in with an outside account attaches it to the player
  // of the token and opens no second player.
  EXPECT_EQ(signedIn.auth_id(), guest.auth_id());
  EXPECT_EQ(userInfo(guest.auth_id()).nick_name(), "Ann");

  // The password login opens an account once, then checks the password against its hash.
  const std::string password = "correct horse 42";
  proto::CSBlackLogin black;
  black.set_username("reader@example.org");
  black.set_password(password);
  // Sent without a token. An unknown name opens an account and a known one has its password
  // checked, so the same request works twice and must give the same player.
  const auto first = ok<proto::SCBlackLogin>("v1/black/login", black, "");
  ASSERT_FALSE(first.auth_id().empty());
  const auto again = ok<proto::SCBlackLogin>("v1/black/login", black, "");
  EXPECT_EQ(again.user_id(), first.user_id());
  EXPECT_EQ(userInfo(again.auth_id()).user_id(), first.user_id());
  // The token of the first login must still work after the second login.
  EXPECT_EQ(userInfo(first.auth_id()).user_id(), first.user_id());
  // One changed digit, no password at all, and the right letters in the wrong case.
  for (const char* wrong : {"correct horse 43", "", "CORRECT HORSE 42"}) {
    SCOPED_TRACE(wrong);
    proto::CSBlackLogin bad = black;
    bad.set_password(wrong);
    // The plain call is used because the answer should arrive with a result other than 0. It must
    // not carry a token either.
    const auto answer = call<proto::SCBlackLogin>("v1/black/login", bad, "");
    ASSERT_TRUE(answer && answer->has_common());
    EXPECT_NE(answer->common().result(), proto::OK);
    EXPECT_TRUE(answer->auth_id().empty());
  }

  // Neither the password nor a token is kept in clear.
  m_server.reset();
  std::string stored;
  for (const auto& entry : std::filesystem::directory_iterator(m_dir.path())) {
    std::ifstream in(entry.path(), std::ios::binary);
    // The bytes of the files are joined into one string, so the search does not depend on which
    // file holds the accounts.
    stored.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Without this check the two searches below would also succeed if nothing had been read.
  EXPECT_FALSE(stored.empty());
  EXPECT_EQ(stored.find(password), std::string::npos);
  EXPECT_EQ(stored.find(first.auth_id()), std::string::npos);
}

TEST_F(StartupTest, TheHomePageListsTheLibraryWithCoversThisServerServes) {
  const auto me = guestLogin();
  const auto home = ok<proto::SCBookStore>("v1/structure/bookstore", proto::CSCommonRequest(), me.auth_id());
  ASSERT_EQ(home.mat_list_size(), static_cast<int>(m_library.books().size()));
  for (const auto& record : home.mat_list()) {
    SCOPED_TRACE(record.book_id());
    // The lookup goes by id, so the order of the flat book list does not matter here. The modules
    // further down are compared by position.
    const auto* book = m_library.find(record.book_id());
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(record.title(), book->title);
    EXPECT_EQ(record.category(), book->category);
    EXPECT_EQ(record.tag(), book->tagText());
    EXPECT_EQ(record.chapter_total_num(), static_cast<int>(book->chapters.size()));
    EXPECT_EQ(record.chapter_desc(), book->description);
    EXPECT_EQ(record.book_type(), book->bookType);
    EXPECT_EQ(record.minimum_age(), book->minimumAge);
    EXPECT_EQ(record.hq_music(), book->hqMusic ? 1 : 0);
    expectPicture(record.cover(), record.cover_md5());
    expectPicture(record.cover_rec(), record.cover_rec_md5());
    // expectPicture has shown that the picture fits the digest in the answer; this shows that the
    // digest is also the one of this book's cover in the library.
    EXPECT_EQ(record.cover_md5(), m_library.cover(book->id)->md5);
  }
  // One module per shelf, in the library's order, naming its books; a new player has no books of
  // their own yet.
  ASSERT_EQ(home.modular_size(), static_cast<int>(m_library.shelves().size()));
  for (int i = 0; i < home.modular_size(); ++i) {
    const auto& module = home.modular(i);
    const auto& shelf = m_library.shelves()[static_cast<std::size_t>(i)];
    // The two sides have enum types of their own, so they are compared as integers; the numeric
    // values have to agree.
    EXPECT_EQ(static_cast<int>(module.rec_pos()), static_cast<int>(shelf.place));
    EXPECT_EQ(module.title(), shelf.title);
    ASSERT_EQ(module.items_size(), static_cast<int>(shelf.books.size()));
    for (int j = 0; j < module.items_size(); ++j) {
      EXPECT_EQ(module.items(j).book_id(), shelf.books[static_cast<std::size_t>(j)]);
      // A new player has no stored progress, so the books on the shelves stand at 0.
      EXPECT_EQ(module.items(j).progress(), 0);
      EXPECT_EQ(module.items(j).update_status(), m_library.find(module.items(j).book_id())->finished ? 1 : 0);
    }
    EXPECT_NE(module.rec_pos(), proto::MY_BOOK);
  }

  // The boot image and the first-run choice name pictures of this server too.
  const auto boot = ok<proto::SCBootImg>("v1/app/boot_image", proto::CSCommonRequest(), "");
  expectPicture(boot.image_url(), boot.image_md5());
  const auto choice = ok<proto::SCBootSelect>("v1/app/boot_select", proto::CSCommonRequest(), me.auth_id());
  ASSERT_EQ(choice.hobby_list_size(), static_cast<int>(m_library.firstChoice().size()));
  for (int i = 0; i < choice.hobby_list_size(); ++i) {
    const auto& hobby = choice.hobby_list(i);
    EXPECT_EQ(hobby.book_id(), m_library.firstChoice()[static_cast<std::size_t>(i)]);
    // Places are counted from 1, while the list is indexed from 0.
    EXPECT_EQ(hobby.sort(), i + 1);
    EXPECT_EQ(hobby.title(), m_library.find(hobby.book_id())->title);
    expectPicture(hobby.image_url(), hobby.image_md5());
  }
}

TEST_F(StartupTest, MyBooksAndTheReadingPointFollowTheStoredProgress) {
  const auto me = guestLogin();
  const auto other = guestLogin("other-device");
  const auto& book = m_library.books()[1];  // four chapters
  ASSERT_EQ(book.chapters.size(), 4u);
  const auto& first = m_library.books()[0];
  // chapterId counts chapters from 1, so chapter 3 here is the entry chapters[2] used further
  // down. The last number is the talk reached inside the chapter.
  seedProgress(me.user_id(), book.id, book.chapterId(3), 10005);
  // A stored chapter that is not one of the book's is read as its first chapter.
  seedProgress(me.user_id(), first.id, 999999, 12);

  const auto home = ok<proto::SCBookStore>("v1/structure/bookstore", proto::CSCommonRequest(), me.auth_id());
  const proto::DestModular* mine = nullptr;
  for (const auto& module : home.modular()) {
    // The pointer refers to a module inside home, which lives until the end of the test.
    if (module.rec_pos() == proto::MY_BOOK) mine = &module;
  }
  // Has to stop the test, because the lines below follow the pointer.
  ASSERT_NE(mine, nullptr);
  EXPECT_FALSE(mine->title().empty());
  ASSERT_EQ(mine->items_size(), 2);
  EXPECT_EQ(mine->items(0).book_id(), first.id);
  // Reading the unknown chapter as the first one leaves no chapter behind the player, hence 0.
  EXPECT_EQ(mine->items(0).progress(), 0);
  EXPECT_EQ(mine->items(1).book_id(), book.id);
  // Progress is counted in ten-thousandths of the book: standing at chapter 3 of 4 means 2
  // chapters done, and 2 / 4 * 10000 = 5000.
  EXPECT_EQ(mine->items(1).progress(), 5000);  // two of four chapters behind
  // The same book elsewhere on the page carries the same progress.
  for (const auto& module : home.modular()) {
    for (const auto& item : module.items()) {
      if (item.book_id() == book.id) {
        EXPECT_EQ(item.progress(), 5000);
      }
    }
  }

  proto::CSBookPoint request;
  request.set_book_id(book.id);
  const auto point = ok<proto::SCBookPoint>("v1/book/get_book_point", request, me.auth_id());
  const auto& chapter = book.chapters[2];
  EXPECT_EQ(point.book_id(), book.id);
  EXPECT_EQ(point.chapter_id(), book.chapterId(3));
  EXPECT_EQ(point.talk_id(), 10005);
  EXPECT_EQ(point.title(), book.title);
  EXPECT_EQ(point.chapter_name(), chapter.title);
  EXPECT_EQ(point.chapter_desc(), chapter.description);
  EXPECT_EQ(point.chapter_total_num(), 4);
  EXPECT_EQ(point.chapter_price(), chapter.price);
  EXPECT_EQ(point.chapter_price_type(), chapter.priceType);
  // This player has bought nothing, so the chapter counts as bought just when it costs nothing.
  EXPECT_EQ(point.is_buy(), chapter.price == 0);
  EXPECT_EQ(point.update_status(), book.finished ? 1 : 0);
  EXPECT_EQ(point.book_version(), book.version);
  EXPECT_FALSE(point.read_book_finish());
  expectPicture(point.cover_chapter_details(), point.cover_chapter_details_md5());

  // Another player, or no player at all, stands at the first, free chapter.
  for (const std::string& token : {other.auth_id(), std::string()}) {
    const auto fresh = ok<proto::SCBookPoint>("v1/book/get_book_point", request, token);
    EXPECT_EQ(fresh.chapter_id(), book.chapterId(1));
    EXPECT_EQ(fresh.talk_id(), 0);
    EXPECT_TRUE(fresh.is_buy());
  }
  request.set_book_id(first.id);
  // The talk stored with the unknown chapter is not looked at here; what counts is that the answer
  // falls back to a chapter of this book.
  EXPECT_EQ(ok<proto::SCBookPoint>("v1/book/get_book_point", request, me.auth_id()).chapter_id(), first.chapterId(1));

  for (const int unknown : {0, -1, 424242}) {
    // 0 is what a request without a book id carries, and the other two are not in the library.
    SCOPED_TRACE(unknown);
    request.set_book_id(unknown);
    EXPECT_EQ((resultOf<proto::SCBookPoint>("v1/book/get_book_point", request, me.auth_id())), proto::PARAM_ERROR);
  }
}

TEST_F(StartupTest, TheUpdateCheckCarriesTheClockAndTheReleaseSettings) {
  // Off by default: the versions of a fresh server and no code patch.
  auto answer = ok<proto::SCAppUpdateInfo>("v1/app/update_check", proto::CSCommonRequest(), "");
  EXPECT_EQ(answer.mini_apply_version(), "0.0.0");
  EXPECT_EQ(answer.has_logic_code(), 0);
  EXPECT_TRUE(answer.assembly_csharp_patch_bytes().empty());
  EXPECT_TRUE(answer.assembly_csharp_patch_bytes_md5().empty());
  EXPECT_EQ(answer.assembly_csharp_patch_bytes_version(), 0);

  control("clock", {{"fixed_ms", kNoonMs}});
  control("release", {{"minimum_version", "1.2.0"}, {"latest_version", "1.3.4"}});
  answer = ok<proto::SCAppUpdateInfo>("v1/app/update_check", proto::CSCommonRequest(), "");
  // The text is parsed back into seconds and compared with the pinned milliseconds divided by
  // 1000, which gives 1714564800.
  EXPECT_EQ(server::parseIsoSeconds(answer.server_time()), kNoonMs / 1000);
  EXPECT_EQ(answer.server_time(), "2024-05-01T12:00:00+00:00");
  EXPECT_EQ(answer.mini_apply_version(), "1.2.0");
  EXPECT_EQ(answer.latest_game_version(), "1.3.4");
  // An offset of one hour in place of a pinned time.
  control("clock", {{"offset_ms", 3600 * 1000}});
  answer = ok<proto::SCAppUpdateInfo>("v1/app/update_check", proto::CSCommonRequest(), "");
  const auto shifted = server::parseIsoSeconds(answer.server_time());
  ASSERT_TRUE(shifted);
  // Two seconds of tolerance, since the clock can move on between the answer and this comparison.
  EXPECT_NEAR(static_cast<double>(*shifted), static_cast<double>(m_server->clock().nowSeconds()), 2.0);

  // A patch this server serves: its address gives the bytes whose MD5 the answer names.
  const std::string patch = "patch bytes \x01\x02\x03";
  const std::string base64 = Quorvel::CryptoEncoding::ToBase64(Quorvel::CryptoEncoding::ToBytes(patch));
  // The digest is worked out by the server from the decoded bytes, so a mistake in decoding would
  // already show in this reply.
  const Json state = control("release", {{"patch", {{"content_base64", base64}, {"version", 3}}}});
  EXPECT_EQ(state["patch"]["md5"], server::md5Hex(patch));
  answer = ok<proto::SCAppUpdateInfo>("v1/app/update_check", proto::CSCommonRequest(), "");
  EXPECT_EQ(answer.has_logic_code(), 1);
  EXPECT_EQ(answer.assembly_csharp_patch_bytes_md5(), server::md5Hex(patch));
  EXPECT_EQ(answer.assembly_csharp_patch_bytes_version(), 3);
  EXPECT_EQ(answer.mini_apply_version(), "1.2.0");  // the other settings stay
  // fetch expects an address on this server, so a patch given by content must be offered from
  // here.
  const auto download = fetch(answer.assembly_csharp_patch_bytes());
  ASSERT_TRUE(download);
  EXPECT_EQ(download->status, 200);
  EXPECT_EQ(download->body, patch);
  // A well-formed name that belongs to no patch is not found.
  EXPECT_EQ(m_client->Get("/patches/00000000000000000000000000000000.bin")->status, 404);

  // A patch found elsewhere, then none again.
  const std::string md5 = "0123456789abcdef0123456789abcdef";
  control("release", {{"patch", {{"url", "https://patches.example.org/p.bin"}, {"md5", md5}, {"version", 4}}}});
  answer = ok<proto::SCAppUpdateInfo>("v1/app/update_check", proto::CSCommonRequest(), "");
  EXPECT_EQ(answer.has_logic_code(), 1);
  // An address given in the settings is passed on unchanged, together with its digest; this server
  // does not hold the bytes.
  EXPECT_EQ(answer.assembly_csharp_patch_bytes(), "https://patches.example.org/p.bin");
  EXPECT_EQ(answer.assembly_csharp_patch_bytes_md5(), md5);
  // Setting the new patch has replaced the old one, so the old address no longer gives its bytes.
  EXPECT_EQ(m_client->Get(("/patches/" + server::md5Hex(patch) + ".bin").c_str())->status, 404);
  // A null removes the patch, while leaving the key out keeps it, as the earlier change of
  // versions and patch showed.
  control("release", {{"patch", nullptr}});
  answer = ok<proto::SCAppUpdateInfo>("v1/app/update_check", proto::CSCommonRequest(), "");
  EXPECT_EQ(answer.has_logic_code(), 0);
  EXPECT_TRUE(answer.assembly_csharp_patch_bytes().empty());

  // Bad settings are refused and change nothing.
  const Json refused[] = {
      {{"minimum_version", "1.x"}},
      {{"latest_version", ""}},
      {{"minimum_version", 2}},
      {{"patch", "on"}},
      {{"patch", {{"url", "ftp://example.org/p"}, {"md5", md5}}}},
      {{"patch", {{"url", "https://example.org/p"}, {"md5", "short"}}}},
      {{"patch", {{"content_base64", "not base64!"}}}},
      {{"patch", {{"content_base64", ""}}}},
      {{"patch", {{"content_base64", base64}, {"version", -1}}}},
      {{"patch", {{"content_base64", base64}, {"version", 4294967296}}}},
      {{"patch", {{"content_base64", base64}, {"version", "3"}}}},
  };
  // The list covers malformed or empty versions, wrong JSON types, an address that is not http, a
  // digest of the wrong length, and content that is empty or not Base64. Patch versions must be
  // numbers that are not negative and fit 32 bits: 4294967296 is one more than the largest
  // unsigned value.
  for (const auto& body : refused) {
    SCOPED_TRACE(body.dump());
    control("release", body, 400);
  }
  const auto get = m_client->Get("/__control/release");
  ASSERT_TRUE(get);
  // Read back once after the whole list. The two versions are those set before it and the patch is
  // still the null from above, so none of the refused bodies was taken over in part.
  const Json now = Json::parse(get->body);
  EXPECT_EQ(now["minimum_version"], "1.2.0");
  EXPECT_EQ(now["latest_version"], "1.3.4");
  EXPECT_TRUE(now["patch"].is_null());
}

TEST_F(StartupTest, PicturePathsOutsideTheirFolderAreRefused) {
  // The client would otherwise encode the path itself and the percent signs would reach the server
  // changed. With this off the paths go out as written.
  m_client->set_url_encode(false);
  // A name in the right form whose picture does not exist gives 404, as for 0 and 424242. A name
  // in another form gives 400, as for letters, a minus sign, another ending or a path that leads
  // out of the folder.
  const std::pair<const char*, int> cases[] = {
      {"/covers/1.png", 200},
      {"/banners/1.png", 200},
      {"/covers/424242.png", 404},
      {"/covers/0.png", 404},
      {"/covers/../library.json", 400},
      {"/covers/..%2Flibrary.json", 400},
      {"/covers/%2e%2e/library.json", 400},
      {"/covers/abc.png", 400},
      {"/covers/1.jpg", 400},
      {"/covers/-1.png", 400},
      {"/covers/1.png/..", 400},
      {"/covers/", 400},
      {"/banners/../covers/1.png", 400},
      {"/covers/1%00.png", 400},
  };
  for (const auto& [path, status] : cases) {
    SCOPED_TRACE(path);
    const auto result = m_client->Get(path);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, status);
    if (status != 200) {
      // The word is looked for because it would be a sign that the library's own description had
      // been sent back.
      EXPECT_EQ(result->body.find("\"books\""), std::string::npos);
    }
  }
  // HEAD and ranges work on a picture.
  const auto head = m_client->Head("/covers/2.png");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  // A HEAD answer has no body, so the length in the header is compared with the size of the
  // picture in the library.
  EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(m_library.cover(2)->bytes.size()));
  // Both ends of a byte range are included, so 0-7 asks for 8 bytes, exactly the length of the PNG
  // signature. Status 206 marks a partial answer.
  const auto range = m_client->Get("/covers/2.png", {{"Range", "bytes=0-7"}});
  ASSERT_TRUE(range);
  EXPECT_EQ(range->status, 206);
  EXPECT_EQ(range->body, kPngSignature);
}

TEST_F(StartupTest, TheTaskListFollowsTheRecordedFactsPerAppDay) {
  // The clock is pinned before the facts are recorded, so that they all fall on one app day.
  control("clock", {{"fixed_ms", kNoonMs}});
  const auto me = guestLogin();
  const auto other = guestLogin("other-device");
  // Nothing recorded: no step is met.
  EXPECT_EQ(stepStates(tasks(me), 1), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(stepStates(tasks(me), 3, 0), (std::vector<int>{0}));

  recordTask(me.auth_id(), server::catalogue::kTaskLogin, 1);
  recordTask(me.auth_id(), server::catalogue::kTaskLogin, 1);  // twice in a day is one day
  // Reading time adds up within the day: 500 + 200 = 700 seconds, enough for the first step at 600
  // but not for the next one.
  recordTask(me.auth_id(), server::catalogue::kTaskReading, 500);
  recordTask(me.auth_id(), server::catalogue::kTaskReading, 200);
  auto info = tasks(me);
  EXPECT_EQ(stepStates(info, 1), (std::vector<int>{0, 0, 0, 0, 0}));  // the first step needs two login days
  EXPECT_EQ(stepStates(info, 2), (std::vector<int>{1, 0, 0}));  // 700 s: past 10 minutes
  EXPECT_EQ(stepStates(info, 3, 0), (std::vector<int>{1}));      // logged in today
  EXPECT_EQ(stepStates(info, 3, 1), (std::vector<int>{0}));      // no chapter finished
  // Each task row carries its rewards and the group id the claim sends back.
  for (const auto& task : info.task_info()) {
    for (const auto& group : task.groups()) {
      EXPECT_FALSE(group.group().empty());
      // The loop covers steps that are not met as well, since a reward is listed before it can be
      // claimed.
      for (const auto& stage : group.stage_list()) EXPECT_EQ(stage.rewards_size(), 1);
    }
  }
  // Another player's list is untouched.
  EXPECT_EQ(stepStates(tasks(other), 1), (std::vector<int>{0, 0, 0, 0, 0}));

  // The next app day: the day's tasks start again, the login days add up.
  control("clock", {{"fixed_ms", kNoonMs + 24 * 3600 * 1000}});
  // The clock has moved on by 24 hours. Reading and the daily groups are counted per day and start
  // at 0 again, without a reset call.
  info = tasks(me);
  EXPECT_EQ(stepStates(info, 2), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(stepStates(info, 3, 0), (std::vector<int>{0}));
  // The second day with a login. Together with the day before it makes two, which is what the
  // first step asks for.
  recordTask(me.auth_id(), server::catalogue::kTaskLogin, 1);
  EXPECT_EQ(stepStates(tasks(me), 1), (std::vector<int>{1, 0, 0, 0, 0}));
}

TEST_F(StartupTest, BadTaskFactsReportsAndOtherPlayersAreRefused) {
  const auto me = guestLogin();
  const auto other = guestLogin("other-device");
  // Kinds run from 1 to 12, so 0 and 13 lie just outside. Amounts must not be negative, and 86401
  // for kind 2 is one second more than a day has.
  const std::pair<int, int> badFacts[] = {{0, 1}, {13, 1}, {-1, 1}, {1, -1}, {2, 86401}};
  for (const auto& [kind, amount] : badFacts) {
    SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(amount));
    proto::CSRecordUserAchievement request;
    request.set_achieve_type(kind);
    request.set_achieve_num(amount);
    EXPECT_EQ((resultOf<proto::SCCommonResponse>("v1/achieve/record_achievement", request, me.auth_id())),
              proto::PARAM_ERROR);
  }
  // The reading amount must be plain digits within a limit: a sign, letters, an empty text, an
  // exponent and a number that is too large are refused. The last row is an event that does not
  // exist.
  const std::pair<const char*, const char*> reports[] = {
      {"reading", "-5"}, {"reading", "abc"}, {"reading", ""}, {"reading", "1e3"}, {"reading", "99999999999"},
      {"bogus", ""},
  };
  for (const auto& [event, msg] : reports) {
    SCOPED_TRACE(std::string(event) + " '" + msg + "'");
    proto::CSReport request;
    request.set_event(event);
    request.set_msg(msg);
    EXPECT_EQ((resultOf<proto::SCReport>("v1/achieve/report", request, me.auth_id())), proto::PARAM_ERROR);
  }
  proto::CSReport sharing;
  // Sharing is accepted without a message, unlike reading.
  sharing.set_event("sharing");
  ok<proto::SCReport>("v1/achieve/report", sharing, me.auth_id());

  // The task list is the token's player's; naming someone else is refused.
  proto::CSGetTaskInfo request;
  request.set_user_id(other.user_id());
  EXPECT_EQ((resultOf<proto::SCGetTaskInfo>("v1/task/get_task_info", request, me.auth_id())), proto::PARAM_ERROR);
  // These paths need a signed-in player.
  EXPECT_EQ((resultOf<proto::SCGetTaskInfo>("v1/task/get_task_info", proto::CSGetTaskInfo(), "")), proto::USER_ERROR);
  EXPECT_EQ((resultOf<proto::SCReport>("v1/achieve/report", sharing, "")), proto::USER_ERROR);
  seed([&](server::Database& db) {
    // None of the refused reading reports has left a trace. For sharing just the accepted one
    // counts, not the one sent without a token.
    EXPECT_EQ(server::store::reportTotal(db, me.user_id(), "reading").reports, 0);
    EXPECT_EQ(server::store::reportTotal(db, me.user_id(), "sharing").reports, 1);
  });
}

TEST_F(StartupTest, ReadingAfterMidnightAndBeforeSevenCountsOncePerNightAndMorning) {
  const auto me = guestLogin();
  std::int64_t zone = 0;
  // The hours are judged in the player's own time zone, so the offset stored for this player is
  // needed to place the clock.
  seed([&](server::Database& db) { zone = server::store::loadPlayer(db, me.user_id())->utcOffset; });
  // Midnight of a day in the player's own zone.
  constexpr std::int64_t kMidnightUtc = 1714521600;  // 2024-05-01T00:00:00Z
  // The offset is in seconds and is subtracted: for a player one hour ahead of UTC the local
  // midnight comes 3600 seconds earlier.
  const std::int64_t midnight = kMidnightUtc - zone;
  const auto readAt = [&](std::int64_t localSeconds) {
    // Takes seconds since the player's midnight. Values from 86400 on fall on the next day, so
    // 86400 + 30 * 60 is half past twelve the next night.
    m_server->clock().setFixedMs((midnight + localSeconds) * 1000);
    proto::CSReport report;
    report.set_event("reading");
    report.set_msg("60");
    ok<proto::SCReport>("v1/achieve/report", report, me.auth_id());
  };
  const auto counts = [&] {
    std::pair<std::int64_t, std::int64_t> out;
    seed([&](server::Database& db) {
      // The pair holds the nights first, from group 4, and then the mornings, from group 5. Both
      // groups must exist, as the pointers are followed directly.
      out = {server::achievementstore::countFor(db, me.user_id(), *server::achievementstore::findGroup(4)),
             server::achievementstore::countFor(db, me.user_id(), *server::achievementstore::findGroup(5))};
    });
    return out;
  };
  readAt(12 * 3600);  // noon: neither
  EXPECT_EQ(counts(), std::make_pair(std::int64_t{0}, std::int64_t{0}));
  readAt(3600 + 60);          // 01:01, twice in one night
  readAt(2 * 3600);
  EXPECT_EQ(counts(), std::make_pair(std::int64_t{1}, std::int64_t{0}));
  // The last second before the limit at five. It must not start a new night or count as morning,
  // so the nights stay at 1.
  readAt(4 * 3600 + 3599);  // 04:59:59 is still the same night
  readAt(5 * 3600);         // 05:00 is early morning
  readAt(6 * 3600 + 3599);  // 06:59:59 too
  // The upper limit is not part of the morning; 06:59:59 was its last second.
  readAt(7 * 3600);         // seven is neither
  EXPECT_EQ(counts(), std::make_pair(std::int64_t{1}, std::int64_t{1}));
  readAt(86400 + 30 * 60);   // the next night
  readAt(86400 + 6 * 3600);  // and the next morning
  EXPECT_EQ(counts(), std::make_pair(std::int64_t{2}, std::int64_t{2}));
  // Each of the nine reports adds its 60 seconds to the total, whether or not its hour counts for
  // a night or a morning: 9 * 60 = 540.
  seed([&](server::Database& db) { EXPECT_EQ(server::store::reportTotal(db, me.user_id(), "reading").total, 9 * 60); });
}

TEST_F(StartupTest, TheTableIndexActivitiesAndStatusesAgree) {
  const auto me = guestLogin();
  const auto index = ok<proto::SCBackendIndexResponse>("v1/backend/index", proto::CSCommonRequest(), me.auth_id());
  ASSERT_EQ(index.files_size(), 1);
  EXPECT_EQ(index.files(0).file_name(), "activity_map_url");
  EXPECT_EQ(index.files(0).file_md5().size(), 32u);
  // The tag is stable while the list stays the same.
  EXPECT_EQ(ok<proto::SCBackendIndexResponse>("v1/backend/index", proto::CSCommonRequest(), "").files(0).file_md5(),
            index.files(0).file_md5());

  const auto list =
      ok<proto::SCGetActivityInfoResponse>("v1/map/activity", proto::CSGetActivityInfoRequest(), me.auth_id());
  ASSERT_GT(list.activity_list_size(), 0);
  const auto statuses = [&](const std::string& token) {
    const auto answer = ok<proto::SCGetUserAllActivityStatusResponse>(
        "v1/user/activity", proto::CSGetUserAllActivityStatusRequest(), token);
    std::map<int, int> byId;
    // A repeated id would fall together in the map and make it smaller than the list, which the
    // size check below would show.
    for (const auto& row : answer.activity_data()) byId[row.activity_id()] = row.status();
    return byId;
  };
  auto rows = statuses(me.auth_id());
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(list.activity_list_size()));
  for (const auto& info : list.activity_list()) {
    SCOPED_TRACE(info.activity_id());
    // Has to come before the status is read: the index operator of a map adds a missing id with 0,
    // and the next check would then pass for an activity that has no row.
    ASSERT_EQ(rows.count(info.activity_id()), 1u);
    EXPECT_EQ(rows[info.activity_id()], 0);
    EXPECT_EQ(info.activity_status(), 0);
  }
  // A VIP player has taken the VIP offer.
  seed([&](server::Database& db) {
    server::store::setVipPeriod(db, me.user_id(), std::int64_t{0}, std::int64_t{4102444800}, false);
  });
  rows = statuses(me.auth_id());
  EXPECT_EQ(rows[server::catalogue::kActivitySubscribeVip], 1);

  // No player holds a diamond card, so nothing is to be claimed.
  const auto card = ok<proto::SCGetUserActivityDiamondCardResponse>("v1/activity/diamond_card/info",
                                                                     proto::CSCommonRequest(), me.auth_id());
  // With no card there is nothing left to take today, and the answer says so by reporting the
  // daily diamonds as claimed.
  EXPECT_TRUE(card.daily_diamonds_claimed());
  EXPECT_EQ(card.remaining_days(), 0);
}

TEST_F(StartupTest, ADroppedAnswerChangesNothingAndTheRetryIsAnswered) {
  // The fault is used up by one request, so the retry gets through. The path works with a leading
  // slash, as here, and without one, as further down.
  control("faults", {{"path", "/v1/black/login"}, {"kind", "drop"}, {"times", 1}});
  proto::CSBlackLogin black;
  black.set_username("dropped@example.org");
  black.set_password("pw");
  // A dropped answer leaves the optional empty, which differs from a refusal that arrives with a
  // result code.
  EXPECT_FALSE(call<proto::SCBlackLogin>("v1/black/login", black, ""));
  seed([&](server::Database& db) {
    std::int64_t id = 0;
    // The account is still unknown, so the dropped login was not carried out with just its answer
    // lost.
    EXPECT_EQ(server::store::checkPassword(db, "dropped@example.org", "pw", &id),
              server::store::PasswordCheck::UnknownAccount);
  });
  const auto answer = ok<proto::SCBlackLogin>("v1/black/login", black, "");
  EXPECT_FALSE(answer.auth_id().empty());

  control("faults", {{"path", "v1/structure/bookstore"}, {"kind", "drop"}, {"times", 1}});
  // The same fault on a path that reads; the retry must give the complete library.
  EXPECT_FALSE(call<proto::SCBookStore>("v1/structure/bookstore", proto::CSCommonRequest(), answer.auth_id()));
  EXPECT_EQ(ok<proto::SCBookStore>("v1/structure/bookstore", proto::CSCommonRequest(), answer.auth_id()).mat_list_size(),
            static_cast<int>(m_library.books().size()));
}

// The claim state of a daily task group, by its group text; -1 when it is not listed.
int dailyGroup(const proto::SCGetTaskInfo& info, const std::string& group) {
  // Looks at tasks of type 3 and reads the first step of the group. Because a missing group gives
  // -1, it cannot be mistaken for one whose step is not met, which gives 0.
  for (const auto& task : info.task_info())
    for (const auto& g : task.groups())
      if (task.task_type() == 3 && g.group() == group && g.stage_list_size() > 0) return g.stage_list(0).claim_status();
  return -1;
}

TEST_F(StartupTest, EveryDailyTaskIsDoneByItsOwnFactAndTheFactsOfBooksAndEventAdsFeedAchievements) {
  const auto me = guestLogin();
  // Pairs the kind of a recorded fact with the group it completes and the name shown for it. The
  // names are compared letter by letter with what the server sends.
  const struct {
    int kind;
    const char* group;
    const char* name;
  } table[] = {
      {3, "daily_chapter", "Complete One Chapter"},
      {4, "daily_book", "Complete One Book"},
      {5, "daily_paid_choice", "Complet 1 Paid Story Interaction"},
      {6, "daily_outfits", "Change Outfits 1 Time"},
      {7, "daily_like", "Like 1 Comment"},
      {8, "daily_free_choice", "Choose Free Choice"},
      {9, "daily_follow", "Follow a Player"},
      {10, "daily_comment", "Comment on a Story"},
      {11, "daily_ad_chapter_end", "Watch an incentive ad at the end of a chapter"},
      {12, "daily_ad_event_page", "Watch an incentive ad on the event page"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.group);
    // Still 0 although the facts of the rows above have been recorded by now, so a fact that also
    // completed a later group would be caught here.
    EXPECT_EQ(dailyGroup(tasks(me), row.group), 0);
    recordTask(me.auth_id(), row.kind, 1);
    const proto::SCGetTaskInfo info = tasks(me);
    EXPECT_EQ(dailyGroup(info, row.group), 1) << "its own fact does it";
    for (const auto& task : info.task_info())
      for (const auto& g : task.groups())
        if (g.group() == row.group) {
          EXPECT_EQ(g.stage_list(0).name(), row.name);
        }
  }
  // Claimed once; a second claim of the same group is refused.
  proto::CSClaimTaskRewards claim;
  // The claim names the group by its text, the same one that the task list carries.
  claim.set_group_id("daily_ad_event_page");
  ok<proto::SCCommonResponse>("v1/task/claim_task_rewards", claim, me.auth_id());
  // The state goes from 1, ready to claim, to 2, claimed.
  EXPECT_EQ(dailyGroup(tasks(me), "daily_ad_event_page"), 2);
  EXPECT_NE((resultOf<proto::SCCommonResponse>("v1/task/claim_task_rewards", claim, me.auth_id())), proto::OK);
  // Story master counts finished books; Technocrat outfits and event-page ads together.
  seed([&](server::Database& db) {
    // The table recorded one finished book, kind 4.
    EXPECT_EQ(server::achievementstore::countFor(db, me.user_id(), *server::achievementstore::findGroup(3)), 1);
    // One change of outfits, kind 6, and one ad on the event page, kind 12, make 2. The ad at the
    // end of a chapter, kind 11, is not counted, or this would be 3.
    EXPECT_EQ(server::achievementstore::countFor(db, me.user_id(), *server::achievementstore::findGroup(1)), 2);
  });
}

}  // namespace
}  // namespace servertest
