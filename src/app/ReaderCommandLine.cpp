/*
 * Turns the program's arguments into ReaderOptions in one pass from left to right. Parse splits
 * each argument into a name and an optional value, checks the name, fetches a missing value from
 * the next argument and stores it. The first fault fills Error and ends the pass, so options read
 * before it stay set and callers must check Ok() first. CheckServerUrl supplies the verdict for
 * --server, an empty text meaning accepted.
 */
#include "app/ReaderCommandLine.h"

#include "platform/patch/PatchHook.h"

#include <charconv>
#include <optional>
#include <set>

namespace Quorvel {

namespace {

// A text shorter than the prefix is simply unequal, since substr clamps the length.
bool startsWith(std::string_view text, std::string_view prefix) {
  QV_HOOK(text, prefix);
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string ReaderCommandLine::CheckServerUrl(std::string_view url) {
  QV_HOOK(url);
  std::string_view rest;
  if (startsWith(url, "http://")) {
    rest = url.substr(7);
  } else if (startsWith(url, "https://")) {
    rest = url.substr(8);
  } else {
    return "--server needs an http:// or https:// address, not '" + std::string(url) + "'";
  }
  for (const char c : url) {
    // The cast keeps bytes above 0x7F, negative where char is signed, from counting as control
    // characters.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
      return "--server needs an address without spaces or control characters";
  }
  const std::size_t hostEnd = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, hostEnd);
  if (authority.empty() || authority.front() == ':' || authority.find('@') != std::string_view::npos)
    return "--server needs an address with a host, not '" + std::string(url) + "'";
  if (url.find_first_of("?#") != std::string_view::npos)
    return "--server needs a base address without a query or fragment, not '" + std::string(url) + "'";
  return {};
}

ReaderCommandLine ReaderCommandLine::Parse(const std::vector<std::string>& arguments) {
  QV_HOOK(arguments);
  ReaderCommandLine line;
  std::set<std::string> seen;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string name = arguments[i];
    std::optional<std::string> value;
    if (startsWith(name, "--")) {
      if (const std::size_t equals = name.find('='); equals != std::string::npos) {
        value = name.substr(equals + 1);
        name.resize(equals);
      }
    }
    // Parsing goes on after help, so Help and Error can both be set.
    if (name == "--help" || name == "-h") {
      line.Help = true;
      continue;
    }
    const bool flag = name == "--headless";
    const bool known = flag || name == "--screenshot" || name == "--server" || name == "--data-dir" || name == "--frames" ||
                       name == "--app-link" || name == "--push-link" || name == "--dynamic-link";
    if (!known) {
      line.Error = "unknown option '" + arguments[i] + "'";
      return line;
    }
    // The name is stored without its value, so --frames 5 --frames=6 counts as a repeat.
    if (!seen.insert(name).second) {
      line.Error = name + " is given twice";
      return line;
    }
    if (flag) {
      if (value.has_value()) {
        line.Error = "--headless takes no value";
        return line;
      }
      line.Options.Headless = true;
      line.Options.Unattended = true;
      continue;
    }
    if (!value.has_value()) {
      // A following option is not swallowed as the value; a value that itself begins with two
      // dashes needs the equals form.
      if (i + 1 >= arguments.size() || startsWith(arguments[i + 1], "--")) {
        line.Error = name + " needs a value";
        return line;
      }
      // Advancing i keeps the loop from reading the value as an option.
      value = arguments[++i];
    }
    if (value->empty()) {
      line.Error = name + " needs a value";
      return line;
    }
    // The last branch takes whatever is left as --frames, so a name added to the known list needs
    // its own branch here.
    if (name == "--screenshot") {
      line.Options.ScreenshotDir = *value;
    } else if (name == "--app-link") {
      line.Options.AppLink = *value;
    } else if (name == "--data-dir") {
      line.Options.DataDir = *value;
    } else if (name == "--push-link") {
      line.Options.PushLink = *value;
    } else if (name == "--dynamic-link") {
      line.Options.DynamicLink = *value;
    } else if (name == "--server") {
      line.Error = CheckServerUrl(*value);
      if (!line.Ok()) return line;
      line.Options.ServerUrl = *value;
    } else {  // --frames
      std::uint64_t frames = 0;
      const char* first = value->data();
      const char* last = first + value->size();
      const auto [end, error] = std::from_chars(first, last, frames);
      // from_chars stops at the first non-digit, so 12x yields 12 but leaves end short of last.
      // Zero is refused because a FrameLimit of 0 means no limit.
      if (error != std::errc() || end != last || frames == 0) {
        line.Error = "--frames needs a whole number above 0, not '" + *value + "'";
        return line;
      }
      line.Options.FrameLimit = frames;
    }
  }
  return line;
}

std::string ReaderCommandLine::Usage() {
  QV_HOOK();
  return "Usage: quorvel [--headless] [--screenshot DIR] [--server URL] [--data-dir DIR] [--frames N]\n"
         "               [--app-link URL] [--push-link LINK] [--dynamic-link URL]\n"
         "\n"
         "Opens the reader: it plays the launch screen, starts up against the server and arrives\n"
         "at the home screen.\n"
         "\n"
         "  --headless        run without a window and unattended: the privacy notice is left\n"
         "                    for a start in a window\n"
         "  --screenshot DIR  write a PNG of every frame that changed into DIR\n"
         "  --server URL      the server's request base URL, e.g. http://127.0.0.1:8080/\n"
         "                    (default: the build description's BaseUrl)\n"
         "  --data-dir DIR    where the reader keeps its files (default: $QUORVEL_DATA_DIR,\n"
         "                    else $XDG_DATA_HOME/quorvel, else ~/.local/share/quorvel)\n"
         "  --frames N        stop after N frames\n"
         "  --app-link URL    open the reader with an app link, as a phone does; with\n"
         "                    ruvo://deep_link/readbook?book_id=N it goes straight into book N\n"
         "  --push-link LINK  start as if opened from a push notification carrying LINK\n"
         "                    (e.g. ruvo://readbook?book_id=1)\n"
         "  --dynamic-link URL  start as if a book or invitation link had been received\n"
         "  --help            show this text\n"
         "\n"
         "Exit codes: 0 when the reader quits, 1 when it cannot start, 2 for a bad command line.\n";
}

}  // namespace Quorvel
