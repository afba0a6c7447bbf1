/*
 * Turns animator JSON into controllers and keeps them in a cache by name. Load reads a file,
 * LoadFromText parses it and LoadFromJson validates it; malformed input at either of the last two
 * stages becomes a logged error and a null result. Names used by transitions and the default state
 * are resolved to indices during loading, so playback compares integers. That is why parameters
 * and states are read before anything that refers to them.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/anim/json_checker.h"
#include "engine/core/data_json.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace eng {

namespace {
// A null entry records a failed load, so finding a key does not mean there is a controller behind
// it.
std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache;
  return cache;
}
}  // namespace

// Fills the given controller in place through friend access. An error part way leaves it half
// filled, and LoadFromJson then drops it instead of returning it.
class AnimatorControllerLoader : public JsonChecker {
 public:
  AnimatorControllerLoader(std::string file, AnimatorController& out) : JsonChecker(std::move(file)), c_(out) {}

  void Read(const json& root) {
    if (!root.is_object()) Fail("", "expected an object at the top");
    CheckKeys(root, "", {"name", "defaultState", "parameters", "states", "transitions"});
    if (root.contains("parameters")) ReadParameters(Array(root["parameters"], "parameters"));
    const json& states = Array(Member(root, "states", "", true), "states");
    // The default state index starts at 0, so at least one state must exist for it to be valid
    // when "defaultState" is left out.
    if (states.empty()) Fail("states", "an animator needs at least one state");
    ReadStates(states);
    if (root.contains("defaultState")) {
      std::string n = String(root["defaultState"], "defaultState");
      c_.defaultState_ = c_.FindState(n);
      if (c_.defaultState_ < 0) Fail("defaultState", "unknown state '" + n + "'");
    }
    // Must come last: StateRef and FindParameter search the lists filled above.
    if (root.contains("transitions")) ReadTransitions(Array(root["transitions"], "transitions"));
  }

 private:
  void ReadParameters(const json& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      std::string w = At("parameters", i);
      const json& j = Object(list[i], w);
      CheckKeys(j, w, {"name", "type", "default"});
      AnimatorParameter p;
      p.name = Name(j, w);
      // FindParameter returns the first match, so a second parameter of the same name could never
      // be reached.
      if (c_.FindParameter(p.name) >= 0) Fail(At(w, "name"), "duplicate parameter '" + p.name + "'");
      std::string type = String(Member(j, "type", w, true), At(w, "type"));
      if (type == "trigger") {
        p.kind = AnimatorParameter::Kind::Trigger;
      } else if (type == "bool") {
        p.kind = AnimatorParameter::Kind::Bool;
        // Read for bools only. A trigger may carry the "default" key, but it has no effect and the
        // trigger starts clear.
        p.defaultValue = OptBool(j, "default", w, false);
      } else {
        Fail(At(w, "type"), "unknown parameter type '" + type + "' (trigger or bool)");
      }
      c_.parameters_.push_back(std::move(p));
    }
  }

  void ReadStates(const json& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      std::string w = At("states", i);
      const json& j = Object(list[i], w);
      CheckKeys(j, w, {"name", "length", "loop", "actions"});
      AnimatorStateData s;
      s.name = Name(j, w);
      // StateRef turns this name into kAny for "from", so a state called that could not be the
      // source of a transition.
      if (s.name == "Any") Fail(At(w, "name"), "'Any' names every state in transitions");
      if (c_.FindState(s.name) >= 0) Fail(At(w, "name"), "duplicate state '" + s.name + "'");
      s.length = NonNegative(Member(j, "length", w, true), At(w, "length"));
      // Animator divides by the length and steps through loops in multiples of it, so zero cannot
      // be allowed.
      if (s.length <= 0) Fail(At(w, "length"), "must be above 0");
      s.loop = OptBool(j, "loop", w, false);
      if (j.contains("actions")) {
        std::string wa = At(w, "actions");
        const json& actions = Array(j["actions"], wa);
        for (size_t k = 0; k < actions.size(); ++k) {
          std::string wk = At(wa, k);
          const json& a = Object(actions[k], wk);
          CheckKeys(a, wk, {"time", "activate", "deactivate", "message", "arg", "target"});
          AnimatorAction act;
          act.time = NonNegative(Member(a, "time", wk, true), At(wk, "time"));
          // A time equal to the length is accepted; a state that does not loop runs such an action
          // as it reaches its end.
          if (act.time > s.length) Fail(At(wk, "time"), "after the end of the state");
          // Each contains() counts as 0 or 1, so both an action with no kind and one with several
          // are rejected.
          int kinds = a.contains("activate") + a.contains("deactivate") + a.contains("message");
          if (kinds != 1) Fail(wk, "an action is exactly one of activate, deactivate or message");
          if (a.contains("activate")) {
            act.kind = AnimatorAction::Kind::Activate;
            // The value is itself the child path, and an empty one means the animator's own
            // object. The separate "target" key is read for messages only.
            act.target = String(a["activate"], At(wk, "activate"));
          } else if (a.contains("deactivate")) {
            act.kind = AnimatorAction::Kind::Deactivate;
            act.target = String(a["deactivate"], At(wk, "deactivate"));
          } else {
            act.kind = AnimatorAction::Kind::Message;
            act.method = String(a["message"], At(wk, "message"));
            if (act.method.empty()) Fail(At(wk, "message"), "must not be empty");
            act.arg = OptString(a, "arg", wk);
            act.target = OptString(a, "target", wk);
          }
          s.actions.push_back(std::move(act));
        }
        // FireActions stops a looping round at the first action beyond the step, which needs time
        // order. The sort is stable so that actions at the same time run in file order: times 0.4,
        // 0, 0.4 become 0, then the first 0.4, then the second.
        std::stable_sort(s.actions.begin(), s.actions.end(),
                         [](const AnimatorAction& x, const AnimatorAction& y) { return x.time < y.time; });
      }
      c_.states_.push_back(std::move(s));
    }
  }

  int StateRef(const json& j, const std::string& where, bool allowAny) const {
    std::string n = String(j, where);
    // Tested before the lookup because kAny is -1, the same value FindState gives for an unknown
    // name. Where "Any" is not allowed it falls through and fails as an unknown state.
    if (allowAny && n == "Any") return AnimatorTransition::kAny;
    int i = c_.FindState(n);
    if (i < 0) Fail(where, "unknown state '" + n + "'");
    return i;
  }

  void ReadTransitions(const json& list) {
    // Animator takes the first match in a single pass, so priority is built into the list here.
    // Idle to Fire, Any to On, Fire to Idle is stored as Any to On, Idle to Fire, Fire to Idle.
    std::vector<AnimatorTransition> any, own;
    for (size_t i = 0; i < list.size(); ++i) {
      std::string w = At("transitions", i);
      const json& j = Object(list[i], w);
      CheckKeys(j, w, {"from", "to", "trigger", "bool", "value", "exit", "toSelf"});
      AnimatorTransition t;
      t.from = StateRef(Member(j, "from", w, true), At(w, "from"), true);
      t.to = StateRef(Member(j, "to", w, true), At(w, "to"), false);
      int conditions = j.contains("trigger") + j.contains("bool") + j.contains("exit");
      if (conditions != 1) Fail(w, "a transition has exactly one of trigger, bool or exit");
      if (j.contains("trigger") || j.contains("bool")) {
        bool trigger = j.contains("trigger");
        const char* key = trigger ? "trigger" : "bool";
        std::string n = String(j[key], At(w, key));
        t.parameter = c_.FindParameter(n);
        auto want = trigger ? AnimatorParameter::Kind::Trigger : AnimatorParameter::Kind::Bool;
        // The kind must match as well as the name, since taking a trigger transition clears the
        // parameter's value.
        if (t.parameter < 0 || c_.parameters_[static_cast<size_t>(t.parameter)].kind != want)
          Fail(At(w, key), std::string("no ") + key + " parameter '" + n + "'");
        t.condition = trigger ? AnimatorTransition::Condition::Trigger : AnimatorTransition::Condition::Bool;
        // Accepted beside a trigger too, but TakeConditionTransition compares it for bools only.
        t.value = OptBool(j, "value", w, true);
      } else {
        if (!OptBool(j, "exit", w, true)) Fail(At(w, "exit"), "only \"exit\": true means something");
        // ExitTransition looks for an exact state index, which kAny would never equal.
        if (t.from == AnimatorTransition::kAny) Fail(At(w, "exit"), "an exit transition needs a state to leave");
        t.condition = AnimatorTransition::Condition::Exit;
      }
      // Matters only for "Any" transitions; one that names its own state as both ends is taken
      // regardless.
      t.toSelf = OptBool(j, "toSelf", w, false);
      (t.from == AnimatorTransition::kAny ? any : own).push_back(t);
    }
    c_.transitions_ = std::move(any);
    c_.transitions_.insert(c_.transitions_.end(), own.begin(), own.end());
  }

  AnimatorController& c_;
};

// Linear search with an exact, case-sensitive match. Check for -1 before using the result as an
// index.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFromJson(const nlohmann::json& root, const std::string& name,
                                                                     const std::string& file) {
  // The label that starts error messages: the file if given, otherwise for example animator
  // 'Door'.
  const std::string source = file.empty() ? "animator '" + name + "'" : file;
  auto c = std::make_shared<AnimatorController>(name);
  try {
    AnimatorControllerLoader(source, *c).Read(root);
  } catch (const DataError& e) {
    LogError("{}", e.what());
    return nullptr;
  } catch (const nlohmann::json::exception& e) {
    // The JSON library's errors do not know the source, so it is added here.
    LogError("{}: {}", source, JsonErrorText(e.what()));
    return nullptr;
  }
  return c;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFromText(const std::string& text, const std::string& name,
                                                                     const std::string& file) {
  try {
    // LoadFromJson handles its own errors, so the catch below serves the parsing step.
    return LoadFromJson(ParseDataJson(text, file.empty() ? "animator '" + name + "'" : file), name, file);
  } catch (const DataError& e) {
    LogError("{}", e.what());
    return nullptr;
  }
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogError("{}: cannot open animator file", path.string());
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // The controller is named after the file without its extension, so Door.json gives "Door", the
  // name Find builds that path from.
  return LoadFromText(ss.str(), path.stem().string(), path.string());
}

std::shared_ptr<const AnimatorController> AnimatorController::Find(const std::string& name) {
  auto& cache = Cache();
  // The cache comes first, so a registered controller hides a file of the same name.
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<const AnimatorController> c = Load(DataRoot() / "animators" / (name + ".json"));
  // Null is stored as well: a file added or repaired after a failed lookup is not seen until
  // ClearCache, or until Register replaces the entry.
  cache[name] = c;
  return c;
}

// Replaces any entry of that name. Animators already holding the earlier controller keep it, as
// they share ownership.
void AnimatorController::Register(std::shared_ptr<const AnimatorController> controller) {
  if (!controller) return;
  std::string name = controller->name();
  Cache()[name] = std::move(controller);
}

// Controllers in use stay alive through their animators; the next Find of each name loads from
// disk again.
void AnimatorController::ClearCache() { Cache().clear(); }

}  // namespace eng
