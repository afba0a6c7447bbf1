// The HUD's marker toward the nearest enemy: which edge shows it, and when it hides.
#include <string>

#include "engine/render/camera.h"
#include "game/core/enemy_pointer.h"
#include "tests/game/core/unit_fixture.h"

namespace game::testing {
namespace {

// Moves units and the camera around and reads which of the pointer's two edge markers is active
// afterwards. Shown() runs a frame before it looks, so the pointer sees each change first, while
// Target() is asked straight after a kill with no frame between. The teams, the units and the
// match controller come from UnitFixture, whose SetUp runs before anything is added here.
class EnemyPointerTest : public UnitFixture {
 protected:
  void SetUp() override {
    UnitFixture::SetUp();
    eng::GameObject* camObject = eng::GameObject::Create("Main Camera");
    camObject->set_tag("MainCamera");
    cam = camObject->AddComponent<eng::Camera>();
    cam->set_orthographicSize(5);
    cam->set_aspect(2);  // a view 20 units wide
    camObject->transform()->set_position({-10, 0, -10});
    eng::GameObject* go = eng::GameObject::Create("EnemyPointer");
    right = eng::GameObject::Create("Right", go);
    left = eng::GameObject::Create("Left", go);
    pointer = go->AddComponent<EnemyPointer>();
    pointer->right = right;
    pointer->left = left;
  }

  std::string Shown() {
    Step();
    // Both markers at once get a word of their own, so such a state fails a check instead of
    // passing as "right".
    if (right->activeSelf() && left->activeSelf()) return "both";
    return right->activeSelf() ? "right" : left->activeSelf() ? "left" : "none";
  }

  eng::Camera* cam = nullptr;
  eng::GameObject* right = nullptr;
  eng::GameObject* left = nullptr;
  EnemyPointer* pointer = nullptr;
};

TEST_F(EnemyPointerTest, PointsAtTheEdgeTowardTheNearestEnemyOffScreen) {
  // The view spans x from -20 to 0.
  EXPECT_EQ(Shown(), "none") << "no enemy at all";
  Unit* far = MakeUnit(Enemy(), 15);
  Unit* near = MakeUnit(Enemy(), 6);
  EXPECT_EQ(Shown(), "right");
  EXPECT_EQ(EnemyPointer::Target(), near) << "the one furthest forward";

  // The target at -5 lies inside -20 to 0, so nothing shows although the other enemy at 15 is
  // still off screen.
  near->SetPosition({-5, kMidY, 0});
  EXPECT_EQ(Shown(), "none") << "the nearest enemy is in view";

  near->Kill(false, 1, false);
  EXPECT_EQ(EnemyPointer::Target(), far) << "a fallen unit is not pointed at";
  EXPECT_EQ(Shown(), "right");

  cam->transform()->set_position({25, 0, -10});  // the view spans 15 to 35
  far->SetPosition({12, kMidY, 0});
  EXPECT_EQ(Shown(), "left") << "an enemy behind the view";

  gc->winningTeam = Friendly();
  EXPECT_EQ(Shown(), "none") << "the battle is decided";
}

}  // namespace
}  // namespace game::testing
