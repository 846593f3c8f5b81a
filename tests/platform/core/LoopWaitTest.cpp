// The loop's one wait: watched descriptors, calls from other threads and quit signals end it; nothing else.
#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/LoopInbox.h"
#include "platform/core/ManualClock.h"
#include "platform/core/MonotonicClock.h"
#include "platform/core/QuitSignals.h"

namespace {

using platform::Loop;
using platform::ManualClock;
using platform::Millis;
namespace io = platform::io;

// Owns both ends of a pipe: fd[0] is read and fd[1] written. The constructor and take() use EXPECT
// because a fatal assertion can only return from a function without a result.
struct Pipe {
  int fd[2] = {-1, -1};
  Pipe() { EXPECT_EQ(pipe(fd), 0); }
  ~Pipe() {
    close(fd[0]);
    close(fd[1]);
  }
  void put(char c = 'x') const { ASSERT_EQ(write(fd[1], &c, 1), 1); }
  char take() const {
    char c = 0;
    EXPECT_EQ(read(fd[0], &c, 1), 1);
    return c;
  }
};

struct LoopWait : testing::Test {
  ManualClock clock;
  Loop loop{clock};
};

TEST_F(LoopWait, AReadyDescriptorRunsItsHandlerAtTheNextStepOnly) {
  Pipe p;
  std::vector<unsigned> seen;
  const platform::WatchId id = loop.watch(p.fd[0], io::kReadable, [&](unsigned ready) {
    seen.push_back(ready);
    // Drains the pipe. A byte left inside would keep the descriptor readable and run the handler
    // again at the third step.
    p.take();
  });
  ASSERT_NE(id, 0u);
  loop.step();
  EXPECT_TRUE(seen.empty()) << "nothing was ready";
  p.put();
  loop.step();
  EXPECT_EQ(seen, std::vector<unsigned>{io::kReadable});
  loop.step();
  EXPECT_EQ(seen.size(), 1u) << "drained: not ready any more";
  EXPECT_TRUE(loop.unwatch(id));
  EXPECT_FALSE(loop.unwatch(id));
  // This byte stays unread, so the descriptor is ready again, but without a watch nothing runs.
  p.put();
  loop.step();
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(LoopWait, AHandlerMayUnwatchItselfAndOthersOfTheSameBatch) {
  Pipe a, b;
  int ranA = 0, ranB = 0;
  platform::WatchId idB = 0;
  const platform::WatchId idA = loop.watch(a.fd[0], io::kReadable, [&](unsigned) {
    ++ranA;
    loop.unwatch(idB);
    loop.unwatch(idA);
  });
  idB = loop.watch(b.fd[0], io::kReadable, [&](unsigned) {
    ++ranB;
    loop.unwatch(idA);
    loop.unwatch(idB);
  });
  a.put();
  b.put();
  loop.step();
  // Neither handler reads its byte, so both pipes stay ready throughout. The sum is checked
  // because the order within a batch is not fixed.
  EXPECT_EQ(ranA + ranB, 1) << "the first handler removed the other one of the same batch";
  loop.step();
  EXPECT_EQ(ranA + ranB, 1);
}

TEST_F(LoopWait, WatchingForWritingAndChangingTheWatch) {
  Pipe p;
  int writable = 0;
  const platform::WatchId id = loop.watch(p.fd[1], io::kWritable, [&](unsigned ready) {
    if (ready & io::kWritable) ++writable;
  });
  // An empty pipe has room, so its write end is ready at once.
  loop.step();
  EXPECT_EQ(writable, 1);
  EXPECT_TRUE(loop.changeWatch(id, io::kReadable));
  loop.step();
  EXPECT_EQ(writable, 1) << "no longer watched for writing";
  // A negative descriptor is refused, and 0 says that no watch was made.
  EXPECT_EQ(loop.watch(-1, io::kReadable, [](unsigned) {}), 0u);
}

TEST_F(LoopWait, AThrowingHandlerEndsOnlyItself) {
  Pipe a, b;
  bool ranB = false;
  loop.watch(a.fd[0], io::kReadable, [&](unsigned) {
    a.take();
    throw std::runtime_error("bad");
  });
  loop.watch(b.fd[0], io::kReadable, [&](unsigned) {
    b.take();
    ranB = true;
  });
  a.put();
  b.put();
  testsupport::captureDiagnostics();
  loop.step();
  const std::string err = testsupport::capturedDiagnostics();
  EXPECT_TRUE(ranB);
  EXPECT_NE(err.find("bad"), std::string::npos);
}

TEST_F(LoopWait, WaitingEndsWhenADescriptorTurnsReady) {
  Pipe p;
  bool ran = false;
  loop.watch(p.fd[0], io::kReadable, [&](unsigned) {
    p.take();
    ran = true;
  });
  std::thread writer([&] { p.put(); });
  // The writer may be done before the wait begins. The unread byte keeps the descriptor ready, so
  // the wait ends in that case too.
  loop.waitForIo(-1);  // no limit: only the pipe can end it
  writer.join();
  // The wait itself calls no handler; that is left to the step.
  loop.step();
  EXPECT_TRUE(ran);
}

TEST_F(LoopWait, CallsFromOtherThreadsWakeTheWaitAndRunOnTheLoopThread) {
  std::atomic<int> posted = 0;
  std::vector<std::thread::id> ranOn;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, inbox = loop.inbox()] {
      for (int i = 0; i < 50; ++i) {
        // The vector needs no lock: the posted calls run on the loop's thread, which is also the
        // one that reads it.
        inbox->post([&] { ranOn.push_back(std::this_thread::get_id()); });
        ++posted;
      }
    });
  }
  // Four threads with 50 calls each make 200. The count decides the end, not the number of
  // wake-ups, as one wake-up may cover several posts.
  while (ranOn.size() < 200) {
    loop.waitForIo(-1);
    loop.step();
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(ranOn.size(), 200u);
  for (const auto& id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(LoopWait, AWakeOnlyEndsTheWaitAndRunsNothing) {
  std::thread waker([inbox = loop.inbox()] { inbox->wake(); });
  loop.waitForIo(-1);
  waker.join();
  loop.step();
  EXPECT_EQ(loop.timeUntilNextWork(), -1) << "nothing scheduled, nothing left to do";
}

TEST(LoopInboxAfterTheLoop, PostsAreDroppedOnceTheLoopEnded) {
  std::shared_ptr<platform::LoopInbox> inbox;
  {
    ManualClock clock;
    Loop loop(clock);
    inbox = loop.inbox();
  }
  bool ran = false;
  auto kept = std::make_shared<int>(1);
  inbox->post([&ran, kept] { ran = true; });
  EXPECT_FALSE(ran);
  // The posted lambda held the second reference. A count of 1 shows that it was destroyed and not
  // stored in the inbox, which outlives the loop.
  EXPECT_EQ(kept.use_count(), 1) << "the dropped call was freed at once";
}

TEST(LoopRun, WithNothingScheduledTheRunWaitsUntilAnotherThreadPosts) {
  platform::MonotonicClock clock;
  Loop loop(clock);
  rusage before{};
  // Counts for this thread alone, so the poster's sleep does not enter into it.
  getrusage(RUSAGE_THREAD, &before);
  std::thread poster([inbox = loop.inbox(), &loop] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    inbox->post([&loop] { loop.quit(7); });
  });
  EXPECT_EQ(loop.run(), 7);
  poster.join();
  rusage after{};
  getrusage(RUSAGE_THREAD, &after);
  // Waiting without a deadline is one sleep: a handful of switches, not one per millisecond.
  EXPECT_LT(after.ru_nvcsw - before.ru_nvcsw, 10);
}

TEST(QuitSignalsTest, SignalsBecomeCallsOnTheLoop) {
  for (const int sig : {SIGTERM, SIGINT}) {
    platform::MonotonicClock clock;
    Loop loop(clock);
    std::vector<int> got;
    {
      platform::QuitSignals signals(loop, [&](int s) {
        got.push_back(s);
        loop.quit(0);
      });
      // Fatal on purpose: without the handler in place, the raise below would end the test
      // process.
      ASSERT_TRUE(signals.active());
      // raise() returns after the signal handler has run in this thread, so the empty list checked
      // next shows that the callback was left for the loop.
      raise(sig);
      EXPECT_TRUE(got.empty()) << "never inside the signal handler";
      EXPECT_EQ(loop.run(), 0);
    }
    EXPECT_EQ(got, std::vector<int>{sig});
    // The earlier action is back once the handler object is gone.
    struct sigaction now {};
    // A null new action makes this a query that changes nothing.
    sigaction(sig, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
  }
}

TEST(QuitSignalsTest, OneHandlerAtATime) {
  ManualClock clock;
  Loop loop(clock);
  platform::QuitSignals first(loop, [](int) {});
  testsupport::captureDiagnostics();
  // Signal actions belong to the whole process, so a second object cannot have its own. It stays
  // inactive with a diagnostic, and the first keeps working.
  platform::QuitSignals second(loop, [](int) {});
  EXPECT_NE(testsupport::capturedDiagnostics().find("already"), std::string::npos);
  EXPECT_TRUE(first.active());
  EXPECT_FALSE(second.active());
}

}  // namespace
