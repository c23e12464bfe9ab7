// One player's account pages against the local server, end to end: a forbidden nickname is
// refused and a clean one kept, the country changes, a gift code pays once and is refused the
// second time, feedback arrives with its picture, and deleting the account removes it from the
// server: the old token is refused and the next start is a new guest.
#include "account/AccountWorld.h"

#include "account/AboutUIForm.h"
#include "account/CDKEYForm.h"
#include "account/EditProfileUIForm.h"
#include "account/FeedbackUIForm.h"
#include "home/CommonSelectForm.h"
#include "player/PlayerComponent.h"
#include "server/AccountStore.h"
#include "server/Store.h"
#include "services/CommonRewardsForm.h"
#include "ui/DialogForms.h"
#include "ui/LoadingPauseForm.h"

#include "platform/widgets/InputField.h"

#include <gtest/gtest.h>

namespace {

using account_test::AccountWorld;
using account_test::OpenedForm;
using platform::scene::SceneObject;
using Quorvel::GameEntry;
using Quorvel::UIFormId;

// The sections share one world and one guest, so their order matters: the deletion section expects
// the redeemed code, the granted item and the feedback row of the earlier sections to be gone, and
// it must come last because it ends the reader's run.
TEST(AccountFlow, RenameCountryGiftCodeFeedbackAndDeletion) {
  AccountWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  Quorvel::PlayerComponent* player = GameEntry::Player();
  const int me = player->ServerUserID();
  // Kept as a copy, because the checks after the deletion still need the old token once the run it
  // belonged to is over.
  const std::string token = player->ServerUserToken();
  ASSERT_FALSE(token.empty());
  server::Server& server = *world.Harness().Server();
  // Reads the row in a new transaction on each call, so an expectation sees what the server holds
  // at that moment and not the reader's own copy. The optional is empty when the player has no
  // row. The calls before the deletion dereference it unchecked and so depend on the row being
  // there.
  auto stored = [&] {
    std::optional<server::store::Player> row;
    server.withTransaction([&](server::Database& db) { row = server::store::loadPlayer(db, me); });
    return row;
  };

  // ---- the nickname: a forbidden word is refused before anything is sent ----
  ASSERT_TRUE(Quorvel::EditProfileUIForm::OpenForm());
  Quorvel::EditProfileUIForm* edit = nullptr;
  // The wait also fetches the form: each poll assigns the pointer, and the wait ends at the first
  // one that is not null. The same pattern is used for the other pages.
  ASSERT_TRUE(world.Settle([&] { return (edit = OpenedForm<Quorvel::EditProfileUIForm>(UIFormId::EditProfileUIForm)) != nullptr; }));
  const std::string before = stored()->nickName;
  const int updates = world.Harness().RequestsTo("v1/user/update_user_info");
  ASSERT_TRUE(world.Tap(*edit->object().find("Body/Nickname")));
  ASSERT_TRUE(world.Type("you idiot"));
  ASSERT_TRUE(world.Settle([] { return account_test::ToastShowsKey("Toast.NickNameContainsSensitiveWords"); }, 200));
  // The toast alone does not prove that no request follows it. The extra frames give a late one
  // time to show up in the count compared with the number taken before typing.
  world.Harness().RunFrames(20);
  EXPECT_EQ(world.Harness().RequestsTo("v1/user/update_user_info"), updates) << "nothing is sent";
  EXPECT_EQ(stored()->nickName, before);
  ASSERT_TRUE(world.Tap(*edit->object().find("Body/Nickname")));
  ASSERT_TRUE(world.Type("Night\nReader"));
  // The wait is on the reader's copy of the profile. The stored row and the text on the page are
  // compared after that copy has changed.
  ASSERT_TRUE(world.Settle([&] { return player->PlayerData().Nickname == "NightReader"; }, 600)) << world.Harness().LogText();
  EXPECT_EQ(stored()->nickName, "NightReader") << "sent without the line break";
  EXPECT_EQ(home_test::TextOf(edit->object(), "Body/Nickname/Value/Text"), "NightReader");

  // ---- the country ----
  ASSERT_TRUE(world.Tap(*edit->object().find("Body/Country")));
  Quorvel::SelectCountryForm* countries = nullptr;
  // An open form is not enough here, since its list may still have no rows. The search below goes
  // through the shown rows and would find nothing.
  ASSERT_TRUE(world.Settle([&] {
    countries = OpenedForm<Quorvel::SelectCountryForm>(UIFormId::SelectCountryForm);
    return countries != nullptr && !social_test::ShownRows<Quorvel::SelectCountryItem>(countries->List()).empty();
  }));
  Quorvel::SelectCountryItem* canada = nullptr;
  for (Quorvel::SelectCountryItem* cell : social_test::ShownRows<Quorvel::SelectCountryItem>(countries->List()))
    if (home_test::TextOf(cell->object(), "Name") == "Canada") canada = cell;
  // Only rows now in view were searched, so null means that no shown row carries this name.
  // Stopping here keeps the tap from dereferencing it.
  ASSERT_NE(canada, nullptr);
  ASSERT_TRUE(world.Tap(canada->object()));
  ASSERT_TRUE(world.Settle([&] { return player->PlayerData().CountryId == 3; }, 600));
  // The reader holds the country as the number 3, while the server's row holds it as the text "3".
  EXPECT_EQ(stored()->area, "3");
  EXPECT_EQ(stored()->nickName, "NightReader") << "the whole profile is sent with each change";
  ASSERT_TRUE(world.Tap(*edit->object().find("Top/Back")));

  // ---- a gift code, twice ----
  ASSERT_TRUE(Quorvel::UIExtension::OpenUIForm(GameEntry::UI(), UIFormId::CDKEYForm));
  Quorvel::CDKEYForm* gift = nullptr;
  ASSERT_TRUE(world.Settle([&] { return (gift = OpenedForm<Quorvel::CDKEYForm>(UIFormId::CDKEYForm)) != nullptr; }));
  const std::int64_t diamonds = stored()->diamonds;
  // The busy overlay of a request takes the taps until it is gone.
  const auto idle = [] {
    // Both conditions are needed: no pending open time, and no overlay form on screen. Checking
    // the form alone would miss an overlay that has been asked for but has not appeared yet.
    return Quorvel::LoadingPauseForm::OpenTime() == 0 &&
           OpenedForm<Quorvel::LoadingPauseForm>(UIFormId::LoadingPauseForm) == nullptr;
  };
  ASSERT_TRUE(world.Settle(idle, 600));
  // Lower case and a trailing space must still redeem the same code: the second attempt below,
  // typed as WELCOME2026, is refused as already used.
  gift->Field()->setText("welcome2026 ");
  ASSERT_TRUE(world.Tap(*gift->object().find("Panel/Exchange")));
  // Looks the form up again on each call, so it gives null once the pop-up has closed. A stored
  // pointer could not be used for the closing wait.
  const auto popup = [] { return OpenedForm<Quorvel::CommonRewardsForm>(UIFormId::CommonRewardsForm); };
  ASSERT_TRUE(world.Settle([&] { return popup() != nullptr; }, 600)) << world.Harness().LogText();
  world.Harness().RunFrames(20);
  ASSERT_TRUE(world.Tap(*popup()->object().find("Panel/ClaimButton")));
  ASSERT_TRUE(world.Settle([&] { return popup() == nullptr; }, 600));
  EXPECT_EQ(stored()->diamonds, diamonds + 50);
  std::vector<server::store::PropRow> props;
  server.withTransaction([&](server::Database& db) { props = server::store::props(db, me, server::store::PropsFilter::Usable, 0); });
  // The code pays diamonds and also one item of type 20001. Counting exactly one shows that the
  // item was granted and not doubled.
  EXPECT_EQ(std::count_if(props.begin(), props.end(), [](const auto& p) { return p.propType == 20001; }), 1);
  gift->Field()->setText("WELCOME2026");
  ASSERT_TRUE(world.Settle(idle, 600));
  ASSERT_TRUE(world.Tap(*gift->object().find("Panel/Exchange")));
  ASSERT_TRUE(world.Settle([] { return account_test::ToastShowsKey("CDKEYForm.UsedErrorTip"); }, 600));
  EXPECT_EQ(popup(), nullptr);
  EXPECT_EQ(stored()->diamonds, diamonds + 50) << "paid once";
  EXPECT_EQ(gift->Field()->text(), "WELCOME2026") << "a refused code stays in the field";
  gift->Field()->setText("NOSUCHCODE");
  ASSERT_TRUE(world.Settle(idle, 600));
  ASSERT_TRUE(world.Tap(*gift->object().find("Panel/Exchange")));
  // An unknown code is told apart from a used one by its toast key: ErrorTip here, UsedErrorTip
  // above.
  ASSERT_TRUE(world.Settle([] { return account_test::ToastShowsKey("CDKEYForm.ErrorTip"); }, 600));
  ASSERT_TRUE(world.Tap(*gift->object().find("Top/Back")));

  // ---- feedback with a picture ----
  ASSERT_TRUE(Quorvel::FeedbackUIForm::OpenForm());
  Quorvel::FeedbackUIForm* feedback = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    feedback = OpenedForm<Quorvel::FeedbackUIForm>(UIFormId::FeedbackUIForm);
    // The form can be open while its questions are still null. The type panel's rows and the later
    // comparison of question ids both need them.
    return feedback != nullptr && feedback->Questions() != nullptr;
  }));
  // Nothing has been filled in yet, so the tip about the missing type is expected. The form stays
  // open and is filled in by the steps that follow.
  ASSERT_TRUE(world.Tap(*feedback->object().find("Submit")));
  EXPECT_TRUE(world.Settle([] { return account_test::ToastShowsKey("Feedback.QuestionTypeTip"); }, 100));
  ASSERT_TRUE(world.Tap(*feedback->object().find("Body/Type")));
  world.Harness().RunFrames(30);
  // The first row stands for the first entry of Questions(), and the stored report is compared
  // with that entry's id further down.
  ASSERT_TRUE(world.Tap(*feedback->TypePanel()->Row(0)));
  world.Harness().RunFrames(30);
  ASSERT_TRUE(world.Tap(*feedback->object().find("Body/Details")));
  ASSERT_TRUE(world.Type("A picture of the problem."));
  account_test::PutPhoto("screen.png", 700, 1400, 90, 1);
  ASSERT_TRUE(world.Tap(*feedback->object().find("Body/Images/Add")));
  Quorvel::CommonSelectForm* sheet = nullptr;
  // Waiting for both rows makes the index used on the next line valid.
  ASSERT_TRUE(world.Settle([&] { return (sheet = social_test::Sheet()) != nullptr && sheet->ShownRows().size() == 2; }, 200));
  ASSERT_TRUE(world.Tap(*sheet->ShownRows()[0]));  // the camera
  ASSERT_TRUE(world.Settle([&] { return feedback->Images().size() == 1; }, 300));
  // This overload of is_empty throws when the folder does not exist, so PhotoPicks has to be there
  // by now, with nothing left in it.
  EXPECT_TRUE(std::filesystem::is_empty(world.Harness().DataPath() / "PhotoPicks")) << "the handed-over copy is deleted";
  ASSERT_TRUE(world.Tap(*feedback->object().find("Submit")));
  ASSERT_TRUE(world.Settle([] { return account_test::ToastShowsKey("Feedback.Ok"); }, 600)) << world.Harness().LogText();
  std::vector<server::store::FeedbackRow> reports;
  server.withTransaction([&](server::Database& db) { reports = server::store::feedback(db); });
  // The query is not limited to one player, so a size of one means that the whole store holds this
  // single report, and that the earlier refused submit stored nothing.
  ASSERT_EQ(reports.size(), 1U);
  ASSERT_EQ(reports[0].screenshots.size(), 1U);
  EXPECT_EQ(reports[0].questionId, (*feedback->Questions())[0].question_id());
  const auto png = reports[0].screenshots[0];
  // A PNG starts with an eight-byte signature whose second to fourth bytes are the letters PNG.
  // The size check makes reading index 1 valid.
  ASSERT_GT(png.size(), 8U);
  EXPECT_EQ(png[1], 'P') << "stored as the PNG it was sent as";

  // ---- deleting the account, asked twice ----
  ASSERT_TRUE(Quorvel::AboutUIForm::OpenForm());
  Quorvel::AboutUIForm* about = nullptr;
  ASSERT_TRUE(world.Settle([&] { return (about = OpenedForm<Quorvel::AboutUIForm>(UIFormId::AboutUIForm)) != nullptr; }));
  ASSERT_TRUE(world.Tap(*about->object().find("Body/DeleteAccount")));
  Quorvel::DeleteAccountConfirmForm* confirm = nullptr;
  ASSERT_TRUE(world.Settle([&] {
    confirm = OpenedForm<Quorvel::DeleteAccountConfirmForm>(UIFormId::DeleteAccountConfirmForm);
    // The tap waits until the opening animation has ended, so that the button is at its final
    // place.
    return confirm != nullptr && !confirm->IsOpenAnimationRunning();
  }, 200));
  world.Harness().RunFrames(20);
  world.Shot("delete_account_confirm");
  ASSERT_TRUE(world.Tap(*confirm->object().find("Panel/Delete")));
  Quorvel::GuiForm* dialog = nullptr;
  ASSERT_TRUE(world.Settle([&] { return (dialog = Quorvel::UIExtension::GetUIForm(GameEntry::UI(), UIFormId::CommonDialogForm)) != nullptr; }, 200));
  world.Harness().RunFrames(30);
  ASSERT_TRUE(world.Tap(*dialog->object().find("Panel/ConfirmButton")));
  // The reader signs out and quits once the server has deleted the account.
  EXPECT_TRUE(world.Settle([&] { return !world.Harness().Frame(); }, 600)) << world.Harness().LogText();
  // The server goes on after the reader has quit, so its store can still be read through the
  // reference taken at the start.
  EXPECT_FALSE(stored().has_value());
  server.withTransaction([&](server::Database& db) {
    EXPECT_FALSE(server::store::playerForToken(db, token).has_value()) << "the old token is refused";
    EXPECT_FALSE(server::accountstore::hasRedeemed(db, me, "WELCOME2026"));
    EXPECT_TRUE(server::store::feedback(db).empty()) << "the account's feedback goes with it";
    EXPECT_TRUE(server::store::props(db, me, server::store::PropsFilter::Usable, 0).empty());
  });
  {
    // The old token, as the old phone would still send it.
    httplib::Client client("127.0.0.1", world.Harness().Port());
    proto::CSGetUserInfo request;
    *request.mutable_common() = servertest::envelope(token, "old-phone");
    // The reader has quit, so the request is built by hand: encoded, then encrypted. The answer is
    // taken apart in the reverse order, and each step is asserted before its result is used.
    const auto result = client.Post("/v1/user/get_user_info", servertest::encryptBody(Quorvel::encodeMessage(request)),
                                    "application/octet-stream");
    ASSERT_TRUE(result);
    const auto plain = servertest::decryptBody(result->body);
    ASSERT_TRUE(plain);
    const auto answer = Quorvel::decodeMessage<proto::SCGetUserInfo>(*plain);
    ASSERT_TRUE(answer);
    // The refusal travels inside the answer, so sending, decrypting and decoding all succeed
    // first. The zero user id shows that no player was handed out.
    EXPECT_EQ(answer->common().result(), proto::USER_ERROR);
    EXPECT_EQ(answer->user_id(), 0);
  }

  // ---- the next start is a new guest ----
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  // Fetched again, because the earlier pointer belongs to the run that quit. The id and the token
  // of the deleted account are compared from their copies.
  Quorvel::PlayerComponent* fresh = GameEntry::Player();
  EXPECT_NE(fresh->ServerUserID(), me);
  EXPECT_GT(fresh->ServerUserID(), 0);
  EXPECT_NE(fresh->ServerUserToken(), token);
}

}  // namespace
