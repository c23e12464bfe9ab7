#include "helpers/ZipHelper.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "helpers/ZipHelperFiles.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"

namespace fs = std::filesystem;

namespace Quorvel {

namespace {

constexpr const char* kUnzipPrefix = "[ZipHelper.UnzipFile]: ";
constexpr std::size_t kChunkSize = 64 * 1024;
// An archive whose entries hold at most this much together is read whole before it is written.
constexpr std::uint64_t kMemoryStagingBytes = 32 * 1024 * 1024;

// An extraction or creation step that failed; caught before it leaves ZipHelper.
struct ZipFailure : std::exception {
  explicit ZipFailure(std::string text) : message(std::move(text)) {}
  const char* what() const noexcept override { return message.c_str(); }
  std::string message;
};

std::string FailureText(const std::exception& e) {
  if (dynamic_cast<const ZipFailure*>(&e) != nullptr) return e.what();
  if (const auto* fe = dynamic_cast<const fs::filesystem_error*>(&e)) {
    return std::string("filesystem error: ") + fe->what();
  }
  if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return "out of memory";
  return std::string("error: ") + e.what();
}

std::string ArchiveError(zip_t* archive) { return zip_error_strerror(zip_get_error(archive)); }
std::string ArchiveError(zip_error_t* error) { return zip_error_strerror(error); }

// Calls OnFinished of an extraction; a callback that throws does not escape.
void ReportUnzipEnd(ZipHelper::UnzipCallback* callback, bool result, const std::string& message) {
  if (callback == nullptr) return;
  try {
    callback->OnFinished(result, message);
  } catch (const std::exception& e) {
    platform::log::error(std::string(kUnzipPrefix) + "the finish callback failed: " + e.what());
  } catch (...) {
    platform::log::error(std::string(kUnzipPrefix) + "the finish callback failed");
  }
}

void ReportZipEnd(ZipHelper::ZipCallback* callback, bool result, const std::string& message) {
  if (callback == nullptr) return;
  try {
    callback->OnFinished(result, message);
  } catch (const std::exception& e) {
    platform::log::error(std::string("[ZipHelper.Zip]: the finish callback failed: ") + e.what());
  } catch (...) {
    platform::log::error("[ZipHelper.Zip]: the finish callback failed");
  }
}

bool FailUnzip(ZipHelper::UnzipCallback* callback, const std::string& message) {
  // Entry names come from the archive: the log gets them only as printable text.
  platform::log::error(platform::log::printable(message, 400));
  ReportUnzipEnd(callback, false, message);
  return false;
}

// Owns an open archive for reading.
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using EntryFilePtr = std::unique_ptr<zip_file_t, EntryFileCloser>;

// A zip source reading a seekable std::istream from its position at creation.
class StreamSource {
 public:
  StreamSource(std::istream& in, std::streamoff base, std::uint64_t size)
      : m_In(in), m_Base(base), m_Size(size) {
    zip_error_init(&m_Error);
  }
  ~StreamSource() { zip_error_fini(&m_Error); }
  StreamSource(const StreamSource&) = delete;
  StreamSource& operator=(const StreamSource&) = delete;

  static zip_int64_t Callback(void* state, void* data, zip_uint64_t length,
                              zip_source_cmd_t command) {
    auto* self = static_cast<StreamSource*>(state);
    try {
      return self->Handle(data, length, command);
    } catch (...) {
      zip_error_set(&self->m_Error, ZIP_ER_READ, EIO);
      return -1;
    }
  }

 private:
  zip_int64_t Handle(void* data, zip_uint64_t length, zip_source_cmd_t command) {
    switch (command) {
      case ZIP_SOURCE_OPEN:
        m_Position = 0;
        return 0;
      case ZIP_SOURCE_READ: {
        const zip_uint64_t left = m_Size - std::min(m_Position, m_Size);
        const auto want = static_cast<std::streamsize>(std::min(length, left));
        if (want == 0) return 0;
        m_In.clear();
        m_In.seekg(m_Base + static_cast<std::streamoff>(m_Position));
        m_In.read(static_cast<char*>(data), want);
        const std::streamsize got = m_In.gcount();
        if (got <= 0 && m_In.bad()) {
          zip_error_set(&m_Error, ZIP_ER_READ, EIO);
          return -1;
        }
        m_Position += static_cast<zip_uint64_t>(std::max<std::streamsize>(got, 0));
        return got;
      }
      case ZIP_SOURCE_CLOSE:
        return 0;
      case ZIP_SOURCE_STAT: {
        if (length < sizeof(zip_stat_t)) {
          zip_error_set(&m_Error, ZIP_ER_INVAL, 0);
          return -1;
        }
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = m_Size;
        st->comp_size = m_Size;
        st->comp_method = ZIP_CM_STORE;
        st->encryption_method = ZIP_EM_NONE;
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD |
                    ZIP_STAT_ENCRYPTION_METHOD;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&m_Error, data, length);
      case ZIP_SOURCE_FREE:
        return 0;
      case ZIP_SOURCE_SEEK: {
        const zip_int64_t offset = zip_source_seek_compute_offset(
            m_Position, m_Size, data, length, &m_Error);
        if (offset < 0) return -1;
        m_Position = static_cast<zip_uint64_t>(offset);
        return 0;
      }
      case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(m_Position);
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                              ZIP_SOURCE_SUPPORTS, -1);
      default:
        zip_error_set(&m_Error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }

  std::istream& m_In;
  std::streamoff m_Base;
  std::uint64_t m_Size;
  zip_uint64_t m_Position = 0;
  zip_error_t m_Error{};
};

// The bytes behind a zip source: a seekable stream is read in place, any other is read whole.
struct SourceInput {
  std::unique_ptr<StreamSource> stream;
  std::string buffer;
};

zip_source_t* MakeStreamSource(std::istream& in, SourceInput& holder, zip_error_t* error) {
  // A stream that already failed (a file that did not open, an earlier read error) holds no
  // archive; reading it as an empty one would report a failure as success.
  if (in.rdbuf() == nullptr || in.fail()) throw ZipFailure("the input stream cannot be read");
  in.clear();
  const std::streampos start = in.tellg();
  if (start != std::streampos(-1)) {
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.clear();
    in.seekg(start);
    if (end != std::streampos(-1) && end >= start) {
      holder.stream = std::make_unique<StreamSource>(
          in, static_cast<std::streamoff>(start), static_cast<std::uint64_t>(end - start));
      return zip_source_function_create(&StreamSource::Callback, holder.stream.get(), error);
    }
  }
  in.clear();
  std::array<char, kChunkSize> chunk{};
  while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
    holder.buffer.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) throw ZipFailure("the input stream cannot be read");
  return zip_source_buffer_create(holder.buffer.data(), holder.buffer.size(), 0, error);
}

ArchivePtr OpenArchive(zip_source_t* source, const std::string& password) {
  // The zip library opens a source of no bytes as a new, empty archive; an archive read from
  // outside has at least its end record, so no bytes is no archive.
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(source, &st) == 0 && (st.valid & ZIP_STAT_SIZE) != 0 && st.size == 0) {
    zip_source_free(source);
    throw ZipFailure("cannot open the archive: it is empty");
  }
  zip_error_t error;
  zip_error_init(&error);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (archive == nullptr) {
    std::string text = "cannot open the archive: " + ArchiveError(&error);
    zip_error_fini(&error);
    zip_source_free(source);
    throw ZipFailure(std::move(text));
  }
  zip_error_fini(&error);
  if (!password.empty() && zip_set_default_password(archive, password.c_str()) != 0) {
    std::string text = "cannot set the password: " + ArchiveError(archive);
    zip_discard(archive);
    throw ZipFailure(std::move(text));
  }
  return ArchivePtr(archive);
}

struct EntryInfo {
  ZipHelper::ZipEntry entry;
  bool isLink = false;
  // A compression or encryption method the zip library cannot read (its failed opening of
  // such an entry does not give back all it allocated, so the entry is never opened).
  bool unreadableMethod = false;
};

EntryInfo ReadEntry(zip_t* archive, zip_uint64_t index) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive, index, 0, &st) != 0) {
    throw ZipFailure("cannot read entry " + std::to_string(index) + ": " + ArchiveError(archive));
  }
  EntryInfo info;
  info.entry.Name = (st.valid & ZIP_STAT_NAME) != 0 && st.name != nullptr ? st.name : "";
  info.entry.IsDirectory = !info.entry.Name.empty() && info.entry.Name.back() == '/';
  info.entry.Size = (st.valid & ZIP_STAT_SIZE) != 0 ? static_cast<std::int64_t>(st.size) : 0;
  info.entry.DateTime = (st.valid & ZIP_STAT_MTIME) != 0 ? st.mtime : 0;
  info.unreadableMethod =
      ((st.valid & ZIP_STAT_COMP_METHOD) != 0 && zip_compression_method_supported(st.comp_method, 0) == 0) ||
      ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && st.encryption_method != ZIP_EM_NONE &&
       zip_encryption_method_supported(st.encryption_method, 0) == 0);
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) == 0 &&
      opsys == ZIP_OPSYS_UNIX) {
    info.isLink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
  }
  return info;
}

// Why an entry may not be extracted; empty when it may.
std::string RefusalReason(const EntryInfo& info) {
  const std::string& name = info.entry.Name;
  if (info.isLink) return "entry '" + name + "' is a link";
  if (info.unreadableMethod) return "entry '" + name + "' is packed or encrypted in a way that cannot be read";
  std::string normal = name;
  std::replace(normal.begin(), normal.end(), '\\', '/');
  if (!normal.empty() && normal.front() == '/') return "entry '" + name + "' has an absolute name";
  if (normal.size() >= 2 && std::isalpha(static_cast<unsigned char>(normal[0])) != 0 &&
      normal[1] == ':') {
    return "entry '" + name + "' starts with a drive letter";
  }
  std::size_t start = 0;
  while (start <= normal.size()) {
    std::size_t end = normal.find('/', start);
    if (end == std::string::npos) end = normal.size();
    if (normal.compare(start, end - start, "..") == 0) {
      return "entry '" + name + "' climbs out of its folder with '..'";
    }
    start = end + 1;
  }
  return {};
}

bool IsUnder(const fs::path& base, const fs::path& candidate) {
  auto b = base.begin();
  auto c = candidate.begin();
  for (; b != base.end(); ++b, ++c) {
    if (b->empty()) continue;  // a trailing separator of the base
    if (c == candidate.end() || *b != *c) return false;
  }
  return true;
}

// The checks every target passes: below the output folder once resolved, and a file entry not
// naming the folder itself.
void CheckResolved(const fs::path& base, const ZipHelper::ZipEntry& entry, const fs::path& resolved) {
  if (!IsUnder(base, resolved)) {
    throw ZipFailure("entry '" + entry.Name + "' resolves outside the output folder");
  }
  if (!entry.IsDirectory && resolved.lexically_relative(base) == ".") {
    throw ZipFailure("entry '" + entry.Name + "' names the output folder itself");
  }
}

// The target of an entry in the scratch folder: the extraction made that folder and puts only
// plain files and folders in it, so the name alone says where it lands.
fs::path ScratchTarget(const fs::path& scratch, const ZipHelper::ZipEntry& entry) {
  const fs::path target = (scratch / entry.Name).lexically_normal();
  CheckResolved(scratch, entry, target);
  return target;
}

// Resolves the targets in the output folder and checks that they stay below it, also through
// links already present there. Each folder is resolved once; a target that is itself a link is
// resolved whole.
class OutputTargets {
 public:
  explicit OutputTargets(fs::path base) : m_Base(std::move(base)) {}

  // `isLink` (when given) tells whether a link stands at the target's place now.
  fs::path Resolve(const ZipHelper::ZipEntry& entry, bool* isLink = nullptr) {
    const fs::path target = (m_Base / entry.Name).lexically_normal();
    fs::path resolved;
    struct stat info {};
    const bool link = ::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    if (isLink != nullptr) *isLink = link;
    if (link) {
      resolved = fs::weakly_canonical(target);
    } else {
      const fs::path folder = target.parent_path();
      auto known = m_Folders.find(folder.native());
      if (known == m_Folders.end()) known = m_Folders.emplace(folder.native(), fs::weakly_canonical(folder)).first;
      resolved = known->second / target.filename();
    }
    CheckResolved(m_Base, entry, resolved);
    return target;
  }

 private:
  fs::path m_Base;
  std::unordered_map<std::string, fs::path> m_Folders;
};

void CopyEntryToFile(zip_t* archive, zip_uint64_t index, const EntryInfo& info,
                     const fs::path& target, ZipHelper::UnzipCallback* callback, std::vector<char>& chunk) {
  EntryFilePtr file(zip_fopen_index(archive, index, 0));
  if (!file) {
    throw ZipFailure("cannot open entry '" + info.entry.Name + "': " + ArchiveError(archive));
  }
  // Written under its own name: the scratch folder is the staging, and nobody else writes there.
  ZipHelperFiles::TempOutputFile out;
  std::string error;
  if (!out.Open(target.string(), error, ZipHelperFiles::TempOutputFile::Staging::InPlace)) throw ZipFailure(error);
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), chunk.data(), chunk.size());
    if (n < 0) {
      throw ZipFailure("cannot read entry '" + info.entry.Name +
                       "': " + zip_error_strerror(zip_file_get_error(file.get())));
    }
    if (n == 0) break;
    if (!out.Write(chunk.data(), static_cast<std::size_t>(n), error)) throw ZipFailure(error);
  }
  if (callback != nullptr) callback->OnPostUnzip(info.entry);
  file.reset();
  if (!out.Commit(error)) throw ZipFailure(error);
}

// A folder of its own inside the output folder that the entries are written to first; removed
// with what is left in it when the extraction ends, however it ends.
class ScratchFolder {
 public:
  explicit ScratchFolder(const fs::path& base) {
    std::string pattern = (base / ".unzip-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw ZipFailure("cannot create a scratch folder in '" + base.string() + "': " + std::strerror(errno));
    }
    m_Path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(m_Path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return m_Path; }

 private:
  fs::path m_Path;
};

// Moves what the scratch folder holds into the output folder, replacing files of the same name;
// each target is checked against the output folder as the entries were.
void MoveInPlace(const fs::path& scratch, const fs::path& base) {
  OutputTargets targets(base);
  for (auto it = fs::recursive_directory_iterator(scratch); it != fs::recursive_directory_iterator(); ++it) {
    ZipHelper::ZipEntry entry;
    entry.IsDirectory = it->is_directory() && !it->is_symlink();
    entry.Name = it->path().lexically_relative(scratch).generic_string() + (entry.IsDirectory ? "/" : "");
    const fs::path target = targets.Resolve(entry);
    if (entry.IsDirectory) {
      fs::create_directories(target);
      continue;
    }
    fs::rename(it->path(), target);
  }
}

// What an archive declares its entries hold together; an archive that does not say counts as
// more than any limit.
std::uint64_t DeclaredTotal(zip_t* archive) {
  std::uint64_t total = 0;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0)
      return UINT64_MAX;
    if (st.size > UINT64_MAX - total) return UINT64_MAX;
    total += st.size;
  }
  return total;
}

// An entry read and checked, waiting to be written in place.
struct StagedEntry {
  fs::path target;
  bool isDirectory = false;
  bool replacesLink = false;
  std::string data;
};

// Reads an entry's data whole; more data than it declares is a damaged entry.
std::string ReadEntryData(zip_t* archive, zip_uint64_t index, const EntryInfo& info) {
  EntryFilePtr file(zip_fopen_index(archive, index, 0));
  if (!file) throw ZipFailure("cannot open entry '" + info.entry.Name + "': " + ArchiveError(archive));
  const auto declared = static_cast<std::size_t>(std::max<std::int64_t>(info.entry.Size, 0));
  std::string data(declared, '\0');
  std::size_t have = 0;
  for (;;) {
    char extra = 0;
    char* into = have < data.size() ? data.data() + have : &extra;
    const std::size_t room = have < data.size() ? data.size() - have : 1;
    const zip_int64_t n = zip_fread(file.get(), into, room);
    if (n < 0) {
      throw ZipFailure("cannot read entry '" + info.entry.Name +
                       "': " + zip_error_strerror(zip_file_get_error(file.get())));
    }
    if (n == 0) break;
    if (into == &extra) throw ZipFailure("entry '" + info.entry.Name + "' holds more data than it declares");
    have += static_cast<std::size_t>(n);
  }
  data.resize(have);
  return data;
}

// Creates a folder with its ancestors, once per extraction.
void MakeFolder(const fs::path& folder, std::unordered_set<std::string>& made) {
  if (made.contains(folder.native())) return;
  fs::create_directories(folder);
  made.insert(folder.native());
}

// Calls fn with each named entry the callback does not skip, in archive order; a refused entry
// ends the extraction.
template <class Fn>
void ForEachAcceptedEntry(zip_t* archive, ZipHelper::UnzipCallback* callback, Fn&& fn) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const EntryInfo info = ReadEntry(archive, index);
    if (info.entry.Name.empty()) continue;
    if (callback != nullptr && !callback->OnPreUnzip(info.entry)) continue;
    if (std::string reason = RefusalReason(info); !reason.empty()) throw ZipFailure(reason);
    fn(index, info);
  }
}

// Extraction of an archive small enough to hold in memory: every entry is read, checked and its
// data verified before the output folder is touched, then the files are written in place. A
// damaged or refused archive leaves the folder as it was.
void ExtractThroughMemory(zip_t* archive, const fs::path& base, ZipHelper::UnzipCallback* callback) {
  OutputTargets targets(base);
  std::vector<StagedEntry> staged;
  ForEachAcceptedEntry(archive, callback, [&](zip_uint64_t index, const EntryInfo& info) {
    StagedEntry entry;
    entry.target = targets.Resolve(info.entry, &entry.replacesLink);
    entry.isDirectory = info.entry.IsDirectory;
    if (!entry.isDirectory) {
      entry.data = ReadEntryData(archive, index, info);
      if (callback != nullptr) callback->OnPostUnzip(info.entry);
    }
    staged.push_back(std::move(entry));
  });
  std::unordered_set<std::string> made{base.native()};
  std::string error;
  for (const StagedEntry& entry : staged) {
    if (entry.isDirectory) {
      MakeFolder(entry.target, made);
      continue;
    }
    MakeFolder(entry.target.parent_path(), made);
    // A link standing at the file's place (one that stays inside) is replaced, never followed.
    if (entry.replacesLink && ::unlink(entry.target.c_str()) != 0 && errno != ENOENT) {
      throw ZipFailure("cannot replace '" + entry.target.string() + "': " + std::strerror(errno));
    }
    ZipHelperFiles::TempOutputFile out;
    if (!out.Open(entry.target.string(), error, ZipHelperFiles::TempOutputFile::Staging::InPlace) ||
        !out.Write(entry.data.data(), entry.data.size(), error) || !out.Commit(error)) {
      throw ZipFailure(error);
    }
  }
}

// Extraction of a large archive: the entries are written to a scratch folder and moved in place
// only once all of them were written, so a failure leaves the output folder as it was.
void ExtractThroughScratch(zip_t* archive, const fs::path& base, ZipHelper::UnzipCallback* callback) {
  const ScratchFolder scratch(base);
  std::unordered_set<std::string> made{scratch.path().native()};
  std::vector<char> chunk(kChunkSize);
  ForEachAcceptedEntry(archive, callback, [&](zip_uint64_t index, const EntryInfo& info) {
    const fs::path target = ScratchTarget(scratch.path(), info.entry);
    if (info.entry.IsDirectory) {
      MakeFolder(target, made);
      return;
    }
    MakeFolder(target.parent_path(), made);
    CopyEntryToFile(archive, index, info, target, callback, chunk);
  });
  MoveInPlace(scratch.path(), base);
}

// Extraction into a folder; reports its end exactly once when a callback is given. An archive is
// read and checked whole before the output folder is touched (up to kMemoryStagingBytes in
// memory, a larger one in a scratch folder inside the output folder), so a damaged or refused
// archive leaves the folder as it was. OnPostUnzip follows each entry once its data was read out
// whole and checked.
bool ExtractToFolder(const std::function<zip_source_t*(zip_error_t*)>& makeSource,
                     const std::string& outputPath, const std::string& password,
                     ZipHelper::UnzipCallback* callback) {
  try {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = makeSource(&error);
    if (source == nullptr) {
      std::string text = ArchiveError(&error);
      zip_error_fini(&error);
      throw ZipFailure("cannot open the archive: " + text);
    }
    zip_error_fini(&error);
    ArchivePtr archive = OpenArchive(source, password);
    fs::create_directories(outputPath);
    const fs::path base = fs::weakly_canonical(fs::absolute(outputPath));
    if (DeclaredTotal(archive.get()) <= kMemoryStagingBytes) {
      ExtractThroughMemory(archive.get(), base, callback);
    } else {
      ExtractThroughScratch(archive.get(), base, callback);
    }
    archive.reset();
    ReportUnzipEnd(callback, true, "[ZipHelper.UnzipFile]: Unzip Finish !");
    return true;
  } catch (const std::exception& e) {
    return FailUnzip(callback, kUnzipPrefix + FailureText(e));
  } catch (...) {
    return FailUnzip(callback, std::string(kUnzipPrefix) + "unknown failure");
  }
}

// Extraction of every entry's data into one stream; the output gets nothing on failure.
bool ExtractToStream(const std::function<zip_source_t*(zip_error_t*)>& makeSource,
                     std::ostream& output, const std::string& password,
                     std::uint64_t maxTotalBytes) {
  try {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = makeSource(&error);
    if (source == nullptr) {
      std::string text = ArchiveError(&error);
      zip_error_fini(&error);
      throw ZipFailure("cannot open the archive: " + text);
    }
    zip_error_fini(&error);
    ArchivePtr archive = OpenArchive(source, password);
    const auto tooLarge = [maxTotalBytes] {
      return ZipFailure("the archive's data exceed the limit of " +
                        std::to_string(maxTotalBytes) + " bytes");
    };
    std::string staged;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
      const auto index = static_cast<zip_uint64_t>(i);
      const EntryInfo info = ReadEntry(archive.get(), index);
      if (info.entry.Name.empty()) continue;
      if (std::string reason = RefusalReason(info); !reason.empty()) throw ZipFailure(reason);
      if (info.entry.IsDirectory) continue;
      const auto declared = static_cast<std::uint64_t>(std::max<std::int64_t>(info.entry.Size, 0));
      if (declared > maxTotalBytes - staged.size()) throw tooLarge();
      staged.reserve(staged.size() + declared);
      EntryFilePtr file(zip_fopen_index(archive.get(), index, 0));
      if (!file) {
        throw ZipFailure("cannot open entry '" + info.entry.Name +
                         "': " + ArchiveError(archive.get()));
      }
      std::array<char, kChunkSize> chunk{};
      for (;;) {
        const zip_int64_t n = zip_fread(file.get(), chunk.data(), chunk.size());
        if (n < 0) {
          throw ZipFailure("cannot read entry '" + info.entry.Name +
                           "': " + zip_error_strerror(zip_file_get_error(file.get())));
        }
        if (n == 0) break;
        if (static_cast<std::uint64_t>(n) > maxTotalBytes - staged.size()) throw tooLarge();
        staged.append(chunk.data(), static_cast<std::size_t>(n));
      }
    }
    archive.reset();
    output.write(staged.data(), static_cast<std::streamsize>(staged.size()));
    if (!output) throw ZipFailure("cannot write the output stream");
    return true;
  } catch (const std::exception& e) {
    platform::log::error(kUnzipPrefix + FailureText(e));
    return false;
  } catch (...) {
    platform::log::error(std::string(kUnzipPrefix) + "unknown failure");
    return false;
  }
}

std::function<zip_source_t*(zip_error_t*)> FileSource(const std::string& path) {
  return [path](zip_error_t* error) {
    return zip_source_file_create(path.c_str(), 0, -1, error);
  };
}

std::function<zip_source_t*(zip_error_t*)> IstreamSource(std::istream& in, SourceInput& holder) {
  return [&in, &holder](zip_error_t* error) { return MakeStreamSource(in, holder, error); };
}

}  // namespace

// --- Callback defaults ---

bool ZipHelper::UnzipCallback::OnPreUnzip(const ZipEntry&) { return true; }
void ZipHelper::UnzipCallback::OnPostUnzip(const ZipEntry&) {}
void ZipHelper::UnzipCallback::OnFinished(bool, const std::string&) {}
bool ZipHelper::ZipCallback::OnPreZip(const ZipEntry&) { return true; }
void ZipHelper::ZipCallback::OnPostZip(const ZipEntry&) {}
void ZipHelper::ZipCallback::OnFinished(bool, const std::string&) {}

// --- Extraction ---

bool ZipHelper::UnzipFile(const std::string& filePathName, const std::string& outputPath,
                          const std::string& password, UnzipCallback* callback) {
  if (filePathName.empty() || outputPath.empty()) {
    return FailUnzip(callback, "[ZipHelper.UnzipFile]: _filePathName or _outputPath is null");
  }
  return ExtractToFolder(FileSource(filePathName), outputPath, password, callback);
}

bool ZipHelper::UnzipFile(std::istream* inputStream, const std::string& outputPath,
                          const std::string& password, UnzipCallback* callback) {
  if (inputStream == nullptr || outputPath.empty()) {
    return FailUnzip(callback, "[ZipHelper.UnzipFile] line: 203");
  }
  SourceInput holder;
  return ExtractToFolder(IstreamSource(*inputStream, holder), outputPath, password, callback);
}

bool ZipHelper::UnzipFile(std::span<const std::uint8_t> fileBytes, const std::string& outputPath,
                          const std::string& password, UnzipCallback* callback) {
  if (fileBytes.empty() || outputPath.empty()) {
    return FailUnzip(callback, "[ZipHelper.UnzipFile]: the archive bytes or the output folder "
                               "are empty");
  }
  const auto source = [fileBytes](zip_error_t* error) {
    return zip_source_buffer_create(fileBytes.data(), fileBytes.size(), 0, error);
  };
  return ExtractToFolder(source, outputPath, password, callback);
}

bool ZipHelper::UnzipFile(const std::string& filePathName, std::ostream* outputStream,
                          const std::string& password, std::uint64_t maxTotalBytes) {
  if (filePathName.empty() || outputStream == nullptr) {
    platform::log::error("[ZipHelper.UnzipFile]: _filePathName or _outputPath is null");
    return false;
  }
  return ExtractToStream(FileSource(filePathName), *outputStream, password, maxTotalBytes);
}

bool ZipHelper::UnzipFile(std::istream* inputStream, std::ostream* outputStream,
                          const std::string& password, std::uint64_t maxTotalBytes) {
  if (inputStream == nullptr || outputStream == nullptr) {
    platform::log::error("[ZipHelper.UnzipFile] line: 254");
    return false;
  }
  SourceInput holder;
  return ExtractToStream(IstreamSource(*inputStream, holder), *outputStream, password,
                         maxTotalBytes);
}

// --- Creation ---

namespace {

std::string EntryName(const std::string& parentRelPath, const fs::path& item) {
  return (fs::path(parentRelPath) / item.filename()).generic_string();
}

// The path of an item without trailing separators, its real name when it exists.
fs::path ItemPath(const std::string& path) {
  std::error_code ec;
  fs::path canonical = fs::canonical(path, ec);
  if (!ec) return canonical;
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  return fs::path(trimmed);
}

}  // namespace

bool ZipHelper::Zip(const std::vector<std::string>& fileOrDirectoryPaths,
                    const std::string& outputPathName, const std::string& password,
                    ZipCallback* callback) {
  const auto fail = [callback](const std::string& message) {
    platform::log::error(message);
    ReportZipEnd(callback, false, message);
    return false;
  };
  if (outputPathName.empty()) return fail("[ZipHelper.Zip]: the output path is empty");
  int code = 0;
  zip_t* archive = zip_open(outputPathName.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = "[ZipHelper.Zip]: cannot create '" + outputPathName +
                       "': " + ArchiveError(&error);
    zip_error_fini(&error);
    return fail(text);
  }
  ZipWriter writer;
  writer.Archive = archive;
  writer.Password = password;
  for (const std::string& path : fileOrDirectoryPaths) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    bool ok = false;
    if (fs::is_directory(status)) {
      ok = ZipDirectory(path, "", writer, callback);
    } else if (fs::is_regular_file(status)) {
      ok = ZipFile(path, "", writer, callback);
    } else {
      zip_discard(archive);
      return fail("[ZipHelper.Zip]: '" + path + "' is neither a file nor a folder");
    }
    if (!ok) {
      zip_discard(archive);
      return fail("[ZipHelper.Zip]: adding '" + path + "' failed");
    }
  }
  if (zip_close(archive) != 0) {
    std::string text = "[ZipHelper.Zip]: cannot write '" + outputPathName +
                       "': " + ArchiveError(archive);
    zip_discard(archive);
    return fail(text);
  }
  if (writer.EntryCount == 0) {
    // The zip library writes no file for an archive without entries: write the empty archive.
    static constexpr std::array<char, 22> kEmptyArchive = {'P', 'K', 5, 6};
    ZipHelperFiles::TempOutputFile out;
    std::string error;
    if (!out.Open(outputPathName, error) ||
        !out.Write(kEmptyArchive.data(), kEmptyArchive.size(), error) || !out.Commit(error)) {
      return fail("[ZipHelper.Zip]: " + error);
    }
  }
  ReportZipEnd(callback, true, "");
  return true;
}

bool ZipHelper::ZipDirectory(const std::string& directoryPath, const std::string& parentRelPath,
                             ZipWriter& writer, ZipCallback* callback) {
  try {
    const fs::path folder = ItemPath(directoryPath);
    const std::string relPath = EntryName(parentRelPath, folder);
    ZipEntry entry;
    entry.Name = relPath + "/";
    entry.IsDirectory = true;
    entry.DateTime = std::time(nullptr);
    if (callback != nullptr && !callback->OnPreZip(entry)) return true;
    const zip_int64_t index = zip_dir_add(writer.Archive, relPath.c_str(), ZIP_FL_ENC_UTF_8);
    if (index < 0) throw ZipFailure("cannot add '" + entry.Name + "': " +
                                    ArchiveError(writer.Archive));
    zip_file_set_mtime(writer.Archive, static_cast<zip_uint64_t>(index), entry.DateTime, 0);
    ++writer.EntryCount;

    std::vector<fs::path> files;
    std::vector<fs::path> folders;
    for (const fs::directory_entry& item : fs::directory_iterator(folder)) {
      const fs::file_status own = item.symlink_status();
      if (fs::is_directory(own)) {
        folders.push_back(item.path());
      } else if (fs::is_symlink(own) && fs::is_directory(item.status())) {
        // Following linked folders could loop forever.
        platform::log::warning("[ZipHelper.ZipDirectory]: skipping the linked folder '" +
                               item.path().string() + "'");
      } else if (fs::is_regular_file(item.status())) {
        files.push_back(item.path());
      }
    }
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    // A file that could not be added fails the folder: an archive missing some of its files
    // must not be reported as made.
    for (const fs::path& file : files) {
      if (!ZipFile(file.string(), relPath, writer, callback)) return false;
    }
    for (const fs::path& sub : folders) {
      if (!ZipDirectory(sub.string(), relPath, writer, callback)) return false;
    }
    if (callback != nullptr) callback->OnPostZip(entry);
    return true;
  } catch (const std::exception& e) {
    platform::log::error("[ZipHelper.ZipDirectory]: " + FailureText(e));
    return false;
  } catch (...) {
    platform::log::error("[ZipHelper.ZipDirectory]: unknown failure");
    return false;
  }
}

bool ZipHelper::ZipFile(const std::string& filePathName, const std::string& parentRelPath,
                        ZipWriter& writer, ZipCallback* callback) {
  try {
    ZipEntry entry;
    entry.Name = EntryName(parentRelPath, ItemPath(filePathName));
    entry.DateTime = std::time(nullptr);
    if (callback != nullptr && !callback->OnPreZip(entry)) return true;

    ZipHelperFiles::InputFile in;
    std::string error;
    std::int64_t size = 0;
    if (!in.Open(filePathName, error) || !in.Size(size, error)) throw ZipFailure(error);
    std::string data;
    data.reserve(static_cast<std::size_t>(size));
    std::vector<char> chunk(kChunkSize);
    for (;;) {
      std::size_t got = 0;
      if (!in.Read(chunk.data(), chunk.size(), got, error)) throw ZipFailure(error);
      if (got == 0) break;
      data.append(chunk.data(), got);
    }
    entry.Size = static_cast<std::int64_t>(data.size());

    // The archive reads the bytes when it is closed; it owns and frees this copy.
    void* copy = std::malloc(std::max<std::size_t>(data.size(), 1));
    if (copy == nullptr) throw std::bad_alloc();
    std::memcpy(copy, data.data(), data.size());
    zip_source_t* source = zip_source_buffer(writer.Archive, copy, data.size(), 1);
    if (source == nullptr) {
      std::free(copy);
      throw ZipFailure("cannot add '" + entry.Name + "': " + ArchiveError(writer.Archive));
    }
    const zip_int64_t added =
        zip_file_add(writer.Archive, entry.Name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (added < 0) {
      zip_source_free(source);
      throw ZipFailure("cannot add '" + entry.Name + "': " + ArchiveError(writer.Archive));
    }
    const auto index = static_cast<zip_uint64_t>(added);
    bool ok = zip_set_file_compression(writer.Archive, index, ZIP_CM_DEFLATE,
                                       static_cast<zip_uint32_t>(writer.Level)) == 0;
    if (ok && !writer.Password.empty()) {
      ok = zip_file_set_encryption(writer.Archive, index, ZIP_EM_TRAD_PKWARE,
                                   writer.Password.c_str()) == 0;
    }
    if (ok) ok = zip_file_set_mtime(writer.Archive, index, entry.DateTime, 0) == 0;
    if (!ok) {
      // Never leave an entry behind that lacks the asked-for encryption.
      std::string text = "cannot add '" + entry.Name + "': " + ArchiveError(writer.Archive);
      zip_delete(writer.Archive, index);
      throw ZipFailure(text);
    }
    ++writer.EntryCount;
    if (callback != nullptr) callback->OnPostZip(entry);
    return true;
  } catch (const std::exception& e) {
    platform::log::error("[ZipHelper.ZipFile]: " + FailureText(e));
    return false;
  } catch (...) {
    platform::log::error("[ZipHelper.ZipFile]: unknown failure");
    return false;
  }
}

}  // namespace Quorvel
