// The transport and the central result handling against faults the server's test control
// injects: resends, undecodable answers, and the results that pause everything or refresh the
// player.
#include "E2eWorld.h"

namespace e2e {
namespace {

using Quorvel::ExchangeDiamondWebRequest;
using Quorvel::GetUpdateCheckWebRequest;
using Quorvel::WebRequestHelper;

// Used both to arm faults and to count requests, so it must stay the path that
// GetUpdateCheckWebRequest posts to.
constexpr const char* kUpdateCheck = "v1/app/update_check";

using TransportFaultTest = E2eTest;

TEST_F(TransportFaultTest, FailedSendsAreResentUpToTheLimit) {
  struct Case {
    int failures;
    bool succeeds;
  };
  // With 3 failures the fourth send gets through; with 4 the last allowed resend fails too. The
  // server sees 4 requests either way, so the outcome is what tells the cases apart.
  for (const Case c : {Case{3, true}, Case{4, false}}) {
    SCOPED_TRACE(c.failures);
    // The count below is per case: without this the second case would read 8 requests.
    control("requests/clear", Json::object());
    fault(kUpdateCheck, "http_status", c.failures);
    Outcome<Proto::SCAppUpdateInfo> outcome;
    WebRequestHelper::Create<GetUpdateCheckWebRequest>()->AddWebRequest(outcome.callback());
    ASSERT_TRUE(pumpUntil([&] { return outcome.calls > 0; }));
    // Leaves time for a second callback to show up, should a resend report a result of its own.
    pumpFor(0.1);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.success, c.succeeds);
    EXPECT_EQ(outcome.answer != nullptr, c.succeeds);
    if (c.succeeds && outcome.answer) {
      EXPECT_EQ(outcome.answer->common().result(), Proto::OK);
    }
    EXPECT_EQ(requestsTo(kUpdateCheck), 4) << "one send and three resends";
    control("faults/clear", Json::object());
  }
}

TEST_F(TransportFaultTest, UndecodableAnswersAreFailures) {
  for (const char* kind : {"garbage", "no_common"}) {
    SCOPED_TRACE(kind);
    // Armed for one answer only. A resend would be answered normally and succeed, so the failure
    // expected below also shows that an undecodable answer is not asked for again.
    fault(kUpdateCheck, kind, 1);
    Outcome<Proto::SCAppUpdateInfo> outcome;
    WebRequestHelper::Create<GetUpdateCheckWebRequest>()->AddWebRequest(outcome.callback());
    ASSERT_TRUE(pumpUntil([&] { return outcome.calls > 0; }));
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.answer, nullptr);
    EXPECT_TRUE(dialogs.RetryDialogs.empty());
    EXPECT_FALSE(transport->IsPauseAllRequest());
  }
  // The path answers normally again.
  Outcome<Proto::SCAppUpdateInfo> outcome;
  WebRequestHelper::Create<GetUpdateCheckWebRequest>()->AddWebRequest(outcome.callback());
  ASSERT_TRUE(pumpUntil([&] { return outcome.calls > 0; }));
  EXPECT_TRUE(outcome.success);
}

TEST_F(TransportFaultTest, UserErrorPausesEveryRequestAndRaisesTheDialogWithoutCallingBack) {
  // Logging in first gives the dialog's action at the end a token to remove.
  ASSERT_TRUE(login());
  fault(kUpdateCheck, "result", 1, Proto::USER_ERROR);
  Outcome<Proto::SCAppUpdateInfo> refused;
  WebRequestHelper::Create<GetUpdateCheckWebRequest>()->AddWebRequest(refused.callback());
  ASSERT_TRUE(pumpUntil([&] { return !dialogs.RetryDialogs.empty(); }));
  EXPECT_TRUE(transport->IsPauseAllRequest());
  ASSERT_EQ(dialogs.RetryDialogs.size(), 1u);
  EXPECT_EQ(dialogs.RetryDialogs[0].result, Quorvel::RequestRestartResult::UserError);
  EXPECT_TRUE(dialogs.RetryDialogs[0].retry);
  EXPECT_FALSE(dialogs.RetryDialogs[0].cancel);

  // A request sent while paused reaches the server, but its answer is held back.
  Outcome<Proto::SCAppUpdateInfo> held;
  WebRequestHelper::Create<GetUpdateCheckWebRequest>()->AddWebRequest(held.callback());
  // Two counts the refused request and this one. Once the second is logged, the extra pumping
  // gives its answer time to arrive, so zero calls means held back and not merely late.
  ASSERT_TRUE(pumpUntil([&] { return requestsTo(kUpdateCheck) == 2; }));
  pumpFor(0.3);
  EXPECT_EQ(refused.calls, 0);
  EXPECT_EQ(held.calls, 0);

  // The dialog's button logs out (and asks for the restart).
  dialogs.RetryDialogs[0].retry();
  EXPECT_EQ(environment->RestartCount, 1);
  EXPECT_TRUE(player->ServerUserToken().empty());
  EXPECT_FALSE(player->CredentialStore().hasKey("PlayerHelper.ServerUserTokenKey"));
}

TEST_F(TransportFaultTest, BalanceInsufficientRefreshesThePlayerAndCallsBack) {
  ASSERT_TRUE(login());
  const int logins = requestsTo("v1/user/get_user_info");
  const int serverStars = player->BagInfoData().Star();
  player->BagInfoData().SetStar(9999);  // the client thinks it holds more than it does
  // The refusal is injected whatever the player really holds, so the server's balance stays at
  // serverStars for the last check.
  fault("v1/user/stars_exchange_diamond", "result", 1, Proto::BALANCE_INSUFFICIENT_ERROR);
  Outcome<Proto::SCStarsExchangeDiamond> outcome;
  WebRequestHelper::Create<ExchangeDiamondWebRequest>()->Request(outcome.callback(), 1);
  ASSERT_TRUE(pumpUntil([&] { return outcome.calls > 0; }));
  // Success means that a decodable answer came, not that the exchange was done: the caller still
  // has to read the result code.
  EXPECT_TRUE(outcome.success);
  ASSERT_TRUE(outcome.answer);
  EXPECT_EQ(outcome.answer->common().result(), Proto::BALANCE_INSUFFICIENT_ERROR);
  EXPECT_FALSE(transport->IsPauseAllRequest());
  EXPECT_TRUE(dialogs.RetryDialogs.empty());

  // The refresh is a fresh user-info login whose balances replace the held ones.
  ASSERT_TRUE(pumpUntil([&] { return player->BagInfoData().Star() != 9999; }));
  // The 9999 set above marks the stale balance. Once it is gone the refresh has landed, and a
  // count one higher shows that it ran once.
  EXPECT_EQ(requestsTo("v1/user/get_user_info"), logins + 1);
  EXPECT_EQ(player->BagInfoData().Star(), serverStars);
}

}  // namespace
}  // namespace e2e
