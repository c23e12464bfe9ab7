// The reader's options and its command line:
//
//   quorvel [--headless] [--screenshot DIR] [--server URL] [--data-dir DIR] [--frames N] [--app-link URL]
//           [--push-link LINK] [--dynamic-link URL] [--help]
//
// Every option may also be written --name=value. A malformed line is refused with a text that
// names the option at fault; nothing is started then.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

struct ReaderOptions {
  // No window: frames are drawn off screen only (and written when ScreenshotDir is set).
  bool Headless = false;
  // Nobody answers the reader (the program run headless): a notice that would hold the start-up
  // until a person closes it is left for a later start instead, and nothing is agreed for them.
  bool Unattended = false;
  // Where a PNG of every changed frame goes; empty writes none.
  std::filesystem::path ScreenshotDir;
  // Replaces the build description's request base URL; empty keeps it.
  std::string ServerUrl;
  // The persistent data path; empty: the platform's default.
  std::filesystem::path DataDir;
  // The read-only application package; empty: the platform's default.
  std::filesystem::path AssetsDir;
  // Stop (as a quit) after this many frames; 0 runs until the reader quits.
  std::uint64_t FrameLimit = 0;
  // The app link the reader is opened with, as the phone hands one over at launch (for example
  // "ruvo://deep_link/readbook?book_id=1" leads straight into that book); empty: none.
  std::string AppLink;
  // The link of the push notification the reader is opened from, and a received dynamic link
  // (the desktop's stand-ins for the phone's messages); empty: none.
  std::string PushLink;
  std::string DynamicLink;
  // Frames advance a manual clock that the owner moves (tests); otherwise the real clock runs.
  bool UseManualClock = false;
  // The phone screen's height in design units, for a phone shorter than the design's; 0: 1624.
  float ScreenHeight = 0.0F;
};

struct ReaderCommandLine {
  ReaderOptions Options;
  bool Help = false;
  // Set when the line is refused; the program stops with a non-zero exit code.
  std::string Error;
  bool Ok() const { return Error.empty(); }

  // The arguments after the program's name.
  static ReaderCommandLine Parse(const std::vector<std::string>& arguments);
  static std::string Usage();
  // Why a server address cannot serve as the request base URL (empty when it can): it must be
  // an http or https address with a host and no spaces or control characters.
  static std::string CheckServerUrl(std::string_view url);
};

}  // namespace Quorvel
