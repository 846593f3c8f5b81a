/*
 * Turns a small game's stem into the address its package is loaded from. The stem is checked
 * first; then the application folder, the game folder and the file are resolved to real paths, so
 * that the comparison sees where links lead.
 */
#include "application/control/littleGame/LittleGamePackage.h"

#include <filesystem>
#include <system_error>

#include "application/control/LobbyLog.h"
#include "application/control/startup/LittleGameFile.h"
#include "platform/system/AppFolder.h"

namespace application {
namespace {

namespace fs = std::filesystem;

// Compares whole path parts: "a/bc" is not below "a/b", and a folder, whose relative path is ".",
// is not below itself.
bool isBelow(const fs::path& path, const fs::path& folder) {
  const fs::path inside = path.lexically_relative(folder);
  return !inside.empty() && inside != "." && *inside.begin() != "..";
}

}  // namespace

std::optional<std::string> LittleGamePackage::address(std::string_view stem) {
  if (!LittleGameFile::isStem(stem)) {
    LobbyLog::line("small game refused: its package name is not a plain name");
    return std::nullopt;
  }
  const std::string relative = std::string(FOLDER) + "/" + std::string(stem) + EXTENSION;
  const auto folder = platform::AppFolder::resolve(FOLDER);
  const auto file = platform::AppFolder::resolve(relative);
  std::error_code e1, e2, e3;
  // weakly_canonical accepts a tail that does not exist, which is how a missing file still gets an
  // address.
  const fs::path app = fs::weakly_canonical(platform::AppFolder::path(), e1);
  const fs::path realFolder = folder ? fs::weakly_canonical(*folder, e2) : fs::path();
  const fs::path real = file ? fs::weakly_canonical(*file, e3) : fs::path();
  if (!folder || !file || e1 || e2 || e3 || !isBelow(realFolder, app) || !isBelow(real, realFolder)) {
    LobbyLog::line("small game refused: " + relative + " leads out of " + FOLDER);
    return std::nullopt;
  }
  return real.lexically_relative(app).generic_string();
}

}  // namespace application
