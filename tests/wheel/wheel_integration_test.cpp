// Against the local server: the wheel's draws with frames of random length (each rests on the
// server's prize, each finish fires once, each charge and credit happens once), and two players,
// A inviting B with a code: B cannot bind its own code nor a second one, both claim once, and the
// balances on the server and in the widgets agree.
#include "WheelWorld.h"

#include "net/InvitationWebRequests.h"
#include "ui/FormWidgets.h"
#include "ui/LoadingPauseForm.h"

#include "platform/links/ShortLinkService.h"

#include "platform/widgets/InputField.h"

#include <cmath>
#include <fstream>
#include <random>

namespace {

using Quorvel::FormWidgets;
using platform::scene::SceneObject;
using Quorvel::UIFormId;
using wheel_test::WheelWorld;

// A missing label gives back a marker holding its path, so a comparison fails with the path in its
// message instead of dereferencing null.
std::string Text(SceneObject& root, const char* path) {
  Quorvel::ILabelWidget* label = FormWidgets::FindLabel(root, path);
  return label != nullptr ? label->GetText() : "<missing " + std::string(path) + ">";
}

startup_test::ReaderHarness::Settings Settings() {
  startup_test::ReaderHarness::Settings settings;
  // The step for frames run by the harness itself; while a wheel is turning, the first test passes
  // its own lengths to FrameOf instead.
  settings.FrameSeconds = 0.05;
  return settings;
}

TEST(WheelIntegrationTest, EverySpinRestsOnTheServersPrizeWhateverTheFrameTimesAndEndsOnce) {
  WheelWorld world(Settings());
  ASSERT_TRUE(world.StartAtHome());
  world.SetServerBalances(500, 0);
  Quorvel::FortuneWheelForm* wheel = world.OpenWheel(false);
  ASSERT_NE(wheel, nullptr);
  SceneObject& turned = *wheel->ShownWheel().Turned();
  int finishes = 0;
  // The callback is set once and counts over all five spins, so each round compares with the count
  // taken just before its click.
  wheel->Spin().SetOnFinishCallback([&] { ++finishes; });
  // The fixed seed gives the same engine output on each run, so a failing frame sequence can be
  // repeated.
  std::mt19937 random(42);
  // One spin is made per range. They cover very short frames, uneven ones, long ones of up to
  // 0.25, nearly constant ones and, with a lower bound of 0.0, frames in which almost no time
  // passes.
  const std::pair<double, double> frameRanges[] = {{0.001, 0.03}, {0.01, 0.12}, {0.05, 0.25}, {0.016, 0.017}, {0.0, 0.2}};
  int spins = 0;
  for (const auto& [low, high] : frameRanges) {
    SCOPED_TRACE("frames " + std::to_string(low) + " to " + std::to_string(high));
    const int before = finishes;
    wheel->OnStartSpinClick();
    ++spins;
    std::uniform_real_distribution<double> frame(low, high);
    bool done = false;
    // The cap turns a wheel that never stops into a failed assertion below, with the log, rather
    // than an endless loop.
    for (int i = 0; i < 20000 && !done; ++i) {
      ASSERT_TRUE(world.FrameOf(frame(random)));
      // The end of a round is read from the reward pop-up and not from the finish callback, so the
      // callback's count stays an independent check.
      done = world.Rewards() != nullptr;
    }
    ASSERT_TRUE(done) << world.harness.LogText();
    EXPECT_EQ(finishes, before + 1) << "the finish fires once";
    const auto draws = world.ServerDraws();
    // The server's list must grow by exactly one draw for each click, whatever the frame lengths
    // were.
    ASSERT_EQ(draws.size(), static_cast<std::size_t>(spins));
    const Quorvel::WheelItem* won = wheel->ShownWheel().FortuneItem();
    ASSERT_NE(won, nullptr);
    // The front entry is compared with the spin just made while the list keeps growing, so this
    // relies on the newest draw coming first.
    EXPECT_TRUE(won->CompareWithRewardId(draws.front().prizeId, draws.front().prizeNum));
    // The sector's own middle plus the wheel's rotation gives where that middle now stands, with
    // the pointer at 0. fmod keeps the sign of its input, so a negative result is moved up by 360:
    // a middle of 30 and a rotation of -100 give -70, then 290, which is 70 degrees from the
    // pointer the short way round.
    double at = std::fmod(static_cast<double>(won->Data().MidAngle) + turned.rect().localRotation, 360.0);
    if (at < 0) at += 360.0;
    // The rest must be more than 4.99 degrees inside the sector's edge, not merely within it. For
    // a sector of 45 degrees the limit would be 22.5 - 4.99 = 17.51 degrees from its middle.
    EXPECT_LT(std::min(at, 360.0 - at), won->Data().AngleArea / 2 - 4.99) << "the drawn sector rests under the pointer";
    // The extra frames run with the pop-up still open, to let a second finish show itself if there
    // were one.
    world.harness.RunFrames(30);
    EXPECT_EQ(finishes, before + 1) << "and fires no more";
    world.Rewards()->OnClaimClick();
    // The pop-up has to be gone before the next round, because that round takes any open pop-up as
    // the end of its own spin.
    ASSERT_TRUE(world.harness.RunUntil([&] { return world.Rewards() == nullptr; }));
  }
  // One free spin, then four paid with 20 diamonds; each prize credited once.
  const auto player = world.ServerPlayer();
  // The sum starts at 500 - 80 = 420, as if all four spins after the free one were paid in
  // diamonds; prizes and card spins are then added on top.
  std::int64_t diamonds = 500 - 4 * 20, stars = 0, cards = 0;
  for (const auto& draw : world.ServerDraws()) {
    if (draw.prizeId == 1002) diamonds += draw.prizeNum;
    if (draw.prizeId == 1001) stars += draw.prizeNum;
    if (draw.prizeId == 20004) cards += draw.prizeNum;
  }
  // A wheel card won is used by the next spin instead of diamonds.
  const auto paid = world.ServerDraws();
  int cardSpins = 0;
  // Draws recorded with wheel 4 are the ones paid by card, and each gives back the 20 diamonds
  // assumed above. With one such draw and no diamond prize the expected balance is 420 + 20 = 440.
  for (const auto& draw : paid) cardSpins += draw.wheel == 4 ? 1 : 0;
  diamonds += 20 * cardSpins;
  EXPECT_EQ(player.diamonds, diamonds);
  EXPECT_EQ(player.stars, stars);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), player.diamonds);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Star(), player.stars);
  // All five spins advance the bonus, the free one and any paid by card included.
  EXPECT_EQ(Text(wheel->object(), "Bottom/Bonus/Count"), "5");
}

TEST(WheelIntegrationTest, ABonusOfTenSpinsIsClaimedOnce) {
  WheelWorld world(Settings());
  ASSERT_TRUE(world.StartAtHome());
  world.harness.Server()->withTransaction([&](server::Database& db) {
    // The progress of ten is written straight into the server's store before the wheel is opened,
    // so the form starts with a bonus ready and no spins are needed.
    server::wheelstore::saveState(db, world.PlayerId(), {-1, 10, 0});
  });
  Quorvel::FortuneWheelForm* wheel = world.OpenWheel(false);
  ASSERT_NE(wheel, nullptr);
  const std::int64_t before = world.ServerPlayer().diamonds;
  wheel->OnExtraRewardClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Rewards() != nullptr; }));
  world.Rewards()->OnClaimClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Rewards() == nullptr; }));
  EXPECT_EQ(world.ServerPlayer().diamonds, before + 50);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), before + 50);
  // Claiming uses up the whole progress of ten, which is what makes the second click below have
  // nothing to claim.
  EXPECT_EQ(wheel->DrawInfo()->bonus_time(), 0);
  EXPECT_EQ(wheel->DrawInfo()->bonus_prize(), 1003) << "the next bonus prize";
  // Below ten nothing is asked for.
  wheel->OnExtraRewardClick();
  // The absence of a pop-up can only be checked after giving a wrong request some frames to be
  // answered.
  world.harness.RunFrames(20);
  EXPECT_EQ(world.Rewards(), nullptr);
  EXPECT_EQ(world.ServerPlayer().diamonds, before + 50);
}

// B binds and claims through the reader's own requests, as its form sends them.
template <class Request, class Answer, class... Args>
std::shared_ptr<Answer> Send(WheelWorld& world, Args... args) {
  // Stays null when the request itself fails, so callers assert on it first. A refusal by the
  // server is different: it arrives as an answer whose result is not zero.
  std::shared_ptr<Answer> got;
  bool done = false;
  Quorvel::WebRequestHelper::Create<Request>()->Request(
      [&](bool ok, const std::shared_ptr<Answer>& answer, const std::string&) {
        done = true;
        if (ok) got = answer;
      },
      args...);
  // The callback writes to locals of this function, so the frames are run here until it has been
  // called. EXPECT is used because ASSERT needs a function returning void.
  EXPECT_TRUE(world.harness.RunUntil([&] { return done; }));
  return got;
}

TEST(WheelIntegrationTest, AInvitesBWithACodeAndBothClaimOnce) {
  WheelWorld world(Settings());
  // The path lies beside the reader's data folder, not in it. It is given to SwitchToNewPlayer
  // when A leaves and to SwitchBack to bring A back.
  const std::filesystem::path keepA = world.harness.DataPath().parent_path() / "player-a";
  ASSERT_TRUE(world.StartAtHome());
  const std::int64_t a = world.PlayerId();
  // A's code, as the invite page shows it.
  ASSERT_TRUE(Quorvel::InviteFriendsForm::Open().has_value());
  // Open only starts the form; the pages can be read once the manager reports that it has loaded.
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Invite() != nullptr && world.Invite()->Manager().Loaded(); }));
  // The code is taken from the label and then compared with the server's, so what B enters later
  // is what A really sees.
  const std::string codeOfA = Text(world.Invite()->object(), "Share/Pages/Content/Invite/Code/Text");
  ASSERT_EQ(codeOfA, world.ServerCode());

  // B, a new player on the same server.
  ASSERT_TRUE(world.SwitchToNewPlayer(keepA));
  const std::int64_t b = world.PlayerId();
  // Without two distinct players the bind below would be a player using its own code.
  ASSERT_NE(a, b);
  const std::string codeOfB = world.ServerCode();
  ASSERT_TRUE(Quorvel::InviteFriendsForm::Open(codeOfA).has_value()) << "opened from A's invitation link";
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Invite() != nullptr && world.Invite()->Manager().Loaded(); }));
  world.harness.RunFrames(20);
  Quorvel::InviteFriendsForm& form = *world.Invite();
  Quorvel::InviteFriendsGetRewardPage& free = form.Manager().FreePage();
  EXPECT_EQ(form.Manager().CurrentShowIndex(), 1) << "the link opens the free-rewards page";
  EXPECT_EQ(free.Field()->text(), codeOfA) << "with the code filled in";

  // B's own code never reaches the server.
  const int setBefore = world.harness.RequestsTo("v1/invite/set_invite_code");
  free.Field()->setText(codeOfB);
  free.OnConfirmClick();
  // These frames give a wrongly sent request time to reach the server before the counter is
  // compared.
  world.harness.RunFrames(10);
  EXPECT_EQ(world.harness.RequestsTo("v1/invite/set_invite_code"), setBefore);
  // The refusal is shown on the page itself, with no answer from the server behind it.
  EXPECT_TRUE(FormWidgets::FindObject(form.object(), "Share/Pages/Content/Free/Input/Error")->activeInHierarchy());
  // A's code binds, and its reward is credited once.
  const std::int64_t bBefore = world.ServerPlayer().diamonds;
  free.Field()->setText(codeOfA);
  free.OnConfirmClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Rewards() != nullptr; }));
  world.Rewards()->OnClaimClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Rewards() == nullptr; }));
  // Running on after the pop-up has closed lets a late second credit show up in the balances
  // checked next.
  world.harness.RunFrames(40);
  EXPECT_EQ(world.ServerPlayer().diamonds, bBefore + 20);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), bBefore + 20);
  EXPECT_TRUE(free.Field()->readOnly) << "the bound code is locked";
  EXPECT_EQ(free.Field()->text(), codeOfA);
  // A second code, or the bind reward again, is refused by the server and credits nothing.
  const auto again = Send<Quorvel::InviteFriendSetInviteCodeWebRequest, Proto::SCSetInviteCodeResponse>(world, codeOfB);
  ASSERT_NE(again, nullptr);
  // value_or(0) makes an answer without a result count as success, so this passes only on an
  // explicit refusal code.
  EXPECT_NE(Quorvel::resultOf(*again).value_or(0), 0);
  // The claim is sent directly, past the form, so it is the server's own rule that is tested. The
  // same key's reward was already paid when the code was bound.
  const auto twice =
      Send<Quorvel::InviteFriendGetInviteRewardsWebRequest, Proto::SCReceiveInviteRewardResponse>(world, std::string("new_user_bind_inviter"));
  ASSERT_NE(twice, nullptr);
  EXPECT_NE(Quorvel::resultOf(*twice).value_or(0), 0);
  EXPECT_EQ(world.ServerPlayer().diamonds, bBefore + 20);
  std::optional<server::invitestore::Bind> bound;
  // The bind is read from the server's store by B's id, which shows who is recorded as the
  // inviter, independently of what the reader displays.
  world.harness.Server()->withTransaction([&](server::Database& db) { bound = server::invitestore::bindOf(db, b); });
  ASSERT_TRUE(bound.has_value());
  EXPECT_EQ(bound->inviterId, a);

  // A again: one friend joined; A claims the first friend's gift from the page, once.
  ASSERT_TRUE(world.SwitchBack(keepA));
  ASSERT_EQ(world.PlayerId(), a);
  ASSERT_TRUE(Quorvel::InviteFriendsForm::Open().has_value());
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Invite() != nullptr && world.Invite()->Manager().Loaded(); }));
  world.harness.RunFrames(20);
  Quorvel::InviteFriendsInvitePage& invite = world.Invite()->Manager().InvitePage();
  ASSERT_EQ(invite.Gifts().size(), 3U);
  // Status 1 means reached and not claimed, 0 not reached and 2 claimed. With one friend joined,
  // the first gift is ready and the second is not.
  EXPECT_EQ(invite.Gifts()[0]->Task().task_status(), 1);
  EXPECT_EQ(invite.Gifts()[1]->Task().task_status(), 0);
  EXPECT_EQ(invite.Tasks()[0]->Task().task_key(), "invite_user_bind_inviter");
  EXPECT_EQ(invite.Tasks()[0]->Task().task_status(), 1);
  // Read after returning to A and before the tap, so the 20 diamonds measured below come from this
  // gift alone.
  const std::int64_t aBefore = world.ServerPlayer().diamonds;
  ASSERT_TRUE(world.Tap(*invite.Gifts()[0]->Object()));
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Rewards() != nullptr; }));
  world.Rewards()->OnClaimClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Rewards() == nullptr; }));
  world.harness.RunFrames(40);
  EXPECT_EQ(invite.Gifts()[0]->Task().task_status(), 2);
  EXPECT_EQ(world.ServerPlayer().diamonds, aBefore + 20);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), aBefore + 20);
  // A tap on the claimed gift sends nothing; the server refuses the same claim anyway.
  const int claims = world.harness.RequestsTo("v1/invite/receive_reward");
  // The handler is called directly, so it is the item's own check of its status that must hold the
  // request back.
  invite.Gifts()[0]->OnClick();
  world.harness.RunFrames(10);
  EXPECT_EQ(world.harness.RequestsTo("v1/invite/receive_reward"), claims);
  const auto again2 =
      Send<Quorvel::InviteFriendGetInviteRewardsWebRequest, Proto::SCReceiveInviteRewardResponse>(world, std::string("invite_count_1"));
  ASSERT_NE(again2, nullptr);
  EXPECT_NE(Quorvel::resultOf(*again2).value_or(0), 0);
  // A task not reached is refused too.
  const auto early =
      Send<Quorvel::InviteFriendGetInviteRewardsWebRequest, Proto::SCReceiveInviteRewardResponse>(world, std::string("invite_count_3"));
  ASSERT_NE(early, nullptr);
  // Only one friend has joined, so the reward for three must be refused even though its key is
  // known to the page's server.
  EXPECT_NE(Quorvel::resultOf(*early).value_or(0), 0);
  EXPECT_EQ(world.ServerPlayer().diamonds, aBefore + 20);
  EXPECT_EQ(Quorvel::GameEntry::Player()->BagInfoData().Diamond(), world.ServerPlayer().diamonds);
  std::filesystem::remove_all(keepA);
}

}  // namespace

namespace {

// The text of the newest file the reader shared.
std::string LastSharedText(const std::filesystem::path& dataDir) {
  // While no shared file has been found this path stays empty, the stream below fails to open and
  // the result is an empty string, which callers poll on.
  std::filesystem::path newest;
  std::filesystem::file_time_type at{};
  std::error_code ec;
  // With the error code overload, a folder that does not exist yet gives an empty loop instead of
  // an exception.
  for (const auto& entry : std::filesystem::directory_iterator(dataDir / "Shared", ec)) {
    if (entry.path().filename().string().rfind("share_", 0) != 0) continue;
    // The first match is taken by the empty test, since file times may lie before the clock's
    // epoch held in the default value. On equal times the entry visited later wins.
    if (newest.empty() || entry.last_write_time() >= at) {
      newest = entry.path();
      at = entry.last_write_time();
    }
  }
  std::ifstream in(newest);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// A shares the invitation as a short link; B's reader, opened from it, lands on the free-rewards
// page with A's code and binds to A once; opening the link again binds nothing more. Without the
// link service nothing is shared and the reader says the network failed.
TEST(WheelIntegrationTest, AnInvitationSharedAsAShortLinkOpensInAnotherReaderAndBindsOnce) {
  WheelWorld world(Settings());
  const std::filesystem::path keepA = world.harness.DataPath().parent_path() / "player-a-link";
  ASSERT_TRUE(world.StartAtHome());
  const std::int64_t a = world.PlayerId();
  const std::string codeOfA = world.ServerCode();
  ASSERT_TRUE(Quorvel::InviteFriendsForm::Open().has_value());
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Invite() != nullptr && world.Invite()->Manager().Loaded(); }));
  world.harness.RunFrames(10);
  SceneObject* share = FormWidgets::FindObject(world.Invite()->object(), "Share/Pages/Content/Invite/Code/Share");
  ASSERT_NE(share, nullptr);
  // The baseline for the share report; later only a rise is required, not an exact number.
  const int sharesBefore = world.harness.RequestsTo("v1/achieve/report");
  ASSERT_TRUE(world.Tap(*share));
  std::string shared;
  ASSERT_TRUE(world.harness.RunUntil([&] {
    shared = LastSharedText(world.harness.DataPath());
    return !shared.empty();
  })) << world.harness.LogText();
  const std::string prefix = platform::links::buildLinkSettings().domainUriPrefix + "/";
  const std::size_t at = shared.find(prefix);
  ASSERT_NE(at, std::string::npos) << "a short link is shared: " << shared;
  // Cuts from the prefix to the next space or line break: a link starting at 10 with a space at 45
  // gives 35 characters. If neither follows, the length is still larger than what remains, and
  // substr takes the rest of the text.
  const std::string shortLink = shared.substr(at, shared.find_first_of(" \n", at) - at);
  EXPECT_EQ(shared.find("http://dynamic_link/invite"), std::string::npos) << "the long link stays behind the short one";
  // The prefix already includes its slash, so at least 17 characters must follow it.
  EXPECT_GE(shortLink.size(), prefix.size() + 17) << "an unguessable path";
  world.harness.RunFrames(20);
  EXPECT_GT(world.harness.RequestsTo("v1/achieve/report"), sharesBefore) << "the share is reported";

  // B, a new player, opened from the short link.
  world.harness.SetDynamicLink(shortLink);
  // The link is set before the switch because the reader has to find it when it starts for the new
  // player.
  ASSERT_TRUE(world.SwitchToNewPlayer(keepA));
  const std::int64_t b = world.PlayerId();
  ASSERT_NE(a, b);
  // Open is not called here: the form must appear because of the link alone. The larger limit
  // leaves room for the start and for resolving the link.
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Invite() != nullptr && world.Invite()->Manager().Loaded(); }, 2000))
      << world.harness.LogText();
  world.harness.RunFrames(20);
  Quorvel::InviteFriendsGetRewardPage& free = world.Invite()->Manager().FreePage();
  EXPECT_EQ(world.Invite()->Manager().CurrentShowIndex(), 1);
  ASSERT_EQ(free.Field()->text(), codeOfA) << "the link's code is filled in";
  free.OnConfirmClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Rewards() != nullptr; }));
  world.Rewards()->OnClaimClick();
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Rewards() == nullptr; }));
  world.harness.RunFrames(40);
  std::optional<server::invitestore::Bind> bound;
  world.harness.Server()->withTransaction([&](server::Database& db) { bound = server::invitestore::bindOf(db, b); });
  ASSERT_TRUE(bound.has_value());
  EXPECT_EQ(bound->inviterId, a);
  // Taken after the bind reward was credited, so any further change on the second opening would be
  // a repeated credit.
  const std::int64_t diamondsOfB = world.ServerPlayer().diamonds;

  // The same link once more: the bound code is shown locked and nothing is bound again.
  const std::filesystem::path keepB = world.harness.DataPath().parent_path() / "player-b-link";
  // Switching to a third player and straight back restarts the reader as B, with the same link
  // still set.
  ASSERT_TRUE(world.SwitchToNewPlayer(keepB));
  ASSERT_TRUE(world.SwitchBack(keepB));
  ASSERT_EQ(world.PlayerId(), b);
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Invite() != nullptr && world.Invite()->Manager().Loaded(); }, 2000))
      << world.harness.LogText();
  world.harness.RunFrames(20);
  Quorvel::InviteFriendsGetRewardPage& again = world.Invite()->Manager().FreePage();
  EXPECT_TRUE(again.Field()->readOnly);
  EXPECT_EQ(again.Field()->text(), codeOfA);
  const int sets = world.harness.RequestsTo("v1/invite/set_invite_code");
  again.OnConfirmClick();
  world.harness.RunFrames(20);
  EXPECT_EQ(world.harness.RequestsTo("v1/invite/set_invite_code"), sets) << "a locked field sends nothing";
  EXPECT_EQ(world.ServerPlayer().diamonds, diamondsOfB);
  // The bind is read again into the same variable, so the check below sees the state after the
  // second opening.
  world.harness.Server()->withTransaction([&](server::Database& db) { bound = server::invitestore::bindOf(db, b); });
  ASSERT_TRUE(bound.has_value());
  EXPECT_EQ(bound->inviterId, a);

  // The link service down: no short link, nothing shared, the network error toast.
  world.harness.SetDynamicLink({});
  ASSERT_TRUE(world.SwitchBack(keepA));
  // With the link cleared the form no longer opens by itself, so it is opened by hand.
  ASSERT_TRUE(Quorvel::InviteFriendsForm::Open().has_value());
  ASSERT_TRUE(world.harness.RunUntil([&] { return world.Invite() != nullptr && world.Invite()->Manager().Loaded(); }));
  world.harness.RunFrames(10);
  server::Fault down;
  down.kind = server::Fault::Kind::HttpStatus;
  down.status = 503;
  // The fault is set only after the page has loaded and only on the short link route, so the tap
  // on share is what meets the 503.
  world.harness.Server()->faults().set("links/v1/shortLinks", down);
  // The newest shared text is kept for comparison, because A's earlier share may still be in the
  // folder and an empty result cannot be expected.
  const std::string before = LastSharedText(world.harness.DataPath());
  // Looked up again, since the pointer from the first part belonged to a form that did not outlive
  // the player switches.
  share = FormWidgets::FindObject(world.Invite()->object(), "Share/Pages/Content/Invite/Code/Share");
  ASSERT_NE(share, nullptr);
  ASSERT_TRUE(world.Tap(*share));
  ASSERT_TRUE(world.harness.RunUntil([&] {
    // Waiting for the logged error proves that the request has failed; without it, the unchanged
    // file would be checked before the answer came.
    return world.harness.LogText().find("GetShortLinkAsync encountered an error") != std::string::npos;
  })) << world.harness.LogText();
  world.harness.RunFrames(10);
  EXPECT_EQ(LastSharedText(world.harness.DataPath()), before) << "nothing shared";
  EXPECT_TRUE(Quorvel::LoadingPauseForm::NeedOpenForm()) << "the busy overlay is gone";
  world.harness.Server()->faults().clear();
}
