/*
 * Rebuilds the engine world and the game's static state around every test, so a test starts from
 * the same seed, clock and battlefield whatever ran before it. SetUp registers the rig, then the
 * health bar template, then the match; after that a test makes units with MakeUnit, or through the
 * pool with RegisterUnitTemplate, and moves time on with Step. Nothing advances between those
 * calls, so values set by hand stay exact until the next frame. The world holds the objects behind
 * the raw pointers kept here, so they are good only until TearDown clears it.
 */
#pragma once
// A small battlefield for unit tests: a match controller with two teams (walls at -10 and +10,
// screen edges at -20 and +20), the player-control singleton, and units built in code on a
// test rig whose animations have known names and lengths. Frames are stepped at 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/install_animation.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/track_entry.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/persist/player_prefs.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/ai/unit_ai.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/health_bar.h"
#include "game/core/sound_manager.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/core/user_interface.h"
#include "game/levels/base_level.h"
#include "game/levels/campaign_data.h"
#include "game/persistence/achievement_popup.h"
#include "game/persistence/achievement_store.h"
#include "game/store/skin_data.h"
#include "tests/game/game_state_reset.h"
#include "tests/game/register_game.h"

namespace game::testing {

// The one link between the registered rig data and the units: BuildUnitObject asks for the
// skeleton by this name, so both places must use the same constant.
inline constexpr const char* kTestRig = "UnitTestRig";
inline constexpr float kWallX = 10;
inline constexpr float kEdgeX = 20;
// Halfway between the band's limits. Walls, edges and units placed without a y all sit here, so
// the clamp to the battlefield leaves them alone.
inline constexpr float kMidY = (GameController::BATTLEFIELD_TOP + GameController::BATTLEFIELD_BOTTOM) / 2;

// Bones with "arm" in their names so the arms-only run layer has something to keep.
inline constexpr const char* kTestRigJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 1.0},
    {"name": "torso", "parent": "hip", "y": 0.2, "length": 0.6},
    {"name": "head", "parent": "torso", "y": 0.6},
    {"name": "arm_front", "parent": "torso", "x": 0.2, "y": 0.5, "rotation": -90, "length": 0.4},
    {"name": "arm_back", "parent": "torso", "x": -0.2, "y": 0.5, "rotation": -90, "length": 0.4},
    {"name": "leg", "parent": "hip", "rotation": -90, "length": 1.0}
  ],
  "attachments": [
    {"name": "body", "kind": "region", "width": 0.4, "height": 1.6, "offset": [0, 0.3]},
    {"name": "helm", "kind": "region", "width": 0.3, "height": 0.2},
    {"name": "helm-gold", "kind": "region", "width": 0.3, "height": 0.25},
    {"name": "sword", "kind": "line", "points": [[0, 0], [0.8, 0]], "width": 0.05},
    {"name": "spear", "kind": "line", "points": [[0, 0], [1.4, 0]], "width": 0.04},
    {"name": "Starwdropshadow", "kind": "region", "width": 0.3, "height": 0.3, "offset": [0, 2.6]},
    {"name": "StarEnemy", "kind": "region", "width": 0.3, "height": 0.3, "offset": [0, 2.6]},
    {"name": "swoosh", "kind": "region", "width": 1.0, "height": 0.5}
  ],
  "slots": [
    {"name": "body", "bone": "torso", "attachment": "body"},
    {"name": "helm", "bone": "head", "attachment": "helm"},
    {"name": "weapon", "bone": "arm_front", "attachment": "sword"},
    {"name": "Swoosh", "bone": "arm_front"},
    {"name": "root", "bone": "root"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "weapon": ["sword", "spear"],
      "helm": ["helm", "helm-gold"],
      "root": ["Starwdropshadow", "StarEnemy"],
      "Swoosh": ["swoosh"]
    }}
  ],
  "animations": [
    {"name": "Stand", "duration": 1.0},
    {"name": "Stand2", "duration": 1.0},
    {"name": "Stand-Block", "duration": 1.0},
    {"name": "Run", "duration": 0.8, "bones": [
      {"bone": "hip", "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.4, "x": 0, "y": 0.05}]},
      {"bone": "arm_front", "rotate": [{"time": 0, "value": -25}, {"time": 0.4, "value": 25}]},
      {"bone": "arm_back", "rotate": [{"time": 0, "value": 25}, {"time": 0.4, "value": -25}]},
      {"bone": "leg", "rotate": [{"time": 0, "value": 30}, {"time": 0.4, "value": -30}]}
    ]},
    {"name": "Run2", "duration": 0.8},
    {"name": "Run-Block", "duration": 0.8},
    {"name": "Attack", "duration": 1.0, "events": [{"time": 0.6, "name": "Hit"}]},
    {"name": "Attack-Line2", "duration": 1.0, "events": [{"time": 0.6, "name": "Hit"}]},
    {"name": "Attack-Block", "duration": 0.8, "events": [{"time": 0.5, "name": "Hit"}]},
    {"name": "Block", "duration": 0.5},
    {"name": "Block2", "duration": 0.5},
    {"name": "Block-Neutral", "duration": 0.3},
    {"name": "Death", "duration": 1.2},
    {"name": "Death-Headshot", "duration": 0.8},
    {"name": "Death-Headshot-Forward", "duration": 0.8},
    {"name": "Death-Headshot-Spear", "duration": 0.9},
    {"name": "Death-Headshot-Spearman-Spear", "duration": 0.9},
    {"name": "Death-Headshot-Forward-Spear", "duration": 0.9},
    {"name": "Fall", "duration": 1.0},
    {"name": "Idle", "duration": 2.0},
    {"name": "Cheering", "duration": 0.8},
    {"name": "Control-Unit1", "duration": 0.8},
    {"name": "Spearman-Block-Attack2", "duration": 1.0}
  ]
})";

class UnitFixture : public ::testing::Test {
 public:
  // Fixed, so that tests over random draws, such as the one on alert margins, see the same
  // sequence in each run.
  static constexpr uint64_t kSeed = 20240611;
  static constexpr float kDt = 1.f / 60;

  // The order matters: the engine is reset before the physics, animation and audio are installed,
  // and the health bar template and teams must exist before a test can initialise a unit.
  void SetUp() override {
    // The libraries on top of the battle install their hooks (upgrades, skins, achievements).
    static bool registered = false;
    // The static flag lives as long as the process while Engine::Reset runs for each test, so the
    // registrations have to outlast a reset.
    if (!registered) {
      registered = true;
      RegisterGameLibraries();
    }
    eng::Engine::Reset(kSeed, 1000.0);
    // A setting of the world and not of one test, which is why TearDown switches it off again.
    eng::World::Get().set_rethrowHookExceptions(true);
    eng::InstallPhysics();
    eng::InstallAnimation();
    eng::InstallAudio();
    eng::PlayerPrefs::UseInMemory();
    ResetGameState();
    SoundManager::hasInit = true;  // no sound manager unless a test builds one
    // Health ticks are only recorded here, for tests to inspect. The lambda keeps a pointer to
    // this fixture in a static, so TearDown has to clear it before the fixture object goes away.
    Unit::onHealthTick = [this](eng::GameObject*, const Unit::HealthTickRequest& r) { ticks.push_back(r); };
    RegisterRig();
    BuildHealthBarTemplate();
    BuildMatch();
  }

  // The world is cleared while the singleton pointers are still set, so teardown code that reads
  // them during Clear finds the match it belonged to. The pool and sound tables are static and
  // filled by tests, so they are reset separately from the world.
  void TearDown() override {
    Unit::onHealthTick = nullptr;
    eng::World::Get().Clear();
    GameController::instance = nullptr;
    UserInterface::instance = nullptr;
    BaseLevel::instance = nullptr;
    GamePool::ResetAll();
    SoundManager::ResetAll();
    eng::World::Get().set_rethrowHookExceptions(false);
  }

  // ---- the battlefield ----------------------------------------------------------------------

  static void RegisterRig() {
    // The flag is set before the load, so the text is parsed at most once per process, also when
    // loading fails. Like the libraries, the registered rig has to survive Engine::Reset.
    static bool registered = false;
    if (registered) return;
    registered = true;
    auto data = eng::SkeletonData::LoadFromText(kTestRigJson, kTestRig, "unit_fixture.h");
    ASSERT_NE(data, nullptr);
    eng::SkeletonData::Register(data);
  }

  // Canvas with a filled bar and a status icon, like the editor's template.
  void BuildHealthBarTemplate() {
    // The tree is built live, copied, and the copy becomes the template. The bar and status
    // references are set before copying, so they belong to what is copied.
    eng::GameObject* live = eng::GameObject::Create("HealthBarCanvas");
    live->AddComponent<eng::Canvas>()->set_renderMode(eng::RenderMode::WorldSpace);
    eng::GameObject* barObject = eng::GameObject::Create("Bar", live);
    auto* bar = barObject->AddComponent<eng::Image>();
    eng::GameObject* statusObject = eng::GameObject::Create("Status", live);
    auto* status = statusObject->AddComponent<eng::Image>();
    auto* hb = live->AddComponent<HealthBar>();
    hb->bar = bar;
    hb->statusIndicator = status;
    // Plain names, which the status icon test compares with the indicator's sprite.
    hb->slow = "icon_slow";
    hb->burn = "icon_burn";
    hb->poison = "icon_poison";
    std::vector<eng::GameObject*> made = eng::InstantiateTrees({live}, true, true);
    // Immediate, so the live canvas is already gone when the first frame is stepped. One root went
    // in, so the front of the result is its copy.
    eng::DestroyImmediate(live);
    Unit::healthBarTemplate = made.front();
  }

  // Edges and walls come first because the Team constructors take them, and the teams come before
  // the links between them.
  void BuildMatch() {
    leftEdge = Edge("ScreenEdgeLeft", -kEdgeX);
    rightEdge = Edge("ScreenEdgeRight", kEdgeX);
    friendlyWall = eng::GameObject::Create("FriendlyWall");
    friendlyWall->transform()->set_position({-kWallX, kMidY, 0});
    enemyWall = eng::GameObject::Create("EnemyWall");
    enemyWall->transform()->set_position({kWallX, kMidY, 0});
    // Inactive, so the controller's own start-up (level loading) never runs.
    match = eng::GameObject::Create("Match");
    match->SetActive(false);
    gc = match->AddComponent<GameController>();
    // Set by hand because the controller's own start-up does not run on the inactive object.
    GameController::instance = gc;
    gc->screenEdgeLeft = leftEdge;
    gc->screenEdgeRight = rightEdge;
    gc->friendlyWall = friendlyWall;
    gc->enemyWall = enemyWall;
    // The third argument is the side's direction, 1 towards positive x and -1 towards negative x.
    // Movement tests multiply by it to write one expectation for both sides.
    gc->friendlyTeam.reset(new Team(leftEdge, friendlyWall, 1, nullptr, TeamVariables{}));
    gc->enemyTeam.reset(new Team(rightEdge, enemyWall, -1, nullptr, TeamVariables{}));
    // Each team needs the other, so they can be linked only once both have been built.
    Friendly()->opposingTeam = Enemy();
    Enemy()->opposingTeam = Friendly();
    eng::GameObject* uiObject = eng::GameObject::Create("UserInterface");
    ui = uiObject->AddComponent<UserInterface>();
  }

  static eng::GameObject* Edge(const char* name, float x) {
    // The box is centred on the object, so the left edge at -20 covers x from -21 to -19.
    eng::GameObject* go = eng::GameObject::Create(name);
    go->transform()->set_position({x, kMidY, 0});
    go->AddComponent<eng::BoxCollider2D>()->set_size({2, 10});
    return go;
  }

  // Both accessors go through the controller at each call, so they work only after BuildMatch and
  // stop working once the world is cleared.
  Team* Friendly() const { return gc->friendlyTeam.get(); }
  Team* Enemy() const { return gc->enemyTeam.get(); }

  // ---- units --------------------------------------------------------------------------------

  // The template values a test starts from; adjust before MakeUnit.
  static void ConfigureDefaults(Unit* u) {
    // Names here must exist in the rig. Except for blocking, each list has a single entry, so
    // whichever entry is picked, a test can compare the track with a fixed name.
    u->runAnimations = {"Run"};
    u->runWhileBlockingAnimations = {"Run-Block"};
    u->standAnimations = {"Stand"};
    u->standWhileBlockingAnimations = {"Stand-Block"};
    u->attackAnimations = {"Attack"};
    u->attackAnimationsSecondLine = {"Attack-Line2"};
    u->attackWhileBlockingAnimations = {"Attack-Block"};
    u->deathAnimations = {"Death"};
    u->blockAnimations = {"Block", "Block2"};
    u->idleAnimations = {"Idle"};
    u->fallAnimations = {"Fall"};
    u->neutralAnimationAfterBlocking = "Block-Neutral";
    u->attackPushPower = 0;
  }

  // A unit object as a template would make it: body, trigger box, skeleton child.
  static Unit* BuildUnitObject(float x, float y, UnitType type, const std::function<void(Unit*)>& before) {
    // Init is not called here. That lets the same builder serve live units and pool templates,
    // which must be copied before any Init.
    eng::GameObject* go = eng::GameObject::Create(std::string(UnitTypeName(type)));
    go->transform()->set_position({x, y, 0});
    auto* rb = go->AddComponent<eng::Rigidbody2D>();
    // The y axis is a position on the field, so gravity would drag units down and out of the band.
    rb->set_gravityScale(0);
    rb->set_mass(10);
    // Without this a push off centre would tip the body over.
    rb->set_freezeRotation(true);
    auto* box = go->AddComponent<eng::BoxCollider2D>();
    box->set_size({0.6f, 1.8f});
    // Half the height, so the box spans 0 to 1.8 above the object's position and the position
    // marks the feet.
    box->set_offset({0, 0.9f});
    // The body, the box and the skeleton child are all in place before Unit is added, so its
    // lookups find them whenever they run.
    eng::GameObject* skeletonObject = eng::GameObject::Create("Skeleton", go);
    auto* sa = skeletonObject->AddComponent<eng::SkeletonAnimation>();
    sa->set_skeletonDataName(kTestRig);
    auto* u = go->AddComponent<Unit>();
    u->type = u->prefabType = type;
    ConfigureDefaults(u);
    // Runs after the defaults, so a test's values win. The check is needed because calling an
    // empty std::function throws.
    if (before) before(u);
    return u;
  }

  // A unit initialised into the team (or none) and listed in it. `before` runs on the editor
  // values before Init.
  Unit* MakeUnit(Team* team, float x, float y = kMidY, UnitType type = UnitType::SWORDSMAN,
                 const std::function<void(Unit*)>& before = {}) {
    // The unit is built directly and does not come from the pool. With a null team it is
    // initialised all the same but listed nowhere.
    Unit* u = BuildUnitObject(x, y, type, before);
    u->Init(team);
    if (team) team->units.emplace_back(u);
    return u;
  }

  // Registers a template of the type with the game pool (pool of one), as the pool's Init does.
  static Unit* RegisterUnitTemplate(UnitType type, const std::function<void(Unit*)>& before = {}) {
    // The live unit serves only to be copied. The copy is both the prefab for lookups and the
    // source of the pool, and its Unit is what gets returned.
    Unit* live = BuildUnitObject(0, kMidY, type, before);
    std::vector<eng::GameObject*> made = eng::InstantiateTrees({live->gameObject()}, true, true);
    eng::DestroyImmediate(live->gameObject());
    Unit* templ = made.front()->GetComponent<Unit>();
    GamePool::unitPrefabs[type] = templ;
    GamePool::units[type] = std::make_shared<ObjectPool>(made.front(), 1);
    return templ;
  }

  static eng::Skeleton* SkeletonOf(Unit* u) { return u->GetSkeleton(); }
  static eng::AnimationState* StateOf(Unit* u) { return u->GetAnimationState(); }
  // An empty track gives an empty string, so a test can compare with "" to say that nothing plays
  // there.
  static std::string TrackName(Unit* u, int track = 0) {
    eng::TrackEntry* e = u->CurrentEntry(track);
    return e ? e->animation().name() : std::string();
  }
  // Puts an animation on a track at a given time, as if it had been playing.
  static eng::TrackEntry* PutOnTrack(Unit* u, const std::string& name, int track, float time, bool loop = false) {
    // No frame is run, so code called right afterwards sees exactly this time. A null entry from
    // SetAnimation is passed on to the caller.
    eng::TrackEntry* e = StateOf(u)->SetAnimation(track, name, loop);
    if (e) e->set_trackTime(time);
    return e;
  }

  // Table tests pass nullptr to drop the selection left by the row before.
  void Select(Unit* u) { ui->SetUnitSelected(u); }

  // A level script of the given type for the match; inactive, so it never runs by itself.
  BaseLevel* AttachLevel(LevelType type) {
    // May be called again within a test: the earlier level object stays in the world, and the
    // controller points at the newest one.
    eng::GameObject* go = eng::GameObject::Create("Level");
    go->SetActive(false);
    auto* level = go->AddComponent<BaseLevel>();
    level->levelType = type;
    gc->level = level;
    return level;
  }

  // Skins made here share one name unless the callback changes it, so two of them differ only by
  // their flags and unit.
  static Skin SkinWith(const std::function<void(Skin&)>& flags) {
    Skin s;
    s.name = "testLeaf";
    flags(s);
    return s;
  }

  // ---- time ---------------------------------------------------------------------------------

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) eng::Engine::Frame(kDt);
  }
  // Rounds to whole frames, since plain truncation could lose one to float error: 0.05 s is 3
  // frames and 25.1 s is 1506. Less than half a frame steps nothing.
  static void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kDt))); }
  static float Now() { return eng::Time::time(); }

  // ---- sounds -------------------------------------------------------------------------------

  // A sound manager whose clip table holds one long clip per key.
  void EnableSounds(const std::vector<std::string>& keys) {
    // SetUp marks sound as initialised, so the mark is taken back before the manager is added. The
    // step then gives its start-up a frame to run.
    SoundManager::hasInit = false;
    eng::GameObject* go = eng::GameObject::Create("SoundManager");
    go->AddComponent<SoundManager>();
    Step();
    ASSERT_NE(SoundManager::instance, nullptr);
    // Whatever the manager loaded is dropped, so only the given keys have clips. Each clip is
    // named after its key, which is why PlayingSounds returns keys.
    SoundManager::instance->clips.clear();
    for (const auto& k : keys) SoundManager::instance->clips[k] = {eng::MakeAudioClip(k, 30)};
  }
  // Needs EnableSounds first, as the manager is used without a check. Empty sources are skipped.
  static void StopSounds() {
    for (auto& s : SoundManager::instance->sources)
      if (s) s->Stop();
  }
  static std::set<std::string> PlayingSounds() {
    // A set, so a clip playing on two sources at once is reported once.
    std::set<std::string> out;
    for (auto& s : SoundManager::instance->sources)
      if (s && s->isPlaying() && s->clip()) out.insert(s->clip()->name());
    return out;
  }

  eng::GameObject *leftEdge = nullptr, *rightEdge = nullptr, *friendlyWall = nullptr, *enemyWall = nullptr;
  eng::GameObject* match = nullptr;
  GameController* gc = nullptr;
  UserInterface* ui = nullptr;
  // In the order the requests arrive. gtest makes a new fixture object for each test, so the list
  // starts empty.
  std::vector<Unit::HealthTickRequest> ticks;
};

}  // namespace game::testing
