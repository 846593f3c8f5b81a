#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A read-only view into a parsed JSON tree that never throws: a missing key, an index past the end or a
// value of the wrong kind gives a missing value or the caller's fallback.
class JsonValue {
 public:
  JsonValue() = default;
  explicit JsonValue(const nlohmann::json* value) : value_(value) {}

  bool exists() const { return value_ != nullptr; }
  bool isNull() const { return value_ == nullptr || value_->is_null(); }
  bool isObject() const { return value_ != nullptr && value_->is_object(); }
  bool isArray() const { return value_ != nullptr && value_->is_array(); }
  bool isString() const { return value_ != nullptr && value_->is_string(); }
  bool isNumber() const { return value_ != nullptr && value_->is_number(); }

  JsonValue operator[](std::string_view key) const;
  JsonValue operator[](std::size_t index) const;
  // Elements of an array or members of an object; 0 for anything else.
  std::size_t size() const;

  // A string as it is, a number or boolean as its decimal text, the fallback otherwise.
  std::string asString(std::string_view fallback = {}) const;
  // A number, or a string that is wholly a decimal number ("12", " 3.5"); nothing otherwise.
  std::optional<double> asNumber() const;
  // asNumber() cut towards zero to an integer in range, or the fallback.
  long long asInt(long long fallback = 0) const;
  bool asBool(bool fallback = false) const;

  const nlohmann::json* raw() const { return value_; }

 private:
  const nlohmann::json* value_ = nullptr;
};

}  // namespace platform
