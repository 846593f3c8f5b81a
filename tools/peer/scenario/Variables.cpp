/*
 * Expands ${name} references in a scenario's JSON by walking it recursively and returning a
 * rebuilt copy, so the input stays untouched. Each name found in a string is looked up, its value
 * is expanded in turn if it is a string naming further variables, and only that nested expansion
 * raises the depth. Object keys are copied as they are.
 */
#include "tools/peer/scenario/Variables.h"

#include <stdexcept>
#include <string>

namespace peer {

using nlohmann::json;

namespace {

json substitute(const json& value, const json& variables, int depth);

// A variable's value may itself name variables ("serverPort": "${gamePort}").
json resolved(const json& v, const json& variables, int depth) {
  // Resolving starts at depth 0, so five variables can be chained and a sixth throws, whether or
  // not the chain really loops.
  if (depth > 4) throw std::invalid_argument("variables refer to each other in a loop");
  return v.is_string() && v.get_ref<const std::string&>().find("${") != std::string::npos
             ? substitute(v, variables, depth + 1)
             : v;
}

json substitute(const json& value, const json& variables, int depth) {
  if (value.is_object()) {
    json out = json::object();
    for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = substitute(it.value(), variables, depth);
    return out;
  }
  if (value.is_array()) {
    json out = json::array();
    for (const json& v : value) out.push_back(substitute(v, variables, depth));
    return out;
  }
  if (!value.is_string()) return value;
  const std::string& s = value.get_ref<const std::string&>();
  std::size_t start = s.find("${");
  if (start == std::string::npos) return value;
  std::string out;
  std::size_t pos = 0;
  while (start != std::string::npos) {
    std::size_t end = s.find('}', start);
    if (end == std::string::npos) throw std::invalid_argument("unclosed ${ in \"" + s + "\"");
    std::string name = s.substr(start + 2, end - start - 2);
    if (!variables.contains(name)) throw std::invalid_argument("unknown variable ${" + name + "}");
    json v = resolved(variables[name], variables, depth);
    // With gamePort 10001, "${gamePort}" returns the number 10001, while "port ${gamePort}" goes
    // on to the splice and gives the text "port 10001".
    if (start == 0 && end == s.size() - 1) return v;
    out += s.substr(pos, start - pos) + (v.is_string() ? v.get<std::string>() : v.dump());
    pos = end + 1;
    start = s.find("${", pos);
  }
  return out + s.substr(pos);
}

}  // namespace

json substituteVariables(const json& value, const json& variables) { return substitute(value, variables, 0); }

}  // namespace peer
