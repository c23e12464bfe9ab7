// File operations the platform's stores and logs share: whole-file reads that tell a missing
// file from a failed read, writes through a temporary file and a rename, private folders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::files {

struct ReadResult {
  enum class Status { Ok, Missing, Failed };
  Status status = Status::Missing;
  std::string text;
  std::string error;  // why a read failed
};

ReadResult readWholeFile(const std::filesystem::path& file);

// Writes the data to a new temporary file beside the target (created with the given mode),
// flushes it to disk and renames it over the target, so that the target is either the old or
// the new file, never half of one. The folder must exist. Returns false with an error text.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view data,
                         unsigned mode, std::string& error);

// Creates the folder (and its parents). With a private mode the folder itself gets that mode,
// also when it already existed with a wider one.
bool ensureFolder(const std::filesystem::path& folder, std::string& error);
bool ensurePrivateFolder(const std::filesystem::path& folder, unsigned mode, std::string& error);

// Renames the file to the first free name of file + suffix, file + suffix + ".1", ...
// Returns the new name, or an empty path when the rename failed.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string_view suffix,
                                std::string& error);

// How many file replaces (renames over a file) and disk flushes the process has made, counted
// by every writer that makes its files durable: what a benchmark reads to count the writes of a
// reading session.
struct DurableWrites {
  std::uint64_t renames = 0;
  std::uint64_t flushes = 0;
};
DurableWrites durableWrites();
void countRename();
void countFlush();

// The two durable steps of a rewrite, made and counted here so that every writer does them the
// same way: flushing a file (or a folder) to disk, and renaming a file over another. Each keeps
// errno as the system call left it and returns false when it failed.
bool syncFile(int fd, const std::filesystem::path& path);
bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// The durable steps of the process in the order they are made, while a recorder lives: what a
// test reads to see that a rewrite reaches the disk before it replaces the old file.
struct DurableStep {
  enum class Kind { Flush, Rename };
  Kind kind = Kind::Flush;
  std::filesystem::path path;  // the file flushed, or the file renamed
  std::filesystem::path to;    // the rename's target
};
class DurableStepRecorder {
 public:
  DurableStepRecorder();
  ~DurableStepRecorder();
  DurableStepRecorder(const DurableStepRecorder&) = delete;
  DurableStepRecorder& operator=(const DurableStepRecorder&) = delete;
  std::vector<DurableStep> steps() const;
};

}  // namespace platform::files
