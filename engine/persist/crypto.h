#pragma once
// Cryptographic primitives for stored data: SHA-1, AES-256-ECB with PKCS#7 padding, Base64.
// Byte buffers are held in std::string.
#include <string>
#include <string_view>

namespace eng {

// Outcome of an operation that can fail on bad input: the bytes, or an error message.
struct BytesResult {
  bool ok = false;
  std::string bytes;
  std::string error;

  explicit operator bool() const { return ok; }
  static BytesResult Success(std::string bytes) { return {true, std::move(bytes), {}}; }
  static BytesResult Failure(std::string error) { return {false, {}, std::move(error)}; }
};

constexpr std::size_t kAes256KeySize = 32;
constexpr std::size_t kAesBlockSize = 16;

// Lower-case hexadecimal, two digits per byte.
std::string HexEncode(std::string_view bytes);

// The 20-byte digest, and its 40-digit lower-case hexadecimal form.
std::string Sha1(std::string_view data);
std::string Sha1Hex(std::string_view data);

// Encrypts with PKCS#7 padding (a whole block of padding when the input fills its last
// block, so the result is never empty). Fails only for a key that is not 32 bytes.
BytesResult Aes256EcbEncrypt(std::string_view plain, std::string_view key);
// Fails for a key that is not 32 bytes, an input that is empty or not a whole number of
// blocks, and bad padding.
BytesResult Aes256EcbDecrypt(std::string_view cipher, std::string_view key);

// Standard alphabet, "=" padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// Strict: the length must be a multiple of 4, with at most two "=" and only at the end;
// any character outside the alphabet (white space included) is an error.
BytesResult Base64Decode(std::string_view text);

}  // namespace eng
