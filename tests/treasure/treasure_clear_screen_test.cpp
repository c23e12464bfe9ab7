// The reading screen's piggy-bank icon, slid in for a choice, over every kind of story screen that
// asks one, as the assembled reader draws it: it meets no speaker's portrait, also when a long
// text chat has moved its callers' lines up to the top, and no button of a look choice
// (QUORVEL_TREASURE_SHOTS keeps the pictures).
#include "TreasureWorld.h"

#include "reading/AppearanceChoiceForm.h"
#include "reading/GameMenuForm.h"
#include "reading/RoleAppearanceManager.h"

#include "platform/framework/UI.h"
#include "platform/input/EventSystem.h"
#include "platform/render/SceneRenderer.h"

#include "platform/scene/Image.h"
#include "platform/scene/RectMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace treasure_test {
namespace {

using platform::scene::Rect;

bool Meet(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

Rect Clip(Rect r, const Rect& by) {
  const float x0 = std::max(r.x, by.x), y0 = std::max(r.y, by.y);
  const float x1 = std::min(r.xMax(), by.xMax()), y1 = std::min(r.yMax(), by.yMax());
  return {x0, y0, std::max(0.0F, x1 - x0), std::max(0.0F, y1 - y0)};
}

// Every portrait the screen shows, as the box it is drawn in (cut by the masks above it).
void Portraits(const SceneObject& at, std::vector<std::pair<std::string, Rect>>& out) {
  if (!at.activeInHierarchy()) return;
  if (at.getComponent<Quorvel::RoleAppearanceManager>() != nullptr) {
    Rect box = at.rect().worldRect();
    for (const SceneObject* up = at.parent(); up != nullptr; up = up->parent())
      if (up->getComponent<platform::scene::RectMask>() != nullptr) box = Clip(box, up->rect().worldRect());
    if (box.width > 0.0F && box.height > 0.0F) out.emplace_back(at.path(), box);
  }
  for (std::size_t i = 0; i < at.childCount(); ++i) Portraits(at.child(i), out);
}

struct Screen {
  const char* name;
  int book, chapter, chat;
  bool textChat;
};

// Every kind of story screen that asks a choice; each is read from its row up to its first one.
const Screen kChoiceScreens[] = {
    {"text_chat_callers", 3, 3001, 10002, true},
    {"text_chat_many_callers", 3, 3003, 10490, true},
    {"text_chat_dead_air", 3, 3002, 10002, true},
    {"telephone", 1, 1004, 10011, false},
    {"video_call", 2, 2004, 10001, false},
    {"node", 1, 1004, 10005, false},
    {"dialogue", 1, 1001, 10009, false},
};

bool ReadToFirstChoice(TreasureWorld& world) {
  for (int step = 0; step < 40 && world.OpenChoices() == nullptr; ++step) {
    world.harness.RunUntil([&] { return world.OpenChoices() != nullptr || world.ReadyForTap(); }, 2000);
    if (world.OpenChoices() == nullptr) world.TapOn();
  }
  return world.OpenChoices() != nullptr;
}

// From home into the screen's chapter, read up to its first choice.
bool OpenAtFirstChoice(TreasureWorld& world, const Screen& screen) {
  if (!world.StartAtHome()) return false;
  world.InstallBook(screen.book);
  return world.EnterChapter(screen.book, screen.chapter, screen.chat, screen.textChat) && ReadToFirstChoice(world);
}

// The story's own forms that lie over the reading screen's overlay.
const Screen kStoryForms[] = {
    {"video_call", 2, 2004, 10001, false},
    {"node", 1, 1004, 10005, false},
    {"telephone", 1, 1004, 10011, false},
};

TEST(TreasureScreens, ThePiggyBankIconLeavesEveryPortraitClear) {
  for (const Screen& screen : kChoiceScreens) {
    SCOPED_TRACE(screen.name);
    TreasureWorld world;
    ASSERT_TRUE(OpenAtFirstChoice(world, screen)) << "at " << world.CurrentChatId();
    ASSERT_TRUE(world.IconIn(TreasureWorld::Icons()->PiggyBankItemRect()));
    world.harness.RunFrames(20);
    world.Shot(screen.name);
    const Rect icon = TreasureWorld::Icons()->PiggyBankItemRect()->rect().worldRect();
    std::vector<std::pair<std::string, Rect>> portraits;
    Portraits(world.AnyForm()->object(), portraits);
    EXPECT_FALSE(portraits.empty()) << "the screen shows its speakers";
    for (const auto& [path, box] : portraits)
      EXPECT_FALSE(Meet(icon, box)) << path << " at " << box.x << ", " << box.y << " meets the icon";
  }
}

bool IsUnder(const SceneObject* hit, const SceneObject& target) {
  for (const SceneObject* at = hit; at != nullptr; at = at->parent())
    if (at == &target) return true;
  return false;
}

// The look choice's hide button (and the show button in its place once the controls are away)
// and the piggy-bank icon slid in beside it: each is drawn clear of the other and takes its own
// taps; the diamond box, down for a priced look, meets neither and takes its taps too.
TEST(TreasureScreens, ThePiggyBankIconAndALookChoicesHideButtonLeaveEachOtherClear) {
  const Screen screens[] = {
      {"look_choice", 1, 1001, 10011, false},
      {"text_chat_look_choice", 3, 3001, 10006, true},  // with a priced look
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    TreasureWorld world;
    ASSERT_TRUE(world.StartAtHome());
    world.InstallBook(screen.book);
    ASSERT_TRUE(world.EnterChapter(screen.book, screen.chapter, screen.chat, screen.textChat));
    auto* look = world.FormAs<Quorvel::AppearanceChoiceForm>();
    ASSERT_NE(look, nullptr);
    ASSERT_TRUE(world.harness.RunUntil([&] { return look->IsShowButton() && !look->IsInChangeRoleAni(); }, 400));
    SceneObject* iconRect = TreasureWorld::Icons()->PiggyBankItemRect();
    ASSERT_TRUE(world.IconIn(iconRect));
    world.harness.RunFrames(20);
    world.Shot(screen.name);
    platform::input::EventSystem* input = world.harness.Reader().Input();
    const Rect icon = iconRect->rect().worldRect();
    const SceneObject* hit = input->raycast(icon.center());
    EXPECT_TRUE(IsUnder(hit, *iconRect)) << "a tap on the icon lands on " << (hit != nullptr ? hit->path() : "nothing");
    // The diamond box, when it came down, as far as its clip shows it.
    Rect gems{};
    if (Quorvel::GameMenuForm* menu = dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm()); menu != nullptr && menu->IsShowGems()) {
      SceneObject* box = menu->object().find("GemsDrop/Gems");
      ASSERT_TRUE(world.harness.RunUntil([&] { return box->rect().anchoredPosition.y < -127.0F; }, 100));
      gems = Clip(box->rect().worldRect(), menu->object().find("GemsDrop")->rect().worldRect());
      EXPECT_GT(gems.height, 0.0F) << "the diamond box is down";
      EXPECT_FALSE(Meet(gems, icon)) << "the diamond box meets the icon";
      const SceneObject* onGems = input->raycast(gems.center());
      EXPECT_TRUE(IsUnder(onGems, *box)) << "a tap on the diamond box lands on " << (onGems != nullptr ? onGems->path() : "nothing");
    }
    for (const char* name : {"HideButton", "ShowButton"}) {
      SCOPED_TRACE(name);
      if (std::string(name) == "ShowButton") {
        look->OnHideClick();
        ASSERT_TRUE(world.harness.RunUntil([&] { return look->object().find(name)->activeInHierarchy(); }, 100));
        world.harness.RunFrames(2);
        world.Shot(std::string(screen.name) + "_hidden");
      }
      SceneObject* button = look->object().find(name);
      const Rect box = button->rect().worldRect();
      EXPECT_FALSE(Meet(icon, box)) << "the icon at " << icon.x << ", " << icon.y << " meets the button at " << box.x
                                    << ", " << box.y;
      EXPECT_FALSE(Meet(gems, box)) << "the diamond box meets the button";
      const SceneObject* tapped = input->raycast(box.center());
      EXPECT_TRUE(IsUnder(tapped, *button)) << "a tap on the button lands on " << (tapped != nullptr ? tapped->path() : "nothing");
    }
  }
}


// The diamond box, come down for a priced choice over a text chat, as far as its clip shows it,
// clear of the chat's column and of the treasure icon slid in below it, and the icon clear of the
// top bar, on the design's screen and on a shorter one.
TEST(TreasureScreens, TheDiamondBoxLeavesATextChatsColumnAndTheIconsClear) {
  for (const float height : {0.0F, 1334.0F}) {
    SCOPED_TRACE(height);
    startup_test::ReaderHarness::Settings settings = TreasureWorld::Settings();
    settings.ScreenHeight = height;
    TreasureWorld world(settings);
    ASSERT_TRUE(world.StartAtHome());
    world.InstallBook(3);
    ASSERT_TRUE(world.EnterChapter(3, 3003, 10490, true));
    ASSERT_TRUE(ReadToFirstChoice(world)) << "at " << world.CurrentChatId();
    SceneObject* iconRect = TreasureWorld::Icons()->PiggyBankItemRect();
    ASSERT_TRUE(world.IconIn(iconRect));
    Quorvel::GameMenuForm* menu = dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm());
    ASSERT_NE(menu, nullptr);
    menu->ShowGems();
    SceneObject* box = menu->object().find("GemsDrop/Gems");
    ASSERT_TRUE(world.harness.RunUntil([&] { return box->rect().anchoredPosition.y < -127.0F; }, 100));
    world.harness.RunFrames(10);
    world.Shot(height > 0.0F ? "text_chat_diamond_box_short" : "text_chat_diamond_box");
    const Rect gems = Clip(box->rect().worldRect(), menu->object().find("GemsDrop")->rect().worldRect());
    const Rect column = world.AnyForm()->object().find("Column")->rect().worldRect();
    const Rect icon = iconRect->rect().worldRect();
    const Rect bar = menu->object().find("TopBar")->rect().worldRect();
    EXPECT_GT(gems.height, 60.0F) << "the diamond box is down";
    EXPECT_FALSE(Meet(gems, column)) << "the diamond box meets the column";
    EXPECT_FALSE(Meet(gems, icon)) << "the diamond box meets the icon";
    EXPECT_FALSE(Meet(bar, icon)) << "the top bar meets the icon";
  }
}


// Over every story screen that asks a choice, a tap on the piggy-bank icon and on the diamond box
// (down as for a priced choice) is theirs: no form of the story above them takes it.
TEST(TreasureScreens, ThePiggyBankIconAndTheDiamondBoxTakeTheirTapsOverEveryChoice) {
  for (const Screen& screen : kChoiceScreens) {
    SCOPED_TRACE(screen.name);
    TreasureWorld world;
    ASSERT_TRUE(OpenAtFirstChoice(world, screen)) << "at " << world.CurrentChatId();
    SceneObject* iconRect = TreasureWorld::Icons()->PiggyBankItemRect();
    ASSERT_TRUE(world.IconIn(iconRect));
    Quorvel::GameMenuForm* menu = dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm());
    ASSERT_NE(menu, nullptr);
    menu->ShowGems();
    SceneObject* box = menu->object().find("GemsDrop/Gems");
    ASSERT_TRUE(world.harness.RunUntil([&] { return box->rect().anchoredPosition.y < -127.0F; }, 100));
    platform::input::EventSystem* input = world.harness.Reader().Input();
    const Rect gems = Clip(box->rect().worldRect(), menu->object().find("GemsDrop")->rect().worldRect());
    for (const auto& [what, target, at] : {std::tuple<const char*, SceneObject*, Rect>{"the icon", iconRect, iconRect->rect().worldRect()},
                                           std::tuple<const char*, SceneObject*, Rect>{"the diamond box", box, gems}}) {
      const SceneObject* hit = input->raycast(at.center());
      EXPECT_TRUE(IsUnder(hit, *target)) << "a tap on " << what << " lands on " << (hit != nullptr ? hit->path() : "nothing");
    }
  }
}


// The pages a reader opens over the story, each from where the reader opens it.
struct PageOverStory {
  const char* name;
  Quorvel::UIFormId id;
  std::function<void()> open;
};
std::vector<PageOverStory> PagesOverTheStory(Quorvel::GameMenuForm& menu) {
  return {
      {"store", Quorvel::UIFormId::StoreForm, [&menu] { menu.OnAddGemsClick(); }},
      {"settings", Quorvel::UIFormId::GameSceneSettingForm, [&menu] { menu.OnSettingClick(); }},
      {"treasure", Quorvel::UIFormId::ReadTreasureForm, [] { Quorvel::ReadTreasureForm::OpenForm(nullptr); }},
  };
}

// Opens a page and waits for its form (none when it does not come); closes it and waits for it to go.
Quorvel::GuiForm* OpenPage(TreasureWorld& world, const PageOverStory& page) {
  page.open();
  Quorvel::GuiForm* opened = nullptr;
  world.harness.RunUntil([&] { return (opened = TreasureWorld::Form<Quorvel::GuiForm>(page.id)) != nullptr; }, 400);
  return opened;
}
bool ClosePage(TreasureWorld& world, const PageOverStory& page, Quorvel::GuiForm& opened) {
  opened.Close();
  return world.harness.RunUntil([&] { return TreasureWorld::Form<Quorvel::GuiForm>(page.id) == nullptr; }, 400);
}

}  // namespace
}  // namespace treasure_test

namespace treasure_test {
namespace {

// What a person sees at a screen point: the object of the last graphic drawn there that shows
// (a clear graphic, drawn only to take taps, is not seen).
const SceneObject* SeenAt(SceneObject& root, platform::scene::Vec2 point) {
  const std::vector<platform::render::DrawEntry> drawn = platform::render::SceneRenderer::drawList(root);
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    const platform::scene::Graphic& graphic = *it->graphic;
    if (it->clipped && !it->clip.contains(point)) continue;
    if (!graphic.object().rect().worldRect().contains(point)) continue;
    if (graphic.color.a * it->alpha < 0.05F) continue;
    return &graphic.object();
  }
  return nullptr;
}

std::string PathOf(const SceneObject* object) { return object != nullptr ? object->path() : "nothing"; }

// Over a video call's picture, a messenger's panel and a telephone call's veil, the treasure icon
// slid in for a choice, the diamond box come down for it and the top bar's buttons (home,
// settings, message, the auto-read switch) are seen where they are tapped; a page opened over the
// story (the store, the reading settings, the treasure's page) covers them all, and a tap there is
// the page's, until it closes and they are seen and tapped again.
TEST(TreasureScreens, OverEveryStoryFormTheIconsAreSeenWhereTheyAreTappedAndThePagesOverTheStoryCoverThem) {
  for (const Screen& screen : kStoryForms) {
    SCOPED_TRACE(screen.name);
    TreasureWorld world;
    ASSERT_TRUE(OpenAtFirstChoice(world, screen)) << "at " << world.CurrentChatId();
    SceneObject* iconRect = TreasureWorld::Icons()->PiggyBankItemRect();
    ASSERT_TRUE(world.IconIn(iconRect));
    auto* menu = dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm());
    ASSERT_NE(menu, nullptr);
    menu->ShowGems();
    SceneObject* box = menu->object().find("GemsDrop/Gems");
    ASSERT_TRUE(world.harness.RunUntil([&] { return box->rect().anchoredPosition.y < -127.0F; }, 100));
    world.harness.RunFrames(10);
    // The bar's buttons slide away after a while: they are brought out before each look at the
    // story and before each page opens (under a page they may slide away; what is looked at there
    // is the places they stand at while out). An ask while they slide away does nothing, so it
    // waits for the slide to end.
    SceneObject* home = menu->object().find("TopBar/HomeButton");
    ASSERT_NE(home, nullptr);
    auto barOut = [&] {
      world.harness.RunUntil([&] { return !menu->IsHidingButtons(); }, 100);
      menu->ShowButtons();
      return world.harness.RunUntil(
          [&] { return menu->IsShowButtons() && std::abs(home->rect().anchoredPosition.x) < 0.5F; }, 100);
    };
    ASSERT_TRUE(barOut());
    world.Shot(std::string(screen.name) + "_icons_and_bar_over_story");
    // Each of the bar's buttons all over, where it stands while out: its middle and a point inside
    // each of its corners (the auto-read switch hangs below the bar, where a story's panel may
    // reach half of it).
    std::vector<std::tuple<std::string, SceneObject*, std::vector<platform::scene::Vec2>>> bar;
    for (const char* path : {"TopBar/HomeButton", "TopBar/SettingButton", "TopBar/MessageButton", "TopBar/AutoReadButton"}) {
      SceneObject* button = menu->object().find(path);
      ASSERT_NE(button, nullptr) << path;
      const Rect r = button->rect().worldRect();
      const platform::scene::Vec2 mid = r.center();
      const float dx = r.width / 4;
      const float dy = r.height / 4;
      bar.emplace_back(path, button,
                       std::vector<platform::scene::Vec2>{mid, mid + platform::scene::Vec2{-dx, -dy}, mid + platform::scene::Vec2{dx, -dy},
                                                          mid + platform::scene::Vec2{-dx, dy}, mid + platform::scene::Vec2{dx, dy}});
    }
    SceneObject& screenRoot = *Quorvel::GameEntry::UI()->root();
    platform::input::EventSystem* input = world.harness.Reader().Input();
    const platform::scene::Vec2 icon = iconRect->rect().worldRect().center();
    const platform::scene::Vec2 gems =
        Clip(box->rect().worldRect(), menu->object().find("GemsDrop")->rect().worldRect()).center();
    auto expectOnTop = [&](bool covered) {
      for (const auto& [what, target, at] : {std::tuple<const char*, SceneObject*, platform::scene::Vec2>{"the icon", iconRect, icon},
                                             std::tuple<const char*, SceneObject*, platform::scene::Vec2>{"the diamond box", box, gems}}) {
        const SceneObject* seen = SeenAt(screenRoot, at);
        const SceneObject* hit = input->raycast(at);
        if (covered) {
          EXPECT_FALSE(IsUnder(seen, *target)) << what << " is seen over the page";
          EXPECT_FALSE(IsUnder(hit, *target)) << "a tap on the page over " << what << " lands on it";
        } else {
          EXPECT_TRUE(IsUnder(seen, *target)) << "where " << what << " is, " << PathOf(seen) << " is seen";
          EXPECT_TRUE(IsUnder(hit, *target)) << "a tap on " << what << " lands on " << PathOf(hit);
        }
      }
      for (const auto& [what, button, points] : bar) {
        for (const platform::scene::Vec2 at : points) {
          const SceneObject* seen = SeenAt(screenRoot, at);
          const SceneObject* hit = input->raycast(at);
          if (covered) {
            EXPECT_FALSE(IsUnder(seen, *button)) << what << " is seen over the page at " << at.x << "," << at.y;
            EXPECT_FALSE(IsUnder(hit, *button)) << "a tap on the page over " << what << " lands on it";
          } else {
            EXPECT_TRUE(IsUnder(seen, *button)) << "at " << what << " (" << at.x << "," << at.y << "), " << PathOf(seen) << " is seen";
            EXPECT_TRUE(IsUnder(hit, *button)) << "a tap on " << what << " (" << at.x << "," << at.y << ") lands on " << PathOf(hit);
          }
        }
      }
    };
    expectOnTop(false);

    for (const PageOverStory& page : PagesOverTheStory(*menu)) {
      SCOPED_TRACE(page.name);
      ASSERT_TRUE(barOut());
      Quorvel::GuiForm* opened = OpenPage(world, page);
      ASSERT_NE(opened, nullptr);
      world.harness.RunFrames(30);
      world.Shot(std::string(screen.name) + "_under_" + page.name);
      expectOnTop(true);
      ASSERT_TRUE(ClosePage(world, page, *opened));
      world.harness.RunFrames(30);
      ASSERT_TRUE(world.IconIn(iconRect)) << "the icon stays for the choice";
      ASSERT_TRUE(barOut());
      expectOnTop(false);
    }
  }
}

}  // namespace
}  // namespace treasure_test

namespace treasure_test {
namespace {

// The dark strip behind a text chat's top bar lies with the bar: over the chat's form, under its
// bar and under the pages opened over the story (the store, the reading settings, the treasure's
// page); the idle hint's veil covers it as it covers the bar; it goes and comes back with the
// bar's buttons, and takes no tap: a tap on it lands where it lands without the strip.
TEST(TreasureScreens, ATextChatsStripLiesWithItsTopBarOverTheStoryAndUnderThePages) {
  for (const Screen& screen : kChoiceScreens) {
    if (!screen.textChat) continue;
    SCOPED_TRACE(screen.name);
    TreasureWorld world;
    ASSERT_TRUE(OpenAtFirstChoice(world, screen)) << "at " << world.CurrentChatId();
    auto* menu = dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->IsMaskBgActive()) << "a text chat has its strip";
    SceneObject* strip = menu->object().find("MaskBg");
    SceneObject* home = menu->object().find("TopBar/HomeButton");
    auto barOut = [&] {
      // (A bar sliding away is brought back only once it is in.)
      world.harness.RunUntil([&] { return !menu->IsHidingButtons(); }, 100);
      menu->ShowButtons();
      return world.harness.RunUntil(
          [&] { return menu->IsShowButtons() && std::abs(home->rect().anchoredPosition.x) < 0.5F && strip->rect().anchoredPosition.y == 0.0F; },
          100);
    };
    ASSERT_TRUE(barOut());
    // Points of the strip below the bar, clear of the auto-read switch that hangs there at the left.
    const Rect band = strip->rect().worldRect();
    const float barBottom = menu->object().find("TopBar")->rect().worldRect().y;
    ASSERT_GT(barBottom, band.y + 8.0F) << "the strip reaches below the bar";
    std::vector<platform::scene::Vec2> points;
    for (const float fx : {0.3F, 0.5F, 0.7F, 0.95F}) points.push_back({band.x + band.width * fx, (band.y + barBottom) / 2});
    SceneObject& screenRoot = *Quorvel::GameEntry::UI()->root();
    platform::input::EventSystem* input = world.harness.Reader().Input();
    auto expectStrip = [&](bool seen, const char* when) {
      for (const platform::scene::Vec2 at : points) {
        const SceneObject* shown = SeenAt(screenRoot, at);
        if (seen) EXPECT_TRUE(IsUnder(shown, *strip)) << when << ": at " << at.x << "," << at.y << " " << PathOf(shown) << " is seen";
        else EXPECT_FALSE(IsUnder(shown, *strip)) << when << ": the strip is seen at " << at.x << "," << at.y;
        const SceneObject* hit = input->raycast(at);
        strip->setActive(false);
        const SceneObject* without = input->raycast(at);
        strip->setActive(true);
        EXPECT_EQ(hit, without) << when << ": a tap on the strip at " << at.x << "," << at.y << " lands on " << PathOf(hit)
                                << ", without it on " << PathOf(without);
      }
    };
    // Drawn after every graphic of the chat's form (whatever of it may reach up there) and before
    // the bar's own.
    auto drawnIn = [&](const SceneObject& under) {
      std::vector<std::size_t> at;
      const std::vector<platform::render::DrawEntry> drawn = platform::render::SceneRenderer::drawList(screenRoot);
      for (std::size_t i = 0; i < drawn.size(); ++i)
        if (IsUnder(&drawn[i].graphic->object(), under)) at.push_back(i);
      return at;
    };
    auto expectDrawnBetween = [&](const SceneObject& under, const SceneObject& over, const char* when) {
      const std::vector<std::size_t> low = drawnIn(under), mine = drawnIn(*strip), high = drawnIn(over);
      ASSERT_FALSE(low.empty() || mine.empty() || high.empty()) << when;
      EXPECT_LT(low.back(), mine.front()) << when << ": the strip is drawn under " << under.path();
      EXPECT_LT(mine.back(), high.front()) << when << ": the strip is drawn over " << over.path();
    };
    world.harness.RunFrames(2);
    world.Shot(std::string(screen.name) + "_strip_over_story");
    expectStrip(true, "over the story");
    expectDrawnBetween(world.AnyForm()->object(), *menu->object().find("TopBar"), "over the story");

    // The idle hint's veil, when it comes, lies over the strip as it lies over the bar.
    ASSERT_TRUE(world.harness.RunUntil([&] { return Quorvel::ReadHintForm::IsShowReadHint; }, 400));
    world.harness.RunFrames(10);
    world.Shot(std::string(screen.name) + "_strip_and_hint");
    const platform::scene::Vec2 onBar{band.x + band.width * 0.5F, (barBottom + band.yMax()) / 2};
    const SceneObject* overBar = SeenAt(screenRoot, onBar);
    for (const platform::scene::Vec2 at : points) {
      const SceneObject* shown = SeenAt(screenRoot, at);
      EXPECT_EQ(IsUnder(shown, menu->object()), IsUnder(overBar, menu->object()))
          << "with the idle hint, " << PathOf(overBar) << " is seen on the bar and " << PathOf(shown) << " on the strip";
    }
    world.DismissReadHint();
    ASSERT_TRUE(world.harness.RunUntil([&] { return !Quorvel::ReadHintForm::IsShowReadHint; }, 100));

    // Away with the bar's buttons, back with them.
    ASSERT_TRUE(world.harness.RunUntil([&] { return !menu->IsShowButtons(); }, 400));
    world.harness.RunFrames(2);
    expectStrip(false, "the bar slid away");
    ASSERT_TRUE(barOut());
    expectStrip(true, "the bar back");

    for (const PageOverStory& page : PagesOverTheStory(*menu)) {
      SCOPED_TRACE(page.name);
      ASSERT_TRUE(barOut());
      Quorvel::GuiForm* opened = OpenPage(world, page);
      ASSERT_NE(opened, nullptr);
      world.harness.RunFrames(30);
      world.Shot(std::string(screen.name) + "_strip_under_" + page.name);
      expectStrip(false, page.name);
      expectDrawnBetween(world.AnyForm()->object(), opened->object(), page.name);
      ASSERT_TRUE(ClosePage(world, page, *opened));
      world.harness.RunFrames(10);
      world.DismissReadHint();
      ASSERT_TRUE(barOut());
      expectStrip(true, "the page closed");
    }
  }
}

}  // namespace
}  // namespace treasure_test

namespace treasure_test {
namespace {

// Over a video call, a messenger's panel and a telephone call's veil, with the store, the reading
// settings or the treasure's page open over the story and after it closes, the top bar's buttons
// slide away as long after they came out as with nothing over the story, and an ask brings them
// back (one made while they are still sliding away does nothing: they come back at the next); a
// touch at the top brings them back once the page has closed, and the back arrow then leaves the
// story.
TEST(TreasureScreens, UnderAndAfterEveryPageOverEveryStoryFormTheBarSlidesAwayAndComesBackAsOverTheStoryAlone) {
  for (const Screen& screen : kStoryForms) {
    SCOPED_TRACE(screen.name);
    TreasureWorld world;
    ASSERT_TRUE(OpenAtFirstChoice(world, screen)) << "at " << world.CurrentChatId();
    auto* menu = dynamic_cast<Quorvel::GameMenuForm*>(world.Controller()->MenuForm());
    ASSERT_NE(menu, nullptr);
    SceneObject* home = menu->object().find("TopBar/HomeButton");
    ASSERT_NE(home, nullptr);
    // (The idle hint would hold the bar out; it is tapped away whenever it comes.)
    auto until = [&](const std::function<bool()>& done, int frames) {
      return world.harness.RunUntil([&] {
        world.DismissReadHint();
        return done();
      }, static_cast<std::uint64_t>(frames));
    };
    auto out = [&] { return menu->IsShowButtons() && !menu->IsHidingButtons() && std::abs(home->rect().anchoredPosition.x) < 0.5F; };
    auto away = [&] { return !menu->IsShowButtons() && home->rect().anchoredPosition.x < -169.5F; };
    // Brought out by a touch at the top of the screen (on the title, where no button is).
    const platform::scene::Vec2 top = menu->object().find("TopBar")->rect().worldRect().center();
    auto touchTop = [&] {
      world.harness.Tap(top);
      return until(out, 40);
    };
    // Frames from the moment the bar is out until it starts to slide away.
    auto framesOut = [&] {
      int frames = 0;
      while (!menu->IsHidingButtons() && frames < 400) {
        world.DismissReadHint();
        world.harness.Frame();
        ++frames;
      }
      return frames;
    };
    ASSERT_TRUE(until([&] { return !menu->IsHidingButtons(); }, 40));
    if (!menu->IsShowButtons()) {
      ASSERT_TRUE(touchTop());
    }
    ASSERT_TRUE(until([&] { return menu->IsHidingButtons(); }, 400));
    ASSERT_TRUE(until(away, 40));
    ASSERT_TRUE(touchTop()) << "a touch at the top brings the bar back";
    const int alone = framesOut();
    EXPECT_NEAR(alone, 150, 2) << "8 s after it came out, less its half second sliding in (0.05 s a frame)";
    // An ask while the bar slides away does nothing; once it is away, the next one brings it back.
    menu->ShowButtons();
    ASSERT_TRUE(until(away, 40));
    world.harness.RunFrames(5);
    EXPECT_TRUE(away()) << "asked while sliding away, the bar stays away";
    menu->ShowButtons();
    EXPECT_TRUE(until(out, 40)) << "asked once away, the bar comes back";

    for (const PageOverStory& page : PagesOverTheStory(*menu)) {
      SCOPED_TRACE(page.name);
      Quorvel::GuiForm* opened = OpenPage(world, page);
      ASSERT_NE(opened, nullptr);
      // Under the page the bar goes in its time, and an ask brings it back.
      ASSERT_TRUE(until(away, 400)) << "under the page the bar slides away";
      menu->ShowButtons();
      EXPECT_TRUE(until(out, 100)) << "under the page an ask brings the bar back";
      world.Shot(std::string(screen.name) + "_bar_back_under_" + page.name);
      ASSERT_TRUE(ClosePage(world, page, *opened));
      // Once the page has closed: away in its time, back at a touch, and away as long after.
      ASSERT_TRUE(until(away, 400)) << "after the page the bar slides away";
      ASSERT_TRUE(touchTop()) << "after the page a touch at the top brings the bar back";
      const int after = framesOut();
      EXPECT_NEAR(after, alone, 1) << "after the page the bar stays out as long as over the story alone";
      ASSERT_TRUE(until(away, 40));
      ASSERT_TRUE(touchTop());
    }
    // The bar out, the back arrow leaves the story though a choice waits.
    world.Shot(std::string(screen.name) + "_bar_after_pages");
    ASSERT_TRUE(out());
    std::string landed;
    ASSERT_TRUE(world.harness.Tap(home->rect().worldRect().center(), home, &landed)) << "the arrow's tap lands on " << landed;
    EXPECT_TRUE(world.WaitForHome()) << "the back arrow leaves the story";
  }
}

}  // namespace
}  // namespace treasure_test
