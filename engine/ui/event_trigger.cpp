/*
 * Passes each pointer event to two sets of receivers: calls declared in data and listeners added
 * from code. ReadFields fills the first as two lists matched by index, On finds or creates entries
 * for the second, and the handler overrides all lead to Fire, which goes through both.
 */
#include "engine/ui/event_trigger.h"

#include <nlohmann/json.hpp>

#include "engine/core/field_reader.h"

namespace eng {

namespace {
const EnumNames<EventTrigger::EventType> kTypes{{{"PointerEnter", EventTrigger::EventType::PointerEnter},
                                                 {"PointerExit", EventTrigger::EventType::PointerExit},
                                                 {"PointerDown", EventTrigger::EventType::PointerDown},
                                                 {"PointerUp", EventTrigger::EventType::PointerUp},
                                                 {"PointerClick", EventTrigger::EventType::PointerClick},
                                                 {"InitializePotentialDrag", EventTrigger::EventType::InitializePotentialDrag},
                                                 {"BeginDrag", EventTrigger::EventType::BeginDrag},
                                                 {"Drag", EventTrigger::EventType::Drag},
                                                 {"EndDrag", EventTrigger::EventType::EndDrag},
                                                 {"Drop", EventTrigger::EventType::Drop},
                                                 {"Scroll", EventTrigger::EventType::Scroll}}};
}  // namespace

void EventTrigger::ReadFields(FieldReader& r) {
  if (!r.Has("triggers")) return;
  const auto& j = r.Raw("triggers");
  if (!j.is_array()) r.Fail("triggers", "expected an array of {eventID, method}");
  // Collected in a local list so that dataCallTypes_ is replaced in one step, once the whole array
  // has been gone through.
  std::vector<EventType> types;
  for (size_t i = 0; i < j.size(); ++i) {
    const std::string where = "triggers[" + std::to_string(i) + "]";
    if (!j[i].is_object() || !j[i].contains("eventID") || !j[i]["eventID"].is_string())
      r.Fail(where.c_str(), "an entry needs an \"eventID\" name");
    const std::string id = j[i]["eventID"].get<std::string>();
    bool found = false;
    for (auto& [name, value] : kTypes.entries)
      if (name == id) {
        types.push_back(value);
        found = true;
      }
    if (!found) r.Fail(where.c_str(), "unknown eventID '" + id + "'");
  }
  // Reads the same array again for the calls themselves. Entry i here must belong to types[i], so
  // neither list may skip or reorder entries.
  dataCalls_.Read(r, "triggers");
  dataCallTypes_ = std::move(types);
}

UiEvent<PointerEventData&>& EventTrigger::On(EventType type) {
  for (auto& e : triggers)
    if (e.eventID == type) return e.callback;
  triggers.push_back(Entry{type, {}});
  // The reference stays valid when more entries are added, because push_back on a deque doesn't
  // move existing elements.
  return triggers.back().callback;
}

void EventTrigger::Fire(EventType type, PointerEventData& e) {
  // Data calls run before code listeners and receive no event data.
  for (size_t i = 0; i < dataCallTypes_.size() && i < dataCalls_.size(); ++i)
    if (dataCallTypes_[i] == type) dataCalls_.InvokeOne(i, {});
  // By index: a listener may add entries (a deque keeps the others in place).
  for (size_t i = 0; i < triggers.size(); ++i)
    if (triggers[i].eventID == type) triggers[i].callback.Invoke(e);
}

}  // namespace eng
