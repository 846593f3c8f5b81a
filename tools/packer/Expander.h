#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace packer {

// Expands the template parts of an art description, so one description stands for a family:
// - `${expr}` in strings and object keys is replaced by its value (a string that is only `${expr}`
//   takes the value's type, so "${i * 68}" becomes a number);
// - in an array, an element {"each": RANGE, "as": "i", "item": X} becomes one X per step. RANGE is
//   [from, to] (inclusive integers), an array of objects, or the name of a variable holding either;
//   an object row binds its members as variables and `as` binds the 1-based step. An X that is an
//   array is spliced in.
// Variables come from a stack of scopes, innermost first.
class Expander {
 public:
  explicit Expander(nlohmann::json globals);

  nlohmann::json expand(const nlohmann::json& value);

  // Replaces every `${expr}` of a text; values are written plainly (integers without a point).
  // With xmlEscape the substituted values are escaped for XML text and attributes.
  std::string substitute(std::string_view text, bool xmlEscape = false);

  // Scopes pushed here hide outer variables of the same name until popped.
  void push(nlohmann::json vars);
  void pop();

 private:
  const nlohmann::json* lookup(std::string_view name) const;
  nlohmann::json expandString(const std::string& text);
  void expandEach(const nlohmann::json& each, nlohmann::json& out);

  std::vector<nlohmann::json> scopes_;
};

// The text form of an expanded scalar: strings as they are, integral numbers without a point.
std::string scalarText(const nlohmann::json& value);

}  // namespace packer
