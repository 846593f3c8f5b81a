// A tiny module for the loader's tests: an ABI version, one entry point, heap memory held while loaded and
// enough bytes to be read in several pieces.
#include "tests/platform/system/TestModuleApi.h"

#include <cstdint>
#include <memory>
#include <vector>

#ifndef TEST_MODULE_ABI
#define TEST_MODULE_ABI 7
#endif

extern "C" const std::uint32_t vantorModuleAbi = TEST_MODULE_ABI;
extern "C" const char vantorTestPadding[700 * 1024] = {1};

namespace {

std::vector<char> held(4 << 20, 'x');
int callCount = 0;

int add(int a, int b) {
  ++callCount;
  return a + b;
}

int calls() { return callCount; }

std::size_t heldBytes() { return held.size(); }

struct MainObject {
  virtual ~MainObject() = default;
  int value = 1;
};

void makeMainObject(std::shared_ptr<void>* out) { *out = std::make_shared<MainObject>(); }

}  // namespace

#ifdef TEST_MODULE_NO_ENTRY
extern "C" const TestModuleApi* otherFunction() {
#else
extern "C" const TestModuleApi* testModuleEntry() {
#endif
  static const TestModuleApi api = {add, calls, heldBytes, makeMainObject};
  return &api;
}
