/*
 * Fetches files and asks for their sizes over HTTP. A transfer waits in a queue until poll() finds
 * a free slot; start() then gives it a curl handle and moves it to the running map. While curl
 * runs, writeFile() puts the arriving bytes in the temporary file, and finish() closes, checks and
 * renames that file before calling back. The Transfer object ties these steps together: curl holds
 * raw pointers into it, so it keeps one heap address until its handle is cleaned up. Nothing
 * advances unless poll() is called.
 */
#include "platform/net/Downloads.h"
#include "platform/net/TransferQueues.h"

#include "platform/net/TransferActivity.h"

#include <cerrno>
#include <system_error>

#include <curl/curl.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace platform::net {

namespace {

// The flag covers the pools of this file; the web request pool has its own, which curl allows
// since its global setup may be called repeatedly.
void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
  std::size_t i = 0;
  for (; prefix[i] != '\0'; ++i) {
    if (i >= text.size()) return false;
    const char a = static_cast<char>(text[i] >= 'A' && text[i] <= 'Z' ? text[i] - 'A' + 'a' : text[i]);
    if (a != prefix[i]) return false;
  }
  return true;
}

bool isMd5Text(std::string_view text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

std::string lowerHex(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The MD5 of a file's bytes in lower-case hex, or the reason it cannot be read.
bool md5OfFile(const std::filesystem::path& path, std::string& md5, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "cannot read " + path.string() + ": " + std::generic_category().message(errno);
    return false;
  }
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  bool ok = context != nullptr && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) == 1;
  std::vector<unsigned char> buffer(64 * 1024);
  // A block shorter than the buffer means end of file or a read error; ferror() after the loop
  // tells the two apart.
  while (ok) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
    if (got > 0) ok = EVP_DigestUpdate(context.get(), buffer.data(), got) == 1;
    if (got < buffer.size()) break;
  }
  ok = ok && std::ferror(file) == 0;
  std::fclose(file);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // A failed step leaves ok false and skips the final call, so a null context is never passed to
  // it.
  if (!ok || EVP_DigestFinal_ex(context.get(), digest, &size) != 1) {
    error = "cannot read " + path.string();
    return false;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  md5.clear();
  for (unsigned int i = 0; i < size; ++i) {
    // High half first: the byte 0xA7 gives "a7", and the 16 bytes of an MD5 give 32 digits.
    md5 += kHex[digest[i] >> 4U];
    md5 += kHex[digest[i] & 0x0FU];
  }
  return true;
}

}  // namespace

// A name such as "icons.png" is not 32 hex digits and gives an empty MD5, for which finish() skips
// the comparison.
DownloadCheck DownloadCheck::md5Named(std::string_view name) {
  return isMd5Text(name) ? DownloadCheck{std::string(name)} : DownloadCheck{};
}

// One request from queue to callback. A HEAD request uses sizeDone and has no file; a download
// uses done, the paths and the check.
struct DownloadPool::Transfer {
  int serialId = 0;
  bool isHead = false;
  std::string url;
  std::filesystem::path path;
  std::filesystem::path temporary;
  ProgressCallback progress;
  DoneCallback done;
  SizeCallback sizeDone;
  DownloadCheck check;
  CURL* easy = nullptr;
  std::FILE* file = nullptr;
  // Bytes already in the temporary file when the transfer started; back to 0 if the server sends
  // the whole file. Together with written it gives the file's length.
  std::int64_t resumedFrom = 0;
  std::int64_t written = 0;
  bool checkedStatus = false;
  bool writeFailed = false;
  int writeError = 0;  // errno of the failed write, 0 when unknown
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // A handle still attached to the multi handle must be removed from it before this runs, as
  // poll() and the removal helpers do.
  ~Transfer() {
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (file != nullptr) std::fclose(file);
  }
};

namespace {

// Curl's write callback, run inside curl_multi_perform(). Any return value other than n makes curl
// end the transfer with a write error, which is how the failures below stop it.
size_t writeFile(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<DownloadPool::Transfer*>(user);
  const size_t n = size * count;
  if (!t->checkedStatus) {
    t->checkedStatus = true;
    long status = 0;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
    // finish() looks at the status before the curl code, so a 404 is reported as "HTTP 404" and
    // not as the write error this return causes.
    if (status < 200 || status >= 300) return 0;  // an error page is not the file
    // With 1000 bytes on disk, a 206 answer carries on from byte 1000. A 200 starts at byte 0, and
    // appending it would leave the old 1000 bytes in front, so the file is reopened with "wb",
    // which empties it.
    if (t->resumedFrom > 0 && status != 206) {
      // The server sent the whole file: start it again.
      std::fclose(t->file);
      t->file = std::fopen(t->temporary.c_str(), "wb");
      t->resumedFrom = 0;
      if (t->file == nullptr) {
        t->writeFailed = true;
        t->writeError = errno;
        return 0;
      }
    }
  }
  if (std::fwrite(data, 1, n, t->file) != n) {
    t->writeFailed = true;
    t->writeError = errno;
    return 0;
  }
  t->written += static_cast<std::int64_t>(n);
  // Counts from the start of the file: 1000 resumed bytes and 500 new ones are reported as 1500.
  if (t->progress) t->progress(DownloadProgress{t->serialId, t->resumedFrom + t->written});
  return n;
}

// Without a write function curl would print any received bytes to standard output.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

}  // namespace

DownloadPool::DownloadPool(int agentCount, double timeoutSeconds)
    : m_agentCount(std::max(1, agentCount)), m_timeoutSeconds(timeoutSeconds) {
  globalInit();
  m_multi = curl_multi_init();
  m_registration = std::make_unique<TransferRegistration>(
      m_multi, [this] { return activeCount(); }, [this] { return m_running.size(); });
}

DownloadPool::~DownloadPool() {
  // Leaves the registry first, so that nobody asks a pool being torn down for its counts or waits
  // on its multi handle. The transfers go next, since their handles must be detached before the
  // multi handle is cleaned up.
  m_registration.reset();
  removeAll(); curl_multi_cleanup(static_cast<CURLM*>(m_multi)); }

std::filesystem::path DownloadPool::temporaryPath(const std::filesystem::path& path) {
  return std::filesystem::path(path.string() + kTemporarySuffix);
}

bool DownloadPool::isWebAddress(const std::string& url) {
  return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

// Touches neither network nor disk: even a bad address is reported later, through the done
// callback from poll(), under the id returned here.
int DownloadPool::download(std::string url, std::filesystem::path path, ProgressCallback progress, DoneCallback done,
                           DownloadCheck check) {
  auto t = std::make_unique<Transfer>();
  t->serialId = m_nextSerial++;
  t->url = std::move(url);
  t->path = std::move(path);
  t->temporary = temporaryPath(t->path);
  t->progress = std::move(progress);
  t->done = std::move(done);
  t->check = std::move(check);
  const int id = t->serialId;
  m_waiting.push_back(std::move(t));
  return id;
}

int DownloadPool::head(std::string url, SizeCallback done) {
  auto t = std::make_unique<Transfer>();
  t->serialId = m_nextSerial++;
  t->isHead = true;
  t->url = std::move(url);
  t->sizeDone = std::move(done);
  const int id = t->serialId;
  m_waiting.push_back(std::move(t));
  return id;
}

bool DownloadPool::remove(int serialId) { return removeTransfer(m_multi, m_waiting, m_running, serialId); }

void DownloadPool::removeAll() { removeAllTransfers(m_multi, m_waiting, m_running); }

// Takes the transfer out of the queue's hands. On failure it calls back at once and the transfer
// dies here, never having entered m_running; on success m_running owns it.
void DownloadPool::start(std::unique_ptr<Transfer> t) {
  auto fail = [&](const std::string& error) {
    if (t->isHead) {
      if (t->sizeDone) t->sizeDone(SizeResult{-1, 0, error});
    } else if (t->done) {
      t->done(DownloadResult{t->serialId, false, 0, error});
    }
  };
  if (!isWebAddress(t->url)) {
    fail("only http and https addresses are downloaded");
    return;
  }
  t->easy = curl_easy_init();
  if (t->easy == nullptr) {
    fail("cannot create a transfer");
    return;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
#if LIBCURL_VERSION_NUM >= 0x075500
  // Limits redirects as well as the first address, which isWebAddress() alone cannot do as it sees
  // only the URL given.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
  curl_easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, 15000L);
  // Covers the whole transfer, not a pause in it. The floor of one second keeps out 0, which curl
  // takes as no limit: 0.2 becomes 1000 ms, 120 becomes 120000 ms.
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(1.0, m_timeoutSeconds) * 1000.0));
  // Lets poll() get back from a finished curl handle to its Transfer.
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (t->isHead) {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &discard);
  } else {
    std::error_code ec;
    // A failure here is not tested, because opening the temporary file below then fails and
    // reports it. The next calls reuse ec, so it afterwards speaks only for the size lookup.
    std::filesystem::create_directories(t->path.parent_path(), ec);
    const std::uintmax_t existing = std::filesystem::exists(t->temporary, ec) ? std::filesystem::file_size(t->temporary, ec) : 0;
    t->resumedFrom = ec ? 0 : static_cast<std::int64_t>(existing);
    // Appending keeps the earlier bytes for the range request; with nothing to resume, or an
    // unknown size, the file is created or emptied.
    t->file = std::fopen(t->temporary.c_str(), t->resumedFrom > 0 ? "ab" : "wb");
    if (t->file == nullptr) {
      fail("cannot write " + t->temporary.string() + ": " + std::generic_category().message(errno));
      return;
    }
    if (t->resumedFrom > 0) curl_easy_setopt(e, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(t->resumedFrom));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &writeFile);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  }
  curl_multi_add_handle(static_cast<CURLM*>(m_multi), e);
  const int id = t->serialId;
  m_running.emplace(id, std::move(t));
}

// Expects a transfer already taken out of m_running and off the multi handle, but with its curl
// handle alive, as the HEAD branch still reads the length from it.
void DownloadPool::finish(Transfer& t, int curlCode, long status) {
  const auto code = static_cast<CURLcode>(curlCode);
  std::string error;
  // The order decides the message: a timeout wins over the status, and the status over the curl
  // code. Status 0 means no answer came, so the curl code then explains why.
  if (code == CURLE_OPERATION_TIMEDOUT) {
    error = "Timeout";
  } else if (status != 0 && (status < 200 || status >= 300)) {
    error = "HTTP " + std::to_string(status);
  } else if (code != CURLE_OK) {
    error = t.writeFailed ? "cannot write " + t.temporary.string() +
                                (t.writeError != 0 ? ": " + std::generic_category().message(t.writeError) : "")
                          : (t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer) : curl_easy_strerror(code));
  }
  if (t.isHead) {
    SizeResult r;
    r.httpStatus = status;
    r.error = error;
    if (error.empty()) {
      // Stays -1 when the answer names no length.
      curl_off_t length = -1;
      curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
      r.length = length;
    }
    SizeCallback callback = std::move(t.sizeDone);
    if (callback) callback(r);
    return;
  }
  // Closing writes out what is still buffered, so a full disk may show only here. It must come
  // before the MD5, which reads the file through a handle of its own and would miss those bytes.
  if (t.file != nullptr) {
    if (std::fclose(t.file) != 0 && error.empty())
      error = "cannot write " + t.temporary.string() + ": " + std::generic_category().message(errno);
    t.file = nullptr;
  }
  DownloadResult r{t.serialId, false, t.resumedFrom + t.written, error};
  if (error.empty() && !t.check.md5.empty()) {
    // Checked before it takes the name it is trusted under: what is not the file goes whole.
    std::string md5;
    // Hashes the whole file from disk, since part of it may come from an earlier attempt. A file
    // that cannot be read is removed too, but only a mismatch sets refused.
    if (md5OfFile(t.temporary, md5, r.error) && md5 != lowerHex(t.check.md5)) {
      r.error = "the download of " + t.url + " does not match its MD5 " + t.check.md5 + " (got " + md5 + ")";
      r.refused = true;
    }
    if (!r.error.empty()) {
      std::error_code ec;
      std::filesystem::remove(t.temporary, ec);
    }
  }
  if (r.error.empty()) {
    std::error_code ec;
    // Only now does the final path change. If the move fails, the data stays under the temporary
    // name.
    std::filesystem::rename(t.temporary, t.path, ec);
    if (ec) {
      r.error = "cannot move the download to " + t.path.string() + ": " + ec.message();
    } else {
      r.success = true;
    }
  } else if (status != 0 && (status < 200 || status >= 300)) {
    // A refused or failed range leaves nothing to resume from.
    std::error_code ec;
    // A timeout or a lost connection under a 2xx status, or before any status, does not come here:
    // its partial file stays, and the next download to that path resumes it.
    std::filesystem::remove(t.temporary, ec);
  }
  DoneCallback callback = std::move(t.done);
  if (callback) callback(r);
}

// Starts, drives and completes transfers in that order, so a slot freed in this call is filled by
// the next one.
void DownloadPool::poll() {
  auto* multi = static_cast<CURLM*>(m_multi);
  while (!m_waiting.empty() && static_cast<int>(m_running.size()) < m_agentCount) {
    auto t = std::move(m_waiting.front());
    m_waiting.pop_front();
    start(std::move(t));
  }
  if (m_running.empty()) return;
  int stillRunning = 0;
  curl_multi_perform(multi, &stillRunning);
  std::vector<std::pair<int, std::pair<int, long>>> done;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    if (t == nullptr) continue;
    long status = 0;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
    // Result and id are copied before the handle is removed, as the message does not survive the
    // removal.
    done.push_back({t->serialId, {static_cast<int>(msg->data.result), status}});
    curl_multi_remove_handle(multi, msg->easy_handle);
  }
  // Calls back only after curl's messages are read, since a callback may add or remove transfers.
  // The lookup by id skips one that an earlier callback removed.
  for (auto& [id, outcome] : done) {
    auto it = m_running.find(id);
    if (it == m_running.end()) continue;
    std::unique_ptr<Transfer> t = std::move(it->second);
    m_running.erase(it);
    finish(*t, outcome.first, outcome.second);
  }
}

}  // namespace platform::net
