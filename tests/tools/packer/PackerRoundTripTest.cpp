// A package written by the packer reads back, straight from the ZIP archive, with the symbols, frames,
// children and images its descriptions give.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/support/TestPaths.h"
#include "tests/tools/packer/LbxFile.h"
#include "tools/packer/PackageArchive.h"
#include "tools/packer/PackageBuilder.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The process id keeps test runs going on at the same time apart. Both users of this function
// delete the whole per-process directory when they finish, not just their own part, so nothing in
// it may be expected to outlive a suite; create_directories builds it again when needed.
fs::path scratch(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("vantor-packer-test-" + std::to_string(getpid())) / name;
  fs::create_directories(dir);
  return dir;
}

fs::path fixtureArt() { return fs::path(testsupport::sourceDir()) / "tests/tools/packer/fixture/art"; }

// The fixture package is built and written once for the suite, and the tests only read it. Each
// test opens the archive for itself, while built_ keeps the in-memory package for comparison with
// what the packer's reader returns.
class PackerRoundTrip : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    lbx_ = scratch("roundtrip") / "fixture.lbx";
    packer::PackageBuilder builder(fixtureArt());
    built_ = new packer::Package(builder.build(fixtureArt() / "pkg"));
    packer::PackageArchive::write(*built_, lbx_);
  }
  static void TearDownTestSuite() {
    delete built_;
    // Two steps up from <temp>/vantor-packer-test-<pid>/roundtrip/fixture.lbx is the per-process
    // directory.
    fs::remove_all(lbx_.parent_path().parent_path());
  }
  static fs::path lbx_;
  static packer::Package* built_;
};

fs::path PackerRoundTrip::lbx_;
packer::Package* PackerRoundTrip::built_ = nullptr;

// Returns a pointer into the list, so the list must outlive it; null when no child has the name.
// With duplicate names the first one wins, and unnamed children count as having an empty name.
const json* child(const json& list, const std::string& name) {
  for (const auto& c : list)
    if (c.value("name", "") == name) return &c;
  return nullptr;
}

TEST_F(PackerRoundTrip, TheArchiveHoldsEverySymbolOfTheDescriptionsWithItsKind) {
  testsupport::LbxFile file(lbx_.string());
  ASSERT_TRUE(file.ok());
  // Reading with a default turns an absent member into a failed comparison instead of an
  // exception.
  EXPECT_EQ(file.library().value("format", 0), 1);
  EXPECT_EQ(file.library().value("package", ""), "fixture");
  std::map<std::string, std::string> kinds;
  // Collecting into a map makes the comparison independent of order, and comparing whole maps
  // catches extra symbols as well as missing ones.
  for (const auto& [name, symbol] : file.symbols().items()) kinds[name] = symbol.value("kind", "");
  const std::map<std::string, std::string> expected = {
      {"still", "picture"}, {"pixels", "bitmap"},      {"panel", "container"},
      {"pile", "timeline"}, {"press", "frameButton"},  {"push", "button"},
      {"field", "text"},    {"swatch.red", "picture"}, {"swatch.blue", "picture"}};
  EXPECT_EQ(kinds, expected);
  // What the packer's own reader sees is what it wrote.
  EXPECT_EQ(packer::PackageArchive::read(lbx_).library, built_->library);
}

TEST_F(PackerRoundTrip, EveryImageIsAPngOfItsListedSizeAndEachDrawingIsRenderedOnce) {
  testsupport::LbxFile file(lbx_.string());
  ASSERT_TRUE(file.ok());
  const json& images = file.library().at("images");
  // dot, the bitmap's box and the two swatches: the red swatch's drawing serves three uses.
  EXPECT_EQ(images.size(), 4u);
  for (const auto& [key, size] : images.items()) {
    // A missing entry gives {0, 0} here, and a missing size gives -1 below, so an image lacking
    // both still fails instead of matching by accident.
    auto [w, h] = testsupport::pngSize(file.entry(key));
    EXPECT_EQ(w, size.value("width", -1)) << key;
    EXPECT_EQ(h, size.value("height", -1)) << key;
  }
  const json& s = file.symbols();
  EXPECT_EQ(images.at(s["still"]["image"].get<std::string>()), (json{{"width", 10}, {"height", 12}}));
  EXPECT_EQ(images.at(s["pixels"]["image"].get<std::string>()), (json{{"width", 32}, {"height", 16}}));
  // Equal keys mean the same archive entry: the panel's first child and the button's hit area
  // point at the swatch's image and carry no copy of their own.
  EXPECT_EQ(s["panel"]["children"][0]["image"], s["swatch.red"]["image"]);
  EXPECT_EQ(s["push"]["hit"][0]["image"], s["swatch.red"]["image"]);
  EXPECT_NE(s["swatch.red"]["image"], s["swatch.blue"]["image"]);
}

TEST_F(PackerRoundTrip, ContainersKeepNamedChildrenPlacementsAndTextFields) {
  testsupport::LbxFile file(lbx_.string());
  ASSERT_TRUE(file.ok());
  const json& panel = file.symbols()["panel"]["children"];
  ASSERT_EQ(panel.size(), 5u);
  // The rows sit at y = 7, 14 and 21, and each is looked up by its own generated name.
  for (int i = 1; i <= 3; ++i) {
    const json* row = child(panel, "row" + std::to_string(i));
    ASSERT_NE(row, nullptr) << i;
    EXPECT_EQ((*row)["symbol"], "still");
    EXPECT_EQ((*row)["y"], i * 7);
    EXPECT_EQ((*row)["alpha"], 0.5);
  }
  const json* caption = child(panel, "caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ((*caption)["visible"], false);
  // The whole object is compared, so a member that is dropped, renamed or added by the packer
  // fails here too.
  EXPECT_EQ((*caption)["text"], json::parse(R"({"width": 80, "height": 20, "text": "标题", "size": 14,
      "color": "#FFEE00", "align": "center", "autoSize": "left", "type": "input", "restrict": "0-9",
      "maxChars": 4, "password": true})"));
  const json& field = file.symbols()["field"];
  EXPECT_EQ(field["html"], true);
  EXPECT_EQ(field["text"], "<b>hi</b>");
}

TEST_F(PackerRoundTrip, TimelinesKeepFramesLabelsStopsSpansAndKeys) {
  testsupport::LbxFile file(lbx_.string());
  ASSERT_TRUE(file.ok());
  const json& pile = file.symbols()["pile"];
  EXPECT_EQ(pile["frameCount"], 5);
  // Pairs that each begin with a string make a JSON object, while json{1, 5} in the next check
  // makes an array.
  EXPECT_EQ(pile["labels"], (json{{"full", 1}, {"empty", 5}}));
  EXPECT_EQ(pile["stops"], (json{1, 5}));
  const json& children = pile["children"];
  ASSERT_EQ(children.size(), 5u);
  // Card i lives on frames 1 to 5 - i: frame k shows 5 - k cards.
  for (int i = 1; i <= 4; ++i) {
    // A span that starts on frame 1 is stored without "from". Card 1 has "to" 4 and card 4 has
    // "to" 1, so frame 5, labelled "empty", shows no card.
    EXPECT_FALSE(children[i - 1].contains("from"));
    EXPECT_EQ(children[i - 1].value("to", 0), 5 - i);
  }
  const json* marker = child(children, "marker");
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->contains("from"));
  EXPECT_FALSE(marker->contains("to"));
  // A key holds just its frame and the members it sets: x on frame 3, visibility on frame 4.
  EXPECT_EQ((*marker)["keys"], json::parse(R"([{"frame": 3, "x": 9}, {"frame": 4, "visible": false}])"));

  const json& press = file.symbols()["press"];
  EXPECT_EQ(press["frameCount"], 4);
  // All four frames of a frame button are stops, so it does not run on from one state to the next
  // by itself.
  EXPECT_EQ(press["stops"], (json{1, 2, 3, 4}));
  for (int f = 1; f <= 4; ++f) {
    // The default of 1 covers the first child, whose "from" may be left out. The children are in
    // frame order, at x = 2, 4, 6 and 8.
    EXPECT_EQ(press["children"][f - 1].value("from", 1), f);
    EXPECT_EQ(press["children"][f - 1]["x"], f * 2);
  }
  const json& push = file.symbols()["push"];
  EXPECT_EQ(push["down"][0]["y"], 2);
  EXPECT_FALSE(push.contains("over"));
}

// Each broken description is refused with a message naming the fault.
TEST(PackerErrors, BrokenDescriptionsAreRefused) {
  // The message is a fragment that the error text must contain, so the rest of the wording may
  // change freely.
  struct Case {
    const char* description;
    const char* message;
  };
  // Frames count from 1 to frameCount: with 3 frames, a "to" of 4, a label on 9 and a stop on 0
  // all fall outside. The pair a and b shows that a cycle is found through another symbol, not
  // just when a symbol lists itself.
  const Case cases[] = {
      {R"({"symbols": {"a": {"kind": "picture", "svg": "shared/dot.svg", "colour": 1}}})", "unknown member \"colour\""},
      {R"({"symbols": {"a": {"kind": "sprite"}}})", "unknown kind"},
      {R"({"symbols": {"a": {"kind": "container", "children": [{"symbol": "nope"}]}}})", "lacks"},
      {R"({"symbols": {"a": {"kind": "container", "children": [{"symbol": "b"}]},
                       "b": {"kind": "container", "children": [{"symbol": "a"}]}}})",
       "contains itself"},
      {R"({"symbols": {"a": {"kind": "timeline", "frameCount": 3, "children": [{"symbol": "a2", "to": 4}]},
                       "a2": {"kind": "container"}}})",
       "span"},
      {R"({"symbols": {"a": {"kind": "timeline", "frameCount": 3, "labels": {"x": 9}}}})", "label \"x\""},
      {R"({"symbols": {"a": {"kind": "timeline", "frameCount": 3, "stops": [0]}}})", "stop 0"},
      {R"({"symbols": {"a": {"kind": "frameButton", "frameCount": 3}}})", "exactly 4 frames"},
      {R"({"symbols": {"a": {"kind": "container", "children": [{"name": "n", "text": {"width": 1, "height": 1}},
                                                              {"name": "n", "text": {"width": 1, "height": 1}}]}}})",
       "twice"},
      {R"({"symbols": {"a": {"kind": "container", "children": [{"text": {"width": 1}}]}}})",
       "\"width\" and \"height\""},
      {R"({"symbols": {"a": {"kind": "container", "children": [{"text": {"width": 1, "height": 1, "align": "middle"}}]}}})",
       "\"align\""},
      {R"({"symbols": {"a": {"kind": "container", "children": [{"text": {"width": 1, "height": 1, "color": "red"}}]}}})",
       "#RRGGBB"},
      {R"({"symbols": {"a": {"kind": "timeline", "frameCount": 4, "children": [{"symbol": "b", "keys": [{"frame": 1}]}]},
                       "b": {"kind": "container"}}})",
       "key frame 1"},
      {R"({"symbols": {"a": {"kind": "picture", "svg": "shared/missing.svg"}}})", "cannot read"},
      {R"({"symbols": {"a": {"kind": "picture", "svg": "shared/box.svg", "vars": {"w": 5}}}})", "unknown variable"},
      {R"({"symbols": {"a": {"kind": "button"}}})", "\"up\""},
      {R"({"symbols": {"a": {"kind": "container", "children": [{"symbol": "a", "svg": "shared/dot.svg"}]}}})",
       "exactly one of"},
  };
  // A small art tree of its own, with the two drawings the cases use. Only symbols.json changes
  // from case to case, so the package description and drawings are written once.
  fs::path art = scratch("errors");
  fs::create_directories(art / "shared");
  fs::copy_file(fixtureArt() / "shared/dot.svg", art / "shared/dot.svg", fs::copy_options::overwrite_existing);
  fs::copy_file(fixtureArt() / "shared/box.svg", art / "shared/box.svg", fs::copy_options::overwrite_existing);
  fs::create_directories(art / "pkg");
  // The temporary stream closes at the end of the statement, which flushes the file before the
  // builder reads it. The same holds for symbols.json below, where opening also truncates, so
  // nothing of a longer earlier description is left behind.
  std::ofstream(art / "pkg/package.json") << R"({"package": "broken"})";
  for (const auto& c : cases) {
    std::ofstream(art / "pkg/symbols.json") << c.description;
    // A new builder for each case keeps anything loaded for the last description out of this one.
    packer::PackageBuilder builder(art);
    try {
      builder.build(art / "pkg");
      // Reached only when build did not throw. The failure is recorded and the loop goes on to the
      // remaining cases.
      ADD_FAILURE() << "accepted: " << c.description;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << "message: " << e.what() << "\nexpected to contain: " << c.message;
    }
  }
  fs::remove_all(art.parent_path());
}

}  // namespace
