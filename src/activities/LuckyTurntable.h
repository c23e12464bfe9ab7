// Turns a fortune wheel on screen: accelerates it to its top speed, keeps it turning until it has
// its stop angle and has run at top speed long enough, then brakes uniformly from just past its
// zero position so that it rests exactly at the stop angle after one more turn, and reports the
// end once. The owner drives it with the frame time.
//
//   LuckyTurntable spin;
//   spin.node = &wheel;                        // the object whose z rotation is the wheel's angle
//   spin.SetOnFinishCallback([] { ... });
//   spin.StartSpin();
//   spin.StopSpin(prizeAngle);                 // when the server's prize is known
//   spin.Update(frameSeconds);                 // every frame
#pragma once

#include "platform/scene/SceneObject.h"

#include <functional>
#include <vector>

namespace Quorvel {

class LuckyTurntable {
 public:
  using OnFinishCallback = std::function<void()>;
  enum class State { None = 0, Start = 1, Prepared = 2, End = 3 };

  void SetOnFinishCallback(OnFinishCallback callback);
  void StartSpin();
  // The wheel comes to rest with a marker drawn at +endAngle degrees under the pointer.
  void StopSpin(float endAngle);
  // Halts at once where the wheel is; no callback. The speed starts again from 0.
  void ForceStop();
  float GetCurClockwiseAngle() const;
  void Update(float dt);

  State CurState = State::None;
  platform::scene::SceneObject* node = nullptr;
  float EndAngle = 0.0F;
  float acceleration = 120.0F;
  float maxSpeed = 300.0F;
  float maxSpeedMinTime = 0.5F;
  float endSqr = 1.0F;
  float currentSpeed = 0.0F;
  float maxSpeedTime = 0.0F;
  float deceleration = 0.0F;
  float decelerationDistance = 0.0F;
  float totalAngle = 0.0F;

 private:
  void Turn(float step);
  void SetAngle(double angle);

  std::vector<OnFinishCallback> OnFinish;
  // The angle when braking began, so that the rest angle is computed once, not summed up.
  double m_BrakeStartAngle = 0.0;
  // The last step carried the wheel over its zero position.
  bool m_PassedZero = false;
};

}  // namespace Quorvel
