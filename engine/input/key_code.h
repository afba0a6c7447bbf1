#pragma once
// Keyboard keys and mouse buttons as the input layer reports them.
#include <string>
#include <string_view>

namespace eng {

enum class KeyCode : int {
  None = 0,
  Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
  UpArrow, DownArrow, RightArrow, LeftArrow,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadEnter, KeypadPlus, KeypadMinus,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Minus, Equals, Comma, Period, Slash, Backslash, Semicolon, Quote, LeftBracket, RightBracket, BackQuote,
  // The menu key: a phone's menu button, the context-menu key of a desktop keyboard.
  Menu,
  // Mouse buttons count as keys for GetKey and anyKey, as usual.
  Mouse0, Mouse1, Mouse2,
  Count
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// "Space", "LeftShift"...; "None" for values out of range.
const char* KeyCodeName(KeyCode key);
// Case-insensitive, spaces, '-' and '_' ignored; accepts the enum names and common aliases
// ("enter", "esc", "up", "left shift", "0", "a"). KeyCode::None when unknown.
KeyCode KeyCodeFromName(std::string_view name);

}  // namespace eng
