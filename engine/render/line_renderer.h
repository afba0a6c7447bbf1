#pragma once
// A polyline through a list of points, with width and colour blended from start to end.
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

class LineRenderer : public Renderer {
 public:
  ENG_COMPONENT(LineRenderer)

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing adds points at the origin; shrinking drops the last ones.
  void set_positionCount(int n);
  // An index outside [0, positionCount) is logged and ignored (GetPosition returns zero).
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
  const std::vector<Vector3>& positions() const { return positions_; }
  // Points in world space, whatever useWorldSpace says.
  Vector3 WorldPosition(int index) const;
  std::vector<Vector3> WorldPositions() const;

  // Points are world coordinates when set, else relative to the object's transform.
  bool useWorldSpace() const { return useWorldSpace_; }
  void set_useWorldSpace(bool w) { useWorldSpace_ = w; }
  // Joins the last point back to the first.
  bool loop() const { return loop_; }
  void set_loop(bool l) { loop_ = l; }

  float startWidth() const { return startWidth_; }
  void set_startWidth(float w) { startWidth_ = w < 0 ? 0 : w; }
  float endWidth() const { return endWidth_; }
  void set_endWidth(float w) { endWidth_ = w < 0 ? 0 : w; }
  float widthMultiplier() const { return widthMultiplier_; }
  void set_widthMultiplier(float m) { widthMultiplier_ = m < 0 ? 0 : m; }
  Color startColor() const { return startColor_; }
  void set_startColor(Color c) { startColor_ = c; }
  Color endColor() const { return endColor_; }
  void set_endColor(Color c) { endColor_ = c; }
  // Along the line, t = 0 at the first point and 1 at the last.
  float WidthAt(float t) const;
  Color ColorAt(float t) const;

  Bounds bounds() const override;
  void ReadFields(FieldReader& r) override;

 private:
  std::vector<Vector3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  float startWidth_ = 1;
  float endWidth_ = 1;
  float widthMultiplier_ = 1;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
};

}  // namespace eng
