#pragma once
// Groups that place their active children: a vertical stack and a grid of equal cells.
//
// A group anchors each child it places at its own upper-left corner and sets the child's
// position and size; it never touches inactive children. Groups lay out whenever the
// interface syncs its layout (outer groups before inner ones, so an inner group works with
// the size its parent gave it), and at once through `LayoutGroup::RebuildImmediate`.
//
// A child's preferred height is that of its own layout group, or of its text for the width it
// is given. A child with neither has nothing to measure: it keeps its own height, so a layout
// never feeds on its own output.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/text_anchor.h"

namespace eng {

class RectTransform;

// Space kept free inside a group's rectangle.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  constexpr bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component {
 public:
  void ReadFields(FieldReader& r) override;
  void OnEnable() override;
  void OnDisable() override;

  RectOffset padding() const { return padding_; }
  void set_padding(RectOffset p) { padding_ = p; }
  // Where the children sit when they take less room than the group has.
  TextAnchor childAlignment() const { return childAlignment_; }
  void set_childAlignment(TextAnchor a) { childAlignment_ = a; }

  // Places the children now, from the group's present size.
  virtual void SetLayout() = 0;
  // The height the group needs to show all its children when it is `width` wide, padding
  // included; preferredHeight() for its present width.
  virtual float PreferredHeight(float width) const = 0;
  float preferredHeight() const;

  // The rectangles of the active children, in hierarchy order.
  std::vector<RectTransform*> rectChildren() const;

  // Lays out every enabled group, outer ones first.
  static void LayoutAll();
  // Lays out the groups at and below `root` at once, outer ones first (text that changed
  // this frame stacks correctly before anything is drawn).
  static void RebuildImmediate(RectTransform* root);
  // Whether a rectangle has something to measure (a text or a group), and its preferred height
  // (see above; its own height when it has nothing) when it is `width` wide.
  static bool HasPreferredHeight(const RectTransform* rect);
  static float PreferredHeightOf(const RectTransform* rect, float width);

 protected:
  RectTransform* ownRect() const;
  float ownWidth() const;
  // Sets a child's anchors and pivot-independent place: its upper-left corner `x` right of and
  // `y` below the group's upper-left corner. Unchanged values are left alone, so a settled
  // layout costs the rest of the interface nothing.
  static void PlaceChild(RectTransform* child, float x, float y, float width, float height);
  // The offset that places `used` of `available` room at the alignment's column (0, 0.5, 1).
  float AlignX(float available, float used) const;
  float AlignY(float available, float used) const;

 private:
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

// Stacks its children top to bottom.
class VerticalLayoutGroup final : public LayoutGroup {
 public:
  ENG_COMPONENT(VerticalLayoutGroup)
  void ReadFields(FieldReader& r) override;
  void SetLayout() override;
  float PreferredHeight(float width) const override;

  float spacing() const { return spacing_; }
  void set_spacing(float s) { spacing_ = s; }
  // The group sets each child's width (and the height of each child that has a text or a
  // group to measure) instead of keeping the child's own.
  bool childControlWidth() const { return childControlWidth_; }
  void set_childControlWidth(bool v) { childControlWidth_ = v; }
  bool childControlHeight() const { return childControlHeight_; }
  void set_childControlHeight(bool v) { childControlHeight_ = v; }
  // Controlled children are as wide as the group's inside; spare height is shared out equally
  // between the children's slots.
  bool childForceExpandWidth() const { return childForceExpandWidth_; }
  void set_childForceExpandWidth(bool v) { childForceExpandWidth_ = v; }
  bool childForceExpandHeight() const { return childForceExpandHeight_; }
  void set_childForceExpandHeight(bool v) { childForceExpandHeight_ = v; }

 private:
  // Each child's width and height for the group's inner width; `sized` when the group sets
  // its height (a child with something to measure), else it keeps its own.
  struct Slot {
    RectTransform* rect;
    float width, height;
    bool sized;
  };
  std::vector<Slot> Measure(float innerWidth) const;

  float spacing_ = 0;
  bool childControlWidth_ = true, childControlHeight_ = true;
  bool childForceExpandWidth_ = true, childForceExpandHeight_ = true;
};

// Places its children in equal cells, row by row from the upper left.
class GridLayoutGroup final : public LayoutGroup {
 public:
  ENG_COMPONENT(GridLayoutGroup)
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  void ReadFields(FieldReader& r) override;
  void SetLayout() override;
  float PreferredHeight(float width) const override;

  Vector2 cellSize() const { return cellSize_; }
  void set_cellSize(Vector2 s) { cellSize_ = s; }
  Vector2 spacing() const { return spacing_; }
  void set_spacing(Vector2 s) { spacing_ = s; }
  // Flexible fits as many columns as the width allows (at least one).
  Constraint constraint() const { return constraint_; }
  void set_constraint(Constraint c) { constraint_ = c; }
  int constraintCount() const { return constraintCount_; }
  void set_constraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }

  // Columns and rows for `count` children when the group is `width` wide.
  int ColumnCount(int count, float width) const;
  int RowCount(int count, float width) const;

 private:
  Vector2 cellSize_{100, 100};
  Vector2 spacing_{0, 0};
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

}  // namespace eng
