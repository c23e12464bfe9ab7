// Date texts, the app day and the command line of the server.
#include <gtest/gtest.h>

#include "server/Clock.h"
#include "server/Server.h"

namespace {

TEST(ServerDates, IsoTextsRoundTripAndZonesAreApplied) {
  struct Case {
    const char* text;
    // Optional, because no number is free to mean failure: -1 is a real time, the last second of
    // 1969.
    std::optional<std::int64_t> seconds;
  };
  // An offset is subtracted to reach UTC: 20:00 at +08:00 and 08:30 at -03:30 are both 12:00.
  // Fractions of a second are dropped, and a text without a zone is read as UTC. An offset without
  // its colon, or anything after the zone, makes the whole text invalid.
  const Case cases[] = {
      {"1970-01-01T00:00:00Z", 0},
      {"2030-01-01T12:00:00+00:00", 1893499200},
      {"2030-01-01T20:00:00+08:00", 1893499200},
      {"2030-01-01T08:30:00-03:30", 1893499200},
      {"2030-01-01T12:00:00.750Z", 1893499200},
      {"2030-01-01 12:00:00", 1893499200},
      {"2024-02-29T00:00:00Z", 1709164800},
      {"1969-12-31T23:59:59Z", -1},
      {"", std::nullopt},
      {"2030-13-01T00:00:00Z", std::nullopt},
      {"2030-01-01T00:00:00+0800", std::nullopt},
      {"2030-01-01T00:00:00Zjunk", std::nullopt},
      {"yesterday at noon", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(server::parseIsoSeconds(c.text), c.seconds);
  }
  // Formatting and then parsing must give back the same second, also for a time before 1970.
  for (const std::int64_t at : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{951782400}, std::int64_t{4102444799}}) {
    EXPECT_EQ(server::parseIsoSeconds(server::formatIsoUtc(at)), at);
  }
  EXPECT_EQ(server::formatIsoUtc(1893499200), "2030-01-01T12:00:00+00:00");
}

TEST(ServerDates, AppDayTurnsAtFiveInThePlayersZone) {
  const std::int64_t midnight = 1893456000;  // 2030-01-01T00:00:00Z
  // 04:59:59 still belongs to the same app day as 23:00 the evening before; one second later, at
  // 05:00:00, the day number goes up by exactly one.
  EXPECT_EQ(server::appDay(midnight + 5 * 3600 - 1, 0), server::appDay(midnight - 3600, 0));
  EXPECT_EQ(server::appDay(midnight + 5 * 3600, 0), server::appDay(midnight + 5 * 3600 - 1, 0) + 1);
  // At UTC+8, 05:00 local is 21:00 UTC the evening before.
  EXPECT_EQ(server::appDay(midnight - 3 * 3600, 8 * 3600), server::appDay(midnight - 3 * 3600 - 1, 8 * 3600) + 1);
}

TEST(ServerCommandLine, OptionsAndErrors) {
  auto line = server::parseCommandLine({"--port", "8080", "--db", "/tmp/x.db", "--test-control", "--library", "lib"});
  EXPECT_TRUE(line.error.empty());
  EXPECT_EQ(line.options.libraryPath, "lib");
  EXPECT_EQ(line.options.port, 8080);
  EXPECT_EQ(line.options.databasePath, "/tmp/x.db");
  EXPECT_TRUE(line.options.testControl);

  // Parsed anew from no arguments, so nothing is carried over from the line above and each field
  // shows its default.
  line = server::parseCommandLine({});
  EXPECT_EQ(line.options.port, 0);
  EXPECT_FALSE(line.options.testControl);
  EXPECT_TRUE(line.options.libraryPath.empty());
  EXPECT_EQ(line.options.databasePath, server::defaultDatabasePath().string());
  EXPECT_TRUE(line.options.databasePath.ends_with("quorvel-server/server.db"));

  EXPECT_TRUE(server::parseCommandLine({"--help"}).help);
  // 65536 is one more than the highest TCP port. "80x" must not be read as 80, and an empty value
  // is refused just like a missing one. An unknown option is an error too.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--port"}, {"--port", "-1"}, {"--port", "65536"}, {"--port", "80x"}, {"--db"}, {"--db", ""}, {"--library"}, {"--library", ""},
           {"--verbose"}}) {
    EXPECT_FALSE(server::parseCommandLine(args).error.empty()) << args[0];
  }
  EXPECT_NE(server::usageText().find("--test-control"), std::string::npos);
  EXPECT_NE(server::usageText().find("--library"), std::string::npos);
}

}  // namespace
