// The player's problem report against the test peer's web service: the length rule, the busy window, the
// form and its picture, the replies, and a report closed while its post is under way.
#include "app/view/windows/AdmitButView.h"

#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <memory>
#include <string>
#include <vector>

#include "app/event/Events.h"
#include "app/event/WindowEvents.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/MineData.h"
#include "app/view/common/ArtParts.h"
#include "app/view/windows/AlertView.h"
#include "platform/assets/ArtButton.h"
#include "platform/assets/JpegCodec.h"
#include "platform/codec/Base64.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "tests/app/control/http/WebPeerFixture.h"
#include "tests/app/view/WindowFixture.h"

namespace app {
namespace {

using testsupport::dispatchPointer;

constexpr const char* FEEDBACK = "/add_feedback";
// Each of these characters counts as two units, so the text measures 10, exactly the least length
// that is accepted.
constexpr const char* FIVE_CHARACTERS = "出牌卡住了";

class AdmitButViewTest : public testsupport::WindowFixture {
 protected:
  // Shares the fixture's loop, so the same clock that runs the submit delay also serves the web
  // calls.
  testsupport::PeerWebClient web{loop};

  // The user id, nickname and game id set here come back as form fields in the submit test, so a
  // change here has to be made there too.
  void SetUp() override {
    WindowFixture::SetUp();
    auto own = std::make_shared<UserInfo>();
    own->_chrId = 80358;
    own->_nikeName = "zhangsan";
    MineData::instance()->_userInfo = own;
    auto room = std::make_shared<RoomInfo>();
    room->_gameId = 1;
    ConstData::instance()->_roomInfo = room;
  }

  // A 1920 × 1080 picture, red on the left half and blue on the right.
  static std::shared_ptr<platform::BitmapData> screen() {
    // Every byte starts at 0xFF, alpha included, so the loop only has to clear channels. i / 4 is
    // the pixel index and its remainder by 1920 the column: column 959 loses green and blue and
    // stays red, column 960 loses green and red and stays blue.
    std::vector<std::uint8_t> rgba(std::size_t{1920} * 1080 * 4, 0xFF);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
      const bool left = (i / 4) % 1920 < 960;
      rgba[i + 1] = 0;
      rgba[i + (left ? 2 : 0)] = 0;
    }
    return std::make_shared<platform::BitmapData>(1920, 1080, std::move(rgba));
  }
  // Opens a report the way the application does, by an event on the main view, and returns the
  // last window in the stack, which is the one just opened. The default picture is built anew for
  // each call.
  std::shared_ptr<AdmitButView> open(std::shared_ptr<platform::BitmapData> picture = screen()) {
    ShowWindowData data;
    data.type = "admitBug";
    data.btp = std::move(picture);
    raise(mainView, Events::SHOW_WINDOW, data);
    return window<AdmitButView>(names().back());
  }
  std::shared_ptr<platform::DisplayObject> part(const std::shared_ptr<AdmitButView>& view, const char* name) {
    return ArtParts::part(view->art(), name);
  }
  void type(const std::shared_ptr<AdmitButView>& view, const std::string& text) {
    std::dynamic_pointer_cast<platform::TextField>(part(view, "inputTxt"))->setText(text);
  }
  void submit(const std::shared_ptr<AdmitButView>& view) {
    dispatchPointer(part(view, "admitBtn"), platform::PointerEvent::kClick);
  }
  // Gathers the texts of the open alerts in stack order. The typed lookup gives null for a window
  // of another kind, so the report and the busy window are passed over; comparing the whole list
  // therefore also proves that no second alert opened.
  std::vector<std::string> alerts() const {
    std::vector<std::string> out;
    for (const auto& name : names()) {
      if (const auto alert = window<AlertView>(name)) {
        out.push_back(alert->alertText());
      }
    }
    return out;
  }
  bool hasWindow(const std::string& name) const { return windows->GetWindow(name) != nullptr; }
};

TEST_F(AdmitButViewTest, TheWindowShowsThePictureSmallEnlargedAndCentred) {
  const auto view = open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Name(), AdmitButView::NAME);
  EXPECT_EQ(view->scaleX(), 1.5);
  EXPECT_NEAR(view->x(), (1920 - view->width()) / 2, 0.01);
  EXPECT_NEAR(view->y(), (1080 - view->height()) / 2, 0.01);
  const auto picture = view->picture();
  ASSERT_NE(picture, nullptr);
  // The height is fixed at 200 and the width keeps the picture's proportions: 1920 * 200 / 1080 is
  // about 355.56.
  EXPECT_NEAR(picture->width(), 1920 * 200.0 / 1080, 0.01);
  EXPECT_NEAR(picture->height(), 200, 0.01);
  EXPECT_EQ(picture->y(), 50);
  const double artWidth = view->art()->width();
  EXPECT_NEAR(picture->x(), (artWidth - picture->width()) / 2, 0.01);
  // open returns the newest window, so getting the first one back would mean that the second
  // request was swallowed or reused the open report.
  EXPECT_NE(open(), view) << "several reports may be open";
}

TEST_F(AdmitButViewTest, ADescriptionShorterThanTenUnitsIsRefused) {
  const auto view = open();
  type(view, "出牌卡住a");  // 4 × 2 + 1
  submit(view);
  EXPECT_EQ(alerts(), std::vector<std::string>{AdmitButView::TOO_SHORT});
  EXPECT_TRUE(hasWindow(AdmitButView::NAME));
  EXPECT_FALSE(view->isSubmitting());
  // Goes well past the half-second submit delay, so a post that had been scheduled in spite of the
  // refusal would show up in the calls below.
  loop.advance(1000);
  EXPECT_TRUE(web.settle());
  EXPECT_TRUE(web.callsTo(FEEDBACK).empty());
}

TEST_F(AdmitButViewTest, ASubmitPostsTheFormAndThePictureHalfASecondAfterTheBusyWindowOpens) {
  const auto view = open();
  type(view, FIVE_CHARACTERS);
  submit(view);
  EXPECT_TRUE(hasWindow("busy"));
  EXPECT_TRUE(view->isSubmitting());
  // Both buttons are locked while the submit is pending, so the player can neither send twice nor
  // cancel through the form.
  for (const char* button : {"admitBtn", "cancelBtn"}) {
    const auto shown = std::dynamic_pointer_cast<platform::ArtButton>(part(view, button));
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->enabled()) << button;
  }
  submit(view);  // a second press while pending changes nothing
  // Stops one millisecond short of the delay to show that nothing has been sent yet; the single
  // millisecond after it sets off the post.
  loop.advance(AdmitButView::SUBMIT_DELAY_MS - 1);
  EXPECT_EQ(web.outstanding(), 0u);
  loop.advance(1);
  const auto call = web.waitForCall(FEEDBACK);
  ASSERT_TRUE(call);
  EXPECT_EQ(call->method, "POST");
  EXPECT_EQ(call->form.at("userid"), "80358");
  EXPECT_EQ(call->form.at("nickname"), "zhangsan");
  EXPECT_EQ(call->form.at("gameid"), "1");
  EXPECT_EQ(call->form.at("type"), "2");
  EXPECT_EQ(call->form.at("source"), "1");
  EXPECT_EQ(call->form.at("title"), "客户端【版本1129-2130】提交的BUG");
  EXPECT_EQ(call->form.at("content"), FIVE_CHARACTERS);
  // The picture travels as JPEG data in Base64 text. JPEG is lossy, so the colours are compared
  // with a threshold instead of exact values, at columns 100 and 1800, far from the edge at column
  // 960.
  const auto jpeg = platform::base64Decode(call->form.at("thumb"));
  ASSERT_TRUE(jpeg);
  const auto picture = platform::JpegCodec::decode(*jpeg);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 1920);
  EXPECT_EQ(picture->height, 1080);
  EXPECT_GT(picture->at(100, 500)[0], 200) << "red on the left";
  EXPECT_GT(picture->at(1800, 500)[2], 200) << "blue on the right";
  // The second press above would appear here as a second call.
  EXPECT_EQ(web.callsTo(FEEDBACK).size(), 1u);
}

TEST_F(AdmitButViewTest, RepliesAlertThenCloseTheBusyWindowAndTheReport) {
  struct Case {
    const char* name;
    // When empty, the peer keeps its own answer. That case has to come first in the list, before a
    // later case replaces the answer through set.
    std::optional<peer::WebReply> reply;
    std::string alert;
  };
  // A reply with status 200 still counts as refused when its body is not JSON or carries ret 0;
  // status 500 leads to the separate failure text.
  const std::vector<Case> cases = {
      {"accepted", std::nullopt, AdmitButView::successText(web.peer.webBaseUrl())},
      {"refused", peer::WebReply{200, "application/json", R"({"ret":0})"}, AdmitButView::REFUSED},
      {"not JSON", peer::WebReply{200, "text/html", "<html>"}, AdmitButView::REFUSED},
      {"failed", peer::WebReply{500, "text/plain", "down"}, AdmitButView::FAILED},
  };
  for (const auto& c : cases) {
    if (c.reply) {
      web.peer.peer().webReplies().set("add_feedback", *c.reply);
    }
    const auto view = open();
    type(view, FIVE_CHARACTERS);
    submit(view);
    loop.advance(AdmitButView::SUBMIT_DELAY_MS);
    ASSERT_TRUE(web.settle()) << c.name;
    EXPECT_EQ(alerts(), std::vector<std::string>{c.alert}) << c.name;
    EXPECT_FALSE(hasWindow("busy")) << c.name;
    EXPECT_FALSE(hasWindow(AdmitButView::NAME)) << c.name;
    // Removes the alert that this case left open. Without this the next case would find two alerts
    // and its comparison with a one-element list would fail.
    windows->ClearAllWindow();
  }
  EXPECT_EQ(AdmitButView::successText(web.peer.webBaseUrl()),
            "提交成功，<FONT COLOR='#ffff00'><u><a href='" + web.peer.webBaseUrl() +
                "/feedback/' target='_blank'>点击查看</a></u></FONT>");
}

// Here the post is already on its way when the report closes, so the reply finds no form to answer
// to. It must raise no alert, yet it still has to take down the busy window, which would otherwise
// stay until its own time-out.
TEST_F(AdmitButViewTest, AReplyAfterTheReportClosedOnlyClosesTheBusyWindow) {
  const auto view = open();
  type(view, FIVE_CHARACTERS);
  submit(view);
  loop.advance(AdmitButView::SUBMIT_DELAY_MS);
  EXPECT_EQ(web.outstanding(), 1u);
  windows->ClearWindow(AdmitButView::NAME);
  ASSERT_TRUE(web.settle());
  EXPECT_TRUE(alerts().empty());
  EXPECT_FALSE(hasWindow("busy"));
  EXPECT_EQ(web.callsTo(FEEDBACK).size(), 1u);
}

// The report closes during the delay, before anything is sent. Once the delay has run out there
// must be no request, and the busy window must be gone even though no reply will ever come to
// close it.
TEST_F(AdmitButViewTest, AReportClosedBeforeItsPostSendsNothingAndClosesTheBusyWindow) {
  const auto view = open();
  type(view, FIVE_CHARACTERS);
  submit(view);
  windows->ClearWindow(AdmitButView::NAME);
  loop.advance(AdmitButView::SUBMIT_DELAY_MS);
  EXPECT_FALSE(hasWindow("busy"));
  EXPECT_EQ(web.outstanding(), 0u);
}

TEST_F(AdmitButViewTest, APictureThatCannotBeEncodedIsLeftOutAndSaidSo) {
  // A bitmap of 0 by 0 has no pixels to encode. The report is still posted with its text and an
  // empty thumb field, so a bad picture does not cost the player the description.
  const auto view = open(std::make_shared<platform::BitmapData>(0, 0));
  type(view, FIVE_CHARACTERS);
  submit(view);
  // Capturing starts after the submit because the picture is encoded, and the message written,
  // only when the delay runs out.
  testsupport::captureDiagnostics();
  loop.advance(AdmitButView::SUBMIT_DELAY_MS);
  const std::string log = testsupport::capturedDiagnostics();
  const auto call = web.waitForCall(FEEDBACK);
  ASSERT_TRUE(call);
  EXPECT_EQ(call->form.at("thumb"), "");
  EXPECT_EQ(call->form.at("content"), FIVE_CHARACTERS);
  EXPECT_NE(log.find("问题截图无法编码"), std::string::npos) << log;
}

TEST_F(AdmitButViewTest, CancelClosesTheReport) {
  const auto view = open();
  dispatchPointer(part(view, "cancelBtn"), platform::PointerEvent::kClick);
  EXPECT_FALSE(hasWindow(AdmitButView::NAME));
}

}  // namespace
}  // namespace app
