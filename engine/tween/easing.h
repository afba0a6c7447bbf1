#pragma once
// Easing curves: progress in [0, 1] to eased progress, 0 at 0 and 1 at 1. The Back and Elastic
// curves overshoot on the way.
#include "engine/core/field_reader.h"

namespace eng {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
};

// t is clamped to [0, 1].
float Evaluate(Ease ease, float t);
// Names for data files ("OutQuad", ...).
const EnumNames<Ease>& EaseNames();

}  // namespace eng
