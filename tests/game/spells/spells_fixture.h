#pragma once
// A started battle of the test level, built from the data, with the spell templates of the
// "Spells" folder in the pool. Spells are cast as the HUD and the computer side cast them: a
// copy of the kind's template, given its side by Init.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/game_pool.h"
#include "game/core/object_pool.h"
#include "game/core/statue.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/spells/spell.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {

class SpellsFixture : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    StartGame();
    Step();
    // The tests watch spells for minutes of game time: no statue falls meanwhile.
    for (Statue* statue : {Controller()->friendlyStatue.get(), Controller()->enemyStatue.get()})
      if (statue) statue->health = statue->maxHealth = 1e7f;
  }

  static Spell* Template(ItemType item) {
    Spell* t = GamePool::GetSpellPrefab(item);
    EXPECT_NE(t, nullptr) << "no spell template for " << ItemTypeName(item);
    return t;
  }

  // A cast of the kind's template for the side.
  static Spell* Cast(ItemType item, Team* side) {
    Spell* t = Template(item);
    return t ? CastCopy(t, side) : nullptr;
  }
  static Spell* CastCopy(Spell* templ, Team* side) {
    eng::GameObject* go = eng::Instantiate(templ->gameObject());
    Spell* s = go ? go->GetComponent<Spell>() : nullptr;
    EXPECT_NE(s, nullptr);
    if (s) s->Init(side);
    return s;
  }

  // A template of the spell class made in code, not in the pool.
  template <class T>
  static T* MakeTemplate(ItemType item, float cooldown) {
    auto* s = eng::GameObject::CreateAsset("Spell" + std::string(ItemTypeName(item)))->AddComponent<T>();
    s->item = item;
    s->cooldown = cooldown;
    return s;
  }

  // Frames until the spell object is gone (at most `limit` seconds); the game time of the
  // first frame that found it gone, or a negative time when it never went.
  static float StepUntilGone(const eng::Ref<Spell>& spell, float limit) {
    const float end = Now() + limit;
    while (spell && Now() < end) Step();
    return spell ? -1.f : Now();
  }
};

}  // namespace game::testing
