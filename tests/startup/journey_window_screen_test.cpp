// A new reader's first hour in a real SDL2 window on a virtual X server, against the local
// server: the first launch with its character choice, chapter 1 with a name typed with accents
// (letter by letter, through the window's text input), a priced choice charged by the server and
// a free one, its end pages, chapter 2 speaking the typed name in its speaker tags and showing
// nothing of chapter 1's last lines, home with every tab (and the reward tab's events), the store with a pack bought through
// the billing sheet, a language switch to Spanish (the reader's own texts and the server's
// shelves and categories in Spanish) and back, and a sign-in. Every screen is reached as a
// person reaches it, by a tap on what they tap: the top bar's diamond pill for the store and its
// back button out, the side menu's language and settings rows, the pop-up's claim button, the Me
// page's sign-in button. At each step what the person sees is checked and the window, as the X
// server shows it, is saved as a PNG into $QUORVEL_JOURNEY_SHOTS (or "journey-shots" in the
// working folder); the folder is printed.
#include "LabelMisfit.h"
#include "ReaderHarness.h"
#include "VirtualDisplay.h"
#include "reading/LibraryWorld.h"

#include "account/LoginUIForm.h"
#include "account/SelectCharacterForm.h"
#include "account/SelectLanguageUIForm.h"
#include "account/SettingForm.h"
#include "account/StoreForm.h"
#include "player/PurchaseComponent.h"
#include "services/CommonRewardsForm.h"
#include "story/StoryBackupManager.h"
#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"
#include "ui/HomePageBase.h"

#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwarePainter.h"
#include "platform/text/RichText.h"
#include "platform/text/Utf.h"
#include "platform/widgets/InputField.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

namespace {

using library_test::LibraryWorld;
using library_test::Reading;
using Quorvel::GameEntry;
using Quorvel::UIFormId;
namespace fs = std::filesystem;

const std::string kTyped = "Zo\xC3\xAB \xC3\x85lund";  // "Zoë Ålund"

SDL_Window* ReaderWindow() {
  for (Uint32 id = 1; id < 16; ++id)
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  return nullptr;
}

// What the X server shows in the reader's window, read back over a connection of its own.
platform::render::Frame CaptureWindow() {
  SDL_Window* window = ReaderWindow();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return platform::render::Frame(0, 0);
  ::Display* x = XOpenDisplay(nullptr);
  if (x == nullptr) return platform::render::Frame(0, 0);
  XWindowAttributes attributes{};
  XGetWindowAttributes(x, info.info.x11.window, &attributes);
  XImage* image = XGetImage(x, info.info.x11.window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  platform::render::Frame frame(image != nullptr ? attributes.width : 0, image != nullptr ? attributes.height : 0);
  if (image != nullptr) {
    const auto channel = [](unsigned long pixel, unsigned long mask) {
      int shift = 0;
      while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++shift;
      }
      return static_cast<std::uint8_t>(((pixel >> shift) & mask) * 255 / (mask != 0 ? mask : 1));
    };
    std::vector<std::uint8_t>& rgba = frame.rgba();
    for (int yy = 0; yy < attributes.height; ++yy)
      for (int xx = 0; xx < attributes.width; ++xx) {
        const unsigned long pixel = XGetPixel(image, xx, yy);
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(yy) * static_cast<std::size_t>(attributes.width) +
                                 static_cast<std::size_t>(xx)) * 4];
        p[0] = channel(pixel, image->red_mask);
        p[1] = channel(pixel, image->green_mask);
        p[2] = channel(pixel, image->blue_mask);
        p[3] = 255;
      }
    XDestroyImage(image);
  }
  XCloseDisplay(x);
  return frame;
}

class Journey {
 public:
  explicit Journey(startup_test::ReaderHarness::Settings settings) : world(std::move(settings)) {
    const char* dir = std::getenv("QUORVEL_JOURNEY_SHOTS");
    m_Shots = dir != nullptr && *dir != '\0' ? fs::path(dir) : fs::current_path() / "journey-shots";
    fs::create_directories(m_Shots);
    std::cout << "journey screenshots: " << m_Shots.string() << std::endl;
  }

  // The window as shown, saved as "NN_<name>.png"; false when nothing could be read back.
  bool Shot(const std::string& name) {
    world.harness.RunFrames(2);
    const platform::render::Frame shown = CaptureWindow();
    if (shown.width() < 100) return false;
    SameAsAWholePaint(shown, name);
    char number[8];
    std::snprintf(number, sizeof number, "%02d_", ++m_Count);
    std::cout << "  " << number << name << " at "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Began).count() << " s" << std::endl;
    return shown.savePng((m_Shots / (number + name + ".png")).string());
  }

  // The window shows what painting the screen whole gives: every partial repaint and present
  // that led to it left nothing stale behind.
  static void SameAsAWholePaint(const platform::render::Frame& shown, const std::string& name) {
    platform::UIComponent* ui = GameEntry::UI();
    if (ui == nullptr || ui->getAllLoadedUIForms().empty()) return;
    platform::scene::SceneObject* root = &ui->getAllLoadedUIForms().front()->object();
    while (root->parent() != nullptr) root = root->parent();
    platform::render::Frame whole(shown.width(), shown.height());
    platform::render::SceneRenderer::render(*root, whole);
    int differing = 0, x0 = shown.width(), y0 = shown.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) {
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(shown.width()) + static_cast<std::size_t>(x)) * 4;
        bool same = true;
        for (std::size_t c = 0; c < 3; ++c) same = same && std::abs(shown.rgba()[at + c] - whole.rgba()[at + c]) <= 1;
        if (same) continue;
        ++differing;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    EXPECT_EQ(differing, 0) << name << ": the window differs from a whole paint of the screen in " << differing
                            << " pixels, within x " << x0 << ".." << x1 << ", y " << y0 << ".." << y1;
  }

  template <class T>
  static T* Open(UIFormId id) {
    if (GameEntry::UI() == nullptr) return nullptr;
    auto* form = dynamic_cast<T*>(Quorvel::UIExtension::GetUIForm(GameEntry::UI(), id));
    return form != nullptr && !form->IsClosed() ? form : nullptr;
  }
  template <class T>
  T* WaitFor(UIFormId id, std::uint64_t frames = 2000) {
    T* form = nullptr;
    if (!world.harness.RunUntil([&] { return (form = Open<T>(id)) != nullptr; }, frames, 60.0)) return nullptr;
    world.harness.RunFrames(20);  // its opening animation
    return Open<T>(id);
  }
  bool TapIn(Quorvel::GuiForm& form, const char* path) {
    platform::scene::SceneObject* target = form.object().find(path);
    return target != nullptr && world.TapObject(*target);
  }
  static std::string Label(platform::scene::SceneObject& root, const char* path) {
    const Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(root, path);
    return label != nullptr ? label->GetText() : std::string();
  }
  // Typed as a person types into the window: one text-input event per letter.
  static void TypeIntoWindow(const std::string& text) {
    for (const platform::text::CodePoint& letter : platform::text::decodeUtf8(text)) {
      SDL_Event e{};
      e.type = SDL_TEXTINPUT;
      e.text.windowID = SDL_GetWindowID(ReaderWindow());
      std::memcpy(e.text.text, text.data() + letter.byteOffset, letter.byteLength);
      SDL_PushEvent(&e);
    }
  }
  // No label of the form shows a key its language lacks.
  static void NoMarkedKeys(const Quorvel::GuiForm* form, const char* where) {
    ASSERT_NE(form, nullptr) << where;
    for (const auto* label : form->object().getComponentsInChildren<platform::scene::Text>(true)) {
      EXPECT_EQ(label->text().find("<NoKey>"), std::string::npos) << where << ": " << label->text();
    }
  }
  // Every label the form shows fits its box, whatever the code filled it with at run time.
  static void NothingCutOff(Quorvel::GuiForm* form, const std::string& where) {
    ASSERT_NE(form, nullptr) << where;
    for (platform::scene::Text* label : form->object().getComponentsInChildren<platform::scene::Text>()) {
      if (!label->object().activeInHierarchy() || label->text().empty()) continue;
      const std::string misfit = startup_test::Misfit(*label);
      EXPECT_TRUE(misfit.empty()) << where << ": " << label->object().path() << " \"" << label->text() << "\" " << misfit;
    }
  }
  // The first object shown under root whose name is name.
  static platform::scene::SceneObject* Shown(platform::scene::SceneObject& root, const std::string& name) {
    platform::scene::SceneObject* found = nullptr;
    root.visit([&](platform::scene::SceneObject& object) {
      if (found == nullptr && object.name() == name && object.activeInHierarchy()) found = &object;
    });
    return found;
  }
  // The home screen's side menu, opened by its button, and one of its rows tapped.
  bool TapMenuRow(const char* row, const std::string& shot) {
    Quorvel::MainForm* home = Quorvel::MainForm::Instance();
    if (home == nullptr || !Settle() || !TapIn(*home, "TopBar/TopSetting")) return false;
    auto* menu = WaitFor<Quorvel::GuiForm>(UIFormId::HomeSettingsUIForm);
    if (menu == nullptr) return false;
    NothingCutOff(menu, shot);
    EXPECT_TRUE(Shot(shot));
    return TapIn(*menu, (std::string("Content/List/Content/") + row).c_str());
  }
  // The side menu closed by a tap beside it.
  void CloseMenu() {
    if (auto* menu = Open<Quorvel::GuiForm>(UIFormId::HomeSettingsUIForm)) {
      // The shade beside the menu, at the far side from the panel.
      platform::scene::SceneObject* shade = menu->object().find("Mask");
      ASSERT_NE(shade, nullptr);
      const platform::scene::Rect box = shade->rect().worldRect();
      std::string landed;
      EXPECT_TRUE(world.harness.Tap({box.xMax() - 20.0F, box.center().y}, shade, &landed)) << landed;
      world.harness.RunUntil([] { return Open<Quorvel::GuiForm>(UIFormId::HomeSettingsUIForm) == nullptr; }, 300);
    }
  }
  // The texts of the labels shown now, on every open form.
  static std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    if (GameEntry::UI() == nullptr) return texts;
    for (platform::UIForm* form : GameEntry::UI()->getAllLoadedUIForms())
      for (const auto* label : form->object().getComponentsInChildren<platform::scene::Text>())
        if (label->object().activeInHierarchy() && !label->text().empty()) texts.push_back(label->text());
    return texts;
  }
  static bool Shows(const std::string& text) {
    for (const std::string& shown : ShownTexts())
      if (shown.find(text) != std::string::npos) return true;
    return false;
  }
  // Waits until no busy overlay has shown for a while, so that a tap reaches the page.
  bool Settle() {
    int quiet = 0;
    return world.harness.RunUntil([&] {
      platform::UIComponent* ui = GameEntry::UI();
      const bool busy = Quorvel::UIExtension::HasUIForm(ui, UIFormId::LoadingPauseForm) || ui->isLoadingUIForm("LoadingPauseForm");
      quiet = busy ? 0 : quiet + 1;
      return quiet > 20;
    }, 3000);
  }
  // Taps every tab of the home screen's bar, each reaching its page, with a picture of each.
  void EveryTab(const std::string& suffix) {
    Quorvel::MainForm* home = Quorvel::MainForm::Instance();
    ASSERT_NE(home, nullptr);
    const std::pair<const char*, Quorvel::HomePageType> tabs[] = {
        {"TabCategory", Quorvel::HomePageType::CategoryItem}, {"TabReward", Quorvel::HomePageType::Reward},
        {"TabMessage", Quorvel::HomePageType::MessageItem},   {"TabProfile", Quorvel::HomePageType::ProfileItem},
        {"TabDiscover", Quorvel::HomePageType::DiscoverItem},
    };
    for (const auto& [tab, page] : tabs) {
      SCOPED_TRACE(tab);
      ASSERT_TRUE(TapTab(tab, page));
      Settle();
      NoMarkedKeys(home, tab);
      NothingCutOff(home, std::string(tab) + suffix);
      EXPECT_TRUE(Shot(std::string("home_") + tab + suffix));
      if (page != Quorvel::HomePageType::Reward) continue;
      // The reward tab's events, by their header: a row per activity with its reward and button.
      platform::scene::SceneObject* headers = Shown(home->object(), "Headers");
      ASSERT_NE(headers, nullptr);
      ASSERT_TRUE(world.TapObject(*headers->find("Event")));
      world.harness.RunFrames(40);
      NothingCutOff(home, std::string("events") + suffix);
      EXPECT_TRUE(Shot(std::string("home_TabReward_events") + suffix));
    }
  }
  // One tab of the home screen's bar tapped, and its page shown.
  bool TapTab(const char* tab, Quorvel::HomePageType page) {
    Quorvel::MainForm* home = Quorvel::MainForm::Instance();
    if (home == nullptr || !Settle() || !TapIn(*home, (std::string("TabBar/") + tab).c_str())) return false;
    if (!world.harness.RunUntil([&] { return home->CurrentPage() == page; }, 600, 60.0)) return false;
    world.harness.RunFrames(40);
    return true;
  }
  // The store, from the diamond pill of the home screen's top bar.
  Quorvel::StoreForm* TapIntoStore() {
    Quorvel::MainForm* home = Quorvel::MainForm::Instance();
    if (home == nullptr || !Settle() || !TapIn(*home, "TopBar/Coins/Diamond")) return nullptr;
    Quorvel::StoreForm* store = WaitFor<Quorvel::StoreForm>(UIFormId::StoreForm);
    if (store != nullptr) world.harness.RunFrames(20);
    return store;
  }
  // Back from the store by its back button.
  bool TapOutOfStore(Quorvel::StoreForm& store) {
    if (!TapIn(store, "TopBar/Back")) return false;
    const bool closed = world.harness.RunUntil([] { return Open<Quorvel::StoreForm>(UIFormId::StoreForm) == nullptr; }, 300);
    world.harness.RunFrames(30);
    return closed;
  }
  static std::string HomeTitle() {
    Quorvel::MainForm* home = Quorvel::MainForm::Instance();
    return home != nullptr ? Label(home->object(), "TopBar/Title") : std::string();
  }
  std::string ToastText() {
    auto* toast = Open<Quorvel::ToastUIForm>(UIFormId::ToastUIForm);
    return toast != nullptr ? Label(toast->object(), "Bg/Text") : std::string();
  }
  // Changes the language on the language page and waits for the restarted reader's home.
  bool SwitchLanguage(const char* toggle, const std::string& suffix) {
    const int sessions = world.harness.Reader().SessionCount();
    if (!TapMenuRow("Language", "side_menu" + suffix)) return false;
    auto* form = WaitFor<Quorvel::SelectLanguageUIForm>(UIFormId::SelectLanguageUIForm);
    if (form == nullptr || !TapIn(*form, (std::string("Panel/List/Content/") + toggle).c_str())) return false;
    world.harness.RunFrames(10);
    NothingCutOff(form, "language_picker" + suffix);
    EXPECT_TRUE(Shot("language_picker" + suffix));
    if (!TapIn(*form, "Panel/Confirm")) return false;
    return world.harness.RunUntil([&] { return world.harness.Reader().SessionCount() > sessions; }, 300) && world.WaitForHome();
  }
  // The settings page's title, opened and closed again.
  std::string SettingsTitle(const std::string& shot) {
    if (!TapMenuRow("Settings", "side_menu_to_" + shot)) return "<no settings row>";
    auto* settings = WaitFor<Quorvel::SettingForm>(UIFormId::SettingForm);
    if (settings == nullptr) return "<no settings page>";
    const std::string title = Label(settings->object(), "Top/Title");
    NoMarkedKeys(settings, "settings");
    NothingCutOff(settings, shot);
    EXPECT_TRUE(Shot(shot));
    EXPECT_TRUE(TapIn(*settings, "Top/Back")) << "the settings page's back button";
    world.harness.RunUntil([] { return Open<Quorvel::SettingForm>(UIFormId::SettingForm) == nullptr; }, 300);
    world.harness.RunFrames(20);
    CloseMenu();
    return title;
  }

  LibraryWorld world;

 private:
  fs::path m_Shots;
  int m_Count = 0;
  std::chrono::steady_clock::time_point m_Began = std::chrono::steady_clock::now();
};

TEST(JourneyWindow, ANewReadersFirstHourInARealWindow) {
  support::VirtualDisplay x;
  ASSERT_TRUE(x.Start()) << x.Error();
  startup_test::ReaderHarness::Settings settings;
  settings.Headless = false;
  settings.FrameSeconds = 0.1;  // every window frame is painted and shown: few, long ones
  settings.FirstRunChoice = true;
  Journey journey(settings);
  LibraryWorld& world = journey.world;
  startup_test::ReaderHarness& harness = world.harness;

  // First launch: the character choice, before anything else.
  ASSERT_TRUE(harness.Start()) << harness.LogText();
  ASSERT_FALSE(harness.Reader().Display()->headless());
  auto* choice = journey.WaitFor<Quorvel::SelectCharacterForm>(UIFormId::SelectCharacterForm, 20000);
  ASSERT_NE(choice, nullptr) << harness.LogText();
  ASSERT_FALSE(choice->Items().empty());
  Journey::NoMarkedKeys(choice, "first-run choice");
  EXPECT_TRUE(journey.Shot("first_run_choice"));
  // The Lighthouse Letters (book 1): its lead is named in chapter 1.
  std::shared_ptr<Quorvel::SelectCharacterItem> picked;
  std::string offered;
  for (const auto& item : choice->Items()) {
    offered += std::to_string(item->BookId()) + " ";
    if (item->BookId() == 1) picked = item;
  }
  ASSERT_NE(picked, nullptr) << "offered: " << offered;
  const int bookId = picked->BookId();
  ASSERT_TRUE(world.TapObject(picked->object()));
  ASSERT_TRUE(harness.RunUntil([&] { return world.Controller() != nullptr && world.Controller()->IsStartGame() && world.StepShown(); },
                               20000, 90.0))
      << harness.LogText();
  ASSERT_EQ(GameEntry::BookData()->CurrentStoryId(), bookId);
  const int firstChapter = GameEntry::BookData()->CurrentChapterId();
  const int lead = reading_test::Manifest()["books"][std::to_string(bookId)]["lead"].get<int>();
  EXPECT_TRUE(journey.Shot("chapter1_start"));

  // Chapter 1, tapped as a person reads, up to the name entry.
  int taps = 0;
  ASSERT_TRUE(harness.RunUntil([&] {
    if (world.FormAs<Quorvel::CreateNameForm>() != nullptr && world.StepShown()) return true;
    if (++taps % 2 == 0 && world.ReadyForTap()) {
      if (Quorvel::ChooseListManager* choices = world.OpenChoices()) choices->OnChoose(0);
      else if (world.AwaitsAnswer()) world.Answer();
      else if (world.Controller()->MenuForm() != nullptr) dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm())->OnMidClick();
    }
    return false;
  }, 6000, 60.0)) << "no name entry in chapter " << firstChapter << " (at step " << world.CurrentChatId() << ")";
  harness.RunFrames(20);
  auto* nameForm = world.FormAs<Quorvel::CreateNameForm>();
  platform::widgets::InputField* input = nameForm->Input();
  ASSERT_NE(input, nullptr);
  input->activate(*harness.Reader().Input());
  Journey::TypeIntoWindow(kTyped);
  harness.RunFrames(5);
  EXPECT_EQ(input->text(), kTyped) << "the window's text input took every letter";
  if (input->text() != kTyped) input->setText(kTyped);
  EXPECT_TRUE(journey.Shot("chapter1_name_typed"));
  ASSERT_TRUE(journey.TapIn(*nameForm, "Panel/Confirm")) << "the name entry's confirm button";
  ASSERT_TRUE(harness.RunUntil([&] { return world.FormAs<Quorvel::CreateNameForm>() == nullptr && world.StepShown(); }, 2000));
  EXPECT_EQ(GameEntry::BookData()->CreateRoleById(lead)->Name(), kTyped);
  harness.RunFrames(30);
  EXPECT_TRUE(journey.Shot("chapter1_name_spoken"));

  // Which coat: the reading glasses cost 5 diamonds, which the server charges for the choice.
  ASSERT_TRUE(world.ReadToChoice()) << "at " << world.CurrentChatId();
  ASSERT_EQ(world.CurrentChatId(), 10010);
  harness.RunFrames(20);
  EXPECT_EQ(world.Form()->ChooseList().ShownPrice(2).priceText, "5");
  EXPECT_TRUE(journey.Shot("chapter1_priced_choice"));
  const std::int64_t diamondsAtChoice = world.ServerPlayer().diamonds;
  world.Choose(2);
  ASSERT_TRUE(harness.RunUntil([&] { return world.CurrentChatId() != 10010 && world.StepShown(); }, 2000))
      << harness.LogText();
  EXPECT_EQ(world.ServerPlayer().diamonds, diamondsAtChoice - 5);
  // Whether to trust Jonas: a free choice, which charges nothing.
  ASSERT_TRUE(harness.RunUntil([&] {
    if (world.CurrentChatId() == 10017 && world.AtChoice()) return true;
    if (++taps % 2 == 0 && world.ReadyForTap()) {
      if (Quorvel::ChooseListManager* choices = world.OpenChoices()) choices->OnChoose(0);
      else if (world.AwaitsAnswer()) world.Answer();
      else if (world.Controller()->MenuForm() != nullptr) dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm())->OnMidClick();
    }
    return false;
  }, 6000, 60.0)) << "no choice about Jonas (at step " << world.CurrentChatId() << ")";
  harness.RunFrames(20);
  EXPECT_TRUE(journey.Shot("chapter1_free_choice"));
  const std::int64_t diamondsAtFree = world.ServerPlayer().diamonds;
  world.Choose(0);
  ASSERT_TRUE(harness.RunUntil([&] { return world.CurrentChatId() != 10017 && world.StepShown(); }, 2000));
  EXPECT_EQ(world.ServerPlayer().diamonds, diamondsAtFree);

  // The rest of chapter 1 read automatically, to its reward page and the next-chapter page.
  ASSERT_TRUE(world.Continue(bookId, Reading::Automatic, UIFormId::ChapterEndForm, 40000));
  harness.RunFrames(20);
  EXPECT_TRUE(journey.Shot("chapter1_end_reward"));
  ASSERT_TRUE(world.Continue(bookId, Reading::Automatic, UIFormId::NextChapterForm, 4000));
  harness.RunFrames(20);
  EXPECT_TRUE(journey.Shot("chapter1_next_chapter"));

  // Chapter 2, entered from the next-chapter page: the lead's speaker tag shows the typed name.
  std::set<std::string> leadTags;
  bool tagShot = false;
  bool firstShot = false;
  // The last lines of chapter 1, which chapter 2 never shows.
  const std::vector<std::string> chapterOneEnd = {"She slept with the letters under her pillow.", "Get some sleep.",
                                                  "Morning at last.", "The storm eased at dawn."};
  std::set<std::string> repeated;
  world.everyFrame = [&] {
    if (GameEntry::BookData()->CurrentChapterId() != firstChapter) {
      for (const std::string& text : Journey::ShownTexts())
        for (const std::string& line : chapterOneEnd)
          if (text.find(line) != std::string::npos) repeated.insert(line);
      if (!firstShot && world.StepShown()) firstShot = journey.Shot("chapter2_first_step");
    }
    Quorvel::StoryStepForm* step = world.Form();
    Quorvel::Chat* chat = world.Controller();
    if (step == nullptr || chat == nullptr || step->LastShow() == nullptr || !world.StepShown() ||
        GameEntry::BookData()->CurrentChapterId() == firstChapter)
      return;
    const Quorvel::ChatDataPtr& data = chat->CurChatData();
    if (data == nullptr || data->RoleData == nullptr || data->RoleData->Id() != lead) return;
    const platform::scene::SceneObject* plate = step->LastShow()->find("Name");
    const std::string tag = Journey::Label(*step->LastShow(), "Name/Label");
    if (plate == nullptr || !plate->activeInHierarchy() || tag.empty()) return;
    leadTags.insert(tag);
    if (!tagShot && world.ReadyForTap()) tagShot = journey.Shot("chapter2_lead_speaks");
  };
  ASSERT_TRUE(world.Continue(bookId, Reading::Automatic, UIFormId::ChapterEndForm, 40000));
  world.everyFrame = nullptr;
  EXPECT_NE(GameEntry::BookData()->CurrentChapterId(), firstChapter);
  EXPECT_EQ(GameEntry::BookData()->CreateRoleById(lead)->Name(), kTyped) << "the typed name is the lead's in chapter 2";
  EXPECT_EQ(leadTags, std::set<std::string>{platform::text::escapeMarkup(kTyped)}) << "the lead's speaker tags in chapter 2";
  EXPECT_TRUE(tagShot) << "the lead speaks in chapter 2";
  EXPECT_TRUE(repeated.empty()) << "chapter 2 shows chapter 1's \"" << *repeated.begin() << "\"";
  Quorvel::AutoReadGodModel::Instance().SetIsAutoReadGodModel(false);
  Quorvel::AutoReadGodModel::Instance().SetAutoReadWithoutTrigger(false);

  // Home, by way of the book's page the reading came from.
  ASSERT_TRUE(world.WaitForHome()) << harness.LogText();
  harness.RunFrames(40);
  if (Quorvel::ChapterDescForm* page = world.Details(); page != nullptr && !page->IsClosed()) {
    EXPECT_TRUE(journey.Shot("book_page"));
    EXPECT_TRUE(journey.TapIn(*page, "GCanvas/CloseButton")) << "the book page's close button";
    harness.RunFrames(40);
  }
  ASSERT_TRUE(harness.RunUntil([] { return Quorvel::MainForm::Instance() != nullptr && Quorvel::MainForm::Instance()->object().activeInHierarchy(); }, 600));
  EXPECT_EQ(Journey::HomeTitle(), "Discover");
  EXPECT_TRUE(journey.Shot("home"));
  journey.EveryTab("");

  // The store: a tap on a pack shows the billing sheet with its price; Buy charges it.
  harness.SetConfirmPurchases(false);
  Quorvel::StoreForm* store = journey.TapIntoStore();
  ASSERT_NE(store, nullptr) << "the store from the diamond pill";
  Journey::NoMarkedKeys(store, "store");
  Journey::NothingCutOff(store, "store");
  EXPECT_TRUE(journey.Shot("store"));
  const Proto::ProductInfo pack = *store->DiamondItems().at(0)->ProductData();
  const int diamondsBefore = GameEntry::Player()->BagInfoData().Diamond();
  ASSERT_TRUE(world.TapObject(store->DiamondItems().at(0)->object()));
  Quorvel::CommonDialogForm* sheet = nullptr;
  ASSERT_TRUE(harness.RunUntil([&] {
    sheet = Journey::Open<Quorvel::CommonDialogForm>(UIFormId::CommonDialogForm);
    return sheet != nullptr && GameEntry::Purchase()->Billing()->sheetOpen();
  }, 600));
  harness.RunFrames(20);
  EXPECT_NE(Journey::Label(sheet->object(), "Panel/Message").find(pack.price_num_desc()), std::string::npos);
  EXPECT_TRUE(journey.Shot("store_purchase_sheet"));
  ASSERT_TRUE(journey.TapIn(*sheet, "Panel/ConfirmButton"));
  auto* rewards = journey.WaitFor<Quorvel::CommonRewardsForm>(UIFormId::CommonRewardsForm, 3000);
  ASSERT_NE(rewards, nullptr) << harness.LogText();
  EXPECT_GT(GameEntry::Player()->BagInfoData().Diamond(), diamondsBefore);
  EXPECT_TRUE(journey.Shot("store_bought"));
  Journey::NothingCutOff(rewards, "store_bought");
  ASSERT_TRUE(journey.TapIn(*rewards, "Panel/ClaimButton"));
  ASSERT_TRUE(harness.RunUntil([] { return Journey::Open<Quorvel::CommonRewardsForm>(UIFormId::CommonRewardsForm) == nullptr; }, 600));
  harness.RunFrames(20);
  EXPECT_TRUE(journey.Shot("store_claimed"));
  ASSERT_TRUE(journey.TapOutOfStore(*store)) << "the store's back button";
  EXPECT_TRUE(journey.Shot("home_after_store"));

  // Español and back: the restarted reader speaks it on every page it shows.
  ASSERT_TRUE(journey.SwitchLanguage("Spanish", "")) << harness.LogText();
  EXPECT_EQ(GameEntry::Localization()->language(), platform::Language::Spanish);
  harness.RunFrames(40);
  EXPECT_TRUE(journey.Shot("home_spanish"));
  EXPECT_EQ(Journey::HomeTitle(), "Descubrir");
  Journey::NoMarkedKeys(Journey::Open<Quorvel::GuiForm>(UIFormId::MainForm), "home");
  // What the server sends comes in Spanish too: the shelves' headings and the categories.
  EXPECT_TRUE(harness.RunUntil([] { return Journey::Shows("Recomendado para ti"); }, 600)) << "the shelf headings";
  EXPECT_FALSE(Journey::Shows("Recommended for you"));
  journey.EveryTab("_spanish");
  if (Quorvel::StoreForm* spanishStore = journey.TapIntoStore()) {
    Journey::NothingCutOff(spanishStore, "store_spanish");
    EXPECT_TRUE(journey.Shot("store_spanish"));
    EXPECT_TRUE(journey.TapOutOfStore(*spanishStore)) << "the store's back button, in Spanish";
  } else {
    ADD_FAILURE() << "the store from the diamond pill, in Spanish";
  }
  ASSERT_TRUE(journey.TapTab("TabCategory", Quorvel::HomePageType::CategoryItem));
  EXPECT_TRUE(harness.RunUntil([] { return Journey::Shows("Misterio"); }, 600)) << "the category tabs";
  EXPECT_FALSE(Journey::Shows("Mystery"));
  ASSERT_TRUE(journey.TapTab("TabDiscover", Quorvel::HomePageType::DiscoverItem));
  EXPECT_EQ(journey.SettingsTitle("settings_spanish"), "Ajustes");
  ASSERT_TRUE(journey.SwitchLanguage("English", "_spanish")) << harness.LogText();
  EXPECT_EQ(GameEntry::Localization()->language(), platform::Language::English);
  EXPECT_EQ(journey.SettingsTitle("settings_english"), "Settings");

  // Sign-in with the outside provider: the reader restarts into the account and says so.
  // From the Me page's sign-in button.
  ASSERT_TRUE(journey.TapTab("TabProfile", Quorvel::HomePageType::ProfileItem));
  EXPECT_TRUE(journey.Shot("me_page_guest"));
  platform::scene::SceneObject* signIn = Journey::Shown(Quorvel::MainForm::Instance()->object(), "SignIn");
  ASSERT_NE(signIn, nullptr) << "the Me page's sign-in button";
  ASSERT_TRUE(world.TapObject(*signIn));
  auto* login = journey.WaitFor<Quorvel::LoginUIForm>(UIFormId::LoginUIForm);
  ASSERT_NE(login, nullptr);
  Journey::NoMarkedKeys(login, "sign-in");
  Journey::NothingCutOff(login, "sign_in");
  EXPECT_TRUE(journey.Shot("sign_in"));
  const int sessions = harness.Reader().SessionCount();
  ASSERT_TRUE(journey.TapIn(*login, "Panel/Google"));
  ASSERT_TRUE(harness.RunUntil([&] { return harness.Reader().SessionCount() > sessions; }, 600));
  std::string toast;
  ASSERT_TRUE(harness.RunUntil([&] { return !(toast = journey.ToastText()).empty(); }, 3000)) << harness.LogText();
  EXPECT_EQ(toast, "Signed in");
  EXPECT_TRUE(journey.Shot("signed_in"));
  ASSERT_TRUE(world.WaitForHome());
  EXPECT_TRUE(GameEntry::Player()->IsLogin());
  EXPECT_EQ(Journey::HomeTitle(), "Discover") << "signed in, still in English";
  // Three restarts later the typed name is still the lead's, as the book's record keeps it.
  Quorvel::StoryBackupManager* record = Quorvel::StoryBackupManager::Get(bookId);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->FindRoleName(lead).value_or("<none>"), kTyped);
}

}  // namespace
