#pragma once

// Running GameKovRunner from a test against the test peer on the test room's port.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/peer/Peer.h"
#include "tools/peer/net/OwnLoopback.h"

namespace testsupport {

using namespace std::chrono_literals;

// Runs the program with the arguments; its exit code, or -1 when it did not end in time (it is then killed).
inline int runProgram(const std::string& program, const std::vector<std::string>& args, std::chrono::seconds limit) {
  const pid_t pid = fork();
  if (pid == 0) {
    // The test's own sockets (the in-process peer's listening ports among them) must not live on in the
    // program: another test would meet a port held by a runner that is not its own.
    close_range(3, ~0U, 0);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) {
      argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(20ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// A peer on fixed ports, which another test of the shared loopback may hold for a while: tried again until
// they are free (a minute at most).
inline std::unique_ptr<peer::Peer> peerWhenPortsFree(const peer::PeerOptions& options) {
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (true) {
    try {
      return std::make_unique<peer::Peer>(options);
    } catch (const std::runtime_error&) {
      if (std::chrono::steady_clock::now() > deadline) {
        throw;
      }
      std::this_thread::sleep_for(100ms);
    }
  }
}

// The test room's port is fixed; on the shared loopback another test may hold it for a while. Call it on
// the test's main thread before any other thread starts.
inline std::unique_ptr<peer::Peer> peerOnTestPort() {
  // A loopback of this test's own where allowed: no other test of a parallel run, nor another checkout's
  // suite, can then hold the port.
  static const bool own = peer::ownLoopback();
  (void)own;
  peer::PeerOptions options;
  options.ports.game = 10001;
  return peerWhenPortsFree(options);
}

}  // namespace testsupport
