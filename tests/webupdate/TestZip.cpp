#include "tests/webupdate/TestZip.h"

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "base/Text.h"

namespace otpix::webupdate::fakes {

std::string ZipBytes(const std::vector<ZipItem>& items) {
  std::size_t capacity = 64 * 1024;
  for (const ZipItem& item : items) capacity += item.content.size() + item.name.size() + 256;
  std::string buffer(capacity, '\0');
  std::size_t used = 0;
  const std::unique_ptr<archive, decltype(&archive_write_free)> zip(archive_write_new(),
                                                                    &archive_write_free);
  archive_write_set_format_zip(zip.get());
  if (archive_write_open_memory(zip.get(), buffer.data(), buffer.size(), &used) != ARCHIVE_OK) {
    throw std::runtime_error("cannot make a zip");
  }
  for (const ZipItem& item : items) {
    const std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                              &archive_entry_free);
    archive_entry_set_pathname(entry.get(), item.name.c_str());
    archive_entry_set_perm(entry.get(), 0644);
    switch (item.kind) {
      case ZipItem::Kind::kFile:
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(item.content.size()));
        break;
      case ZipItem::Kind::kFolder:
        archive_entry_set_filetype(entry.get(), AE_IFDIR);
        break;
      case ZipItem::Kind::kLink:
        archive_entry_set_filetype(entry.get(), AE_IFLNK);
        archive_entry_set_symlink(entry.get(), item.content.c_str());
        break;
    }
    if (archive_write_header(zip.get(), entry.get()) != ARCHIVE_OK) {
      throw std::runtime_error(archive_error_string(zip.get()));
    }
    if (item.kind == ZipItem::Kind::kFile) {
      archive_write_data(zip.get(), item.content.data(), item.content.size());
    }
  }
  archive_write_close(zip.get());
  buffer.resize(used);
  return buffer;
}

std::string Md5Of(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  std::string text;
  for (unsigned int index = 0; index < length; ++index) text += base::HexDigits(digest[index], 2);
  return text;
}

}  // namespace otpix::webupdate::fakes
