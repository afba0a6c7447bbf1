// The miner: what a strike takes, the bag and its capacity, upgrades and level modifiers,
// the mining animation's speed, paying the bag in at the wall, running, drag and the meter.
#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

#include "engine/anim/skeleton_graphic.h"
#include "game/ai/miner_ai.h"
#include "game/core/unit_overrides.h"
#include "tests/game/units/units_fixture.h"

namespace game::testing {
namespace {

using Command = Team::ArmyCommand;

// Parameterised cases print as their names.
template <class Case>
requires requires(const Case& c) { c.name; }
// Without the constraint this template would also match types that have no name, and printing one
// of those would fail to compile.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A miner standing 1 to the left of a mine in the middle of the field.
class MinerAtMine : public UnitsFixture {
 protected:
  // The base set-up has to come first, because the mine, the miner and their side are created on
  // the field it prepares. The gap of 1 puts the miner within striking reach, so tests can strike
  // without walking.
  void SetUp() override {
    UnitsFixture::SetUp();
    mine = MakeMine(0);
    miner = MakeMiner(Friendly(), -1);
  }
  Mine* mine = nullptr;
  Miner* miner = nullptr;
};

// ---- the strike -----------------------------------------------------------------------------

struct StrikeCase {
  const char* name;
  int bagSize, perHit, inBag, mineGold;
  bool goldRush;
  // The smallest of the strike, the room left in the bag and the gold left in the mine, but not
  // below zero. For tops_the_bag_up that is min(25, 100 - 90, 2500) = 10.
  int taken;
};

class MinerStrikes : public MinerAtMine, public ::testing::WithParamInterface<StrikeCase> {};

// Calls the strike handler directly, without an animation. The two checks use the same amount, so
// gold can neither appear nor vanish between mine and bag.
TEST_P(MinerStrikes, AmountTakenFromTheMine) {
  const StrikeCase& c = GetParam();
  miner->bagSize = c.bagSize;
  miner->amountMinedPerHit = c.perHit;
  miner->goldInBag = c.inBag;
  mine->gold = c.mineGold;
  // The spell widens what the bag can hold while bagSize keeps the value set above, so the room
  // has to be worked out from the capacity in force at the moment of the strike.
  if (c.goldRush) GiveSpell(Friendly(), ItemType::MINER_GOLD_RUSH);
  miner->targetMine = mine;

  miner->OnMineEvent();

  EXPECT_EQ(miner->goldInBag, c.inBag + c.taken);
  EXPECT_EQ(mine->gold, c.mineGold - c.taken);
}

// In capacity_below_content the room is 100 - 150 = -50. Taken as it is, that would move 50 gold
// from the bag back into the mine, so it has to count as zero. In big_strike the bag is the limit:
// a strike of 100 brings 60.
INSTANTIATE_TEST_SUITE_P(
    Amounts, MinerStrikes,
    ::testing::Values(StrikeCase{"empty_bag", 100, 25, 0, 2500, false, 25},
                      StrikeCase{"tops_the_bag_up", 100, 25, 90, 2500, false, 10},
                      StrikeCase{"full_bag", 100, 25, 100, 2500, false, 0},
                      StrikeCase{"mine_nearly_empty", 100, 25, 0, 10, false, 10},
                      // Gold rush (capacity 100 + 100 * 1): room for more.
                      StrikeCase{"gold_rush_room", 100, 25, 100, 2500, true, 25},
                      StrikeCase{"gold_rush_tops_up", 100, 25, 190, 2500, true, 10},
                      // The rush ended with more in the bag than it holds now: nothing, never less.
                      StrikeCase{"capacity_below_content", 100, 25, 150, 2500, false, 0},
                      StrikeCase{"big_strike", 60, 100, 0, 2500, false, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MinerAtMine, FourStrikesFillTheBagAndAFullBagStartsNoSwing) {
  miner->targetMine = mine;
  for (int i = 1; i <= 4; ++i) {
    EXPECT_FALSE(miner->IsBagFull()) << "before strike " << i;
    miner->OnMineEvent();
    EXPECT_EQ(miner->goldInBag, 25 * i);
  }
  EXPECT_TRUE(miner->IsBagFull());
  // A known animation is put on the track first, so that a swing started by the next call would
  // show as a changed name.
  PutOnTrack(miner, "Stand", 0);
  miner->MineGold(mine);
  EXPECT_EQ(TrackName(miner), "Stand") << "a full bag starts no swing";
  // Refusing the swing must not drop the assignment; the miner still knows its mine.
  EXPECT_EQ(miner->targetMine.get(), mine);
}

// The assigned mine merely permits a strike; position decides which mine is hit. The near mine is
// 1 away and the assigned one 4 away, so the gold has to come from the near one.
TEST_F(UnitsFixture, StrikeLandsOnTheNearestMineWithinReach) {
  EnableSounds({"PickAxe"});
  Mine* far = MakeMine(-4);
  Mine* near = MakeMine(1);
  Miner* miner = MakeMiner(Friendly(), 0);
  miner->targetMine = far;  // sent to one mine, striking next to another
  miner->OnMineEvent();
  EXPECT_EQ(miner->goldInBag, 25);
  EXPECT_EQ(near->gold, 2475);
  EXPECT_EQ(far->gold, 2500);
  EXPECT_TRUE(PlayingSounds().count("PickAxe"));

  // Out of reach of every mine: nothing taken, nothing heard.
  for (auto& s : SoundManager::instance->sources)
    if (s) s->Stop();
  // Now the mines are about 2 and 3 away, both too far, whereas a distance of 1 was close enough
  // above. The total stays at 2475 + 2500 = 4975.
  miner->SetPosition({-2, kMidY + 0.2f, 0});
  miner->goldInBag = 0;
  miner->OnMineEvent();
  EXPECT_EQ(miner->goldInBag, 0);
  EXPECT_EQ(near->gold + far->gold, 4975);
  // Depends on the sources having been stopped above, since the first strike's sound could
  // otherwise still be playing.
  EXPECT_TRUE(PlayingSounds().empty());

  // No mine given yet: no strike at all.
  miner->SetPosition({0.5f, kMidY, 0});
  miner->targetMine = nullptr;
  miner->OnMineEvent();
  EXPECT_EQ(miner->goldInBag, 0);
}

// The strike asks for 25 and gets the last 10. An emptied mine is deactivated, not destroyed at
// once, which is why its gold can still be read afterwards.
TEST_F(MinerAtMine, StrikeThatEmptiesTheMineRemovesIt) {
  mine->gold = 10;
  miner->targetMine = mine;
  miner->OnMineEvent();
  EXPECT_EQ(miner->goldInBag, 10);
  EXPECT_EQ(mine->gold, 0);
  EXPECT_FALSE(mine->gameObject()->activeSelf());
}

// ---- capacity, upgrades and level modifiers -------------------------------------------------

struct StatsCase {
  const char* name;
  bool friendly;
  int bagLevel, pickLevel;
  // Zero means that the level sets no factor, so the value from Init stays as it is, fraction
  // included: friendly_pickaxe2 keeps 1.6.
  float bagMultiplier, rateMultiplier;  // SetMiningOverrides after Init
  int bagSize;
  float miningRate;
};

class MinerStats : public UnitsFixture, public ::testing::WithParamInterface<StatsCase> {};

// The order matters: upgrade levels are set before the miner is made because its creation reads
// them, and the level's factors then work on the finished values. Without a gold rush the capacity
// equals bagSize.
TEST_P(MinerStats, UpgradesForTheFriendlySideAndOverridesAfterInit) {
  const StatsCase& c = GetParam();
  CampaignData::SetUpgradeLevel(CampaignData::U_MINER_BAG, c.bagLevel);
  CampaignData::SetUpgradeLevel(CampaignData::U_MINER_PICKAXE, c.pickLevel);
  Miner* m = MakeMiner(c.friendly ? Friendly() : Enemy(), 0);
  m->SetMiningOverrides(c.bagMultiplier, c.rateMultiplier);
  EXPECT_EQ(m->bagSize, c.bagSize);
  EXPECT_FLOAT_EQ(m->miningRate, c.miningRate);
  EXPECT_EQ(m->BagCapacity(), c.bagSize);
  EXPECT_NE(dynamic_cast<MinerAi*>(m->ai.get()), nullptr) << "a miner is driven by the miner AI";
}

// Each bag level adds 30 to 100 and each pickaxe level 0.3 to a rate of 1, so bag level 3 gives
// 190 and pickaxe level 2 gives 1.6. In enemy_tiny_factors 100 * 0.001 and 1 * 0.2 would both
// truncate to 0; the lower bound of 1 keeps the miner able to work.
INSTANTIATE_TEST_SUITE_P(Values, MinerStats,
                         ::testing::Values(StatsCase{"friendly_plain", true, 0, 0, 0, 0, 100, 1},
                                           StatsCase{"friendly_bag1", true, 1, 0, 0, 0, 130, 1},
                                           StatsCase{"friendly_bag3", true, 3, 0, 0, 0, 190, 1},
                                           StatsCase{"friendly_pickaxe2", true, 0, 2, 0, 0, 100, 1.6f},
                                           StatsCase{"enemy_ignores_the_armory", false, 3, 2, 0, 0, 100, 1},
                                           // Rates are truncated to whole numbers: 1.5 on 1 stays 1.
                                           StatsCase{"enemy_bag2_rate1_5", false, 0, 0, 2, 1.5f, 200, 1},
                                           StatsCase{"enemy_rate3", false, 0, 0, 1, 3, 100, 3},
                                           StatsCase{"enemy_bag1_5", false, 0, 0, 1.5f, 0, 150, 1},
                                           // Never an empty bag nor a standing pick.
                                           StatsCase{"enemy_tiny_factors", false, 0, 0, 0.001f, 0.2f, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitsFixture, GoldRushWidensTheBagAndTheMeterFillsAgainstIt) {
  // The bare test miner gets its meter and effect here, before Init runs, so that Init finds the
  // meter and can hide it.
  Miner* m = MakeMiner(Friendly(), 0, kMidY, [](Miner* u) {
    eng::GameObject* bar = eng::GameObject::Create("GoldCollectedBar", u->gameObject());
    bar->AddComponent<eng::Canvas>()->set_renderMode(eng::RenderMode::WorldSpace);
    u->goldBar = eng::GameObject::Create("Fill", bar)->AddComponent<eng::Image>();
    u->goldCollectedBar = bar;
    eng::GameObject* fx = eng::GameObject::Create("HustleEffect", u->gameObject());
    fx->SetActive(false);
    u->hustleParticleEffect = fx;
  });
  eng::GameObject* bar = m->goldCollectedBar.get();
  eng::GameObject* fx = m->hustleParticleEffect.get();
  EXPECT_FALSE(bar->activeSelf()) << "Init hides the meter";
  m->goldInBag = 50;

  // The phases run in order on one miner, so they also check the changes between states. Selection
  // governs the meter and the spell governs the effect, each without regard to the other.
  struct Phase {
    const char* name;
    bool selected, goldRush;
    int capacity;
    bool meterShown;
    // The share of the current capacity: 50 gold is 0.5 of 100 but 0.25 of the widened 200. Where
    // the meter is hidden the value is not checked.
    float fill;
  };
  const Phase phases[] = {
      {"not_selected", false, false, 100, false, 0},
      {"selected", true, false, 100, true, 0.5f},
      {"selected_rush", true, true, 200, true, 0.25f},
      {"rush_not_selected", false, true, 200, false, 0},
  };
  for (const Phase& p : phases) {
    SCOPED_TRACE(p.name);
    // A spell from the phase before would carry over, so each phase starts with none.
    Friendly()->spells.clear();
    if (p.goldRush) GiveSpell(Friendly(), ItemType::MINER_GOLD_RUSH);
    Friendly()->selectedUnit = p.selected ? m : nullptr;
    // The meter and the effect are refreshed as time is stepped, not when the spell or the
    // selection is set.
    StepSeconds(0.1f);
    EXPECT_EQ(m->BagCapacity(), p.capacity);
    EXPECT_EQ(bar->activeSelf(), p.meterShown);
    if (p.meterShown) {
      EXPECT_FLOAT_EQ(m->goldBar->fillAmount(), p.fill);
    }
    EXPECT_EQ(fx->activeSelf(), p.goldRush);
  }
  // The last phase leaves the gold rush running and the effect on, so the effect going off here
  // comes from the death itself.
  m->Kill(false, 1, false);
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_FALSE(fx->activeSelf());
}

// Each life's values must be worked out from the template and not from what the previous life left
// behind. The order of lives matters: equal neighbours would expose bonuses that add up, and the
// last enemy life follows upgraded friendly ones and must be back at 100 and 1 despite high armory
// levels.
TEST_F(UnitsFixture, PooledMinersStartFromTheTemplateEveryLife) {
  RegisterTemplate<Miner>(UnitType::MINER, MinerTemplate);
  struct Life {
    Team* team;
    int bagLevel, pickLevel;
    float bagMultiplier, rateMultiplier;
    int bagSize;
    float miningRate;
  };
  const Life lives[] = {
      {Enemy(), 0, 0, 2, 3, 200, 3},       {Enemy(), 0, 0, 2, 3, 200, 3},  // not 400 / 9
      {Friendly(), 1, 2, 0, 0, 130, 1.6f}, {Friendly(), 1, 2, 0, 0, 130, 1.6f}, {Enemy(), 3, 3, 0, 0, 100, 1},
  };
  for (size_t i = 0; i < std::size(lives); ++i) {
    const Life& l = lives[i];
    SCOPED_TRACE("life " + std::to_string(i));
    CampaignData::SetUpgradeLevel(CampaignData::U_MINER_BAG, l.bagLevel);
    CampaignData::SetUpgradeLevel(CampaignData::U_MINER_PICKAXE, l.pickLevel);
    // Spawning goes through the registered template's pool, so one object may serve several lives.
    // The cast gives null for a unit of another type.
    auto* m = dynamic_cast<Miner*>(l.team->Spawn(UnitType::MINER, true));
    ASSERT_NE(m, nullptr);
    m->SetMiningOverrides(l.bagMultiplier, l.rateMultiplier);
    EXPECT_EQ(m->bagSize, l.bagSize);
    EXPECT_FLOAT_EQ(m->miningRate, l.miningRate);
    // The template's bag size, kept apart from bagSize so that there is an unmodified value to
    // start from in each life.
    EXPECT_EQ(m->baseBagSize, 100);
    EXPECT_EQ(m->goldInBag, 0);
    m->goldInBag = 40;  // lost with this life
    m->RemoveWithoutKilling();
    // Gives the removal a step to take effect before the next life is spawned.
    Step();
  }
}

// The factors have to be applied in exactly one place. Init ignores them, ApplyTypeOverrides
// applies them and Spawn brings them in once; if Init applied them too, a spawned miner would hold
// 100 * 2 * 2 = 400.
TEST_F(UnitsFixture, SideMinerOverridesApplyOnceThroughTheSpawn) {
  UnitOverrides record;
  record.unit = UnitType::MINER;
  record.minerBagSizeMultiplier = 2;
  record.minerMiningRateMultiplier = 3;
  Enemy()->teamVariables.customUnits = {record};

  // The miner's own Init leaves the side's records alone.
  Miner* direct = MakeMiner(Enemy(), 0);
  EXPECT_EQ(direct->bagSize, 100);
  EXPECT_FLOAT_EQ(direct->miningRate, 1);
  // Applied by hand, because a miner built directly has not been through Spawn.
  direct->ApplyTypeOverrides(record);
  EXPECT_EQ(direct->bagSize, 200);
  EXPECT_FLOAT_EQ(direct->miningRate, 3);
  direct->RemoveWithoutKilling();

  {
    RegisterTemplate<Miner>(UnitType::MINER, MinerTemplate);
    // A second life covers reuse: factors applied on top of the first life's values would give a
    // bag of 400 and a rate of 9.
    for (int life = 0; life < 2; ++life) {
      auto* m = dynamic_cast<Miner*>(Enemy()->Spawn(UnitType::MINER, true));
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->bagSize, 200) << "life " << life;
      EXPECT_FLOAT_EQ(m->miningRate, 3) << "life " << life;
      m->RemoveWithoutKilling();
      Step();
    }
  }
}

// A factor of 1 must leave the rate alone altogether. Multiplying and truncating as for other
// factors would turn 1.6 * 1 into 1 and lose the pickaxe upgrade.
TEST_F(UnitsFixture, ARecordSilentOnMiningKeepsAnUpgradedRate) {
  CampaignData::SetUpgradeLevel(CampaignData::U_MINER_PICKAXE, 2);
  Miner* m = MakeMiner(Friendly(), 0);
  UnitOverrides record;  // factors 1
  record.unit = UnitType::MINER;
  m->ApplyTypeOverrides(record);
  EXPECT_FLOAT_EQ(m->miningRate, 1.6f);
  EXPECT_EQ(m->bagSize, 100);
}

// ---- the mining animation -------------------------------------------------------------------

struct SwingSpeedCase {
  const char* name;
  int pickLevel;
  bool selected, goldRush;
  // The mining rate, times 1.5 for a selected miner, times 2 in a gold rush. Examples: 1.6 * 1.5 =
  // 2.4 and 1 * 2 * 1.5 = 3.
  float speed;
};

TEST_F(UnitsFixture, MiningSwingSpeed) {
  const SwingSpeedCase cases[] = {
      {"plain", 0, false, false, 1},
      {"pickaxe2", 2, false, false, 1.6f},
      {"pickaxe2_selected", 2, true, false, 2.4f},
      {"gold_rush", 0, false, true, 2},
      {"gold_rush_selected", 0, true, true, 3},
  };
  Mine* mine = MakeMine(0);
  for (const SwingSpeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    CampaignData::SetUpgradeLevel(CampaignData::U_MINER_PICKAXE, c.pickLevel);
    Friendly()->spells.clear();
    if (c.goldRush) GiveSpell(Friendly(), ItemType::MINER_GOLD_RUSH);
    // A new miner for each case, because the pickaxe level is read when the miner is made. Spell
    // and selection are in place before MineGold, as the speed is checked on the swing which that
    // call starts.
    Miner* m = MakeMiner(Friendly(), -1);
    Friendly()->selectedUnit = c.selected ? m : nullptr;
    m->MineGold(mine);
    ASSERT_EQ(TrackName(m), "Mine");
    EXPECT_FLOAT_EQ(m->CurrentEntry(0)->timeScale(), c.speed);
    EXPECT_TRUE(m->IsMining());
    m->RemoveWithoutKilling();
  }
}

// MineGold is meant to be called again and again while the miner works, so each call has to look
// at the swing under way: leave it alone early on, queue one successor near its end, and start
// anew when another animation is on the track.
TEST_F(MinerAtMine, RepeatedCallsChainSwingAfterSwing) {
  // Both the present and the intended facing are turned away from the mine, so the turn checked
  // below must come from MineGold.
  miner->directionFacing = miner->intendedFacing = -1;
  miner->MineGold(mine);
  EXPECT_FLOAT_EQ(miner->directionFacing, 1) << "the miner turns to the mine";
  eng::TrackEntry* first = miner->CurrentEntry(0);
  ASSERT_NE(first, nullptr);

  // Moves the swing to its middle without stepping time, so no other update interferes. The point
  // from which a successor is queued lies between this time and 0.87.
  first->set_trackTime(0.5f);
  miner->MineGold(mine);
  EXPECT_EQ(miner->CurrentEntry(0), first) << "a swing under way is not restarted";
  EXPECT_EQ(first->next(), nullptr);

  first->set_trackTime(0.87f);
  miner->MineGold(mine);
  EXPECT_EQ(miner->CurrentEntry(0), first);
  ASSERT_NE(first->next(), nullptr) << "late in a swing the next one is queued";
  EXPECT_EQ(first->next()->animation().name(), "Mine");
  // Without the check for a queued swing, each further call in the last part of a swing would
  // lengthen the chain.
  miner->MineGold(mine);
  EXPECT_EQ(first->next()->next(), nullptr) << "queued once";

  // A finished swing gives way: the next call starts a fresh one.
  PutOnTrack(miner, "Stand", 0);
  miner->MineGold(mine);
  EXPECT_EQ(TrackName(miner), "Mine");
}

TEST_F(MinerAtMine, SwingsStrikeTheMineOnTheirEvent) {
  miner->MineGold(mine);
  // Each 1 s swing strikes half-way; calling every step keeps the swings going.
  for (int i = 0; i < 60 * 3 + 20; ++i) {
    miner->MineGold(mine);
    Step();
  }
  // The loop makes 200 steps, about 3.3 s at 60 a second. Strikes fall at about 0.5, 1.5 and 2.5 s
  // and a fourth would be due at 3.5 s, so the count also shows that the swings follow on without
  // a gap and that calling in each step adds no strikes.
  EXPECT_EQ(miner->goldInBag, 75) << "three swings, one strike each";
  EXPECT_EQ(mine->gold, 2425);
}

// ---- paying in ------------------------------------------------------------------------------

struct DropCase {
  const char* name;
  bool friendly;
  int carried;
  bool controlled;
  bool paid;
};

class MinerDropOff : public UnitsFixture, public ::testing::WithParamInterface<DropCase> {};

// The enemy cases mirror the friendly ones through the sign d, so one body checks both sides. The
// selection is made before the bag is filled and before any step runs.
TEST_P(MinerDropOff, PaysWhateverItCarriesAtItsOwnWall) {
  const DropCase& c = GetParam();
  auto dropFx = RegisterEffect("Gold Drop Off");
  auto incomeFx = RegisterEffect("GoldIncome", true);
  Team* own = c.friendly ? Friendly() : Enemy();
  const float d = c.friendly ? 1.f : -1.f;
  // In front of its own wall, within 1 of it.
  Miner* m = MakeMiner(own, d * (-kWallX + 0.8f));
  if (c.controlled) ui->SetUnitSelected(m);
  m->goldInBag = c.carried;
  // Both sides' gold is noted before the first step, so a payment to the wrong side would show as
  // well.
  const int goldBefore = own->gold;
  const int otherBefore = own->opposingTeam->gold;

  // Several steps pass at the wall, but the payment empties the bag, so the later ones must
  // neither pay again nor show a second effect.
  Step(3);

  EXPECT_EQ(own->gold, goldBefore + (c.paid ? c.carried : 0));
  EXPECT_EQ(own->opposingTeam->gold, otherBefore);
  EXPECT_EQ(m->goldInBag, 0);
  EXPECT_EQ(ActiveInstances(*dropFx), c.paid ? 1 : 0);
  // The income figure is the player's only.
  const bool income = c.paid && c.friendly;
  EXPECT_EQ(ActiveInstances(*incomeFx), income ? 1 : 0);
  if (income) {
    // The search includes inactive children, so the text is found whatever the state of its
    // object.
    auto* text = incomeFx->instances.front()->GetComponentInChildren<eng::Text>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "+" + std::to_string(c.carried));
  }
  // Needs both a payment and the player's control of the miner: of the cases below,
  // friendly_controlled alone unlocks it.
  EXPECT_EQ(AchievementStore::IsUnlocked(AchievementKind::DROP_OFF_GOLD), c.paid && c.controlled);
}

// The cases with five gold show that a bag need not be full to be paid in. An empty one at the
// wall brings no effect and no income figure of zero.
INSTANTIATE_TEST_SUITE_P(Cases, MinerDropOff,
                         ::testing::Values(DropCase{"friendly_full", true, 100, false, true},
                                           DropCase{"friendly_five", true, 5, false, true},
                                           DropCase{"friendly_empty", true, 0, false, false},
                                           DropCase{"friendly_controlled", true, 30, true, true},
                                           DropCase{"enemy_five", false, 5, false, true},
                                           DropCase{"enemy_empty", false, 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One miner is in mid-field and the other 1.5 short of the enemy wall. Neither may pay, and both
// must keep their gold rather than lose it unpaid.
TEST_F(UnitsFixture, NoPayInAwayFromTheWallOrAtTheEnemyWall) {
  Miner* field = MakeMiner(Friendly(), 0);
  Miner* atEnemyWall = MakeMiner(Friendly(), kWallX - 1.5f);
  field->goldInBag = atEnemyWall->goldInBag = 50;
  const int before = Friendly()->gold;
  Step(3);
  EXPECT_EQ(Friendly()->gold, before);
  EXPECT_EQ(field->goldInBag, 50);
  EXPECT_EQ(atEnemyWall->goldInBag, 50);
}

// ---- running and drag -----------------------------------------------------------------------

struct RunCase {
  const char* name;
  const char* body;  // "" for an empty track
  // How far into the animation the track is set. It matters for a swing: at 0.3 it still holds the
  // miner, at 0.95 it no longer does.
  float time;
  Command command;
  bool controlled;
  bool stunned;
  bool canRun;
};

// Being called back frees a miner from a swing but not from an attack, and not while the player
// controls it.
TEST_F(UnitsFixture, MinerRunRule) {
  const RunCase cases[] = {
      {"standing", "Stand", 0.2f, Command::DEFEND, false, false, true},
      {"no_body_animation", "", 0, Command::DEFEND, false, false, true},
      {"stunned", "Stand", 0.2f, Command::DEFEND, false, true, false},
      {"attacking", "Attack", 0.3f, Command::GARRISON, false, false, false},
      // A swing goes on until its end...
      {"mining", "Mine", 0.3f, Command::ATTACK, false, false, false},
      {"mining_defending", "Mine", 0.3f, Command::DEFEND, false, false, false},
      // ...unless the side is called back.
      {"mining_garrisoned", "Mine", 0.3f, Command::GARRISON, false, false, true},
      {"mining_garrisoned_controlled", "Mine", 0.3f, Command::GARRISON, true, false, false},
      {"swing_ending", "Mine", 0.95f, Command::ATTACK, false, false, true},
  };
  // One miner serves all the cases, so each pass sets command, selection, track and stun again;
  // anything left over would decide the next case.
  Miner* m = MakeMiner(Friendly(), 0);
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    Friendly()->command = c.command;
    ui->SetUnitSelected(c.controlled ? m : nullptr);
    if (*c.body)
      PutOnTrack(m, c.body, c.time);
    else
      m->GetAnimationState()->ClearTrack(0);
    // A stun lasts until a point in time: one second ahead means stunned now, and 0 lies in the
    // past.
    m->stunEndTime = c.stunned ? Now() + 1 : 0;
    EXPECT_EQ(m->CanRun(), c.canRun);
  }
}

struct MinerDragCase {
  const char* name;
  // Seconds since the last run, which select the drag: 0.05 still counts as running, 0.5 as
  // stopping and 1.5 as standing.
  float sinceRun;
  bool selected, blocking;
  // Replaces the running drag while the miner blocks, but 0 means there is none: the running value
  // then applies, 3 for a selected miner.
  float blockingDrag;
  float drag;
};

// Selection lowers the running drag alone, from 4 to 3; a selected miner that is stopping still
// gets the full 6.
TEST_F(UnitsFixture, MinerDragRule) {
  // runningDrag 4, stoppingDrag 6, staticDrag 10.
  const MinerDragCase cases[] = {
      {"running", 0.05f, false, false, 0, 4},         {"running_selected", 0.05f, true, false, 0, 3},
      {"running_blocking", 0.05f, false, true, 7, 7}, {"running_blocking_no_block_drag", 0.05f, true, true, 0, 3},
      {"stopping", 0.5f, true, false, 0, 6},          {"standing", 1.5f, false, false, 0, 10},
  };
  Miner* m = MakeMiner(Friendly(), 0);
  m->blockAnimations = {"Block"};
  for (const MinerDragCase& c : cases) {
    SCOPED_TRACE(c.name);
    Friendly()->selectedUnit = c.selected ? m : nullptr;
    m->blockingDrag = c.blockingDrag;
    PutOnTrack(m, "Stand", 0);
    // Times are written relative to the current time, so a case doesn't depend on how long the
    // test has been running.
    m->lastRunTime = Now() - c.sinceRun;
    m->lastBlockTime = c.blocking ? Now() : 0;
    // At half speed a division would double the results, for example 4 to 8, so the expected
    // values would miss.
    m->SetAnimationSpeed(0.5f);  // no division by the animation speed either
    m->UpdateDrag();
    EXPECT_FLOAT_EQ(m->rigidbody2d->drag(), c.drag);
  }
}

// ---- skins ----------------------------------------------------------------------------------

TEST_F(UnitsFixture, PickAxeAndBagShowTheirUpgrades) {
  Skin gold;
  gold.name = "Gold";
  gold.unit = Skin::SkinUnit::MINER;
  // The position in each list is the upgrade level: entry 0 is the plain piece and entry 1 the
  // first upgrade.
  gold.weaponAttachments = {"pick", "pick-gold"};
  gold.bagAttachments = {"sack", "sack-gold"};
  SkinData::AddSkin(gold);
  ASSERT_TRUE(SkinData::SetSkin(UnitType::MINER, "Gold", false));
  // The two levels differ on purpose, so a miner that took both pieces from one level would fail.
  // They are set before the miner is made, which is when it is dressed.
  CampaignData::SetUpgradeLevel(CampaignData::U_MINER_PICKAXE, 1);
  CampaignData::SetUpgradeLevel(CampaignData::U_MINER_BAG, 0);
  Miner* m = MakeMiner(Friendly(), 0);
  EXPECT_EQ(SlotShows(m, "weapon"), "pick-gold");
  EXPECT_EQ(SlotShows(m, "bag"), "sack");
  Miner* enemy = MakeMiner(Enemy(), 3);
  EXPECT_EQ(SlotShows(enemy, "weapon"), "pick") << "the armory dresses the player's miners only";

  eng::GameObject* preview = eng::GameObject::Create("Preview");
  auto* graphic = preview->AddComponent<eng::SkeletonGraphic>();
  // The graphic has a skeleton once its data is named; the check below guards the slot look-ups
  // that follow.
  graphic->set_skeletonDataName(kUnitsRig);
  ASSERT_NE(graphic->skeleton(), nullptr);
  // Dresses a preview from the skin and number passed in, not from the campaign's levels: the bag
  // is still at level 0 there, yet its upgraded piece shows. A number past the end of the
  // two-entry lists gives their last entry.
  m->SetSlotsForSkinSelect(graphic, gold, 10);
  EXPECT_EQ(graphic->skeleton()->FindSlot("weapon")->attachment()->name, "pick-gold");
  EXPECT_EQ(graphic->skeleton()->FindSlot("bag")->attachment()->name, "sack-gold");
}

}  // namespace
}  // namespace game::testing
