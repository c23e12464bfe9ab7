// What a reader sees of the single-screen steps and the look chooser, headless with screenshots
// against the local server: the title card, the author's introduction, the name entry, the hint,
// the picture, the look chooser (browsing and confirming) and its confirm step, the e-mail, the
// video screen and the text-chat look chooser. Each screenshot is checked for the form's texts
// and for its pictures drawn in their rectangles.
#include "ReadingWorld.h"

#include "reading/ChatContentTextBase.h"
#include "reading/RoleAppearanceManager.h"
#include "reading/StepForms.h"

#include "platform/render/Picture.h"
#include "platform/scene/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

namespace {

using platform::scene::Rect;
using reading_test::ReadingWorld;

class StepFormsScreenTest : public ::testing::Test {
 protected:
  static startup_test::ReaderHarness::Settings Settings(const std::filesystem::path& shots) {
    startup_test::ReaderHarness::Settings settings;
    settings.ScreenshotDir = shots;
    settings.FrameSeconds = 0.2;  // few frames: each changed one is encoded
    return settings;
  }
  void SetUp() override {
    world = std::make_unique<ReadingWorld>(Settings(shots.path()));
    ASSERT_TRUE(world->StartAtHome());
    for (int book : {1, 2, 3}) world->InstallBook(book);
  }
  void TearDown() override { world.reset(); }

  // Opens a chapter at a step and waits until the step's form shows it and its text has typed.
  void Open(int book, int chapter, int chat) {
    if (world->Controller() != nullptr) {
      dynamic_cast<Quorvel::GameMenuForm*>(world->Controller()->MenuForm())->OnHomeClick();
      ASSERT_TRUE(world->WaitForHome());
    }
    ASSERT_TRUE(world->EnterChapter(book, chapter, chat)) << world->harness.LogText();
    ASSERT_EQ(world->CurrentChatId(), chat);
    world->harness.RunFrames(10);
  }
  // The last screenshot, kept under QUORVEL_KEEP_SCREENSHOTS when that names a folder.
  platform::scene::TextureRef Shot(const char* keepAs) {
    world->harness.RunFrames(2);
    const auto file = world->harness.Reader().Display()->lastScreenshot();
    if (const char* keep = std::getenv("QUORVEL_KEEP_SCREENSHOTS"); keep != nullptr && *keep != '\0') {
      std::error_code ec;
      std::filesystem::copy_file(file, std::filesystem::path(keep) / keepAs, std::filesystem::copy_options::overwrite_existing, ec);
    }
    return platform::render::loadPicture(file);
  }
  // Colours of the screenshot inside an object's rectangle (world units are the screen's pixels).
  static std::size_t ColoursIn(const platform::scene::Texture& picture, const Rect& r) {
    std::set<std::uint32_t> colours;
    for (int y = static_cast<int>(r.y) + 2; y < static_cast<int>(r.yMax()) - 2; ++y)
      for (int x = static_cast<int>(r.x) + 2; x < static_cast<int>(r.xMax()) - 2; ++x) {
        const int row = picture.height - 1 - y;
        if (x < 0 || row < 0 || x >= picture.width || row >= picture.height) continue;
        const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 4;
        colours.insert(static_cast<std::uint32_t>(picture.rgba[at]) << 16 | picture.rgba[at + 1] << 8 | picture.rgba[at + 2]);
      }
    return colours.size();
  }
  static std::uint32_t At(const platform::scene::Texture& picture, float x, float y) {
    const int row = picture.height - 1 - static_cast<int>(y);
    const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 4;
    return static_cast<std::uint32_t>(picture.rgba[at]) << 16 | picture.rgba[at + 1] << 8 | picture.rgba[at + 2];
  }
  platform::scene::SceneObject& Root() { return world->AnyForm()->object(); }
  std::string TextOf(const char* path) {
    const Quorvel::ILabelWidget* label = Quorvel::FormWidgets::FindLabel(Root(), path);
    return label != nullptr ? label->GetText() : "<none>";
  }
  // The label has its text and the text is drawn (anti-aliased letters give many colours).
  void ExpectText(const platform::scene::Texture& shot, const char* path, const std::string& text) {
    // A typed text carries the line breaks fixed before typing; the story's line has none.
    std::string shown = TextOf(path);
    if (text.find('\n') == std::string::npos) std::erase(shown, '\n');
    EXPECT_EQ(shown, text) << path;
    platform::scene::SceneObject* object = Root().find(path);
    ASSERT_NE(object, nullptr) << path;
    EXPECT_TRUE(object->activeInHierarchy()) << path;
    EXPECT_GT(ColoursIn(shot, object->rect().worldRect()), 6U) << path << " is drawn";
  }
  // A portrait composed from its layers and drawn in its rectangle.
  void ExpectPortrait(const platform::scene::Texture& shot, const char* path) {
    platform::scene::SceneObject* object = Root().find(path);
    ASSERT_NE(object, nullptr) << path;
    auto* portrait = object->getComponent<Quorvel::RoleAppearanceManager>();
    ASSERT_NE(portrait, nullptr);
    int layers = 0;
    for (const std::string& layer : portrait->LayerPaths()) layers += layer.empty() ? 0 : 1;
    EXPECT_GE(layers, 8) << path;
    EXPECT_TRUE(portrait->Composed()) << path;
    EXPECT_GT(ColoursIn(shot, object->rect().worldRect()), 12U) << path << " shows the character";
  }

  startup_test::TempDir shots;
  std::unique_ptr<ReadingWorld> world;
};

TEST_F(StepFormsScreenTest, TitleCardAuthorNameHintAndPicture) {
  Open(1, 1001, 10001);
  ASSERT_NE(world->FormAs<Quorvel::ChapterIntroductionForm>(), nullptr);
  auto shot = Shot("chapter_introduction.png");
  ExpectText(*shot, "Title", "Chapter One: The Keeper's Key");

  Open(1, 1001, 10002);
  auto* author = world->FormAs<Quorvel::AuthorIntroductionForm>();
  ASSERT_NE(author, nullptr);
  EXPECT_TRUE(author->CheckEnd()) << "both lines have typed";
  shot = Shot("author_introduction.png");
  EXPECT_NE(TextOf("Panel/Content").find("Written for stormy nights"), std::string::npos);
  ExpectText(*shot, "Panel/Author", "Maren Ilsted");
  EXPECT_GT(ColoursIn(*shot, Root().find("Panel/Content")->rect().worldRect()), 6U);

  Open(1, 1001, 10004);
  auto* name = world->FormAs<Quorvel::CreateNameForm>();
  ASSERT_NE(name, nullptr);
  shot = Shot("create_name.png");
  ExpectText(*shot, "Panel/Title", "What is your name, keeper's daughter?");
  ExpectText(*shot, "Panel/Input/Placeholder", "Ada");
  EXPECT_GT(ColoursIn(*shot, Root().find("Panel/Confirm")->rect().worldRect()), 6U) << "the confirm button";
  EXPECT_GT(ColoursIn(*shot, Root().find("Panel/Icon")->rect().worldRect()), 4U) << "the pencil icon";

  Open(1, 1001, 10008);
  ASSERT_NE(world->FormAs<Quorvel::HintDialogForm>(), nullptr);
  shot = Shot("hint.png");
  ExpectText(*shot, "Aside/Box/Text", "Tap to keep reading. Your choices change the story.");

  Open(1, 1001, 10009);
  auto* display = world->FormAs<Quorvel::DisplayDialogueForm>();
  ASSERT_NE(display, nullptr);
  shot = Shot("display.png");
  ExpectText(*shot, "Aside/Box/Text", "An old brass key lies on the stair.");
  ASSERT_TRUE(display->DisplayImage()->activeSelf());
  const Rect picture = display->DisplayImage()->rect().worldRect();
  EXPECT_FLOAT_EQ(picture.width, 320.0F) << "a picture not of the portrait shape keeps its native size";
  EXPECT_GE(ColoursIn(*shot, picture), 3U) << "the key picture is drawn";
  EXPECT_EQ(At(*shot, picture.center().x, picture.center().y + 50.0F), 0xFAF6ECU) << "the card of the picture";
  // The letters' picture names its extra roles after "#": the picture still shows.
  Open(1, 1001, 10029);
  shot = Shot("display_with_roles.png");
  ASSERT_TRUE(world->FormAs<Quorvel::DisplayDialogueForm>()->DisplayImage()->activeSelf());
  const Rect letters = world->FormAs<Quorvel::DisplayDialogueForm>()->DisplayImage()->rect().worldRect();
  EXPECT_GE(ColoursIn(*shot, letters), 3U);
  EXPECT_EQ(At(*shot, letters.x + 30.0F, letters.yMax() - 30.0F), 0xFAF6ECU) << "the letters' picture";
}

TEST_F(StepFormsScreenTest, LookChooserBrowsesPreviewsAndConfirms) {
  Open(1, 1001, 10011);
  auto* look = world->FormAs<Quorvel::AppearanceChoiceForm>();
  ASSERT_NE(look, nullptr);
  ASSERT_TRUE(world->harness.RunUntil([&] { return look->IsShowButton() && !look->LockChangeRole(); }, 200));
  auto shot = Shot("appearance_choice.png");
  ExpectText(*shot, "Content/Text", "Summer dress");
  ExpectText(*shot, "Content/Position/Label", "1/2");
  ExpectPortrait(*shot, "Role/Portrait");
  EXPECT_GT(ColoursIn(*shot, Root().find("Left")->rect().worldRect()), 6U) << "the left arrow";
  EXPECT_GT(ColoursIn(*shot, Root().find("Right")->rect().worldRect()), 6U) << "the right arrow";
  EXPECT_FALSE(Root().find("Confirm/Price")->activeSelf()) << "a free look shows no price";
  const auto dress = look->Portrait()->LayerPaths();

  // Browsing: right goes to 2/2, again wraps to 1/2; a tap while the change runs does nothing.
  look->OnRightClick();
  EXPECT_TRUE(look->IsInChangeRoleAni());
  look->OnRightClick();
  ASSERT_TRUE(world->harness.RunUntil([&] { return !look->IsInChangeRoleAni(); }, 100));
  EXPECT_EQ(TextOf("Content/Position/Label"), "2/2");
  EXPECT_EQ(TextOf("Content/Text"), "As she is");
  look->OnLeftClick();
  ASSERT_TRUE(world->harness.RunUntil([&] { return !look->IsInChangeRoleAni(); }, 100));
  EXPECT_EQ(TextOf("Content/Text"), "Summer dress");
  EXPECT_EQ(look->Portrait()->LayerPaths(), dress);
  EXPECT_NE(look->Portrait()->LayerPaths()[0], "") << "the dress's layers are drawn";

  // Confirming: the banner with the choice, then the next step.
  look->OnConfirmClick();
  world->harness.RunFrames(6);
  shot = Shot("appearance_banner.png");
  EXPECT_EQ(TextOf("Banner/Text"), "Summer dress");
  EXPECT_GT(ColoursIn(*shot, Root().find("Banner")->rect().worldRect()), 6U) << "the banner is drawn";
  EXPECT_TRUE(look->PerfectPs().Playing()) << "a perfect look sparkles";
  EXPECT_EQ(look->LastSound(), Quorvel::UISoundId::ClickRoleDisplay);
  ASSERT_TRUE(world->harness.RunUntil([&] { return world->CurrentChatId() == 10012 && world->StepShown(); }, 200));
  EXPECT_TRUE(Quorvel::StoryBackupManager::Get(1)->FindSelectData(1001, 2).has_value()) << "the look is remembered";

  // The confirm step shows the character in the chosen look with the step's text.
  world->harness.RunFrames(5);
  ASSERT_NE(world->FormAs<Quorvel::AppearanceConfirmForm>(), nullptr);
  shot = Shot("appearance_confirm.png");
  ExpectText(*shot, "Content/Text", "That will do.");
  ExpectPortrait(*shot, "Role/Portrait");
  // Without choices of its own, the next tap reads on.
  ASSERT_TRUE(world->ReadyForTap());
  dynamic_cast<Quorvel::GameMenuForm*>(world->Controller()->MenuForm())->OnMidClick();
  EXPECT_TRUE(world->harness.RunUntil([&] { return world->CurrentChatId() == 10013; }, 50));
}

TEST_F(StepFormsScreenTest, MailVideoAndTextChatLookChooser) {
  Open(1, 1002, 10004);
  ASSERT_NE(world->FormAs<Quorvel::EmailDialogueForm>(), nullptr);
  auto shot = Shot("email.png");
  ExpectText(*shot, "Mail/Subject", "A warning");
  ExpectText(*shot, "Mail/FromName", "Old Tom");
  ExpectText(*shot, "Mail/FromMail", "<<color=#5D4DBE>keeper@northlight.example</color>>");
  ExpectText(*shot, "Mail/ToName", "To: Ada");
  ExpectText(*shot, "Mail/Body/Text", "From the keeper's desk.");
  ExpectPortrait(*shot, "Mail/Portrait");

  Open(2, 2001, 10005);
  auto* video = world->FormAs<Quorvel::VideoDialogueForm>();
  ASSERT_NE(video, nullptr);
  shot = Shot("video.png");
  ExpectText(*shot, "Title", "Smoke pours from the toaster.");
  EXPECT_GT(ColoursIn(*shot, video->VideoImage()->rect().worldRect()), 8U) << "the video picture";
  ASSERT_TRUE(video->VideoImage()->getComponent<platform::scene::RawImage>()->texture);

  Open(3, 3001, 10006);
  auto* look = world->FormAs<Quorvel::TextChatAppearanceChoiceForm>();
  ASSERT_NE(look, nullptr);
  ASSERT_TRUE(world->harness.RunUntil([&] { return look->IsShowButton(); }, 200));
  shot = Shot("text_chat_appearance_choice.png");
  ExpectText(*shot, "Content/Position/Label", "1/" + std::to_string(look->ChoiceCount()));
  ExpectPortrait(*shot, "Role/Portrait");
  EXPECT_TRUE(Root().find("Frame")->activeSelf());
}

}  // namespace

namespace {

// The portrait draws this picture of the role (stored files have their own names).
bool AnyLayerNames(const std::array<std::string, 16>& layers, int book, int role, const std::string& asset) {
  const std::string folder = asset.substr(0, asset.find('_', asset.find('_') + 1));
  const std::string path = Quorvel::GameEntry::BookData()->GetRoleBundleRealPath(book, role, folder, asset, -1, 0);
  return !path.empty() && std::find(layers.begin(), layers.end(), path) != layers.end();
}
bool AnyLayerIn(const std::array<std::string, 16>& layers, int book, int role, const std::string& folder) {
  const std::string path = Quorvel::GameEntry::BookData()->GetRoleBundleRealPath(book, role, folder, folder + "_ada", -1, 0);
  return !path.empty() && std::find(layers.begin(), layers.end(), path) != layers.end();
}

// Each look shows its own option's layers, however the reader browsed to it: back from the night
// jacket, the headphones come without the jacket; the summer dress shows no coat behind it.
TEST_F(StepFormsScreenTest, EachLookPreviewShowsItsOwnOptionsLayers) {
  Open(3, 3001, 10006);
  auto* look = world->FormAs<Quorvel::TextChatAppearanceChoiceForm>();
  ASSERT_NE(look, nullptr);
  ASSERT_TRUE(world->harness.RunUntil([&] { return look->IsShowButton(); }, 200));
  const auto headphones = look->Portrait()->LayerPaths();
  EXPECT_TRUE(AnyLayerNames(headphones, 3, 31001, "hair_a_headphones"));
  EXPECT_FALSE(AnyLayerNames(headphones, 3, 31001, "clothes_a_jacket"));
  Shot("look_headphones.png");
  look->OnRightClick();
  ASSERT_TRUE(world->harness.RunUntil([&] { return !look->IsInChangeRoleAni(); }, 100));
  EXPECT_TRUE(AnyLayerNames(look->Portrait()->LayerPaths(), 3, 31001, "clothes_a_jacket"));
  EXPECT_FALSE(AnyLayerNames(look->Portrait()->LayerPaths(), 3, 31001, "hair_a_headphones"));
  look->OnLeftClick();
  ASSERT_TRUE(world->harness.RunUntil([&] { return !look->IsInChangeRoleAni(); }, 100));
  EXPECT_EQ(look->Portrait()->LayerPaths(), headphones) << "back at the headphones, their own layers alone";
  Shot("look_headphones_again.png");

  Open(1, 1001, 10011);
  auto* dress = world->FormAs<Quorvel::AppearanceChoiceForm>();
  ASSERT_NE(dress, nullptr);
  ASSERT_TRUE(world->harness.RunUntil([&] { return dress->IsShowButton(); }, 200));
  const auto layers = dress->Portrait()->LayerPaths();
  EXPECT_TRUE(AnyLayerNames(layers, 1, 11001, "clothes_b_dress"));
  EXPECT_FALSE(AnyLayerIn(layers, 1, 11001, "clothes_a")) << "the dress is worn without the coat";
  EXPECT_FALSE(AnyLayerIn(layers, 1, 11001, "clothes_d")) << "nor the coat's back behind it";
}

}  // namespace

namespace {

// A costume chosen in chapter 1 is still worn in chapter 2: the lead's headphones, on the row that
// names the choice and on her other rows.
TEST_F(StepFormsScreenTest, ACostumeChosenInOneChapterIsWornInTheNext) {
  Open(3, 3001, 10006);
  auto* look = world->FormAs<Quorvel::TextChatAppearanceChoiceForm>();
  ASSERT_NE(look, nullptr);
  ASSERT_TRUE(world->harness.RunUntil([&] { return look->IsShowButton() && !look->LockChangeRole(); }, 200));
  ASSERT_EQ(look->CurIndex(), 0);
  look->OnConfirmClick();
  ASSERT_TRUE(world->harness.RunUntil([&] { return world->CurrentChatId() == 10007; }, 400));
  ASSERT_TRUE(world->harness.RunUntil([] { return Quorvel::StoryBackupManager::Get(3)->FindSelectData(3001, 1).has_value(); }, 400))
      << "the look is remembered";
  for (const int chat : {10004, 10009}) {
    SCOPED_TRACE(chat);
    Open(3, 3002, chat);
    Quorvel::Chat* controller = world->Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->CurChatData(), nullptr);
    const Quorvel::RoleInfoPtr& mira = controller->CurChatData()->RoleData;
    ASSERT_NE(mira, nullptr);
    EXPECT_EQ(mira->GetAppearanceData(Quorvel::RoleInfo::HairA).value_or(""), "hair_a_headphones");
    Shot(chat == 10004 ? "costume_next_chapter_1.png" : "costume_next_chapter_2.png");
  }
}

}  // namespace
