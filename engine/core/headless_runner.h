#pragma once
// Steps the world at a fixed frame length, as fast as the CPU allows.
namespace eng {

struct RunSummary {
  int frames = 0;
  double gameTime = 0;
  int objectsAlive = 0;
};

// Runs `frames` frames of `dt` seconds each; stops early when `stop` returns true.
RunSummary RunHeadless(int frames, float dt = 1.f / 60.f, bool (*stop)() = nullptr);

}  // namespace eng
