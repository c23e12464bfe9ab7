#include "UITestSupport.h"

#include "platform/widgets/Button.h"

#include <gtest/gtest.h>

namespace {

using Quorvel::CommonDialogForm;
using Quorvel::DialogParams;
using Quorvel::RestartResult;
using Quorvel::ToastUIForm;
using Quorvel::UIExtension;
using Quorvel::UIFormId;
using uitest::StandInText;
using uitest::World;

// The World member is constructed before the constructor body runs, so the dictionary entries are
// added to an environment that is already set up.
class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    Quorvel::UILocalization::AddString("Dialog.ConfirmButton", {"OK", "", -1, 0.0F, -1});
    Quorvel::UILocalization::AddString("Dialog.CancelButton", {"Cancel", "", -1, 0.0F, -1});
    Quorvel::UILocalization::AddString("NativeDialog.CancelButton", {"Quit", "", -1, 0.0F, -1});
    Quorvel::UILocalization::AddString("NativeDialogConfirm.Retry", {"Retry", "", -1, 0.0F, -1});
    Quorvel::UILocalization::AddString("Dialog.NetworkErrorContent", {"No network", "", -1, 0.0F, -1});
    // This entry has no text: it supplies the font name and size 30 that toasts opened from a
    // plain string use.
    Quorvel::UILocalization::AddString("Toast.CommonFont", {"", "ToastFont", 30, 0.0F, 1});
  }

  // Null when no dialog is open, and also when the form found is of another type, because the cast
  // is dynamic.
  CommonDialogForm* dialog() { return dynamic_cast<CommonDialogForm*>(UIExtension::GetUIForm(w.ui, UIFormId::CommonDialogForm)); }
  // The path must lead to an existing child with a Text, as both lookups are dereferenced at once.
  // Hidden children can be read too, which the one-button test relies on.
  platform::scene::Text& label(platform::scene::SceneObject& root, const char* path) {
    return *root.find(path)->getComponent<platform::scene::Text>();
  }
  std::string sprite(platform::scene::SceneObject& root, const char* path) {
    return Quorvel::FormWidgets::FindImage(root, path)->GetSprite();
  }
  platform::widgets::Button& button(platform::scene::SceneObject& root, const char* path) {
    return *root.find(path)->getComponent<platform::widgets::Button>();
  }
  bool active(platform::scene::SceneObject& root, const char* path) { return root.find(path)->activeSelf(); }

  World w;
};

TEST_F(DialogTest, ConfirmAndCancelActionsGetTheUserDataStoredBeforeTheClose) {
  struct Case {
    const char* buttonPath;
    const char* expected;
  };
  // Both rounds use the same World, so the second also shows that a dialog can be opened again
  // after a button closed the first.
  for (const Case c : {Case{"Panel/ConfirmButton", "confirm:order-7"}, Case{"Panel/CancelButton", "cancel:order-7"}}) {
    std::vector<std::string> heard;
    DialogParams request;
    request.TitleStr = "Buy?";
    request.MessageStr = "Buy the chapter";
    request.CancelStr = "No";
    request.UserData = "order-7";
    // any_cast throws if the data is missing or of another type, so an action run with already
    // cleared data would fail here.
    request.OnClickConfirm = [&](const platform::UserData& u) { heard.push_back("confirm:" + std::any_cast<std::string>(u)); };
    request.OnClickCancel = [&](const platform::UserData& u) { heard.push_back("cancel:" + std::any_cast<std::string>(u)); };
    ASSERT_GT(UIExtension::OpenDialog(w.ui, request), 0);
    w.step();
    CommonDialogForm* form = dialog();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(std::any_cast<std::string>(form->UserData()), "order-7");
    EXPECT_EQ(label(form->object(), "Panel/Title").text(), "Buy?");
    EXPECT_EQ(label(form->object(), "Panel/Message").text(), "Buy the chapter");
    EXPECT_EQ(label(form->object(), "Panel/ConfirmButton/Text").text(), "OK") << "empty confirm text: the dictionary's";
    EXPECT_EQ(label(form->object(), "Panel/CancelButton/Text").text(), "No");

    // The handler closes the form, which clears its user data, and still hands "order-7" to the
    // action. That works only if the data is taken out before the close.
    button(form->object(), c.buttonPath).onClick.invoke();
    EXPECT_EQ(heard, std::vector<std::string>{c.expected});
    EXPECT_FALSE(UIExtension::HasUIForm(w.ui, UIFormId::CommonDialogForm)) << "the button closed the dialog";
    // The form object is still read after closing: a close resets the instance and does not
    // destroy it at once.
    EXPECT_FALSE(form->UserData().has_value()) << "the close forgot the user data";
    EXPECT_EQ(label(form->object(), "Panel/Title").text(), "");
    EXPECT_EQ(label(form->object(), "Panel/ConfirmButton/Text").text(), "OK");
    // The request had set this label to "No"; back on the dictionary text, it cannot carry over
    // into a later dialog.
    EXPECT_EQ(label(form->object(), "Panel/CancelButton/Text").text(), "Cancel");
  }
}

TEST_F(DialogTest, ButtonStylesOneButtonDialogsAndTheCloseButton) {
  DialogParams request;
  request.MessageStr = "Saved";
  request.ConfirmStr = "Fine";
  request.ConfirmBtnType = Quorvel::BtnType::Colorful;
  request.WithCloseButton = true;
  request.Alignment = Quorvel::TextAnchor::MiddleCenter;
  UIExtension::OpenDialog(w.ui, request);
  w.step();
  CommonDialogForm* form = dialog();
  ASSERT_NE(form, nullptr);
  auto& root = form->object();
  // Empty texts decide the layout: without a title the title object is hidden, and without a
  // cancel text the cancel button is.
  EXPECT_FALSE(active(root, "Panel/Title")) << "no title";
  EXPECT_FALSE(active(root, "Panel/CancelButton")) << "no cancel text: one button";
  EXPECT_TRUE(active(root, "Panel/CloseButton"));
  EXPECT_EQ(label(root, "Panel/Message").alignment(), platform::text::Alignment::MiddleCenter);
  EXPECT_EQ(sprite(root, "Panel/ConfirmButton"), "Common/btn_colorful");
  EXPECT_EQ(label(root, "Panel/ConfirmButton/Text").color, platform::scene::Color::white());
  // The cancel button is hidden here, but its label and sprite still keep the normal style, so the
  // colourful type affects the confirm button alone.
  EXPECT_EQ(label(root, "Panel/CancelButton/Text").color, CommonDialogForm::m_GrayTextColor);
  EXPECT_EQ(sprite(root, "Panel/CancelButton"), "Common/btn_normal");
  // Colour channels are bytes divided by 255: 0x56 is 86, about 0.337, and 0x73 is 115, about
  // 0.451.
  EXPECT_NEAR(CommonDialogForm::m_RedTextColor.g, 0x56 / 255.0F, 1e-6);
  EXPECT_NEAR(CommonDialogForm::m_GrayTextColor.a, 0x73 / 255.0F, 1e-6);
}

TEST_F(DialogTest, TheSameRequestWhileItsDialogIsShownIsRefused) {
  DialogParams request;
  request.TitleStr = "T";
  request.MessageStr = "M";
  request.CancelStr = "one";
  // The action is kept in the request and copied along with it, and the copy counts as the same
  // action.
  const Quorvel::DialogAction confirm = [](const platform::UserData&) {};
  request.OnClickConfirm = confirm;
  ASSERT_GT(UIExtension::OpenDialog(w.ui, request), 0);
  w.step();
  // Title, message and confirm action match the shown dialog. The cancel text differs but is not
  // part of the comparison, so the request is refused.
  DialogParams same = request;
  same.CancelStr = "another cancel text";
  EXPECT_EQ(UIExtension::OpenDialog(w.ui, same), -1);
  DialogParams otherAction = request;
  // This lambda does the same as the first, but actions are compared by identity and not by
  // behaviour.
  otherAction.OnClickConfirm = [](const platform::UserData&) {};
  EXPECT_GT(UIExtension::OpenDialog(w.ui, otherAction), 0) << "another confirm action is another request";
  EXPECT_FALSE(request.SimpleEqual(nullptr));
}

TEST_F(DialogTest, OpenAnimationFadesTheBackgroundThenMovesThePanelIntoPlace) {
  UIExtension::OpenDialog(w.ui, DialogParams{});
  // A step of zero length lets the form appear without advancing the animation, so the starting
  // values can be read.
  w.step(0.0);
  CommonDialogForm* form = dialog();
  ASSERT_NE(form, nullptr);
  auto* panel = form->object().find("Panel");
  auto* bg = form->object().find("Bg")->getComponent<platform::scene::Image>();
  EXPECT_FLOAT_EQ(panel->rect().anchoredPosition.y, -400.0F);
  EXPECT_FLOAT_EQ(bg->color.a, 0.0F);
  EXPECT_TRUE(form->IsOpenAnimationRunning());
  // The fade comes first and has reached 0.6 after 0.2 s. The next run brings the total to 0.6 s,
  // by which time the panel has risen from -400 to 0 and is opaque.
  w.run(0.2);
  EXPECT_NEAR(bg->color.a, 0.6F, 1e-5);
  w.run(0.4);
  EXPECT_FALSE(form->IsOpenAnimationRunning());
  EXPECT_FLOAT_EQ(panel->rect().anchoredPosition.y, 0.0F);
  EXPECT_FLOAT_EQ(panel->getComponent<platform::scene::CanvasGroup>()->alpha, 1.0F);
}

TEST_F(DialogTest, WhileTheProcedureUsesNativeDialogsDialogsAndToastsGoNative) {
  uitest::NativeProcedure procedure;
  Quorvel::GameEntry::SetCurrentProcedure(&procedure);
  std::vector<std::string> heard;
  DialogParams request;
  request.TitleStr = "Update";
  request.MessageStr = "Please update";
  request.ConfirmStr = "Go";
  request.CancelStr = "Later";
  request.UserData = "kept for the form only";
  // The suffix records whether data arrived. The native window passes none, so the plain words are
  // expected below although the request has user data.
  request.OnClickConfirm = [&](const platform::UserData& u) { heard.push_back("confirm" + std::string(u.has_value() ? "+data" : "")); };
  request.OnClickCancel = [&](const platform::UserData& u) { heard.push_back("cancel" + std::string(u.has_value() ? "+data" : "")); };
  // Here -1 means that no form was opened, not that the request was dropped: it went to the bridge
  // as a tip window.
  EXPECT_EQ(UIExtension::OpenDialog(w.ui, request), -1);
  ASSERT_EQ(w.bridge->TipWindows().size(), 1U);
  EXPECT_EQ(w.bridge->TipWindows()[0].title, "Update");
  EXPECT_EQ(w.bridge->TipWindows()[0].cancelStr, "Later");
  // Answer 0 runs the confirm action and answer 1 the cancel action.
  EXPECT_TRUE(w.bridge->AnswerTipWindow(0));
  UIExtension::OpenDialog(w.ui, request);
  w.bridge->AnswerTipWindow(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"confirm", "cancel"}));

  EXPECT_EQ(UIExtension::OpenToast(w.ui, std::string("Saved")), -1);
  EXPECT_EQ(w.bridge->Toasts(), std::vector<std::string>{"Saved"});
  // Forms appear on a step, so one is run before checking that none was opened beside the native
  // windows.
  w.step();
  EXPECT_FALSE(UIExtension::HasUIForm(w.ui, UIFormId::CommonDialogForm));
  EXPECT_FALSE(UIExtension::HasUIForm(w.ui, UIFormId::ToastUIForm));

  // The procedure stays current and just its flag changes, so the choice is made anew at each open
  // and not stored.
  procedure.native = false;
  EXPECT_GT(UIExtension::OpenToast(w.ui, std::string("Saved")), 0);
}

TEST_F(DialogTest, RetryDialogsPickTheirTextsAndButtonsFromTheGivenActions) {
  // With neither action there is nothing a button could do, so no dialog is opened.
  EXPECT_EQ(UIExtension::OpenRetryDialog(RestartResult::NetworkError, nullptr, nullptr), -1);
  w.step();
  EXPECT_EQ(dialog(), nullptr);

  int retries = 0;
  int cancels = 0;
  struct Case {
    bool retry;
    bool cancel;
    const char* confirmText;
    bool cancelShown;
    int retriesAfterConfirm;
    int cancelsAfterConfirm;
  };
  // With one action there is one button, and it is the confirm button: a lone cancel action moves
  // onto it with the text "Quit". With both actions, confirm retries and the cancel button
  // appears. Its text comes from the NativeDialog entry, not from the "Cancel" of ordinary
  // dialogs.
  for (const Case c : {Case{true, false, "Retry", false, 1, 0}, Case{false, true, "Quit", false, 0, 1},
                       Case{true, true, "Retry", true, 1, 0}}) {
    retries = cancels = 0;
    ASSERT_GT(UIExtension::OpenRetryDialog(RestartResult::NetworkError, c.retry ? std::function<void()>([&] { ++retries; }) : nullptr,
                                           c.cancel ? std::function<void()>([&] { ++cancels; }) : nullptr),
              0);
    w.step();
    CommonDialogForm* form = dialog();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(label(form->object(), "Panel/Message").text(), "No network");
    EXPECT_EQ(label(form->object(), "Panel/Message").alignment(), platform::text::Alignment::MiddleCenter);
    EXPECT_EQ(label(form->object(), "Panel/ConfirmButton/Text").text(), c.confirmText);
    EXPECT_EQ(active(form->object(), "Panel/CancelButton"), c.cancelShown);
    if (c.cancelShown) {
      EXPECT_EQ(label(form->object(), "Panel/CancelButton/Text").text(), "Quit");
    }
    // Pressing confirm runs one of the two actions, and both counters are checked so that a cancel
    // wired to the wrong button would show.
    button(form->object(), "Panel/ConfirmButton").onClick.invoke();
    EXPECT_EQ(retries, c.retriesAfterConfirm);
    EXPECT_EQ(cancels, c.cancelsAfterConfirm);
  }
}

TEST_F(DialogTest, AToastIsFullyVisibleForTwoSecondsAndGoneAfterTwoAndAHalf) {
  const int serial = UIExtension::OpenToast(w.ui, std::string("Saved to your library"));
  ASSERT_GT(serial, 0);
  w.step();
  auto* toast = w.logicOf<ToastUIForm>(serial);
  ASSERT_NE(toast, nullptr);
  EXPECT_FLOAT_EQ(toast->CurrentAlpha(), 1.0F);
  // The checks fall at about 1.8, 2.2 and 2.7 s, well away from the limits at 2 and 2.5 s, so the
  // length of a frame does not decide them.
  w.run(1.8);
  EXPECT_TRUE(w.ui->hasUIForm(serial));
  EXPECT_FLOAT_EQ(toast->CurrentAlpha(), 1.0F) << "fully visible just before 2 s";
  w.run(0.4);
  EXPECT_TRUE(w.ui->hasUIForm(serial));
  EXPECT_GT(toast->CurrentAlpha(), 0.0F);
  EXPECT_LT(toast->CurrentAlpha(), 1.0F) << "fading between 2 and 2.5 s";
  w.run(0.5);
  // Asked by serial, because the toast pointer should not be used once the form is gone.
  EXPECT_FALSE(w.ui->hasUIForm(serial)) << "gone after 2.5 s";
}

TEST_F(DialogTest, ToastTextLineBreaksFontAndBackgroundSize) {
  // Fixed metrics: the common toast font of size 30 advances 15 units per character.
  struct Case {
    std::string text;
    float width;
    std::string shown;
  };
  for (const Case& c : {Case{std::string(60, 'x'), 670.0F, std::string(60, 'x')},
                        Case{std::string(4, 'y'), 140.0F, std::string(4, 'y')},
                        Case{"one\\ntwo", 125.0F, "one\ntwo"}}) {
    // Earlier toasts are not closed between rounds, so each is looked up by its own serial.
    const int serial = UIExtension::OpenToast(w.ui, c.text);
    w.step();
    auto* toast = w.logicOf<ToastUIForm>(serial);
    ASSERT_NE(toast, nullptr);
    auto* bg = toast->object().find("Bg");
    const auto& text = *toast->object().find("Bg/Text")->getComponent<platform::scene::Text>();
    EXPECT_EQ(text.text(), c.shown);
    // The width is the longest line plus 80, up to 670: four characters give 60 + 80 = 140, and
    // "one" over "two" gives 45 + 80 = 125. Sixty characters would need 900 + 80 = 980 and stop at
    // 670. The typed backslash and n become a real line break before measuring.
    EXPECT_FLOAT_EQ(bg->rect().sizeDelta.x, c.width) << c.text;
    EXPECT_FLOAT_EQ(bg->rect().sizeDelta.y, text.preferredHeight() + 80.0F) << c.text;
    EXPECT_EQ(text.fontSize(), 30) << "the font data of the common toast font";
  }
  // A localized value is shown with its own font data.
  const int serial = UIExtension::OpenToast(w.ui, Quorvel::LocalizationValueData("Hello", "", 44, 0.0F, 2));
  w.step();
  const auto& text = *w.logicOf<ToastUIForm>(serial)->object().find("Bg/Text")->getComponent<platform::scene::Text>();
  EXPECT_EQ(text.text(), "Hello");
  // The value's own size replaces the common 30, and its style number 2 comes out as italic.
  EXPECT_EQ(text.fontSize(), 44);
  EXPECT_EQ(text.fontStyle(), platform::text::FontStyle::Italic);
}

TEST(TextEllipsis, CutsAtTheWordOrBeforeTheCutCharacter) {
  struct Case {
    float width;
    std::string expected;
  };
  // The escaped bytes are the UTF-8 form of a single ellipsis character. At 70 the cut keeps the
  // space after "Hello" and no part of "world", at 50 the ellipsis follows the word directly, and
  // at 200 the text fits and is left whole.
  for (const Case& c : {Case{70.0F, "Hello \xE2\x80\xA6"}, Case{50.0F, "Hello\xE2\x80\xA6"}, Case{200.0F, "Hello world"}}) {
    uitest::StandInText label;
    UIExtension::SetTextWithEllipsis(&label, "Hello world", c.width, 30.0F);
    EXPECT_EQ(label.text, c.expected) << c.width;
  }
  uitest::StandInText label;
  // The label starts with a text so that the check proves an empty string overwrites it.
  label.text = "before";
  UIExtension::SetTextWithEllipsis(&label, "", 10.0F, 10.0F);
  EXPECT_EQ(label.text, "");
}

}  // namespace
