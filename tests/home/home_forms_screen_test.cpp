// Home-side forms in the assembled reader: the input form's in-form field and its keyboard
// helpers, the see-all grid's room for the my-books title, the market link, and the old single
// bottom bar, and the home pop-up check on coming back from the background.
#include "HomeWorld.h"

#include "home/BookItems.h"
#include "home/HomeServices.h"
#include "home/InputFieldForm.h"
#include "home/MainForm.h"
#include "home/SeeAllBookListForm.h"
#include "shell/BuiltinDataComponent.h"
#include "startup/ProcedureMenu.h"
#include "story/BookDataComponent.h"
#include "ui/TextUtility.h"
#include "ui/UIExtension.h"

#include "platform/framework/ObjectPool.h"
#include "platform/patch/PatchRegistry.h"
#include "platform/scene/Text.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/InputField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>

namespace {

using home_test::HomeWorld;
using platform::scene::SceneObject;
using Quorvel::GameEntry;

template <class T>
T* FormOf(Quorvel::UIFormId id) {
  return dynamic_cast<T*>(Quorvel::UIExtension::GetUIForm(GameEntry::UI(), id));
}

TEST(HomeFormsScreen, TheInFormFieldKeepsTheRulesAndTheKeyboardHelpersMoveItsRoom) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  std::vector<std::string> updates, ends, confirmed;
  Quorvel::InputFieldFormParams params;
  params.InputMaxCount = 6;
  params.SupportEmoji = false;
  params.ShowText = "Zoë";
  params.PlaceholderText = "Your name";
  params.InputUpdate = [&](const std::string& text) { updates.push_back(text); };
  params.InputEnd = [&](const std::string& text) { ends.push_back(text); };
  params.InputConfirm = [&](const std::string& text) { confirmed.push_back(text); };
  ASSERT_TRUE(Quorvel::InputFieldForm::OpenForm(params).has_value());
  ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::InputFieldForm>(Quorvel::UIFormId::InputFieldForm) != nullptr; }, 600));
  auto* form = FormOf<Quorvel::InputFieldForm>(Quorvel::UIFormId::InputFieldForm);
  platform::widgets::InputField* field = form->Field();
  ASSERT_NE(field, nullptr);
  form->object().find("Panel")->setActive(true);
  EXPECT_TRUE(form->ShowLimitToastEnable());

  // After this frame the field has the opening's text and placeholder, the caret at its end.
  form->WaitForSetCaretPosition();
  EXPECT_NE(field->text(), "Zoë");
  world.Harness().RunFrames(2);
  EXPECT_EQ(field->text(), "Zoë");
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(field->caretPosition(), 3);
  EXPECT_EQ(field->placeholder.get(field->object())->getComponent<platform::scene::Text>()->text(), "Your name");
  EXPECT_TRUE(updates.empty()) << "setting the opening's text is not the player's change";

  // Typed text: emoji become '?', a text over the limit is cut, the toast shows only the first time.
  struct Case {
    std::string typed, kept;
    bool toastLeft;
  };
  const Case cases[] = {
      {"ab\xF0\x9F\x98\x80", "ab??", true},
      {"abcdefgh", "abcdef", false},
      {"abcdefghij", "abcdef", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    field->setText(c.typed);
    EXPECT_EQ(field->text(), c.kept);
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(updates.back(), c.kept);
    EXPECT_EQ(form->ShowLimitToastEnable(), c.toastLeft);
    EXPECT_EQ(form->object().find("Panel/Done/Disable")->activeSelf(), c.kept.empty()) << "the done cover while empty";
  }

  // After a pause the field's next changes are ignored until an end of editing, which is swallowed.
  world.Harness().Reader().App().pause();
  world.Harness().Reader().App().resume();
  world.Harness().RunFrames(2);
  EXPECT_TRUE(form->LockInputField());
  const std::size_t before = updates.size();
  field->setText("late");
  EXPECT_EQ(updates.size(), before);
  form->OnEndEdit("late");
  EXPECT_FALSE(form->LockInputField());
  EXPECT_TRUE(ends.empty());
  form->OnEndEdit("late");
  ASSERT_EQ(ends.size(), 1u);

  // The keyboard's room grows to the asked height in 0.2 s; a desktop has no on-screen keyboard.
  EXPECT_EQ(Quorvel::InputFieldForm::GetKeyboardHeight(true), 0);
  form->SetKeyboardPlaceHeight(300.0F);
  SceneObject* place = form->object().find("Panel/KeyboardPlace");
  world.Harness().RunFrames(6);
  EXPECT_GT(place->rect().sizeDelta.y, 0.0F);
  EXPECT_LT(place->rect().sizeDelta.y, 300.0F);
  world.Harness().RunFrames(12);
  EXPECT_FLOAT_EQ(place->rect().sizeDelta.y, 300.0F);

  // Done sends the text cut to the limit and closes the form.
  form->OnInputDoneClick("abcdefghij");
  ASSERT_EQ(confirmed.size(), 1u);
  EXPECT_EQ(confirmed.back(), "abcdef");
  ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::InputFieldForm>(Quorvel::UIFormId::InputFieldForm) == nullptr; }, 300));
}

TEST(HomeFormsScreen, OnlyTheMyBooksGridCarriesItsTitleAndLeavesRoomForIt) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  // A reader with books of their own has a my-books list on the home data.
  Quorvel::BookDataComponent* books = GameEntry::BookData();
  auto home = std::make_shared<Proto::SCBookStore>(*books->HomeData());
  Proto::DestModular* mine = home->add_modular();
  mine->set_title("My books");
  mine->set_rec_pos(Proto::MY_BOOK);
  mine->add_items()->set_book_id(1);
  books->OnHomeDataResponse(true, home, "");
  world.Harness().RunFrames(5);
  for (const auto& [position, titled] : {std::pair{Proto::MY_BOOK, true}, std::pair{Proto::NEWEST, false}}) {
    SCOPED_TRACE(position);
    Proto::SCBookMore page;
    page.mutable_common();
    Quorvel::SeeAllBookListForm::OpenForm(page, position);
    ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::SeeAllBookListForm>(Quorvel::UIFormId::SeeAllBookListForm) != nullptr; }, 600));
    auto* form = FormOf<Quorvel::SeeAllBookListForm>(Quorvel::UIFormId::SeeAllBookListForm);
    ASSERT_NE(form->TypeTitle(), nullptr);
    EXPECT_EQ(form->TypeTitle()->activeSelf(), titled);
    EXPECT_EQ(form->GridTopPadding(), titled ? 212 : 119);
    if (titled) {
      const auto* text = form->TypeTitle()->find("Text")->getComponent<platform::scene::Text>();
      EXPECT_EQ(text->text(), "My books");
      EXPECT_NE(world.Shot("see-all-my-books"), nullptr);
    }
    Quorvel::SeeAllBookListForm::CloseForm();
    ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::SeeAllBookListForm>(Quorvel::UIFormId::SeeAllBookListForm) == nullptr; }, 600));
  }
}

// The grid waits off the screen's right edge and slides in over 0.35 s; closing slides it back
// there, and only then is the list emptied.
TEST(HomeFormsScreen, TheSeeAllGridSlidesInAndSlidesBackOutWhenItCloses) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  Proto::SCBookMore page;
  page.mutable_common();
  for (const Proto::DestModular& module : GameEntry::BookData()->HomeData()->modular())
    for (const auto& item : module.items())
      if (page.books_size() < 6) page.add_books()->set_book_id(item.book_id());
  ASSERT_GE(page.books_size(), 3);
  Quorvel::SeeAllBookListForm::OpenForm(page, Proto::NEWEST);
  ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::SeeAllBookListForm>(Quorvel::UIFormId::SeeAllBookListForm) != nullptr; }, 600));
  Quorvel::SeeAllBookListManager* grid = FormOf<Quorvel::SeeAllBookListForm>(Quorvel::UIFormId::SeeAllBookListForm)->Manager();
  ASSERT_NE(grid, nullptr);
  EXPECT_FLOAT_EQ(grid->StartPosX(), 750.0F);
  const auto x = [&] { return grid->object().rect().localPosition().x; };
  ASSERT_TRUE(world.Settle([&] { return x() < 500.0F; }, 30));
  EXPECT_GT(x(), 0.0F) << "still on its way";
  auto shot = world.Shot("see-all-sliding-in");
  ASSERT_NE(shot, nullptr);
  // Mid-slide the grid's first column stands right of the screen's left edge; the strip it left
  // shows the plain page.
  const platform::scene::Rect screen = grid->object().rect().worldRect();
  const platform::scene::Rect strip{0.0F, screen.y + 200.0F, std::max(x() - 10.0F, 6.0F), 400.0F};
  EXPECT_LE(HomeWorld::ColoursIn(*shot, strip), 2u);
  world.Harness().RunFrames(25);
  EXPECT_FLOAT_EQ(x(), 0.0F);
  ASSERT_FALSE(grid->List()->ShowItems().empty());

  FormOf<Quorvel::SeeAllBookListForm>(Quorvel::UIFormId::SeeAllBookListForm)->OnReturn();
  ASSERT_TRUE(world.Settle([] { return FormOf<Quorvel::SeeAllBookListForm>(Quorvel::UIFormId::SeeAllBookListForm) == nullptr; }, 600));
  EXPECT_LT(x(), 750.0F);
  EXPECT_FALSE(grid->List()->ShowItems().empty()) << "emptied once it is out";
  ASSERT_TRUE(world.Settle([&] { return grid->List()->ShowItems().empty(); }, 60));
  EXPECT_FLOAT_EQ(x(), 750.0F);
}

// The first tab's toggle switching on comes back to the form for the page it opened already,
// which asks for the home pop-up check a second time (and re-shows the page once it is there).
TEST(HomeFormsScreen, TheFirstTabsToggleEchoAsksForThePopUpCheckAgain) {
  static int checks = 0;
  static const std::uint64_t id = platform::patch::methodId("void Quorvel::ProcedureMenu::CheckPopWindow()");
  checks = 0;
  platform::patch::PatchRegistry::install(id, [](const platform::patch::PatchArgs&) {
    ++checks;
    return std::any();
  });
  struct Remove {
    ~Remove() { platform::patch::PatchRegistry::remove(id); }
  } remove;
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  world.Harness().RunFrames(30);
  EXPECT_EQ(checks, 3) << "the launch's own, the first tab's, then its toggle's echo";
  EXPECT_EQ(world.Form().CurrentPage(), Quorvel::HomePageType::DiscoverItem);
}

TEST(HomeFormsScreen, TheMarketLinkOpensTheReadersDownloadPage) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  std::vector<std::string> opened;
  Quorvel::HomeServices services = Quorvel::HomeServices::Current();
  services.OpenUrl = [&](const std::string& url) { opened.push_back(url); };
  Quorvel::HomeServices::Install(services);
  world.Form().OpenGoogle();
  const Quorvel::BuildInfo* info = GameEntry::BuiltinData()->GetBuildInfo();
  ASSERT_NE(info, nullptr);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened.front(), info->StandaloneAppUrl);

  // Coming back from the background asks for a home pop-up check; going there does not.
  Quorvel::ProcedureMenu* menu = dynamic_cast<Quorvel::ProcedureMenu*>(world.Form().Procedure());
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(world.Settle([&] { return !menu->IsCheckPopWindowDue(); }, 600));
  world.Harness().Reader().App().pause();
  EXPECT_FALSE(menu->IsCheckPopWindowDue());
  world.Harness().Reader().App().resume();
  EXPECT_TRUE(menu->IsCheckPopWindowDue());
}

TEST(HomeFormsScreen, TheOldBottomBarSwitchesOneTabAtATimeAndColoursItsLabels) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  SceneObject& bar = world.Form().object().createChild("OldBottomBar");
  for (const char* name : {"Discover", "Share", "Category", "Message", "Profile", "Reward"}) {
    SceneObject& tab = bar.createChild(name);
    tab.addComponent<platform::widgets::Button>();
    tab.createChild("Text").addComponent<platform::scene::Text>();
  }
  auto& menu = bar.addComponent<Quorvel::BottomMenu>();
  std::vector<std::pair<Quorvel::HomePageType, int>> raised;
  menu.OnValueChanged = [&](Quorvel::HomePageType type, const platform::UserData& data) {
    const int* value = std::any_cast<int>(&data);
    raised.emplace_back(type, value != nullptr ? *value : -1);
  };
  using T = Quorvel::HomePageType;
  EXPECT_TRUE(menu.SetPageType(T::Share, platform::UserData(7)));
  EXPECT_TRUE(menu.SetPageType(T::Share, platform::UserData(8)));  // on already: raised again
  EXPECT_TRUE(menu.SetPageType(T::CategoryItem, platform::UserData(9)));
  EXPECT_FALSE(menu.SetPageType(T::SingleDiscover, {})) << "no tab of that type";
  const std::vector<std::pair<T, int>> expected = {{T::Share, 7}, {T::Share, 8}, {T::CategoryItem, -1}};
  EXPECT_EQ(raised, expected);
  EXPECT_TRUE(menu.IsOn(T::CategoryItem));
  EXPECT_FALSE(menu.IsOn(T::Share));
  const auto* category = bar.find("Category/Text")->getComponent<platform::scene::Text>();
  const auto* share = bar.find("Share/Text")->getComponent<platform::scene::Text>();
  EXPECT_EQ(category->color, Quorvel::BottomMenu::OnColor);
  EXPECT_EQ(share->color, Quorvel::BottomMenu::OffColor);
  bar.destroy();
}

TEST(HomeFormsScreen, ABookItemReleasedFromItsPoolTakesItsObjectAlong) {
  HomeWorld world;
  ASSERT_TRUE(world.StartToHome()) << world.Harness().LogText();
  SceneObject& holder = world.Form().object().createChild("PoolHolder");
  SceneObject& cell = holder.createChild("Cell");
  auto& item = cell.addComponent<Quorvel::DiscoverBookItem>();
  auto alive = std::make_shared<bool>(true);
  platform::ObjectPool<Quorvel::DiscoverBookItemObject> pool("DiscoverBookItem", {});
  auto* entry = pool.registerObject(std::make_unique<Quorvel::DiscoverBookItemObject>(&item, alive), "DiscoverBookItem", true);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Target, &item);
  ASSERT_TRUE(pool.unspawn(entry));
  ASSERT_TRUE(pool.releaseObject(entry));
  world.Harness().RunFrames(2);
  EXPECT_EQ(holder.find("Cell"), nullptr) << "the item's object is gone";
  holder.destroy();
}

}  // namespace
