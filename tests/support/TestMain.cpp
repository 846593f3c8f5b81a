// Test entry point: every test binary runs headless, without a window or a sound device, whether ctest
// or a person starts it.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
