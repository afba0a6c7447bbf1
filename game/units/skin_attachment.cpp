/*
 * Finds a kind's skin by name and returns its attachment for a slot and level.
 */
#include "game/units/skin_attachment.h"

#include "game/core/store_services.h"

namespace game {

std::optional<std::string> SkinAttachment(Skin::SkinUnit unit, std::string_view skinName, std::string_view slotName,
                                          int level) {
  const std::vector<Skin>& skins = StoreServices::Skins(unit);
  // FindByName needs a skin to fall back on.
  if (skins.empty()) return std::nullopt;
  return Skin::FindByName(skins, skinName).AttachmentAt(slotName, level);
}

}  // namespace game
