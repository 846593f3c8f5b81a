#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Loop.h"
#include "platform/core/LoopSource.h"
#include "platform/core/Tweener.h"
#include "platform/display/ProgramOptions.h"

union SDL_Event;

namespace platform {

class QuitSignals;
class ScriptRunner;
class Screen;
class Stage;

// Starts a program on the platform: reads the common flags (--headless, --script FILE, --set name=value),
// opens the screen (a window, or headless), makes the stage, the loop and the tweener, and runs the loop
// with the script until something quits.
//
//   int main(int argc, char** argv) {
//     platform::Application app(argc, argv, "GameKovRunner");
//     if (app.ok()) app.stage().addChild(std::make_shared<MyRoot>());
//     return app.run();  // the exit code: quit(code), the script's, 2 for bad flags or no screen
//   }
//
// The loop waits in its one wait (platform/core Loop::waitForIo) up to its next deadline, with the window
// system's connection among the watched descriptors, and draws only when the tree changed: a still program
// neither draws nor presents. SIGINT and SIGTERM quit the loop (code 0) as the window's close does.
class Application : private LoopWaiter, private LoopSource {
 public:
  static constexpr int kStartFailureCode = 2;

  // `title` is the window's title, the program's own name.
  Application(int argc, char** argv, const std::string& title);
  // For tests: given options and clock. With a ManualClock the run moves time itself instead of waiting,
  // straight to the next deadline, so a scripted run takes no real time.
  Application(ProgramOptions options, Clock& clock, const std::string& title);
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // False when the flags were bad or the screen could not be opened; run() then returns at once.
  bool ok() const { return ok_; }
  const ProgramOptions& options() const { return options_; }
  Stage& stage() { return *stage_; }
  const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
  Loop& loop() { return *loop_; }
  Tweener& tweener() { return *tweener_; }
  Screen& screen() { return *screen_; }

  int run();
  void quit(int code = 0);

  // Loop wake-ups (returns from waiting) so far, for the idle benchmark.
  std::uint64_t wakeUps() const { return wakeUps_; }

 private:
  void start(const std::string& title);
  void wait(Millis timeout) override;
  void poll() override;
  void handle(const SDL_Event& e);
  void afterInput();
  void render();

  ProgramOptions options_;
  std::unique_ptr<Clock> ownClock_;
  Clock* clock_ = nullptr;
  bool manualClock_ = false;
  bool ok_ = false;
  bool sdlStarted_ = false;
  std::unique_ptr<Loop> loop_;
  std::unique_ptr<Tweener> tweener_;
  std::unique_ptr<Screen> screen_;
  std::shared_ptr<Stage> stage_;
  std::unique_ptr<ScriptRunner> script_;
  std::unique_ptr<QuitSignals> quitSignals_;
  WatchId windowWatch_ = 0;
  std::uint64_t wakeUps_ = 0;
};

}  // namespace platform
