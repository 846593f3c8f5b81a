/*
 * Turns one typed value into its wire bytes. appendTo() picks the layout by the type tag and takes
 * the value through number() for the numeric tags or textOf() for text. Where the variant holds a
 * kind of value that the tag does not expect, the fallback is 0, empty text or no bytes, not an
 * error.
 */
#include "app/model/wire/SendItem.h"

#include <string_view>

#include "platform/codec/ByteOrder.h"
#include "platform/codec/Gb2312.h"

namespace app {
namespace {

std::string textOf(const SendItem::Value& data) {
  if (const auto* text = std::get_if<std::string>(&data)) {
    return *text;
  }
  if (const auto* number = std::get_if<std::int64_t>(&data)) {
    return std::to_string(*number);
  }
  if (const auto* flag = std::get_if<bool>(&data)) {
    return *flag ? "true" : "false";
  }
  return {};
}

}  // namespace

std::int64_t SendItem::number() const {
  if (const auto* value = std::get_if<std::int64_t>(&data)) {
    return *value;
  }
  if (const auto* flag = std::get_if<bool>(&data)) {
    return *flag ? 1 : 0;
  }
  return 0;
}

void SendItem::appendTo(Bytes& out) const {
  const std::string_view tag = type;
  // The cast keeps a negative number's two's-complement bits: -1 becomes 64 one bits.
  const auto value = static_cast<std::uint64_t>(number());
  if (tag == BYTE) {
    platform::appendLittleEndian(out, value, 1);
  } else if (tag == WORD) {
    platform::appendLittleEndian(out, value, 2);
  } else if (tag == DWORD || tag == LONG) {
    platform::appendLittleEndian(out, value, 4);
  } else if (tag == TCHAR) {
    // A width of 0 or less writes no field; a negative one would turn into a huge size_t in the
    // cast.
    if (len > 0) {
      const Bytes field = platform::encodeGb2312Field(textOf(data), static_cast<std::size_t>(len));
      out.insert(out.end(), field.begin(), field.end());
    }
  } else if (tag == BOOL) {
    out.push_back(number() != 0 ? 1 : 0);
  } else if (tag == INT64) {
    if (const auto* bytes = std::get_if<Bytes>(&data)) {
      out.insert(out.end(), bytes->begin(), bytes->end());
    }
  }
}

}  // namespace app
