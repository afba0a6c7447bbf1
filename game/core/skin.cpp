/*
 * Reads skins from JSON and answers questions about them: which unit they dress, which attachment
 * a slot wears at an upgrade level, and which skeleton skin they select. Tables of member pointers
 * tie JSON names and slot names to the fields of the struct, so reading, checking for unknown
 * members and slot lookup run over the tables instead of naming each field. Failed lookups are
 * answered with the default skin, an empty optional or null; the exception is kept for bad data in
 * FromJson.
 */
#include "game/core/skin.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/data_error.h"
#include "engine/core/field_reader.h"
#include "engine/core/log.h"

namespace game {

namespace {

using StringList = std::vector<std::string> Skin::*;

// Both FromJson and IsKnownMember walk this table. A flag added to the struct needs a row here, or
// its JSON member is reported as unknown and not read.
constexpr std::pair<const char*, bool Skin::*> kFlags[] = {
    {"hasLifeSteal", &Skin::hasLifeSteal},
    {"hasDamageReflect", &Skin::hasDamageReflect},
    {"hasIncreasedBuildSpeed", &Skin::hasIncreasedBuildSpeed},
    {"hasStunReduction", &Skin::hasStunReduction},
    {"hasSlowWhenDamageEnemy", &Skin::hasSlowWhenDamageEnemy},
    {"hasBonusToZombie", &Skin::hasBonusToZombie},
    {"isResistantToPoison", &Skin::isResistantToPoison},
    {"hasBuildCostDecrease", &Skin::hasBuildCostDecrease},
    {"hasUserControlledBurn", &Skin::hasUserControlledBurn},
    {"hasUserControlledSpeedAndAttackSpeed", &Skin::hasUserControlledSpeedAndAttackSpeed},
    {"hasUserControlledFreeze", &Skin::hasUserControlledFreeze},
    {"hasUserControlledSplash", &Skin::hasUserControlledSplash},
    {"hasUserControlledExtraSpeed", &Skin::hasUserControlledExtraSpeed},
    {"hasExtraHealth", &Skin::hasExtraHealth},
};

// Works like the flag table, for the attachment lists.
constexpr std::pair<const char*, StringList> kAttachmentLists[] = {
    {"weaponAttachments", &Skin::weaponAttachments}, {"bagAttachments", &Skin::bagAttachments},
    {"quiverAttachments", &Skin::quiverAttachments}, {"helmetAttachments", &Skin::helmetAttachments},
    {"arrowAttachments", &Skin::arrowAttachments},
};

// The slots in their fixed order; the names are the unit's skeleton slot constants, and the
// giant's helmet wears the helmet list.
constexpr std::pair<std::string_view, StringList> kSlotLists[] = {
    {"weapon", &Skin::weaponAttachments},  {"bag", &Skin::bagAttachments},     {"helm", &Skin::helmetAttachments},
    {"Quiver1", &Skin::quiverAttachments}, {"Arrow1", &Skin::arrowAttachments}, {"giant-helm", &Skin::helmetAttachments},
};

// FromJson reads these five by hand, so the two places must be kept in step: a member read there
// but absent here would be logged as ignored although it was read.
constexpr const char* kScalarMembers[] = {"name", "unit", "cost", "title", "description"};

bool IsKnownMember(const std::string& key) {
  for (const char* m : kScalarMembers)
    if (key == m) return true;
  for (const auto& [m, _] : kFlags)
    if (key == m) return true;
  for (const auto& [m, _] : kAttachmentLists)
    if (key == m) return true;
  return false;
}

}  // namespace

// One shared instance, built on the first call. Its unit stays MINER whatever kind of unit the
// caller asked about.
const Skin& Skin::none() {
  static const Skin skin = [] {
    Skin s;
    s.name = std::string(kNoneName);
    return s;
  }();
  return skin;
}

// The result refers into the given list or to the shared default, so it must not outlive the list
// or be held while the list changes.
const Skin& Skin::FindByName(const std::vector<Skin>& skins, std::string_view name) {
  for (const Skin& s : skins)
    if (s.name == name) return s;
  return none();
}

UnitType Skin::ToUnitType(SkinUnit unit) {
  switch (unit) {
    case SkinUnit::MINER:
      return UnitType::MINER;
    case SkinUnit::SWORDSMAN:
      return UnitType::SWORDSMAN;
    case SkinUnit::ARCHER:
      return UnitType::ARCHER;
    case SkinUnit::SPEARMAN:
      return UnitType::SPEARMAN;
    case SkinUnit::GIANT:
      return UnitType::GIANT;
    case SkinUnit::WIZARD:
      return UnitType::WIZARD;
    // These two have no battle type of their own and fall out to the MINER below. The way back is
    // therefore not exact: STATUE becomes MINER, and FromUnitType turns that into the MINER skin
    // kind.
    case SkinUnit::CASTLE_ARCHER:
    case SkinUnit::STATUE:
      break;
  }
  return UnitType::MINER;
}

std::optional<Skin::SkinUnit> Skin::FromUnitType(UnitType type) {
  switch (type) {
    case UnitType::MINER:
      return SkinUnit::MINER;
    case UnitType::SWORDSMAN:
      return SkinUnit::SWORDSMAN;
    case UnitType::ARCHER:
      return SkinUnit::ARCHER;
    case UnitType::SPEARMAN:
      return SkinUnit::SPEARMAN;
    case UnitType::GIANT:
      return SkinUnit::GIANT;
    case UnitType::WIZARD:
      return SkinUnit::WIZARD;
    default:
      return std::nullopt;
  }
}

std::string_view Skin::SkinUnitName(SkinUnit unit) {
  // The unsigned cast lets one comparison reject negative values as well.
  const auto i = static_cast<std::size_t>(unit);
  return i < kSkinUnitNames.size() ? kSkinUnitNames[i] : std::string_view{};
}

std::optional<Skin::SkinUnit> Skin::ParseSkinUnit(std::string_view name) {
  for (std::size_t i = 0; i < kSkinUnitNames.size(); ++i)
    if (kSkinUnitNames[i] == name) return static_cast<SkinUnit>(i);
  return std::nullopt;
}

const eng::EnumNames<Skin::SkinUnit>& Skin::SkinUnitNames() {
  static const eng::EnumNames<SkinUnit> names = [] {
    eng::EnumNames<SkinUnit> n;
    for (std::size_t i = 0; i < kSkinUnitNames.size(); ++i)
      n.entries.emplace_back(std::string(kSkinUnitNames[i]), static_cast<SkinUnit>(i));
    return n;
  }();
  return names;
}

// A pointer lets callers tell an unknown slot (null) from a known slot with an empty list. It
// points into this skin and lives no longer than it does.
const std::vector<std::string>* Skin::AttachmentsOf(std::string_view slot) const {
  for (const auto& [name, list] : kSlotLists)
    if (name == slot) return &(this->*list);
  return nullptr;
}

std::vector<SkinSlot> Skin::GetSlots() const {
  std::vector<SkinSlot> slots;
  slots.reserve(std::size(kSlotLists));
  // The lists are copied, so the result stays valid without the skin; the helmet list is copied
  // twice, for "helm" and "giant-helm".
  for (const auto& [name, list] : kSlotLists) slots.push_back({std::string(name), this->*list});
  return slots;
}

std::optional<std::string> Skin::AttachmentAt(std::string_view slotName, int level) const {
  const std::vector<std::string>* attachments = AttachmentsOf(slotName);
  if (!attachments) return std::nullopt;
  // Must come before the clamp: an empty list would make the last index -1, and clamping to a
  // range whose upper end is below its lower end is undefined.
  if (attachments->empty()) return std::string();
  const int last = static_cast<int>(attachments->size()) - 1;
  // With three attachments, level 1 takes entry 1, level 5 takes entry 2 and level -1 takes entry
  // 0.
  return (*attachments)[static_cast<std::size_t>(std::clamp(level, 0, last))];
}

std::string Skin::GetSkeletonSkinName() const {
  for (std::size_t i = 0; i < name.size(); ++i) {
    // isupper and tolower are undefined for negative values, which a plain char may hold for
    // non-ASCII text.
    const auto c = static_cast<unsigned char>(name[i]);
    // Only the first capital is lowered and later ones stay: "xxDarkGold" gives "darkGold". A name
    // without capitals is returned whole below.
    if (std::isupper(c)) return static_cast<char>(std::tolower(c)) + name.substr(i + 1);
  }
  return name;
}

Skin Skin::FromJson(const nlohmann::json& j, const std::string& file, const std::string& where) {
  if (!j.is_object()) throw eng::DataError(file, where, "expected a skin object");
  eng::FieldReader r(j, file, where, nullptr);
  Skin s;
  r.Read("name", s.name);
  r.ReadEnum("unit", s.unit, SkinUnitNames());
  r.Read("cost", s.cost);
  r.Read("title", s.title);
  r.Read("description", s.description);
  for (const auto& [member, list] : kAttachmentLists) r.Read(member, s.*list);
  for (const auto& [member, flag] : kFlags) r.Read(member, s.*flag);
  // Misspelled members show up in the log this way instead of silently leaving a field at its
  // default.
  for (const auto& [key, _] : j.items())
    if (!IsKnownMember(key)) eng::LogWarning("{}: unknown member '{}' at {} ignored", file, key, where);
  return s;
}

}  // namespace game
