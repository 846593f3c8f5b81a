/*
 * Reads the sign-in reply field by field, so one unusable field does not cost the others.
 */
#include "application/model/SignInfo.h"

#include <charconv>
#include <limits>
#include <optional>
#include <string>

namespace application {
namespace {

std::optional<int> wholeNumber(const nlohmann::json& record, const std::string& key) {
  if (!record.is_object() || !record.contains(key)) {
    return std::nullopt;
  }
  const nlohmann::json& value = record[key];
  if (value.is_number_integer()) {
    const auto n = value.get<long long>();
    // Tested before narrowing: 3000000000 gives nothing instead of a wrapped int.
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
      return static_cast<int>(n);
    }
    return std::nullopt;
  }
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The parse must use up the whole text: "12" gives 12, while "12a" stops at the letter and
    // gives nothing.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
      return n;
    }
  }
  return std::nullopt;
}

}  // namespace

SignInfo::SignInfo(const nlohmann::json& reply) {
  if (const auto day = wholeNumber(reply, "day")) {
    signDays = *day;
  }
  for (std::size_t i = 0; i < signConfig.size(); ++i) {
    // Keys count from 1 and the array from 0, so point1 fills signConfig[0].
    if (const auto point = wholeNumber(reply, "point" + std::to_string(i + 1))) {
      signConfig[i] = *point;
    }
  }
}

}  // namespace application
