/*
 * Looks up rig data by name in a process-wide cache and answers name and key queries on loaded
 * data. Find fills the cache through Load the first time a name is asked for, while Register puts
 * ready-made data in the same map, so both kinds come back the same way. The other lookups are
 * linear scans that return the first match, and report a miss as null, -1 or an empty pointer.
 */
#include "engine/anim/skeleton_data.h"

#include <unordered_map>

#include "engine/anim/animation.h"
#include "engine/core/paths.h"

namespace eng {

namespace {
std::unordered_map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> cache;
  return cache;
}
}  // namespace

const Attachment* SkeletonSkin::Find(int slot, std::string_view key) const {
  if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return nullptr;
  for (const Entry& e : slots_[static_cast<size_t>(slot)])
    if (e.key == key) return e.attachment;
  return nullptr;
}

const std::string* SkeletonSkin::KeyOf(int slot, const Attachment* attachment) const {
  if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return nullptr;
  for (const Entry& e : slots_[static_cast<size_t>(slot)])
    if (e.attachment == attachment) return &e.key;
  return nullptr;
}

void SkeletonSkin::Add(int slot, std::string key, const Attachment* attachment) {
  auto& list = slots_.at(static_cast<size_t>(slot));
  for (Entry& e : list)
    if (e.key == key) {
      // A key already listed for the slot gets the new attachment, so keys stay unique per slot
      // and the last Add wins.
      e.attachment = attachment;
      return;
    }
  list.push_back({std::move(key), attachment});
}

std::shared_ptr<const SkeletonData> SkeletonData::Find(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<const SkeletonData> data = Load(DataRoot() / "skeletons" / (name + ".json"));
  // A null result is stored too, so a name that failed is not tried again until ClearCache or a
  // Register under that name.
  cache[name] = data;
  return data;
}

void SkeletonData::Register(std::shared_ptr<const SkeletonData> data) {
  if (!data) return;
  // Copied out first because the pointer is moved into the map. Data already cached under the name
  // is replaced there, but holders of the old pointer keep it alive.
  std::string name = data->name();
  Cache()[name] = std::move(data);
}

void SkeletonData::ClearCache() { Cache().clear(); }

const BoneData* SkeletonData::FindBone(std::string_view name) const {
  int i = FindBoneIndex(name);
  // Relies on a bone's index being its position in bones_, which the loader ensures.
  return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

int SkeletonData::FindBoneIndex(std::string_view name) const {
  for (const BoneData& b : bones_)
    if (b.name == name) return b.index;
  return -1;
}

const SlotData* SkeletonData::FindSlot(std::string_view name) const {
  int i = FindSlotIndex(name);
  return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

int SkeletonData::FindSlotIndex(std::string_view name) const {
  for (const SlotData& s : slots_)
    if (s.name == name) return s.index;
  return -1;
}

const SkeletonSkin* SkeletonData::FindSkin(std::string_view name) const {
  for (const auto& s : skins_)
    if (s->name() == name) return s.get();
  return nullptr;
}

const Attachment* SkeletonData::FindAttachment(std::string_view name) const {
  for (const auto& a : attachments_)
    if (a->name == name) return a.get();
  return nullptr;
}

const std::shared_ptr<const Animation>& SkeletonData::FindAnimation(std::string_view name) const {
  // The function returns a reference, so a miss needs an empty pointer that outlives the call.
  static const std::shared_ptr<const Animation> none;
  for (const auto& a : animations_)
    if (a->name() == name) return a;
  return none;
}

float SkeletonData::GetMix(const std::string& from, const std::string& to) const {
  // The pair is ordered: a mix for Run to Stand says nothing about Stand to Run, which gets the
  // default.
  if (auto it = mixes_.find({from, to}); it != mixes_.end()) return it->second;
  return defaultMix_;
}

}  // namespace eng
