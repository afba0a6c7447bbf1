// The barricade of a barricade level: it holds both sides back, shows its bar on the first
// damage, and leaves the field when destroyed.
#include <string>

#include "engine/ui/image.h"
#include "game/core/barricade.h"
#include "game/core/health_bar.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

class BarricadeTest : public BattleFixture {
 protected:
  std::string LevelName() const override { return "TestGoldBaseBarricades"; }

  Barricade* TheBarricade() {
    GameController* gc = Controller();
    if (!gc || gc->barricades.empty()) return nullptr;
    return gc->barricades.front().get();
  }
};

TEST_F(BarricadeTest, AdvancingUnitsOfBothSidesAreHeldAtTheBarricade) {
  StartGame();
  Step();
  Barricade* b = TheBarricade();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->type, UnitType::BARRICADE);
  EXPECT_EQ(b->GetTeam(), nullptr);
  // Strong enough to outlast the test.
  b->maxHealth = b->health = 1e7f;
  const float bx = b->x();

  const struct {
    const char* name;
    bool friendly;
    float startOffset;  // from the barricade, towards the unit's own side
  } cases[] = {{"friendly sword from the left", true, 3}, {"enemy sword from the right", false, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Team* side = c.friendly ? Friendly() : Enemy();
    side->Attack();
    Unit* u = side->Spawn(UnitType::SWORDSMAN, false);
    ASSERT_NE(u, nullptr);
    const float d = static_cast<float>(side->direction);
    const eng::Vector3 p = u->transform()->position();
    u->transform()->set_position({bx - c.startOffset * d, p.y, p.z});
    for (int frame = 0; frame < 60 * 8; ++frame) {
      Step();
      if (u->IsDead()) break;
      // Never past the barricade's near edge, seen from the unit's side.
      ASSERT_LE(u->x() * d, (bx - 1.5f * d) * d + 0.05f) << "frame " << frame;
    }
    EXPECT_TRUE(b->gameObject()->activeSelf());
  }
}

TEST_F(BarricadeTest, TheBarAppearsWithTheFirstDamageAndFollowsTheHealth) {
  StartGame();
  Step();
  Barricade* b = TheBarricade();
  ASSERT_NE(b, nullptr);
  ASSERT_NE(b->healthBar.get(), nullptr);
  Step(5);
  EXPECT_FALSE(b->healthBar->IsShown());
  b->Damage(b->maxHealth / 2, 1, nullptr, false, false, DamageKind::NORMAL);
  Step();
  EXPECT_TRUE(b->healthBar->IsShown());
  StepSeconds(2);
  ASSERT_NE(b->healthBar->bar.get(), nullptr);
  EXPECT_NEAR(b->healthBar->bar->fillAmount(), 0.5f, 0.02f);
}

TEST_F(BarricadeTest, ADestroyedBarricadeLeavesTheFieldAndTheList) {
  StartGame();
  Step();
  Barricade* b = TheBarricade();
  ASSERT_NE(b, nullptr);
  b->Damage(b->health + 1, 1, nullptr, false, false, DamageKind::NORMAL);
  Step();
  EXPECT_TRUE(Controller()->barricades.empty());
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_FALSE(b->healthBar->IsShown());
}

}  // namespace
}  // namespace game::testing
