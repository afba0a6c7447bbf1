// Placing the children of vertical and grid groups.
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_registry.h"

namespace eng {

namespace {

// The layout group on an object, whichever kind it is.
LayoutGroup* GroupOn(const GameObject* go) {
  // A disabled group counts as absent, so its object is measured by its text or its own height.
  // With both kinds enabled on one object, the vertical group wins.
  if (auto* v = detail::FindExact<VerticalLayoutGroup>(go); v && v->enabled()) return v;
  if (auto* g = detail::FindExact<GridLayoutGroup>(go); g && g->enabled()) return g;
  return nullptr;
}

// Number of ancestors: 0 for a root object, 2 for a grandchild of one.
int Depth(const GameObject* go) {
  int d = 0;
  for (const GameObject* g = go->parent(); g; g = g->parent()) ++d;
  return d;
}

void LayOut(std::vector<LayoutGroup*> groups) {
  // Parents must come first, because a group reads its own rectangle in SetLayout and an outer
  // group may have just resized it. The stable sort keeps groups of equal depth in the order they
  // were given.
  std::stable_sort(groups.begin(), groups.end(), [](const LayoutGroup* a, const LayoutGroup* b) {
    return Depth(a->gameObject()) < Depth(b->gameObject());
  });
  for (LayoutGroup* g : groups)
    if (g->isActiveAndEnabled()) g->SetLayout();
}

void CollectGroups(GameObject* go, std::vector<LayoutGroup*>& out) {
  // An inactive object ends the descent, so groups anywhere below it are left out too.
  if (!go->activeInHierarchy()) return;
  if (LayoutGroup* g = GroupOn(go)) out.push_back(g);
  for (GameObject* child : go->children()) CollectGroups(child, out);
}

// Positions are recomputed on each pass and may differ in the last bits. Without this tolerance
// PlaceChild would call setters that bump the layout generation, and a settled layout would keep
// causing full syncs.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }
bool Near(Vector2 a, Vector2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

}  // namespace

// ---- the common part -------------------------------------------------------------------

void LayoutGroup::ReadFields(FieldReader& r) {
  if (r.Has("padding")) {
    // {"left", "right", "top", "bottom"}, each optional.
    FieldReader p(r.Raw("padding"), r.file(), r.Where("padding"), nullptr);
    if (!p.fields().is_object()) r.Fail("padding", "expected {\"left\", \"right\", \"top\", \"bottom\"}");
    p.Read("left", padding_.left);
    p.Read("right", padding_.right);
    p.Read("top", padding_.top);
    p.Read("bottom", padding_.bottom);
  }
  r.ReadEnum("childAlignment", childAlignment_, TextAnchorNames());
}

void LayoutGroup::OnEnable() {
  // Registration is what lets LayoutAll find the group; the bump makes the next
  // RectTransform::SyncChanged a full pass.
  detail::UiRegistry<LayoutGroup>::Add(this);
  detail::BumpLayoutGeneration();
}

void LayoutGroup::OnDisable() {
  detail::UiRegistry<LayoutGroup>::Remove(this);
  detail::BumpLayoutGeneration();
}

RectTransform* LayoutGroup::ownRect() const { return detail::FindExact<RectTransform>(gameObject()); }

float LayoutGroup::ownWidth() const {
  RectTransform* own = ownRect();
  return own ? own->rect().width : 0.f;
}

float LayoutGroup::preferredHeight() const { return PreferredHeight(ownWidth()); }

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  if (!gameObject()) return out;
  for (GameObject* child : gameObject()->children()) {
    // Tests the child's own switch and not its ancestors', so a group under an inactive parent can
    // still be measured.
    if (!child->activeSelf() || child->destroyed()) continue;
    if (auto* rt = detail::FindExact<RectTransform>(child); rt && rt->enabled()) out.push_back(rt);
  }
  return out;
}

void LayoutGroup::LayoutAll() {
  std::vector<LayoutGroup*> groups = detail::UiRegistry<LayoutGroup>::Snapshot();
  if (!groups.empty()) LayOut(std::move(groups));
}

void LayoutGroup::RebuildImmediate(RectTransform* root) {
  if (!root || !root->gameObject()) return;
  std::vector<LayoutGroup*> groups;
  CollectGroups(root->gameObject(), groups);
  LayOut(std::move(groups));
}

namespace {
const Text* TextOn(const GameObject* go) {
  const Text* text = detail::FindExact<Text>(go);
  return text && text->enabled() ? text : nullptr;
}
}  // namespace

// Must apply the same tests as PreferredHeightOf; a true answer here means the height there comes
// from a group or a text, not from the rectangle's present size.
bool LayoutGroup::HasPreferredHeight(const RectTransform* rect) {
  return GroupOn(rect->gameObject()) || TextOn(rect->gameObject());
}

// Measures without placing anything. A nested vertical group measures its own children in turn, so
// the call recurses down the hierarchy with the width narrowed by each group's padding. A group
// takes precedence over a text on the same object.
float LayoutGroup::PreferredHeightOf(const RectTransform* rect, float width) {
  const GameObject* go = rect->gameObject();
  if (LayoutGroup* g = GroupOn(go)) return g->PreferredHeight(width);
  if (const Text* text = TextOn(go)) return text->PreferredHeight(width);
  return rect->rect().height;
}

void LayoutGroup::PlaceChild(RectTransform* child, float x, float y, float width, float height) {
  const Vector2 corner{0, 1};
  // Both anchors go to one point first, since sizeDelta equals the real size only when the anchors
  // coincide.
  if (!Near(child->anchorMin(), corner)) child->set_anchorMin(corner);
  if (!Near(child->anchorMax(), corner)) child->set_anchorMax(corner);
  const Vector2 size{width, height};
  if (!Near(child->sizeDelta(), size)) child->set_sizeDelta(size);
  const Vector2 pivot = child->pivot();
  // Turns a corner measured downwards into a pivot position with y pointing up. A 200x50 child
  // with pivot (0.5, 0.5) at x 10, y 20 gets (10 + 100, -20 - 25) = (110, -45).
  const Vector2 position{x + width * pivot.x, -y - height * (1 - pivot.y)};
  if (!Near(child->anchoredPosition(), position)) child->set_anchoredPosition(position);
}

// Anchor values run three to a row, so the remainder is the column and the quotient, in AlignY,
// the row. With 300 available, 200 used and column 1 the offset is 50. When 340 is used it is -20,
// so the overflow is split between both sides.
float LayoutGroup::AlignX(float available, float used) const {
  const int column = static_cast<int>(childAlignment_) % 3;
  return (available - used) * static_cast<float>(column) * 0.5f;
}

float LayoutGroup::AlignY(float available, float used) const {
  const int row = static_cast<int>(childAlignment_) / 3;
  return (available - used) * static_cast<float>(row) * 0.5f;
}

// ---- vertical --------------------------------------------------------------------------

void VerticalLayoutGroup::ReadFields(FieldReader& r) {
  LayoutGroup::ReadFields(r);
  r.Read("spacing", spacing_);
  r.Read("childControlWidth", childControlWidth_);
  r.Read("childControlHeight", childControlHeight_);
  r.Read("childForceExpandWidth", childForceExpandWidth_);
  r.Read("childForceExpandHeight", childForceExpandHeight_);
}

std::vector<VerticalLayoutGroup::Slot> VerticalLayoutGroup::Measure(float innerWidth) const {
  std::vector<Slot> slots;
  for (RectTransform* child : rectChildren()) {
    const Rect now = child->rect();
    // The child takes the inner width only with both flags on; otherwise it keeps its own. The
    // width is settled before the height because a text's height depends on it.
    const float width = childControlWidth_ && childForceExpandWidth_ ? innerWidth : now.width;
    const bool sized = childControlHeight_ && HasPreferredHeight(child);
    slots.push_back({child, width, sized ? PreferredHeightOf(child, width) : now.height, sized});
  }
  return slots;
}

// Must add up the same parts as SetLayout, or a parent would reserve the wrong height. Padding of
// 5 above and below, children of 30 and 40 and a spacing of 10 give 10 + 70 + 10 = 90.
float VerticalLayoutGroup::PreferredHeight(float width) const {
  const std::vector<Slot> slots = Measure(std::max(0.f, width - padding().horizontal()));
  float total = padding().vertical();
  for (const Slot& s : slots) total += s.height;
  // The size is unsigned, so subtracting 1 from an empty list would wrap to a huge count.
  if (!slots.empty()) total += spacing_ * static_cast<float>(slots.size() - 1);
  return total;
}

void VerticalLayoutGroup::SetLayout() {
  RectTransform* own = ownRect();
  if (!own) return;
  const Rect box = own->rect();
  const float innerWidth = std::max(0.f, box.width - padding().horizontal());
  const float innerHeight = std::max(0.f, box.height - padding().vertical());
  const std::vector<Slot> slots = Measure(innerWidth);
  if (slots.empty()) return;
  float used = spacing_ * static_cast<float>(slots.size() - 1);
  for (const Slot& s : slots) used += s.height;
  // Spare height goes to the slots when they expand, else the stack sits by the alignment.
  const float spare = std::max(0.f, innerHeight - used);
  // With an inner height of 200, slots of 40 and 60 and a spacing of 10, 110 is used and 90 is
  // spare, so each slot grows by 45 to 85 and 105.
  const float extra = childForceExpandHeight_ ? spare / static_cast<float>(slots.size()) : 0.f;
  float y = padding().top + (childForceExpandHeight_ ? 0.f : AlignY(innerHeight, used));
  for (const Slot& s : slots) {
    const float slot = s.height + extra;
    // A measured child fills its grown slot. Another keeps its height and is aligned within the
    // slot: a 60 high child in a slot of 105 moves down by 0, 22.5 or 45.
    const float height = s.sized ? slot : s.height;
    const float inSlot = s.sized ? 0.f : AlignY(slot, height);
    const float x = padding().left + AlignX(innerWidth, s.width);
    PlaceChild(s.rect, x, y + inSlot, s.width, height);
    y += slot + spacing_;
  }
}

// ---- grid ------------------------------------------------------------------------------

namespace {
const EnumNames<GridLayoutGroup::Constraint> kConstraints{
    {{"Flexible", GridLayoutGroup::Constraint::Flexible},
     {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
     {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}}};
}  // namespace

void GridLayoutGroup::ReadFields(FieldReader& r) {
  LayoutGroup::ReadFields(r);
  r.Read("cellSize", cellSize_);
  r.Read("spacing", spacing_);
  if (cellSize_.x < 0 || cellSize_.y < 0) r.Fail("cellSize", "a cell size must not be negative");
  r.ReadEnum("constraint", constraint_, kConstraints);
  r.Read("constraintCount", constraintCount_);
  // The count is a divisor in ColumnCount, so zero must not get through; set_constraintCount
  // raises smaller values to 1 for the same reason.
  if (constraintCount_ < 1) r.Fail("constraintCount", "must be at least 1");
}

int GridLayoutGroup::ColumnCount(int count, float width) const {
  if (count <= 0) return 0;
  switch (constraint_) {
    case Constraint::FixedColumnCount:
      return std::min(count, constraintCount_);
    case Constraint::FixedRowCount:
      // Rounded up, which makes the constraint an upper limit on rows: 5 children with a count of
      // 4 give 2 columns, and these fill just 3 rows.
      return (count + constraintCount_ - 1) / constraintCount_;
    case Constraint::Flexible:
      break;
  }
  const float inner = width - padding().horizontal();
  const float step = cellSize_.x + spacing_.x;
  // n columns need n cells and n - 1 gaps, so one extra gap is added before dividing: an inner
  // width of 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small term keeps
  // rounding from losing a column that fits exactly. A step of zero or less cannot be divided by,
  // so the children share one row.
  const int fit = step > 0 ? static_cast<int>(std::floor((inner + spacing_.x + 1e-3f) / step)) : count;
  // At least one column even when the group is narrower than a cell. The early return for no
  // children keeps the clamp's bounds in order.
  return std::clamp(fit, 1, count);
}

int GridLayoutGroup::RowCount(int count, float width) const {
  const int columns = ColumnCount(count, width);
  return columns == 0 ? 0 : (count + columns - 1) / columns;
}

float GridLayoutGroup::PreferredHeight(float width) const {
  const int rows = RowCount(static_cast<int>(rectChildren().size()), width);
  // Without rows the formula below would subtract a gap that does not exist.
  if (rows == 0) return padding().vertical();
  return padding().vertical() + cellSize_.y * static_cast<float>(rows) + spacing_.y * static_cast<float>(rows - 1);
}

void GridLayoutGroup::SetLayout() {
  RectTransform* own = ownRect();
  if (!own) return;
  const std::vector<RectTransform*> children = rectChildren();
  const int count = static_cast<int>(children.size());
  if (count == 0) return;
  const Rect box = own->rect();
  const int columns = ColumnCount(count, box.width), rows = RowCount(count, box.width);
  const float usedWidth = cellSize_.x * static_cast<float>(columns) + spacing_.x * static_cast<float>(columns - 1);
  const float usedHeight = cellSize_.y * static_cast<float>(rows) + spacing_.y * static_cast<float>(rows - 1);
  // The block of cells is aligned as a whole, so a part-filled last row still starts at the left
  // column.
  const float left = padding().left + AlignX(box.width - padding().horizontal(), usedWidth);
  const float top = padding().top + AlignY(box.height - padding().vertical(), usedHeight);
  for (int i = 0; i < count; ++i) {
    // With 3 columns, child 4 lands in column 1 of row 1, both counted from 0.
    const int column = i % columns, row = i / columns;
    PlaceChild(children[static_cast<size_t>(i)], left + static_cast<float>(column) * (cellSize_.x + spacing_.x),
               top + static_cast<float>(row) * (cellSize_.y + spacing_.y), cellSize_.x, cellSize_.y);
  }
}

}  // namespace eng
