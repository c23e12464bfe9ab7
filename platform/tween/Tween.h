// Tweens: values moved from where they are to an end value over a duration with an ease, and
// sequences that place tweens, intervals and callbacks on a timeline. They advance only by the
// frame time of the main loop (the manager is a frame updater), so tests drive them with the
// manual clock.
//
//   auto t = tween::anchorPosTo(tweens, panel, {0, 0}, 0.3);
//   t->setEase(tween::Ease::OutCubic).onComplete([] { ... });
//   auto s = tweens.sequence();
//   s->append(tween::alphaTo(tweens, group, 1, 0.2)).appendInterval(2).appendCallback([] { ... });
//
// A tween captures its start value when it starts (after its delay). It lands exactly on its
// end value in the frame its duration ends. Loops restart from the start value or go back and
// forth (yoyo). kill() stops it where it is (or, asked to complete, at its end); complete()
// jumps to the end. A finished tween is killed unless auto-kill is switched off.
#pragma once

#include "platform/core/MainLoop.h"
#include "platform/scene/Math.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace platform::tween {

enum class LoopType { Restart, Yoyo };

class TweenManager;
class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;

  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& setEase(Ease ease);
  Tween& setDelay(double seconds);
  // loops: how many times it runs; -1 runs for ever; 0 counts as 1.
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);
  // Advance by real time, unaffected by the time scale.
  Tween& setIgnoreTimeScale(bool ignore);
  Tween& setAutoKill(bool autoKill);
  // What the tween belongs to, for killing or completing every tween of a target at once.
  Tween& setTarget(const void* target);
  Tween& onComplete(Callback callback);
  Tween& onUpdate(Callback callback);
  Tween& onStepComplete(Callback callback);  // after each loop
  Tween& onKill(Callback callback);

  void pause();
  void play();
  // Back to the start values and playing from the beginning (delay included).
  void restart();
  // Stops the tween for good, where it is, or first completing it when asked.
  void kill(bool complete = false);
  // Jumps to the end (running the callbacks it passes). Nothing for a tween that loops for ever.
  void complete();
  // Jumps to a time since its start (delay included), running the callbacks it passes.
  void goTo(double seconds, bool andPlay = false);

  bool isActive() const { return m_active; }
  bool isPlaying() const { return m_active && !m_paused && !m_complete; }
  bool isComplete() const { return m_complete; }
  Ease ease() const { return m_ease; }
  double delay() const { return m_delay; }
  int loops() const { return m_loops; }
  // One loop's duration; the whole run (delay and loops, infinite when it loops for ever).
  double duration() const { return loopDuration(); }
  double fullDuration() const;
  // Seconds since its start, delay included.
  double position() const { return m_position; }
  int completedLoops() const { return m_completedLoops; }
  const void* target() const { return m_target; }
  // Seconds of the tween's own time until the next moment it must be shown on time: the end of
  // its delay, of a loop it calls back after, or of its whole run (for a sequence also the
  // next thing on its timeline); none while it is not playing, or only moves a value for ever.
  virtual std::optional<double> secondsToNextEvent() const;
  bool ignoresTimeScale() const { return m_ignoreTimeScale; }

  // The object a tween writes to is gone: the tween writes nothing more (and is killed unless
  // a sequence holds it).
  void targetLost();

 protected:
  Tween() = default;
  virtual double loopDuration() const = 0;
  // Called once, when it first starts: capture the start values.
  virtual void onFirstStart() {}
  // Shows a time progress of one loop (0 to 1, already reversed for a yoyo loop going back).
  virtual void applyProgress(double t) = 0;
  // Called before the first frame of each new loop (and on a rewind with restart true).
  virtual void onLoopStarted(bool restart) { (void)restart; }
  bool targetIsLost() const { return m_targetLost; }
  static void call(const Callback& callback, const char* what);

 private:
  friend class TweenManager;
  friend class Sequence;
  void advanceTo(double position);
  void render(double loopTime, int loop);
  void finish();
  void rewind();

  Ease m_ease = Ease::OutQuad;
  double m_delay = 0.0;
  int m_loops = 1;
  LoopType m_loopType = LoopType::Restart;
  bool m_ignoreTimeScale = false;
  bool m_autoKill = true;
  const void* m_target = nullptr;
  Callback m_onComplete, m_onUpdate, m_onStepComplete, m_onKill;

  double m_position = 0.0;
  int m_completedLoops = 0;
  int m_renderedLoop = 0;
  bool m_active = true;
  bool m_paused = false;
  bool m_started = false;
  bool m_complete = false;
  bool m_inSequence = false;
  bool m_targetLost = false;
};

using TweenPtr = std::shared_ptr<Tween>;

// Interpolation of the value types that tweens move.
inline float interpolate(float a, float b, double t) { return static_cast<float>(a + (b - a) * t); }
inline double interpolate(double a, double b, double t) { return a + (b - a) * t; }
int interpolate(int a, int b, double t);  // rounded to the nearest integer
scene::Vec2 interpolate(scene::Vec2 a, scene::Vec2 b, double t);
scene::Vec3 interpolate(scene::Vec3 a, scene::Vec3 b, double t);
scene::Color interpolate(scene::Color a, scene::Color b, double t);

// A value moved through a getter and a setter.
template <class T>
class ValueTween : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  ValueTween(Getter getter, Setter setter, T end, double duration)
      : m_get(std::move(getter)), m_set(std::move(setter)), m_end(end), m_duration(duration > 0 ? duration : 0) {}

  const T& startValue() const { return m_start; }
  const T& endValue() const { return m_end; }

 protected:
  double loopDuration() const override { return m_duration; }
  void onFirstStart() override {
    if (!targetIsLost() && m_get) m_start = m_get();
  }
  void applyProgress(double t) override {
    if (targetIsLost() || !m_set) return;
    if (t >= 1.0)
      m_set(m_end);
    else if (t <= 0.0)
      m_set(m_start);
    else
      m_set(interpolate(m_start, m_end, evaluate(ease(), t)));
  }

 private:
  Getter m_get;
  Setter m_set;
  T m_start{};
  T m_end;
  double m_duration;
};

// A timeline of tweens, intervals and callbacks. Tweens added to a sequence are run by it (not
// by the manager); their delays shift them on the timeline. A tween that loops for ever counts
// one loop there.
class Sequence : public Tween {
 public:
  Sequence() { setEase(Ease::Linear); }

  // At the end of the timeline.
  Sequence& append(const TweenPtr& tween);
  // At the start of the last thing added.
  Sequence& join(const TweenPtr& tween);
  // At a time.
  Sequence& insert(double at, const TweenPtr& tween);
  Sequence& appendInterval(double seconds);
  // Shifts everything later.
  Sequence& prependInterval(double seconds);
  Sequence& appendCallback(Callback callback);
  Sequence& insertCallback(double at, Callback callback);

  std::optional<double> secondsToNextEvent() const override;

 protected:
  double loopDuration() const override { return m_duration; }
  void applyProgress(double t) override;
  void onLoopStarted(bool restart) override;

 private:
  struct Item {
    double start;
    double length;
    TweenPtr tween;
    Callback callback;
    bool fired = false;
  };
  bool adopt(const TweenPtr& tween);
  void place(Item item);
  void drive(double time);

  std::vector<Item> m_items;  // by start time, in the order added among equal starts
  double m_duration = 0.0;
  double m_lastStart = 0.0;
  double m_time = 0.0;  // where the timeline was shown last
};

// Runs the tweens. Tweens made during an update start with the next one.
class TweenManager {
 public:
  // The order of the manager among the frame updaters: after the framework and application.
  static constexpr int kFrameOrder = frame_order::kDefault + 100;

  TweenManager() = default;
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The ease of new tweens (sequences start linear).
  Ease defaultEase = Ease::OutQuad;

  template <class T>
  std::shared_ptr<ValueTween<T>> to(typename ValueTween<T>::Getter getter, typename ValueTween<T>::Setter setter,
                                    T end, double duration) {
    auto t = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
    t->setEase(defaultEase);
    add(t);
    return t;
  }
  std::shared_ptr<Sequence> sequence();

  // Advances every playing tween by the frame's scaled or real time.
  void update(double deltaTime, double unscaledDeltaTime);
  void attach(MainLoop& loop, int order = kFrameOrder);
  // The same for a manager that a component keeps for its own tweens (and kills all at once
  // when it goes): it is never the shared manager, so other components' tweens never land in
  // it.
  void attachOwn(MainLoop& loop, int order = kFrameOrder);
  void detach();
  // The manager that runs the tweens of components that have no manager handed to them: the
  // one attached (not as its own) to a main loop most recently and still attached; none while
  // none is.
  static TweenManager* shared();

  // Kills (optionally completing) or completes every tween of a target; returns how many.
  std::size_t kill(const void* target, bool complete = false);
  std::size_t complete(const void* target);
  void killAll(bool complete = false);
  bool isTweening(const void* target) const;
  std::size_t activeCount() const;
  // Real seconds until the next moment one of the playing tweens must be shown on time (see
  // Tween::secondsToNextEvent), with the time scale given for the tweens that follow it; none
  // when there is no such moment. The same over every manager attached to a loop.
  std::optional<double> secondsToNext(double timeScale) const;
  static std::optional<double> secondsToNextOfAll(double timeScale);

 private:
  void add(const TweenPtr& tween);

  std::vector<TweenPtr> m_tweens;
  std::vector<TweenPtr> m_pending;
  bool m_updating = false;
  MainLoop* m_loop = nullptr;
  int m_updater = 0;
};

}  // namespace platform::tween
