/*
 * Checks the life of procedures, the states run by a ProcedureOwner, and the typed data the owner
 * stores for them. The procedures write a line to a shared journal from their callbacks, so one
 * comparison at the end covers the order of entering, leaving and destroying. First hands a value
 * to Second through the owner's data and changes to it from inside its own update. The second test
 * uses an owner alone, without running a procedure.
 */
#include "platform/framework/Procedure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The list lives for the whole run of the program, so a test must clear it before it starts
// recording.
std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

struct Second;

// Its OnUpdate is defined below Second, because it names that type in ChangeState.
struct First : platform::Procedure {
  void OnInit(platform::ProcedureOwner&) override { journal().push_back("init first"); }
  void OnEnter(platform::ProcedureOwner&) override { journal().push_back("enter first"); }
  void OnUpdate(platform::ProcedureOwner& owner, double, double) override;
  void OnLeave(platform::ProcedureOwner&, bool shutdown) override {
    journal().push_back(shutdown ? "leave first (shutdown)" : "leave first");
  }
  void OnDestroy(platform::ProcedureOwner&) override { journal().push_back("destroy first"); }
  int updates = 0;
};

struct Second : platform::Procedure {
  void OnEnter(platform::ProcedureOwner& owner) override {
    // The "?" would appear in the journal if the data were not yet set on entering.
    journal().push_back("enter second with " + owner.GetString("Next", "?"));
  }
  void OnLeave(platform::ProcedureOwner&, bool shutdown) override {
    journal().push_back(shutdown ? "leave second (shutdown)" : "leave second");
  }
  void OnDestroy(platform::ProcedureOwner&) override { journal().push_back("destroy second"); }
};

void First::OnUpdate(platform::ProcedureOwner& owner, double, double) {
  // The change happens on the second update. The data must be set before ChangeState, since Second
  // reads it in OnEnter.
  if (++updates == 2) {
    owner.SetData("Next", std::string("value"));
    owner.ChangeState<Second>();
  }
}

// A procedure type that is never given to the owner, so starting it or changing to it has to fail.
struct Unadded : platform::Procedure {};

TEST(ProcedureOwner, RunsLifecycleInOrderAndChangesInsideTheUpdate) {
  journal().clear();
  std::vector<std::string> changes;
  {
    platform::ProcedureComponent component;
    auto& owner = component.owner();
    ASSERT_TRUE(owner.add(std::make_unique<First>()));
    ASSERT_TRUE(owner.add(std::make_unique<Second>()));
    EXPECT_FALSE(owner.add(std::make_unique<First>())) << "one procedure per type";
    owner.changed().add([&](platform::Procedure* from, platform::Procedure* to) {
      // The sign shows whether there was a procedure before: starting gives "-first", as from is
      // null, and the change gives "xsecond".
      changes.push_back(std::string(from == nullptr ? "-" : "x") + (to == owner.GetState<Second>() ? "second" : "first"));
    });
    EXPECT_FALSE(owner.ChangeState<Second>()) << "not running yet";
    EXPECT_FALSE(owner.start<Unadded>());
    ASSERT_TRUE(owner.start<First>());
    EXPECT_FALSE(owner.start<First>());
    component.update(0.5, 0.5);
    EXPECT_DOUBLE_EQ(component.CurrentProcedureTime(), 0.5);
    component.update(0.5, 0.5);
    EXPECT_EQ(component.CurrentProcedure(), owner.GetState<Second>());
    // The time counts from entering the current procedure. It stood at 0.5 after the first update
    // and is back at 0 because the second one changed to Second.
    EXPECT_DOUBLE_EQ(component.CurrentProcedureTime(), 0.0);
    // A refused change leaves the running procedure in place.
    EXPECT_FALSE(owner.ChangeState<Unadded>());
    EXPECT_EQ(component.CurrentProcedure(), owner.GetState<Second>());
    component.shutdown();
    // A second shutdown must add nothing to the journal.
    component.shutdown();
  }
  // Only the procedure that is current is left at shutdown; then all are destroyed in the reverse
  // order of adding. The journal is read after the component is gone, so its destructor must not
  // repeat any of this.
  EXPECT_EQ(journal(), (std::vector<std::string>{"init first", "enter first", "leave first",
                                                 "enter second with value", "leave second (shutdown)",
                                                 "destroy second", "destroy first"}));
  EXPECT_EQ(changes, (std::vector<std::string>{"-first", "xsecond"}));
}

TEST(ProcedureOwner, TypedDataReadsFallBackOnAbsentOrOtherTypes) {
  platform::ProcedureOwner owner;
  owner.SetData("Int", 7);
  owner.SetData("Long", 1LL << 40);
  owner.SetData("Text", std::string("x"));
  owner.SetData("Flag", true);
  EXPECT_EQ(owner.GetInt("Int"), 7);
  // An int may be read as a long or a double, since its value fits in both.
  EXPECT_EQ(owner.GetLong("Int"), 7);
  EXPECT_EQ(owner.GetLong("Long"), 1LL << 40);
  // 1 << 40 does not fit in a 32-bit int, so the fallback is returned instead of a cut-off number.
  EXPECT_EQ(owner.GetInt("Long", -1), -1) << "no silent narrowing";
  EXPECT_EQ(owner.GetInt("Text", -2), -2);
  EXPECT_EQ(owner.GetString("Text"), "x");
  EXPECT_TRUE(owner.GetBool("Flag"));
  EXPECT_DOUBLE_EQ(owner.GetDouble("Int"), 7.0);
  // Setting an existing name replaces its value.
  owner.SetData("Int", 8);
  EXPECT_EQ(owner.GetInt("Int"), 8);
  EXPECT_TRUE(owner.RemoveData("Int"));
  EXPECT_FALSE(owner.HasData("Int"));
  // The result tells whether there was something to remove, so the second call returns false.
  EXPECT_FALSE(owner.RemoveData("Int"));
  EXPECT_EQ(owner.GetInt("Int", 3), 3);
}

}  // namespace
