// Gift codes and account deletion over the wire: a code pays once per player and code, a capped
// code stops after its last redemption, an unknown code changes nothing, and a deleted account
// takes everything it owns with it while other players keep theirs.
#include "feedback.pb.h"
#include "gift_code.pb.h"
#include "ServerTestSupport.h"
#include "server/AccountStore.h"
#include "server/CollectionStore.h"
#include "server/Store.h"
#include "server/StoryStore.h"

namespace servertest {
namespace {

class GiftCodesTest : public ServerTest {
 protected:
  std::optional<proto::SCGiftCodeExchangeResponse> Redeem(const std::string& token, const std::string& code) {
    proto::CSGiftCodeExchangeRequest request;
    request.set_code(code);
    return call<proto::SCGiftCodeExchangeResponse>("v1/activity/code_exchange", request, token);
  }
};

TEST_F(GiftCodesTest, ACodePaysOncePerPlayerAndACappedCodeStops) {
  const auto a = guestLogin("a");
  const auto b = guestLogin("b");
  const auto first = Redeem(a.auth_id(), " welcome2026");
  ASSERT_TRUE(first && Quorvel::resultOk(*first));
  EXPECT_EQ(first->result_code(), proto::GIFT_OK);
  EXPECT_EQ(first->diamond_num(), 50);
  EXPECT_EQ(first->star_num(), 10);
  ASSERT_EQ(first->prop_list_size(), 1);
  EXPECT_EQ(first->prop_list(0).prop_id(), 20001);
  EXPECT_EQ(userInfo(a.auth_id()).diamonds(), a.diamonds() + 50);
  EXPECT_EQ(userInfo(a.auth_id()).stars(), a.stars() + 10);

  const struct {
    const char* name;
    const std::string* token;
    const char* code;
    proto::GiftCodeResultCode result;
  } cases[] = {
      {"the same player again", &a.auth_id(), "WELCOME2026", proto::USED_ERROR},
      {"another player", &b.auth_id(), "WELCOME2026", proto::GIFT_OK},
      {"an unknown code", &a.auth_id(), "NOPE-NOPE", proto::INVALID_ERROR},
      {"a capped code, first", &a.auth_id(), "FIRSTONLY", proto::GIFT_OK},
      {"a capped code, after its last", &b.auth_id(), "FIRSTONLY", proto::MAX_TIMES_ERROR},
      {"a capped code, its own player", &a.auth_id(), "FIRSTONLY", proto::USED_ERROR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = Redeem(*c.token, c.code);
    ASSERT_TRUE(answer && Quorvel::resultOk(*answer));
    EXPECT_EQ(answer->result_code(), c.result);
    if (c.result != proto::GIFT_OK) {
      EXPECT_EQ(answer->diamond_num(), 0);
    }
  }
  EXPECT_EQ(userInfo(a.auth_id()).diamonds(), a.diamonds() + 70) << "50, then 20 of the capped code, nothing more";
  EXPECT_EQ((resultOf<proto::SCGiftCodeExchangeResponse>("v1/activity/code_exchange", proto::CSGiftCodeExchangeRequest(), "")),
            proto::USER_ERROR)
      << "a code needs a player";
}

TEST_F(GiftCodesTest, DeletingAnAccountRemovesWhatItOwnsAndRefusesItsToken) {
  const auto gone = guestLogin("gone");
  const auto stays = guestLogin("stays");
  ASSERT_TRUE(Redeem(gone.auth_id(), "WELCOME2026"));
  ASSERT_TRUE(Redeem(stays.auth_id(), "WELCOME2026"));
  for (const auto* who : {&gone, &stays}) {
    proto::CSAddFeedback feedback;
    feedback.set_question_id(1);
    feedback.set_content("hello");
    feedback.add_screen_shot("iVBORw0KGgo=");
    ASSERT_EQ((resultOf<proto::SCAddFeedback>("v1/add_feedback", feedback, who->auth_id())), proto::OK);
    seed([&](server::Database& db) {
      server::collectionstore::setCollected(db, who->user_id(), 1, true);
      server::storystore::recordPurchase(db, who->user_id(), 1, server::storystore::Purchase{1001, 1, 2}, 5, 0);
    });
  }
  ASSERT_EQ((resultOf<proto::SCCommonResponse>("v1/user/deluser", proto::CSCommonRequest(), gone.auth_id())), proto::OK);
  EXPECT_EQ((resultOf<proto::SCGetUserInfo>("v1/user/get_user_info", proto::CSGetUserInfo(), gone.auth_id())),
            proto::USER_ERROR);
  seed([&](server::Database& db) {
    EXPECT_FALSE(server::store::loadPlayer(db, gone.user_id()));
    EXPECT_FALSE(server::accountstore::hasRedeemed(db, gone.user_id(), "WELCOME2026"));
    EXPECT_FALSE(server::collectionstore::isCollected(db, gone.user_id(), 1));
    EXPECT_FALSE(server::storystore::hasPurchase(db, gone.user_id(), 1, 1001, 2));
    EXPECT_TRUE(server::store::props(db, gone.user_id(), server::store::PropsFilter::Usable, 0).empty());
    const auto feedback = server::store::feedback(db);
    ASSERT_EQ(feedback.size(), 1U) << "only the other player's report stays";
    EXPECT_EQ(feedback[0].playerId, std::optional<std::int64_t>(stays.user_id()));
    EXPECT_TRUE(server::accountstore::hasRedeemed(db, stays.user_id(), "WELCOME2026"));
    EXPECT_TRUE(server::collectionstore::isCollected(db, stays.user_id(), 1));
    EXPECT_TRUE(server::storystore::hasPurchase(db, stays.user_id(), 1, 1001, 2));
  });
  // A new guest on the same phone starts afresh and may redeem the code again.
  const auto again = guestLogin("gone");
  EXPECT_NE(again.user_id(), gone.user_id());
  const auto redeemed = Redeem(again.auth_id(), "WELCOME2026");
  ASSERT_TRUE(redeemed);
  EXPECT_EQ(redeemed->result_code(), proto::GIFT_OK);
}

}  // namespace
}  // namespace servertest
