#include "activities/LuckyTurntable.h"

#include "platform/patch/PatchHook.h"

#include <cmath>

namespace Quorvel {

namespace {
// The window just below the zero position in which braking may begin.
constexpr float kBrakeWindow = 15.0F;

double Normalized(double angle) {
  double a = std::fmod(angle, 360.0);
  if (a < 0.0) a += 360.0;
  return a >= 360.0 ? 0.0 : a;
}
}  // namespace

void LuckyTurntable::SetOnFinishCallback(OnFinishCallback callback) {
  QV_HOOK(this, callback);
  if (callback) OnFinish.push_back(std::move(callback));
}

void LuckyTurntable::StartSpin() {
  QV_HOOK(this);
  CurState = State::Start;
}

void LuckyTurntable::StopSpin(float endAngle) {
  QV_HOOK(this, endAngle);
  EndAngle = -std::fmod(std::fabs(endAngle), 360.0F) - 360.0F * endSqr;
  CurState = State::Prepared;
}

void LuckyTurntable::ForceStop() {
  QV_HOOK(this);
  CurState = State::None;
  currentSpeed = 0.0F;
  maxSpeedTime = 0.0F;
}

float LuckyTurntable::GetCurClockwiseAngle() const {
  QV_HOOK(this);
  return node != nullptr ? node->rect().localRotation : 0.0F;
}

void LuckyTurntable::SetAngle(double angle) {
  QV_HOOK(this, angle);
  if (node != nullptr) node->rect().localRotation = static_cast<float>(Normalized(angle));
}

void LuckyTurntable::Turn(float step) {
  QV_HOOK(this, step);
  // A positive step turns the wheel clockwise: its angle falls.
  const double to = static_cast<double>(GetCurClockwiseAngle()) - static_cast<double>(step);
  m_PassedZero = to < 0.0;
  SetAngle(to);
}

void LuckyTurntable::Update(float dt) {
  QV_HOOK(this, dt);
  if (CurState == State::None || dt < 0.0F) return;
  if (currentSpeed >= maxSpeed) maxSpeedTime += dt;
  if (CurState == State::End) {
    const float step = currentSpeed * dt + 0.5F * deceleration * dt * dt;
    if (step < 0.0F || totalAngle + step > decelerationDistance - 1.0F) {
      // The last frame turns whatever is left, so the rest angle is the stop angle exactly.
      SetAngle(m_BrakeStartAngle - static_cast<double>(decelerationDistance));
      totalAngle = decelerationDistance;
      currentSpeed = 0.0F;
      maxSpeedTime = 0.0F;
      CurState = State::None;
      const std::vector<OnFinishCallback> callbacks = OnFinish;
      for (const auto& callback : callbacks) callback();
      return;
    }
    totalAngle += step;
    currentSpeed += deceleration * dt;
    Turn(step);
    return;
  }
  if (CurState == State::Prepared && maxSpeedTime > maxSpeedMinTime) {
    const float z = GetCurClockwiseAngle();
    const float R = std::fmod(EndAngle, 360.0F) + EndAngle < 0.0F ? 360.0F : 0.0F;
    // Just past the zero position: inside the window, or over it in one long step (frame steps
    // that divide the turn evenly could otherwise jump the window on every turn, for ever).
    if (std::fabs(z - R) < kBrakeWindow || (R > 0.0F && m_PassedZero)) {
      CurState = State::End;
      m_BrakeStartAngle = z;
      decelerationDistance = z - EndAngle;
      deceleration = currentSpeed * currentSpeed / (-2.0F * decelerationDistance);
      totalAngle = 0.0F;
      return;
    }
  }
  float step = currentSpeed * dt;
  if (currentSpeed < maxSpeed) {
    step += 0.5F * acceleration * dt * dt;
    currentSpeed += acceleration * dt;
  }
  Turn(step);
}

}  // namespace Quorvel
