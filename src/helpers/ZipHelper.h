// Archive toolbox: zip extraction (into a folder or into one stream), zip creation from files
// and folders, and LZMA compression of single files.
//
// Extraction runs on the calling thread. Entry names from an archive never leave the output
// folder: absolute names, drive letters, ".." parts (after turning '\' into '/') and link
// entries are refused and end the extraction as a failure. Every extraction into a folder that
// has a callback reports OnFinished exactly once. Nothing here throws.
//
// The LZMA file is the classic stand-alone layout: 5 coder property bytes, the uncompressed size
// as a signed 64-bit little-endian integer, then the LZMA stream. Files are written through a
// temporary file that replaces the output only on success, so a failed run leaves no partial
// output behind. The asynchronous variants code on a new thread of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

struct zip;

namespace Quorvel {

class ZipHelper {
 public:
  // One entry of an archive, as read or as about to be written.
  struct ZipEntry {
    std::string Name;          // the name inside the archive ("d/", "d/b.txt")
    bool IsDirectory = false;  // folder entries end with '/'
    std::int64_t Size = 0;     // uncompressed size in bytes
    std::time_t DateTime = 0;  // modification time
  };

  // Extraction callback. Defaults: extract every entry, do nothing after an entry, ignore the end.
  class UnzipCallback {
   public:
    virtual ~UnzipCallback() = default;
    // false skips the entry.
    virtual bool OnPreUnzip(const ZipEntry& entry);
    // After an entry's data was written, while its file is still open.
    virtual void OnPostUnzip(const ZipEntry& entry);
    // Once per extraction.
    virtual void OnFinished(bool result, const std::string& message);
  };

  // Creation callback with the same shape.
  class ZipCallback {
   public:
    virtual ~ZipCallback() = default;
    // false skips that file or that whole folder.
    virtual bool OnPreZip(const ZipEntry& entry);
    virtual void OnPostZip(const ZipEntry& entry);
    virtual void OnFinished(bool result, const std::string& message);
  };

  // Progress of one LZMA run: (total size, bytes processed so far).
  using ProgressDelegate = std::function<void(std::int64_t fileSize, std::int64_t processSize)>;
  // End of an asynchronous LZMA run (true on success), called on the worker thread.
  using FinishedDelegate = std::function<void(bool result)>;

  // Adapter between the coder's progress steps and a ProgressDelegate.
  class CodeProgress {
   public:
    explicit CodeProgress(ProgressDelegate progress) : m_Progress(std::move(progress)) {}
    void SetProgress(std::int64_t inSize, std::int64_t outSize);
    void SetProgressPercent(std::int64_t fileSize, std::int64_t processSize);

   private:
    ProgressDelegate m_Progress;
  };

  // The job record of one LZMA run.
  struct FileChangeInfo {
    std::string InPath;
    std::string OutPath;
    ProgressDelegate Progress;
    // Decompression fails once the output would grow beyond this many bytes.
    std::uint64_t MaxOutputBytes = 0;
  };

  // The archive being written by Zip, ZipDirectory and ZipFile.
  struct ZipWriter {
    struct zip* Archive = nullptr;
    std::string Password;  // empty: no encryption
    int Level = 6;
    std::size_t EntryCount = 0;
  };

  // Extraction into a stream stops with a failure once the entries' data exceed this size.
  static constexpr std::uint64_t kMaxStreamExtractBytes = 512ull * 1024 * 1024;

  // --- Extraction into a folder (callback may be null; true on success) ---
  static bool UnzipFile(const std::string& filePathName, const std::string& outputPath,
                        const std::string& password = {}, UnzipCallback* callback = nullptr);
  static bool UnzipFile(std::istream* inputStream, const std::string& outputPath,
                        const std::string& password = {}, UnzipCallback* callback = nullptr);
  static bool UnzipFile(std::span<const std::uint8_t> fileBytes, const std::string& outputPath,
                        const std::string& password = {}, UnzipCallback* callback = nullptr);

  // --- Extraction of every entry's data, back to back, into one stream ---
  // On failure nothing is written to the output stream.
  static bool UnzipFile(const std::string& filePathName, std::ostream* outputStream,
                        const std::string& password = {},
                        std::uint64_t maxTotalBytes = kMaxStreamExtractBytes);
  static bool UnzipFile(std::istream* inputStream, std::ostream* outputStream,
                        const std::string& password = {},
                        std::uint64_t maxTotalBytes = kMaxStreamExtractBytes);

  // --- Creation ---
  static bool Zip(const std::vector<std::string>& fileOrDirectoryPaths,
                  const std::string& outputPathName, const std::string& password = {},
                  ZipCallback* callback = nullptr);
  static bool ZipDirectory(const std::string& directoryPath, const std::string& parentRelPath,
                           ZipWriter& writer, ZipCallback* callback = nullptr);
  static bool ZipFile(const std::string& filePathName, const std::string& parentRelPath,
                      ZipWriter& writer, ZipCallback* callback = nullptr);

  // --- LZMA files ---
  // A stream may claim any size and expand a few bytes without end: decompression stops with a
  // failure past its output limit (the expected size where the caller knows it, this cap where
  // it does not) and past the size the file itself states.
  static constexpr std::uint64_t kMaxLzmaOutputBytes = 256ull * 1024 * 1024;
  static bool LZMACompress(const std::string& inPath, const std::string& outPath,
                           ProgressDelegate progress = nullptr);
  static void LZMACompressAsync(const std::string& inPath, const std::string& outPath,
                                ProgressDelegate progress = nullptr,
                                FinishedDelegate onFinished = nullptr);
  static bool LZMADeCompress(const std::string& inPath, const std::string& outPath,
                             ProgressDelegate progress = nullptr,
                             std::uint64_t maxOutputBytes = kMaxLzmaOutputBytes);
  static void LZMADeCompressAsync(const std::string& inPath, const std::string& outPath,
                                  ProgressDelegate progress = nullptr,
                                  FinishedDelegate onFinished = nullptr,
                                  std::uint64_t maxOutputBytes = kMaxLzmaOutputBytes);

 private:
  static bool Compress(const FileChangeInfo& info);
  static bool DeCompress(const FileChangeInfo& info);
};

}  // namespace Quorvel
