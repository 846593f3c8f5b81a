// The art the build packed, seen through the runtime: every name the programs look up is made as a display
// object, from the packages each program loads, with the named children, frames and labels the code reaches.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/FrameButton.h"
#include "platform/assets/QueuedLoader.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/assets/Timeline.h"
#include "platform/core/Scope.h"
#include "platform/display/Bitmap.h"
#include "platform/display/TextField.h"
#include "platform/system/AppFolder.h"
#include "tests/support/TestPaths.h"
#include "tests/platform/assets/LoopFixture.h"

using namespace platform;

namespace {

// Loads real packages into two separate symbol spaces and checks that the art has the shape the
// programs rely on. For each test the fixture fills the spaces through a queued loader and a
// manually driven loop. The first two tests collect slash-separated paths with an expected kind
// and hand the list to one checker, which makes each root symbol and walks down to the child. The
// later tests take single timelines and move them by frame, by label or by ticks to check frame
// counts, resting frames and which children survive a move.
enum class Is { Any, Button, Text, Input, Password, Clip, Container };

// One expectation: a path whose first part is a symbol name and whose other parts are child names.
// Leaving out the kind, as in {"bankerBt"}, asks only that the child exists.
struct Child {
  std::string path;
  Is is = Is::Any;
};

// Prefixes each path with the base, so under("alert_link", {{"btnOk", Is::Button}}) gives
// "alert_link/btnOk". The list is taken by value, so a shared constant such as kSeat can be passed
// again with another base. The base may itself have several levels.
std::vector<Child> under(const std::string& base, std::vector<Child> children) {
  for (Child& c : children) c.path = base + "/" + c.path;
  return children;
}

// Both ends are included: numbered("time", 0, 9) gives ten names, "time0" to "time9". If from is
// greater than to, the result is empty.
std::vector<std::string> numbered(const std::string& stem, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

// The loop is declared first and so destroyed last, after the spaces and the scope that were used
// with it. The two spaces stay apart because both programs have symbols of the same name, such as
// "load_link" and "alert_link", and each must come from its own packages.
struct BuiltArt : ::testing::Test {
  testsupport::ManualLoop m;
  Scope scope;
  // With None a missing name comes back as null, which the null checks on made symbols turn into a
  // readable failure.
  SymbolSpace module{SymbolSpace::Missing::None};
  // With Error a missing name throws SymbolNotFound instead, so here a lost name ends the test by
  // exception and not through a null check.
  SymbolSpace lobby{SymbolSpace::Missing::Error};

  void SetUp() override {
    const std::filesystem::path dist = testsupport::distDir();
    // One package stands for the whole build: without it the test is skipped, while any other
    // package that fails to load is a failure. The skip leaves SetUp at once and the test body
    // does not run, but TearDown still does.
    if (!std::filesystem::exists(dist / "gameResource/kov/kovFight.lbx")) GTEST_SKIP() << "the art is not built";
    // Must come before the loads, whose addresses are relative to this folder.
    AppFolder::set(dist);
    // What each program loads; the hosted module never the test-mode hall.lbx.
    load(module, {"gameResource/kov/gameCommon.lbx", "gameResource/kov/kovFight.lbx"});
    load(lobby, {"resource/lbx/load.lbx", "resource/lbx/hall.lbx"});
  }
  void TearDown() override { AppFolder::reset(); }

  // Runs the whole load before it returns, because the queue and the failure text its callback
  // writes to are locals. A failed assertion leaves only this function, so the second load is
  // still tried, but a fatal failure during SetUp keeps the test body from running.
  void load(SymbolSpace& space, std::vector<std::string> addresses) {
    QueuedLoader queue(m.loop, scope, &space);
    for (const auto& a : addresses) queue.addPackage(a, "lbx");
    std::string failure;
    // Keeps only the latest error, for the message of the assertion below.
    queue.onItemFailure = [&](const QueuedLoader::Item&, const std::string& e) { failure = e; };
    queue.start();
    // The queue's work runs on the manual loop, so nothing is finished until the loop has been
    // driven.
    m.loop.settle();
    ASSERT_TRUE(queue.finished()) << failure;
  }

  // Makes the symbol named by the path's first part and walks the rest, direct children level by level.
  static std::shared_ptr<DisplayObject> reach(const SymbolSpace& space, const std::string& path, std::string* why) {
    // For "fightView_link/userPos0/readyMc" the slash is at 14: "fightView_link" is made as the
    // root and "userPos0/readyMc" is looked up below it. Without a slash, substr(0, npos) is the
    // whole path.
    const auto slash = path.find('/');
    auto root = space.make(path.substr(0, slash));
    if (!root) {
      *why = "not made";
      return nullptr;
    }
    // This return has to come before the child lookup: npos + 1 wraps to 0, so a plain symbol name
    // would be searched for as a child of itself.
    if (slash == std::string::npos) return root;
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(root);
    // A root that cannot hold children is reported in the same way as a missing child.
    auto found = container ? container->getChildByPath(path.substr(slash + 1)) : nullptr;
    if (!found) *why = "a level is missing";
    return found;
  }

  // A path that can't be reached stops the rest of the list, since ASSERT returns from this
  // function, while a wrong kind is noted and the loop goes on. No playhead is moved here, so each
  // child must be present in the state in which its symbol is made.
  static void expectChildren(const SymbolSpace& space, const std::vector<Child>& children) {
    for (const Child& c : children) {
      std::string why;
      auto o = reach(space, c.path, &why);
      ASSERT_NE(o, nullptr) << c.path << ": " << why;
      // Null for anything but a text field; the three text cases test it first, so a wrong type
      // fails the check and is not dereferenced.
      auto field = std::dynamic_pointer_cast<TextField>(o);
      switch (c.is) {
        case Is::Any:
          break;
        case Is::Button:
          // Buttons are recognised by their kind string and not by a C++ type, unlike the cases
          // below.
          EXPECT_EQ(o->kind(), "button") << c.path;
          break;
        case Is::Text:
          EXPECT_TRUE(field && !field->isInput()) << c.path << " is a dynamic text field";
          break;
        case Is::Input:
          // Accepts a password field too, as only the input flag is looked at; Is::Password is the
          // stricter check.
          EXPECT_TRUE(field && field->isInput()) << c.path << " is an input field";
          break;
        case Is::Password:
          EXPECT_TRUE(field && field->isInput() && field->displayAsPassword()) << c.path << " is a password field";
          break;
        case Is::Clip:
          EXPECT_NE(std::dynamic_pointer_cast<Timeline>(o), nullptr) << c.path << " is a timeline";
          break;
        case Is::Container:
          EXPECT_NE(std::dynamic_pointer_cast<DisplayObjectContainer>(o), nullptr) << c.path << " holds children";
          break;
      }
    }
  }

  // Returns null both when the path is not reached and when the object is no timeline; in the
  // second case the reason after the colon is empty. A function with a return value cannot use
  // ASSERT, so callers must check for null before they use the clip.
  std::shared_ptr<Timeline> clip(const SymbolSpace& space, const std::string& path) {
    std::string why;
    auto t = std::dynamic_pointer_cast<Timeline>(reach(space, path, &why));
    EXPECT_NE(t, nullptr) << path << ": " << why;
    return t;
  }
};

// Paths relative to one seat, shared by all three: "headView/cameraSwitch" becomes
// "fightView_link/userPos0/headView/cameraSwitch" for the first.
const std::vector<Child> kSeat = {{"handCardContain", Is::Container},
                                  {"readyMc", Is::Clip},
                                  {"bankerBt"},
                                  {"headView/mcHeadImg/cmHeadContainer", Is::Container},
                                  {"headView/cameraSwitch", Is::Clip},
                                  {"headView/netStatusMc"},
                                  {"userTxtView/nameTxt", Is::Text},
                                  {"userTxtView/goldTxt", Is::Text},
                                  {"userTimeView/numLeft", Is::Container},
                                  {"userTimeView/numRight", Is::Container},
                                  {"getCardView", Is::Container},
                                  {"jinPaiView/huXiTxt", Is::Text},
                                  {"qiPaiView", Is::Container}};

}  // namespace

TEST_F(BuiltArt, EveryModuleNameIsMadeWithTheChildrenTheCodeReaches) {
  std::vector<std::string> names = {
      "load_link",      "alert_link", "busy_link",    "room_link",       "deskRender_link", "tableCheckPass",
      "fightView_link", "beim",       "jinPaiItem",   "littleCard",      "eatRequest",      "tuoGuan",
      "cancelTGBtn",    "startImg",   "hu_link",      "yanHua_link",     "kovSendCardBox",  "chatPop1",
      "chatPop3",       "chatPop4",   "kovPopTxtMc",  "kovGameEnd_link", "huangZhuangMc",   "admitBug",
      "girlhead_right", "girlhead",   "boyhead_left", "boyhead"};
  // Adds 10 names from each of the three groups to the 28 above, 58 in all.
  for (const auto& group : {numbered("time", 0, 9), numbered("d", 1, 10), numbered("x", 1, 10)})
    names.insert(names.end(), group.begin(), group.end());
  // EXPECT lets one run list every name that is missing.
  for (const auto& n : names) EXPECT_NE(module.make(n), nullptr) << n;

  std::vector<Child> children = {
      {"load_link/loadTxt", Is::Text}, {"busy_link/busy_txt", Is::Text}, {"busy_link/busyBg"}, {"eatRequest/bg"}};
  auto add = [&](std::vector<Child> more) { children.insert(children.end(), more.begin(), more.end()); };
  add(under("alert_link", {{"alert_txt", Is::Text}, {"btnOk", Is::Button}, {"btnCancel", Is::Button}, {"alertBg"}}));
  add(under("room_link", {{"btnQuit", Is::Button},
                          {"btnQuickJoin", Is::Button},
                          {"txtRoomName", Is::Text},
                          {"mcTableListView/tableContain"},
                          {"mcJoiningDesk"}}));
  add(under("deskRender_link", {{"mcPlaying"},
                                {"btnJoin", Is::Button},
                                {"vipMark"},
                                {"txtDeskIdx", Is::Text},
                                {"txtName", Is::Text},
                                {"txtBaseScore", Is::Text},
                                {"txtStarPos", Is::Text}}));
  add(under(
      "tableCheckPass",
      {{"inputDeskID", Is::Input}, {"password", Is::Password}, {"btnClose", Is::Button}, {"btnSubmit", Is::Button}}));
  // userTimeView is listed for its own kind and again as a step on the way to its two digit
  // holders.
  add(under("fightView_link", {{"gameBg/liuZiMc/liuZiTxt", Is::Text},
                               {"userTimeView", Is::Clip},
                               {"userTimeView/numLeft", Is::Container},
                               {"userTimeView/numRight", Is::Container}}));
  add(under("fightView_link/fightOperateBtnList", {{"btnBegin", Is::Button},
                                                   {"btnOutCard", Is::Button},
                                                   {"btnTuoguan", Is::Button},
                                                   {"btnExit", Is::Button},
                                                   {"mcWaiting"},
                                                   {"setBtnGroup/btnBug", Is::Button},
                                                   {"setBtnGroup/btnMusicOpen", Is::Button},
                                                   {"setBtnGroup/btnMusicClose", Is::Button},
                                                   {"vulOperateContain/btnChi", Is::Button},
                                                   {"vulOperateContain/btnPeng", Is::Button},
                                                   {"vulOperateContain/btnHu", Is::Button},
                                                   {"vulOperateContain/cancelBtn", Is::Button},
                                                   {"vulOperateContain/vulOperateTimer", Is::Clip},
                                                   {"vulOperateContain/vulOperateTimer/numLeft", Is::Container}}));
  // The seats are userPos0, userPos1 and userPos2, and each must have the full kSeat list.
  for (int p = 0; p <= 2; ++p) add(under("fightView_link/userPos" + std::to_string(p), kSeat));
  add(under("jinPaiItem", {{"invisibleCard"}, {"visibleCard", Is::Clip}, {"visibleCard/maskMc"}}));
  add(under("kovGameEnd_link", {{"bg"},
                                {"n1", Is::Text},
                                {"n2", Is::Text},
                                {"n3", Is::Text},
                                {"s1", Is::Text},
                                {"s2", Is::Text},
                                {"s3", Is::Text},
                                {"goldMc", Is::Clip},
                                {"yingXiTxt", Is::Text},
                                {"huXiTxt", Is::Text},
                                {"liuZiTxt", Is::Text},
                                {"cardListContain", Is::Container},
                                {"fanListContain", Is::Container},
                                {"restBtn", Is::Button},
                                {"continueBtn", Is::Button}}));
  add(under("admitBug", {{"bg"}, {"cancelBtn", Is::Button}, {"admitBtn", Is::Button}, {"inputTxt", Is::Input}}));
  // Gives "yanHua_link/yh1" to "yanHua_link/yh17", all expected on the frame the clip starts on.
  for (const auto& s : numbered("yh", 1, 17)) add({{"yanHua_link/" + s}});
  add({{"hu_link/yanHua", Is::Clip}});
  expectChildren(module, children);
}

TEST_F(BuiltArt, EveryLobbyNameIsMadeAndAMissingOneRaises) {
  for (const char* n : {"load_link", "gameListHall_link", "RoomItemRender", "alert_link", "busy_link", "login_link",
                        "remember_link", "regist_link", "signin_link", "tipBg", "girl_head", "boy_head"})
    EXPECT_NE(lobby.make(n), nullptr) << n;
  // The same name is made from the module's space in the test above, so this shows both that the
  // spaces don't share symbols and that the lobby's raises for an unknown one.
  EXPECT_THROW(lobby.make("fightView_link"), SymbolNotFound) << "the table's art is the module's own";
  std::vector<Child> children = {{"load_link/loadTxt", Is::Text}};
  auto add = [&](std::vector<Child> more) { children.insert(children.end(), more.begin(), more.end()); };
  add(under("gameListHall_link", {{"mcRoomInfo/mcRoomlist", Is::Container},
                                  {"mcRoomInfo/mcMask"},
                                  {"mcRoomInfo/leftMove", Is::Button},
                                  {"mcRoomInfo/rightMove", Is::Button},
                                  {"mcUserinfo/txtUserName", Is::Text},
                                  {"mcUserinfo/txtScore", Is::Text},
                                  {"mcUserinfo/txtInsure", Is::Text},
                                  {"mcUserinfo/btnSafeQuit", Is::Button},
                                  {"mcUserinfo/mcHead/mcHeadContainer", Is::Container},
                                  {"btnQd", Is::Button}}));
  add(under("RoomItemRender", {{"txtBaseScore", Is::Text}, {"txtCount", Is::Text}}));
  add(under("alert_link", {{"alert_txt", Is::Text}, {"btnOk", Is::Button}, {"btnCancel", Is::Button}, {"alertBg"}}));
  add(under("busy_link", {{"busy_txt", Is::Text}, {"busyBg"}}));
  add(under("login_link", {{"txtUserName", Is::Input},
                           {"txtPassword", Is::Input},
                           {"txtError", Is::Text},
                           {"btnOk", Is::Button},
                           {"btnCancel", Is::Button},
                           {"btnRegist", Is::Button},
                           {"iconWrongName"},
                           {"iconWrongPass"},
                           {"bg"},
                           {"mcRember"}}));
  add(under("regist_link", {{"nameTxt", Is::Input},
                            {"pw1Txt", Is::Password},
                            {"pw2Txt", Is::Password},
                            {"registBtn", Is::Button},
                            {"closeBtn", Is::Button},
                            {"bg"}}));
  add(under("signin_link", {{"txtGold", Is::Text}, {"btnClose", Is::Button}}));
  expectChildren(lobby, children);
  auto remember = clip(lobby, "remember_link");
  ASSERT_NE(remember, nullptr);
  EXPECT_GE(remember->totalFrames(), 4);
}

TEST_F(BuiltArt, TheLoadingBarShowsEachPercentWithItsText) {
  for (SymbolSpace* space : {&module, &lobby}) {
    auto bar = clip(*space, "load_link");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->totalFrames(), 100);
    // Taken before the playhead moves, so that the comparison in the loop is one of object
    // identity: a text field fetched once stays the one on screen.
    auto text = bar->getChildAs<TextField>("loadTxt");
    // The percent is used directly as the frame number, 37 being frame 37; both ends and one value
    // between them are tried.
    for (int percent : {1, 37, 100}) {
      ASSERT_TRUE(bar->gotoAndStop(percent));
      EXPECT_EQ(bar->getChildAs<TextField>("loadTxt"), text) << "the text persists across the bar's frames";
    }
  }
}

TEST_F(BuiltArt, CardsLittleCardsAndMeldItemsHaveTheirFrames) {
  // Ten "d" cards, ten "x" cards and "beim" make 21 symbols.
  std::vector<std::string> cards = numbered("d", 1, 10);
  for (const auto& x : numbered("x", 1, 10)) cards.push_back(x);
  cards.push_back("beim");
  for (const auto& name : cards) {
    auto card = clip(module, name);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->isPlaying()) << name;
    auto bg = card->getChildByName("bg");
    auto line = card->getChildByName("line");
    ASSERT_TRUE(bg && line) << name;
    EXPECT_FALSE(line->visible()) << name;
    // Shown by code before any move, to find out whether a change of frame puts back the hidden
    // state the line was made with.
    line->setVisible(true);
    // "normal" is frame 1 and comes last, so the card really returns to it from another frame.
    for (const char* label : {"select", "hit", "normal"}) {
      EXPECT_TRUE(card->gotoAndStop(label)) << name << " " << label;
      EXPECT_EQ(card->getChildByName("bg"), bg) << name << " keeps its body on " << label;
      EXPECT_EQ(card->getChildByName("line"), line);
    }
    EXPECT_TRUE(line->visible()) << name << ": what code shows stays shown";
    EXPECT_EQ(card->labelFrame("normal"), 1);
  }
  auto little = clip(module, "littleCard");
  ASSERT_NE(little, nullptr);
  EXPECT_EQ(little->totalFrames(), 21);

  std::string why;
  auto item = std::dynamic_pointer_cast<DisplayObjectContainer>(reach(module, "jinPaiItem", &why));
  ASSERT_NE(item, nullptr);
  auto face = item->getChildAs<Timeline>("visibleCard");
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->totalFrames(), 21);
  // The code is the frame number, from 1. The mask is looked up again on each frame because
  // nothing here requires it to be the same object throughout.
  for (int code = 1; code <= 21; ++code) {
    ASSERT_TRUE(face->gotoAndStop(code));
    auto mask = face->getChildByName("maskMc");
    ASSERT_NE(mask, nullptr) << "frame " << code;
    EXPECT_TRUE(mask->visible());
    // The mask is hidden by its alpha and not by its visible flag, so raising the alpha is enough
    // to show it.
    EXPECT_EQ(mask->alpha(), 0) << "frame " << code;
  }
}

TEST_F(BuiltArt, TheDeckLosesOneCardPerFrame) {
  auto deck = clip(module, "kovSendCardBox");
  ASSERT_NE(deck, nullptr);
  EXPECT_EQ(deck->totalFrames(), 81);
  EXPECT_FALSE(deck->isPlaying());
  for (int k = 1; k <= 81; ++k) {
    // Frame 1 holds 80 children, frame 80 holds one and frame 81 none.
    EXPECT_EQ(deck->numChildren(), 81 - k) << "frame " << k;
    // The last round calls this on frame 81 already, and the check after the loop shows that the
    // deck stays there and does not wrap to the full stack.
    deck->nextFrame();
  }
  EXPECT_EQ(deck->currentFrame(), 81);
}

TEST_F(BuiltArt, CountdownsComeToRestOnFrameOneAndTheReadyMarkStaysUp) {
  for (const char* path : {"fightView_link/userTimeView", "fightView_link/userPos0/userTimeView",
                           "fightView_link/fightOperateBtnList/vulOperateContain/vulOperateTimer"}) {
    auto countdown = clip(module, path);
    ASSERT_NE(countdown, nullptr);
    // The clip has to be shown before the ticks below can play it.
    m.show(countdown);
    EXPECT_FALSE(countdown->isPlaying()) << path;
    // Starts past the resting frame, so the clip must run through its end and wrap to reach frame
    // 1.
    countdown->gotoAndPlay(2);
    // More than one full pass: a clip of 20 frames needs 19 ticks from frame 2 to frame 1, and the
    // 6 left over would carry it on to frame 7 if it did not stop.
    m.ticks(countdown->totalFrames() + 5);
    EXPECT_EQ(countdown->currentFrame(), 1) << path;
    EXPECT_FALSE(countdown->isPlaying()) << path;
  }
  auto ready = clip(module, "fightView_link/userPos1/readyMc");
  ASSERT_NE(ready, nullptr);
  m.show(ready);
  EXPECT_TRUE(ready->gotoAndStop("notReady"));
  EXPECT_EQ(ready->currentFrame(), 1);
  ready->gotoAndPlay(2);
  // After two full passes a looping clip would be back on frame 2, so resting on the last frame
  // means it stopped there.
  m.ticks(ready->totalFrames() * 2);
  EXPECT_EQ(ready->currentFrame(), ready->totalFrames());
  auto camera = clip(module, "fightView_link/userPos0/headView/cameraSwitch");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->totalFrames(), 2);
}

TEST_F(BuiltArt, LabelledClipsOfTheTableAndTheResultWindow) {
  auto pop = clip(module, "kovPopTxtMc");
  ASSERT_NE(pop, nullptr);
  for (const char* label : {"chi", "wei", "peng", "hu"}) EXPECT_TRUE(pop->gotoAndStop(label)) << label;
  auto gold = clip(module, "kovGameEnd_link/goldMc");
  ASSERT_NE(gold, nullptr);
  for (const char* label : {"jinBi", "jiFen"}) EXPECT_TRUE(gold->gotoAndStop(label)) << label;

  std::string why;
  auto end = std::dynamic_pointer_cast<DisplayObjectContainer>(reach(module, "kovGameEnd_link", &why));
  ASSERT_NE(end, nullptr);
  auto slots = end->getChildAs<DisplayObjectContainer>("cardListContain");
  ASSERT_NE(slots, nullptr);
  EXPECT_GE(slots->numChildren(), 7);
  for (int i = 0; i < slots->numChildren(); ++i) {
    auto slot = std::dynamic_pointer_cast<Timeline>(slots->getChildAt(i));
    ASSERT_NE(slot, nullptr) << "slot " << i;
    for (const char* label : {"chi", "wei", "peng", "tuanYuan", "tuanYuan2", "zw"}) {
      EXPECT_TRUE(slot->gotoAndStop(label)) << "slot " << i << " " << label;
      // Looked up after each move, since every label's frame must offer the field.
      EXPECT_NE(slot->getChildAs<TextField>("huXiTxt"), nullptr) << "slot " << i << " " << label;
    }
  }
  auto rows = end->getChildAs<DisplayObjectContainer>("fanListContain");
  ASSERT_NE(rows, nullptr);
  EXPECT_GE(rows->numChildren(), 23);
  for (int i = 0; i < rows->numChildren(); ++i) {
    auto row = std::dynamic_pointer_cast<Timeline>(rows->getChildAt(i));
    ASSERT_NE(row, nullptr) << "row " << i;
    EXPECT_GE(row->totalFrames(), 23);
    // Row 0 goes to frame 1, row 22 to frame 23 and row 23 to frame 1 again. With at least 23
    // rows, each of the first 23 frames is visited in some row.
    ASSERT_TRUE(row->gotoAndStop(i % 23 + 1));
    EXPECT_NE(row->getChildAs<TextField>("fanShuTxt"), nullptr) << "row " << i;
  }
}

TEST_F(BuiltArt, ButtonsBitmapAndTheFirework) {
  auto cancel = module.makeAs<FrameButton>("cancelTGBtn");
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->totalFrames(), 4);
  EXPECT_NE(module.makeAs<Bitmap>("startImg"), nullptr);
  auto pixels = module.bitmapData("startImg");
  ASSERT_NE(pixels, nullptr);
  EXPECT_GT(pixels->width(), 0);

  int shown = 0;
  // Registered before hu_link is made, so that the firework's first showing is counted. The hook
  // goes by symbol name and therefore also reaches the clip nested in hu_link under the child name
  // "yanHua".
  module.addFrameHook(
      "yanHua_link", 1,
      [&](Timeline& t) {
        ++shown;
        // The frame's children must already be in place when the hook runs.
        EXPECT_NE(t.getChildByName("yh17"), nullptr);
      },
      &scope);
  auto hu = std::dynamic_pointer_cast<DisplayObjectContainer>(module.make("hu_link"));
  ASSERT_NE(hu, nullptr);
  m.show(hu);
  auto firework = hu->getChildAs<Timeline>("yanHua");
  ASSERT_NE(firework, nullptr);
  EXPECT_EQ(firework->symbolName(), "yanHua_link");
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(firework->isPlaying()) << "the firework loops";
  // One full pass brings the clip from frame 1 back to frame 1, which calls the hook a second
  // time.
  m.ticks(firework->totalFrames());
  EXPECT_EQ(shown, 2) << "and shows frame 1 again";
}
