/*
 * Routes touches or the mouse to handler components by casting each pointer against the canvases
 * and comparing the hit with state kept from earlier rounds. Process drives a round: a pointer's
 * position and raycast are filled in first, and the move, press and drag steps then work from that
 * data. The mouse moves before its buttons are handled, a touch after its press. Pointer state
 * lives in one map keyed by id, and handlers get references into it, so clearing that map waits
 * until the round is over.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/ui_registry.h"

namespace eng {

namespace {

using Registry = detail::UiRegistry<EventSystem>;
Ref<EventSystem> g_preferred;

// The pointer's press object changes through here so lastPress keeps the one before.
void SetPress(PointerEventData& d, GameObject* go) {
  // Setting the same object again must not touch lastPress. A release after a drag has already
  // cleared the press would otherwise overwrite lastPress with null.
  if (d.pointerPress.get() == go) return;
  d.lastPress = d.pointerPress;
  d.pointerPress = go;
}

// Finds the deepest object that is an ancestor of both, where an object counts as its own
// ancestor. Null when either is null or they share no root.
GameObject* FindCommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (GameObject* x = a; x; x = x->parent())
    for (GameObject* y = b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

}  // namespace

void EventSystem::ReadFields(FieldReader& r) {
  r.Read("pixelDragThreshold", pixelDragThreshold_);
  if (pixelDragThreshold_ < 0) r.Fail("pixelDragThreshold", "must not be negative");
}

void EventSystem::OnEnable() { Registry::Add(this); }

void EventSystem::OnDisable() {
  Registry::Remove(this);
  ClearPointers();
}

EventSystem* EventSystem::current() {
  // The preferred system wins only while it is active and enabled; otherwise the first usable one
  // in the registry serves.
  if (EventSystem* p = g_preferred.get(); p && p->isActiveAndEnabled()) return p;
  for (EventSystem* es : Registry::Snapshot())
    if (es->isActiveAndEnabled()) return es;
  return nullptr;
}

void EventSystem::set_current(EventSystem* es) { g_preferred = es; }

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  auto it = pointers_.map.find(pointerId);
  return it == pointers_.map.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.map.find(pointerId);
  if (it == pointers_.map.end()) return false;
  const Pointer& p = it->second;
  // A finger's entry stays in the map after it lifts, with its last raycast, so the flags decide
  // whether it still counts. Mouse ids skip this test because active there means a held button,
  // not presence.
  if (pointerId >= 0 && !p.active && !p.releasedThisFrame) return false;
  return p.data.pointerCurrentRaycast.gameObject.get() != nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
  for (auto& [id, p] : pointers_.map)
    if ((id == -1 || id >= 0) && IsPointerOverGameObject(id)) return true;
  return false;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  struct Entry {
    GraphicRaycaster* raycaster;
    Canvas::SortKey key;
    int id;
  };
  std::vector<Entry> entries;
  for (GraphicRaycaster* r : detail::UiRegistry<GraphicRaycaster>::Snapshot()) {
    Canvas* c = r->canvas();
    if (!r->isActiveAndEnabled() || !c || !c->isActiveAndEnabled()) continue;
    entries.push_back({r, c->sortKey(), c->GetInstanceID()});
  }
  // Top canvas first; among equals the one made later.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.key != b.key) return a.key > b.key;
    return a.id > b.id;
  });
  std::vector<RaycastResult> out;
  for (auto& e : entries) {
    auto hits = e.raycaster->RaycastAll(screenPoint);
    // Hits stay grouped by canvas, so anything on a higher canvas comes before everything on a
    // lower one, whatever the depths inside them.
    out.insert(out.end(), hits.begin(), hits.end());
  }
  return out;
}

EventSystem::Pointer& EventSystem::GetPointer(int id) {
  auto [it, created] = pointers_.map.try_emplace(id);
  if (created) it->second.data.pointerId = id;
  return it->second;
}

void EventSystem::ClearPointers() {
  // Routing code up the call stack still holds references into the map, and erasing entries now
  // would leave them dangling. Process does the clearing at its end.
  if (processing_) {
    clearPending_ = true;
    return;
  }
  pointers_.map.clear();
}

void EventSystem::Raycast(PointerEventData& d) const {
  auto hits = RaycastAll(d.position);
  d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  // Set after the hit is chosen so that an empty result carries the position too.
  d.pointerCurrentRaycast.screenPosition = d.position;
}

void EventSystem::Process() {
  // Reset at the start rather than the end of a round, so a finger lifted in this round still
  // counts as over an object until the next one begins.
  for (auto& [id, p] : pointers_.map) p.releasedThisFrame = false;
  processing_ = true;
  if (Input::touchCount() > 0) {
    ProcessTouches();
  } else {
    // With no touches, an empty list releases the fingers still marked active before the mouse
    // takes over.
    ReleaseVanished({});
    ProcessMouse();
  }
  processing_ = false;
  if (clearPending_) {
    clearPending_ = false;
    pointers_.map.clear();
  }
}

void EventSystem::ReleaseVanished(const std::vector<int>& present) {
  // A finger that disappeared without ending (input reset, say) is released where it was.
  for (auto& [id, p] : pointers_.map) {
    if (id < 0 || !p.active) continue;
    if (std::find(present.begin(), present.end(), id) != present.end()) continue;
    p.active = false;
    p.releasedThisFrame = true;
    // There is no new raycast here: the last one stored decides where a click or drop lands.
    ProcessPress(p.data, false, true, true);
  }
}

void EventSystem::ProcessTouches() {
  std::vector<Touch> touches = Input::touches();
  std::vector<int> present;
  for (const Touch& t : touches) present.push_back(t.fingerId);
  ReleaseVanished(present);
  for (const Touch& t : touches) {
    Pointer& p = GetPointer(t.fingerId);
    PointerEventData& d = p.data;
    const bool pressed = t.phase == TouchPhase::Began;
    const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // The entry may be left from an earlier touch with the same finger id, so a new touch starts
    // with no movement instead of a jump from the old position.
    d.delta = pressed ? Vector2{} : t.position - d.position;
    d.position = t.position;
    d.button = PointerButton::Left;
    d.scrollDelta = {};
    Raycast(d);
    ProcessPress(d, pressed, released, true);
    // Handlers may have changed the table; look the pointer up again.
    Pointer& q = GetPointer(t.fingerId);
    // A released finger skips the move step. ProcessPress has just sent its exits, and the stored
    // raycast would make ProcessMove enter the same objects again.
    if (released) {
      q.active = false;
      q.releasedThisFrame = true;
    } else {
      q.active = true;
      ProcessMove(q.data);
      ProcessDrag(GetPointer(t.fingerId).data);
    }
  }
}

void EventSystem::ProcessMouse() {
  if (!Input::mousePresent()) return;
  Vector2 pos = Input::mousePosition();
  {
    PointerEventData& left = GetPointer(-1).data;
    // The first sample has no earlier position to compare with, so it reports no movement.
    left.delta = mouseSeen_ ? pos - lastMousePosition_ : Vector2{};
    left.position = pos;
    left.button = PointerButton::Left;
    left.scrollDelta = Input::mouseScrollDelta();
    Raycast(left);
  }
  lastMousePosition_ = pos;
  mouseSeen_ = true;
  // Hover is followed for pointer -1 alone, so the right and middle buttons don't repeat the enter
  // and exit events.
  ProcessMove(GetPointer(-1).data);

  // A copy taken before the button handlers run, so changes they make to the left pointer's data
  // don't reach the other two. Buttons 0, 1 and 2 map to ids -1, -2 and -3.
  const PointerEventData shared = GetPointer(-1).data;
  for (int b = 0; b < 3; ++b) {
    Pointer& p = GetPointer(-1 - b);
    PointerEventData& d = p.data;
    if (b > 0) {
      d.position = shared.position;
      d.delta = shared.delta;
      d.scrollDelta = {};
      d.pointerCurrentRaycast = shared.pointerCurrentRaycast;
      d.button = static_cast<PointerButton>(b);
    }
    bool pressed = Input::GetMouseButtonDown(b), released = Input::GetMouseButtonUp(b);
    if (pressed) p.active = true;
    ProcessPress(d, pressed, released, false);
    if (released) p.active = false;
    ProcessDrag(GetPointer(-1 - b).data);
  }

  PointerEventData& left = GetPointer(-1).data;
  if (left.IsScrolling())
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
        left.pointerCurrentRaycast.gameObject.get(), [&](IScrollHandler* h) { h->OnScroll(left); }, "OnScroll");
}

// Handles the press first, then the release. Both can be set for a mouse button that went down and
// up within one frame, which then gets its down, up and possibly click in a single call.
void EventSystem::ProcessPress(PointerEventData& d, bool pressed, bool released, bool isTouch) {
  GameObject* over = d.pointerCurrentRaycast.gameObject.get();
  if (pressed) {
    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.used = false;
    // A finger doesn't hover before it lands, so its enter events are sent here, ahead of the
    // down.
    if (isTouch && d.pointerEnter.get() != over) HandlePointerExitAndEnter(d, over);

    GameObject* newPressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler* h) { h->OnPointerDown(d); }, "OnPointerDown");
    // An object that handles only clicks still becomes the press object; without this the release
    // would find nothing to click.
    if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);

    const float now = Time::unscaledTime();
    // Must run before SetPress, which changes lastPress. Presses on one object at 1.0, 1.2 and 1.6
    // s give counts of 1, 2 and 1, since the last gap of 0.4 s is too long.
    if (newPressed && newPressed == d.lastPress.get() && now - d.clickTime < kDoubleClickTime) ++d.clickCount;
    else d.clickCount = 1;
    d.clickTime = now;

    SetPress(d, newPressed);
    d.rawPointerPress = over;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* drag = d.pointerDrag.get())
      ExecuteEvents::Execute<IInitializePotentialDragHandler>(
          drag, [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(d); },
          "OnInitializePotentialDrag");
  }
  if (released) {
    ExecuteEvents::Execute<IPointerUpHandler>(
        d.pointerPress.get(), [&](IPointerUpHandler* h) { h->OnPointerUp(d); }, "OnPointerUp");
    // Read again because the up handler has run since and may have removed the object that was
    // hit.
    over = d.pointerCurrentRaycast.gameObject.get();
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    GameObject* press = d.pointerPress.get();
    // The object that took the press must also be the click handler found under the release point.
    // When the dragged object is the pressed one it stays eligible, so a release over it clicks
    // instead of dropping.
    if (press && press == clickHandler && d.eligibleForClick) {
      ExecuteEvents::Execute<IPointerClickHandler>(
          press, [&](IPointerClickHandler* h) { h->OnPointerClick(d); }, "OnPointerClick");
    } else if (d.pointerDrag.get() && d.dragging) {
      ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler* h) { h->OnDrop(d); }, "OnDrop");
    }
    d.eligibleForClick = false;
    // Moves the pressed object into lastPress, where the next press looks for it when counting
    // clicks.
    SetPress(d, nullptr);
    d.rawPointerPress = nullptr;
    // Comes after the drop, and dragging is cleared only afterwards, so both handlers still see it
    // set.
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
      ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler* h) { h->OnEndDrag(d); }, "OnEndDrag");
    d.dragging = false;
    d.pointerDrag = nullptr;
    // A lifted finger is over nothing any more.
    if (isTouch) HandlePointerExitAndEnter(d, nullptr);
  }
}

void EventSystem::ProcessMove(PointerEventData& d) {
  HandlePointerExitAndEnter(d, d.pointerCurrentRaycast.gameObject.get());
}

void EventSystem::ProcessDrag(PointerEventData& d) {
  GameObject* drag = d.pointerDrag.get();
  if (!d.IsPointerMoving() || !drag) return;
  if (!d.dragging) {
    const float threshold = static_cast<float>(pixelDragThreshold_);
    // Compares squared lengths to avoid a square root. With a threshold of 10, a move of (6, 8)
    // from the press gives 100 >= 100 and starts the drag.
    bool start = !d.useDragThreshold || (d.pressPosition - d.position).sqrMagnitude() >= threshold * threshold;
    if (!start) return;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(d); }, "OnBeginDrag");
    // Set after the call, so OnBeginDrag still sees dragging as false.
    d.dragging = true;
  }
  // Dragging takes the pointer away from whatever took the press: it gets its up, no click.
  if (d.pointerPress.get() != d.pointerDrag.get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(
        d.pointerPress.get(), [&](IPointerUpHandler* h) { h->OnPointerUp(d); }, "OnPointerUp");
    d.eligibleForClick = false;
    SetPress(d, nullptr);
    d.rawPointerPress = nullptr;
  }
  // Fetched again rather than reusing drag, since the handlers called above may have cleared
  // pointerDrag or destroyed its object.
  if (GameObject* target = d.pointerDrag.get())
    ExecuteEvents::Execute<IDragHandler>(target, [&](IDragHandler* h) { h->OnDrag(d); }, "OnDrag");
}

// Sends exits up from the old object and enters up from the new one, both stopping below their
// common ancestor. Going from one child of a panel to its sibling leaves the panel itself alone.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& d, GameObject* newEnter) {
  if (!newEnter || !d.pointerEnter.get()) {
    // Without an old or a new object there is no common ancestor to stop at, so everything in
    // hovered gets its exit. The list is moved out first so that handlers changing d.hovered can't
    // disturb the loop.
    std::vector<Ref<GameObject>> hovered = std::move(d.hovered);
    d.hovered.clear();
    for (auto& h : hovered)
      ExecuteEvents::Execute<IPointerExitHandler>(
          h.get(), [&](IPointerExitHandler* x) { x->OnPointerExit(d); }, "OnPointerExit");
    if (!newEnter) {
      d.pointerEnter = nullptr;
      return;
    }
  }
  if (d.pointerEnter.get() == newEnter) return;
  GameObject* common = FindCommonRoot(d.pointerEnter.get(), newEnter);
  if (GameObject* old = d.pointerEnter.get()) {
    for (GameObject* t = old; t && t != common; t = t->parent()) {
      ExecuteEvents::Execute<IPointerExitHandler>(
          t, [&](IPointerExitHandler* x) { x->OnPointerExit(d); }, "OnPointerExit");
      // Keeps hovered down to objects still entered, dropping references that have gone null along
      // the way.
      std::erase_if(d.hovered, [t](const Ref<GameObject>& r) { return r.get() == t || !r; });
    }
  }
  // Stored before the enter calls, so their handlers already see the new object.
  d.pointerEnter = newEnter;
  for (GameObject* t = newEnter; t && t != common; t = t->parent()) {
    ExecuteEvents::Execute<IPointerEnterHandler>(
        t, [&](IPointerEnterHandler* x) { x->OnPointerEnter(d); }, "OnPointerEnter");
    d.hovered.emplace_back(t);
  }
}

}  // namespace eng
