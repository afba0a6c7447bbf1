/*
 * Checks mixers from loading to what is heard: groups form a tree under a master, snapshots move
 * group volumes, and sources routed to a group take its effective volume. Most tests write
 * Main.json through LoadMain and then act on the shared main mixer. Volumes are read from the
 * groups directly, or from the backend voices after a frame has passed them on. The malformed
 * cases check that a rejected file leaves the built-in mixer in its place.
 */
#include "tests/engine/audio/audio_fixture.h"

using audiotest::AudioFixture;

namespace {

// Effects and UI give no volume and so default to 1. EffectsWithNoMusic names only Music, which
// the tests use to see what happens to groups a snapshot omits.
const char* kMainMixer = R"({"name": "Main",
  "groups": [{"name": "Music", "volume": 0.8}, {"name": "Effects"},
             {"name": "UI", "parent": "Effects"}, {"name": "Duck", "parent": "Effects", "volume": 0.5}],
  "snapshots": [{"name": "MusicWithEffects", "volumes": {"Music": 0.8, "Effects": 1}},
                {"name": "NoMusicNoEffects", "volumes": {"Music": 0, "Effects": 0}},
                {"name": "EffectsWithNoMusic", "volumes": {"Music": 0}}],
  "startSnapshot": "MusicWithEffects"})";

class Mixer : public AudioFixture {
 protected:
  // The file must be written before the first Main() call of a test, because later calls return
  // the mixer that already exists.
  std::shared_ptr<eng::AudioMixer> LoadMain() {
    data_.Write("mixers/Main.json", kMainMixer);
    return eng::AudioMixer::Main();
  }
};

// No Main.json is written here, so Main() has to build its default.
TEST_F(Mixer, BuiltInMainHasTheUsualGroups) {
  auto m = eng::AudioMixer::Main();
  ASSERT_NE(m, nullptr);
  for (const char* g : {"Master", "Music", "Effects"}) EXPECT_NE(m->FindGroup(g), nullptr) << g;
  EXPECT_EQ(m->FindGroup("Music")->parent(), m->master());
  EXPECT_EQ(eng::AudioMixer::Main(), m) << "one main mixer";
}

TEST_F(Mixer, LoadsGroupsAndSnapshotsFromData) {
  auto m = LoadMain();
  ASSERT_NE(m, nullptr);
  // Four groups from the file plus the master, which the data does not list.
  EXPECT_EQ(m->groups().size(), 5u);
  EXPECT_EQ(m->FindGroup("UI")->path(), "Master/Effects/UI");
  EXPECT_EQ(m->FindGroup("Master/Effects/Duck"), m->FindGroup("Duck"));
  EXPECT_EQ(m->FindGroup("Effects/Duck"), nullptr) << "a path starts at the master";
  ASSERT_NE(m->currentSnapshot(), nullptr);
  EXPECT_EQ(m->currentSnapshot()->name(), "MusicWithEffects");
  EXPECT_EQ(m->FindSnapshot("Nonexistent"), nullptr);
}

struct VolumeCase {
  const char* group;
  // The value in own is applied only to groups directly under Effects; the other rows ignore it.
  float master, effects, own;
  float expected;
};
class GroupVolume : public Mixer, public ::testing::WithParamInterface<VolumeCase> {};

// The UI row gives 1 x 0.5 x 0.5 = 0.25. Music is not under Effects, so an effects volume of 0
// leaves it at 0.5 x 0.8 = 0.4. In the Duck row its own 0 silences it whatever the groups above it
// say.
TEST_P(GroupVolume, IsTheProductUpToTheMaster) {
  const VolumeCase& c = GetParam();
  auto m = LoadMain();
  m->master()->set_volume(c.master);
  m->FindGroup("Effects")->set_volume(c.effects);
  auto g = m->FindGroup(c.group);
  if (g->parent() && g->parent()->name() == "Effects") g->set_volume(c.own);
  EXPECT_NEAR(g->effectiveVolume(), c.expected, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Chain, GroupVolume,
                         ::testing::Values(VolumeCase{"Master", 0.5f, 1, 1, 0.5f},
                                           VolumeCase{"Music", 0.5f, 0, 1, 0.4f},  // 0.5 x its own 0.8
                                           VolumeCase{"Effects", 0.5f, 0.5f, 1, 0.25f},
                                           VolumeCase{"UI", 1, 0.5f, 0.5f, 0.25f},
                                           VolumeCase{"Duck", 0.5f, 1, 0, 0}));

// The 0.5 s blend takes 30 frames of real time. After 15 it is halfway on a straight line: Music
// from 0.8 to 0.4, Effects from 1 to 0.5. With the time scale at 0, a blend on game time would not
// move at all.
TEST_F(Mixer, SnapshotBlendsInUnscaledTime) {
  auto m = LoadMain();
  eng::Time::set_timeScale(0);  // the pause menu switches snapshots with the game stopped
  m->FindSnapshot("NoMusicNoEffects")->TransitionTo(0.5f);
  EXPECT_TRUE(m->transitioning());
  Frames(15);
  EXPECT_NEAR(m->FindGroup("Music")->volume(), 0.4f, 1e-4);
  EXPECT_NEAR(m->FindGroup("Effects")->volume(), 0.5f, 1e-4);
  Frames(15);
  EXPECT_FALSE(m->transitioning());
  EXPECT_FLOAT_EQ(m->FindGroup("Music")->volume(), 0);
  EXPECT_FLOAT_EQ(m->FindGroup("Effects")->volume(), 0);
  EXPECT_EQ(m->currentSnapshot()->name(), "NoMusicNoEffects");
}

// A transition of 0 seconds applies at once, so no frame is run between the steps. The second
// snapshot does not keep the 0 that the first one gave Effects. Duck is named by neither and stays
// at 0.5.
TEST_F(Mixer, GroupsASnapshotLeavesOutReturnToTheirOwnVolume) {
  auto m = LoadMain();
  m->FindSnapshot("NoMusicNoEffects")->TransitionTo(0);
  m->FindSnapshot("EffectsWithNoMusic")->TransitionTo(0);
  EXPECT_FLOAT_EQ(m->FindGroup("Music")->volume(), 0);
  EXPECT_FLOAT_EQ(m->FindGroup("Effects")->volume(), 1) << "back to the group's defined volume";
  EXPECT_FLOAT_EQ(m->FindGroup("Duck")->volume(), 0.5f);
}

TEST_F(Mixer, SourcesFollowTheirGroup) {
  auto m = LoadMain();
  eng::AudioSource* music = MakeSource(10.f, "Theme");
  eng::AudioSource* click = MakeSource(10.f, "Click");
  music->set_outputAudioMixerGroup(eng::AudioMixer::ResolveGroup("Music"));
  click->set_outputAudioMixerGroup(eng::AudioMixer::ResolveGroup("UI"));
  music->Play();
  click->Play();
  // Walks the voice map anew on each call, so it reads the current volume. Index 0 is music and 1
  // is click, which relies on the map listing voices in the order they were started.
  auto volumeOf = [&](int i) { return std::next(backend_->voices().begin(), i)->second.request.volume; };
  EXPECT_FLOAT_EQ(volumeOf(0), 0.8f);
  EXPECT_FLOAT_EQ(volumeOf(1), 1.f);
  m->FindSnapshot("EffectsWithNoMusic")->TransitionTo(0);
  // The group volume changes at once, but a playing voice picks it up during the next frame.
  Frames(1);
  EXPECT_FLOAT_EQ(volumeOf(0), 0.f);
  EXPECT_FLOAT_EQ(volumeOf(1), 1.f);
  EXPECT_TRUE(music->isPlaying()) << "a silent group still plays its sources";
}

// "Menu:Jingles" names the mixer before the colon and the group after it. An unknown mixer, an
// unknown group or an empty string gives null, not a fallback group.
TEST_F(Mixer, ResolvesGroupsOfOtherMixers) {
  auto other = std::make_shared<eng::AudioMixer>("Menu");
  auto jingle = other->AddGroup("Jingles");
  eng::AudioMixer::Register(other);
  EXPECT_EQ(eng::AudioMixer::ResolveGroup("Menu:Jingles"), jingle);
  EXPECT_EQ(jingle->audioMixer(), other.get());
  EXPECT_EQ(eng::AudioMixer::ResolveGroup("Jingles"), nullptr) << "plain names look in the main mixer";
  EXPECT_EQ(eng::AudioMixer::ResolveGroup("Nowhere:Jingles"), nullptr);
  EXPECT_EQ(eng::AudioMixer::ResolveGroup(""), nullptr);
}

TEST_F(Mixer, AGroupOutlivesItsUnloadedMixer) {
  // The mixer pointer returned by LoadMain is a temporary and is gone after this line, so
  // UnloadAll drops the last reference while ui keeps the group alive. Its link to the mixer must
  // then read as null, not dangle.
  eng::AudioMixerGroupPtr ui = LoadMain()->FindGroup("UI");
  eng::AudioMixer::UnloadAll();
  EXPECT_EQ(ui->audioMixer(), nullptr);
  EXPECT_FLOAT_EQ(ui->effectiveVolume(), 1);
}

struct BadMixer {
  const char* name;
  const char* text;
  const char* mustMention;
};
class MalformedMixer : public Mixer, public ::testing::WithParamInterface<BadMixer> {};

// None of the malformed texts defines a group called Music, so finding it shows that the built-in
// mixer is in use and that nothing of the bad file was kept.
TEST_P(MalformedMixer, IsLoggedAndFallsBack) {
  enginetest::LogCapture log;
  data_.Write("mixers/Main.json", GetParam().text);
  auto m = eng::AudioMixer::Main();
  ASSERT_NE(m, nullptr) << "the built-in mixer stands in";
  EXPECT_NE(m->FindGroup("Music"), nullptr);
  EXPECT_EQ(log.Count("Main.json"), 1) << log.All();
  EXPECT_EQ(log.Count(GetParam().mustMention), 1) << log.All();
}

// One bad entry rejects the whole mixer, unlike clip files, where the neighbours of a bad entry
// survive. WrongName is well formed but fails because the name inside must match the file name,
// Main.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedMixer,
    ::testing::Values(BadMixer{"NotJson", "{", "malformed JSON"},
                      BadMixer{"UnknownParent", R"({"name": "Main", "groups": [{"name": "A", "parent": "B"}]})",
                               "groups[0].parent"},
                      BadMixer{"TwiceDefined", R"({"name": "Main", "groups": [{"name": "A"}, {"name": "A"}]})",
                               "defined twice"},
                      BadMixer{"LoudVolume", R"({"name": "Main", "groups": [{"name": "A", "volume": 2}]})",
                               "groups[0].volume"},
                      BadMixer{"SnapshotOfNoGroup",
                               R"({"name": "Main", "snapshots": [{"name": "S", "volumes": {"Z": 1}}]})",
                               "volumes.Z"},
                      BadMixer{"UnknownStart", R"({"name": "Main", "startSnapshot": "S"})", "startSnapshot"},
                      BadMixer{"WrongName", R"({"name": "Other"})", "is named 'Other'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
