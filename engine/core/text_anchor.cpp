/*
 * Pairs each anchor value with its name in the data files, in one table that is built on the first
 * call and handed out by reference.
 */
#include "engine/core/text_anchor.h"

#include "engine/core/field_reader.h"

namespace eng {

const EnumNames<TextAnchor>& TextAnchorNames() {
  // Being a function-local static, it is built once even if several threads call, and the returned
  // reference outlives the call.
  static const EnumNames<TextAnchor> names{{{"UpperLeft", TextAnchor::UpperLeft},
                                            {"UpperCenter", TextAnchor::UpperCenter},
                                            {"UpperRight", TextAnchor::UpperRight},
                                            {"MiddleLeft", TextAnchor::MiddleLeft},
                                            {"MiddleCenter", TextAnchor::MiddleCenter},
                                            {"MiddleRight", TextAnchor::MiddleRight},
                                            {"LowerLeft", TextAnchor::LowerLeft},
                                            {"LowerCenter", TextAnchor::LowerCenter},
                                            {"LowerRight", TextAnchor::LowerRight}}};
  return names;
}

}  // namespace eng
