// Accounts over the wire: guest login, token identity, password and outside-account logins,
// profile updates and deletion.
#include <fstream>
#include <iterator>

#include "black_login.pb.h"
#include "invite.pb.h"
#include "ServerTestSupport.h"

namespace servertest {
namespace {

class AccountsTest : public ServerTest {};

TEST_F(AccountsTest, GuestLoginCreatesPlayerAndTokenThatLaterRequestsShare) {
  const auto first = guestLogin();
  EXPECT_TRUE(first.is_new_user());
  EXPECT_GT(first.user_id(), 0);
  EXPECT_EQ(first.auth_id().size(), 64u);
  EXPECT_EQ(first.diamonds(), 20);
  EXPECT_EQ(first.ticket(), 3);
  EXPECT_EQ(first.stars(), 90);
  EXPECT_FALSE(first.nick_name().empty());

  const auto again = userInfo(first.auth_id());
  EXPECT_EQ(again.user_id(), first.user_id());
  EXPECT_EQ(again.auth_id(), first.auth_id());
  EXPECT_FALSE(again.is_new_user());
  EXPECT_EQ(again.nick_name(), first.nick_name());
}

TEST_F(AccountsTest, IdentityComesFromTheTokenNotTheDeviceId) {
  const auto a = guestLogin("same-device");
  const auto b = guestLogin("same-device");
  EXPECT_NE(a.user_id(), b.user_id());
  EXPECT_NE(a.auth_id(), b.auth_id());
  // Another device id with a's token still is a.
  proto::CSGetUserInfo request;
  *request.mutable_common() = envelope(a.auth_id(), "other-device");
  const auto answer = callAsIs<proto::SCGetUserInfo>("v1/user/get_user_info", request);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->user_id(), a.user_id());
}

TEST_F(AccountsTest, UnknownOrMissingTokenIsAUserError) {
  const std::string unknown(64, 'a');
  EXPECT_EQ((resultOf<proto::SCGetUserInfo>("v1/user/get_user_info", proto::CSGetUserInfo(), unknown)),
            proto::USER_ERROR);
  EXPECT_EQ((resultOf<proto::SCCommonResponse>("v1/user/update_user_info", proto::CSUpdateUserInfo(), unknown)),
            proto::USER_ERROR);
  // Paths without their own state yet still refuse a token the server does not know.
  EXPECT_EQ((resultOf<proto::SCCommonResponse>("v1/structure/bookstore", proto::CSCommonRequest(), unknown)),
            proto::USER_ERROR);
  // A path that needs a player refuses an empty token; one that does not, answers.
  EXPECT_EQ((resultOf<proto::SCStarsExchangeDiamond>("v1/user/stars_exchange_diamond",
                                                     proto::CSStarsExchangeDiamond(), "")),
            proto::USER_ERROR);
  EXPECT_EQ((resultOf<proto::SCCommonResponse>("v1/structure/bookstore", proto::CSCommonRequest(), "")), proto::OK);
}

TEST_F(AccountsTest, ProfileTextIsStoredVerbatimEvenWhenItLooksLikeSql) {
  const auto other = guestLogin();
  const char* texts[] = {
      "Robert'); DROP TABLE players;--",
      "x' OR '1'='1",
      "\"; UPDATE players SET diamonds = 99999; --",
      "名字 🙂 O'Brien",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const auto me = guestLogin();
    // A nickname holds at most 30 characters; the introduction holds every text whole.
    const std::string nickName = std::string(text).substr(0, 30);
    proto::CSUpdateUserInfo update;
    update.set_nick_name(nickName);
    update.set_school(text);
    update.set_profile(text);
    update.set_area("12");
    update.set_is_hidden(true);
    ASSERT_EQ((resultOf<proto::SCCommonResponse>("v1/user/update_user_info", update, me.auth_id())), proto::OK);
    const auto after = userInfo(me.auth_id());
    EXPECT_EQ(after.nick_name(), nickName);
    EXPECT_EQ(after.school(), text);
    EXPECT_EQ(after.profile(), text);
    EXPECT_EQ(after.area(), "12");
    EXPECT_TRUE(after.is_hidden());
    EXPECT_EQ(after.diamonds(), 20);
  }
  const auto untouched = userInfo(other.auth_id());
  EXPECT_EQ(untouched.nick_name(), other.nick_name());
  EXPECT_EQ(untouched.diamonds(), 20);
}

TEST_F(AccountsTest, PasswordLoginOpensAnAccountOnceAndChecksThePasswordAfterwards) {
  proto::CSBlackLogin login;
  login.set_username("reader@example.com");
  login.set_password("correct horse battery staple");
  const auto first = call<proto::SCBlackLogin>("v1/black/login", login, "");
  ASSERT_TRUE(first && Quorvel::resultOk(*first));
  EXPECT_GT(first->user_id(), 0);

  const auto second = call<proto::SCBlackLogin>("v1/black/login", login, "");
  ASSERT_TRUE(second && Quorvel::resultOk(*second));
  EXPECT_EQ(second->user_id(), first->user_id());
  EXPECT_EQ(userInfo(second->auth_id()).user_id(), first->user_id());

  login.set_password("wrong");
  const auto wrong = call<proto::SCBlackLogin>("v1/black/login", login, "");
  ASSERT_TRUE(wrong && wrong->has_common());
  EXPECT_EQ(wrong->common().result(), proto::PARAM_ERROR);
  EXPECT_TRUE(wrong->auth_id().empty());
  EXPECT_EQ(wrong->user_id(), 0);

  login.set_password("");
  EXPECT_EQ((resultOf<proto::SCBlackLogin>("v1/black/login", login, "")), proto::PARAM_ERROR);

  // Neither the password nor a token is kept in clear anywhere in the database files.
  m_server.reset();
  for (const auto& entry : std::filesystem::directory_iterator(m_dir.path())) {
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.find("correct horse battery staple"), std::string::npos) << entry.path();
    EXPECT_EQ(bytes.find(first->auth_id()), std::string::npos) << entry.path();
  }
}

TEST_F(AccountsTest, OutsideAccountIsBoundToTheTokensPlayerOnly) {
  const auto me = guestLogin();
  proto::CSLogin login;
  login.set_f_uid("outside-uid-1");
  login.set_nick_name("Outside Name");
  login.set_f_access_token(idTokenFor("outside-uid-1"));
  login.set_login_type("google");
  const auto answer = call<proto::SCLogin>("v1/user/login", login, me.auth_id());
  ASSERT_TRUE(answer && Quorvel::resultOk(*answer));
  EXPECT_EQ(answer->user_id(), me.user_id());
  EXPECT_EQ(answer->auth_id(), me.auth_id());
  EXPECT_EQ(answer->firebase_id(), "outside-uid-1");
  EXPECT_EQ(answer->nick_name(), "Outside Name");

  // Signing in with that account elsewhere continues its player, with a token of its own.
  const auto other = guestLogin();
  const auto elsewhere = call<proto::SCLogin>("v1/user/login", login, other.auth_id());
  ASSERT_TRUE(elsewhere && Quorvel::resultOk(*elsewhere));
  EXPECT_EQ(elsewhere->user_id(), me.user_id());
  EXPECT_NE(elsewhere->auth_id(), other.auth_id());
  // A token for another account, or one not signed by the identity provider, binds nothing.
  login.set_f_uid("outside-uid-2");
  EXPECT_EQ((resultOf<proto::SCLogin>("v1/user/login", login, other.auth_id())), proto::PARAM_ERROR);
  login.set_f_access_token("id-token");
  EXPECT_EQ((resultOf<proto::SCLogin>("v1/user/login", login, other.auth_id())), proto::PARAM_ERROR);
  login.set_f_uid("");
  EXPECT_EQ((resultOf<proto::SCLogin>("v1/user/login", login, other.auth_id())), proto::PARAM_ERROR);
  EXPECT_EQ((resultOf<proto::SCLogin>("v1/user/login", login, "")), proto::USER_ERROR);
}

TEST_F(AccountsTest, DeletedAccountsTokenIsUnknownAfterwards) {
  const auto me = guestLogin();
  const auto other = guestLogin();
  ASSERT_EQ((resultOf<proto::SCCommonResponse>("v1/user/deluser", proto::CSCommonRequest(), me.auth_id())),
            proto::OK);
  EXPECT_EQ((resultOf<proto::SCGetUserInfo>("v1/user/get_user_info", proto::CSGetUserInfo(), me.auth_id())),
            proto::USER_ERROR);
  EXPECT_EQ(userInfo(other.auth_id()).user_id(), other.user_id());
}

// The server as it runs by default, with its limit on new accounts.
class AccountLimitTest : public ServerTest {
  void adjust(server::ServerOptions&) const override {}
};

// One client address opens only a few accounts at a time (guests, and password accounts at
// their first login), so that a run of free guests cannot farm one player's invitation rewards;
// an account it has already keeps signing in.
TEST_F(AccountLimitTest, OneAddressOpensOnlyAFewAccountsAtATime) {
  const int burst = server::ServerOptions().rates.newAccounts.burst;
  ASSERT_GT(burst, 1);
  const auto inviter = guestLogin("inviter");
  const std::string code =
      call<proto::SCGetInviteActivityInfoResponse>("v1/invite/get_activity_info", proto::CSGetInviteActivityInfoRequest(),
                                                   inviter.auth_id())
          ->invite()
          .invite_code();
  ASSERT_FALSE(code.empty());
  // Twelve guests in a second, each binding the inviter's code.
  int opened = 1;
  std::string lastRefusal;
  for (int i = 0; i < 12; ++i) {
    proto::CSGetUserInfo request;
    *request.mutable_common() = envelope("", "farm-" + std::to_string(i));
    const auto answer = callAsIs<proto::SCGetUserInfo>("v1/user/get_user_info", request);
    ASSERT_TRUE(answer && answer->has_common());
    if (answer->common().result() != proto::OK) {
      EXPECT_EQ(answer->common().result(), proto::PARAM_ERROR);
      EXPECT_TRUE(answer->auth_id().empty());
      lastRefusal = answer->common().message();
      continue;
    }
    ++opened;
    proto::CSSetInviteCodeRequest bind;
    bind.set_invite_code(code);
    EXPECT_EQ((resultOf<proto::SCSetInviteCodeResponse>("v1/invite/set_invite_code", bind, answer->auth_id())), proto::OK);
  }
  EXPECT_EQ(opened, burst);
  EXPECT_NE(lastRefusal.find("too many new accounts"), std::string::npos) << lastRefusal;
  // The inviter's count rewards reach no further than the few friends the address could open.
  const auto info = call<proto::SCGetInviteActivityInfoResponse>("v1/invite/get_activity_info",
                                                                 proto::CSGetInviteActivityInfoRequest(), inviter.auth_id());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->invite().invite_count(), burst - 1);
  for (const auto& task : info->invite().count_tasks())
    EXPECT_EQ(task.task_status() != 0, task.progress_finish() <= burst - 1) << task.task_key();
  proto::CSReceiveInviteRewardRequest claim;
  claim.set_task_key("invite_count_5");
  EXPECT_EQ((resultOf<proto::SCReceiveInviteRewardResponse>("v1/invite/receive_reward", claim, inviter.auth_id())),
            proto::INELIGIBLE_GET_REWARD);

  // A new name's first password login opens an account too, and is refused as well; the
  // accounts there are keep working.
  proto::CSBlackLogin first;
  first.set_username("new-name");
  first.set_password("a-password");
  EXPECT_EQ((resultOf<proto::SCBlackLogin>("v1/black/login", first, "")), proto::PARAM_ERROR);
  EXPECT_EQ(userInfo(inviter.auth_id()).user_id(), inviter.user_id());
  proto::CSGetUserInfo known;
  *known.mutable_common() = envelope(inviter.auth_id(), "inviter");
  EXPECT_TRUE(Quorvel::resultOk(*callAsIs<proto::SCGetUserInfo>("v1/user/get_user_info", known)));
}

TEST_F(AccountsTest, StateSurvivesARestartOnTheSameDatabase) {
  const auto me = guestLogin();
  m_server.reset();
  m_server = std::make_unique<server::Server>(server::ServerOptions{0, (m_dir.path() / "server.db").string(), false});
  m_port = m_server->start();
  m_client = std::make_unique<httplib::Client>("127.0.0.1", m_port);
  EXPECT_EQ(userInfo(me.auth_id()).user_id(), me.user_id());
}

}  // namespace
}  // namespace servertest
