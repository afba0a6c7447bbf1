// The battle scene as the data builds it: the match controller's references, the field, the
// statues and walls the level places, and the HUD the controller fills in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/anim/animator.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/core/health_bar.h"
#include "game/core/statue.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

// Used to compare icon names with UnitTypeName() whatever their capitals. The lambda takes
// unsigned char because std::tolower() is undefined for negative values, which a plain char can
// hold.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

using BattleSceneTest = BattleFixture;

// Checks the state before anything is stepped or clicked. Tests that need a running match call
// StartGame() or press the scroll's button themselves.
TEST_F(BattleSceneTest, TheSceneStartsWithBothSidesWaitingForTheScroll) {
  GameController* gc = Controller();
  EXPECT_FALSE(gc->hasStarted);
  EXPECT_EQ(eng::Time::timeScale(), 0) << "the match waits for the start-of-game scroll";
  ASSERT_NE(gc->hud, nullptr);
  ASSERT_NE(gc->hud->startOfGameScroll, nullptr);
  EXPECT_TRUE(gc->hud->startOfGameScroll->activeSelf());
  ASSERT_NE(Level(), nullptr);
  // The qualifier asks for the name held in the LevelData part of the object, whatever other
  // member called name it may have.
  EXPECT_EQ(Level()->LevelData::name, LevelName());

  for (Team* t : {Friendly(), Enemy()}) {
    ASSERT_NE(t, nullptr);
    SCOPED_TRACE(t->IsFriendly() ? "friendly" : "enemy");
    EXPECT_EQ(t->gold, GameController::STARTING_GOLD);
    ASSERT_NE(t->statue, nullptr);
    EXPECT_TRUE(t->IsMember(t->statue.get())) << "the statue is one of its side's units";
    EXPECT_EQ(t->statue->type, UnitType::STATUE);
    EXPECT_GT(t->statue->health, 0);
    EXPECT_EQ(t->statue->health, t->statue->maxHealth);
    // The statue is a member of its side, yet the population is 0, so it takes none of the
    // population limit.
    EXPECT_EQ(t->population, 0);
    ASSERT_NE(t->wall, nullptr);
  }
  EXPECT_EQ(Friendly()->opposingTeam, Enemy());
  EXPECT_EQ(Enemy()->opposingTeam, Friendly());
  // The two statues differ in strength, so these numbers also show that each side received its own
  // value from the level.
  EXPECT_EQ(Friendly()->statue->maxHealth, 1500);
  EXPECT_EQ(Enemy()->statue->maxHealth, 1800);
}

TEST_F(BattleSceneTest, TheFieldRunsBetweenTheEdgesWithStatuesAndWallsAtItsEnds) {
  GameController* gc = Controller();
  ASSERT_NE(gc->screenEdgeLeft, nullptr);
  ASSERT_NE(gc->screenEdgeRight, nullptr);
  ASSERT_NE(gc->screenEdgeLeft->GetComponent<eng::BoxCollider2D>(), nullptr);
  ASSERT_NE(gc->screenEdgeRight->GetComponent<eng::BoxCollider2D>(), nullptr);
  const float left = gc->LeftEdgeInnerX(), right = gc->RightEdgeInnerX();
  // Inner edges count, not the centres of the edge colliders; the tolerance accepts lengths from
  // 45 to 55.
  EXPECT_NEAR(right - left, 50, 5) << "a field about 50 units long";

  const float fx = Friendly()->statue->transform()->position().x;
  const float ex = Enemy()->statue->transform()->position().x;
  const float fw = Friendly()->WallX(), ew = Enemy()->WallX();
  // Edge, wall, statue on each side, mirrored.
  EXPECT_LT(left, fw);
  // Together with its neighbours this fixes the order left edge, friendly wall, friendly statue,
  // enemy statue, enemy wall, right edge.
  EXPECT_LT(fw, fx);
  EXPECT_LT(fx, ex);
  EXPECT_LT(ex, ew);
  EXPECT_LT(ew, right);
  // Mirrored means equal distances from the edges: with edges at -25 and 25, a friendly statue at
  // -20 would call for an enemy one at 20.
  EXPECT_NEAR(fx - left, right - ex, 1e-3);
  // A negative x scale flips the picture.
  EXPECT_LT(Enemy()->statue->transform()->localScale().x, 0) << "the enemy statue faces the other way";
  for (Statue* s : {Friendly()->statue.get(), Enemy()->statue.get()}) {
    const float y = s->transform()->position().y;
    EXPECT_LT(y, GameController::BATTLEFIELD_TOP);
    EXPECT_GT(y, GameController::BATTLEFIELD_BOTTOM);
    EXPECT_NE(s->healthBar, nullptr);
  }
  // The camera can travel from one end to the other.
  EXPECT_GT(gc->cameraBounds.size().x, 20);
}

TEST_F(BattleSceneTest, TheCameraShowsTheFieldBandAndAStatue) {
  eng::Camera* cam = eng::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_NEAR(cam->orthographicSize(), 3.2f, 0.3f);
  const float cy = cam->transform()->position().y;
  const float half = cam->orthographicSize();
  // The orthographic size is half the visible height, so the view reaches from cy - half to cy +
  // half, about 6.4 units in all.
  EXPECT_LE(cy - half, GameController::BATTLEFIELD_BOTTOM + 0.1f) << "the near edge of the field is in view";
  EXPECT_GE(cy + half, GameController::BATTLEFIELD_TOP + 2) << "room above the field for the statues";
  // Start-up puts the camera at the friendly end.
  const float cx = cam->transform()->position().x;
  // The camera's range ends where its centre may go, so the lower bound is its leftmost position.
  EXPECT_NEAR(cx, Controller()->cameraBounds.min().x, 1e-3);
  // The camera sits in the middle of the view, so anything less than half a screen width away is
  // visible, at least at its centre.
  EXPECT_LT(std::fabs(cx - Friendly()->statue->transform()->position().x), GameController::ScreenWidth() / 2)
      << "the friendly statue is on screen";
}

TEST_F(BattleSceneTest, TheHudIsWiredToTheFriendlySide) {
  HudController* hud = Hud();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->gold, nullptr);
  ASSERT_NE(hud->population, nullptr);
  EXPECT_NE(hud->goldAnimator, nullptr);
  EXPECT_NE(hud->populationAnimator, nullptr);
  // ASSERT, since the loop further down indexes the list up to this count.
  ASSERT_EQ(hud->unitBuildButtons.size(), static_cast<size_t>(HudController::BUILD_BUTTON_COUNT));
  for (const auto& b : hud->unitBuildButtons) EXPECT_NE(b, nullptr);
  for (eng::Toggle* t : {hud->attackButton.get(), hud->defendButton.get(), hud->garrisonButton.get()})
    EXPECT_NE(t, nullptr);
  EXPECT_TRUE(hud->defendButton->isOn()) << "a side starts defending";
  // All of these overlays must start hidden, or they would cover the battle from the first frame.
  for (const auto& go : {hud->pauseMenu, hud->winScreen, hud->defeatScreen, hud->unitUnlockedMenu,
                         hud->addMoreUnitScreen, hud->getMoreGoldScreen}) {
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->activeSelf()) << go->name() << " shows at start";
  }
  EXPECT_FALSE(Controller()->tutorialMessage->activeSelf());

  // The level trains miners, swords, archers and spears: exactly those buttons show.
  const bool shown[HudController::BUILD_BUTTON_COUNT] = {true, true, true, true, false, false, false};
  for (int i = 0; i < HudController::BUILD_BUTTON_COUNT; ++i)
    EXPECT_EQ(hud->unitBuildButtons[static_cast<size_t>(i)]->gameObject()->activeSelf(), shown[i]) << "button " << i;

  // The texts are compared after two steps of a running match. The expected strings are built from
  // the team's values at that same moment, so gold earned meanwhile does not upset the comparison.
  StartGame();
  Step(2);
  EXPECT_EQ(hud->gold->text(), std::to_string(Friendly()->gold));
  EXPECT_EQ(hud->population->text(),
            std::to_string(Friendly()->population) + "/" + std::to_string(GameController::POPULATION_LIMIT));
}

TEST_F(BattleSceneTest, TheAddUnitButtonShowsTheOfferedType) {
  HudController* hud = Hud();
  ASSERT_NE(hud->hudAddUnit, nullptr);
  HudAddUnit* add = hud->hudAddUnit.get();
  ASSERT_NE(add->unitIcon, nullptr);
  ASSERT_NE(add->countText, nullptr);
  // One icon per offered type, named after it.
  for (const char* type : {"Miner", "Swordsman", "Archer", "Spearman", "Wizard", "Giant", "SwordsmanClub"}) {
    bool found = false;
    for (eng::Transform* c : add->unitIcon->children()) found = found || c->gameObject()->name() == type;
    EXPECT_TRUE(found) << "no icon named " << type;
  }
  GameController* gc = Controller();
  // An offer of zero units would make the rest of this test meaningless, so it stops here.
  ASSERT_GT(gc->addUnitCount, 0);
  EXPECT_EQ(add->countText->text(), "X" + std::to_string(gc->addUnitCount));
  int active = 0;
  // Counting the active icons as well as naming them catches both no icon and several shown on top
  // of each other.
  for (eng::Transform* c : add->unitIcon->children()) {
    if (!c->gameObject()->activeSelf()) continue;
    ++active;
    // The icon objects and UnitTypeName() may differ in capitals, so both are lowered before
    // comparing.
    EXPECT_EQ(Lower(c->gameObject()->name()), Lower(std::string(UnitTypeName(gc->addUnitType))));
  }
  EXPECT_EQ(active, 1);
}

TEST_F(BattleSceneTest, TheStartButtonOfTheScrollStartsTheMatch) {
  auto* start = Hud()->startOfGameScroll->transform()->Find("StartButton");
  ASSERT_NE(start, nullptr);
  auto* button = start->gameObject()->GetComponent<eng::Button>();
  ASSERT_NE(button, nullptr);
  // Invoking the click event directly tests the button's wiring without needing a pointer
  // position.
  button->onClick.Invoke();
  Step();
  EXPECT_TRUE(Controller()->hasStarted);
  EXPECT_EQ(eng::Time::timeScale(), 1);
}

// The pause button and the menu's resume button share the controller's toggle.
TEST_F(BattleSceneTest, PauseButtonsToggleThePauseMenu) {
  StartGame();
  Step();
  auto* pause = Hud()->transform()->Find("PauseButton");
  ASSERT_NE(pause, nullptr);
  // No step follows either click, so the menu has to open and close within the call itself and not
  // on a later frame.
  pause->gameObject()->GetComponent<eng::Button>()->onClick.Invoke();
  EXPECT_TRUE(Hud()->pauseMenu->activeSelf());
  auto* resume = Hud()->pauseMenu->transform()->Find("ResumeButton");
  ASSERT_NE(resume, nullptr);
  resume->gameObject()->GetComponent<eng::Button>()->onClick.Invoke();
  EXPECT_FALSE(Hud()->pauseMenu->activeSelf());
}

}  // namespace
}  // namespace game::testing
