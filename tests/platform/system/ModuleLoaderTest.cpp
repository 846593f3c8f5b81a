/*
 * Loads real shared objects through ModuleLoader and checks the whole life of a module: reading
 * with progress, the ABI and entry point checks, calls into its code, and unloading. Loading and
 * unloading both finish on later loop steps, so the helpers start the work, assert that nothing
 * was reported inside the call, and then settle the loop. An unload goes through only when the
 * module's scope has no live registrations and nobody else holds its main object. Callbacks belong
 * to an owner scope and fall silent once it is disposed.
 */
#include "platform/system/ModuleLoader.h"

#include "tests/platform/system/FreshFolder.h"
#include "tests/platform/system/TestModuleApi.h"
#include "platform/core/ManualClock.h"
#include "platform/system/AppFolder.h"
#include "platform/system/MemoryRelease.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::ModuleRequest;

// Builds a request that matches the good test module: ABI version 7 and its exported entry
// function. Failure tests vary the address or a symbol and leave the rest valid, so just one check
// can fail.
ModuleRequest request(const std::string& address = "TestModule.lbx") {
  return ModuleRequest{.address = address, .abiVersion = 7, .entrySymbol = "testModuleEntry"};
}

class ModuleLoaderTest : public testing::Test {
 protected:
  void SetUp() override { platform::AppFolder::set(TEST_MODULE_FOLDER); }
  // The application folder is process-wide state and is reset for the next test. The cleanup path
  // stays empty unless a test made a folder of its own, and remove_all is skipped then.
  void TearDown() override {
    platform::AppFolder::reset();
    if (!cleanup.empty()) std::filesystem::remove_all(cleanup);
  }

  // Collects what one load reported. The finished flag is set by success and failure alike, so the
  // waiting loop can stop without knowing which came.
  struct Outcome {
    std::shared_ptr<platform::LoadedModule> module;
    std::string failure;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
    bool finished = false;
  };

  // Loads and runs the loop until the load ends; asserts nothing ends inside load() itself.
  Outcome load(const ModuleRequest& s) {
    Outcome out;
    loader.load(
        s,
        {.progress = [&](std::uint64_t loaded, std::uint64_t total) { out.progress.emplace_back(loaded, total); },
         .complete =
             [&](std::shared_ptr<platform::LoadedModule> m) {
               out.module = std::move(m);
               out.finished = true;
             },
         .failed =
             [&](const std::string& reason) {
               out.failure = reason;
               out.finished = true;
             }},
        owner);
    EXPECT_FALSE(out.finished);
    EXPECT_TRUE(out.progress.empty());
    // A load takes several loop steps, as the file is read in pieces. The bound of 100 turns a
    // load that never ends into a failed expectation in the test instead of a hang.
    for (int i = 0; i < 100 && !out.finished; ++i) loop.settle();
    return out;
  }

  // Unloads and runs the loop until it is done.
  platform::MemoryUse unload(const std::shared_ptr<platform::LoadedModule>& module) {
    bool done = false;
    platform::MemoryUse use;
    // The callback writes to locals of this helper, so it must have run before the helper returns.
    // One settle is enough for that, and the check on done confirms it.
    module->unload([&](platform::MemoryUse u) {
      use = u;
      done = true;
    });
    EXPECT_FALSE(done);
    loop.settle();
    EXPECT_TRUE(done);
    return use;
  }

  std::filesystem::path cleanup;
  platform::ManualClock clock;
  platform::Loop loop{clock};
  platform::Scope owner;
  platform::ModuleLoader loader{loop};
};

TEST_F(ModuleLoaderTest, LoadsCallsUnloadsAndLoadsAFreshCopyAgain) {
  Outcome first = load(request());
  ASSERT_TRUE(first.module) << first.failure;
  const TestModuleApi* api = first.module->entry<TestModuleEntry>()();
  EXPECT_EQ(api->add(2, 3), 5);
  EXPECT_EQ(api->add(1, 1), 2);
  // The counter lives in the module's own data: two add calls give 2 here, and the copy loaded
  // later must start at 0 again.
  EXPECT_EQ(api->calls(), 2);
  EXPECT_EQ(api->heldBytes(), 4u << 20);

  // Progress: the file's bytes in pieces, ending at the whole size.
  ASSERT_GE(first.progress.size(), 3u);
  const std::uint64_t size = std::filesystem::file_size(std::string(TEST_MODULE_FOLDER) + "/TestModule.lbx");
  for (std::size_t i = 0; i < first.progress.size(); ++i) {
    EXPECT_EQ(first.progress[i].second, size);
    // Each report must be strictly greater than the one before, so repeated or backward counts
    // fail. The first entry has no predecessor to compare with.
    if (i > 0) {
      EXPECT_GT(first.progress[i].first, first.progress[i - 1].first);
    }
  }
  EXPECT_EQ(first.progress.back().first, size);

  const platform::MemoryUse use = unload(first.module);
  EXPECT_FALSE(first.module->loaded());
  EXPECT_LT(use.after + (2u << 20), use.before + (4u << 20));  // the module's 4 MiB went with it
  // Drops the last handle to the first module before loading again, so the second load cannot lean
  // on the old object.
  first.module.reset();

  Outcome second = load(request());
  ASSERT_TRUE(second.module) << second.failure;
  const TestModuleApi* fresh = second.module->entry<TestModuleEntry>()();
  // A count of 0 shows the code and data were really unmapped. Had the dynamic loader kept the old
  // copy, the count would still be 2.
  EXPECT_EQ(fresh->calls(), 0);
  EXPECT_EQ(fresh->add(4, 4), 8);
  unload(second.module);
}

TEST_F(ModuleLoaderTest, FailuresAreReportedAndLoadNothing) {
  // Assigning to cleanup in the same statement makes TearDown remove the folder even when an
  // assertion ends the test early.
  const std::filesystem::path folder = cleanup = testsupport::freshFolder("module-failures");
  std::ofstream(folder / "NotAModule.lbx") << "this is text, not a shared object";
  std::ofstream(folder / "Empty.lbx");
  std::filesystem::copy_file(std::string(TEST_MODULE_FOLDER) + "/TestModuleBadAbi.lbx", folder / "BadAbi.lbx",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(std::string(TEST_MODULE_FOLDER) + "/TestModuleNoEntry.lbx", folder / "NoEntry.lbx",
                             std::filesystem::copy_options::overwrite_existing);
  // A real module outside the folder, reached by "..".
  std::filesystem::create_directories(folder / "inner");
  // With the inner folder as root, ../NotAModule.lbx names a file that does exist. The refusal
  // therefore comes from the path check and not from a missing file.
  platform::AppFolder::set(folder / "inner");

  struct Case {
    std::string address;
    std::string reasonPart;
  };
  for (const Case& c : std::vector<Case>{{"../NotAModule.lbx", "not below the application folder"},
                                         {"/etc/passwd", "not below the application folder"},
                                         {"Missing.lbx", "No such file"}}) {
    const Outcome out = load(request(c.address));
    EXPECT_FALSE(out.module) << c.address;
    EXPECT_NE(out.failure.find(c.reasonPart), std::string::npos) << c.address << ": " << out.failure;
  }

  // The root moves up one level, so the same files now lie inside it and pass the path check. Each
  // case then fails at a later stage: the file format, the ABI version or the entry point.
  platform::AppFolder::set(folder);
  for (const Case& c : std::vector<Case>{{"NotAModule.lbx", "not a shared object"},
                                         {"Empty.lbx", "not a shared object"},
                                         {"BadAbi.lbx", "ABI version 99, expected 7"},
                                         {"NoEntry.lbx", "no entry point testModuleEntry"}}) {
    const Outcome out = load(request(c.address));
    EXPECT_FALSE(out.module) << c.address;
    EXPECT_NE(out.failure.find(c.reasonPart), std::string::npos) << c.address << ": " << out.failure;
  }
  ModuleRequest noAbi = request("NoEntry.lbx");
  // This module lacks the entry point too, yet the report speaks of the ABI, which shows that the
  // ABI is checked before the entry symbol is looked up.
  noAbi.abiSymbol = "noSuchSymbol";
  EXPECT_NE(load(noAbi).failure.find("ABI version none"), std::string::npos);
}

TEST_F(ModuleLoaderTest, DisposedOwnerHearsNothing) {
  bool heard = false;
  loader.load(request(),
              {.progress = [&](auto, auto) { heard = true; },
               .complete = [&](auto) { heard = true; },
               .failed = [&](auto) { heard = true; }},
              owner);
  // The pending load counts as one live registration of its owner, and disposing the owner ends it
  // before any callback is due.
  EXPECT_EQ(owner.liveCount(), 1u);
  owner.dispose();
  // More steps than the load should need, so a callback that had escaped the disposal would have
  // time to show up.
  for (int i = 0; i < 20; ++i) loop.settle();
  EXPECT_FALSE(heard);
}

TEST_F(ModuleLoaderTest, DisposingInsideProgressStopsTheLoad) {
  int progress = 0;
  bool ended = false;
  loader.load(request(),
              {.progress = [&](auto, auto) { ++progress, owner.dispose(); },
               .complete = [&](auto) { ended = true; },
               .failed = [&](auto) { ended = true; }},
              owner);
  for (int i = 0; i < 20; ++i) loop.settle();
  EXPECT_EQ(progress, 1);
  EXPECT_FALSE(ended);
}

TEST_F(ModuleLoaderTest, MainObjectIsReleasedBeforeTheCode) {
  Outcome out = load(request());
  ASSERT_TRUE(out.module);
  auto main = std::make_shared<int>(1);
  std::weak_ptr<int> watch = main;
  // Moving the pointer in leaves the module as the only owner. The weak pointer can then tell that
  // the unload released the object.
  out.module->keepMainObject(std::move(main));
  unload(out.module);
  EXPECT_TRUE(watch.expired());
}

TEST_F(ModuleLoaderTest, MainObjectMadeByTheModuleIsGoneBeforeItsCode) {
  // The object's shared_ptr bookkeeping (its control block) is the module's code: the loader's last look
  // at it must come before the code is unmapped, or the process crashes after the unload.
  Outcome out = load(request());
  ASSERT_TRUE(out.module);
  std::shared_ptr<void> main;
  // Both the object's destructor and its control block are code in the module, unlike the int in
  // the previous test, which the test program itself created.
  out.module->entry<TestModuleEntry>()()->makeMainObject(&main);
  out.module->keepMainObject(std::move(main));
  unload(out.module);
  EXPECT_FALSE(out.module->loaded());
}

TEST_F(ModuleLoaderTest, HundredCyclesLeaveNoMemoryBehind) {
  // One cycle first, so that what the loader keeps for good (the dynamic loader's own tables) is counted.
  {
    Outcome warm = load(request());
    ASSERT_TRUE(warm.module);
    unload(warm.module);
  }
  // releaseMemory gives the baseline after freed heap has been handed back, so both readings are
  // taken the same way.
  const std::size_t before = platform::releaseMemory().after;
  for (int i = 0; i < 100; ++i) {
    Outcome out = load(request());
    ASSERT_TRUE(out.module) << out.failure;
    // The running counter gives each cycle its own sum, for example 41 + 1 = 42, so a wrong result
    // also names the cycle.
    ASSERT_EQ(out.module->entry<TestModuleEntry>()()->add(i, 1), i + 1);
    unload(out.module);
  }
  const std::size_t after = platform::releaseMemory().after;
  // Each cycle holds over 4 MiB; a leak of one module would show many times over.
  EXPECT_LT(after, before + (1u << 20)) << "before " << before << ", after " << after;
}

using ModuleLoaderDeathTest = ModuleLoaderTest;

TEST_F(ModuleLoaderDeathTest, UnloadWithLiveRegistrationsIsRefused) {
  Outcome out = load(request());
  ASSERT_TRUE(out.module);
  // A delayed call of the module's own, still pending.
  out.module->scope().callLater(loop, 1000, [] {});
#ifdef NDEBUG
  // With NDEBUG the refusal does not end the process: the module stays loaded and its code can
  // still be called.
  out.module->unload();
  loop.settle();
  EXPECT_TRUE(out.module->loaded());
  EXPECT_EQ(out.module->entry<TestModuleEntry>()()->add(1, 2), 3);
#else
  // The threadsafe style runs the test again in a fresh child process instead of continuing in a
  // bare fork, which matters if other threads exist.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  // The abort happens in the child only. The parent's module is still loaded afterwards, so both
  // build variants go on to the same clean-up below.
  EXPECT_DEATH(
      {
        out.module->unload();
        loop.settle();
      },
      "cannot be unloaded: 1 registrations");
#endif
  // Disposing the module's scope cancels the pending call, and with no registrations left the same
  // unload now succeeds.
  out.module->scope().dispose();
  unload(out.module);
  EXPECT_FALSE(out.module->loaded());
}

TEST_F(ModuleLoaderDeathTest, UnloadWhileTheMainObjectIsHeldIsRefused) {
  Outcome out = load(request());
  ASSERT_TRUE(out.module);
  auto main = std::make_shared<int>(1);
  // The pointer is copied and not moved, so the test remains a second owner and the object would
  // outlive its code.
  out.module->keepMainObject(main);
#ifdef NDEBUG
  out.module->unload();
  loop.settle();
  EXPECT_TRUE(out.module->loaded());
#else
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_DEATH(
      {
        out.module->unload();
        loop.settle();
      },
      "main object is still held");
#endif
  // Giving up the test's reference leaves the module as sole owner, which lifts the refusal.
  main.reset();
  unload(out.module);
  EXPECT_FALSE(out.module->loaded());
}

}  // namespace
