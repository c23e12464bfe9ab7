// The sample library the server offers: books with their chapters, the home page's shelves, the
// first-run choice and the pictures (cover and banner per book, the boot image), read once at
// start from a folder:
//
//   library.json        the description (see content/library/library.json)
//   covers/<id>.png     the cover of book <id>
//   banners/<id>.png    its banner picture
//   cards/<id>.png      the picture of story card <id> (the server's catalogue names the cards)
//   music/<id>.wav      the music of book <id>'s details page, for the books that have one
//   <boot_image>        the launch screen's picture, named in library.json
//
// A missing picture leaves that picture out (its address stays empty); a picture that is not a
// PNG (or music that is not a WAV) is refused the same way. Everything else that is wrong with the description is an error.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class LibraryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Picture {
  std::string bytes;  // the PNG file
  std::string md5;    // 32 lower-case hexadecimal digits of the bytes
};

struct LibraryChapter {
  std::string title;
  std::string description;
  int price = 0;          // 0: free
  int priceType = 1003;   // currency of the price: 1001 stars, 1002 diamonds, 1003 tickets
};

// A book raising funds: every supporter gives `perUser` diamonds once toward `target` within
// `days` of the first time the server is asked about it; `supportedDiamonds` and `supporters`
// are what it had already raised before.
struct LibraryCrowdFunding {
  int target = 0;
  int perUser = 0;
  int supportedDiamonds = 0;
  int supporters = 0;
  int days = 0;
};

struct LibraryBook {
  int id = 0;
  std::string title;
  std::string author;
  std::string description;
  std::string category;
  std::vector<std::string> tags;
  int bookType = 0;  // 1: text-chat story
  bool finished = false;
  int minimumAge = 0;
  bool hqMusic = false;
  bool editorRecommend = false;
  std::string version;
  std::vector<LibraryChapter> chapters;  // chapter number n is chapters[n - 1]
  std::optional<LibraryCrowdFunding> crowdFunding;
  // The language codes the book is offered in ("en", "es" ...); empty: only the one it is written in.
  std::vector<std::string> languages;

  // Book id * 1000 + chapter number.
  int chapterId(int number) const { return id * 1000 + number; }
  std::string tagText() const;  // the tags joined by ","
  std::string languageText() const;  // the language codes joined by ","
};

// One place of the home page and its books in order.
enum class ShelfPlace { Banner = 0, Weekly = 1, Poster = 3, Newest = 4, Update = 5 };

struct Shelf {
  ShelfPlace place = ShelfPlace::Weekly;
  std::string title;
  std::vector<int> books;
};

class Library {
 public:
  static constexpr int kMaxBookId = 2147482;  // so that every chapter id fits in 32 bits
  static constexpr int kMaxChapters = 999;

  Library() = default;  // an empty library: no books, no pictures

  // Reads a library folder; throws LibraryError naming what is wrong.
  static Library load(const std::filesystem::path& folder);
  // Reads a description text; pictures come from `folder` (may be empty: no pictures).
  static Library parse(std::string_view json, const std::filesystem::path& folder);

  const std::vector<LibraryBook>& books() const { return m_books; }
  const LibraryBook* find(std::int64_t bookId) const;
  const std::vector<Shelf>& shelves() const { return m_shelves; }
  const std::vector<int>& firstChoice() const { return m_firstChoice; }
  // A text of the library (a shelf's title, a category, a tag) in a language ("es"), as the
  // description's "translations" give it; the text itself where they give none.
  const std::string& translated(const std::string& text, std::string_view language) const;
  // The book's tags in a language, joined by ",".
  std::string tagText(const LibraryBook& book, std::string_view language) const;

  const Picture* cover(std::int64_t bookId) const;
  const Picture* banner(std::int64_t bookId) const;
  const Picture* card(std::int64_t cardId) const;
  // The details page's music of a book (a WAV file), or none.
  const Picture* music(std::int64_t bookId) const;
  const Picture* bootImage() const { return m_bootImage ? &*m_bootImage : nullptr; }

 private:
  std::vector<LibraryBook> m_books;
  std::map<int, std::size_t> m_index;
  std::vector<Shelf> m_shelves;
  std::vector<int> m_firstChoice;
  // Language code -> the library's own text -> that text in the language.
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> m_translations;
  std::map<int, Picture> m_covers;
  std::map<int, Picture> m_banners;
  std::map<int, Picture> m_cards;
  std::map<int, Picture> m_music;
  std::optional<Picture> m_bootImage;
};

// The library folder beside a program: "content/library" in the program's folder or one of its
// ancestors (so that both an installed layout and a build tree find it). Empty when none.
std::filesystem::path findLibraryNear(const std::filesystem::path& programFolder);

// "<id>.png" with a decimal id of at most nine digits and no sign: the id; otherwise none.
std::optional<int> pictureIdFromName(std::string_view name, std::string_view suffix = ".png");

std::string md5Hex(std::string_view bytes);

}  // namespace server
