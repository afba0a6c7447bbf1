#pragma once
// The state machine an Animator runs, read from data/animators/<Name>.json (or inline in an
// editor field):
//   {
//     "defaultState": "Idle",                      (else the first state)
//     "parameters": [{"name": "Fire", "type": "trigger"},
//                    {"name": "IsActivated", "type": "bool", "default": false}],
//     "states": [{"name": "Idle", "length": 1, "loop": true},
//                {"name": "Fire", "length": 0.5,
//                 "actions": [{"time": 0, "activate": "Flash"},         a child by path
//                             {"time": 0.4, "deactivate": "Flash"},
//                             {"time": 0.2, "message": "OnFire", "arg": "", "target": ""}]}],
//     "transitions": [{"from": "Idle", "to": "Fire", "trigger": "Fire"},
//                     {"from": "Any", "to": "On", "bool": "IsActivated", "value": true},
//                     {"from": "Fire", "to": "Idle", "exit": true}]
//   }
// A transition has one condition: a trigger, a bool equal to "value" (default true), or
// "exit" (the state played to its end). "Any" transitions are checked before the current
// state's, each group in file order; an "Any" transition into the state already playing is
// skipped unless it sets "toSelf": true. An empty action target means the animator's object.
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct AnimatorParameter {
  enum class Kind { Trigger, Bool };
  std::string name;
  Kind kind = Kind::Trigger;
  bool defaultValue = false;
};

struct AnimatorAction {
  enum class Kind { Activate, Deactivate, Message };
  float time = 0;
  Kind kind = Kind::Message;
  std::string target;  // child path from the animator's object; empty for the object itself
  std::string method;
  std::string arg;
};

struct AnimatorStateData {
  std::string name;
  float length = 1;
  bool loop = false;
  std::vector<AnimatorAction> actions;  // by time
};

struct AnimatorTransition {
  enum class Condition { Trigger, Bool, Exit };
  static constexpr int kAny = -1;
  int from = kAny;
  int to = 0;
  Condition condition = Condition::Exit;
  int parameter = -1;
  bool value = true;
  bool toSelf = false;
};

class AnimatorController {
 public:
  // By name from data/animators/<name>.json, cached (failures too). Null when missing or malformed.
  static std::shared_ptr<const AnimatorController> Find(const std::string& name);
  // Null, with a logged error naming the file and the JSON path, on malformed input.
  static std::shared_ptr<AnimatorController> Load(const std::filesystem::path& path);
  static std::shared_ptr<AnimatorController> LoadFromJson(const nlohmann::json& root, const std::string& name,
                                                          const std::string& file = {});
  static std::shared_ptr<AnimatorController> LoadFromText(const std::string& text, const std::string& name,
                                                          const std::string& file = {});
  static void Register(std::shared_ptr<const AnimatorController> controller);
  static void ClearCache();

  explicit AnimatorController(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  const std::vector<AnimatorStateData>& states() const { return states_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;

 private:
  friend class AnimatorControllerLoader;
  std::string name_;
  std::vector<AnimatorStateData> states_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorTransition> transitions_;  // "Any" ones first, then in file order
  int defaultState_ = 0;
};

}  // namespace eng
