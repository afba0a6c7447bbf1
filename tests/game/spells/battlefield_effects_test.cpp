// The battlefield's feedback effects: stone chips off struck statues and a falling barricade,
// blood splats, the star that flies to its popup, and spinning bits.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/barricade.h"
#include "game/core/statue.h"
#include "game/spells/battlefield_effects.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

// Checks battlefield effects in a running battle scene by triggering one and reading what it
// leaves behind. Stone chips are measured as the growth of a shared particle list around a single
// blow or kill, with no frame stepped in between, so no particle can age out of the difference.
// The splat, star and spinner tests build their objects by hand and drive them directly or through
// stepped frames. Gravity, the splat count and the time scale are static state, so the tests set
// or restore them around their checks.
class BattlefieldEffectsTest : public BattleFixture {
 protected:
  // The barricade test takes the front of the controller's barricade list, so the level loaded
  // here has to supply at least one.
  std::string LevelName() const override { return "TestGoldBaseBarricades"; }
  void SetUp() override {
    BattleFixture::SetUp();
    // The star test leaves the time scale at 0; without this reset a later test in the same
    // process could start paused.
    eng::Time::set_timeScale(1);
  }
  // Gives 0 when the particle system is absent, which looks the same as no chips. That is why the
  // tests assert the instance before they trust a difference.
  static size_t Chips() {
    StoneParticleSystem* s = StoneParticleSystem::instance;
    return s && s->selfParticleSystem ? s->selfParticleSystem->particles().size() : 0;
  }
};

TEST_F(BattlefieldEffectsTest, StructuresShedStoneChipsWhenStruck) {
  ASSERT_NE(StoneParticleSystem::instance, nullptr) << "the battle scene has no shared stone particle system";
  Unit* attacker = Enemy()->Spawn(UnitType::SWORDSMAN, false);
  ASSERT_NE(attacker, nullptr);
  Step();
  Statue* statue = Friendly()->statue.get();
  const size_t before = Chips();
  statue->Damage(5, -1, attacker, false, false, DamageKind::NORMAL);
  // Both counts are unsigned, so this holds only while the list cannot shrink between them; a
  // Step() here could let old chips expire and wrap the result to a huge number.
  const size_t chips = Chips() - before;
  EXPECT_GE(chips, 1u);
  EXPECT_LE(chips, 2u);
  const eng::Vector3 at = StoneParticleSystem::instance->transform()->position();
  EXPECT_FLOAT_EQ(at.x, statue->transform()->position().x);
  EXPECT_FLOAT_EQ(at.y, statue->transform()->position().y);
  // The emitter takes x and y from the statue itself but its depth from the status renderer, so
  // the two transforms must not be swapped.
  EXPECT_FLOAT_EQ(at.z, statue->statusRenderer->transform()->position().z);
  // A blow with no attacker (a spell's) chips nothing.
  const size_t now = Chips();
  statue->Damage(5, -1, nullptr, false, false, DamageKind::NORMAL);
  EXPECT_EQ(Chips(), now);
}

TEST_F(BattlefieldEffectsTest, FallingBarricadeShowersStoneAcrossTheField) {
  ASSERT_NE(StoneParticleSystem::instance, nullptr);
  ASSERT_FALSE(Controller()->barricades.empty());
  Barricade* b = Controller()->barricades.front().get();
  const size_t before = Chips();
  b->Kill(false, 1, false);
  const size_t chips = Chips() - before;
  EXPECT_GE(chips, 50u);
  EXPECT_LE(chips, 100u);
}

TEST_F(BattlefieldEffectsTest, BloodSplatWithoutGravityLandsAtOnce) {
  struct Case {
    float gravity;
    float height;
    float delay;
  };
  // A delay needs both gravity and height: with either at 0 the result is 0, and only -10 with
  // height 2 gives 0.072.
  const Case cases[] = {{0, 2, 0}, {0, 0, 0}, {-10, 2, 0.072f}, {-10, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gravity);
    GameController::FAKE_GRAVITY = c.gravity;
    EXPECT_FLOAT_EQ(DirectionalBlood::FallDelay(c.height), c.delay);
  }
  // The last case leaves gravity at -10. Setup below must see 0, or the splat could start with a
  // fall delay.
  GameController::FAKE_GRAVITY = 0;

  eng::GameObject* go = eng::GameObject::Create("Splat");
  auto* sprite = go->AddComponent<eng::SpriteRenderer>();
  auto* splat = go->AddComponent<DirectionalBlood>();
  splat->blood = sprite;
  splat->bloodSprites = {"Drop"};
  splat->Setup(false, {0.6f, 0, 0, 1}, 1.5f, 1);
  EXPECT_FLOAT_EQ(splat->elapsed, 0.f) << "no fall delay";
  EXPECT_FLOAT_EQ(sprite->propertyBlock().GetFloat(DirectionalBlood::kTimeProperty), eng::Mathf::PI / 2)
      << "a small splat spreads at once";
}

TEST_F(BattlefieldEffectsTest, ManySplatsLiveFifteenSeconds) {
  const int before = DirectionalBlood::activeCount;
  eng::GameObject* go = eng::GameObject::Create("Splat");
  auto* splat = go->AddComponent<DirectionalBlood>();
  splat->timeToLive = 40;
  Step();
  EXPECT_EQ(DirectionalBlood::activeCount, before + 1);
  // Writes the shared count directly instead of creating fifty splats. Life() follows the count at
  // the time of the call: the same splat gets 15 s at 50 and 40 * 0.8 = 32 s at 10.
  DirectionalBlood::activeCount = 50;
  EXPECT_FLOAT_EQ(splat->Life(), 15.f);
  DirectionalBlood::activeCount = 10;
  EXPECT_FLOAT_EQ(splat->Life(), 40.f * 0.8f);
  // Puts back the true count before the splat is switched off, since that lowers it by one. Left
  // at 10, it would end at 9 and not at its starting value.
  DirectionalBlood::activeCount = before + 1;
  go->SetActive(false);
  EXPECT_EQ(DirectionalBlood::activeCount, before);
}

class Popup : public StarLandingTarget {
 public:
  explicit Popup(eng::Transform* point) : point_(point) {}
  eng::Transform* StarLandingPoint() override { return point_; }
  void StarArrived() override { ++arrived; }
  // A counter and not a flag, so that a star landing twice shows up as 2.
  int arrived = 0;

 private:
  eng::Transform* point_;
};

TEST_F(BattlefieldEffectsTest, StarLandsAfterHalfASecondEvenWhilePaused) {
  eng::GameObject* landing = eng::GameObject::Create("Landing");
  landing->transform()->set_position({4, 2, 0});
  Popup popup(landing->transform());
  eng::GameObject* go = eng::GameObject::Create("Star");
  go->transform()->set_position({0, 0, 0});
  auto* star = go->AddComponent<StarEffect>();
  eng::Time::set_timeScale(0);
  star->Init(&popup);
  StepSeconds(0.25f);
  EXPECT_EQ(popup.arrived, 0);
  const eng::Vector3 mid = go->transform()->position();
  EXPECT_NEAR(mid.x, 2, 0.2f) << "half way at a quarter second";
  // Brings the flight to 0.55 s, just past the half second, while the time scale is still 0; the
  // star therefore has to run on unscaled time.
  StepSeconds(0.3f);
  EXPECT_EQ(popup.arrived, 1);
  Step();
  EXPECT_EQ(popup.arrived, 1) << "lands once";
}

TEST_F(BattlefieldEffectsTest, SpinnerTurnsAboutTheVerticalAxis) {
  eng::GameObject* go = eng::GameObject::Create("Gut");
  auto* spin = go->AddComponent<GutSpinner>();
  spin->turnSpeed = 90;
  Step();
  const float start = go->transform()->localEulerAngles().y;
  EXPECT_GE(start, 0.f);
  // The start angle is at most 10 degrees, and the frame already stepped may add 90 / 60 = 1.5
  // more.
  EXPECT_LE(start, 10.f + 1.5f);
  StepSeconds(1);
  // Subtracting the measured start cancels the varying first angle. The end stays near 101.5
  // degrees at most, so it cannot wrap at 360.
  EXPECT_NEAR(go->transform()->localEulerAngles().y - start, 90, 1e-2f);
}

}  // namespace
}  // namespace game::testing
