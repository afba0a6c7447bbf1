#pragma once
// The unit fixture's small battlefield (walls at -10 and +10, screen edges at -20 and +20, the
// match controller never started) with units that record what their AI asks of them. Nothing
// ticks the teams: a test places units, sets the AI's formation slot and calls Tick or one
// of the AI's tests itself; frames are stepped only where time must pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/ai/unit_ai.h"
#include "game/core/barricade.h"
#include "game/core/statue.h"
#include "game/levels/base_level.h"
#include "tests/game/core/unit_fixture.h"

namespace game::testing {

// A unit that writes down the movement and strike orders it gets, then carries them out.
class ProbeUnit : public Unit {
 public:
  ENG_COMPONENT(ProbeUnit)

  struct RunOrder {
    float forceX, forceY;
    bool setFacing;
  };
  std::vector<RunOrder> runs;
  // "Attack" and "ReleaseAttack", in call order.
  std::vector<std::string> strikes;

  void Run(float forceX, float forceY, bool setFacing) override {
    runs.push_back({forceX, forceY, setFacing});
    Unit::Run(forceX, forceY, setFacing);
  }
  void Attack() override {
    strikes.emplace_back("Attack");
    Unit::Attack();
  }
  void ReleaseAttack() override { strikes.emplace_back("ReleaseAttack"); }

  int AttackCount() const {
    int n = 0;
    for (const auto& s : strikes) n += s == "Attack" ? 1 : 0;
    return n;
  }
  void Forget() {
    runs.clear();
    strikes.clear();
  }
};

// A level script that says the battle belongs to a tournament.
class TournamentTestLevel : public BaseLevel {
 public:
  ENG_COMPONENT(TournamentTestLevel)
  GameType GetGameType() override { return GameType::TOURNAMENT; }
};

class UnitAiFixture : public UnitFixture {
 public:
  static constexpr float kTop = GameController::BATTLEFIELD_TOP;
  static constexpr float kBottom = GameController::BATTLEFIELD_BOTTOM;
  static constexpr float kRunPower = 50;

  // A recording unit initialised into the team (or none) and listed in it; its AI is the one
  // Init gave it. `before` runs on the editor values before Init.
  ProbeUnit* Make(Team* team, float x, float y = kMidY, UnitType type = UnitType::SWORDSMAN,
                  const std::function<void(Unit*)>& before = {}) {
    eng::GameObject* go = eng::GameObject::Create(std::string(UnitTypeName(type)));
    go->transform()->set_position({x, y, 0});
    auto* rb = go->AddComponent<eng::Rigidbody2D>();
    rb->set_gravityScale(0);
    rb->set_mass(10);
    rb->set_freezeRotation(true);
    auto* box = go->AddComponent<eng::BoxCollider2D>();
    box->set_size({0.6f, 1.8f});
    box->set_offset({0, 0.9f});
    eng::GameObject* skeletonObject = eng::GameObject::Create("Skeleton", go);
    skeletonObject->AddComponent<eng::SkeletonAnimation>()->set_skeletonDataName(kTestRig);
    auto* u = go->AddComponent<ProbeUnit>();
    u->type = u->prefabType = type;
    ConfigureDefaults(u);
    u->runPower = kRunPower;
    if (type == UnitType::GIANT) u->formationGroup = GroupKind::GIANTS;
    if (before) before(u);
    u->Init(team);
    if (team) team->units.emplace_back(u);
    // Slot where it stands, so a test that does not care about the slot sees no walk to it.
    u->ai->SetFormationPosition({x, y});
    u->ai->rowY = y;
    return u;
  }

  static UnitAi* Ai(Unit* u) { return u->ai.get(); }

  // A new battlefield for the next case of a table.
  void Fresh() {
    TearDown();
    SetUp();
  }

  // A barricade standing in the field, listed with the match controller.
  Barricade* MakeBarricade(float x, float y = kMidY) {
    eng::GameObject* go = eng::GameObject::Create("Barricade");
    go->transform()->set_position({x, y, 0});
    auto* b = go->AddComponent<Barricade>();
    b->type = b->prefabType = UnitType::BARRICADE;
    gc->barricades.emplace_back(b);
    return b;
  }

  // The team's statue (not initialised: it only has to stand somewhere).
  Statue* MakeStatue(Team* team, float x) {
    eng::GameObject* go = eng::GameObject::Create("Statue");
    go->transform()->set_position({x, kMidY, 0});
    auto* s = go->AddComponent<Statue>();
    s->type = s->prefabType = UnitType::STATUE;
    s->isPassiveIncomeEnabled = false;
    team->statue = s;
    return s;
  }

  // A level script of the given kind, known to the match and as the running level.
  template <typename Level = BaseLevel>
  Level* MakeLevel(GoldDistributionType gold = GoldDistributionType::STANDARD) {
    eng::GameObject* go = eng::GameObject::Create("Level");
    go->SetActive(false);
    auto* level = go->AddComponent<Level>();
    level->goldDistrubtionType = gold;
    gc->level = level;
    BaseLevel::instance = level;
    return level;
  }

  // The x the last run order aimed at, read back from a slowed-down approach (|dx| <= 0.5,
  // where the horizontal force is runPower times the distance).
  static float AimedX(const ProbeUnit* u) { return u->x() + u->runs.back().forceX / u->runPower; }
  static float AimedY(const ProbeUnit* u) { return u->y() + u->runs.back().forceY / u->runPower; }

  static void SetVelocityX(Unit* u, float vx) { u->rigidbody2d->set_velocity({vx, 0}); }
};

}  // namespace game::testing
