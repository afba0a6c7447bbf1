/*
 * Exercises how clip definitions get from JSON files into the clip library, and from there into an
 * audio source's fields. Each library test writes files into the fixture's scratch folder and then
 * queries the library. The folder was set in SetUp, before those files existed, so reading has to
 * wait until the test body needs it. Bad entries are checked through the captured log, which must
 * name the file or the JSON path. The last tests feed parsed JSON through a FieldReader into an
 * AudioSource.
 */
#include "engine/audio/audio_listener.h"
#include "engine/core/field_reader.h"
#include "tests/engine/audio/audio_fixture.h"
#include <nlohmann/json.hpp>
#include <string>

using audiotest::AudioFixture;

namespace {

class ClipLibrary : public AudioFixture {
 protected:
  // Keeps the library's own order and any duplicates, so comparing the result checks order as well
  // as content.
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& c : eng::AudioClipLibrary::All()) out.push_back(c->name());
    return out;
  }
};

// Covers three layouts: a bare array, an object with a "clips" array, and a file that is itself
// one clip. The file order is A_ui, b_swords, c_Thunder, though b_swords is written first, and the
// two swords keep their order within the array.
TEST_F(ClipLibrary, ReadsEveryLayoutInFileNameOrder) {
  data_.Write("sounds/b_swords.json", R"([{"name": "Sword_1", "length": 0.4}, {"name": "Sword_2", "length": 0.5}])");
  data_.Write("sounds/A_ui.json", R"({"clips": [{"name": "Click", "length": 0.1}]})");
  data_.Write("sounds/c_Thunder.json", R"({"length": 2.5, "synth": {"noise": 0.8, "decay": 1.2}})");
  data_.Write("sounds/notes.txt", "not a clip");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Click", "Sword_1", "Sword_2", "c_Thunder"}));
  auto thunder = eng::AudioClipLibrary::Find("c_Thunder");
  ASSERT_NE(thunder, nullptr) << "a single clip without a name is named after its file";
  EXPECT_FLOAT_EQ(thunder->length(), 2.5f);
  EXPECT_FLOAT_EQ(thunder->synth().at("decay").get<float>(), 1.2f) << "synth parameters kept as written";
  EXPECT_TRUE(eng::AudioClipLibrary::Find("Click")->synth().is_null());
}

// The two names differ only in case. "attack_1" must skip the earlier Attack_1 and return length
// 2, while "ATTACK_1" has no exact match and gets the first entry, length 1. A prefix such as
// "Attack" matches nothing.
TEST_F(ClipLibrary, FindsByExactNameThenIgnoringCase) {
  data_.Write("sounds/a.json", R"([{"name": "Attack_1", "length": 1}, {"name": "attack_1", "length": 2}])");
  EXPECT_FLOAT_EQ(eng::AudioClipLibrary::Find("attack_1")->length(), 2);
  EXPECT_FLOAT_EQ(eng::AudioClipLibrary::Find("Attack_1")->length(), 1);
  EXPECT_FLOAT_EQ(eng::AudioClipLibrary::Find("ATTACK_1")->length(), 1);
  EXPECT_EQ(eng::AudioClipLibrary::Find("Attack"), nullptr);
}

TEST_F(ClipLibrary, ClipsAddedInCodeJoinAndReplaceByName) {
  data_.Write("sounds/a.json", R"([{"name": "Pop", "length": 1}])");
  // Added before anything has been looked up, yet it must still win over the file's Pop: length 3
  // instead of 1, in the same first place in the list.
  eng::AudioClipLibrary::Add(eng::MakeAudioClip("Pop", 3));
  eng::AudioClipLibrary::Add(eng::MakeAudioClip("Fizz", 1));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Pop", "Fizz"}));
  EXPECT_FLOAT_EQ(eng::AudioClipLibrary::Find("Pop")->length(), 3);
}

// A synth object nested `depth` deep.
std::string SynthChain(int depth) {
  std::string text = R"([{"name": "Broken", "length": 1, "synth": )";
  // Each pass opens one more object, and the second loop closes it again. Depth 2 gives {"synth":
  // {"synth": {}}} as the value of the outer synth key.
  for (int i = 0; i < depth; ++i) text += R"({"synth": )";
  text += "{}";
  for (int i = 0; i < depth; ++i) text += "}";
  return text + "}]";
}

struct BadClip {
  const char* name;
  std::string text;
  // Text the log must contain exactly once.
  const char* mustMention;
};
class MalformedClip : public ClipLibrary, public ::testing::WithParamInterface<BadClip> {};

// bad.json sorts before good.json, so finding Fine proves that loading went on past the failure.
// Two lookups with one logged error show that the file is not read and reported again for each
// query.
TEST_P(MalformedClip, IsSkippedWithAnErrorAndTheRestLoads) {
  enginetest::LogCapture log;
  data_.Write("sounds/bad.json", GetParam().text);
  data_.Write("sounds/good.json", R"([{"name": "Fine", "length": 1}])");
  EXPECT_NE(eng::AudioClipLibrary::Find("Fine"), nullptr);
  EXPECT_EQ(eng::AudioClipLibrary::Find("Broken"), nullptr);
  EXPECT_EQ(log.Count("bad.json"), 1) << log.All();
  EXPECT_EQ(log.Count(GetParam().mustMention), 1) << log.All();
}

// The number 1e400 is valid JSON but exceeds a double's range of about 1.8e308, and the error must
// still point at $[0].length. 1e5 and 1e9 fit a double and fail on the 300 second limit instead.
// The info.param.name values become test name suffixes, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedClip,
    ::testing::Values(BadClip{"NotJson", "[{", "malformed JSON"},
                      BadClip{"NoLength", R"([{"name": "Broken"}])", "[0].length"},
                      BadClip{"NegativeLength", R"([{"name": "Broken", "length": -1}])", "negative"},
                      BadClip{"NameNotText", R"([{"name": 4, "length": 1}])", "[0].name"},
                      BadClip{"SynthNotObject", R"([{"name": "Broken", "length": 1, "synth": 3}])", "synth"},
                      BadClip{"NotAList", "42", "expected a clip"},
                      BadClip{"LengthBeyondADouble", R"([{"name": "Broken", "length": 1e400}])", "$[0].length"},
                      BadClip{"LengthOfHours", R"([{"name": "Broken", "length": 1e5}])", "at most 300 seconds"},
                      BadClip{"LengthBeyondMemory", R"([{"name": "Broken", "length": 1e9}])", "at most 300 seconds"},
                      BadClip{"SynthTooDeep", SynthChain(100000), "nested deeper than 512"}),
    [](const auto& info) { return std::string(info.param.name); });

// The error is confined to index 1, the entry without a length. The clips before and after it in
// the same array still load.
TEST_F(ClipLibrary, OneBadEntryLeavesItsNeighbours) {
  enginetest::LogCapture log;
  data_.Write("sounds/mixed.json", R"([{"name": "A", "length": 1}, {"name": "B"}, {"name": "C", "length": 1}])");
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(log.Count("[1].length"), 1);
}

// ---- editor fields -----------------------------------------------------------------------

TEST_F(ClipLibrary, SourceFieldsResolveClipAndGroupByName) {
  data_.Write("sounds/a.json", R"([{"name": "Thunder_1", "length": 2}])");
  data_.Write("mixers/Main.json", R"({"name": "Main", "groups": [{"name": "Effects"}, {"name": "Duck2", "parent": "Effects"}]})");
  auto fields = nlohmann::json::parse(R"({"clip": "Thunder_1", "output": "Duck2", "priority": 300, "volume": 0.3,
      "loop": true, "playOnAwake": false, "spatialBlend": 0.5, "dopplerLevel": 0, "ignoreListenerPause": true})");
  eng::FieldReader r(fields, "test.json", "$", nullptr);
  // Constructed without a game object, so ReadFields has to work on a source that is not attached
  // to anything.
  eng::AudioSource s;
  s.ReadFields(r);
  ASSERT_NE(s.clip(), nullptr);
  EXPECT_EQ(s.clip()->name(), "Thunder_1");
  ASSERT_NE(s.outputAudioMixerGroup(), nullptr);
  EXPECT_EQ(s.outputAudioMixerGroup()->path(), "Master/Effects/Duck2");
  // The 300 in the JSON is clamped to the top of the range, not rejected.
  EXPECT_EQ(s.priority(), 256);
  EXPECT_FLOAT_EQ(s.volume(), 0.3f);
  EXPECT_TRUE(s.loop());
  EXPECT_FALSE(s.playOnAwake());
  EXPECT_FLOAT_EQ(s.spatialBlend(), 0.5f);
  EXPECT_FLOAT_EQ(s.dopplerLevel(), 0);
  EXPECT_TRUE(s.ignoreListenerPause());
}

TEST_F(ClipLibrary, UnknownClipOrGroupInFieldsIsWarnedAndLeftEmpty) {
  enginetest::LogCapture log;
  auto fields = nlohmann::json::parse(R"({"clip": "Missing", "output": "Nowhere"})");
  // The path given here is the prefix of the logged paths: the field "clip" is reported as
  // $.components[0].clip.
  eng::FieldReader r(fields, "test.json", "$.components[0]", nullptr);
  eng::AudioSource s;
  s.ReadFields(r);
  EXPECT_EQ(s.clip(), nullptr);
  EXPECT_EQ(s.outputAudioMixerGroup(), nullptr);
  EXPECT_EQ(log.Count("$.components[0].clip"), 1) << log.All();
  EXPECT_EQ(log.Count("$.components[0].output"), 1) << log.All();
}

// A name that resolves to nothing only warns, but a value of the wrong JSON type throws.
TEST_F(ClipLibrary, WrongKindOfFieldIsADataError) {
  auto fields = nlohmann::json::parse(R"({"clip": 5})");
  eng::FieldReader r(fields, "test.json", "$", nullptr);
  eng::AudioSource s;
  EXPECT_THROW(s.ReadFields(r), eng::DataError);
}

}  // namespace
