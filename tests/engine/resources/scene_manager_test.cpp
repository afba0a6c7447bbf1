/*
 * Loads scenes from JSON files written into a test data folder and checks what is alive
 * afterwards. Most tests write their scenes first and then load them by bare name, either at once
 * with LoadScene or over several frames with LoadSceneAsync. Probe keeps static counts of its
 * awake and destroy hooks, so a test can tell how many components came and went even after the
 * objects are gone.
 */
#include "tests/engine/resources/data_fixture.h"

using testdata::DataFolder;
using testdata::Probe;

namespace {

// Controller stands before Statue, so its target path names an object that comes later in the
// file. The reference can be resolved only once both roots and their children exist.
const char* kScene = R"({"name": "Battle", "objects": [
  {"name": "Controller", "components": [{"type": "Probe", "target": "Statue/Top"}]},
  {"name": "Statue", "children": [{"name": "Top"}]}]})";

TEST_F(DataFolder, SceneObjectsReferenceEachOtherAcrossRoots) {
  Write("scenes/Battle.json", kScene);
  ASSERT_TRUE(eng::SceneManager::LoadScene("Battle"));
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "Battle");
  eng::GameObject* ctl = eng::GameObject::Find("Controller");
  ASSERT_NE(ctl, nullptr);
  Probe* p = ctl->GetComponent<Probe>();
  ASSERT_TRUE(p->target);
  EXPECT_EQ(p->target.get(), eng::GameObject::Find("Statue")->transform()->Find("Top")->gameObject());
  EXPECT_EQ(Probe::awakes, 1);
}

TEST_F(DataFolder, SceneChangeKeepsOnlySurvivingObjects) {
  Write("scenes/Battle.json", kScene);
  Write("scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
  ASSERT_TRUE(eng::SceneManager::LoadScene("Battle"));
  // Overlay and Bar are in neither file. Marking Bar has to keep Overlay as well, since a child
  // cannot outlive its root.
  eng::GameObject* keeper = eng::GameObject::Create("Overlay");
  eng::GameObject* keeperChild = eng::GameObject::Create("Bar", keeper);
  eng::DontDestroyOnLoad(keeperChild);  // marks the root
  // Held through a Ref because the switch destroys the object: the Ref then tests false, where a
  // raw pointer would dangle.
  eng::Ref<eng::GameObject> controller = eng::GameObject::Find("Controller");
  ASSERT_TRUE(eng::SceneManager::LoadScene("Menu"));
  EXPECT_FALSE(controller);
  EXPECT_EQ(Probe::destroys, 1);
  EXPECT_NE(eng::GameObject::Find("Overlay"), nullptr);
  EXPECT_NE(eng::GameObject::Find("Bar"), nullptr);
  EXPECT_NE(eng::GameObject::Find("Menu"), nullptr);
  EXPECT_EQ(eng::GameObject::Find("Statue"), nullptr);
}

TEST_F(DataFolder, HeldAsyncLoadIsNotDoneUntilAllowed) {
  Write("scenes/Battle.json", kScene);
  Write("scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
  ASSERT_TRUE(eng::SceneManager::LoadScene("Menu"));
  auto op = eng::SceneManager::LoadSceneAsync("Battle");
  op->allowSceneActivation = false;
  // Five frames show that a held load stays at 0.9 and leaves Menu active, however long it waits.
  for (int i = 0; i < 5; ++i) eng::Engine::Frame(1.f / 60);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "Menu");
  op->allowSceneActivation = true;
  // Once activation is allowed, a single frame is enough to finish the load and switch the scene.
  eng::Engine::Frame(1.f / 60);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "Battle");
  EXPECT_EQ(eng::GameObject::Find("Menu"), nullptr);
}

TEST_F(DataFolder, LoadRequestedDuringAFrameHappensAtItsEnd) {
  Write("scenes/Battle.json", kScene);
  Write("scenes/Menu.json", R"({"objects": [{"name": "Menu"}]})");
  ASSERT_TRUE(eng::SceneManager::LoadScene("Menu"));
  struct Loader : eng::Component {
    ENG_COMPONENT(Loader)
    void Update() override {
      eng::SceneManager::LoadScene("Battle");
      EXPECT_NE(eng::GameObject::Find("Menu"), nullptr) << "the switch waits for the end of the frame";
    }
  };
  // Also a Ref, since the component is read after the frame that destroys it.
  eng::Ref<Loader> l = eng::GameObject::Find("Menu")->AddComponent<Loader>();
  eng::Engine::Frame(1.f / 60);
  EXPECT_EQ(eng::SceneManager::activeSceneName(), "Battle");
  EXPECT_FALSE(l) << "the loader went with the old scene";
}

TEST_F(DataFolder, UnknownSceneFails) {
  EXPECT_FALSE(eng::SceneManager::LoadScene("Nowhere"));
  // The asynchronous call still returns an operation for an unknown name, and reports the failure
  // through its failed flag.
  auto op = eng::SceneManager::LoadSceneAsync("Nowhere");
  EXPECT_TRUE(op->failed);
}

}  // namespace
