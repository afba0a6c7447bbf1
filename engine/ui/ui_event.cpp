/*
 * Holds the calls that data or code attaches to an event and delivers them as text messages to
 * components of their target objects. Calls and targets are parallel lists, paired by index, so
 * whatever changes one must change the other. InvokeAll passes each index to InvokeOne, which
 * warns when nothing takes the call. The EventArgumentText overloads turn an event's value into
 * the argument text.
 */
#include "engine/ui/ui_event.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/field_reader.h"
#include "engine/core/log.h"

namespace eng::detail {

void PersistentCalls::Add(GameObject* target, PersistentCall call) {
  calls_.push_back(std::move(call));
  targets_.emplace_back(target);
}

void PersistentCalls::Clear() {
  calls_.clear();
  targets_.clear();
}

void PersistentCalls::InvokeAll(const std::string& dynamicArgument) const {
  // Copy: a call may change the event it belongs to.
  PersistentCalls copy = *this;
  for (size_t i = 0; i < copy.calls_.size(); ++i) copy.InvokeOne(i, dynamicArgument);
}

void PersistentCalls::InvokeOne(size_t i, const std::string& dynamicArgument) const {
  if (i >= calls_.size()) return;
  // Copied because the message may change this event's list when InvokeOne is called directly.
  const PersistentCall c = calls_[i];
  GameObject* go = i < targets_.size() ? targets_[i].get() : nullptr;
  if (!go) {
    LogWarning("ui event: the target of '{}' is missing or destroyed", c.method);
    return;
  }
  // The flag decides, not the text, so a fixed argument that is empty still replaces the event's
  // value.
  const std::string& arg = c.hasArgument ? c.argument : dynamicArgument;
  std::vector<Ref<Component>> comps;
  // A message may change the object's components, so the loop walks its own list of references and
  // skips those that have become null.
  for (auto& comp : go->components()) comps.emplace_back(comp.get());
  for (auto& ref : comps) {
    Component* comp = ref.get();
    if (!comp || (!c.component.empty() && c.component != comp->TypeName())) continue;
    // The first component that accepts the message ends the search; later ones do not receive it.
    if (comp->HandleMessage(c.method, arg)) return;
  }
  LogWarning("ui event: no component of '{}'{} takes '{}'", go->name(),
             c.component.empty() ? "" : " of type " + c.component, c.method);
}

void PersistentCalls::Read(const FieldReader& r, const char* name) {
  const std::string targetsName = std::string(name) + "Targets";
  // With neither key present, the calls already held are kept.
  if (!r.Has(name)) {
    if (r.Has(targetsName.c_str())) r.Fail(targetsName.c_str(), std::string("given without \"") + name + "\"");
    return;
  }
  const auto& j = r.Raw(name);
  if (!j.is_array()) r.Fail(name, "expected an array of calls");
  std::vector<PersistentCall> calls;
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& cj = j[i];
    const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
    if (!cj.is_object() || !cj.contains("method") || !cj["method"].is_string())
      r.Fail(where.c_str(), "a call needs a \"method\" string");
    PersistentCall c;
    c.method = cj["method"].get<std::string>();
    // Integers are tested before numbers in general, since is_number holds for both. Through the
    // float path, 16777217 would lose its last digit's value and become 16777216.
    if (cj.contains("arg")) {
      const auto& a = cj["arg"];
      c.hasArgument = true;
      if (a.is_string()) c.argument = a.get<std::string>();
      else if (a.is_boolean()) c.argument = a.get<bool>() ? "true" : "false";
      else if (a.is_number_integer()) c.argument = std::to_string(a.get<long long>());
      else if (a.is_number()) c.argument = EventArgumentText(r.Float("arg", a));
      else r.Fail(where.c_str(), "\"arg\" must be a string, number or bool");
    }
    if (cj.contains("component")) {
      if (!cj["component"].is_string()) r.Fail(where.c_str(), "\"component\" must be a type name");
      c.component = cj["component"].get<std::string>();
    }
    calls.push_back(std::move(c));
  }
  // Required even for an empty array of calls, which then needs an empty targets list.
  if (!r.Has(targetsName.c_str())) r.Fail(targetsName.c_str(), "missing: one object path per call");
  if (!r.Raw(targetsName.c_str()).is_array() || r.Raw(targetsName.c_str()).size() != calls.size())
    r.Fail(targetsName.c_str(), "expected one object path per call of \"" + std::string(name) + "\"");
  // The new calls replace the old ones only after the checks on them and on the number of targets.
  calls_ = std::move(calls);
  targets_.clear();
  r.ReadRefs(targetsName.c_str(), targets_);
}

std::string EventArgumentText(bool v) { return v ? "true" : "false"; }
std::string EventArgumentText(int v) { return std::to_string(v); }
// Formats with the shortest digits that read back as the same float, so 0.1f gives "0.1".
std::string EventArgumentText(float v) { return fmt::format("{}", v); }
std::string EventArgumentText(Vector2 v) { return fmt::format("{},{}", v.x, v.y); }
std::string EventArgumentText(const std::string& v) { return v; }

}  // namespace eng::detail
