/*
 * Opens a package's ZIP archive and loads its library.json, reporting a test failure when either
 * is unusable. Each query opens the archive again by path and closes it on return, so the object
 * holds no open handle, but the file must stay in place while it is queried. A separate helper
 * reads the size out of PNG bytes.
 */
#include "tests/tools/packer/LbxFile.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <memory>

namespace testsupport {

namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// A failed open gives a null Archive, for which unique_ptr does not call zip_discard. Discarding
// is enough to close an archive that was opened read-only.
Archive open(const std::string& path) {
  int error = 0;
  return Archive(zip_open(path.c_str(), ZIP_RDONLY, &error), zip_discard);
}

}  // namespace

LbxFile::LbxFile(const std::string& path) : path_(path) {
  if (!open(path_)) {
    ADD_FAILURE() << path_ << ": not a readable ZIP archive";
    return;
  }
  std::vector<unsigned char> manifest = entry("library.json");
  // The final false makes a parse error yield a discarded value instead of throwing, so a missing
  // (empty) or malformed manifest ends in the check below.
  library_ = nlohmann::json::parse(manifest.begin(), manifest.end(), nullptr, false);
  if (library_.is_discarded() || !library_.contains("symbols") || !library_["symbols"].is_object()) {
    ADD_FAILURE() << path_ << ": library.json is missing or has no symbols object";
    return;
  }
  ok_ = true;
}

bool LbxFile::hasEntry(const std::string& name) const {
  Archive archive = open(path_);
  return archive && zip_name_locate(archive.get(), name.c_str(), 0) >= 0;
}

// An empty result stands for an entry that is missing, unreadable, cut short or truly empty;
// hasEntry tells a missing one apart.
std::vector<unsigned char> LbxFile::entry(const std::string& name) const {
  Archive archive = open(path_);
  if (!archive) return {};
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(archive.get(), name.c_str(), 0, &st) != 0) return {};
  zip_file_t* file = zip_fopen(archive.get(), name.c_str(), 0);
  if (!file) return {};
  std::vector<unsigned char> data(st.size);
  zip_int64_t got = data.empty() ? 0 : zip_fread(file, data.data(), data.size());
  zip_fclose(file);
  if (got != static_cast<zip_int64_t>(data.size())) return {};
  return data;
}

std::pair<int, int> pngSize(const std::vector<unsigned char>& png) {
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The 24 bytes are the 8-byte signature, the header chunk's 4-byte length and 4-byte type, then
  // width at 16 and height at 20, both big-endian.
  if (png.size() < 24 || !std::equal(signature, signature + 8, png.begin())) return {0, 0};
  auto be32 = [&](size_t at) {
    return int(png[at]) << 24 | int(png[at + 1]) << 16 | int(png[at + 2]) << 8 | int(png[at + 3]);
  };
  return {be32(16), be32(20)};
}

}  // namespace testsupport
