/*
 * Builds tweens bound to an object in two ways. The value tweens share FromTo, which blends
 * between two values fixed at the call; the transform tweens go through Tween::To, which reads the
 * current value when the tween starts. The returned handle can still take a delay, loops or
 * callbacks, since the first step comes later.
 */
#include "engine/tween/tween_helpers.h"

namespace eng {

namespace {
// Nothing needs capturing because the start is already known, hence the empty first argument.
// Without onUpdate the tween still keeps time and runs its other callbacks. A null target leaves
// it unbound.
template <class T>
Tween FromTo(Object* target, T from, T to, float duration, Ease ease, std::function<void(T)> onUpdate) {
  Tween t = Tween::Make({}, [from, to, onUpdate = std::move(onUpdate)](float k) {
    if (onUpdate) onUpdate(tween_detail::Lerp(from, to, k));
  }, duration);
  t.SetEase(ease).SetTarget(target);
  return t;
}
}  // namespace

Tween TweenFloat(Object* target, float from, float to, float duration, Ease ease, std::function<void(float)> onUpdate) {
  return FromTo(target, from, to, duration, ease, std::move(onUpdate));
}
Tween TweenVector2(Object* target, Vector2 from, Vector2 to, float duration, Ease ease,
                   std::function<void(Vector2)> onUpdate) {
  return FromTo(target, from, to, duration, ease, std::move(onUpdate));
}
Tween TweenVector3(Object* target, Vector3 from, Vector3 to, float duration, Ease ease,
                   std::function<void(Vector3)> onUpdate) {
  return FromTo(target, from, to, duration, ease, std::move(onUpdate));
}
Tween TweenColor(Object* target, Color from, Color to, float duration, Ease ease, std::function<void(Color)> onUpdate) {
  return FromTo(target, from, to, duration, ease, std::move(onUpdate));
}

// The transform pointers below are only used while the tween lives, and it dies with them.
Tween TweenPosition(Transform* t, Vector3 end, float duration, Ease ease) {
  Tween tw = Tween::To<Vector3>([t] { return t->position(); }, [t](Vector3 p) { t->set_position(p); }, end, duration);
  tw.SetEase(ease).SetTarget(t);
  return tw;
}
Tween TweenLocalPosition(Transform* t, Vector3 end, float duration, Ease ease) {
  Tween tw = Tween::To<Vector3>([t] { return t->localPosition(); }, [t](Vector3 p) { t->set_localPosition(p); }, end,
                                duration);
  tw.SetEase(ease).SetTarget(t);
  return tw;
}
Tween TweenLocalScale(Transform* t, Vector3 end, float duration, Ease ease) {
  Tween tw =
      Tween::To<Vector3>([t] { return t->localScale(); }, [t](Vector3 s) { t->set_localScale(s); }, end, duration);
  tw.SetEase(ease).SetTarget(t);
  return tw;
}
// Angles blend as plain numbers: from 350 to 10 the halfway value is 180, so the turn goes
// backwards rather than across 360.
Tween TweenRotationZ(Transform* t, float endDegrees, float duration, Ease ease) {
  Tween tw = Tween::To<float>([t] { return t->localEulerAngles().z; },
                              [t](float z) {
                                // x and y are read afresh on every update, so changes made to them
                                // while the tween runs are kept.
                                Vector3 e = t->localEulerAngles();
                                t->set_localEulerAngles({e.x, e.y, z});
                              },
                              endDegrees, duration);
  tw.SetEase(ease).SetTarget(t);
  return tw;
}

}  // namespace eng
