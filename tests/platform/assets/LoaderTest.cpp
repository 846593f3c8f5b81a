/*
 * Checks that files, packages and pictures are loaded by the loop and reported through callbacks
 * after the starting call has returned. A typical test writes its files into a temporary
 * application folder, starts a load, settles the loop and inspects what arrived. A Scope owns the
 * pending work: disposing it ends a load quietly, and its live count is zero again once nothing is
 * pending. The queue runs its items one after another and turns their byte counts into one overall
 * percentage.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/FileLoader.h"
#include "platform/assets/LocalAddress.h"
#include "platform/assets/Package.h"
#include "platform/assets/PackageLoader.h"
#include "platform/assets/PictureLoader.h"
#include "platform/assets/QueuedLoader.h"
#include "platform/assets/SymbolSpace.h"
#include "platform/assets/JpegCodec.h"
#include "platform/core/Scope.h"
#include "platform/display/BitmapData.h"
#include "tests/platform/assets/LoopFixture.h"
#include "tests/platform/assets/PackageFixture.h"

using namespace platform;
using testsupport::PackageFixture;
using Json = nlohmann::ordered_json;

namespace {

struct Loaders : ::testing::Test {
  testsupport::TempAppFolder app;
  testsupport::ManualLoop m;
  Scope scope;
  std::vector<std::string> log;

  // A package of `symbol`, padded with an image of noise so that it spans several pieces when `big`.
  void writePackage(const std::string& address, const std::string& symbol, bool big = false) {
    PackageFixture f(symbol);
    const auto key = f.image("i", 2, 2, 0xFF00FF00);
    f.symbol(symbol, {{"kind", "picture"}, {"image", key}});
    if (big) {
      // Two full pieces and 1000 bytes more, so the file needs at least three reads. Noise hardly
      // shrinks, so this holds even where entries are compressed.
      std::vector<std::uint8_t> noise(FileLoader::kPieceBytes * 2 + 1000);
      std::uint32_t x = 12345;
      // A linear congruential step: the unsigned product wraps at 32 bits by definition, and the
      // top byte is kept because the low bits of such a generator repeat quickly. The fixed seed
      // gives the same bytes on each run.
      for (auto& b : noise) b = static_cast<std::uint8_t>((x = x * 1664525 + 1013904223) >> 24);
      f.entry("padding.bin", noise);
    }
    f.writeTo(app.path() / address);
  }
  std::uint64_t sizeOf(const std::string& address) { return std::filesystem::file_size(app.path() / address); }
};

}  // namespace

TEST_F(Loaders, APackageLoadsWithByteProgressAlwaysAfterTheCall) {
  writePackage("gameResource/kov/kovFight.lbx", "fightView_link", /*big*/ true);
  const std::uint64_t size = sizeOf("gameResource/kov/kovFight.lbx");
  std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
  std::shared_ptr<const Package> loaded;
  PackageLoader loader(m.loop, scope);
  loader.load(
      "gameResource/kov/kovFight.lbx", [&](std::uint64_t l, std::uint64_t t) { progress.emplace_back(l, t); },
      [&](std::shared_ptr<const Package> p) { loaded = std::move(p); },
      [&](const std::string& e) { log.push_back(e); });
  EXPECT_TRUE(progress.empty() && !loaded) << "nothing inside the call";
  EXPECT_TRUE(loader.loading());
  m.loop.settle();
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(loader.loading());
  EXPECT_EQ(loaded->name(), "kovFight");
  EXPECT_NE(loaded->symbol("fightView_link"), nullptr);
  ASSERT_GE(progress.size(), 3u) << "a piece per loop step";
  for (std::size_t i = 0; i < progress.size(); ++i) {
    EXPECT_EQ(progress[i].second, size);
    // Reports must rise strictly, so a step that repeats the last byte count fails too.
    if (i > 0) {
      EXPECT_GT(progress[i].first, progress[i - 1].first);
    }
  }
  EXPECT_EQ(progress.back().first, size);
  EXPECT_EQ(scope.liveCount(), 0u);
}

TEST_F(Loaders, RefusesAddressesOutsideTheApplicationFolderAndReportsFailuresLater) {
  writePackage("resource/lbx/hall.lbx", "room_link");
  app.write("resource/lbx/broken.lbx", testsupport::bytesOf("not a package"));
  // A package beside the application folder, named after it: a folder t1 gives t1-outside.lbx. As
  // the file really exists, a refusal comes from where it lies, not from a missing file.
  const auto outside = app.path().parent_path() / (app.path().filename().string() + "-outside.lbx");
  PackageFixture("x").writeTo(outside);
  std::filesystem::create_directories(app.path() / "links");
  std::filesystem::create_symlink(outside, app.path() / "links/out.lbx");
  // With a link to the parent folder, an address without any ".." can still lead outside.
  std::filesystem::create_directory_symlink(app.path().parent_path(), app.path() / "links/up");

  // The last three lie inside the folder and fail for other reasons: no such file, a folder
  // instead of a file, and content that is not a package. They report through the same error
  // callback as the refused addresses.
  const char* refused[] = {"",
                           "/etc/passwd",
                           "../x.lbx",
                           "resource/../../x.lbx",
                           "links/out.lbx",
                           "links/up/",
                           "resource/lbx/nosuch.lbx",
                           "resource/lbx",
                           "resource/lbx/broken.lbx"};
  for (const char* address : refused) {
    bool failed = false, done = false;
    PackageLoader loader(m.loop, scope);
    loader.load(
        address, {}, [&](auto) { done = true; }, [&](const std::string&) { failed = true; });
    EXPECT_FALSE(failed) << "not inside the call: " << address;
    m.loop.settle();
    EXPECT_TRUE(failed) << address;
    EXPECT_FALSE(done) << address;
  }
  EXPECT_FALSE(LocalAddress::resolve("links/up/" + app.path().filename().string() + "-outside.lbx"));
  EXPECT_TRUE(LocalAddress::resolve("resource/lbx/hall.lbx"));
  // It lies outside the temporary folder, so it is removed here by hand.
  std::filesystem::remove(outside);
}

TEST_F(Loaders, ALateCompletionIsDroppedWhenTheOwnerOrLoaderIsGone) {
  writePackage("a.lbx", "a", true);
  int notices = 0;
  auto count = [&](auto&&...) { ++notices; };
  {
    Scope owner;
    PackageLoader loader(m.loop, owner);
    loader.load("a.lbx", count, count, count);
    m.loop.step();  // one piece in
    // The one step may already have reported progress; what counts is that nothing is added after
    // the dispose.
    const int before = notices;
    owner.dispose();
    m.loop.settle();
    EXPECT_EQ(notices, before);
    EXPECT_EQ(owner.liveCount(), 0u);
  }
  {
    auto loader = std::make_unique<PackageLoader>(m.loop, scope);
    loader->load("a.lbx", count, count, count);
    // Destroyed before the loop has made a step, so none of its three callbacks may run.
    loader.reset();
    m.loop.settle();
    EXPECT_EQ(scope.liveCount(), 0u);
  }
  {
    PackageLoader loader(m.loop, scope);
    loader.load("a.lbx", count, count, count);
    loader.cancel();
    m.loop.settle();
  }
  // The allowance of one is for the single step in the first block; the destroyed and the
  // cancelled loader have nothing to add.
  EXPECT_LE(notices, 1);
  Scope disposed;
  disposed.dispose();
  PackageLoader loader(m.loop, disposed);
  loader.load("a.lbx", count, count, count);
  m.loop.settle();
  EXPECT_LE(notices, 1) << "a load for a disposed owner never starts";
}

TEST(QueuedLoaderShares, EveryItemHasAnEqualShare) {
  // The expected value is (index + loaded / total) × 100 / count, rounded down: index 1 of 4 at
  // 999 of 1000 gives 1.999 × 25 = 49.975, so 49. An item with total 0 counts as whole, and loaded
  // beyond total is held at the full share, as the case of 20 out of 10 shows.
  const struct {
    std::size_t index, count;
    std::uint64_t loaded, total;
    int percent;
  } cases[] = {
      {0, 2, 10, 10, 50}, {1, 2, 10, 10, 100},   {0, 3, 1, 1, 33},    {1, 3, 1, 1, 66},
      {2, 3, 1, 1, 100},  {0, 2, 0, 10, 0},      {0, 2, 5, 10, 25},   {1, 2, 5, 10, 75},
      {0, 1, 0, 0, 100},  {1, 4, 999, 1000, 49}, {0, 1, 20, 10, 100},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QueuedLoader::percentOf(c.index, c.count, c.loaded, c.total), c.percent)
        << c.index << "/" << c.count << " " << c.loaded << "/" << c.total;
}

TEST_F(Loaders, AQueueLoadsItsItemsInOrderWithOverallProgress) {
  writePackage("resource/lbx/load.lbx", "load_link");
  writePackage("resource/lbx/hall.lbx", "room_link", true);
  app.write("resource/config/serverConfig.xml", testsupport::bytesOf("<config/>"));
  SymbolSpace space(SymbolSpace::Missing::Error);
  QueuedLoader queue(m.loop, scope, &space);
  queue.addPackage("resource/lbx/load.lbx", "loadLbx");
  queue.addPackage("resource/lbx/hall.lbx", "lbx");
  queue.addFile("resource/config/serverConfig.xml", "serverConfig");
  std::vector<int> percents;
  queue.onProgress = [&](int p, const QueuedLoader::Item&) { percents.push_back(p); };
  queue.onItemComplete = [&](const QueuedLoader::Item& item, const QueuedLoader::Result& r) {
    // Reading back() needs a progress report before each completion; on an empty vector it would
    // be undefined. Three equal shares give 33, 66 and 100.
    log.push_back(item.title + "@" + std::to_string(percents.back()));
    if (item.title == "loadLbx") {
      EXPECT_TRUE(space.has("load_link")) << "in the space before its completion";
    }
    if (item.kind == QueuedLoader::Kind::Package) {
      EXPECT_NE(r.package, nullptr);
    }
    if (item.title == "serverConfig") {
      EXPECT_EQ(r.text(), "<config/>");
    }
  };
  queue.onComplete = [&] { log.push_back("complete"); };
  queue.start();
  EXPECT_TRUE(percents.empty());
  m.loop.settle();
  EXPECT_EQ(log, (std::vector<std::string>{"loadLbx@33", "lbx@66", "serverConfig@100", "complete"}));
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_GT(percents.size(), 3u) << "the big package reports on the way";
  EXPECT_TRUE(queue.finished());
  EXPECT_TRUE(space.has("room_link"));
}

TEST_F(Loaders, TwoItemsReportFiftyThenAHundred) {
  writePackage("gameResource/kov/gameCommon.lbx", "load_link");
  writePackage("gameResource/kov/kovFight.lbx", "fightView_link");
  QueuedLoader queue(m.loop, scope);
  queue.addPackage("gameResource/kov/gameCommon.lbx", "lbx");
  queue.addPackage("gameResource/kov/kovFight.lbx", "lbx");
  std::vector<int> percents;
  queue.onProgress = [&](int p, const QueuedLoader::Item&) { percents.push_back(p); };
  queue.start();
  m.loop.settle();
  // Each small package fits in one piece and so reports once, when its share is full.
  EXPECT_EQ(percents, (std::vector<int>{50, 100}));
}

TEST_F(Loaders, AFailingItemStopsTheQueue) {
  writePackage("one.lbx", "one");
  writePackage("three.lbx", "three");
  QueuedLoader queue(m.loop, scope);
  queue.addPackage("one.lbx", "lbx");
  // No file is written for two.lbx, while three.lbx exists, so the absence of three.lbx from the
  // log shows that the queue stopped.
  queue.addPackage("two.lbx", "lbx");
  queue.addPackage("three.lbx", "lbx");
  queue.onItemComplete = [&](const QueuedLoader::Item& i, const QueuedLoader::Result&) {
    log.push_back("done " + i.address);
  };
  queue.onItemFailure = [&](const QueuedLoader::Item& i, const std::string&) { log.push_back("failed " + i.address); };
  queue.onComplete = [&] { log.push_back("complete"); };
  queue.start();
  m.loop.settle();
  EXPECT_EQ(log, (std::vector<std::string>{"done one.lbx", "failed two.lbx"}));
  EXPECT_FALSE(queue.running());
  EXPECT_FALSE(queue.finished());
  EXPECT_EQ(scope.liveCount(), 0u);
}

TEST_F(Loaders, AQueueMayBeDroppedOrDisposedFromItsOwnHandlers) {
  writePackage("one.lbx", "one");
  writePackage("two.lbx", "two");
  auto queue = std::make_unique<QueuedLoader>(m.loop, scope);
  queue->addPackage("one.lbx", "lbx");
  queue->addPackage("two.lbx", "lbx");
  queue->onItemComplete = [&](const QueuedLoader::Item&, const QueuedLoader::Result&) {
    log.push_back("item");
    // This destroys the queue that holds the running handler, so the log entry is made first and
    // no capture is used afterwards.
    queue.reset();
  };
  queue->start();
  m.loop.settle();
  EXPECT_EQ(log, (std::vector<std::string>{"item"}));

  Scope owner;
  QueuedLoader second(m.loop, owner);
  second.addPackage("one.lbx", "lbx");
  // Disposes the owner from inside a progress report, before the item's completion, which must
  // then not arrive.
  second.onProgress = [&](int, const QueuedLoader::Item&) { owner.dispose(); };
  second.onItemComplete = [&](const QueuedLoader::Item&, const QueuedLoader::Result&) { log.push_back("late"); };
  second.start();
  m.loop.settle();
  EXPECT_EQ(log.size(), 1u);

  QueuedLoader empty(m.loop, scope);
  bool complete = false;
  empty.onComplete = [&] { complete = true; };
  empty.start();
  // Even with no items, completion waits for the loop.
  EXPECT_FALSE(complete);
  m.loop.settle();
  EXPECT_TRUE(complete);
}

TEST_F(Loaders, PicturesComeFromFilesOrBytesLater) {
  app.write("head/p.png", testsupport::pngOf(6, 4, 0xFF112233));
  PixelBuffer frame(8, 8);
  for (auto& b : frame.pixels) b = 200;
  const auto jpeg = JpegCodec::encode(frame, 50);
  std::vector<std::string> got;
  auto done = [&](std::shared_ptr<BitmapData> b) {
    got.push_back(std::to_string(b->width()) + "x" + std::to_string(b->height()));
  };
  auto failed = [&](const std::string&) { got.push_back("failed"); };
  // There is no loader object to cancel here; the scope passed in is what can end the request.
  PictureLoader::loadFile(m.loop, scope, "head/p.png", done, failed);
  PictureLoader::decode(m.loop, scope, jpeg, done, failed);
  // Starts like a PNG but holds no picture. The escape ends after 89, because P is not a hex
  // digit.
  PictureLoader::decode(m.loop, scope, std::string("\x89PNG but no more"), done, failed);
  PictureLoader::loadFile(m.loop, scope, "../p.png", done, failed);
  PictureLoader::loadFile(m.loop, scope, "head/none.png", done, failed);
  EXPECT_TRUE(got.empty());
  m.loop.settle();
  // Results come in the order of the calls, failures included.
  EXPECT_EQ(got, (std::vector<std::string>{"6x4", "8x8", "failed", "failed", "failed"}));

  Scope owner;
  PictureLoader::loadFile(m.loop, owner, "head/p.png", done, failed);
  // A pending load counts as one live entry until the dispose drops it.
  EXPECT_EQ(owner.liveCount(), 1u);
  owner.dispose();
  EXPECT_EQ(owner.liveCount(), 0u);
  m.loop.settle();
  EXPECT_EQ(got.size(), 5u);
}
