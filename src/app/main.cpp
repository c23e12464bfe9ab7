// quorvel: the reader. See --help.
#include "app/ReaderApplication.h"
#include "app/ReaderCommandLine.h"

#include "platform/patch/PatchHook.h"

#include <cstdio>
#include <string>
#include <vector>

// Exits with 2 for a command line that does not parse, 0 after printing help, and otherwise with
// the code Run returned.
int main(int argc, char** argv) {
  QV_HOOK(argc, argv);
  std::vector<std::string> arguments;
  // Starts at 1 to skip the program name; a null entry cannot be made into a string.
  for (int i = 1; i < argc; ++i)
    if (argv[i] != nullptr) arguments.emplace_back(argv[i]);
  const Quorvel::ReaderCommandLine line = Quorvel::ReaderCommandLine::Parse(arguments);
  if (!line.Ok()) {
    std::fprintf(stderr, "quorvel: %s\n\n%s", line.Error.c_str(), Quorvel::ReaderCommandLine::Usage().c_str());
    return 2;
  }
  if (line.Help) {
    std::fputs(Quorvel::ReaderCommandLine::Usage().c_str(), stdout);
    return 0;
  }
  int code = 0;
  {
    // The inner scope destroys the reader before the persistent services go, and its display is
    // read while it still exists.
    Quorvel::ReaderApplication reader(line.Options);
    code = reader.Run();
    if (code != 0) std::fprintf(stderr, "quorvel: the reader could not start or ended with an error (code %d); see the log above\n", code);
    if (!line.Options.ScreenshotDir.empty() && reader.Display() != nullptr)
      std::printf("%d screenshots in %s\n", reader.Display()->screenshotsWritten(), line.Options.ScreenshotDir.c_str());
  }
  Quorvel::ReaderApplication::DestroyPersistentServices();
  return code;
}
