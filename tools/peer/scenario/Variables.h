#pragma once

#include <nlohmann/json.hpp>

namespace peer {

// Replaces ${name} in every string of `value`. A string that is exactly "${name}" takes the
// variable's own JSON value (a number stays a number); inside a longer string it is spliced in as
// text. Throws std::invalid_argument for an unknown name.
nlohmann::json substituteVariables(const nlohmann::json& value, const nlohmann::json& variables);

}  // namespace peer
