// The table's automatic reports as the feedback endpoint receives them: the table-state report's fields and
// layout, and at most the limit of reports per hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameKovSettings.h"
#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/Raise.h"
#include "app/model/RoomInfo.h"
#include "app/model/single/ConstData.h"
#include "app/view/fight/AutoReport.h"
#include "app/view/fight/FightView.h"
#include "tests/app/control/http/WebPeerFixture.h"
#include "tests/app/view/fight/TableFixture.h"

namespace app {
namespace {

// A table test whose feedback settings point at the web peer on this machine, so a report travels
// over HTTP and is read back as the peer parsed it. SetUp fills the settings and the room; a test
// then calls startReporting, raises failures with check and reads the outcome with received.
class AutoReportPeerTest : public testsupport::TableFixture {
 protected:
  testsupport::PeerWebClient web{loop};

  void SetUp() override {
    TableFixture::SetUp();
    GameKovSettings& settings = GameKovSettings::current();
    settings.feedbackHost = "127.0.0.1:" + std::to_string(web.peer.ports().feedback);
    settings.feedbackReporterId = "9001";
    settings.feedbackReporterNickname = "报告员";
    settings.feedbackKey = "k3y";
    auto room = std::make_shared<RoomInfo>();
    room->_gameId = 1;
    ConstData::instance()->_roomInfo = room;
  }

  void startReporting() {
    start();
    table->setReportSender(sendAutoReport);
  }
  void check(const std::string& text) { app::raise(*table, Events::DEBUG_SEND_BUG, DebugBugData{text}); }
  // Lets the traffic settle before reading. The peer keeps its calls, so a second call in the same
  // test also returns the earlier reports.
  std::vector<peer::WebCall> received() {
    EXPECT_TRUE(web.settle());
    return web.callsTo("/feedback/index/ajaxSubmit.html");
  }
};

TEST_F(AutoReportPeerTest, AFailedCheckPostsTheTableStateAsTheEndpointExpectsIt) {
  startReporting();
  check("收到服务器消息：有玩家已准备。但在客户端找不到该用户.btSeat=5");
  const auto calls = received();
  ASSERT_EQ(calls.size(), 1u);
  const auto& form = calls[0].form;
  EXPECT_EQ(form.at("userid"), "9001");
  EXPECT_EQ(form.at("nickname"), "报告员");
  EXPECT_EQ(form.at("gameid"), "1");
  EXPECT_EQ(form.at("autykey"), "k3y");
  EXPECT_EQ(form.at("title"), "客户端出错1129-2130");
  EXPECT_EQ(form.at("type"), "4");
  EXPECT_EQ(form.at("png"), "");
  const std::string& content = form.at("content");
  // rfind with position 0 gives 0 only when the content begins with this text; whatever follows
  // the prefix is left open here.
  EXPECT_EQ(content.rfind("[是否有断线重连]false【问题用户ID=4242,问题用户昵称="
                          "我】【收到服务器消息：有玩家已准备。但在客户端找不到该用户"
                          ".btSeat=5】，战斗场景信息如下：prevOutCardId=-1,视图中游戏中人数=3；用户ID=4242,用户昵称=我,"
                          "用户座位号=0,桌号=3,手牌列表=",
                          0),
            0u)
      << content;
  EXPECT_NE(content.find(std::string(16, '|') + "数据中游戏中人数="), std::string::npos) << content;
  // Six bytes is the length of "len=0."; on a content shorter than that, substr would throw.
  EXPECT_EQ(content.substr(content.size() - 6), "len=0.") << "the room history ends it";
}

TEST_F(AutoReportPeerTest, AtMostTwentyDistinctReportsReachTheEndpointInAHand) {
  startReporting();
  for (int i = 0; i < 25; ++i) {
    check("check " + std::to_string(i));
    // Each text is raised twice, which makes 50 checks of 25 distinct texts.
    check("check " + std::to_string(i));
  }
  EXPECT_EQ(received().size(), AutoReportLimit::MAX_PER_HAND);
  table->continueInitialize();
  // This text already went out in the first hand, so the one extra post shows that a new hand
  // clears the remembered texts as well as the count.
  check("check 0");
  EXPECT_EQ(received().size(), AutoReportLimit::MAX_PER_HAND + 1) << "a new hand reports again";
}

TEST_F(AutoReportPeerTest, NoReportWhileTheKeyIsUnset) {
  // The other settings stay filled, so the empty key alone must hold the report back.
  GameKovSettings::current().feedbackKey.clear();
  startReporting();
  check("check");
  EXPECT_TRUE(received().empty());
}

}  // namespace
}  // namespace app
