// Garbage mark-up must parse without crashing, and the parse must keep its own invariants.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/display/HtmlText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  platform::TextFormat base;
  const auto text = platform::HtmlText::parse(html, base);
  std::size_t length = 0;
  for (const auto& run : text.runs()) {
    if (run.text.empty()) std::abort();
    if (run.format.size < 1 || run.format.size > 128 || run.format.color > 0xFFFFFF) std::abort();
    length += run.text.size();
  }
  if (length != text.length() || length > size) std::abort();
  return 0;
}
