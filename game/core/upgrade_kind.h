#pragma once
// The armory upgrades the battle asks the level of; each has a text key under which its level
// is saved (CampaignData::UpgradeKey).

namespace game {

enum class UpgradeKind {
  MINER_BAG,
  MINER_PICKAXE,
  STATUE_INCOME,
  STATUE_HEALTH,
  CASTLE_ARCHER,
  SWORDSMAN_SWORD,
  SWORDSMAN_SPEED,
  RUDIVOZA_ARROW,
  SPEARMAN_HELMET,
  SPEARMAN_SPEAR,
  SPEARMAN_SHIELD,
  WIZARD_SUMMON,
  WIZARD_STUN,
  GIANT_HEALTH,
  ENDLESS_BARRICADE,
};

}  // namespace game
