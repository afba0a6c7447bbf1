#pragma once
// A skin: the look of one kind of unit (attachments per upgrade level) and the abilities it
// grants. Skins are data assets; the name is the identity.
#include <array>
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_reader.h"
#include "game/core/unit_type.h"

namespace game {

// One skeleton slot of a skin and its attachment per upgrade level, lowest level first.
struct SkinSlot {
  std::string slotName;
  std::vector<std::string> attachments;
};

struct Skin {
  // The kind of unit a skin is made for.
  enum class SkinUnit { MINER, SWORDSMAN, ARCHER, SPEARMAN, CASTLE_ARCHER, GIANT, WIZARD, STATUE };
  static constexpr std::array<std::string_view, 8> kSkinUnitNames = {"MINER",         "SWORDSMAN", "ARCHER", "SPEARMAN",
                                                                     "CASTLE_ARCHER", "GIANT",     "WIZARD", "STATUE"};
  static constexpr std::string_view kNoneName = "Default";

  std::string name;
  SkinUnit unit = SkinUnit::MINER;
  int cost = 0;  // in gems; 0: owned from the start
  std::string title;
  std::string description;
  std::vector<std::string> weaponAttachments, bagAttachments, quiverAttachments, helmetAttachments, arrowAttachments;

  bool hasLifeSteal = false;
  bool hasDamageReflect = false;
  bool hasIncreasedBuildSpeed = false;
  bool hasStunReduction = false;
  bool hasSlowWhenDamageEnemy = false;
  bool hasBonusToZombie = false;
  bool isResistantToPoison = false;
  bool hasBuildCostDecrease = false;
  bool hasUserControlledBurn = false;
  bool hasUserControlledSpeedAndAttackSpeed = false;
  bool hasUserControlledFreeze = false;
  bool hasUserControlledSplash = false;
  bool hasUserControlledExtraSpeed = false;
  bool hasExtraHealth = false;

  // The default skin: named "Default", free, no attachments, no abilities.
  static const Skin& none();
  // The first skin of the list with that exact name, or none().
  static const Skin& FindByName(const std::vector<Skin>& skins, std::string_view name);
  bool IsNone() const { return name == kNoneName; }

  // The battle unit type a skin kind dresses; the castle archer and the statue map to MINER.
  static UnitType ToUnitType(SkinUnit unit);
  // The skin kind of a unit type, for the six types that have skins.
  static std::optional<SkinUnit> FromUnitType(UnitType type);
  static std::string_view SkinUnitName(SkinUnit unit);
  static std::optional<SkinUnit> ParseSkinUnit(std::string_view name);
  // The table FieldReader::ReadEnum takes: the names, and their numbers.
  static const eng::EnumNames<SkinUnit>& SkinUnitNames();

  // The six slots in fixed order: weapon, bag, helm, Quiver1, Arrow1, giant-helm (the two
  // helmets share one list).
  std::vector<SkinSlot> GetSlots() const;
  // The attachment of a slot at an upgrade level: entry min(level, count - 1) of the slot's
  // list (a negative level takes the first); the empty text when the list is empty; none for a
  // slot name that is not one of the six.
  std::optional<std::string> AttachmentAt(std::string_view slotName, int level) const;
  // The skeleton skin this asset selects: from the first upper-case letter of the name, that
  // letter lowered ("Default" -> "default", "xxGold" -> "gold").
  std::string GetSkeletonSkinName() const;

  // Reads a skin record from a data file. Throws eng::DataError naming file and path on a
  // member of the wrong kind; unknown members are logged and ignored.
  static Skin FromJson(const nlohmann::json& j, const std::string& file, const std::string& where);

  friend bool operator==(const Skin&, const Skin&) = default;

 private:
  // The attachment list of one of the six slots, or null for another name.
  const std::vector<std::string>* AttachmentsOf(std::string_view slot) const;
};

}  // namespace game
