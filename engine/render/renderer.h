#pragma once
// Base of everything the desktop backend draws. Drawing order: sorting layer, then sorting
// order, then depth (see RenderQueue).
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace eng {

class Renderer : public Component {
 public:
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void set_sortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  int sortingOrder() const { return sortingOrder_; }
  void set_sortingOrder(int order) { sortingOrder_ = order; }

  // This renderer's own material (copied with the component).
  Material& material() { return material_; }
  const Material& material() const { return material_; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  // The tint the renderer draws with; the material colour unless the renderer has its own.
  virtual Color color() const { return material_.color; }
  virtual void set_color(Color c) { material_.color = c; }

  // World-space box around what is drawn.
  virtual Bounds bounds() const = 0;

  // Whether an enabled renderer draws now (a skeleton can hide and go on animating).
  virtual bool shown() const { return true; }

  // Reads sortingLayerName, sortingOrder and materialColor; subclasses call it first.
  void ReadFields(FieldReader& r) override;

 private:
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  Material material_;
  MaterialPropertyBlock block_;
};

}  // namespace eng
