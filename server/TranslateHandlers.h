// The local stand-in of the machine-translation endpoint that the reader's debug translator calls
// (GET /api/trans/vip/translate with q, from, to, appid, salt and sign). It checks the application
// id and the signature against the build settings' translator credentials and answers each line
// of the text with its "translation": the line marked as translated into the target language.
#pragma once

#include "server/HttpServer.h"

#include <string>

namespace server {

// The JSON reply for one request's query values (also used by the tests).
std::string translateReply(const std::string& q, const std::string& from, const std::string& to, const std::string& appId,
                           const std::string& salt, const std::string& sign);

void addTranslateRoutes(HttpServer& http);

}  // namespace server
