/*
 * Tests lazily created singletons, object creation that reports failure as null, and singletons
 * that live on scene objects. Static counters in the small classes reveal how often a constructor
 * ran. Instances and counters outlast a test, so each singleton class is used by a single test
 * that relies on being its first user.
 */
#include "helpers/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "helpers/ReflectionHelper.h"

namespace Quorvel {
namespace {

class CountedManager : public Singleton<CountedManager> {
 public:
  CountedManager() { ++constructions; }
  static inline std::atomic<int> constructions{0};
  int value = 7;
};

class FlakyManager : public Singleton<FlakyManager> {
 public:
  FlakyManager() {
    // Counted before the throw, so failed attempts are included: 1 and 2 throw, 3 succeeds.
    ++attempts;
    if (attempts < 3) throw std::runtime_error("not yet");
  }
  static inline int attempts = 0;
};

class SlowManager : public Singleton<SlowManager> {
 public:
  SlowManager() {
    ++constructions;
    // The pause keeps the first construction running while other threads ask for the instance,
    // making a missing lock likely to show as a second construction.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  static inline std::atomic<int> constructions{0};
};

struct Abstract {
  virtual ~Abstract() = default;
  virtual void Run() = 0;
};
struct WithArguments {
  WithArguments(int a, std::string b) : sum(a + static_cast<int>(b.size())) {}
  int sum;
};

TEST(Singleton, CreatesOnceAndReturnsTheSameObject) {
  CountedManager* first = CountedManager::Instance();
  CountedManager* second = CountedManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(CountedManager::constructions.load(), 1);
  EXPECT_EQ(first->value, 7);
}

TEST(Singleton, FailedCreationGivesNoneAndRetries) {
  EXPECT_EQ(FlakyManager::Instance(), nullptr);
  EXPECT_EQ(FlakyManager::Instance(), nullptr);
  FlakyManager* made = FlakyManager::Instance();
  EXPECT_NE(made, nullptr);
  EXPECT_EQ(FlakyManager::Instance(), made);
  EXPECT_EQ(FlakyManager::attempts, 3);
}

TEST(Singleton, ConcurrentFirstReadsCreateOneInstance) {
  std::vector<std::thread> threads;
  // Sized before the threads start, so each thread writes its own slot and the vector does not
  // reallocate.
  std::vector<SlowManager*> seen(8, nullptr);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    threads.emplace_back([&seen, i] { seen[i] = SlowManager::Instance(); });
  }
  // Joining comes before the slots are read, which makes the threads' writes visible here.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(SlowManager::constructions.load(), 1);
  for (SlowManager* instance : seen) EXPECT_EQ(instance, seen.front());
}

TEST(ReflectionHelper, NewBuildsOrGivesNone) {
  EXPECT_EQ(ReflectionHelper::New<Abstract>(), nullptr);
  EXPECT_EQ(ReflectionHelper::New<WithArguments>(), nullptr);  // no parameterless constructor
  auto made = ReflectionHelper::New<WithArguments>(2, std::string("abc"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->sum, 5);
  // Arguments in the wrong order still compile and give null at run time.
  EXPECT_EQ(ReflectionHelper::New<WithArguments>(std::string("wrong"), 1), nullptr);
}

}  // namespace
}  // namespace Quorvel

#include "helpers/PersistentSingleton.h"
#include "helpers/SceneObjectHelper.h"
#include "platform/core/Log.h"

namespace Quorvel {
// Separate types, because each has its own instance and destroyed state.
class PersistentManagerA : public PersistentSingleton<PersistentManagerA> {};
class PersistentManagerB : public PersistentSingleton<PersistentManagerB> {};
class PersistentManagerC : public PersistentSingleton<PersistentManagerC> {};
}  // namespace Quorvel

TEST(PersistentSingleton, MadeOnceOnAnObjectOfItsOwnAndRefusedAfterDestruction) {
  using Quorvel::PersistentManagerA;
  PersistentManagerA* first = PersistentManagerA::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(PersistentManagerA::Instance(), first);
  EXPECT_EQ(first->object().name(), "(singleton) PersistentManagerA");
  first->object().destroy();
  platform::log::Capture log;
  // Destroying the object is final: a later request logs the refusal and does not build a
  // replacement.
  EXPECT_EQ(PersistentManagerA::Instance(), nullptr);
  EXPECT_TRUE(log.contains("[Singleton] Instance 'Quorvel.PersistentManagerA' already destroyed on application quit."));
}

TEST(PersistentSingleton, AdoptsAComponentAlreadyInTheSceneAndReportsTwo) {
  using Quorvel::PersistentManagerB;
  using Quorvel::PersistentManagerC;
  platform::scene::Scene scene;
  PersistentManagerB& existing = scene.root().createChild("holder").addComponent<PersistentManagerB>();
  // The component found in the scene becomes the instance, so no new object is made.
  EXPECT_EQ(PersistentManagerB::Instance(), &existing);
  EXPECT_EQ(existing.object().parent(), &scene.root());  // not moved to the surviving scene

  PersistentManagerC& one = scene.root().createChild("c1").addComponent<PersistentManagerC>();
  scene.root().createChild("c2").addComponent<PersistentManagerC>();
  platform::log::Capture log;
  // With two candidates the first one is still returned; the duplicate is reported but does not
  // make the call fail.
  EXPECT_EQ(PersistentManagerC::Instance(), &one);
  EXPECT_TRUE(log.contains("there should never be more than 1 singleton!"));
}
