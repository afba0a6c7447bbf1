#pragma once
// Turns a scrolling content area into pages: after a drag the content snaps to the nearest
// page (a fifth of a page turns it forward, two fifths back), and previous and next buttons
// step through the pages. A snap takes durationFrame frames along the curve.
#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_event.h"

namespace eng {
class Button;
class RectTransform;
}  // namespace eng

namespace game {

class ScrollPageTool : public eng::Component, public eng::IBeginDragHandler, public eng::IEndDragHandler {
 public:
  ENG_COMPONENT(ScrollPageTool)
  enum class ScrollAxis { Horizontal = 0, Vertical = 1 };

  eng::Ref<eng::RectTransform> scrollTransformRect, baseRect;
  float spacing = 0;
  int durationFrame = 10;
  eng::Ref<eng::Button> pageLastButton, pageNextButton;
  eng::AnimationCurve curve = eng::AnimationCurve::Linear(0, 0, 1, 1);
  ScrollAxis mAxis = ScrollAxis::Vertical;
  eng::UiEvent<> scrollEvent;  // raised when a snap ends
  int targetIndex = 0;
  eng::Vector2 pageSize;

  void ReadFields(eng::FieldReader& r) override;
  void Start() override;
  void OnBeginDrag(eng::PointerEventData& e) override;
  void OnEndDrag(eng::PointerEventData& e) override;

  int PageCount() const;
  // The content's position for page i on the paging axis.
  float PagePosition(int page) const;
  // The content's position on the paging axis in pages (0 while the page step is 0).
  float PageOffset() const;
  // The page a drag that ended here settles on.
  int NearestPage() const;
  void GoTo(int page, bool animate);
  void NextPage();
  void LastPage();

 private:
  float Step() const;  // page size on the paging axis plus the spacing
  int Clamp(int page) const;
  void Place(float value);
  void UpdateButtons();
  eng::Coroutine Snap();
  eng::CoroutineHandle snap_;
};

}  // namespace game
