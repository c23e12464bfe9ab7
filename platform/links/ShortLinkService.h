// The desktop's stand-in for the outside short-link service: it makes a short link for a long
// one (with the preview tags a shared link carries) and resolves a short link it made back to
// the long one, so that a link opened on another device lands where the long one points. The
// service is the local server's, over loopback HTTP (JSON); the short links live under the
// application's link domain (build settings, "dynamicLinks.domainUriPrefix"). The service
// serves signed-in players only: each call carries the player's server token, a short link is
// made only with one, and a link to resolve waits until there is one.
//
//   ShortLinkService links([] { return std::string("http://127.0.0.1:8080/"); }, [] { return playerToken(); });
//   ShortLinkRequest request;
//   request.longLink = "http://dynamic_link/invite?code=K7Q2M9XB&platform=Linux";
//   links.shorten(request, [](std::optional<std::string> shortLink, const std::string& error) { ... });
//   if (links.isShortLink(url)) links.resolve(url, [](std::optional<std::string> longLink, const std::string&) { ... });
//   links.poll();   // once per frame: answers arrive from here
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform::net {
class WebRequestPool;
}

namespace platform::links {

// What a shared link shows in a preview.
struct SocialTags {
  std::string title;
  std::string description;
  std::string imageUrl;
};

// Campaign parameters a link may carry.
struct CampaignTags {
  std::string source;
  std::string medium;
  std::string campaign;
};

struct ShortLinkRequest {
  std::string longLink;         // the deep link the short one stands for
  std::string domainUriPrefix;  // empty: the build settings' link domain
  std::string androidPackage;
  std::string iosBundleId;
  std::string iosAppStoreId;
  SocialTags social;
  std::optional<CampaignTags> campaign;
  bool unguessable = true;  // a long random path rather than a short one
};

// The link settings of the build: the link domain, the application's identifier, its store id
// and the picture of invitation previews.
struct LinkSettings {
  std::string domainUriPrefix;
  std::string applicationId;
  std::string appStoreId;
  std::string invitePreviewImage;
};
const LinkSettings& buildLinkSettings();

class ShortLinkService {
 public:
  using LinkCallback = std::function<void(std::optional<std::string> link, const std::string& error)>;

  // address: the server's base address, asked at each call; only loopback addresses are used.
  // token: the signed-in player's server token, asked at each call ("" while there is none).
  ShortLinkService(std::function<std::string()> address, std::function<std::string()> token);
  ~ShortLinkService();
  ShortLinkService(const ShortLinkService&) = delete;
  ShortLinkService& operator=(const ShortLinkService&) = delete;

  void shorten(const ShortLinkRequest& request, LinkCallback callback);
  // Whether the address is a short link of the build's link domain.
  static bool isShortLink(const std::string& url);
  // Resolves at once with a signed-in player, else once there is one (asked at each poll).
  void resolve(const std::string& shortLink, LinkCallback callback);
  void poll();
  // Drops every call in flight or waiting; their callbacks never run.
  void cancelAll();

 private:
  bool post(const std::string& path, nlohmann::json body, std::function<void(int status, const std::string&)> done);
  void send(const std::string& shortLink, LinkCallback callback);

  std::function<std::string()> m_address;
  std::function<std::string()> m_token;
  std::vector<std::pair<std::string, LinkCallback>> m_waiting;  // links to resolve once signed in
  std::unique_ptr<net::WebRequestPool> m_pool;
};

}  // namespace platform::links
