/*
 * Turns a library folder's JSON description and its picture and music files into one in-memory
 * Library, which then answers look-ups by id. Control runs from load() to parse(), which builds
 * the books and their index first, because shelves, the first choice and translated tags are
 * checked against them; media files come last. Whatever is wrong with the description ends in
 * fail(), which throws, so a caller gets a complete Library or none. Unusable media files are
 * merely left out. The look-ups return pointers or references into the Library's own containers,
 * so these hold only while that Library lives unchanged.
 */
#include "server/Library.h"

#include <openssl/evp.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/Log.h"

namespace server {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
// Shared by pictures and music. Both readers compare with ">", so a file of exactly 8388608 bytes
// still passes.
constexpr std::uintmax_t kMaxPictureBytes = 8 * 1024 * 1024;
constexpr std::uintmax_t kMaxDescriptionBytes = 4 * 1024 * 1024;

// Being [[noreturn]] lets callers use an iterator or value straight after their check without an
// else branch. An empty `where`, used for keys of the root object, leaves out the prefix.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  throw LibraryError(where.empty() ? what : where + ": " + what);
}

// An absent optional key gives an empty text, while a required one must be present and non-empty.
// A JSON null counts as present and is refused as not being a text, even for an optional key.
std::string text(const Json& object, const char* key, const std::string& where, bool required) {
  const auto it = object.find(key);
  if (it == object.end()) {
    if (required) fail(where, std::string("'") + key + "' is missing");
    return {};
  }
  if (!it->is_string()) fail(where, std::string("'") + key + "' must be a text");
  std::string value = it->get<std::string>();
  if (required && value.empty()) fail(where, std::string("'") + key + "' must not be empty");
  return value;
}

// The fallback is returned without a range check. Callers use this to spot a missing key: they
// pass 0 with a `low` of 1, so a result of 0 can only mean that the key was absent.
std::int64_t integer(const Json& object, const char* key, const std::string& where, std::int64_t fallback,
                     std::int64_t low, std::int64_t high) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  // A number written as 3.0 is refused too, since the JSON library holds it as a floating-point
  // value.
  if (!it->is_number_integer()) fail(where, std::string("'") + key + "' must be a whole number");
  const auto value = it->get<std::int64_t>();
  if (value < low || value > high) {
    fail(where, std::string("'") + key + "' must lie between " + std::to_string(low) + " and " + std::to_string(high));
  }
  return value;
}

bool flag(const Json& object, const char* key, const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end()) return false;
  if (!it->is_boolean()) fail(where, std::string("'") + key + "' must be true or false");
  return it->get<bool>();
}

const Json& array(const Json& object, const char* key, const std::string& where, bool required) {
  // The function returns a reference, so the list standing for an absent key must outlive the
  // call; hence the static. Otherwise the reference points into `object`, which has to stay alive
  // while the caller iterates.
  static const Json empty = Json::array();
  const auto it = object.find(key);
  if (it == object.end()) {
    if (required) fail(where, std::string("'") + key + "' is missing");
    return empty;
  }
  if (!it->is_array()) fail(where, std::string("'") + key + "' must be a list");
  return *it;
}

// Names are matched exactly, including case: "banner" is known, "Banner" is not. parse() turns the
// empty result into an error.
std::optional<ShelfPlace> placeFromName(const std::string& name) {
  if (name == "banner") return ShelfPlace::Banner;
  if (name == "weekly") return ShelfPlace::Weekly;
  if (name == "poster") return ShelfPlace::Poster;
  if (name == "newest") return ShelfPlace::Newest;
  if (name == "update") return ShelfPlace::Update;
  return std::nullopt;
}

// Reads a picture when it is there and is a PNG; a missing one is no error.
std::optional<Picture> readPicture(const std::filesystem::path& path) {
  // The overloads taking an error code do not throw for file system errors, so an inaccessible
  // path counts as absent instead of ending the whole load.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxPictureBytes) {
    platform::log::warning("library picture " + path.string() + " is unreadable or too large; left out");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators copy the raw bytes, white space included. The extra parentheses around
  // the first argument keep this from being parsed as a function declaration.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Catches a file that could not be opened: that sets the fail bit without the end-of-file bit.
  if (!in.good() && !in.eof()) return std::nullopt;
  // compare() clips the range to the text's length, so a file shorter than the signature simply
  // compares unequal and needs no size check of its own.
  if (bytes.compare(0, kPngSignature.size(), kPngSignature) != 0) {
    platform::log::warning("library picture " + path.string() + " is not a PNG; left out");
    return std::nullopt;
  }
  Picture picture;
  // The digest has to be taken before the next line moves the bytes away.
  picture.md5 = md5Hex(bytes);
  picture.bytes = std::move(bytes);
  return picture;
}

// Reads a book's music when it is there and is a WAV file (RIFF ... WAVE); a missing one is no error.
std::optional<Picture> readMusic(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxPictureBytes) {
    platform::log::warning("library music " + path.string() + " is unreadable or too large; left out");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return std::nullopt;
  // The length test must come first, because compare() throws when its start, 8, lies beyond the
  // end of the text. Bytes 4 to 7, the RIFF size field, are not examined.
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    platform::log::warning("library music " + path.string() + " is not a WAV file; left out");
    return std::nullopt;
  }
  // Picture serves here as a plain holder of bytes and digest; nothing in it depends on the
  // content being a PNG.
  Picture music;
  music.md5 = md5Hex(bytes);
  music.bytes = std::move(bytes);
  return music;
}

// A picture name in the description: a plain file name inside the folder.
bool isPlainFileName(const std::string& name) {
  // "." and ".." consist of permitted characters, so the loop below would accept them. With them
  // excluded and both slashes refused, the name can only denote a direct entry of the folder it is
  // appended to.
  if (name.empty() || name == "." || name == "..") return false;
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

LibraryBook readBook(const Json& value, std::size_t position) {
  // Until the id is known, messages name the book by its place in the list, counted from 1;
  // afterwards they name it by id.
  std::string where = "book #" + std::to_string(position + 1);
  if (!value.is_object()) fail(where, "must be an object");
  LibraryBook book;
  // The upper bound keeps chapter ids within an int: 2147482 * 1000 + 999 = 2147482999, below
  // 2147483647. The fallback 0 lies outside the range and marks a missing id.
  book.id = static_cast<int>(integer(value, "id", where, 0, 1, Library::kMaxBookId));
  if (book.id == 0) fail(where, "'id' is missing");
  where = "book " + std::to_string(book.id);
  book.title = text(value, "title", where, true);
  book.author = text(value, "author", where, false);
  book.description = text(value, "description", where, false);
  book.category = text(value, "category", where, false);
  for (const auto& tag : array(value, "tags", where, false)) {
    // tagText() joins the tags with ",", so a tag "a,b" would read as two tags. An empty one would
    // upset the joining as well.
    if (!tag.is_string() || tag.get<std::string>().empty() || tag.get<std::string>().find(',') != std::string::npos)
      fail(where, "every tag must be a non-empty text without ','");
    book.tags.push_back(tag.get<std::string>());
  }
  for (const auto& entry : array(value, "languages", where, false)) {
    // An entry that is not a text becomes an empty code, so the one check below refuses it too.
    // Only letters pass there: "en" is accepted, "pt-BR" is not.
    const std::string code = entry.is_string() ? entry.get<std::string>() : std::string();
    if (code.empty() || code.size() > 8 ||
        !std::all_of(code.begin(), code.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }))
      fail(where, "every language must be a short code of letters");
    book.languages.push_back(code);
  }
  book.bookType = static_cast<int>(integer(value, "book_type", where, 0, 0, 1));
  book.finished = flag(value, "finished", where);
  book.minimumAge = static_cast<int>(integer(value, "minimum_age", where, 0, 0, 99));
  book.hqMusic = flag(value, "hq_music", where);
  book.editorRecommend = flag(value, "editor_recommend", where);
  book.version = text(value, "version", where, false);
  // An absent version and an empty one both end up as "1", so a book read here has a non-empty
  // version.
  if (book.version.empty()) book.version = "1";
  if (const auto funding = value.find("crowdfunding"); funding != value.end()) {
    const std::string at = where + ", crowdfunding";
    if (!funding->is_object()) fail(at, "must be an object");
    LibraryCrowdFunding raise;
    raise.target = static_cast<int>(integer(*funding, "target", at, 0, 1, 100000000));
    raise.perUser = static_cast<int>(integer(*funding, "per_user", at, 0, 1, 100000));
    raise.supportedDiamonds = static_cast<int>(integer(*funding, "supported", at, 0, 0, 100000000));
    raise.supporters = static_cast<int>(integer(*funding, "supporters", at, 0, 0, 100000000));
    raise.days = static_cast<int>(integer(*funding, "days", at, 0, 0, 3650));
    // Both keys have a lowest value of 1, so a 0 here means the key was left out.
    if (raise.target == 0 || raise.perUser == 0) fail(at, "needs 'target' and 'per_user'");
    // Set only after every check has passed; a book without the key keeps an empty optional, which
    // tells it apart from one that has raised nothing yet.
    book.crowdFunding = raise;
  }
  const auto& chapters = array(value, "chapters", where, true);
  // The upper limit keeps chapter ids of neighbouring books apart: chapter 999 of book 5 is 5999,
  // while a chapter 1000 would be 6000 and fall into book 6's range.
  if (chapters.empty() || chapters.size() > static_cast<std::size_t>(Library::kMaxChapters))
    fail(where, "needs 1 to " + std::to_string(Library::kMaxChapters) + " chapters");
  // A chapter's number is its position in the list, so reordering chapters in the description
  // changes their ids.
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    const std::string at = where + ", chapter " + std::to_string(i + 1);
    const auto& row = chapters[i];
    if (!row.is_object()) fail(at, "must be an object");
    LibraryChapter chapter;
    chapter.title = text(row, "title", at, true);
    chapter.description = text(row, "description", at, false);
    chapter.price = static_cast<int>(integer(row, "price", at, 0, 0, 100000));
    chapter.priceType = static_cast<int>(integer(row, "price_type", at, 1003, 1001, 1003));
    book.chapters.push_back(std::move(chapter));
  }
  return book;
}

}  // namespace

std::string LibraryBook::tagText() const {
  std::string joined;
  for (const auto& tag : tags) {
    // An empty `joined` marks the first tag. This works because readBook() refuses empty tags; an
    // empty first tag would lose its separator.
    if (!joined.empty()) joined += ',';
    joined += tag;
  }
  return joined;
}

// The result refers either to the stored translation or to the argument itself, so a caller must
// not keep it beyond the life of a temporary passed as `text`. The language is matched exactly;
// "es" does not find a table named "ES".
const std::string& Library::translated(const std::string& text, std::string_view language) const {
  const auto table = m_translations.find(language);
  if (table == m_translations.end()) return text;
  const auto it = table->second.find(text);
  return it == table->second.end() ? text : it->second;
}

// Each tag is translated separately and keeps its place: with only "love" translated as "amor",
// the tags love and magic give "amor,magic".
std::string Library::tagText(const LibraryBook& book, std::string_view language) const {
  std::string joined;
  for (const auto& tag : book.tags) {
    if (!joined.empty()) joined += ',';
    joined += translated(tag, language);
  }
  return joined;
}

std::string LibraryBook::languageText() const {
  std::string joined;
  for (const auto& code : languages) {
    if (!joined.empty()) joined += ',';
    joined += code;
  }
  return joined;
}

Library Library::load(const std::filesystem::path& folder) {
  const auto path = folder / "library.json";
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) fail(path.string(), "not found");
  if (std::filesystem::file_size(path, error) > kMaxDescriptionBytes || error) fail(path.string(), "too large");
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  // An empty file leaves the content empty, which parse() then reports as not valid JSON.
  content << in.rdbuf();
  if (in.bad()) fail(path.string(), "cannot be read");
  try {
    return parse(content.str(), folder);
  } catch (const LibraryError& e) {
    // Puts the file's path before parse()'s message, giving for instance "<path>: book 7: 'title'
    // is missing".
    fail(path.string(), e.what());
  }
}

Library Library::parse(std::string_view jsonText, const std::filesystem::path& folder) {
  // The last argument turns off the JSON library's exceptions for malformed text; a discarded
  // value reports it instead.
  const Json root = Json::parse(jsonText, nullptr, false);
  if (root.is_discarded()) fail("", "not valid JSON");
  if (!root.is_object()) fail("", "must be a JSON object");

  Library library;
  const auto& books = array(root, "books", "", true);
  for (std::size_t i = 0; i < books.size(); ++i) {
    LibraryBook book = readBook(books[i], i);
    if (library.m_index.count(book.id) != 0) fail("book " + std::to_string(book.id), "the id is used twice");
    // The index stores positions rather than pointers, since a growing vector moves its books. The
    // size before push_back() is the new book's position, so this line must come first.
    library.m_index.emplace(book.id, library.m_books.size());
    library.m_books.push_back(std::move(book));
  }

  // Needs all books to be indexed already. Repeats are refused within one list only, so a book may
  // stand on several shelves.
  const auto bookIds = [&library](const Json& list, const std::string& where) {
    std::vector<int> ids;
    std::set<int> seen;
    for (const auto& id : list) {
      if (!id.is_number_integer()) fail(where, "book ids must be whole numbers");
      const auto value = id.get<std::int64_t>();
      // find() checks the range of the 64-bit value, so the casts to int below cannot change it.
      if (library.find(value) == nullptr) fail(where, "names book " + std::to_string(value) + ", which is not in the library");
      if (!seen.insert(static_cast<int>(value)).second) fail(where, "names book " + std::to_string(value) + " twice");
      ids.push_back(static_cast<int>(value));
    }
    return ids;
  };

  std::set<ShelfPlace> places;
  const auto& shelves = array(root, "shelves", "", false);
  for (std::size_t i = 0; i < shelves.size(); ++i) {
    std::string where = "shelf #" + std::to_string(i + 1);
    const auto& row = shelves[i];
    if (!row.is_object()) fail(where, "must be an object");
    const std::string name = text(row, "place", where, true);
    const auto place = placeFromName(name);
    if (!place) fail(where, "'place' must be one of banner, weekly, poster, newest, update");
    if (!places.insert(*place).second) fail(where, "place '" + name + "' is used twice");
    Shelf shelf;
    shelf.place = *place;
    shelf.title = text(row, "title", where, false);
    // The key is required, but an empty list is accepted.
    shelf.books = bookIds(array(row, "books", where, true), where);
    library.m_shelves.push_back(std::move(shelf));
  }
  library.m_firstChoice = bookIds(array(root, "first_choice", "", false), "first_choice");

  if (const auto it = root.find("translations"); it != root.end()) {
    if (!it->is_object()) fail("translations", "must be an object of languages");
    // Codes here may also contain "-", so "pt-BR" is accepted.
    for (const auto& [code, texts] : it->items()) {
      const std::string where = "translations '" + code + "'";
      if (code.empty() || code.size() > 8 ||
          !std::all_of(code.begin(), code.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-' || (c >= 'A' && c <= 'Z'); }))
        fail(where, "a language must be a short code of letters");
      if (!texts.is_object()) fail(where, "must be an object of texts");
      auto& table = library.m_translations[code];
      for (const auto& [original, translation] : texts.items()) {
        if (!translation.is_string() || translation.get<std::string>().empty())
          fail(where, "the text for '" + original + "' must be a non-empty text");
        // A comma is refused only where the original is some book's tag, because the joined tag
        // text would gain an extra tag. A shelf title may well become "Hot, new".
        if (translation.get<std::string>().find(',') != std::string::npos &&
            std::any_of(library.m_books.begin(), library.m_books.end(), [&original](const LibraryBook& book) {
              return std::find(book.tags.begin(), book.tags.end(), original) != book.tags.end();
            }))
          fail(where, "the tag '" + original + "' must not become a text with ','");
        table.emplace(original, translation.get<std::string>());
      }
    }
  }

  // Without a folder, 'boot_image' is not looked at either, so a wrong value there goes
  // unreported.
  if (!folder.empty()) {
    for (const auto& book : library.m_books) {
      const std::string file = std::to_string(book.id) + ".png";
      if (auto cover = readPicture(folder / "covers" / file)) library.m_covers.emplace(book.id, std::move(*cover));
      if (auto banner = readPicture(folder / "banners" / file)) library.m_banners.emplace(book.id, std::move(*banner));
      if (auto music = readMusic(folder / "music" / (std::to_string(book.id) + ".wav")))
        library.m_music.emplace(book.id, std::move(*music));
    }
    // Card pictures are named by card id alone; any other name in the folder is passed over.
    std::error_code error;
    // If the cards folder is missing, the error overload yields an end iterator and the loop does
    // not run.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "cards", error)) {
      const auto id = pictureIdFromName(entry.path().filename().string());
      // Symbolic links need their own test, since is_regular_file() follows them to their target.
      if (!id || entry.is_symlink(error) || !entry.is_regular_file(error)) continue;
      // "7.png" and "007.png" both give id 7; emplace() keeps whichever was read first.
      if (auto picture = readPicture(entry.path())) library.m_cards.emplace(*id, std::move(*picture));
    }
    const std::string boot = text(root, "boot_image", "", false);
    if (!boot.empty()) {
      if (!isPlainFileName(boot)) fail("", "'boot_image' must be a plain file name in the library folder");
      library.m_bootImage = readPicture(folder / boot);
    }
  }
  return library;
}

const LibraryBook* Library::find(std::int64_t bookId) const {
  // The range check precedes the narrowing cast, which could otherwise turn 4294967297 into 1 and
  // find the wrong book.
  if (bookId <= 0 || bookId > kMaxBookId) return nullptr;
  const auto it = m_index.find(static_cast<int>(bookId));
  return it == m_index.end() ? nullptr : &m_books[it->second];
}

// Null covers an id out of range, an unknown book and a book whose picture was left out; callers
// cannot tell these apart. banner() and music() behave alike.
const Picture* Library::cover(std::int64_t bookId) const {
  if (bookId <= 0 || bookId > kMaxBookId) return nullptr;
  const auto it = m_covers.find(static_cast<int>(bookId));
  return it == m_covers.end() ? nullptr : &it->second;
}

const Picture* Library::banner(std::int64_t bookId) const {
  if (bookId <= 0 || bookId > kMaxBookId) return nullptr;
  const auto it = m_banners.find(static_cast<int>(bookId));
  return it == m_banners.end() ? nullptr : &it->second;
}

const Picture* Library::music(std::int64_t bookId) const {
  if (bookId <= 0 || bookId > kMaxBookId) return nullptr;
  const auto it = m_music.find(static_cast<int>(bookId));
  return it == m_music.end() ? nullptr : &it->second;
}

const Picture* Library::card(std::int64_t cardId) const {
  // Card ids have a bound of their own, separate from kMaxBookId.
  if (cardId <= 0 || cardId > 999999) return nullptr;
  const auto it = m_cards.find(static_cast<int>(cardId));
  return it == m_cards.end() ? nullptr : &it->second;
}

std::filesystem::path findLibraryNear(const std::filesystem::path& programFolder) {
  std::error_code error;
  // Resolving links and ".." first makes the climb below follow real parent folders. On failure
  // the path is used as given.
  std::filesystem::path folder = std::filesystem::weakly_canonical(programFolder, error);
  if (error) folder = programFolder;
  // Looks in at most six folders: the program's own and five ancestors. The nearest one holding
  // library.json wins; a content/library folder without that file is passed over.
  for (int level = 0; level < 6 && !folder.empty(); ++level) {
    const auto candidate = folder / "content" / "library";
    if (std::filesystem::is_regular_file(candidate / "library.json", error)) return candidate;
    // The root folder is its own parent, so the equality ends the climb there; the first test ends
    // it for a relative path of one part.
    if (!folder.has_parent_path() || folder.parent_path() == folder) break;
    folder = folder.parent_path();
  }
  return {};
}

std::optional<int> pictureIdFromName(std::string_view name, std::string_view kSuffix) {
  // The length test keeps the subtraction from wrapping and refuses a bare ".png". The suffix is
  // case-sensitive, so "7.PNG" gives none.
  if (name.size() <= kSuffix.size() || name.substr(name.size() - kSuffix.size()) != kSuffix) return std::nullopt;
  const std::string_view digits = name.substr(0, name.size() - kSuffix.size());
  // Nine digits reach 999999999 at most, which fits in an int, while ten might not. The digit test
  // also refuses "-5.png", whose sign from_chars() would accept.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  int id = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return std::nullopt;
  return id;
}

std::string md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // A failed digest gives an empty text, not an exception.
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr) != 1) return {};
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    // The high half of the byte goes first, so 0x0a becomes "0a" and the 16 bytes of an MD5 always
    // give 32 digits.
    out += hex[digest[i] >> 4];
    out += hex[digest[i] & 0x0f];
  }
  return out;
}

}  // namespace server
