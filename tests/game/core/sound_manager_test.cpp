// The sound manager: creation from its template, the clip table's key rule, the choice of
// source and the two-attempt play, and the on-screen test.
#include "game/core/sound_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/paths.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/persist/player_prefs.h"
#include "game/levels/campaign_data.h"
#include "tests/game/register_game.h"

namespace game {
namespace {

using Group = SoundManager::MixerGroup;

// Each test runs against a temporary data root that holds only the manager's template, with clips
// added in code. The manager lives in static state and starts in two stages: a request creates it,
// and the next frame starts it and builds the clip table. Ready performs both stages, so a test
// sets up its clips, camera or mixer before calling it.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = eng::DataRoot();
    root_ = std::filesystem::temp_directory_path() /
            ("siegeline-sound-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Prefab");
    std::ofstream(root_ / "Prefab" / "SoundManager.json")
        << R"({"name": "SoundManagerTemplate", "components": [{"type": "SoundManager"}]})";
    eng::SetDataRoot(root_);
    eng::Resources::Refresh();
    RegisterCoreComponents();
    RegisterModeLibraries();
    eng::Engine::Reset(42, 1000.0);
    eng::World::Get().set_rethrowHookExceptions(true);
    eng::InstallAudio();
    eng::AudioSystem::Reset();
    SoundManager::ResetAll();
    // The clip library reads this folder; the test adds its clips in code.
    eng::AudioClipLibrary::SetFolder(root_ / "sounds");
    // The names set up the key rule: two variants of Attack, a plain Error, and a pair in which
    // one clip's full name is the other's key. The clips must be in the library before the manager
    // starts, and their order here is the order expected in the table.
    for (const char* name : {"Attack_1", "Attack_2", "Error", "Open_Chest_key_turn_a", "Open_Chest_key_turn", "Busy",
                             "ArmoryUpgrade", "ArmoryUpgradeMax"})
      eng::AudioClipLibrary::Add(eng::MakeAudioClip(name, 30));
  }
  void TearDown() override {
    eng::World::Get().Clear();
    eng::World::Get().set_rethrowHookExceptions(false);
    SoundManager::ResetAll();
    eng::AudioClipLibrary::SetFolder({});
    eng::AudioMixer::SetFolder({});
    eng::SetDataRoot(previousRoot_);
    eng::Resources::Refresh();
    std::filesystem::remove_all(root_);
  }

  static void Frame() { eng::Engine::Frame(1.f / 60); }

  // The clip names the playing sources hold, in source order.
  static std::vector<std::string> PlayingClips() {
    std::vector<std::string> out;
    for (auto& s : SoundManager::instance->sources)
      if (s->isPlaying()) out.push_back(s->clip()->name());
    return out;
  }

  // The manager made by the first request and started on the next frame.
  SoundManager* Ready() {
    SoundManager::Init();
    Frame();
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value; callers must
    // therefore check the pointer themselves where a missing manager matters.
    EXPECT_TRUE(SoundManager::hasLoaded);
    return SoundManager::instance;
  }

  static std::vector<int> PlayingIndices() {
    std::vector<int> out;
    const auto& s = SoundManager::instance->sources;
    for (size_t i = 0; i < s.size(); ++i)
      if (s[i]->isPlaying()) out.push_back(static_cast<int>(i));
    return out;
  }

  static void MakeAllBusy(int priority) {
    auto busy = eng::AudioClipLibrary::Find("Busy");
    for (auto& s : SoundManager::instance->sources) {
      // A lower number is more important. Priority and clip are set on every source, which also
      // wipes whatever a test played earlier; the key of Busy matches none of the requested keys.
      s->set_priority(priority);
      s->set_clip(busy);
      s->Play();
    }
  }

  static void PlaceCamera(float x) {
    eng::GameObject* go = eng::GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    auto* cam = go->AddComponent<eng::Camera>();
    // Size 5 is half the height, so the view is 10 high and, at aspect 2, reaches 10 to each side
    // of x.
    cam->set_orthographicSize(5);
    cam->set_aspect(2);  // 20 units wide
    go->transform()->set_position({x, 0, -10});
  }

  std::filesystem::path root_, previousRoot_;
};

TEST_F(SoundManagerTest, ClipsAreFiledUnderTheNameBeforeTheLastUnderscore) {
  // Just the last underscore counts, and what follows it is dropped whatever it says, so
  // Open_Chest_key_turn loses its last word. Without an underscore the whole name is the key; if
  // the one underscore leads the name, the key is empty.
  const struct {
    const char* clip;
    const char* key;
  } cases[] = {{"Attack_1", "Attack"},
               {"Attack_long_2", "Attack_long"},
               {"Error", "Error"},
               {"Open_Chest_key_turn_a", "Open_Chest_key_turn"},
               {"Open_Chest_key_turn", "Open_Chest_key"},
               {"_x", ""}};
  for (const auto& c : cases) EXPECT_EQ(SoundManager::KeyOfClip(c.clip), c.key) << c.clip;

  SoundManager* sm = Ready();
  ASSERT_NE(sm, nullptr);
  ASSERT_EQ(sm->clips["Attack"].size(), 2u);
  EXPECT_EQ(sm->clips["Attack"][0]->name(), "Attack_1");  // load order kept
  EXPECT_EQ(sm->clips["Attack"][1]->name(), "Attack_2");
  ASSERT_EQ(sm->clips["Open_Chest_key_turn"].size(), 1u);
  EXPECT_EQ(sm->clips["Open_Chest_key_turn"][0]->name(), "Open_Chest_key_turn_a");
}

TEST_F(SoundManagerTest, StartsTwentyIdleChildSourcesThatSurviveSceneLoads) {
  SoundManager* sm = Ready();
  ASSERT_NE(sm, nullptr);
  EXPECT_EQ(sm->gameObject()->name(), "SoundManager");
  ASSERT_EQ(sm->sources.size(), static_cast<size_t>(SoundManager::NUM_AUDIO_SOURCES));
  for (auto& s : sm->sources) {
    ASSERT_TRUE(s);
    EXPECT_EQ(s->gameObject()->name(), "AudioSource");
    EXPECT_EQ(s->gameObject()->parent(), sm->gameObject());
    EXPECT_FALSE(s->playOnAwake());
    EXPECT_FLOAT_EQ(s->dopplerLevel(), 0);
    EXPECT_FALSE(s->isPlaying());
  }
  // Removes the scene's objects as a scene change does. The manager's object must be exempt, and
  // its child sources with it.
  eng::World::Get().DestroySceneObjects();
  Frame();
  EXPECT_EQ(SoundManager::instance, sm);
}

TEST_F(SoundManagerTest, ASecondManagerDestroysItself) {
  SoundManager* sm = Ready();
  eng::GameObject* other = eng::GameObject::Create("AnotherManager");
  // Added directly rather than through Init, so nothing stops a second one from being made. By the
  // end of the next frame it has found the place taken and removed its whole object, without
  // adding to the first one's sources.
  other->AddComponent<SoundManager>();
  Frame();
  EXPECT_EQ(SoundManager::instance, sm);
  EXPECT_EQ(eng::GameObject::Find("AnotherManager"), nullptr);
  EXPECT_EQ(sm->sources.size(), static_cast<size_t>(SoundManager::NUM_AUDIO_SOURCES));
}

TEST_F(SoundManagerTest, ARequestBeforeTheClipTableIsBuiltIsIgnored) {
  // The first request creates the manager and sets hasInit, but the table is built when the
  // manager starts, so hasLoaded stays false until a frame has passed and the sound is dropped.
  SoundManager::PlayRandomSound("Attack", {}, 1, false, 0, Group::UI);
  EXPECT_TRUE(SoundManager::hasInit);
  EXPECT_FALSE(SoundManager::hasLoaded);
  Frame();
  ASSERT_NE(SoundManager::instance, nullptr);
  EXPECT_TRUE(PlayingIndices().empty()) << "the early request is not replayed";
  SoundManager::PlayRandomSound("Attack", {}, 1, false, 0, Group::UI);
  EXPECT_EQ(PlayingIndices(), (std::vector<int>{0, 1}));
}

TEST_F(SoundManagerTest, SourceChoice) {
  struct Case {
    const char* what;
    int busyPriority;  // -1: every source idle
    const char* key;
    int priority;
    std::vector<int> newlyStarted;  // sources that now play the requested key
  };
  // Against busy sources at 128, a request at 200 or 128 starts nothing, since only a strictly
  // lower number may cut in. At 0 the first attempt takes source 0, which then has priority 0
  // itself; the second attempt cannot take it again and moves on to source 1.
  const Case cases[] = {
      {"idle: the chosen source and the next idle one", -1, "Attack", 128, {0, 1}},
      {"a key without clips plays nothing", -1, "Nothing", 0, {}},
      {"everything busy and more important", 128, "Attack", 200, {}},
      {"everything busy at the same priority", 128, "Attack", 128, {}},
      {"a more important request cuts off two in array order", 128, "Attack", 0, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ready();
    if (c.busyPriority >= 0) MakeAllBusy(c.busyPriority);
    SoundManager::PlayRandomSound(c.key, {1, 2, 3}, 0.5f, false, c.priority, Group::DEFAULT);
    std::vector<int> started;
    const auto& sources = SoundManager::instance->sources;
    for (size_t i = 0; i < sources.size(); ++i) {
      const auto& clip = sources[i]->clip();
      // Compared by key, because either Attack clip may have been picked, and the two attempts
      // need not pick the same one.
      if (clip && SoundManager::KeyOfClip(clip->name()) == c.key) {
        started.push_back(static_cast<int>(i));
        EXPECT_TRUE(sources[i]->isPlaying());
        EXPECT_EQ(sources[i]->priority(), c.priority);
        EXPECT_FLOAT_EQ(sources[i]->volume(), 0.5f);
        EXPECT_FLOAT_EQ(sources[i]->transform()->position().x, 1);
        EXPECT_FLOAT_EQ(sources[i]->transform()->position().y, 2);
      } else if (c.busyPriority >= 0) {
        EXPECT_TRUE(sources[i]->isPlaying()) << "source " << i << " was cut off";
      }
    }
    EXPECT_EQ(started, c.newlyStarted);
    eng::World::Get().Clear();
    SoundManager::ResetAll();
  }
}

TEST_F(SoundManagerTest, SourcesSitAtTheCameraDepth) {
  PlaceCamera(0);
  Ready();
  SoundManager::PlayRandomSound("Error", {4, -3, 99}, 1, false, 0, Group::UI);
  const auto& s = SoundManager::instance->sources[0];
  ASSERT_TRUE(s->isPlaying());
  // Just x and y come from the request; its 99 is replaced by the camera's z of -10, so depth adds
  // nothing to the distance from the camera.
  EXPECT_EQ(s->transform()->position(), (eng::Vector3{4, -3, -10}));
}

TEST_F(SoundManagerTest, OnScreenOnlyRequestsPlayUpToTheViewEdges) {
  PlaceCamera(5);  // the view spans [-5, 15]
  Ready();
  const struct {
    float x;
    bool plays;
  } cases[] = {{5, true}, {15, true}, {-5, true}, {15.01f, false}, {-5.01f, false}, {40, false}};
  // The edges themselves count as visible: 15 plays and 15.01 does not.
  for (const auto& c : cases) {
    for (auto& s : SoundManager::instance->sources) s->Stop();
    SoundManager::PlayRandomSound("Error", {c.x, 0, 0}, 1, true, 0, Group::UI);
    EXPECT_EQ(!PlayingIndices().empty(), c.plays) << "x = " << c.x;
    // Without the on-screen limit the same request always plays.
    for (auto& s : SoundManager::instance->sources) s->Stop();
    SoundManager::PlayRandomSound("Error", {c.x, 0, 0}, 1, false, 0, Group::UI);
    EXPECT_FALSE(PlayingIndices().empty()) << "x = " << c.x;
  }
}

TEST_F(SoundManagerTest, PlayingAClipUsesTheSameSourceRulesOnce) {
  Ready();
  auto clip = eng::AudioClipLibrary::Find("Error");
  SoundManager::PlayRandomSound(clip, {}, 1, false, 10, Group::UI);
  EXPECT_EQ(PlayingIndices(), (std::vector<int>{0, 1}));
  // With idle sources this overload starts two, as above. Now none is idle and every clip has been
  // replaced, so an Error clip counted below can come only from the next request.
  MakeAllBusy(128);
  SoundManager::PlayRandomSound(clip, {}, 1, false, 10, Group::UI);
  // Only the first attempt: one less important source is cut off.
  int errors = 0;
  for (auto& s : SoundManager::instance->sources)
    if (s->clip() == clip) ++errors;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(SoundManager::instance->sources[0]->clip(), clip);
}

TEST_F(SoundManagerTest, MixerGroupsResolveInTheShippedMixer) {
  // The game's own mixer, from the shipped data.
  eng::AudioMixer::SetFolder(previousRoot_ / "mixers");
  // The mixer folder is set before the manager starts, and it is taken from the previous root
  // because the current one is the temporary folder, which has no mixers.
  SoundManager* sm = Ready();
  const struct {
    Group group;
    const char* name;
  } cases[] = {{Group::UI, "UI"},
               {Group::DEFAULT, "Default"},
               {Group::DUCK1, "Duck1"},
               {Group::DUCK2, "Duck2"},
               {Group::DUCK3, "Duck3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto group = sm->GetMixerGroup(c.group);
    ASSERT_NE(group, nullptr) << "the shipped mixer has no group for the reference";
    EXPECT_EQ(group->name(), c.name);
    // Under the effects, which the sound settings silence apart from the music.
    ASSERT_NE(group->parent(), nullptr);
    EXPECT_EQ(group->parent()->name(), "Effects");
  }
  EXPECT_EQ(sm->GetMixerGroup(static_cast<Group>(9)), nullptr);
  // A reference the mixer does not know gives none.
  sm->UIMixerGroup = "NoSuchGroup";
  // The same group resolved in the loop above, so the reference is looked up at each call and not
  // remembered from the start.
  EXPECT_EQ(sm->GetMixerGroup(Group::UI), nullptr);

  // The four snapshots the sound settings choose from.
  auto mixer = eng::AudioMixer::Main();
  const struct {
    const char* snapshot;
    float music, effects;
  } snapshots[] = {{"MusicWithEffects", 1, 1},
                   {"MusicWithNoEffects", 1, 0},
                   {"EffectsWithNoMusic", 0, 1},
                   {"NoMusicNoEffects", 0, 0}};
  for (const auto& s : snapshots) {
    SCOPED_TRACE(s.snapshot);
    eng::AudioMixerSnapshot* snapshot = mixer->FindSnapshot(s.snapshot);
    ASSERT_NE(snapshot, nullptr);
    // A transition of length 0 takes effect at once, so the volumes can be read without running a
    // frame.
    snapshot->TransitionTo(0);
    EXPECT_FLOAT_EQ(mixer->FindGroup("Music")->effectiveVolume(), s.music);
    EXPECT_FLOAT_EQ(mixer->FindGroup("Effects")->effectiveVolume(), s.effects);
  }
}

// The armory's upgrades sound through the manager once the battle core is registered.
TEST_F(SoundManagerTest, ArmoryUpgradesPlayAsInterfaceSounds) {
  // Preferences are kept in memory, so Save below leaves the stored ones alone.
  eng::PlayerPrefs::UseInMemory();
  CampaignData::ResetState();
  CampaignData::modifiersLoaded = true;
  CampaignData::Load();
  CampaignData::upgradePoints = 3;
  CampaignData::upgrades["miner_bag"] = 1;
  CampaignData::Save();
  SoundManager* sm = Ready();
  ASSERT_NE(sm, nullptr);
  const struct {
    const char* clip;  // what the upgrade sounds like
  } steps[] = {{"ArmoryUpgrade"}, {"ArmoryUpgradeMax"}, {"Error"}};  // 1 -> 2, 2 -> 3 (the top), then no higher
  for (const auto& step : steps) {
    SCOPED_TRACE(step.clip);
    for (auto& s : sm->sources) s->Stop();
    CampaignData::Upgrade(UpgradeKind::MINER_BAG);
    // Twice, because the manager makes two attempts and the sources are idle. These names have no
    // underscore, so ArmoryUpgrade and ArmoryUpgradeMax are separate keys with one clip each,
    // which leaves the random pick no choice.
    EXPECT_EQ(PlayingClips(), (std::vector<std::string>{step.clip, step.clip}));
    EXPECT_EQ(sm->sources[0]->priority(), 1);
    EXPECT_EQ(sm->sources[0]->outputAudioMixerGroup(), sm->GetMixerGroup(Group::UI));
  }
  // CampaignData is static and outlives the test, and TearDown does not touch it.
  CampaignData::ResetState();
}

}  // namespace
}  // namespace game
