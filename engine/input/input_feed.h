#pragma once
// The way input gets into the engine: a platform backend (or a test) queues raw events here,
// and the next frame's snapshot (Input::Update, run at the start of every frame) applies them.
//
// A press and a release of the same key, button or finger queued for one frame are spread
// over two frames, so the down (or began) state is always seen for a whole frame first; and
// the mouse (or a finger) stays for the frame where it was pressed or released, its later
// moves following in the next frame.
// Safe to call from any thread; the snapshot runs on the main thread.
#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace eng {

struct InputEvent {
  enum class Kind { KeyDown, KeyUp, MouseMove, MouseDown, MouseUp, Scroll, TouchBegin, TouchMove, TouchEnd, TouchCancel };
  Kind kind = Kind::KeyDown;
  KeyCode key = KeyCode::None;
  int button = 0;       // mouse button 0 left, 1 right, 2 middle
  int fingerId = 0;
  Vector2 position;     // screen pixels, origin bottom-left
  Vector2 delta;        // scroll amount
  bool hasPosition = false;
};

class InputFeed {
 public:
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  // Press now, release at the following frame.
  static void KeyTap(KeyCode key);

  static void MouseMove(Vector2 screenPosition);
  static void MouseDown(int button = 0);
  static void MouseUp(int button = 0);
  // Move there and press / release there.
  static void MouseDown(Vector2 screenPosition, int button = 0);
  static void MouseUp(Vector2 screenPosition, int button = 0);
  static void Scroll(Vector2 delta);

  static void TouchBegin(int fingerId, Vector2 screenPosition);
  static void TouchMove(int fingerId, Vector2 screenPosition);
  static void TouchEnd(int fingerId);
  static void TouchEnd(int fingerId, Vector2 screenPosition);
  static void TouchCancel(int fingerId);

  static void Push(const InputEvent& e);
  static size_t pendingCount();
  static void Clear();

 private:
  friend class Input;
  // Takes every queued event, oldest first.
  static std::vector<InputEvent> TakeAll();
  // Puts events back at the front of the queue, keeping their order.
  static void PushFront(std::vector<InputEvent> events);
};

}  // namespace eng
