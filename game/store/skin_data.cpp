#include "game/store/skin_data.h"

namespace game {

namespace {
const std::vector<Skin>& NoSkins() {
  static const std::vector<Skin> empty;
  return empty;
}
}  // namespace

void SkinData::AddSkin(Skin skin) {
  const Skin::SkinUnit unit = skin.unit;
  skinsForUnit[unit].push_back(std::move(skin));
}

const std::vector<Skin>& SkinData::GetSkins(Skin::SkinUnit unit) {
  auto it = skinsForUnit.find(unit);
  return it == skinsForUnit.end() ? NoSkins() : it->second;
}

const std::vector<Skin>& SkinData::GetSkins(UnitType type) {
  const auto unit = Skin::FromUnitType(type);
  return unit ? GetSkins(*unit) : NoSkins();
}

const Skin& SkinData::GetSkinFromName(const std::vector<Skin>& skins, std::string_view name) {
  return Skin::FindByName(skins, name);
}

Skin SkinData::GetCurrentSkin(UnitType type) {
  const std::vector<Skin>& skins = GetSkins(type);
  if (auto it = currentSkinForEachUnit.find(type); it != currentSkinForEachUnit.end())
    return GetSkinFromName(skins, it->second);
  for (const Skin& s : skins) {
    if (s.cost == 0) {
      currentSkinForEachUnit[type] = s.name;
      return s;
    }
  }
  return None();
}

void SkinData::SetCurrentSkin(UnitType type, std::string name) { currentSkinForEachUnit[type] = std::move(name); }

std::string SkinData::CurrentSkinName(UnitType type) {
  auto it = currentSkinForEachUnit.find(type);
  return it == currentSkinForEachUnit.end() ? std::string() : it->second;
}

std::string_view SkinData::GetUnitName(Skin::SkinUnit unit) {
  switch (unit) {
    case Skin::SkinUnit::MINER:
      return "Miner";
    case Skin::SkinUnit::SWORDSMAN:
      return "Swordsman";
    case Skin::SkinUnit::ARCHER:
      return "Rudivoza";
    case Skin::SkinUnit::SPEARMAN:
      return "Spearman";
    case Skin::SkinUnit::GIANT:
      return "Giant";
    case Skin::SkinUnit::WIZARD:
      return "Wizard";
    case Skin::SkinUnit::CASTLE_ARCHER:
    case Skin::SkinUnit::STATUE:
      break;
  }
  return {};
}

void SkinData::Reset() {
  skinsForUnit.clear();
  currentSkinForEachUnit.clear();
}

}  // namespace game
