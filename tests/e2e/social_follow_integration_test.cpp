// Two players against one local server: A (the reader's client) follows B and B's follower
// count moves in A's view and in B's own profile; unfollowing moves it back. A profile change
// sent under a token that is not a player's own is refused and the client says so; a showcase
// of books that are not the player's is refused.
#include "E2eWorld.h"
#include "server/ServerTestSupport.h"

#include "net/ProfileWebRequests.h"
#include "server/CollectionStore.h"

namespace e2e {
namespace {

// The second player talks to the server as a bare client, with its own token.
class SecondPlayer {
 public:
  explicit SecondPlayer(int port) : m_client("127.0.0.1", port) { m_client.set_read_timeout(10, 0); }

  bool guestLogin() {
    proto::CSGetUserInfo request;
    *request.mutable_common() = servertest::envelope("", "second-device");
    const auto answer = post<proto::SCGetUserInfo>("v1/user/get_user_info", request);
    if (!answer || !Quorvel::resultOk(*answer)) return false;
    token = answer->auth_id();
    userId = answer->user_id();
    return !token.empty() && userId > 0;
  }

  std::optional<proto::SCHomeIndex> ownProfile() {
    proto::CSHomeIndex request;
    *request.mutable_common() = servertest::envelope(token, "second-device");
    return post<proto::SCHomeIndex>("v1/user_home/index", request);
  }

  std::string token;
  int userId = 0;

 private:
  template <class Response>
  std::optional<Response> post(const std::string& path, const google::protobuf::Message& request) {
    const auto result = m_client.Post(("/" + path).c_str(), servertest::encryptBody(Quorvel::encodeMessage(request)),
                                      "application/octet-stream");
    if (!result || result->status != 200) return std::nullopt;
    const auto plain = servertest::decryptBody(result->body);
    if (!plain) return std::nullopt;
    return Quorvel::decodeMessage<Response>(*plain);
  }

  httplib::Client m_client;
};

class SocialTest : public E2eTest {
 protected:
  static std::string profileName(SecondPlayer& player) {
    const auto answer = player.ownProfile();
    return answer ? answer->user_name() : std::string("(no answer)");
  }
  // A's view of a profile, through the reader's request.
  std::shared_ptr<Proto::SCHomeIndex> profileOf(int userId) {
    Outcome<Proto::SCHomeIndex> outcome;
    Quorvel::WebRequestHelper::Create<Quorvel::GetProfileWebRequest>()->Request(outcome.callback(), userId, false);
    EXPECT_TRUE(pumpUntil([&] { return outcome.calls > 0; }));
    EXPECT_TRUE(outcome.success && outcome.answer && Quorvel::resultOk(*outcome.answer));
    return outcome.answer;
  }
  bool follow(int userId, bool on) {
    Outcome<Proto::SCHomeFollowUser> outcome;
    auto* request = Quorvel::WebRequestHelper::Create<Quorvel::FollowUserWebRequest>();
    if (on) request->FollowRequest(outcome.callback(), userId);
    else request->UnFollowRequest(outcome.callback(), userId);
    EXPECT_TRUE(pumpUntil([&] { return outcome.calls > 0; }));
    return outcome.success && outcome.answer && Quorvel::resultOk(*outcome.answer);
  }
  std::vector<int> followersOf(int userId) {
    Outcome<Proto::SCHomeFollowUserList> outcome;
    Quorvel::WebRequestHelper::Create<Quorvel::GetUserFollowInfoListWebRequest>()->FollowersRequest(
        outcome.callback(), 1, userId, 30, false);
    EXPECT_TRUE(pumpUntil([&] { return outcome.calls > 0; }));
    std::vector<int> ids;
    if (outcome.answer)
      for (const auto& row : outcome.answer->list()) ids.push_back(row.user_id());
    return ids;
  }
};

TEST_F(SocialTest, AFollowsBAndBsFollowerCountMovesOnBothSidesThenBack) {
  ASSERT_TRUE(login());
  const int a = player->ServerUserID();
  SecondPlayer b(m_server->port());
  ASSERT_TRUE(b.guestLogin());
  remember(b.token);
  ASSERT_NE(a, b.userId);

  const auto before = profileOf(b.userId);
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->followers(), 0);
  EXPECT_FALSE(before->is_follow());
  EXPECT_EQ(b.ownProfile()->followers(), 0);

  ASSERT_TRUE(follow(b.userId, true));
  const auto after = profileOf(b.userId);
  EXPECT_EQ(after->followers(), 1) << "A sees the new follower";
  EXPECT_TRUE(after->is_follow());
  const auto bSees = b.ownProfile();
  ASSERT_TRUE(bSees && Quorvel::resultOk(*bSees));
  EXPECT_EQ(bSees->followers(), 1) << "B sees it too";
  EXPECT_FALSE(bSees->is_follow()) << "nobody follows himself";
  EXPECT_EQ(profileOf(0)->following(), 1) << "A follows one player";
  EXPECT_EQ(followersOf(b.userId), std::vector<int>{a});

  // Following twice counts once.
  ASSERT_TRUE(follow(b.userId, true));
  EXPECT_EQ(b.ownProfile()->followers(), 1);

  ASSERT_TRUE(follow(b.userId, false));
  EXPECT_EQ(profileOf(b.userId)->followers(), 0);
  EXPECT_FALSE(profileOf(b.userId)->is_follow());
  EXPECT_EQ(b.ownProfile()->followers(), 0);
  EXPECT_TRUE(followersOf(b.userId).empty());
  // Unfollowing again keeps 0.
  ASSERT_TRUE(follow(b.userId, false));
  EXPECT_EQ(b.ownProfile()->followers(), 0);

  // A player cannot follow himself or somebody who does not exist.
  EXPECT_FALSE(follow(a, true));
  EXPECT_FALSE(follow(987654, true));
  EXPECT_EQ(profileOf(0)->followers(), 0);
}

TEST_F(SocialTest, AProfileChangeUnderAnotherTokenIsRefusedAndTheClientSaysSo) {
  ASSERT_TRUE(login());
  SecondPlayer b(m_server->port());
  ASSERT_TRUE(b.guestLogin());
  remember(b.token);
  const std::string bName = profileName(b);

  // A showcase of books the player never collected is not saved.
  std::vector<int> books{1, 2};
  Outcome<Proto::SCCommonResponse> save;
  auto* request = Quorvel::WebRequestHelper::Create<Quorvel::SetProfileMyBookShowWebRequest>();
  request->Request(save.callback(), books);
  ASSERT_TRUE(pumpUntil([&] { return save.calls > 0; }));
  ASSERT_NE(save.answer, nullptr);
  EXPECT_EQ(save.answer->common().result(), Proto::PARAM_ERROR);
  m_server->withTransaction([&](server::Database& db) {
    server::collectionstore::setCollected(db, player->ServerUserID(), 1, true);
  });
  std::vector<int> own{1};
  Outcome<Proto::SCCommonResponse> saved;
  Quorvel::WebRequestHelper::Create<Quorvel::SetProfileMyBookShowWebRequest>()->Request(saved.callback(), own);
  ASSERT_TRUE(pumpUntil([&] { return saved.calls > 0; }));
  EXPECT_TRUE(saved.answer && Quorvel::resultOk(*saved.answer));

  // The reader sends a change with a token that names no player of its own (as a client that
  // tried to write B's profile would have to): the server refuses, the reader shows its
  // account dialog, and B's profile stays as it was.
  const std::string ownToken = player->ServerUserToken();
  player->SetServerUserToken("not-a-token-of-this-player");
  int calls = 0;
  bool ok = false;
  const std::string name = "Taken over";
  player->PlayerData().RequestUpdateUserInfo(
      [&](bool success, const Proto::SCCommonResponse* answer, const std::string&) {
        ++calls;
        ok = success && answer != nullptr && Quorvel::resultOk(*answer);
      },
      &name);
  ASSERT_TRUE(pumpUntil([&] { return calls > 0 || !dialogs.RetryDialogs.empty(); }));
  EXPECT_FALSE(ok);
  EXPECT_EQ(calls, 0) << "the refused change is not reported as done";
  ASSERT_EQ(dialogs.RetryDialogs.size(), 1u) << "the client tells the player";
  EXPECT_EQ(dialogs.RetryDialogs[0].result, Quorvel::RequestRestartResult::UserError);
  player->SetServerUserToken(ownToken);
  // (The reader now waits for the player to sign in again: its requests stay paused.)
  EXPECT_EQ(profileName(b), bName);

}

}  // namespace
}  // namespace e2e
