// The protected preference store: the stored form known byte for byte, and every way a
// player's hand edit or a damaged file can reach it.
#include "game/persistence/protected_player_prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/persist/crypto.h"
#include "engine/persist/player_prefs.h"

namespace game {
namespace {

// The hashed names of "items" under the four default prefixes.
constexpr const char* kItemsName = "a0377d5b1532cb630a2a15e88d0b2846fceb9f0b";
// A copy under one of these names makes the key count as present, but a string read does not
// return its content.
constexpr const char* kItemsFurtherNames[] = {
    "24e8d92a5642a25df3a9e0e8b54e335aee1d1340",
    "49b452d44e4a384362b6ada9fe58f9929d2ec27b",
    "391eda6eb3f8d2db1ca7ab62efeb70bdc002f2b7",
};

class ProtectedPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::PlayerPrefs::UseInMemory();
    // The settings are shared static state, so they are put back to the defaults before and after
    // each test; the last test leaves others in use.
    ASSERT_TRUE(ProtectedPlayerPrefs::UseSettings(ProtectedPrefsSettings::Default()));
  }
  void TearDown() override {
    ProtectedPlayerPrefs::UseSettings(ProtectedPrefsSettings::Default());
    eng::PlayerPrefs::UseInMemory();
  }
};

TEST_F(ProtectedPrefsTest, KnownAnswers) {
  // The name is hashed from the 13-character text prefix followed directly by the key, with no
  // separator.
  EXPECT_EQ(PrefsCipher::HashKey("Tx4mPq9RvL2sKitems"), kItemsName);
  // Ten bytes of JSON are padded to one 16-byte block, which Base64 turns into 24 characters.
  EXPECT_EQ(PrefsCipher::Encrypt(R"({"gems":5})"), "eUBZ7BI0KqJOfjXZjoxrNw==");
  // A value that fills its block gets a whole block of padding.
  EXPECT_EQ(PrefsCipher::Encrypt("0123456789abcdef"), "7aOiRJINYYJEkYcU3fuAecWl8U6/dX14cZ8T3Lhh7Yg=");
  // The literal is split because a hex escape takes in every hex digit that follows: "\xAFc" would
  // be read as one escape. The text is 15 bytes long, so it still fits one block.
  EXPECT_EQ(PrefsCipher::Encrypt("\xC3\x9Cn\xC3\xAF" "c\xC3\xB6" "d\xC3\xA9 \xE2\x9C\x93"), "OI4NcfaAbvUEMhWVhmsMLA==");
  // Empty text skips the cipher altogether; with padding it would have become a whole block.
  EXPECT_EQ(PrefsCipher::Encrypt(""), "");
  EXPECT_EQ(PrefsCipher::Decrypt(""), "");

  // One write makes two copies: the enciphered one under the hashed name and the clear one under
  // the plain key.
  ProtectedPlayerPrefs::SetString("items", R"({"gems":5})");
  EXPECT_EQ(eng::PlayerPrefs::GetString(kItemsName), "eUBZ7BI0KqJOfjXZjoxrNw==");
  EXPECT_EQ(eng::PlayerPrefs::GetString("items"), R"({"gems":5})");
  EXPECT_EQ(ProtectedPlayerPrefs::GetString("items"), R"({"gems":5})");
}

// What a player or a damaged file did to the two copies, and what a read then answers.
TEST_F(ProtectedPrefsTest, TamperTable) {
  using Source = ProtectedPlayerPrefs::Read::Source;
  const std::string written = R"({"gems":12})";
  const std::string oneBlock = [] {
    // The first block of a two-block value: it deciphers to bytes whose padding is wrong.
    const auto whole = eng::Base64Decode(PrefsCipher::Encrypt("0123456789abcdef"));
    // Cutting 32 bytes to 16 leaves "0123456789abcdef" without its padding block. The last byte,
    // 'f', is 102 and so cannot be a padding length, which is 16 at most.
    return eng::Base64Encode(whole.bytes.substr(0, eng::kAesBlockSize));
  }();
  // The rows fix the order of a read. An enciphered copy wins over the clear one, even an edited
  // one; the clear copy answers only when the enciphered one is missing. A damaged enciphered copy
  // gives an empty value and does not fall back to the clear copy, which is still there in those
  // rows. An emptied copy is valid and reads as empty text.
  const struct {
    const char* what;
    std::function<void()> tamper;
    std::string expected;
    Source source;
  } cases[] = {
      {"untouched", [] {}, written, Source::Enciphered},
      {"never written", [] { eng::PlayerPrefs::DeleteAll(); }, "", Source::None},
      {"enciphered copy missing", [] { eng::PlayerPrefs::DeleteKey(kItemsName); }, written, Source::Clear},
      {"clear copy missing", [] { eng::PlayerPrefs::DeleteKey("items"); }, written, Source::Enciphered},
      {"clear copy edited", [] { eng::PlayerPrefs::SetString("items", R"({"gems":99999})"); }, written,
       Source::Enciphered},
      {"bad Base64", [] { eng::PlayerPrefs::SetString(kItemsName, "not base64!"); }, "", Source::Damaged},
      {"Base64 of a part block", [] { eng::PlayerPrefs::SetString(kItemsName, "AAECAwQF"); }, "", Source::Damaged},
      {"bad padding", [&] { eng::PlayerPrefs::SetString(kItemsName, oneBlock); }, "", Source::Damaged},
      {"non-ASCII in the stored text", [] { eng::PlayerPrefs::SetString(kItemsName, "\xC3\xA9t\xC3\xA9=="); }, "",
       Source::Damaged},
      {"enciphered copy emptied", [] { eng::PlayerPrefs::SetString(kItemsName, ""); }, "", Source::Enciphered},
      {"only another kind's copy",
       [] {
         // The clear copy is left in place here, yet the read answers OtherKind with no value: a
         // copy under a further prefix takes precedence over the clear text.
         eng::PlayerPrefs::DeleteKey(kItemsName);
         eng::PlayerPrefs::SetString(kItemsFurtherNames[1], "x");
       },
       "", Source::OtherKind},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Wipes what the previous row planted, including entries under a further name that SetString
    // would not overwrite.
    eng::PlayerPrefs::DeleteAll();
    ProtectedPlayerPrefs::SetString("items", written);
    c.tamper();
    EXPECT_EQ(ProtectedPlayerPrefs::GetString("items"), c.expected);
    // GetString hides the reason for an empty answer; ReadString must return the same value along
    // with its source.
    const auto r = ProtectedPlayerPrefs::ReadString("items");
    EXPECT_EQ(r.source, c.source);
    EXPECT_EQ(r.value, c.expected);
    if (c.source == Source::Damaged) {
      EXPECT_EQ(r.stored, eng::PlayerPrefs::GetString(kItemsName)) << "the damaged text is handed back";
      EXPECT_FALSE(r.problem.empty());
    }
    // EncryptedPrefs never uses the clear copy, so a missing or damaged enciphered copy yields the
    // fallback. An emptied one yields "" because it was found.
    EXPECT_EQ(EncryptedPrefs::GetString("items", "fallback"), c.source == Source::Enciphered ? c.expected : "fallback");
  }
}

TEST_F(ProtectedPrefsTest, ValuesRoundTrip) {
  const struct {
    const char* what;
    std::string value;
  } cases[] = {
      {"empty", ""},
      {"plain", R"({"gems":0,"inventory":{}})"},
      {"non-ASCII", "Gem\xC3\xA9s \xE2\x9C\x93 \xF0\x9F\x92\x8E"},
      {"a whole block", "0123456789abcdef"},
      {"long", std::string(1000, 'x')},
  };
  // The rows overwrite one key in turn, so a shorter or longer value must fully replace the one
  // before it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProtectedPlayerPrefs::SetString("items", c.value);
    EXPECT_EQ(ProtectedPlayerPrefs::GetString("items"), c.value);
    EXPECT_EQ(eng::PlayerPrefs::GetString("items", "<none>"), c.value);
    if (c.value.empty()) {
      EXPECT_EQ(eng::PlayerPrefs::GetString(kItemsName, "<none>"), "");
    }
  }
}

TEST_F(ProtectedPrefsTest, EveryPrefixCountsAsPresent) {
  for (const char* name : kItemsFurtherNames) {
    SCOPED_TRACE(name);
    eng::PlayerPrefs::DeleteAll();
    EXPECT_FALSE(EncryptedPrefs::HasKey("items"));
    // The entry is empty on purpose: presence depends on the name alone, not on content that can
    // be deciphered.
    eng::PlayerPrefs::SetString(name, "");
    EXPECT_TRUE(EncryptedPrefs::HasKey("items"));
    EXPECT_TRUE(ProtectedPlayerPrefs::HasKey("items"));
  }
}

TEST_F(ProtectedPrefsTest, InvalidBytesDecipherToReplacementCharacters) {
  // Latin-1 bytes enciphered by another program read back as U+FFFD, not as broken UTF-8.
  const auto cipher = eng::Aes256EcbEncrypt("caf\xE9", ProtectedPrefsSettings::Default().cipherKey);
  // The byte E9 opens a three-byte UTF-8 sequence that never comes, so it alone is replaced and
  // "caf" is kept.
  ASSERT_TRUE(cipher);
  EXPECT_EQ(PrefsCipher::Decrypt(eng::Base64Encode(cipher.bytes)), "caf\xEF\xBF\xBD");
  // The cipher throws on text that is not Base64, whereas a read through ProtectedPlayerPrefs
  // reports such text as Damaged.
  EXPECT_THROW(PrefsCipher::Decrypt("@@@@"), PrefsCipherError);
}

TEST_F(ProtectedPrefsTest, SettingsWithAProblemAreRefused) {
  const ProtectedPrefsSettings good = ProtectedPrefsSettings::Default();
  EXPECT_EQ(good.Problem(), "");
  // Each edit breaks one rule of otherwise good settings, and problem is only a fragment of the
  // message. Messages count further prefixes from one, so index 1 is reported as "further prefix
  // 2".
  const struct {
    const char* what;
    std::function<void(ProtectedPrefsSettings&)> edit;
    const char* problem;
  } cases[] = {
      {"short key", [](ProtectedPrefsSettings& s) { s.cipherKey.pop_back(); }, "cipher key must be 32"},
      {"upper-case key", [](ProtectedPrefsSettings& s) { s.cipherKey[0] = 'Q'; }, "lower-case"},
      {"long text prefix", [](ProtectedPrefsSettings& s) { s.textPrefix += "A"; }, "text prefix must be 13"},
      {"prefix with a symbol", [](ProtectedPrefsSettings& s) { s.furtherPrefixes[1][0] = '-'; },
       "further prefix 2 must be letters"},
      {"empty prefix", [](ProtectedPrefsSettings& s) { s.furtherPrefixes[2].clear(); }, "further prefix 3 must be 14"},
  };
  // Saved under the good settings; it stays readable below only if a refused set changes neither
  // the names nor the key.
  ProtectedPlayerPrefs::SetString("items", "kept");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProtectedPrefsSettings s = good;
    c.edit(s);
    EXPECT_NE(s.Problem().find(c.problem), std::string::npos) << s.Problem();
    EXPECT_EQ(s.Problem().find(good.cipherKey), std::string::npos) << "the key is never told";
    EXPECT_FALSE(ProtectedPlayerPrefs::UseSettings(s));
    EXPECT_EQ(ProtectedPlayerPrefs::GetString("items"), "kept") << "the settings in use stay";
  }
  // Other settings are other names and another key: what was saved is not found under them.
  ProtectedPrefsSettings other = good;
  // Thirteen letters and 32 lower-case characters meet the rules checked above, so these settings
  // are accepted.
  other.textPrefix = "AAAAAAAAAAAAA";
  other.cipherKey = std::string(32, 'a');
  ASSERT_TRUE(ProtectedPlayerPrefs::UseSettings(other));
  // The clear copy's name does not depend on the settings, so it would still answer "kept" if it
  // were left in place.
  eng::PlayerPrefs::DeleteKey("items");
  EXPECT_EQ(ProtectedPlayerPrefs::GetString("items"), "");
}

}  // namespace
}  // namespace game
