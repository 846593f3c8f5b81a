// vantor-peer: the test peer as a tool. See --help.
#include <signal.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "tools/peer/Peer.h"
#include "tools/peer/dealer/Deck.h"
#include "tools/peer/scenario/ScenarioRunner.h"

namespace {

// Goes to standard output for --help, and to standard error below the message when an exception
// ends the program.
const char* kUsage =
    "usage:\n"
    "  vantor-peer --dealer [--config FILE] [--port NAME=N]... [--seed N] [--deck FILE] [--flaky-robots]\n"
    "              [--ports-file FILE] [--quiet]\n"
    "      Plays with a person: the login server accepts the configured account and lists the Tolvane\n"
    "      rooms (gold, score, automatic, player-created); each room's game server seats two robots\n"
    "      and plays whole hands. --seed N repeats the same shuffles; --deck FILE deals stacked decks\n"
    "      (JSON: 80 card ids in deal order, or a list of such decks used in turn); --flaky-robots\n"
    "      drops a robot's connection now and then. Runs until Ctrl-C.\n"
    "  vantor-peer --scenario NAME|FILE [--set VAR=VALUE]... [--port NAME=N]... [--ports-file FILE]\n"
    "      Plays one scenario (a shipped name such as room-login, or a JSON file) and exits 0 when it\n"
    "      passed, 1 when it failed (the failure on standard error).\n"
    "  Ports (NAME = login, game, camera, smallGame, web, feedback; 0 = any free port) default to\n"
    "  login 5000, game 10001, camera 10010, smallGame 10020, web 8000, feedback 8080; in dealer mode the\n"
    "  rooms' game servers take the ports of the configuration (10002, 10003, 10001 by default).\n"
    "  Everything listens on 127.0.0.1 only.\n";

bool setPort(peer::Ports& ports, const std::string& assignment) {
  std::size_t eq = assignment.find('=');
  if (eq == std::string::npos) return false;
  std::string name = assignment.substr(0, eq);
  int value = 0;
  // stoi throws when there are no digits and when the number does not fit an int. Both become a
  // plain false, so the caller can report the whole assignment.
  try {
    value = std::stoi(assignment.substr(eq + 1));
  } catch (...) {
    return false;
  }
  // Must come before the cast, which would wrap silently: 70000 would turn into port 4464.
  if (value < 0 || value > 65535) return false;
  auto port = static_cast<std::uint16_t>(value);
  if (name == "login")
    ports.login = port;
  else if (name == "game")
    ports.game = port;
  else if (name == "camera")
    ports.camera = port;
  else if (name == "smallGame")
    ports.smallGame = port;
  else if (name == "web")
    ports.web = port;
  else if (name == "feedback")
    ports.feedback = port;
  else
    return false;
  return true;
}

// Throws when the file cannot be opened or is not valid JSON; main's catch turns either into exit
// code 2.
nlohmann::json readJsonFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

// Takes the ports from the running peer, not from the options, where 0 still stands for any free
// port.
void writePorts(const peer::Peer& p, const std::string& path) {
  nlohmann::json j{{"host", peer::Peer::host()},     {"login", p.ports().login},         {"game", p.ports().game},
                   {"camera", p.ports().camera},     {"smallGame", p.ports().smallGame}, {"web", p.ports().web},
                   {"feedback", p.ports().feedback}, {"webBase", p.webBaseUrl()},        {"gamePorts", p.gamePorts()}};
  // The stream is a temporary, so the file is flushed and closed by the end of this statement.
  std::ofstream(path) << j.dump(2) << "\n";
}

// Blocks until SIGINT or SIGTERM arrives. sigwait needs both blocked in every thread, which main
// arranges before it does anything else.
void waitForSignal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  int sig = 0;
  sigwait(&set, &sig);
}

}  // namespace

// Exit codes: 0 for help, an ended dealer or a passed scenario, 1 for a failed scenario, 2 for
// anything thrown, bad arguments included.
int main(int argc, char** argv) {
  // Ctrl-C is taken by sigwait below; every thread the peer starts inherits the blocked mask.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  // A thread that left these signals unblocked could receive them with their default action, which
  // ends the process before sigwait returns.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);

  peer::PeerOptions options;
  // The values are positional and repeat the defaults stated in kUsage; change both together.
  options.ports = peer::Ports{5000, 10001, 10010, 10020, 8000, 8080};
  options.trace = true;
  options.dealerSettings = peer::DealerSettings::defaults();
  std::string scenario;
  std::string portsFile;
  std::string configFile, deckFile;
  // Optional rather than 0 for "not given", so that --seed 0 still overrides the configuration
  // file.
  std::optional<std::uint32_t> seed;
  bool flakyRobots = false;
  nlohmann::json variables = nlohmann::json::object();
  try {
    for (int i = 1; i < argc; ++i) {
      std::string a = argv[i];
      // Advances the loop's own i, so the value is consumed here and not read as an option on the
      // next round.
      auto next = [&]() -> std::string {
        if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
        return argv[++i];
      };
      if (a == "--help" || a == "-h") {
        std::cout << kUsage;
        return 0;
      } else if (a == "--dealer") {
        options.dealer = true;
      } else if (a == "--config") {
        configFile = next();
      } else if (a == "--seed") {
        seed = static_cast<std::uint32_t>(std::stoul(next()));
      } else if (a == "--deck") {
        deckFile = next();
      } else if (a == "--flaky-robots") {
        flakyRobots = true;
      } else if (a == "--port") {
        std::string assignment = next();
        // Edits the ports in place, so the last --port for a name wins.
        if (!setPort(options.ports, assignment)) throw std::runtime_error("bad --port " + assignment);
      } else if (a == "--scenario") {
        scenario = next();
      } else if (a == "--set") {
        std::string assignment = next();
        // Only the first '=' separates: "a=b=c" sets a to "b=c".
        std::size_t eq = assignment.find('=');
        if (eq == std::string::npos) throw std::runtime_error("bad --set " + assignment);
        std::string value = assignment.substr(eq + 1);
        // With exceptions off, text that is not JSON comes back discarded and is kept as a plain
        // string. So id=7 stores the number 7 and name=bob the string "bob".
        nlohmann::json v = nlohmann::json::parse(value, nullptr, false);
        variables[assignment.substr(0, eq)] = v.is_discarded() ? nlohmann::json(value) : v;
      } else if (a == "--ports-file") {
        portsFile = next();
      } else if (a == "--quiet") {
        options.trace = false;
      } else {
        throw std::runtime_error("unknown argument " + a);
      }
    }
    // True when both or neither are given. With neither, dealer is false and !scenario.empty() is
    // false, so they are equal and this throws; with both, each side is true.
    if (options.dealer == !scenario.empty()) throw std::runtime_error("give either --dealer or --scenario");
    // The options on the command line win over the configuration file, in whatever order given.
    if (!configFile.empty()) options.dealerSettings = peer::DealerSettings::fromJson(readJsonFile(configFile));
    // fromJson above replaces the settings whole, so a seed, decks or robot flag stored earlier
    // would be lost.
    if (seed) options.dealerSettings.seed = *seed;
    if (!deckFile.empty()) options.dealerSettings.decks = peer::Deck::decksFromJson(readJsonFile(deckFile));
    if (flakyRobots) options.dealerSettings.flakyRobots = true;

    peer::Peer p(options);
    // Written before the first step is played, so a launcher can read where to connect while the
    // scenario waits for its client.
    if (!portsFile.empty()) writePorts(p, portsFile);
    std::cerr << "peer: login 127.0.0.1:" << p.ports().login << ", camera " << p.ports().camera << ", small game "
              << p.ports().smallGame << ", web " << p.webBaseUrl()
              << ", feedback http://127.0.0.1:" << p.ports().feedback << "\n";
    if (options.dealer) {
      // The port at index i belongs to the room at index i, so the two lists must keep the same
      // order and length.
      const auto& rooms = options.dealerSettings.rooms;
      for (std::size_t i = 0; i < rooms.size(); ++i) {
        std::cerr << "peer: room " << rooms[i].roomId << " \"" << rooms[i].roomName << "\" (type " << rooms[i].roomType
                  << ") game server 127.0.0.1:" << p.gamePorts()[i] << "\n";
      }
      for (const peer::DealerAccount& a : options.dealerSettings.accounts) {
        std::cerr << "peer: account " << a.userName << " (id " << a.userId << ")\n";
      }
      std::cerr << "peer: dealer ready; Ctrl-C ends it\n";
      waitForSignal();
      return 0;
    }
    // A slash or ".json" marks a file path; "room-login" has neither and is looked up among the
    // shipped scenarios.
    peer::Scenario s = scenario.find('/') != std::string::npos || scenario.find(".json") != std::string::npos
                           ? peer::Scenario::load(scenario)
                           : peer::Scenario::shipped(scenario);
    std::cerr << "peer: game server 127.0.0.1:" << p.ports().game << "; playing scenario \"" << s.name << "\"\n";
    peer::ScenarioRunner runner(p, s, variables);
    runner.start();
    // The day is only a ceiling: wait returns as soon as the steps are through or one of them
    // fails.
    peer::ScenarioResult result = runner.wait(std::chrono::hours(24));
    for (const std::string& line : result.log) std::cerr << "peer: " << line << "\n";
    if (!result.passed) {
      // When a step failed, its log already ends with this text; here it stands without the
      // prefix.
      std::cerr << result.failure << "\n";
      return 1;
    }
    std::cerr << "peer: scenario \"" << s.name << "\" passed\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "vantor-peer: " << e.what() << "\n" << kUsage;
    return 2;
  }
}
