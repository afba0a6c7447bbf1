// Loading rigs, sampling timelines, world transforms, skins and attachments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/anim/animation.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/paths.h"
#include "tests/engine/anim/anim_test_support.h"

namespace {

using anim_test::LogRecorder;
using anim_test::Rig;
using anim_test::RigJson;
using nlohmann::json;

TEST(SkeletonDataFile, FixtureLoadsByNameOnceWithItsParts) {
  // Empties the cache so that the first Find really reads the fixture, whatever ran before.
  eng::SkeletonData::ClearCache();
  auto data = eng::SkeletonData::Find("test_biped");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data, eng::SkeletonData::Find("test_biped")) << "a second Find must come from the cache";
  EXPECT_EQ(data->name(), "test_biped");
  EXPECT_EQ(data->bones().size(), 9u);
  // A bone stores its parent as an index into the rig's bone list, not as a pointer or a name.
  EXPECT_EQ(data->FindBone("forearm_r")->parent, data->FindBoneIndex("arm_r"));
  EXPECT_EQ(data->FindSlot("weapon")->attachmentName, "sword");
  ASSERT_NE(data->FindAnimation("Run"), nullptr);
  EXPECT_FLOAT_EQ(data->FindAnimation("Run")->duration(), 0.8f);
  ASSERT_EQ(data->FindAnimation("Run")->events().size(), 2u);
  EXPECT_EQ(data->FindAnimation("Run")->events()[0].stringValue, "Step");
  EXPECT_FLOAT_EQ(data->FindAnimation("Run")->events()[0].floatValue, 0.5f);
  EXPECT_FLOAT_EQ(data->GetMix("Run", "Stand"), 0.2f);
  EXPECT_FLOAT_EQ(data->GetMix("Stand", "Run"), 0.1f) << "pairs are one-way; others use the default mix";
  EXPECT_NE(data->FindSkin("gold"), nullptr);
  EXPECT_EQ(data->FindAnimation("Nope"), nullptr);
}

TEST(SkeletonDataFile, DurationDefaultsToTheLastKeyOrEvent) {
  json j = RigJson();
  j["animations"] = json::parse(R"([
    {"name": "Keys", "bones": [{"bone": "a", "rotate": [{"time": 0, "value": 0}, {"time": 0.7, "value": 1}]}]},
    {"name": "Evts", "bones": [{"bone": "a", "rotate": [{"time": 0.1, "value": 0}]}], "events": [{"time": 1.3, "name": "E"}]}
  ])");
  // The mixes of the base rig name animations that were just replaced, and the loader refuses a
  // mix to an unknown animation.
  j.erase("mixes");
  auto data = eng::SkeletonData::LoadFromJson(j, "Durations");
  ASSERT_NE(data, nullptr);
  EXPECT_FLOAT_EQ(data->FindAnimation("Keys")->duration(), 0.7f);
  // The only key is at 0.1 s and the event at 1.3 s; the later of the two decides.
  EXPECT_FLOAT_EQ(data->FindAnimation("Evts")->duration(), 1.3f);
}

// Each case breaks one thing in a valid rig; the loader must refuse it, naming the file and
// the JSON path of the fault.
struct Malformed {
  const char* what;
  // Edits a fresh copy of the valid rig in place, so a row can assume the base rig's indices and
  // need not undo anything.
  std::function<void(json&)> breakIt;
  // Text that must occur in the logged error. Mostly it is a JSON path, but a few rows hold words
  // of the message, as when the top level itself is wrong.
  const char* path;
};

// Paths point at the place where the fault shows. Swapping bones 1 and 2 puts a child before its
// parent, so the complaint is about the parent of the bone now at index 1. Adding a key at 0.5 s
// behind a later one is reported at the added key, rotate[2].
const Malformed kMalformed[] = {
    {"top level not an object", [](json& j) { j = json::array(); }, "expected an object"},
    {"no bones", [](json& j) { j.erase("bones"); }, "bones: missing"},
    {"empty bones", [](json& j) { j["bones"] = json::array(); }, "at bones:"},
    {"unknown parent", [](json& j) { j["bones"][1]["parent"] = "nope"; }, "bones[1].parent"},
    {"child before parent", [](json& j) { std::swap(j["bones"][1], j["bones"][2]); }, "bones[1].parent"},
    {"second root", [](json& j) { j["bones"][3].erase("parent"); }, "bones[3].parent"},
    {"duplicate bone", [](json& j) { j["bones"][2]["name"] = "a"; }, "bones[2].name"},
    {"bone x not a number", [](json& j) { j["bones"][1]["x"] = "1"; }, "bones[1].x"},
    {"slot on unknown bone", [](json& j) { j["slots"][0]["bone"] = "zz"; }, "slots[0].bone"},
    {"slot default attachment unknown", [](json& j) { j["slots"][1]["attachment"] = "zz"; }, "slots[1].attachment"},
    {"unknown attachment kind", [](json& j) { j["attachments"][0]["kind"] = "sprite"; }, "attachments[0].kind"},
    {"region without width", [](json& j) { j["attachments"][0].erase("width"); }, "attachments[0].width"},
    {"polygon with two points",
     [](json& j) { j["attachments"][0] = json::parse(R"({"name": "box", "kind": "polygon", "points": [[0,0],[1,0]]})"); },
     "attachments[0].points"},
    {"bad colour", [](json& j) { j["attachments"][1]["color"] = "#12345"; }, "attachments[1].color"},
    {"skin names unknown slot", [](json& j) { j["skins"][1]["attachments"]["zz"] = json::array({"box"}); },
     "skins[1].attachments.zz"},
    {"skin names unknown attachment", [](json& j) { j["skins"][0]["attachments"]["fx"][0] = "zz"; },
     "skins[0].attachments.fx[0]"},
    {"timeline on unknown bone", [](json& j) { j["animations"][0]["bones"][0]["bone"] = "zz"; },
     "animations[0].bones[0].bone"},
    {"keys out of time order", [](json& j) { j["animations"][0]["bones"][0]["rotate"][1]["time"] = -0.5; },
     "animations[0].bones[0].rotate[1].time"},
    {"keys going back", [](json& j) { j["animations"][0]["bones"][0]["rotate"].push_back({{"time", 0.5}, {"value", 1}}); },
     "animations[0].bones[0].rotate[2].time"},
    {"unknown curve", [](json& j) { j["animations"][0]["bones"][0]["rotate"][0]["curve"] = "bezier"; },
     "animations[0].bones[0].rotate[0].curve"},
    {"rotate value not a number", [](json& j) { j["animations"][1]["bones"][0]["rotate"][0]["value"] = "x"; },
     "animations[1].bones[0].rotate[0].value"},
    {"empty timeline", [](json& j) { j["animations"][2]["bones"][0]["translate"] = json::array(); },
     "animations[2].bones[0].translate"},
    {"duration shorter than its keys", [](json& j) { j["animations"][2]["duration"] = 1.5; }, "animations[2].duration"},
    {"attachment key unknown", [](json& j) { j["animations"][5]["slots"][0]["attachment"][0]["name"] = "zz"; },
     "animations[5].slots[0].attachment[0].name"},
    {"attachment timeline on unknown slot", [](json& j) { j["animations"][5]["slots"][0]["slot"] = "zz"; },
     "animations[5].slots[0].slot"},
    {"event without a name", [](json& j) { j["animations"][4]["events"][0].erase("name"); },
     "animations[4].events[0].name"},
    {"event int not whole", [](json& j) { j["animations"][4]["events"][0]["int"] = 1.5; },
     "animations[4].events[0].int"},
    {"duplicate animation", [](json& j) { j["animations"][1]["name"] = "SpinA"; }, "animations[1].name"},
    {"mix to unknown animation", [](json& j) { j["mixes"][0]["to"] = "zz"; }, "mixes[0].to"},
    {"negative default mix", [](json& j) { j["defaultMix"] = -1; }, "defaultMix"},
};

TEST(SkeletonDataFile, MalformedRigsAreRefusedWithFileAndPath) {
  // If the base rig itself were refused, the null checks below would hold for the wrong reason.
  ASSERT_NE(eng::SkeletonData::LoadFromJson(RigJson(), "Rig"), nullptr) << "the base rig must be valid";
  for (const Malformed& c : kMalformed) {
    SCOPED_TRACE(c.what);
    json j = RigJson();
    c.breakIt(j);
    // A new recorder for each row keeps the error count from including earlier rows.
    LogRecorder log;
    EXPECT_EQ(eng::SkeletonData::LoadFromJson(j, "Broken", "broken.json"), nullptr);
    // One error must contain both the file name and the path, and there must be only one: a single
    // fault may not set off a chain of messages.
    EXPECT_EQ(log.Errors({"broken.json", c.path}), 1) << log.All();
  }
}

TEST(SkeletonDataFile, MisspeltFieldWarnsButLoads) {
  json j = RigJson();
  j["bones"][1]["rotaton"] = 45;
  LogRecorder log;
  auto data = eng::SkeletonData::LoadFromJson(j, "Typo", "typo.json");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(log.Warnings({"typo.json", "bones[1].rotaton"}), 1);
  // The value 45 under the misspelt name is ignored, so the bone keeps the default rotation of 0.
  EXPECT_FLOAT_EQ(data->FindBone("a")->rotation, 0);
}

// Points the data root at an empty scratch folder for the length of one test, so that Find reads
// only what the test has written there.
class SkeletonDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data root is shared by the whole process; it is kept here so that TearDown can put it
    // back for later tests.
    saved_ = eng::DataRoot();
    root_ = anim_test::ScratchFolder();
    // Clears what an interrupted earlier run may have left, since a stale file would be found by
    // the tests that expect none.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "skeletons");
    eng::SetDataRoot(root_);
    // Find answers from the cache first, so a rig or a failure remembered from another test would
    // hide the files in this folder.
    eng::SkeletonData::ClearCache();
  }
  void TearDown() override {
    eng::SetDataRoot(saved_);
    // Rigs and failures remembered from the scratch folder must not be found once the real data
    // root is back.
    eng::SkeletonData::ClearCache();
    std::filesystem::remove_all(root_);
  }
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // disk before the test calls Find.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / "skeletons" / name) << text; }
  std::filesystem::path saved_, root_;
};

TEST_F(SkeletonDataFolder, TextThatIsNotJsonIsAnErrorNamingTheFileOnce) {
  // The text breaks off after the comma, so the fault lies in the JSON itself and not in the rig
  // it describes.
  Write("Broken.json", R"({"bones": [{"name": "root"}, )");
  LogRecorder log;
  EXPECT_EQ(eng::SkeletonData::Find("Broken"), nullptr);
  EXPECT_EQ(eng::SkeletonData::Find("Broken"), nullptr);
  EXPECT_EQ(log.Errors({"Broken.json", "malformed JSON"}), 1) << "a failure is cached, so it is reported once";
}

TEST_F(SkeletonDataFolder, ANumberBeyondADoubleIsAnErrorNamingFileAndMember) {
  // 1e400 is valid JSON grammar but larger than a double can hold, about 1.8e308. It must be
  // refused rather than loaded as infinity.
  Write("Huge.json", R"({"bones": [{"name": "root", "length": 1e400}]})");
  LogRecorder log;
  EXPECT_EQ(eng::SkeletonData::Find("Huge"), nullptr);
  EXPECT_EQ(log.Errors({"Huge.json", "$.bones[0].length", "number overflow"}), 1);
}

TEST_F(SkeletonDataFolder, MissingFileIsAnError) {
  LogRecorder log;
  EXPECT_EQ(eng::SkeletonData::Find("Ghost"), nullptr);
  EXPECT_EQ(log.Errors({"Ghost.json"}), 1);
}

TEST_F(SkeletonDataFolder, FileNameBecomesTheRigName) {
  // Writes the valid rig out under a file name of the test's choosing; the name Find reports has
  // to come from that file name.
  Write("Walker.json", RigJson().dump());
  auto data = eng::SkeletonData::Find("Walker");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->name(), "Walker");
}

TEST_F(SkeletonDataFolder, RegisteredDataIsFoundWithoutAFile) {
  // SetUp has just emptied the folder, so no InCode.json exists and the registration alone can
  // satisfy Find.
  eng::SkeletonData::Register(eng::SkeletonData::LoadFromJson(RigJson(), "InCode"));
  EXPECT_NE(eng::SkeletonData::Find("InCode"), nullptr);
}

// ---- timelines ---------------------------------------------------------------------------

struct Sample {
  const char* animation;
  const char* bone;
  float time;
  // Decides what happens past the end: a looping time wraps round, any other is held at the last
  // pose.
  bool loop;
  // The expected local values of the bone after sampling, with the setup pose included.
  float rotation, x;
};

TEST(AnimationSampling, KeyedValuesAtTimesRelativeToTheSetupPose) {
  // SpinA at 1.5 s wraps to 0.5 s when looping and gives 50 degrees, but stays at 100 when not;
  // 3.25 s wraps to 0.25 s and 25 degrees. MoveA adds to the setup x of 1: halfway its offset is
  // 1, so x is 2, and at the end 3.
  const Sample cases[] = {
      {"SpinA", "a", 0, false, 0, 1},     {"SpinA", "a", 0.25f, false, 25, 1}, {"SpinA", "a", 1, false, 100, 1},
      {"SpinA", "a", 1.5f, true, 50, 1},  {"SpinA", "a", 1.5f, false, 100, 1}, {"SpinA", "a", 3.25f, true, 25, 1},
      {"MoveA", "a", 1, false, 0, 3},     {"MoveA", "a", 0.5f, false, 0, 2},   {"Both", "a", 0.9f, false, 50, 1},
      {"Short", "a", 0.2f, false, 10, 1},
  };
  for (const Sample& c : cases) {
    SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time) + (c.loop ? " looping" : ""));
    // A new skeleton for each row, so that no pose carries over from the animation sampled before.
    eng::Skeleton sk(Rig());
    Rig()->FindAnimation(c.animation)->Apply(sk, c.time, c.loop);
    EXPECT_NEAR(sk.FindBone(c.bone)->rotation, c.rotation, 1e-3);
    EXPECT_NEAR(sk.FindBone(c.bone)->x, c.x, 1e-4);
  }
}

TEST(AnimationSampling, SteppedKeyHoldsUntilTheNextKey) {
  auto data = eng::SkeletonData::Find("test_biped");
  ASSERT_NE(data, nullptr);
  const auto& attack = data->FindAnimation("Attack");
  // The forearm turns steadily to 30 degrees at 0.46 s, so 0.23 s gives half of that. It then
  // holds 30 right up to 0.599 s and drops to 0 at 0.6 s, with no values in between.
  const struct {
    float time, forearm;
  } cases[] = {{0.23f, 15}, {0.46f, 30}, {0.5f, 30}, {0.599f, 30}, {0.6f, 0}, {0.9f, 0}};
  for (auto c : cases) {
    eng::Skeleton sk(data);
    attack->Apply(sk, c.time, false);
    EXPECT_NEAR(sk.FindBone("forearm_r")->rotation, c.forearm, 1e-3) << "at " << c.time;
  }
}

TEST(AnimationSampling, AlphaBlendsFromTheCurrentPoseTheShortWayRound) {
  eng::Skeleton sk(Rig());
  sk.FindBone("a")->rotation = 170;
  // Keyed 50 at alpha 0.5 from 170: the short way is down through 110.
  Rig()->FindAnimation("Both")->Apply(sk, 0, false, 0.5f);
  // The difference from 170 to 50 is -120 degrees; half of it is -60, which gives 110.
  EXPECT_NEAR(sk.FindBone("a")->rotation, 110, 1e-3);
  sk.FindBone("a")->rotation = -170;
  // From -170 (190) to 50 the short way is 140 degrees down, not 220 up: halfway is 120.
  Rig()->FindAnimation("Both")->Apply(sk, 0, false, 0.5f);
  // Going down 70 degrees from -170 gives -240, the same direction as 120. Comparing through
  // DeltaAngle accepts either way of writing the angle.
  EXPECT_NEAR(eng::Mathf::DeltaAngle(sk.FindBone("a")->rotation, 120), 0, 1e-3);
}

TEST(AnimationSampling, AttachmentKeysSwitchTheShownAttachmentOnly) {
  eng::Skeleton sk(Rig());
  eng::Slot* fx = sk.FindSlot("fx");
  const auto& flash = Rig()->FindAnimation("Flash");
  // 0.1 s lies before the first attachment key, so there is no key to apply yet.
  flash->Apply(sk, 0.1f, false);
  EXPECT_EQ(fx->attachment(), nullptr) << "before the first key the slot is left alone";
  flash->Apply(sk, 0.3f, false);
  ASSERT_NE(fx->attachment(), nullptr);
  EXPECT_EQ(fx->attachment()->name, "flash");
  // The slot keeps what the animation shows apart from what was set on it directly, so an animated
  // switch leaves the slot's own choice empty.
  EXPECT_EQ(fx->ownAttachment(), nullptr) << "an animated switch is not the slot's own choice";
  flash->Apply(sk, 0.7f, false);
  EXPECT_EQ(fx->attachment(), nullptr);
  // The same moment at full weight showed "flash" above. An attachment cannot be half shown, so a
  // weight of 0.4 has to leave the slot empty.
  flash->Apply(sk, 0.3f, false, 0.4f);
  EXPECT_EQ(fx->attachment(), nullptr) << "a weight below one half does not switch attachments";
}

TEST(AnimationSubset, KeepsOnlyTheNamedBonesAndTheDuration) {
  auto data = eng::SkeletonData::Find("test_biped");
  ASSERT_NE(data, nullptr);
  const auto& run = data->FindAnimation("Run");
  // The test also matches "forearm_r", but Run has no timeline for that bone, so only the
  // timelines of the two upper arms come through.
  auto arms = run->Subset("RunWithOnlyArms", [](const std::string& b) { return b.find("arm") != std::string::npos; });
  EXPECT_EQ(arms->name(), "RunWithOnlyArms");
  EXPECT_FLOAT_EQ(arms->duration(), run->duration());
  // Events stay behind with the full animation, so playing a subset beside it does not announce
  // them a second time.
  EXPECT_TRUE(arms->events().empty());
  ASSERT_EQ(arms->boneTimelines().size(), 2u);

  // Two skeletons of the same rig, posed at the same time, so that differences can come only from
  // the timelines left out.
  eng::Skeleton full(data), sub(data);
  run->Apply(full, 0.3f, true);
  arms->Apply(sub, 0.3f, true);
  for (const eng::Bone& b : sub.bones()) {
    // Both skeletons list the bones in the order of the rig, so the index of one finds the
    // matching bone in the other.
    const eng::Bone& f = full.bones()[static_cast<size_t>(b.index())];
    bool arm = b.name() == "arm_l" || b.name() == "arm_r";
    if (arm) {
      EXPECT_FLOAT_EQ(b.rotation, f.rotation) << b.name();
    } else {
      // Bones outside the subset must still have their setup values. Checking y as well as
      // rotation catches a translate timeline that slipped in.
      EXPECT_FLOAT_EQ(b.rotation, b.data().rotation) << b.name() << " is not in the subset";
      EXPECT_FLOAT_EQ(b.y, b.data().y) << b.name() << " is not in the subset";
    }
  }
  // A name the animation does not have, here "nope", is passed over without an error, which leaves
  // the two legs.
  auto byName = run->Subset("LegsOnly", std::vector<std::string>{"leg_l", "leg_r", "nope"});
  EXPECT_EQ(byName->boneTimelines().size(), 2u);
}

// ---- world transforms --------------------------------------------------------------------

struct WorldCase {
  const char* what;
  // What is set on the skeleton and on the bones "a" and "b" before the update.
  float skelX, skelY, skelScaleX, aRotation, aScaleX, bRotation;
  // Where bone "b" must then be in world space, and how it must be turned, in degrees.
  float bWorldX, bWorldY, bWorldRotation;
};

TEST(SkeletonWorldTransform, ChildrenFollowParentsAndTheSkeletonPlacement) {
  // In the setup pose "a" is at (1, 0) and "b" one unit further along it. Scaling "a" by 2 doubles
  // only that second step: 1 + 2 * 1 = 3. Mirroring the skeleton negates x, so "b" goes to -2 and
  // its x axis points left, at 180 degrees.
  const WorldCase cases[] = {
      {"setup", 0, 0, 1, 0, 1, 0, 2, 0, 0},
      {"parent turned", 0, 0, 1, 90, 1, 0, 1, 1, 90},
      {"rotations add", 0, 0, 1, 30, 1, 15, 1 + std::cos(30 * eng::Mathf::Deg2Rad), std::sin(30 * eng::Mathf::Deg2Rad), 45},
      {"parent scaled", 0, 0, 1, 0, 2, 0, 3, 0, 0},
      {"skeleton moved", 5, -1, 1, 0, 1, 0, 7, -1, 0},
      {"mirrored", 0, 0, -1, 0, 1, 0, -2, 0, 180},
      {"mirrored and turned", 0, 0, -1, 90, 1, 0, -1, 1, 90},
  };
  for (const WorldCase& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Skeleton sk(Rig());
    sk.x = c.skelX;
    sk.y = c.skelY;
    sk.scaleX = c.skelScaleX;
    sk.FindBone("a")->rotation = c.aRotation;
    sk.FindBone("a")->scaleX = c.aScaleX;
    sk.FindBone("b")->rotation = c.bRotation;
    // The world values are derived from the placement and local values set above, so the update
    // comes after all of them and before any world value is read.
    sk.UpdateWorldTransform();
    const eng::Bone* b = sk.FindBone("b");
    EXPECT_NEAR(b->worldX(), c.bWorldX, 1e-4);
    EXPECT_NEAR(b->worldY(), c.bWorldY, 1e-4);
    // Compared as an angle difference, because 180 and -180 are the same direction.
    EXPECT_NEAR(eng::Mathf::DeltaAngle(b->worldRotation(), c.bWorldRotation), 0, 1e-3);
    // The point has different sizes and signs in x and y, so a swapped axis or a lost sign in
    // either conversion does not go unnoticed.
    eng::Vector2 p{0.3f, -0.7f};
    eng::Vector2 back = b->WorldToLocal(b->LocalToWorld(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
  }
}

TEST(SkeletonWorldTransform, BoundsEncloseTheShownShapes) {
  eng::Skeleton sk(Rig());
  eng::Vector2 mn, mx;
  ASSERT_TRUE(sk.ComputeBounds(mn, mx));
  // "box" 1x1 around a at (1, 0); "dot" of radius 0.1 around b at (2, 0).
  EXPECT_NEAR(mn.x, 0.5f, 1e-4);
  // The right edge comes from the dot, 2 + 0.1, while the left edge and the height come from the
  // box, which reaches half a unit to each side.
  EXPECT_NEAR(mx.x, 2.1f, 1e-4);
  EXPECT_NEAR(mn.y, -0.5f, 1e-4);
  EXPECT_NEAR(mx.y, 0.5f, 1e-4);
  // With nothing shown there is no box to enclose. The false result tells the caller so, and the
  // two corners are not to be used then.
  for (eng::Slot& s : sk.slots()) s.set_attachment(nullptr);
  EXPECT_FALSE(sk.ComputeBounds(mn, mx));
}

// ---- skins and attachments ---------------------------------------------------------------

TEST(SkeletonAttachments, RequestsTheRigCannotMeetThrowAndChangeNothing) {
  // The second row asks for "dot", which the rig does have but not for slot "sa", so a lookup by
  // attachment name alone would wrongly succeed.
  const struct {
    const char* what;
    std::function<void(eng::Skeleton&)> call;
    const char* message;
  } cases[] = {
      {"unknown slot", [](eng::Skeleton& s) { s.SetAttachment("nope", "box"); }, "no slot 'nope'"},
      {"attachment of another slot", [](eng::Skeleton& s) { s.SetAttachment("sa", "dot"); },
       "no attachment 'dot' for slot 'sa'"},
      {"unknown attachment", [](eng::Skeleton& s) { s.SetAttachment("sa", "zz"); }, "no attachment 'zz'"},
      {"unknown skin", [](eng::Skeleton& s) { s.SetSkin("nope"); }, "no skin 'nope'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Skeleton sk(Rig());
    try {
      c.call(sk);
      // Reached only if the request was accepted; without it a call that silently did nothing
      // would pass.
      ADD_FAILURE() << "no error thrown";
    } catch (const eng::SkeletonError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("Rig"), std::string::npos) << "the message names the rig";
    }
    // The request has to be checked before anything is changed, so after the error the slot still
    // shows its setup attachment and no skin is set.
    EXPECT_EQ(sk.FindSlot("sa")->attachment()->name, "box");
    EXPECT_EQ(sk.skin(), nullptr);
  }
}

TEST(SkeletonAttachments, EmptyNameClearsAndSetupPoseRestores) {
  eng::Skeleton sk(Rig());
  // An empty name is a request to show nothing, not an unknown attachment, so it does not throw.
  sk.SetAttachment("sa", "");
  EXPECT_EQ(sk.FindSlot("sa")->attachment(), nullptr);
  sk.SetAttachment("fx", "flash");
  EXPECT_EQ(sk.FindSlot("fx")->attachment()->name, "flash");
  sk.FindSlot("sb")->color = eng::Color(1, 0, 0, 1);
  // Puts back colours as well as attachments, and also empties slots that start empty: "sa" gets
  // its box again, while "fx" loses the flash.
  sk.SetSlotsToSetupPose();
  EXPECT_EQ(sk.FindSlot("sa")->attachment()->name, "box");
  EXPECT_EQ(sk.FindSlot("fx")->attachment(), nullptr);
  EXPECT_EQ(sk.FindSlot("sb")->color, eng::Color());
}

TEST(SkeletonAttachments, SkinsSwapAttachmentsByKeyWithDefaultFallback) {
  eng::Skeleton sk(Rig());
  sk.SetSkin("big");
  // The slot goes on asking for the key "box"; the skin decides which attachment stands behind it,
  // here the one named "alt".
  EXPECT_EQ(sk.FindSlot("sa")->attachment()->name, "alt") << "the skin's 'box' key shows its own attachment";
  EXPECT_EQ(sk.FindSlot("sb")->attachment()->name, "dot") << "keys the skin lacks come from the default skin";
  EXPECT_EQ(sk.GetAttachment("sa", "box")->name, "alt");
  EXPECT_EQ(sk.GetAttachment("fx", "flash")->name, "flash");
  // GetAttachment answers null for an unknown key or slot, whereas SetAttachment throws for both,
  // so it can be used to ask whether something exists.
  EXPECT_EQ(sk.GetAttachment("sa", "zz"), nullptr);
  EXPECT_EQ(sk.GetAttachment("zz", "box"), nullptr);
  // Clearing the slot first means that "alt" can only come back through the reset, not be left
  // over from SetSkin.
  sk.SetAttachment("sa", "");
  sk.SetSlotsToSetupPose();
  EXPECT_EQ(sk.FindSlot("sa")->attachment()->name, "alt") << "the setup key resolves through the skin";
  sk.SetSkin("default");
  // Selecting "default" is stored as no skin at all, so code reading skin() has to take null as
  // the default skin.
  EXPECT_EQ(sk.skin(), nullptr);
  EXPECT_EQ(sk.FindSlot("sa")->attachment()->name, "box");
}

TEST(SkeletonAttachments, AttachmentTakenOffCanBePutBackByPointer) {
  auto data = eng::SkeletonData::Find("test_biped");
  ASSERT_NE(data, nullptr);
  eng::Skeleton sk(data);
  // The pointer is kept while the slot shows other things. It has to stay usable after the slot
  // has let go of it, since the test puts it back below.
  const eng::Attachment* sword = sk.GetAttachment("weapon", "sword");
  ASSERT_NE(sword, nullptr);
  sk.SetAttachment("weapon", "spear");
  const eng::Attachment* spear = sk.FindSlot("weapon")->attachment();
  sk.SetAttachment("weapon", "");
  // Set by pointer, which needs no lookup by key, unlike SetAttachment on the skeleton.
  sk.FindSlot("weapon")->set_attachment(sword);
  EXPECT_EQ(sk.FindSlot("weapon")->attachment(), sword);
  sk.FindSlot("weapon")->set_attachment(spear);
  EXPECT_EQ(sk.FindSlot("weapon")->attachment()->name, "spear");
  // Changing skin replaces only what the new skin has a key for: the helm becomes golden, and the
  // spear chosen by hand stays in the weapon slot.
  sk.SetSkin("gold");
  EXPECT_EQ(sk.FindSlot("helm")->attachment()->name, "helm-gold");
  EXPECT_EQ(sk.FindSlot("weapon")->attachment()->name, "spear") << "the gold skin has no weapons: kept";
}

}  // namespace
