#include "game/core/game_pool.h"

#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/core/data_error.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/core/unit.h"
#include "game/spells/spell.h"

namespace game {

namespace {

// The templates of `folder` that have a T. One without it is logged naming its file and
// left out, as a template that does not load is.
template <class T>
std::vector<T*> TemplatesOf(const std::string& folder, const char* need) {
  std::vector<T*> out;
  for (const std::string& path : eng::Resources::Paths(folder)) {
    eng::GameObject* go = eng::Resources::Load(path);
    if (!go) continue;
    if (T* t = go->GetComponent<T>()) {
      out.push_back(t);
    } else {
      eng::LogError("{} at $.components: {}", eng::Resources::Resolve(path), need);
    }
  }
  return out;
}

}  // namespace

void GamePool::Init(bool forMenu) {
  if (didInit) return;
  eng::Log("Init Game Pool");
  unitPrefabs.clear();
  units.clear();
  effectPrefabs.clear();
  effects.clear();
  const int poolSize = forMenu ? 1 : 10;
  try {
    for (Unit* u : TemplatesOf<Unit>("Units", "a unit template needs a Unit component")) {
      if (unitPrefabs.count(u->prefabType))
        throw eng::DataError("Units/" + u->gameObject()->name(), "prefabType",
                             "a second template for unit type " + std::string(UnitTypeName(u->prefabType)));
      unitPrefabs[u->prefabType] = u;
      units[u->prefabType] = std::make_shared<ObjectPool>(GetUnitPrefab(u->prefabType), poolSize);
    }
    if (!forMenu) {
      for (eng::GameObject* e : eng::Resources::LoadAll("Effects")) {
        if (effectPrefabs.count(e->name()))
          throw eng::DataError("Effects/" + e->name(), "name", "a second effect template of that name");
        effectPrefabs[e->name()] = e;
        effects[e->name()] = std::make_shared<ObjectPool>(e, poolSize);
      }
      spells.clear();
      for (Spell* s : TemplatesOf<Spell>("Spells", "a spell template needs a Spell component")) spells.emplace_back(s);
    }
  } catch (const eng::DataError& e) {
    // The registries keep what was filled before the fault; the next Init tries again.
    eng::LogError("game pool stopped: {}", e.what());
    return;
  }
  didInit = true;
}

eng::GameObject* GamePool::GetUnitPrefab(UnitType type) {
  auto it = unitPrefabs.find(type);
  return it != unitPrefabs.end() && it->second ? it->second->gameObject() : nullptr;
}

eng::GameObject* GamePool::GetUnit(UnitType type) { return units.at(type)->Get(); }

eng::GameObject* GamePool::GetEffectPrefab(const std::string& name) {
  auto it = effectPrefabs.find(name);
  return it != effectPrefabs.end() ? it->second.get() : nullptr;
}

eng::GameObject* GamePool::GetEffect(const std::string& name) {
  // A missing effect template is a data fault; the battle goes on without the effect.
  auto it = effects.find(name);
  if (it == effects.end() || !it->second) {
    eng::LogError("no effect template named '{}' in Effects", name);
    return nullptr;
  }
  return it->second->Get();
}

void GamePool::ReturnEffectLacking(eng::GameObject* go, const std::string& name, std::string_view lost) {
  eng::LogError("effect '{}' lacks the component it is taken for: {}", name, lost);
  go->SetActive(false);
}

eng::GameObject* GamePool::TryGetEffect(const std::string& name) {
  return GetEffectPrefab(name) ? GetEffect(name) : nullptr;
}

Spell* GamePool::GetSpellPrefab(ItemType item) {
  for (auto& s : spells)
    if (s && s->item == item) return s.get();
  return nullptr;
}

void GamePool::InitWeaponsAndArmorSprites() {
  if (didInitSprites) return;
  didInitSprites = true;
  // The pictures of weapons and armour are the attachments of the unit rigs: first those the
  // humanoid rigs share, then the giant's; a later name replaces an earlier one. A rig that is
  // missing is reported by the skeleton data and adds nothing.
  for (const char* rig : {"Archer", "Miner", "Minion", "Spearman", "Swordsman", "Wizard", "Giant"}) {
    const auto data = eng::SkeletonData::Find(rig);
    if (!data) continue;
    for (const auto& attachment : data->attachments())
      if (attachment) weaponsAndArmor.insert_or_assign(attachment->name, attachment->name);
  }
}

const std::string* GamePool::GetWeaponAndArmorSprite(const std::string& name) {
  auto it = weaponsAndArmor.find(name);
  return it == weaponsAndArmor.end() ? nullptr : &it->second;
}

eng::GameObject* GamePool::GetUnitPrefabForArmory(const std::string& name) {
  return eng::Resources::Load("Units/" + name);
}

void GamePool::OnDisable() {
  unitPrefabs.clear();
  units.clear();
  effectPrefabs.clear();
  effects.clear();
  didInit = false;
  eng::Log("Destroy the game pool");
}

void GamePool::ResetAll() {
  unitPrefabs.clear();
  units.clear();
  effectPrefabs.clear();
  effects.clear();
  spells.clear();
  weaponsAndArmor.clear();
  didInit = false;
  didInitSprites = false;
}

}  // namespace game
