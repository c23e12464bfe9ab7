// Starts the local server in-process on a free port with a fresh database, and talks to it as
// the reader does: protobuf bytes under the build settings' AES key, one POST per path.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common.pb.h"
#include "helpers/EncryptHelper.h"
#include "proto/MessageContract.h"
#include "server/IdentityHandlers.h"
#include "server/Server.h"
#include "server/Store.h"
#include "user.pb.h"

namespace servertest {

inline std::string encryptBody(const std::string& plain) {
  const auto cipher = Quorvel::EncryptHelper::AesEncrypt(Quorvel::CryptoEncoding::ToBytes(plain),
                                                        Quorvel::EncryptHelper::GetStrongKey(),
                                                        Quorvel::EncryptHelper::GetStrongIV());
  return cipher ? std::string(cipher->begin(), cipher->end()) : std::string();
}

inline std::optional<std::string> decryptBody(const std::string& cipher) {
  const auto plain = Quorvel::EncryptHelper::AesDecrypt(Quorvel::CryptoEncoding::ToBytes(cipher),
                                                       Quorvel::EncryptHelper::GetStrongKey(),
                                                       Quorvel::EncryptHelper::GetStrongIV());
  if (!plain) return std::nullopt;
  return std::string(plain->begin(), plain->end());
}

// The envelope the reader fills for every request.
inline proto::DestCommonRequest envelope(const std::string& token, const std::string& deviceId = "test-device") {
  proto::DestCommonRequest common;
  common.set_ver("0.1.0");
  common.set_mch_id(proto::ANDROID);
  common.set_device_id(deviceId);
  common.set_i18n(proto::EN);
  common.set_channel(proto::GOOGLE_PLAY);
  common.set_auth_id(token);
  common.set_business_id("VUR_IVODO");
  common.set_time_zone(0);
  common.set_systemlanguage("English");
  return common;
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-server-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// The sample library of the repository.
inline std::filesystem::path sampleLibrary() {
  return std::filesystem::path(QUORVEL_TEST_SOURCE_DIR) / "content" / "library";
}

class ServerTest : public ::testing::Test {
 protected:
  virtual bool testControl() const { return false; }
  // The library the server offers; empty: none.
  virtual std::string libraryPath() const { return {}; }
  // The built story packages the server offers; empty: none.
  virtual std::string packagesPath() const { return {}; }
  // Settings a test changes from the defaults. The tests open many players from one address:
  // the limit on new accounts is raised, except for the tests of that limit.
  virtual void adjust(server::ServerOptions& options) const { options.rates.newAccounts = {1000, 1}; }

  void SetUp() override {
    server::ServerOptions options{0, (m_dir.path() / "server.db").string(), testControl(), libraryPath()};
    options.packagesPath = packagesPath();
    adjust(options);
    m_server = std::make_unique<server::Server>(options);
    m_port = m_server->start();
    ASSERT_GT(m_port, 0);
    m_client = std::make_unique<httplib::Client>("127.0.0.1", m_port);
    m_client->set_read_timeout(10, 0);
  }

  void TearDown() override {
    m_client.reset();
    m_server.reset();
  }

  // An ID token of the test identity provider for an outside account, valid now.
  std::string idTokenFor(const std::string& uid, const std::string& provider = "google.com") {
    const std::int64_t now = m_server->clock().nowSeconds();
    return server::identity::signToken("id", uid, provider, now, now + server::identity::kIdTokenSeconds);
  }

  // Posts a JSON text to a path ("/identity/...", "/adnetwork/..."): the HTTP result as it came.
  httplib::Result postJson(const std::string& path, const std::string& body) {
    return m_client->Post(path.c_str(), body, "application/json");
  }

  // Posts raw bytes to a path ("v1/..."): the HTTP result as it came.
  httplib::Result postRaw(const std::string& path, const std::string& body) {
    return m_client->Post(("/" + path).c_str(), body, "application/octet-stream");
  }

  // Posts a request message (its envelope set from the token) and decodes the answer.
  template <class Response, class Request>
  std::optional<Response> call(const std::string& path, Request request, const std::string& token) {
    *request.mutable_common() = envelope(token);
    return callAsIs<Response>(path, request);
  }

  template <class Response>
  std::optional<Response> callAsIs(const std::string& path, const google::protobuf::Message& request) {
    const auto result = postRaw(path, encryptBody(Quorvel::encodeMessage(request)));
    if (!result || result->status != 200) return std::nullopt;
    const auto plain = decryptBody(result->body);
    if (!plain) return std::nullopt;
    return Quorvel::decodeMessage<Response>(*plain);
  }

  template <class Response, class Request>
  int resultOf(const std::string& path, Request request, const std::string& token) {
    const auto answer = call<Response>(path, std::move(request), token);
    if (!answer || !answer->has_common()) return -1;
    return static_cast<int>(answer->common().result());
  }

  // A guest login with an empty token: the new player's answer.
  proto::SCGetUserInfo guestLogin(const std::string& deviceId = "test-device") {
    proto::CSGetUserInfo request;
    *request.mutable_common() = envelope("", deviceId);
    const auto answer = callAsIs<proto::SCGetUserInfo>("v1/user/get_user_info", request);
    EXPECT_TRUE(answer && Quorvel::resultOk(*answer));
    return answer.value_or(proto::SCGetUserInfo());
  }

  proto::SCGetUserInfo userInfo(const std::string& token) {
    const auto answer = call<proto::SCGetUserInfo>("v1/user/get_user_info", proto::CSGetUserInfo(), token);
    EXPECT_TRUE(answer && Quorvel::resultOk(*answer));
    return answer.value_or(proto::SCGetUserInfo());
  }

  template <class Fn>
  void seed(Fn&& fn) {
    m_server->withTransaction(std::forward<Fn>(fn));
  }

  TempDir m_dir;
  std::unique_ptr<server::Server> m_server;
  std::unique_ptr<httplib::Client> m_client;
  int m_port = -1;
};

}  // namespace servertest
