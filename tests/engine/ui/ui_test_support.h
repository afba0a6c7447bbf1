/*
 * Gives each interface test a clean set of process-wide state and a way to act on it as a user
 * would. UiTest resets the engine, input, screen and world around each test, and its helpers build
 * rectangles below the canvas in bottom-left coordinates. Input helpers queue an event in
 * InputFeed and then run Engine::Frame, so handlers run inside the frame and not in the queueing
 * call. Results come back through vectors that the test owns, filled by button listeners or by
 * EventLog components.
 */
#pragma once
// Shared fixture of the interface tests: a fresh world, a screen-space canvas with a
// raycaster, an event system, and helpers that press and drag through the input feed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_feed.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace eng::test {

constexpr float kDt = 1.f / 60;

// An orthographic view for world-space canvases: `pixelsPerUnit` screen pixels per world
// unit, the screen centre looking at `centre`.
class FakeCamera : public UiCamera {
 public:
  FakeCamera(Vector2 centre, float pixelsPerUnit) : centre_(centre), ppu_(pixelsPerUnit) {}
  Vector2 WorldToScreen(Vector3 w) const override {
    // With the centre at x = 2, 100 pixels per unit and a screen 1280 wide, world x = 3 gives (3 -
    // 2) * 100 + 640 = 740. Depth plays no part.
    return {(w.x - centre_.x) * ppu_ + Screen::width() / 2.f, (w.y - centre_.y) * ppu_ + Screen::height() / 2.f};
  }
  Vector3 ScreenToWorld(Vector2 s) const override {
    // Inverse of WorldToScreen for x and y: 740 gives (740 - 640) / 100 + 2 = 3. The depth is lost
    // there, so z comes back as 0. ppu_ must not be zero.
    return {(s.x - Screen::width() / 2.f) / ppu_ + centre_.x, (s.y - Screen::height() / 2.f) / ppu_ + centre_.y, 0};
  }

 private:
  Vector2 centre_;
  float ppu_;
};

class UiTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Comes first, because the objects created at the end of SetUp have to belong to the world
    // that follows the reset.
    Engine::Reset(11, 1000.0);
    InstallUi();
    Input::Reset();
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
    // The setting outlives a test unless it is undone, so TearDown switches it off again.
    World::Get().set_rethrowHookExceptions(true);
    eventSystem_ = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    // Both pointers are plain references to objects in the world. They are no longer usable once
    // the world is cleared, and a second SetUp replaces them.
    canvas_ = MakeCanvas("Canvas", 0);
  }
  void TearDown() override {
    World::Get().set_rethrowHookExceptions(false);
    World::Get().Clear();
    Input::Reset();
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
  }

  static Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    Canvas* c = go->AddComponent<Canvas>();
    c->set_sortingOrder(sortingOrder);
    go->AddComponent<GraphicRaycaster>();
    return c;
  }

  // A rectangle with fixed anchors at the parent's bottom-left corner: x, y is its bottom-left.
  static RectTransform* Place(GameObject* go, float x, float y, float w, float h) {
    // Reuses a RectTransform that is already there, so Place can also move or resize an object
    // later.
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) rt = go->AddComponent<RectTransform>();
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    // With both anchors on one point, sizeDelta is the size itself. Place(go, 100, 100, 80, 80)
    // covers 100 to 180 both ways in the parent's coordinates.
    rt->set_sizeDelta({w, h});
    rt->set_anchoredPosition({x, y});
    return rt;
  }

  GameObject* MakeImage(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
    // Without a parent the image goes on the fixture's canvas, so SetUp must have run.
    GameObject* go = GameObject::Create(name, parent ? parent : canvas_->gameObject());
    Place(go, x, y, w, h);
    go->AddComponent<Image>();
    return go;
  }

  Button* MakeButton(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                     std::vector<std::string>* clicks) {
    GameObject* go = MakeImage(name, parent, x, y, w, h);
    Button* b = go->AddComponent<Button>();
    // The name is copied into the listener, but clicks is kept as a pointer and must outlive the
    // button. With null the button gets no listener.
    if (clicks) b->onClick.AddListener([clicks, name] { clicks->push_back(name); });
    return b;
  }

  // Mouse press at one frame, release at the next, then one frame more.
  static void Click(Vector2 p) {
    InputFeed::MouseDown(p);
    Engine::Frame(kDt);
    // Press and release go into separate frames, so that the interface sees the button held for
    // one frame before it is let go.
    InputFeed::MouseUp(p);
    Engine::Frame(kDt);
  }
  static void Tap(int finger, Vector2 p) {
    InputFeed::TouchBegin(finger, p);
    Engine::Frame(kDt);
    // The end of a touch carries no position: the finger lifts where it came down.
    InputFeed::TouchEnd(finger);
    Engine::Frame(kDt);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(kDt);
  }

  Canvas* canvas() const { return canvas_; }

 protected:
  EventSystem* eventSystem_ = nullptr;
  Canvas* canvas_ = nullptr;
};

// Records the pointer events it receives, with the object name.
class EventLog : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler,
                 public IScrollHandler {
 public:
  ENG_COMPONENT(EventLog)
  explicit EventLog(std::vector<std::string>* out = nullptr) : out_(out) {}
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData& e) override { Add("click" + std::to_string(e.clickCount)); }
  void OnBeginDrag(PointerEventData&) override { Add("begindrag"); }
  // Only the horizontal movement is logged, cut toward zero: a delta of (12.7, 5) becomes "drag12"
  // and one of (0.6, 5) becomes "drag0".
  void OnDrag(PointerEventData& e) override { Add("drag" + std::to_string(static_cast<int>(e.delta.x))); }
  void OnEndDrag(PointerEventData&) override { Add("enddrag"); }
  void OnDrop(PointerEventData&) override { Add("drop"); }
  // Only the vertical part is logged, cut to a whole number in the same way.
  void OnScroll(PointerEventData& e) override { Add("scroll" + std::to_string(static_cast<int>(e.scrollDelta.y))); }

 private:
  void Add(const std::string& what) {
    // Without an output vector the component still handles the events but records nothing.
    if (out_) out_->push_back(gameObject()->name() + ":" + what);
  }
  // Not owned; it has to outlive the component.
  std::vector<std::string>* out_;
};

}  // namespace eng::test
