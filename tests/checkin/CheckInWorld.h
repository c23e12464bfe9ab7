// The assembled reader at home against the local server, on a server clock the test sets, for
// the monthly check-in, the continuous sign-in and the 7-day login dialog: the forms, the rewards
// pop-up they open, and the balances as the server keeps them and as the home bar shows them.
//
//   checkin_test::CheckInWorld world("2026-07-02T12:00:00Z");
//   ASSERT_TRUE(world.StartToHome());
#pragma once

#include "home/HomeWorld.h"

#include "services/CommonRewardsForm.h"
#include "activities/ContinuousSigninForm.h"
#include "activities/HomeRewardTaskPage.h"
#include "activities/MonthCheckInForm.h"
#include "activities/ActivityComponent.h"
#include "player/PlayerComponent.h"
#include "ui/FormWidgets.h"

#include "server/CheckInStore.h"
#include "server/Server.h"
#include "server/Store.h"

#include <gtest/gtest.h>

#include <string>

namespace checkin_test {

using Quorvel::GameEntry;

// The continuous sign-in period that begins on 2026-07-02 (app day 20636, a multiple of 28).
inline constexpr std::int64_t kPeriodStart = 20636;

// Gives null when the form is not there, is of another type, or is closed but still held by the
// UI. Tests should ask again after running frames and not keep the pointer, since a form can close
// in between.
template <class T>
T* Form(Quorvel::UIFormId id) {
  auto* form = dynamic_cast<T*>(Quorvel::UIExtension::GetUIForm(GameEntry::UI(), id));
  return form != nullptr && !form->IsClosed() ? form : nullptr;
}
inline Quorvel::CommonRewardsForm* Popup() { return Form<Quorvel::CommonRewardsForm>(Quorvel::UIFormId::CommonRewardsForm); }
inline Quorvel::ContinuousSigninForm* Signin() {
  return Form<Quorvel::ContinuousSigninForm>(Quorvel::UIFormId::ContinuousSigninForm);
}
inline Quorvel::MonthCheckInForm* Month() { return Form<Quorvel::MonthCheckInForm>(Quorvel::UIFormId::MonthCheckInForm); }
inline Quorvel::SevenDayLoginActivityUIForm* SevenDayLogin() {
  return Form<Quorvel::SevenDayLoginActivityUIForm>(Quorvel::UIFormId::SevenDayLoginActivityUIForm);
}

// The -1 defaults mark balances that were never loaded; a real balance of zero stays distinct from
// them.
struct Balances {
  std::int64_t stars = -1, diamonds = -1, tickets = -1;
  friend bool operator==(const Balances&, const Balances&) = default;
};
// Lets a failed comparison print the three amounts.
inline std::ostream& operator<<(std::ostream& out, const Balances& b) {
  return out << "{stars " << b.stars << ", diamonds " << b.diamonds << ", tickets " << b.tickets << "}";
}

// Drives one reader and one server through HomeWorld. StartToHome must succeed before the calls
// that read or write the player's rows, because m_Me is 0 until then.
class CheckInWorld {
 public:
  // The clock is fixed before the reader starts, so the start-up requests already see the test's
  // day.
  explicit CheckInWorld(const std::string& serverTime) {
    m_World.Harness().Control("clock", {{"fixed", serverTime}});
  }

  bool StartToHome() {
    if (!m_World.StartToHome()) return false;
    m_Me = GameEntry::Player()->PlayerData().UserId;
    return m_Me > 0;
  }
  home_test::HomeWorld& Home() { return m_World; }
  startup_test::ReaderHarness& Harness() { return m_World.Harness(); }
  int Me() const { return m_Me; }
  bool Settle(const std::function<bool()>& done, std::uint64_t frames = 4000) { return m_World.Settle(done, frames); }
  void SetClock(const std::string& serverTime) { Harness().Control("clock", {{"fixed", serverTime}}); }

  // Reads the player's row straight from the store, without a request from the reader. If the
  // player is not found, the result keeps its -1 values.
  Balances Server() {
    Balances b;
    Harness().Server()->withTransaction([&](server::Database& db) {
      if (const auto player = server::store::loadPlayer(db, m_Me)) b = {player->stars, player->diamonds, player->tickets};
    });
    return b;
  }
  static Balances Reader() {
    Quorvel::PlayerComponent::BagInfo& bag = GameEntry::Player()->BagInfoData();
    return {bag.Star(), bag.Diamond(), bag.Ticket()};
  }
  // A missing label gives an empty text, which equals no number and so fails the comparison.
  std::string Bar(const char* coin) {
    const Quorvel::ILabelWidget* label =
        Quorvel::FormWidgets::FindLabel(m_World.Form().object(), std::string("TopBar/Coins/") + coin + "/Count");
    return label != nullptr ? label->GetText() : std::string();
  }
  // The server's balances, the reader's and the home bar's agree (the bar counts up to them).
  ::testing::AssertionResult BalancesAgree() {
    // The server is read once, before the wait: only the reader and the bar are given up to 600
    // frames to catch up. A test must therefore call this after the server has booked the change.
    // Stars are compared between server and reader only, diamonds and tickets also on the bar.
    const Balances server = Server();
    const bool ok = Settle([&] {
      return Reader() == server && Bar("Diamond") == std::to_string(server.diamonds) &&
             Bar("Ticket") == std::to_string(server.tickets);
    }, 600);
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "server " << server << ", reader " << Reader() << ", bar diamonds "
                                         << Bar("Diamond") << ", bar tickets " << Bar("Ticket");
  }

  // Claims the open rewards pop-up and waits for it to close.
  bool ClaimPopup() {
    // The pop-up may depend on a server answer, so its wait is longer than the one for closing. It
    // is looked up again for the click, after the ten frames have run.
    if (!Settle([] { return Popup() != nullptr; }, 2000)) return false;
    Harness().RunFrames(10);
    Popup()->OnClaimClick();
    return Settle([] { return Popup() == nullptr; }, 600);
  }

  Quorvel::ContinuousSigninForm* OpenSignin(Quorvel::ContinuousSigninPage page) {
    // An open form is closed first, so that the waits below cannot be met by the old one.
    if (Quorvel::ContinuousSigninForm* open = Signin()) open->Close();
    Settle([] { return Signin() == nullptr; }, 300);
    if (!Quorvel::ContinuousSigninForm::Open(page)) return nullptr;
    // Both answers must have arrived before the form is handed out, as the tests dereference
    // Status() at once.
    if (!Settle([] { return Signin() != nullptr && Signin()->Status() != nullptr && Signin()->BaseInfo() != nullptr; }, 3000))
      return nullptr;
    Harness().RunFrames(20);
    return Signin();
  }

  // Loads the month as the start-up does and opens the form.
  Quorvel::MonthCheckInForm* OpenMonth() {
    if (Quorvel::MonthCheckInForm* open = Month()) open->Close();
    Settle([] { return Month() == nullptr; }, 300);
    // Two flags are needed: loaded says that the answer came, ok that it succeeded. A failed load
    // thus ends the wait at once and gives null before any form is opened.
    bool loaded = false, ok = false;
    GameEntry::Activity()->GetMonthlyCheckInData([&](bool success) { loaded = true, ok = success; }, false);
    if (!Settle([&] { return loaded; }, 3000) || !ok) return nullptr;
    if (!Quorvel::MonthCheckInForm::OpenForm(nullptr, false)) return nullptr;
    if (!Settle([] { return Month() != nullptr; }, 600)) return nullptr;
    Harness().RunFrames(20);
    return Month();
  }

  // Writes signs into the current period directly, so no reward is paid and no answer reaches the
  // reader; it sees them with its next load. Days are numbered within the period, from 1.
  void RecordSigns(std::initializer_list<int> days) {
    Harness().Server()->withTransaction([&](server::Database& db) {
      for (int day : days)
        server::checkinstore::recordSign(db, m_Me, kPeriodStart, day, server::checkinstore::SignKind::OnItsDay, 0);
    });
  }
  // The month is a text such as "2026-07", and the days are those of that month. All of them are
  // written in one transaction.
  void RecordMonthDays(const std::string& month, std::initializer_list<int> days) {
    Harness().Server()->withTransaction([&](server::Database& db) {
      for (int day : days) server::checkinstore::recordMonthDay(db, m_Me, month, day, false, 0);
    });
  }

 private:
  home_test::HomeWorld m_World;
  int m_Me = 0;
};

}  // namespace checkin_test
