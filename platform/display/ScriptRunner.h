#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/Scope.h"
#include "platform/display/Script.h"

namespace platform {

class Stage;

// Runs an automation script alongside the event loop: each command runs in a loop callback, `wait` and
// `until` wait on the loop's own clock (a manual clock under tests), so the program keeps running between
// commands. A failing command writes one line saying what failed and ends the run with exit code 1.
class ScriptRunner {
 public:
  static constexpr int kFailureCode = 1;
  static constexpr Millis kUntilPollMs = 50;

  // `end` receives the exit code (quit or failure), or nothing when the script ran out without quit.
  ScriptRunner(Stage& stage, Loop& loop, std::vector<ScriptCommand> commands,
               std::function<void(std::optional<int>)> end);

  void start();
  bool finished() const { return finished_; }
  // The failure line, when the run failed.
  const std::string& failure() const { return failure_; }

 private:
  void runNext();
  // Runs one command; false when it scheduled its own continuation.
  bool run(const ScriptCommand& c);
  void pollUntil(const ScriptCommand& c, Millis deadline);
  void fail(const ScriptCommand& c, const std::string& why);
  void finish(std::optional<int> code);
  bool clickNamed(const ScriptCommand& c);

  Stage& stage_;
  Loop& loop_;
  std::vector<ScriptCommand> commands_;
  std::function<void(std::optional<int>)> end_;
  std::size_t next_ = 0;
  bool finished_ = false;
  std::string failure_;
  Scope scope_;
};

}  // namespace platform
