// Drawing at a full table (run by hand, release build): a table made from the packaged art (three hands of 20
// cards, meld rows, discards, names, the player's countdown showing), drawn with SDL's software renderer at
// 1920 × 1080. It prints, each beside its goal:
//   - the cost of one countdown tick: the countdown's digit picture changes, or a number text changes, and the
//     screen draws what changed (the median of many ticks), and the same tick drawn as a whole frame;
//   - the cost of a whole frame;
//   - under a display (xvfb-run), for a window at the table in a process of its own: its memory, its threads,
//     and the time from the process start to the first frame; the same with the GL renderer (SDL_RENDER_DRIVER
//     =opengl: Mesa's llvmpipe where there is no GPU) beside it; and GameKovRunner's start to its first screen.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" out/build/release/bench/table_bench
//
// TABLE_BENCH_SHOT=FILE.png saves the table's picture for a look.
//
// The program builds against the display and asset layers' plain interfaces only, so the same source built
// from an older tree gives that tree's figures for comparison.
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Package.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/assets/Timeline.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/FontLibrary.h"
#include "platform/display/Screen.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

extern char** environ;

using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path distDir() {
  const char* dir = std::getenv("VANTOR_DIST_DIR");
  return dir ? dir : VANTOR_BENCH_DIST_DIR;
}

bool loadArt(SymbolSpace& space) {
  for (const char* name : {"gameCommon", "kovFight"}) {
    std::ifstream in(distDir() / "gameResource/kov" / (std::string(name) + ".lbx"), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto package = Package::read(bytes, name);
    if (!package) return false;
    space.add(package);
  }
  return true;
}

std::shared_ptr<DisplayObjectContainer> container(const std::shared_ptr<DisplayObjectContainer>& root,
                                                  const std::string& path) {
  return std::dynamic_pointer_cast<DisplayObjectContainer>(root->getChildByPath(path));
}

void place(const std::shared_ptr<DisplayObjectContainer>& into, const std::shared_ptr<DisplayObject>& node, double x,
           double y) {
  if (!into || !node) return;
  node->setPosition(x, y);
  into->addChild(node);
}

// The table as a seated player sees it in the middle of a hand.
struct Table {
  SymbolSpace space{SymbolSpace::Missing::None};
  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<DisplayObjectContainer> view;
  std::shared_ptr<DisplayObjectContainer> digit;  // the countdown's right-hand digit holder
  std::shared_ptr<TextField> counter;             // the number of cards left in the deck
  int tick = 0;

  bool build() {
    if (!loadArt(space)) return false;
    view = std::dynamic_pointer_cast<DisplayObjectContainer>(space.make("fightView_link"));
    if (!view) return false;
    stage->addChild(view);
    const char* faces[] = {"d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9", "d10",
                           "x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8", "x9", "x10"};
    for (int seat = 0; seat < 3; ++seat) {
      const std::string at = "userPos" + std::to_string(seat) + "/";
      auto hand = container(view, at + "handCardContain");
      for (int i = 0; i < 20; ++i) {
        // The player's own cards face up side by side; the others' backs overlapping.
        if (seat == 0) {
          place(hand, space.make(faces[i]), 220 + i * 58, 0);
        } else {
          place(hand, space.make("beim"), i * 18, 0);
        }
      }
      auto melds = container(view, at + "jinPaiView");
      for (int m = 0; m < 4; ++m)
        for (int c = 0; c < 3; ++c) {
          auto item = std::dynamic_pointer_cast<DisplayObjectContainer>(space.make("jinPaiItem"));
          if (auto face = item ? item->getChildAs<Timeline>("visibleCard") : nullptr)
            face->gotoAndStop(1 + (m * 3 + c) % 20);
          place(melds, item, m * 46, c * 44);
        }
      auto discards = container(view, at + "qiPaiView");
      for (int d = 0; d < 12; ++d) {
        auto little = space.makeAs<Timeline>("littleCard");
        if (little) little->gotoAndStop(1 + (d * 7) % 20);
        place(discards, little, (d % 6) * 48, (d / 6) * 64);
      }
      if (auto name = std::dynamic_pointer_cast<TextField>(view->getChildByPath(at + "userTxtView/nameTxt")))
        name->setText(seat == 0 ? "张三" : seat == 1 ? "李四" : "王五");
      if (auto gold = std::dynamic_pointer_cast<TextField>(view->getChildByPath(at + "userTxtView/goldTxt")))
        gold->setText(std::to_string(9720 + seat * 1234));
      if (auto ready = view->getChildByPath(at + "readyMc")) ready->setVisible(false);
    }
    auto timer = view->getChildByPath("userPos0/userTimeView");
    auto tens = container(view, "userPos0/userTimeView/numLeft");
    digit = container(view, "userPos0/userTimeView/numRight");
    if (!timer || !tens || !digit) return false;
    timer->setVisible(true);
    tens->setX(22);
    tens->addChild(space.make("time1"));
    digit->addChild(space.make("time5"));
    if (auto liuZi = view->getChildByPath("gameBg/liuZiMc")) liuZi->setVisible(true);
    if (auto begin = view->getChildByPath("fightOperateBtnList/btnBegin")) begin->setVisible(false);
    counter = std::dynamic_pointer_cast<TextField>(view->getChildByPath("gameBg/liuZiMc/liuZiTxt"));
    if (!counter) return false;
    counter->setText("23");
    return true;
  }

  // The countdown shows its next second.
  void tickDigit() {
    digit->removeChildren();
    digit->addChild(space.make("time" + std::to_string(9 - tick++ % 10)));
  }
  void tickText() { counter->setText(std::to_string(10 + tick++ % 90)); }
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

template <class Fn>
double medianMs(int runs, Fn&& fn) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    fn();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return median(std::move(ms));
}

void row(const char* what, const std::string& now, const char* goal) {
  std::printf("%-58s %12s   %s\n", what, now.c_str(), goal);
}

std::string ms(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f ms", v);
  return b;
}

bool startSdl() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return false;
  }
  std::string error;
  if (!FontLibrary::initialize(&error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  return true;
}

int frameCosts() {
  if (!startSdl()) return 1;
  // Timelines tick on this loop's frame ticks (a manual clock: ten seconds take no time).
  ManualClock clock;
  Loop loop(clock);
  Table table;
  if (!table.build()) {
    std::fprintf(stderr, "the table's art is missing: build the art (%s)\n", distDir().c_str());
    return 1;
  }
  auto screen = Screen::open(/*headless*/ true, "bench");
  screen->renderIfNeeded(*table.stage);
  // Ten seconds of a still table: the hidden animations (the waiting mark, the banker's shine) and the rest.
  const std::uint64_t framesBefore = loop.frameCount(), presentsBefore = screen->presents();
  for (int ms = 0; ms < 10000; ms += 10) {
    loop.advance(10);
    screen->renderIfNeeded(*table.stage);
  }
  char figure[32];
  std::snprintf(figure, sizeof figure, "%.1f", static_cast<double>(loop.frameCount() - framesBefore) / 10);
  row("frame ticks per second at a still table", figure, "goal 0");
  std::snprintf(figure, sizeof figure, "%.1f", static_cast<double>(screen->presents() - presentsBefore) / 10);
  row("redraws per second at a still table", figure, "goal 0");
  constexpr int kRuns = 300;
  for (int i = 0; i < 20; ++i) {  // every digit's texture made once, as at a real table after ten seconds
    table.tickDigit();
    table.tickText();
    screen->renderIfNeeded(*table.stage);
  }
  const double digitTick = medianMs(kRuns, [&] {
    table.tickDigit();
    screen->renderIfNeeded(*table.stage);
  });
  const double textTick = medianMs(kRuns, [&] {
    table.tickText();
    screen->renderIfNeeded(*table.stage);
  });
  const double wholeTick = medianMs(kRuns / 3, [&] {
    table.tickDigit();
    screen->invalidate();
    screen->renderIfNeeded(*table.stage);
  });
  const double whole = medianMs(kRuns / 3, [&] {
    screen->invalidate();
    screen->renderIfNeeded(*table.stage);
  });
  row("countdown tick, digit picture (software renderer)", ms(digitTick), "goal < 1 ms");
  row("countdown tick, number text (software renderer)", ms(textTick), "goal < 1 ms");
  row("countdown tick drawn as a whole frame", ms(wholeTick), "(every change before damage tracking)");
  row("whole frame at the table (software renderer, 1920x1080)", ms(whole), "goal < 4 ms");
  if (const char* shot = std::getenv("TABLE_BENCH_SHOT")) {
    DrawOptions o;
    o.background = 0xFF000000;
    drawToImage(*table.stage, Stage::kWidth, Stage::kHeight, o)->savePng(shot);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return 0;
}

long statusField(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::size_t n = std::strlen(field);
  while (std::getline(in, line))
    if (line.compare(0, n, field) == 0 && line[n] == ':') return std::atol(line.c_str() + n + 1);
  return -1;
}

long long monotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// In a process of its own: a window at the table, 60 countdown ticks, then the figures on one line.
int windowChild(long long spawnedNs) {
  if (!startSdl()) return 1;
  Table table;
  if (!table.build()) return 1;
  auto screen = Screen::open(/*headless*/ false, "table_bench");
  if (!screen) return 1;
  screen->renderIfNeeded(*table.stage);
  const long long firstFrameNs = monotonicNs();
  for (int i = 0; i < 60; ++i) {
    SDL_PumpEvents();
    table.tickDigit();
    screen->renderIfNeeded(*table.stage);
  }
  const double whole = medianMs(20, [&] {
    screen->invalidate();
    screen->renderIfNeeded(*table.stage);
  });
  std::printf("%ld %ld %ld %lld %.2f\n", statusField("VmRSS"), statusField("VmHWM"), statusField("Threads"),
              (firstFrameNs - spawnedNs) / 1000000, whole);
  std::fflush(stdout);
  screen.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return 0;
}

// Runs a program with extra environment settings; its standard output, and how long it took.
struct Ran {
  int status = -1;
  std::string out;
  double ms = 0;
};

Ran run(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  for (const auto& e : env) envStrings.push_back(e);
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (auto& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  int pipeFds[2];
  Ran r;
  if (pipe(pipeFds) != 0) return r;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return r;
  }
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) r.out.append(buffer, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  waitpid(pid, &r.status, 0);
  r.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return r;
}

std::string self() {
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

// The window figures for one renderer choice: the median of five processes.
void windowFigures(const char* label, const std::vector<std::string>& env) {
  std::vector<double> rss, hwm, threads, first, frames;
  for (int i = 0; i < 5; ++i) {
    const Ran r = run({self(), "--window-child", std::to_string(monotonicNs())}, env);
    long a = 0, b = 0, c = 0;
    long long d = 0;
    double e = 0;
    if (r.status != 0 || std::sscanf(r.out.c_str(), "%ld %ld %ld %lld %lf", &a, &b, &c, &d, &e) != 5) {
      std::printf("%s: the window could not be opened\n", label);
      return;
    }
    rss.push_back(a / 1024.0);
    hwm.push_back(b / 1024.0);
    threads.push_back(c);
    first.push_back(static_cast<double>(d));
    frames.push_back(e);
  }
  char line[96];
  std::snprintf(line, sizeof line, "window memory at the table, %s", label);
  char v[48];
  std::snprintf(v, sizeof v, "%.0f MB", median(rss));
  row(line, v, "goal < 120 MB");
  std::snprintf(line, sizeof line, "window peak memory at the table, %s", label);
  std::snprintf(v, sizeof v, "%.0f MB", median(hwm));
  row(line, v, "");
  std::snprintf(line, sizeof line, "threads at the table, %s", label);
  std::snprintf(v, sizeof v, "%.0f", median(threads));
  row(line, v, "");
  std::snprintf(line, sizeof line, "start to the first frame, table in a window, %s", label);
  row(line, ms(median(first)), "goal < 400 ms");
  std::snprintf(line, sizeof line, "whole frame in a 1280x720 window, %s", label);
  row(line, ms(median(frames)), "");
}

// GameKovRunner from its start until it quits right after its first screen (the "Test" button) showed.
void runnerFigure(const char* label, const std::vector<std::string>& env) {
  const std::filesystem::path runner = distDir() / "GameKovRunner";
  if (!std::filesystem::exists(runner)) return;
  const auto script = std::filesystem::temp_directory_path() / ("table_bench_" + std::to_string(getpid()) + ".script");
  std::ofstream(script) << "until Test\nquit 0\n";
  std::vector<double> times;
  for (int i = 0; i < 5; ++i) {
    const Ran r = run({runner.string(), "--script", script.string()}, env);
    if (r.status != 0) break;
    times.push_back(r.ms);
  }
  std::filesystem::remove(script);
  char line[96];
  std::snprintf(line, sizeof line, "GameKovRunner start to its first screen and exit, %s", label);
  row(line, times.empty() ? "failed" : ms(median(times)), "goal < 400 ms (first frame)");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--window-child") == 0) return windowChild(std::atoll(argv[2]));
  // The frame costs are the software renderer's whatever the display.
  const char* display = std::getenv("DISPLAY");
  const std::string keepDisplay = display ? display : "";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
  std::printf("%-58s %12s   %s\n", "figure", "now", "goal / note");
  if (const int failed = frameCosts()) return failed;
  if (keepDisplay.empty()) {
    std::printf("(no DISPLAY: the window figures need xvfb-run)\n");
    return 0;
  }
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("SDL_RENDER_DRIVER");
  windowFigures("default renderer", {});
  windowFigures("GL renderer", {"SDL_RENDER_DRIVER=opengl"});
  runnerFigure("default renderer", {});
  runnerFigure("GL renderer", {"SDL_RENDER_DRIVER=opengl"});
  return 0;
}
