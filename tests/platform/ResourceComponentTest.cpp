/*
 * Exercises the path from an asset name to loaded data: names are mapped to files inside a package
 * folder, queued loads complete through callbacks during update, and layout text is parsed into
 * object trees. A queued test sets the package path, requests loads, then calls update and
 * inspects what the callbacks recorded. The layout tests call the parser directly and look at the
 * resulting tree or at the error text. Several tests silence the console log while they provoke
 * failures and switch it back on at the end.
 */
#include "FrameworkTestSupport.h"

#include "platform/core/Log.h"
#include "platform/framework/Layout.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/RectMask.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::AssetData;
using platform::LoadAssetCallbacks;
using platform::ResourceComponent;

// Owns a fresh folder under the system's temporary directory and removes it with its contents on
// destruction. Declare it before the component that reads from it, so that the folder outlives the
// component.
class TempDir {
 public:
  TempDir() {
    // The clock's tick count goes into the name so that separate runs don't meet in the same
    // folder.
    path_ = fs::temp_directory_path() /
            ("quorvel-resource-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Creates the missing parent folders first, since opening an output file doesn't create them. The
// stream is a temporary, so it is flushed and closed when the statement ends, and a load that
// follows sees the whole text. An existing file is truncated, which the cache test relies on to
// replace a layout.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

TEST(ResourceComponentTest, AssetNamesMapToLowerCasedFoldersAndKeepTheFileName) {
  const fs::path package = "/pkg";
  struct Case {
    std::string name;
    std::string path;
  };
  const std::vector<Case> accepted = {
      {"Assets/GameMain/UI/UIForms/MainForm.layout", "/pkg/ui/uiforms/MainForm.layout"},
      {"Assets/GameMain/DataTables/UIForm.txt", "/pkg/datatables/UIForm.txt"},
      {"Assets/GameMain/Localization/ChineseSimplified/Dictionaries/Default.xml",
       "/pkg/localization/chinesesimplified/dictionaries/Default.xml"},
      {"Assets/GameMain/Configs/Default_Config-2.txt", "/pkg/configs/Default_Config-2.txt"},
  };
  for (const Case& c : accepted) {
    // The mapping drops the "Assets/GameMain/" prefix, lower-cases the folders and leaves the file
    // name's case alone: "UI/UIForms/MainForm.layout" becomes "ui/uiforms/MainForm.layout" below
    // the package. On a case-sensitive file system, package folders must therefore be lower case
    // on disk.
    const auto result = ResourceComponent::assetPath(package, c.name);
    ASSERT_TRUE(result.path) << c.name << ": " << result.error;
    EXPECT_EQ(result.path->string(), c.path);
  }
  // The refused names cover an empty name, "." and ".." segments, an empty segment, a missing file
  // name, backslashes, a space, a dollar sign, an absolute path and a wrong prefix. The prefix is
  // matched with its case, so "assets/gamemain/x.txt" fails too. A ".." is refused even where the
  // path would stay under the root, as in "Assets/GameMain/UI/..".
  const std::vector<std::string> refused = {
      "",
      "Assets/GameMain/../secret.txt",
      "Assets/GameMain/UI/../../x.txt",
      "Assets/GameMain/UI/..",
      "Assets/GameMain/./x.txt",
      "Assets/GameMain//x.txt",
      "Assets/GameMain/",
      "Assets/GameMain/UI\\..\\x.txt",
      "Assets/GameMain/UI/my form.layout",
      "Assets/GameMain/UI/$HOME.txt",
      "/etc/passwd",
      "assets/gamemain/x.txt",
      "Assets/Other/x.txt",
  };
  for (const std::string& name : refused) {
    const auto result = ResourceComponent::assetPath(package, name);
    // The path is optional and empty on refusal, so value_or supplies something printable for the
    // failure message.
    EXPECT_FALSE(result.path) << "'" << name << "' became " << result.path.value_or("").string();
    EXPECT_FALSE(result.error.empty());
  }
}

TEST(ResourceComponentTest, LoadsCompleteInALaterUpdateByPriority) {
  platform::log::setConsoleEnabled(false);
  ResourceComponent resources;
  resources.setPackagePath(fwtest::fixturePackage());
  std::vector<std::string> heard;
  // Builds callbacks that write their outcome into heard. The tag is captured by copy because the
  // callbacks run in a later update, when record's parameter is gone; heard is captured by
  // reference and must outlive the loads.
  auto record = [&](const std::string& tag) {
    LoadAssetCallbacks callbacks;
    callbacks.success = [&heard, tag](const std::string&, const AssetData& data, const platform::UserData& user) {
      heard.push_back(tag + " ok " + std::to_string(data.bytes.size()) + " " + fwtest::userText(user));
    };
    callbacks.failure = [&heard, tag](const std::string&, const std::string& error, const platform::UserData&) {
      heard.push_back(tag + " failed: " + error);
    };
    return callbacks;
  };
  const std::string config = "Assets/GameMain/Configs/DefaultConfig.txt";
  resources.loadAsset(config, 0, record("low"), std::string("u1"));
  resources.loadAsset("Assets/GameMain/Configs/Nothing.txt", 5, record("missing"));
  // It shares priority 10 with "high" and is requested earlier, so without the cancellation it
  // would be expected to complete first.
  const int cancelled = resources.loadAsset(config, 10, record("cancelled"));
  resources.loadAsset(config, 10, record("high"));
  EXPECT_TRUE(resources.cancelLoad(cancelled));
  EXPECT_FALSE(resources.cancelLoad(cancelled));
  // Four loads were requested and one was cancelled. The load of the missing file still counts,
  // because its failure is reported only in the update.
  EXPECT_EQ(resources.loadingCount(), 3U);
  EXPECT_TRUE(heard.empty()) << "nothing completes before an update";

  resources.update(0, 0);
  // The expected size is read from disk, so editing the fixture's content doesn't break the test.
  const auto size = std::to_string(fs::file_size(fwtest::fixturePackage() / "configs" / "DefaultConfig.txt"));
  ASSERT_EQ(heard.size(), 3U);
  EXPECT_EQ(heard[0], "high ok " + size + " -");
  // Searching backwards from position 0 can match only at the start, so this checks a prefix and
  // leaves the rest of the message free.
  EXPECT_EQ(heard[1].rfind("missing failed: Asset 'Assets/GameMain/Configs/Nothing.txt' does not exist", 0), 0U)
      << heard[1];
  EXPECT_EQ(heard[2], "low ok " + size + " u1");
  EXPECT_EQ(resources.loadingCount(), 0U);

  // A load asked for by a callback waits for the next update.
  heard.clear();
  LoadAssetCallbacks chain;
  chain.success = [&](const std::string&, const AssetData&, const platform::UserData&) {
    heard.push_back("first");
    // This adds to the queue while update is delivering callbacks, so update has to tolerate the
    // queue growing under it.
    resources.loadAsset(config, 0, record("second"));
  };
  resources.loadAsset(config, 0, chain);
  resources.update(0, 0);
  EXPECT_EQ((std::vector<std::string>{"first"}), heard);
  resources.update(0, 0);
  // The second entry comes from record and includes the file size, so only the count is compared.
  EXPECT_EQ(heard.size(), 2U);
  platform::log::setConsoleEnabled(true);
}

TEST(ResourceComponentTest, FilesReachedThroughLinksOutsideThePackageAreRefused) {
  platform::log::setConsoleEnabled(false);
  TempDir dir;
  // The target really exists, so a refusal can't be mistaken for a missing file.
  write(dir.path() / "outside" / "secret.txt", "secret");
  write(dir.path() / "package" / "configs" / "Real.txt", "real");
  std::error_code ec;
  // The link is named "linked" in lower case because the requested folder "Linked" is lower-cased
  // by the mapping. The name itself is well formed, so the refusal has to come from resolving the
  // path on disk. With the error code overload, a system that can't create the link fails the
  // assertion below instead of throwing.
  fs::create_directory_symlink(dir.path() / "outside", dir.path() / "package" / "linked", ec);
  ASSERT_FALSE(ec) << ec.message();

  ResourceComponent resources;
  resources.setPackagePath(dir.path() / "package");
  std::vector<std::string> heard;
  LoadAssetCallbacks callbacks;
  callbacks.success = [&](const std::string& name, const AssetData& data, const platform::UserData&) {
    heard.push_back(name + "=" + std::string(data.text()));
  };
  callbacks.failure = [&](const std::string& name, const std::string& error, const platform::UserData&) {
    heard.push_back(name + " failed: " + error);
  };
  resources.loadAsset("Assets/GameMain/Linked/secret.txt", 0, callbacks);
  resources.loadAsset("Assets/GameMain/Configs/Real.txt", 0, callbacks);
  resources.update(0, 0);
  // Both loads have priority 0 and are expected in the order of their requests; the refused one
  // doesn't hold up the next.
  ASSERT_EQ(heard.size(), 2U);
  EXPECT_NE(heard[0].find("resolves outside the package"), std::string::npos) << heard[0];
  EXPECT_EQ(heard[1], "Assets/GameMain/Configs/Real.txt=real");
  platform::log::setConsoleEnabled(true);
}

TEST(ResourceComponentTest, TemplatesAreParsedOnceAndCached) {
  platform::log::setConsoleEnabled(false);
  TempDir dir;
  const fs::path file = dir.path() / "ui" / "uiforms" / "Cached.layout";
  write(file, R"({ "name": "Cached" })");
  ResourceComponent resources;
  resources.setPackagePath(dir.path());
  const std::string asset = "Assets/GameMain/UI/UIForms/Cached.layout";
  std::vector<const platform::scene::SceneObject*> templates;
  std::vector<std::string> errors;
  platform::LoadTemplateCallbacks callbacks;
  callbacks.success = [&](const std::string&, const platform::scene::SceneObject& t, const platform::UserData&) {
    // Keeps the address, not a copy, so that two loads can be compared for identity. The pointers
    // are usable while the template stays cached, so they are last dereferenced before the unload
    // below.
    templates.push_back(&t);
  };
  callbacks.failure = [&](const std::string&, const std::string& error, const platform::UserData&) {
    errors.push_back(error);
  };
  resources.loadObjectTemplate(asset, 0, callbacks);
  resources.update(0, 0);
  // With the file now invalid, a second load can succeed only if it doesn't parse the file again.
  write(file, "not a layout any more");
  resources.loadObjectTemplate(asset, 0, callbacks);
  resources.update(0, 0);
  ASSERT_EQ(templates.size(), 2U);
  EXPECT_EQ(templates[0], templates[1]) << "the second load is served from the cache";
  EXPECT_EQ(templates[0]->name(), "Cached");
  EXPECT_TRUE(errors.empty());

  // Dropping the cached template makes the next load go back to the file, where it meets the
  // invalid text.
  ASSERT_TRUE(resources.unloadObjectTemplate(asset));
  resources.loadObjectTemplate(asset, 0, callbacks);
  resources.update(0, 0);
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_NE(errors[0].find("is not valid JSON"), std::string::npos);
  EXPECT_EQ(resources.cachedObjectTemplate(asset), nullptr) << "a failed parse is not cached";
  platform::log::setConsoleEnabled(true);
}

TEST(ResourceComponentTest, ALayoutReadAtOnceIsNotCachedAndSaysWhyItIsRefused) {
  TempDir dir;
  write(dir.path() / "ui" / "uiforms" / "Panel.layout", R"({ "name": "Panel" })");
  write(dir.path() / "ui" / "uiforms" / "Broken.layout", "{ not json");
  ResourceComponent resources;
  resources.setPackagePath(dir.path());

  // The result is returned directly, with no callback and no update.
  platform::LayoutResult read = resources.readLayout("Assets/GameMain/UI/UIForms/Panel.layout");
  ASSERT_TRUE(read.root) << read.error;
  EXPECT_EQ(read.root->name(), "Panel");
  EXPECT_EQ(resources.cachedObjectTemplate("Assets/GameMain/UI/UIForms/Panel.layout"), nullptr);

  // The last entry expects the full asset name in quotes, so a refused name must be repeated in
  // the error.
  const struct {
    const char* asset;
    const char* reason;
  } refused[] = {
      {"Assets/GameMain/UI/UIForms/Missing.layout", "does not exist"},
      {"Assets/GameMain/UI/UIForms/Broken.layout", "is not valid JSON"},
      {"Assets/GameMain/UI/UIForms/../../../../outside.layout", "'Assets/GameMain/UI/UIForms/../../../../outside.layout'"},
  };
  for (const auto& c : refused) {
    platform::LayoutResult result = resources.readLayout(c.asset);
    EXPECT_FALSE(result.root) << c.asset;
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.asset << ": " << result.error;
  }
}

TEST(LayoutTest, ALayoutDescribesTheWholeTree) {
  std::ifstream in(fwtest::fixturePackage() / "ui" / "uiforms" / "Layout.layout");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  platform::LayoutResult layout = platform::parseLayout(text, "Layout.layout");
  ASSERT_TRUE(layout.root) << layout.error;

  // Instanced into a screen, the copy carries everything.
  platform::scene::Scene scene({1000, 2000});
  // The clone belongs to the scene, while the parsed tree stays with the layout result and can
  // serve as a template again.
  platform::scene::SceneObject& root = layout.root->cloneInto(scene.root());
  EXPECT_EQ(root.name(), "Sample");
  const platform::scene::RectTransform& r = root.rect();
  EXPECT_EQ(r.anchorMin, (platform::scene::Vec2{0, 0.5F}));
  EXPECT_EQ(r.anchorMax, (platform::scene::Vec2{1, 0.5F}));
  EXPECT_EQ(r.pivot, (platform::scene::Vec2{0.5F, 1}));
  EXPECT_EQ(r.anchoredPosition, (platform::scene::Vec2{10, -20}));
  EXPECT_EQ(r.sizeDelta, (platform::scene::Vec2{-40, 300}));
  EXPECT_EQ(r.localScale, (platform::scene::Vec3{2, 3, 1}));
  EXPECT_FLOAT_EQ(r.localRotation, 90);
  // The anchors span the full width of the 1000 wide scene and sizeDelta.x is -40, so the width is
  // (1 - 0) * 1000 - 40 = 960. The local scale of 2 doesn't enter into it.
  EXPECT_FLOAT_EQ(r.rect().width, 960);
  const auto* canvas = root.getComponent<platform::scene::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->overrideSorting);
  EXPECT_EQ(canvas->sortingOrder, 7);
  const auto* group = root.getComponent<platform::scene::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha, 0.5F);
  EXPECT_FALSE(group->interactable);
  EXPECT_TRUE(group->blocksRaycasts);
  ASSERT_EQ(root.childCount(), 2U);
  EXPECT_EQ(root.child(0).name(), "Masked");
  EXPECT_FALSE(root.child(0).activeSelf());
  EXPECT_NE(root.child(0).getComponent<platform::scene::RectMask>(), nullptr);
  // The path is found although "Masked" is inactive, so find doesn't skip inactive objects.
  EXPECT_NE(root.find("Masked/Leaf"), nullptr);
  EXPECT_EQ(root.child(1).name(), "Second");
  EXPECT_TRUE(root.child(1).activeInHierarchy());
}

TEST(LayoutTest, MalformedLayoutsAreRefusedWithTheirReason) {
  platform::log::setConsoleEnabled(false);
  fwtest::registerTestTypes();
  struct Case {
    std::string text;
    std::string expected;
  };
  // A case pairs a text with a fragment of the error it must produce. Unknown keys are errors, so
  // a misspelt "nmae" is reported instead of being ignored. Child positions count from zero: in
  // the last case the number 5 is the second entry and is reported as child 1.
  const std::vector<Case> cases = {
      {"", "not valid JSON"},
      {"[1, 2]", "an object is expected"},
      {R"({ "nmae": "typo" })", "unknown key 'nmae'"},
      {R"({ "name": 3 })", "name must be a non-empty text"},
      {R"({ "name": "" })", "name must be a non-empty text"},
      {R"({ "active": "yes" })", "active must be true or false"},
      {R"({ "rect": { "pivot": [1] } })", "an array of two numbers"},
      {R"({ "rect": { "scale": [1, 2, 3, 4] } })", "two or three numbers"},
      {R"({ "rect": { "rotation": "left" } })", "a number is expected"},
      {R"({ "rect": { "sizes": [1, 2] } })", "unknown key 'sizes'"},
      {R"({ "components": {} })", "components must be an array"},
      {R"({ "components": [ { "properties": {} } ] })", "type must be a text"},
      {R"({ "components": [ { "type": "Nope" } ] })", "unknown component type 'Nope'"},
      {R"({ "components": [ { "type": "Canvas", "properties": { "sortingOrder": "x" } } ] })",
       "component 'Canvas' refused its properties"},
      {R"({ "components": [ { "type": "Canvas", "properties": { "order": 1 } } ] })", "refused its properties"},
      {R"({ "components": [ { "type": "CanvasGroup", "properties": { "alpha": 2 } } ] })", "refused its properties"},
      {R"({ "components": [ { "type": "Canvas", "properties": [] } ] })", "properties must be an object"},
      {R"({ "children": [ { "name": "ok" }, 5 ] })", "child 1: an object is expected"},
  };
  for (const Case& c : cases) {
    platform::LayoutResult layout = platform::parseLayout(c.text, "Test.layout");
    EXPECT_FALSE(layout.root) << c.text;
    EXPECT_NE(layout.error.find(c.expected), std::string::npos) << c.text << " -> " << layout.error;
    // The source name passed to parseLayout has to appear in the message, so that an error can be
    // traced to its file.
    EXPECT_NE(layout.error.find("Test.layout"), std::string::npos);
  }

  // Too deep a tree is refused before it can exhaust the stack.
  std::string deep;
  // The brackets are never closed, so the text is also invalid JSON. Expecting the depth message
  // shows that the limit acts while the text is being read, before its end is reached.
  for (int i = 0; i < 5000; ++i) deep += R"({ "children": [ )";
  platform::LayoutResult layout = platform::parseLayout(deep, "Deep.layout");
  EXPECT_FALSE(layout.root);
  EXPECT_NE(layout.error.find("nested too deeply"), std::string::npos) << layout.error;
  std::string nested = "{}";
  // Here the brackets are balanced and the JSON is valid, so depth alone causes the refusal.
  // Starting from "{}", the loop wraps it kMaxLayoutDepth + 1 times.
  for (int i = 0; i < platform::kMaxLayoutDepth + 1; ++i) nested = R"({ "children": [ )" + nested + " ] }";
  layout = platform::parseLayout(nested, "Nested.layout");
  EXPECT_FALSE(layout.root);
  EXPECT_NE(layout.error.find("nested too deeply"), std::string::npos) << layout.error;
  platform::log::setConsoleEnabled(true);
}

}  // namespace
