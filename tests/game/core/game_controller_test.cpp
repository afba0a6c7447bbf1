// The match controller: battlefield geometry, the start-up's mine layout and the
// reinforcement offer.
#include "game/core/game_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/paths.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/l10n/localization.h"
#include "engine/physics/box_collider2d.h"
#include "engine/persist/player_prefs.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/text.h"
#include "game/ads/ad_manager.h"
#include "game/ai/miner_ai.h"
#include "game/core/barricade.h"
#include "game/core/game_pool.h"
#include "game/core/hud_controller.h"
#include "game/core/mine.h"
#include "game/core/sound_manager.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/levels/base_level.h"
#include "game/levels/campaign_data.h"
#include "tests/game/register_game.h"

namespace game {
namespace {

// Tests a match from plain geometry up to a full start-up, then the level's answers, the mines and
// the reinforcement offer. Where a test needs a controller without its start-up, the controller
// sits on an inactive object and the fixture fills in the fields by hand; MatchStartUp instead
// writes prefabs to a temporary data folder, activates the controller and runs a frame. The world,
// the campaign data, the pools and the ad reports are shared by the whole process, so fixtures and
// tests reset them around their use.
constexpr float kEdgeX = 20;
constexpr float kMidY = (GameController::BATTLEFIELD_TOP + GameController::BATTLEFIELD_BOTTOM) / 2;

// ---- geometry ---------------------------------------------------------------------------------

struct ScaleCase {
  const char* what;
  float y;
  float scale;
};

// The scale rises by 0.38 from 0.76 over the depth of the band, so half way gives 0.76 + 0.19 =
// 0.95, and one whole depth past the near edge gives 1.14 + 0.38 = 1.52.
TEST(BattlefieldGeometry, ScaleGrowsLinearlyFromFarToNearEdge) {
  const ScaleCase cases[] = {
      {"far edge", GameController::BATTLEFIELD_TOP, 0.76f},
      {"near edge", GameController::BATTLEFIELD_BOTTOM, 1.14f},
      {"half way", (GameController::BATTLEFIELD_TOP + GameController::BATTLEFIELD_BOTTOM) / 2, 0.95f},
      // Not clamped outside the band.
      {"beyond the near edge",
       GameController::BATTLEFIELD_BOTTOM - (GameController::BATTLEFIELD_TOP - GameController::BATTLEFIELD_BOTTOM),
       1.52f},
  };
  for (const auto& c : cases) EXPECT_NEAR(GameController::BattlefieldScale(c.y), c.scale, 1e-5f) << c.what;
}

TEST(BattlefieldGeometry, LayerOrderIsMinusHundredTimesYRoundedHalfToEven) {
  const struct {
    float y;
    int order;
  } cases[] = {{-2.5f, 250}, {-0.125f, 12}, {-0.375f, 38}, {-0.0625f, 6}, {0.125f, -12}, {0.f, 0}, {-4.773f, 477}};
  for (const auto& c : cases) EXPECT_EQ(GameController::layerOrder(c.y), c.order) << "y = " << c.y;
}

// Minutes are not carried into hours: 3600 seconds stay 60:00. 65 seconds split into 1 minute and
// 5 seconds, each padded to two digits.
TEST(BattlefieldGeometry, FormatTimePadsMinutesBelowTenMinutesAndSecondsBelowTen) {
  const struct {
    int seconds;
    const char* text;
  } cases[] = {{0, "00:00"}, {9, "00:09"}, {65, "01:05"}, {599, "09:59"}, {600, "10:00"}, {3600, "60:00"}};
  for (const auto& c : cases) EXPECT_EQ(GameController::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(BattlefieldGeometry, RenderLayerTakesTheReferenceYOrTheObjectsOwn) {
  eng::Engine::Reset(3, 1000.0);
  eng::GameObject* a = eng::GameObject::Create("A");
  a->transform()->set_position({1, -3, 7});
  eng::GameObject* ref = eng::GameObject::Create("Ref");
  ref->transform()->set_position({5, -4.5f, 0});
  // The y of the reference is written into the z of the object, whose own x and y stay; the
  // starting z of 7 shows that the old depth is dropped. Without a reference the object's own y of
  // -3 is used.
  GameController::SetRenderLayer(a, ref);
  EXPECT_EQ(a->transform()->position(), (eng::Vector3{1, -3, -4.5f}));
  GameController::SetRenderLayer(a, nullptr);
  EXPECT_EQ(a->transform()->position(), (eng::Vector3{1, -3, -3}));
  eng::World::Get().Clear();
}

class CameraGeometry : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Reset(5, 1000.0);
    eng::GameObject* go = eng::GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    cam = go->AddComponent<eng::Camera>();
    cam->set_orthographicSize(5);
    cam->set_aspect(2);  // a view 20 units wide
    go->transform()->set_position({0, 0, -10});
    controllerObject = eng::GameObject::Create("Match");
    // Switched off before the controller is added, so that its start-up, which wants a level and
    // screen edges, does not run.
    controllerObject->SetActive(false);
    gc = controllerObject->AddComponent<GameController>();
  }
  void TearDown() override { eng::World::Get().Clear(); }
  eng::Camera* cam = nullptr;
  eng::GameObject* controllerObject = nullptr;
  GameController* gc = nullptr;
};

TEST_F(CameraGeometry, ScreenWidthAndStrictOnScreenTest) {
  EXPECT_FLOAT_EQ(GameController::ScreenWidth(), 20);
  // With the camera at 0 the view runs from -10 to 10, and a point exactly on its border counts as
  // off screen.
  const struct {
    float x;
    bool on;
  } cases[] = {{0, true}, {9.99f, true}, {-9.99f, true}, {10, false}, {-10, false}, {30, false}};
  for (const auto& c : cases) EXPECT_EQ(GameController::IsOnScreen({c.x, 0, 0}), c.on) << "x = " << c.x;
}

TEST_F(CameraGeometry, SetCameraPositionBlendsAndStopsAtTheBounds) {
  gc->cameraBounds = eng::Bounds({0, 0, 0}, {40, 0, 0});  // centre may range over [-20, 20]
  // t is the share of the way from where the camera is to the target: from 0 to 10 by 0.5 gives 5.
  // From 20 towards 25 by 0.5 would give 22.5, but the bound holds it at 20.
  const struct {
    float start, target, t, expected;
  } cases[] = {{0, 10, 1, 10},   {0, 10, 0.5f, 5},    {0, 10, 0, 0},
               {15, 100, 1, 20}, {-15, -100, 1, -20}, {20, 25, 0.5f, 20}};
  for (const auto& c : cases) {
    // Each blend starts from the camera's present place, so the start is set anew for each case; y
    // 1 and z -10 have to come through unchanged.
    cam->transform()->set_position({c.start, 1, -10});
    gc->SetCameraPosition(c.target, c.t);
    EXPECT_FLOAT_EQ(cam->transform()->position().x, c.expected) << c.start << " -> " << c.target << " by " << c.t;
    EXPECT_FLOAT_EQ(cam->transform()->position().y, 1);
    EXPECT_FLOAT_EQ(cam->transform()->position().z, -10);
  }
}

// ---- start-up with a data folder ------------------------------------------------------------

class MatchStartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = eng::DataRoot();
    // The test's name and the process id keep runs side by side from deleting each other's folder.
    root_ = std::filesystem::temp_directory_path() /
            ("siegeline-match-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    eng::SetDataRoot(root_);
    RegisterCoreComponents();
    RegisterModeLibraries();
    eng::RegisterPhysicsComponents();
    eng::Engine::Reset(11, 1000.0);
    eng::World::Get().set_rethrowHookExceptions(true);
    eng::InstallPhysics();
    CampaignData::ResetState();
    GamePool::ResetAll();
    SoundManager::ResetAll();
    SoundManager::hasInit = true;  // silent
    Write("Prefab/Mine.json", R"({"name": "Mine", "components": [{"type": "Mine"}]})");
    Write("Prefab/Wall.json", R"({"name": "Wall"})");
    Write("Prefab/FriendStar.json", R"({"name": "FriendStar"})");
    Write("Prefab/EnemyStar.json", R"({"name": "EnemyStar"})");
  }
  void TearDown() override {
    // The world goes first, while the pools and the data folder still exist. The old root is set
    // before Refresh, so that the resources look there again, and the temporary folder is deleted
    // last, when the root no longer names it.
    eng::World::Get().Clear();
    eng::World::Get().set_rethrowHookExceptions(false);
    GamePool::ResetAll();
    SoundManager::ResetAll();
    eng::SetDataRoot(previousRoot_);
    eng::Resources::Refresh();
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& rel, const std::string& text) {
    auto p = root_ / rel;
    std::filesystem::create_directories(p.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before Refresh looks at the folder.
    std::ofstream(p) << text;
    eng::Resources::Refresh();
  }
  static eng::GameObject* Edge(const char* name, float x) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->transform()->set_position({x, kMidY, 0});
    // Two wide and centred on x, so the inner faces of the edges lie at -19 and 19.
    go->AddComponent<eng::BoxCollider2D>()->set_size({2, 10});
    return go;
  }
  // A scene with the two edges, a level script tagged "Level" and the controller; the
  // controller starts on the first frame. `setup` runs before that on the inactive controller.
  template <class Level = BaseLevel>
  GameController* StartMatch(LevelType type, GoldDistributionType gold,
                             const std::function<void(GameController*)>& setup = {}) {
    eng::GameObject* levelObject = eng::GameObject::Create("TestLevel");
    levelObject->set_tag("Level");
    BaseLevel* level = levelObject->AddComponent<Level>();
    level->levelType = type;
    level->goldDistrubtionType = gold;
    level->friendlyTeam.statue = "";
    level->enemyTeam.statue = "";
    eng::GameObject* go = eng::GameObject::Create("Match");
    go->SetActive(false);
    GameController* gc = go->AddComponent<GameController>();
    gc->screenEdgeLeft = Edge("ScreenEdgeLeft", -kEdgeX);
    gc->screenEdgeRight = Edge("ScreenEdgeRight", kEdgeX);
    // Runs after the edges are set and before activation, so a test can still change the level,
    // add a HUD or attach a component that the controller finds at its start.
    if (setup) setup(gc);
    go->SetActive(true);
    // This one frame carries the whole start-up: callers read mines, teams and barricades straight
    // after it.
    eng::Engine::Frame(1.f / 60);
    return gc;
  }
  // A HUD with a pause menu and a get-more-gold screen that shows its gold in a text.
  static HudController* AddHud(GameController* gc) {
    eng::GameObject* hudObject = eng::GameObject::Create("HUD");
    HudController* hud = hudObject->AddComponent<HudController>();
    hud->pauseMenu = eng::GameObject::Create("PauseMenu", hudObject);
    hud->getMoreGoldScreen = eng::GameObject::Create("GetMoreGold", hudObject);
    eng::GameObject::Create("GoldText", hud->getMoreGoldScreen.get())->AddComponent<eng::Text>();
    gc->hud = hud;
    return hud;
  }
  static void StepSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so 0.9 seconds is 54 frames even if the float
    // product falls a little short.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) eng::Engine::Frame(1.f / 60);
  }
  static int Reports(AdEvent e) {
    int n = 0;
    for (const AdReport& r : AdManager::lastReports())
      if (r.event == e) ++n;
    return n;
  }
  std::filesystem::path root_, previousRoot_;
};

TEST_F(MatchStartUp, MinesFollowGoldDistributionAndLevelType) {
  const struct {
    const char* what;
    LevelType type;
    GoldDistributionType gold;
    int total, leftOfCentre;
  } cases[] = {
      {"no gold", LevelType::STANDARD, GoldDistributionType::NONE, 0, 0},
      {"standard battle", LevelType::STANDARD, GoldDistributionType::STANDARD, 8, 4},
      {"attack level", LevelType::ATTACK, GoldDistributionType::STANDARD, 8, 4},
      {"defence keeps the enemy's side bare", LevelType::DEFENCE, GoldDistributionType::STANDARD, 4, 4},
      {"arena is friendly only", LevelType::ARENA, GoldDistributionType::STANDARD, 4, 4},
      // The second limited mine is 12 further to the right for both sides.
      {"limited", LevelType::STANDARD, GoldDistributionType::LIMITED, 4, 1},
      {"gold rush field", LevelType::STANDARD, GoldDistributionType::GOLD_RUSH, 16, 8},
      {"gold rush in a defence level", LevelType::DEFENCE, GoldDistributionType::GOLD_RUSH, 16, 8},
      {"base barricades", LevelType::STANDARD, GoldDistributionType::BASE_BARRICADES, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameController* gc = StartMatch(c.type, c.gold);
    ASSERT_EQ(GameController::instance, gc);
    ASSERT_TRUE(gc->friendlyTeam && gc->enemyTeam);
    int left = 0;
    for (const auto& m : gc->mines) {
      ASSERT_TRUE(m);
      // For the limited layout the friendly mines start at -20 + 12 = -8 and -20 + 22.5 = 2.5 and
      // the enemy's at 8 and 21.5; a lean of at most 1 leaves just the first one left of the
      // centre.
      if (m->transform()->position().x < 0) ++left;
      // Every mine stands inside the field's depth.
      const float y = m->transform()->position().y;
      EXPECT_LE(y, GameController::BATTLEFIELD_TOP);
      EXPECT_GE(y, GameController::BATTLEFIELD_BOTTOM);
    }
    EXPECT_EQ(static_cast<int>(gc->mines.size()), c.total);
    EXPECT_EQ(left, c.leftOfCentre);
    // Each case starts a match of its own; without this the old controller, level and pooled
    // objects would still be there for the next one.
    eng::World::Get().Clear();
    GamePool::ResetAll();
  }
}

// The formation's lean at depth y for a side.
float Lean(float y, float d) {
  // The two minus signs cancel: the result is d at the far edge, 0 at the near edge and half of d
  // at mid-depth. The enemy passes -1, so its far mines lean left.
  return -((y - GameController::BATTLEFIELD_BOTTOM) /
           (GameController::BATTLEFIELD_BOTTOM - GameController::BATTLEFIELD_TOP)) *
         d;
}

TEST_F(MatchStartUp, MinePositionsLeanWithTheFormation) {
  // The second spot of each layout is moved to the right on both sides rather than mirrored. It
  // lies 10.5 in from the edge, then shifts by 0.25 in the standard layout (-9.25 and 9.75) and by
  // 12 in the limited one (2.5 and 21.5).
  const struct {
    GoldDistributionType gold;
    std::vector<eng::Vector2> spots;  // x before the lean, depth fraction; friendly then enemy
    std::vector<float> sides;
  } cases[] = {
      {GoldDistributionType::STANDARD,
       {{-kEdgeX + 10.5f, 0.8f},
        {-kEdgeX + 10.75f, 0.2f},
        {-kEdgeX + 14, 0.5f},
        {-kEdgeX + 17.5f, 0.8f},
        {kEdgeX - 10.5f, 0.8f},
        {kEdgeX - 10.25f, 0.2f},
        {kEdgeX - 14, 0.5f},
        {kEdgeX - 17.5f, 0.8f}},
       {1, 1, 1, 1, -1, -1, -1, -1}},
      {GoldDistributionType::LIMITED,
       {{-kEdgeX + 12, 0.6f}, {-kEdgeX + 22.5f, 0.4f}, {kEdgeX - 12, 0.6f}, {kEdgeX + 1.5f, 0.4f}},
       {1, 1, -1, -1}},
  };
  for (const auto& c : cases) {
    GameController* gc = StartMatch(LevelType::STANDARD, c.gold);
    ASSERT_EQ(gc->mines.size(), c.spots.size());
    for (size_t i = 0; i < c.spots.size(); ++i) {
      const float y = GameController::DepthY(c.spots[i].y);
      const eng::Vector3 p = gc->mines[i]->transform()->position();
      EXPECT_NEAR(p.x, c.spots[i].x + Lean(y, c.sides[i]), 1e-4f) << "mine " << i;
      EXPECT_NEAR(p.y, y, 1e-5f) << "mine " << i;
    }
    eng::World::Get().Clear();
    GamePool::ResetAll();
  }
}

TEST_F(MatchStartUp, NewTeamsStartWithTheirDefaults) {
  GameController* gc = StartMatch(LevelType::STANDARD, GoldDistributionType::NONE);
  for (Team* t : {gc->friendlyTeam.get(), gc->enemyTeam.get()}) {
    EXPECT_EQ(t->gold, 500);  // the level's starting gold, 500 by default
    EXPECT_EQ(t->population, 0);
    // The queue table holds an entry for each unit type from the start, set to 0, not just for
    // types that have been queued.
    EXPECT_EQ(t->queuedCounts.size(), kUnitTypeCount);
    for (auto& [type, n] : t->queuedCounts) EXPECT_EQ(n, 0) << UnitTypeName(type);
  }
  EXPECT_EQ(gc->friendlyTeam->command, Team::ArmyCommand::DEFEND);
  // The level orders the computer side to attack.
  EXPECT_EQ(gc->enemyTeam->command, Team::ArmyCommand::ATTACK);
  EXPECT_EQ(gc->friendlyTeam->opposingTeam, gc->enemyTeam.get());
  EXPECT_EQ(gc->enemyTeam->opposingTeam, gc->friendlyTeam.get());
  // Direction is the sign of the way a side advances: the friendly team goes right, the enemy
  // left.
  EXPECT_EQ(gc->friendlyTeam->direction, 1);
  EXPECT_EQ(gc->enemyTeam->direction, -1);
  EXPECT_TRUE(gc->hasStarted);  // no start-of-game scroll in this scene
}

TEST_F(MatchStartUp, ACampaignBattleReportsItsStartWithTheLevelItsEndReports) {
  AdManager::Reset();
  // Save below then writes to memory and leaves the stored preferences alone.
  eng::PlayerPrefs::UseInMemory();
  CampaignData::SetDifficulty(Difficulty::HARD);
  // The saved progress is 4 while the map selects 2, so a report built from the selection would
  // read HARD_2 and fail.
  CampaignData::level = 4;
  CampaignData::Save();
  CampaignData::campaignMapLevelSelected = 2;  // replaying an earlier level: not the reported number
  GameController* gc = StartMatch(LevelType::STANDARD, GoldDistributionType::NONE);
  // Fatal, since back() on an empty list is undefined.
  ASSERT_EQ(Reports(AdEvent::PLAY_CLASSIC), 1);
  const AdReport start = AdManager::lastReports().back();
  EXPECT_EQ(start.key, "Level");
  EXPECT_EQ(start.value, "HARD_4");
  // The loss of the same battle names the level the same way.
  AddHud(gc);
  // Called directly instead of losing a battle. The loop then looks for the loss by its event, as
  // it need not be the last report.
  gc->DelayedLose();
  ASSERT_EQ(Reports(AdEvent::CLASSIC_LOSE), 1);
  for (const AdReport& r : AdManager::lastReports()) {
    if (r.event == AdEvent::CLASSIC_LOSE) {
      EXPECT_EQ(r.value, start.value);
    }
  }
  AdManager::Reset();
}

TEST_F(MatchStartUp, AShopThatDoesNotLoadGivesTheBattleBackItsTimeAndInput) {
  GameController* gc = StartMatch(LevelType::STANDARD, GoldDistributionType::NONE);
  HudController* hud = AddHud(gc);
  auto* raycaster = hud->gameObject()->AddComponent<eng::GraphicRaycaster>();
  ASSERT_EQ(eng::Time::timeScale(), 1);
  gc->OpenShop();  // this data folder has no "ShopScene"
  // Opening the shop stops time at once; the failed load is noticed in the frames that follow,
  // which run even at time scale 0.
  EXPECT_EQ(eng::Time::timeScale(), 0);
  for (int i = 0; i < 5; ++i) eng::Engine::Frame(1.f / 60);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_TRUE(raycaster->enabled());
  EXPECT_FALSE(gc->IsPaused());
}

TEST_F(MatchStartUp, ABarricadeStandsBetweenTheSidesForTheEnemy) {
  // The prefab has health 1 of 800, so the 800 read later shows that the match fills it up at the
  // start.
  Write("Units/Barricade.json", R"({"name": "Barricade", "components": [
      {"type": "BoxCollider2D", "size": [1, 3]},
      {"type": "Barricade", "unitType": "BARRICADE", "prefabType": "BARRICADE", "maxHealth": 800, "health": 1}]})");
  Write("Prefab/HealthBarCanvas.json", R"({"name": "HealthBarCanvas"})");
  GameController* gc = StartMatch(LevelType::STANDARD, GoldDistributionType::NONE);
  EXPECT_TRUE(gc->barricades.empty()) << "only a level with barricades gets one";
  eng::World::Get().Clear();
  GamePool::ResetAll();
  // The level exists by the time this runs, but the controller has not started, so the flag is set
  // in time.
  gc = StartMatch(LevelType::STANDARD, GoldDistributionType::NONE, [](GameController*) {
    eng::GameObject::FindWithTag("Level")->GetComponent<BaseLevel>()->hasBarricades = true;
  });
  ASSERT_EQ(gc->barricades.size(), 1u);
  Barricade* b = gc->barricades[0].get();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->type, UnitType::BARRICADE);
  EXPECT_EQ(b->GetTeam(), nullptr);
  EXPECT_FLOAT_EQ(b->health, 800);
  // Midway between the statues (the inner edges here), mid-field, facing the player.
  EXPECT_NEAR(b->transform()->position().x, 0, 1e-5f);
  EXPECT_NEAR(b->transform()->position().y, kMidY, 1e-5f);
  EXPECT_FLOAT_EQ(b->transform()->localScale().x, -1);
  // A killed barricade leaves the controller's list and is switched off, not destroyed, so b can
  // still be read.
  b->Kill(false, 1, false);
  EXPECT_TRUE(gc->barricades.empty());
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

// Differs from the base level just in its game type, so that a missing offer in its test comes
// from the type and nothing else.
class TournamentLevel : public BaseLevel {
 public:
  ENG_COMPONENT(TournamentLevel)
  GameType GetGameType() override { return GameType::TOURNAMENT; }
};

// An offer is due during the whole second that equals the period times a counter starting at 1, so
// with a period of 1 the first comes in second 1 and the next would come in second 2. The counter
// moves on when an offer is made.
TEST_F(MatchStartUp, TheGetMoreGoldOfferComesAtWholeMultiplesOfThePeriodAndNeverTwiceAtOnce) {
  AdManager::Reset();
  AdManager::dialogPopTime = 1;
  HudController* hud = nullptr;
  GameController* gc =
      StartMatch(LevelType::STANDARD, GoldDistributionType::NONE, [&](GameController* g) { hud = AddHud(g); });
  eng::GameObject* screen = hud->getMoreGoldScreen.get();
  EXPECT_FALSE(screen->activeSelf());
  // With the start frame this is about 0.92 s, just short of the first whole second.
  StepSeconds(0.9f);
  EXPECT_FALSE(gc->showGetMoreGold);
  gc->friendlyTeam->gold = 800;
  StepSeconds(0.2f);  // into the first whole second
  EXPECT_TRUE(gc->showGetMoreGold);
  EXPECT_TRUE(screen->activeSelf());
  EXPECT_EQ(gc->showGetMoreGoldTimes, 2);
  EXPECT_EQ(gc->getMoreGoldAmount, 800);
  EXPECT_EQ(screen->GetComponentInChildren<eng::Text>()->text(), "800");
  EXPECT_EQ(Reports(AdEvent::TIME_POP_OPEN), 1);
  // The second offer is due during the whole second 2 while the first still shows: skipped,
  // and none follows it.
  StepSeconds(2);
  // Closed by hand once second 2 is over; the counter still waits for that second, so three more
  // seconds bring no offer.
  gc->showGetMoreGold = false;
  screen->SetActive(false);
  StepSeconds(3);
  EXPECT_FALSE(gc->showGetMoreGold);
  EXPECT_EQ(Reports(AdEvent::TIME_POP_OPEN), 1);
  AdManager::Reset();
}

TEST_F(MatchStartUp, ALowPurseIsOfferedFiveHundred) {
  AdManager::Reset();
  AdManager::dialogPopTime = 1;
  HudController* hud = nullptr;
  GameController* gc =
      StartMatch(LevelType::STANDARD, GoldDistributionType::NONE, [&](GameController* g) { hud = AddHud(g); });
  // A purse of 20 is offered 500, where the test before offered the 800 that were there; the text
  // shows the offer, not the purse.
  gc->friendlyTeam->gold = 20;
  StepSeconds(1.1f);
  EXPECT_TRUE(gc->showGetMoreGold);
  EXPECT_EQ(gc->getMoreGoldAmount, 500);
  EXPECT_EQ(hud->getMoreGoldScreen->GetComponentInChildren<eng::Text>()->text(), "500");
  AdManager::Reset();
}

TEST_F(MatchStartUp, APeriodWhoseFirstOfferFallsBetweenWholeSecondsNeverOffers) {
  AdManager::Reset();
  AdManager::dialogPopTime = 0.5f;  // the first offer would be due at 0.5 s
  GameController* gc =
      StartMatch(LevelType::STANDARD, GoldDistributionType::NONE, [&](GameController* g) { AddHud(g); });
  // No whole second equals 0.5, so the counter stays at 1 and the multiple at 1.0 is not tried
  // either.
  StepSeconds(3.5f);
  EXPECT_FALSE(gc->showGetMoreGold);
  EXPECT_EQ(gc->showGetMoreGoldTimes, 1);
  AdManager::Reset();
}

TEST_F(MatchStartUp, NoGetMoreGoldOfferOutsideTheCampaign) {
  AdManager::Reset();
  AdManager::dialogPopTime = 1;
  GameController* gc = StartMatch<TournamentLevel>(LevelType::STANDARD, GoldDistributionType::NONE,
                                                   [&](GameController* g) { AddHud(g); });
  StepSeconds(3.5f);
  EXPECT_FALSE(gc->showGetMoreGold);
  EXPECT_EQ(Reports(AdEvent::TIME_POP_OPEN), 0);
  AdManager::Reset();
}

TEST_F(MatchStartUp, TheBackKeyTogglesThePauseMenuWhileNobodyHasWon) {
  eng::InstallInput();
  eng::Input::Reset();
  HudController* hud = nullptr;
  GameController* gc =
      StartMatch(LevelType::STANDARD, GoldDistributionType::NONE, [&](GameController* g) { hud = AddHud(g); });
  eng::GameObject* menu = hud->pauseMenu.get();
  EXPECT_FALSE(menu->activeSelf()) << "the HUD hides it at start";
  // The presses build on each other: the first opens the menu, the second closes it, and the
  // third, after a win, leaves it closed.
  const struct {
    bool won;
    bool menuAfter;
  } presses[] = {{false, true}, {false, false}, {true, false}};
  for (const auto& p : presses) {
    gc->winningTeam = p.won ? gc->friendlyTeam.get() : nullptr;
    // The tap is fed in before the frames run; several frames let both press and release pass
    // before the menu is read.
    eng::InputFeed::KeyTap(eng::KeyCode::Escape);
    StepSeconds(0.1f);
    EXPECT_EQ(menu->activeSelf(), p.menuAfter) << (p.won ? "after the match" : "during the match");
  }
  gc->winningTeam = nullptr;
  eng::Input::Reset();
}

TEST_F(MatchStartUp, BackgroundMusicPausesWithTheGame) {
  eng::InstallAudio();
  eng::AudioSystem::Reset();
  eng::AudioSource* music = nullptr;
  StartMatch(LevelType::STANDARD, GoldDistributionType::NONE, [&](GameController* g) {
    // Placed on the controller's own object before it starts. With playOnAwake off, a playing
    // source means the controller started it.
    music = g->gameObject()->AddComponent<eng::AudioSource>();
    music->set_playOnAwake(false);
    music->set_loop(true);
    music->set_clip(eng::MakeAudioClip("Theme", 60));
  });
  StepSeconds(0.1f);
  EXPECT_TRUE(music->isPlaying());
  // Stopping time pauses the music rather than ending it, so time scale 1 can take it up again.
  eng::Time::set_timeScale(0);
  StepSeconds(0.1f);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_TRUE(music->isPaused());
  eng::Time::set_timeScale(1);
  StepSeconds(0.1f);
  EXPECT_TRUE(music->isPlaying());
}

// ---- what the level answers -------------------------------------------------------------------

class LevelAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Reset(17, 1000.0);
    CampaignData::ResetState();
    level = eng::GameObject::Create("Level")->AddComponent<BaseLevel>();
    eng::GameObject* match = eng::GameObject::Create("Match");
    match->SetActive(false);
    gc = match->AddComponent<GameController>();
    // The controller's object stays inactive, so the static instance is set by hand for code that
    // looks the match up through it; TearDown clears it so no later test sees a dead pointer.
    GameController::instance = gc;
    gc->level = level;
    left = eng::GameObject::Create("Left");
    right = eng::GameObject::Create("Right");
    gc->friendlyTeam.reset(new Team(left, nullptr, 1, nullptr, TeamVariables{}));
    gc->enemyTeam.reset(new Team(right, nullptr, -1, nullptr, TeamVariables{}));
    gc->friendlyTeam->opposingTeam = gc->enemyTeam.get();
    gc->enemyTeam->opposingTeam = gc->friendlyTeam.get();
  }
  void TearDown() override {
    eng::World::Get().Clear();
    GameController::instance = nullptr;
    CampaignData::ResetState();
  }
  Unit* UnitOf(Team* team, UnitType type) {
    // A type and a team suffice for the level's questions; no frame runs in these tests, so the
    // unit does not start.
    Unit* u = eng::GameObject::Create("U")->AddComponent<Unit>();
    u->type = type;
    u->team = team;
    return u;
  }
  BaseLevel* level = nullptr;
  GameController* gc = nullptr;
  eng::GameObject *left = nullptr, *right = nullptr;
};

// The case without winner and without team guards against a bare comparison of the two, where null
// equals null and a barricade would cheer. The exclusions by type are tried on the winning side,
// where they matter.
TEST_F(LevelAnswers, OnlyTheWinnersCheerAndNeverGiantsOrTheUndead) {
  Team* f = gc->friendlyTeam.get();
  Team* e = gc->enemyTeam.get();
  const struct {
    const char* what;
    Team* winner;
    Team* side;
    UnitType type;
    bool endless;
    bool cheers;
  } cases[] = {
      {"no winner yet", nullptr, f, UnitType::SWORDSMAN, false, false},
      {"a team without side while nobody won", nullptr, nullptr, UnitType::BARRICADE, false, false},
      {"the winning side", f, f, UnitType::SWORDSMAN, false, true},
      {"the losing side", e, f, UnitType::SWORDSMAN, false, false},
      {"enemy winners", e, e, UnitType::ARCHER, false, true},
      {"a winning giant", f, f, UnitType::GIANT, false, false},
      {"a winning boss", e, e, UnitType::GIANT_BOSS, false, false},
      {"a winning undead", e, e, UnitType::ZOMBIE, false, false},
      {"a winning healer", f, f, UnitType::RURUZ, false, false},
      {"endless: the undead side winning", e, e, UnitType::ZOMBIE_RUNNER, true, false},
      {"endless: the player winning", f, f, UnitType::SWORDSMAN, true, true},
  };
  for (const auto& c : cases) {
    // The save slot decides whether the campaign data counts as endless; slot 0 puts it back for
    // the next case, as the state is static.
    CampaignData::SetSaveSlot(c.endless ? CampaignData::ENDLESS_UNDEAD_SAVE_SLOT : 0);
    gc->winningTeam = c.winner;
    EXPECT_EQ(level->ShouldUnitCheer(UnitOf(c.side, c.type)), c.cheers) << c.what;
    EXPECT_FALSE(level->ShouldUnitStandStill(UnitOf(c.side, c.type))) << c.what;
  }
}

// Three things have to hold together: a defence level, a friendly win and an enemy unit. Each of
// the false rows breaks at least one of them.
TEST_F(LevelAnswers, EnemiesRunHomeOnlyFromALostDefence) {
  Team* f = gc->friendlyTeam.get();
  Team* e = gc->enemyTeam.get();
  const struct {
    LevelType type;
    Team* winner;
    Team* side;
    bool runs;
  } cases[] = {{LevelType::DEFENCE, f, e, true},   {LevelType::DEFENCE, f, f, false},
               {LevelType::DEFENCE, e, e, false},  {LevelType::DEFENCE, nullptr, e, false},
               {LevelType::STANDARD, f, e, false}, {LevelType::ATTACK, f, e, false}};
  for (const auto& c : cases) {
    level->levelType = c.type;
    gc->winningTeam = c.winner;
    EXPECT_EQ(level->ShouldRunHome(UnitOf(c.side, UnitType::SWORDSMAN)), c.runs)
        << LevelTypeName(c.type) << (c.side == e ? " enemy" : " friendly");
  }
}

TEST_F(LevelAnswers, BuildTargetsComeFromTheSideOrTheDefaults) {
  Team* e = gc->enemyTeam.get();
  const struct {
    UnitType type;
    int target;
  } defaults[] = {{UnitType::MINER, 5},  {UnitType::SWORDSMAN, 3}, {UnitType::ARCHER, 3},    {UnitType::SPEARMAN, 3},
                  {UnitType::WIZARD, 3}, {UnitType::GIANT, 3},     {UnitType::GIANT_BOSS, 0}};
  for (const auto& d : defaults) EXPECT_EQ(BaseLevel::GetTeamAiBuildTargetForUnit(e, d.type), d.target);
  // The team's own list goes before the defaults: the giant's first entry 7 beats the later 1, the
  // boss gets 2 instead of 0, and the miner, not listed, keeps 5.
  e->teamVariables.buildTargets = {{UnitType::GIANT, 7}, {UnitType::GIANT, 1}, {UnitType::GIANT_BOSS, 2}};
  EXPECT_EQ(BaseLevel::GetTeamAiBuildTargetForUnit(e, UnitType::GIANT), 7) << "the first entry counts";
  EXPECT_EQ(BaseLevel::GetTeamAiBuildTargetForUnit(e, UnitType::GIANT_BOSS), 2);
  EXPECT_EQ(BaseLevel::GetTeamAiBuildTargetForUnit(e, UnitType::MINER), 5);
}

TEST_F(LevelAnswers, TutorialMessagesShowOnceAndFallBackToTheTerm) {
  eng::Localization::SetTextsForTest(eng::Localization::CurrentLanguage(), {{"tip_attack", "Attack now!"}});
  eng::GameObject* message = eng::GameObject::Create("TutorialMessage");
  eng::Text* text = eng::GameObject::Create("Text", message)->AddComponent<eng::Text>();
  message->SetActive(false);
  gc->tutorialMessage = message;
  // Hiding keeps the remembered term, so asking for tip_attack again leaves the message hidden.
  // Showing another term replaces it, after which tip_attack appears once more. A term without a
  // text is shown as it is.
  const struct {
    const char* action;  // "show" or "hide"
    const char* term;
    bool shown;
    const char* text;
  } steps[] = {
      {"show", "tip_attack", true, "Attack now!"},
      {"hide", "", false, "Attack now!"},
      {"show", "tip_attack", false, "Attack now!"},  // the same term again stays hidden
      {"show", "tip_unknown_term", true, "tip_unknown_term"},
      {"show", "tip_attack", true, "Attack now!"},
  };
  for (const auto& s : steps) {
    if (std::string(s.action) == "show")
      level->ShowTutorialMessage(s.term);
    else
      level->HideTutorialMessage();
    EXPECT_EQ(message->activeSelf(), s.shown) << s.action << " " << s.term;
    EXPECT_EQ(text->text(), s.text) << s.action << " " << s.term;
  }
  EXPECT_EQ(level->currentMessage, "tip_attack");
  eng::Localization::ResetForTest();
}

// ---- mines --------------------------------------------------------------------------------

class MineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Reset(23, 1000.0);
    eng::GameObject* go = eng::GameObject::Create("Mine");
    // On the near edge, where the battlefield scale is 1.14; z starts at 0 so the depth taken from
    // y shows.
    go->transform()->set_position({3, GameController::BATTLEFIELD_BOTTOM, 0});
    mine = go->AddComponent<Mine>();
    other = eng::GameObject::Create("Other")->AddComponent<Mine>();
    eng::Engine::Frame(1.f / 60);  // the mines start
  }
  void TearDown() override { eng::World::Get().Clear(); }
  // A miner whose AI means to work the given mine.
  Unit* Miner(int id, Mine* works) {
    Unit* u = eng::GameObject::Create("Miner")->AddComponent<Unit>();
    u->type = UnitType::MINER;
    u->id = id;
    auto* ai = new MinerAi(u);
    // The mine reads this field to see whether a holder still works for it, so a miner with
    // another mine here loses its spot.
    ai->assignedMine = works;
    u->ai.reset(ai);
    return u;
  }
  Mine* mine = nullptr;
  Mine* other = nullptr;
};

TEST_F(MineTest, StartsAtItsDepthAndScale) {
  EXPECT_FLOAT_EQ(mine->transform()->position().z, GameController::BATTLEFIELD_BOTTOM);
  EXPECT_NEAR(mine->transform()->localScale().x, 1.14f, 1e-5f);
  EXPECT_EQ(mine->initialGold, 2500);
  EXPECT_TRUE(mine->HasGold());
}

TEST_F(MineTest, ExtractingTakesAtMostWhatIsLeftAndEmptiesTheMine) {
  // The mine is switched off by the extraction that takes the last gold: 1475 left against 5000
  // asked yields 1475. Asking the empty mine again yields 0 and leaves the gold at 0, not below.
  const struct {
    int ask, got, left;
    bool active;
  } steps[] = {{1000, 1000, 1500, true}, {25, 25, 1475, true}, {5000, 1475, 0, false}, {10, 0, 0, false}};
  for (const auto& s : steps) {
    EXPECT_EQ(mine->ExtractGold(s.ask), s.got) << "asking " << s.ask;
    EXPECT_EQ(mine->gold, s.left);
    EXPECT_EQ(mine->gameObject()->activeSelf(), s.active);
  }
  EXPECT_FALSE(mine->HasGold());
}

TEST_F(MineTest, TwoMinersPerMineUntilOneFallsOrLeaves) {
  Unit* a = Miner(1, mine);
  Unit* b = Miner(2, mine);
  Unit* c = Miner(3, mine);
  EXPECT_TRUE(mine->ReserveSpotForMiner(a));
  // False means no new spot was given, not that the miner lacks one; HasSpaceForMiner still
  // answers true for a holder.
  EXPECT_FALSE(mine->ReserveSpotForMiner(a)) << "already holds one";
  EXPECT_TRUE(mine->HasSpaceForMiner(a));
  EXPECT_TRUE(mine->ReserveSpotForMiner(b));
  EXPECT_FALSE(mine->HasSpaceForMiner(c));
  EXPECT_FALSE(mine->ReserveSpotForMiner(c));
  // The spot of a dead miner is freed when the next one asks: a drops out, c moves in and the mine
  // is full again with b and c.
  a->health = 0;
  EXPECT_TRUE(mine->ReserveSpotForMiner(c)) << "the dead miner's spot is free";
  EXPECT_FALSE(mine->MinerAlreadyHasSpot(a));
  Unit* d = Miner(4, mine);
  EXPECT_FALSE(mine->ReserveSpotForMiner(d));
  // With b gone the list is c, d, so c stands at 3 - 1 = 2 and d at 4. Sides follow the list
  // order, so d changes to 2 once c leaves.
  static_cast<MinerAi*>(b->ai.get())->assignedMine = other;
  EXPECT_TRUE(mine->ReserveSpotForMiner(d)) << "a miner that turned to another mine gives its spot up";
  // The first miner in the list stands on one side, every other on the other.
  EXPECT_FLOAT_EQ(mine->GetMiningSpotForMiner(c).x, 3 - 1);
  EXPECT_FLOAT_EQ(mine->GetMiningSpotForMiner(d).x, 3 + 1);
  EXPECT_FLOAT_EQ(mine->GetMiningSpotForMiner(Miner(9, mine)).x, 3 + 1) << "without a spot";
  mine->RelinquishSpotForMiner(c);
  EXPECT_FLOAT_EQ(mine->GetMiningSpotForMiner(d).x, 3 - 1);
}

// ---- reinforcement offer --------------------------------------------------------------------

class ReinforcementOffer : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Engine::Reset(21, 1000.0);
    eng::GameObject* levelObject = eng::GameObject::Create("Level");
    level = levelObject->AddComponent<BaseLevel>();
    eng::GameObject* match = eng::GameObject::Create("Match");
    match->SetActive(false);
    gc = match->AddComponent<GameController>();
    gc->level = level;
    eng::GameObject* hudObject = eng::GameObject::Create("HUD");
    // Both the match and the HUD stay inactive, so neither starts; the tests call
    // InitAddUnitParams themselves, and just the references it uses are set.
    hudObject->SetActive(false);
    HudController* hud = hudObject->AddComponent<HudController>();
    gc->hud = hud;
    eng::GameObject* buttonObject = eng::GameObject::Create("AddUnit");
    button = buttonObject->AddComponent<HudAddUnit>();
    eng::GameObject* icon = eng::GameObject::Create("UnitIcon", buttonObject);
    button->unitIcon = icon->transform();
    // The button picks its icon by these names. SwordsmanClub is among them although no case
    // allows it, so a wrongly lit one would show up in ActiveIcons.
    for (const char* n : {"Miner", "Swordsman", "SwordsmanClub", "Archer", "Spearman", "Wizard", "Giant"})
      eng::GameObject::Create(n, icon);
    eng::GameObject* count = eng::GameObject::Create("Count", buttonObject);
    button->countText = count->AddComponent<eng::Text>();
    hud->hudAddUnit = button;
  }
  void TearDown() override { eng::World::Get().Clear(); }
  std::vector<std::string> ActiveIcons() const {
    std::vector<std::string> out;
    for (eng::Transform* c : button->unitIcon->children())
      if (c->gameObject()->activeSelf()) out.push_back(c->gameObject()->name());
    return out;
  }
  BaseLevel* level = nullptr;
  GameController* gc = nullptr;
  HudAddUnit* button = nullptr;
};

TEST_F(ReinforcementOffer, FewerThanTwoOwnedTypesHideTheButton) {
  const std::vector<std::vector<UnitType>> cases = {{}, {UnitType::SWORDSMAN}, {UnitType::MINER}};
  for (const auto& owned : cases) {
    // Switched on again each round, since the case before has left the button hidden.
    button->gameObject()->SetActive(true);
    level->friendlyTeam.unitTypes = owned;
    gc->InitAddUnitParams();
    EXPECT_FALSE(button->gameObject()->activeSelf()) << owned.size() << " owned types";
  }
}

TEST_F(ReinforcementOffer, OffersAnOwnedOrTheNextTypeWithItsCount) {
  const std::map<UnitType, int> counts = {{UnitType::MINER, 4},    {UnitType::SWORDSMAN, 4}, {UnitType::ARCHER, 4},
                                          {UnitType::SPEARMAN, 2}, {UnitType::WIZARD, 1},    {UnitType::GIANT, 1}};
  const std::map<UnitType, std::string> icon = {{UnitType::MINER, "Miner"},   {UnitType::SWORDSMAN, "Swordsman"},
                                                {UnitType::ARCHER, "Archer"}, {UnitType::SPEARMAN, "Spearman"},
                                                {UnitType::WIZARD, "Wizard"}, {UnitType::GIANT, "Giant"}};
  const struct {
    std::vector<UnitType> owned;
    // Owned types plus the next one in the order miner, swordsman, archer, spearman, wizard,
    // giant: two owned types add the archer, five add the giant, and with all six there is no
    // next.
    std::set<UnitType> allowed;
  } cases[] = {
      {{UnitType::MINER, UnitType::SWORDSMAN}, {UnitType::MINER, UnitType::SWORDSMAN, UnitType::ARCHER}},
      {{UnitType::MINER, UnitType::SWORDSMAN, UnitType::ARCHER, UnitType::SPEARMAN, UnitType::WIZARD},
       {UnitType::MINER, UnitType::SWORDSMAN, UnitType::ARCHER, UnitType::SPEARMAN, UnitType::WIZARD, UnitType::GIANT}},
      {{UnitType::MINER, UnitType::SWORDSMAN, UnitType::ARCHER, UnitType::SPEARMAN, UnitType::WIZARD, UnitType::GIANT},
       {UnitType::MINER, UnitType::SWORDSMAN, UnitType::ARCHER, UnitType::SPEARMAN, UnitType::WIZARD, UnitType::GIANT}},
  };
  for (const auto& c : cases) {
    level->friendlyTeam.unitTypes = c.owned;
    std::set<UnitType> seen;
    for (int draw = 0; draw < 40; ++draw) {
      gc->InitAddUnitParams();
      // Fatal, so that counts.at and icon.at below are not asked for a type they lack.
      ASSERT_TRUE(c.allowed.count(gc->addUnitType)) << UnitTypeName(gc->addUnitType);
      seen.insert(gc->addUnitType);
      EXPECT_EQ(gc->addUnitCount, counts.at(gc->addUnitType));
      EXPECT_EQ(button->countText->text(), "X" + std::to_string(gc->addUnitCount));
      // Exactly one icon may be lit, so each draw also has to switch off the one of the draw
      // before.
      EXPECT_EQ(ActiveIcons(), std::vector<std::string>{icon.at(gc->addUnitType)});
      EXPECT_TRUE(button->gameObject()->activeSelf());
    }
    // The draw is uniform over the candidates: 40 draws reach every one of them.
    EXPECT_EQ(seen, c.allowed);
  }
}

}  // namespace
}  // namespace game
