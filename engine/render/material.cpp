/*
 * Looks up named colours and floats, with white and 0 standing for names never set. Material
 * routes "_Color" to its public color field, so both ways of setting it agree, whereas
 * MaterialPropertyBlock keeps that name in its map like the others and can tell whether it was
 * set.
 */
#include "engine/render/material.h"

namespace eng {

void Material::SetColor(const std::string& name, Color c) {
  if (name == "_Color") {
    color = c;
  } else {
    colors_[name] = c;
  }
}

Color Material::GetColor(const std::string& name) const {
  if (name == "_Color") return color;
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::white() : it->second;
}

float Material::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

bool Material::HasProperty(const std::string& name) const {
  return name == "_Color" || floats_.contains(name) || colors_.contains(name);
}

float MaterialPropertyBlock::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.f : it->second;
}

Color MaterialPropertyBlock::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Color::white() : it->second;
}

}  // namespace eng
