/*
 * Builds form bodies: each value becomes text as it is added, and encode later escapes names and
 * values and joins them in insertion order. Every add ends in the string overload, so fields_
 * holds text only.
 */
#include "platform/net/FormFields.h"

#include <charconv>
#include <cmath>

namespace platform {

FormFields& FormFields::add(std::string name, std::string value) {
  fields_.emplace_back(std::move(name), std::move(value));
  return *this;
}

FormFields& FormFields::add(std::string name, double value) {
  if (std::isnan(value)) return add(std::move(name), std::string("NaN"));
  if (std::isinf(value)) return add(std::move(name), std::string(value > 0 ? "Infinity" : "-Infinity"));
  // The shortest text that reads back as the same number: 3.0 is "3", 0.1 is "0.1".
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return add(std::move(name), std::string(buffer, result.ptr));
}

std::string FormFields::encode() const {
  std::string body;
  for (const auto& [name, value] : fields_) {
    // Even an empty name with an empty value adds "=", so body is empty only before the first
    // field.
    if (!body.empty()) body += '&';
    body += formEscape(name);
    body += '=';
    body += formEscape(value);
  }
  return body;
}

std::string formEscape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Unsigned, so that bytes of 0x80 and up index kHex correctly: "é" in UTF-8 is C3 A9 and
    // becomes "%C3%A9". A space becomes "%20", not "+".
    auto u = static_cast<unsigned char>(c);
    bool unreserved = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
                      u == '.' || u == '_' || u == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 0xf];
    }
  }
  return out;
}

}  // namespace platform
