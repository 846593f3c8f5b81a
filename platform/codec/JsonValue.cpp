/*
 * Looks up and converts values through a pointer into the tree, copying no nodes. A failed lookup
 * returns an empty view that can itself be indexed, so a chain of keys needs no check between
 * steps. asInt and asBool build on asNumber, so numeric strings work for them as well. The tree
 * must outlive its views.
 */
#include "platform/codec/JsonValue.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

JsonValue JsonValue::operator[](std::string_view key) const {
  if (!isObject()) return {};
  const auto it = value_->find(key);
  return it == value_->end() ? JsonValue() : JsonValue(&*it);
}

JsonValue JsonValue::operator[](std::size_t index) const {
  if (!isArray() || index >= value_->size()) return {};
  return JsonValue(&(*value_)[index]);
}

std::size_t JsonValue::size() const { return (isArray() || isObject()) ? value_->size() : 0; }

std::string JsonValue::asString(std::string_view fallback) const {
  if (value_ == nullptr) return std::string(fallback);
  if (value_->is_string()) return value_->get_ref<const std::string&>();
  if (value_->is_number() || value_->is_boolean()) return value_->dump();
  return std::string(fallback);
}

std::optional<double> JsonValue::asNumber() const {
  if (value_ == nullptr) return std::nullopt;
  if (value_->is_number()) return value_->get<double>();
  if (!value_->is_string()) return std::nullopt;
  const std::string& text = value_->get_ref<const std::string&>();
  const char* begin = text.c_str();
  char* end = nullptr;
  const double number = std::strtod(begin, &end);
  // No digits were read, so an empty or blank string gives nothing instead of 0.
  if (end == begin) return std::nullopt;
  while (*end == ' ' || *end == '\t') ++end;
  // Text left over, as in "12px", is refused. strtod also accepts "inf" and "nan" and overflows
  // "1e999" to infinity, which the finite check stops.
  if (*end != '\0' || !std::isfinite(number)) return std::nullopt;
  return number;
}

long long JsonValue::asInt(long long fallback) const {
  // Integers skip the detour through double, which would turn 9007199254740993 into
  // 9007199254740992.
  if (value_ != nullptr && value_->is_number_integer()) return value_->get<long long>();
  const std::optional<double> number = asNumber();
  if (!number) return fallback;
  const double whole = std::trunc(*number);
  // 2^63 is exactly representable; anything at or past it does not fit.
  if (whole >= 9223372036854775808.0 || whole < -9223372036854775808.0) return fallback;
  return static_cast<long long>(whole);
}

bool JsonValue::asBool(bool fallback) const {
  if (value_ == nullptr) return fallback;
  if (value_->is_boolean()) return value_->get<bool>();
  // The string "0" is false and "2" is true, but the string "true" is no number and gives the
  // fallback.
  if (const std::optional<double> number = asNumber()) return *number != 0;
  return fallback;
}

}  // namespace platform
