#include "game/units/skin_attachment.h"

#include <algorithm>

#include "game/core/store_services.h"

namespace game {

std::optional<std::string> SkinAttachment(Skin::SkinUnit unit, std::string_view skinName, std::string_view slotName,
                                          int level) {
  const std::vector<Skin>& skins = StoreServices::Skins(unit);
  if (skins.empty()) return std::nullopt;
  const Skin& skin = Skin::FindByName(skins, skinName);
  for (const SkinSlot& slot : skin.GetSlots()) {
    if (slot.slotName != slotName) continue;
    if (slot.attachments.empty()) return std::string();
    const int last = static_cast<int>(slot.attachments.size()) - 1;
    return slot.attachments[static_cast<size_t>(std::clamp(level, 0, last))];
  }
  return std::nullopt;
}

}  // namespace game
