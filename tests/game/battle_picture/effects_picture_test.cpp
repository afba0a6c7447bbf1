// The spells' and effects' pictures in a battle drawn offscreen: the turret's beam, a lightning
// strike and a damage number show where they are, over the battlefield.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "game/core/game_controller.h"
#include "game/core/statue.h"
#include "game/core/team.h"
#include "game/spells/effects_showcase.h"
#include "game/spells/lazer_beam.h"
#include "game/spells/lightning.h"
#include "game/units/arrow.h"
#include "tests/engine/desktop/desktop_fixture.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

class EffectsPictureTest : public BattleFixture {
 protected:
  std::string LevelName() const override { return "TestGoldNone"; }
  static void SetUpTestSuite() { desktoptest::OffscreenDisplay::Open(); }
  static void TearDownTestSuite() { desktoptest::OffscreenDisplay::Close(); }

  void SetUp() override {
    ASSERT_TRUE(desktoptest::OffscreenDisplay::ok()) << "the offscreen window could not be made";
    eng::Screen::Reset();
    desktoptest::OffscreenDisplay::window()->UpdateViewport();
    BattleFixture::SetUp();
  }

  // Pixels (y down) of a world point.
  static eng::Vector2 PixelOf(eng::Vector3 world) {
    const eng::Vector3 s = eng::Camera::main()->WorldToScreenPoint(world);
    return {s.x, static_cast<float>(eng::Screen::height()) - s.y};
  }

  // Pixels that differ between the two pictures within `r` pixels of the world segment a-b.
  static int ChangedAlong(const SDL_Surface& with, const SDL_Surface& without, eng::Vector3 a, eng::Vector3 b, int r) {
    const eng::Vector2 pa = PixelOf(a), pb = PixelOf(b);
    int n = 0;
    const int steps = 40;
    for (int i = 0; i <= steps; ++i) {
      const float t = static_cast<float>(i) / steps;
      const int cx = static_cast<int>(pa.x + (pb.x - pa.x) * t), cy = static_cast<int>(pa.y + (pb.y - pa.y) * t);
      bool changed = false;
      for (int y = std::max(0, cy - r); y <= std::min(with.h - 1, cy + r) && !changed; ++y)
        for (int x = std::max(0, cx - r); x <= std::min(with.w - 1, cx + r) && !changed; ++x)
          changed = eng::PixelAt(with, x, y) != eng::PixelAt(without, x, y);
      n += changed ? 1 : 0;
    }
    return n;  // of steps + 1 points along the segment
  }
};

TEST_F(EffectsPictureTest, TurretBeamAndLightningShowOverTheBattle) {
  StartGame();
  Step(3);
  eng::Time::set_timeScale(1);
  ASSERT_TRUE(StageEffectsShowcase());
  Step(20);  // the turret has fired and the strike is rebuilding its bolt
  eng::Time::set_timeScale(0);
  Step();
  LazerBeam* beam = nullptr;
  for (LazerBeam* b : ActiveOf<LazerBeam>())
    if (b->lazerRenderer && b->lazerRenderer->enabled()) beam = b;
  ASSERT_NE(beam, nullptr) << "no beam burning";
  Lightning* bolt = nullptr;
  for (Lightning* l : eng::FindObjectsOfType<Lightning>())
    if (l->active) bolt = l;
  ASSERT_NE(bolt, nullptr) << "no lightning strike";
  const eng::SurfacePtr with = desktoptest::OffscreenDisplay::Draw("with");

  // The same moment with the beam and the bolt hidden.
  beam->lazerRenderer->set_enabled(false);
  beam->lazerRenderer2->set_enabled(false);
  bolt->gameObject()->SetActive(false);
  const eng::SurfacePtr without = desktoptest::OffscreenDisplay::Draw("without");
  ASSERT_EQ(with->w, without->w);

  const int beamPoints = ChangedAlong(*with, *without, beam->lazerRenderer->GetPosition(0),
                                      beam->lazerRenderer->GetPosition(1), 2);
  EXPECT_GE(beamPoints, 36) << "the beam is drawn from the turret to its target";
  const eng::Vector3 origin = bolt->transform()->position();
  ASSERT_FALSE(bolt->branches.empty());
  int boltPoints = 0;
  for (const BoltSegment& s : bolt->branches.front())
    boltPoints += ChangedAlong(*with, *without, origin + s.start, origin + s.end, 2) > 20 ? 1 : 0;
  EXPECT_GE(boltPoints, 26) << "of the 32 segments of the main bolt";
}

// The staged arrow rain comes down over the end of the field the scene looks at.
TEST_F(EffectsPictureTest, TheStagedArrowRainFallsWhereTheSceneLooks) {
  StartGame();
  Step(3);
  eng::Time::set_timeScale(1);
  ASSERT_TRUE(StageEffectsShowcase());
  const float statueX = GameController::instance->friendlyTeam->statue->transform()->position().x;
  int inView = 0;
  for (int frame = 0; frame < 420 && inView == 0; ++frame) {
    Step();
    for (Arrow* a : eng::FindObjectsOfType<Arrow>()) {
      const eng::GameObject* go = a->gameObject();
      if (go->activeInHierarchy() && go->name().rfind("ArrowRain", 0) == 0 &&
          std::fabs(a->transform()->position().x - statueX) < 10 && a->transform()->position().y < 6)
        ++inView;
    }
  }
  EXPECT_GT(inView, 0) << "no arrow of the rain came down near the player's statue";
}

}  // namespace
}  // namespace game::testing
