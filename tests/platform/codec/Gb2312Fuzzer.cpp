// Server bytes of any shape go through the decoder; the result must always be valid UTF-8, and what the
// encoder writes must always decode without a replacement character.
#include "platform/codec/Gb2312.h"
#include "platform/codec/Utf8.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = platform::decodeGbk(data, size);
  if (!platform::isValidUtf8(text)) std::abort();

  const std::size_t width = size == 0 ? 0 : data[0] % 40;
  const std::string_view utf8(reinterpret_cast<const char*>(data), size);
  const auto field = platform::encodeGb2312Field(utf8, width);
  if (field.size() != width) std::abort();
  const std::string back = platform::decodeGbk(field.data(), field.size());
  if (back.find("\xEF\xBF\xBD") != std::string::npos) std::abort();
  if (platform::gb2312ByteLength(back) > width) std::abort();
  return 0;
}
