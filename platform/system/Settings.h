#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A program's settings: one file in the application folder (<program>.settings.json or
// <program>.settings.xml), every value overridable on the command line with "--set name=value". Nested
// objects or elements give dotted names ("report.url"). Values are text, read as the type asked for.
// Secret values (a report key) never appear in a diagnostic line or in describe(); names ending in "key",
// "secret", "password" or "token" are secret without being marked.
class Settings {
 public:
  Settings() = default;

  // The program's file from the application folder, then the command line. Other arguments than
  // "--set name=value" are kept, in order, in arguments().
  static Settings load(std::string_view program, int argc, const char* const* argv);
  static Settings load(std::string_view program, const std::vector<std::string>& args);
  // From one file (missing is fine: no values), then the command line.
  static Settings fromFile(const std::filesystem::path& file, const std::vector<std::string>& args);

  void markSecret(std::string_view name);
  bool isSecret(std::string_view name) const;

  bool has(std::string_view name) const { return values_.find(name) != values_.end(); }
  std::optional<std::string> get(std::string_view name) const;
  std::string getString(std::string_view name, std::string_view fallback = {}) const;
  // The whole text as a decimal number, else the fallback.
  long long getInt(std::string_view name, long long fallback = 0) const;
  double getNumber(std::string_view name, double fallback = 0) const;
  // "1", "true", "yes", "on" / "0", "false", "no", "off" (any case), else the fallback.
  bool getBool(std::string_view name, bool fallback = false) const;
  void set(std::string_view name, std::string value);

  // "name=value" lines in name order, secrets shown as "(secret)".
  std::string describe() const;
  const std::vector<std::string>& arguments() const { return arguments_; }

 private:
  void readFile(const std::filesystem::path& file);
  void applyArguments(const std::vector<std::string>& args);

  std::map<std::string, std::string, std::less<>> values_;
  std::set<std::string, std::less<>> secrets_;
  std::vector<std::string> arguments_;
};

}  // namespace platform
