// The desktop loop run headless: start callback, frame count, screenshot, clean quit.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <stdexcept>

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/desktop/desktop_app.h"
#include "engine/platform/application.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/desktop/desktop_fixture.h"
#include "tests/engine/render/test_support.h"

namespace {

// Runs the desktop loop with headless SDL drivers and counts what happens in it. The red square
// scene carries a QuitWatcher that adds to the two global counters and can end the loop after a
// given number of updates; the tests read the counters once Run has returned. World, application
// state and counters outlive a run, so they are reset around each test, and by hand where one test
// runs twice.
int g_quits = 0;
int g_updates = 0;

class QuitWatcher : public eng::Component {
 public:
  ENG_COMPONENT(QuitWatcher)
  int stopAfter = 0;
  void Update() override {
    ++g_updates;
    // stopAfter 0 makes no request, so the run then ends by its frame count or by a quit.
    if (stopAfter && g_updates >= stopAfter) eng::DesktopApp::RequestStop();
  }
  void OnApplicationQuit() override { ++g_quits; }
};

class DesktopAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its drivers from the environment when it starts, so this has to come before Run
    // opens a window.
    desktoptest::UseHeadlessDrivers();
    eng::Engine::Reset(1, 1000.0);
    eng::Application::ResetForTest();
    g_quits = g_updates = 0;
  }
  void TearDown() override {
    eng::World::Get().Clear();
    eng::Application::ResetForTest();
    eng::Screen::Reset();
  }

  static eng::DesktopOptions Headless(int frames) {
    eng::DesktopOptions o;
    o.window.headless = true;
    o.frames = frames;
    return o;
  }
  static void RedSquareScene(int stopAfter = 0) {
    auto* cam = eng::GameObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform()->set_position({0, 0, -10});
    cam->AddComponent<eng::Camera>()->set_backgroundColor({0, 0, 0, 1});
    auto* sq = eng::GameObject::Create("Square");
    auto* sr = sq->AddComponent<eng::SpriteRenderer>();
    sr->set_sprite("Square");
    sr->set_color({1, 0, 0, 1});
    sq->AddComponent<QuitWatcher>()->stopAfter = stopAfter;
  }
};

TEST_F(DesktopAppTest, RunsTheFramesWritesTheScreenshotAndQuitsCleanly) {
  enginetest::ScratchFolder dir;
  int hooks = 0;
  eng::Application::AddQuitHook([&] { ++hooks; });
  eng::DesktopOptions o = Headless(12);
  // Nothing here creates the shots folder, so the run has to make it before saving.
  o.screenshot = dir.path() / "shots" / "frame.png";
  // Counted as a difference, so the test does not depend on where the frame count starts.
  const int before = eng::Time::frameCount();
  int rc = eng::DesktopApp().Run(o, [] { RedSquareScene(); });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(eng::Time::frameCount() - before, 12);
  EXPECT_EQ(g_updates, 12);
  EXPECT_EQ(g_quits, 1) << "components hear the quit";
  EXPECT_EQ(hooks, 1) << "the application's quit hooks ran (the store saves there)";

  ASSERT_TRUE(std::filesystem::exists(o.screenshot));
  SDL_Surface* png = IMG_Load(o.screenshot.string().c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(png->w, 1280);
  EXPECT_EQ(png->h, 720);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  // The square sits at the origin, in the middle of the 1280x720 picture; (100, 100) shows the
  // black camera background.
  EXPECT_TRUE(desktoptest::IsRed(desktoptest::ToRgb(eng::PixelAt(*argb, 640, 360))));
  EXPECT_TRUE(desktoptest::IsBlack(desktoptest::ToRgb(eng::PixelAt(*argb, 100, 100))));
  SDL_FreeSurface(argb);
  SDL_FreeSurface(png);

  // The draw hook went with the run: later frames draw nothing and do not crash.
  eng::Engine::Frame(desktoptest::kDt);
}

TEST_F(DesktopAppTest, StopsWhenAskedOrWhenTheApplicationQuits) {
  // A frame count of 0 sets no limit, so the fifth Update has to end the run through RequestStop.
  eng::DesktopOptions o = Headless(0);
  EXPECT_EQ(eng::DesktopApp().Run(o, [] { RedSquareScene(5); }), 0);
  EXPECT_EQ(g_updates, 5);

  // SetUp runs once per test, so the second run needs its own clean world, application state and
  // counter.
  eng::World::Get().Clear();
  eng::Application::ResetForTest();
  g_updates = 0;
  o = Headless(100);
  EXPECT_EQ(eng::DesktopApp().Run(o,
                                  [] {
                                    RedSquareScene();
                                    eng::Application::Quit();
                                  }),
            0);
  EXPECT_EQ(g_updates, 0) << "a quit asked for at start-up runs no frame";
}

TEST_F(DesktopAppTest, FailingStartUpOrScreenshotReportsFailure) {
  enginetest::LogCapture log;
  EXPECT_EQ(eng::DesktopApp().Run(Headless(3), [] { throw std::runtime_error("no such level"); }), 1);
  EXPECT_EQ(log.Count("no such level"), 1);

  enginetest::ScratchFolder dir;
  // blocker is a regular file, so no folder of that name can be made and saving below it must
  // fail.
  dir.Write("blocker", "a file where a folder should be");
  eng::DesktopOptions o = Headless(2);
  o.screenshot = dir.path() / "blocker" / "frame.png";
  EXPECT_EQ(eng::DesktopApp().Run(o, [] { RedSquareScene(); }), 1);
  EXPECT_GE(log.Count("frame.png"), 1);
}

}  // namespace
