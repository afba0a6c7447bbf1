// Interface components as prefabs declare them: editor fields and bound calls.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/field_reader.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/localize.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "tests/engine/ui/ui_test_support.h"

namespace eng::test {
namespace {

using nlohmann::json;

// Resolves object paths from one root after the fields are read, as the prefab loader does.
class PathResolver : public RefResolver {
 public:
  explicit PathResolver(GameObject* root) : root_(root) {}
  // Stores the callback without running it. The second argument is ignored, so an error here would
  // not say which field asked for the path.
  void Defer(const std::string& path, const std::string&, std::function<void(GameObject*)> assign) override {
    pending_.push_back({path, std::move(assign)});
  }
  void ResolveAll() {
    // "/" stands for the root itself. Another path has to name an object that Find can reach from
    // the root, because the result is dereferenced at once.
    for (auto& [path, assign] : pending_) assign(path == "/" ? root_ : root_->transform()->Find(path)->gameObject());
    pending_.clear();
  }

 private:
  GameObject* root_;
  std::vector<std::pair<std::string, std::function<void(GameObject*)>>> pending_;
};

// Takes named messages the way game components do.
class Receiver : public Component {
 public:
  ENG_COMPONENT(Receiver)
  bool HandleMessage(std::string_view method, const std::string& arg) override {
    // Refuses methods other than these two by returning false. An accepted call returns true even
    // when log is null and nothing is written down.
    if (method != "Build" && method != "Command") return false;
    if (log) log->push_back(gameObject()->name() + "." + std::string(method) + "(" + arg + ")");
    return true;
  }
  // Not owned. The vector has to outlive the clicks that reach this component.
  std::vector<std::string>* log = nullptr;
};

class UiDataTest : public UiTest {
 protected:
  template <class T>
  T* Read(GameObject* go, const std::string& text, PathResolver* resolver = nullptr) {
    json j = json::parse(text);
    auto c = std::make_unique<T>();
    // The path resolver may be left null by tests whose JSON names no objects. When it is given,
    // references stay unset until the test calls ResolveAll, which happens after j is gone.
    FieldReader r(j, "test.json", "$", resolver);
    c->ReadFields(r);
    T* raw = c.get();
    // Attached only after its fields are read. Moving the unique_ptr does not move the component,
    // so raw stays valid, and so do pointers to it held by deferred callbacks.
    go->AttachComponent(std::move(c));
    return raw;
  }
};

TEST_F(UiDataTest, EveryComponentIsRegisteredByName) {
  RegisterUiComponents();
  for (const char* name : {"RectTransform", "Canvas", "CanvasScaler", "CanvasGroup", "GraphicRaycaster", "Image", "Text",
                           "Button", "Toggle", "ToggleGroup", "ScrollRect", "EventSystem", "EventTrigger", "Localize"}) {
    // Create gets only the name, so this covers both directions: the name finds a factory, and the
    // component it makes reports the same name back.
    auto c = ComponentRegistry::Create(name);
    ASSERT_TRUE(c) << name;
    EXPECT_STREQ(c->TypeName(), name);
  }
}

TEST_F(UiDataTest, EditorFieldsAreRead) {
  GameObject* go = MakeImage("Thing", nullptr, 0, 0, 10, 10);
  // MakeImage has already put an Image on this object, so the checks below go through the pointer
  // that Read returns and do not look the component up.
  auto* img = Read<Image>(go, R"({"sprite":"hp","color":"#ff000080","imageType":"Filled","fillMethod":"Horizontal",
                                  "fillAmount":0.25,"fillOrigin":1,"raycastTarget":false})");
  EXPECT_EQ(img->sprite(), "hp");
  EXPECT_EQ(img->type(), Image::Type::Filled);
  EXPECT_EQ(img->fillMethod(), Image::FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
  EXPECT_EQ(img->fillOrigin(), 1);
  EXPECT_FALSE(img->raycastTarget());
  // The last two digits of the colour are its alpha: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(img->color().a, 128 / 255.f, 1e-6);

  auto* text = Read<Text>(GameObject::Create("T", canvas_->gameObject()),
                          R"({"text":"12/50","fontSize":24,"alignment":"MiddleRight","fontStyle":"Bold"})");
  EXPECT_EQ(text->text(), "12/50");
  EXPECT_EQ(text->fontSize(), 24);
  EXPECT_EQ(text->alignment(), TextAnchor::MiddleRight);
  // The JSON does not mention raycastTarget, so this checks the default.
  EXPECT_TRUE(text->raycastTarget());

  auto* button = Read<Button>(go, R"({"interactable":false,"transition":"None"})");
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(button->transition(), Selectable::Transition::None);

  auto* group = Read<CanvasGroup>(go, R"({"alpha":0.5,"interactable":false,"blocksRaycasts":false})");
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  EXPECT_FALSE(group->interactable());
  EXPECT_FALSE(group->blocksRaycasts());

  auto* canvas = Read<Canvas>(GameObject::Create("C"), R"({"renderMode":"WorldSpace","sortingLayerName":"Stage","sortingOrder":3})");
  EXPECT_EQ(canvas->renderMode(), RenderMode::WorldSpace);
  EXPECT_EQ(canvas->sortingLayerName(), "Stage");
  EXPECT_EQ(canvas->sortingOrder(), 3);

  auto* toggleGroup = Read<ToggleGroup>(go, R"({"allowSwitchOff":true})");
  EXPECT_TRUE(toggleGroup->allowSwitchOff());
}

TEST_F(UiDataTest, MalformedFieldsAreDataErrors) {
  struct Case {
    // Each reader works on a temporary component, because one that failed halfway through its
    // fields is of no further use.
    std::function<void(FieldReader&)> read;
    const char* text;
  };
  // In order: an unknown enum name, text in a number field, a negative size, a zero scale, a call
  // without a method, calls without a target list, a target list shorter than the calls, and an
  // unknown event name.
  const Case cases[] = {
      {[](FieldReader& r) { Image().ReadFields(r); }, R"({"fillMethod":"Spiral"})"},
      {[](FieldReader& r) { Image().ReadFields(r); }, R"({"fillAmount":"full"})"},
      {[](FieldReader& r) { Text().ReadFields(r); }, R"({"fontSize":-2})"},
      {[](FieldReader& r) { Canvas().ReadFields(r); }, R"({"scaleFactor":0})"},
      {[](FieldReader& r) { Button().ReadFields(r); }, R"({"onClick":[{"arg":"x"}],"onClickTargets":[""]})"},
      {[](FieldReader& r) { Button().ReadFields(r); }, R"({"onClick":[{"method":"A"}]})"},
      {[](FieldReader& r) { Button().ReadFields(r); }, R"({"onClick":[{"method":"A"}],"onClickTargets":[]})"},
      {[](FieldReader& r) { EventTrigger().ReadFields(r); },
       R"({"triggers":[{"eventID":"Hover","method":"A"}],"triggersTargets":[""]})"},
  };
  for (const auto& c : cases) {
    // Parsed outside EXPECT_THROW: these texts are valid JSON, and the error has to come from
    // reading the fields, not from the parser.
    json j = json::parse(c.text);
    FieldReader r(j, "bad.json", "$", nullptr);
    EXPECT_THROW(c.read(r), DataError) << c.text;
  }
}

TEST_F(UiDataTest, BoundCallsReachTheirTargetsAndFollowCopies) {
  std::vector<std::string> log;
  // A small prefab: Root (Receiver) > Panel > Button, and a toggle on the panel.
  // Built live but outside any canvas, so only its copy can be clicked.
  GameObject* root = GameObject::Create("Hud");
  Place(root, 0, 0, 1280, 720);
  root->AddComponent<Receiver>();
  GameObject* panel = GameObject::Create("Panel", root);
  Place(panel, 0, 0, 1280, 720);
  GameObject* buttonGo = GameObject::Create("Buy", panel);
  Place(buttonGo, 100, 100, 100, 100);
  buttonGo->AddComponent<Image>();
  PathResolver resolver(root);
  // Calls and targets are parallel lists, where entry i of one belongs to entry i of the other.
  // The second call leaves out arg and so arrives as Build() with empty brackets.
  auto* button = Read<Button>(buttonGo,
                              R"({"onClick":[{"method":"Build","arg":"MINER"},{"method":"Build","component":"Receiver"}],
                                  "onClickTargets":["/","/"]})",
                              &resolver);
  GameObject* toggleGo = GameObject::Create("Attack", panel);
  Place(toggleGo, 300, 100, 100, 100);
  toggleGo->AddComponent<Image>();
  // No arg is given here, so the receiver gets the toggle's new value as text: "true" after the
  // first click.
  Read<Toggle>(toggleGo, R"({"onValueChanged":[{"method":"Command"}],"onValueChangedTargets":["/"]})", &resolver);
  // Has to come before Instantiate, since the pending callbacks were made for the template's
  // components and would not reach a copy taken earlier.
  resolver.ResolveAll();
  button->onClick.AddListener([&log] { log.push_back("template listener"); });

  GameObject* hud = Instantiate(root, canvas_->gameObject());
  hud->GetComponent<Receiver>()->log = &log;
  // The template writes to the same log, so a call that wrongly reached it would show up as
  // "Hud.Build(...)" without the "(Clone)".
  root->GetComponent<Receiver>()->log = &log;

  // Falls inside Buy, which covers 100 to 200 both ways. The next click falls inside Attack, which
  // covers x from 300 to 400.
  Click({150, 150});
  Click({350, 150});
  // The copy's calls go to the copy's root; the listener added to the template stays there.
  EXPECT_EQ(log, (std::vector<std::string>{"Hud (Clone).Build(MINER)", "Hud (Clone).Build()", "Hud (Clone).Command(true)"}));
}

TEST_F(UiDataTest, EventTriggerCallsByEventType) {
  std::vector<std::string> log;
  GameObject* target = GameObject::Create("UserInterface");
  target->AddComponent<Receiver>()->log = &log;
  GameObject* view = MakeImage("Scroll", nullptr, 100, 100, 300, 300);
  PathResolver resolver(target);
  // PointerUp is listed first on purpose for the check below: the log must follow the order of the
  // events, down and then up, not the order of the list.
  auto* trigger = Read<EventTrigger>(view,
                                     R"({"triggers":[{"eventID":"PointerUp","method":"Command","arg":"up"},
                                                     {"eventID":"PointerDown","method":"Build","arg":"down"}],
                                         "triggersTargets":["/","/"]})",
                                     &resolver);
  resolver.ResolveAll();
  int clicks = 0;
  // A listener added in code for an event type that the JSON does not mention. Adding up
  // clickCount gives 1 only for one call that reports a single click.
  trigger->On(EventTrigger::EventType::PointerClick).AddListener([&clicks](PointerEventData& e) {
    clicks += e.clickCount;
  });
  Click({200, 200});
  EXPECT_EQ(log, (std::vector<std::string>{"UserInterface.Build(down)", "UserInterface.Command(up)"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiDataTest, RuntimeListenersCanBeRemoved) {
  UiEvent<int> e;
  std::vector<int> got;
  int a = e.AddListener([&](int v) { got.push_back(v); });
  int b = e.AddListener([&](int v) { got.push_back(v * 10); });
  // A listener that removes another one during the call: the removed one is not called.
  e.AddListener([&, b](int) { e.RemoveListener(b); });
  // Listeners run in the order they were added, so b has already pushed 10 when the third listener
  // removes it.
  e.Invoke(1);
  // Now only a pushes a value. The third listener removes b a second time, which must change
  // nothing.
  e.Invoke(2);
  EXPECT_EQ(got, (std::vector<int>{1, 10, 2}));
  e.RemoveListener(a);
  e.Invoke(3);
  EXPECT_EQ(got, (std::vector<int>{1, 10, 2}));
  // a and b are gone; the one left is the listener that does the removing.
  EXPECT_EQ(e.listenerCount(), 1);
  e.RemoveAllListeners();
  EXPECT_EQ(e.listenerCount(), 0);
}

}  // namespace
}  // namespace eng::test
