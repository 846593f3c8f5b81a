/*
 * Checks how Package::read turns an archive into symbols and images. Input comes from
 * PackageFixture or, where the archive itself has to be wrong, straight from zipOf and bytesOf.
 * Failures are told apart by reach: an unusable archive gives null, a bad part of the manifest
 * costs only that symbol, child or label, and undecodable pixels show up as a null image when
 * asked for.
 */
#include <gtest/gtest.h>

#include "platform/assets/Package.h"
#include "platform/display/BitmapData.h"
#include "tests/platform/assets/PackageFixture.h"

using namespace platform;
using testsupport::PackageFixture;
using Json = nlohmann::ordered_json;

namespace {

// One symbol of every kind, children of every source.
PackageFixture everyKind() {
  PackageFixture f("every");
  // Width and height differ so that swapping them would fail the size checks. Blue is half
  // transparent to test how alpha is kept.
  const auto red = f.image("red", 4, 3, 0xFFFF0000);
  const auto blue = f.image("blue", 2, 2, 0x800000FF);
  f.symbol("pic", {{"kind", "picture"}, {"image", red}, {"x", 5}, {"y", 6}});
  f.symbol("bmp", {{"kind", "bitmap"}, {"image", blue}});
  f.symbol("box", {{"kind", "container"},
                   {"children", Json::array({{{"name", "a"}, {"symbol", "pic"}, {"x", 10}},
                                             {{"name", "b"}, {"image", blue}, {"alpha", 0.5}}})}});
  // Whole numbers written as 3.0 count as whole.
  f.symbol("clip", {{"kind", "timeline"},
                    {"frameCount", 3.0},
                    {"labels", {{"one", 1}, {"three", 3.0}}},
                    {"stops", {3.0}},
                    {"children", Json::array({{{"name", "a"}, {"image", red}, {"from", 2}}})}});
  // No stops are listed, so the stops found on frames 1 to 4 have to come from the kind itself.
  f.symbol("fb", {{"kind", "frameButton"}, {"frameCount", 4}, {"children", Json::array()}});
  // Only the up state is given, which leaves over and hit to their defaults.
  f.symbol("btn", {{"kind", "button"}, {"up", Json::array({{{"image", red}}})}});
  f.symbol("txt",
           {{"kind", "text"}, {"width", 100}, {"height", 20}, {"text", "一"}, {"color", "#FF0000"}, {"size", 20.0}});
  return f;
}

}  // namespace

TEST(Package, ReadsBackEverySymbolAndImage) {
  auto p = everyKind().read();
  // The names come back in alphabetical order, not in the order of the symbol() calls, which began
  // with pic.
  EXPECT_EQ(p->symbolNames(), (std::vector<std::string>{"bmp", "box", "btn", "clip", "fb", "pic", "txt"}));

  const SymbolDef* pic = p->symbol("pic");
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->kind, SymbolKind::Picture);
  EXPECT_EQ(pic->imageX, 5);
  auto red = p->image(pic->image);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->width(), 4);
  EXPECT_EQ(red->height(), 3);
  EXPECT_EQ(red->pixel(1, 1), 0xFFFF0000u);
  EXPECT_EQ(p->image(pic->image), red) << "decoded once, then shared";
  // With alpha 0x80 (128 of 255), premultiplied blue would read back as about 0x80 instead of
  // 0xFF.
  EXPECT_EQ(p->image("images/blue.png")->pixel(0, 0), 0x800000FFu) << "straight alpha kept";

  const SymbolDef* clip = p->symbol("clip");
  EXPECT_EQ(clip->frameCount, 3);
  EXPECT_EQ(clip->labelFrame("three"), 3);
  EXPECT_TRUE(clip->isStop(3));
  EXPECT_FALSE(clip->isStop(1));
  ASSERT_EQ(clip->children.size(), 1u);
  EXPECT_EQ(clip->children[0].from, 2);
  EXPECT_EQ(clip->children[0].to, 3) << "a span runs to the last frame unless given";

  const SymbolDef* fb = p->symbol("fb");
  for (int f = 1; f <= 4; ++f) EXPECT_TRUE(fb->isStop(f)) << "a four-frame button never plays by itself";

  const SymbolDef* btn = p->symbol("btn");
  EXPECT_EQ(btn->over.size(), 1u) << "over defaults to up";
  EXPECT_EQ(btn->hit.size(), 1u) << "the hit area defaults to up";

  const SymbolDef* txt = p->symbol("txt");
  EXPECT_EQ(txt->text->text, "一");
  // The parsed text colour has no alpha byte: "#FF0000" becomes 0xFF0000, unlike the 0xAARRGGBB
  // pixels above.
  EXPECT_EQ(txt->text->color, 0xFF0000u);
  EXPECT_EQ(txt->text->size, 20);
}

TEST(Package, RefusesWhatIsNotAPackage) {
  using testsupport::bytesOf;
  using testsupport::zipOf;
  // The rows go from the outside in: the bytes, the archive, the text of the manifest, its shape
  // and then its fields.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"no bytes", {}},
      {"not a zip", bytesOf("hello, this is not an archive")},
      {"no manifest", zipOf({{"images/a.png", testsupport::pngOf(1, 1, 0)}})},
      {"manifest not JSON", zipOf({{"library.json", bytesOf("{ symbols: ")}})},
      {"manifest not an object", zipOf({{"library.json", bytesOf("[1, 2]")}})},
      {"another format", zipOf({{"library.json", bytesOf(R"({"format": 2, "symbols": {}})")}})},
      {"no symbols", zipOf({{"library.json", bytesOf(R"({"format": 1})")}})},
  };
  for (const auto& c : cases) {
    // A new string for each row, so that a message left by one refusal cannot satisfy the check of
    // the next.
    std::string error;
    EXPECT_EQ(Package::read(c.bytes, "bad", &error), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // A cut-off archive.
  auto whole = everyKind().bytes();
  // A zip keeps its directory at the end, so the first half has lost the index even where whole
  // entries remain in it.
  whole.resize(whole.size() / 2);
  EXPECT_EQ(Package::read(whole, "cut"), nullptr);
}

TEST(Package, LeavesOutWhatCannotBeMadeAndKeepsTheRest) {
  PackageFixture f("lenient");
  const auto red = f.image("red", 2, 2, 0xFFFF0000);
  f.manifest()["images"]["images/ghost.png"] = {{"width", 1}, {"height", 1}};  // listed, not in the archive
  // Only the first child is sound. The others name an absent symbol, an image without data, an
  // image and a symbol at once, and a string as x. Each is dropped alone, so "good" itself
  // survives with one child.
  f.symbol("good", {{"kind", "container"},
                    {"children", Json::array({{{"name", "ok"}, {"image", red}},
                                              {{"name", "nosuch"}, {"symbol", "missing"}},
                                              {{"name", "ghost"}, {"image", "images/ghost.png"}},
                                              {{"name", "two"}, {"image", red}, {"symbol", "good"}},
                                              {{"name", "badx"}, {"image", red}, {"x", "ten"}}})}});
  f.symbol("strange", {{"kind", "sculpture"}});
  f.symbol("nokind", {{"image", red}});
  // loopA and loopB hold each other, and self holds itself. Making one of them would never end, so
  // all three are dropped, while usesLoop, which is not part of a cycle, only loses its child.
  f.symbol("loopA", {{"kind", "container"}, {"children", Json::array({{{"symbol", "loopB"}}})}});
  f.symbol("loopB", {{"kind", "container"}, {"children", Json::array({{{"symbol", "loopA"}}})}});
  f.symbol("self", {{"kind", "timeline"}, {"frameCount", 2}, {"children", Json::array({{{"symbol", "self"}}})}});
  f.symbol("usesLoop", {{"kind", "container"}, {"children", Json::array({{{"name", "l"}, {"symbol", "loopA"}}})}});
  // With two frames the valid numbers are 1 and 2. Label "in" and stop 2 are kept; label "out" at
  // 3 lies past the end, as does stop 9, and stop 0 lies before the start.
  f.symbol("labels",
           {{"kind", "timeline"}, {"frameCount", 2}, {"labels", {{"in", 2}, {"out", 3}}}, {"stops", {0, 2, 9}}});
  // A bad frame count costs the whole symbol, unlike a bad label or stop: neither 0 nor 2.5 gives
  // a usable range of frames.
  f.symbol("badframes", {{"kind", "timeline"}, {"frameCount", 0}});
  f.symbol("halfframes", {{"kind", "timeline"}, {"frameCount", 2.5}});
  f.symbol("badcolour", {{"kind", "text"}, {"width", 10}, {"height", 10}, {"color", "red"}});
  auto p = f.read();

  // Three of the eleven symbols remain.
  EXPECT_EQ(p->symbolNames(), (std::vector<std::string>{"good", "labels", "usesLoop"}));
  const auto& children = p->symbol("good")->children;
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(children[0].name, "ok");
  EXPECT_TRUE(p->symbol("usesLoop")->children.empty()) << "a child that names a dropped symbol goes too";
  const SymbolDef* labels = p->symbol("labels");
  EXPECT_EQ(labels->labelFrame("in"), 2);
  // 0 means that there is no such label; it cannot be mistaken for a frame, since frames count
  // from 1.
  EXPECT_EQ(labels->labelFrame("out"), 0);
  EXPECT_TRUE(labels->isStop(2));
}

TEST(Package, ImagesThatCannotBeDecodedShowNothing) {
  PackageFixture f("pictures");
  // A PNG header that announces 100000 × 100000 pixels: refused before any pixel memory is taken.
  std::vector<std::uint8_t> huge = testsupport::pngOf(1, 1, 0xFF000000);
  // Big-endian 100000: 65536 + 134 × 256 + 160. In a PNG the width starts at byte 16, after the
  // 8-byte signature and the length and type of the first chunk (4 bytes each); the height follows
  // at byte 20.
  const std::uint8_t side[4] = {0x00, 0x01, 0x86, 0xA0};
  std::copy(side, side + 4, huge.begin() + 16);
  std::copy(side, side + 4, huge.begin() + 20);
  f.entry("images/huge.png", huge);
  // The manifest claims 1 × 1, so the announced size can only be learnt from the image data.
  f.manifest()["images"]["images/huge.png"] = {{"width", 1}, {"height", 1}};
  f.entry("images/junk.png", testsupport::bytesOf("not a picture"));
  f.manifest()["images"]["images/junk.png"] = {{"width", 1}, {"height", 1}};
  f.symbol("huge", {{"kind", "picture"}, {"image", "images/huge.png"}});
  auto p = f.read();
  // An undecodable image does not cost the symbol that uses it: the symbol is still there, and
  // only the lookup of the image gives null.
  ASSERT_NE(p->symbol("huge"), nullptr);
  EXPECT_EQ(p->image("images/huge.png"), nullptr);
  EXPECT_EQ(p->image("images/junk.png"), nullptr);
  EXPECT_EQ(p->image("images/none.png"), nullptr);
  // Failed decodes must leave nothing in the total of decoded bytes.
  EXPECT_EQ(p->decodedBytes(), 0u);
}
