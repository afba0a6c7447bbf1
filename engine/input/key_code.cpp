/*
 * Converts key codes to names and back. Both directions use one table indexed by the enum value;
 * the way back compares normalized text and then tries single digits and aliases.
 */
#include "engine/input/key_code.h"

#include <array>
#include <cctype>
#include <utility>

namespace eng {

namespace {

// Must follow the order of KeyCode exactly. A name left out shifts those after it and leaves a
// null pointer at the end, and it still compiles.
constexpr std::array<const char*, kKeyCodeCount> kNames = {
    "None",
    "Backspace", "Tab", "Return", "Escape", "Space", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "UpArrow", "DownArrow", "RightArrow", "LeftArrow",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadEnter", "KeypadPlus", "KeypadMinus",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Minus", "Equals", "Comma", "Period", "Slash", "Backslash", "Semicolon", "Quote", "LeftBracket",
    "RightBracket", "BackQuote",
    "Menu",
    "Mouse0", "Mouse1", "Mouse2",
};

// "Left-Shift" and "left shift" both become "leftshift". The cast to unsigned char is needed
// because tolower is undefined for negative values.
std::string Normalize(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' || c == '-' || c == '_') continue;
    out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return out;
}

}  // namespace

const char* KeyCodeName(KeyCode key) {
  int i = static_cast<int>(key);
  if (i < 0 || i >= kKeyCodeCount) return "None";
  return kNames[static_cast<size_t>(i)];
}

KeyCode KeyCodeFromName(std::string_view name) {
  const std::string n = Normalize(name);
  if (n.empty()) return KeyCode::None;
  // Starts after None, which is the result for no match anyway.
  for (int i = 1; i < kKeyCodeCount; ++i)
    if (Normalize(kNames[static_cast<size_t>(i)]) == n) return static_cast<KeyCode>(i);
  // The table says "Alpha7", so a bare "7" is handled here: Alpha0 plus 7, which relies on the
  // digit keys being consecutive.
  if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[0] - '0'));
  // Compared with the normalized name, so aliases must be lower case without spaces, '-' or '_'.
  static const std::pair<const char*, KeyCode> kAliases[] = {
      {"enter", KeyCode::Return},      {"esc", KeyCode::Escape},        {"up", KeyCode::UpArrow},
      {"down", KeyCode::DownArrow},    {"left", KeyCode::LeftArrow},    {"right", KeyCode::RightArrow},
      {"shift", KeyCode::LeftShift},   {"lshift", KeyCode::LeftShift},  {"rshift", KeyCode::RightShift},
      {"ctrl", KeyCode::LeftControl},  {"leftctrl", KeyCode::LeftControl}, {"rightctrl", KeyCode::RightControl},
      {"alt", KeyCode::LeftAlt},       {"back", KeyCode::Escape},       {"del", KeyCode::Delete},
      {"pageup", KeyCode::PageUp},     {"pagedown", KeyCode::PageDown}, {"return", KeyCode::Return},
  };
  for (auto& [alias, key] : kAliases)
    if (n == alias) return key;
  return KeyCode::None;
}

}  // namespace eng
