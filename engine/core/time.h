#pragma once
// The game's clocks. They are driven by the frame loop, never read from the wall, so a run
// replays exactly and a headless run goes as fast as the CPU allows.
namespace eng {

class Time {
 public:
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float deltaTime() { return deltaTime_; }
  static float fixedDeltaTime() { return fixedDeltaTime_; }
  static void set_fixedDeltaTime(float v) { fixedDeltaTime_ = v; }
  static float timeScale() { return timeScale_; }
  static void set_timeScale(float v) { timeScale_ = v < 0 ? 0 : v; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  static float realtimeSinceStartup() { return static_cast<float>(unscaledTime_); }
  static float timeSinceLevelLoad() { return static_cast<float>(time_ - levelLoadTime_); }
  static int frameCount() { return frameCount_; }
  static bool inFixedTimeStep() { return inFixed_; }
  // Longest frame the scaled clock accepts, so a stall cannot trigger a burst of fixed steps.
  static constexpr float maximumDeltaTime = 1.f / 3.f;

  // Restarts every clock at the given time (test fixtures start high: a stored 0 means "long ago").
  static void Reset(double startTime = 0.0);
  // Called by the scene loader: timeSinceLevelLoad counts from now.
  static void MarkLevelLoaded() { levelLoadTime_ = time_; }

 private:
  friend class Engine;
  static void BeginFrame(float dt);
  static void BeginFixedStep();
  static void EndFixedStep();

  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline double levelLoadTime_ = 0;
  static inline float deltaTime_ = 0;
  static inline float frameDeltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline float timeScale_ = 1;
  static inline int frameCount_ = 0;
  static inline bool inFixed_ = false;
};

}  // namespace eng
