#pragma once
// A friendly unit taken under control and led as a player would: taps at its screen point,
// played as a built game (the editor forces every touch onto the field), the platform and
// the input put back after each test.
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "tests/game/core/hud_fixture.h"

namespace game::testing {

class ControlFixture : public HudFixture {
 protected:
  void SetUp() override {
    HudFixture::SetUp();
    wasEditor_ = eng::Application::isEditor();
    platform_ = eng::Application::platform();
    eng::Application::SetEditorForTest(false);
  }
  void TearDown() override {
    eng::Application::SetEditorForTest(wasEditor_);
    eng::Application::SetPlatformForTest(platform_);
    eng::Input::Reset();
    HudFixture::TearDown();
  }

  static UserInterface* Ui() { return UserInterface::instance; }
  static eng::Camera* Cam() { return eng::Camera::main(); }
  static eng::Vector2 ScreenOf(eng::Vector3 world) {
    const eng::Vector3 s = Cam()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  static eng::Vector2 ScreenOf(const Unit* u) { return ScreenOf(u->transform()->position()); }
  static void Tap(eng::Vector2 p) {
    eng::InputFeed::TouchBegin(0, p);
    Step();
    eng::InputFeed::TouchEnd(0, p);
    Step();
  }
  // Takes the unit with a tap on it; the frame after the tap shows its panel.
  static void TakeControl(Unit* u) {
    Tap(ScreenOf(u));
    Step();
    ASSERT_EQ(UserInterface::Selected(), u);
  }
  static void Place(Unit* u, float x) {
    u->transform()->set_position({x, u->y(), u->transform()->position().z});
  }
  // The unit at x with every other friendly soldier far off at -12, so the nearest is the one
  // meant; one frame to settle.
  static void Isolate(Unit* u, float x = 0) {
    for (Unit* o : Soldiers(Friendly())) Place(o, o == u ? x : -12.f);
    Step();
  }
  // A point on the field far from every unit and clear of the panels and the HUD.
  static eng::Vector2 FieldPoint() {
    return {0.2f * static_cast<float>(eng::Screen::width()), 0.7f * static_cast<float>(eng::Screen::height())};
  }

 private:
  bool wasEditor_ = false;
  eng::RuntimePlatform platform_ = eng::RuntimePlatform::LinuxPlayer;
};

}  // namespace game::testing
