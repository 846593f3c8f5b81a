/*
 * Builds package archives in memory for tests and provides a temporary application folder. Images
 * and entries are gathered as named byte blocks while a JSON manifest grows beside them; bytes()
 * joins the two into one zip, and writeTo() and read() both start from its result. PNG and zip
 * data pass through a temporary file that is read back and removed. Manifest changes have to come
 * before bytes(), which works from the state at the moment of the call.
 */
#include "tests/platform/assets/PackageFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zip.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/assets/Package.h"
#include "platform/system/AppFolder.h"

namespace testsupport {

namespace {

// The stream buffer iterators take raw characters, so whitespace bytes survive. A file that does
// not open gives an empty vector, not an exception.
std::vector<std::uint8_t> readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// mkstemps fills in the six X in place and creates the file, which reserves the name at once. The
// suffix length, 4 for ".png", tells it how many trailing characters to leave alone. The
// descriptor is closed because callers only need the name; removing the file is up to them.
std::filesystem::path tempFile(const std::string& suffix) {
  std::string t = (std::filesystem::temp_directory_path() / ("testsupport-XXXXXX" + suffix)).string();
  const int fd = mkstemps(t.data(), static_cast<int>(suffix.size()));
  if (fd < 0) throw std::runtime_error("no temporary file");
  close(fd);
  return t;
}

}  // namespace

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<std::uint8_t> pngOf(int w, int h, std::uint32_t argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // The fill stores the value unblended in a surface laid out as 0xAARRGGBB, so 0x800000FF stays
  // full blue at half opacity.
  SDL_FillRect(s, nullptr, argb);
  const auto file = tempFile(".png");
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  auto bytes = readAll(file);
  std::filesystem::remove(file);
  return bytes;
}

std::vector<std::uint8_t> zipOf(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& entries) {
  const auto file = tempFile(".zip");
  int err = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) throw std::runtime_error("zip not opened");
  for (const auto& [name, data] : entries) {
    // The final 0 leaves the buffer with its owner. libzip reads it in zip_close, so the entries
    // have to stay alive and unchanged until then.
    zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
    // A repeated name replaces the earlier entry, so the last one given wins.
    zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  }
  // The archive is written here, so this has to come before reading the file back.
  zip_close(z);
  auto bytes = readAll(file);
  std::filesystem::remove(file);
  return bytes;
}

PackageFixture::PackageFixture(std::string name) : name_(std::move(name)) {
  manifest_ = {{"format", 1},
               {"package", name_},
               {"images", nlohmann::ordered_json::object()},
               {"symbols", nlohmann::ordered_json::object()}};
}

std::string PackageFixture::image(const std::string& stem, int w, int h, std::uint32_t argb) {
  const std::string key = "images/" + stem + ".png";
  manifest_["images"][key] = {{"width", w}, {"height", h}};
  entries_.emplace_back(key, pngOf(w, h, argb));
  return key;
}

void PackageFixture::entry(const std::string& path, std::vector<std::uint8_t> bytes) {
  // A library.json given by the test keeps bytes() from adding the generated one, which would
  // otherwise replace it.
  if (path == "library.json") manifestGiven_ = true;
  entries_.emplace_back(path, std::move(bytes));
}

std::vector<std::uint8_t> PackageFixture::bytes() const {
  // Adding the manifest to a copy leaves the fixture unchanged, so bytes() can be called again
  // after further edits.
  auto all = entries_;
  if (!manifestGiven_) all.emplace_back("library.json", bytesOf(manifest_.dump()));
  return zipOf(all);
}

void PackageFixture::writeTo(const std::filesystem::path& file) const {
  std::filesystem::create_directories(file.parent_path());
  const auto b = bytes();
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

std::shared_ptr<const platform::Package> PackageFixture::read() const {
  std::string error;
  auto p = platform::Package::read(bytes(), name_, &error);
  if (!p) throw std::runtime_error(error);
  return p;
}

TempAppFolder::TempAppFolder() {
  std::string t = (std::filesystem::temp_directory_path() / "assetapp-XXXXXX").string();
  if (!mkdtemp(t.data())) throw std::runtime_error("no temporary folder");
  path_ = t;
  platform::AppFolder::set(path_);
}

TempAppFolder::~TempAppFolder() {
  platform::AppFolder::reset();
  // With an error code a failed removal is not thrown out of the destructor.
  std::error_code e;
  std::filesystem::remove_all(path_, e);
}

void TempAppFolder::write(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
  const auto file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
