// SDL events into the engine's input: keys, the mouse (and finger 0 with the left button),
// letterbox offsets, and what the interface makes of it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/desktop/sdl_input.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using eng::KeyCode;
using eng::SdlInput;
using eng::Vector2;

// SDL marks the key-down events that the system generates for a held key with a nonzero repeat
// field; the flag here imitates them.
SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}
// Positions are in window coordinates as SDL reports them, with y growing downwards from the top
// edge.
SDL_Event Motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
// SDL reports focus changes, resizes and the like under one event type; the kind of change sits in
// window.event.
SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

// ---- key map -------------------------------------------------------------------------------

struct KeyCase {
  SDL_Keycode sdl;
  KeyCode key;
};

TEST(SdlKeyMap, MapsTheKeysTheGameReads) {
  // Letters, digits, function keys and keypad digits are checked at both ends of their ranges.
  // That matters for the keypad, where SDL numbers 0 after 9, so a plain offset from 0 would go
  // wrong. Two pairs share a target: Escape with the Back key, and Menu with the Application key.
  // Caps Lock stands for keys without a mapping, which give None.
  const KeyCase cases[] = {{SDLK_ESCAPE, KeyCode::Escape},     {SDLK_AC_BACK, KeyCode::Escape},
                           {SDLK_SPACE, KeyCode::Space},       {SDLK_RETURN, KeyCode::Return},
                           {SDLK_a, KeyCode::A},               {SDLK_z, KeyCode::Z},
                           {SDLK_0, KeyCode::Alpha0},          {SDLK_9, KeyCode::Alpha9},
                           {SDLK_F1, KeyCode::F1},             {SDLK_F12, KeyCode::F12},
                           {SDLK_KP_0, KeyCode::Keypad0},      {SDLK_KP_9, KeyCode::Keypad9},
                           {SDLK_KP_ENTER, KeyCode::KeypadEnter}, {SDLK_LEFT, KeyCode::LeftArrow},
                           {SDLK_UP, KeyCode::UpArrow},        {SDLK_LSHIFT, KeyCode::LeftShift},
                           {SDLK_RCTRL, KeyCode::RightControl}, {SDLK_BACKQUOTE, KeyCode::BackQuote},
                           {SDLK_MENU, KeyCode::Menu},         {SDLK_APPLICATION, KeyCode::Menu},
                           {SDLK_CAPSLOCK, KeyCode::None}};
  for (const auto& c : cases)
    EXPECT_EQ(SdlInput::MapKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl) << " -> " << eng::KeyCodeName(c.key);
}

// ---- into the engine -----------------------------------------------------------------------

class SdlInputTest : public eng::test::UiTest {
 protected:
  // The viewport and scale are passed along with each event, so a test that changes them must do
  // so before sending.
  void Send(const SDL_Event& e) { input_.Handle(e, viewport_, scale_); }
  // Tests send events first and then run a frame, after which they read the result from Input.
  // Down and up states are tied to that frame, so an extra call here changes what a test sees.
  void Frame() { eng::Engine::Frame(eng::test::kDt); }

  SdlInput input_;
  // With the picture filling the window at scale 1, screen y is simply 720 minus the window's y.
  eng::Viewport viewport_{0, 0, 1280, 720};
  float scale_ = 1;
};

TEST_F(SdlInputTest, KeysGoDownOnceAndRepeatsAreIgnored) {
  Send(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  Frame();
  EXPECT_TRUE(eng::Input::GetKeyDown(KeyCode::Escape));
  // The key is already held, so the repeat must leave GetKey true without raising GetKeyDown a
  // second time.
  Send(Key(SDL_KEYDOWN, SDLK_ESCAPE, true));
  Frame();
  EXPECT_TRUE(eng::Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(eng::Input::GetKeyDown(KeyCode::Escape)) << "a held key's repeats are not new presses";
  Send(Key(SDL_KEYUP, SDLK_ESCAPE));
  Frame();
  EXPECT_TRUE(eng::Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(eng::Input::GetKey(KeyCode::Escape));
}

TEST_F(SdlInputTest, MouseIsInScreenPixelsFromTheBottomLeftOfTheViewport) {
  struct Case {
    const char* name;
    eng::Viewport viewport;
    float scale;
    int x, y;
    Vector2 expected;
  };
  // The window position is multiplied by the scale, the viewport's corner is subtracted, and y is
  // flipped within the viewport's height. PillarBoxed: 460 - 360 = 100 and 720 - 670 = 50.
  // LetterBoxed: 720 - (810 - 100) = 10. HighDensity: 50 * 2 = 100 and 1440 - 700 * 2 = 40.
  const Case cases[] = {{"FullWindow", {0, 0, 1280, 720}, 1, 100, 620, {100, 100}},
                        {"PillarBoxed", {360, 0, 1280, 720}, 1, 460, 670, {100, 50}},
                        {"LetterBoxed", {0, 100, 1280, 720}, 1, 10, 810, {10, 10}},
                        {"HighDensity", {0, 0, 2560, 1440}, 2, 50, 700, {100, 40}}};
  for (const Case& c : cases) {
    viewport_ = c.viewport;
    scale_ = c.scale;
    Send(Motion(c.x, c.y));
    Frame();
    eng::Vector3 m = eng::Input::mousePosition();
    EXPECT_FLOAT_EQ(m.x, c.expected.x) << c.name;
    EXPECT_FLOAT_EQ(m.y, c.expected.y) << c.name;
  }
}

TEST_F(SdlInputTest, LeftButtonIsAlsoFingerZeroOthersAreMouseOnly) {
  Send(Button(SDL_MOUSEBUTTONDOWN, 200, 300, SDL_BUTTON_RIGHT));
  Frame();
  // The right button is number 1 in the engine; the left one is 0.
  EXPECT_TRUE(eng::Input::GetMouseButton(1));
  EXPECT_EQ(eng::Input::touchCount(), 0);
  Send(Button(SDL_MOUSEBUTTONUP, 200, 300, SDL_BUTTON_RIGHT));
  Send(Button(SDL_MOUSEBUTTONDOWN, 200, 300));
  Frame();
  ASSERT_EQ(eng::Input::touchCount(), 1);
  eng::Touch t = eng::Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, eng::TouchPhase::Began);
  EXPECT_FLOAT_EQ(t.position.x, 200);
  // Touches use the same flipped axis as the mouse: 720 - 300 = 420.
  EXPECT_FLOAT_EQ(t.position.y, 420);
  Send(Motion(260, 300));
  Frame();
  t = eng::Input::GetTouch(0);
  EXPECT_EQ(t.phase, eng::TouchPhase::Moved);
  // The finger went from x 200 to 260 since the last frame.
  EXPECT_FLOAT_EQ(t.deltaPosition.x, 60);
  Send(Button(SDL_MOUSEBUTTONUP, 260, 300));
  Frame();
  // A lifted finger is still listed for one frame, with phase Ended, so that game code can react
  // to it. It is gone in the frame after.
  ASSERT_EQ(eng::Input::touchCount(), 1);
  EXPECT_EQ(eng::Input::GetTouch(0).phase, eng::TouchPhase::Ended);
  Frame();
  EXPECT_EQ(eng::Input::touchCount(), 0);
  Send(Motion(300, 300));
  Frame();
  EXPECT_EQ(eng::Input::touchCount(), 0) << "moving without the button does not touch";
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfEverything) {
  Send(Key(SDL_KEYDOWN, SDLK_LSHIFT));
  Send(Button(SDL_MOUSEBUTTONDOWN, 10, 10));
  Frame();
  ASSERT_TRUE(eng::Input::GetKey(KeyCode::LeftShift));
  ASSERT_TRUE(input_.touching());
  // No key-up or button-up is sent here: once focus is lost, releases may go to another window, so
  // the input has to let go by itself.
  Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  // Two frames are run because an ended touch is still counted in the first one.
  Frame();
  Frame();
  EXPECT_FALSE(eng::Input::GetKey(KeyCode::LeftShift));
  EXPECT_FALSE(eng::Input::GetMouseButton(0));
  EXPECT_EQ(eng::Input::touchCount(), 0);
}

TEST_F(SdlInputTest, AClickPressesAButtonExactlyOnce) {
  std::vector<std::string> clicks;
  MakeButton("Build", nullptr, 100, 100, 200, 80, &clicks);  // screen box (100..300, 100..180)
  Frame();
  // Window y is measured from the top: screen y 140 is row 580.
  Send(Motion(150, 580));
  Frame();
  Send(Button(SDL_MOUSEBUTTONDOWN, 150, 580));
  Send(Button(SDL_MOUSEBUTTONUP, 150, 580));  // both within one frame: a quick click
  // The extra frames give a press and release that arrived together time to reach the button, and
  // would also reveal a second click if mouse and finger each made one.
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(clicks, std::vector<std::string>{"Build"}) << "the mouse and its finger make one click, not two";
  // The height is the same as before, but x 500 lies outside the button's 100 to 300.
  Send(Button(SDL_MOUSEBUTTONDOWN, 500, 580));
  Frame();
  Send(Button(SDL_MOUSEBUTTONUP, 500, 580));
  Frame();
  Frame();
  EXPECT_EQ(clicks.size(), 1u) << "a click beside the button misses it";
}

TEST_F(SdlInputTest, DoubleClickCountsTwoAndDragMovesThePointer) {
  std::vector<std::string> events;
  // The image fills the whole screen, so every pointer position used below lands on it.
  eng::GameObject* go = MakeImage("Field", nullptr, 0, 0, 1280, 720);
  go->AddComponent<eng::test::EventLog>(&events);
  Frame();
  // Both clicks hit the same spot in quick succession. The first is logged with count 1 and the
  // second with count 2, once each.
  for (int i = 0; i < 2; ++i) {
    Send(Button(SDL_MOUSEBUTTONDOWN, 640, 360));
    Frame();
    Send(Button(SDL_MOUSEBUTTONUP, 640, 360));
    Frame();
  }
  EXPECT_EQ(std::count(events.begin(), events.end(), "Field:click1"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "Field:click2"), 1) << "the second quick click is a double";
  // Clearing the log makes the single "down" expected at the end refer to the drag alone.
  events.clear();
  for (int i = 0; i < 30; ++i) Frame();  // long enough that the next press starts afresh

  Send(Button(SDL_MOUSEBUTTONDOWN, 100, 360));
  Frame();
  // Five moves of 40 pixels, from 100 to 300, with a frame after each so that they aren't merged
  // into one larger delta.
  for (int x = 140; x <= 300; x += 40) {
    Send(Motion(x, 360));
    Frame();
  }
  Send(Button(SDL_MOUSEBUTTONUP, 300, 360));
  Frame();
  EXPECT_NE(std::find(events.begin(), events.end(), "Field:begindrag"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "Field:drag40"), events.end()) << "each move drags by its delta";
  EXPECT_NE(std::find(events.begin(), events.end(), "Field:enddrag"), events.end());
  std::string all;
  for (auto& e : events) all += e + " ";
  // The left button also acts as a finger, so one "down" shows that the pair is treated as a
  // single press. The full log is printed on failure.
  EXPECT_EQ(std::count(events.begin(), events.end(), "Field:down"), 1) << all;
}

}  // namespace
