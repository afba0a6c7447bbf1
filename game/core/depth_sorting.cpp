/*
 * Writes a y position into an object's z through GameController::SetRenderLayer, each frame for
 * CorrectDepth and once for SortingOrder.
 */
#include "game/core/depth_sorting.h"

#include "engine/core/field_reader.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "game/core/game_controller.h"

namespace game {

void CorrectDepth::ReadFields(eng::FieldReader& r) { r.ReadRef("target", target); }

void CorrectDepth::Update() {
  // An unset target is replaced by the object itself, so later frames skip this step.
  if (!target) target = gameObject();
  GameController::SetRenderLayer(gameObject(), target.get());
}

void SortingOrder::Start() {
  if (auto* renderer = GetComponentInChildren<eng::Renderer>(true)) renderer->set_sortingLayerName("Stage");
  GameController::SetRenderLayer(gameObject(), gameObject());
}

}  // namespace game
