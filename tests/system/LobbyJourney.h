#pragma once

// A player's journey through the lobby as one automation script, built step by step: each step is its
// commands and a screenshot saved for review once the screen is still. A run that stops names its step.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class LobbyJourney {
 public:
  explicit LobbyJourney(std::filesystem::path shots) : shots_(std::move(shots)) {}

  // Appends a step: its commands (one a line, each ending in "\n"), then `settle` and a shot into `shot`
  // (a file name in the screenshots folder; none when empty).
  void step(const std::string& name, const std::string& commands, const std::string& shot = "");

  std::string script() const { return script_; }
  std::vector<std::filesystem::path> shots() const;
  // The step of the first failing script line in a program's diagnostic output ("" when none failed).
  std::string failedStep(const std::string& log) const;
  // The failing line itself, as the program wrote it.
  static std::string failureLine(const std::string& log);

 private:
  struct Step {
    std::string name;
    int firstLine = 0;
    int lastLine = 0;
    std::filesystem::path shot;
  };

  std::filesystem::path shots_;
  std::string script_;
  int lines_ = 0;
  std::vector<Step> steps_;
};

// The standard error of this process, and so of a program it starts, goes to a file while this lives.
class StderrToFile {
 public:
  explicit StderrToFile(const std::filesystem::path& file);
  ~StderrToFile();
  StderrToFile(const StderrToFile&) = delete;
  StderrToFile& operator=(const StderrToFile&) = delete;

 private:
  int saved_ = -1;
};

// An environment variable set while this lives (programs started meanwhile inherit it), then restored.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::string& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

std::string readFile(const std::filesystem::path& file);

}  // namespace testsupport
