/*
 * Builds and takes apart path texts, walks and changes folders, and serves the application's root
 * folders. The roots live in one locked object, which readers fill with defaults on first use
 * unless SetEngineFolders came earlier. Folder walks go through recursive helpers that read a
 * folder's whole listing, sorted by path, before acting on it. Copy and move are built from such a
 * listing plus MakeRelativePath and CombinePath, so a change to either text function also changes
 * where copied files land.
 */
#include "helpers/PathHelper.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "helpers/FileHelper.h"
#include "helpers/StringHelper.h"
#include "helpers/TextCodec.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace Quorvel {

namespace {

// The lock guards the other three members. An empty folders value means nothing has been set yet;
// tempPath and sharePath derive from persistentData and must be rewritten whenever it changes.
struct Roots {
  std::mutex lock;
  std::optional<EngineFolders> folders;
  std::string tempPath;
  std::string sharePath;
};

Roots& RootState() {
  // Allocated once and deliberately not deleted, so the roots stay usable while other static
  // objects are being destroyed at exit.
  static Roots* const roots = new Roots();
  return *roots;
}

EngineFolders DefaultFolders() {
  EngineFolders folders;
  folders.streamingAssets = "assets";
  folders.assets = "assets";
  // A variable that is set but empty counts as unset. With HOME=/home/u and no XDG_DATA_HOME the
  // result is /home/u/.local/share/quorvel; with neither, a folder relative to the working folder
  // is used.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    folders.persistentData = (fs::path(xdg) / "quorvel").string();
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    folders.persistentData = (fs::path(home) / ".local" / "share" / "quorvel").string();
  } else {
    folders.persistentData = "quorvel-data";
  }
  std::error_code ec;
  // The error_code form does not throw when the system names no usable temporary folder; /tmp then
  // takes its place.
  const fs::path temp = fs::temp_directory_path(ec);
  folders.temporaryCache = ((ec ? fs::path("/tmp") : temp) / "quorvel-cache").string();
  return folders;
}

// Fills the roots on first use. The caller holds the lock.
void EnsureRoots(Roots& roots) {
  // Folders given by SetEngineFolders, or defaults filled in earlier, are kept. Changing the
  // environment variables after the first read therefore has no effect.
  if (roots.folders) return;
  roots.folders = DefaultFolders();
  roots.tempPath = PathHelper::CombinePath({roots.folders->persistentData, "temp"});
  roots.sharePath = PathHelper::CombinePath({roots.folders->persistentData, "Share"});
}

// Runs pick under the lock and returns its result as a string of its own, so the caller keeps a
// valid text even if the roots are replaced later. The mutex is not recursive: pick must not call
// one of the root getters.
template <class Pick>
std::string ReadRoot(Pick pick) {
  Roots& roots = RootState();
  std::lock_guard guard(roots.lock);
  EnsureRoots(roots);
  return pick(roots);
}

fs::path ToPath(std::string_view text) { return fs::path(std::string(text)); }

// Looks at the entry itself, not at a link's target, so a link to a folder gives false. A missing
// or unreadable path also gives false.
bool IsRealDirectory(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec));
}

bool IsFileEntry(const fs::directory_entry& entry) {
  std::error_code ec;
  const fs::file_status link = entry.symlink_status(ec);
  // An entry whose status cannot be read is left out of listings and pattern deletes.
  if (ec || fs::is_directory(link)) return false;
  if (fs::is_symlink(link)) {
    // A link counts as a file unless it leads to a folder.
    return !fs::is_directory(entry.status(ec));
  }
  return true;
}

// Wildcard matching of a file name: "*" any run of characters, "?" exactly one.
bool WildcardMatch(std::u16string_view name, std::u16string_view pattern) {
  std::size_t n = 0;
  std::size_t p = 0;
  // Position of the latest "*" in the pattern; npos until one has been met.
  std::size_t starAt = std::u16string_view::npos;
  std::size_t resumeAt = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == u'*') {
      // The star first stands for no characters at all; resumeAt remembers where in the name its
      // run begins.
      starAt = p++;
      resumeAt = n;
    } else if (starAt != std::u16string_view::npos) {
      // On a mismatch the latest star takes one more character and matching restarts just behind
      // it. For "a.bak.txt" and "*.txt", the first point fails at "b", the star grows on, and the
      // match succeeds from the second point.
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') ++p;
  // The name is used up here, so what remains of the pattern may consist of stars alone; "a"
  // matches "a**" but not "a?".
  return p == pattern.size();
}

// Reads the complete listing first, so callers can delete entries without disturbing a running
// directory iterator. The sort gives a repeatable order, which the file system does not promise.
// An unreadable folder throws.
std::vector<fs::directory_entry> SortedEntries(const fs::path& folder) {
  std::vector<fs::directory_entry> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) entries.push_back(entry);
  std::sort(entries.begin(), entries.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
  return entries;
}

std::vector<fs::path> Subfolders(const fs::path& folder) {
  std::vector<fs::path> folders;
  for (const fs::directory_entry& entry : SortedEntries(folder)) {
    // Leaving links out keeps the recursive walks inside the tree and free of loops through links
    // to a parent folder.
    if (IsRealDirectory(entry.path())) folders.push_back(entry.path());
  }
  return folders;
}

// The result is a view into the caller's text and is valid no longer than that text. Spaces and
// the control characters from tab to carriage return are cut.
std::string_view TrimWhite(std::string_view text) {
  auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

void CollectFiles(const fs::path& folder, std::u16string_view pattern, bool recursive,
                  std::vector<std::string>& out) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    platform::log::error(StringHelper::LinkText("GetFilesInDirectory path is not directory : ", folder.string()));
    return;
  }
  // After an exception, the matches already added to out stay there.
  try {
    for (const fs::directory_entry& entry : SortedEntries(folder)) {
      if (!IsFileEntry(entry)) continue;
      // Matching in UTF-16 lets "?" take a letter such as "é" as one unit, where it would be two
      // bytes in UTF-8.
      if (WildcardMatch(TextCodec::ToUtf16(entry.path().filename().string()), pattern)) {
        out.push_back(entry.path().string());
      }
    }
  } catch (const std::exception& e) {
    platform::log::error(StringHelper::LinkText("GetFilesInDirectory failed! path = ", folder.string(),
                                                " with err = ", e.what()));
  }
  if (!recursive) return;
  for (const fs::path& sub : Subfolders(folder)) CollectFiles(sub, pattern, recursive, out);
}

void DeleteMatching(const fs::path& folder, std::u16string_view pattern, bool recursive) {
  try {
    for (const fs::directory_entry& entry : SortedEntries(folder)) {
      if (!IsFileEntry(entry)) continue;
      // Removing a link removes the link and leaves its target. Folders stay, even when this
      // empties them.
      if (WildcardMatch(TextCodec::ToUtf16(entry.path().filename().string()), pattern)) fs::remove(entry.path());
    }
  } catch (const std::exception& e) {
    platform::log::error(StringHelper::LinkText("DeleteFilesInDirectory failed! path = ", folder.string(),
                                                " with err = ", e.what()));
  }
  if (!recursive) return;
  for (const fs::path& sub : Subfolders(folder)) DeleteMatching(sub, pattern, recursive);
}

// The path with its extension changed to "meta": the last "." after the last separator starts
// the extension; without one ".meta" is appended.
std::string WithMetaExtension(std::string_view path) {
  std::string text(path);
  const std::size_t separator = text.find_last_of("/\\");
  const std::size_t point = text.rfind('.');
  // A point before the last separator belongs to a folder name: "a.b/c" becomes "a.b/c.meta",
  // while "a/b.png" becomes "a/b.meta".
  if (point != std::string::npos && (separator == std::string::npos || point > separator)) text.resize(point);
  return text + ".meta";
}

void DeleteFolder(const fs::path& folder, bool recursive) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(folder, ec);
  if (ec || !fs::exists(status)) return;
  if (fs::is_symlink(status)) {
    // A link to a folder goes as a link; what it points at stays.
    if (fs::is_directory(fs::status(folder, ec))) fs::remove(folder);
    return;
  }
  // A path that names a plain file is left alone without an error.
  if (!fs::is_directory(status)) return;
  if (recursive) {
    // Subfolders must go first, because the final remove accepts an empty folder only.
    for (const fs::path& sub : Subfolders(folder)) DeleteFolder(sub, true);
  }
  for (const fs::directory_entry& entry : SortedEntries(folder)) {
    // Real folders are still here only in a non-recursive call. They make the final remove throw,
    // and by then the folder's own files are already gone.
    if (IsRealDirectory(entry.path())) continue;
    if (entry.is_regular_file(ec)) {
      // The add option keeps the other permission bits. Owner write matters on platforms that
      // refuse to delete read-only files.
      fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    }
    fs::remove(entry.path());
  }
  // A false result means the folder had already vanished, for example through another process;
  // that is reported as an error too.
  if (!fs::remove(folder)) {
    throw fs::filesystem_error("DirectoryDelete", folder, std::make_error_code(std::errc::no_such_file_or_directory));
  }
}

}  // namespace

void PathHelper::SetEngineFolders(const EngineFolders& folders) {
  Roots& roots = RootState();
  // One lock covers all three assignments, so a reader cannot see new folders together with old
  // derived paths.
  std::lock_guard guard(roots.lock);
  roots.folders = folders;
  roots.tempPath = CombinePath({folders.persistentData, "temp"});
  roots.sharePath = CombinePath({folders.persistentData, "Share"});
}

std::string PathHelper::StreamingAssetsPath() {
  return ReadRoot([](Roots& r) { return r.folders->streamingAssets; });
}
std::string PathHelper::AssetsPath() {
  return ReadRoot([](Roots& r) { return r.folders->assets; });
}
std::string PathHelper::PersistentDataPath() {
  return ReadRoot([](Roots& r) { return r.folders->persistentData; });
}
std::string PathHelper::TemporaryCachePath() {
  return ReadRoot([](Roots& r) { return r.folders->temporaryCache; });
}
std::string PathHelper::TempPath() {
  return ReadRoot([](Roots& r) { return r.tempPath; });
}
std::string PathHelper::SharePath() {
  return ReadRoot([](Roots& r) { return r.sharePath; });
}

void PathHelper::DirectoryCreate(std::string_view folder, bool recursive) {
  const fs::path path = ToPath(folder);
  if (fs::is_directory(path)) return;
  if (recursive) {
    fs::create_directories(path);
  } else {
    // Without recursion the parent must exist already; otherwise this throws.
    fs::create_directory(path);
  }
}

void PathHelper::DirectoryTouch(std::string_view folder) {
  if (!fs::is_directory(ToPath(folder))) DirectoryCreate(folder, true);
}

void PathHelper::DirectoryDelete(std::string_view folder, bool recursive) { DeleteFolder(ToPath(folder), recursive); }

// Files drive the copy, so subfolders without files do not appear in the destination. A source
// that is no folder is ignored before the destination is created.
void PathHelper::DirectoryCopy(std::string_view source, std::string_view destination) {
  if (!IsDirectory(source)) return;
  DirectoryTouch(destination);
  const std::string sourceText(source);
  // The listing is complete before the first copy, so copies written below the source are not
  // picked up again.
  for (const std::string& file : GetFilesInDirectory(source, "*", true)) {
    // For source "a", file "a/b/c.txt" and destination "d", the relative text "b/c.txt" leads to
    // "d/b/c.txt". A file directly in the source gives "/c.txt", whose leading slash CombinePath
    // drops.
    FileHelper::FileCopy(file, CombinePath({destination, MakeRelativePath(sourceText, file)}));
  }
}

void PathHelper::DirectoryMove(std::string_view source, std::string_view destination) {
  if (!IsDirectory(source)) return;
  // The copy must come first: an exception from it leaves the source in place, because the delete
  // is not reached. Subfolders without files are lost in the move.
  DirectoryCopy(source, destination);
  DirectoryDelete(source, true);
}

void PathHelper::DeleteAssetDirectory(std::string_view folder) {
  // An absent folder is no error here, so a ".meta" file left behind on its own is still removed.
  DirectoryDelete(folder, true);
  const fs::path meta = ToPath(WithMetaExtension(folder));
  std::error_code ec;
  // The status is that of the entry itself, so a link or folder bearing the ".meta" name stays.
  if (fs::is_regular_file(fs::symlink_status(meta, ec))) fs::remove(meta);
}

// Follows links, unlike the walk helpers: a link to a folder is accepted as a starting folder.
// File system errors give false instead of throwing.
bool PathHelper::IsDirectory(std::string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_directory(ToPath(path), ec);
}

bool PathHelper::IsEmptyDirectory(std::string_view path) {
  return IsDirectory(path) && GetFilesInDirectory(path, "*", true).empty();
}

std::vector<std::string> PathHelper::GetFilesInDirectory(std::string_view folder, std::string_view pattern,
                                                         bool recursive) {
  std::vector<std::string> files;
  if (!IsDirectory(folder)) return files;
  const std::string_view trimmed = TrimWhite(pattern);
  // A blank pattern matches nothing; it is not taken as "*".
  if (trimmed.empty()) return files;
  CollectFiles(ToPath(folder), TextCodec::ToUtf16(trimmed), recursive, files);
  return files;
}

std::vector<std::string> PathHelper::GetMultiFilesInDirectory(std::string_view folder,
                                                              std::span<const std::string> patterns,
                                                              bool recursive) {
  std::vector<std::string> files;
  if (!IsDirectory(folder)) {
    platform::log::error(StringHelper::LinkText("GetMultiFilesInDirectory path is not directory : ", folder));
    return files;
  }
  for (const std::string& pattern : patterns) {
    // Results follow the order of the patterns and are not merged: with "*.png" and "a.*", the
    // file "a.png" is listed twice.
    std::vector<std::string> found = GetFilesInDirectory(folder, pattern, recursive);
    files.insert(files.end(), found.begin(), found.end());
  }
  return files;
}

std::vector<std::string> PathHelper::GetMultiFilesInDirectory(std::string_view folder,
                                                              std::initializer_list<std::string_view> patterns,
                                                              bool recursive) {
  // The span overload needs std::string elements, so the views are copied; the vector outlives the
  // call that reads it.
  const std::vector<std::string> copies(patterns.begin(), patterns.end());
  return GetMultiFilesInDirectory(folder, std::span<const std::string>(copies), recursive);
}

void PathHelper::DeleteFilesInDirectory(std::string_view folder, std::string_view pattern, bool recursive) {
  if (!IsDirectory(folder)) {
    platform::log::error(StringHelper::LinkText("DeleteFilesInDirectory path is not directory : ", folder));
    return;
  }
  const std::string_view trimmed = TrimWhite(pattern);
  // A blank pattern deletes nothing.
  if (trimmed.empty()) return;
  DeleteMatching(ToPath(folder), TextCodec::ToUtf16(trimmed), recursive);
}

std::string PathHelper::CombinePath(std::initializer_list<std::string_view> parts) {
  return CombinePath(std::span<const std::string_view>(parts.begin(), parts.size()));
}

std::string PathHelper::CombinePath(std::span<const std::string> parts) {
  // The views borrow the caller's strings, which saves copying them before the join.
  const std::vector<std::string_view> views(parts.begin(), parts.end());
  return CombinePath(std::span<const std::string_view>(views));
}

std::string PathHelper::CombinePath(std::span<const std::string_view> parts) {
  if (parts.empty()) {
    platform::log::error("CombinePath paths is empty");
    return {};
  }
  // Built in place, in one allocation: every part with its backslashes turned into slashes, one
  // slash between parts (a part's own leading slash dropped) and after the first even when alone.
  std::size_t total = parts.size();
  // Text sizes plus one slash per part is the most the result can need, so the appends below do
  // not reallocate.
  for (const std::string_view part : parts) total += part.size();
  std::string result;
  result.reserve(total);
  const auto appendSlashed = [&result](std::string_view part) {
    // Marks where the new part starts, so that earlier, already converted text is not scanned
    // again.
    const std::size_t from = result.size();
    result.append(part);
    std::replace(result.begin() + static_cast<std::ptrdiff_t>(from), result.end(), '\\', '/');
  };
  appendSlashed(parts[0]);
  if (result.empty() || result.back() != '/') result.push_back('/');
  for (std::size_t i = 1; i < parts.size(); ++i) {
    std::string_view part = parts[i];
    // One leading separator is dropped, not a run of them: "a" and "//b" give "a//b".
    if (!part.empty() && (part.front() == '/' || part.front() == '\\')) part.remove_prefix(1);
    appendSlashed(part);
    // The last part gets no added slash, though one it brings itself stays. An empty middle part
    // adds its own: "a", "" and "c" give "a//c".
    if (i + 1 < parts.size() && (part.empty() || result.back() != '/')) result.push_back('/');
  }
  return result;
}

std::string PathHelper::MakeRelativePath(std::string_view fromPath, std::string_view toPath) {
  if (fromPath.empty() || toPath.empty()) {
    platform::log::info(StringHelper::LinkText("MakeRelativePath ", fromPath, "->", toPath, " = "));
    return {};
  }
  // Both paths are made absolute and freed of "." and ".." as text, so relative and absolute
  // inputs can be compared.
  const fs::path from = fs::absolute(ToPath(fromPath)).lexically_normal();
  const fs::path to = fs::absolute(ToPath(toPath)).lexically_normal();
  std::error_code ec;
  // A target that does not exist counts as a file, so its last name is kept as a file name.
  const bool toIsFolder = fs::is_directory(to, ec);
  // Normalising keeps a trailing slash, which would make "/a/b/" and "/a/b" compare as different
  // folders; the parent of the former is "/a/b".
  auto withoutTrailing = [](fs::path p) { return p.has_filename() ? p : p.parent_path(); };
  const fs::path base = withoutTrailing(fs::is_directory(from, ec) ? from : from.parent_path());
  const fs::path target = withoutTrailing(toIsFolder ? to : to.parent_path());
  std::string relative;
  if (base != target) {
    // From folder "/a/b" to file "/a/c/x.txt" this gives "../c", and joining the file name below
    // makes "../c/x.txt".
    relative = target.lexically_relative(base).generic_string();
    if (relative == ".") relative.clear();
  }
  std::string result = relative;
  if (!toIsFolder) result = CombinePath({relative, to.filename().string()});
  platform::log::info(StringHelper::LinkText("MakeRelativePath ", fromPath, "->", toPath, " = ", result));
  return result;
}

std::string PathHelper::GetResourcePathFromAssetPath(std::string_view assetPath) {
  if (!assetPath.starts_with(ResourcesAssetPath)) return {};
  std::string path(assetPath);
  // The extension is cut while the prefix is still present: "Assets/Resources/UI/a.png" loses
  // ".png", then the 16 prefix characters, leaving "/UI/a", and finally the leading slash.
  const std::string extension = GetExtensionWithPoint(path);
  if (!extension.empty()) path.resize(path.size() - extension.size());
  path.erase(0, std::min(path.size(), ResourcesAssetPath.size()));
  const std::size_t first = path.find_first_not_of('/');
  return first == std::string::npos ? std::string() : path.substr(first);
}

std::string PathHelper::GetExtensionWithPoint(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  const std::size_t point = path.rfind('.');
  // "a.tar.gz" gives ".gz"; in "a.b/c" the point belongs to the folder, so there is no extension.
  if (point == std::string_view::npos || (separator != std::string_view::npos && point < separator)) return {};
  // A name ending in a point has no extension, so a returned text holds at least one character
  // after its point.
  if (point + 1 == path.size()) return {};
  return std::string(path.substr(point));
}

std::string PathHelper::GetExtensionWithoutPoint(std::string_view path) {
  const std::string extension = GetExtensionWithPoint(path);
  return extension.empty() ? extension : extension.substr(1);
}

std::string PathHelper::GetPathWithoutExtension(std::string_view path) {
  const std::string extension = GetExtensionWithPoint(path);
  std::string result(path);
  if (extension.empty()) return result;
  std::size_t at = 0;
  while ((at = result.find(extension, at)) != std::string::npos) result.erase(at, extension.size());
  return result;
}

std::string PathHelper::PathToNameString(std::string_view path) {
  std::string text(path);
  // Replacing single bytes is sound in UTF-8, because "/" and "\\" never occur inside a multi-byte
  // character.
  std::replace(text.begin(), text.end(), '/', '_');
  std::replace(text.begin(), text.end(), '\\', '_');
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
  unicode.trim();
  // The root locale keeps names the same on every machine; under Turkish rules "I" would become a
  // dotless letter. "UI/Icons " ends up as "ui_icons".
  unicode.toLower(icu::Locale::getRoot());
  std::string out;
  unicode.toUTF8String(out);
  return out;
}

bool PathHelper::IsSafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Explicit ASCII ranges do not depend on the C locale. Separators and non-ASCII bytes are
  // refused, so an accepted name cannot add a folder level.
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
  });
}

bool PathHelper::IsPathUnder(std::string_view root, std::string_view path) {
  if (root.empty() || path.empty()) return false;
  std::error_code ec;
  // Links and ".." are resolved for the part of the path that exists and the rest is normalised as
  // text, so a path not yet created can be tested too. A failed resolution gives false.
  const fs::path base = fs::weakly_canonical(fs::absolute(ToPath(root), ec), ec);
  if (ec) return false;
  const fs::path resolved = fs::weakly_canonical(fs::absolute(ToPath(path), ec), ec);
  if (ec) return false;
  const fs::path relative = resolved.lexically_relative(base);
  if (relative.empty()) return false;
  const auto first = relative.begin();
  // The comparison goes by path components: "/data2" relative to "/data" is "../data2" and is
  // refused, although the texts share a prefix. The root itself gives "." and is accepted.
  return *first != ".." && !relative.is_absolute();
}

}  // namespace Quorvel
