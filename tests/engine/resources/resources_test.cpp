/*
 * Checks how JSON files under the data root become template objects, and how templates are cached,
 * copied and linked to one another. Tests on DataFolder write their files, load them by resource
 * path and look at the resulting objects or Probe fields. Malformed or cyclic files must give
 * null, a message that names the file and the cause, and an empty world. The last test works on
 * path strings alone.
 */
#include "engine/core/log.h"
#include "tests/engine/resources/data_fixture.h"

using testdata::DataFolder;
using testdata::Probe;

namespace {

// The target is a grandchild that the text lists after the component, so the reference can be
// resolved only once the children exist.
const char* kMine = R"({"name": "Mine", "tag": "Mine", "position": [1, 2],
  "components": [{"type": "Probe", "health": 5.5, "count": 3, "label": "gold", "target": "Body/Hit"}],
  "children": [{"name": "Body", "children": [{"name": "Hit"}]}]})";

TEST_F(DataFolder, LoadIsCaseInsensitiveAndCached) {
  Write("Prefab/Mine.json", kMine);
  eng::GameObject* a = eng::Resources::Load("prefab/mine");
  ASSERT_NE(a, nullptr);
  // The same pointer has to come back, which shows that a path in another case reaches the cached
  // template and does not build a second one.
  EXPECT_EQ(a, eng::Resources::Load("PREFAB/Mine"));
  EXPECT_TRUE(a->isAsset());
  Probe* p = a->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->health, 5.5f);
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->label, "gold");
  ASSERT_TRUE(p->target);
  EXPECT_EQ(p->target->name(), "Hit");
  EXPECT_EQ(Probe::awakes, 0) << "templates receive no hooks";
}

TEST_F(DataFolder, InstantiatedCopyPointsAtItsOwnChildren) {
  Write("Prefab/Mine.json", kMine);
  eng::GameObject* tmpl = eng::Resources::Load("Prefab/Mine");
  eng::GameObject* copy = eng::Instantiate(tmpl);
  Probe* p = copy->GetComponent<Probe>();
  ASSERT_TRUE(p->target);
  // The reference must be redirected during the copy; a plain copy of the field would still point
  // into the template.
  EXPECT_EQ(p->target.get(), copy->transform()->Find("Body/Hit")->gameObject());
  // The template got no Awake, so the single call comes from the copy.
  EXPECT_EQ(Probe::awakes, 1);
  // Loads share the template, so a change to a copy must not reach it: its health stays 5.5.
  p->health = 99;
  EXPECT_FLOAT_EQ(tmpl->GetComponent<Probe>()->health, 5.5f);
}

TEST_F(DataFolder, LoadAllIsInFileNameOrderAndSkipsSubfolders) {
  Write("Units/b_Spear.json", R"({"name": "Spear"})");
  Write("Units/A_Sword.json", R"({"name": "Sword"})");
  Write("Units/c.json", R"({"name": "Club"})");
  Write("Units/Extra/d.json", R"({"name": "Nested"})");
  // The order follows the file names A_Sword, b_Spear and c. By object name Club would come first,
  // and by time of writing Spear would.
  auto all = eng::Resources::LoadAll("units");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->name(), "Sword");
  EXPECT_EQ(all[1]->name(), "Spear");
  EXPECT_EQ(all[2]->name(), "Club");
}

TEST_F(DataFolder, TemplateReferenceByResourcePath) {
  Write("Prefab/Arrow.json", R"({"name": "Arrow"})");
  Write("Units/Archer.json", R"({"name": "Archer", "components": [{"type": "Probe", "asset": "@Prefab/Arrow"}]})");
  Probe* p = eng::Resources::Load<Probe>("Units/Archer");
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->asset);
  // An @ reference gives the cached template itself, not a copy of it.
  EXPECT_EQ(p->asset.get(), eng::Resources::Load("Prefab/Arrow"));
}

TEST_F(DataFolder, NestedPrefabNodeCopiesTemplateAndOverrides) {
  Write("Prefab/Mine.json", kMine);
  // Keys written beside prefab replace those of the template: the name becomes LeftMine and x
  // becomes -3 where the template has 1. The tag is not given here, so Mine is kept.
  Write("Prefab/Field.json", R"({"name": "Field", "children": [
      {"prefab": "Prefab/Mine", "name": "LeftMine", "position": [-3, 0]}]})");
  eng::GameObject* field = eng::Resources::Load("Prefab/Field");
  ASSERT_NE(field, nullptr);
  eng::Transform* mine = field->transform()->Find("LeftMine");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->gameObject()->tag(), "Mine");
  EXPECT_FLOAT_EQ(mine->localPosition().x, -3);
  Probe* p = mine->gameObject()->GetComponent<Probe>();
  ASSERT_TRUE(p->target);
  // The target has to lie inside this nested copy, not in the template loaded from Mine.json.
  EXPECT_EQ(p->target.get(), mine->Find("Body/Hit")->gameObject());
}

// Text is a std::string because ChildrenChain returns a temporary, and a plain pointer into it
// would dangle.
struct BadPrefab {
  const char* name;
  std::string text;
  const char* mustMention;
};

// A chain of `depth` + 1 objects, each the only child of the one before; the last is `last`.
std::string ChildrenChain(int depth, const std::string& last = "{}") {
  // ChildrenChain(2) gives {"children": [{"children": [{}]}]}, which is three objects.
  std::string text;
  for (int i = 0; i < depth; ++i) text += R"({"children": [)";
  text += last;
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}

class MalformedPrefab : public DataFolder, public ::testing::WithParamInterface<BadPrefab> {};

TEST_P(MalformedPrefab, IsReportedWithFileAndPathAndLoadsNothing) {
  const BadPrefab& c = GetParam();
  Write("Prefab/Bad.json", c.text);
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  eng::GameObject* go = eng::Resources::Load("Prefab/Bad");
  // Both streams are read back before the first check, so a failure message is not swallowed by
  // the capture.
  std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_EQ(go, nullptr);
  EXPECT_NE(out.find("Bad.json"), std::string::npos) << out;
  EXPECT_NE(out.find(c.mustMention), std::string::npos) << out;
  // A load that fails halfway must not leave objects it had already built.
  EXPECT_TRUE(eng::World::Get().objects().empty());
}

// The number cases cover two limits: 1e400 is beyond a double, while -1e300 and 1e39 fit a double
// but not a float, whose largest value is about 3.4e38. ownPrefabInAChild refers to its own file
// in lower case; the loop is still found, and the message shows the path as it was written.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedPrefab,
    ::testing::Values(BadPrefab{"syntax", R"({"name": "X", )", "malformed JSON"},
                      BadPrefab{"wrongFieldKind", R"({"components": [{"type": "Probe", "health": "lots"}]})",
                                "$.components[0].health"},
                      BadPrefab{"unknownType", R"({"components": [{"type": "Nope"}]})", "unknown component type"},
                      BadPrefab{"missingType", R"({"components": [{"health": 1}]})", "$.components[0]"},
                      BadPrefab{"badReference", R"({"components": [{"type": "Probe", "target": "No/Such"}]})",
                                "no object at 'No/Such'"},
                      BadPrefab{"badPosition", R"({"position": [1]})", "$.position"},
                      BadPrefab{"unknownField", R"({"colour": 3})", "unknown object field"},
                      BadPrefab{"missingTemplate", R"({"children": [{"prefab": "Prefab/Gone"}]})",
                                "$.children[0].prefab"},
                      BadPrefab{"numberBeyondDouble", R"({"components": [{"type": "Probe", "health": 1e400}]})",
                                "$.components[0].health"},
                      BadPrefab{"numberBeyondFloat", R"({"components": [{"type": "Probe", "health": -1e300}]})",
                                "$.components[0].health"},
                      BadPrefab{"positionBeyondFloat", R"({"position": [0, 1e39]})", "$.position"},
                      BadPrefab{"childrenTooDeep", ChildrenChain(10000), "nested deeper than 512"},
                      BadPrefab{"ownPrefab", R"({"prefab": "Prefab/Bad"})", "Prefab/Bad -> Prefab/Bad"},
                      BadPrefab{"ownPrefabInAChild", R"({"children": [{"name": "A"}, {"prefab": "prefab/bad"}]})",
                                "Prefab/Bad -> prefab/bad"},
                      BadPrefab{"referenceToItself", R"({"components": [{"type": "Probe", "asset": "@Prefab/Bad"}]})",
                                "Prefab/Bad -> Prefab/Bad"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataFolder, TemplatesThatReachEachOtherFailWithTheChain) {
  Write("Prefab/A.json", R"({"name": "A", "children": [{"prefab": "Prefab/B"}]})");
  Write("Prefab/B.json", R"({"name": "B", "components": [{"type": "Probe", "asset": "@Prefab/A"}]})");
  Write("Prefab/C.json", R"({"name": "C", "children": [{"prefab": "Prefab/B"}]})");
  // Loading C enters B, then A, which asks for B again. The reported chain starts at B because C
  // is not part of the loop, and A.json holds the reference that closes it. Starting from A, the
  // same loop is closed by B.json.
  const struct {
    const char* path;
    const char* chain;
    const char* closingFile;
  } cases[] = {
      {"Prefab/A", "Prefab/A -> Prefab/B -> Prefab/A", "B.json"},
      {"Prefab/C", "Prefab/B -> Prefab/A -> Prefab/B", "A.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(eng::Resources::Load(c.path), nullptr);
    std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find(c.chain), std::string::npos) << out;
    EXPECT_NE(out.find(c.closingFile), std::string::npos) << "names the file that closes the loop: " << out;
    EXPECT_TRUE(eng::World::Get().objects().empty());
  }
  // A chain that does not come back is fine, and a failed load leaves nothing half-cached.
  Write("Prefab/B.json", R"({"name": "B", "components": [{"type": "Probe", "asset": "@Prefab/D"}]})");
  Write("Prefab/D.json", R"({"name": "D"})");
  eng::GameObject* a = eng::Resources::Load("Prefab/A");
  ASSERT_NE(a, nullptr);
  // Child 0 is the copy of B placed in A, while its asset is the template of D itself.
  EXPECT_EQ(a->transform()->GetChild(0)->gameObject()->GetComponent<Probe>()->asset.get(),
            eng::Resources::Load("Prefab/D"));
}

TEST_F(DataFolder, ANestingWithinTheLimitLoads) {
  // 200 wrappers and the innermost object make 201 levels, below the limit of 512.
  Write("Prefab/Deep.json", ChildrenChain(200));
  EXPECT_NE(eng::Resources::Load("Prefab/Deep"), nullptr);
}

TEST_F(DataFolder, TemplatesPlacedInTemplatesNestNoDeeperThanTheLimit) {
  // Each file is well within the limit; placed in one another they are not.
  Write("Prefab/L2.json", ChildrenChain(199));
  // The prefab node becomes the root of the placed template, so L1 is 199 + 200 = 399 objects deep
  // and loads. L0 comes to 199 + 399 = 598 and exceeds 512. The depth must therefore be counted
  // across files and not start again in each one.
  Write("Prefab/L1.json", ChildrenChain(199, R"({"prefab": "Prefab/L2"})"));
  Write("Prefab/L0.json", ChildrenChain(199, R"({"prefab": "Prefab/L1"})"));
  EXPECT_NE(eng::Resources::Load("Prefab/L1"), nullptr) << "400 levels";
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(eng::Resources::Load("Prefab/L0"), nullptr) << "600 levels";
  const std::string out = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("L0.json"), std::string::npos) << out;
  EXPECT_NE(out.find("objects nested deeper than 512 levels"), std::string::npos) << out;
}

TEST_F(DataFolder, MissingFileIsAnErrorNotACrash) { EXPECT_EQ(eng::Resources::Load("Prefab/Absent"), nullptr); }

TEST_F(DataFolder, AsyncLoadIsDoneOnTheNextFrame) {
  Write("Prefab/Mine.json", kMine);
  auto req = eng::Resources::LoadAsync("Prefab/Mine");
  // The request stays open even though the file already exists, so a caller has to let a frame
  // pass before it reads the asset.
  EXPECT_FALSE(req->isDone);
  eng::Engine::Frame(1.f / 60);
  EXPECT_TRUE(req->isDone);
  ASSERT_TRUE(req->asset);
  EXPECT_EQ(req->asset->name(), "Mine");
}

}  // namespace

namespace eng {
namespace {

TEST(ResourcePaths, APathReadFromDataStaysInsideTheDataFolder) {
  // A segment that is exactly two dots is refused even where the path would stay inside, as in
  // Prefab/.. or Prefab\..\x, while dots within a name such as a..b are accepted. Backslashes
  // count as separators too, so a path that starts with them is absolute.
  const struct {
    const char* path;
    const char* problem;  // "" when the path is fine
  } cases[] = {
      {"ItemHeal", ""},
      {"Effects/GemRewardEffect", ""},
      {"a..b/c..", ""},
      {"", "empty"},
      {"/etc/passwd", "absolute"},
      {"\\\\server\\share", "absolute"},
      {"C:secret", "drive"},
      {"..", "leaves"},
      {"../Prefab/ShopData", "leaves"},
      {"Prefab/../../x", "leaves"},
      {"Prefab\\..\\x", "leaves"},
      {"Prefab/..", "leaves"},
  };
  for (const auto& c : cases) {
    const std::string problem = Resources::PathProblem(c.path);
    if (*c.problem == '\0') {
      EXPECT_EQ(problem, "") << c.path;
    } else {
      // Looks for the keyword alone, so the rest of the wording may change without breaking the
      // test.
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.path << ": " << problem;
    }
  }
}

}  // namespace
}  // namespace eng
