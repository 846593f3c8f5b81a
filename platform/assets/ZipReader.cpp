/*
 * Opens a ZIP archive over bytes in memory and unpacks one entry at a time. The constructor either
 * sets archive_ or leaves it null with a reason in error_; has and read test for null themselves.
 * A failed read changes error_ but not ok(), so other entries can still be read.
 */
#include "platform/assets/ZipReader.h"

#include <zip.h>

namespace platform {

ZipReader::ZipReader(std::span<const std::uint8_t> bytes) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
  if (src) {
    archive_ = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
    // libzip takes over the source only when opening succeeds; after a failure it must be freed
    // here.
    if (!archive_) zip_source_free(src);
  }
  if (!archive_) error_ = std::string("not a ZIP archive: ") + zip_error_strerror(&err);
  zip_error_fini(&err);
}

ZipReader::~ZipReader() {
  if (archive_) zip_discard(archive_);
}

bool ZipReader::has(const std::string& name) const {
  return archive_ && zip_name_locate(archive_, name.c_str(), 0) >= 0;
}

std::optional<std::vector<std::uint8_t>> ZipReader::read(const std::string& name) {
  if (!archive_) return std::nullopt;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat(archive_, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    error_ = "no entry " + name;
    return std::nullopt;
  }
  // Checked before the buffer is allocated; an entry of exactly 64 MiB still passes.
  if (st.size > kMaxEntryBytes) {
    error_ = "entry " + name + " is too big";
    return std::nullopt;
  }
  zip_file_t* f = zip_fopen(archive_, name.c_str(), 0);
  if (!f) {
    error_ = "entry " + name + " cannot be opened: " + zip_strerror(archive_);
    return std::nullopt;
  }
  std::vector<std::uint8_t> out(static_cast<std::size_t>(st.size));
  const zip_int64_t n = out.empty() ? 0 : zip_fread(f, out.data(), out.size());
  // One byte more than the directory says must not be there either.
  std::uint8_t extra;
  const bool longer = zip_fread(f, &extra, 1) > 0;
  zip_fclose(f);
  // For a stated size of 10, data that ends after 8 bytes gives n = 8, and data of 12 is caught by
  // the extra byte.
  if (n != static_cast<zip_int64_t>(out.size()) || longer) {
    error_ = "entry " + name + " is broken";
    return std::nullopt;
  }
  return out;
}

}  // namespace platform
