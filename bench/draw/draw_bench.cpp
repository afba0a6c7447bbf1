// Draw time of one frame of a battle-like scene at 1280x720 with SDL's software renderer on
// the offscreen driver: two statues, 50 skeletons of the test rig a side (running, mirrored
// for one side, scaled by depth), health bars over them, and 20 interface images and texts.
// Target: under 8 ms a frame. With SIEGELINE_DRAW_BENCH_PNG set to a file name, the frame is
// also written there as PNG (docs/screenshot.png is made this way).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/anim/install_animation.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/frame_capture.h"
#include "engine/runtime/render_ui_bridge.h"
#include "engine/desktop/renderer_2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

constexpr int kPerSide = 50;
constexpr float kFrame = 1.f / 60;

// With both anchors and the pivot in the parent's lower left corner, x and y are the offset of the
// element's own lower left corner and w and h its full size. Place(go, 20, 14, 116, 56) covers 20
// to 136 across and 14 to 70 up.
eng::RectTransform* Place(eng::GameObject* go, float x, float y, float w, float h) {
  auto* rt = go->AddComponent<eng::RectTransform>();
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({0, 0});
  rt->set_pivot({0, 0});
  rt->set_sizeDelta({w, h});
  rt->set_anchoredPosition({x, y});
  return rt;
}

// The bar is a child of the unit, so it follows the unit and takes on its depth scale and
// mirroring.
void HealthBar(eng::GameObject* unit, eng::Color color) {
  auto* bar = eng::GameObject::Create("HealthBar", unit);
  bar->AddComponent<eng::Canvas>()->set_renderMode(eng::RenderMode::WorldSpace);
  // Placed after the mode is set: an overlay canvas places its own Transform.
  bar->transform()->set_localPosition({0, 2.9f, 0});
  bar->transform()->set_localScale({1, 1, 1});
  // No RectTransform is added here; the line relies on the Canvas having brought one.
  bar->GetComponent<eng::RectTransform>()->set_sizeDelta({0.8f, 0.1f});
  auto* fill = eng::GameObject::Create("Fill", bar);
  auto* rt = fill->AddComponent<eng::RectTransform>();
  // Anchors at opposite corners and a zero size delta stretch the fill over the whole bar, so its
  // size is set in one place, on the bar.
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({1, 1});
  rt->set_sizeDelta({0, 0});
  auto* img = fill->AddComponent<eng::Image>();
  img->set_color(color);
  img->set_type(eng::Image::Type::Filled);
  img->set_fillMethod(eng::Image::FillMethod::Horizontal);
  img->set_fillAmount(eng::Random::Range(0.2f, 1.f));
}

void BuildBattle() {
  auto* cam = eng::GameObject::Create("Main Camera");
  cam->set_tag("MainCamera");
  cam->transform()->set_position({0, 2, -10});
  auto* camera = cam->AddComponent<eng::Camera>();
  // Half the view height: with the camera at y 2 the picture spans y -4 to 8, and at 16:9 about
  // 10.7 units to either side, which takes in the statues at 9.5.
  camera->set_orthographicSize(6);
  camera->set_backgroundColor({0.45f, 0.62f, 0.80f, 1});
  auto* ground = eng::GameObject::Create("Ground");
  ground->transform()->set_position({0, -2.5f, 5});
  ground->transform()->set_localScale({30, 5, 1});
  auto* gsr = ground->AddComponent<eng::SpriteRenderer>();
  gsr->set_sprite("Square");
  gsr->set_color({0.35f, 0.55f, 0.25f, 1});
  gsr->set_sortingOrder(-10);
  for (int side = 0; side < 2; ++side) {
    // Mirrors positions and unit scale: side 0 has its units at x -8 to -1, side 1 at 1 to 8.
    const float dir = side == 0 ? 1.f : -1.f;
    const eng::Color tint = side == 0 ? eng::Color{0.35f, 0.55f, 1, 1} : eng::Color{1, 0.4f, 0.35f, 1};
    auto* statue = eng::GameObject::Create("Statue");
    statue->transform()->set_position({-9.5f * dir, -1, 1});
    auto* sr = statue->AddComponent<eng::SpriteRenderer>();
    sr->set_sprite("Statue");
    sr->set_color(tint);
    for (int i = 0; i < kPerSide; ++i) {
      float y = eng::Random::Range(-3.f, 0.f);
      // Units lower on the field are drawn larger: y -3 gives 1.1, y -1.5 gives 1.05 and y 0 gives
      // 1.
      float depth = 1.1f - 0.1f * (y + 3.f) / 3.f;
      auto* unit = eng::GameObject::Create("Unit");
      // y doubles as z, which brings lower units nearer to the camera at z -10.
      unit->transform()->set_position({eng::Random::Range(-8.f, -1.f) * dir, y, y});
      unit->transform()->set_localScale({dir * depth, depth, 1});
      auto* skel = unit->AddComponent<eng::SkeletonAnimation>();
      // The rig is named first because the next two lines already use the skeleton and the state.
      skel->set_skeletonDataName("test_biped");
      skel->skeleton()->color = tint;
      skel->state()->SetAnimation(0, i % 3 == 0 ? "Attack" : "Run", true);
      HealthBar(unit, side == 0 ? eng::Color{0.3f, 0.9f, 0.3f, 1} : eng::Color{0.9f, 0.3f, 0.2f, 1});
    }
  }
  auto* hud = eng::GameObject::Create("HUD");
  hud->AddComponent<eng::Canvas>();
  for (int i = 0; i < 10; ++i) {
    auto* button = eng::GameObject::Create("Button", hud);
    Place(button, 20 + 124.f * static_cast<float>(i), 14, 116, 56);
    auto* img = button->AddComponent<eng::Image>();
    img->set_color({0.15f, 0.15f, 0.2f, 0.85f});
    // The label is a sibling of the button with the same rectangle, created after it so that the
    // text comes later in the HUD's order than the image it sits on.
    auto* label = eng::GameObject::Create("Label", hud);
    Place(label, 20 + 124.f * static_cast<float>(i), 14, 116, 56);
    auto* text = label->AddComponent<eng::Text>();
    text->set_text("Unit " + std::to_string(i + 1) + "\n" + std::to_string(50 * (i + 1)));
    text->set_fontSize(18);
    text->set_alignment(eng::TextAnchor::MiddleCenter);
  }
}

void BM_DrawBattleFrame(benchmark::State& state) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  eng::WindowOptions o;
  o.headless = true;
  eng::DesktopWindow window(o);
  if (!window.ok()) {
    state.SkipWithError("no offscreen window");
    return;
  }
  eng::Engine::Reset(21, 1000.0);
  eng::InstallAnimation();
  eng::InstallRenderUiBridge();
  BuildBattle();
  // Declared after the window, so it is destroyed before the window whose SDL renderer it uses.
  eng::Renderer2D renderer(window.renderer());
  // Half a second of game time takes the animations off their first pose. The timed loop runs no
  // engine frames, so each iteration draws the same still scene.
  for (int i = 0; i < 30; ++i) eng::Engine::Frame(kFrame);
  renderer.DrawFrame(window.viewport());  // warms the text cache
  for (auto _ : state) {
    renderer.DrawFrame(window.viewport());
    // Presenting belongs to the timed work, since SDL may hold queued drawing back until then.
    SDL_RenderPresent(window.renderer());
  }
  // The frame is drawn again because the back buffer's content cannot be relied on after a
  // present; the capture has to come before another one.
  if (const char* png = std::getenv("SIEGELINE_DRAW_BENCH_PNG")) {
    renderer.DrawFrame(window.viewport());
    eng::SaveViewportPng(window.renderer(), window.viewport(), png);
  }
  // These figures describe the last DrawFrame alone, not a sum over the iterations.
  const auto& s = renderer.lastFrame();
  state.counters["skeletons"] = s.world.skeletons;
  state.counters["ui"] = s.ui.images + s.ui.texts;
  state.counters["triangles"] = s.draw.triangles;
  eng::World::Get().Clear();
}
BENCHMARK(BM_DrawBattleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
