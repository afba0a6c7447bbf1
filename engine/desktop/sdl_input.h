#pragma once
// Turns SDL's window events into the engine's input feed: keys to engine keys, the mouse to
// the engine's mouse (every button) and the left button also to a touch of finger 0, so
// both the pointer routing and touch-driven game code (drag, click, double click) see it.
#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/desktop/viewport.h"
#include "engine/input/key_code.h"

namespace eng {

class SdlInput {
 public:
  static constexpr int kTouchFinger = 0;

  // Queues what the event means. `viewport` places the picture in the window, in output
  // pixels; `pixelScale` is output pixels per window unit (above 1 on high-density screens).
  void Handle(const SDL_Event& event, const Viewport& viewport, float pixelScale = 1);
  // Lets go of every key and button still held (the window lost the focus).
  void ReleaseAll();

  // KeyCode::None for keys the engine does not know.
  static KeyCode MapKey(SDL_Keycode key);

  bool touching() const { return touching_; }

 private:
  void Press(KeyCode key);
  void Release(KeyCode key);

  std::vector<KeyCode> held_;
  bool buttons_[3] = {false, false, false};
  bool touching_ = false;
  Vector2 last_;
};

}  // namespace eng
