/*
 * Tests TcpSocket over real loopback connections, with one thread playing both ends:
 * LoopbackListener is the server, and pumping the loop lets the socket make progress. Outcomes and
 * data notices arrive through handlers that a Recorder stores in order, and the tests compare
 * these lists to show what was raised and what stayed silent. A connection is usually pumped until
 * connected() before server.accept(), which works because the kernel finishes the handshake on its
 * own. Connect time-outs follow the loop's clock, so they pass through loop.advance() and not
 * through real waiting.
 */
#include "platform/net/TcpSocket.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <chrono>
#include <stdexcept>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/net/NetService.h"
#include "tests/platform/net/LoopbackListener.h"
#include "tests/support/PumpUntil.h"

using namespace platform;
using namespace std::chrono_literals;
using testsupport::LoopbackListener;
using testsupport::pumpFor;
using testsupport::pumpUntil;

namespace {

constexpr Millis kTimeout = 10000;

// The handlers capture this, so a Recorder must outlive the sockets it is attached to; the tests
// declare it before them.
struct Recorder {
  std::vector<SocketOutcome> outcomes;
  std::vector<std::size_t> notices;

  void attach(TcpSocket& socket) {
    socket.onOutcome([this](SocketOutcome o) { outcomes.push_back(o); });
    socket.onData([this](std::size_t n) { notices.push_back(n); });
  }
  // Looks at the latest outcome alone; an earlier one is not found.
  bool has(SocketOutcome o) const { return !outcomes.empty() && outcomes.back() == o; }
};

class TcpSocketTest : public testing::Test {
 protected:
  ManualClock clock;
  Loop loop{clock};
  NetService net{loop};
  Scope owner;
  Recorder rec;

  // Attaches the handlers before connecting, so no outcome can be missed. The socket comes back
  // with its attempt still in flight.
  std::unique_ptr<TcpSocket> connectTo(std::uint16_t port, const std::string& host = "127.0.0.1") {
    auto socket = std::make_unique<TcpSocket>(net, owner);
    rec.attach(*socket);
    socket->connect(host, port, kTimeout);
    return socket;
  }
};

TEST_F(TcpSocketTest, ConnectsLaterThanTheCall) {
  LoopbackListener server;
  auto socket = connectTo(server.port());
  EXPECT_TRUE(rec.outcomes.empty()) << "an outcome inside connect()";
  ASSERT_TRUE(pumpUntil(loop, [&] { return !rec.outcomes.empty(); }));
  EXPECT_EQ(rec.outcomes, std::vector{SocketOutcome::Connected});
  EXPECT_TRUE(socket->connected());
  EXPECT_TRUE(server.accept());
}

TEST_F(TcpSocketTest, ResolvesHostNames) {
  LoopbackListener server;
  auto socket = connectTo(server.port(), "localhost");
  ASSERT_TRUE(pumpUntil(loop, [&] { return !rec.outcomes.empty(); }));
  EXPECT_EQ(rec.outcomes, std::vector{SocketOutcome::Connected});
}

TEST_F(TcpSocketTest, RefusedAndUnresolvableEndInAddressError) {
  // A refused port, an empty name and a name that cannot resolve give the same outcome. The longer
  // bound of ten seconds leaves room for a slow name lookup.
  for (const std::string host : {"127.0.0.1", "", "no-such-host.invalid"}) {
    Recorder r;
    TcpSocket socket(net, owner);
    r.attach(socket);
    socket.connect(host, testsupport::closedPort(), kTimeout);
    EXPECT_TRUE(r.outcomes.empty()) << host;
    ASSERT_TRUE(pumpUntil(
        loop, [&] { return !r.outcomes.empty(); }, 10s))
        << host;
    EXPECT_EQ(r.outcomes, std::vector{SocketOutcome::AddressError}) << host;
    EXPECT_FALSE(socket.connected());
  }
}

TEST_F(TcpSocketTest, SilentServerEndsInAddressErrorAfterTheTimeOutOnTheLoopClock) {
  // A listener whose accept queue is full drops new handshakes: the connection attempt gets no answer.
  LoopbackListener server(0);
  // With a backlog of 0 Linux still queues one connection. The filler takes that place and is
  // never accepted, so the socket under test gets no answer.
  int filler = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(server.port());
  ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

  auto socket = connectTo(server.port());
  pumpFor(loop, 100ms);
  // Makes sure the attempt is really hanging; otherwise the time-out checks below would prove
  // nothing.
  ASSERT_TRUE(rec.outcomes.empty()) << "the full listener answered after all";
  loop.advance(kTimeout - 1);
  EXPECT_TRUE(rec.outcomes.empty());
  loop.advance(1);
  EXPECT_EQ(rec.outcomes, std::vector{SocketOutcome::AddressError});
  EXPECT_FALSE(socket->connected());
  ::close(filler);
}

TEST_F(TcpSocketTest, DataSplitAcrossReadsIsReadWhole) {
  LoopbackListener server;
  auto socket = connectTo(server.port());
  std::vector<std::uint32_t> values;
  // Reads whole 8-byte records only, the way a packet reader waits for a full header.
  socket->onData([&](std::size_t available) {
    rec.notices.push_back(available);
    EXPECT_EQ(available, socket->bytesAvailable());
    while (socket->bytesAvailable() >= 8) {
      // Takes one record as two little-endian halves. The signed half is stored as unsigned and
      // cast back when it is compared.
      values.push_back(*socket->readUInt32LE());
      values.push_back(static_cast<std::uint32_t>(*socket->readInt32LE()));
    }
  });
  ASSERT_TRUE(pumpUntil(loop, [&] { return socket->connected(); }));
  ASSERT_TRUE(server.accept());

  // Five bytes hold the value 1 and the first byte of -2. That is less than a record of 8, so the
  // handler leaves them in the socket.
  ASSERT_TRUE(server.send({1, 0, 0, 0, 0xfe}));
  ASSERT_TRUE(pumpUntil(loop, [&] { return rec.notices.size() == 1; }));
  EXPECT_EQ(rec.notices[0], 5u);
  EXPECT_TRUE(values.empty());

  // Seven more bytes make 12: the record takes 8, with FE FF FF FF read as -2, and 4 stay
  // buffered.
  ASSERT_TRUE(server.send({0xff, 0xff, 0xff, 0x78, 0x56, 0x34, 0x12}));
  ASSERT_TRUE(pumpUntil(loop, [&] { return socket->bytesAvailable() == 4 && values.size() == 2; }));
  EXPECT_EQ(values[0], 1u);
  EXPECT_EQ(static_cast<std::int32_t>(values[1]), -2);
  // Asks for 5 bytes while 4 are there. The read must fail as a whole, because a partial one would
  // lose the start of the next value.
  std::uint8_t tooMany[5];
  EXPECT_FALSE(socket->read(tooMany)) << "a short read must consume nothing";
  EXPECT_EQ(socket->bytesAvailable(), 4u);
  EXPECT_EQ(socket->readBytes(4), (std::vector<std::uint8_t>{0x78, 0x56, 0x34, 0x12}));
  EXPECT_FALSE(socket->readUInt32LE().has_value());
}

TEST_F(TcpSocketTest, AFailingDataHandlerEndsOnlyItsPass) {
  LoopbackListener server;
  auto socket = connectTo(server.port());
  // Reads nothing and throws on the first notice, so the test can see that both the connection and
  // the unread bytes survive a failing handler.
  socket->onData([&](std::size_t n) {
    rec.notices.push_back(n);
    if (rec.notices.size() == 1) throw std::runtime_error("bad packet");
  });
  ASSERT_TRUE(pumpUntil(loop, [&] { return socket->connected(); }));
  ASSERT_TRUE(server.accept());
  testsupport::captureDiagnostics();
  ASSERT_TRUE(server.send({1, 2}));
  ASSERT_TRUE(pumpUntil(loop, [&] { return rec.notices.size() == 1; }));
  const std::string lines = testsupport::capturedDiagnostics();
  EXPECT_NE(lines.find("bad packet"), std::string::npos);
  ASSERT_TRUE(server.send({3}));
  ASSERT_TRUE(pumpUntil(loop, [&] { return rec.notices.size() == 2; }));
  // The notice gives the total waiting, not the newly arrived part: 2 unread bytes plus 1 new one.
  EXPECT_EQ(rec.notices[1], 3u) << "unread bytes wait for the next pass";
}

TEST_F(TcpSocketTest, PacketsAreWrittenWholeAndInOrder) {
  LoopbackListener server;
  auto socket = connectTo(server.port());
  // Had this packet been queued instead of dropped, the stream received below would start with 1,
  // 2, 3.
  EXPECT_FALSE(socket->send({1, 2, 3})) << "a send before the connection is dropped";
  ASSERT_TRUE(pumpUntil(loop, [&] { return socket->connected(); }));
  ASSERT_TRUE(server.accept());
  std::vector<std::uint8_t> big(200000);
  // Since 7 is odd, the pattern repeats after 256 bytes and not sooner, so a lost or moved piece
  // shows up in the comparison.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  EXPECT_TRUE(socket->send({9, 8, 7}));
  EXPECT_TRUE(socket->send(big));
  EXPECT_TRUE(socket->send({6, 5}));
  std::vector<std::uint8_t> expected{9, 8, 7};
  expected.insert(expected.end(), big.begin(), big.end());
  expected.push_back(6);
  expected.push_back(5);
  std::vector<std::uint8_t> got;
  // Reads in short turns of 1 ms between loop steps. A long blocking read would stop the loop,
  // which runs on this same thread and may still have bytes to write.
  ASSERT_TRUE(pumpUntil(loop, [&] {
    auto more = server.receive(expected.size() - got.size(), 1);
    got.insert(got.end(), more.begin(), more.end());
    return got.size() == expected.size();
  }));
  EXPECT_EQ(got, expected);
}

TEST_F(TcpSocketTest, PeerCloseRaisesClosedOnceAndKeepsWhatArrived) {
  LoopbackListener server;
  auto socket = connectTo(server.port());
  ASSERT_TRUE(pumpUntil(loop, [&] { return socket->connected(); }));
  ASSERT_TRUE(server.accept());
  ASSERT_TRUE(server.send({4, 3, 2, 1}));
  server.closePeer();
  ASSERT_TRUE(pumpUntil(loop, [&] { return rec.has(SocketOutcome::Closed); }));
  pumpFor(loop, 50ms);
  EXPECT_EQ(rec.outcomes, (std::vector{SocketOutcome::Connected, SocketOutcome::Closed}));
  EXPECT_FALSE(socket->connected());
  // Bytes that arrived before the close stay readable: 04 03 02 01 in little-endian order is
  // 0x01020304.
  EXPECT_EQ(socket->readUInt32LE(), 0x01020304u);
  EXPECT_FALSE(socket->send({1}));
}

TEST_F(TcpSocketTest, LocalCloseRaisesNothing) {
  LoopbackListener server;
  auto socket = connectTo(server.port());
  ASSERT_TRUE(pumpUntil(loop, [&] { return socket->connected(); }));
  ASSERT_TRUE(server.accept());
  ASSERT_TRUE(server.send({1, 2, 3}));
  // The loop has not run since the server sent its bytes, so no notice was given; close() must
  // drop whatever is on its way.
  socket->close();
  EXPECT_FALSE(socket->connected());
  EXPECT_TRUE(server.peerClosed());
  pumpFor(loop, 100ms);
  EXPECT_EQ(rec.outcomes, std::vector{SocketOutcome::Connected});
  EXPECT_TRUE(rec.notices.empty());
  EXPECT_EQ(socket->bytesAvailable(), 0u);

  // Closing an attempt in flight raises nothing either, not even its time-out.
  auto second = connectTo(server.port());
  second->close();
  pumpFor(loop, 50ms);
  // Passes the full time-out, so a timer that survived close() would report AddressError here.
  loop.advance(kTimeout);
  EXPECT_EQ(rec.outcomes, std::vector{SocketOutcome::Connected});
}

TEST_F(TcpSocketTest, NothingRunsOnceTheOwnerIsDisposed) {
  LoopbackListener server;
  // Disposed while the connect completes: the completion comes late and is dropped.
  auto socket = connectTo(server.port());
  // Disposes before the loop has run, so the outcome cannot have been delivered yet.
  owner.dispose();
  pumpFor(loop, 100ms);
  EXPECT_TRUE(rec.outcomes.empty());
  EXPECT_FALSE(socket->connected());
  EXPECT_EQ(owner.liveCount(), 0u);

  // Disposed inside a data notice: the rest of the stream and the peer's close are dropped.
  LoopbackListener secondServer;
  Scope second;
  Recorder r;
  TcpSocket s2(net, second);
  r.attach(s2);
  s2.onData([&](std::size_t n) {
    r.notices.push_back(n);
    // Ends the owner while the socket is still inside its own data handler; the byte and the close
    // sent below must raise no further notice.
    second.dispose();
  });
  s2.connect("127.0.0.1", secondServer.port(), kTimeout);
  ASSERT_TRUE(pumpUntil(loop, [&] { return s2.connected(); }));
  EXPECT_EQ(second.liveCount(), 1u);
  ASSERT_TRUE(secondServer.accept());
  ASSERT_TRUE(secondServer.send({1}));
  ASSERT_TRUE(pumpUntil(loop, [&] { return !r.notices.empty(); }));
  secondServer.send({2});
  secondServer.closePeer();
  pumpFor(loop, 100ms);
  EXPECT_EQ(r.notices.size(), 1u);
  EXPECT_EQ(r.outcomes, std::vector{SocketOutcome::Connected});
  EXPECT_EQ(second.liveCount(), 0u);
}

TEST_F(TcpSocketTest, DestroyingTheSocketInsideItsOwnNoticeIsSafe) {
  LoopbackListener server;
  auto socket = connectTo(server.port());
  // Replaces the Recorder's handler with one that destroys the socket in the middle of its own
  // call. The outcome is stored before the reset, and nothing of the socket is used afterwards.
  socket->onOutcome([&](SocketOutcome o) {
    rec.outcomes.push_back(o);
    socket.reset();
  });
  ASSERT_TRUE(pumpUntil(loop, [&] { return !rec.outcomes.empty(); }));
  EXPECT_EQ(socket, nullptr);
  pumpFor(loop, 50ms);
  EXPECT_EQ(rec.outcomes, std::vector{SocketOutcome::Connected});
}

TEST_F(TcpSocketTest, ReconnectingDropsTheOldConnectionSilently) {
  LoopbackListener server;
  auto socket = connectTo(server.port());
  ASSERT_TRUE(pumpUntil(loop, [&] { return socket->connected(); }));
  ASSERT_TRUE(server.accept());
  socket->connect("127.0.0.1", server.port(), kTimeout);
  // The second connection has not been accepted, so the listener's peer is still the first one,
  // and this shows that reconnecting closed it.
  EXPECT_TRUE(server.peerClosed());
  ASSERT_TRUE(pumpUntil(loop, [&] { return rec.outcomes.size() == 2; }));
  // No Closed appears between the two, since the drop was made on this side.
  EXPECT_EQ(rec.outcomes, (std::vector{SocketOutcome::Connected, SocketOutcome::Connected}));
}

}  // namespace
