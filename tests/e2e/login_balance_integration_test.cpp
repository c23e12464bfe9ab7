// A first launch against the local server: the guest login, where its token is kept, the
// requests that follow, the balances it brings and a star exchange.
#include "E2eWorld.h"
#include "shell/Constant.h"
#include "BuildSettings.h"

#include <fstream>
#include <sstream>

namespace e2e {
namespace {

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

using LoginTest = E2eTest;

TEST_F(LoginTest, FirstLaunchLogsInAsGuestAndKeepsTheTokenProtected) {
  ASSERT_TRUE(login());
  const std::string token = player->ServerUserToken();
  ASSERT_FALSE(token.empty());
  const int userId = player->PlayerData().UserId;
  EXPECT_GT(userId, 0);
  EXPECT_TRUE(player->PlayerData().IsNewUser);

  // The first request went out without a token.
  Json log = requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0]["path"], "v1/user/get_user_info");
  EXPECT_EQ(log[0]["request"]["common"].value("authId", ""), "");
  EXPECT_EQ(log[0]["request"]["common"]["deviceId"], "e2e-device");

  // The token sits in the protected store and nowhere else under the data path.
  player->FrameworkSettings().save();
  player->EngineSettings().save();
  EXPECT_EQ(player->CredentialStore().get(Quorvel::Constant::ServerUserTokenKey).value_or(""), token);
  const auto settingsFile = dataPath() / platform::Application::kSettingsFile;
  const auto keyValueFile = dataPath() / platform::Application::kKeyValueFile;
  for (const auto& file : {settingsFile, keyValueFile}) {
    if (std::filesystem::exists(file)) {
      EXPECT_EQ(readAll(file).find(token), std::string::npos) << file;
    }
  }

  // The next request carries it: the server knows the same player, and logs the token hidden.
  ASSERT_TRUE(login());
  EXPECT_EQ(player->PlayerData().UserId, userId);
  EXPECT_FALSE(player->PlayerData().IsNewUser);
  EXPECT_EQ(player->ServerUserToken(), token);
  log = requests();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1]["request"]["common"]["authId"], "***");
  EXPECT_EQ(log.dump().find(token), std::string::npos);
}

TEST_F(LoginTest, LoginBalancesFireEventsAndAStarExchangeMovesThemOnBothSides) {
  ASSERT_TRUE(login());
  Quorvel::PlayerComponent::BagInfo& bag = player->BagInfoData();
  const int stars = bag.Star();
  const int diamonds = bag.Diamond();
  const int tickets = bag.Ticket();
  ASSERT_GE(stars, 45) << "a new player can afford one diamond";
  ASSERT_TRUE(pumpUntil([&] { return balances.seen.size() >= 3; }));
  EXPECT_EQ(balances.last(Quorvel::RewardType::Star), stars);
  EXPECT_EQ(balances.last(Quorvel::RewardType::Diamond), diamonds);
  EXPECT_EQ(balances.last(Quorvel::RewardType::Ticket), tickets);

  // The exchange as its form does it: the answer's balances become the held ones.
  Outcome<Proto::SCStarsExchangeDiamond> exchange;
  Quorvel::WebRequestHelper::Create<Quorvel::ExchangeDiamondWebRequest>()->Request(
      [&](bool ok, const std::shared_ptr<Proto::SCStarsExchangeDiamond>& answer, const std::string& error) {
        exchange.callback()(ok, answer, error);
        if (ok && answer && Quorvel::resultOk(*answer)) {
          bag.SetStar(answer->stars());
          bag.SetDiamond(answer->diamonds());
        }
      },
      1);
  EXPECT_EQ(overlay.Count, 1) << "the exchange shows the busy overlay";
  ASSERT_TRUE(pumpUntil([&] { return exchange.calls > 0; }));
  ASSERT_TRUE(exchange.success && exchange.answer);
  EXPECT_EQ(exchange.answer->common().result(), Proto::OK);
  EXPECT_EQ(overlay.Count, 0);
  EXPECT_LT(bag.Star(), stars);
  EXPECT_EQ(bag.Diamond(), diamonds + 1);
  ASSERT_TRUE(pumpUntil([&] { return balances.last(Quorvel::RewardType::Diamond) == diamonds + 1; }));
  EXPECT_EQ(balances.last(Quorvel::RewardType::Star), bag.Star());

  // The server's next user-info answer agrees.
  const int heldStars = bag.Star();
  ASSERT_TRUE(login());
  EXPECT_EQ(bag.Star(), heldStars);
  EXPECT_EQ(bag.Diamond(), diamonds + 1);
  EXPECT_EQ(bag.Ticket(), tickets);
}

TEST_F(LoginTest, PasswordLoginInADebugRunLogsNoPasswordOrToken) {
  ASSERT_TRUE(login());
  const std::string password = "e2e-hunter2-secret";
  remember(password);
  int calls = 0;
  bool ok = false;
  player->BlackLogin(
      [&](bool accepted) {
        ++calls;
        ok = accepted;
      },
      "e2e-reader", password, false);
  ASSERT_TRUE(pumpUntil([&] { return calls > 0; }));
  EXPECT_TRUE(ok);
  remember(player->ServerUserToken());
  EXPECT_EQ(player->CredentialStore().get(Quorvel::PlayerComponent::PasswordPasswordKey).value_or(""), password);

  // A debuggable build writes its whole-message request logs in debug mode (TearDown checks them
  // for every secret); a release build never does, whatever the switch says.
  const std::string log = logText();
  if (platform::generated::kDebuggable) {
    EXPECT_NE(log.find("v1/user/get_user_info"), std::string::npos);
    EXPECT_NE(log.find("black/login"), std::string::npos);
    EXPECT_NE(log.find("e2e-reader"), std::string::npos);
  } else {
    EXPECT_EQ(log.find("black/login"), std::string::npos);
    EXPECT_EQ(log.find("e2e-reader"), std::string::npos);
  }
  EXPECT_EQ(requests().dump().find(password), std::string::npos);
}

}  // namespace
}  // namespace e2e
