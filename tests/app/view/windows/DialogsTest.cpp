/*
 * Exercises the alert, question and busy windows from opening to closing. A window is opened by an
 * event on the main view or by a direct call on the window stack; the tests then click its parts
 * or advance the loop's clock, and read the open window names and the commands in sent. An agreed
 * question travels back through the main view as an event of its own, which the fixture records
 * and which the window control turns into a command for a forced quit. The player and the seat
 * come from singletons, so they have to be filled before such an event is raised.
 */
#include <gtest/gtest.h>

#include "tests/support/Diagnostics.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/event/Events.h"
#include "app/event/WindowEvents.h"
#include "app/model/UserInfo.h"
#include "app/model/single/FightData.h"
#include "app/model/single/MineData.h"
#include "app/view/View.h"
#include "app/view/common/ArtParts.h"
#include "app/view/windows/AlertView.h"
#include "app/view/windows/AskView.h"
#include "app/view/windows/BusyView.h"
#include "platform/display/TextField.h"
#include "platform/display/Utf32.h"
#include "tests/app/view/WindowFixture.h"

namespace app {
namespace {

using testsupport::dispatchPointer;

class DialogsTest : public testsupport::WindowFixture {
 protected:
  // The requests handed back by agreed questions, in order. They are copied because the event's
  // data need not outlive the dispatch.
  std::vector<AskRequest> agreed;

  void SetUp() override {
    WindowFixture::SetUp();
    // The listener dereferences the data unchecked, so whatever raises this event in these tests
    // has to pass an AskRequest.
    mainView->addEventListener(Events::AGREE_ASK_VIEW, [this](platform::Event& event) {
      agreed.push_back(*static_cast<HasDataEvent&>(event).dataAs<AskRequest>());
    });
  }

  // The last name belongs to the topmost window, so at least one window has to be open. A question
  // also comes back from here, since AskView is a kind of AlertView.
  std::shared_ptr<AlertView> top() const { return window<AlertView>(names().back()); }
  static std::shared_ptr<platform::DisplayObject> part(const std::shared_ptr<AlertView>& view, const char* name) {
    return ArtParts::part(view->art(), name);
  }
  // Puts the player in the bottom seat: both records carry the same id, 4242. That id and desk 17
  // are looked for again in the command sent by the forced quit.
  void seatAtTable() {
    auto own = std::make_shared<UserInfo>();
    own->_chrId = 4242;
    MineData::instance()->_userInfo = own;
    auto down = std::make_shared<UserInfo>();
    down->_chrId = 4242;
    down->_desk = 17;
    down->_btPlayOrd = 2;
    FightData::instance()->_downUserInfo = down;
  }
};

TEST_F(DialogsTest, AnAlertShowsTheServersMarkUpWithOkCentredAndCancelHidden) {
  raise(mainView, Events::SHOW_ALERT, AlertData{"<b>房间</b> & \"满\""});
  const auto alert = top();
  ASSERT_NE(alert, nullptr);
  const auto text = ArtParts::textPart(alert->art(), "alert_txt");
  EXPECT_EQ(text->plainText(), "房间 & \"满\"");
  ASSERT_FALSE(text->styledText().runs().empty());
  // The first run is the text inside the b tag, so its format shows that the tag was applied and
  // not merely stripped.
  EXPECT_TRUE(text->styledText().runs().front().format.bold);
  EXPECT_FALSE(text->selectable());
  EXPECT_EQ(text->autoSize(), platform::TextAutoSize::Left);
  const auto ok = part(alert, "btnOk");
  // With Cancel hidden, OK stands alone in the middle; a question moves it to the left edge
  // instead.
  EXPECT_DOUBLE_EQ(ok->x(), (alert->width() - ok->width()) / 2);
  EXPECT_FALSE(part(alert, "btnCancel")->visible());
  EXPECT_TRUE(alert->IsCanDrag());
  EXPECT_TRUE(alert->IsNeedScaleShow());
  EXPECT_TRUE(alert->IsNeedMask());
  EXPECT_FALSE(alert->IsOnlyOne());
  EXPECT_EQ(alert->dragArea, part(alert, "alertBg"));
}

// The game server's texts are the system's: their simple tags work, any other tag shows as text, a font size
// stays within what the alert's box shows, and a link raises an "event:" target or nothing.
TEST_F(DialogsTest, TheServersMarkUpRendersWithinTheAlertsLimits) {
  // A stretch of text that shares one format. The url is empty when the stretch carries no link.
  struct Run {
    std::string text;
    std::uint32_t color;
    int size;
    bool bold;
    std::string url;
  };
  struct Case {
    const char* about;
    std::string text;
    std::string plain;
    std::vector<Run> runs;  // none: not checked
  };
  // The colour expected wherever the mark-up sets none.
  const std::uint32_t INK = 0xFBECD2;
  // In the size case 200 is cut to the maximum, 1 is raised to the minimum and 30 passes
  // unchanged. In the colour case the rules' value 255 comes out as 0xff0000, so its low byte is
  // the red one.
  const Case cases[] = {
      // The repair closes "y" before the bold tag: it ends a paragraph.
      {"a line break and bold",
       "x<br>y<b>粗</b>",
       "x\ny\n粗",
       {{"x\ny\n", INK, 24, false, ""}, {"粗", INK, 24, true, ""}}},
      {"the rules' colour and the server's own font tag",
       "<Color=255>红字</>与<font color='#00ff00'>绿</font>",
       "红字与绿",
       {{"红字", 0xff0000, 24, false, ""}, {"与", INK, 24, false, ""}, {"绿", 0x00ff00, 24, false, ""}}},
      {"sizes held to the box",
       "<font size='200'>大</font><font size='1'>小</font><font size='30'>中</font>",
       "大小中",
       {{"大", INK, AlertView::MAX_FONT_SIZE, false, ""},
        {"小", INK, AlertView::MIN_FONT_SIZE, false, ""},
        {"中", INK, 30, false, ""}}},
      {"a link to an address opens nothing",
       "<a href='http://evil.example' target='_blank'>点</a>",
       "点",
       {{"点", INK, 24, false, ""}}},
      {"the rules' link raises its event",
       "<url=www.a.example>站</>",
       "站",
       {{"站", 0xffff00, 24, false, "event:http://www.a.example"}}},
      {"other tags show as text", "<script>x</script><img src=a>", "<script>x</script><img src=a>", {}},
  };
  // The windows are not closed between cases; each case stacks another alert and top reads the
  // newest.
  for (const Case& c : cases) {
    windows->ShowWindow(c.text);
    const auto text = ArtParts::textPart(top()->art(), "alert_txt");
    ASSERT_TRUE(text) << c.about;
    EXPECT_EQ(text->plainText(), c.plain) << c.about;
    const auto& runs = text->styledText().runs();
    if (c.runs.empty()) {
      continue;
    }
    // Stops the test on a different count, because the loop below indexes both lists with the same
    // i.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.about;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(platform::toUtf8(runs[i].text), c.runs[i].text) << c.about;
      EXPECT_EQ(runs[i].format.color, c.runs[i].color) << c.about << " " << c.runs[i].text;
      EXPECT_EQ(runs[i].format.size, c.runs[i].size) << c.about << " " << c.runs[i].text;
      EXPECT_EQ(runs[i].format.bold, c.runs[i].bold) << c.about << " " << c.runs[i].text;
      EXPECT_EQ(runs[i].format.url, c.runs[i].url) << c.about << " " << c.runs[i].text;
      // A target given in the mark-up, such as _blank, must not survive, not even on text whose
      // link was dropped.
      EXPECT_TRUE(runs[i].format.target.empty()) << c.about;
    }
  }
}

TEST_F(DialogsTest, AQuestionHandsItsRequestBackOnOkAndCancelSendsNothing) {
  raise(mainView, Events::ASK_ALERT, AskRequest{"other", {"确定吗？"}});
  auto ask = std::dynamic_pointer_cast<AskView>(top());
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(ask->Ob().type, "other");
  EXPECT_EQ(ask->alertText(), "确定吗？");
  const auto ok = part(ask, "btnOk");
  const auto cancel = part(ask, "btnCancel");
  // The buttons of a question keep a margin of 72 on either side: OK starts there, and Cancel ends
  // that far from the right edge.
  EXPECT_DOUBLE_EQ(ok->x(), 72);
  EXPECT_TRUE(cancel->visible());
  EXPECT_DOUBLE_EQ(cancel->x(), ask->width() - cancel->width() - 72);

  dispatchPointer(cancel, platform::PointerEvent::kClick);
  // The mask is listed among the names as well, so an empty list shows that it went away together
  // with the question.
  EXPECT_TRUE(names().empty());
  EXPECT_TRUE(agreed.empty());

  raise(mainView, Events::ASK_ALERT, AskRequest{"other", {"再问"}});
  dispatchPointer(part(top(), "btnOk"), platform::PointerEvent::kClick);
  ASSERT_EQ(agreed.size(), 1u);
  EXPECT_EQ(agreed[0].type, "other");
  EXPECT_TRUE(names().empty());
  EXPECT_TRUE(sent.empty()) << "only the forced-quit question sends";
}

TEST_F(DialogsTest, AgreeingToTheForcedQuitSendsTheStandUpOfTheBottomSeat) {
  seatAtTable();
  raise(mainView, Events::ASK_ALERT,
        AskRequest{WindowsControl::FORCE_QUIT, {"正在游戏中，强退将会扣除更多游戏币，您确定要强退么？"}});
  dispatchPointer(part(top(), "btnOk"), platform::PointerEvent::kClick);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, 2);
  EXPECT_EQ(sent[0].subCommand, 3);
  ASSERT_TRUE(sent[0].sendData);
  // The order of the values is part of the command, so they are compared as one list: the player's
  // id comes first and desk 17 third.
  std::vector<std::int64_t> values;
  for (const auto& item : *sent[0].sendData) {
    EXPECT_EQ(item.type, SendItem::LONG);
    values.push_back(item.number());
  }
  EXPECT_EQ(values, (std::vector<std::int64_t>{4242, 2, 17, 2}));
  EXPECT_TRUE(names().empty());

  // Without a bottom seat there is nothing to stand up from.
  FightData::instance()->_downUserInfo.reset();
  // Raises the agreement directly, without a question before it. The count stays at 1, the command
  // from the first half of the test.
  raise(mainView, Events::AGREE_ASK_VIEW, AskRequest{WindowsControl::FORCE_QUIT, {}});
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(DialogsTest, ABusyWindowLeftOpenAMinuteReportsTheFailureAndCloses) {
  raise(mainView, Events::SHOW_BUSY, AlertData{"正在提交.."});
  const auto busy = window<BusyView>("busy");
  ASSERT_NE(busy, nullptr);
  // This busy window was opened without response codes, so it has no list and matches no code, not
  // even 0.
  EXPECT_FALSE(busy->ClearArray().has_value());
  EXPECT_FALSE(busy->CheckGetResponse(0));
  EXPECT_EQ(busy->dragArea, ArtParts::part(busy->art(), "busyBg"));
  // One millisecond before the time-out both the window and its mask still stand; the next one
  // triggers the failure.
  loop.advance(BusyView::TIME_OUT_MS - 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"mask", "busy"}));
  loop.advance(1);
  // The alert opened above the busy window, which then closed itself.
  const auto all = names();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], "mask");
  EXPECT_EQ(window<AlertView>(all[1])->alertText(), "操作失败！");
  ASSERT_EQ(sent.size(), 1u);
  // The time-out does more than inform the player: it also sends a request to close the socket,
  // without data.
  EXPECT_EQ(sent[0].type, "closeSocket");
  EXPECT_FALSE(sent[0].sendData.has_value());
  // The pointer held by the test keeps the object alive after it left the stack, so its state can
  // still be asked.
  EXPECT_TRUE(busy->isDisposed());
}

TEST_F(DialogsTest, ClosingTheBusyWindowEarlierStopsItsTimeOut) {
  // Both windows start their minute at 0. The first is closed at 30 seconds, so at 60 seconds only
  // the second may report; a timer surviving from the first would make the count 2. The second is
  // named busy0 because the name busy is taken.
  windows->ShowBusy("a");
  windows->ShowBusy("b");
  loop.advance(30000);
  windows->ClearWindow("busy");
  loop.advance(30000);
  // busy0 closes at its own time-out; the first one reports nothing.
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(windows->GetWindow("busy0"), nullptr);
  loop.advance(BusyView::TIME_OUT_MS * 2);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(DialogsTest, DisposingTheOwnerOfTheStackClosesItsWindowsAndStopsTheBusyTimeOut) {
  // A scope and a window stack separate from the fixture's, so that the owner can be disposed
  // while the main view and the loop live on.
  platform::Scope owner;
  const auto owned = WindowsCommonListView::create(owner, &loop);
  mainView->addChild(owned);
  owned->ShowBusy("正在提交..");
  const auto busy = std::dynamic_pointer_cast<BusyView>(owned->GetWindow("busy"));
  ASSERT_NE(busy, nullptr);
  EXPECT_GT(owner.liveCount(), 0u) << "the module's unload check sees the open stack";
  // Disposing the scope alone has to close the windows and cancel the timer. The stack object
  // itself remains usable until its own dispose at the end, which is why its names can still be
  // read.
  owner.dispose();
  EXPECT_EQ(owner.liveCount(), 0u);
  EXPECT_TRUE(busy->isDisposed());
  EXPECT_TRUE(owned->windowNames().empty());
  loop.advance(BusyView::TIME_OUT_MS * 2);
  EXPECT_TRUE(sent.empty()) << "the time-out never runs";
  owned->dispose();
}

TEST_F(DialogsTest, BusyCodesAreKeptAndAsked) {
  // The window keeps the codes it was opened with: 9 is in the list and matches, 4 is not.
  windows->ShowBusy("x", std::vector<int>{3, 9});
  const auto busy = window<BusyView>("busy");
  EXPECT_TRUE(busy->CheckGetResponse(9));
  EXPECT_FALSE(busy->CheckGetResponse(4));
}

TEST_F(DialogsTest, OtherShowWindowTypesAndUnknownDataAreIgnored) {
  ShowWindowData unknown;
  unknown.type = "unknown";
  raise(mainView, Events::SHOW_WINDOW, unknown);
  // The event is a known one but its data is of the wrong type, which has to be passed over
  // without opening an alert.
  raise(mainView, Events::SHOW_ALERT, std::string("not an alert record"));
  // The type only resembles that of the forced quit, so nothing may be sent: the whole type has to
  // match, not its beginning.
  raise(mainView, Events::AGREE_ASK_VIEW, AskRequest{"forceQuitNot", {}});
  EXPECT_TRUE(names().empty());
  EXPECT_TRUE(sent.empty());
}

// Without its art (the package that holds it failed to load) the alert is drawn in code with the same parts.
TEST_F(DialogsTest, WithoutArtTheAlertIsDrawnInCodeAndStillCloses) {
  // With no symbol source the alert's art cannot be found. The substitute uses the same part
  // names, so the lookups of text, background and buttons below work as they do with the real art.
  LibData::instance()->setSymbolSource(nullptr);
  // Has to start before the window opens, because the missing symbol is logged while the alert is
  // being built.
  testsupport::captureDiagnostics();
  windows->ShowWindow("无图<b>粗</b>");
  const std::string log = testsupport::capturedDiagnostics();
  EXPECT_NE(log.find("alert_link"), std::string::npos);
  const auto alert = top();
  ASSERT_NE(alert->art(), nullptr);
  const auto text = ArtParts::textPart(alert->art(), "alert_txt");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->plainText(), "无图粗");
  EXPECT_EQ(alert->dragArea, part(alert, "alertBg"));
  EXPECT_GT(alert->width(), text->width());
  EXPECT_FALSE(part(alert, "btnCancel")->visible());
  const auto ok = part(alert, "btnOk");
  EXPECT_DOUBLE_EQ(ok->x(), (alert->width() - ok->width()) / 2);
  dispatchPointer(ok, platform::PointerEvent::kClick);
  EXPECT_TRUE(names().empty());

  // The question goes through the same substitute, but there Cancel has to be visible and has to
  // close the window.
  raise(mainView, Events::ASK_ALERT, AskRequest{"other", {"无图也问"}});
  ASSERT_FALSE(names().empty());
  EXPECT_TRUE(part(top(), "btnCancel")->visible()) << "a question shows its Cancel";
  dispatchPointer(part(top(), "btnCancel"), platform::PointerEvent::kClick);
  EXPECT_TRUE(names().empty());
}

TEST_F(DialogsTest, TheWindowControlStopsListeningWhenDisposed) {
  // The main view outlives the control here, so a listener left on it would still open the alert.
  control->dispose();
  raise(mainView, Events::SHOW_ALERT, AlertData{"晚了"});
  EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace app
