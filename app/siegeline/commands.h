#pragma once
#include <cstdint>
#include <string>

struct RunSceneOptions {
  std::string scene;
  int frames = 0;
  uint64_t seed = 1;
};

// Exit codes: 0 done, 2 bad arguments or unknown scene.
int RunScene(const RunSceneOptions& opt);
