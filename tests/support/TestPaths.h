#pragma once

#include <string>

namespace testsupport {

// The application folder the build writes (executables, module, resource/, gameResource/).
inline std::string distDir() { return VANTOR_TEST_DIST_DIR; }
// The source tree, for fixtures committed beside the tests.
inline std::string sourceDir() { return VANTOR_TEST_SOURCE_DIR; }

}  // namespace testsupport
