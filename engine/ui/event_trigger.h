#pragma once
// Binds pointer events of its object to calls, without a component of its own. In data:
//   {"type": "EventTrigger",
//    "triggers": [{"eventID": "PointerUp", "method": "PointerUpOnScrollView"}],
//    "triggersTargets": ["/UserInterface"]}
// Like every receiver of pointer events it catches them for its object: an event goes no
// further up the hierarchy once an object has an EventTrigger (as usual).
#include <deque>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_event.h"

namespace eng {

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler {
 public:
  ENG_COMPONENT(EventTrigger)
  enum class EventType {
    PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, InitializePotentialDrag, BeginDrag, Drag,
    EndDrag, Drop, Scroll
  };
  struct Entry {
    EventType eventID = EventType::PointerClick;
    UiEvent<PointerEventData&> callback;
  };

  void ReadFields(FieldReader& r) override;

  // Listeners added from code, by event type.
  std::deque<Entry> triggers;
  // The entry for an event type (created when missing).
  UiEvent<PointerEventData&>& On(EventType type);

  void OnPointerEnter(PointerEventData& e) override { Fire(EventType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Fire(EventType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Fire(EventType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Fire(EventType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Fire(EventType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Fire(EventType::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Fire(EventType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Fire(EventType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Fire(EventType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Fire(EventType::Drop, e); }
  void OnScroll(PointerEventData& e) override { Fire(EventType::Scroll, e); }

 private:
  void Fire(EventType type, PointerEventData& e);

  // Calls declared in data, each with its event type.
  detail::PersistentCalls dataCalls_;
  std::vector<EventType> dataCallTypes_;
};

}  // namespace eng
