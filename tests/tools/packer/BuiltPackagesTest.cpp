// Every symbol, child, frame and label that the module and the lobby look up exists in the packages the
// build wrote into the application folder, within the packages each program loads.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "tests/support/TestPaths.h"
#include "tests/tools/packer/LbxFile.h"

namespace {

using nlohmann::json;

// The symbols a program can find: the union of its packages, first package first.
class SymbolSpace {
 public:
  // Paths are relative to the application folder. Their order matters, because a symbol name found
  // in two packages is taken from the earlier one.
  explicit SymbolSpace(std::initializer_list<const char*> packages) {
    for (const char* p : packages)
      files_.push_back(std::make_unique<testsupport::LbxFile>(testsupport::distDir() + "/" + p));
  }
  // Tests assert this before they look anything up: symbol() passes over a package that did not
  // load, so its symbols would otherwise just be reported as missing, one by one.
  bool ok() const {
    for (const auto& f : files_)
      if (!f->ok()) return false;
    return true;
  }
  // A node is a symbol of a package, or a leaf child (an image or a text field) with no symbol.
  struct Node {
    // A name looked up at the top sets symbol alone, a placed symbol sets both symbol and child, a
    // leaf sets child alone, and a failed lookup leaves both null. The file is kept because the
    // symbols of further children are looked up in it.
    const testsupport::LbxFile* file = nullptr;
    const json* symbol = nullptr;
    const json* child = nullptr;
  };
  Node symbol(const std::string& name) const {
    for (const auto& f : files_)
      if (f->ok() && f->symbols().contains(name)) return {f.get(), &f->symbols()[name], nullptr};
    return {};
  }
  // "a/b/c": symbol a, its direct child b, b's direct child c.
  Node resolve(const std::string& path, std::string* why) const {
    // The first part is looked up in all packages, each later part among the direct children of
    // the symbol reached so far. Every part but the last must therefore lead to a symbol. On
    // failure the result is an empty Node and *why says where the walk stopped.
    std::istringstream parts(path);
    std::string part;
    std::getline(parts, part, '/');
    Node node = symbol(part);
    if (!node.symbol) {
      *why = "no symbol " + part;
      return {};
    }
    // The path walked so far, for the message: if the last part of
    // room_link/mcTableListView/tableContain is absent, it reads "room_link/mcTableListView has no
    // child tableContain".
    std::string at = part;
    while (std::getline(parts, part, '/')) {
      const json* found = directChild(*node.symbol, part);
      if (!found) {
        *why = at + " has no child " + part;
        return {};
      }
      at += "/" + part;
      Node next{node.file, nullptr, found};
      // A child's symbol is taken from the package of its parent, not from the union, so a symbol
      // of the same name in an earlier package cannot stand in for it.
      if (found->contains("symbol")) next.symbol = &node.file->symbols()[(*found)["symbol"].get<std::string>()];
      node = next;
    }
    return node;
  }
  static const json* directChild(const json& symbol, const std::string& name) {
    // A symbol may keep its parts in one children list or in separate lists for the button states,
    // so all five are searched. When a name occurs more than once, the first entry in this order
    // is returned.
    for (const char* list : {"children", "up", "over", "down", "hit"}) {
      if (!symbol.contains(list)) continue;
      for (const auto& c : symbol[list])
        if (c.value("name", "") == name) return &c;
    }
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<testsupport::LbxFile>> files_;
};

// Built on first use and then shared by the module's tests, so the packages are read once per
// process. A name in both packages comes from gameCommon.lbx.
const SymbolSpace& moduleSpace() {
  // The hosted module loads these two; the test-mode hall.lbx must not be needed.
  static SymbolSpace space({"gameResource/kov/gameCommon.lbx", "gameResource/kov/kovFight.lbx"});
  return space;
}

// The same arrangement for the lobby, with load.lbx searched before hall.lbx.
const SymbolSpace& lobbySpace() {
  static SymbolSpace space({"resource/lbx/load.lbx", "resource/lbx/hall.lbx"});
  return space;
}

// A missing path does not end the test, so one run lists every path that fails, each with the
// reason resolve() gave. Symbols and leaves both count as found.
void expectPaths(const SymbolSpace& space, const std::vector<std::string>& paths) {
  for (const auto& p : paths) {
    std::string why;
    SymbolSpace::Node n = space.resolve(p, &why);
    EXPECT_TRUE(n.symbol || n.child) << p << ": " << why;
  }
}

// Prefixes each name with the base: under("busy_link", {"busy_txt", "busyBg"}) gives
// busy_link/busy_txt and busy_link/busyBg. A name may itself hold slashes.
std::vector<std::string> under(const std::string& base, std::initializer_list<const char*> names) {
  std::vector<std::string> out;
  for (const char* n : names) out.push_back(base + "/" + n);
  return out;
}

// For checks on a symbol's own properties. When the path fails or ends on a leaf, the test is
// marked failed and an empty object comes back, so the caller's value(name, default) still works
// and the following checks run. That object is static because a reference to it is returned.
const json& symbolAt(const SymbolSpace& space, const std::string& path) {
  static const json none = json::object();
  std::string why;
  SymbolSpace::Node n = space.resolve(path, &why);
  if (!n.symbol) {
    ADD_FAILURE() << path << " is not a symbol: " << why;
    return none;
  }
  return *n.symbol;
}

// Text properties sit on the placed child, not on a symbol, so the path needs at least two parts:
// a symbol name alone sets no child and is reported as a failure. The fallback is the same as in
// symbolAt().
const json& textAt(const SymbolSpace& space, const std::string& path) {
  static const json none = json::object();
  std::string why;
  SymbolSpace::Node n = space.resolve(path, &why);
  if (!n.child || !n.child->contains("text")) {
    ADD_FAILURE() << path << " is not a text field: " << why;
    return none;
  }
  return (*n.child)["text"];
}

// A label that is absent reads as frame 0, which differs from the frames expected here, as these
// start at 1. Labels beyond the listed ones are not looked at.
void expectLabels(const json& symbol, std::map<std::string, int> labels, const std::string& what) {
  for (const auto& [label, frame] : labels) {
    EXPECT_EQ(symbol.value("labels", json::object()).value(label, 0), frame) << what << " label " << label;
  }
}

// Without a stops list the answer is false for every frame.
bool stopsOn(const json& symbol, int frame) {
  for (const auto& f : symbol.value("stops", json::array()))
    if (f == frame) return true;
  return false;
}

TEST(BuiltPackages, ModuleSymbolsAndChildrenExist) {
  const SymbolSpace& m = moduleSpace();
  ASSERT_TRUE(m.ok());
  std::vector<std::string> names = {
      "load_link",        "alert_link",   "busy_link",       "room_link",      "deskRender_link", "tableCheckPass",
      "fightView_link",   "beim",         "jinPaiItem",      "littleCard",     "eatRequest",      "tuoGuan",
      "cancelTGBtn",      "startImg",     "hu_link",         "kovSendCardBox", "chatPop1",        "chatPop3",
      "chatPop4",         "kovPopTxtMc",  "kovGameEnd_link", "huangZhuangMc",  "admitBug",        "girlhead_right",
      "girlhead",         "boyhead_left", "boyhead",         "yanHua_link",    "chat_barUpBtn",   "chat_barDownBtn",
      "chat_barCenterBtn"};
  for (int i = 0; i <= 9; ++i) names.push_back("time" + std::to_string(i));
  for (int k = 1; k <= 10; ++k) {
    names.push_back("d" + std::to_string(k));
    names.push_back("x" + std::to_string(k));
  }
  // 31 names written out, 10 from time0 to time9, and 20 from d1 to d10 and x1 to x10. The count
  // has to be changed along with the list.
  EXPECT_EQ(names.size(), 61u);
  expectPaths(m, names);

  expectPaths(m, under("load_link", {"loadTxt"}));
  expectPaths(m, under("alert_link", {"alert_txt", "btnOk", "btnCancel", "alertBg"}));
  expectPaths(m, under("busy_link", {"busy_txt", "busyBg"}));
  expectPaths(m, under("room_link", {"btnQuit", "btnQuickJoin", "txtRoomName", "mcTableListView",
                                     "mcTableListView/tableContain", "mcJoiningDesk"}));
  expectPaths(m, under("deskRender_link",
                       {"mcPlaying", "btnJoin", "vipMark", "txtDeskIdx", "txtName", "txtBaseScore", "txtStarPos"}));
  expectPaths(m, under("tableCheckPass", {"inputDeskID", "password", "btnClose", "btnSubmit"}));
  expectPaths(m, under("fightView_link",
                       {"gameBg", "gameBg/liuZiMc", "gameBg/liuZiMc/liuZiTxt", "fightOperateBtnList",
                        "userTimeView/numLeft", "userTimeView/numRight", "userPos0", "userPos1", "userPos2"}));
  expectPaths(m, under("fightView_link/fightOperateBtnList",
                       {"btnBegin", "btnOutCard", "btnTuoguan", "btnExit", "mcWaiting", "setBtnGroup/btnBug",
                        "setBtnGroup/btnMusicOpen", "setBtnGroup/btnMusicClose", "vulOperateContain/btnChi",
                        "vulOperateContain/btnPeng", "vulOperateContain/btnHu", "vulOperateContain/cancelBtn",
                        "vulOperateContain/vulOperateTimer/numLeft", "vulOperateContain/vulOperateTimer/numRight"}));
  // The three places are checked for the same 13 paths each, so a part missing at just one of them
  // is named with its own userPos number.
  for (int p = 0; p <= 2; ++p) {
    expectPaths(
        m, under("fightView_link/userPos" + std::to_string(p),
                 {"handCardContain", "readyMc", "bankerBt", "headView/mcHeadImg/cmHeadContainer",
                  "headView/cameraSwitch", "headView/netStatusMc", "userTxtView/nameTxt", "userTxtView/goldTxt",
                  "userTimeView/numLeft", "userTimeView/numRight", "getCardView", "jinPaiView/huXiTxt", "qiPaiView"}));
  }
  expectPaths(m, under("jinPaiItem", {"invisibleCard", "visibleCard", "visibleCard/maskMc"}));
  expectPaths(m, under("eatRequest", {"bg"}));
  expectPaths(m, under("kovGameEnd_link", {"bg", "n1", "n2", "n3", "s1", "s2", "s3", "goldMc", "yingXiTxt", "huXiTxt",
                                           "liuZiTxt", "cardListContain", "fanListContain", "restBtn", "continueBtn"}));
  expectPaths(m, under("admitBug", {"bg", "cancelBtn", "admitBtn", "inputTxt"}));
  std::vector<std::string> sparks;
  for (int i = 1; i <= 17; ++i) sparks.push_back("yanHua_link/yh" + std::to_string(i));
  expectPaths(m, sparks);
  // Here the sparks are reached through a child named yanHua, so this also checks that hu_link
  // places it; the loop above covers only the top-level yanHua_link.
  expectPaths(m, {"hu_link/yanHua/yh1"});
}

TEST(BuiltPackages, ModuleFramesLabelsAndKinds) {
  const SymbolSpace& m = moduleSpace();
  ASSERT_TRUE(m.ok());
  // The default 0 turns a missing frame count into an ordinary failed comparison instead of an
  // exception. The other property checks use defaults in the same way.
  EXPECT_EQ(symbolAt(m, "load_link").value("frameCount", 0), 100);
  EXPECT_EQ(symbolAt(m, "startImg").value("kind", ""), "bitmap");
  for (const char* b : {"cancelTGBtn", "chat_barUpBtn", "chat_barDownBtn", "chat_barCenterBtn"}) {
    EXPECT_EQ(symbolAt(m, b).value("kind", ""), "frameButton") << b;
    EXPECT_EQ(symbolAt(m, b).value("frameCount", 0), 4) << b;
  }
  // Buttons are whole hit targets, so a click names the button itself.
  for (const char* b : {"btnChi", "btnPeng", "btnHu", "cancelBtn"}) {
    EXPECT_EQ(symbolAt(m, std::string("fightView_link/fightOperateBtnList/vulOperateContain/") + b).value("kind", ""),
              "button")
        << b;
  }
  // Both families, ten cards each, must agree on the frame of every state, and each card needs its
  // bg and line as named children.
  for (int k = 1; k <= 10; ++k) {
    for (const char* family : {"d", "x"}) {
      std::string card = family + std::to_string(k);
      expectLabels(symbolAt(m, card), {{"normal", 1}, {"select", 2}, {"hit", 3}}, card);
      expectPaths(m, {card + "/bg", card + "/line"});
    }
  }
  expectLabels(symbolAt(m, "beim"), {{"normal", 1}, {"select", 2}, {"hit", 3}}, "beim");
  // Frame 1 is left for calls without a word of their own.
  expectLabels(symbolAt(m, "kovPopTxtMc"), {{"chi", 2}, {"wei", 3}, {"peng", 4}, {"hu", 5}}, "kovPopTxtMc");
  expectLabels(symbolAt(m, "kovGameEnd_link/goldMc"), {{"jinBi", 1}, {"jiFen", 2}}, "goldMc");
  EXPECT_EQ(symbolAt(m, "littleCard").value("frameCount", 0), 21);
  EXPECT_EQ(symbolAt(m, "jinPaiItem/visibleCard").value("frameCount", 0), 21);
  EXPECT_GE(symbolAt(m, "fightView_link/userPos0/headView/cameraSwitch").value("frameCount", 0), 2);

  // The ready mark rests on its blank first frame and, once played, on its last frame.
  const json& ready = symbolAt(m, "fightView_link/userPos1/readyMc");
  expectLabels(ready, {{"notReady", 1}}, "readyMc");
  // Both resting places are needed. The last frame is taken from the symbol's own frame count, so
  // the animation may change its length as long as a stop remains at its end.
  EXPECT_TRUE(stopsOn(ready, 1));
  EXPECT_TRUE(stopsOn(ready, ready.value("frameCount", 0)));
  // The countdown's blink comes to rest on frame 1.
  for (const char* timer : {"fightView_link/userTimeView", "fightView_link/userPos2/userTimeView",
                            "fightView_link/fightOperateBtnList/vulOperateContain/vulOperateTimer"}) {
    const json& t = symbolAt(m, timer);
    // A single frame could not blink, and the stop on frame 1 would then prove nothing.
    EXPECT_GT(t.value("frameCount", 0), 1) << timer;
    EXPECT_TRUE(stopsOn(t, 1)) << timer;
  }
  // The taken card's shade is there on every frame, visible, at opacity 0.
  const json* mask = SymbolSpace::directChild(symbolAt(m, "jinPaiItem/visibleCard"), "maskMc");
  // The checks below read through this pointer, so a missing child has to end the test here.
  ASSERT_NE(mask, nullptr);
  // The defaults differ in effect: a shade without an alpha counts as 1.0 and fails, while one
  // without a visible entry counts as visible and passes.
  EXPECT_EQ(mask->value("alpha", 1.0), 0.0);
  EXPECT_TRUE(mask->value("visible", true));
  EXPECT_FALSE(mask->contains("from") || mask->contains("to"));
}

TEST(BuiltPackages, TheDeckHasOneCardFewerOnEachOfItsEightyOneFrames) {
  const SymbolSpace& m = moduleSpace();
  ASSERT_TRUE(m.ok());
  const json& deck = symbolAt(m, "kovSendCardBox");
  // The loop and the default end frame below both rest on this number, so a different length stops
  // the test.
  ASSERT_EQ(deck.value("frameCount", 0), 81);
  for (int frame = 1; frame <= 81; ++frame) {
    int cards = 0;
    // A card is on the frame when it lies within from and to, both included; a missing from means
    // frame 1 and a missing to means frame 81. Frame 1 must therefore show 80 cards, frame 80 one
    // card and frame 81 none.
    for (const auto& c : deck["children"])
      if (c.value("from", 1) <= frame && frame <= c.value("to", 81)) ++cards;
    EXPECT_EQ(cards, 81 - frame) << "frame " << frame;
  }
}

TEST(BuiltPackages, ResultWindowHasSevenMeldSlotsAndTwentyThreeFanRows) {
  const SymbolSpace& m = moduleSpace();
  ASSERT_TRUE(m.ok());
  const json& melds = symbolAt(m, "kovGameEnd_link/cardListContain");
  // This also protects the loop: without a children list the size is 0 and the test ends before
  // melds["children"] is read. More than seven slots are accepted, and each of them is checked.
  ASSERT_GE(melds.value("children", json::array()).size(), 7u);
  for (const auto& slot : melds["children"]) {
    // A slot that places no symbol is looked up under an empty name, and the assertion below
    // requires a result. The lookup goes through all the module's packages.
    SymbolSpace::Node n = m.symbol(slot.value("symbol", ""));
    ASSERT_NE(n.symbol, nullptr);
    for (const char* label : {"chi", "wei", "peng", "tuanYuan", "tuanYuan2", "zw"})
      EXPECT_TRUE(n.symbol->value("labels", json::object()).contains(label)) << label;
    // The labels may sit on any frame, but the text field must be a named direct child.
    EXPECT_NE(SymbolSpace::directChild(*n.symbol, "huXiTxt"), nullptr);
  }
  const json& fans = symbolAt(m, "kovGameEnd_link/fanListContain");
  // At least 23 rows, with the same protection for the loop as above.
  ASSERT_GE(fans.value("children", json::array()).size(), 23u);
  for (const auto& row : fans["children"]) {
    SymbolSpace::Node n = m.symbol(row.value("symbol", ""));
    ASSERT_NE(n.symbol, nullptr);
    // The exact count holds for every row's symbol, including rows beyond the twenty-third.
    EXPECT_EQ(n.symbol->value("frameCount", 0), 23);
    EXPECT_NE(SymbolSpace::directChild(*n.symbol, "fanShuTxt"), nullptr);
  }
}

TEST(BuiltPackages, ModuleTextFieldsHaveTheirKinds) {
  const SymbolSpace& m = moduleSpace();
  ASSERT_TRUE(m.ok());
  // The default is false, so the field must state html itself; leaving it out fails.
  EXPECT_TRUE(textAt(m, "alert_link/alert_txt").value("html", false));
  EXPECT_EQ(textAt(m, "alert_link/alert_txt").value("autoSize", ""), "left");
  const json& desk = textAt(m, "tableCheckPass/inputDeskID");
  EXPECT_EQ(desk.value("type", ""), "input");
  EXPECT_EQ(desk.value("restrict", ""), "0-9");
  EXPECT_EQ(textAt(m, "tableCheckPass/password").value("type", ""), "input");
  // Being an input field does not make it a password field: the two are separate entries, so both
  // are checked.
  EXPECT_TRUE(textAt(m, "tableCheckPass/password").value("password", false));
  EXPECT_EQ(textAt(m, "admitBug/inputTxt").value("type", ""), "input");
  for (const char* grows : {"fightView_link/gameBg/liuZiMc/liuZiTxt", "fightView_link/userPos0/userTxtView/nameTxt",
                            "fightView_link/userPos0/userTxtView/goldTxt"}) {
    EXPECT_EQ(textAt(m, grows).value("autoSize", ""), "left") << grows;
  }
}

TEST(BuiltPackages, LobbySymbolsAndChildrenExist) {
  const SymbolSpace& l = lobbySpace();
  ASSERT_TRUE(l.ok());
  // The loading bar comes with the first package alone.
  SymbolSpace loadOnly({"resource/lbx/load.lbx"});
  // A space of its own is needed here, because in lobbySpace() a load_link that had slipped into
  // hall.lbx would be found as well.
  expectPaths(loadOnly, {"load_link/loadTxt"});
  EXPECT_EQ(symbolAt(loadOnly, "load_link").value("frameCount", 0), 100);

  expectPaths(l, {"gameListHall_link", "RoomItemRender", "alert_link", "busy_link", "login_link", "remember_link",
                  "regist_link", "signin_link", "tipBg", "girl_head", "boy_head", "globalCloseBtn"});
  expectPaths(l, under("gameListHall_link",
                       {"mcRoomInfo/mcRoomlist", "mcRoomInfo/mcMask", "mcRoomInfo/leftMove", "mcRoomInfo/rightMove",
                        "mcUserinfo/txtUserName", "mcUserinfo/txtScore", "mcUserinfo/txtInsure",
                        "mcUserinfo/btnSafeQuit", "mcUserinfo/mcHead/mcHeadContainer", "btnQd"}));
  expectPaths(l, under("RoomItemRender", {"txtRoomName", "txtBaseScore", "txtCount"}));
  expectPaths(l, under("alert_link", {"alert_txt", "btnOk", "btnCancel", "alertBg"}));
  expectPaths(l, under("busy_link", {"busy_txt", "busyBg"}));
  expectPaths(l, under("login_link", {"txtUserName", "txtPassword", "txtError", "btnOk", "btnCancel", "btnRegist",
                                      "iconWrongName", "iconWrongPass", "bg", "mcRember"}));
  expectPaths(l, under("regist_link", {"nameTxt", "pw1Txt", "pw2Txt", "registBtn", "closeBtn", "bg"}));
  expectPaths(l, under("signin_link", {"txtGold", "btnClose"}));
  // An exact count: a frame added to or removed from the symbol fails here.
  EXPECT_EQ(symbolAt(l, "remember_link").value("frameCount", 0), 4);
  EXPECT_EQ(textAt(l, "login_link/txtUserName").value("type", ""), "input");
  // All three password fields, one at login and two at registration, must accept input and be
  // marked as passwords.
  for (const char* pw : {"login_link/txtPassword", "regist_link/pw1Txt", "regist_link/pw2Txt"}) {
    EXPECT_EQ(textAt(l, pw).value("type", ""), "input") << pw;
    EXPECT_TRUE(textAt(l, pw).value("password", false)) << pw;
  }
  EXPECT_EQ(textAt(l, "regist_link/nameTxt").value("type", ""), "input");
  // A missing entry counts as false, so the name field passes with or without it.
  EXPECT_FALSE(textAt(l, "regist_link/nameTxt").value("password", false));
}

// Independent of the packer's checks: each manifest names only images the archive holds, at their
// listed sizes, and only symbols of its own package.
TEST(BuiltPackages, EveryPackageIsWholeAndSelfContained) {
  for (const char* p : {"gameResource/kov/gameCommon.lbx", "gameResource/kov/kovFight.lbx", "gameResource/kov/hall.lbx",
                        "resource/lbx/load.lbx", "resource/lbx/hall.lbx"}) {
    // Each package is opened alone, not in a SymbolSpace, so a name that only another package
    // holds cannot hide a gap. The module's hall.lbx is included although moduleSpace() leaves it
    // out.
    testsupport::LbxFile file(testsupport::distDir() + "/" + p);
    ASSERT_TRUE(file.ok()) << p;
    const json& images = file.library().value("images", json::object());
    for (const auto& [key, size] : images.items()) {
      // The size read from the PNG data itself is compared with the listed one. A width or height
      // missing from the list becomes -1, which no image has.
      auto [w, h] = testsupport::pngSize(file.entry(key));
      EXPECT_EQ(w, size.value("width", -1)) << p << " " << key;
      EXPECT_EQ(h, size.value("height", -1)) << p << " " << key;
    }
    // Looks at one list only and does not descend into the symbols it meets. The loop below visits
    // every symbol of the package, so nested ones get their turn there. The owner is the symbol
    // holding the list and appears in the failure text.
    std::function<void(const json&, const std::string&)> check = [&](const json& list, const std::string& owner) {
      for (const auto& c : list) {
        if (c.contains("image")) {
          EXPECT_TRUE(images.contains(c["image"].get<std::string>())) << p << " " << owner;
        }
        if (c.contains("symbol")) {
          EXPECT_TRUE(file.symbols().contains(c["symbol"].get<std::string>())) << p << " " << owner;
        }
      }
    };
    for (const auto& [name, symbol] : file.symbols().items()) {
      // A symbol can name an image directly, apart from those its children name.
      if (symbol.contains("image")) {
        EXPECT_TRUE(images.contains(symbol["image"].get<std::string>())) << p << " " << name;
      }
      // The same five lists directChild() searches, so what can be found by path is also checked
      // for its references.
      for (const char* list : {"children", "up", "over", "down", "hit"})
        if (symbol.contains(list)) check(symbol[list], name);
    }
  }
}

}  // namespace
