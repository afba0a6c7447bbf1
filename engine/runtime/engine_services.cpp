#include "engine/runtime/engine_services.h"

#include "engine/anim/install_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/main_thread_inbox.h"
#include "engine/render/render_components.h"
#include "engine/resources/resources.h"
#include "engine/runtime/module_seams.h"
#include "engine/runtime/render_ui_bridge.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"

namespace eng {

void InstallEngineServices() {
  // The hand-offs between modules are plain settings: put back on every call, so a test that
  // swapped one out cannot leave a later world without it.
  InstallRenderUiBridge();
  InstallModuleSeams();
  static bool installed = false;
  if (installed) return;
  installed = true;
  RegisterPhysicsComponents();
  RegisterAnimComponents();
  RegisterAudioComponents();
  RegisterRenderComponents();
  RegisterUiComponents();
  InstallInput();
  // Answers from the platform side land in the inbox; they run at the start of the next frame.
  Engine::AddHook(FramePhase::FrameStart, [] {
    JavaBridge::Tick();
    MainThreadInbox::Main().Drain();
  });
  InstallUi();
  InstallPhysics();
  InstallAnimation();
  InstallAudio();
  InstallTweens();
  Resources::Install();
  SceneManager::Install();
}

void ResetEngine(uint64_t seed, double startTime) {
  InstallEngineServices();
  Tween::KillAll();
  Engine::Reset(seed, startTime);
  AudioSystem::Reset();
  Physics2D::ResetSettings();
  Input::Reset();
  SceneManager::Reset();
}

}  // namespace eng
