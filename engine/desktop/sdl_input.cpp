/*
 * Translates SDL events into calls on the engine's input feed and remembers which keys, buttons
 * and touch are down. That state drops repeated presses and releases without a press, so the feed
 * gets matching pairs, and it lets a loss of focus release whatever is still held. The left mouse
 * button doubles as a single touch finger. Positions are converted to screen coordinates first,
 * and the latest is kept for releases that carry none.
 */
#include "engine/desktop/sdl_input.h"

#include <algorithm>

#include "engine/input/input_feed.h"

namespace eng {

namespace {

// SDL numbers the middle button 2 and the right one 3, while the feed is given right as 1 and
// middle as 2, so subtracting one would swap them. Other buttons give -1 and are ignored.
int ButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

KeyCode SdlInput::MapKey(SDL_Keycode k) {
  // These ranges rely on KeyCode listing its keys in the same unbroken order as SDL: SDLK_c is 2
  // past SDLK_a and so becomes A + 2.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  // Keypad 0 is mapped separately below, because SDL places it after 9 and not before 1.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's back key arrives as this
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_MENU: return KeyCode::Menu;
    case SDLK_APPLICATION: return KeyCode::Menu;  // the context-menu key of PC keyboards
    default: return KeyCode::None;
  }
}

void SdlInput::Press(KeyCode key) {
  // The list holds engine keys, so two physical keys that map to the same one, such as the back
  // key and Escape, count as a single press.
  if (std::find(held_.begin(), held_.end(), key) != held_.end()) return;
  held_.push_back(key);
  InputFeed::KeyDown(key);
}

void SdlInput::Release(KeyCode key) {
  auto it = std::find(held_.begin(), held_.end(), key);
  // Reached, for example, when a key comes up after a loss of focus has already released it.
  if (it == held_.end()) return;
  held_.erase(it);
  InputFeed::KeyUp(key);
}

// Key and button releases that happen while another window has the focus may not arrive here, and
// without this they would stay down in the feed.
void SdlInput::ReleaseAll() {
  for (KeyCode k : held_) InputFeed::KeyUp(k);
  held_.clear();
  for (int b = 0; b < 3; ++b)
    if (buttons_[b]) {
      buttons_[b] = false;
      // A focus event has no mouse position, so the last known one is used.
      InputFeed::MouseUp(last_, b);
    }
  if (touching_) {
    touching_ = false;
    InputFeed::TouchEnd(kTouchFinger, last_);
  }
}

void SdlInput::Handle(const SDL_Event& e, const Viewport& viewport, float pixelScale) {
  // Events come in window units and the viewport is in output pixels: at a scale of 2, (100, 50)
  // becomes (200, 100) before it is mapped into the viewport.
  auto toScreen = [&](int x, int y) {
    return WindowToScreen({static_cast<float>(x) * pixelScale, static_cast<float>(y) * pixelScale}, viewport);
  };
  switch (e.type) {
    case SDL_KEYDOWN: {
      // Auto-repeat while a key is held is not a new press.
      if (e.key.repeat) return;
      KeyCode k = MapKey(e.key.keysym.sym);
      if (k != KeyCode::None) Press(k);
      return;
    }
    case SDL_KEYUP: {
      KeyCode k = MapKey(e.key.keysym.sym);
      if (k != KeyCode::None) Release(k);
      return;
    }
    case SDL_MOUSEMOTION: {
      last_ = toScreen(e.motion.x, e.motion.y);
      InputFeed::MouseMove(last_);
      // The finger moves only between its begin and end; plain hovering is reported as mouse
      // movement alone.
      if (touching_) InputFeed::TouchMove(kTouchFinger, last_);
      return;
    }
    case SDL_MOUSEBUTTONDOWN: {
      int b = ButtonIndex(e.button.button);
      if (b < 0) return;
      last_ = toScreen(e.button.x, e.button.y);
      if (!buttons_[b]) {
        buttons_[b] = true;
        InputFeed::MouseDown(last_, b);
      }
      // The touch has its own flag, so its begin and end pair up independently of the button's.
      if (b == 0 && !touching_) {
        touching_ = true;
        InputFeed::TouchBegin(kTouchFinger, last_);
      }
      return;
    }
    case SDL_MOUSEBUTTONUP: {
      int b = ButtonIndex(e.button.button);
      if (b < 0) return;
      last_ = toScreen(e.button.x, e.button.y);
      if (buttons_[b]) {
        buttons_[b] = false;
        InputFeed::MouseUp(last_, b);
      }
      if (b == 0 && touching_) {
        touching_ = false;
        InputFeed::TouchEnd(kTouchFinger, last_);
      }
      return;
    }
    case SDL_MOUSEWHEEL: {
      // The precise values keep the fractions of a step that smooth wheels and touchpads report.
      float dx = e.wheel.preciseX, dy = e.wheel.preciseY;
      // SDL reports reversed values under flipped ("natural") scrolling; negating them restores
      // the wheel's own direction.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        dx = -dx;
        dy = -dy;
      }
      InputFeed::Scroll({dx, dy});
      return;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      return;
    default:
      return;
  }
}

}  // namespace eng
