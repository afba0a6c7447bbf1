#pragma once
// Shared set-up of the desktop tests: SDL on its offscreen video driver and dummy audio
// driver, one hidden 1280x720 window with the software renderer for the whole suite, a
// fresh world per test, and helpers that read the drawn picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/desktop/desktop_window.h"
#include "engine/desktop/frame_capture.h"
#include "engine/runtime/render_ui_bridge.h"
#include "engine/desktop/renderer_2d.h"
#include "engine/desktop/text_renderer.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_catalog.h"

namespace desktoptest {

inline constexpr float kDt = 1.f / 60;

inline void UseHeadlessDrivers() {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

struct Rgb {
  int r, g, b;
};
inline Rgb ToRgb(uint32_t argb) {
  return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff), static_cast<int>(argb & 0xff)};
}

// The hidden 1280x720 window with the software renderer that a test suite draws into.
class OffscreenDisplay {
 public:
  static void Open() {
    UseHeadlessDrivers();
    eng::WindowOptions o;
    o.headless = true;
    window_ = new eng::DesktopWindow(o);
    renderer_ = window_->ok() ? new eng::Renderer2D(window_->renderer()) : nullptr;
  }
  static void Close() {
    delete renderer_;
    delete window_;
    renderer_ = nullptr;
    window_ = nullptr;
  }
  static bool ok() { return window_ && window_->ok() && renderer_; }

  // Draws the world as it is now and reads the picture back. Set SIEGELINE_TEST_PICTURES to
  // a folder to keep every picture as PNG, named after the test (and the label, if any).
  static eng::SurfacePtr Draw(const std::string& label = {}) {
    renderer_->DrawFrame(window_->viewport());
    if (const char* dir = std::getenv("SIEGELINE_TEST_PICTURES")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      std::string name = std::string(info->test_suite_name()) + "." + info->name();
      if (!label.empty()) name += "." + label;
      name += ".png";
      for (char& c : name)
        if (c == '/') c = '_';
      eng::SaveViewportPng(window_->renderer(), window_->viewport(), std::string(dir) + "/" + name);
    }
    return eng::CaptureViewport(window_->renderer(), window_->viewport());
  }

  static eng::DesktopWindow* window() { return window_; }
  static eng::Renderer2D* renderer() { return renderer_; }

 private:
  static inline eng::DesktopWindow* window_ = nullptr;
  static inline eng::Renderer2D* renderer_ = nullptr;
};

// A test of what gets drawn: a world reset for each test and the shared offscreen window.
class DrawTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() { OffscreenDisplay::Open(); }
  static void TearDownTestSuite() { OffscreenDisplay::Close(); }

  void SetUp() override {
    ASSERT_TRUE(OffscreenDisplay::ok()) << "the offscreen window could not be made";
    eng::Engine::Reset(7, 1000.0);
    eng::Screen::Reset();
    eng::SortingLayers::Reset();
    eng::SpriteCatalog::SetFolder({});
    eng::Input::Reset();
    eng::InstallRenderUiBridge();
    eng::World::Get().set_rethrowHookExceptions(true);
    window()->UpdateViewport();
  }
  void TearDown() override {
    eng::World::Get().set_rethrowHookExceptions(false);
    eng::World::Get().Clear();
    eng::Screen::Reset();
    eng::SortingLayers::Reset();
    eng::Input::Reset();
  }

  // A main camera at the origin looking at a view 10 units high.
  static eng::Camera* MakeCamera(eng::Color background = {0, 0, 0, 1}, float size = 5) {
    auto* go = eng::GameObject::Create("Main Camera");
    go->set_tag("MainCamera");
    go->transform()->set_position({0, 0, -10});
    auto* cam = go->AddComponent<eng::Camera>();
    cam->set_orthographicSize(size);
    cam->set_backgroundColor(background);
    return cam;
  }

  static eng::SurfacePtr Draw() { return OffscreenDisplay::Draw(); }

  // Viewport pixel (y down) of a world point under the main camera.
  static eng::Vector2 PixelOf(eng::Vector3 world) {
    eng::Vector3 s = eng::Camera::main()->WorldToScreenPoint(world);
    return {s.x, static_cast<float>(eng::Screen::height()) - s.y};
  }

  static Rgb At(const SDL_Surface& s, eng::Vector2 px) {
    return ToRgb(eng::PixelAt(s, static_cast<int>(px.x), static_cast<int>(px.y)));
  }

  // Pixels in the box (viewport pixels, inclusive) for which pred(rgb) holds.
  template <class Pred>
  static int Count(const SDL_Surface& s, int x0, int y0, int x1, int y1, Pred pred) {
    int n = 0;
    for (int y = std::max(0, y0); y <= std::min(s.h - 1, y1); ++y)
      for (int x = std::max(0, x0); x <= std::min(s.w - 1, x1); ++x)
        if (pred(ToRgb(eng::PixelAt(s, x, y)))) ++n;
    return n;
  }
  template <class Pred>
  static int CountAll(const SDL_Surface& s, Pred pred) {
    return Count(s, 0, 0, s.w - 1, s.h - 1, pred);
  }

  static eng::DesktopWindow* window() { return OffscreenDisplay::window(); }
  static eng::Renderer2D* renderer() { return OffscreenDisplay::renderer(); }
};

inline bool IsRed(Rgb c) { return c.r > 150 && c.g < 80 && c.b < 80; }
inline bool IsGreen(Rgb c) { return c.g > 100 && c.r < 80 && c.b < 80; }
inline bool IsBlue(Rgb c) { return c.b > 150 && c.r < 80 && c.g < 120; }
inline bool IsBlack(Rgb c) { return c.r < 8 && c.g < 8 && c.b < 8; }
inline bool NotBlack(Rgb c) { return !IsBlack(c); }

}  // namespace desktoptest
