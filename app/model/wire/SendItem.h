#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace app {

// One typed element of a send list. The tag decides how `data` goes on the wire (SendItem::appendTo).
struct SendItem {
  static constexpr const char* BYTE = "BYTE";
  static constexpr const char* WORD = "WORD";
  static constexpr const char* DWORD = "DWORD";
  static constexpr const char* LONG = "LONG";
  static constexpr const char* TCHAR = "TCHAR";
  static constexpr const char* BOOL = "bool";
  static constexpr const char* INT64 = "__int64";
  // A raw-bytes item becomes the whole payload (webcam frames); its `isOpen` goes into the header.
  static constexpr const char* RAW_BYTES = "ByteArray";

  using Bytes = std::vector<std::uint8_t>;
  using Value = std::variant<std::monostate, std::int64_t, std::string, bool, Bytes>;

  std::string type;
  Value data;
  int len = 0;
  int isOpen = 0;

  static SendItem byte(std::int64_t value) { return {BYTE, value}; }
  static SendItem word(std::int64_t value) { return {WORD, value}; }
  static SendItem dword(std::int64_t value) { return {DWORD, value}; }
  static SendItem longValue(std::int64_t value) { return {LONG, value}; }
  static SendItem tchar(std::string text, int width) { return {TCHAR, std::move(text), width}; }
  static SendItem boolean(bool value) { return {BOOL, value}; }
  static SendItem int64Bytes(Bytes bytes) { return {INT64, std::move(bytes)}; }
  static SendItem rawBytes(Bytes bytes, int open) { return {RAW_BYTES, std::move(bytes), 0, open}; }

  bool isRawBytes() const { return type == RAW_BYTES; }
  // The number the item holds: a truth value counts as 0 or 1, anything else as 0.
  std::int64_t number() const;
  // Appends the item's wire bytes. A raw-bytes item and an unknown tag write nothing here: the raw-bytes
  // rule works on the whole list.
  void appendTo(Bytes& out) const;
};

}  // namespace app
