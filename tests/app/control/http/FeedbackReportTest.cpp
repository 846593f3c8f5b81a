// The automatic problem reports against the test peer's feedback endpoint.
#include "app/control/http/FeedbackReport.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <map>
#include <optional>
#include <string>

#include "app/GameKovSettings.h"
#include "app/control/http/Http.h"
#include "app/model/RoomInfo.h"
#include "app/model/game/FightRecords.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/view/windows/AdmitButView.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/net/NetService.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/peer/LocalPeer.h"
#include "tests/app/control/http/WebPeerFixture.h"

namespace app {
namespace {

using testsupport::pumpUntil;
using testsupport::WebPeerFixture;

// One constant serves as the configured setting and as the text searched for in the content, the
// title and the log, so the searches can't drift from what is really sent.
constexpr const char* KEY = "k3y-0f-th3-r3p0rts";

// Reports start in the client, through AdmitButView or FeedbackReport::send, and are judged by
// what the peer recorded, so a test has to pump the loop before it looks.
class FeedbackReportTest : public WebPeerFixture {
 protected:
  // Fills the four feedback settings a report needs, since an empty one makes send refuse. The
  // peer's port is known at run time, so the host text is put together here.
  void SetUp() override {
    GameKovSettings& settings = GameKovSettings::current();
    settings.feedbackHost = "127.0.0.1:" + std::to_string(peer.ports().feedback);
    settings.feedbackReporterId = "9001";
    settings.feedbackReporterNickname = "报告员";
    settings.feedbackKey = KEY;
    auto room = std::make_shared<RoomInfo>();
    // The game id travels with each report: this 1 is the "gameid" field expected in the posted
    // form.
    room->_gameId = 1;
    ConstData::instance()->_roomInfo = room;
  }
  // Both singletons outlive a test, so the room and the hand's messages are dropped here. The
  // settings need no line, because ModuleWebBinding writes its saved copy back in its destructor.
  void TearDown() override {
    ConstData::instance()->dispose();
    FightData::instance()->dispose();
  }

  // Builds a fresh list on each call, so it can serve as the polled condition of a wait. The peer
  // records calls to its other servers too, hence the filter.
  std::vector<peer::WebCall> reports() const {
    std::vector<peer::WebCall> out;
    for (const auto& call : peer.webCalls()) {
      if (call.server == "feedback") {
        out.push_back(call);
      }
    }
    return out;
  }
  peer::WebCall waitForReport() {
    EXPECT_TRUE(pumpUntil(loop, [&] { return !reports().empty(); }));
    // A failed EXPECT doesn't leave the function, and front() on an empty vector is undefined, so
    // a timeout hands back an empty call. A later form.at() on it throws and ends the test.
    return reports().empty() ? peer::WebCall{} : reports().front();
  }
  // Lets every request the client started reach the peer (or fail).
  void settle() { ASSERT_TRUE(web.settle()); }
};

TEST_F(FeedbackReportTest, PostsTheEightFieldsToTheEndpoint) {
  AdmitButView::debugSendBug("【问题】", "客户端出错", 4);
  const peer::WebCall call = waitForReport();
  EXPECT_EQ(call.method, "POST");
  EXPECT_EQ(call.path, "/feedback/index/ajaxSubmit.html");
  // The whole map is compared, so an extra or absent field fails as a wrong value does. The title
  // arrives with 1129-2130 appended to the text passed in, and "png" is sent though it is empty.
  EXPECT_EQ(call.form, (std::map<std::string, std::string>{{"userid", "9001"},
                                                           {"nickname", "报告员"},
                                                           {"gameid", "1"},
                                                           {"content", "【问题】"},
                                                           {"autykey", KEY},
                                                           {"title", "客户端出错1129-2130"},
                                                           {"type", "4"},
                                                           {"png", ""}}));
}

TEST_F(FeedbackReportTest, TheWholeFightReportAppendsTheHandsMessages) {
  auto fight = FightData::instance();
  fight->_downUserInfo = std::make_shared<UserInfo>();
  fight->_downUserInfo->_nikeName = "zhangsan";
  GameBeginRecord begin;
  begin.bankBtSeat = 0;
  begin.cardArr = {1, 2, 3};
  // The list holds pairs of command number and record. This one entry must come out as
  // "command=100" followed by the record's fields, with roomMode, which is not set here, written
  // as 0.
  fight->_fightListArr.push_back({100, begin});
  AdmitButView::debugAllFight("【相公战局】", "相公战局(zhangsan,)", 4);
  const peer::WebCall call = waitForReport();
  // The expected text is built after the report went out, from the same FightData, so the list has
  // to survive the sending unchanged.
  EXPECT_EQ(call.form.at("content"), "【相公战局】" + AdmitButView::getFightStr());
  // rfind with position 0 can match at the start and nowhere else, which makes this a prefix
  // check. It pins the literal format, which the comparison above can't do because both of its
  // sides come from getFightStr.
  EXPECT_EQ(call.form.at("content").rfind(
                "【相公战局】|||command=100---游戏开始：bankBtSeat=0,cardArr=1,2,3,roomMode=0|||", 0),
            0u)
      << call.form.at("content");
  EXPECT_EQ(call.form.at("title"), "相公战局(zhangsan,)1129-2130");
}

TEST_F(FeedbackReportTest, TheKeyNeverTravelsInTheContentOrTheTitleAndIsNeverLogged) {
  testsupport::captureDiagnostics();
  // The key is planted in both free texts, so the searches below fail unless it is taken out
  // before the post.
  AdmitButView::debugSendBug(std::string("nickname=") + KEY, std::string("t") + KEY, 5);
  const peer::WebCall call = waitForReport();
  // The log is read after the request has ended, so lines written on completion are searched as
  // well.
  settle();
  const std::string log = testsupport::capturedDiagnostics();
  EXPECT_EQ(call.form.at("content").find(KEY), std::string::npos) << call.form.at("content");
  EXPECT_EQ(call.form.at("title").find(KEY), std::string::npos) << call.form.at("title");
  // Removing the key from the texts must not touch its own field, which still has to carry it
  // whole.
  EXPECT_EQ(call.form.at("autykey"), KEY);
  EXPECT_EQ(call.form.at("type"), "5");
  EXPECT_EQ(log.find(KEY), std::string::npos) << log;
  EXPECT_EQ(log.find("nickname="), std::string::npos) << "the body is not logged: " << log;
}

TEST_F(FeedbackReportTest, NothingIsSentWhileASettingIsMissing) {
  // Walks the settings by pointer to member and empties one per round. Putting the value back at
  // the end of the round keeps the next refusal down to a single missing setting.
  for (std::string GameKovSettings::*missing :
       {&GameKovSettings::feedbackHost, &GameKovSettings::feedbackReporterId,
        &GameKovSettings::feedbackReporterNickname, &GameKovSettings::feedbackKey}) {
    GameKovSettings& settings = GameKovSettings::current();
    const std::string value = settings.*missing;
    settings.*missing = "";
    EXPECT_FALSE(FeedbackReport::send("c", "t", 4));
    settings.*missing = value;
  }
  // A false result alone would not show that no request was started, so the client's count of open
  // calls is checked too.
  EXPECT_EQ(http.outstanding(), 0u);
  // A report after them shows that nothing came before it.
  AdmitButView::debugSendBug("last", "t", 4);
  // Had a refused report gone out after all, the peer would hold more than one report once
  // everything has settled.
  waitForReport();
  settle();
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports().front().form.at("content"), "last");
}

TEST_F(FeedbackReportTest, AnUnreachableEndpointChangesNothingAndShowsNothing) {
  GameKovSettings::current().feedbackHost = "127.0.0.1:1";
  // The address is well formed, so send returns true: the result says that the report was started,
  // not that it arrived.
  EXPECT_TRUE(FeedbackReport::send("c", "t", 4));
  settle();
  EXPECT_TRUE(reports().empty());
}

// Each pair is a configured host and the full address expected from it, with nullopt for a
// refusal. A host without a port gets 8080. Ports 0 and 65536 fall outside 1 to 65535, and "+80"
// is refused for its sign. An IPv6 host needs brackets, since in a bare "::1" the colons can't be
// told from the one before a port.
TEST(FeedbackAddress, OnlyAPlainHostWithAnOptionalPort) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"feedback.example", "http://feedback.example:8080/feedback/index/ajaxSubmit.html"},
      {"10.0.0.9", "http://10.0.0.9:8080/feedback/index/ajaxSubmit.html"},
      {"127.0.0.1:18080", "http://127.0.0.1:18080/feedback/index/ajaxSubmit.html"},
      {"[::1]", "http://[::1]:8080/feedback/index/ajaxSubmit.html"},
      {"[::1]:81", "http://[::1]:81/feedback/index/ajaxSubmit.html"},
      {"", std::nullopt},
      {"http://h", std::nullopt},
      {"h/x", std::nullopt},
      {"h?x=1", std::nullopt},
      {"h@evil", std::nullopt},
      {"h x", std::nullopt},
      {"h:", std::nullopt},
      {"h:0", std::nullopt},
      {"h:65536", std::nullopt},
      {"h:+80", std::nullopt},
      {"::1", std::nullopt},
  };
  for (const auto& [host, address] : cases) {
    EXPECT_EQ(FeedbackReport::address(host), address) << host;
  }
}

}  // namespace
}  // namespace app
