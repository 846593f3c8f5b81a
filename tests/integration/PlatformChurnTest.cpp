// Makes and disposes many module-like views for a fixed number of rounds under the manual clock: display trees
// with text fields, filters, a drag, listeners, timers, delayed calls, tweens and enter-frame listeners, each
// view with its own sockets, web requests and sounds, half of them disposed from inside their own callbacks
// while replies are still on their way. The sanitizers catch any callback that reaches a disposed view; the
// checks at the end catch anything that was left registered.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/core/Timer.h"
#include "platform/core/TimerEvent.h"
#include "platform/core/Tweener.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/DisplayTweens.h"
#include "platform/display/Drag.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/DropShadowFilter.h"
#include "platform/display/EnterFrameTicker.h"
#include "platform/display/FilterRendering.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/PointerEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/media/SoundPlayer.h"
#include "platform/net/HttpClient.h"
#include "tests/platform/net/LoopbackListener.h"
#include "tests/platform/net/LoopbackWebServer.h"
#include "platform/net/NetService.h"
#include "platform/net/TcpSocket.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TestPaths.h"

using namespace platform;

namespace {

constexpr int kRounds = 60;

// What a window or a module view owns: one scope for everything that can call back into it.
struct ChurnView {
  Scope scope;
  std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
  std::vector<std::unique_ptr<TcpSocket>> sockets;
  std::unique_ptr<HttpClient> web;

  void dispose() {
    root->dispose();
    scope.dispose();
  }
};

}  // namespace

TEST(Churn, ViewsWithTextFiltersSocketsRequestsAndSoundsLeaveNothingBehind) {
  ManualClock clock;
  Loop loop(clock);
  Tweener tweener(loop);
  NetService net(loop);
  SoundPlayer sounds(loop, testsupport::sourceDir() + "/tests/platform/media/fixtures");
  testsupport::LoopbackListener listener(2 * kRounds + 8);  // the kernel completes connections without accept()
  testsupport::LoopbackWebServer server;
  server.routes().Get("/hello",
                      [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
  server.start();

  auto stage = std::make_shared<Stage>();
  std::mt19937 rng(2024);
  std::vector<std::weak_ptr<DisplayObject>> everything;
  int callbacks = 0;
  int replies = 0;
  int soundEnds = 0;

  for (int round = 0; round < kRounds; ++round) {
    auto view = std::make_unique<ChurnView>();
    ChurnView* v = view.get();
    stage->addChild(v->root);
    everything.push_back(v->root);

    for (int i = 0; i < 12; ++i) {
      auto node = std::make_shared<Sprite>();
      node->graphics().fillRect({0, 0, double(rng() % 200 + 10), double(rng() % 100 + 10)}, rng() & 0xFFFFFF);
      node->setPosition(rng() % 1700, rng() % 900);
      v->root->addChild(node);
      everything.push_back(node);
      Sprite* raw = node.get();

      auto field = TextField::create();
      field->setInput(i % 2 == 0);
      field->setSize(160, 30);
      field->setHtmlText("<font color='#ffff00'>第" + std::to_string(round) + "桌</font> <b>" + std::to_string(i) +
                         "</b>");
      node->addChild(field);
      everything.push_back(field);

      if (i % 3 == 0) setFilters(*node, {std::make_shared<GlowFilter>(0xFF0000, 1.0f, 4.0f, 4.0f, 2.0f)});
      if (i % 5 == 0)
        setFilters(*field, {std::make_shared<DropShadowFilter>(2.0f, 45.0f, 0x000000, 0.8f, 3.0f, 3.0f, 1.0f)});

      v->scope.listen(node, PointerEvent::kDown, [&callbacks, node = std::weak_ptr<Sprite>(node)](Event&) {
        ++callbacks;
        if (auto n = node.lock()) Drag::start(n);
      });
      v->scope.listen(node, PointerEvent::kClick, [&callbacks, v, round](Event&) {
        ++callbacks;
        if (round % 4 == 3) v->dispose();  // a window closing inside its own click
      });
      if (i % 2 == 0) {
        tweener.to(node, {tweenX(node, 0), tweenAlpha(node, 0.2)}, {.duration = 0.1 + (rng() % 4) / 10.0}, &v->scope);
      }
      if (i % 4 == 0) {
        v->scope.callLater(loop, rng() % 300, [&callbacks, raw] {
          ++callbacks;
          raw->setVisible(!raw->visible());
        });
      }
      if (i % 6 == 0) {
        auto timer = Timer::create(loop, 20, 4);
        timer->ownBy(v->scope);
        timer->addEventListener(TimerEvent::TIMER, [&callbacks, raw](Event&) {
          ++callbacks;
          raw->setY(raw->y() + 1);
        });
        timer->start();
      }
      if (i % 5 == 0) {
        v->scope.listen(node, DisplayEvents::kEnterFrame, [&callbacks, field = field.get()](Event&) {
          ++callbacks;
          field->setText(std::to_string(callbacks));
        });
      }
    }

    // Two sockets, two requests and a sound: some answers come before the dispose, some after, some never.
    // Which of them disposes the view from inside its own callback depends on the round.
    for (int s = 0; s < 2; ++s) {
      auto socket = std::make_unique<TcpSocket>(net, v->scope);
      TcpSocket* raw = socket.get();
      socket->onOutcome([&callbacks, raw, v, s, round](SocketOutcome outcome) {
        ++callbacks;
        if (outcome == SocketOutcome::Connected) raw->send({2, 0, 0, 0, 1, 0, 0, 0});
        if (s == 1 && round % 4 == 0) v->dispose();  // disposed from inside a socket notice
      });
      socket->onData([&callbacks](std::size_t) { ++callbacks; });
      socket->connect("127.0.0.1", listener.port(), 1000);
      v->sockets.push_back(std::move(socket));
    }
    v->web = std::make_unique<HttpClient>(net, v->scope, server.base());
    v->web->get("hello", [&callbacks, &replies, v, round](const std::string&) {
      ++callbacks;
      ++replies;
      if (round % 4 == 1) v->dispose();  // disposed from inside a web reply
    });
    v->web->get(
        "missing", [&callbacks](const std::string&) { ++callbacks; },
        [&callbacks](const HttpFailure&) { ++callbacks; });
    sounds.play(round % 8 == 2 ? "missing.mp3" : "beep.mp3", 1, 0.5, v->scope, [&callbacks, &soundEnds, v, round] {
      ++callbacks;
      ++soundEnds;
      if (round % 4 == 2) v->dispose();  // disposed from inside a sound's end
    });

    // Input, time and now and then a picture; then the view goes, by itself or by its owner.
    for (int k = 0; k < 4; ++k) {
      Point p{double(rng() % 1920), double(rng() % 1080)};
      stage->pointerMove(p);
      stage->pointerDown(p);
      stage->pointerMove({p.x + 5, p.y + 5});
      stage->pointerUp({p.x + 5, p.y + 5});
    }
    loop.advance(rng() % 120);
    // In these rounds the web reply or the sound's end disposes the view: wait for it (real time: the reply
    // comes from the loopback server, the end from the audio thread).
    if (round % 4 == 1 || round % 4 == 2) {
      EXPECT_TRUE(testsupport::pumpUntil(loop, [v] { return v->scope.isDisposed(); })) << "round " << round;
    }
    if (round % 10 == 0) drawToImage(*stage, 320, 180, {.transform = {1.0 / 6, 1.0 / 6, 0, 0}});
    if (round % 2 == 0) {
      v->scope.callLater(loop, 0, [v] { v->dispose(); });
      loop.advance(1);
    }
    v->dispose();
    EXPECT_EQ(v->scope.liveCount(), 0u) << "round " << round;
    view.reset();
    loop.advance(30);
  }

  // Late answers for disposed views arrive now and find nothing.
  for (int i = 0; i < 50; ++i) loop.advance(20);
  EXPECT_GT(callbacks, 0);
  EXPECT_GE(replies, kRounds / 4);
  EXPECT_GE(soundEnds, kRounds / 4);
  EXPECT_EQ(stage->numChildren(), 0);
  EXPECT_EQ(tweener.activeCount(), 0u);
  EXPECT_EQ(loop.pendingCount(), 0u);
  EXPECT_EQ(EnterFrameTicker::count(), 0u);
  EXPECT_FALSE(Drag::current());
  for (const auto& w : everything) EXPECT_TRUE(w.expired());
}
