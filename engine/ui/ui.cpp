/*
 * Connects the interface to the engine: it registers the component types and runs layout, event
 * processing and control visuals at fixed points of the frame. Layout is synced at both ends, so
 * events meet current rectangles and changes made during the frame are laid out before it ends.
 */
#include "engine/ui/ui.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/localize.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_registry.h"

namespace eng {

// Selectable is not registered, as it serves only as a base and its constructor is protected.
void RegisterUiComponents() {
  ComponentRegistry::Register<RectTransform>("RectTransform");
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
  ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<Toggle>("Toggle");
  ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
  ComponentRegistry::Register<ScrollRect>("ScrollRect");
  ComponentRegistry::Register<EventSystem>("EventSystem");
  ComponentRegistry::Register<EventTrigger>("EventTrigger");
  ComponentRegistry::Register<Localize>("Localize");
  ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
}

void SyncUiLayout() {
  // Must come first: in the reverse order, rectangles moved by a layout group would keep their old
  // Transforms until the next sync.
  LayoutGroup::LayoutAll();
  RectTransform::SyncChanged();
}

void InstallUi() {
  InstallInput();
  static bool installed = false;
  // A second pass would add both hooks again and repeat their work in every frame.
  if (installed) return;
  installed = true;
  Engine::AddHook(FramePhase::FrameStart, [] {
    SyncUiLayout();
    if (EventSystem* es = EventSystem::current()) es->Process();
  });
  Engine::AddHook(FramePhase::EndOfFrame, [] {
    SyncUiLayout();
    // Catches state changes that no handler or setter of the control reports, such as a canvas
    // group above it being switched. Controls whose state is unchanged return early.
    for (Selectable* s : detail::UiRegistry<Selectable>::Snapshot()) s->ApplyTransition();
  });
}

}  // namespace eng
