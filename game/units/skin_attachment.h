#pragma once
// The attachment a skin puts into one skeleton slot at an upgrade level.
#include <optional>
#include <string>
#include <string_view>

#include "game/core/skin.h"

namespace game {

// The entry at min(level, count - 1) of the slot's list; empty text when the skin has no list
// for the slot; none when the kind has no skins or the slot is not one of a skin's six. A name
// that no skin of the kind bears stands for the default skin.
std::optional<std::string> SkinAttachment(Skin::SkinUnit unit, std::string_view skinName, std::string_view slotName,
                                          int level);

}  // namespace game
