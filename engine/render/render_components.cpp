/*
 * Ties component types to the names by which object data asks for them. PrefabBuilder rejects a
 * type name that ComponentRegistry cannot create, so this has to run before data naming these
 * types is built.
 */
#include "engine/render/render_components.h"

#include "engine/core/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"

namespace eng {

void RegisterRenderComponents() {
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<LineRenderer>("LineRenderer");
  ComponentRegistry::Register<TextMesh>("TextMesh");
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
  ComponentRegistry::Register<Light>("Light");
}

}  // namespace eng
