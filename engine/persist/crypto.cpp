/*
 * Wraps OpenSSL for hashing and AES-256-ECB, and does hexadecimal and Base64 by hand. Encryption
 * pads the text and passes it to a shared block routine; decryption checks the input, runs the
 * same routine, then verifies and strips the padding. Cipher and Base64 decoding failures travel
 * back as a BytesResult with a message, whereas a failed hash yields an empty string. The
 * functions share no mutable state of their own, but OpenSSL queues its errors, so each failure
 * path that follows an OpenSSL call drains that queue.
 */
#include "engine/persist/crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <array>
#include <cstdint>
#include <memory>

namespace eng {

namespace {

// Reports the earliest queued OpenSSL error after `what`, or `what` alone when the queue is empty.
std::string OpenSslError(std::string_view what) {
  std::string message(what);
  if (const unsigned long code = ERR_get_error(); code != 0) {
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    message += ": ";
    message += buffer;
  }
  // Later entries are dropped too, or an unrelated failure afterwards would report them as its own
  // cause.
  ERR_clear_error();
  return message;
}

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Runs AES-256-ECB over whole blocks; padding is handled by the callers so that each kind
// of bad input gets its own message.
BytesResult AesBlocks(std::string_view input, std::string_view key, bool encrypt) {
  if (key.size() != kAes256KeySize) {
    return BytesResult::Failure("AES-256 key must be " + std::to_string(kAes256KeySize) + " bytes, got " +
                                std::to_string(key.size()));
  }
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return BytesResult::Failure(OpenSslError("cannot create cipher context"));
  // Padding is switched off after the init call. OpenSSL then neither adds nor strips bytes, and
  // the final call fails if a partial block is left over.
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, Bytes(key), nullptr, encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) {
    return BytesResult::Failure(OpenSslError("cannot set up AES-256-ECB"));
  }
  // EVP_CipherUpdate may need room for one block more than its input; the resize below cuts the
  // buffer to what was really written.
  std::string out(input.size() + kAesBlockSize, '\0');
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  int written = 0;
  int final = 0;
  if (EVP_CipherUpdate(ctx.get(), dst, &written, Bytes(input), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), dst + written, &final) != 1) {
    return BytesResult::Failure(OpenSslError("AES-256-ECB failed"));
  }
  out.resize(static_cast<std::size_t>(written + final));
  return BytesResult::Success(std::move(out));
}

constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts the alphabet at compile time: 'A' gives 0, '/' gives 63, and every byte outside the
// alphabet gives -1, '=' included. The element type must stay signed for that marker to work.
constexpr std::array<std::int8_t, 256> MakeBase64Table() {
  std::array<std::int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kBase64Alphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}
constexpr auto kBase64Table = MakeBase64Table();

}  // namespace

std::string HexEncode(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    // Plain char may be signed, and a negative value would index before the digit table. Byte 0xAF
    // gives "af".
    const auto b = static_cast<unsigned char>(c);
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 0xF]);
  }
  return out;
}

std::string Sha1(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha1(), nullptr) != 1) {
    // Only a broken OpenSSL install gets here; there is no sane digest to return.
    ERR_clear_error();
    return {};
  }
  return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string Sha1Hex(std::string_view data) { return HexEncode(Sha1(data)); }

BytesResult Aes256EcbEncrypt(std::string_view plain, std::string_view key) {
  // Ranges from 1 to 16, never 0: 5 bytes get 11 more, while 16 bytes or none get a full 16. Each
  // added byte holds the count, which is how decryption knows how much to remove.
  const std::size_t pad = kAesBlockSize - plain.size() % kAesBlockSize;
  std::string padded(plain);
  padded.append(pad, static_cast<char>(pad));
  return AesBlocks(padded, key, true);
}

BytesResult Aes256EcbDecrypt(std::string_view cipher, std::string_view key) {
  // Checked ahead of the text so that a bad key is reported even when the text is bad as well;
  // AesBlocks returns before it touches the input.
  if (key.size() != kAes256KeySize) return AesBlocks(cipher, key, false);  // key-size message
  if (cipher.empty()) return BytesResult::Failure("cipher text is empty");
  if (cipher.size() % kAesBlockSize != 0) {
    return BytesResult::Failure("cipher text of " + std::to_string(cipher.size()) +
                                " bytes is not a whole number of 16-byte blocks");
  }
  BytesResult result = AesBlocks(cipher, key, false);
  if (!result) return result;
  std::string& plain = result.bytes;
  const std::size_t size = plain.size();
  // The last byte states the padding length, read as unsigned so that values from 0x80 up don't
  // turn negative.
  const std::size_t pad = size == 0 ? 0 : static_cast<unsigned char>(plain[size - 1]);
  // These bounds also keep `size - pad` below from wrapping around. A wrong key of the right
  // length raises no error in the cipher itself and usually shows up here.
  if (pad == 0 || pad > kAesBlockSize || pad > size) return BytesResult::Failure("bad padding");
  for (std::size_t i = size - pad; i < size; ++i) {
    if (static_cast<unsigned char>(plain[i]) != pad) return BytesResult::Failure("bad padding");
  }
  plain.erase(size - pad);
  return result;
}

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  // Rounds up to whole groups of three: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k])); };
  for (; i + 3 <= bytes.size(); i += 3) {
    // Three bytes become one 24-bit number, cut into four 6-bit indexes from the top. "Man" is
    // 0x4D616E, giving 19, 22, 5, 46 and so "TWFu".
    const std::uint32_t n = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
    out.push_back(kBase64Alphabet[n >> 18 & 63]);
    out.push_back(kBase64Alphabet[n >> 12 & 63]);
    out.push_back(kBase64Alphabet[n >> 6 & 63]);
    out.push_back(kBase64Alphabet[n & 63]);
  }
  if (const std::size_t rest = bytes.size() - i; rest > 0) {
    // One or two bytes remain, and the missing ones count as zero bits. "M" becomes "TQ==" and
    // "Ma" becomes "TWE=".
    const std::uint32_t n = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
    out.push_back(kBase64Alphabet[n >> 18 & 63]);
    out.push_back(kBase64Alphabet[n >> 12 & 63]);
    out.push_back(rest == 2 ? kBase64Alphabet[n >> 6 & 63] : '=');
    out.push_back('=');
  }
  return out;
}

// Empty text passes every check and decodes to empty bytes.
BytesResult Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) {
    return BytesResult::Failure("Base64 text of " + std::to_string(text.size()) +
                                " characters is not a multiple of 4 long");
  }
  // Counting stops at three, which is enough to tell that there are too many.
  std::size_t padding = 0;
  while (padding < text.size() && padding < 3 && text[text.size() - 1 - padding] == '=') ++padding;
  if (padding > 2) return BytesResult::Failure("Base64 text has more than two '=' at its end");
  std::string out;
  out.reserve(text.size() / 4 * 3);
  const std::size_t dataEnd = text.size() - padding;
  std::uint32_t bits = 0;
  int count = 0;
  for (std::size_t i = 0; i < dataEnd; ++i) {
    const std::int8_t v = kBase64Table[static_cast<unsigned char>(text[i])];
    // '=' has no table value either, so one met before the trailing padding lands here and gets
    // its own message.
    if (v < 0) {
      return BytesResult::Failure(text[i] == '=' ? "Base64 padding '=' before the end, at position " + std::to_string(i)
                                                 : "bad Base64 character at position " + std::to_string(i));
    }
    bits = bits << 6 | static_cast<std::uint32_t>(v);
    if (++count == 4) {
      // The cast keeps the low eight bits, so each shift only has to bring the wanted byte to the
      // bottom.
      out.push_back(static_cast<char>(bits >> 16));
      out.push_back(static_cast<char>(bits >> 8));
      out.push_back(static_cast<char>(bits));
      bits = 0;
      count = 0;
    }
  }
  // count is 4 - padding here: 3 characters carry two bytes, 2 characters one.
  if (count == 3) {
    // Three characters hold 18 bits: two bytes and 2 filler bits. "TWE=" gives 79236, and shifting
    // by 10 and by 2 yields 77 and 97, "Ma".
    out.push_back(static_cast<char>(bits >> 10));
    out.push_back(static_cast<char>(bits >> 2));
  } else if (count == 2) {
    // Two characters hold 12 bits, one byte and 4 filler bits: "TQ==" gives 1232, and 1232 >> 4 is
    // 77, "M".
    out.push_back(static_cast<char>(bits >> 4));
  }
  return BytesResult::Success(std::move(out));
}

}  // namespace eng
