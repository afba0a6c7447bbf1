/*
 * Queues raw input events from any thread until the next Input::Update collects them. The named
 * functions build an InputEvent and pass it to Push; Input takes the whole queue with TakeAll and
 * returns what must wait through PushFront. One mutex guards the queue in each of these steps.
 */
#include "engine/input/input_feed.h"

#include <deque>
#include <mutex>

namespace eng {

namespace {
std::mutex g_mutex;
// Call only with g_mutex held.
std::deque<InputEvent>& Queue() {
  static std::deque<InputEvent> q;
  return q;
}
// Fields the caller doesn't set keep their defaults, so hasPosition stays false.
InputEvent Make(InputEvent::Kind kind) {
  InputEvent e;
  e.kind = kind;
  return e;
}
}  // namespace

void InputFeed::Push(const InputEvent& e) {
  std::lock_guard lock(g_mutex);
  Queue().push_back(e);
}

void InputFeed::KeyDown(KeyCode key) {
  InputEvent e = Make(InputEvent::Kind::KeyDown);
  e.key = key;
  Push(e);
}

void InputFeed::KeyUp(KeyCode key) {
  InputEvent e = Make(InputEvent::Kind::KeyUp);
  e.key = key;
  Push(e);
}

// Two separate events; Input::Update refuses the release in the frame of the press and so splits
// them.
void InputFeed::KeyTap(KeyCode key) {
  KeyDown(key);
  KeyUp(key);
}

void InputFeed::MouseMove(Vector2 p) {
  InputEvent e = Make(InputEvent::Kind::MouseMove);
  e.position = p;
  e.hasPosition = true;
  Push(e);
}

void InputFeed::MouseDown(int button) {
  InputEvent e = Make(InputEvent::Kind::MouseDown);
  e.button = button;
  Push(e);
}

void InputFeed::MouseUp(int button) {
  InputEvent e = Make(InputEvent::Kind::MouseUp);
  e.button = button;
  Push(e);
}

// The move goes first, so the press is applied with the pointer already at p.
void InputFeed::MouseDown(Vector2 p, int button) {
  MouseMove(p);
  MouseDown(button);
}

void InputFeed::MouseUp(Vector2 p, int button) {
  MouseMove(p);
  MouseUp(button);
}

void InputFeed::Scroll(Vector2 delta) {
  InputEvent e = Make(InputEvent::Kind::Scroll);
  e.delta = delta;
  Push(e);
}

void InputFeed::TouchBegin(int fingerId, Vector2 p) {
  InputEvent e = Make(InputEvent::Kind::TouchBegin);
  e.fingerId = fingerId;
  e.position = p;
  e.hasPosition = true;
  Push(e);
}

void InputFeed::TouchMove(int fingerId, Vector2 p) {
  InputEvent e = Make(InputEvent::Kind::TouchMove);
  e.fingerId = fingerId;
  e.position = p;
  e.hasPosition = true;
  Push(e);
}

// With hasPosition false, the touch ends where it was last seen.
void InputFeed::TouchEnd(int fingerId) {
  InputEvent e = Make(InputEvent::Kind::TouchEnd);
  e.fingerId = fingerId;
  Push(e);
}

void InputFeed::TouchEnd(int fingerId, Vector2 p) {
  InputEvent e = Make(InputEvent::Kind::TouchEnd);
  e.fingerId = fingerId;
  e.position = p;
  e.hasPosition = true;
  Push(e);
}

void InputFeed::TouchCancel(int fingerId) {
  InputEvent e = Make(InputEvent::Kind::TouchCancel);
  e.fingerId = fingerId;
  Push(e);
}

size_t InputFeed::pendingCount() {
  std::lock_guard lock(g_mutex);
  return Queue().size();
}

void InputFeed::Clear() {
  std::lock_guard lock(g_mutex);
  Queue().clear();
}

// Copying and clearing under one lock means an event pushed meanwhile is neither lost nor taken
// twice.
std::vector<InputEvent> InputFeed::TakeAll() {
  std::lock_guard lock(g_mutex);
  std::vector<InputEvent> out(Queue().begin(), Queue().end());
  Queue().clear();
  return out;
}

// Inserting the range at once keeps its order, ahead of events pushed since TakeAll.
void InputFeed::PushFront(std::vector<InputEvent> events) {
  std::lock_guard lock(g_mutex);
  Queue().insert(Queue().begin(), events.begin(), events.end());
}

}  // namespace eng
