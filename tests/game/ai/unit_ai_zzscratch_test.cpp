/*
 * Lets one unit of each side fight under the attack command and prints position, facing, health
 * and attack count once every 60 steps, for reading rather than checking.
 */
#include <cstdio>
#include "tests/game/ai/unit_ai_fixture.h"
namespace game::testing {
namespace {
class Scratch : public UnitAiFixture {};
TEST_F(Scratch, Duel) {
  for (int swap = 0; swap < 2; ++swap) {
    Fresh();
    Friendly()->command = Enemy()->command = Team::ArmyCommand::ATTACK;
    ProbeUnit* f = Make(Friendly(), -2);
    ProbeUnit* e = Make(Enemy(), 2.2f);
    if (swap) { e->directionFacing = e->intendedFacing = -1; }
    Ai(f)->frontOfRow = Ai(e)->frontOfRow = true;
    Ai(f)->SetFormationPosition({-3, kMidY});
    Ai(e)->SetFormationPosition({3, kMidY});
    for (int i = 0; i < 60 * 20; ++i) {
      // The AI ticks on two of every three steps: at i = 0 and 1, not at 2. A dead unit no longer
      // ticks, while the world keeps stepping.
      if (i % 3 != 2) { if (!f->IsDead()) Ai(f)->Tick(); if (!e->IsDead()) Ai(e)->Tick(); }
      Step();
      if (i % 60 == 0) std::printf("t=%d f x=%.2f face=%.0f hp=%.0f att=%d | e x=%.2f face=%.0f hp=%.0f att=%d\n", i/60, f->x(), f->directionFacing, f->health, f->AttackCount(), e->x(), e->directionFacing, e->health, e->AttackCount());
    }
  }
}
}  // namespace
}  // namespace game::testing
