// The wire contract: every path of the table answers its own response type with `common`, and
// bodies that do not decrypt or decode get a clear error answer, never a crash.
#include "ServerTestSupport.h"
#include "server/Routes.h"

namespace servertest {
namespace {

using google::protobuf::Message;
using google::protobuf::MessageFactory;

std::unique_ptr<Message> newMessage(const google::protobuf::Descriptor* descriptor) {
  return std::unique_ptr<Message>(MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
}

class ProtocolTest : public ServerTest {
 protected:
  // Decrypts and decodes an answer as the route's response type; null when it does not.
  std::unique_ptr<Message> decodeAnswer(const server::Route& route, const httplib::Result& result) {
    if (!result || result->status != 200) return nullptr;
    const auto plain = decryptBody(result->body);
    if (!plain) return nullptr;
    auto message = newMessage(route.response);
    if (!Quorvel::decodeInto(*plain, *message)) return nullptr;
    return message;
  }

  static const proto::DestCommonResponse* commonOf(const Message& message) {
    const auto* field = message.GetDescriptor()->FindFieldByNumber(1);
    if (!message.GetReflection()->HasField(message, field)) return nullptr;
    return dynamic_cast<const proto::DestCommonResponse*>(&message.GetReflection()->GetMessage(message, field));
  }

  static std::string postedPath(const server::Route& route) {
    return route.prefix ? route.path + "1003" : route.path;
  }
};

TEST_F(ProtocolTest, EveryPathAnswersItsResponseTypeWithCommon) {
  const auto me = guestLogin();
  for (const auto& route : server::routes()) {
    SCOPED_TRACE(route.path);
    // An empty request of the path's type, with the envelope of a signed-in player.
    auto request = newMessage(route.request);
    const auto* field = request->GetDescriptor()->FindFieldByNumber(1);
    ASSERT_NE(field, nullptr);
    // Account deletion gets a player of its own, so that the others keep theirs.
    const std::string token = route.path == "v1/user/deluser" ? guestLogin().auth_id() : me.auth_id();
    request->GetReflection()->MutableMessage(request.get(), field)->CopyFrom(envelope(token));
    const auto result = postRaw(postedPath(route), encryptBody(Quorvel::encodeMessage(*request)));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/octet-stream");
    const auto answer = decodeAnswer(route, result);
    ASSERT_TRUE(answer);
    const auto* common = commonOf(*answer);
    ASSERT_NE(common, nullptr);
    // Stateless paths succeed; paths with state may refuse an empty request, but never as a
    // server error.
    if (!route.handler) {
      EXPECT_EQ(common->result(), proto::OK);
    }
    EXPECT_NE(common->result(), proto::SERVER_ERROR);
    EXPECT_NE(common->result(), proto::USER_ERROR);
  }
  EXPECT_EQ(userInfo(me.auth_id()).user_id(), me.user_id());
}

TEST_F(ProtocolTest, UndecodableBodiesGetAParamErrorAnswer) {
  const auto& route = *server::findRoute("v1/user/get_user_info");
  struct Case {
    const char* name;
    std::string body;
  };
  std::string truncated = encryptBody(Quorvel::encodeMessage(proto::CSGetUserInfo()));
  truncated.pop_back();
  const Case cases[] = {
      {"empty", ""},
      {"plain protobuf", Quorvel::encodeMessage(proto::CSGetUserInfo())},
      {"random bytes", std::string("\x13\x37\xde\xad\xbe\xef\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09", 16)},
      {"truncated cipher text", truncated},
      {"encrypted non-protobuf", encryptBody(std::string("\xff\xff\xff\xff\xff", 5))},
      {"encrypted invalid UTF-8 text", encryptBody(std::string("\x1a\x02\xc3\x28", 4))},
  };
  // (The library's seeded players are there from the start.)
  const auto playerCount = [this] {
    std::int64_t n = 0;
    seed([&](server::Database& db) {
      server::Statement query(db, "SELECT COUNT(*) FROM players");
      if (query.step()) n = query.columnInt(0);
    });
    return n;
  };
  const std::int64_t before = playerCount();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = postRaw(route.path, c.body);
    const auto answer = decodeAnswer(route, result);
    ASSERT_TRUE(answer);
    const auto* common = commonOf(*answer);
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->result(), proto::PARAM_ERROR);
  }
  // Nothing was created by any of them, and the server still serves.
  EXPECT_EQ(playerCount(), before);
  EXPECT_GT(guestLogin().user_id(), 0);
}

TEST_F(ProtocolTest, PathsOutsideTheTableAreNotFound) {
  const std::string body = encryptBody(Quorvel::encodeMessage(proto::CSCommonRequest()));
  for (const char* path : {"v1/user/unknown", "v1/user/get_book_chapter_select/abc", "v1/user/get_book_chapter_select/",
                           "__control/clock", ""}) {
    SCOPED_TRACE(path);
    const auto result = postRaw(path, body);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404);
  }
  const auto get = m_client->Get("/v1/user/get_user_info");
  ASSERT_TRUE(get);
  EXPECT_EQ(get->status, 404);
}

TEST_F(ProtocolTest, LeadingSlashAndPrefixPathsReachTheirRoute) {
  EXPECT_NE(server::findRoute("/v1/black/login"), nullptr);
  EXPECT_EQ(server::findRoute("/v1/black/login"), server::findRoute("v1/black/login"));
  EXPECT_EQ(server::findRoute("v1/user/get_book_chapter_select/12003"),
            server::findRoute("v1/user/get_book_chapter_select/7"));
  EXPECT_EQ(server::findRoute("v1/user/get_book_chapter_select/-1"), nullptr);
  EXPECT_EQ(server::findRoute("v1/user/get_book_chapter_select/12003/x"), nullptr);
}

}  // namespace
}  // namespace servertest
