#pragma once
// Ready-made tweens. The value tweens run from a given start to an end and hand every value to
// onUpdate; transform tweens read the start when they start. All are bound to their target
// (a transform's tweens to the transform): they die with it.
#include <functional>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace eng {

Tween TweenFloat(Object* target, float from, float to, float duration, Ease ease = Ease::OutQuad,
                 std::function<void(float)> onUpdate = {});
Tween TweenVector2(Object* target, Vector2 from, Vector2 to, float duration, Ease ease = Ease::OutQuad,
                   std::function<void(Vector2)> onUpdate = {});
Tween TweenVector3(Object* target, Vector3 from, Vector3 to, float duration, Ease ease = Ease::OutQuad,
                   std::function<void(Vector3)> onUpdate = {});
Tween TweenColor(Object* target, Color from, Color to, float duration, Ease ease = Ease::OutQuad,
                 std::function<void(Color)> onUpdate = {});

Tween TweenPosition(Transform* t, Vector3 end, float duration, Ease ease = Ease::OutQuad);
Tween TweenLocalPosition(Transform* t, Vector3 end, float duration, Ease ease = Ease::OutQuad);
Tween TweenLocalScale(Transform* t, Vector3 end, float duration, Ease ease = Ease::OutQuad);
// Local rotation about z, in degrees (no wrapping: 0 to 720 turns twice).
Tween TweenRotationZ(Transform* t, float endDegrees, float duration, Ease ease = Ease::OutQuad);

}  // namespace eng
