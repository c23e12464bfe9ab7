/*
 * Advances tweens through time and turns their position into loops, progress and callbacks. The
 * manager's update passes frame time to advanceTo, which waits out the delay, captures start
 * values once, ends each loop passed and renders the current one through applyProgress. A value
 * tween then calls its setter, while a sequence drives its children through the same advanceTo on
 * its own timeline. Callbacks run in the middle of this work and may kill, restart or create
 * tweens, so flags are set before the calls and lists are copied before they are walked.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace platform::tween {

namespace {
// Times within this of a boundary count as on it, so that frame times that add up to a
// duration in floating point land on it.
constexpr double kEpsilon = 1e-6;
}  // namespace

// lround takes halves away from zero: from 0 to 3 at 0.5 gives 1.5, hence 2.
int interpolate(int a, int b, double t) { return static_cast<int>(std::lround(a + (b - a) * t)); }
scene::Vec2 interpolate(scene::Vec2 a, scene::Vec2 b, double t) { return {interpolate(a.x, b.x, t), interpolate(a.y, b.y, t)}; }
scene::Vec3 interpolate(scene::Vec3 a, scene::Vec3 b, double t) {
  return {interpolate(a.x, b.x, t), interpolate(a.y, b.y, t), interpolate(a.z, b.z, t)};
}
scene::Color interpolate(scene::Color a, scene::Color b, double t) {
  return {interpolate(a.r, b.r, t), interpolate(a.g, b.g, t), interpolate(a.b, b.b, t), interpolate(a.a, b.a, t)};
}

// ---- Tween ----

void Tween::call(const Callback& callback, const char* what) {
  if (!callback) return;
  try {
    // A standard exception is logged and goes no further, so one failing callback does not cut
    // short the update of the other tweens.
    callback();
  } catch (const std::exception& e) {
    log::error(std::string("tween: the ") + what + " callback failed: " + e.what());
  }
}

Tween& Tween::setEase(Ease ease) {
  m_ease = ease;
  return *this;
}
Tween& Tween::setDelay(double seconds) {
  // Negative, infinite and NaN delays all become 0.
  m_delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
  return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
  // Any negative count is stored as -1 and 0 becomes 1, so the rest of the code need only test for
  // below zero.
  m_loops = loops < 0 ? -1 : std::max(loops, 1);
  m_loopType = type;
  return *this;
}
Tween& Tween::setIgnoreTimeScale(bool ignore) {
  m_ignoreTimeScale = ignore;
  return *this;
}
Tween& Tween::setAutoKill(bool autoKill) {
  m_autoKill = autoKill;
  return *this;
}
Tween& Tween::setTarget(const void* target) {
  // Used as an identity to compare, not dereferenced here.
  m_target = target;
  return *this;
}
Tween& Tween::onComplete(Callback callback) {
  m_onComplete = std::move(callback);
  return *this;
}
Tween& Tween::onUpdate(Callback callback) {
  m_onUpdate = std::move(callback);
  return *this;
}
Tween& Tween::onStepComplete(Callback callback) {
  m_onStepComplete = std::move(callback);
  return *this;
}
Tween& Tween::onKill(Callback callback) {
  m_onKill = std::move(callback);
  return *this;
}

std::optional<double> Tween::secondsToNextEvent() const {
  if (!isPlaying()) return std::nullopt;
  // Nothing is shown during the delay, so its end is the next event.
  if (m_position < m_delay) return m_delay - m_position;
  std::optional<double> next;
  const double full = fullDuration();
  if (std::isfinite(full)) next = std::max(0.0, full - m_position);
  const double loop = loopDuration();
  if (m_onStepComplete && loop > 0.0) {
    // With delay 0.5, loop 1, three loops and position 1.75, the loop ends in 0.75 and the whole
    // run in 1.75, so 0.75 wins. Exactly on a boundary the remainder is 0 and a full loop is left.
    const double left = loop - std::fmod(m_position - m_delay, loop);
    if (!next || left < *next) next = left;
  }
  return next;
}

std::optional<double> Sequence::secondsToNextEvent() const {
  std::optional<double> next = Tween::secondsToNextEvent();
  if (!isPlaying() || m_position < m_delay) return next;
  // The timeline follows the own time only when it runs forwards at an even pace; otherwise every
  // frame counts.
  const bool backwards = m_loopType == LoopType::Yoyo && m_completedLoops % 2 == 1;
  // Zero asks for the very next frame.
  if (ease() != Ease::Linear || backwards) return 0.0;
  const auto consider = [&](double left) {
    // Events already passed are ignored, but one missed by no more than kEpsilon counts as due now
    // instead of giving a negative wait.
    if (left >= -kEpsilon && (!next || left < *next)) next = std::max(0.0, left);
  };
  for (const Item& i : m_items) {
    if (!i.tween) {
      if (!i.fired) consider(i.start - m_time);
    } else if (i.start > m_time) {
      consider(i.start - m_time);
    } else if (m_time < i.start + i.length) {
      // A running child counts by the end of its slot: at time 1.2, a child from 1 to 1.5 gives
      // 0.3.
      consider(i.start + i.length - m_time);
    }
  }
  return next;
}

double Tween::fullDuration() const {
  if (m_loops < 0) return std::numeric_limits<double>::infinity();
  // The delay counts once, not per loop: delay 0.5 and three loops of 2 seconds give 6.5.
  return m_delay + loopDuration() * m_loops;
}

void Tween::pause() { m_paused = true; }
void Tween::play() { m_paused = false; }

void Tween::restart() {
  if (!m_active) return;
  rewind();
  m_paused = false;
}

void Tween::kill(bool complete) {
  if (!m_active) return;
  if (complete) this->complete();
  // With auto-kill on, complete() has already run the kill callback, which must not run twice.
  if (!m_active) return;  // completing may have killed it
  // Cleared before the callback, so a kill made from inside it returns at once. The manager drops
  // the tween from its list at the end of its next update.
  m_active = false;
  call(m_onKill, "kill");
}

void Tween::complete() {
  // A paused tween can still be completed; an endless one has no end to jump to.
  if (!m_active || m_loops < 0 || m_complete) return;
  const auto self = weak_from_this().lock();  // callbacks may drop the last reference
  advanceTo(fullDuration());
  // A child of a sequence stays active, because the sequence may rewind and replay it.
  if (m_complete && m_autoKill && !m_inSequence) kill(false);
}

void Tween::goTo(double seconds, bool andPlay) {
  if (!m_active || !std::isfinite(seconds)) return;
  const auto self = weak_from_this().lock();
  // Going back means starting over and running forwards: from 2.0 to 0.5 rewinds to 0, then
  // advances to 0.5, so callbacks before 0.5 run again.
  if (seconds < m_position) rewind();
  advanceTo(seconds);
  if (andPlay) m_paused = false;
}

void Tween::targetLost() {
  m_targetLost = true;
  // Inside a sequence the tween keeps its slot, and the timeline around it does not shift.
  if (!m_inSequence) kill(false);
}

void Tween::rewind() {
  // Before the first start no start value has been captured, so there is nothing to write back.
  // m_started is left set, so a replay uses the values first captured instead of reading them
  // again.
  if (m_started) {
    onLoopStarted(true);
    if (!m_targetLost) applyProgress(0.0);
  }
  m_position = 0.0;
  m_completedLoops = 0;
  m_renderedLoop = 0;
  m_complete = false;
}

void Tween::render(double loopTime, int loop) {
  if (loop != m_renderedLoop) {
    m_renderedLoop = loop;
    // A yoyo loop carries on from where the last one ended, so only the restart type sends a
    // sequence's children back to their beginnings.
    onLoopStarted(m_loopType == LoopType::Restart);
  }
  const double d = loopDuration();
  double t = d > 0 ? std::clamp(loopTime / d, 0.0, 1.0) : 1.0;
  // Reversed before easing, so the way back retraces the way out: 0.3 into an odd loop shows the
  // same value as 0.7 into an even one.
  if (m_loopType == LoopType::Yoyo && loop % 2 == 1) t = 1.0 - t;
  applyProgress(t);
  call(m_onUpdate, "update");
}

void Tween::finish() {
  // Set before the callback so that a restart made there, which clears it, holds; update then
  // finds the tween unfinished and does not kill it.
  m_complete = true;
  call(m_onComplete, "complete");
}

void Tween::advanceTo(double position) {
  if (!m_active) return;
  const double full = fullDuration();
  position = std::clamp(position, 0.0, full);
  const bool goingBack = position < m_position;
  m_position = position;
  // The position is kept although nothing is shown, so time in the delay still adds up.
  if (position + kEpsilon < m_delay) return;
  const double elapsed = std::max(0.0, position - m_delay);
  if (!m_started) {
    m_started = true;
    onFirstStart();
  }
  if (goingBack && m_complete) m_complete = false;
  const double d = loopDuration();
  if (d <= kEpsilon) {
    // Each loop is over at once: show the end; a tween that loops for ever never finishes.
    render(d, m_loops < 0 ? 0 : m_loops - 1);
    if (m_loops < 0 || m_complete) return;
    while (m_completedLoops < m_loops) {
      // Counted before the callback, so completedLoops() already includes the loop it reports.
      ++m_completedLoops;
      call(m_onStepComplete, "step complete");
    }
    finish();
    return;
  }
  // The tolerance lets frame times that add up to just under the full run finish in this frame
  // instead of the next.
  if (m_loops > 0 && elapsed >= d * m_loops - kEpsilon) {
    if (m_complete) {
      if (goingBack) render(d, m_loops - 1);
      return;
    }
    // Each loop not yet shown to its end is, so what lies at a loop's end is never skipped.
    while (m_completedLoops < m_loops) {
      render(d, m_completedLoops);
      ++m_completedLoops;
      call(m_onStepComplete, "step complete");
    }
    finish();
    return;
  }
  const int loop = static_cast<int>(std::floor((elapsed + kEpsilon) / d));
  // With loops of 0.5 and 1.2 elapsed, loop is 2 and 0.2 remains. When the tolerance has rounded
  // up to the next loop the remainder is slightly negative, hence the floor at 0.
  const double loopTime = std::max(0.0, elapsed - loop * d);
  // The loops passed since the last frame end first (a frame longer than a loop passes several).
  while (m_completedLoops < loop) {
    render(d, m_completedLoops);
    ++m_completedLoops;
    call(m_onStepComplete, "step complete");
  }
  // Lowers the count when time runs backwards, so the loops are ended again on the next way
  // forward.
  if (goingBack) m_completedLoops = loop;
  render(loopTime, loop);
}

// ---- Sequence ----

bool Sequence::adopt(const TweenPtr& tween) {
  if (!tween || !tween->isActive() || tween->m_inSequence || tween.get() == this) {
    log::warning("tween: a sequence takes only a live tween that is in no other sequence");
    return false;
  }
  // From here on the manager skips the tween and drops it from its list, leaving the sequence to
  // hold it. The flag is never cleared, so a tween cannot move to another sequence.
  tween->m_inSequence = true;
  return true;
}

void Sequence::place(Item item) {
  m_lastStart = item.start;
  m_duration = std::max(m_duration, item.start + item.length);
  // Inserting after equal starts keeps the order of adding. Drive depends on this sorting when it
  // stops at the first item that lies ahead.
  auto at = std::upper_bound(m_items.begin(), m_items.end(), item.start,
                             [](double s, const Item& i) { return s < i.start; });
  m_items.insert(at, std::move(item));
}

namespace {
// Measured once, when the tween is added: a delay or loop count set on it afterwards does not
// resize its slot.
double slotLength(const Tween& t) {
  if (t.loops() < 0) {
    log::warning("tween: a tween that loops for ever runs one loop in a sequence");
    return t.delay() + t.duration();
  }
  return t.fullDuration();
}
}  // namespace

Sequence& Sequence::append(const TweenPtr& tween) {
  if (adopt(tween)) place({m_duration, slotLength(*tween), tween, {}});
  return *this;
}

Sequence& Sequence::join(const TweenPtr& tween) {
  if (adopt(tween)) place({m_lastStart, slotLength(*tween), tween, {}});
  return *this;
}

Sequence& Sequence::insert(double at, const TweenPtr& tween) {
  if (adopt(tween)) place({std::max(0.0, at), slotLength(*tween), tween, {}});
  return *this;
}

Sequence& Sequence::appendInterval(double seconds) {
  if (std::isfinite(seconds) && seconds > 0) {
    // An interval has no item; it only lengthens the timeline. A join that follows starts together
    // with the interval.
    m_lastStart = m_duration;
    m_duration += seconds;
  }
  return *this;
}

Sequence& Sequence::prependInterval(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return *this;
  // Shifting every start equally keeps the items sorted, and moving m_lastStart too keeps join on
  // the same item.
  for (Item& i : m_items) i.start += seconds;
  m_lastStart += seconds;
  m_duration += seconds;
  return *this;
}

Sequence& Sequence::appendCallback(Callback callback) {
  place({m_duration, 0.0, nullptr, std::move(callback)});
  return *this;
}

Sequence& Sequence::insertCallback(double at, Callback callback) {
  place({std::max(0.0, at), 0.0, nullptr, std::move(callback)});
  return *this;
}

void Sequence::onLoopStarted(bool restart) {
  // Callbacks are armed again for every loop, yoyo loops included.
  for (Item& i : m_items) i.fired = false;
  if (!restart) return;
  // Back to the start of the timeline: later tweens first, so the earliest start values win.
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
    if (it->tween && it->tween->m_started) it->tween->rewind();
  // Puts the next drive on the forward branch, which compares against this time.
  m_time = 0.0;
}

// The ease bends the time of the whole timeline; each child still applies its own ease on top.
void Sequence::applyProgress(double t) { drive(evaluate(ease(), t) * m_duration); }

void Sequence::drive(double time) {
  // A callback may drop the last outside reference to this sequence while its items are being
  // walked.
  const auto self = weak_from_this().lock();
  if (time + kEpsilon >= m_time) {
    for (std::size_t n = 0; n < m_items.size(); ++n) {
      Item& i = m_items[n];
      if (i.start > time + kEpsilon) break;
      if (!i.tween) {
        if (!i.fired && !targetIsLost()) {
          // Marked before the call, so a callback that drives the sequence again does not run
          // itself twice.
          i.fired = true;
          call(i.callback, "sequence");
        }
        continue;
      }
      Tween& child = *i.tween;
      // Child time includes the child's delay. The cap makes a late frame land on the slot's end:
      // start 1, length 0.5 and time 2 give 0.5.
      const double local = std::min(time - i.start, i.length);
      // Without this a child of zero length would write its value again each frame, over later
      // tweens of the same property, since advanceTo renders such tweens before it checks for
      // completion.
      if (child.m_complete && local >= i.length - kEpsilon) continue;
      child.advanceTo(std::max(0.0, local));
    }
  } else {
    // Going back (a yoyo loop): later items first; callbacks run only forwards.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
      if (!it->tween) continue;
      Tween& child = *it->tween;
      if (it->start <= time)
        child.advanceTo(std::min(time - it->start, it->length));
      else if (child.m_started)
        child.rewind();
    }
  }
  m_time = time;
}

// ---- TweenManager ----

namespace {
// The attached managers, oldest first.
std::vector<TweenManager*>& attachedManagers() {
  static std::vector<TweenManager*> managers;
  return managers;
}
// Every manager attached to a loop, also those of a component's own.
std::vector<TweenManager*>& runningManagers() {
  static std::vector<TweenManager*> managers;
  return managers;
}
}  // namespace

std::optional<double> TweenManager::secondsToNext(double timeScale) const {
  std::optional<double> next;
  for (const auto* list : {&m_tweens, &m_pending})
    for (const TweenPtr& t : *list) {
      if (!t->m_active || t->m_inSequence) continue;
      std::optional<double> left = t->secondsToNextEvent();
      if (!left) continue;
      if (!t->ignoresTimeScale()) {
        // At time scale 0 scaled tweens stand still and have no next event. Otherwise tween time
        // becomes real time: 1 second at scale 0.5 takes 2.
        if (!(timeScale > 0.0)) continue;
        *left /= timeScale;
      }
      if (!next || *left < *next) next = *left;
    }
  return next;
}

std::optional<double> TweenManager::secondsToNextOfAll(double timeScale) {
  std::optional<double> next;
  for (const TweenManager* manager : runningManagers()) {
    const std::optional<double> left = manager->secondsToNext(timeScale);
    if (left && (!next || *left < *next)) next = left;
  }
  return next;
}

TweenManager* TweenManager::shared() {
  const auto& managers = attachedManagers();
  // The latest attached wins; when it detaches, the one before it takes over again.
  return managers.empty() ? nullptr : managers.back();
}

// The updater captures this manager's address and the static lists hold it, so both must let go
// before it dies.
TweenManager::~TweenManager() { detach(); }

std::shared_ptr<Sequence> TweenManager::sequence() {
  auto s = std::make_shared<Sequence>();
  add(s);
  return s;
}

void TweenManager::add(const TweenPtr& tween) { (m_updating ? m_pending : m_tweens).push_back(tween); }

void TweenManager::update(double deltaTime, double unscaledDeltaTime) {
  // A callback that calls update is ignored, so no tween advances twice in a frame.
  if (m_updating) return;
  m_updating = true;
  // The copy keeps each tween alive and the iteration steady whatever the callbacks do.
  const auto tweens = m_tweens;
  for (const TweenPtr& t : tweens) {
    // Checked at each turn, because a callback of an earlier tween may just have killed, paused or
    // adopted this one.
    if (!t->m_active || t->m_inSequence || t->m_paused || t->m_complete) continue;
    const double dt = t->m_ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    if (!(dt >= 0) || !std::isfinite(dt)) continue;
    t->advanceTo(t->m_position + dt);
    if (t->m_active && t->m_complete && t->m_autoKill) t->kill(false);
  }
  // Killed and adopted tweens leave here; finished ones with auto-kill off stay and can be
  // restarted.
  std::erase_if(m_tweens, [](const TweenPtr& t) { return !t->m_active || t->m_inSequence; });
  m_tweens.insert(m_tweens.end(), m_pending.begin(), m_pending.end());
  m_pending.clear();
  m_updating = false;
}

void TweenManager::attachOwn(MainLoop& loop, int order) {
  // Attaching again first removes the old updater, so a manager is never run twice per frame. The
  // loop must outlive the attachment, as detach calls into it.
  detach();
  m_loop = &loop;
  m_updater = loop.addUpdater(order, [this](const FrameTime& f) { update(f.deltaTime, f.unscaledDeltaTime); });
  runningManagers().push_back(this);
}

void TweenManager::attach(MainLoop& loop, int order) {
  attachOwn(loop, order);
  // Comes after attachOwn, whose detach would take the entry out again. Attaching anew moves the
  // manager to the back, making it the shared one.
  attachedManagers().push_back(this);
}

void TweenManager::detach() {
  if (m_loop != nullptr) m_loop->remove(m_updater);
  std::erase(attachedManagers(), this);
  std::erase(runningManagers(), this);
  m_loop = nullptr;
  m_updater = 0;
}

std::size_t TweenManager::kill(const void* target, bool complete) {
  std::size_t n = 0;
  for (const auto* list : {&m_tweens, &m_pending}) {
    // Copied because kill callbacks may start tweens and so grow the list. Killed tweens linger
    // until the next update, so m_active keeps them out of the count.
    const auto tweens = *list;
    for (const TweenPtr& t : tweens)
      if (t->m_active && !t->m_inSequence && t->m_target == target) {
        t->kill(complete);
        ++n;
      }
  }
  return n;
}

std::size_t TweenManager::complete(const void* target) {
  std::size_t n = 0;
  for (const auto* list : {&m_tweens, &m_pending}) {
    const auto tweens = *list;
    // Endless and finished tweens are passed over here, so the count holds only those that were
    // sent to their end.
    for (const TweenPtr& t : tweens)
      if (t->m_active && !t->m_inSequence && t->m_target == target && t->m_loops >= 0 && !t->m_complete) {
        t->complete();
        ++n;
      }
  }
  return n;
}

void TweenManager::killAll(bool complete) {
  for (const auto* list : {&m_tweens, &m_pending}) {
    const auto tweens = *list;
    for (const TweenPtr& t : tweens)
      if (!t->m_inSequence) t->kill(complete);
  }
}

// Paused and still delayed tweens count; children of a sequence do not, whatever their target.
bool TweenManager::isTweening(const void* target) const {
  for (const auto* list : {&m_tweens, &m_pending})
    for (const TweenPtr& t : *list)
      if (t->m_active && !t->m_inSequence && t->m_target == target && !t->m_complete) return true;
  return false;
}

// Includes paused tweens and finished ones kept by switching auto-kill off.
std::size_t TweenManager::activeCount() const {
  std::size_t n = 0;
  for (const auto* list : {&m_tweens, &m_pending})
    for (const TweenPtr& t : *list)
      if (t->m_active && !t->m_inSequence) ++n;
  return n;
}

}  // namespace platform::tween
