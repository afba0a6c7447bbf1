#pragma once
// Per-renderer drawing parameters: a colour ("_Color") and named float and colour properties
// that the desktop backend's shapes may read.
#include <map>
#include <string>

#include "engine/core/math.h"

namespace eng {

class Material {
 public:
  Color color = Color::white();

  void SetColor(const std::string& name, Color c);
  Color GetColor(const std::string& name) const;
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  float GetFloat(const std::string& name) const;
  bool HasProperty(const std::string& name) const;

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
};

// Overrides set on one renderer without touching its material.
class MaterialPropertyBlock {
 public:
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  void SetColor(const std::string& name, Color c) { colors_[name] = c; }
  // 0 / white when the property is not set.
  float GetFloat(const std::string& name) const;
  Color GetColor(const std::string& name) const;
  bool HasFloat(const std::string& name) const { return floats_.contains(name); }
  bool HasColor(const std::string& name) const { return colors_.contains(name); }
  bool isEmpty() const { return floats_.empty() && colors_.empty(); }
  void Clear() {
    floats_.clear();
    colors_.clear();
  }

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
};

}  // namespace eng
