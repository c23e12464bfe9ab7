// File operations of the helper library.
//
// Two families:
// - the Safe operations never throw: they check their arguments, make a file they write or
//   delete owner readable and writable again, and on a failure log one error line and return
//   false or an empty result. Reading never changes a file or its mode, so files in a read-only
//   folder read like any other;
// - the plain operations create missing folders where they write, but let failures of the file
//   system reach the caller as exceptions (std::filesystem::filesystem_error and friends).
//
// Every operation that replaces a whole file writes a temporary file beside it and renames it
// over the old one, so a crash or a failed write never leaves half a file or loses the old
// content, and no temporary file stays behind. SafeWriteAllBytes and friends are therefore the
// way to rewrite a file in place; SafeRenameFile refuses an existing destination.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Quorvel {

using Bytes = std::vector<uint8_t>;

class FileHelper {
 public:
  FileHelper() = delete;

  static constexpr std::string_view PngFileExtension = "png";
  static constexpr std::array<std::string_view, 3> PicFileExtensions{"jpg", "png", "tga"};

  // ---- Safe operations -------------------------------------------------------------------------

  // False for an empty path. Creates the parent folder and replaces the file's content.
  static bool SafeWriteAllBytes(std::string_view path, std::span<const uint8_t> bytes);
  // Each line followed by a line feed, UTF-8 without byte-order mark.
  static bool SafeWriteAllLines(std::string_view path, std::span<const std::string> lines);
  // UTF-8 without byte-order mark.
  static bool SafeWriteAllText(std::string_view path, std::string_view text);
  // Empty for an empty path or a missing file.
  static std::optional<Bytes> SafeReadAllBytes(std::string_view path);
  // Text is UTF-8 unless a byte-order mark says otherwise; line breaks are removed.
  static std::optional<std::vector<std::string>> SafeReadAllLines(std::string_view path);
  static std::optional<std::string> SafeReadAllText(std::string_view path);
  // True also when there was nothing to delete.
  static bool SafeDeleteFile(std::string_view path);
  static bool SafeDeleteDir(std::string_view folder);
  // Deletes the folder tree when it exists and creates the folder again, empty.
  static bool SafeClearDir(std::string_view folder);
  // False for an empty source; an existing destination makes the move fail; true when the
  // source is missing.
  static bool SafeRenameFile(std::string_view source, std::string_view destination);
  // False for an empty or missing source; overwrites the destination (also a read-only one).
  static bool SafeCopyFile(std::string_view from, std::string_view to);

  // ---- Sizes and folders (none of these logs) --------------------------------------------------

  static int64_t GetFileLength(std::string_view path);
  // Every file at any depth counted once; links are not followed.
  static int64_t GetDirectoryLength(std::string_view folder);
  static void CheckFileAndCreateDirWhenNeeded(std::string_view filePath);
  static void CheckDirAndCreateWhenNeeded(std::string_view folder);
  // Deletes the folder tree (links go as links); failures throw.
  static void DeleteDirectory(std::string_view folder);
  // MD5 of the file's bytes as 32 upper-case hex digits; empty when missing or unreadable.
  static std::string GenMd5Str(std::string_view filePath);

  // ---- Plain operations (failures throw) --------------------------------------------------------

  // Empty when the file does not exist.
  static std::optional<Bytes> ReadAllBytes(std::string_view path);
  static std::optional<std::vector<std::string>> ReadAllLines(std::string_view path);
  // Creates the file's folder, then reads; a missing file throws.
  static std::string ReadFileAllText(std::string_view path);
  static void WriteAllBytes(std::string_view path, std::span<const uint8_t> bytes);
  // UTF-8 preceded by the UTF-8 byte-order mark.
  static void WriteAllText(std::string_view path, std::string_view text);
  // Every line, the last included, ends with a line feed; no byte-order mark.
  static void WriteAllLines(std::string_view path, std::span<const std::string> lines);
  static void AppendAllBytes(std::string_view path, std::span<const uint8_t> bytes);
  // Appends bytes[offset, offset + count) when that range lies inside the bytes; else nothing.
  static void AppendBytes(std::string_view path, std::span<const uint8_t> bytes, int offset, int count);
  // Copies in chunks of bufferSize bytes until the source is exhausted; bufferSize must be at
  // least 1.
  static void InternalCopyTo(std::istream& source, std::ostream& destination, int bufferSize);
  // Nothing when the source does not exist; replaces the destination.
  static void FileCopy(std::string_view source, std::string_view destination);
  // Nothing when the source does not exist or the destination has no folder part.
  static void FileMove(std::string_view source, std::string_view destination);
  // Renames the file within its folder; the new name must be a plain file name.
  static void FileRename(std::string_view path, std::string_view newFileName);
  // Replaces every occurrence of oldText in the file (written back with a byte-order mark).
  static void FileReplaceContent(std::string_view path, std::string_view oldText, std::string_view newText);
  static void FileDelete(std::string_view path);
  // Deletes the file and its ".meta" companion, then the folder when no file is left in it.
  static void DeleteAssetFile(std::string_view path);
  // The path of a new, empty, uniquely named file in the temporary-cache folder.
  static std::string GetTempFileName();

  // ---- Why a write failed ----------------------------------------------------------------------

  // What a failure text of a file operation says about the disk: full (no space, over quota,
  // over the file-size limit), not writable (a read-only file system, no permission), or
  // neither. The texts carry the system's own description of the error number.
  enum class DiskFault { None, Full, ReadOnly };
  static DiskFault DiskFaultOf(std::string_view failureText);

  // ---- Objects as bytes ----------------------------------------------------------------------

  // The object in a compact binary form (CBOR), only the bytes written; AES-CBC encrypted when
  // key and IV are both given. Empty when the encryption fails.
  static std::optional<Bytes> ObjectToBytes(const nlohmann::json& object, std::string_view key, std::string_view iv);
  // Containers nested deeper than this are refused like any other malformed bytes.
  static constexpr std::size_t kMaxObjectDepth = 256;
  // The inverse; decrypts first when key and IV are both given. Bytes that do not decrypt or
  // decode log an error and give an empty result.
  static std::optional<nlohmann::json> BytesToObject(std::span<const uint8_t> bytes, std::string_view key,
                                                     std::string_view iv);
};

}  // namespace Quorvel
