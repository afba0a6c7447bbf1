#pragma once
// A skeleton in the world: posed every Animation phase and drawn in the object's space as a
// renderer, sorted with every other renderer by its sorting layer, order and depth.
#include "engine/anim/skeleton_component.h"
#include "engine/render/renderer.h"

namespace eng {

class SkeletonAnimation : public SkeletonComponent<Renderer> {
 public:
  ENG_COMPONENT(SkeletonAnimation)

  // Editor fields of SkeletonComponent (sortingLayerName and sortingOrder among them) plus
  // meshRendererEnabled.
  void ReadFields(FieldReader& r) override;

  // Whether the skeleton is drawn; it animates either way.
  bool meshRendererEnabled() const { return meshRendererEnabled_; }
  void set_meshRendererEnabled(bool v) { meshRendererEnabled_ = v; }
  bool shown() const override { return meshRendererEnabled_; }

  Bounds bounds() const override { return SkeletonBounds(); }

 private:
  bool meshRendererEnabled_ = true;
};

}  // namespace eng
