/*
 * Builds zip archives in memory with libarchive for tests, and derives test data from bytes. Write
 * is the one writer. ZipBytes has it compress, while ZipUnderstatingItsSize has it store the data
 * and then patches the little-endian size fields, found by scanning for header signatures with
 * Read32 and Write32.
 */
#include "tests/webupdate/TestZip.h"

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "base/Text.h"
#include "platform/updates/Utf8ThreadLocale.h"

namespace otpix::webupdate::fakes {

namespace {

using ZipWriter = std::unique_ptr<archive, decltype(&archive_write_free)>;

std::string Write(const std::vector<ZipItem>& items, bool stored) {
  // The writer marks names as UTF-8 when its thread's character set is.
  const platform::Utf8ThreadLocale utf8Names;
  // The memory writer cannot grow its buffer, so it is sized up front: 64 KiB plus, for each item,
  // its content, its name and 256 bytes. One 1000-byte item named a.txt gives 65536 + 1261 = 66797
  // bytes, trimmed to the bytes used at the end.
  std::size_t capacity = 64 * 1024;
  for (const ZipItem& item : items) capacity += item.content.size() + item.name.size() + 256;
  std::string buffer(capacity, '\0');
  std::size_t used = 0;
  const ZipWriter zip(archive_write_new(), &archive_write_free);
  archive_write_set_format_zip(zip.get());
  // Storing keeps the content's bytes and length as they are, which the size patching relies on.
  if (stored) archive_write_zip_set_compression_store(zip.get());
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
    // Only files write data; folders and links are complete with their header.
    if (item.kind == ZipItem::Kind::kFile) {
      archive_write_data(zip.get(), item.content.data(), item.content.size());
    }
  }
  // Closing writes the central directory, so the used count is final only after it.
  archive_write_close(zip.get());
  buffer.resize(used);
  return buffer;
}

// Reads four bytes at `at` as a little-endian number, so 01 02 03 04 gives 0x04030201; the caller
// keeps at + 4 within the string.
std::uint32_t Read32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t index = 0; index < 4; ++index) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + index]))
             << (8 * index);
  }
  return value;
}

void Write32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t index = 0; index < 4; ++index) {
    bytes[at + index] = static_cast<char>((value >> (8 * index)) & 0xFF);
  }
}

}  // namespace

std::string ZipBytes(const std::vector<ZipItem>& items) {
  return Write(items, false);
}

std::string ZipUnderstatingItsSize(const std::string& name, const std::string& content,
                                   std::uint32_t declared) {
  std::string zip = Write({{name, content}}, true);
  // The uncompressed size of the local header (offset 22) and of the central directory's entry
  // (offset 24); the stored data keep their true length.
  constexpr std::uint32_t kLocalHeader = 0x04034b50;
  constexpr std::uint32_t kCentralEntry = 0x02014b50;
  std::size_t patched = 0;
  // Every offset is tried, and the bound keeps the read at offset 24 inside the string. Only a
  // field holding the true size is changed, and two fields in all must match or the zip is
  // refused.
  for (std::size_t at = 0; at + 28 <= zip.size(); ++at) {
    const std::uint32_t signature = Read32(zip, at);
    const std::size_t field = signature == kLocalHeader ? 22 : signature == kCentralEntry ? 24 : 0;
    if (field == 0 || Read32(zip, at + field) != content.size()) continue;
    Write32(zip, at + field, declared);
    ++patched;
  }
  if (patched != 2) throw std::runtime_error("cannot find the sizes to understate");
  return zip;
}

std::string IncompressibleBytes(std::size_t size) {
  std::string bytes(size, '\0');
  // A fixed seed and a 64-bit linear congruential step, wrapping modulo 2^64, give the same bytes
  // on every run; the top byte is taken because the low bits of such a sequence repeat quickly.
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  for (char& byte : bytes) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    byte = static_cast<char>(state >> 56);
  }
  return bytes;
}

std::string Md5Of(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  std::string text;
  // Each digest byte becomes two hex digits, so MD5's 16 bytes give 32.
  for (unsigned int index = 0; index < length; ++index) text += base::HexDigits(digest[index], 2);
  return text;
}

}  // namespace otpix::webupdate::fakes
