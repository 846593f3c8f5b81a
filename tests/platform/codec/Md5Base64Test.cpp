/*
 * Checks MD5 against known digests and Base64 in both directions, then tries the decoder on
 * surrounding white space, malformed text and a large binary block. Decoding gives optional bytes,
 * so each successful case is asserted before its content is compared.
 */
#include "platform/codec/Base64.h"
#include "platform/codec/Md5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The empty input is pure padding; the 80-byte one needs more than one 64-byte block.
TEST(Md5Hex, KnownVectors) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [input, digest] : cases) EXPECT_EQ(platform::md5Hex(input), digest) << input;
}

// Lengths 1, 2 and 3 end in two, one and no "=". The last pair carries a zero byte, which survives
// thanks to the explicit length.
TEST(Base64, KnownVectorsBothWays) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\0\xFF\x10", 3), "AP8Q"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(platform::base64Encode(plain), encoded);
    const auto decoded = platform::base64Decode(encoded);
    ASSERT_TRUE(decoded.has_value()) << encoded;
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
  }
}

TEST(Base64, SurroundingWhiteSpaceIsAllowed) {
  const auto decoded = platform::base64Decode("  Zm9v\r\n");
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(std::string(decoded->begin(), decoded->end()), "foo");
}

// Padding is required and must come last, and white space inside the text is refused though it is
// allowed around it.
TEST(Base64, MalformedTextGivesNothing) {
  for (const char* bad : {"Zm9", "Zm9v!", "Zg=a", "Z===", "Zm=v", "Zm 9v", "====", "\xE4\xB8\xAD\xE5"}) {
    EXPECT_FALSE(platform::base64Decode(bad).has_value()) << bad;
  }
}

TEST(Base64, LargeBinaryRoundTrip) {
  // 100,001 leaves a remainder of 2 when divided by 3, so the padded ending is covered too.
  std::vector<std::uint8_t> bytes(100'001);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
  const auto decoded = platform::base64Decode(platform::base64Encode(bytes));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, bytes);
}

}  // namespace
