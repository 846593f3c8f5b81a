#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/control/socket/SocketLink.h"
#include "app/event/Events.h"
#include "app/event/HasDataEvent.h"
#include "app/event/SendRequest.h"
#include "app/event/WindowEvents.h"
#include "app/model/RoomInfo.h"
#include "app/model/UserInfo.h"
#include "app/model/single/ConstData.h"
#include "app/model/single/FightData.h"
#include "app/model/single/GameSetData.h"
#include "app/model/single/HallData.h"
#include "app/model/single/LibData.h"
#include "app/model/single/MineData.h"
#include "app/view/View.h"
#include "app/view/hall/HallView.h"
#include "app/view/windows/AlertView.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/LabelButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "tests/app/event/RaisedEvents.h"
#include "tests/app/view/FakeArt.h"
#include "tests/app/view/WindowFixture.h"
#include "tests/app/view/hall/HallRecords.h"

namespace testsupport {

// The parts get names because the hall's code finds them by name in the art; a renamed part would
// simply not be found.
inline std::shared_ptr<platform::TextField> text(const char* name, double x, double y, double w, double h) {
  auto field = platform::TextField::create();
  field->setName(name);
  field->setPosition(x, y);
  field->setSize(w, h);
  field->setFontSize(26);
  return field;
}

inline std::shared_ptr<platform::LabelButton> button(const char* name, const char* label, double x, double y) {
  auto b = platform::LabelButton::create(label, 180, 60);
  b->setName(name);
  b->setPosition(x, y);
  return b;
}

inline std::shared_ptr<platform::Sprite> box(const char* name, double x, double y, double w, double h,
                                             std::uint32_t colour) {
  auto part = std::make_shared<platform::Sprite>();
  part->setName(name);
  part->setPosition(x, y);
  // Filled from the part's own origin, so its bounds start at (x, y) in the parent and measure w ×
  // h.
  part->graphics().fillRect({0, 0, w, h}, colour, 1);
  return part;
}

// The hall's symbols made in code, with the parts, places and sizes of the real art: a 1600 × 900 hall
// whose list box is 1520 × 720 at (40, 150), 1520 × 112 rows and a 560 × 390 dialog.
inline std::shared_ptr<platform::DisplayObject> makeHallSymbol(const std::string& name) {
  if (name == "room_link") {
    auto art = box("", 0, 0, 1600, 900, 0x4A2410);
    art->addChild(text("txtRoomName", 112, 24, 900, 44));
    art->addChild(button("btnQuickJoin", "快速加入", 1150, 18));
    art->addChild(button("btnQuit", "返 回", 1384, 18));
    auto frame = box("mcTableListView", 40, 150, 1520, 720, 0x2A1408);
    auto placeholder = std::make_shared<platform::Sprite>();
    placeholder->setName("tableContain");
    // Fully transparent, yet the fill gives the placeholder its 1520 × 720 bounds; without it the
    // sprite would be empty.
    placeholder->graphics().fillRect({0, 0, 1520, 720}, 0, 0);
    frame->addChild(placeholder);
    art->addChild(frame);
    art->addChild(box("mcJoiningDesk", 500, 420, 600, 80, 0x884400));
    return art;
  }
  if (name == "deskRender_link") {
    // Rows are 112 high but stand 120 apart in the list, which leaves a gap of 8 between two of
    // them.
    auto art = box("", 0, 0, 1520, 112, 0x6E3A1E);
    art->addChild(text("txtDeskIdx", 14, 34, 110, 42));
    art->addChild(text("txtName", 262, 16, 360, 44));
    art->addChild(text("txtBaseScore", 742, 36, 140, 40));
    art->addChild(text("txtStarPos", 1000, 36, 140, 40));
    art->addChild(box("vipMark", 1150, 26, 120, 60, 0xFFD700));
    auto playing = box("mcPlaying", 1330, 26, 170, 60, 0xAA2222);
    // Hidden at first because it lies over the join button's place: both start at (1330, 26).
    playing->setVisible(false);
    art->addChild(playing);
    art->addChild(button("btnJoin", "+ 加入", 1330, 26));
    return art;
  }
  if (name == "tableCheckPass") {
    auto art = box("", 0, 0, 560, 390, 0x3A1A0A);
    art->addChild(text("inputDeskID", 182, 113, 306, 38));
    art->addChild(text("password", 182, 197, 306, 38));
    art->addChild(button("btnSubmit", "确 定", 70, 290));
    art->addChild(button("btnClose", "取 消", 310, 290));
    return art;
  }
  // A name not made here gives null.
  return nullptr;
}

// A stage with a main-view stand-in holding the hall, on a manual clock. What the hall raises is recorded
// (RaisedEvents).
class HallFixture : public ::testing::Test, protected RaisedEvents {
 protected:
  static constexpr int OWN = 80358;

  // Stands before loop, since members are built in the order of declaration and the loop is given
  // this clock.
  platform::ManualClock clock;
  platform::Loop loop{clock};
  // The main view's scope, the hall's owner unless a test gives its own.
  platform::Scope scope;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::shared_ptr<platform::Sprite> mainView = std::make_shared<platform::Sprite>();
  std::shared_ptr<app::RoomInfo> room = std::make_shared<app::RoomInfo>();
  std::shared_ptr<app::HallView> hall;

  void SetUp() override {
    app::LibData::instance()->setSymbolSource(makeHallSymbol);
    room->_gameName = "Tolvane";
    room->_roomName = "Tolvane金币房间";
    room->_baseRate = 2;
    room->_deskCount = 120;
    room->_roomType = 2;
    // The singleton shares this object with the fixture, so what build() changes in room is seen
    // there as well.
    app::ConstData::instance()->_roomInfo = room;
    auto own = std::make_shared<app::UserInfo>();
    own->_chrId = OWN;
    app::MineData::instance()->_userInfo = own;
    stage->addChild(mainView);
    recordOn(*mainView);
  }

  void TearDown() override {
    if (hall) {
      // Disposed while the singletons still exist; a test that never built a hall has nothing to
      // dispose.
      hall->dispose();
    }
    dropSingletons();
  }

  void build(int roomType, int deskCount = 120, platform::Scope* owner = nullptr) {
    // Set before the hall is created, so that it finds the wanted room type and table count from
    // the start.
    room->_roomType = roomType;
    room->_deskCount = deskCount;
    hall = app::HallView::create(owner != nullptr ? *owner : scope, &loop);
    mainView->addChild(hall);
  }
  void seat(const std::shared_ptr<app::UserInfo>& user) {
    // The player is in the hall's data before the view is told of the sit-down, so the view can
    // already find the record.
    app::HallData::instance()->userJoin(user);
    hall->tableView()->userSitDown(user);
  }
  // Taps at a point of the stage.
  void tapAt(platform::Point p) {
    // Move, press and release share one point, which makes it a tap and not a drag.
    stage->pointerMove(p);
    stage->pointerDown(p);
    stage->pointerUp(p);
  }
  // Taps the list's row of the n-th shown table (from 0, at the top of the box).
  void tapShownRow(int n) {
    const auto& list = hall->tableView()->list();
    // Rows stand 120 apart, and 60 is about the middle of one. Unscrolled, n = 2 gives y = 300,
    // inside the row from 240 to 352. Scrolled by 30, the top row is cut by 30 and n = 0 gives y =
    // 30, the same spot on that row.
    const platform::Point p = list->localToGlobal({700, 60.0 + 120 * n - std::fmod(list->scrollPosition(), 120)});
    tapAt(p);
  }
  // Drags the list by dy (negative: up, towards later tables).
  void drag(double dy) {
    const auto& list = hall->tableView()->list();
    const platform::Point from = list->localToGlobal({700, 400});
    stage->pointerDown(from);
    // The way is split into two moves, as a real drag arrives in steps: dy = -240 goes from 400
    // over 280 to 160.
    stage->pointerMove({from.x, from.y + dy / 2});
    stage->pointerMove({from.x, from.y + dy});
    stage->pointerUp({from.x, from.y + dy});
  }
  void click(const std::shared_ptr<platform::DisplayObject>& node) {
    // Ends only this helper when the part is missing; the test is marked failed but goes on.
    ASSERT_TRUE(node);
    // The bounds are in stage coordinates, so the tap meets the part's centre wherever its parents
    // stand.
    const platform::Rect r = node->boundsIn(nullptr);
    tapAt({r.x + r.width / 2, r.y + r.height / 2});
  }
};

}  // namespace testsupport
