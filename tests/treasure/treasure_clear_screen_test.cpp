// The reading screen's piggy-bank icon, slid in for a choice, over every kind of story screen that
// asks one, as the assembled reader draws it: it meets no speaker's portrait, also when a long
// text chat has moved its callers' lines up to the top (QUORVEL_TREASURE_SHOTS keeps the pictures).
#include "TreasureWorld.h"

#include "reading/RoleAppearanceManager.h"

#include "platform/scene/Image.h"
#include "platform/scene/RectMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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

TEST(TreasureScreens, ThePiggyBankIconLeavesEveryPortraitClear) {
  // Each screen is read from its row up to its first choice.
  const Screen screens[] = {
      {"text_chat_callers", 3, 3001, 10002, true},
      {"text_chat_many_callers", 3, 3003, 10490, true},
      {"text_chat_dead_air", 3, 3002, 10002, true},
      {"telephone", 1, 1004, 10011, false},
      {"video_call", 2, 2004, 10001, false},
      {"node", 1, 1004, 10005, false},
      {"dialogue", 1, 1001, 10009, false},
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.name);
    TreasureWorld world;
    ASSERT_TRUE(world.StartAtHome());
    world.InstallBook(screen.book);
    ASSERT_TRUE(world.EnterChapter(screen.book, screen.chapter, screen.chat, screen.textChat));
    for (int step = 0; step < 40 && world.OpenChoices() == nullptr; ++step) {
      world.harness.RunUntil([&] { return world.OpenChoices() != nullptr || world.ReadyForTap(); }, 2000);
      if (world.OpenChoices() == nullptr) world.TapOn();
    }
    ASSERT_NE(world.OpenChoices(), nullptr) << "at " << world.CurrentChatId();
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

}  // namespace
}  // namespace treasure_test
