#pragma once

#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace packer {

// The arithmetic inside a `${...}` of an art description: numbers, variables, + - * / %, parentheses,
// unary minus and floor/ceil/round/min/max/sin/cos (radians). A lone variable yields its value whatever its
// type, so a table's strings pass through; anything else must be numeric.
class Expression {
 public:
  // Returns the variable's value, or nullptr when it is not defined.
  using Lookup = std::function<const nlohmann::json*(std::string_view name)>;

  // Throws std::runtime_error naming the fault (unknown variable, bad syntax, division by zero).
  static nlohmann::json evaluate(std::string_view text, const Lookup& lookup);
};

}  // namespace packer
