/*
 * Builds tweens that read and write fields of scene objects and their components, and ties each
 * one to the life of its object. Each maker registers a getter and setter with the manager, sets
 * the address by which the tween can later be killed, and binds it to the object. The lambdas hold
 * plain references, so that binding is what stops them from running once the object is gone.
 * Component tweens also check before each access that their component is still attached.
 */
#include "platform/tween/SceneTweens.h"

#include <algorithm>

namespace platform::tween {

using scene::SceneObject;
using scene::Vec2;
using scene::Vec3;

namespace {

// Lives on an object that has tweens; when it goes (with its object) the tweens lose their
// target. Not copied into clones.
class TweenBinding final : public scene::Component {
 public:
  // Covers removal without onDestroy; if onDestroy has already run, the list is empty and this
  // does nothing.
  ~TweenBinding() override { release(); }
  void add(const TweenPtr& t) {
    // Finished tweens are dropped from the list here, so it does not grow for as long as the
    // object lives.
    std::erase_if(m_tweens, [](const std::weak_ptr<Tween>& w) { return w.expired(); });
    m_tweens.push_back(t);
  }

 protected:
  void onDestroy() override { release(); }

 private:
  void release() {
    // The list is emptied before any tween is told, because targetLost can run a kill callback,
    // and that may reach this binding again and change m_tweens during the loop.
    const auto tweens = std::move(m_tweens);
    m_tweens.clear();
    for (const auto& w : tweens)
      if (auto t = w.lock()) t->targetLost();
  }
  // Weak, so the binding does not keep a tween alive after its manager or sequence has let go of
  // it.
  std::vector<std::weak_ptr<Tween>> m_tweens;
};

// T is named at each call because it cannot be deduced from a lambda passed as std::function. The
// target is the rect transform, shared by position, scale and size tweens, so killing by it stops
// them together.
template <class T>
std::shared_ptr<ValueTween<T>> rectTween(TweenManager& m, SceneObject& object, std::function<T()> get,
                                         std::function<void(const T&)> set, T end, double duration) {
  auto t = m.to<T>(std::move(get), std::move(set), end, duration);
  t->setTarget(&object.rect());
  bindToObject(object, t);
  return t;
}

}  // namespace

// One binding component per object collects its tweens; the first call adds it.
void bindToObject(SceneObject& object, const TweenPtr& tween) { object.getOrAddComponent<TweenBinding>().add(tween); }

// Compares addresses and never follows the component pointer, so it may be asked about a component
// that has been destroyed. The object itself must still exist.
bool isStillOn(const SceneObject& object, const scene::Component* component) {
  const auto all = object.getComponents<scene::Component>();
  return std::find(all.begin(), all.end(), component) != all.end();
}

std::shared_ptr<ValueTween<Vec2>> anchorPosTo(TweenManager& m, SceneObject& o, Vec2 end, double duration) {
  return rectTween<Vec2>(
      m, o, [&o] { return o.rect().anchoredPosition; }, [&o](const Vec2& v) { o.rect().anchoredPosition = v; }, end,
      duration);
}

// Touches x alone, so it can run beside a tween of y without either overwriting the other.
std::shared_ptr<ValueTween<float>> anchorPosXTo(TweenManager& m, SceneObject& o, float end, double duration) {
  return rectTween<float>(
      m, o, [&o] { return o.rect().anchoredPosition.x; }, [&o](const float& v) { o.rect().anchoredPosition.x = v; },
      end, duration);
}

std::shared_ptr<ValueTween<float>> anchorPosYTo(TweenManager& m, SceneObject& o, float end, double duration) {
  return rectTween<float>(
      m, o, [&o] { return o.rect().anchoredPosition.y; }, [&o](const float& v) { o.rect().anchoredPosition.y = v; },
      end, duration);
}

std::shared_ptr<ValueTween<Vec3>> scaleTo(TweenManager& m, SceneObject& o, Vec3 end, double duration) {
  return rectTween<Vec3>(
      m, o, [&o] { return o.rect().localScale; }, [&o](const Vec3& v) { o.rect().localScale = v; }, end, duration);
}

// Moves z along with x and y, unlike scaleXTo and scaleYTo.
std::shared_ptr<ValueTween<Vec3>> scaleTo(TweenManager& m, SceneObject& o, float uniform, double duration) {
  return scaleTo(m, o, Vec3{uniform, uniform, uniform}, duration);
}

std::shared_ptr<ValueTween<float>> scaleXTo(TweenManager& m, SceneObject& o, float end, double duration) {
  return rectTween<float>(
      m, o, [&o] { return o.rect().localScale.x; }, [&o](const float& v) { o.rect().localScale.x = v; }, end,
      duration);
}

std::shared_ptr<ValueTween<float>> scaleYTo(TweenManager& m, SceneObject& o, float end, double duration) {
  return rectTween<float>(
      m, o, [&o] { return o.rect().localScale.y; }, [&o](const float& v) { o.rect().localScale.y = v; }, end,
      duration);
}

std::shared_ptr<ValueTween<Vec2>> sizeTo(TweenManager& m, SceneObject& o, Vec2 end, double duration) {
  return rectTween<Vec2>(
      m, o, [&o] { return o.rect().sizeDelta; }, [&o](const Vec2& v) { o.rect().sizeDelta = v; }, end, duration);
}

std::shared_ptr<ValueTween<float>> alphaTo(TweenManager& m, scene::CanvasGroup& g, float end, double duration) {
  SceneObject& o = g.object();
  // The check comes before g is touched, since the group may have been removed while its object
  // lives on. The 0 is a mere filler: the setter makes the same check and writes nothing.
  auto t = m.to<float>([&g, &o] { return isStillOn(o, &g) ? g.alpha : 0.0F; },
                       [&g, &o](const float& v) {
                         if (isStillOn(o, &g)) g.alpha = v;
                       },
                       end, duration);
  t->setTarget(&g);
  bindToObject(o, t);
  return t;
}

std::shared_ptr<ValueTween<float>> alphaTo(TweenManager& m, scene::Graphic& g, float end, double duration) {
  SceneObject& o = g.object();
  auto t = m.to<float>([&g, &o] { return isStillOn(o, &g) ? g.color.a : 0.0F; },
                       [&g, &o](const float& v) {
                         if (isStillOn(o, &g)) g.color.a = v;
                       },
                       end, duration);
  // The target is the graphic, not the rect transform, so killing an object's movement leaves its
  // fades running.
  t->setTarget(&g);
  bindToObject(o, t);
  return t;
}

std::shared_ptr<ValueTween<scene::Color>> colorTo(TweenManager& m, scene::Graphic& g, scene::Color end,
                                                  double duration) {
  SceneObject& o = g.object();
  auto t = m.to<scene::Color>([&g, &o] { return isStillOn(o, &g) ? g.color : scene::Color{}; },
                              [&g, &o](const scene::Color& v) {
                                if (isStillOn(o, &g)) g.color = v;
                              },
                              end, duration);
  t->setTarget(&g);
  bindToObject(o, t);
  return t;
}

}  // namespace platform::tween
