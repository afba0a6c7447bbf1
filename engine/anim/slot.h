#pragma once
// A slot of a posed skeleton: which attachment its bone carries and in what colour.
#include "engine/anim/attachment.h"
#include "engine/anim/skeleton_data.h"

namespace eng {

class Bone;

class Slot {
 public:
  Slot(const SlotData& data, Bone* bone) : data_(&data), bone_(bone), color(data.color) {}

  const SlotData& data() const { return *data_; }
  const std::string& name() const { return data_->name; }
  int index() const { return data_->index; }
  Bone* bone() const { return bone_; }

  // What the slot shows now (an attachment timeline may have switched it for this frame).
  const Attachment* attachment() const { return shown_; }
  // The slot's own attachment, which every apply starts from (set by code, skins and the
  // setup pose). Null clears the slot.
  const Attachment* ownAttachment() const { return own_; }
  void set_attachment(const Attachment* a) { own_ = shown_ = a; }

 private:
  friend class Skeleton;
  friend struct AttachmentTimeline;
  const SlotData* data_;
  Bone* bone_;
  const Attachment* own_ = nullptr;
  const Attachment* shown_ = nullptr;

 public:
  Color color;
};

}  // namespace eng
