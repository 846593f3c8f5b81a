// vantor-packer: packs art sources into .lbx packages at build time, lists a package's symbols and draws
// contact sheets for review.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/packer/ContactSheet.h"
#include "tools/packer/PackageArchive.h"
#include "tools/packer/PackageBuilder.h"
#include "tools/packer/SymbolList.h"

namespace {

// Status 2 marks a command line that fits no mode, as distinct from 1 for a failure during the
// work.
int usage() {
  (void)std::fprintf(stderr,
                     "usage: vantor-packer pack ART_ROOT PACKAGE_DIR OUT.lbx\n"
                     "       vantor-packer --list PACKAGE.lbx\n"
                     "       vantor-packer --sheet OUT.png PACKAGE.lbx...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The program name is dropped, so args[0] is the mode and the argument counts below include it.
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 4 && args[0] == "pack") {
      packer::PackageBuilder builder(args[1]);
      packer::Package package = builder.build(args[2]);
      packer::PackageArchive::write(package, args[3]);
      return 0;
    }
    if (args.size() == 2 && args[0] == "--list") {
      (void)std::fputs(packer::SymbolList::describe(packer::PackageArchive::read(args[1])).c_str(), stdout);
      return 0;
    }
    if (args.size() >= 3 && args[0] == "--sheet") {
      std::vector<packer::Package> packages;
      // Packages start at index 2, after the output path. They are all read before the sheet is
      // written, so an exception from reading leaves ContactSheet::write uncalled.
      for (size_t i = 2; i < args.size(); ++i) {
        packages.push_back(packer::PackageArchive::read(args[i]));
      }
      packer::ContactSheet::write(packages, args[1]);
      return 0;
    }
  } catch (const std::exception& e) {
    (void)std::fprintf(stderr, "vantor-packer: %s\n", e.what());
    // A failure in any mode ends here, for example the exception json's at() throws in --list when
    // the library has no "symbols".
    return 1;
  }
  return usage();
}
