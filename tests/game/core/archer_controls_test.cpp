// The archer under player control, aimed through the input layer: drags on a phone, the held
// mouse elsewhere, the dotted flight and the camera riding with the arrow.
#include <cmath>
#include <utility>
#include <string>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "game/core/archer_controls.h"
#include "game/units/archer.h"
#include "tests/game/core/control_fixture.h"

namespace game::testing {
namespace {

constexpr const char* kNoBowUnit = "the battle's archer template is not the bow unit yet";

class ArcherControlsTest : public ControlFixture {
 protected:
  // A started battle with one friendly archer taken under control mid-field; none when the
  // battle's archer is not the bow unit.
  Archer* LeadAnArcher() { return dynamic_cast<Archer*>(LeadArcherUnit()); }
  Unit* LeadArcherUnit() {
    StartGame();
    Step();
    Controller()->SetCameraPosition(0, 1);
    Unit* u = Friendly()->Spawn(UnitType::ARCHER, false);
    EXPECT_NE(u, nullptr);
    Unit* archer = u;
    if (!archer) return nullptr;
    Isolate(archer);
    TakeControl(archer);
    EXPECT_EQ(Hud()->currentControls.get(), Hud()->archerControls.get());
    return archer;
  }
  static ArcherControls* Panel() { return dynamic_cast<ArcherControls*>(Hud()->archerControls.get()); }
  static float W() { return static_cast<float>(eng::Screen::width()); }
  static float H() { return static_cast<float>(eng::Screen::height()); }
  // The draw power the markers were laid out with: the second marker is a tenth of a second in.
  static float ShownPower(ArcherControls* panel, Archer* archer) {
    const eng::Vector3 start = archer->LaunchPoint();
    const eng::Vector3 m = panel->predictionPoints.at(1)->transform()->position();
    const float t = 1.f / static_cast<float>(panel->predictionPoints.size());
    const eng::Vector2 g = eng::Physics2D::gravity();
    const eng::Vector2 flight{m.x - start.x - 0.5f * g.x * t * t, m.y - start.y - 0.5f * g.y * t * t};
    return flight.magnitude() / (ArcherControls::ARROW_SPEED * t);
  }
};

TEST_F(ArcherControlsTest, ADragAimsAwayFromItselfWithItsLengthAsPower) {
  struct Case {
    const char* name;
    eng::Vector2 drag;  // pixels from where the touch began
    float facing;       // the archer's facing after the drag (it starts facing 1)
    float targetAngle;
  };
  const float a68 = std::atan2(50.f, 20.f) * eng::Mathf::Rad2Deg;
  const Case cases[] = {
      {"8 px toward the facing: kept, straight down", {8, 0}, 1, -90},
      {"8 px away from the facing: kept, level", {-8, 0}, 1, 0},
      {"10 px toward the facing: still kept", {10, 0}, 1, -90},
      {"11 px toward the facing: turned round, level", {11, 0}, -1, 0},
      {"down and left: faces right, aims up", {-50, -50}, 1, 45},
      {"down and right: faces left, aims up", {50, -50}, -1, 45},
      {"straight down: faces right, aims straight up", {0, -100}, 1, 90},
      {"up and right: faces left, aims down", {20, 50}, -1, -a68},
      {"a long pull back: level at full power", {-400, 0}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBattle(kSeed, LevelName());
    Archer* archer = LeadAnArcher();
    if (!archer) GTEST_SKIP() << kNoBowUnit;
    ArcherControls* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->predictionPoints.size(), 10u);
    eng::Application::SetPlatformForTest(eng::RuntimePlatform::Android);
    // Two touches begun on the field within 0.3 s would let the archer go.
    StepSeconds(0.5f);
    archer->directionFacing = 1;
    Step();
    ASSERT_EQ(archer->directionFacing, 1);
    const eng::Vector2 start{0.85f * W(), 0.5f * H()};
    eng::InputFeed::TouchBegin(1, start);
    Step();
    EXPECT_TRUE(panel->aiming);
    eng::InputFeed::TouchMove(1, start + c.drag);
    Step();
    EXPECT_EQ(archer->directionFacing, c.facing);
    EXPECT_NEAR(archer->targetAimAngle, c.targetAngle, 0.01f);
    EXPECT_TRUE(panel->predictionPointsParent->gameObject()->activeSelf());
    const float power = std::min(1.f, c.drag.magnitude() * 5 / W());
    EXPECT_NEAR(ShownPower(panel, archer), power, 0.01f);  // the arm has moved on since
    // Lifting the finger lets go and hides the flight.
    eng::InputFeed::TouchEnd(1, start + c.drag);
    Step(2);
    EXPECT_FALSE(panel->aiming);
    EXPECT_FALSE(panel->predictionPointsParent->gameObject()->activeSelf());
    Step();
    EXPECT_EQ(archer->targetAimAngle, 0) << "with nothing held the bow returns to level";
  }
}

TEST_F(ArcherControlsTest, WhereATouchBeginsDecidesWhetherItAimsOrRuns) {
  struct Case {
    const char* name;
    float x, y;  // fractions of the screen
    bool aims, runs;
  };
  const Case cases[] = {
      {"30 % across, lower half: the joystick", 0.3f, 0.3f, false, true},
      {"40 % across, below the top tenth: aims", 0.4f, 0.8f, true, false},
      {"the top tenth: nothing", 0.6f, 0.95f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBattle(kSeed, LevelName());
    Archer* archer = LeadAnArcher();
    if (!archer) GTEST_SKIP() << kNoBowUnit;
    eng::Application::SetPlatformForTest(eng::RuntimePlatform::Android);
    StepSeconds(0.5f);
    eng::InputFeed::TouchBegin(1, {c.x * W(), c.y * H()});
    Step();
    EXPECT_EQ(Panel()->aiming, c.aims);
    EXPECT_EQ(Panel()->joystickActive, c.runs);
    eng::InputFeed::TouchEnd(1);
    Step(2);
  }
}

TEST_F(ArcherControlsTest, TheHeldMouseAimsAtThePointerAndTheCameraMayRideTheArrow) {
  Archer* archer = LeadAnArcher();
  if (!archer) GTEST_SKIP() << kNoBowUnit;
  ArcherControls* panel = Panel();
  // Straight above the archer (the camera moves as it follows): facing +1, aiming at 90 degrees.
  auto screenAbove = [archer](eng::Vector3 by) { return ScreenOf(archer->transform()->position() + by); };
  eng::InputFeed::MouseDown(screenAbove({0, 1.5f, 0}));
  for (int i = 0; i < 90; ++i) {
    eng::InputFeed::MouseMove(screenAbove({0, 1.5f, 0}));
    Step();
  }
  EXPECT_EQ(archer->directionFacing, 1);
  EXPECT_NEAR(archer->targetAimAngle, 90, 0.5f);
  EXPECT_NEAR(ShownPower(panel, archer), 1, 0.01f) << "the mouse shows the full draw's flight";
  eng::InputFeed::MouseUp(screenAbove({0, 1.5f, 0}));
  Step(40);
  ASSERT_TRUE(panel->arrow) << "letting go shoots";
  EXPECT_TRUE(panel->arrowCam->activeSelf());
  EXPECT_EQ(panel->ArrowToFollow(), nullptr) << "followed only while the button is held";

  // Up and to the left: the archer turns round and aims up that way.
  eng::InputFeed::MouseDown(screenAbove({-2, 2, 0}));
  Step();
  EXPECT_EQ(archer->directionFacing, -1);
  EXPECT_NEAR(archer->targetAimAngle, 45, 1);
  eng::InputFeed::MouseUp(screenAbove({-2, 2, 0}));
  Step(2);

  // Holding the follow button, the camera rides with the arrow.
  panel->OnPointerDown();
  ASSERT_NE(panel->ArrowToFollow(), nullptr);
  eng::GameObject* arrow = panel->arrow.get();
  arrow->transform()->set_position({8, arrow->transform()->position().y, 0});
  for (int i = 0; i < 120; ++i) {
    arrow->transform()->set_position({8, arrow->transform()->position().y, 0});
    Step();
  }
  ASSERT_TRUE(panel->arrow);
  EXPECT_NEAR(eng::Camera::main()->transform()->position().x, 8, 0.1f);
  // An arrow that switches itself off ends the follow and hides the button.
  arrow->SetActive(false);
  Step(2);
  EXPECT_FALSE(panel->arrow);
  EXPECT_FALSE(panel->followArrowHeld);
  EXPECT_FALSE(panel->arrowCam->activeSelf());
}

TEST_F(ArcherControlsTest, TheKeysRunTheLedArcherWhateverItsTemplate) {
  Unit* archer = LeadArcherUnit();
  ASSERT_NE(archer, nullptr);
  for (const auto& [key, way] : {std::pair{eng::KeyCode::D, 1.f}, std::pair{eng::KeyCode::A, -1.f}}) {
    const float x0 = archer->x();
    eng::InputFeed::KeyDown(key);
    Step(60);
    eng::InputFeed::KeyUp(key);
    Step();
    EXPECT_GT((archer->x() - x0) * way, 0.2f);
    EXPECT_EQ(UserInterface::Selected(), archer);
  }
}

}  // namespace
}  // namespace game::testing
