/*
 * Translates each co_await into a wait record on the promise and suspends; whoever resumes the
 * coroutine reads that record to decide when.
 */
#include "engine/core/coroutine.h"

#include "engine/core/time.h"

namespace eng {

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
  wait = WaitKind::ScaledTime;
  // An absolute time in the scaled clock: 2 seconds awaited at 3.5 gives 5.5.
  wakeAt = Time::timeAsDouble() + w.seconds;
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = WaitKind::RealTime;
  wakeAt = Time::unscaledTimeAsDouble() + w.seconds;
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
  wait = WaitKind::NextFrame;
  frame = Time::frameCount();
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(EndOfFrame) {
  wait = WaitKind::EndOfFrame;
  frame = Time::frameCount();
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitUntil w) {
  wait = WaitKind::Until;
  frame = Time::frameCount();
  until = std::move(w.predicate);
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitWhile w) {
  wait = WaitKind::Until;
  frame = Time::frameCount();
  // Inverted so that both predicate waits share one kind: the wait is over once p returns false.
  until = [p = std::move(w.predicate)] { return !p(); };
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(Coroutine&& c) {
  wait = WaitKind::Child;
  // Takes the child out of the awaited object, which then no longer owns it.
  child = c.Release();
  return {};
}

}  // namespace eng
