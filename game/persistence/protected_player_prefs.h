#pragma once
// A text value kept twice in the preference store: in the clear under the caller's key, and
// enciphered under a name hashed from the key. Reads prefer the enciphered copy, so editing
// the clear copy by hand changes nothing while the enciphered one exists.
//
// This is obfuscation against casual editing of the save, not protection: the cipher key and
// the name prefixes ship inside the game, and anyone who reads the program can forge a copy.
// They are never written to the log.
//
//   name:  lower-case hex SHA-1 of the UTF-8 bytes of prefix + key (40 digits)
//   value: Base64 of AES-256-ECB with PKCS#7 padding of the value's UTF-8 bytes; the empty
//          value is stored as the empty text
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

// The cipher key and the four name prefixes. Values saved under one set can be read back
// only with the same set, so the defaults never change between versions of the game.
struct ProtectedPrefsSettings {
  static constexpr std::size_t kCipherKeyLength = 32;  // lower-case letters and digits
  static constexpr std::size_t kTextPrefixLength = 13;
  static constexpr std::array<std::size_t, 3> kFurtherPrefixLengths = {14, 11, 14};

  std::string cipherKey;
  std::string textPrefix;  // every value written here
  // Prefixes of other value kinds: nothing writes under them, but a name under any of them
  // counts as an enciphered copy being present.
  std::array<std::string, 3> furtherPrefixes;

  static const ProtectedPrefsSettings& Default();
  // What is wrong with the settings (which one, and how; never their values), or "".
  std::string Problem() const;
};

// A stored text that cannot be deciphered: not Base64, not whole cipher blocks, bad padding.
class PrefsCipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PrefsCipher {
 public:
  // The 40-digit hashed name of a text.
  static std::string HashKey(std::string_view text);
  // Base64 of the enciphered text; "" for "".
  static std::string Encrypt(std::string_view text);
  // The text back; "" for "". Invalid UTF-8 in the result becomes U+FFFD. Throws
  // PrefsCipherError on malformed input.
  static std::string Decrypt(std::string_view base64);
};

class EncryptedPrefs {
 public:
  // A hashed name of the key exists under the text prefix or any further prefix.
  static bool HasKey(std::string_view key);
  // The deciphered copy under the text prefix; `fallback` when there is none or it cannot be
  // deciphered (logged as a warning naming the key).
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static void SetString(std::string_view key, std::string_view value);
};

class ProtectedPlayerPrefs {
 public:
  // What a read found, for callers that must tell a damaged copy from a missing one.
  struct Read {
    enum class Source { None, Clear, Enciphered, Damaged, OtherKind };
    Source source = Source::None;
    std::string value;   // what GetString answers
    std::string stored;  // Damaged: the enciphered text as stored
    std::string problem;  // Damaged: why it does not decipher
  };

  static Read ReadString(std::string_view key);
  // The enciphered copy when one exists ("" when it is damaged), else the clear copy.
  static std::string GetString(std::string_view key);
  // Both copies, then one save of the preference store.
  static void SetString(std::string_view key, std::string_view value);
  // Either copy exists.
  static bool HasKey(std::string_view key);

  // Replaces the settings; settings with a problem are refused (logged, without values) and
  // the ones in use stay. Tests and tools only: the game keeps the defaults.
  static bool UseSettings(const ProtectedPrefsSettings& settings);
  static const ProtectedPrefsSettings& Settings();
};

}  // namespace game
