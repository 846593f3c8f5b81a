/*
 * Evaluates one arithmetic expression by recursive descent with a single cursor over the text.
 * Each level calls the next tighter one, from sum through product and unary to primary, which goes
 * back to sum for parentheses and function arguments. Variables come from the caller's lookup, and
 * arithmetic is done in doubles. Errors throw with the whole expression in the message.
 */
#include "tools/packer/Expression.h"

#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace packer {
namespace {

class Parser {
 public:
  Parser(std::string_view text, const Expression::Lookup& lookup) : text_(text), lookup_(lookup) {}

  nlohmann::json run() {
    skipSpace();
    // A lone name keeps its value's type (a string from a table, for example).
    size_t save = pos_;
    if (pos_ < text_.size() && isNameStart(text_[pos_])) {
      std::string name = readName();
      skipSpace();
      if (pos_ == text_.size()) {
        return variable(name);
      }
    }
    // The text may start with a name and still be arithmetic, as in "i * 2", so the cursor goes
    // back and the name is parsed again as an operand.
    pos_ = save;
    double value = sum();
    skipSpace();
    if (pos_ != text_.size()) {
      fail("unexpected '" + std::string(1, text_[pos_]) + "'");
    }
    return number(value);
  }

 private:
  static bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
  static bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

  static nlohmann::json number(double v) {
    double whole = std::round(v);
    // Results within rounding error of a whole number become integers, so 0.1 * 30 gives 3. The
    // bound of 9e15 lies below 2^53, where doubles still hold every whole number exactly, and the
    // cast cannot overflow.
    if (std::fabs(v - whole) < 1e-9 && std::fabs(whole) < 9e15) {
      return static_cast<long long>(whole);
    }
    // Six decimals are plenty for placements and keep the manifest short.
    return std::round(v * 1e6) / 1e6;
  }

  [[noreturn]] void fail(const std::string& why) const {
    throw std::runtime_error("in ${" + std::string(text_) + "}: " + why);
  }

  void skipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
      ++pos_;
    }
  }

  bool take(char c) {
    skipSpace();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  std::string readName() {
    size_t start = pos_;
    while (pos_ < text_.size() && isNameChar(text_[pos_])) {
      ++pos_;
    }
    return std::string(text_.substr(start, pos_ - start));
  }

  nlohmann::json variable(const std::string& name) const {
    const nlohmann::json* value = lookup_(name);
    if (value == nullptr) {
      fail("unknown variable '" + name + "'");
    }
    return *value;
  }

  // Looping instead of recursing on the right groups from the left: 10 - 4 - 3 is 3.
  double sum() {
    double v = product();
    for (;;) {
      if (take('+')) {
        v += product();
      } else if (take('-')) {
        v -= product();
      } else {
        return v;
      }
    }
  }

  double product() {
    double v = unary();
    for (;;) {
      if (take('*')) {
        v *= unary();
      } else if (take('/')) {
        double d = unary();
        if (d == 0) {
          fail("division by zero");
        }
        v /= d;
      } else if (take('%')) {
        double d = unary();
        if (d == 0) {
          fail("division by zero");
        }
        // The remainder takes the sign of the left operand and works on fractions: -7 % 3 is -1
        // and 5.5 % 2 is 1.5.
        v = std::fmod(v, d);
      } else {
        return v;
      }
    }
  }

  // Calls itself, so signs can be stacked and can follow an operator, as in 2 * -3.
  double unary() {
    if (take('-')) {
      return -unary();
    }
    if (take('+')) {
      return unary();
    }
    return primary();
  }

  double primary() {
    skipSpace();
    if (pos_ >= text_.size()) {
      fail("unexpected end");
    }
    char c = text_[pos_];
    if (c == '(') {
      ++pos_;
      double v = sum();
      if (!take(')')) {
        fail("missing ')'");
      }
      return v;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      size_t start = pos_;
      while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.')) {
        ++pos_;
      }
      try {
        return std::stod(std::string(text_.substr(start, pos_ - start)));
      } catch (const std::exception&) {
        fail("bad number");
      }
    }
    if (isNameStart(c)) {
      std::string name = readName();
      // A name followed by a parenthesis is treated as a function, even if a variable of that name
      // exists.
      if (take('(')) {
        return call(name);
      }
      nlohmann::json value = variable(name);
      // Only a lone name may yield a string or table; inside arithmetic such a value is an error.
      if (!value.is_number()) {
        fail("'" + name + "' is not a number");
      }
      return value.get<double>();
    }
    fail("unexpected '" + std::string(1, c) + "'");
  }

  // Starts behind the opening parenthesis, which primary has consumed. The first argument is
  // parsed before the name is examined, so an error inside it is reported ahead of an unknown
  // function. The angles for sin and cos are in radians.
  double call(const std::string& name) {
    double a = sum();
    if (name == "min" || name == "max") {
      if (!take(',')) {
        fail(name + " takes two arguments");
      }
      double b = sum();
      if (!take(')')) {
        fail("missing ')'");
      }
      return name == "min" ? std::min(a, b) : std::max(a, b);
    }
    if (!take(')')) {
      fail("missing ')'");
    }
    if (name == "floor") {
      return std::floor(a);
    }
    if (name == "ceil") {
      return std::ceil(a);
    }
    if (name == "round") {
      return std::round(a);
    }
    if (name == "sin") {
      return std::sin(a);
    }
    if (name == "cos") {
      return std::cos(a);
    }
    fail("unknown function '" + name + "'");
  }

  // The text and the lookup are borrowed, so both must outlive the parser; evaluate meets this by
  // using a temporary parser within one call.
  std::string_view text_;
  const Expression::Lookup& lookup_;
  size_t pos_ = 0;
};

}  // namespace

nlohmann::json Expression::evaluate(std::string_view text, const Lookup& lookup) { return Parser(text, lookup).run(); }

}  // namespace packer
