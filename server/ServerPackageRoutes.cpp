#include "server/Server.h"

#include "server/JsonReplies.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace server {

void Server::addPackageRoutes() {
  // Story packages by the names their list gives only; byte ranges and HEAD are answered by the
  // HTTP layer from the whole content.
  m_http.Get(R"(/packages/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1].str();
    std::optional<std::string> bytes;
    std::optional<std::int64_t> cut;
    if (m_options.testControl) {
      m_packageFaults.logRequest(name, req.get_header_value("Range"));
      bytes = m_packageFaults.content(name);
      cut = m_packageFaults.takeCut(name);
    }
    if (!bytes) {
      std::filesystem::path path;
      {
        std::lock_guard lock(m_db.mutex());  // the test control may change the list's records
        const PackageFile* file = m_packages.file(name);
        if (file == nullptr) {
          res.status = 404;
          return;
        }
        path = m_packages.pathOf(*file);
      }
      std::ifstream in(path, std::ios::binary);
      if (!in) {
        res.status = 404;
        return;
      }
      bytes.emplace((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    if (!cut) {
      res.set_content(std::move(*bytes), "application/zip");
      return;
    }
    // The headers promise the whole body (or range); the connection drops after `cut` bytes.
    auto content = std::make_shared<std::string>(std::move(*bytes));
    auto sent = std::make_shared<std::int64_t>(0);
    const std::int64_t limit = std::max<std::int64_t>(0, *cut);
    res.set_content_provider(content->size(), "application/zip",
                             [content, sent, limit](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                               const auto room = static_cast<std::size_t>(limit - *sent);
                               const std::size_t n = std::min(length, room);
                               if (n > 0 && offset < content->size()) {
                                 sink.write(content->data() + offset, std::min(n, content->size() - offset));
                                 *sent += static_cast<std::int64_t>(n);
                               }
                               return *sent < limit && n == length;
                             });
  });
}

namespace {

std::optional<std::string> fromHex(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out(hex.size() / 2, '\0');
  for (std::size_t i = 0; i < out.size(); ++i) {
    int value = 0;
    const auto [ptr, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, value, 16);
    if (ec != std::errc() || ptr != hex.data() + 2 * i + 2) return std::nullopt;
    out[i] = static_cast<char>(value);
  }
  return out;
}

}  // namespace

void Server::addPackageControlRoutes() {
  // {"file": name, "cut_after": N, "times": k}: the next k downloads (0: every one) of the
  // package drop after N bytes of their body.
  // {"file": name, "content_hex": "..."}: serve these bytes instead, with their MD5 and size in
  // the chapter answers; {"file": name, "md5": "..."}: answer this MD5 (with or without content).
  m_http.Post("/__control/packages", [this](const httplib::Request& req, httplib::Response& res) {
    try {
      const Json body = parseControlBody(req.body);
      const std::string name = body.at("file").get<std::string>();
      std::lock_guard lock(m_db.mutex());
      const PackageFile* file = m_packages.file(name);
      if (file == nullptr) return replyJson(res, 400, {{"error", "unknown package file"}});
      if (body.contains("cut_after")) {
        const auto after = body.at("cut_after").get<std::int64_t>();
        const auto times = body.value("times", std::int64_t{0});
        if (after < 0 || times < 0) return replyJson(res, 400, {{"error", "cut_after and times must not be negative"}});
        m_packageFaults.setCut(name, after, times);
      }
      std::string md5 = file->md5;
      std::int64_t size = file->size;
      if (body.contains("content_hex")) {
        auto bytes = fromHex(body.at("content_hex").get<std::string>());
        if (!bytes) return replyJson(res, 400, {{"error", "content_hex is not hex"}});
        md5 = md5Hex(*bytes);
        size = static_cast<std::int64_t>(bytes->size());
        m_packageFaults.setContent(name, std::move(*bytes));
      }
      if (body.contains("md5")) md5 = body.at("md5").get<std::string>();
      m_packages.setReported(name, md5, size);
      replyJson(res, 200, m_packageFaults.toJson());
    } catch (const Json::exception& error) {
      replyJson(res, 400, {{"error", error.what()}});
    }
  });
  m_http.Post("/__control/packages/clear", [this](const httplib::Request&, httplib::Response& res) {
    std::lock_guard lock(m_db.mutex());
    m_packageFaults.clear();
    m_packages.restoreReported();
    replyJson(res, 200, m_packageFaults.toJson());
  });
  m_http.Get("/__control/packages", [this](const httplib::Request&, httplib::Response& res) {
    replyJson(res, 200, m_packageFaults.toJson());
  });
}

}  // namespace server
