/*
 * Signals reach ordinary loop code through a non-blocking pipe. The constructor watches the read
 * end and installs the actions, onQuitSignal writes one byte to the end it finds in signalPipe,
 * and drain, run by the loop, turns each byte into a call of onSignal_. The loop must outlive the
 * instance, since the destructor unwatches through it.
 */
#include "platform/core/QuitSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/core/Loop.h"

namespace platform {
namespace {

std::atomic<int> signalPipe{-1};

void onQuitSignal(int signal) {
  // The write may change errno, which the interrupted code could be about to read.
  const int saved = errno;
  const int fd = signalPipe.load();
  if (fd >= 0) {
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t n = write(fd, &byte, 1);
  }
  errno = saved;
}

}  // namespace

QuitSignals::QuitSignals(Loop& loop, std::function<void(int)> onSignal) : loop_(loop), onSignal_(std::move(onSignal)) {
  if (signalPipe.load() >= 0) {
    diag("signals: quit signals are already handled elsewhere in this program");
    return;
  }
  if (pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
    diag(std::string("signals: no pipe (") + std::strerror(errno) + "); SIGINT and SIGTERM end the program at once");
    return;
  }
  watch_ = loop_.watch(pipe_[0], io::kReadable, [this](unsigned) { drain(); });
  // Published before the actions are installed, so that the first signal already finds a pipe to
  // write to.
  signalPipe.store(pipe_[1]);
  struct sigaction action {};
  action.sa_handler = &onQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigaction(SIGINT, &action, &oldInt_);
  sigaction(SIGTERM, &action, &oldTerm_);
}

QuitSignals::~QuitSignals() {
  // An instance that got no pipe installed nothing, so it leaves signalPipe and the current
  // actions alone.
  if (pipe_[1] < 0) return;
  if (watch_ != 0) {
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
    signalPipe.store(-1);
    loop_.unwatch(watch_);
  }
  close(pipe_[0]);
  close(pipe_[1]);
}

void QuitSignals::drain() {
  unsigned char bytes[16];
  ssize_t n = 0;
  while ((n = read(pipe_[0], bytes, sizeof bytes)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      if (onSignal_) callGuarded("signals: the quit handler", [&] { onSignal_(bytes[i]); });
    }
  }
}

}  // namespace platform
