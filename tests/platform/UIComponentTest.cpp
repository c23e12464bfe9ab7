/*
 * Exercises the UI component from opening a form to shutting everything down, with layouts loaded
 * from a test package. Opening returns a serial id at once, and the form appears when a later
 * frame finishes the load. Recording forms write each lifecycle callback to a shared journal, and
 * event handlers collect success and failure messages as text. The tests compare both with exact
 * lists, so the order of callbacks is part of what they fix. Reading the journal through take also
 * empties it, so each comparison covers just what happened since the previous one.
 */
#include "FrameworkTestSupport.h"

#include "platform/core/Log.h"
#include "platform/scene/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fwtest::formAsset;
using fwtest::journal;
using fwtest::RecordingForm;
using platform::GameEventArgs;
using platform::OpenUIFormFailureEventArgs;
using platform::OpenUIFormSuccessEventArgs;
using platform::UIForm;

using Journal = std::vector<std::string>;

class UIComponentTest : public ::testing::Test {
 protected:
  UIComponentTest() {
    // Several tests provoke errors on purpose, so console output is muted here; the destructor
    // turns it back on because the switch reaches beyond this fixture.
    platform::log::setConsoleEnabled(false);
    f.events.Subscribe(OpenUIFormSuccessEventArgs::EventId, onSuccess);
    f.events.Subscribe(OpenUIFormFailureEventArgs::EventId, onFailure);
    // These depths are the first number in the OnDepthChanged entries below: a form in Base
    // reports (1,n), one in Top (2,n), where n is its place within the group, counted from the
    // bottom.
    EXPECT_TRUE(f.ui.addUIGroup("Base", 1));
    EXPECT_TRUE(f.ui.addUIGroup("Top", 2));
  }
  ~UIComponentTest() override { platform::log::setConsoleEnabled(true); }

  // Opens a form and runs one frame; answers its serial id.
  int openNow(const std::string& name, const std::string& group = "Base", bool pause = false) {
    // The form's name doubles as its user data, which is why journal entries read
    // "FormA:OnOpen(FormA)".
    auto serial = f.ui.openUIForm(formAsset(name), group, 0, pause, std::string(name));
    EXPECT_TRUE(serial.has_value());
    f.step();
    EXPECT_TRUE(f.ui.hasUIForm(serial.value_or(0)));
    // Serial ids start at 1, so 0 can stand for a refused open without matching a form.
    return serial.value_or(0);
  }
  // The journal from here on.
  Journal take() {
    Journal out = journal();
    journal().clear();
    return out;
  }

  fwtest::Frame f;
  std::vector<std::string> successes;
  std::vector<std::string> failures;
  // The cast depends on the subscription: this handler is registered solely for the success event
  // id, so the argument has that type. Entries read "serial asset group userdata", with "-" for
  // absent user data.
  platform::EventHandler onSuccess{[this](void*, const GameEventArgs& e) {
    const auto& s = static_cast<const OpenUIFormSuccessEventArgs&>(e);
    successes.push_back(std::to_string(s.serialId) + " " + s.uiFormAssetName + " " + s.uiGroupName + " " +
                        fwtest::userText(s.userData));
  }};
  platform::EventHandler onFailure{[this](void*, const GameEventArgs& e) {
    const auto& s = static_cast<const OpenUIFormFailureEventArgs&>(e);
    failures.push_back(std::to_string(s.serialId) + " " + s.errorMessage);
  }};
};

TEST_F(UIComponentTest, OpensInALaterFrameWithSerialIdsFromOne) {
  auto first = f.ui.openUIForm(formAsset("FormA"), "Base", 0, false, std::string("hello"));
  auto second = f.ui.openUIForm(formAsset("FormB"), "Top");
  // One counter serves all groups: the second open goes to another group and still gets 2.
  ASSERT_EQ(first, 1);
  ASSERT_EQ(second, 2);
  EXPECT_TRUE(f.ui.isLoadingUIForm(1));
  EXPECT_TRUE(f.ui.isLoadingUIForm(formAsset("FormB")));
  EXPECT_FALSE(f.ui.hasUIForm(1));
  // Not even OnInit may run inside openUIForm; the callbacks wait for the frame.
  EXPECT_TRUE(journal().empty());

  f.step();
  EXPECT_FALSE(f.ui.isLoadingUIForm(1));
  ASSERT_TRUE(f.ui.hasUIForm(formAsset("FormA")));
  UIForm* form = f.ui.getUIForm(1);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->uiGroup()->name(), "Base");
  EXPECT_TRUE(form->logic().visible());
  EXPECT_TRUE(form->object().activeInHierarchy());
  EXPECT_EQ(form->object().parent(), &f.ui.getUIGroup("Base")->object());
  EXPECT_EQ((Journal{"FormA:OnInit(hello)", "FormA:OnOpen(hello)", "FormA:OnDepthChanged(1,1)",
                     "FormB:OnInit(-)", "FormB:OnOpen(-)", "FormB:OnDepthChanged(2,1)"}),
            take());
  EXPECT_EQ((std::vector<std::string>{"1 " + formAsset("FormA") + " Base hello", "2 " + formAsset("FormB") + " Top -"}),
            successes);
  // The layout's children came along.
  EXPECT_NE(form->object().find("Panel/Title"), nullptr);
}

TEST_F(UIComponentTest, SingleInstanceFormIsRefusedWhileLoadingAndWhileOpen) {
  const std::string a = formAsset("FormA");
  // The last argument set to false asks for a single instance. An open with it is refused while
  // the same asset is loading or open, whichever group it is in.
  ASSERT_EQ(f.ui.openUIForm(a, "Base", 0, false, {}, false), 1);
  EXPECT_EQ(f.ui.openUIForm(a, "Base", 0, false, {}, false), std::nullopt) << "refused while the first loads";
  EXPECT_EQ(f.ui.openUIForm(a, "Top", 0, false, {}, false), std::nullopt) << "in any group";
  f.step();
  EXPECT_EQ(f.ui.openUIForm(a, "Base", 0, false, {}, false), std::nullopt) << "refused while open";
  EXPECT_EQ(f.ui.getUIForms(a).size(), 1U);

  // A form that allows several instances opens a second one.
  auto again = f.ui.openUIForm(a, "Top");
  // The rule follows the new request's flag, not that of the form already open, so this open
  // succeeds beside a single-instance one.
  ASSERT_TRUE(again.has_value());
  f.step();
  EXPECT_EQ(f.ui.getUIForms(a).size(), 2U);
  EXPECT_EQ(f.ui.instanceCount(), 2U);

  // After the close, the single instance opens again.
  f.ui.closeUIForm(1);
  f.ui.closeUIForm(*again);
  EXPECT_TRUE(f.ui.openUIForm(a, "Base", 0, false, {}, false).has_value());
}

TEST_F(UIComponentTest, ReopeningReusesTheInstanceAndInitialisesItOnce) {
  const int first = openNow("FormA");
  // The address is kept across the close. It stays valid because closing puts the instance into a
  // pool instead of destroying it.
  RecordingForm* logic = &static_cast<RecordingForm&>(f.ui.getUIForm(first)->logic());
  ASSERT_TRUE(f.ui.closeUIForm(first, std::string("bye")));
  EXPECT_FALSE(f.ui.hasUIForm(first));
  EXPECT_FALSE(logic->available());
  EXPECT_FALSE(logic->object().activeSelf());

  auto second = f.ui.openUIForm(formAsset("FormA"), "Top", 0, false, std::string("again"));
  // The instance is reused but the serial id is new, so an old id never refers to the reopened
  // form.
  ASSERT_EQ(second, first + 1);
  EXPECT_FALSE(f.ui.hasUIForm(*second)) << "a reused instance still opens in a later frame";
  f.step();
  ASSERT_TRUE(f.ui.hasUIForm(*second));
  EXPECT_EQ(&f.ui.getUIForm(*second)->logic(), logic) << "the same instance";
  EXPECT_EQ(f.ui.getUIForm(*second)->uiGroup()->name(), "Top");
  EXPECT_EQ(f.ui.instanceCount(), 1U);

  const Journal heard = take();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "FormA:OnInit(FormA)"), 1);
  // OnInit ran once, with the first user data; the reopen passes "again" to OnOpen alone.
  // OnRecycle falls between the two uses of the instance.
  EXPECT_EQ((Journal{"FormA:OnInit(FormA)", "FormA:OnOpen(FormA)", "FormA:OnDepthChanged(1,1)",
                     "FormA:OnClose(normal)", "FormA:OnRecycle", "FormA:OnOpen(again)", "FormA:OnDepthChanged(2,1)"}),
            heard);
}

TEST_F(UIComponentTest, DepthCoverAndPauseFollowOpensClosesAndRefocus) {
  std::vector<std::string> helperDepths;
  // Groups made from here on get a helper that records its depth.
  struct RecordingHelper : platform::UIGroupHelper {
    std::vector<std::string>* log = nullptr;
    void SetDepth(int depth) override { log->push_back(object().name() + "=" + std::to_string(depth)); }
  };
  // Base and Top were created in the fixture's constructor and keep their earlier helpers, so only
  // Popup is recorded.
  f.ui.setGroupHelperMaker([&](platform::scene::SceneObject& o) -> platform::UIGroupHelper& {
    auto& helper = o.addComponent<RecordingHelper>();
    // Must be set before the maker returns, because the group's first SetDepth call writes through
    // this pointer.
    helper.log = &helperDepths;
    return helper;
  });
  ASSERT_TRUE(f.ui.addUIGroup("Popup", 3));
  EXPECT_EQ((std::vector<std::string>{"UI Group - Popup=3"}), helperDepths);
  EXPECT_NE(f.ui.getUIGroup("Popup")->object().getComponent<platform::scene::Canvas>(), nullptr);

  const int a = openNow("FormA");
  const int b = openNow("FormB");
  const int c = openNow("FormC", "Popup");
  // FormB covers FormA because they share a group. FormC lies in Popup and covers neither of them,
  // whatever its depth.
  EXPECT_EQ((Journal{"FormA:OnInit(FormA)", "FormA:OnOpen(FormA)", "FormA:OnDepthChanged(1,1)",  //
                     "FormB:OnInit(FormB)", "FormB:OnOpen(FormB)", "FormB:OnDepthChanged(1,2)",  //
                     "FormA:OnCover",                                                            //
                     "FormC:OnInit(FormC)", "FormC:OnOpen(FormC)", "FormC:OnDepthChanged(3,1)"}),
            take());
  EXPECT_EQ(f.ui.getUIGroup("Base")->currentUIForm()->serialId(), b);
  EXPECT_TRUE(f.ui.getUIForm(a)->covered());
  EXPECT_FALSE(f.ui.getUIForm(a)->paused()) << "FormB does not pause what it covers";

  // Refocus brings the bottom form up: depths change from the top down.
  ASSERT_TRUE(f.ui.refocusUIForm(*f.ui.getUIForm(a), std::string("back")));
  // The refocused form moves up and is revealed first, then the form it passed moves down and is
  // covered; OnRefocus comes last, once the order is settled.
  EXPECT_EQ((Journal{"FormA:OnDepthChanged(1,2)", "FormA:OnReveal", "FormB:OnDepthChanged(1,1)", "FormB:OnCover",
                     "FormA:OnRefocus(back)"}),
            take());

  // A form that pauses covered forms.
  const int d = openNow("FormD", "Base", true);
  // Pausing reaches down the whole group: FormA is newly covered and paused, while FormB was
  // already covered and gets OnPause alone.
  EXPECT_EQ((Journal{"FormD:OnInit(FormD)", "FormD:OnOpen(FormD)", "FormD:OnDepthChanged(1,3)", "FormA:OnCover",
                     "FormA:OnPause", "FormB:OnPause"}),
            take());
  ASSERT_TRUE(f.ui.closeUIForm(d));
  // Closing undoes this from the top down. FormB resumes but is not revealed, as FormA still
  // covers it. No frame has run since, so OnRecycle belongs to the close call itself and follows
  // the updates of the remaining forms.
  EXPECT_EQ((Journal{"FormD:OnClose(normal)", "FormA:OnResume", "FormA:OnReveal", "FormB:OnResume",
                     "FormD:OnRecycle"}),
            take());

  // Closing the bottom form moves the one above down; a group's new depth reaches all its forms.
  ASSERT_TRUE(f.ui.closeUIForm(b));
  EXPECT_EQ((Journal{"FormB:OnClose(normal)", "FormA:OnDepthChanged(1,1)", "FormB:OnRecycle"}), take());
  // The group's depth changes while the form keeps its place within it, so (3,1) becomes (5,1).
  f.ui.getUIGroup("Popup")->setDepth(5);
  EXPECT_EQ((Journal{"FormC:OnDepthChanged(5,1)"}), take());
  EXPECT_EQ(helperDepths.back(), "UI Group - Popup=5");
  EXPECT_TRUE(f.ui.hasUIForm(c));
}

TEST_F(UIComponentTest, ClosingWhileLoadingCancelsTheOpen) {
  auto serial = f.ui.openUIForm(formAsset("FormA"), "Base");
  ASSERT_TRUE(serial);
  EXPECT_TRUE(f.ui.closeUIForm(*serial));
  EXPECT_FALSE(f.ui.isLoadingUIForm(*serial));
  // Two frames give a cancelled load time to surface late. It must raise neither event, since a
  // cancelled open counts as neither success nor failure.
  f.step();
  f.step();
  EXPECT_FALSE(f.ui.hasUIForm(*serial));
  EXPECT_TRUE(successes.empty());
  EXPECT_TRUE(failures.empty());
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(f.ui.instanceCount(), 0U);

  // The same with a pooled instance: it stays in the pool, unopened.
  const int open = openNow("FormA");
  f.ui.closeUIForm(open);
  take();
  auto reuse = f.ui.openUIForm(formAsset("FormA"), "Base");
  ASSERT_TRUE(reuse);
  EXPECT_TRUE(f.ui.closeUIForm(*reuse));
  f.step();
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(f.ui.instanceCount(), 1U);
  // ... and serves the next open.
  const int next = openNow("FormA");
  // No OnInit here: the pooled instance was already initialised, and the cancelled reuse did not
  // use it up.
  EXPECT_EQ((Journal{"FormA:OnOpen(FormA)", "FormA:OnDepthChanged(1,1)"}), take());
  EXPECT_EQ(f.ui.instanceCount(), 1U);

  platform::log::Capture capture;
  EXPECT_FALSE(f.ui.closeUIForm(next + 100));
  EXPECT_TRUE(capture.contains("Can not find UI form"));
}

TEST_F(UIComponentTest, BadLayoutsFailTheOpenCleanly) {
  struct Case {
    std::string asset;
    std::string expected;  // part of the failure message
  };
  // Each case stops the open at a different point: parsing the layout, creating a component,
  // looking for the form logic, finding the file, and finally two paths rejected for where they
  // point.
  const std::vector<Case> cases = {
      {formAsset("Broken"), "is not valid JSON"},
      {formAsset("UnknownType"), "unknown component type 'NoSuchWidget'"},
      {formAsset("NoLogic"), "has no form logic"},
      {formAsset("Missing"), "does not exist in the package"},
      {"Assets/GameMain/UI/UIForms/../../secret.layout", "is refused"},
      {"/etc/passwd", "is not an asset of the package"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    // The list belongs to the fixture and would otherwise carry over from the previous case,
    // breaking the count of one below.
    failures.clear();
    platform::log::Capture capture;
    auto serial = f.ui.openUIForm(c.asset, "Base");
    // A bad asset still gets a serial id; the error arrives with the next frame as an event
    // carrying that id.
    ASSERT_TRUE(serial);
    f.step();
    EXPECT_FALSE(f.ui.hasUIForm(*serial));
    EXPECT_FALSE(f.ui.isLoadingUIForm(*serial));
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_NE(failures[0].find(c.expected), std::string::npos) << failures[0];
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the serial id.
    EXPECT_EQ(failures[0].rfind(std::to_string(*serial) + " ", 0), 0U);
    EXPECT_GE(capture.count(platform::log::Level::Error), 1);
  }
  EXPECT_EQ(f.ui.instanceCount(), 0U);
  // Nothing is left behind: good forms still open.
  openNow("FormA");
}

TEST_F(UIComponentTest, UnknownGroupIsRefusedAtOnce) {
  platform::log::Capture capture;
  // Unlike a bad layout, an unknown group is detected in the call itself: no serial id is given
  // and no frame is needed.
  EXPECT_EQ(f.ui.openUIForm(formAsset("FormA"), "Nowhere"), std::nullopt);
  EXPECT_TRUE(capture.contains("UI group 'Nowhere'"));
  EXPECT_FALSE(f.ui.addUIGroup("Base", 4)) << "names are unique";
  EXPECT_FALSE(f.ui.addUIGroup("", 4));
}

TEST_F(UIComponentTest, OpenFormsUpdateEachFrameAndMayCloseThemselves) {
  const int a = openNow("FormA");
  const int b = openNow("FormB");
  auto& logicA = static_cast<RecordingForm&>(f.ui.getUIForm(a)->logic());
  auto& logicB = static_cast<RecordingForm&>(f.ui.getUIForm(b)->logic());
  const int before = logicA.updates;
  f.step();
  EXPECT_EQ(logicA.updates, before + 1);
  // Makes FormB close itself from within its own update, so the group's list of forms changes
  // while it is being walked.
  logicB.closeOnUpdate = &f.ui;
  f.step();
  EXPECT_FALSE(f.ui.hasUIForm(b));
  EXPECT_TRUE(f.ui.hasUIForm(a));
  EXPECT_FALSE(f.ui.getUIForm(a)->covered());
  // The reference still works after the close because the instance rests in the pool.
  logicB.closeOnUpdate = nullptr;
}

TEST_F(UIComponentTest, ShutdownClosesEveryFormAsShutdown) {
  openNow("FormA");
  openNow("FormB", "Top");
  // Left loading on purpose, so that shutdown has an unfinished open to drop as well as two open
  // forms.
  auto loading = f.ui.openUIForm(formAsset("FormC"), "Base");
  take();
  f.ui.shutdown();
  const Journal heard = take();
  // Searches for the entries instead of comparing the whole list, so the order in which groups
  // shut down is left open.
  EXPECT_NE(std::find(heard.begin(), heard.end(), "FormA:OnClose(shutdown)"), heard.end());
  EXPECT_NE(std::find(heard.begin(), heard.end(), "FormB:OnClose(shutdown)"), heard.end());
  EXPECT_FALSE(f.ui.isLoadingUIForm(*loading));
  EXPECT_EQ(f.ui.instanceCount(), 0U);
  EXPECT_EQ(f.ui.root(), nullptr);
}

TEST(UIComponentScreenTest, ScreenDestroyedFirstLeavesNothingDangling) {
  platform::log::setConsoleEnabled(false);
  fwtest::registerTestTypes();
  platform::EventComponent events;
  platform::ResourceComponent resources;
  resources.setPackagePath(fwtest::fixturePackage());
  // Held by pointer so that the component can outlive the scene declared below and be destroyed at
  // a chosen moment, after it.
  auto ui = std::make_unique<platform::UIComponent>();
  ui->setResourceComponent(&resources);
  ui->setEventComponent(&events);
  {
    platform::scene::Scene scene;
    ui->setRoot(scene.root());
    ui->addUIGroup("Base", 0);
    ui->openUIForm(formAsset("FormA"), "Base");
    // Finishing the load is enough to open the form; the component's own update is not needed for
    // that.
    resources.update(0, 0);
    ASSERT_TRUE(ui->hasUIForm(1));
  }
  // The screen went away with the open form: the component forgets it.
  EXPECT_FALSE(ui->hasUIForm(1));
  // Updating after the scene has gone must not reach into its destroyed objects; the pool has to
  // have dropped the instance as well.
  ui->update(0.1, 0.1);
  EXPECT_EQ(ui->instanceCount(), 0U);
  ui.reset();
  platform::log::setConsoleEnabled(true);
}

}  // namespace
