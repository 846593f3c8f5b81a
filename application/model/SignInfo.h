#pragma once

#include <array>

#include <nlohmann/json.hpp>

namespace application {

// The daily sign-in state: the days signed and the reward in gold of the first to the seventh day.
struct SignInfo {
  static constexpr std::array<int, 7> DEFAULT_REWARDS{100, 200, 300, 400, 600, 800, 1000};

  int signDays = 0;
  bool isTodayCatched = false;
  std::array<int, 7> signConfig = DEFAULT_REWARDS;

  SignInfo() = default;
  // From a get_signin reply: signDays from `day`, the rewards from `point1` to `point7`. A field that is
  // missing or not a whole number (as a number or a numeric text) keeps its default.
  explicit SignInfo(const nlohmann::json& reply);
};

}  // namespace application
