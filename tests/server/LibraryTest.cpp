// The sample library: the description is read strictly, pictures are PNGs named by book id, and
// the names the picture routes accept are exactly "<digits>.png".
#include "server/Library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "ServerTestSupport.h"
#include "server/Release.h"

namespace servertest {
namespace {

using server::Library;
using server::LibraryError;

// Creates the missing folders first, since a stream does not. Binary mode keeps the \r\n in the
// PNG signature as written, and the temporary stream closes at the end of its statement, so the
// file is complete on return.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The eight-byte PNG signature followed by plain text. It is no real image, so a test that sees it
// accepted shows that the signature is enough for the loader.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "rest of a picture";

// One book with one chapter and little else, which leaves the optional fields to their defaults.
constexpr const char* kOneBook = R"({"books": [{"id": 7, "title": "T", "chapters": [{"title": "C"}]}]})";

// Translations are read strictly: a language code, non-empty texts, and no tag that would split
// in two when sent joined by ",".
TEST(LibraryTest, TranslationsAreLanguagesOfNonEmptyTextsAndATextWithoutOneStaysAsWritten) {
  // The second argument is the folder that pictures and music are read from; an empty path serves
  // where a test needs neither.
  const Library library = Library::parse(
      R"({"books": [{"id": 7, "title": "T", "tags": ["Sea", "Sky"], "chapters": [{"title": "C"}]}],
          "translations": {"es": {"Sea": "Mar"}}})", {});
  // Tags are translated one by one and then joined: "Sea" becomes "Mar", while "Sky" has no
  // Spanish entry and stays.
  EXPECT_EQ(library.tagText(*library.find(7), "es"), "Mar,Sky");
  EXPECT_EQ(library.tagText(*library.find(7), "en"), "Sea,Sky");
  const std::string sky = "Sky";
  EXPECT_EQ(library.translated(sky, "es"), "Sky");
  // Each fragment holds one fault: a list in place of an object, a space in the language code, an
  // empty text, a number, and a comma that would turn one tag into two. It is added after a valid
  // book, so the book cannot be what is refused.
  for (const char* bad : {R"("translations": [])", R"("translations": {"e s": {}})", R"("translations": {"es": {"Sea": ""}})",
                          R"("translations": {"es": {"Sea": 3}})", R"("translations": {"es": {"Sea": "Mar,Costa"}})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(Library::parse(std::string(R"({"books": [{"id": 7, "title": "T", "tags": ["Sea"], "chapters": [{"title": "C"}]}], )") +
                                    bad + "}",
                                {}),
                 LibraryError);
  }
}

TEST(LibraryTest, TheSampleLibraryLoadsWithEveryPicture) {
  const Library library = Library::load(sampleLibrary());
  // Enough books for the home pages as a reader meets them: several categories and see-all
  // lists longer than their first page of 50.
  ASSERT_GE(library.books().size(), 40u);
  // A set, so that a category shared by many books counts once.
  std::set<std::string> categories;
  for (const auto& book : library.books()) categories.insert(book.category);
  EXPECT_GE(categories.size(), 6u);
  std::size_t longest = 0;
  // Only the longest shelf matters here; the others may be short.
  for (const auto& shelf : library.shelves()) longest = std::max(longest, shelf.books.size());
  EXPECT_GT(longest, 65u) << "one shelf's see-all list runs to a third page";
  for (const auto& book : library.books()) {
    SCOPED_TRACE(book.id);
    EXPECT_FALSE(book.title.empty());
    EXPECT_FALSE(book.author.empty());
    EXPECT_FALSE(book.description.empty());
    EXPECT_FALSE(book.category.empty());
    EXPECT_FALSE(book.chapters.empty());
    // The check for null is an ASSERT because the lines after it dereference the pointer. A
    // failure ends the test instead of crashing it.
    for (const auto* picture : {library.cover(book.id), library.banner(book.id)}) {
      ASSERT_NE(picture, nullptr);
      // Compares the first eight bytes only, which is the PNG signature; the rest of the picture
      // is not looked at.
      EXPECT_EQ(picture->bytes.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)), 0);
      // The stored digest must match the bytes held in memory. An MD5 has 128 bits, hence 32 hex
      // digits.
      EXPECT_EQ(picture->md5, server::md5Hex(picture->bytes));
      EXPECT_EQ(picture->md5.size(), 32u);
    }
  }
  EXPECT_NE(library.bootImage(), nullptr);
  EXPECT_FALSE(library.shelves().empty());
  EXPECT_FALSE(library.firstChoice().empty());
}

TEST(LibraryTest, ADescriptionWithAFaultIsRefusedWithItsReason) {
  // The reason is a fragment rather than the full message, so the wording around it can change
  // without breaking the case, but the fragment itself must stay in the error text.
  struct Case {
    const char* name;
    const char* json;
    const char* reason;  // a part of the error text
  };
  // Each description breaks one rule, so that the reason found belongs to that rule. The upper
  // limit on ids comes from chapter ids, which are id * 1000 + chapter number: 2147483 gives
  // 2147483000, and chapter 648 would already pass 2147483647, the largest 32-bit int.
  const Case cases[] = {
      {"not JSON", "{books: [", "not valid JSON"},
      {"not an object", "[]", "JSON object"},
      {"no books", "{}", "'books' is missing"},
      {"books not a list", R"({"books": {}})", "must be a list"},
      {"no id", R"({"books": [{"title": "T", "chapters": [{"title": "C"}]}]})", "'id' is missing"},
      {"id zero", R"({"books": [{"id": 0, "title": "T", "chapters": [{"title": "C"}]}]})", "'id' must lie"},
      {"id too large for chapter ids", R"({"books": [{"id": 2147483, "title": "T", "chapters": [{"title": "C"}]}]})",
       "'id' must lie"},
      {"id as text", R"({"books": [{"id": "1", "title": "T", "chapters": [{"title": "C"}]}]})", "whole number"},
      {"id twice",
       R"({"books": [{"id": 1, "title": "T", "chapters": [{"title": "C"}]},
                     {"id": 1, "title": "U", "chapters": [{"title": "C"}]}]})",
       "used twice"},
      {"empty title", R"({"books": [{"id": 1, "title": "", "chapters": [{"title": "C"}]}]})", "'title' must not"},
      {"no chapters", R"({"books": [{"id": 1, "title": "T", "chapters": []}]})", "chapters"},
      {"chapter without title", R"({"books": [{"id": 1, "title": "T", "chapters": [{"price": 1}]}]})",
       "chapter 1: 'title'"},
      {"negative price", R"({"books": [{"id": 1, "title": "T", "chapters": [{"title": "C", "price": -1}]}]})",
       "'price' must lie"},
      {"unknown currency",
       R"({"books": [{"id": 1, "title": "T", "chapters": [{"title": "C", "price_type": 5}]}]})", "'price_type'"},
      {"tag with a comma", R"({"books": [{"id": 1, "title": "T", "tags": ["a,b"], "chapters": [{"title": "C"}]}]})",
       "tag"},
      {"language with a comma",
       R"({"books": [{"id": 1, "title": "T", "languages": ["en,es"], "chapters": [{"title": "C"}]}]})", "language"},
      {"language not a text", R"({"books": [{"id": 1, "title": "T", "languages": [3], "chapters": [{"title": "C"}]}]})",
       "language"},
      {"flag as number", R"({"books": [{"id": 1, "title": "T", "finished": 1, "chapters": [{"title": "C"}]}]})",
       "true or false"},
      {"unknown shelf place",
       R"({"books": [{"id": 1, "title": "T", "chapters": [{"title": "C"}]}],
           "shelves": [{"place": "attic", "books": [1]}]})",
       "'place'"},
      {"shelf place twice",
       R"({"books": [{"id": 1, "title": "T", "chapters": [{"title": "C"}]}],
           "shelves": [{"place": "weekly", "books": [1]}, {"place": "weekly", "books": []}]})",
       "used twice"},
      {"shelf names a missing book",
       R"({"books": [{"id": 1, "title": "T", "chapters": [{"title": "C"}]}],
           "shelves": [{"place": "weekly", "books": [2]}]})",
       "not in the library"},
      {"first choice names a missing book",
       R"({"books": [{"id": 1, "title": "T", "chapters": [{"title": "C"}]}], "first_choice": [9]})",
       "not in the library"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A try block instead of EXPECT_THROW, because the message has to be examined as well as the
    // type.
    try {
      Library::parse(c.json, {});
      // Reached only if parse returned, which means the faulty description was taken.
      ADD_FAILURE() << "accepted";
    } catch (const LibraryError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
  }
}

TEST(LibraryTest, PicturesAreReadByBookIdAndOnlyWhenTheyArePngs) {
  TempDir dir;
  // Covers and banners lie in folders of their own under the same file name, the book id, while
  // the boot image is named by the description and lies at the top of the folder.
  writeFile(dir.path() / "covers" / "7.png", kPng);
  // The name ends in .png but the bytes do not begin with the PNG signature, so it is the content
  // that decides. The book still loads and only lacks its banner.
  writeFile(dir.path() / "banners" / "7.png", "GIF89a not a png");
  writeFile(dir.path() / "launch.png", kPng);
  const Library library = Library::parse(
      R"({"boot_image": "launch.png", "books": [{"id": 7, "title": "T", "chapters": [{"title": "C"}]}]})", dir.path());
  // ASSERT, because the next two lines dereference the result.
  ASSERT_NE(library.cover(7), nullptr);
  EXPECT_EQ(library.cover(7)->bytes, kPng);
  EXPECT_EQ(library.cover(7)->md5, server::md5Hex(kPng));
  EXPECT_EQ(library.banner(7), nullptr);  // not a PNG: left out
  // There is neither a book 8 nor a file for it; the answer is null, not an exception.
  EXPECT_EQ(library.cover(8), nullptr);
  ASSERT_NE(library.bootImage(), nullptr);

  // The boot image is a plain name inside the folder, never a path out of it.
  for (const char* name : {"../launch.png", "/etc/passwd", "sub/launch.png", ".."}) {
    SCOPED_TRACE(name);
    const std::string json = std::string(R"({"boot_image": ")") + name + R"(", "books": []})";
    EXPECT_THROW(Library::parse(json, dir.path()), LibraryError);
  }
}

// A book's music is read by book id and only when it is a WAV file; the sample library has it
// for books 1 and 3.
TEST(LibraryTest, MusicIsReadByBookIdAndOnlyWhenItIsAWav) {
  TempDir dir;
  // The length is given because the literal contains zero bytes. Without it the string would end
  // after the fifth byte and lack the WAVE mark. The 16 bytes are four each for RIFF, the size,
  // WAVE and "fmt ".
  const std::string wav = std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16) + "rest of a sound";
  writeFile(dir.path() / "music" / "7.wav", wav);
  writeFile(dir.path() / "music" / "8.wav", "OggS not a wav");
  const Library library = Library::parse(
      R"({"books": [{"id": 7, "title": "T", "chapters": [{"title": "C"}]},
                    {"id": 8, "title": "U", "chapters": [{"title": "C"}]}]})", dir.path());
  ASSERT_NE(library.music(7), nullptr);
  EXPECT_EQ(library.music(7)->md5, server::md5Hex(wav));
  // Book 8 exists and has a file with the right name, so only its first bytes can be why it has no
  // music. For book 9 below there is neither book nor file.
  EXPECT_EQ(library.music(8), nullptr);  // not a WAV: left out
  EXPECT_EQ(library.music(9), nullptr);
  // The second argument sets the ending that is accepted; without it the ending is ".png".
  EXPECT_EQ(server::pictureIdFromName("7.wav", ".wav"), 7);
  EXPECT_EQ(server::pictureIdFromName("../7.wav", ".wav"), std::nullopt);

  const Library sample = Library::load(sampleLibrary());
  EXPECT_NE(sample.music(1), nullptr);
  EXPECT_NE(sample.music(3), nullptr);
  EXPECT_EQ(sample.music(2), nullptr);
}

TEST(LibraryTest, LoadNamesTheFileThatFailed) {
  TempDir dir;
  // The folder exists but has no library.json yet, which must also end in a LibraryError and not
  // in an empty library.
  EXPECT_THROW(Library::load(dir.path()), LibraryError);
  // An object that is never closed: the file can be read, but parsing fails. The message must then
  // name the file, which parse alone is not told.
  writeFile(dir.path() / "library.json", "{");
  try {
    Library::load(dir.path());
    ADD_FAILURE() << "accepted";
  } catch (const LibraryError& error) {
    EXPECT_NE(std::string(error.what()).find("library.json"), std::string::npos) << error.what();
  }
  // Opening the stream for writing empties the file first, so nothing of the broken text remains.
  writeFile(dir.path() / "library.json", kOneBook);
  const Library library = Library::load(dir.path());
  ASSERT_NE(library.find(7), nullptr);
  // Chapters count from 1: 7 * 1000 + 1 = 7001.
  EXPECT_EQ(library.find(7)->chapterId(1), 7001);
  // The description gives this chapter no price_type, so 1003 is the default.
  EXPECT_EQ(library.find(7)->chapters.front().priceType, 1003);
}

TEST(LibraryTest, TheLibraryIsFoundInTheProgramFolderOrAbove) {
  TempDir dir;
  writeFile(dir.path() / "content" / "library" / "library.json", kOneBook);
  std::filesystem::create_directories(dir.path() / "build" / "debug" / "server");
  // Puts the expected path in canonical form. The temporary folder may be reached through a
  // symbolic link, and the same place written in two ways would not compare equal.
  const auto expected = std::filesystem::weakly_canonical(dir.path() / "content" / "library");
  // Starts three folders below the one that holds content/library, so the search has to climb. The
  // folders build, debug and server exist but contain no library.
  EXPECT_EQ(server::findLibraryNear(dir.path() / "build" / "debug" / "server"), expected);
  EXPECT_EQ(server::findLibraryNear(dir.path()), expected);
  // From inside content the search has to go up one folder before content/library can be found
  // below it.
  EXPECT_EQ(server::findLibraryNear(dir.path() / "content"), expected);
  TempDir empty;
  // An empty path means that nothing was found; no exception is thrown, so a caller has to test
  // for it.
  EXPECT_TRUE(server::findLibraryNear(empty.path()).empty());
}

TEST(LibraryTest, PictureNamesAreDigitsAndPngOnly) {
  // Leading zeros are dropped, so "0042.png" and "42.png" name the same book. Nine digits are
  // accepted and ten refused, which keeps the number within an int: 999999999 is below 2147483647.
  // Signs, spaces, path parts and an ending in capitals are refused.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"1.png", 1},        {"0042.png", 42},     {"123456789.png", 123456789},
      {"1234567890.png", std::nullopt},          {".png", std::nullopt},
      {"-1.png", std::nullopt},                  {"+1.png", std::nullopt},
      {"1.PNG", std::nullopt},                   {"1.jpg", std::nullopt},
      {"1", std::nullopt},                       {"../1.png", std::nullopt},
      {"1.png/..", std::nullopt},                {"1 .png", std::nullopt},
      {"a.png", std::nullopt},                   {"1.png.png", std::nullopt},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(server::pictureIdFromName(name), expected);
  }
}

TEST(LibraryTest, ABooksLanguagesAreSentAsOneCommaSeparatedText) {
  const Library library = Library::parse(
      R"({"books": [{"id": 1, "title": "T", "languages": ["en", "es"], "chapters": [{"title": "C"}]},
                    {"id": 2, "title": "U", "chapters": [{"title": "C"}]}]})",
      {});
  // The codes keep the order of the description. They can be joined without quoting because a
  // language that contains a comma is refused when the library is parsed.
  EXPECT_EQ(library.find(1)->languageText(), "en,es");
  EXPECT_EQ(library.find(2)->languageText(), "") << "a book written in one language names none";
}

TEST(LibraryTest, VersionAndMd5Texts) {
  // Groups of digits with single dots between them, and no dot at either end. A group of nine
  // digits passes and one of ten does not.
  for (const char* good : {"0", "1.2.0", "10.20.30.40", "123456789"}) EXPECT_TRUE(server::isVersionText(good)) << good;
  for (const char* bad : {"", ".", "1.", ".1", "1..2", "1.a", "v1", "1.2-beta", "1234567890"})
    EXPECT_FALSE(server::isVersionText(bad)) << bad;
  // Both cases of hex digit are accepted, even mixed. The two refusals below each miss by one
  // character: the first has 31 digits, the second has 32 characters but ends in g.
  EXPECT_TRUE(server::isMd5Text("0123456789abcdefABCDEF0123456789"));
  EXPECT_FALSE(server::isMd5Text("0123456789abcdef0123456789abcde"));
  EXPECT_FALSE(server::isMd5Text("0123456789abcdef0123456789abcdeg"));
}

}  // namespace
}  // namespace servertest
