/*
 * Turns one GET request into a JSON reply without calling an outside service. addTranslateRoutes
 * reads the query values and hands them to translateReply, which refuses in a fixed order (missing
 * value, wrong application id, wrong signature) before it splits the text into lines. The build
 * settings are parsed again for each request that has all its values, so calls share no state.
 */
#include "server/TranslateHandlers.h"

#include "BuildSettings.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <array>
#include <cstdio>

namespace server {

namespace {

struct Credentials {
  std::string appId;
  std::string secretKey;
};

Credentials credentials() {
  Credentials c;
  // Parsing with exceptions off gives a discarded value on bad JSON; is_object is then false and
  // both credentials stay empty.
  const nlohmann::json settings = nlohmann::json::parse(platform::generated::kBuildSettingsJson, nullptr, false);
  if (settings.is_object() && settings.contains("translator") && settings["translator"].is_object()) {
    c.appId = settings["translator"].value("appId", std::string());
    c.secretKey = settings["translator"].value("secretKey", std::string());
  }
  return c;
}

// Gives lowercase hex, two digits a byte, or an empty string when the digest fails. translateReply
// has refused an empty sign by then, so a failed digest matches nothing.
std::string md5Hex(const std::string& text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) return {};
  std::string hex;
  char byte[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(byte, sizeof byte, "%02x", digest[i]);
    hex += byte;
  }
  return hex;
}

std::string error(const char* code, const char* message) {
  return nlohmann::json{{"error_code", code}, {"error_msg", message}}.dump();
}

}  // namespace

std::string translateReply(const std::string& q, const std::string& from, const std::string& to, const std::string& appId,
                           const std::string& salt, const std::string& sign) {
  if (q.empty() || from.empty() || to.empty() || appId.empty() || salt.empty() || sign.empty())
    return error("54000", "Missing parameter");
  const Credentials c = credentials();
  if (c.appId.empty() || appId != c.appId) return error("52003", "Unauthorized user");
  if (sign != md5Hex(appId + q + salt + c.secretKey)) return error("54001", "Invalid Sign");
  nlohmann::json results = nlohmann::json::array();
  std::size_t start = 0;
  // The bound includes q.size() so that a closing newline still yields its empty last line: "a\n"
  // gives "a" and "".
  while (start <= q.size()) {
    const std::size_t end = q.find('\n', start);
    const std::string line = q.substr(start, end == std::string::npos ? std::string::npos : end - start);
    results.push_back({{"src", line}, {"dst", line.empty() ? line : "\xE8\xAF\x91\xEF\xBC\x9A" + line}});  // "译：" + line
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return nlohmann::json{{"from", from == "auto" ? "en" : from}, {"to", to}, {"trans_result", results}}.dump();
}

void addTranslateRoutes(HttpServer& http) {
  http.Get("/api/trans/vip/translate", [](const httplib::Request& req, httplib::Response& res) {
    const auto value = [&req](const char* key) { return req.has_param(key) ? req.get_param_value(key) : std::string(); };
    res.set_content(translateReply(value("q"), value("from"), value("to"), value("appid"), value("salt"), value("sign")),
                    "application/json");
  });
}

}  // namespace server
