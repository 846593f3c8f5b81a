/*
 * Turns the command line into options in one pass from left to right, stopping at the first
 * malformed flag. The argc/argv form skips the program name and hands over to the form that takes
 * strings.
 */
#include "platform/display/ProgramOptions.h"

namespace platform {

std::optional<ProgramOptions> ProgramOptions::parse(int argc, const char* const* argv, std::string* error) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return parse(args, error);
}

std::optional<ProgramOptions> ProgramOptions::parse(const std::vector<std::string>& args, std::string* error) {
  ProgramOptions o;
  auto fail = [&](std::string why) -> std::optional<ProgramOptions> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "--flag value" and "--flag=value" both work.
    auto valueOf = [&](const std::string& flag, std::string* out) -> bool {
      if (a == flag) {
        if (i + 1 >= args.size()) return false;
        *out = args[++i];
        return true;
      }
      *out = a.substr(flag.size() + 1);
      return true;
    };
    // Matches the whole flag or the flag followed by "=", so "--scripts" is not "--script" and
    // goes to the program's own arguments.
    auto is = [&](const std::string& flag) { return a == flag || a.rfind(flag + "=", 0) == 0; };
    if (a == "--headless") {
      o.headless = true;
    } else if (is("--script")) {
      if (!valueOf("--script", &o.scriptPath) || o.scriptPath.empty()) return fail("--script needs a file");
    } else if (is("--set")) {
      std::string kv;
      if (!valueOf("--set", &kv)) return fail("--set needs name=value");
      auto eq = kv.find('=');
      // The first "=" separates name from value: "a=b=c" sets a to "b=c", and "a=" sets an empty
      // value.
      if (eq == std::string::npos || eq == 0) return fail("--set needs name=value, got \"" + kv + "\"");
      o.settings.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
    } else {
      o.arguments.push_back(a);
    }
  }
  return o;
}

}  // namespace platform
