/*
 * Turns a JSON template into plain JSON by walking it recursively. Strings have their expressions
 * evaluated against a stack of variable scopes, and repeat elements in arrays push one scope per
 * step, expand their item in it and pop it again. Variables are searched from the newest scope
 * down to the globals at the bottom. Malformed templates end in a runtime_error.
 */
#include "tools/packer/Expander.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "tools/packer/Expression.h"

namespace packer {

// Ten significant digits hide binary rounding noise, so 0.1 + 0.2 is written as 0.3, and a float
// of 2.0 becomes 2.
std::string scalarText(const nlohmann::json& value) {
  if (value.is_string()) {
    return value.get<std::string>();
  }
  if (value.is_number_float()) {
    std::ostringstream out;
    out.precision(10);
    out << value.get<double>();
    return out.str();
  }
  return value.dump();
}

namespace {

std::string escapeXml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Finds the `}` that closes a `${` opened at `open`, allowing nested parentheses only.
size_t closingBrace(std::string_view text, size_t open) {
  // The first closing brace ends the expression, so an expression cannot itself contain one.
  size_t end = text.find('}', open + 2);
  if (end == std::string_view::npos) {
    throw std::runtime_error("unclosed ${ in \"" + std::string(text) + "\"");
  }
  return end;
}

long long integerOf(const nlohmann::json& v, const char* what) {
  if (!v.is_number()) {
    throw std::runtime_error(std::string("each: ") + what + " is not a number");
  }
  double d = v.get<double>();
  // Compares by value and not by JSON type: 3.0 passes as 3, while 2.5 is refused.
  if (std::floor(d) != d) {
    throw std::runtime_error(std::string("each: ") + what + " is not a whole number");
  }
  return static_cast<long long>(d);
}

}  // namespace

Expander::Expander(nlohmann::json globals) {
  // Globals that are not an object, such as null, become an empty one, so lookup can search every
  // scope by key.
  scopes_.push_back(globals.is_object() ? std::move(globals) : nlohmann::json::object());
}

void Expander::push(nlohmann::json vars) { scopes_.push_back(std::move(vars)); }

void Expander::pop() {
  // The bottom scope with the globals stays, whatever the number of pops.
  if (scopes_.size() > 1) {
    scopes_.pop_back();
  }
}

// The result points into the scope stack, so it must be used or copied before the next push or
// pop.
const nlohmann::json* Expander::lookup(std::string_view name) const {
  for (auto it = scopes_.rbegin(); it != scopes_.rend(); ++it) {
    auto found = it->find(std::string(name));
    if (found != it->end()) {
      return &*found;
    }
  }
  return nullptr;
}

std::string Expander::substitute(std::string_view text, bool xmlEscape) {
  std::string out;
  size_t pos = 0;
  for (;;) {
    size_t open = text.find("${", pos);
    if (open == std::string_view::npos) {
      out.append(text.substr(pos));
      return out;
    }
    size_t close = closingBrace(text, open);
    out.append(text.substr(pos, open - pos));
    nlohmann::json value =
        Expression::evaluate(text.substr(open + 2, close - open - 2), [this](std::string_view n) { return lookup(n); });
    std::string piece = scalarText(value);
    out += xmlEscape ? escapeXml(piece) : piece;
    // Continues behind the brace in the source text, so inserted values are not searched for
    // further expressions.
    pos = close + 1;
  }
}

nlohmann::json Expander::expandString(const std::string& text) {
  // Holds only when the first closing brace is the last character. "${i}" keeps the type of its
  // value, while "${a}${b}" goes to substitute and becomes text.
  if (text.size() > 3 && text.compare(0, 2, "${") == 0 && closingBrace(text, 0) == text.size() - 1) {
    return Expression::evaluate(std::string_view(text).substr(2, text.size() - 3),
                                [this](std::string_view n) { return lookup(n); });
  }
  if (text.find("${") == std::string::npos) {
    return text;
  }
  return substitute(text);
}

nlohmann::json Expander::expand(const nlohmann::json& value) {
  if (value.is_string()) {
    return expandString(value.get<std::string>());
  }
  if (value.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& element : value) {
      if (element.is_object() && element.contains("each")) {
        expandEach(element, out);
      } else {
        out.push_back(expand(element));
      }
    }
    return out;
  }
  if (value.is_object()) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, member] : value.items()) {
      std::string name = key.find("${") == std::string::npos ? key : substitute(key);
      // Different key templates can expand to the same name; this stops one member from silently
      // replacing another.
      if (out.contains(name)) {
        throw std::runtime_error("\"" + name + "\" is defined twice");
      }
      out[name] = expand(member);
    }
    return out;
  }
  return value;
}

void Expander::expandEach(const nlohmann::json& each, nlohmann::json& out) {
  if (!each.contains("item")) {
    throw std::runtime_error("each without item");
  }
  nlohmann::json range = each.at("each");
  if (range.is_string()) {
    range = expand(range);
    // An expression such as "${t}" has already produced the table here, while a bare "t" is still
    // a string and is looked up as a name.
    if (range.is_string()) {
      const nlohmann::json* named = lookup(range.get<std::string>());
      if (named == nullptr) {
        throw std::runtime_error("each: unknown table '" + range.get<std::string>() + "'");
      }
      // Takes a copy, because the pushes made by emit may move the scopes the pointer refers to.
      range = *named;
    }
  } else {
    range = expand(range);
  }
  std::string as = each.value("as", "");

  auto emit = [&](nlohmann::json vars) {
    push(std::move(vars));
    try {
      nlohmann::json item = expand(each.at("item"));
      if (item.is_array()) {
        for (auto& piece : item) {
          out.push_back(std::move(piece));
        }
      } else {
        out.push_back(std::move(item));
      }
    } catch (...) {
      // Removes the step's scope on failure too, so the stack keeps its depth when a caller
      // catches the error.
      pop();
      throw;
    }
    pop();
  };

  if (!range.is_array()) {
    throw std::runtime_error("each: the range is neither [from, to] nor a table");
  }
  // The first element decides between table and number range. An empty array counts as a range and
  // is refused by the size check.
  bool rows = !range.empty() && range.front().is_object();
  if (rows) {
    long long step = 1;
    for (const auto& row : range) {
      if (!row.is_object()) {
        throw std::runtime_error("each: a table row is not an object");
      }
      nlohmann::json vars = row;
      if (!as.empty()) {
        // Set after the row's members, so the step number wins over a member of the same name.
        vars[as] = step;
      }
      emit(std::move(vars));
      ++step;
    }
    return;
  }
  if (range.size() != 2) {
    throw std::runtime_error("each: the range is neither [from, to] nor a table");
  }
  long long from = integerOf(range[0], "from");
  long long to = integerOf(range[1], "to");
  if (to - from > 100000) {
    throw std::runtime_error("each: range too long");
  }
  // Both ends are included: [1, 3] gives three steps, and [3, 1] gives none.
  for (long long i = from; i <= to; ++i) {
    nlohmann::json vars = nlohmann::json::object();
    if (!as.empty()) {
      vars[as] = i;
    }
    emit(std::move(vars));
  }
}

}  // namespace packer
