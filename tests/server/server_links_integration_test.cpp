// The short-link service's stand-in: a short link under the application's link domain resolves
// to its long link; other domains, addresses that are not web links and unknown short links are
// refused.
#include <nlohmann/json.hpp>

#include "ServerTestSupport.h"
#include "platform/links/ShortLinkService.h"

namespace servertest {
namespace {

using Json = nlohmann::json;

class LinksTest : public ServerTest {
 protected:
  // The status and the answer of a JSON call.
  std::pair<int, Json> call(const std::string& path, const Json& body) {
    const auto result = postJson(path, body.dump());
    if (!result) return {-1, Json()};
    return {result->status, Json::parse(result->body, nullptr, false)};
  }
  std::string domain() const { return platform::links::buildLinkSettings().domainUriPrefix; }
};

TEST_F(LinksTest, AShortLinkResolvesToItsLongLinkAndNothingElseIsTaken) {
  ASSERT_FALSE(domain().empty()) << "the build settings name the link domain";
  const std::string longLink = "http://dynamic_link/invite?code=K7Q2M9XB&platform=Linux";
  const auto [made, answer] = call("/links/v1/shortLinks", {{"long_link", longLink}, {"domain_uri_prefix", domain()},
                                                            {"suffix_option", "UNGUESSABLE"},
                                                            {"social", {{"title", "Join me"}}}});
  ASSERT_EQ(made, 200) << answer.dump();
  const std::string shortLink = answer.value("short_link", std::string());
  ASSERT_TRUE(platform::links::ShortLinkService::isShortLink(shortLink)) << shortLink;
  EXPECT_EQ(shortLink.size(), domain().size() + 1 + 17);
  const auto [found, resolved] = call("/links/v1/resolve", {{"short_link", shortLink}});
  ASSERT_EQ(found, 200);
  EXPECT_EQ(resolved.value("link", std::string()), longLink);
  // Two shares of one link are two short links, each resolving to it.
  const auto second = call("/links/v1/shortLinks", {{"long_link", longLink}, {"domain_uri_prefix", domain()}});
  ASSERT_EQ(second.first, 200);
  EXPECT_NE(second.second.value("short_link", std::string()), shortLink);

  struct Refused {
    const char* what;
    std::string path;
    Json body;
    int status;
  };
  const Refused refused[] = {
      {"another domain", "/links/v1/shortLinks", {{"long_link", longLink}, {"domain_uri_prefix", "https://elsewhere.example"}}, 400},
      {"not a web link", "/links/v1/shortLinks", {{"long_link", "file:///etc/passwd"}, {"domain_uri_prefix", domain()}}, 400},
      {"a link with spaces", "/links/v1/shortLinks", {{"long_link", "http://a b"}, {"domain_uri_prefix", domain()}}, 400},
      {"a link too long", "/links/v1/shortLinks",
       {{"long_link", "http://dynamic_link/invite?code=" + std::string(3000, 'x')}, {"domain_uri_prefix", domain()}}, 400},
      {"not JSON", "/links/v1/shortLinks", Json("nothing"), 400},
      {"an unknown short link", "/links/v1/resolve", {{"short_link", domain() + "/Zz9Zz9Zz9Zz9Zz9Zz"}}, 404},
      {"a path outside the suffix set", "/links/v1/resolve", {{"short_link", domain() + "/../x"}}, 404},
      {"another domain's link", "/links/v1/resolve", {{"short_link", "https://elsewhere.example/abc"}}, 404},
  };
  for (const Refused& r : refused) EXPECT_EQ(call(r.path, r.body).first, r.status) << r.what;
}

}  // namespace
}  // namespace servertest
