/*
 * Stores a package as a ZIP file and loads it back through libzip, with library.json as the index
 * of the PNG entries. Writing registers the entries one by one, but libzip produces the bytes only
 * at zip_close, so the rename has to come after it. Reading parses the manifest first and lets its
 * "images" object drive the rest, so an entry it does not list is ignored. Faults detected here
 * are thrown with the archive path in front.
 */
#include "tools/packer/PackageArchive.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <zip.h>

namespace packer {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void archiveFault(const fs::path& path, const std::string& why) {
  throw std::runtime_error(path.string() + ": " + why);
}

void addEntry(zip_t* archive, const fs::path& path, const std::string& name, const void* data, size_t size,
              bool compress) {
  // The 0 tells libzip not to free the buffer, and it takes no copy either, so `data` must stay
  // alive and unchanged until zip_close. write() meets this by keeping the manifest string and the
  // package in scope that long.
  zip_source_t* source = zip_source_buffer(archive, data, size, 0);
  if (source == nullptr) {
    archiveFault(path, zip_strerror(archive));
  }
  zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    // A failed add leaves the source with the caller; a successful one hands it to the archive.
    zip_source_free(source);
    archiveFault(path, zip_strerror(archive));
  }
  zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                           compress ? 9 : 0);
  // A fixed time keeps the archive the same for the same art.
  zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 315532800, 0);
}

std::vector<unsigned char> readEntry(zip_t* archive, const fs::path& path, const std::string& name) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(archive, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    archiveFault(path, "no entry " + name);
  }
  // Checked before the vector is sized, so an entry declaring more than 256 MiB (268435456 bytes)
  // is refused without allocating for it.
  if (st.size > (256u << 20)) {
    archiveFault(path, "entry " + name + " is too large");
  }
  zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
  if (file == nullptr) {
    archiveFault(path, "cannot open entry " + name);
  }
  std::vector<unsigned char> data(st.size);
  zip_int64_t got = data.empty() ? 0 : zip_fread(file, data.data(), data.size());
  zip_fclose(file);
  // Catches both a read error (-1) and a short read.
  if (got != static_cast<zip_int64_t>(data.size())) {
    archiveFault(path, "cannot read entry " + name);
  }
  return data;
}

}  // namespace

void PackageArchive::write(const Package& package, const fs::path& path) {
  fs::create_directories(path.parent_path());
  const fs::path temporary = path.string() + ".part";
  int error = 0;
  zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    archiveFault(temporary, "cannot create the archive");
  }
  const std::string manifest = package.library.dump(1);
  try {
    addEntry(archive, temporary, "library.json", manifest.data(), manifest.size(), true);
    for (const auto& img : package.images) {
      addEntry(archive, temporary, img.key, img.png.data(), img.png.size(), false);
    }
  } catch (...) {
    zip_discard(archive);
    throw;
  }
  // A failed close leaves the archive open and owning its error text, so the text is copied before
  // the discard.
  if (zip_close(archive) != 0) {
    std::string why = zip_strerror(archive);
    zip_discard(archive);
    archiveFault(temporary, why);
  }
  fs::rename(temporary, path);
}

Package PackageArchive::read(const fs::path& path) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) {
    archiveFault(path, "not a readable ZIP archive");
  }
  std::unique_ptr<zip_t, decltype(&zip_discard)> guard(archive, zip_discard);
  Package package;
  std::vector<unsigned char> manifest = readEntry(archive, path, "library.json");
  try {
    package.library = nlohmann::json::parse(manifest.begin(), manifest.end());
  } catch (const nlohmann::json::exception& e) {
    archiveFault(path, std::string("library.json: ") + e.what());
  }
  package.name = package.library.value("package", path.stem().string());
  const nlohmann::json listed = package.library.value("images", nlohmann::json::object());
  for (const auto& [key, size] : listed.items()) {
    PackedImage img;
    img.key = key;
    img.width = size.value("width", 0);
    img.height = size.value("height", 0);
    img.png = readEntry(archive, path, key);
    package.images.push_back(std::move(img));
  }
  return package;
}

}  // namespace packer
