// The short-link service's stand-in: a short link under the application's link domain resolves
// to its long link; other domains, addresses that are neither the reader's own links nor of its
// link domain and unknown short links are refused; only a signed-in player makes or resolves
// links, each client address at a bounded rate.
#include <nlohmann/json.hpp>

#include "ServerTestSupport.h"
#include "platform/links/ShortLinkService.h"

namespace servertest {
namespace {

using Json = nlohmann::json;

class LinksTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerTest::SetUp();
    m_token = guestLogin().auth_id();
  }
  // The status and the answer of a JSON call, as the signed-in player unless the body names a
  // token itself.
  std::pair<int, Json> call(const std::string& path, Json body) {
    if (body.is_object() && !body.contains("auth_id")) body["auth_id"] = m_token;
    const auto result = postJson(path, body.dump());
    if (!result) return {-1, Json()};
    return {result->status, Json::parse(result->body, nullptr, false)};
  }
  std::string domain() const { return platform::links::buildLinkSettings().domainUriPrefix; }
  std::pair<int, Json> shorten(const std::string& longLink) {
    return call("/links/v1/shortLinks", {{"long_link", longLink}, {"domain_uri_prefix", domain()}});
  }

  std::string m_token;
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

// Only the reader's own links and addresses of the link domain get a short link under the
// application's name: no short link of ours leads to another site, however the address is
// dressed up.
class LinkAddressesTest : public LinksTest {
  // More addresses than one client's share of a minute.
  void adjust(server::ServerOptions& options) const override { options.rates.linksMade = {100, 1000}; }
};

TEST_F(LinkAddressesTest, OnlyTheReadersLinksAndTheLinkDomainsAddressesAreShortened) {
  ASSERT_EQ(domain(), "https://link.quorvel.app");
  struct Case {
    const char* what;
    std::string longLink;
    bool shortened;
  };
  const Case cases[] = {
      {"an invitation", "http://dynamic_link/invite?code=K7Q2M9XB&platform=Linux", true},
      {"a book link", "http://dynamic_link/readbook?book=7", true},
      {"an address of the link domain", "https://link.quorvel.app/welcome?x=1", true},
      {"the link domain in capitals", "https://LINK.Quorvel.App/welcome", true},
      {"another site", "https://evil.example", false},
      {"another site's path", "https://evil.example/http://dynamic_link/invite", false},
      {"the domain as a user name", "https://link.quorvel.app@evil.example/", false},
      {"a user name before the domain", "https://someone@link.quorvel.app/", false},
      {"the domain as a sub-domain", "https://link.quorvel.app.evil.example/x", false},
      {"the domain with a trailing dot", "https://link.quorvel.app./x", false},
      {"another port", "https://link.quorvel.app:8443/x", false},
      {"the domain in the clear", "http://link.quorvel.app/x", false},
      {"a backslash before a user name", "https://link.quorvel.app\\@evil.example/", false},
      {"an encoded user name", "https://link.quorvel.app%40evil.example/", false},
      {"a deep link with a user name", "http://dynamic_link/invite@evil.example", false},
      {"a deep link's host as a user name", "http://dynamic_link@evil.example/invite", false},
      {"another deep-link path", "http://dynamic_link/elsewhere?to=https://evil.example", false},
      {"a deep link's prefix of a longer path", "http://dynamic_link/invitee", false},
      {"a look-alike host", "http://dynamic_link.evil.example/invite", false},
      {"a script", "javascript:alert(1)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [status, answer] = shorten(c.longLink);
    if (!c.shortened) {
      EXPECT_EQ(status, 400) << answer.dump();
      EXPECT_FALSE(answer.contains("short_link"));
      continue;
    }
    ASSERT_EQ(status, 200) << answer.dump();
    const auto [found, resolved] = call("/links/v1/resolve", {{"short_link", answer.value("short_link", std::string())}});
    EXPECT_EQ(found, 200);
    EXPECT_EQ(resolved.value("link", std::string()), c.longLink);
  }
}

// Making and resolving links needs a player the server knows.
TEST_F(LinksTest, LinksAreMadeAndResolvedForSignedInPlayersOnly) {
  const auto [made, answer] = shorten("http://dynamic_link/invite?code=K7Q2M9XB");
  ASSERT_EQ(made, 200);
  const std::string shortLink = answer.value("short_link", std::string());
  for (const std::string& token : {std::string(), std::string(64, 'a'), std::string(300, 'b')}) {
    SCOPED_TRACE("token of " + std::to_string(token.size()) + " characters");
    const auto madeAs = call("/links/v1/shortLinks",
                             {{"long_link", "http://dynamic_link/invite?code=X"}, {"domain_uri_prefix", domain()}, {"auth_id", token}});
    EXPECT_EQ(madeAs.first, 401);
    EXPECT_FALSE(madeAs.second.contains("short_link"));
    const auto resolvedAs = call("/links/v1/resolve", {{"short_link", shortLink}, {"auth_id", token}});
    EXPECT_EQ(resolvedAs.first, 401);
    EXPECT_FALSE(resolvedAs.second.contains("link"));
  }
  EXPECT_EQ(call("/links/v1/resolve", {{"short_link", shortLink}}).first, 200);
}

// One client address makes and resolves links at a bounded rate: past its share it is told to
// wait (and for how long), refused links counting too.
TEST_F(LinksTest, OneAddressMakesAndResolvesLinksAtABoundedRate) {
  const server::ClientRates rates;
  const auto [made, answer] = shorten("http://dynamic_link/invite?code=K7Q2M9XB");
  ASSERT_EQ(made, 200);
  const std::string shortLink = answer.value("short_link", std::string());
  for (int i = 1; i < rates.linksMade.burst; ++i)
    EXPECT_EQ(shorten(i % 2 == 0 ? "https://evil.example" : "http://dynamic_link/readbook?book=1").first, i % 2 == 0 ? 400 : 200);
  const auto refused = postJson("/links/v1/shortLinks",
                                Json{{"long_link", "http://dynamic_link/readbook?book=2"}, {"domain_uri_prefix", domain()},
                                     {"auth_id", m_token}}
                                    .dump());
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 429);
  EXPECT_GE(std::stoi(refused->get_header_value("Retry-After")), 1);
  EXPECT_NE(refused->body.find("too many short links"), std::string::npos) << refused->body;

  for (int i = 0; i < rates.linksResolved.burst; ++i) EXPECT_EQ(call("/links/v1/resolve", {{"short_link", shortLink}}).first, 200);
  EXPECT_EQ(call("/links/v1/resolve", {{"short_link", shortLink}}).first, 429);
}

}  // namespace
}  // namespace servertest
