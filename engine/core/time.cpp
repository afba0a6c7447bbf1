/*
 * Advances a scaled and an unscaled clock once per BeginFrame; the fixed-step pair only swaps
 * which step deltaTime() reports.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace eng {

void Time::Reset(double startTime) {
  time_ = startTime;
  unscaledTime_ = startTime;
  levelLoadTime_ = startTime;
  deltaTime_ = frameDeltaTime_ = unscaledDeltaTime_ = 0;
  timeScale_ = 1;
  fixedDeltaTime_ = 0.02f;
  frameCount_ = 0;
  inFixed_ = false;
}

void Time::BeginFrame(float dt) {
  unscaledDeltaTime_ = dt;
  unscaledTime_ += dt;
  // The cap comes before the scale: dt 0.5 at scale 2 gives 1/3 * 2 = 0.667.
  frameDeltaTime_ = std::min(dt, maximumDeltaTime) * timeScale_;
  deltaTime_ = frameDeltaTime_;
  time_ += frameDeltaTime_;
  ++frameCount_;
}

void Time::BeginFixedStep() {
  inFixed_ = true;
  deltaTime_ = fixedDeltaTime_;
}

void Time::EndFixedStep() {
  inFixed_ = false;
  deltaTime_ = frameDeltaTime_;
}

}  // namespace eng
