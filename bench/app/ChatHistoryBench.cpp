// The chat history (run by hand): what adding one line costs when the history is full, against laying out
// that one line alone. A new line is laid out once; the lines already shown are not laid out again.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/model/UserInfo.h"
#include "app/model/single/MineData.h"
#include "app/view/common/RichTxtVector.h"
#include "app/view/fight/ChatLine.h"
#include "app/view/fight/FightChatView.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/TextField.h"
#include "tests/app/model/single/DropSingletons.h"

namespace {

app::TalkRecord record(int i) {
  app::TalkRecord talk;
  talk.fromName = "玩家" + std::to_string(i % 3);
  talk.msg = "第" + std::to_string(i) + "句：今天的牌不错，再来一局吧";
  talk.color = 0xFFFFFF;
  return talk;
}

struct Table {
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  Table() {
    auto own = std::make_shared<app::UserInfo>();
    own->_nikeName = "我";
    app::MineData::instance()->_userInfo = own;
  }
  ~Table() {
    scope.dispose();
    testsupport::dropSingletons();
  }
};

// The limit: one line of the history laid out in a field of the view's width.
void LayOutOneLine(benchmark::State& state) {
  const std::string html = app::ChatLine::build(record(7), "我");
  platform::TextFormat format;
  format.size = 16;
  format.color = 0xFFFFFF;
  const auto layOut = [&] {
    auto line = platform::TextField::create();
    line->setDefaultFormat(format);
    line->setMultiline(true);
    line->setWordWrap(true);
    line->setSize(284, 146);
    line->setHtmlText(html);
    line->setAutoSize(platform::TextAutoSize::Left);
    benchmark::DoNotOptimize(line->textHeight());
  };
  // The font opens with the first text laid out.
  layOut();
  for (auto _ : state) {
    layOut();
  }
}
BENCHMARK(LayOutOneLine)->Unit(benchmark::kMicrosecond);

// One line appended to a view that holds 99 to 148 lines (refilled to 99, untimed, every 50 lines).
void AppendLineToFullView(benchmark::State& state) {
  Table table;
  auto view = app::RichTxtVector::create(table.scope, table.loop, 284, 146, 0);
  view->autoScroll = true;
  const std::string html = app::ChatLine::build(record(7), "我");
  const auto refill = [&] {
    view->clear();
    for (int i = 0; i < 99; ++i) {
      view->appendText(html);
    }
  };
  refill();
  int added = 0;
  for (auto _ : state) {
    view->appendText(html);
    if (++added == 50) {
      state.PauseTiming();
      refill();
      added = 0;
      state.ResumeTiming();
    }
  }
  view->dispose();
}
BENCHMARK(AppendLineToFullView)->Unit(benchmark::kMicrosecond);

// addMsg on the panel, over whole cycles of the cap: 50 lines appended one by one, then the cut to the
// newest 50, which lays those out again once.
void AddMsgOverTheCapCycle(benchmark::State& state) {
  Table table;
  auto chat = app::FightChatView::create(table.scope, table.loop, nullptr);
  int i = 0;
  for (auto _ : state) {
    chat->addMsg(record(++i));
  }
  chat->dispose();
}
BENCHMARK(AddMsgOverTheCapCycle)->Unit(benchmark::kMicrosecond);

}  // namespace
