#pragma once
// A small battlefield for the unit-type tests: a match controller (its own start-up never
// runs) with two teams whose walls stand at -10 and +10, the player-control singleton, and
// sword and miner units built in code on a rig whose animations have known names, lengths
// and events. When a test switches it on, a driver ticks the AI of every listed unit at the
// start of each physics step, as the teams do in a match. Frames are stepped at 1/60 s with a seeded random source.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/anim/track_entry.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/persist/player_prefs.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/runtime/engine_services.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ai/unit_ai.h"
#include "game/core/game_controller.h"
#include "game/core/game_pool.h"
#include "game/core/health_bar.h"
#include "game/core/mine.h"
#include "game/core/sound_manager.h"
#include "game/core/team.h"
#include "game/core/unit.h"
#include "game/core/user_interface.h"
#include "game/levels/campaign_data.h"
#include "game/persistence/achievement_popup.h"
#include "game/persistence/achievement_store.h"
#include "game/spells/spell.h"
#include "game/store/skin_data.h"
#include "game/units/miner.h"
#include "game/units/swordsman.h"
#include "tests/game/game_state_reset.h"
#include "tests/game/register_game.h"

namespace game::testing {

inline constexpr const char* kUnitsRig = "UnitsTestRig";
inline constexpr float kWallX = 10;
inline constexpr float kEdgeX = 20;
inline constexpr float kMidY = (GameController::BATTLEFIELD_TOP + GameController::BATTLEFIELD_BOTTOM) / 2;

// Every animation lasts 1 s unless said otherwise; strikes land half-way.
inline constexpr const char* kUnitsRigJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 1.0},
    {"name": "torso", "parent": "hip", "y": 0.2, "length": 0.6},
    {"name": "head", "parent": "torso", "y": 0.6},
    {"name": "arm_front", "parent": "torso", "x": 0.2, "y": 0.5, "rotation": -90, "length": 0.4},
    {"name": "leg", "parent": "hip", "rotation": -90, "length": 1.0}
  ],
  "attachments": [
    {"name": "body", "kind": "region", "width": 0.4, "height": 1.6, "offset": [0, 0.3]},
    {"name": "helm", "kind": "region", "width": 0.3, "height": 0.2},
    {"name": "helm-gold", "kind": "region", "width": 0.3, "height": 0.25},
    {"name": "sword", "kind": "line", "points": [[0, 0], [0.8, 0]], "width": 0.05},
    {"name": "sword-gold", "kind": "line", "points": [[0, 0], [0.9, 0]], "width": 0.06},
    {"name": "pick", "kind": "line", "points": [[0, 0], [0.6, 0]], "width": 0.05},
    {"name": "pick-gold", "kind": "line", "points": [[0, 0], [0.7, 0]], "width": 0.06},
    {"name": "sack", "kind": "region", "width": 0.3, "height": 0.3},
    {"name": "sack-gold", "kind": "region", "width": 0.35, "height": 0.35},
    {"name": "Starwdropshadow", "kind": "region", "width": 0.3, "height": 0.3, "offset": [0, 2.6]},
    {"name": "StarEnemy", "kind": "region", "width": 0.3, "height": 0.3, "offset": [0, 2.6]}
  ],
  "slots": [
    {"name": "body", "bone": "torso", "attachment": "body"},
    {"name": "helm", "bone": "head", "attachment": "helm"},
    {"name": "bag", "bone": "torso", "attachment": "sack"},
    {"name": "weapon", "bone": "arm_front", "attachment": "sword"},
    {"name": "Swoosh", "bone": "arm_front"},
    {"name": "root", "bone": "root"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "weapon": ["sword", "sword-gold", "pick", "pick-gold"],
      "helm": ["helm", "helm-gold"],
      "bag": ["sack", "sack-gold"],
      "root": ["Starwdropshadow", "StarEnemy"]
    }}
  ],
  "animations": [
    {"name": "Stand", "duration": 1.0},
    {"name": "Stand-Block", "duration": 1.0},
    {"name": "Run", "duration": 0.8},
    {"name": "Attack", "duration": 1.0, "events": [{"time": 0.5, "name": "Hit"}]},
    {"name": "Attack-Block", "duration": 1.0, "events": [{"time": 0.5, "name": "Hit"}]},
    {"name": "Attack-Jump", "duration": 1.0, "events": [{"time": 0.5, "name": "Hit"}]},
    {"name": "Mine", "duration": 1.0, "events": [{"time": 0.5, "name": "Mine"}]},
    {"name": "Block", "duration": 0.5},
    {"name": "Block-Neutral", "duration": 0.3},
    {"name": "Death", "duration": 1.2},
    {"name": "Fall", "duration": 1.0}
  ]
})";

// Ticks the AI of every unit of both teams at the start of each physics step (it is created
// before the units, so it runs before their own steps), except the unit under player control.
class AiDriver : public eng::Component {
 public:
  ENG_COMPONENT(AiDriver)
  static inline bool ticking = false;
  void FixedUpdate() override {
    GameController* gc = GameController::instance;
    if (!ticking || !gc) return;
    for (Team* t : {gc->friendlyTeam.get(), gc->enemyTeam.get()}) {
      if (!t) continue;
      const std::vector<eng::Ref<Unit>> units = t->units;  // a tick may kill
      for (const auto& ref : units)
        if (Unit* u = ref.get(); u && u->ai && u != UserInterface::Selected()) u->ai->Tick();
    }
  }
};

class UnitsFixture : public ::testing::Test {
 public:
  static constexpr uint64_t kSeed = 20240611;
  static constexpr float kDt = 1.f / 60;

  void SetUp() override {
    // The libraries on top of the battle install their hooks (upgrades, skins, achievements).
    static bool registered = false;
    if (!registered) {
      registered = true;
      RegisterGameLibraries();
    }
    eng::ResetEngine(kSeed, 1000.0);
    eng::World::Get().set_rethrowHookExceptions(true);
    eng::PlayerPrefs::UseInMemory();
    ResetGameState();
    SoundManager::hasInit = true;  // no sound manager unless a test builds one
    AiDriver::ticking = false;
    RegisterRig();
    BuildHealthBarTemplate();
    BuildMatch();
  }

  void TearDown() override {
    eng::World::Get().Clear();
    GameController::instance = nullptr;
    UserInterface::instance = nullptr;
    GamePool::ResetAll();
    SoundManager::ResetAll();
    Unit::healthBarTemplate = nullptr;
    eng::World::Get().set_rethrowHookExceptions(false);
  }

  // ---- the battlefield ----------------------------------------------------------------------

  static void RegisterRig() { RegisterRigOnce(kUnitsRig, kUnitsRigJson, "units_fixture.h"); }
  // Loads and registers the rig of the name the first time it is asked for in the process.
  static void RegisterRigOnce(const std::string& name, const std::string& json, const char* source) {
    static std::set<std::string> registered;
    if (!registered.insert(name).second) return;
    auto data = eng::SkeletonData::LoadFromText(json, name, source);
    ASSERT_NE(data, nullptr);
    eng::SkeletonData::Register(data);
  }

  static void BuildHealthBarTemplate() {
    eng::GameObject* live = eng::GameObject::Create("HealthBarCanvas");
    live->AddComponent<eng::Canvas>()->set_renderMode(eng::RenderMode::WorldSpace);
    auto* bar = eng::GameObject::Create("Bar", live)->AddComponent<eng::Image>();
    auto* status = eng::GameObject::Create("Status", live)->AddComponent<eng::Image>();
    auto* hb = live->AddComponent<HealthBar>();
    hb->bar = bar;
    hb->statusIndicator = status;
    std::vector<eng::GameObject*> made = eng::InstantiateTrees({live}, true, true);
    eng::DestroyImmediate(live);
    Unit::healthBarTemplate = made.front();
  }

  void BuildMatch() {
    eng::GameObject* left = Edge("ScreenEdgeLeft", -kEdgeX);
    eng::GameObject* right = Edge("ScreenEdgeRight", kEdgeX);
    friendlyWall = eng::GameObject::Create("FriendlyWall");
    friendlyWall->transform()->set_position({-kWallX, kMidY, 0});
    enemyWall = eng::GameObject::Create("EnemyWall");
    enemyWall->transform()->set_position({kWallX, kMidY, 0});
    // Inactive, so that the controller's own start-up (level loading) never runs.
    eng::GameObject* match = eng::GameObject::Create("Match");
    match->SetActive(false);
    gc = match->AddComponent<GameController>();
    GameController::instance = gc;
    gc->screenEdgeLeft = left;
    gc->screenEdgeRight = right;
    gc->friendlyWall = friendlyWall;
    gc->enemyWall = enemyWall;
    gc->friendlyTeam.reset(new Team(left, friendlyWall, 1, nullptr, TeamVariables{}));
    gc->enemyTeam.reset(new Team(right, enemyWall, -1, nullptr, TeamVariables{}));
    Friendly()->opposingTeam = Enemy();
    Enemy()->opposingTeam = Friendly();
    ui = eng::GameObject::Create("UserInterface")->AddComponent<UserInterface>();
    eng::GameObject::Create("AiDriver")->AddComponent<AiDriver>();
  }

  static eng::GameObject* Edge(const char* name, float x) {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->transform()->set_position({x, kMidY, 0});
    go->AddComponent<eng::BoxCollider2D>()->set_size({2, 10});
    return go;
  }

  Team* Friendly() const { return gc->friendlyTeam.get(); }
  Team* Enemy() const { return gc->enemyTeam.get(); }

  // ---- units --------------------------------------------------------------------------------

  // A unit object as a template would make it: body, trigger box, skeleton child. `before`
  // adjusts the editor values.
  template <class T>
  static T* BuildUnitObject(float x, float y, UnitType type, const std::function<void(T*)>& before) {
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
    skeletonObject->AddComponent<eng::SkeletonAnimation>()->set_skeletonDataName(kUnitsRig);
    auto* u = go->AddComponent<T>();
    u->type = u->prefabType = type;
    u->runAnimations = {"Run"};
    u->standAnimations = {"Stand"};
    u->standWhileBlockingAnimations = {"Stand-Block"};
    u->attackAnimations = {"Attack"};
    u->attackWhileBlockingAnimations = {"Attack-Block"};
    u->deathAnimations = {"Death"};
    u->blockAnimations = {"Block"};
    u->fallAnimations = {"Fall"};
    u->neutralAnimationAfterBlocking = "Block-Neutral";
    u->attackPushPower = 0;
    if (before) before(u);
    return u;
  }

  // A sword template with round numbers: maxHealth 100, runningDrag 10, attackDamage 50, leap 70.
  static void SwordTemplate(Swordsman* s) {
    s->maxHealth = s->health = 100;
    s->runningDrag = 10;
    s->stoppingDrag = 5;
    s->staticDrag = 20;
    s->blockingDrag = 4;
    s->attackDamage = 50;
    s->jumpAttackDamage = 70;
    s->jumpAttackAnimations = {"Attack-Jump"};
    s->rageRunningDragDecrease = 3;
  }

  static void MinerTemplate(Miner* m) {
    m->maxHealth = m->health = 120;
    m->formationGroup = GroupKind::MINERS;
    m->mineAnimations = {"Mine"};
    m->bagSize = 100;
    m->amountMinedPerHit = 25;
    m->miningRate = 1;
    m->runningDrag = 4;
    m->stoppingDrag = 6;
    m->staticDrag = 10;
    m->blockingDrag = 0;
    m->attackRange = 1.2f;
    m->attackRangeSecondLine = 1.2f;
    m->attackDamage = 10;
    m->slot_weapon = "pick";
  }

  // Initialised into the team (or none) and listed in it.
  Swordsman* MakeSwordsman(Team* team, float x, float y = kMidY, const std::function<void(Swordsman*)>& extra = {}) {
    auto* s = BuildUnitObject<Swordsman>(x, y, UnitType::SWORDSMAN, [&](Swordsman* u) {
      SwordTemplate(u);
      if (extra) extra(u);
    });
    JoinTeam(s, team);
    return s;
  }

  Miner* MakeMiner(Team* team, float x, float y = kMidY, const std::function<void(Miner*)>& extra = {}) {
    auto* m = BuildUnitObject<Miner>(x, y, UnitType::MINER, [&](Miner* u) {
      MinerTemplate(u);
      if (extra) extra(u);
    });
    JoinTeam(m, team);
    return m;
  }

  // As the team's spawn does, the unit also gets the match's next id.
  void JoinTeam(Unit* u, Team* team) {
    u->Init(team);
    u->id = gc->unitId++;
    if (team) team->units.emplace_back(u);
  }

  // A pool of instances of a template built like the units above, registered for the type.
  template <class T>
  static T* RegisterTemplate(UnitType type, const std::function<void(T*)>& before, int instances = 1) {
    T* live = BuildUnitObject<T>(0, kMidY, type, before);
    std::vector<eng::GameObject*> made = eng::InstantiateTrees({live->gameObject()}, true, true);
    eng::DestroyImmediate(live->gameObject());
    T* templ = made.front()->GetComponent<T>();
    GamePool::unitPrefabs[type] = templ;
    GamePool::units[type] = std::make_shared<ObjectPool>(made.front(), instances);
    return templ;
  }

  // A mine that has started (it takes no miners before that), listed by the controller.
  Mine* MakeMine(float x, float y = kMidY, int gold = 2500) {
    eng::GameObject* go = eng::GameObject::Create("Mine");
    go->transform()->set_position({x, y, 0});
    auto* mine = go->AddComponent<Mine>();
    mine->gold = gold;
    gc->mines.emplace_back(mine);
    Step();
    return mine;
  }

  // A live spell of the kind registered in the team's spells, as casting does.
  static Spell* GiveSpell(Team* team, ItemType item) {
    auto* spell = eng::GameObject::Create("Spell")->AddComponent<Spell>();
    spell->item = item;
    team->spells[item] = spell;
    return spell;
  }

  // A pooled effect template of the name, so that code which shows it can be watched.
  static std::shared_ptr<ObjectPool> RegisterEffect(const std::string& name, bool withText = false) {
    eng::GameObject* live = eng::GameObject::Create(name);
    if (withText) eng::GameObject::Create("Text", live)->AddComponent<eng::Text>();
    return PoolEffect(live);
  }
  // A pool of one instance of the live object's template, registered as the effect of its name;
  // the live object is gone.
  static std::shared_ptr<ObjectPool> PoolEffect(eng::GameObject* live) {
    const std::string name = live->name();
    std::vector<eng::GameObject*> made = eng::InstantiateTrees({live}, true, true);
    eng::DestroyImmediate(live);
    GamePool::effectPrefabs[name] = made.front();
    auto pool = std::make_shared<ObjectPool>(made.front(), 1);
    GamePool::effects[name] = pool;
    return pool;
  }
  static int ActiveInstances(const ObjectPool& pool) {
    int n = 0;
    for (const auto& i : pool.instances) n += i && i->activeSelf() ? 1 : 0;
    return n;
  }

  // ---- animation ----------------------------------------------------------------------------

  static std::string TrackName(Unit* u, int track = 0) {
    eng::TrackEntry* e = u->CurrentEntry(track);
    return e ? e->animation().name() : std::string();
  }
  // Puts an animation on a track at a given time, as if it had been playing.
  static eng::TrackEntry* PutOnTrack(Unit* u, const std::string& name, float time, int track = 0) {
    eng::TrackEntry* e = u->GetAnimationState()->SetAnimation(track, name, false);
    if (e) e->set_trackTime(time);
    return e;
  }
  static std::string SlotShows(Unit* u, const std::string& slot) {
    eng::Slot* s = u->GetSkeleton()->FindSlot(slot);
    return s && s->attachment() ? s->attachment()->name : std::string();
  }

  // ---- time ---------------------------------------------------------------------------------

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) eng::Engine::Frame(kDt);
  }
  static void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kDt))); }
  // Steps until the condition holds or the time runs out; true when it held.
  static bool StepUntil(const std::function<bool()>& done, float maxSeconds) {
    const int frames = static_cast<int>(std::lround(maxSeconds / kDt));
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  static float Now() { return eng::Time::time(); }

  // ---- sounds -------------------------------------------------------------------------------

  // A sound manager whose clip table holds one long clip per key.
  static void EnableSounds(const std::vector<std::string>& keys) {
    SoundManager::hasInit = false;
    eng::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    Step();
    ASSERT_NE(SoundManager::instance, nullptr);
    SoundManager::instance->clips.clear();
    for (const auto& k : keys) SoundManager::instance->clips[k] = {eng::MakeAudioClip(k, 30)};
  }
  static std::set<std::string> PlayingSounds() {
    std::set<std::string> out;
    for (auto& s : SoundManager::instance->sources)
      if (s && s->isPlaying() && s->clip()) out.insert(s->clip()->name());
    return out;
  }

  eng::GameObject *friendlyWall = nullptr, *enemyWall = nullptr;
  GameController* gc = nullptr;
  UserInterface* ui = nullptr;
};

}  // namespace game::testing
