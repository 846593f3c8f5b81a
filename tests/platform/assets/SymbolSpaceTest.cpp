/*
 * Checks how SymbolSpace finds a name among its packages and makes display objects from it, and
 * how frame hooks follow the timelines it makes. Most tests fill a space from kinds(), a small
 * package with symbols of several kinds, and inspect the objects that come out. A hook meant to
 * catch the first showing of frame 1 has to be added before the object is made, because that frame
 * is shown during the make. Tests that need time to pass create a ManualLoop and drive it with
 * ticks().
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/assets/Package.h"
#include "platform/assets/Picture.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/assets/Timeline.h"
#include "platform/core/Scope.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "tests/platform/assets/LoopFixture.h"
#include "tests/platform/assets/PackageFixture.h"

using namespace platform;
using testsupport::PackageFixture;
using Json = nlohmann::ordered_json;

namespace {

// Two packages from here share their symbol names apart from name + "Only", so a test can tell a
// name found in just one package from a name found in both. The colour then shows which package an
// image came from.
std::shared_ptr<const Package> kinds(const std::string& name = "kinds", std::uint32_t colour = 0xFFFF0000) {
  PackageFixture f(name);
  const auto img = f.image("img", 4, 2, colour);
  f.symbol("pic", {{"kind", "picture"}, {"image", img}, {"x", -2}, {"y", 3}});
  f.symbol("bmp", {{"kind", "bitmap"}, {"image", img}});
  // "bg" at two depths: the lookup of the outer one must not find the inner one.
  f.symbol(
      "panel",
      {{"kind", "container"},
       {"children",
        Json::array(
            {{{"name", "bg"}, {"image", img}, {"x", 5}, {"y", 6}, {"scaleX", 2}, {"alpha", 0.5}, {"visible", false}},
             {{"name", "slot"}, {"symbol", "slot"}, {"x", 100}},
             {{"image", img}}})}});
  // The name huXiTxt sits one level below panel, for checking a direct lookup against a lookup by
  // path.
  f.symbol("slot", {{"kind", "container"}, {"children", Json::array({{{"name", "huXiTxt"}, {"image", img}}})}});
  f.symbol(name + "Only", {{"kind", "picture"}, {"image", img}});
  // Without stops this plays 1, 2, 3, 1 and so on, so three ticks bring it back to where it was.
  // The hook tests count on that.
  f.symbol("fw",
           {{"kind", "timeline"}, {"frameCount", 3}, {"children", Json::array({{{"name", "yh1"}, {"image", img}}})}});
  f.symbol("pass", {{"kind", "text"},
                    {"width", 200},
                    {"height", 28},
                    {"size", 20},
                    {"color", "#FFE633"},
                    {"bold", true},
                    {"align", "center"},
                    {"type", "input"},
                    {"restrict", "a-zA-Z_0-9"},
                    {"maxChars", 24},
                    {"password", true}});
  // The text field is described inside the child entry itself, with no symbol of its own to refer
  // to.
  f.symbol("alert", {{"kind", "container"},
                     {"children", Json::array({{{"name", "alert_txt"},
                                                {"x", 10},
                                                {"y", 20},
                                                {"text",
                                                 {{"width", 300},
                                                  {"height", 60},
                                                  {"html", true},
                                                  {"autoSize", "left"},
                                                  {"multiline", true},
                                                  {"text", "<b>提示</b>"}}}}})}});
  f.symbol("hu", {{"kind", "container"}, {"children", Json::array({{{"name", "yanHua"}, {"symbol", "fw"}}})}});
  return f.read();
}

}  // namespace

TEST(Symbols, PicturesBitmapsAndContainersAreMadeAsTheirKinds) {
  SymbolSpace space(SymbolSpace::Missing::None);
  space.add(kinds());

  auto pic = space.makeAs<Picture>("pic");
  ASSERT_NE(pic, nullptr);
  // The bounds start at the offset given in the symbol, (-2, 3), and take their size from the 4 ×
  // 2 image.
  EXPECT_EQ(pic->localBounds(), (Rect{-2, 3, 4, 2}));
  EXPECT_TRUE(pic->isInteractive()) << "a symbol made by name takes the pointer";
  EXPECT_EQ(space.makeAs<Picture>("pic")->image(), pic->image()) << "pictures share their pixels";

  auto a = space.makeAs<Bitmap>("bmp");
  auto b = space.makeAs<Bitmap>("bmp");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->bitmapData()->width(), 4);
  a->freePixels();
  EXPECT_EQ(b->bitmapData()->width(), 4) << "each bitmap has pixels of its own to change or free";
  EXPECT_EQ(space.bitmapData("bmp")->pixel(0, 0), 0xFFFF0000u);
  // A picture has an image but does not count as a bitmap symbol, so this is treated like a
  // missing name. In a space set to Missing::Error the same request throws.
  EXPECT_EQ(space.bitmapData("pic"), nullptr);

  auto panel = space.makeAs<Sprite>("panel");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->numChildren(), 3);
  auto bg = panel->getChildByName("bg");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->x(), 5);
  EXPECT_EQ(bg->y(), 6);
  EXPECT_EQ(bg->scaleX(), 2);
  EXPECT_EQ(bg->alpha(), 0.5);
  EXPECT_FALSE(bg->visible()) << "hidden, still found";
  EXPECT_TRUE(bg->isInteractive()) << "a named child takes the pointer (a drag part, a drop area)";
  EXPECT_FALSE(panel->getChildAt(2)->isInteractive()) << "an unnamed drawing passes the pointer to its container";
  // The name exists inside "slot", so a search that went down the tree would find it and fail
  // here.
  EXPECT_EQ(panel->getChildByName("huXiTxt"), nullptr) << "lookup is over direct children only";
  EXPECT_NE(panel->getChildByPath("slot/huXiTxt"), nullptr);
  EXPECT_NE(space.make("panel"), panel) << "a fresh object each time";
}

TEST(Symbols, TextFieldsAreMadeFromTheirDescriptions) {
  SymbolSpace space(SymbolSpace::Missing::None);
  space.add(kinds());
  auto pass = space.makeAs<TextField>("pass");
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ(pass->fieldWidth(), 200);
  EXPECT_EQ(pass->fieldHeight(), 28);
  EXPECT_TRUE(pass->isInput());
  EXPECT_TRUE(pass->displayAsPassword());
  EXPECT_EQ(pass->maxChars(), 24u);
  EXPECT_EQ(pass->restrict(), std::optional<std::string>("a-zA-Z_0-9"));
  EXPECT_EQ(pass->defaultFormat().size, 20);
  EXPECT_EQ(pass->defaultFormat().color, 0xFFE633u);
  EXPECT_TRUE(pass->defaultFormat().bold);
  EXPECT_EQ(pass->defaultFormat().align, TextAlign::Center);

  auto alert = space.makeAs<Sprite>("alert");
  auto txt = alert->getChildAs<TextField>("alert_txt");
  ASSERT_NE(txt, nullptr);
  EXPECT_EQ(txt->x(), 10);
  // The field is marked as html, so the tags are read as markup and only the two characters are
  // left as plain text.
  EXPECT_EQ(txt->plainText(), "提示");
  // No type was given for this field; input has to be asked for, as "pass" does.
  EXPECT_FALSE(txt->isInput());
  EXPECT_TRUE(txt->multiline());
  EXPECT_EQ(txt->autoSize(), TextAutoSize::Left);
}

TEST(Symbols, ASymbolAskingForTooManyObjectsIsMadeInPart) {
  PackageFixture f("laughs");
  const auto img = f.image("img", 1, 1, 0xFFFFFFFF);
  // Ten of the next, eight levels deep: a hundred million objects if made whole.
  for (int level = 0; level < 8; ++level) {
    // l0 to l6 each hold ten of the next symbol and l7 holds ten images. The chain ends, so it is
    // no cycle that reading the package would drop; only the number of objects is out of hand.
    Json children = Json::array();
    for (int i = 0; i < 10; ++i)
      children.push_back(level == 7 ? Json{{"image", img}} : Json{{"symbol", "l" + std::to_string(level + 1)}});
    f.symbol("l" + std::to_string(level), {{"kind", "container"}, {"children", children}});
  }
  SymbolSpace space(SymbolSpace::Missing::None);
  space.add(f.read());
  auto top = space.make("l0");
  ASSERT_NE(top, nullptr);
  // Named as a std::function so that the lambda can call itself. It counts the object and
  // everything below it.
  std::function<long(const DisplayObject&)> count = [&](const DisplayObject& o) {
    long n = 1;
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
      for (const auto& child : c->children()) n += count(*child);
    return n;
  };
  // This is only an upper bound. How many objects are made before the cut is not fixed here.
  EXPECT_LE(count(*top), 200000);
  // l6 is small when made whole: 1 container, 10 of l7 and 100 images, 111 objects. It would fail
  // only if the amount used up by l0 were carried over.
  EXPECT_NE(space.make("l6"), nullptr) << "the next make has its own budget";
}

TEST(Symbols, TheModulesSpaceGivesNoneForAMissingNameTheLobbysRaises) {
  // Both spaces get the same symbols, so the differences below come from the constructor argument
  // alone.
  SymbolSpace module(SymbolSpace::Missing::None);
  SymbolSpace lobby(SymbolSpace::Missing::Error);
  module.add(kinds());
  lobby.add(kinds());
  EXPECT_EQ(module.make("nosuch"), nullptr);
  EXPECT_EQ(module.bitmapData("nosuch"), nullptr);
  EXPECT_FALSE(module.has("nosuch"));
  EXPECT_THROW(lobby.make("nosuch"), SymbolNotFound);
  // "pic" exists, but not as a bitmap, and that raises the same exception as an unknown name.
  EXPECT_THROW(lobby.bitmapData("pic"), SymbolNotFound);
  EXPECT_NE(lobby.make("pic"), nullptr);
}

TEST(Symbols, ANameIsFoundWhateverPackageHoldsItTheFirstAddedWinning) {
  SymbolSpace space(SymbolSpace::Missing::None);
  space.add(kinds("first", 0xFF00FF00));
  space.add(kinds("second", 0xFF0000FF));
  EXPECT_NE(space.make("firstOnly"), nullptr);
  EXPECT_NE(space.make("secondOnly"), nullptr);
  // Both packages have a "pic"; green is the colour of the one added first.
  EXPECT_EQ(space.makeAs<Picture>("pic")->image()->pixel(0, 0), 0xFF00FF00u);
  EXPECT_TRUE(space.remove("first"));
  EXPECT_FALSE(space.remove("first"));
  EXPECT_EQ(space.make("firstOnly"), nullptr);
  // With the first package gone the name falls through to the second, so neither the earlier
  // lookup nor its image may be remembered.
  EXPECT_EQ(space.makeAs<Picture>("pic")->image()->pixel(0, 0), 0xFF0000FFu);
}

TEST(Symbols, DisposingASpaceReleasesItsPackagesAndHooks) {
  testsupport::ManualLoop m;
  std::weak_ptr<const Package> weak;
  int calls = 0;
  {
    // The inner block ends the life of the space and of the timeline, so the last check shows
    // whether something else still holds the package.
    auto space = std::make_unique<SymbolSpace>(SymbolSpace::Missing::None);
    auto p = kinds();
    weak = p;
    // Moved in so that the test keeps no strong reference of its own, which would hide a release.
    space->add(std::move(p));
    space->addFrameHook("fw", 1, [&](Timeline&) { ++calls; });
    auto fw = space->makeAs<Timeline>("fw");
    EXPECT_EQ(calls, 1);
    space->dispose();
    EXPECT_TRUE(space->disposed());
    EXPECT_EQ(space->make("pic"), nullptr);
    EXPECT_FALSE(weak.expired()) << "an object made from it keeps its package";
    m.ticks(6);
    EXPECT_EQ(calls, 1) << "no hook code runs once the space is gone";
    fw->dispose();
  }
  EXPECT_TRUE(weak.expired());
}

TEST(Symbols, AFrameHookRunsEachTimeItsSymbolShowsItsFrame) {
  testsupport::ManualLoop m;
  SymbolSpace space(SymbolSpace::Missing::None);
  space.add(kinds());
  std::vector<std::string> log;
  // The first hook is tied to this scope and goes when the scope is disposed; the second is
  // removed by its id. Both ways are tested below.
  Scope scope;
  space.addFrameHook(
      "fw", 1,
      [&](Timeline& t) {
        log.push_back("fw1:" + t.name());
        ASSERT_NE(t.getChildByName("yh1"), nullptr) << "the frame's children are there";
      },
      &scope);
  const FrameHookId second = space.addFrameHook("fw", 2, [&](Timeline&) { log.push_back("fw2"); });
  EXPECT_EQ(scope.liveCount(), 1u);

  auto hu = space.makeAs<Sprite>("hu");  // holds one as its child "yanHua"
  // The name in the log is empty because frame 1 is shown while the child is being made, before it
  // is given the name "yanHua".
  EXPECT_EQ(log, (std::vector<std::string>{"fw1:"})) << "frame 1 is shown when made";
  m.show(hu);
  // The ticks show frames 2, 3 and 1. Frame 2 logs "fw2", frame 3 has no hook, and frame 1 now
  // logs the child's name.
  m.ticks(3);
  EXPECT_EQ(log, (std::vector<std::string>{"fw1:", "fw2", "fw1:yanHua"})) << "and again when it loops back";
  auto fw = hu->getChildAs<Timeline>("yanHua");
  fw->gotoAndStop(2);
  fw->gotoAndStop(1);
  // Three entries so far, one for the goto to frame 2 and one for the goto to frame 1.
  EXPECT_EQ(log.size(), 5u) << "gotos show frames too";

  EXPECT_TRUE(space.removeFrameHook(second));
  scope.dispose();
  EXPECT_EQ(scope.liveCount(), 0u);
  log.clear();
  // Shows frame 2, then 3, 1 and 2 by ticks. Both frames that had hooks come up, so one left
  // behind would write to the log.
  fw->gotoAndPlay(2);
  m.ticks(3);
  EXPECT_TRUE(log.empty());
}

TEST(Symbols, FrameHooksMayMoveTheirTimelineOrFailWithoutHarm) {
  testsupport::ManualLoop m;
  SymbolSpace space(SymbolSpace::Missing::None);
  space.add(kinds());
  int failing = 0;
  space.addFrameHook("fw", 2, [&](Timeline&) {
    ++failing;
    throw std::runtime_error("broken hook");
  });
  // Added to the same frame as the failing hook and after it, so it also shows that the rest still
  // run after a throw.
  space.addFrameHook("fw", 2, [](Timeline& t) { t.gotoAndStop(3); });
  // Two hooks that send the timeline back and forth for ever are cut short.
  space.addFrameHook("fw", 3, [](Timeline& t) { t.gotoAndStop(1); });
  // The name check keeps the endless exchange between frames 1 and 3 switched off until the test
  // renames the timeline, so the make and the first goto come to an end by themselves.
  space.addFrameHook("fw", 1, [](Timeline& t) {
    if (t.name() == "pingpong") t.gotoAndStop(3);
  });
  auto fw = space.makeAs<Timeline>("fw");
  // The hooks lead from 2 to 3 and from there to 1. Frame 2 is shown once, so the failing hook has
  // run once.
  fw->gotoAndStop(2);
  EXPECT_EQ(failing, 1) << "a hook that throws ends only itself";
  fw->setName("pingpong");
  fw->gotoAndStop(2);
  EXPECT_FALSE(fw->isPlaying());
  // Which frame the cut leaves it on is not fixed; it only has to be stopped on a frame that
  // exists.
  EXPECT_GE(fw->currentFrame(), 1);
}
