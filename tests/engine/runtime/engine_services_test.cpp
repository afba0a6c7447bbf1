// The production set-up alone (InstallEngineServices) gives a headless world what the window
// gives it: animated controls, camera canvases in world units, canvas sorting layers, native
// sprite sizes, translated world texts and messages from the phone side.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/l10n/localization.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/main_thread_inbox.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_catalog.h"
#include "engine/render/text_mesh.h"
#include "engine/runtime/engine_services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/localize.h"
#include "engine/ui/rect_transform.h"

namespace eng {
namespace {

// One frame at 60 per second; the cases count time in frames of this length.
constexpr float kDt = 1.f / 60;

// What a phone-side message reached: the method, its argument and whether it ran on the
// thread that steps the frames.
class MessageProbe : public Component {
 public:
  ENG_COMPONENT(MessageProbe)
  bool HandleMessage(std::string_view method, const std::string& arg) override {
    // Returning false declines a method, so only AfterPlayVideo is ever recorded.
    if (method != "AfterPlayVideo") return false;
    received.push_back(std::string(method) + "(" + arg + ")");
    onMainThread = std::this_thread::get_id() == mainThread;
    return true;
  }
  std::vector<std::string> received;
  // Taken when the component is constructed, so a probe has to be created on the thread that will
  // step the frames. HandleMessage compares its own thread with this one.
  std::thread::id mainThread = std::this_thread::get_id();
  bool onMainThread = false;
};

// Prepares the world, screen and sorting layers for one case and clears the shared state
// afterwards. The helpers are public and static so that the free check functions below can call
// them through the class name.
class EngineServicesTest : public ::testing::Test {
 public:
  void SetUp() override {
    ResetEngine(5, 1000.0);
    // The pixel positions in the cases count on this size. With the camera of MakeCamera, 720
    // pixels show 10 units, so one unit is 72 pixels.
    Screen::SetResolution(1280, 720);
    // The position in this list ranks the layers: Loading comes after UI and so lies above it,
    // whatever the sorting orders of the canvases are.
    SortingLayers::Set({"Default", "UI", "Loading"});
    World::Get().set_rethrowHookExceptions(true);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
  void TearDown() override {
    // The world is reached through World::Get() and lives on after the test, so the flag set in
    // SetUp is put back.
    World::Get().set_rethrowHookExceptions(false);
    World::Get().Clear();
    // The inbox, texts, layers, sprites, input and screen are reached through statics, apart from
    // the world, so clearing the world is not enough. Without these calls a waiting message or a
    // chosen language could show up in the next case.
    MainThreadInbox::Main().Clear();
    Localization::ResetForTest();
    SortingLayers::Reset();
    SpriteCatalog::Reload();
    Input::Reset();
    Screen::Reset();
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(kDt);
  }

  // The main camera at (0, 0, -10), 10 units high.
  static Camera* MakeCamera() {
    GameObject* go = GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    go->transform()->set_position({0, 0, -10});
    Camera* cam = go->AddComponent<Camera>();
    // This is half the view height, so 5 gives the 10 units.
    cam->set_orthographicSize(5);
    return cam;
  }

  static Canvas* MakeCanvas(const std::string& name, const std::string& layer, int order) {
    GameObject* go = GameObject::Create(name);
    Canvas* c = go->AddComponent<Canvas>();
    c->set_sortingLayerName(layer);
    c->set_sortingOrder(order);
    go->AddComponent<GraphicRaycaster>();
    return c;
  }

  // A rectangle whose bottom-left corner sits at (x, y) of its parent's bottom-left.
  static RectTransform* Place(GameObject* parent, const std::string& name, Rect r) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rt = go->AddComponent<RectTransform>();
    // With both anchors on one point the sizeDelta is the plain size, and with the pivot in the
    // corner the anchoredPosition is the offset of the bottom-left corner. So {1080, 620, 200,
    // 100} covers x from 1080 to 1280 and y from 620 to 720.
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    rt->set_sizeDelta({r.width, r.height});
    rt->set_anchoredPosition({r.x, r.y});
    return rt;
  }

  // Pass null for clicks when a case does not count them. Otherwise the listener keeps the
  // pointer, so the list must still exist whenever a click can arrive; the name is copied into the
  // listener.
  static Button* MakeButton(GameObject* parent, const std::string& name, Rect r, std::vector<std::string>* clicks) {
    RectTransform* rt = Place(parent, name, r);
    rt->gameObject()->AddComponent<Image>();
    Button* b = rt->gameObject()->AddComponent<Button>();
    if (clicks) b->onClick.AddListener([clicks, name] { clicks->push_back(name); });
    return b;
  }
};

// The button fires a trigger named after its new state, and the controller goes from any state to
// the state of that name. The animator's state name therefore shows what the button believes its
// own state to be.
void HeldAnimatedButtonReachesPressed(EngineServicesTest&) {
  Canvas* canvas = EngineServicesTest::MakeCanvas("Panel", "UI", 0);
  Button* button = EngineServicesTest::MakeButton(canvas->gameObject(), "Train", {100, 100, 200, 80}, nullptr);
  button->set_transition(Selectable::Transition::Animation);
  Animator* animator = button->gameObject()->AddComponent<Animator>();
  animator->set_controller(AnimatorController::LoadFromText(R"({
      "defaultState": "Normal",
      "parameters": [{"name": "Normal", "type": "trigger"}, {"name": "Highlighted", "type": "trigger"},
                     {"name": "Pressed", "type": "trigger"}, {"name": "Disabled", "type": "trigger"}],
      "states": [{"name": "Normal", "length": 1}, {"name": "Highlighted", "length": 1},
                 {"name": "Pressed", "length": 1}, {"name": "Disabled", "length": 1}],
      "transitions": [{"from": "Any", "to": "Normal", "trigger": "Normal"},
                      {"from": "Any", "to": "Highlighted", "trigger": "Highlighted"},
                      {"from": "Any", "to": "Pressed", "trigger": "Pressed"},
                      {"from": "Any", "to": "Disabled", "trigger": "Disabled"}]})",
                                                            "ButtonStates"));
  // A null controller would mean that the text was not accepted. ASSERT returns from this function
  // only, which is enough here because the check is the whole body of the test.
  ASSERT_NE(animator->controller(), nullptr);
  EngineServicesTest::Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Normal");
  // The point lies inside the button, which covers x from 100 to 300 and y from 100 to 180.
  InputFeed::MouseDown({150, 130});
  // Several frames instead of one, to show that Pressed lasts as long as the button is held.
  EngineServicesTest::Frames(5);
  EXPECT_EQ(animator->GetCurrentStateName(), "Pressed") << "held";
  InputFeed::MouseUp({150, 130});
  EngineServicesTest::Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Highlighted") << "released over the button";
  // Well outside the button, so the highlight has to go.
  InputFeed::MouseMove({900, 600});
  EngineServicesTest::Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Normal") << "pointer gone";
}

void CameraCanvasChildMapsToItsScreenPoint(EngineServicesTest&) {
  Camera* cam = EngineServicesTest::MakeCamera();
  Canvas* canvas = EngineServicesTest::MakeCanvas("Hud", "UI", 0);
  canvas->set_renderMode(RenderMode::ScreenSpaceCamera);
  canvas->set_worldCamera(cam);
  RectTransform* child = EngineServicesTest::Place(canvas->gameObject(), "Gold", {1080, 620, 200, 100});
  // The canvas is placed before its camera during a frame, so positions are read only after one
  // has run.
  EngineServicesTest::Frames(1);
  // The canvas sits in front of the camera, the screen centre on the camera's axis.
  const Vector3 centre = canvas->transform()->position();
  EXPECT_NEAR(centre.x, 0, 1e-4f);
  EXPECT_NEAR(centre.y, 0, 1e-4f);
  // The child's corners, in world units, show at its rectangle's screen pixels.
  Vector3 corners[4];
  child->GetWorldCorners(corners);
  // Corner 0 is the bottom left and corner 2 the top right, so these two fix the whole rectangle.
  // Pixel 1080 is 440 right of the centre, or 440 / 72 = 6.11 units, and the camera has to turn
  // that back into 1080.
  const Vector3 bottomLeft = cam->WorldToScreenPoint(corners[0]);
  const Vector3 topRight = cam->WorldToScreenPoint(corners[2]);
  EXPECT_NEAR(bottomLeft.x, 1080, 0.01f);
  EXPECT_NEAR(bottomLeft.y, 620, 0.01f);
  EXPECT_NEAR(topRight.x, 1280, 0.01f);
  EXPECT_NEAR(topRight.y, 720, 0.01f);
  // The middle of the child: 1080 + 100 and 620 + 50.
  EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(child, {1180, 670}));
}

void ClickOverTwoCanvasesReachesTheLaterSortingLayer(EngineServicesTest&) {
  std::vector<std::string> clicks;
  // The lower sorting order on the later layer: the layer decides.
  Canvas* loading = EngineServicesTest::MakeCanvas("LoadingCanvas", "Loading", -5);
  Canvas* hud = EngineServicesTest::MakeCanvas("HudCanvas", "UI", 50);
  EngineServicesTest::MakeButton(loading->gameObject(), "Cover", {0, 0, 1280, 720}, &clicks);
  EngineServicesTest::MakeButton(hud->gameObject(), "Menu", {0, 0, 300, 300}, &clicks);
  EngineServicesTest::Frames(1);
  // The point (50, 50) lies in both buttons, so the sorting alone decides which one is hit. Press
  // and release each get a frame of their own.
  InputFeed::MouseDown({50, 50});
  EngineServicesTest::Frames(1);
  InputFeed::MouseUp({50, 50});
  EngineServicesTest::Frames(1);
  // Comparing the whole list also rules out a second click that went through to Menu.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Cover"}));
}

void NativeSizeComesFromTheSpriteList(EngineServicesTest&) {
  Sprite banner;
  banner.name = "StoreBanner";
  banner.size = {2.4f, 0.8f};
  // The sprite is added to the shared catalog and stays there until TearDown reloads it.
  SpriteCatalog::Add(banner);
  Canvas* canvas = EngineServicesTest::MakeCanvas("Store", "UI", 0);
  RectTransform* rt = EngineServicesTest::Place(canvas->gameObject(), "Banner", {0, 0, 10, 10});
  Image* image = rt->gameObject()->AddComponent<Image>();
  image->set_sprite("StoreBanner");
  image->SetNativeSize();
  // The sizes show 100 canvas units for each sprite unit: 2.4 gives 240 and 0.8 gives 80. The
  // rectangle starts at 10 by 10, so these numbers can come only from SetNativeSize.
  EXPECT_NEAR(rt->sizeDelta().x, 240, 1e-3f);
  EXPECT_NEAR(rt->sizeDelta().y, 80, 1e-3f);
}

void PhoneMessageReachesTheNamedObject(EngineServicesTest&) {
  MessageProbe* probe = GameObject::Create("AdManager")->AddComponent<MessageProbe>();
  GameObject::Create("Bystander")->AddComponent<MessageProbe>();
  // A real second thread sends the message. Joining it first makes sure that the message has been
  // sent, so the empty list below means that it is waiting for a frame and not that it is late.
  std::thread phone([] { JavaBridge::SendMessage("AdManager", "AfterPlayVideo", "success"); });
  phone.join();
  EXPECT_TRUE(probe->received.empty()) << "delivered by the frame, not by the sender";
  EngineServicesTest::Frames(1);
  EXPECT_EQ(probe->received, (std::vector<std::string>{"AfterPlayVideo(success)"}));
  EXPECT_TRUE(probe->onMainThread);
  // Bystander has the same handler and would record the message too, so its empty list shows that
  // the object name picks the receiver.
  EXPECT_TRUE(GameObject::Find("Bystander")->GetComponent<MessageProbe>()->received.empty());
}

// No language is chosen before the first check, so it counts on English being the current one.
// After SetCurrentLanguage the text is read without a frame in between: the change has to reach
// the mesh at once.
void LocalizeFillsAWorldText(EngineServicesTest&) {
  Localization::SetTextsForTest("English", {{"Victory", "Victory!"}});
  Localization::SetTextsForTest("French", {{"Victory", "Victoire !"}});
  GameObject* go = GameObject::Create("Banner");
  TextMesh* mesh = go->AddComponent<TextMesh>();
  go->AddComponent<Localize>()->set_term("Victory");
  EngineServicesTest::Frames(1);
  EXPECT_EQ(mesh->text(), "Victory!");
  Localization::SetCurrentLanguage("French");
  EXPECT_EQ(mesh->text(), "Victoire !");
}

// One row of the table. The name becomes the end of the test's name, so it must be unique and made
// of letters and digits.
struct ServiceCase {
  const char* name;
  std::function<void(EngineServicesTest&)> check;
};

// GoogleTest finds this through the namespace of ServiceCase and prints the name in failure
// messages; without it the parameter would show as raw bytes.
void PrintTo(const ServiceCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture and the parameter, so that SetUp and TearDown run around every check.
class ProductionSetUp : public EngineServicesTest, public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(ProductionSetUp, GivesHeadlessWhatTheWindowGets) { GetParam().check(*this); }

INSTANTIATE_TEST_SUITE_P(
    Services, ProductionSetUp,
    ::testing::Values(ServiceCase{"HeldAnimatedButtonReachesPressed", HeldAnimatedButtonReachesPressed},
                      ServiceCase{"CameraCanvasChildMapsToItsScreenPoint", CameraCanvasChildMapsToItsScreenPoint},
                      ServiceCase{"ClickOverTwoCanvasesReachesTheLaterSortingLayer",
                                  ClickOverTwoCanvasesReachesTheLaterSortingLayer},
                      ServiceCase{"NativeSizeComesFromTheSpriteList", NativeSizeComesFromTheSpriteList},
                      ServiceCase{"PhoneMessageReachesTheNamedObject", PhoneMessageReachesTheNamedObject},
                      ServiceCase{"LocalizeFillsAWorldText", LocalizeFillsAWorldText}),
    [](const ::testing::TestParamInfo<ServiceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng
