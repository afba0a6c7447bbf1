#pragma once
// A skeleton in the world: posed every Animation phase and drawn in the object's space on a
// sorting layer.
#include <string>

#include "engine/anim/skeleton_component.h"

namespace eng {

class SkeletonAnimation : public SkeletonComponent {
 public:
  ENG_COMPONENT(SkeletonAnimation)

  // Editor fields of SkeletonComponent plus sortingLayerName, sortingOrder, meshRendererEnabled.
  void ReadFields(FieldReader& r) override;

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void set_sortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int order) { sortingOrder_ = order; }
  // Whether the skeleton is drawn; it animates either way.
  bool meshRendererEnabled() const { return meshRendererEnabled_; }
  void set_meshRendererEnabled(bool v) { meshRendererEnabled_ = v; }

 private:
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  bool meshRendererEnabled_ = true;
};

}  // namespace eng
