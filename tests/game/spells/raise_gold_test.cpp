// Raise gold: a new mine rises near the casting side's home edge, is a mine of the match from
// the moment it exists, and a miner empties it; the spell is over when the raise is, and a
// raise cut short leaves a finished mine.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/renderer.h"
#include "game/core/mine.h"
#include "game/spells/raise_gold.h"
#include "tests/game/spells/spells_fixture.h"

namespace game::testing {
namespace {

class RaiseGoldTest : public SpellsFixture {
 protected:
  RaiseGold* CastRaise(Team* side) { return dynamic_cast<RaiseGold*>(Cast(ItemType::RAISE_GOLD, side)); }

  // The mine the cast raised (started: the spell's first frame has run).
  static Mine* Raised(const std::vector<Mine*>& before) {
    for (const auto& ref : Controller()->mines)
      if (ref && std::find(before.begin(), before.end(), ref.get()) == before.end()) return ref.get();
    return nullptr;
  }
  static std::vector<Mine*> Mines() {
    std::vector<Mine*> out;
    for (const auto& ref : Controller()->mines)
      if (ref) out.push_back(ref.get());
    return out;
  }
  static float RocksScale(const Mine* m) { return m->rocksSprite->transform()->localScale().x; }
  static eng::Vector3 Pile(const Mine* m) { return m->goldToScale->transform()->localPosition(); }
};

TEST_F(RaiseGoldTest, TheMineRisesInTheBandNearTheCastingSidesHomeEdge) {
  for (bool friendly : {true, false}) {
    SCOPED_TRACE(friendly ? "friendly side" : "enemy side");
    Team* side = friendly ? Friendly() : Enemy();
    for (int cast = 0; cast < 6; ++cast) {
      const std::vector<Mine*> before = Mines();
      eng::Ref<Spell> spell = CastRaise(side);
      Step();
      Mine* m = Raised(before);
      ASSERT_NE(m, nullptr) << "listed among the match's mines at once";
      const eng::Vector3 p = m->transform()->position();
      // Measured back without the slant the controller gives every mine of the side.
      const float x = p.x - side->DepthOffsetX(p.x, p.y);
      const float fromEdge = (x - side->HomeX()) * static_cast<float>(side->direction);
      EXPECT_GE(fromEdge, 3 - 0.05f);
      EXPECT_LE(fromEdge, 15 + 0.05f);
      EXPECT_GE(p.y, GameController::BATTLEFIELD_BOTTOM);
      EXPECT_LE(p.y, GameController::BATTLEFIELD_TOP);
      StepUntilGone(spell, 10);
    }
  }
}

TEST_F(RaiseGoldTest, TheRocksPopUpThePileRisesAndTheSpellEndsWithTheRaise) {
  const std::vector<Mine*> before = Mines();
  auto* raise = CastRaise(Friendly());
  ASSERT_NE(raise, nullptr);
  eng::Ref<Spell> spell = raise;
  const float length = raise->animationLength;
  ASSERT_LT(length, raise->cooldown) << "the raise ends before the spell's time";
  Step();
  Mine* m = Raised(before);
  ASSERT_NE(m, nullptr);
  const float rocks = raise->rocksScale;
  EXPECT_GT(rocks, 0);
  EXPECT_LT(RocksScale(m), rocks) << "the rocks start from nothing";
  StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(RocksScale(m), rocks) << "and are up within 0.1 s";
  EXPECT_LT(m->goldToScale->transform()->localScale().x, 1) << "the pile is still rising";
  EXPECT_TRUE(Friendly()->HasSpell(ItemType::RAISE_GOLD));

  const float castAt = raise->startTime;
  const float goneAt = StepUntilGone(spell, raise->cooldown);
  ASSERT_GT(goneAt, 0);
  EXPECT_NEAR(goneAt - castAt, length, 0.1f) << "the whole spell goes when the raise is over";
  EXPECT_FALSE(Friendly()->HasSpell(ItemType::RAISE_GOLD)) << "free to be cast again";
  EXPECT_EQ(Pile(m).x, 0.f);
  EXPECT_FLOAT_EQ(RocksScale(m), rocks);
  EXPECT_FLOAT_EQ(m->goldToScale->transform()->localScale().x, m->initialGoldScale) << "a full pile shows";
  EXPECT_GT(m->initialGoldScale, 0);
}

TEST_F(RaiseGoldTest, ARaiseCutShortLeavesAFinishedMine) {
  auto* templ = MakeTemplate<RaiseGold>(ItemType::RAISE_GOLD, 0.5f);
  const std::vector<Mine*> before = Mines();
  eng::Ref<Spell> spell = CastCopy(templ, Friendly());
  Step();
  Mine* m = Raised(before);
  ASSERT_NE(m, nullptr);
  StepSeconds(0.3f);
  ASSERT_TRUE(spell);
  auto* raise = static_cast<RaiseGold*>(spell.get());
  const float rocks = raise->rocksScale;
  const float castAt = raise->startTime;
  const float goneAt = StepUntilGone(spell, 2);
  ASSERT_GT(goneAt, 0);
  EXPECT_NEAR(goneAt - castAt, templ->cooldown, 0.05f) << "its time ran out before the raise was over";
  EXPECT_EQ(Pile(m).x, 0.f) << "the pile is back in its place";
  EXPECT_FLOAT_EQ(RocksScale(m), rocks);
  EXPECT_GT(m->goldToScale->transform()->localScale().x, 0) << "the pile shows";
  EXPECT_FALSE(Friendly()->HasSpell(ItemType::RAISE_GOLD));
}

TEST_F(RaiseGoldTest, AMinerEmptiesTheRaisedMine) {
  // The raised mine is the only one with gold, and holds little.
  for (Mine* m : Mines()) m->gold = 0;
  const std::vector<Mine*> before = Mines();
  eng::Ref<Spell> spell = CastRaise(Friendly());
  Step();
  Mine* m = Raised(before);
  ASSERT_NE(m, nullptr);
  m->gold = 60;
  m->initialGold = 60;
  eng::Ref<Mine> mine = m;

  // The side's miners go for it (the other side's may come too); within two game minutes it
  // is dug out and gone.
  bool workedByFriendlyMiner = false;
  const float end = Now() + 120;
  while (Now() < end && mine && mine->gameObject()->activeSelf()) {
    for (const auto& miner : mine->miners)
      workedByFriendlyMiner = workedByFriendlyMiner || (miner && miner->GetTeam() == Friendly());
    Step();
  }
  EXPECT_TRUE(workedByFriendlyMiner);
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->gold, 0);
  EXPECT_FALSE(mine->gameObject()->activeSelf()) << "an empty mine goes";
}

}  // namespace
}  // namespace game::testing
