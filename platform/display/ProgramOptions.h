#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The flags every program built on the platform takes:
//   --headless          no window: SDL's dummy video driver and the software renderer
//   --script FILE       run an automation script alongside the event loop
//   --set name=value    a setting (repeatable; later ones win where the settings are read)
// Anything else is kept, in order, for the program.
struct ProgramOptions {
  bool headless = false;
  std::string scriptPath;
  std::vector<std::pair<std::string, std::string>> settings;
  std::vector<std::string> arguments;

  // Null with `error` set when a flag is malformed (a missing value, a setting without a name or "=").
  static std::optional<ProgramOptions> parse(int argc, const char* const* argv, std::string* error);
  static std::optional<ProgramOptions> parse(const std::vector<std::string>& args, std::string* error);
};

}  // namespace platform
