/*
 * Moves a content area so that it comes to rest on whole pages. Buttons reach a page through GoTo,
 * while the end of a drag picks one with NearestPage; both store it in targetIndex and let the
 * Snap coroutine carry the content there. The handle snap_ keeps a single snap running, since two
 * would both write the position. Positions are derived from Step, which needs the pageSize
 * measured in Start.
 */
#include "game/shell/scroll_page_tool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {
const eng::EnumNames<ScrollPageTool::ScrollAxis> kAxes{
    {{"Horizontal", ScrollPageTool::ScrollAxis::Horizontal}, {"Vertical", ScrollPageTool::ScrollAxis::Vertical}}};
}  // namespace

void ScrollPageTool::ReadFields(eng::FieldReader& r) {
  r.ReadRef("scrollTransformRect", scrollTransformRect);
  r.ReadRef("baseRect", baseRect);
  r.Read("spacing", spacing);
  r.Read("durationFrame", durationFrame);
  r.ReadRef("pageLastButton", pageLastButton);
  r.ReadRef("pageNextButton", pageNextButton);
  eng::ReadCurve(r, "curve", curve);
  r.ReadEnum("mAxis", mAxis, kAxes);
  scrollEvent.ReadFields(r, "scrollEvent");
}

int ScrollPageTool::PageCount() const { return scrollTransformRect ? scrollTransformRect->transform()->childCount() : 0; }

float ScrollPageTool::Step() const { return (mAxis == ScrollAxis::Horizontal ? pageSize.x : pageSize.y) + spacing; }

// The empty case is handled apart because std::clamp is undefined when its upper bound, here -1,
// lies below the lower one.
int ScrollPageTool::Clamp(int page) const { return PageCount() == 0 ? 0 : std::clamp(page, 0, PageCount() - 1); }

// Later pages lie at negative x but positive y. With a page size of 800 and a spacing of 20, page
// 2 is at -1640 horizontally and at 1640 vertically.
float ScrollPageTool::PagePosition(int page) const {
  const float at = Step() * static_cast<float>(page);
  return mAxis == ScrollAxis::Horizontal ? -at : at;
}

float ScrollPageTool::PageOffset() const {
  if (!scrollTransformRect || Step() == 0) return 0;
  const eng::Vector2 p = scrollTransformRect->anchoredPosition();
  return (mAxis == ScrollAxis::Horizontal ? p.x : p.y) / Step();
}

int ScrollPageTool::NearestPage() const {
  float p = PageOffset();
  // The content was pulled back beyond the first page. This has to be tested before fabs drops the
  // sign, or half a page too far would read as half a page forward.
  if ((mAxis == ScrollAxis::Vertical && p < 0) || (mAxis == ScrollAxis::Horizontal && p > 0)) return 0;
  p = std::fabs(p);
  const float whole = std::floor(p);
  const float f = p - whole;
  int page;
  // The thresholds depend on the side of the current page. From page 1, an offset of 1.25 has the
  // fraction 0.25, above 0.2, and goes on to page 2; an offset of 0.5 is below 0.6 and goes back
  // to page 0, while 0.7 returns to page 1.
  if (p > static_cast<float>(targetIndex))
    page = static_cast<int>(whole) + (f > 0.2f ? 1 : 0);
  else
    page = static_cast<int>(std::ceil(p)) - (f < 0.6f ? 1 : 0);
  return Clamp(page);
}

void ScrollPageTool::Place(float value) {
  if (!scrollTransformRect) return;
  scrollTransformRect->set_anchoredPosition(mAxis == ScrollAxis::Horizontal ? eng::Vector2{value, 0} : eng::Vector2{0, value});
}

void ScrollPageTool::UpdateButtons() {
  if (pageLastButton) pageLastButton->set_interactable(targetIndex > 0);
  if (pageNextButton) pageNextButton->set_interactable(targetIndex < PageCount() - 1);
}

void ScrollPageTool::GoTo(int page, bool animate) {
  StopCoroutine(snap_);
  targetIndex = Clamp(page);
  UpdateButtons();
  if (animate)
    snap_ = StartCoroutine(Snap());
  else
    Place(PagePosition(targetIndex));
}

void ScrollPageTool::NextPage() { GoTo(Clamp(targetIndex + 1), true); }
void ScrollPageTool::LastPage() { GoTo(Clamp(targetIndex - 1), true); }

eng::Coroutine ScrollPageTool::Snap() {
  // The floor of 0.01 limits a snap to about 100 frames, however large durationFrame is; zero or
  // less gives a step of 1, which is a single frame.
  const float step = durationFrame > 0 ? std::max(0.01f, 1.f / static_cast<float>(durationFrame)) : 1.f;
  const eng::Vector2 now = scrollTransformRect ? scrollTransformRect->anchoredPosition() : eng::Vector2{};
  const float start = mAxis == ScrollAxis::Horizontal ? now.x : now.y;
  const float end = PagePosition(targetIndex);
  // t counted in whole steps, so ten steps of 0.1 are ten frames and not eleven.
  for (int i = 0; static_cast<float>(i) * step < 1; ++i) {
    Place(start + (end - start) * curve.Evaluate(static_cast<float>(i) * step));
    co_await eng::EndOfFrame{};
  }
  // Lands exactly on the page even if the curve does not end at 1, before listeners hear of it.
  Place(end);
  scrollEvent.Invoke();
}

void ScrollPageTool::Start() {
  if (baseRect) {
    const eng::Rect r = baseRect->rect();
    pageSize = {r.width, r.height};
  }
  GoTo(0, false);
  if (pageLastButton) pageLastButton->onClick.AddListener([this] { LastPage(); });
  if (pageNextButton) pageNextButton->onClick.AddListener([this] { NextPage(); });
}

// A running snap would otherwise fight the drag over the content's position.
void ScrollPageTool::OnBeginDrag(eng::PointerEventData&) { StopCoroutine(snap_); }

void ScrollPageTool::OnEndDrag(eng::PointerEventData&) {
  targetIndex = NearestPage();
  StopCoroutine(snap_);
  snap_ = StartCoroutine(Snap());
}

}  // namespace game
