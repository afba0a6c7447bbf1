#pragma once
// Process-wide registry of the templates a battle instantiates at run time: units by type,
// effects by name, spells by item type, weapon and armour sprites by name. The component in a
// scene only clears the unit and effect registries when that scene is left.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/core/object_pool.h"
#include "game/core/unit_type.h"
#include "game/core/item_type.h"

namespace game {

class Unit;
class Spell;

class GamePool : public eng::Component {
 public:
  ENG_COMPONENT(GamePool)
  void OnDisable() override;

  static inline bool didInit = false;
  static inline bool didInitSprites = false;
  static inline std::map<UnitType, eng::Ref<Unit>> unitPrefabs;
  static inline std::map<UnitType, std::shared_ptr<ObjectPool>> units;
  static inline std::map<std::string, eng::Ref<eng::GameObject>> effectPrefabs;
  static inline std::map<std::string, std::shared_ptr<ObjectPool>> effects;
  static inline std::vector<eng::Ref<Spell>> spells;
  // Attachment name -> the picture's name: the attachments of the unit rigs.
  static inline std::map<std::string, std::string> weaponsAndArmor;

  static void Init(bool forMenu);
  static eng::GameObject* GetUnitPrefab(UnitType type);
  static eng::GameObject* GetUnit(UnitType type);
  static eng::GameObject* GetEffectPrefab(const std::string& name);
  static eng::GameObject* GetEffect(const std::string& name);
  // Like GetEffect, but an effect without a template is quietly none (optional eye candy).
  static eng::GameObject* TryGetEffect(const std::string& name);
  // A pooled effect's component T. An effect without T is a data fault: logged, saying what
  // `lost` does not happen, and the effect goes back to the pool.
  template <class T>
  static T* GetEffectAs(const std::string& name, std::string_view lost) {
    eng::GameObject* go = GetEffect(name);
    if (!go) return nullptr;
    if (T* c = go->GetComponent<T>()) return c;
    ReturnEffectLacking(go, name, lost);
    return nullptr;
  }
  static Spell* GetSpellPrefab(ItemType item);
  static void InitWeaponsAndArmorSprites();
  static const std::string* GetWeaponAndArmorSprite(const std::string& name);
  static eng::GameObject* GetUnitPrefabForArmory(const std::string& name);
  // Empties every registry (between tests).
  static void ResetAll();

 private:
  static void ReturnEffectLacking(eng::GameObject* go, const std::string& name, std::string_view lost);
};

}  // namespace game
