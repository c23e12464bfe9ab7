// The JSON replies and bodies of the server's plain HTTP routes: the control API, the package
// and sandbox store routes, the sign-in provider, the short links and the ad network.
#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "platform/net/JsonFields.h"

#include <string>

namespace server {

using Json = nlohmann::json;

inline constexpr const char* kJson = "application/json";

inline void replyJson(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(), kJson);
}

// Parses a control body: an empty body is an empty object.
inline Json parseControlBody(const std::string& body) {
  if (body.empty()) return Json::object();
  Json value = Json::parse(body);
  if (!value.is_object()) throw Json::type_error::create(302, "the body must be a JSON object", nullptr);
  return value;
}

// A text field of a body, or "" when it is missing or not a text.
using platform::net::textAt;

}  // namespace server
