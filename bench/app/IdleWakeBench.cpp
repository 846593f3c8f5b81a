// How often the module runner really wakes, and what it costs, while nothing is due: the runner runs as a
// child process (as a player starts it) against the test peer in dealer mode, and is measured from outside
// through /proc: its voluntary context switches summed over all its threads (each one is a sleep that
// ended), its CPU time and its resident memory. At the end it is sent SIGTERM and must leave with code 0.
//
//   app_idle_wake_bench [--state start|hall|table|window|all] [--seconds N] [--minutes]
//
// start: headless at the start screen; hall: headless in the hall, connected to the peer; table: headless,
// seated at a table of the dealer between moves; window: a real window in the hall (needs DISPLAY, e.g.
// xvfb-run -a -s "-screen 0 1920x1080x24"; "all" runs it only when DISPLAY is set). --minutes prints a
// line per minute, for the check that nothing grows over a long run. Run as root, it takes a network
// namespace of its own (with its own loopback), so the peer's fixed ports never meet a test's. Goal: 0 wake-ups/s,
// under 0.5 % of a core where nothing is due.
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/peer/net/OwnLoopback.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Sample {
  std::map<std::string, long long> byThread;  // "name tid" -> voluntary switches
  long long voluntary = 0;
  long long involuntary = 0;
  long long cpuTicks = 0;
  long long rssKb = 0;
  Clock::time_point at;
};

long long field(const std::string& text, const std::string& name) {
  const auto at = text.find(name);
  if (at == std::string::npos) return 0;
  return std::atoll(text.c_str() + at + name.size());
}

std::string slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Sample sample(pid_t pid) {
  Sample s;
  s.at = Clock::now();
  const std::string base = "/proc/" + std::to_string(pid);
  if (DIR* d = opendir((base + "/task").c_str())) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      const std::string status = slurp(base + "/task/" + e->d_name + "/status");
      const long long v = field(status, "\nvoluntary_ctxt_switches:");
      std::string name = status.substr(6, status.find('\n') - 6);
      s.byThread[name + " " + e->d_name] = v;
      s.voluntary += v;
      s.involuntary += field(status, "\nnonvoluntary_ctxt_switches:");
    }
    closedir(d);
  }
  const std::string stat = slurp(base + "/stat");
  // Fields after the command's closing parenthesis: utime is the 12th, stime the 13th.
  std::istringstream rest(stat.substr(stat.rfind(')') + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) rest >> skip;
  long long utime = 0, stime = 0;
  rest >> utime >> stime;
  s.cpuTicks = utime + stime;
  s.rssKb = field(slurp(base + "/status"), "VmRSS:");
  return s;
}

struct Rates {
  double wakeUps;
  double cpuPercent;
};

Rates between(const Sample& a, const Sample& b) {
  const double seconds = std::chrono::duration<double>(b.at - a.at).count();
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  return {static_cast<double>(b.voluntary - a.voluntary) / seconds,
          100.0 * static_cast<double>(b.cpuTicks - a.cpuTicks) / ticks / seconds};
}

pid_t spawn(const std::string& dir, const std::vector<std::string>& args, const std::string& log) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    std::freopen(log.c_str(), "w", stderr);
    std::freopen(log.c_str(), "a", stdout);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// The exit code after SIGTERM, or -1 when the program did not leave within the bound.
int terminate(pid_t pid, std::chrono::seconds bound) {
  kill(pid, SIGTERM);
  const auto end = Clock::now() + bound;
  int status = 0;
  while (Clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(20ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

bool waitForFile(const std::string& path, pid_t pid, std::chrono::seconds bound) {
  const auto end = Clock::now() + bound;
  while (Clock::now() < end) {
    if (std::filesystem::exists(path)) return true;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

struct Options {
  std::string state = "all";
  int seconds = 60;
  bool minutes = false;
};

// The hall's title once the room login is done.
constexpr const char* kHallText = "金币房间";
// Sits at the first table's first empty chair (its join button); the dealer seats two robots beside.
constexpr const char* kTableSteps = "click 1615 270\nwait 5000\n";

// The script that brings the runner to the state, ending with a mark file and a long wait.
std::string scriptFor(const std::string& state, const std::string& mark) {
  std::string s;
  if (state != "start") {
    s += "until Test 30000\nclick Test\nuntil \"" + std::string(kHallText) + "\" 60000\nwait 2000\n";
  }
  if (state == "table") s += kTableSteps;
  s += "dump " + mark + "\nwait 2000000000\n";
  return s;
}

bool runState(const std::string& state, const Options& o, const std::string& dist, const std::string& work) {
  const bool peerNeeded = state != "start";
  pid_t peer = -1;
  if (peerNeeded) {
    const std::string portsFile = work + "/ports";
    std::filesystem::remove(portsFile);
    peer = spawn(dist, {dist + "/vantor-peer", "--dealer", "--ports-file", portsFile}, work + "/peer.log");
    if (!waitForFile(portsFile, peer, 20s)) {
      std::cerr << state << ": the test peer did not start (see " << work << "/peer.log)\n";
      terminate(peer, 5s);
      return false;
    }
    std::this_thread::sleep_for(200ms);
  }
  const std::string mark = work + "/" + state + ".mark.json";
  const std::string script = work + "/" + state + ".script";
  std::filesystem::remove(mark);
  std::ofstream(script) << scriptFor(state, mark);
  std::vector<std::string> args{dist + "/GameKovRunner",
                                "--script",
                                script,
                                "--set",
                                "testServer=127.0.0.1",
                                "--set",
                                "webBaseUrl=http://127.0.0.1:8000",
                                "--set",
                                "feedbackHost=127.0.0.1"};
  if (state != "window") args.insert(args.begin() + 1, "--headless");
  const std::string log = work + "/" + state + ".log";
  const pid_t runner = spawn(dist, args, log);
  bool ok = waitForFile(mark, runner, 120s);
  if (!ok) {
    std::cerr << state << ": the runner did not reach the state (see " << log << ")\n";
  } else {
    std::this_thread::sleep_for(2s);  // what the last command started settles
    const Sample first = sample(runner);
    Sample last = first;
    Sample minuteStart = first;
    const auto end = first.at + std::chrono::seconds(o.seconds);
    int minute = 0;
    while (Clock::now() < end) {
      std::this_thread::sleep_for(std::min<Clock::duration>(1s, end - Clock::now()));
      last = sample(runner);
      if (o.minutes && last.at - minuteStart.at >= 60s) {
        const Rates r = between(minuteStart, last);
        std::printf("  %-6s minute %2d: %7.2f wake-ups/s  %6.3f %% CPU  %6lld MB\n", state.c_str(), ++minute, r.wakeUps,
                    r.cpuPercent, last.rssKb / 1024);
        minuteStart = last;
      }
    }
    const Rates r = between(first, last);
    const double seconds = std::chrono::duration<double>(last.at - first.at).count();
    for (const auto& [thread, count] : last.byThread) {
      const auto before = first.byThread.find(thread);
      const long long woke = count - (before == first.byThread.end() ? 0 : before->second);
      if (woke > 0)
        std::printf("  %-6s thread %-24s %7.2f wake-ups/s\n", state.c_str(), thread.c_str(), woke / seconds);
    }
    std::printf("%-6s %7.2f wake-ups/s (goal 0)  %6.3f %% of a core (goal < 0.5)  %6lld MB resident  over %d s\n",
                state.c_str(), r.wakeUps, r.cpuPercent, last.rssKb / 1024, o.seconds);
  }
  const int code = terminate(runner, 10s);
  std::printf("%-6s SIGTERM: %s\n", state.c_str(),
              code == 0 ? "left with code 0" : (code < 0 ? "did NOT leave within 10 s" : "left with another code"));
  if (code != 0) ok = false;
  if (peer > 0) terminate(peer, 5s);
  std::fflush(stdout);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--state" && i + 1 < argc) {
      o.state = argv[++i];
    } else if (a == "--seconds" && i + 1 < argc) {
      o.seconds = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--minutes") {
      o.minutes = true;
    } else {
      std::cerr << "usage: app_idle_wake_bench [--state start|hall|table|window|all] [--seconds N] [--minutes]\n";
      return 2;
    }
  }
  const std::string dist = VANTOR_BENCH_DIST_DIR;
  const std::string work =
      (std::filesystem::temp_directory_path() / ("idle-wake-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(work);
  std::vector<std::string> states;
  if (o.state == "all") {
    states = {"start", "hall", "table"};
    if (std::getenv("DISPLAY") != nullptr) states.push_back("window");
  } else {
    states = {o.state};
  }
  if (!peer::ownLoopback())
    std::cerr << "(no network namespace of its own: the peer shares 127.0.0.1 with everything else)\n";
  bool ok = true;
  for (const auto& s : states) ok = runState(s, o, dist, work) && ok;
  return ok ? 0 : 1;
}
