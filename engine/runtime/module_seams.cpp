#include "engine/runtime/module_seams.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/java_bridge.h"
#include "engine/render/sprite_catalog.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/localize.h"
#include "engine/ui/selectable.h"

namespace eng {

namespace {

bool HasTrigger(const AnimatorController& c, const std::string& name) {
  for (const AnimatorParameter& p : c.parameters())
    if (p.kind == AnimatorParameter::Kind::Trigger && p.name == name) return true;
  return false;
}

// As a control's animation transition does: the control's other state triggers are cleared
// so that only the newest state is pending, then this one is set. Controllers without the
// trigger (or objects without an Animator) are left alone: not every control animates every state.
void DriveAnimator(GameObject* go, const std::string& trigger) {
  Animator* animator = go ? go->GetComponent<Animator>() : nullptr;
  if (!animator || !animator->isActiveAndEnabled() || !animator->controller()) return;
  const AnimatorController& c = *animator->controller();
  if (const Selectable* control = go->GetComponent<Selectable>()) {
    const Selectable::AnimationTriggers& t = control->animationTriggers();
    for (const std::string* other : {&t.normalTrigger, &t.highlightedTrigger, &t.pressedTrigger, &t.disabledTrigger})
      if (*other != trigger && HasTrigger(c, *other)) animator->ResetTrigger(*other);
  }
  if (HasTrigger(c, trigger)) animator->SetTrigger(trigger);
}

// UI units per sprite-list unit: a 1 x 1 sprite is 100 x 100 on a canvas.
constexpr float kCanvasUnitsPerSpriteUnit = 100.f;

Vector2 SpriteCanvasSize(const std::string& name) {
  if (name.empty()) return {};
  SpritePtr sprite = SpriteCatalog::Get(name);  // warns once about an unknown name
  return sprite->size * kCanvasUnitsPerSpriteUnit;
}

bool FillTextMesh(GameObject* go, const std::string& text) {
  TextMesh* mesh = go ? go->GetComponent<TextMesh>() : nullptr;
  if (!mesh) return false;
  mesh->set_text(text);
  return true;
}

void DeliverPhoneMessage(const std::string& object, const std::string& method, const std::string& arg) {
  if (!World::Get().SendMessageTo(object, method, arg))
    LogWarning("Message {}.{}(\"{}\") reached nobody: no active object of that name takes it", object, method, arg);
}

}  // namespace

void InstallModuleSeams() {
  Selectable::SetAnimationTriggerHandler(DriveAnimator);
  Image::SetSpriteSizeProvider(SpriteCanvasSize);
  static int textMeshSink = 0;
  if (textMeshSink) Localize::RemoveTextSink(textMeshSink);
  textMeshSink = Localize::AddTextSink(FillTextMesh);
  JavaBridge::SetMessageReceiver(DeliverPhoneMessage);
}

}  // namespace eng
