/*
 * Stores a text twice, enciphered under a hashed name and in the clear under its own key, and
 * decides which copy a read answers with. ProtectedPlayerPrefs is the entry point; it uses
 * EncryptedPrefs for the hashed names and PrefsCipher for the text itself. All of them take the
 * key and prefixes from the one settings object behind Current, so a change through UseSettings
 * affects every later read and write.
 */
#include "game/persistence/protected_player_prefs.h"

#include <cctype>

#include "engine/core/log.h"
#include "engine/persist/crypto.h"
#include "engine/persist/json_format.h"
#include "engine/persist/player_prefs.h"

namespace game {

namespace {

// A copy of the defaults made on first use; replacing it leaves Default() unchanged.
ProtectedPrefsSettings& Current() {
  static ProtectedPrefsSettings settings = ProtectedPrefsSettings::Default();
  return settings;
}

bool IsLowerOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
// The cast matters: isalnum is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
bool IsLetterOrDigit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// True for an empty string, so callers check the length first.
template <class Pred>
bool All(const std::string& s, Pred ok) {
  for (char c : s)
    if (!ok(c)) return false;
  return true;
}

std::string PrefixProblem(const std::string& prefix, std::size_t length, const std::string& which) {
  if (prefix.size() != length)
    return which + " must be " + std::to_string(length) + " characters, not " + std::to_string(prefix.size());
  if (!All(prefix, IsLetterOrDigit)) return which + " must be letters and digits only";
  return {};
}

// The prefix comes first and no separator is added; changing either would give other names and
// hide the values already saved.
std::string HashedName(std::string_view prefix, std::string_view key) {
  std::string text(prefix);
  text.append(key);
  return PrefsCipher::HashKey(text);
}

}  // namespace

const ProtectedPrefsSettings& ProtectedPrefsSettings::Default() {
  static const ProtectedPrefsSettings settings{
      "q7m2vx9kd4tb8wz1n5rh0cyj3pf6sgla",
      "Tx4mPq9RvL2sK",
      {"Iw7NbZ3cQe8YuH", "Fd5Gk2Jm9Sa", "Bo6Vr1Xt4Lp8Wn"},
  };
  return settings;
}

// Reports the first problem found, in the order cipher key, text prefix, further prefixes. The
// messages give lengths but never the values, because UseSettings logs them.
std::string ProtectedPrefsSettings::Problem() const {
  if (cipherKey.size() != kCipherKeyLength)
    return "the cipher key must be " + std::to_string(kCipherKeyLength) + " characters, not " +
           std::to_string(cipherKey.size());
  if (!All(cipherKey, IsLowerOrDigit)) return "the cipher key must be lower-case letters and digits only";
  if (std::string p = PrefixProblem(textPrefix, kTextPrefixLength, "the text prefix"); !p.empty()) return p;
  for (std::size_t i = 0; i < furtherPrefixes.size(); ++i) {
    // Counted from 1 in the message: index 0 is reported as "further prefix 1".
    const std::string which = "further prefix " + std::to_string(i + 1);
    if (std::string p = PrefixProblem(furtherPrefixes[i], kFurtherPrefixLengths[i], which); !p.empty()) return p;
  }
  return {};
}

// ---- cipher -------------------------------------------------------------------------------------

std::string PrefsCipher::HashKey(std::string_view text) { return eng::Sha1Hex(text); }

std::string PrefsCipher::Encrypt(std::string_view text) {
  // Without this the padding would turn an empty text into one full block, and the stored copy
  // would no longer be empty. A 5-byte text becomes 16 bytes and so 24 Base64 characters; a
  // 16-byte text gains a whole padding block and becomes 44.
  if (text.empty()) return {};
  eng::BytesResult r = eng::Aes256EcbEncrypt(text, Current().cipherKey);
  // The settings are checked before use, so the key always has its length.
  if (!r) throw PrefsCipherError("cannot encipher: " + r.error);
  return eng::Base64Encode(r.bytes);
}

// Undoes Encrypt in reverse order: Base64 first, then the cipher. Either step can fail and throws,
// so callers that read stored text catch PrefsCipherError.
std::string PrefsCipher::Decrypt(std::string_view base64) {
  if (base64.empty()) return {};
  eng::BytesResult bytes = eng::Base64Decode(base64);
  if (!bytes) throw PrefsCipherError("not Base64: " + bytes.error);
  eng::BytesResult plain = eng::Aes256EcbDecrypt(bytes.bytes, Current().cipherKey);
  if (!plain) throw PrefsCipherError("does not decipher: " + plain.error);
  return eng::ReplaceInvalidUtf8(plain.bytes);
}

// ---- enciphered copy ----------------------------------------------------------------------------

bool EncryptedPrefs::HasKey(std::string_view key) {
  // Names under the further prefixes count here although GetString reads only the text prefix, so
  // true does not promise a readable text.
  const ProtectedPrefsSettings& s = Current();
  if (eng::PlayerPrefs::HasKey(HashedName(s.textPrefix, key))) return true;
  for (const std::string& prefix : s.furtherPrefixes)
    if (eng::PlayerPrefs::HasKey(HashedName(prefix, key))) return true;
  return false;
}

std::string EncryptedPrefs::GetString(std::string_view key, std::string_view fallback) {
  const std::string name = HashedName(Current().textPrefix, key);
  if (!eng::PlayerPrefs::HasKey(name)) return std::string(fallback);
  try {
    return PrefsCipher::Decrypt(eng::PlayerPrefs::GetString(name));
  } catch (const PrefsCipherError& e) {
    eng::LogWarning("protected value \"{}\": the enciphered copy is damaged ({}); read as the default",
                    std::string(key), e.what());
    return std::string(fallback);
  }
}

void EncryptedPrefs::SetString(std::string_view key, std::string_view value) {
  eng::PlayerPrefs::SetString(HashedName(Current().textPrefix, key), PrefsCipher::Encrypt(value));
}

// ---- facade -------------------------------------------------------------------------------------

ProtectedPlayerPrefs::Read ProtectedPlayerPrefs::ReadString(std::string_view key) {
  Read r;
  // With no hashed name at all, the clear copy is the answer if there is one; otherwise the source
  // stays None and the value empty.
  if (!EncryptedPrefs::HasKey(key)) {
    if (eng::PlayerPrefs::HasKey(key)) {
      r.source = Read::Source::Clear;
      r.value = eng::PlayerPrefs::GetString(key);
    }
    return r;
  }
  const std::string name = HashedName(Current().textPrefix, key);
  // Only a further prefix matched. The value stays empty and the clear copy is not consulted.
  if (!eng::PlayerPrefs::HasKey(name)) {
    r.source = Read::Source::OtherKind;
    return r;
  }
  // Filled before deciphering, so a damaged copy still carries its stored text to the caller;
  // success clears it again.
  r.stored = eng::PlayerPrefs::GetString(name);
  try {
    r.value = PrefsCipher::Decrypt(r.stored);
    r.source = Read::Source::Enciphered;
    r.stored.clear();
  } catch (const PrefsCipherError& e) {
    r.source = Read::Source::Damaged;
    r.problem = e.what();
  }
  return r;
}

std::string ProtectedPlayerPrefs::GetString(std::string_view key) {
  Read r = ReadString(key);
  // Only damage is logged; a missing value and one of another kind both come back empty without a
  // warning.
  if (r.source == Read::Source::Damaged)
    eng::LogWarning("protected value \"{}\": the enciphered copy is damaged ({}); read as empty", std::string(key),
                    r.problem);
  return std::move(r.value);
}

void ProtectedPlayerPrefs::SetString(std::string_view key, std::string_view value) {
  // The enciphered copy goes first: if Encrypt throws, neither copy has been changed.
  EncryptedPrefs::SetString(key, value);
  eng::PlayerPrefs::SetString(key, value);
  if (!eng::PlayerPrefs::Save()) eng::LogError("\"{}\" not saved: the preference store failed", std::string(key));
}

bool ProtectedPlayerPrefs::HasKey(std::string_view key) {
  return eng::PlayerPrefs::HasKey(key) || EncryptedPrefs::HasKey(key);
}

bool ProtectedPlayerPrefs::UseSettings(const ProtectedPrefsSettings& settings) {
  if (std::string problem = settings.Problem(); !problem.empty()) {
    eng::LogError("protected store settings refused: {}; the ones in use stay", problem);
    return false;
  }
  // Values written under the earlier settings are no longer found by their hashed names until
  // those settings are put back.
  Current() = settings;
  return true;
}

const ProtectedPrefsSettings& ProtectedPlayerPrefs::Settings() { return Current(); }

}  // namespace game
