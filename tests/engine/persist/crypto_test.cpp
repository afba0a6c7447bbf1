/*
 * Checks the persistence helpers for SHA-1, hex, AES-256 in ECB mode and Base64, first against
 * published answers and then by round trips and bad input. Expected bytes are written as hex text
 * and go through FromHex, so the code under test is not needed to build them. The AES and Base64
 * calls return a BytesResult, which the tests examine as a bool before they read its bytes or its
 * error. The tests share no state and can run in any order.
 */
#include "engine/persist/crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

// Takes two digits per step, so "0fa0" gives the bytes 15 and 160. An odd digit at the end is
// dropped and empty text gives an empty string. A pair such as "zz" makes std::stoi throw, which
// ends the test as a failure.
std::string FromHex(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// The 56-byte input leaves no room in its 64-byte block for the end marker and the 8-byte length
// (56 + 1 + 8 = 65), so the padding spills into a second block. A million bytes is exactly 15625
// blocks, which exercises long input.
TEST(Sha1, KnownAnswers) {
  const struct {
    std::string input;
    const char* digest;
  } cases[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  for (const auto& c : cases) {
    // Printing at most 20 characters keeps the million-byte case from flooding a failure message.
    EXPECT_EQ(Sha1Hex(c.input), c.digest) << c.input.substr(0, 20);
    EXPECT_EQ(Sha1(c.input), FromHex(c.digest));
  }
}

TEST(Sha1, HexHasTwoDigitsPerByteWithLeadingZeros) {
  // The length 4 must be given, since the text starts with NUL and would otherwise be taken as
  // empty. The bytes a0 and ff are negative where char is signed, so a sign-extending encoder
  // would fail here.
  EXPECT_EQ(HexEncode(std::string("\x00\x0f\xa0\xff", 4)), "000fa0ff");
  for (const char* s : {"a", "prefix:items", "é€😀"}) {
    const std::string hex = Sha1Hex(s);
    // A SHA-1 digest has 20 bytes; losing one leading zero would give 39 digits.
    EXPECT_EQ(hex.size(), 40u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << hex;
  }
}

TEST(Aes256Ecb, StandardVectors) {
  // NIST SP 800-38A, ECB-AES256: four blocks.
  const std::string key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const std::string plain = FromHex(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  const std::string cipher = FromHex(
      "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
      "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7");
  const BytesResult sealed = Aes256EcbEncrypt(plain, key);
  ASSERT_TRUE(sealed) << sealed.error;
  // The 64 plain bytes already fill four blocks, so the result is 64 + 16 = 80 bytes.
  ASSERT_EQ(sealed.bytes.size(), plain.size() + kAesBlockSize) << "a full block of padding follows";
  // The published vector has no padding, so the last block is cut off before comparing.
  EXPECT_EQ(HexEncode(sealed.bytes.substr(0, plain.size())), HexEncode(cipher));
  const BytesResult opened = Aes256EcbDecrypt(sealed.bytes, key);
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_EQ(opened.bytes, plain);

  // FIPS-197 appendix C.3, with the padding block after it.
  const BytesResult fips = Aes256EcbEncrypt(FromHex("00112233445566778899aabbccddeeff"),
                                            FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"));
  ASSERT_TRUE(fips);
  // The first 32 digits are the published cipher block, the other 32 the encrypted padding block
  // of sixteen 0x10 bytes.
  EXPECT_EQ(HexEncode(fips.bytes), "8ea2b7ca516745bfeafc49904b4960899f3b7504926f8bd36e3118e903a4cd4a");
}

// A text key used as its UTF-8 bytes, the result in Base64: the form saved values take.
TEST(Aes256Ecb, TextKeyWithBase64KnownAnswers) {
  // Ten digits and the letters a to v make 32 ASCII characters, hence the 32 key bytes required.
  const std::string key = "0123456789abcdefghijklmnopqrstuv";
  const struct {
    std::string plain;
    const char* base64;
  } cases[] = {
      {"items: \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "btPrbbfjuMTnE2RBCsfywMyhiXJ9PiSzVAoIqJCpQlM="},
      {"", "zKGJcn0+JLNUCgiokKlCUw=="},
      {"0123456789abcdef", "9ztbcZ0QQG3W6RoBD7lJ58yhiXJ9PiSzVAoIqJCpQlM="},
  };
  for (const auto& c : cases) {
    const BytesResult sealed = Aes256EcbEncrypt(c.plain, key);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(Base64Encode(sealed.bytes), c.base64);
    const BytesResult raw = Base64Decode(c.base64);
    ASSERT_TRUE(raw) << raw.error;
    // Decrypts what was decoded from the literal text, not the sealed bytes above, so reading is
    // checked on its own.
    const BytesResult opened = Aes256EcbDecrypt(raw.bytes, key);
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(opened.bytes, c.plain);
  }
}

TEST(Aes256Ecb, PaddingForEveryLength) {
  const std::string key(32, '\x5a');
  std::string plain;
  // One byte is added at the end of each round, so n equals the length of plain here. Lengths 0
  // and 15 give 16 cipher bytes, 16 gives 32 and 48 gives 64.
  for (int n = 0; n <= 48; ++n) {
    const BytesResult sealed = Aes256EcbEncrypt(plain, key);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed.bytes.size(), (plain.size() / 16 + 1) * 16) << n;
    const BytesResult opened = Aes256EcbDecrypt(sealed.bytes, key);
    ASSERT_TRUE(opened) << n << ": " << opened.error;
    EXPECT_EQ(opened.bytes, plain);
    plain.push_back(static_cast<char>(n * 37));  // includes NUL and high bytes
  }
}

TEST(Aes256Ecb, DecryptionErrors) {
  const std::string key(32, 'k');
  // Encrypting one 16-byte block gives that block then the padding block; keeping only the
  // first cipher block makes the chosen bytes the "padding" that decryption sees.
  const auto oneBlock = [&](std::string block) { return Aes256EcbEncrypt(block, key).bytes.substr(0, 16); };
  const struct {
    const char* name;
    std::string cipher;
    std::string key;
    const char* error;
  } cases[] = {
      {"empty", "", key, "empty"},
      {"short", std::string(15, 'x'), key, "whole number"},
      {"ragged", std::string(17, 'x'), key, "whole number"},
      {"short key", std::string(16, 'x'), std::string(31, 'k'), "32 bytes"},
      {"long key", std::string(16, 'x'), std::string(33, 'k'), "32 bytes"},
      {"no key", std::string(16, 'x'), "", "32 bytes"},
      {"pad zero", oneBlock(std::string(15, 'a') + '\x00'), key, "padding"},
      {"pad too long", oneBlock(std::string(15, 'a') + '\x11'), key, "padding"},
      {"pad bytes differ", oneBlock(std::string("aaaaaaaaaaaaa\x02\x03\x03", 16)), key, "padding"},
      {"pad all differ", oneBlock("0123456789abcde\x10"), key, "padding"},
  };
  // The padding rows fail for different reasons: a last byte of 0 is too small, 0x11 is 17 and
  // exceeds a block, 3 needs three equal bytes but finds 02 03 03, and 0x10 needs the whole block
  // to be 0x10.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BytesResult r = Aes256EcbDecrypt(c.cipher, c.key);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.bytes.empty());
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
  const BytesResult valid = Aes256EcbDecrypt(oneBlock(std::string("aaaaaaaaaaaaa\x03\x03\x03", 16)), key);
  ASSERT_TRUE(valid) << "control: a well-formed last block";
  EXPECT_EQ(valid.bytes, std::string(13, 'a'));
  EXPECT_FALSE(Aes256EcbEncrypt("x", std::string(16, 'k'))) << "AES-128 sized key";
}

TEST(Aes256Ecb, WrongKeyNeverYieldsThePlainText) {
  const std::string plain = "{\"gems\":120}";
  const BytesResult sealed = Aes256EcbEncrypt(plain, std::string(32, 'a'));
  ASSERT_TRUE(sealed);
  const BytesResult opened = Aes256EcbDecrypt(sealed.bytes, std::string(32, 'b'));
  // Noise from a wrong key can end in well-formed padding by chance, for example a final 0x01, so
  // success is allowed as long as the text differs.
  EXPECT_TRUE(!opened || opened.bytes != plain);
}

TEST(Base64, Rfc4648Vectors) {
  const struct {
    const char* raw;
    const char* encoded;
  } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Base64Encode(c.raw), c.encoded);
    const BytesResult decoded = Base64Decode(c.encoded);
    ASSERT_TRUE(decoded) << c.encoded << ": " << decoded.error;
    EXPECT_EQ(decoded.bytes, c.raw);
  }
}

TEST(Base64, EveryByteValueRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // Cutting 0 to 3 bytes leaves 256, 255, 254 and 253, so endings with two, zero and one '=' all
  // occur.
  for (std::size_t cut = 0; cut < 4; ++cut) {
    const std::string bytes = all.substr(cut);
    const std::string text = Base64Encode(bytes);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    const BytesResult back = Base64Decode(text);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.bytes, bytes);
  }
  // The bits of fb ff split into 62, 63 and 60, which reach both '+' and '/'.
  EXPECT_EQ(Base64Encode("\xfb\xff"), "+/8=");
}

TEST(Base64, MalformedTextIsAnError) {
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"Zg", "multiple of 4"},
      {"Zg=", "multiple of 4"},
      {"Zm9vY", "multiple of 4"},
      {"Z===", "two '='"},
      {"====", "two '='"},
      {"Zm9v====", "two '='"},
      {"Zm=v", "before the end"},
      {"=Zm9", "before the end"},
      {"Zg==Zg==", "before the end"},
      {"Zm9-", "character"},
      {"Zm9_", "character"},
      {"Zm9v\n", "multiple of 4"},
      {"Zm9\n", "character"},
      {" Zm9", "character"},
      {std::string("Zm\0v", 4), "character"},
      {"Zm9\xC3", "character"},
  };
  // The length is judged before the characters: "Zm9v\n" has five and reports the length, while
  // "Zm9\n" has four and reports the newline. The URL variants '-' and '_' are refused as well.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const BytesResult r = Base64Decode(c.text);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace eng
