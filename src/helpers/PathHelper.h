// Path texts and folder operations.
//
// Paths are UTF-8 texts. CombinePath normalises separators to "/"; the other operations hand
// paths to the file system unchanged. Folder walks never follow symbolic links: a link is listed
// or removed as itself, and a recursive delete stays inside the folder it was given.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel {

// The engine's folders the path roots derive from; the platform sets them at start-up.
struct EngineFolders {
  std::string streamingAssets;  // read-only files shipped with the application
  std::string assets;           // the application's data folder
  std::string persistentData;   // everything the reader writes
  std::string temporaryCache;   // scratch files
};

class PathHelper {
 public:
  PathHelper() = delete;

  static constexpr std::string_view ResourcesAssetPath = "Assets/Resources";

  // Sets the engine folders and recomputes the derived roots (TempPath, SharePath). Until it is
  // called, the persistent folder is $XDG_DATA_HOME/quorvel (or ~/.local/share/quorvel), the
  // temporary cache lies under the system's temporary folder and both asset folders are "assets".
  static void SetEngineFolders(const EngineFolders& folders);
  static std::string StreamingAssetsPath();
  static std::string AssetsPath();
  static std::string PersistentDataPath();
  static std::string TemporaryCachePath();
  // CombinePath(persistent, "temp") and CombinePath(persistent, "Share"): no trailing separator.
  static std::string TempPath();
  static std::string SharePath();

  // ---- Folders (failures of the file system throw std::filesystem::filesystem_error) -------

  // Nothing when the folder exists; with recursion creates the missing ancestors first.
  static void DirectoryCreate(std::string_view folder, bool recursive);
  static void DirectoryTouch(std::string_view folder);
  // Nothing when absent. With recursion deletes subfolders first; a non-recursive call on a
  // folder that holds subfolders fails.
  static void DirectoryDelete(std::string_view folder, bool recursive);
  // Copies every file at any depth into the same place under the destination.
  static void DirectoryCopy(std::string_view source, std::string_view destination);
  static void DirectoryMove(std::string_view source, std::string_view destination);
  // DirectoryDelete with recursion, then the folder's companion ".meta" file.
  static void DeleteAssetDirectory(std::string_view folder);
  static bool IsDirectory(std::string_view path);
  // A folder with no file at any depth.
  static bool IsEmptyDirectory(std::string_view path);
  // Full paths of the files matching the pattern ("*" and "?"), the folder's own first in name
  // order, then each subfolder's when recursive. Empty when the path is no folder.
  static std::vector<std::string> GetFilesInDirectory(std::string_view folder, std::string_view pattern,
                                                      bool recursive);
  static std::vector<std::string> GetMultiFilesInDirectory(std::string_view folder,
                                                           std::span<const std::string> patterns, bool recursive);
  static std::vector<std::string> GetMultiFilesInDirectory(std::string_view folder,
                                                           std::initializer_list<std::string_view> patterns,
                                                           bool recursive);
  static void DeleteFilesInDirectory(std::string_view folder, std::string_view pattern, bool recursive);

  // ---- Path texts ------------------------------------------------------------------------------

  // "a" gives "a/"; "a\\b" and "c" give "a/b/c"; "a/", "/b/" and "c" give "a/b/c". An empty list
  // logs an error and gives the empty text.
  static std::string CombinePath(std::initializer_list<std::string_view> parts);
  static std::string CombinePath(std::span<const std::string_view> parts);
  static std::string CombinePath(std::span<const std::string> parts);
  // The relative path from one folder (or a file's folder) to another path.
  static std::string MakeRelativePath(std::string_view fromPath, std::string_view toPath);
  // "Assets/Resources/UI/a.png" gives "UI/a"; other paths give the empty text.
  static std::string GetResourcePathFromAssetPath(std::string_view assetPath);
  static std::string GetExtensionWithPoint(std::string_view path);
  static std::string GetExtensionWithoutPoint(std::string_view path);
  static std::string GetPathWithoutExtension(std::string_view path);
  // Separators turned into "_", trimmed and lower-cased.
  static std::string PathToNameString(std::string_view path);

  // ---- Names from outside ---------------------------------------------------------------------

  // A single file name of [A-Za-z0-9_.-] characters, not "." or "..": safe to join under a folder.
  static bool IsSafeFileName(std::string_view name);
  // Whether the path, resolved lexically against the working folder, lies inside the root folder
  // (or is the root itself).
  static bool IsPathUnder(std::string_view root, std::string_view path);
};

}  // namespace Quorvel
