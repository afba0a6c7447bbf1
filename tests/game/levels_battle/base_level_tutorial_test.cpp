// The tutorial message, the pointer arrow and the two battle tips.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/levels/tutorial_arrow.h"
#include "tests/game/battle_fixture.h"

namespace game::testing {
namespace {

// Each test starts from a running battle whose tutorial message is present and hidden. The first
// tests call the level's show and hide methods and aim an arrow directly, checking text,
// visibility and position. The tip tests instead set the friendly army's command, its age and the
// army counts, then run one frame and look at what the level offers by itself. A shown tip leaves
// its term in currentMessage, sets a campaign flag and aims the arrow at a HUD button, so those
// three are what the tests read and reset.
class BaseLevelTutorialTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // A fatal failure here ends the test before a helper can use a null message.
    ASSERT_NE(Controller()->tutorialMessage, nullptr);
    StartGame();
    Step();
  }
  static eng::GameObject* Message() { return Controller()->tutorialMessage.get(); }
  static std::string MessageText() {
    // The argument includes inactive objects, so the text can be read while the message is hidden.
    eng::Text* t = Message()->GetComponentInChildren<eng::Text>(true);
    return t ? t->text() : std::string("<no text>");
  }
  // A pointer arrow drawn from (0, 0); it takes its place at the next frame.
  static TutorialArrow* MakeArrow() {
    eng::GameObject* origin = eng::GameObject::Create("ArrowOrigin");
    eng::GameObject* go = eng::GameObject::Create("TutorialArrow");
    auto* arrow = go->AddComponent<TutorialArrow>();
    // Set before the Step below, so the arrow already has its origin when its first frame runs.
    arrow->originTransform = origin->transform();
    Step();
    return arrow;
  }
};

TEST_F(BaseLevelTutorialTest, TheMessageShowsItsTermAndHidesFourSecondsLater) {
  EXPECT_FALSE(Message()->activeSelf()) << "the controller hides the message at the start";
  Level()->ShowTutorialMessage("a_term_without_translation");
  EXPECT_TRUE(Message()->activeSelf());
  EXPECT_EQ(MessageText(), "a_term_without_translation") << "an untranslated term shows itself";
  EXPECT_EQ(Level()->currentMessage, "a_term_without_translation");

  Level()->DelayedHideTutorialMessage();
  // 3.9 s and then 0.2 s more bracket the four-second delay.
  StepSeconds(3.9f);
  EXPECT_TRUE(Message()->activeSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(Message()->activeSelf());

  // Hiding keeps the term: showing it again stays hidden; a new term shows.
  Level()->ShowTutorialMessage("a_term_without_translation");
  EXPECT_FALSE(Message()->activeSelf());
  // A different term must get through, which shows that it is the repeated term that is held back
  // and not the message as such.
  Level()->ShowTutorialMessage("another_term");
  EXPECT_TRUE(Message()->activeSelf());
  EXPECT_EQ(MessageText(), "another_term");
}

TEST_F(BaseLevelTutorialTest, HideTutorialHintsHidesTheArrowAndTheMessage) {
  TutorialArrow* arrow = MakeArrow();
  // HideTutorialHints is given no arrow, so the shared instance has to be the one checked here.
  ASSERT_EQ(TutorialArrow::instance, arrow);
  EXPECT_FALSE(arrow->gameObject()->activeSelf()) << "the arrow starts hidden";
  // No frame runs between aiming and hiding, so the hold of 10 s cannot be what hides the arrow.
  arrow->PointAt({3, 4, 0}, 1, 10);
  Level()->ShowTutorialMessage("a_term");
  Level()->HideTutorialHints();
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
  EXPECT_FALSE(Message()->activeSelf());
}

TEST_F(BaseLevelTutorialTest, TheArrowPointsAtItsTargetFromItsOrigin) {
  struct Aim {
    eng::Vector3 target;
    // The gap left between the arrow and its target, measured along the line from the origin.
    float distance;
    // Signed: straight down is expected as -90, not 270.
    float angle;  // degrees
    eng::Vector2 tip;
  };
  // The tip is the target pulled back towards the origin by the distance. For (3, 4) the length is
  // 5 and the direction (0.6, 0.8); one unit back leaves length 4, so (2.4, 3.2), at atan2(4, 3) =
  // 53.13 degrees.
  const Aim kAims[] = {
      {{3, 4, 0}, 1, 53.1301f, {2.4f, 3.2f}},
      {{-2, 0, 0}, 0.5f, 180, {-1.5f, 0}},
      {{0, -5, 7}, 2, -90, {0, -3}},  // the target's z is ignored
  };
  TutorialArrow* arrow = MakeArrow();
  // Kept to show that aiming moves the arrow in x and y alone, even for the target at z 7.
  const float z = arrow->transform()->position().z;
  for (const Aim& a : kAims) {
    SCOPED_TRACE(::testing::Message() << "target " << a.target.x << "," << a.target.y);
    // Checked without a Step in between: PointAt has to place, turn and show the arrow at once.
    arrow->PointAt(a.target, a.distance, 1);
    EXPECT_TRUE(arrow->gameObject()->activeSelf());
    EXPECT_NEAR(arrow->transform()->localEulerAngles().z, a.angle, 1e-3);
    EXPECT_NEAR(arrow->transform()->position().x, a.tip.x, 1e-4);
    EXPECT_NEAR(arrow->transform()->position().y, a.tip.y, 1e-4);
    EXPECT_EQ(arrow->transform()->position().z, z);
  }
}

TEST_F(BaseLevelTutorialTest, TheArrowHidesOnceNotAimedForLongerThanItsHold) {
  TutorialArrow* arrow = MakeArrow();
  // One second in all, ten times the hold of 0.1 s, so the arrow can stay up only if each call
  // renews the hold.
  for (int i = 0; i < 60; ++i) {  // aimed every frame with a short hold: shown throughout
    arrow->PointAt({1, 1, 0}, 0.5f, 0.1f);
    Step();
    ASSERT_TRUE(arrow->gameObject()->activeSelf()) << "frame " << i;
  }
  // Three times the hold, with no new aim.
  StepSeconds(0.3f);
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
}

// ---- battle tips --------------------------------------------------------------------------------

struct TipCase {
  const char* name;
  Team::ArmyCommand command;
  // Age given to the current command, in place of waiting that long in the test.
  float secondsSinceCommand;
  int militaryPopulation;  // friendly; the enemy has none
  bool defenceLevel;
  const char* expectedTip;  // "" for none
};

class BaseLevelTipTest : public BaseLevelTutorialTest, public ::testing::WithParamInterface<TipCase> {
 protected:
  // The tip rules differ between a defence level and a standard one, so the row chooses the level
  // before the battle is loaded.
  std::string LevelName() const override { return GetParam().defenceLevel ? "TestDefence" : "TestStandard"; }
};

TEST_P(BaseLevelTipTest, ATipIsOfferedOnceWhenItsArmyHasWaitedTooLong) {
  const TipCase& c = GetParam();
  // The battle scene's own arrow, hidden until a tip aims it.
  TutorialArrow* arrow = TutorialArrow::instance;
  ASSERT_NE(arrow, nullptr) << "the battle scene has no pointer arrow";
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
  // The counts are overwritten after the battle has started, so the size of the armies the level
  // brings does not affect the row.
  Enemy()->militaryPopulation = 0;
  Friendly()->militaryPopulation = c.militaryPopulation;
  Friendly()->command = c.command;
  // Backdated: with 61, the next frame sees a command that is already 61 s old.
  Friendly()->commandTime = Now() - c.secondsSinceCommand;
  Step();
  const bool offered = *c.expectedTip != 0;
  // The flag is raised by the defend tip too, despite its name; one tip of either kind uses it up.
  EXPECT_EQ(CampaignData::hasShownAttackTip, offered);
  if (!offered) {
    EXPECT_TRUE(Level()->currentMessage.empty()) << Level()->currentMessage;
    EXPECT_FALSE(arrow->gameObject()->activeSelf());
    return;
  }
  EXPECT_EQ(Level()->currentMessage, c.expectedTip);
  EXPECT_TRUE(Message()->activeSelf());
  ASSERT_TRUE(arrow->gameObject()->activeSelf());
  // The arrow points at the command the army should switch to: a defending army at the attack
  // button, a garrisoned one at the defend button.
  eng::Toggle* button = c.command == Team::ArmyCommand::DEFEND ? Hud()->attackButton.get() : Hud()->defendButton.get();
  ASSERT_NE(button, nullptr);
  const eng::Vector3 b = button->transform()->position();
  const eng::Vector3 p = arrow->transform()->position();
  EXPECT_NEAR(std::hypot(b.x - p.x, b.y - p.y), 1.5f, 1e-3) << "the tip stops short of the button";

  // Offered once: shown again, the same term would stay hidden, so clear it to see.
  Level()->HideTutorialHints();
  Level()->currentMessage.clear();
  Step(10);
  EXPECT_TRUE(Level()->currentMessage.empty()) << "the flag keeps the tip from coming back";
  StepSeconds(4);
  EXPECT_FALSE(Message()->activeSelf());
}

// Rows come in pairs around each limit: 61 and 59 s of defending, 31 and 29 s in garrison, 11 and
// 10 soldiers. A defence level withholds the attack tip but still offers the defend tip, and the
// defend tip needs no army at all.
INSTANTIATE_TEST_SUITE_P(
    Tips, BaseLevelTipTest,
    ::testing::Values(TipCase{"AttackAfterAMinuteOfDefending", Team::ArmyCommand::DEFEND, 61, 11, false, "tip_attack"},
                      TipCase{"NoAttackTipWithinTheMinute", Team::ArmyCommand::DEFEND, 59, 11, false, ""},
                      TipCase{"NoAttackTipForASmallArmy", Team::ArmyCommand::DEFEND, 61, 10, false, ""},
                      TipCase{"NoAttackTipInDefence", Team::ArmyCommand::DEFEND, 61, 11, true, ""},
                      TipCase{"NoAttackTipWhileAttacking", Team::ArmyCommand::ATTACK, 61, 11, false, ""},
                      TipCase{"DefendAfterHalfAMinuteInGarrison", Team::ArmyCommand::GARRISON, 31, 0, false,
                              "tip_defend"},
                      TipCase{"DefendTipInDefenceToo", Team::ArmyCommand::GARRISON, 31, 0, true, "tip_defend"},
                      TipCase{"NoDefendTipWithinHalfAMinute", Team::ArmyCommand::GARRISON, 29, 0, false, ""}),
    [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

TEST_F(BaseLevelTutorialTest, NoTipWhileSuppressedOrAfterOneWasShown) {
  const struct {
    bool suppressed;
    bool alreadyShown;
  } kCases[] = {{true, false}, {false, true}};
  // Both rows share one battle, so every value the tip depends on is written again for each. In
  // each row one condition alone stands in the way of the tip.
  for (const auto& c : kCases) {
    Level()->tipsSuppressed = c.suppressed;
    CampaignData::hasShownAttackTip = c.alreadyShown;
    Level()->currentMessage.clear();
    Friendly()->command = Team::ArmyCommand::GARRISON;
    // Well past the 31 s at which a garrisoned army is offered the defend tip.
    Friendly()->commandTime = Now() - 100;
    Step();
    EXPECT_TRUE(Level()->currentMessage.empty()) << "suppressed " << c.suppressed << " shown " << c.alreadyShown;
  }
}

}  // namespace
}  // namespace game::testing
