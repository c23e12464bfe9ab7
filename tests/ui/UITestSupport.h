// The UI tests' world: a stand-in button (registered under the name the form layouts use) and
// a stand-in label for tests of the label port alone, test form and item logics, and a running application on a manual
// clock with the event, resource, data-table, UI, item and native-bridge components wired up
// and the package made of the shipped form layouts plus the test layouts.
#pragma once

#include "EntryComponents.h"
#include "platform/core/Application.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/framework/Component.h"
#include "platform/framework/DataTable.h"
#include "platform/framework/Event.h"
#include "platform/framework/Item.h"
#include "platform/framework/Resource.h"
#include "platform/framework/UI.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Image.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Text.h"
#include "platform/text/Font.h"
#include "shell/GameEntry.h"
#include "shell/NativeBridgeComponent.h"
#include "shell/ProcedureBase.h"
#include "ui/DialogForms.h"
#include "ui/FormWidgets.h"
#include "ui/GuiForm.h"
#include "ui/ItemLogicEx.h"
#include "ui/LoadingPauseForm.h"
#include "ui/UIDataRows.h"
#include "ui/UIExtension.h"
#include "ui/UIFormTypes.h"
#include "ui/UILocalization.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

namespace uitest {

namespace fs = std::filesystem;
using platform::scene::Color;
using platform::scene::SceneObject;

// The macro has to be defined by the build as the root of the source tree; shipped tables and test
// fixtures are found below it.
inline fs::path sourceDir() {
  return fs::path(QUORVEL_TEST_SOURCE_DIR);
}

// Reads in binary mode, so line endings arrive unchanged. A file that cannot be opened gives an
// empty string and no error.
inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What the stand-ins and test logics did, in order.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

// A label: preferred width 10 units per character of the longest line, 30 units per line.
class StandInText : public platform::scene::CopyableComponent<StandInText>, public Quorvel::ILabelWidget {
 public:
  StandInText() = default;
  // A copy takes over text, colour, alignment and size. Font, style and spacing begin again at
  // their defaults.
  StandInText(const StandInText& o)
      : CopyableComponent(o), text(o.text), color(o.color), alignment(o.alignment), fontSize(o.fontSize) {}
  const std::string& GetText() const override { return text; }
  void SetText(std::string t) override { text = std::move(t); }
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  void SetAlignment(Quorvel::TextAnchor a) override { alignment = a; }
  Quorvel::TextAnchor GetAlignment() const override { return alignment; }
  void SetFont(const Quorvel::UIFont& f) override { font = f; }
  void SetFontSize(int s) override { fontSize = s; }
  void SetFontStyle(int s) override { fontStyle = s; }
  void SetSpacing(float s) override {
    // Once set, the flag stays set, even when the spacing is later put back to 0. That lets a test
    // tell a label that was never given spacing from one that was reset.
    spacing = s;
    hasSpacing = true;
  }
  bool HasSpacingEffect() const override { return hasSpacing; }
  // Counts bytes and starts again at each line break: "ab\nabcd" has a longest line of 4 and is 40
  // wide. A character of several UTF-8 bytes counts once for each byte.
  float PreferredWidth() const override {
    std::size_t longest = 0;
    std::size_t current = 0;
    for (char c : text) {
      current = c == '\n' ? 0 : current + 1;
      longest = std::max(longest, current);
    }
    return 10.0F * static_cast<float>(longest);
  }
  // Line breaks are counted, not lines with content, so an empty text is 30 high and "a\n" is 60.
  float PreferredHeight() const override {
    return 30.0F * static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
  }
  // Depends on the width alone and drops the fraction: 45 units hold 4 characters. The result can
  // be larger than the length of the text.
  int VisibleCharacterCount(std::string_view, float width, float) const override {
    return static_cast<int>(width / 10.0F);
  }

  std::string text;
  Color color = Color::black();
  Quorvel::TextAnchor alignment = Quorvel::TextAnchor::UpperLeft;
  int fontSize = 20;
  int fontStyle = 0;
  float spacing = 0.0F;
  bool hasSpacing = false;
  Quorvel::UIFont font;
};


// A form whose design values come from the layout, with what the tests look at.
class TestForm : public platform::scene::CloneableAs<TestForm, Quorvel::GuiForm> {
 public:
  // The answer is whatever the test put in consumeReturn, so one form class can play both the form
  // that takes the return key and the one that lets it pass.
  bool OnReturn() override { return consumeReturn; }
  void OnClose(bool isShutdown, const platform::UserData& u) override {
    ++closes;
    // Noted before the base class closes the form, so anything the base close adds to the journal,
    // such as a hidden item, comes after this entry.
    journal().push_back(object().name() + ":close");
    GuiForm::OnClose(isShutdown, u);
  }
  bool consumeReturn = false;
  int closes = 0;
};

// An item that notes its hide, and whether the form's handler was still subscribed then.
class TestItem : public platform::scene::CloneableAs<TestItem, Quorvel::ItemLogicEx> {
 public:
  void OnHide(bool isShutdown, const platform::UserData& u) override {
    // The probe is asked before the base class hides the item, so it reports the state at the
    // moment the hide arrives. With no probe set the entry reads "unsubscribed".
    journal().push_back("item:hide " + std::string(probe && probe() ? "subscribed" : "unsubscribed"));
    ItemLogicEx::OnHide(isShutdown, u);
  }
  // Static because the factory makes the items and a test has no instance to configure beforehand.
  // It may capture locals of a test, so the World clears it on destruction.
  static inline std::function<bool()> probe;
};

// Adds nothing of its own; it gives the sprite loading base a concrete type that can be cloned and
// named in a layout.
class SpriteUser : public platform::scene::CloneableAs<SpriteUser, Quorvel::SpriteLoaderBehaviour> {};

// Ties the component names used in the test layouts to the classes above. It has to run before a
// layout with these names is built, and it runs again for each World.
inline void registerStandIns() {
  using platform::scene::ComponentFactory;
  // The design values come from the layout, and the result of applying them is passed on as the
  // result of the maker. The two makers below take no values and report success.
  ComponentFactory::registerType("TestForm", [](SceneObject& o, const nlohmann::json& p) {
    return o.addComponent<TestForm>().ApplyDesignValues(p);
  });
  ComponentFactory::registerType("TestItem", [](SceneObject& o, const nlohmann::json&) {
    o.addComponent<TestItem>();
    return true;
  });
  ComponentFactory::registerType("SpriteUser", [](SceneObject& o, const nlohmann::json&) {
    o.addComponent<SpriteUser>();
    return true;
  });
  Quorvel::UIFormTypes::RegisterAll();
}

// The flag can be changed while the procedure is current, so a test can switch between native and
// in-game dialogs without another procedure.
struct NativeProcedure : Quorvel::ProcedureBase {
  bool native = true;
  bool UseNativeDialog() const override { return native; }
};

// Test rows: ids of real screens mapped onto the test layouts.
inline constexpr int kPlainForm = 100;
// Shares the PlainForm layout with id 100, but its row has True where that one has False in the
// first flag column.
inline constexpr int kSecondPlainForm = 101;
inline constexpr int kForceForm = 102;
inline constexpr int kIgnoredForm = 103;
inline constexpr int kPadForm = 104;
// Has to match the id of the row the World puts into the UIItem table.
inline constexpr int kTestItem = 1001;

// The shipped table with the test rows in place of the shipped rows of the same ids.
inline std::string withTestRows(const std::string& shipped, const std::string& testRows) {
  // Returns the text between the first and the second tab: "\t100\t\tPlainForm" gives "100". Blank
  // lines, lines starting with # and lines without a tab give an empty id. With a single tab the
  // id runs to the end of the line.
  auto idOf = [](const std::string& line) -> std::string {
    if (line.empty() || line[0] == '#') return {};
    const std::size_t first = line.find('\t');
    const std::size_t second = first == std::string::npos ? std::string::npos : line.find('\t', first + 1);
    return first == std::string::npos ? std::string() : line.substr(first + 1, second - first - 1);
  };
  std::set<std::string> testIds;
  std::istringstream tests(testRows);
  for (std::string line; std::getline(tests, line);) testIds.insert(idOf(line));
  std::string out;
  std::istringstream rows(shipped);
  for (std::string line; std::getline(rows, line);) {
    const std::string id = idOf(line);
    // An empty id is let through on purpose: comments and blank lines have none and must survive,
    // even if the test rows contain such a line as well.
    if (!id.empty() && testIds.count(id) != 0) continue;
    // getline removed the line break, so it is put back. This also ends a last line that had none,
    // which keeps the first test row from being glued to it.
    out += line + "\n";
  }
  return out + testRows;
}

// Use one World at a time. It works on the process-wide component registry, and building a second
// one would shut down the components of the first. Its destructor also resets the statics that
// forms, loaders and dialogs keep, so the next test does not inherit them.
class World {
 public:
  explicit World(platform::scene::Vec2 screen = {750.0F, 1624.0F}) : scene(screen) {
    platform::log::setConsoleEnabled(false);
    journal().clear();
    // Labels measure with fixed metrics: each character advances half the font size.
    platform::text::Fonts::setDefaultFont(std::make_shared<platform::text::FixedMetricFont>());
    makePackage();
    registerStandIns();
    auto& registry = platform::ComponentRegistry::global();
    // Clears what an earlier user of the global registry may have left before the new components
    // are created.
    registry.shutdownAll();
    events = registry.create<platform::EventComponent>();
    resources = registry.create<platform::ResourceComponent>();
    tables = registry.create<platform::DataTableComponent>();
    ui = registry.create<platform::UIComponent>();
    items = registry.create<platform::ItemComponent>();
    bridge = registry.create<Quorvel::NativeBridgeComponent>();
    // Package path, roots and the group helper maker are set between creation and initAll, so the
    // components already have them when they are initialised. The helper maker also has to precede
    // addUIGroup below.
    resources->setPackagePath(package);
    ui->setRoot(scene.root());
    ui->setGroupHelperMaker([](SceneObject& group) -> platform::UIGroupHelper& {
      return group.addComponent<Quorvel::GuiGroupHelper>();
    });
    items->setRoot(scene.root());
    registry.initAll();
    for (auto [name, depth] : std::vector<std::pair<std::string, int>>{{"Base", 1}, {"Dialog", 2}, {"Tips", 3}, {"Loading", 4}})
      ui->addUIGroup(name, depth);
    // Name and numbers repeat those of the item row further down; change them together.
    items->addItemGroup("TestItems", 60, 8, 60, 0);
    const std::string testRows =
        "\t100\t\tPlainForm\tBase\tFalse\tFalse\n\t101\t\tPlainForm\tBase\tTrue\tFalse\n"
        "\t102\t\tForceForm\tBase\tFalse\tFalse\n\t103\t\tIgnoredForm\tDialog\tFalse\tFalse\n"
        "\t104\t\tPadForm\tBase\tFalse\tFalse\n";
    const std::string formRows = withTestRows(readFile(sourceDir() / "assets" / "datatables" / "UIForm.txt"), testRows);
    if (tables->createDataTable<Quorvel::DRUIForm>("UIForm", "", formRows) == nullptr)
      throw std::runtime_error("the form table of the test world does not read");
    tables->createDataTable<Quorvel::DRUIItem>(
        "UIItem", "", "\t1001\t\tTestItems\tAssets/GameMain/UI/UIItems/TestItem.layout\t60\t8\t60\t0\n");
    test_support::AddActivityComponents();  // the activities and tasks of the table, as the reader has them
    // Comes after the components and tables exist, and before the application can run a frame.
    entry.Start();
    app = std::make_unique<platform::Application>(clock, package / "data");
    app->start([this](platform::Application& a) {
      // The order within a frame matters: components update first, then the events are dispatched,
      // then the scene moves. What a handler changes is therefore seen by the scene in the same
      // frame. The callbacks hold this, so they must not run once the World is being taken apart.
      a.loop().addUpdater(platform::frame_order::kDefault, [this](const platform::FrameTime& t) {
        platform::ComponentRegistry::global().updateAll(t.deltaTime, t.unscaledDeltaTime);
        events->dispatch();
        scene.update({static_cast<float>(t.deltaTime), static_cast<float>(t.unscaledDeltaTime)});
      });
    });
  }

  ~World() {
    // The application goes first, because its loop calls into the registry, the events and the
    // scene. The components follow while the scene they are attached to still exists.
    app.reset();
    platform::ComponentRegistry::global().shutdownAll();
    entry.OnDestroy();
    Quorvel::GameEntry::SetCurrentProcedure(nullptr);
    Quorvel::LoadingPauseForm::ResetForTests();
    Quorvel::CommonDialogForm::ResetForTests();
    Quorvel::UILocalization::RemoveAll();
    Quorvel::GuiForm::ClearFontsForTests();
    Quorvel::SpriteLoader::SetBackend({});
    Quorvel::TextureLoader::SetBackend({});
    TestItem::probe = nullptr;
    std::error_code ec;
    // The overload with an error code keeps a failed removal from throwing out of the destructor;
    // a leftover folder in the temp directory is accepted.
    fs::remove_all(package, ec);
    platform::log::setConsoleEnabled(true);
  }

  // One frame of `seconds`.
  void step(double seconds = 0.1) {
    // The clock has to move before the step, or the frame would measure no time.
    clock.advanceSeconds(seconds);
    app->step();
  }
  // Frames of 0.1 s until `seconds` have passed.
  void run(double seconds) {
    // The small margin absorbs rounding. Eight additions of 0.1 give slightly less than 0.8, and
    // without the margin run(0.8) would take a ninth frame. A duration that is not a multiple of
    // 0.1 is rounded up: 0.25 takes three frames.
    for (double t = 0.0; t < seconds - 1e-9; t += 0.1) step(0.1);
  }

  platform::UIForm* formOf(int serialId) const { return ui->getUIForm(serialId); }
  template <class T>
  T* logicOf(int serialId) const {
    // Null both for a serial id with no form and for a form whose logic is not a T.
    platform::UIForm* form = formOf(serialId);
    return form != nullptr ? dynamic_cast<T*>(&form->logic()) : nullptr;
  }
  // Opens a form by id and runs one frame.
  template <class T = TestForm>
  T* open(int uiFormId, const platform::UserData& userData = {}) {
    const auto serial = Quorvel::UIExtension::OpenUIForm(ui, uiFormId, userData);
    // The frame gives the form the chance to finish opening before its logic is looked up. A null
    // result can mean that the opening was refused, that the form is not there after one frame, or
    // that its logic has another type.
    step();
    return serial.has_value() ? logicOf<T>(*serial) : nullptr;
  }

  // Clock and scene are declared ahead of the application, so they outlive it when the members are
  // destroyed in reverse order.
  platform::ManualClock clock;
  platform::scene::Scene scene;
  fs::path package;
  // The pointers down to the bridge belong to the global registry and are valid until its
  // shutdownAll.
  platform::EventComponent* events = nullptr;
  platform::ResourceComponent* resources = nullptr;
  platform::DataTableComponent* tables = nullptr;
  platform::UIComponent* ui = nullptr;
  platform::ItemComponent* items = nullptr;
  Quorvel::NativeBridgeComponent* bridge = nullptr;
  Quorvel::GameEntry entry;
  std::unique_ptr<platform::Application> app;

 private:
  void makePackage() {
    // The random name keeps test processes that run at the same time out of each other's folder.
    std::random_device rd;
    package = fs::temp_directory_path() / ("quorvel-ui-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(package / "ui" / "uiforms");
    fs::create_directories(package / "ui" / "uiitems");
    // Shipped layouts are copied first, then the fixtures. copy_file without options throws when
    // the target exists, so a fixture with the name of a shipped layout stops the test instead of
    // replacing it.
    for (const auto& from : {platform::paths::generatedPackagePath() / "ui" / "uiforms", sourceDir() / "tests" / "fixtures" / "ui" / "uiforms"})
      for (const auto& e : fs::directory_iterator(from)) fs::copy_file(e.path(), package / "ui" / "uiforms" / e.path().filename());
    for (const auto& e : fs::directory_iterator(sourceDir() / "tests" / "fixtures" / "ui" / "uiitems"))
      fs::copy_file(e.path(), package / "ui" / "uiitems" / e.path().filename());
  }
};

}  // namespace uitest
