#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/Scope.h"
#include "platform/core/TimerHandle.h"
#include "platform/display/Script.h"

namespace platform {

class Stage;

// Runs an automation script alongside the event loop: each command runs in a loop callback, `wait` and
// `until` wait on the loop's own clock (a manual clock under tests), so the program keeps running between
// commands. `until` looks at the tree when the command starts and after each drawing (treeChanged()), never
// on a timer of its own; `until-clickable` also on each frame tick (input turned on draws nothing), and
// `settle` looks at the process's running tweens on each frame tick. A failing command writes one line saying what
// failed and ends the run with exit code 1.
class ScriptRunner {
 public:
  static constexpr int kFailureCode = 1;

  // `end` receives the exit code (quit or failure), or nothing when the script ran out without quit.
  ScriptRunner(Stage& stage, Loop& loop, std::vector<ScriptCommand> commands,
               std::function<void(std::optional<int>)> end);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  void start();
  bool finished() const { return finished_; }
  // The failure line, when the run failed.
  const std::string& failure() const { return failure_; }
  // The tree was drawn again: a waiting `until` looks again.
  void treeChanged();

 private:
  void runNext();
  // Runs one command; false when it scheduled its own continuation.
  bool run(const ScriptCommand& c);
  void startUntil(const ScriptCommand& c);
  bool untilHolds() const;
  void stopUntil();
  void removeHook(FrameHookId& hook);
  void startSettle(const ScriptCommand& c);
  void stopSettle();
  void fail(const ScriptCommand& c, const std::string& why);
  void finish(std::optional<int> code);
  bool clickNamed(const ScriptCommand& c);

  Stage& stage_;
  Loop& loop_;
  std::weak_ptr<Loop*> loopAlive_;
  std::vector<ScriptCommand> commands_;
  std::function<void(std::optional<int>)> end_;
  std::size_t next_ = 0;
  bool finished_ = false;
  std::string failure_;
  const ScriptCommand* until_ = nullptr;  // the `until` or `until-clickable` waiting
  TimerHandle untilDeadline_;
  FrameHookId untilHook_ = 0;   // while `until-clickable` waits
  FrameHookId settleHook_ = 0;  // while `settle` waits
  TimerHandle settleDeadline_;
  Scope scope_;
};

}  // namespace platform
