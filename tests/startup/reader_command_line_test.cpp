/*
 * Feeds argument lists, without a program name, to ReaderCommandLine::Parse and checks either the
 * options it fills in or the error it reports. Parse returns a value, so no reader is started and
 * no test depends on another. Two tables cover accepted and refused lines, and the last tests
 * cover the link options, whose text must come through unchanged.
 */
#include "app/ReaderCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Quorvel::ReaderCommandLine;

TEST(ReaderCommandLine, GoodLinesSetTheirOptions) {
  // Rows are filled by position, so a field added in the middle shifts the values of all rows
  // below.
  struct Case {
    std::vector<std::string> args;
    bool headless;
    std::string screenshots;
    std::string server;
    std::string data;
    std::uint64_t frames;
    bool help;
  };
  // A value may follow its option as the next argument or after an equals sign: "--frames 120"
  // gives 120 and "--frames=1" gives 1. Each row also states the options it does not set, which
  // must keep their defaults, and 0 frames means that none were asked for.
  const Case cases[] = {
      {{}, false, "", "", "", 0, false},
      {{"--headless"}, true, "", "", "", 0, false},
      {{"--headless", "--screenshot", "shots", "--frames", "120"}, true, "shots", "", "", 120, false},
      {{"--screenshot=out/a b", "--frames=1"}, false, "out/a b", "", "", 1, false},
      {{"--server", "http://127.0.0.1:8080/"}, false, "", "http://127.0.0.1:8080/", "", 0, false},
      {{"--server=https://example.org/api/v2"}, false, "", "https://example.org/api/v2", "", 0, false},
      {{"--server", "http://[::1]:9000"}, false, "", "http://[::1]:9000", "", 0, false},
      {{"--data-dir", "/tmp/q", "--headless"}, true, "", "", "/tmp/q", 0, false},
      {{"--help"}, false, "", "", "", 0, true},
      {{"-h", "--headless"}, true, "", "", "", 0, true},
  };
  for (const Case& c : cases) {
    const ReaderCommandLine line = ReaderCommandLine::Parse(c.args);
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    // A refused line ends the whole test here, because options from a failed parse are not worth
    // comparing.
    ASSERT_TRUE(line.Ok()) << shown << ": " << line.Error;
    EXPECT_EQ(line.Options.Headless, c.headless) << shown;
    // There is no separate column for this: the expected value is the headless one, so --headless
    // must set both.
    EXPECT_EQ(line.Options.Unattended, c.headless) << shown << ": a headless run has nobody to answer it";
    EXPECT_EQ(line.Options.ScreenshotDir.string(), c.screenshots) << shown;
    EXPECT_EQ(line.Options.ServerUrl, c.server) << shown;
    EXPECT_EQ(line.Options.DataDir.string(), c.data) << shown;
    EXPECT_EQ(line.Options.FrameLimit, c.frames) << shown;
    EXPECT_EQ(line.Help, c.help) << shown;
    EXPECT_FALSE(line.Options.UseManualClock) << "the program always runs on the real clock";
  }
}

TEST(ReaderCommandLine, BadLinesAreRefusedWithTheOptionNamed) {
  struct Case {
    std::vector<std::string> args;
    // A fragment of the expected error, so the wording around it can change without breaking the
    // row.
    std::string mentions;
  };
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"book.txt"}, "book.txt"},
      {{"--screenshot"}, "--screenshot needs a value"},
      {{"--screenshot", "--headless"}, "--screenshot needs a value"},
      {{"--screenshot="}, "--screenshot needs a value"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "-5"}, "--frames"},
      {{"--frames", "12x"}, "--frames"},
      {{"--frames", "99999999999999999999999"}, "--frames"},
      {{"--frames"}, "--frames needs a value"},
      {{"--server"}, "--server needs a value"},
      {{"--server", "127.0.0.1:8080"}, "http://"},
      {{"--server", "ftp://host/"}, "http://"},
      {{"--server", "file:///etc/passwd"}, "http://"},
      {{"--server", "http://"}, "host"},
      {{"--server", "http://:80/"}, "host"},
      {{"--server", "http://user:pw@host/"}, "host"},
      {{"--server", "http://host/ x"}, "spaces"},
      {{"--server", "http://host/?a=1"}, "query"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--headless", "--headless"}, "twice"},
      {{"--frames", "1", "--frames=2"}, "twice"},
  };
  for (const Case& c : cases) {
    const ReaderCommandLine line = ReaderCommandLine::Parse(c.args);
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    // Both checks are EXPECTs, so one run goes through the whole table and shows each line that
    // was wrongly accepted.
    EXPECT_FALSE(line.Ok()) << shown;
    EXPECT_NE(line.Error.find(c.mentions), std::string::npos) << shown << ": " << line.Error;
  }
}

TEST(ReaderCommandLine, UsageNamesEveryOption) {
  const std::string usage = ReaderCommandLine::Usage();
  // Options that take a value are searched for together with their placeholder, so dropping "N"
  // after --frames fails as well.
  for (const char* option : {"--headless", "--screenshot DIR", "--server URL", "--data-dir DIR", "--frames N", "--app-link URL",
                             "--help"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace

namespace {

TEST(ReaderCommandLine, AnAppLinkIsKeptAsGiven) {
  const ReaderCommandLine line =
      ReaderCommandLine::Parse({"--headless", "--app-link", "ruvo://deep_link/readbook?book_id=1"});
  ASSERT_TRUE(line.Ok()) << line.Error;
  // Unlike a server address, which is refused for its query or for a scheme other than http or
  // https, this link keeps both.
  EXPECT_EQ(line.Options.AppLink, "ruvo://deep_link/readbook?book_id=1");
  // The link follows the rules of the other options: a missing value and a second use are both
  // errors.
  EXPECT_FALSE(ReaderCommandLine::Parse({"--app-link"}).Ok());
  EXPECT_FALSE(ReaderCommandLine::Parse({"--app-link=a", "--app-link=b"}).Ok());
}

TEST(ReaderCommandLine, TakesThePhoneMessagesTheReaderStartsWith) {
  // Uses both spellings in one line, and the two links must land in separate options without being
  // mixed up.
  const auto line = Quorvel::ReaderCommandLine::Parse(
      {"--push-link", "ruvo://readbook?book_id=1", "--dynamic-link=http://dynamic_link/invite?code=K7"});
  ASSERT_TRUE(line.Ok()) << line.Error;
  EXPECT_EQ(line.Options.PushLink, "ruvo://readbook?book_id=1");
  EXPECT_EQ(line.Options.DynamicLink, "http://dynamic_link/invite?code=K7");
  EXPECT_FALSE(Quorvel::ReaderCommandLine::Parse({"--push-link"}).Ok());
  EXPECT_FALSE(Quorvel::ReaderCommandLine::Parse({"--push-link", "a", "--push-link", "b"}).Ok());
}

}  // namespace
