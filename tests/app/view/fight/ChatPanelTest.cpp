// The chat panel on a stage with the built scroll-bar art: sending, the history and its cap, hostile lines,
// the scroll bar, and a picture of a full panel for review (screenshots/chat.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/event/EventData.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/SendRequest.h"
#include "app/event/WindowEvents.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/HallData.h"
#include "app/model/single/MineData.h"
#include "app/view/common/BaseVectorButton.h"
#include "app/view/common/RichTxtVector.h"
#include "app/view/common/VectorBarView.h"
#include "app/view/fight/ChatLine.h"
#include "app/view/fight/FightChatView.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DrawToImage.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextEvent.h"
#include "platform/display/TextField.h"
#include "tests/app/event/RaisedEvents.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/app/view/FakeArt.h"
#include "tests/app/view/fight/ChatArt.h"

namespace app {
namespace {

// The player's own id. SetUp gives it to both the player and the lower seat; a seat with another
// id means the player is watching.
constexpr int OWN = 4242;

// Joins the items of a request in order into the bytes of its body; sendData must be set, as it is
// dereferenced unchecked.
std::vector<std::uint8_t> payload(const SendRequest& request) {
  std::vector<std::uint8_t> bytes;
  for (const SendItem& item : *request.sendData) {
    item.appendTo(bytes);
  }
  return bytes;
}

// Cuts a fixed-width field out of the body, zero bytes included, so that padding can be compared
// too. The caller keeps offset + width within the body.
std::string field(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t width) {
  return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                     bytes.begin() + static_cast<std::ptrdiff_t>(offset + width));
}

void tap(platform::Stage& stage, platform::Point p) {
  stage.pointerMove(p);
  stage.pointerDown(p);
  stage.pointerUp(p);
}

// Puts a chat panel on a stage with a manual clock. RaisedEvents collects what reaches the stage
// in sent and alerts, while private lines are caught on the panel itself in privates.
class ChatPanelTest : public ::testing::Test, protected testsupport::RaisedEvents {
 protected:
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope scope;
  testsupport::FakeArt art;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::shared_ptr<FightChatView> chat;
  std::vector<PrivateMessageData> privates;

  void SetUp() override {
    if (!art.loaded) {
      GTEST_SKIP() << "the art is not built";
    }
    auto own = std::make_shared<UserInfo>();
    own->_chrId = OWN;
    own->_nikeName = "我";
    MineData::instance()->_userInfo = own;
    // A copy, not the same object, so a test can change the seat's id without changing the
    // player's own.
    auto down = std::make_shared<UserInfo>(*own);
    down->_btPlayOrd = 2;
    FightData::instance()->_downUserInfo = down;
    // Two banned words separated by a bar; each one found is replaced by a single star, whatever
    // its length.
    ConstData::instance()->_banWord = "坏蛋|笨";
    chat = FightChatView::create(scope, loop, testsupport::chatArt(100, 200));
    stage->addChild(chat);
    recordOn(*stage);
    chat->addEventListener(Events::SEND_PRI_MSG, [this](platform::Event& e) {
      privates.push_back(*static_cast<HasDataEvent&>(e).dataAs<PrivateMessageData>());
    });
  }

  void TearDown() override {
    // TearDown also runs when SetUp skipped, and then there is no panel to dispose.
    if (chat) {
      chat->dispose();
    }
    scope.dispose();
    testsupport::dropSingletons();
  }

  void type(const std::string& text) { chat->inputTxt()->setText(text); }
  // Finds the button as the input's sibling by name and presses its centre through the stage, so
  // the press takes the same path as a real one.
  void pressSend() { tap(*stage, chat->inputTxt()->parent()->getChildByName("sendBtn")->boundsIn(nullptr).centre()); }
  // Relies on there being a line; the welcome line is there from the start.
  std::shared_ptr<platform::TextField> lastLine() const { return chat->richText()->lines().back(); }

  // Hands the panel a record as if it had come from the server, without going through sending.
  void add(const std::string& from, const std::string& msg, int color = 0xFFFFFF) {
    TalkRecord record;
    record.fromName = from;
    record.msg = msg;
    record.color = color;
    chat->addMsg(record);
  }
};

TEST_F(ChatPanelTest, SendsTheTalkRecordWithBannedWordsMasked) {
  EXPECT_EQ(chat->x(), 100);
  EXPECT_EQ(chat->y(), 200);
  type("你这个坏蛋真笨");
  pressSend();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, 3);
  EXPECT_EQ(sent[0].subCommand, 2);
  const auto bytes = payload(sent[0]);
  // The body is 16 bytes of head, 24 for the sender's name, 24 for the addressee and 256 for the
  // text, so the fields start at 0, 16, 40 and 64.
  ASSERT_EQ(bytes.size(), 320u);
  const std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + 16);
  // Four little-endian 32-bit numbers: 0, 2, 0xFFFFFF and 0. The last one, at byte 12, is the
  // watching flag, which stays 0 for a seated player.
  EXPECT_EQ(head, (std::vector<std::uint8_t>{0, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0}));
  EXPECT_EQ(field(bytes, 16, 3), std::string("\xCE\xD2\0", 3));  // 我 in GB2312
  EXPECT_EQ(bytes[40], 0) << "to everybody";
  // Three characters of two bytes, a star, one more character and a star make 10 bytes; the last
  // two show the zero padding.
  EXPECT_EQ(field(bytes, 64, 12), std::string("\xC4\xE3\xD5\xE2\xB8\xF6*\xD5\xE6*\0\0", 12));
  EXPECT_EQ(chat->inputTxt()->plainText(), "");
  EXPECT_FALSE(chat->isCanSend());
}

TEST_F(ChatPanelTest, AWatcherSendsTheWatchedSeatWithTheWatchingFlag) {
  // The seat now has id 4243 while the player keeps 4242.
  FightData::instance()->_downUserInfo->_chrId = OWN + 1;
  chat->sendMsgSub("", "hi");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(payload(sent[0])[12], 1);
}

TEST_F(ChatPanelTest, ASecondSendWithinFiveSecondsAlertsAndKeepsTheLine) {
  type("一");
  pressSend();
  type("二");
  // One millisecond short of the five seconds. The refused press must not restart the wait,
  // because one more millisecond is enough below.
  loop.advance(4999);
  pressSend();
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(alerts, std::vector<std::string>{"聊天时间间隔不能小于5秒！"});
  EXPECT_EQ(chat->inputTxt()->plainText(), "二");
  loop.advance(1);
  pressSend();
  EXPECT_EQ(sent.size(), 2u);
  // With the wait over, only the empty text can stop this press, and it must not start a new wait
  // either.
  type("");
  loop.advance(5000);
  pressSend();
  EXPECT_EQ(sent.size(), 2u) << "an empty line sends nothing";
  EXPECT_TRUE(chat->isCanSend());
}

TEST_F(ChatPanelTest, APrivateLineGoesToTheOwnerAndLocksSending) {
  // The slash marks a private line; the name runs up to the space and the rest is the message.
  type("/张三 出来玩");
  pressSend();
  ASSERT_EQ(privates.size(), 1u);
  EXPECT_EQ(privates[0].target, "张三");
  EXPECT_EQ(privates[0].sendStr, "出来玩");
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(chat->inputTxt()->plainText(), "");
  EXPECT_FALSE(chat->isCanSend());
}

TEST_F(ChatPanelTest, EnterSendsOnlyWhileTheInputHasTheFocus) {
  type("你好");
  stage->keyDown(platform::Key::Enter, 13);
  EXPECT_TRUE(sent.empty());
  stage->setFocus(chat->inputTxt());
  stage->keyDown(platform::Key::Enter, 13);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ChatPanelTest, ALineOf128ChineseCharactersFillsTheTextFieldExactly) {
  std::string line;
  // Each character takes two bytes, so 128 of them fill the 256 bytes of text. The last one stands
  // at 318 and 319, with no closing zero after it.
  for (int i = 0; i < 128; ++i) {
    line += "中";
  }
  chat->sendMsgSub("", line);
  const auto bytes = payload(sent.at(0));
  ASSERT_EQ(bytes.size(), 320u);
  EXPECT_EQ(bytes[318], 0xD6);
  EXPECT_EQ(bytes[319], 0xD0);
}

TEST_F(ChatPanelTest, UnmappableCharactersAndLongLinesStayInTheirFields) {
  // The emoji has no GB2312 form and becomes one question mark, although it is four bytes in
  // UTF-8.
  const std::string line = "a😀b" + std::string(400, 'x');
  chat->sendMsgSub("名字很长很长很长很长很长很长很长很长", line);
  const auto bytes = payload(sent.at(0));
  ASSERT_EQ(bytes.size(), 320u);
  EXPECT_EQ(field(bytes, 64, 3), "a?b");
  // The addressee takes bytes 40 to 63, room for 12 two-byte characters. The twelfth is 长, B3 A4,
  // so an A4 at the end means no character was cut in half.
  EXPECT_EQ(bytes[63], 0xA4) << "the addressee is cut to 24 bytes, whole characters";
}

TEST_F(ChatPanelTest, IncomingLinesShowInTheirColourWithNamesAsLinks) {
  add("张三", "大家好", 0x00FF00);
  const auto line = lastLine();
  EXPECT_EQ(line->plainText(), "[张三]说：大家好");
  const auto& runs = line->styledText().runs();
  ASSERT_GE(runs.size(), 3u);
  // The first run is the opening bracket, the second the name with its link, and the last one the
  // message in the record's colour.
  EXPECT_EQ(runs[1].format.url, "event:" + ChatLine::linkTarget("张三"));
  EXPECT_EQ(runs[1].format.color, 0xFFFF00u);
  EXPECT_EQ(runs.back().format.color, 0x00FF00u);
  // The history keeps the finished markup of the line, not the raw message.
  EXPECT_EQ(HallData::instance()->_chatDataArr.back().msg, line->htmlText());

  // The sender has the player's own nickname, so it is shown as 您.
  add("我", "自己说的");
  EXPECT_EQ(lastLine()->plainText(), "[您]说：自己说的");
  for (const auto& run : lastLine()->styledText().runs()) {
    EXPECT_TRUE(run.format.url.empty()) << "您 has no link";
  }
  // Without a sender there are no brackets and no 说, just the message.
  add("", "只有消息");
  EXPECT_EQ(lastLine()->plainText(), "只有消息");
}

TEST_F(ChatPanelTest, HostileNamesAndMessagesShowAsTypedAndLinkOnlyTheirName) {
  // Tags, a quote that would close a link attribute, entities, backslashes, a word too wide for
  // the view and characters outside the basic plane.
  const std::string names[] = {
      "<b>x</b>", "a'><a href='event:[user]evil'>z", "&amp;&#x41;", "\\n/x y", std::string(60, 'W'), "😀𠀀名",
  };
  for (const std::string& name : names) {
    add(name, "<font size='80' color='#ff0000'>" + name + "</font>&lt;" + std::string(300, 'M'));
    const auto line = lastLine();
    EXPECT_EQ(line->plainText(),
              "[" + name + "]说：<font size='80' color='#ff0000'>" + name + "</font>&lt;" + std::string(300, 'M'));
    std::vector<std::string> urls;
    for (const auto& run : line->styledText().runs()) {
      // The message asks for size 80; a larger run here would mean that its tag was taken as
      // markup.
      EXPECT_LE(run.format.size, 16);
      if (!run.format.url.empty()) {
        urls.push_back(run.format.url);
      }
    }
    ASSERT_EQ(urls.size(), 1u) << name;
    EXPECT_GE(line->numLines(), 2) << "a long word wraps within the view";
    // The click names the player and nothing else.
    std::vector<std::string> asked;
    // Drops the six characters of "event:", as a link event carries only what follows them.
    platform::TextEvent click(platform::TextEvent::kLink, urls[0].substr(6));
    line->dispatchEvent(click);
    EXPECT_EQ(chat->inputTxt()->plainText(), "/" + name + " ") << name;
  }
  EXPECT_EQ(stage->focus(), chat->inputTxt());
  // The caret stands at the end, so the player can type the message right after the name.
  EXPECT_EQ(chat->inputTxt()->caretIndex(), chat->inputTxt()->length());
}

TEST_F(ChatPanelTest, AClickOnANameStartsAPrivateLine) {
  add("张三", "一起玩");
  const auto line = lastLine();
  // The name stands right after "[".
  const platform::Point at = line->localToGlobal({platform::TextField::kGutter + 14, platform::TextField::kGutter + 9});
  // Appending the line has already focused the input, so the focus is cleared to show that the
  // click sets it again.
  stage->setFocus(nullptr);
  tap(*stage, at);
  EXPECT_EQ(chat->inputTxt()->plainText(), "/张三 ");
  EXPECT_EQ(stage->focus(), chat->inputTxt());
}

TEST_F(ChatPanelTest, AppendingALineFocusesTheInputOnScreen) {
  stage->setFocus(nullptr);
  add("张三", "x");
  EXPECT_EQ(stage->focus(), chat->inputTxt());
}

TEST_F(ChatPanelTest, TheHundredthRecordLeavesTheFiftyNewestAndDropsTheWelcome) {
  const auto& view = chat->richText();
  ASSERT_EQ(view->lines().size(), 1u);
  EXPECT_NE(view->lines()[0]->plainText().find("1129-2130"), std::string::npos);
  EXPECT_EQ(view->lines()[0]->styledText().runs()[0].format.color, 0xFF0000u);
  // With the welcome line, 99 records make 100 lines: the welcome is at index 0 and record i at
  // index i.
  for (int i = 1; i <= 99; ++i) {
    add("p", std::to_string(i));
  }
  EXPECT_EQ(HallData::instance()->_chatDataArr.size(), 99u);
  ASSERT_EQ(view->lines().size(), 100u);
  // Record 51 will be the oldest one kept, as the hundredth record cuts the list to 51 to 100. The
  // pointer is held to show that the same line object survives and only moves to the top.
  const auto kept = view->lines()[51];
  add("p", "100");
  EXPECT_EQ(HallData::instance()->_chatDataArr.size(), 50u);
  ASSERT_EQ(view->lines().size(), 50u);
  EXPECT_EQ(view->lines().front()->plainText(), "[p]说：51");
  EXPECT_EQ(view->lines().back()->plainText(), "[p]说：100");
  EXPECT_EQ(view->scrollV(), view->maxScrollV()) << "shows the last lines";
  EXPECT_EQ(view->Bar()->thumbY(), view->Bar()->thumbTop() + view->Bar()->travel());
  EXPECT_EQ(view->lines().front(), kept) << "the kept lines are not laid out again";
  EXPECT_EQ(kept->y(), 0);
  EXPECT_EQ(view->lines().back()->y(), view->lines()[48]->y() + view->lines()[48]->textHeight());
}

TEST_F(ChatPanelTest, NewLinesLeaveTheKeptLinesLaidOut) {
  // The welcome and 98 records make 99 lines, so the next record is the 99th and does not yet
  // trigger the cut.
  for (int i = 0; i < 98; ++i) {
    add("p", "第" + std::to_string(i) + "行，一句很长很长的话，要在聊天框里折成两行才放得下");
  }
  // A reference to the panel's own list, so it shows the line added below; tops keeps the 99 old
  // positions to compare with.
  const auto& lines = chat->richText()->lines();
  std::vector<std::uint64_t> renders;
  std::vector<double> tops;
  for (const auto& line : lines) {
    tops.push_back(line->y());
  }
  add("p", "最后一行");
  ASSERT_EQ(lines.size(), 100u);
  for (std::size_t i = 0; i < tops.size(); ++i) {
    EXPECT_EQ(lines[i]->y(), tops[i]);
  }
  EXPECT_EQ(lines.back()->y(), lines[98]->y() + lines[98]->textHeight());
}

// Adds the scroll bar to the panel, with enough lines to need scrolling, and records the position
// carried by each of its change events.
class ChatBarTest : public ChatPanelTest {
 protected:
  std::vector<double> changes;
  std::shared_ptr<VectorBarView> bar;

  void SetUp() override {
    ChatPanelTest::SetUp();
    // A skip in the base's SetUp only leaves that function, so without this check the next line
    // would use a null panel.
    if (IsSkipped()) {
      return;
    }
    bar = chat->richText()->Bar();
    bar->addEventListener(Events::BAR_CHANGE, [this](platform::Event& e) {
      changes.push_back(static_cast<HasDataEvent&>(e).dataAs<BarChangeData>()->per);
    });
    for (int i = 0; i < 40; ++i) {
      add("p", std::to_string(i));
    }
  }
  // Turns a height in the bar's own coordinates into a stage point on its middle line.
  platform::Point inBar(double y) const { return bar->localToGlobal({bar->barWidth() / 2, y}); }
};

TEST_F(ChatBarTest, PartsStandAsTheArtSays) {
  EXPECT_EQ(bar->upButton()->y(), 0);
  EXPECT_EQ(bar->thumbTop(), bar->upButton()->height());
  EXPECT_EQ(bar->downButton()->y(), 146 - bar->downButton()->height());
  // What is left of the bar's height of 146 after both buttons and the thumb is the distance the
  // thumb can move.
  EXPECT_EQ(bar->travel(), 146 - bar->upButton()->height() - bar->downButton()->height() - bar->thumb()->height());
  EXPECT_GT(bar->travel(), 0);
  EXPECT_EQ(bar->x(), 284);
  EXPECT_FALSE(bar->thumb()->handCursor());
}

TEST_F(ChatBarTest, DraggingTheThumbStaysInItsTravelAndShowsTheLines) {
  const auto& view = chat->richText();
  const double top = bar->thumbTop();
  const platform::Point grip = bar->thumb()->boundsIn(nullptr).centre();
  stage->pointerMove(grip);
  stage->pointerDown(grip);
  // Far above the bar and off to the side: the thumb must stop at its top and not move sideways.
  // The loop then runs so that the drag can follow the pointer.
  stage->pointerMove({grip.x + 30, grip.y - 500});
  loop.advance(40);
  EXPECT_EQ(bar->thumbY(), top);
  EXPECT_EQ(bar->thumb()->x(), 0);
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back(), 0);
  EXPECT_EQ(view->scrollV(), 1);

  stage->pointerMove({grip.x, grip.y - 25});  // the thumb starts at the bottom: the last lines show
  loop.advance(40);
  EXPECT_GT(changes.back(), 0);
  EXPECT_LT(changes.back(), 1);
  EXPECT_GT(view->scrollV(), 1);
  EXPECT_LT(view->scrollV(), view->maxScrollV());

  // Far below the bar, the thumb stops at the end of its travel, which is reported as exactly 1.
  stage->pointerMove({grip.x, grip.y + 500});
  loop.advance(40);
  EXPECT_EQ(bar->thumbY(), top + bar->travel());
  EXPECT_EQ(changes.back(), 1);
  EXPECT_EQ(view->scrollV(), view->maxScrollV());
  EXPECT_EQ(view->lines().back()->plainText(), "[p]说：39");

  stage->pointerUp({grip.x, grip.y + 500});
  // Counted after the release, so any later change would come from a drag that is still alive.
  const std::size_t heard = changes.size();
  stage->pointerMove(grip);
  loop.advance(100);
  EXPECT_EQ(changes.size(), heard) << "a release ends the drag";
  EXPECT_EQ(bar->thumbY(), top + bar->travel());
}

TEST_F(ChatBarTest, ATrackPressPutsTheThumbThereWithinBounds) {
  // Update takes a percentage from 0 to 100, while the change events carry a share from 0 to 1.
  // Halfway down, the thumb is out of the way of the press near the top.
  bar->Update(50);
  stage->pointerDown(inBar(bar->thumbTop() + 1));
  stage->pointerUp(inBar(bar->thumbTop() + 1));
  EXPECT_EQ(bar->thumbY(), bar->thumbTop() + 1);
  // One pixel into the travel is 1 / travel; the tolerance only covers rounding.
  EXPECT_NEAR(changes.back(), 1 / bar->travel(), 1e-9);
}

TEST_F(ChatBarTest, HoldingAnArrowStepsOnceAndRepeatsAfterASecond) {
  bar->Update(0);
  const platform::Point arrow = bar->downButton()->boundsIn(nullptr).centre();
  stage->pointerMove(arrow);
  stage->pointerDown(arrow);
  // The press itself moves the thumb by one step of 12 pixels, before the clock has moved.
  EXPECT_EQ(bar->thumbY(), bar->thumbTop() + 12);
  loop.advance(999);
  EXPECT_EQ(bar->thumbY(), bar->thumbTop() + 12);
  // At 1099 ms the repeat has started, and its steps have already carried the thumb to the end,
  // where it must stop.
  loop.advance(100);
  EXPECT_GT(bar->thumbY(), bar->thumbTop() + 12);
  EXPECT_EQ(bar->thumbY(), bar->thumbTop() + bar->travel()) << "held within its range";
  stage->pointerUp(arrow);
  bar->Update(100);
  const platform::Point upArrow = bar->upButton()->boundsIn(nullptr).centre();
  stage->pointerMove(upArrow);
  stage->pointerDown(upArrow);
  // The button is still held but the pointer is off the arrow, so only the first step of 12 may
  // remain after two seconds.
  stage->pointerMove({upArrow.x + 200, upArrow.y});
  loop.advance(2000);
  EXPECT_EQ(bar->thumbY(), bar->thumbTop() + bar->travel() - 12) << "leaving the arrow ends the repeat";
  stage->pointerUp({upArrow.x + 200, upArrow.y});
}

TEST_F(ChatBarTest, DisposingWhileHeldLeavesNothingRunning) {
  const platform::Point arrow = bar->downButton()->boundsIn(nullptr).centre();
  stage->pointerMove(arrow);
  stage->pointerDown(arrow);
  // Disposed while the arrow is held. TearDown disposes the same panel again, so a second dispose
  // must do no harm.
  chat->dispose();
  loop.advance(2000);
  stage->pointerUp(arrow);
  // Nothing is left registered in the scope, the repeat of the held arrow included.
  EXPECT_EQ(scope.liveCount(), 0u);
}

TEST_F(ChatPanelTest, PictureOfAFullPanel) {
  const char* names[] = {"张三", "李四", "王五", "我"};
  const int colours[] = {0xFFFFFF, 0x9CF29C, 0xFFD27A, 0x8FD3FF};
  // 99 records and the welcome fill the panel to 100 lines; one record more would cut it to 50.
  for (int i = 0; i < 99; ++i) {
    TalkRecord record;
    record.fromName = names[i % 4];
    record.toName = i % 7 == 3 ? "李四" : "";
    // Every fifth line is long enough to wrap and contains a tag that must appear as plain text.
    record.msg = i % 5 == 2 ? "<b>不是标签</b> 第" + std::to_string(i + 1) + "句，说得长一点好看看折行的样子"
                            : "第" + std::to_string(i + 1) + "句";
    record.color = colours[i % 4];
    chat->addMsg(record);
  }
  ASSERT_EQ(chat->richText()->lines().size(), 100u);
  // A margin of 20 on each side puts the 320 by 190 panel exactly in the middle of the 360 by 230
  // picture.
  chat->setPosition(20, 20);
  auto image = platform::drawToImage(*stage, 360, 230, {.background = 0xFF101010});
  const auto folder = std::filesystem::path(testsupport::distDir()).parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(image->savePng((folder / "chat.png").string()));
}

}  // namespace
}  // namespace app
