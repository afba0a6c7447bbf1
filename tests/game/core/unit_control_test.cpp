// Taking control of a friendly unit and leading it, driven as a player would: scripted
// touches, mouse clicks and keys through the input and UI layers of the battle scene.
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/core/controls.h"
#include "game/core/effect_button.h"
#include "game/core/health_bar.h"
#include "game/core/statue.h"
#include "game/units/wizard.h"
#include "tests/game/core/control_fixture.h"

namespace game::testing {
namespace {

// A unit is moved clear of the others, then touches, clicks and keys go in through InputFeed, with
// a Step after them so that the input and UI layers can read them. The outcome is checked where it
// shows: the selected unit in the interface and on the team, the panel in the HUD, the star, the
// camera. Tests of the joystick's gestures skip the input layer and call Controls directly. Tables
// whose rows change the battle load it afresh for each row.
class UnitControlTest : public ControlFixture {
 protected:
  // A started battle with the camera on the middle of the field.
  void Begin() {
    StartGame();
    Step();
    // World points are turned into screen points after this, so the camera must be in place first;
    // a later move would make a computed tap land elsewhere.
    Controller()->SetCameraPosition(0, 1);
    Step();
  }
  // Null while no unit is led, and a different object for another kind of unit, so fetch it after
  // taking control.
  static Controls* Panel() { return Hud()->currentControls.get(); }
};

// ---- taking and releasing -------------------------------------------------------------------

TEST_F(UnitControlTest, ATapNearAFriendlyUnitTakesItAndNothingElseDoes) {
  struct Case {
    const char* name;
    float offsetX;            // world units from the swordsman
    bool onStatue, notSelectable, selectionOff, cameraOff, onHudButton;
    bool takes;
  };
  const Case cases[] = {
      {"on the unit", 0, false, false, false, false, false, true},
      {"1.5 units away", 1.5f, false, false, false, false, false, true},
      {"2.5 units away", 2.5f, false, false, false, false, false, false},
      {"on the statue", 0, true, false, false, false, false, false},
      {"a unit that may not be led", 0, false, true, false, false, false, false},
      {"selection switched off", 0, false, false, true, false, false, false},
      {"camera movement switched off", 0, false, false, false, true, false, false},
      {"a tap that began on a button", 0, false, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A row may take the unit or switch selection or the camera off, so the next one needs a fresh
    // battle.
    LoadBattle(kSeed, LevelName());
    Begin();
    Unit* sword = FirstOf(Friendly(), UnitType::SWORDSMAN);
    ASSERT_NE(sword, nullptr);
    // Alone on its stretch of the field, so the nearest is the one meant.
    Isolate(sword);
    sword->isSelectable = !c.notSelectable;
    Ui()->isUnitSelectionEnabled = !c.selectionOff;
    Ui()->isCameraMovementEnabled = !c.cameraOff;
    // The offset is added in world units before the conversion to the screen, so the distance does
    // not depend on the zoom. The reach of a tap lies between 1.5 and 2.5 units.
    eng::Vector2 p = ScreenOf(sword->transform()->position() + eng::Vector3{c.offsetX, 0, 0});
    if (c.onStatue) {
      // Sends the soldiers to x = 12, so that none of them stands beside the statue and is taken
      // in its place.
      for (Unit* u : Soldiers(Friendly())) Place(u, 12);
      Step();
      p = ScreenOf(Friendly()->statue->transform()->position());
    }
    if (c.onHudButton) p = ScreenPointOf(BuildButton(HudController::SWORD_BUTTON));
    Tap(p);
    Step();

    EXPECT_EQ(UserInterface::Selected() == sword, c.takes);
    // Together with the line above, this also rules out, in the rows that take nothing, that some
    // other unit was selected.
    EXPECT_EQ(UserInterface::Selected() != nullptr, c.takes);
    EXPECT_EQ(Friendly()->selectedUnit.get() == sword, c.takes);
    EXPECT_EQ(Hud()->selectedUnit->activeSelf(), c.takes);
    EXPECT_EQ(Panel() == Hud()->swordsmanControls.get(), c.takes);
    EXPECT_EQ(Controller()->playerStar->activeSelf(), c.takes);
  }
}

TEST_F(UnitControlTest, ASwipeEndingOnAUnitTakesNothingWhileASlowDragDoes) {
  struct Case {
    const char* name;
    float pixelsPerFrame;
    bool takes;
  };
  const Case cases[] = {{"a fast swipe", 40, false}, {"a slow drag", 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBattle(kSeed, LevelName());
    Begin();
    Unit* sword = FirstOf(Friendly(), UnitType::SWORDSMAN);
    Isolate(sword);
    const eng::Vector2 end = ScreenOf(sword);
    // Starts six moves to the left, so both gestures end on the unit and differ in speed and
    // length: the swipe covers 6 * 40 = 240 pixels, the drag 6 * 2 = 12.
    eng::Vector2 p = end - eng::Vector2{c.pixelsPerFrame * 6, 0};
    eng::InputFeed::TouchBegin(0, p);
    Step();
    for (int i = 0; i < 6; ++i) {
      // One move per frame, so the pixels per move are also the speed that the interface sees.
      p.x += c.pixelsPerFrame;
      eng::InputFeed::TouchMove(0, p);
      Step();
    }
    eng::InputFeed::TouchEnd(0, ScreenOf(sword));
    Step();
    EXPECT_EQ(UserInterface::Selected() == sword, c.takes);
    EXPECT_FALSE(Ui()->isSwiping) << "the swipe ends with its touch";
  }
}

TEST_F(UnitControlTest, ADoubleTapOrADoubleClickOnTheFieldReleasesTheUnit) {
  struct Case {
    const char* name;
    // Says which feeds carry the click. With both set, each press arrives twice in the same frame,
    // and two such presses must still end in a release.
    bool mouse, finger;
    float secondsBetween;
    bool releases;
  };
  const Case cases[] = {
      {"two taps 0.3 s apart", false, true, 0.3f, true},
      {"two taps 1 s apart", false, true, 1, false},
      {"a double click", true, false, 0.1f, true},
      // The window feeds the left button as the mouse and as finger 0 at once.
      {"a double click in the window", true, true, 0.1f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBattle(kSeed, LevelName());
    Begin();
    Unit* sword = FirstOf(Friendly(), UnitType::SWORDSMAN);
    Isolate(sword);
    TakeControl(sword);
    StepSeconds(1);  // a quick tap after the one that took the unit would already release it
    // Far from every unit (so a release takes no other) and clear of the panel and the HUD.
    const eng::Vector2 away = FieldPoint();
    for (int i = 0; i < 2; ++i) {
      // The wait stands before the second click alone. The first click's own two frames add to it,
      // so from press to press the time is slightly more than secondsBetween.
      if (i == 1) StepSeconds(c.secondsBetween);
      if (c.mouse) eng::InputFeed::MouseDown(away);
      if (c.finger) eng::InputFeed::TouchBegin(0, away);
      Step();
      if (c.mouse) eng::InputFeed::MouseUp(away);
      if (c.finger) eng::InputFeed::TouchEnd(0, away);
      Step();
    }
    Step();
    EXPECT_EQ(UserInterface::Selected() == nullptr, c.releases);
    EXPECT_EQ(Hud()->currentControls.get() == nullptr, c.releases);
    // The panel's object must be hidden as well; clearing the HUD's reference alone would leave
    // its buttons on the screen.
    EXPECT_EQ(Hud()->swordsmanControls->gameObject()->activeSelf(), !c.releases);
  }
}

TEST_F(UnitControlTest, OnAPhoneTwoQuickTouchesOnTheFieldReleaseAtTheSecondTouchBegin) {
  struct Case {
    const char* name;
    bool phone;
    // At 60 frames per second, 6 frames are 0.1 s and 24 frames are 0.4 s.
    int framesBetween;  // from the first touch's begin to the second's
    bool releasedAtBegin;
  };
  const Case cases[] = {
      {"a phone, 0.1 s apart", true, 6, true},
      {"a phone, 0.4 s apart", true, 24, false},
      {"the desktop, 0.1 s apart", false, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBattle(kSeed, LevelName());
    Begin();
    Unit* sword = FirstOf(Friendly(), UnitType::SWORDSMAN);
    Isolate(sword);
    TakeControl(sword);
    StepSeconds(1);
    // Switched after the unit was taken, so the platform affects just the two touches under test.
    if (c.phone) eng::Application::SetPlatformForTest(eng::RuntimePlatform::Android);
    const eng::Vector2 away = FieldPoint();
    eng::InputFeed::TouchBegin(0, away);
    Step();
    eng::InputFeed::TouchEnd(0, away);
    // One frame has already run since the first touch began, so n - 1 more put the second begin n
    // frames after it: 1 + 5 = 6 for the 0.1 s row.
    Step(c.framesBetween - 1);
    eng::InputFeed::TouchBegin(0, away);
    Step();
    // Read while the second finger is still down. The phone must have released the unit by now;
    // the desktop must not have, although the touches are just as quick.
    EXPECT_EQ(UserInterface::Selected() == nullptr, c.releasedAtBegin);
    eng::InputFeed::TouchEnd(0, away);
    Step();
    // The desktop row sets no platform itself, so a phone left over from the row before would turn
    // it into another phone case.
    eng::Application::SetPlatformForTest(eng::RuntimePlatform::LinuxPlayer);
  }
}

TEST_F(UnitControlTest, TheFieldButtonTellsALongPressAndItsRelease) {
  Begin();
  EffectButton* field = Ui()->ClickButton.get();
  ASSERT_NE(field, nullptr);
  int longPresses = 0, ups = 0, clicks = 0, doubles = 0;
  field->OnLongPress.AddListener([&] { ++longPresses; });
  field->OnUpClick.AddListener([&] { ++ups; });
  field->onClick.AddListener([&] { ++clicks; });
  field->OnDoubleClick.AddListener([&] { ++doubles; });
  const eng::Vector2 p = FieldPoint();
  struct Case {
    const char* name;
    float holdSeconds;
    // The release is reported in both rows, but the click gives way to the long press: held for 1
    // s, the button counts one long press, one release and no click.
    int longPresses, ups, clicks;
  };
  const Case cases[] = {
      {"a short click", 0.1f, 0, 1, 1},
      {"held past the long press: no click", 1, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The listeners stay attached for the whole test, so the counters start again with each row.
    longPresses = ups = clicks = doubles = 0;
    StepSeconds(1);  // no double click with the case before
    eng::InputFeed::MouseDown(p);
    StepSeconds(c.holdSeconds);
    eng::InputFeed::MouseUp(p);
    Step(2);
    EXPECT_EQ(longPresses, c.longPresses);
    EXPECT_EQ(ups, c.ups);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(doubles, 0);
  }
}

TEST_F(UnitControlTest, DeathOrAWinnerReleasesTheUnit) {
  for (const bool byDeath : {true, false}) {
    SCOPED_TRACE(byDeath ? "the unit dies" : "the match is won");
    LoadBattle(kSeed, LevelName());
    Begin();
    Unit* sword = FirstOf(Friendly(), UnitType::SWORDSMAN);
    Isolate(sword);
    TakeControl(sword);
    if (byDeath)
      sword->Kill(false, 1, false);
    else
      Controller()->winningTeam = Friendly();
    // The release is expected from the frame update that notices the death or the winner, so
    // frames must pass before the checks.
    Step(2);
    EXPECT_EQ(UserInterface::Selected(), nullptr);
    // The team keeps a reference of its own to the selected unit, which must be dropped along with
    // the one in the interface.
    EXPECT_EQ(Friendly()->selectedUnit.get(), nullptr);
    EXPECT_FALSE(Hud()->selectedUnit->activeSelf());
  }
}

TEST_F(UnitControlTest, EachKindShowsItsOwnPanel) {
  Begin();
  HudController* hud = Hud();
  struct Case {
    UnitType type;
    Controls* panel;
  };
  const Case cases[] = {
      {UnitType::SWORDSMAN, hud->swordsmanControls.get()},   {UnitType::SWORDSMAN_GENERAL, hud->swordsmanControls.get()},
      {UnitType::ARCHER, hud->archerControls.get()},         {UnitType::ARCHER_ELITE, hud->archerControls.get()},
      {UnitType::ARCHER_GOLDEN, hud->archerControls.get()},  {UnitType::SPEARMAN, hud->spearmanControls.get()},
      {UnitType::SPEARMAN_GOLD, hud->spearmanControls.get()}, {UnitType::SPEARMAN_ELITE, hud->spearmanControls.get()},
      {UnitType::SPEARMAN_HERO, hud->spearmanControls.get()}, {UnitType::WIZARD, hud->wizardControls.get()},
      {UnitType::GIANT, hud->giantControls.get()},           {UnitType::MINER, hud->minerControls.get()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(UnitTypeName(c.type)));
    // Stops on a missing panel; otherwise a null here could equal a null currentControls and the
    // row would pass with nothing shown.
    ASSERT_NE(c.panel, nullptr);
    // Called with the kind alone, so no unit of that kind has to be on the field.
    hud->ActivateUnitControls(c.type);
    EXPECT_EQ(hud->currentControls.get(), c.panel);
    // Walks through all six panels, because showing one must also hide the one before it.
    for (Controls* other : {hud->swordsmanControls.get(), hud->minerControls.get(), hud->spearmanControls.get(),
                            hud->archerControls.get(), hud->wizardControls.get(), hud->giantControls.get()})
      EXPECT_EQ(other->gameObject()->activeSelf(), other == c.panel);
  }
  // A kind without a panel leaves the one shown.
  hud->ActivateUnitControls(UnitType::RURUZ);
  // Depends on the order of the table: its last row shows the miner's panel, and the kind without
  // a panel must leave that in place. A row added after the miner's changes what to expect here.
  EXPECT_EQ(hud->currentControls.get(), hud->minerControls.get());
  hud->HideUnitControls();
  EXPECT_EQ(hud->currentControls.get(), nullptr);
  EXPECT_FALSE(hud->minerControls->gameObject()->activeSelf());
}

// ---- the joystick ---------------------------------------------------------------------------

TEST_F(UnitControlTest, TheJoystickRecordsOnlyTheDirectionsOfTheMotionGesture) {
  Begin();
  Controls* c = Hud()->swordsmanControls.get();
  struct Case {
    // Counted from the right and counterclockwise, so negative angles point down. The rows bracket
    // each sector: "right" takes 0 and -10 but neither 10 nor -15, and "downRight" takes -45 and
    // -55 but neither -15 nor -80.
    float degrees;
    const char* records;  // "", "downRight", "downLeft", "left", "right"
  };
  const Case cases[] = {
      {-90, ""},      {-80, ""},     {-45, "downRight"}, {-55, "downRight"}, {-135, "downLeft"},
      {180, "left"},  {-170, "left"}, {170, "left"},     {0, "right"},       {-10, "right"},
      {-15, ""},      {10, ""},      {15, ""},           {30, ""},           {45, ""},
      {90, ""},       {-100, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.degrees);
    // Each field holds the time at which its direction was last recorded, with zero for none, so
    // clearing them forgets the directions of the row before.
    c->downRightTime = c->downLeftTime = c->leftTime = c->rightTime = 0;
    Step();
    // Rad2Deg is degrees per radian, so dividing by it gives radians: -45 becomes about -0.785,
    // and the stick then points to (35.4, -35.4).
    const float rad = k.degrees / eng::Mathf::Rad2Deg;
    c->RecordDirection({std::cos(rad) * 50, std::sin(rad) * 50});
    const std::string r = k.records;
    EXPECT_EQ(c->downRightTime != 0, r == "downRight");
    EXPECT_EQ(c->downLeftTime != 0, r == "downLeft");
    EXPECT_EQ(c->leftTime != 0, r == "left");
    EXPECT_EQ(c->rightTime != 0, r == "right");
  }
}

TEST_F(UnitControlTest, DownThenForwardWithThePrimaryHeldIsTheQuarterCircle) {
  Begin();
  Controls* c = Hud()->swordsmanControls.get();
  struct Case {
    const char* name;
    bool primaryHeld;
    float secondsBetween;
    float secondDegrees;
    bool fires;
  };
  const Case cases[] = {
      {"down-right then right", true, 0.3f, 0, true},
      {"down-right then slightly below right", true, 0.3f, -5, true},
      {"down-right then slightly above right", true, 0.3f, 10, false},
      {"too slow", true, 0.8f, 0, false},
      {"without the primary", false, 0.3f, 0, false},
      {"down-left then left", true, 0.3f, 180, false},  // the first leg was down-right
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c->downRightTime = c->downLeftTime = c->leftTime = c->rightTime = 0;
    Step();
    // This is -45 degrees, the "downRight" leg. Its length is far below the 50 used for the
    // sectors, as it is the angle that decides.
    c->RecordDirection({1, -1});
    // The second leg must follow in time: 0.3 s is quick enough and 0.8 s is too late.
    StepSeconds(k.secondsBetween);
    const float rad = k.secondDegrees / eng::Mathf::Rad2Deg;
    c->RecordDirection({std::cos(rad), std::sin(rad)});
    // Set after both legs are recorded, so the button counts at the moment of the question and not
    // while the stick moves.
    c->primaryHeld = k.primaryHeld;
    EXPECT_EQ(c->IsQuarterCircle(), k.fires);
    // The first call uses the gesture up. Without that, one movement would fire again on each
    // later question while the button stays held.
    EXPECT_FALSE(c->IsQuarterCircle()) << "a gesture fires once";
  }
  // The last row leaves its times behind, and an old down-right leg must not count towards the
  // mirrored gesture. Each first leg pairs with its own side: down-left with left, as here, while
  // down-right with left did not fire above.
  c->downRightTime = c->downLeftTime = c->leftTime = c->rightTime = 0;
  Step();
  c->RecordDirection({-1, -1});
  Step();
  c->RecordDirection({-1, 0});
  c->primaryHeld = true;
  EXPECT_TRUE(c->IsQuarterCircle()) << "down-left then left, toward the other side";
}

TEST_F(UnitControlTest, OnAPhoneATouchInTheLowerLeftDrivesTheKnobWithinItsCircle) {
  Begin();
  Unit* sword = FirstOf(Friendly(), UnitType::SWORDSMAN);
  Isolate(sword);
  TakeControl(sword);
  eng::Application::SetPlatformForTest(eng::RuntimePlatform::Android);
  Controls* c = Panel();
  ASSERT_EQ(c, Hud()->swordsmanControls.get());
  const eng::Vector3 origin = c->joystickOrigin;
  // Every distance below is measured from this point, so the test stops if the panel has not
  // recorded where its knob rests.
  ASSERT_NE(origin.x, 0);
  const eng::Vector3 restWorld = c->joystick->position();
  const eng::Vector2 rest{restWorld.x, restWorld.y};
  // Taking the difference of two converted points cancels the parent's own position and leaves its
  // scale: how many of its units 100 pixels make.
  const float scale = c->joystick->parent()->InverseTransformPoint({rest.x + 100, rest.y, 0}).x -
                      c->joystick->parent()->InverseTransformPoint({rest.x, rest.y, 0}).x;  // units per 100 px

  struct Case {
    const char* name;
    eng::Vector2 screenOffset;  // from the knob's rest point
    bool drives;
    float knobDistance;         // in the parent's units
    // Pulls longer than one unit are cut to length 1. For the offset (-60, 100), of length 116.6,
    // that gives (-0.5145, 0.8575); a pull of half a unit stays at 0.5 and gives a weak run.
    eng::Vector2 run;           // the run vector it gives
  };
  // Turns half a unit back into pixels. If 100 pixels made 50 units, this would be 0.5 / 50 * 100
  // = 1 pixel.
  const float half = 0.5f / scale * 100;  // half a unit, in pixels
  const Case cases[] = {
      {"far right: on the rim", {400, 0}, true, Controls::JOYSTICK_RADIUS, {1, 0}},
      {"far up-left: on the rim", {-60, 100}, true, Controls::JOYSTICK_RADIUS, {-0.5145f, 0.8575f}},
      {"half a unit right: a weak run", {half, 0}, true, 0.5f, {0.5f, 0}},
      {"upper half of the screen", {0, 1000}, false, 0, {0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A released knob glides home over several frames, so it is put back by hand; otherwise the
    // next row would start with a leftover offset.
    c->joystick->set_localPosition(origin);
    const eng::Vector2 p = rest + k.screenOffset;
    eng::InputFeed::TouchBegin(1, p);
    Step();
    EXPECT_EQ(c->joystickActive, k.drives);
    const eng::Vector3 offset = c->joystick->localPosition() - origin;
    EXPECT_NEAR(offset.magnitude(), k.knobDistance, 0.05f);
    if (k.drives) {
      // The place where the finger went down is remembered too, even when the knob itself is held
      // at its rim.
      EXPECT_EQ(c->joystickCurrentTouchOrigin.x, p.x);
      eng::Vector2 v{offset.x, offset.y};
      if (v.magnitude() > 1) v = v.normalized();
      EXPECT_NEAR(v.x, k.run.x, 0.01f);
      EXPECT_NEAR(v.y, k.run.y, 0.01f);
    }
    eng::InputFeed::TouchEnd(1, p);
    Step();
  }
  // Let go, the knob glides back to its rest point.
  c->joystick->set_localPosition(origin + eng::Vector3{70, 0, 0});
  // At 60 frames per second this is 1.5 s, enough for the knob to come back from 70 units to
  // within 0.1 of its rest point.
  Step(90);
  EXPECT_NEAR((c->joystick->localPosition() - origin).magnitude(), 0, 0.1f);
}

TEST_F(UnitControlTest, OnAPhoneTheKnobRunsTheUnitButNotFromBehindItsWall) {
  for (const bool behindWall : {false, true}) {
    SCOPED_TRACE(behindWall ? "behind its wall" : "on the field");
    LoadBattle(kSeed, LevelName());
    Begin();
    Unit* sword = FirstOf(Friendly(), UnitType::SWORDSMAN);
    const float wallX = Friendly()->wall->transform()->position().x;
    // One unit on the home side of the wall, against the middle of the field. The same pull to the
    // left must move the unit in the second place and not in the first.
    const float start = behindWall ? wallX - 1 : 0.f;
    Isolate(sword, start);
    TakeControl(sword);
    eng::Application::SetPlatformForTest(eng::RuntimePlatform::Android);
    // The knob pulled toward home: behind the wall that way is no way at all.
    const eng::Vector3 knob = Panel()->joystick->position();
    // 150 pixels to the left of the knob, held with finger 1 for the whole second that follows.
    eng::InputFeed::TouchBegin(1, {knob.x - 150, knob.y});
    Step();
    const float x0 = sword->x();
    StepSeconds(1);
    if (behindWall)
      EXPECT_GE(sword->x(), x0 - 0.05f);
    else
      EXPECT_LT(sword->x(), x0 - 0.5f);
    eng::InputFeed::TouchEnd(1);
    Step();
  }
}

// ---- buttons and keys -----------------------------------------------------------------------

TEST_F(UnitControlTest, HoldingTheButtonsHoldsPrimaryAndSecondaryAndTheMinerHasThemSwapped) {
  struct Case {
    UnitType type;
    // Which button is pressed, not what it does: the miner's attack button holds the secondary and
    // its block button the primary, the reverse of the swordsman's.
    bool attackButton;
    bool primary, secondary;
  };
  const Case cases[] = {
      {UnitType::SWORDSMAN, true, true, false},
      {UnitType::SWORDSMAN, false, false, true},
      {UnitType::MINER, true, false, true},
      {UnitType::MINER, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(UnitTypeName(c.type)) + (c.attackButton ? " attack button" : " block button"));
    LoadBattle(kSeed, LevelName());
    Begin();
    Unit* u = FirstOf(Friendly(), c.type);
    ASSERT_NE(u, nullptr);
    Isolate(u);
    TakeControl(u);
    Controls* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // A hidden button cannot be pressed at its place on the screen, and the rows for the block
    // button would fail for the wrong reason.
    ASSERT_TRUE(panel->blockButton->activeSelf());
    eng::GameObject* button = c.attackButton ? panel->attackButton.get() : panel->blockButton.get();
    const eng::Vector2 p = ScreenPointOf(button->GetComponent<eng::Button>());
    eng::InputFeed::MouseDown(p);
    Step(3);
    EXPECT_EQ(panel->primaryHeld, c.primary);
    EXPECT_EQ(panel->secondaryHeld, c.secondary);
    eng::InputFeed::MouseUp(p);
    Step(3);
    // Both flags must fall with the release; one left set would keep the unit acting after the
    // finger is gone.
    EXPECT_FALSE(panel->primaryHeld);
    EXPECT_FALSE(panel->secondaryHeld);
    EXPECT_EQ(UserInterface::Selected(), u) << "pressing the panel keeps the unit";
  }
}

TEST_F(UnitControlTest, TheKeyboardLeadsTheUnitWithoutTouch) {
  struct Case {
    const char* name;
    eng::KeyCode key;
    int moves;  // -1 left, 0 still, 1 right
    bool attacks, blocks;
  };
  const Case cases[] = {
      {"D runs right", eng::KeyCode::D, 1, false, false},
      {"A runs left", eng::KeyCode::A, -1, false, false},
      {"Space attacks", eng::KeyCode::Space, 0, true, false},
      {"Q blocks", eng::KeyCode::Q, 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBattle(kSeed, LevelName());
    Begin();
    Unit* sword = FirstOf(Friendly(), UnitType::SWORDSMAN);
    Isolate(sword);
    TakeControl(sword);
    const float x0 = sword->x();
    eng::InputFeed::KeyDown(c.key);
    // The key stays down through these frames and the 12 sampled below, 36 in all or 0.6 s, which
    // gives the unit time to react before the first sample.
    Step(24);
    bool attacked = false, blocked = false;
    for (int i = 0; i < 12; ++i) {
      // Collected over several frames because the state can lapse between two swings, so one
      // reading at the end might miss it.
      attacked = attacked || sword->IsAttacking(false);
      blocked = blocked || sword->IsBlocking();
      Step();
    }
    if (c.moves > 0) {
      EXPECT_GT(sword->x(), x0 + 0.3f);
    } else if (c.moves < 0) {
      EXPECT_LT(sword->x(), x0 - 0.3f);
    } else {
      // Attacking and blocking may shift the unit a little; within 0.3 it counts as still, the
      // same distance a run must exceed.
      EXPECT_NEAR(sword->x(), x0, 0.3f);
    }
    // Both are compared in each row, so a key must also not do what belongs to another: running
    // may not swing, and attacking may not raise the block.
    EXPECT_EQ(attacked, c.attacks);
    EXPECT_EQ(blocked, c.blocks);
    eng::InputFeed::KeyUp(c.key);
    Step();
    EXPECT_EQ(UserInterface::Selected(), sword);
  }
}

TEST_F(UnitControlTest, TheMagesPanelFillsWithItsCooldowns) {
  Begin();
  // Plenty of gold, so that a lack of it cannot be the reason for a null from Spawn.
  Friendly()->gold = 5000;
  Unit* u = Friendly()->Spawn(UnitType::WIZARD, false);
  ASSERT_NE(u, nullptr);
  // The times of the last casts belong to Wizard, and the cast gives null if Spawn made some other
  // class.
  auto* mage = dynamic_cast<Wizard*>(u);
  ASSERT_NE(mage, nullptr);
  Isolate(u);
  TakeControl(u);
  Controls* panel = Panel();
  ASSERT_EQ(panel, Hud()->wizardControls.get());
  ASSERT_NE(panel->primaryCooldown, nullptr);
  ASSERT_NE(panel->sceondaryCooldown, nullptr);
  EXPECT_FLOAT_EQ(panel->primaryCooldown->fillAmount(), 0) << "ready: nothing covers the button";
  // Setting the times makes both spells look just cast, without the effects of a real cast on the
  // field.
  mage->lastStunCast = Now();
  mage->lastSummonCast = Now();
  Step();
  // The image covers the button by the share still to wait: 1 right after the cast, 0 when the
  // spell is ready.
  EXPECT_NEAR(panel->primaryCooldown->fillAmount(), 1, 0.01f);
  EXPECT_NEAR(panel->sceondaryCooldown->fillAmount(), 1, 0.01f);
  StepSeconds(Wizard::STUN_COOLDOWN / 2.f);
  // StunCooldown runs the other way, from 0 at the cast to 1 when ready, hence the subtraction.
  // The next line pins the number itself, one half after half the time, so an error shared by the
  // panel and the mage would still show.
  EXPECT_NEAR(panel->primaryCooldown->fillAmount(), 1 - mage->StunCooldown(), 0.001f);
  EXPECT_NEAR(panel->primaryCooldown->fillAmount(), 0.5f, 0.02f);
  EXPECT_NEAR(panel->sceondaryCooldown->fillAmount(), 1 - mage->SummonCooldown(), 0.001f);
}

// ---- the camera -----------------------------------------------------------------------------

TEST_F(UnitControlTest, TheCameraFollowsTheUnitWithinItsBounds) {
  struct Case {
    const char* name;
    UnitType type;
    float unitX;
    bool facingEnemy;
    float expectCameraX;  // NAN: the camera bound that is nearest
  };
  const Case cases[] = {
      {"a swordsman mid-field", UnitType::SWORDSMAN, 2, true, 2},
      {"an archer facing the enemy looks ahead", UnitType::ARCHER, 2, true, 2 + UserInterface::ARCHER_LOOK_AHEAD},
      {"an archer facing home does not", UnitType::ARCHER, 2, false, 2},
      {"a unit at the far end: the bound", UnitType::SWORDSMAN, 24, true, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBattle(kSeed, LevelName());
    Begin();
    // The level starts with swordsmen; the other kinds have to be spawned.
    Unit* u = c.type == UnitType::SWORDSMAN ? FirstOf(Friendly(), c.type) : Friendly()->Spawn(c.type, false);
    ASSERT_NE(u, nullptr);
    Isolate(u);
    TakeControl(u);
    for (int i = 0; i < 240; ++i) {
      // The unit is put back and turned again before each of the 240 frames, since its own update
      // could move it or change its facing while the camera is still gliding towards it.
      Place(u, c.unitX);
      u->directionFacing = c.facingEnemy ? 1.f : -1.f;
      Step();
    }
    const eng::Bounds& b = Controller()->cameraBounds;
    const float camX = Cam()->transform()->position().x;
    EXPECT_GE(camX, b.min().x - 1e-3f);
    EXPECT_LE(camX, b.max().x + 1e-3f);
    // NAN equals nothing, not even itself, so the marker has to be tested with isnan. The unit at
    // 24 stands beyond what the camera may show at its centre, and the expected place is the right
    // bound.
    if (std::isnan(c.expectCameraX))
      EXPECT_NEAR(camX, b.max().x, 1e-3f);
    else
      EXPECT_NEAR(camX, c.expectCameraX, 0.05f);
  }
}

TEST_F(UnitControlTest, TheStarMarksTheSelectedUnitAndHidesWithout) {
  Begin();
  Unit* sword = FirstOf(Friendly(), UnitType::SWORDSMAN);
  Isolate(sword);
  EXPECT_FALSE(Controller()->playerStar->activeSelf());
  TakeControl(sword);
  Step(30);
  const eng::Vector3 star = Controller()->playerStar->transform()->position();
  // The star hovers half a unit above the health bar, or 1.9 above the unit when it has no bar.
  const eng::Vector3 above = sword->healthBar ? sword->healthBar->transform()->position() + eng::Vector3{0, 0.5f, 0}
                                              : sword->transform()->position() + eng::Vector3{0, 1.9f, 0};
  EXPECT_NEAR(star.x, above.x, 0.01f);
  EXPECT_NEAR(star.y, above.y, 0.01f);
  // Depth follows the unit's y, so the star is drawn at the unit's own depth in the field.
  EXPECT_NEAR(star.z, sword->y(), 0.01f);
  Ui()->DeselectUnit();
  Step();
  EXPECT_FALSE(Controller()->playerStar->activeSelf());
  // Without a unit the star is not just inactive but also parked at y = 10, away from where it
  // last hovered.
  EXPECT_FLOAT_EQ(Controller()->playerStar->transform()->position().y, 10);
}

TEST_F(UnitControlTest, ScrollingTheFieldIsIgnoredWhileCameraMovementIsSwitchedOff) {
  Begin();
  const float x0 = Cam()->transform()->position().x;
  Ui()->isCameraMovementEnabled = false;
  Controller()->ScrollRectMove({0.8f, 0});
  EXPECT_FLOAT_EQ(Cam()->transform()->position().x, x0);
  Ui()->isCameraMovementEnabled = true;
  // The same argument as before, so the switch is all that differs between the ignored scroll and
  // the one that moves the camera.
  Controller()->ScrollRectMove({0.8f, 0});
  EXPECT_NE(Cam()->transform()->position().x, x0);
}

// ---- developer keys -------------------------------------------------------------------------

TEST_F(UnitControlTest, TheDebugKeysWorkInADeveloperBuildOnlyAndOncePerPress) {
  for (const bool developer : {true, false}) {
    SCOPED_TRACE(developer ? "developer build" : "release build");
    LoadBattle(kSeed, LevelName());
    // Set anew for each row, after the battle is loaded and before it starts, so the developer
    // setting does not carry over into the release row.
    eng::Application::SetEditorForTest(developer);
    Begin();
    const int gold = Friendly()->gold;
    eng::InputFeed::KeyDown(eng::KeyCode::G);
    // Ten frames with the key down must pay once: the key acts when it goes down, not for as long
    // as it is held. Letting go is what makes the next press count, and the total then is twice
    // DEBUG_GOLD.
    Step(10);
    EXPECT_EQ(Friendly()->gold, gold + (developer ? UserInterface::DEBUG_GOLD : 0)) << "held: once";
    eng::InputFeed::KeyUp(eng::KeyCode::G);
    Step(2);
    eng::InputFeed::KeyTap(eng::KeyCode::G);
    Step(2);
    EXPECT_EQ(Friendly()->gold, gold + (developer ? 2 * UserInterface::DEBUG_GOLD : 0)) << "pressed again: again";
    eng::InputFeed::KeyTap(eng::KeyCode::K);
    Step(2);
    bool allDown = true;
    // One soldier left standing makes this false, which is what a release build must show; a
    // developer build must have felled them all. The statue is checked apart, because losing it
    // would end the match.
    for (Unit* u : Soldiers(Friendly())) allDown = allDown && u->IsDead();
    EXPECT_EQ(allDown, developer) << "K fells the friendly soldiers";
    EXPECT_FALSE(Friendly()->statue->IsDead());
    eng::InputFeed::KeyTap(eng::KeyCode::N);
    Step(2);
    EXPECT_EQ(Controller()->winningTeam == Friendly(), developer) << "N wins";
  }
}

}  // namespace
}  // namespace game::testing
