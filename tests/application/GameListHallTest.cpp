// The game list hall: the strip's scrolling range, its rebuilds, the online counts, the panel's texts, the
// room click's event and the sign-in button, on the lobby's built art.
#include "application/view/game/GameListHall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/event/HasDataEvent.h"
#include "app/model/RoomInfo.h"
#include "app/view/common/ArtParts.h"
#include "app/view/fight/HeadImage.h"
#include "application/event/EventData.h"
#include "application/event/Events.h"
#include "application/model/single/ConfigData.h"
#include "application/model/single/LibData.h"
#include "application/view/game/hall/HallUserInfo.h"
#include "application/view/game/hall/HtouchScroll.h"
#include "application/view/game/hall/RoomListViewCtrl.h"
#include "application/view/game/hall/RoomRender.h"
#include "application/view/windows/WindowsCommonListView.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/core/Loop.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Scope.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "tests/app/model/single/DropSingletons.h"
#include "tests/application/HallFixture.h"

namespace application {
namespace {

using testsupport::centreOf;
using testsupport::clickAt;
using testsupport::dragAcross;

// A strip of `count` items of `itemWidth` at x 100 behind a 1000-px mask, with both arrows, in a parent that
// takes the pointer everywhere.
struct StripRig {
  // Members are destroyed in reverse order, so the scroller goes first and the scope it was given
  // goes last. Keep the scope above everything that is built on it.
  platform::Scope scope;
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  std::shared_ptr<platform::Sprite> parent = std::make_shared<platform::Sprite>();
  std::shared_ptr<platform::Sprite> strip = std::make_shared<platform::Sprite>();
  std::shared_ptr<platform::Sprite> mask = std::make_shared<platform::Sprite>();
  std::shared_ptr<platform::Sprite> left = std::make_shared<platform::Sprite>();
  std::shared_ptr<platform::Sprite> right = std::make_shared<platform::Sprite>();
  std::unique_ptr<HtouchScroll> scroll;

  explicit StripRig(int count, double itemWidth = 400) {
    // The fill is what the pointer can hit between the items. It reaches 1300 by 400, enough to
    // lie behind the right arrow, which ends at x 1250 and y 370.
    parent->graphics().fillRect({0, 0, 1300, 400}, 0x203040, 1);
    stage->addChild(parent);
    strip->setX(100);
    for (int i = 0; i < count; ++i) {
      auto item = std::make_shared<platform::Sprite>();
      item->graphics().fillRect({0, 0, itemWidth, 300}, 0x808080, 1);
      item->setX(i * itemWidth);
      strip->addChild(item);
    }
    mask->graphics().fillRect({0, 0, 1000, 300}, 0xFFFFFF, 1);
    mask->setX(100);
    left->graphics().fillRect({0, 0, 50, 50}, 0xFFCC00, 1);
    left->setPosition(20, 320);
    right->graphics().fillRect({0, 0, 50, 50}, 0xFFCC00, 1);
    right->setPosition(1200, 320);
    // The arrows sit at y 320, below the 300-px items, so no item can cover them and take their
    // press.
    for (const auto& node : {strip, mask, left, right}) parent->addChild(node);
    scroll = std::make_unique<HtouchScroll>(scope, strip, mask, left, right);
    scroll->setAutoMask(true);
    // Every position and fill is in place before this call, because the tests read the range and
    // the arrows' visibility straight after construction.
    scroll->init();
  }
  // Presses by position, whether or not the arrow is visible. The tests rely on this to press
  // where a hidden arrow stands.
  void pressRight() { clickAt(*stage, centreOf(*right)); }
  void pressLeft() { clickAt(*stage, centreOf(*left)); }
};

// The range follows from the overhang: 4 x 400 = 1600 px of items less the 1000-px mask leaves
// 600, so x runs from 100 down to -500.
TEST(HtouchScrollTest, FourRoomsOf400BehindA1000PxMask) {
  StripRig rig(4);
  EXPECT_DOUBLE_EQ(rig.scroll->start(), 100);
  EXPECT_DOUBLE_EQ(rig.scroll->end(), 100 - 600);
  EXPECT_FALSE(rig.left->visible());
  EXPECT_TRUE(rig.right->visible()) << "the right arrow shows at first";
  const struct {
    double x;
    bool left;
    // A press moves 250 px: 100, -150, -400. The third would reach -650, past the end, so it is
    // cut short at -500 and the right arrow goes.
    bool right;
  } afterEachRightPress[] = {{100 - 250, true, true}, {100 - 500, true, true}, {100 - 600, true, false}};
  for (const auto& step : afterEachRightPress) {
    rig.pressRight();
    EXPECT_DOUBLE_EQ(rig.strip->x(), step.x);
    EXPECT_EQ(rig.left->visible(), step.left) << step.x;
    EXPECT_EQ(rig.right->visible(), step.right) << step.x;
  }
  // The right arrow is hidden by now, so this press lands on its empty place.
  rig.pressRight();
  EXPECT_DOUBLE_EQ(rig.strip->x(), 100 - 600) << "held at the end";
  // The way back is -500, -250, 0, and the third press stops at 100 where a full step would give
  // 250.
  for (int i = 0; i < 3; ++i) rig.pressLeft();
  EXPECT_DOUBLE_EQ(rig.strip->x(), 100);
  EXPECT_FALSE(rig.left->visible());
  EXPECT_TRUE(rig.right->visible());
}

// The three drags cover both limits and the free range between them. Each continues from where the
// one before left the strip, so their order matters.
TEST(HtouchScrollTest, DraggingMovesByThePointerWithinTheRange) {
  StripRig rig(4);
  dragAcross(*rig.stage, {500, 150}, {800, 150});
  EXPECT_DOUBLE_EQ(rig.strip->x(), 100) << "a drag to the right at the start changes nothing";
  EXPECT_FALSE(rig.left->visible());
  dragAcross(*rig.stage, {800, 150}, {500, 150});
  // The pointer went 300 px to the left and the strip follows it one for one, from 100 to -200.
  EXPECT_DOUBLE_EQ(rig.strip->x(), 100 - 300);
  EXPECT_TRUE(rig.left->visible());
  // Read after the gesture has ended, so the mark has to outlast the release.
  EXPECT_TRUE(rig.scroll->dragged());
  dragAcross(*rig.stage, {900, 150}, {100, 150});
  // An 800-px drag from -200 would give -1000; the strip is held at -500.
  EXPECT_DOUBLE_EQ(rig.strip->x(), 100 - 600);
  EXPECT_FALSE(rig.right->visible());
  // Pointer moves without a press move nothing.
  rig.stage->pointerMove({600, 150});
  // The move goes to the right on purpose: the strip stands at its end, so a wrongly followed move
  // to the left would be hidden by the limit, while this one would show as 300 px.
  rig.stage->pointerMove({900, 150});
  EXPECT_DOUBLE_EQ(rig.strip->x(), 100 - 600);
}

// Two cases without overhang: an empty strip, and 2 x 500 = 1000 px, exactly the width of the
// mask. The second pins the boundary, where equal widths do not scroll.
TEST(HtouchScrollTest, AStripNoWiderThanItsMaskNeitherShowsArrowsNorMoves) {
  for (const int count : {0, 2}) {
    SCOPED_TRACE(count);
    StripRig rig(count, 500);
    EXPECT_FALSE(rig.scroll->scrollable());
    EXPECT_FALSE(rig.left->visible());
    EXPECT_FALSE(rig.right->visible());
    // A drag to the left is the one that would move a longer strip away from its start.
    dragAcross(*rig.stage, {800, 150}, {300, 150});
    rig.pressLeft();
    rig.pressRight();
    EXPECT_DOUBLE_EQ(rig.strip->x(), 100);
  }
}

// Adds lookups into the built art to the shared hall fixture, so that the tests compare what is on
// the screen and not just the records behind it.
class GameListHallTest : public testsupport::HallFixture {
 protected:
  // The pointer is not checked, so the tests call showList before they use this.
  RoomListViewCtrl& strip() const { return *hall->roomList(); }
  std::shared_ptr<platform::DisplayObject> roomArt(const char* name) const {
    return app::ArtParts::part(app::ArtParts::part(hall->art(), "mcRoomInfo"), name);
  }
  // Gives an empty text when the strip has no render for the room. The render's first child is the
  // art that holds the text parts.
  std::string countText(int roomId) const {
    const auto render = strip().findRoomRender(roomId);
    return render ? app::ArtParts::textPart(render->getChildAt(0), "txtCount")->plainText() : "";
  }
};

TEST_F(GameListHallTest, TheStripShowsGameOnesRoomsSideBySideOnceTheListsHaveEnded) {
  // Called before any room exists: the game is already selected, while the strip stays empty and
  // both arrows stay hidden.
  hall->showList();
  EXPECT_EQ(config._curSelectGameId, 1);
  EXPECT_TRUE(strip().renders().empty()) << "the lists have not come yet";
  EXPECT_FALSE(roomArt("leftMove")->visible());
  EXPECT_FALSE(roomArt("rightMove")->visible());
  // Game 2's rooms are added first, so the strip has to pick its rooms by the game's id and not by
  // the order in which they came.
  testsupport::addRooms(config, 2, {21, 22});
  testsupport::addRooms(config, 1, {7, 8, 9});
  hall->updateList();
  ASSERT_EQ(strip().renders().size(), 3u);
  // Sums the widths so far; a render has to start exactly where its left neighbour ends, with no
  // gap.
  double x = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& render = strip().renders()[i];
    // Compares pointers: the render holds the very record kept in the config, not an equal copy.
    EXPECT_EQ(render->roomInfo(), config.getGameById(1)->_roomInfoArr[i]);
    EXPECT_DOUBLE_EQ(render->x(), x);
    EXPECT_DOUBLE_EQ(render->y(), 0);
    x += render->width();
  }
  const auto art = strip().renders()[0]->getChildAt(0);
  EXPECT_EQ(app::ArtParts::textPart(art, "txtRoomName")->plainText(), "房间7");
  EXPECT_EQ(app::ArtParts::textPart(art, "txtBaseScore")->plainText(), "70");
  EXPECT_EQ(app::ArtParts::textPart(art, "txtCount")->plainText(), "0/200");
  EXPECT_EQ(strip().findRoomRender(9), strip().renders()[2]);
  EXPECT_EQ(strip().renders()[2]->name(), "room9");
  EXPECT_EQ(strip().findRoomRender(21), nullptr) << "game 2's rooms are not on the strip";
  hall->showRoomList(false);
  EXPECT_FALSE(hall->roomListShown());
  // The list is hidden through its parent, so the check looks one level up from the list itself.
  EXPECT_FALSE(roomArt("mcRoomlist")->parent()->visible());
}

// Both games own a room 7, so a lookup by room id alone would put game 2's count on game 1's
// render.
TEST_F(GameListHallTest, AnOnlineCountShowsAtOnceOnItsRoomsRenderOnly) {
  testsupport::addRooms(config, 1, {7, 8});
  testsupport::addRooms(config, 2, {7});
  hall->showList();
  const struct {
    int gameId;
    int roomId;
    int count;
    const char* room7;
    const char* room8;
  } cases[] = {
      {1, 7, 37, "37/200", "0/200"},    {2, 7, 55, "37/200", "0/200"},  // another game's room of the same id
      {1, 99, 12, "37/200", "0/200"},                                   // no such room
      {3, 7, 12, "37/200", "0/200"},                                    // no such game
      {1, 8, 200, "37/200", "200/200"},
  };
  // The rows run on one hall and build on each other: room 7 keeps the 37 of the first row through
  // all the later ones.
  for (const auto& c : cases) {
    app::RoomInfo record;
    record._gameId = c.gameId;
    record._roomId = c.roomId;
    record._onLineCount = c.count;
    hall->updateCount(record);
    EXPECT_EQ(countText(7), c.room7) << c.gameId << "/" << c.roomId;
    EXPECT_EQ(countText(8), c.room8) << c.gameId << "/" << c.roomId;
  }
  // The second row left the strip unchanged, yet its count has to be there when game 2's record is
  // read.
  EXPECT_EQ(config.getGameById(2)->_roomInfoArr[0]->_onLineCount, 55) << "the record is kept for its game";
  // From here the strip shows no game, so the update must manage without a render. Room 7's record
  // still goes from 37 to 3.
  strip().dispos();
  app::RoomInfo record;
  record._gameId = 1;
  record._roomId = 7;
  record._onLineCount = 3;
  hall->updateCount(record);
  EXPECT_EQ(config.getGameById(1)->_roomInfoArr[0]->_onLineCount, 3) << "with no game shown only the record";
}

// Guards what repeated building could spoil: the range's start, the number of listeners and the
// place to which the player had scrolled.
TEST_F(GameListHallTest, RebuildsKeepTheRangesStartAndRegisterTheHandlersOnce) {
  hall->showList();
  testsupport::addRooms(config, 1, {1, 2, 3, 4, 5, 6, 7, 8});
  hall->updateList();
  auto& scroll = strip().scroller();
  const auto list = roomArt("mcRoomlist");
  // Taken before any scrolling, because it is the reference for every later position.
  const double start = list->x();
  ASSERT_TRUE(scroll.scrollable());
  const double end = scroll.end();
  // The same sum as in the rig above: start less the width of all rooms plus the width of the
  // mask.
  EXPECT_DOUBLE_EQ(end, start - 8 * strip().renders()[0]->width() + roomArt("mcMask")->width());
  // Both counts are the baseline after the first filled build; the rebuilds below have to come
  // back to exactly these numbers.
  const std::size_t handlers = list->parent()->listenerCount();
  const std::size_t live = scope.liveCount();
  const auto right = roomArt("rightMove");
  while (right->visible()) clickAt(*stage, centreOf(*right));
  EXPECT_DOUBLE_EQ(list->x(), end);

  // The player enters a room and leaves it: the strip is hidden, then shown and rebuilt, several times.
  for (int i = 0; i < 5; ++i) {
    hall->showRoomList(false);
    hall->showRoomList(true);
  }
  // The list stands at its end during the rebuilds. A start read afresh from its x would be that
  // end, and the first rooms could no longer be reached.
  EXPECT_DOUBLE_EQ(scroll.start(), start) << "the start of the first build";
  EXPECT_DOUBLE_EQ(scroll.end(), end);
  EXPECT_DOUBLE_EQ(list->x(), end) << "where the player left it";
  EXPECT_EQ(list->parent()->listenerCount(), handlers);
  EXPECT_EQ(scope.liveCount(), live) << "the old renders' listeners are gone";
  const auto left = roomArt("leftMove");
  ASSERT_TRUE(left->visible());
  clickAt(*stage, centreOf(*left));
  // A handler registered twice would move the strip by two steps here, even if the listener counts
  // were to agree.
  EXPECT_DOUBLE_EQ(list->x(), end + HtouchScroll::moveSetp) << "one press moves once";
  while (left->visible()) clickAt(*stage, centreOf(*left));
  EXPECT_DOUBLE_EQ(list->x(), start) << "the first room is reachable again";

  // Fewer rooms than the mask holds: the strip goes back to its start and stays.
  while (right->visible()) clickAt(*stage, centreOf(*right));
  // Drops the last six of the eight rooms while the strip is scrolled to its end, so its old x
  // lies outside the new range.
  config.getGameById(1)->_roomInfoArr.resize(2);
  hall->updateList();
  EXPECT_DOUBLE_EQ(list->x(), start);
  EXPECT_FALSE(left->visible());
  EXPECT_FALSE(right->visible());
  // From the second room to the first is a drag to the left, which would move the strip if it
  // could still scroll.
  dragAcross(*stage, centreOf(*strip().renders()[1]), centreOf(*strip().renders()[0]));
  EXPECT_DOUBLE_EQ(list->x(), start);
}

// The enter event is raised even with no player, but the chosen room is not stored.
TEST_F(GameListHallTest, ARoomClickWithNobodyLoggedInOnlyAsksForTheLogin) {
  testsupport::addRooms(config, 1, {7});
  hall->showList();
  const auto render = strip().renders()[0];
  clickAt(*stage, centreOf(*render));
  EXPECT_EQ(entered, std::vector<std::string>{"game"});
  EXPECT_FALSE(config._curRoomInfo) << "nothing is recorded";
  EXPECT_EQ(config._curSelectGameId, 1);
}

TEST_F(GameListHallTest, ADragThatEndsOnARoomIsNoClickAndAHoverGlows) {
  testsupport::addRooms(config, 1, {1, 2, 3, 4, 5, 6, 7, 8});
  config._myUserInfo = testsupport::player();
  hall->showList();
  const auto render = strip().renders()[2];
  stage->pointerMove(centreOf(*render));
  EXPECT_TRUE(render->glowing());
  stage->pointerDown(centreOf(*render));
  EXPECT_FALSE(render->glowing()) << "a press takes the glow";
  // Stored before the strip moves, since the render's centre moves along with it.
  auto p = centreOf(*render);
  // The pointer goes 30 px out and comes back, so press and release share one point. Comparing
  // just those two would take this for a click; the movement in between has to count.
  stage->pointerMove({p.x - 30, p.y});
  stage->pointerMove(p);
  stage->pointerUp(p);
  EXPECT_TRUE(entered.empty()) << "the strip was dragged: its release enters nothing";
  // A plain click afterwards does enter, so the mark left by the drag must not outlive the next
  // press.
  clickAt(*stage, centreOf(*render));
  EXPECT_EQ(entered, std::vector<std::string>{"game"});
  EXPECT_EQ(config._curRoomInfo, render->roomInfo());
  stage->pointerMove({5, 5});
  EXPECT_FALSE(render->glowing());
}

TEST_F(GameListHallTest, ARoomClickDoesNothingWhileTheSceneSaysItIsBusy) {
  testsupport::addRooms(config, 1, {7, 8});
  config._myUserInfo = testsupport::player();
  hall->showList();
  bool busy = true;
  // The hall asks this callback at the click and keeps no earlier answer, so changing the local
  // flag is enough to let the second click through.
  hall->enterBlocked = [&busy] { return busy; };
  clickAt(*stage, centreOf(*strip().renders()[1]));
  EXPECT_TRUE(entered.empty());
  EXPECT_FALSE(config._curRoomInfo);
  busy = false;
  clickAt(*stage, centreOf(*strip().renders()[1]));
  EXPECT_EQ(entered.size(), 1u);
  EXPECT_EQ(config._curRoomInfo->_roomId, 8);
}

// From 100000000 upwards the amount is divided by 10000 and gets a W; below that it is written in
// full. Fractions are cut towards zero, so 123456789012 gives 12345678W and -3.5 gives -3, not -4.
// NaN becomes 0, and infinity is held at 9.2e18, which still fits a signed 64-bit integer, before
// the division.
TEST(HallUserInfoTest, TheGoldText) {
  const struct {
    double gold;
    const char* text;
  } cases[] = {
      {0, "0"},
      {12.5, "12"},
      {99999999, "99999999"},
      {100000000, "10000W"},
      {123456789012, "12345678W"},
      {-3.5, "-3"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {std::numeric_limits<double>::infinity(), "920000000000000W"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HallUserInfo::goldText(c.gold), c.text) << c.gold;
  }
}

TEST_F(GameListHallTest, ThePanelShowsThePlayerAndWithoutOneAsksForTheLogin) {
  hall->showList();
  auto user = testsupport::player();
  // The smallest amount that is shortened, so the panel has to go through the same rule as
  // goldText.
  user->_gold = 100000000;
  user->_nelbChip = 50;
  config._myUserInfo = user;
  hall->showUserInfo();
  EXPECT_EQ(panelText("txtUserName"), "张三");
  EXPECT_EQ(panelText("txtScore"), "10000W");
  EXPECT_EQ(panelText("txtInsure"), "50");
  const auto head = hall->userInfo().headImage();
  ASSERT_TRUE(head);
  EXPECT_EQ(head->defaultName(), "girl_head");
  EXPECT_TRUE(head->showsDefault());
  EXPECT_EQ(loginAsked, 0);

  // Without a user the panel raises the request for the login and leaves its texts alone; it does
  // not clear them.
  hall->userInfo().updateUserInfo();
  EXPECT_EQ(loginAsked, 1);
  EXPECT_EQ(panelText("txtUserName"), "张三") << "the panel stays as it was";

  user = testsupport::player();
  user->_isFamale = false;
  user->_nikeName = "李四";
  // The user is passed in directly and the config still holds the earlier one, so the panel has to
  // show its argument.
  hall->userInfo().updateUserInfo(user);
  EXPECT_EQ(hall->userInfo().headImage()->defaultName(), "boy_head");
  EXPECT_NE(hall->userInfo().headImage(), head) << "a new picture in the emptied place";
  // The local pointer keeps the replaced picture alive, which is why it can still be asked whether
  // it was disposed.
  EXPECT_TRUE(head->isDisposed());
  const auto place = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
      app::ArtParts::part(panelPart("mcHead"), "mcHeadContainer"));
  ASSERT_TRUE(place);
  // Exactly one child proves that the old picture was taken out and not just covered by the new
  // one.
  EXPECT_EQ(place->numChildren(), 1);
  EXPECT_EQ(place->getChildAt(0), hall->userInfo().headImage());
}

TEST_F(GameListHallTest, TheSignInButtonShowsOnceTheSignInStateHasCome) {
  hall->showList();
  const auto button = app::ArtParts::part(hall->art(), "btnQd");
  EXPECT_FALSE(button->visible());
  // Stands in for the arrival of the sign-in state, which is what makes the button visible.
  hall->getSignConfigSess();
  EXPECT_TRUE(button->visible());
  // A hall built after the answer shows it at once.
  config.signGetSess = true;
  const auto second = GameListHall::create(scope, loop);
  second->showList();
  EXPECT_TRUE(app::ArtParts::part(second->art(), "btnQd")->visible());
  // This hall shares the fixture's scope and loop, so it is disposed before the press below, which
  // is meant for the first hall.
  second->dispose();
  // With nobody logged in a press sends nothing and opens no window.
  clickAt(*stage, centreOf(*button));
  EXPECT_TRUE(windows->windowNames().empty());
}

}  // namespace
}  // namespace application
