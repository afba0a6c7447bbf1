#pragma once
// The shared, read-only description of a rig: bones, slots, skins, attachments, animations
// and mix durations, loaded from data/skeletons/<Name>.json. Poses live in Skeleton.
//
// File format (every name is case-sensitive):
//   {
//     "bones": [{"name": "root"},
//               {"name": "hip", "parent": "root", "x": 0, "y": 1, "rotation": 0,
//                "scaleX": 1, "scaleY": 1, "length": 0.4}, ...],      parents come first
//     "slots": [{"name": "body", "bone": "hip", "attachment": "torso",
//                "color": [1, 1, 1, 1]}, ...],                          in draw order
//     "attachments": [{"name": "torso", "kind": "region", "width": 0.4, "height": 0.6,
//                      "offset": [0, 0.3], "rotation": 0, "color": "#ffffffff"},
//                     {"name": "spear", "kind": "line", "points": [[0, 0], [1, 0]], "width": 0.05},
//                     {"name": "head", "kind": "circle", "radius": 0.15},
//                     {"name": "shield", "kind": "polygon", "points": [[0, 0], [0.2, 0], [0, 0.3]]},
//                     {"name": "marker", "kind": "none"}, ...],
//     "skins": [{"name": "default", "attachments": {"body": ["torso"]}},
//               {"name": "gold", "attachments": {"helm": [{"name": "helm", "attachment": "helm-gold"}]}}],
//     "animations": [{"name": "Run", "duration": 0.8,
//                     "bones": [{"bone": "hip",
//                                "rotate": [{"time": 0, "value": 10, "curve": "stepped"}, ...],
//                                "translate": [{"time": 0, "x": 0, "y": 0.1}, ...],
//                                "scale": [{"time": 0, "x": 1, "y": 1}, ...]}],
//                     "slots": [{"slot": "weapon", "attachment": [{"time": 0, "name": null}, ...]}],
//                     "events": [{"time": 0.3, "name": "Hit", "int": 0, "float": 0, "string": ""}]}],
//     "defaultMix": 0.1,
//     "mixes": [{"from": "Run", "to": "Stand", "duration": 0.2}]
//   }
// A skin maps a slot's attachment key to an attachment; a plain string is its own key. Keys
// missing from the active skin come from the "default" skin. A slot's setup attachment that
// no skin lists is added to the default skin. Timeline values are relative to the setup
// pose: rotations and translations are added, scales multiply. "duration" defaults to the
// last key's time; "curve" ("linear" or "stepped") shapes the segment after its key.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/attachment.h"
#include "engine/core/math.h"

namespace eng {

struct BoneData {
  std::string name;
  int index = 0;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  float length = 0;
};

struct SlotData {
  std::string name;
  int index = 0;
  int bone = 0;
  std::string attachmentName;  // setup attachment key; empty for none
  Color color;
};

// Attachments a skin offers, per slot, by key.
class SkeletonSkin {
 public:
  struct Entry {
    std::string key;
    const Attachment* attachment;
  };
  SkeletonSkin(std::string name, size_t slotCount) : name_(std::move(name)), slots_(slotCount) {}

  const std::string& name() const { return name_; }
  // Null when the skin has no such key for the slot.
  const Attachment* Find(int slot, std::string_view key) const;
  // The key under which the skin lists this attachment for the slot, or null.
  const std::string* KeyOf(int slot, const Attachment* attachment) const;
  const std::vector<Entry>& entries(int slot) const { return slots_.at(static_cast<size_t>(slot)); }
  void Add(int slot, std::string key, const Attachment* attachment);

 private:
  std::string name_;
  std::vector<std::vector<Entry>> slots_;
};

class SkeletonData {
 public:
  // By name, from data/skeletons/<name>.json under DataRoot(); loaded once and cached (a
  // failure too, so it is logged once). Null when missing or malformed.
  static std::shared_ptr<const SkeletonData> Find(const std::string& name);
  // Null, with a logged error naming the file and the JSON path, on malformed input.
  static std::shared_ptr<SkeletonData> Load(const std::filesystem::path& path);
  static std::shared_ptr<SkeletonData> LoadFromJson(const nlohmann::json& root, const std::string& name,
                                                    const std::string& file = {});
  static std::shared_ptr<SkeletonData> LoadFromText(const std::string& text, const std::string& name,
                                                    const std::string& file = {});
  // Makes data built elsewhere reachable through Find under its name.
  static void Register(std::shared_ptr<const SkeletonData> data);
  static void ClearCache();

  explicit SkeletonData(std::string name) : name_(std::move(name)) {}
  SkeletonData(const SkeletonData&) = delete;
  SkeletonData& operator=(const SkeletonData&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<BoneData>& bones() const { return bones_; }
  const std::vector<SlotData>& slots() const { return slots_; }
  const std::vector<std::unique_ptr<Attachment>>& attachments() const { return attachments_; }
  const std::vector<std::unique_ptr<SkeletonSkin>>& skins() const { return skins_; }
  const std::vector<std::shared_ptr<const Animation>>& animations() const { return animations_; }
  const SkeletonSkin* defaultSkin() const { return defaultSkin_; }
  float defaultMix() const { return defaultMix_; }

  const BoneData* FindBone(std::string_view name) const;
  int FindBoneIndex(std::string_view name) const;
  const SlotData* FindSlot(std::string_view name) const;
  int FindSlotIndex(std::string_view name) const;
  const SkeletonSkin* FindSkin(std::string_view name) const;
  const Attachment* FindAttachment(std::string_view name) const;
  const std::shared_ptr<const Animation>& FindAnimation(std::string_view name) const;
  // The pair's mix duration, or the default mix.
  float GetMix(const std::string& from, const std::string& to) const;

 private:
  friend class SkeletonDataLoader;
  std::string name_;
  std::vector<BoneData> bones_;
  std::vector<SlotData> slots_;
  std::vector<std::unique_ptr<Attachment>> attachments_;
  std::vector<std::unique_ptr<SkeletonSkin>> skins_;
  std::vector<std::shared_ptr<const Animation>> animations_;
  const SkeletonSkin* defaultSkin_ = nullptr;
  float defaultMix_ = 0;
  std::map<std::pair<std::string, std::string>, float> mixes_;
};

}  // namespace eng
