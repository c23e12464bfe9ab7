// Books and reading: book records, see-all pages and categories from the library, chapter
// material with the addresses of the built story packages, and what the reading uploads
// (progress, choices, role names), kept per player.
#include <algorithm>
#include <charconv>
#include <string_view>
#include <map>

#include "helpers/CryptoEncoding.h"
#include "server/Catalogue.h"
#include "server/HandlerReplies.h"
#include "server/Handlers.h"
#include "server/ResultCodes.h"
#include "server/Store.h"
#include "server/StoryStore.h"
#include "server/TreasureHandlers.h"

namespace server::handlers {

namespace {

// Paid on the first finish of a chapter, and used again as the amount the video key from that
// finish carries.
constexpr std::int64_t kChapterEndStars = 5;
constexpr int kResourceError = proto::RESOURCE_ERROR;
constexpr int kNeedBuyError = proto::NEED_BUY_ERROR;
// Limits the role names as they are sent, in base64 text and not in decoded bytes; exactly 65536
// characters still pass.
constexpr std::size_t kMaxRolesData = 64 * 1024;
// Serves twice in bookMore: as the largest page size accepted and as the fixed position where page
// 2 starts.
constexpr int kFirstPageSize = 50;

// Without a library in the context an empty one stands in, so callers need no null test. It is
// static because a reference to it is handed out and must outlive the call.
const Library& libraryIn(const RequestContext& ctx) {
  static const Library empty;
  return ctx.library != nullptr ? *ctx.library : empty;
}

// The picture decides only whether there is an address at all and gives the fingerprint; the
// address itself comes from the folder and the book id. Folder "covers" and book 12 give assetBase
// + "/covers/12.png"; a null picture gives two empty strings.
std::pair<std::string, std::string> pictureOf(const RequestContext& ctx, const char* folder, const LibraryBook& book,
                                              const Picture* picture) {
  if (picture == nullptr) return {};
  return {ctx.assetBase + "/" + folder + "/" + std::to_string(book.id) + ".png", picture->md5};
}

// The chapter number of a chapter id of this book, or 0 when it names none of its chapters.
int chapterNumber(const LibraryBook& book, std::int64_t chapterId) {
  // A chapter id is the book id times 1000 plus the chapter's number from 1, so in book 12 the id
  // 12003 is chapter 3, while 12000 and ids past the last chapter give 0. The book id is widened
  // first so that the product is computed in 64 bits. A non-zero result is within the chapter list
  // once 1 is taken off.
  const std::int64_t number = chapterId - static_cast<std::int64_t>(book.id) * 1000;
  return number >= 1 && number <= static_cast<std::int64_t>(book.chapters.size()) ? static_cast<int>(number) : 0;
}

// The short record of a book, also the base of the full one in fillInfo. It works without a
// player; then only the reading progress stays unset.
void fillSimple(const RequestContext& ctx, const LibraryBook& book, proto::DestBookSimpleInfo& out) {
  out.set_book_id(book.id);
  out.set_title(book.title);
  out.set_book_desc(book.description);
  out.set_category(libraryText(ctx, book.category));
  out.set_book_tag(libraryTags(ctx, book));
  out.set_update_status(book.finished ? 1 : 0);
  out.set_chapter_total_num(static_cast<int>(book.chapters.size()));
  out.set_author_name(book.author);
  const auto [cover, md5] = pictureOf(ctx, "covers", book, libraryIn(ctx).cover(book.id));
  out.set_cover(cover);
  out.set_cover_md5(md5);
  if (ctx.playerId) {
    const auto progress = store::progress(ctx.db, *ctx.playerId, book.id);
    const int number = progress ? chapterNumber(book, progress->chapterId) : 0;
    // Progress is in ten-thousandths and counts the chapters before the stored one: chapter 3 of 8
    // gives 2 * 10000 / 8 = 2500, and the last of 8 gives 8750. A number above 0 also proves that
    // the book has chapters, so the division cannot hit zero. A stored chapter outside the book
    // leaves the field unset.
    if (number > 0) out.set_user_read_progress((number - 1) * 10000 / static_cast<int>(book.chapters.size()));
  }
}

// Two pictures feed all the image fields: the cover goes to the chapter details and the
// recommendation, the banner to the loading screen and the comments. Each address must stay paired
// with its own fingerprint.
void fillInfo(const RequestContext& ctx, const LibraryBook& book, proto::DestBookInfo& out) {
  fillSimple(ctx, book, *out.mutable_simple());
  const auto [cover, coverMd5] = pictureOf(ctx, "covers", book, libraryIn(ctx).cover(book.id));
  const auto [banner, bannerMd5] = pictureOf(ctx, "banners", book, libraryIn(ctx).banner(book.id));
  out.set_cover_loading(banner);
  out.set_cover_loading_md5(bannerMd5);
  out.set_cover_chapter_details(cover);
  out.set_cover_chapter_details_md5(coverMd5);
  out.set_cover_recommend(cover);
  out.set_cover_recommend_md5(coverMd5);
  out.set_cover_comment(banner);
  out.set_cover_comment_md5(bannerMd5);
  // Chapters are numbered from 1, so the chapter count is also the number of the last chapter.
  out.set_last_chapter_id(book.chapterId(static_cast<int>(book.chapters.size())));
  if (ctx.packages != nullptr) {
    // The lead comes from the built packages and not from the library, so a book without packages
    // leaves the hero id unset.
    if (const BookPackages* packages = ctx.packages->book(book.id)) out.set_hero_id(packages->lead);
  }
}

// A template because the list replies use separate message types that share setter names but no
// common base with those setters. Fields that only one reply has are set by its handler
// afterwards, as categoryAll does.
template <class Record>
void fillListRecord(const RequestContext& ctx, const LibraryBook& book, Record& out) {
  out.set_book_id(book.id);
  out.set_title(book.title);
  out.set_category(libraryText(ctx, book.category));
  out.set_tag(libraryTags(ctx, book));
  out.set_chapter_total_num(static_cast<int>(book.chapters.size()));
  const auto [cover, md5] = pictureOf(ctx, "covers", book, libraryIn(ctx).cover(book.id));
  out.set_cover(cover);
  out.set_cover_md5(md5);
  out.set_hq_music(book.hqMusic ? 1 : 0);
  out.set_editor_recommend(book.editorRecommend ? 1 : 0);
  out.set_update_status(book.finished ? 1 : 0);
  out.set_book_type(book.bookType);
  out.set_minimum_age(book.minimumAge);
  if (ctx.playerId) {
    const auto progress = store::progress(ctx.db, *ctx.playerId, book.id);
    const int number = progress ? chapterNumber(book, progress->chapterId) : 0;
    // The same ten-thousandths as in fillSimple; the two formulas must change together, or a list
    // and a book page would show different progress.
    if (number > 0) out.set_progress((number - 1) * 10000 / static_cast<int>(book.chapters.size()));
  }
}

// Joins the choices as "group:select:type:item;" and hashes the text, so group 2, option 5, type
// "x", item 7 adds "2:5:x:7;". The order of the list matters. The upload answer and the index both
// use this function, which makes their fingerprints equal for equal stored choices; a change of
// format alters every fingerprint.
std::string choicesFingerprint(const std::vector<storystore::Choice>& choices) {
  std::string text;
  for (const auto& c : choices) {
    text += std::to_string(c.groupId) + ":" + std::to_string(c.selectId) + ":" + c.goodsType + ":" +
            std::to_string(c.goodsId) + ";";
  }
  return md5Hex(text);
}

}  // namespace

int bookInfo(RequestContext& ctx, const proto::CSBookAndSimpleInfo& request, proto::SCBookInfo& response) {
  const LibraryBook* book = libraryIn(ctx).find(request.book_id());
  if (book == nullptr) return fail(ctx, kParamError, "unknown book");
  fillInfo(ctx, *book, *response.mutable_book());
  return kOk;
}

int booksInfo(RequestContext& ctx, const proto::CSBooksAndSimpleInfo& request, proto::SCBooksInfo& response) {
  for (const auto id : request.books_id()) {
    // Ids the library does not hold are skipped without an error, so the reply can be shorter than
    // the request and must be matched by book id, not by position.
    if (const LibraryBook* book = libraryIn(ctx).find(id)) fillInfo(ctx, *book, *response.add_books());
  }
  return kOk;
}

int bookSimpleInfo(RequestContext& ctx, const proto::CSBookAndSimpleInfo& request, proto::SCBookSimpleInfo& response) {
  const LibraryBook* book = libraryIn(ctx).find(request.book_id());
  if (book == nullptr) return fail(ctx, kParamError, "unknown book");
  fillSimple(ctx, *book, *response.mutable_book());
  return kOk;
}

int booksSimpleInfo(RequestContext& ctx, const proto::CSBooksAndSimpleInfo& request,
                    proto::SCBooksSimpleInfo& response) {
  for (const auto id : request.books_id()) {
    // Unknown ids are left out here too, and the request still succeeds.
    if (const LibraryBook* book = libraryIn(ctx).find(id)) fillSimple(ctx, *book, *response.add_books());
  }
  return kOk;
}

int bookMore(RequestContext& ctx, const proto::CSBookMore& request, proto::SCBookMore& response) {
  const Library& library = libraryIn(ctx);
  std::vector<int> ids;
  // The player's own list is built from reading progress, while other positions come from the
  // library's shelves. Without a player the own list is empty, which is a valid reply and not an
  // error.
  if (request.rec_pos() == proto::MY_BOOK) {
    if (ctx.playerId) {
      for (const auto& [bookId, progress] : store::progressOfAllBooks(ctx.db, *ctx.playerId)) {
        // Progress can name a book that the library does not hold. Such ids must be dropped here,
        // because the fill loop below dereferences the result of find without a test.
        if (library.find(bookId) != nullptr) ids.push_back(static_cast<int>(bookId));
      }
    }
  } else {
    for (const auto& shelf : library.shelves()) {
      // The two places are different enum types and are compared by number. The first matching
      // shelf wins; with no match the list stays empty and the reply holds no books.
      if (static_cast<int>(shelf.place) == static_cast<int>(request.rec_pos())) {
        ids = shelf.books;
        break;
      }
    }
  }
  if (request.page_id() < 1 || request.page_size() < 1 || request.page_size() > kFirstPageSize) {
    return fail(ctx, kParamError, "bad page");
  }
  // Page 1 holds the first page_size books; later pages follow 50 + (page - 2) * size on.
  const std::int64_t size = request.page_size();
  // Computed in 64 bits, since a large page number times the size could overflow 32. With size 10,
  // page 3 starts at 50 + 1 * 10 = 60. A start past the end makes the loop run zero times.
  const std::int64_t start = request.page_id() == 1 ? 0 : kFirstPageSize + (static_cast<std::int64_t>(request.page_id()) - 2) * size;
  const auto total = static_cast<std::int64_t>(ids.size());
  for (std::int64_t i = start; i < std::min(total, start + size); ++i) {
    fillListRecord(ctx, *library.find(ids[static_cast<std::size_t>(i)]), *response.add_books());
  }
  // With 60 books, page 1 of size 50 ends at 50 and reports more; page 2 of size 10 ends at 60 and
  // reports none.
  response.set_is_next(start + size < total);
  return kOk;
}

int categoryAll(RequestContext& ctx, const proto::CSCommonRequest&, proto::SCAllCategoryBook& response) {
  for (const auto& book : libraryIn(ctx).books()) {
    auto* record = response.add_books();
    fillListRecord(ctx, book, *record);
    record->set_book_desc(book.description);
    // The count is capped at the largest 32-bit value before it is narrowed, so a huge count
    // cannot turn negative.
    record->set_reader_count(static_cast<int>(std::min<std::int64_t>(storystore::readersOf(ctx.db, book.id), 2147483647)));
  }
  return kOk;
}

int categoriesInfo(RequestContext& ctx, const proto::CSCommonRequest&, proto::SCBookCategories& response) {
  // The map sorts by name, so this vector keeps the order in which categories first appear in the
  // library. Books 1 (A), 2 (B) and 3 (A) give A with "1,3" and priority 2, then B with "2" and
  // priority 1.
  std::vector<std::string> order;
  std::map<std::string, std::string> books;
  for (const auto& book : libraryIn(ctx).books()) {
    // This test has to come before the indexing below, which creates the entry and would make each
    // category look known already.
    if (books.find(book.category) == books.end()) order.push_back(book.category);
    std::string& list = books[book.category];
    if (!list.empty()) list += ",";
    list += std::to_string(book.id);
  }
  int priority = static_cast<int>(order.size());
  for (const auto& name : order) {
    auto* category = response.add_categories();
    // Grouping and lookup use the category as the library stores it; libraryText is applied only
    // to the name that is sent.
    category->set_name(libraryText(ctx, name));
    category->set_books(books[name]);
    category->set_priority(priority--);
  }
  return kOk;
}

// The checks build on each other: the chapter must belong to the book, have a built package, and
// be free or open to the player. Nothing is written to the response before all of them pass.
int materialChapter(RequestContext& ctx, const proto::CSMaterialChapter& request, proto::SCMaterialChapter& response) {
  const LibraryBook* book = libraryIn(ctx).find(request.book_id());
  if (book == nullptr || chapterNumber(*book, request.chapter_id()) == 0) {
    return fail(ctx, kParamError, "unknown chapter");
  }
  const BookPackages* packages = ctx.packages != nullptr ? ctx.packages->book(book->id) : nullptr;
  // This also makes the later call of at() for the same chapter id certain to find its entry.
  if (packages == nullptr || packages->chapters.count(request.chapter_id()) == 0) {
    return fail(ctx, kResourceError, "the chapter has no story package");
  }
  // The check at the top ruled out 0, so taking 1 off gives a valid index.
  const LibraryChapter& entry = book->chapters[static_cast<std::size_t>(chapterNumber(*book, request.chapter_id()) - 1)];
  // A free chapter is served even without a player. For a priced one the player is tested first,
  // so the id is dereferenced only when it is set.
  if (entry.price > 0 && !(ctx.playerId && chapterOpenTo(ctx, *ctx.playerId, book->id, request.chapter_id()))) {
    return fail(ctx, kNeedBuyError, "the chapter is not bought");
  }
  const ChapterPackages& chapter = packages->chapters.at(request.chapter_id());
  const auto url = [&](const PackageFile& file) { return ctx.assetBase + "/packages/" + file.file; };
  // Package sizes are 64-bit and the reply fields 32-bit, so larger sizes are reported as
  // 2147483647.
  const auto size = [](const PackageFile& file) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(file.size, 2147483647));
  };
  // The text package belongs to the whole book and is the same for each of its chapters; the "all"
  // and "part" packages below belong to the requested chapter.
  response.set_book_mat_talk(url(packages->text));
  response.set_book_mat_talk_md5(packages->text.md5);
  response.set_book_mat_talk_size(size(packages->text));
  response.set_book_chapter_mat_all(url(chapter.all));
  response.set_book_chapter_mat_all_md5(chapter.all.md5);
  response.set_book_chapter_mat_all_size(size(chapter.all));
  response.set_book_chapter_mat_part(url(chapter.part));
  response.set_book_chapter_mat_part_md5(chapter.part.md5);
  response.set_book_chapter_mat_part_size(size(chapter.part));
  response.set_book_version(book->version);
  response.set_book_name(book->title);
  response.set_hero_id(packages->lead);
  response.set_vip_select_discount(0);
  const auto [banner, bannerMd5] = pictureOf(ctx, "banners", *book, libraryIn(ctx).banner(book->id));
  const auto [cover, coverMd5] = pictureOf(ctx, "covers", *book, libraryIn(ctx).cover(book->id));
  response.set_cover_loading(banner);
  response.set_cover_loading_md5(bannerMd5);
  response.set_cover_reset(cover);
  response.set_cover_reset_md5(coverMd5);
  // The fingerprint of the names the player gave, as the role upload answered it.
  if (ctx.playerId) {
    const auto roles = storystore::rolesOf(ctx.db, *ctx.playerId, book->id);
    if (roles && !roles->empty()) response.set_user_role_data_md5(md5Hex(*roles));
  }
  return kOk;
}

// Gives one fingerprint for each chapter with recorded choices, and not the choices themselves.
// ctx.playerId must be set before the call, as it is dereferenced here without a test.
int bookSelectIndex(RequestContext& ctx, const proto::CSGetBookChapterSelectIndex& request,
                    proto::SCGetBookChapterSelectIndex& response) {
  const LibraryBook* book = libraryIn(ctx).find(request.book_id());
  if (book == nullptr) return fail(ctx, kParamError, "unknown book");
  for (const std::int64_t chapterId : storystore::chaptersWithChoices(ctx.db, *ctx.playerId, book->id)) {
    auto* entry = response.add_user_chapter_select();
    entry->set_chapter_id(static_cast<std::int32_t>(chapterId));
    // Computed from the stored choices at each request, so no saved fingerprint has to be kept in
    // step with them.
    entry->set_chapter_select_md5(choicesFingerprint(storystore::choicesOf(ctx.db, *ctx.playerId, book->id, chapterId)));
  }
  return kOk;
}

namespace {

void fillChoices(const std::vector<storystore::Choice>& choices, google::protobuf::RepeatedPtrField<proto::SelectOption>& out) {
  for (const auto& c : choices) {
    auto* option = out.Add();
    option->set_select_id(static_cast<std::int32_t>(c.selectId));
    option->set_group_id(static_cast<std::int32_t>(c.groupId));
    option->set_goods_type(c.goodsType);
    option->set_goods_id(static_cast<std::int32_t>(c.goodsId));
  }
}

// A book has a single reading point, so at most one chapter gets a talk id from it; for other
// chapters, or with no progress, the answer is 0. Needs ctx.playerId to be set.
std::int32_t talkIdIn(RequestContext& ctx, int bookId, std::int64_t chapterId) {
  const auto progress = store::progress(ctx.db, *ctx.playerId, bookId);
  return progress && progress->chapterId == chapterId ? static_cast<std::int32_t>(progress->talkId) : 0;
}

}  // namespace

int bookChapterSelect(RequestContext& ctx, const proto::CSBookChapterSelect& request,
                      proto::SCBookChapterSelect& response) {
  // The chapter id follows the path's last "/" in decimal digits.
  const std::string_view path = ctx.path;
  // Without a "/" rfind gives npos, and adding 1 wraps to 0, so the whole path is taken. A path
  // that ends in "/" leaves no digits and is refused below.
  const std::string_view digits = path.substr(path.rfind('/') + 1);
  std::int64_t chapterId = 0;
  const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), chapterId);
  const LibraryBook* book = libraryIn(ctx).find(request.book_id());
  // The end pointer must reach the end of the text, which refuses "12003a"; a number too large for
  // 64 bits sets the error code. The null test of the book has to stand before chapterNumber,
  // which dereferences it.
  if (digits.empty() || parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size() || book == nullptr ||
      chapterNumber(*book, chapterId) == 0) {
    return fail(ctx, kParamError, "unknown chapter");
  }
  response.set_chapter_id(static_cast<std::int32_t>(chapterId));
  response.set_talk_id(talkIdIn(ctx, book->id, chapterId));
  fillChoices(storystore::choicesOf(ctx.db, *ctx.playerId, book->id, chapterId), *response.mutable_chapter_data());
  return kOk;
}

int bookSelect(RequestContext& ctx, const proto::CSGetBookSelect& request, proto::SCGetBookSelect& response) {
  const LibraryBook* book = libraryIn(ctx).find(request.book_id());
  if (book == nullptr) return fail(ctx, kParamError, "unknown book");
  // Sends for each chapter with choices what bookChapterSelect sends for one, so both use the same
  // two helpers.
  for (const std::int64_t chapterId : storystore::chaptersWithChoices(ctx.db, *ctx.playerId, book->id)) {
    auto* entry = response.add_user_select();
    entry->set_chapter_id(static_cast<std::int32_t>(chapterId));
    entry->set_talk_id(talkIdIn(ctx, book->id, chapterId));
    fillChoices(storystore::choicesOf(ctx.db, *ctx.playerId, book->id, chapterId), *entry->mutable_chapter_data());
  }
  return kOk;
}

int bookPurchase(RequestContext& ctx, const proto::CSGetBookPurchase& request, proto::SCGetBookPurchase& response) {
  const LibraryBook* book = libraryIn(ctx).find(request.book_id());
  if (book == nullptr) return fail(ctx, kParamError, "unknown book");
  // A book in which nothing was bought gives an empty list and still succeeds.
  for (const auto& bought : storystore::purchasesOf(ctx.db, *ctx.playerId, book->id)) {
    auto* entry = response.add_purchase_info();
    entry->set_chapter_id(static_cast<std::int32_t>(bought.chapterId));
    entry->set_group_id(static_cast<std::int32_t>(bought.groupId));
    entry->set_select_id(static_cast<std::int32_t>(bought.selectId));
  }
  return kOk;
}

int chapterRoles(RequestContext& ctx, const proto::CSGetChapterRoles& request, proto::SCGetChapterRoles& response) {
  const LibraryBook* book = libraryIn(ctx).find(request.book_id());
  if (book == nullptr || chapterNumber(*book, request.chapter_id()) == 0) {
    return fail(ctx, kParamError, "unknown chapter");
  }
  // The names hold for the whole book, so every chapter answers the book's names.
  response.set_chapter_id(request.chapter_id());
  // A player who has given no names gets an empty string, not an error.
  response.set_user_roles(storystore::rolesOf(ctx.db, *ctx.playerId, book->id).value_or(std::string()));
  return kOk;
}

int bookRoles(RequestContext& ctx, const proto::CSBookRoles& request, proto::SCBookRoles& response) {
  const LibraryBook* book = libraryIn(ctx).find(request.book_id());
  if (book == nullptr) return fail(ctx, kParamError, "unknown book");
  const auto roles = storystore::rolesOf(ctx.db, *ctx.playerId, book->id);
  if (roles && !roles->empty()) {
    const auto progress = store::progress(ctx.db, *ctx.playerId, book->id);
    auto* entry = response.add_user_roles();
    // One entry stands for the whole book. It is labelled with the chapter of the reading point,
    // or with the first chapter when the book has no progress.
    entry->set_chapter_id(static_cast<std::int32_t>(progress ? progress->chapterId : book->chapterId(1)));
    entry->set_roles_json_data(*roles);
  }
  return kOk;
}

int bookProgress(RequestContext& ctx, const proto::CSGetBookProgress& request, proto::SCGetBookProgress& response) {
  const LibraryBook* book = libraryIn(ctx).find(request.book_id());
  if (book == nullptr) return fail(ctx, kParamError, "unknown book");
  // A caller without a player gets an empty, successful reply, the same as a player who has not
  // started the book.
  if (!ctx.playerId) return kOk;
  const auto progress = store::progress(ctx.db, *ctx.playerId, book->id);
  if (progress) {
    response.set_chapter_id(static_cast<std::int32_t>(progress->chapterId));
    response.set_talk_id(static_cast<std::int32_t>(progress->talkId));
  }
  return kOk;
}

int setBookProgress(RequestContext& ctx, const proto::CSSetBookProcess& request, proto::SCSetBookProcess& response) {
  const LibraryBook* book = libraryIn(ctx).find(request.book_id());
  // An unknown book and a foreign chapter both end as 0, so past the next check the book is known
  // to be non-null and to have at least one chapter.
  const int number = book != nullptr ? chapterNumber(*book, request.chapter_id()) : 0;
  if (number == 0 || request.talk_id() < 0) return fail(ctx, kParamError, "unknown chapter");
  // The new point replaces the old one even when it lies earlier in the book, so the total
  // progress can go down.
  store::setProgress(ctx.db, *ctx.playerId, book->id, store::Progress{request.chapter_id(), request.talk_id()});
  const int chapters = static_cast<int>(book->chapters.size());
  // The current chapter counts only once it is finished. In chapter 3 of 8 the total is 2500 while
  // reading and 3750 when finished; finishing the last chapter gives 10000.
  const int done = request.read_finish() != 0 ? number : number - 1;
  response.set_total_progress(done * 10000 / chapters);
  // The hash covers "chapter:talk", for example "12003:41".
  response.set_book_process_md5(md5Hex(std::to_string(request.chapter_id()) + ":" + std::to_string(request.talk_id())));
  return kOk;
}

// A choice is recorded only as the chapter offers it: an option of that chapter's list, at its
// own choice point and with its own item, in a chapter the player may read, and a priced option
// only once it was bought. Every recorded choice point also fills the piggy bank and the reading
// treasure, so nothing the list does not hold may reach them.
int setBookSelect(RequestContext& ctx, const proto::CSSetBookSelect& request, proto::SCSetBookSelect& response) {
  const LibraryBook* book = libraryIn(ctx).find(request.book_id());
  if (book == nullptr || chapterNumber(*book, request.chapter_id()) == 0 || request.select_id() < 1 ||
      request.group_id() < 1 || request.goods_type().size() > 32) {
    return fail(ctx, kParamError, "bad choice");
  }
  // The option comes from the built packages, so without packages no choice can be recorded. The
  // lookup takes the option id alone; its group is compared separately in the next check.
  const ChapterOption* option =
      ctx.packages != nullptr ? ctx.packages->option(book->id, request.chapter_id(), request.select_id()) : nullptr;
  if (option == nullptr || option->group != request.group_id()) {
    return fail(ctx, kParamError, "the chapter offers no such option");
  }
  if (request.goods_type() != option->itemType || request.goods_id() != option->itemId) {
    return fail(ctx, kParamError, "the option applies another item");
  }
  if (!chapterOpenTo(ctx, *ctx.playerId, book->id, request.chapter_id())) {
    return fail(ctx, kNeedBuyError, "the chapter is not bought");
  }
  // An option with price 0 needs no purchase row. A priced one needs a row for this same chapter
  // and option.
  if (option->price > 0 &&
      !storystore::hasPurchase(ctx.db, *ctx.playerId, book->id, request.chapter_id(), request.select_id())) {
    return fail(ctx, kNeedBuyError, "the option is not bought");
  }
  // The group and item are taken from the packaged option; the checks above have already made them
  // equal to what the request sent.
  storystore::recordChoice(ctx.db, *ctx.playerId, book->id,
                           storystore::Choice{request.chapter_id(), option->group, request.select_id(),
                                              option->itemType, option->itemId});
  // Runs only after all checks and after the choice is stored, so a refused request adds nothing
  // to the treasure.
  onTreasureChoice(ctx, book->id, request.chapter_id(), request.group_id(), request.select_id());
  // The choices are read back after the write, so the fingerprint covers the whole chapter
  // including this choice and matches the one bookSelectIndex gives.
  response.set_book_select_md5(choicesFingerprint(storystore::choicesOf(ctx.db, *ctx.playerId, book->id, request.chapter_id())));
  return kOk;
}

int setBookRole(RequestContext& ctx, const proto::CSSetBookRole& request, proto::SCSetBookRole& response) {
  const LibraryBook* book = libraryIn(ctx).find(request.book_id());
  // The size is tested before the decoding, so an oversized text is never decoded. Decoding serves
  // only as a format check: its result is dropped and the text is stored as it was sent.
  if (book == nullptr || chapterNumber(*book, request.chapter_id()) == 0 || request.roles_data().size() > kMaxRolesData ||
      !Quorvel::CryptoEncoding::FromBase64(request.roles_data())) {
    return fail(ctx, kParamError, "bad roles");
  }
  // The names are kept per book; the chapter id is checked but not stored, so an upload from one
  // chapter replaces the names for all of them.
  storystore::setRoles(ctx.db, *ctx.playerId, book->id, request.roles_data());
  // Hashes the same stored text as materialChapter does, so both replies carry equal fingerprints
  // for the same names.
  response.set_book_role_md5(md5Hex(request.roles_data()));
  return kOk;
}

// The bought options of a book.
// A chapter read to its end: recorded once, the reading point moves on to the next chapter when
// there is one, and the answer carries the balances as they stand.
int chapterEnd(RequestContext& ctx, const proto::CSRecordChapterEnd& request, proto::SCRecordChapterEnd& response) {
  const LibraryBook* book = libraryIn(ctx).find(request.book_id());
  const int number = book != nullptr ? chapterNumber(*book, request.chapter_id()) : 0;
  if (number == 0 || request.talk_id() < 0) return fail(ctx, kParamError, "unknown chapter");
  // Only a chapter the player may read (free, bought, unlocked or under a day pass) is counted
  // and paid for.
  if (!chapterOpenTo(ctx, *ctx.playerId, book->id, request.chapter_id())) {
    return fail(ctx, kNeedBuyError, "the chapter is not bought");
  }
  // Both the stars and the video key depend on this result, so sending the same chapter end again
  // pays nothing more.
  const bool firstFinish = storystore::recordChapterEnd(ctx.db, *ctx.playerId, book->id, request.chapter_id(), ctx.now);
  if (firstFinish) {
    // The first finish of a chapter earns stars, and a rewarded video may earn them once more.
    if (store::addBalance(ctx.db, *ctx.playerId, catalogue::kStar, kChapterEndStars)) {
      // 16 random bytes; the key is stored with its reward before it is sent, so a later claim can
      // find it.
      const std::string key = store::randomHex(16);
      store::issueVideoKey(ctx.db, *ctx.playerId, key, store::VideoReward{0, 0, kChapterEndStars}, ctx.now);
      response.set_video_key(key);
      response.set_rewards_stars(static_cast<int>(kChapterEndStars));
    }
  }
  const int chapters = static_cast<int>(book->chapters.size());
  if (number < chapters) {
    // Runs on repeated finishes too, so rereading chapter 3 puts the reading point at the start of
    // chapter 4 even if the player was further on. After the last chapter the point stays where it
    // was.
    store::setProgress(ctx.db, *ctx.playerId, book->id, store::Progress{book->chapterId(number + 1), 0});
  }
  response.set_new_chapter_exists(number < chapters ? 1 : 0);
  response.set_book_read_finish(number == chapters ? 1 : 0);
  // The player is loaded after the stars were added, so the balances sent already include them.
  // Without a player the balance field stays unset.
  if (const auto player = requirePlayer(ctx)) {
    proto::UserBalance* balance = response.mutable_user_balance();
    balance->set_diamond(static_cast<std::int32_t>(player->diamonds));
    balance->set_ticket(static_cast<std::int32_t>(player->tickets));
    balance->set_stars(static_cast<std::int32_t>(player->stars));
  }
  return kOk;
}

}  // namespace server::handlers
