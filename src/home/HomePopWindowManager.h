// The home pop-up queue and the link router.
//
// While the player is on the home screen, due pop-ups come up on their own, one per check: the
// 7-day login form of the day, one running activity's pop-up, a received book or invitation
// link, the target of the push message the reader was opened from, and the sign-in reminder.
// The queue walks its five items in a fixed order and goes on where the last check stopped.
// The start-up flow builds it once per launch; the home procedure runs a check whenever one was
// asked for (a tab change, a closed form, a return from the background).
//
//   HomePopWindowManager::Instance()->Init();
//   HomePopWindowManager::Instance()->CheckPopWindow();          // shows at most one pop-up
//   HomePopWindowManager::Instance()->JumpPageByUrl("ruvo://store?store_type=diamond");
#pragma once

#include "helpers/Singleton.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quorvel {

// Where an item may show, as bit flags; every flag of an item's ShowType must hold.
struct HomePopWindowType {
  static constexpr int Discover = 1;  // the discover tab of the main form is current
  static constexpr int MainForm = 2;  // the main form is the top open form
  static constexpr int MainMenu = 4;  // the home procedure runs
};

class HomePopWindowItemBase {
 public:
  virtual ~HomePopWindowItemBase() = default;
  virtual int ShowType() const = 0;
  // The gate of every item: its show limit, its cool-down, then its own test. True when the
  // item has brought its pop-up up.
  bool CheckCanShowWindow();

  float m_lastTime = 0.0F;
  int m_CurrentShowTimes = 0;
  float m_Calmtime = 30.0F;
  int m_ShowTimes = 0;

 protected:
  // The item's own test; answering true, it has already brought its pop-up up.
  virtual bool OnCheckCanShowWindow() = 0;
};

class HomePopWindow_DaliyTask : public HomePopWindowItemBase {
 public:
  int ShowType() const override { return HomePopWindowType::MainForm; }

 protected:
  bool OnCheckCanShowWindow() override;
};

class HomePopWindow_ChackActivity : public HomePopWindowItemBase {
 public:
  int ShowType() const override { return HomePopWindowType::MainForm; }
  int mIndex = 0;

 protected:
  bool OnCheckCanShowWindow() override;
};

class HomePopWindow_DynamicLink : public HomePopWindowItemBase {
 public:
  int ShowType() const override { return HomePopWindowType::MainMenu; }

 protected:
  bool OnCheckCanShowWindow() override;
};

class HomePopWindow_CheckPushMessage : public HomePopWindowItemBase {
 public:
  int ShowType() const override { return HomePopWindowType::MainForm; }

 protected:
  bool OnCheckCanShowWindow() override;
};

class HomePopWindow_TipLogin : public HomePopWindowItemBase {
 public:
  int ShowType() const override { return HomePopWindowType::MainForm; }

 protected:
  bool OnCheckCanShowWindow() override;
};

class HomePopWindowManager : public Singleton<HomePopWindowManager> {
 public:
  // A fresh queue: five new items, no shows, scan and sweep positions at 0.
  void Init();
  // One check: at most one pop-up comes up.
  void CheckPopWindow();

  static bool IsInMainMenu();
  static bool IsInMainForm();
  static bool IsInDiscover();

  // Routes one link of the application's scheme; true when a target was opened (or asked for).
  bool JumpPageByUrl(const std::string& url);
  // The fields the application's own web pages get: ver, mch_id, device_id, i18n, channel,
  // auth_id, in this order.
  static std::vector<std::pair<std::string, std::string>> GetBaseWWWForm();
  // The fields form-encoded (name=value joined by "&", "+" for a space).
  static std::string EncodeWWWForm(const std::vector<std::pair<std::string, std::string>>& fields);
  // The received book and invitation links: true when one opened its target.
  static bool OpenReceivedDynamicLink();

  // The engine's running time in seconds, for the cool-downs (tests replace it).
  static void SetTimeSourceForTests(std::function<float()> source);
  // The place flags, for tests that have no home screen (none: the real places).
  static void SetPlaceSourceForTests(std::function<int()> source);

  const std::vector<std::unique_ptr<HomePopWindowItemBase>>& Items() const { return m_PopItemList; }
  int CurrentIndex() const { return m_CurrentIndex; }
  int CurrentNum() const { return m_CurrentNum; }

  HomePopWindow_DaliyTask* m_DaliyTask = nullptr;
  HomePopWindow_ChackActivity* m_Activity = nullptr;
  HomePopWindow_DynamicLink* m_DynamicLinkItem = nullptr;
  HomePopWindow_CheckPushMessage* m_CheckPushMessage = nullptr;
  HomePopWindow_TipLogin* m_TipLogin = nullptr;

  static float RunningTime();

 private:
  bool WebRoute(const std::string& url);

  std::vector<std::unique_ptr<HomePopWindowItemBase>> m_PopItemList;
  int m_CurrentIndex = 0;
  int m_CurrentNum = 0;
};

}  // namespace Quorvel
