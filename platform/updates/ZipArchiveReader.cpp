/*
 * Reads ZIP archives through libarchive and opens the file afresh for each call. List walks the
 * headers and records each entry's name, size and kind; Extract walks until it reaches the named
 * entry and streams that entry's data into a new file. Both run under Utf8ThreadLocale, so entry
 * names come out as UTF-8. Links and special files count as kOther and are never extracted. The
 * copy checks a byte cap and a cancel flag on every block, and a failed copy removes its file.
 */
#include "platform/updates/ZipArchiveReader.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "platform/updates/Utf8ThreadLocale.h"

namespace otpix::platform {
namespace {

// A listing longer than this is no installer archive; it is refused before it fills memory.
constexpr std::size_t kMaxListedEntries = 100'000;
constexpr std::size_t kBlockBytes = 64 * 1024;

using ArchiveHandle = std::unique_ptr<archive, decltype(&archive_read_free)>;
using base::Failure;
using base::Status;

// Only the zip format is enabled, so an archive of any other format is refused.
base::Result<ArchiveHandle> OpenZip(const std::filesystem::path& path) {
  ArchiveHandle handle(archive_read_new(), &archive_read_free);
  if (!handle) return Failure{"Cannot read archives: out of memory."};
  archive_read_support_format_zip(handle.get());
  if (archive_read_open_filename(handle.get(), path.c_str(), kBlockBytes) != ARCHIVE_OK) {
    return Failure{"Cannot open the archive: " + std::string(archive_error_string(handle.get()))};
  }
  return handle;
}

webupdate::EntryType TypeOf(archive_entry* entry) {
  // An entry with a hardlink or symlink target counts as kOther even when its file type says
  // regular, so a link is never written out as a file.
  if (archive_entry_hardlink(entry) != nullptr || archive_entry_symlink(entry) != nullptr) {
    return webupdate::EntryType::kOther;
  }
  switch (archive_entry_filetype(entry)) {
    case AE_IFREG:
      return webupdate::EntryType::kFile;
    case AE_IFDIR:
      return webupdate::EntryType::kFolder;
    default:
      return webupdate::EntryType::kOther;
  }
}

std::string NameOf(archive_entry* entry) {
  const char* name = archive_entry_pathname(entry);
  return name == nullptr ? std::string() : std::string(name);
}

// Walks the headers until visit returns false; a failure when the archive could not be read.
Status ForEachEntry(archive* handle, const std::function<bool(archive_entry*)>& visit) {
  archive_entry* entry = nullptr;
  while (true) {
    const int status = archive_read_next_header(handle, &entry);
    if (status == ARCHIVE_EOF) return {};
    // ARCHIVE_WARN still yields a usable header, so only worse statuses end the walk as damage.
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
      return Failure{"The archive is damaged: " + std::string(archive_error_string(handle))};
    }
    if (!visit(entry)) return {};
  }
}

Status CopyData(archive* handle, int file, std::uint64_t maxBytes,
                const std::atomic<bool>& cancelled) {
  std::array<char, kBlockBytes> block{};
  std::uint64_t written = 0;
  while (true) {
    if (cancelled) return Failure{"The download was cancelled."};
    const la_ssize_t got = archive_read_data(handle, block.data(), block.size());
    if (got == 0) return {};
    if (got < 0) {
      return Failure{"The archive is damaged: " + std::string(archive_error_string(handle))};
    }
    written += static_cast<std::uint64_t>(got);
    // The cap applies to decompressed bytes before they are written. For example, with a cap of
    // 100000 and full 65536-byte blocks, the second block brings the count to 131072 and fails
    // before it is written.
    if (written > maxBytes) {
      return Failure{"The archive's installer holds more than " + std::to_string(maxBytes) +
                     " bytes."};
    }
    // write may store only part of a block, so the loop resumes at done until the whole block is
    // out.
    for (la_ssize_t done = 0; done < got;) {
      const ssize_t now = write(file, block.data() + done, static_cast<std::size_t>(got - done));
      if (now < 0 && errno == EINTR) continue;
      if (now <= 0) {
        return Failure{"Cannot write the installer: " + std::string(std::strerror(errno))};
      }
      done += now;
    }
  }
}

// Writes the entry the archive is at to `target`, which must not exist yet; a failure leaves no
// target.
Status WriteEntry(archive* handle, archive_entry* entry, const std::string& name,
                  const std::filesystem::path& target, std::uint64_t maxBytes,
                  const std::atomic<bool>& cancelled) {
  if (TypeOf(entry) != webupdate::EntryType::kFile) return Failure{"\"" + name + "\" is no file."};
  // O_EXCL and O_NOFOLLOW refuse any existing file or symlink at target, and mode 0600 leaves the
  // installer to its owner.
  const int file = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (file < 0) return Failure{"Cannot create " + target.string() + ": " + std::strerror(errno)};
  Status copied = CopyData(handle, file, maxBytes, cancelled);
  // A close error counts only when the copy had succeeded, so the reason returned is that of the
  // first failure.
  if (close(file) != 0 && copied.Ok()) {
    copied = Failure{"Cannot write the installer: " + std::string(std::strerror(errno))};
  }
  if (!copied.Ok()) unlink(target.c_str());
  return copied;
}

}  // namespace

base::Result<std::vector<webupdate::ArchiveEntry>> ZipArchiveReader::List(
    const std::filesystem::path& archive) {
  const Utf8ThreadLocale utf8Names;
  const base::Result<ArchiveHandle> handle = OpenZip(archive);
  if (!handle) return handle.Error();
  std::vector<webupdate::ArchiveEntry> entries;
  const Status read = ForEachEntry(handle->get(), [&](archive_entry* entry) {
    // At the cap the walk stops without reading further, and the list is refused below; an archive
    // with exactly kMaxListedEntries entries therefore fails as well.
    if (entries.size() == kMaxListedEntries) return false;
    // A size that is unset or negative is listed as 0.
    const auto size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
    entries.push_back(
        {NameOf(entry), static_cast<std::uint64_t>(size < 0 ? 0 : size), TypeOf(entry)});
    return true;
  });
  if (!read.Ok()) return Failure{read.Reason()};
  if (entries.size() == kMaxListedEntries) {
    return Failure{"The archive holds more than " + std::to_string(kMaxListedEntries) +
                   " entries."};
  }
  return entries;
}

Status ZipArchiveReader::Extract(const std::filesystem::path& archive, const std::string& name,
                                 const std::filesystem::path& target, std::uint64_t maxBytes,
                                 const std::atomic<bool>& cancelled) {
  const Utf8ThreadLocale utf8Names;
  const base::Result<ArchiveHandle> handle = OpenZip(archive);
  if (!handle) return handle.Error();
  std::optional<Status> extracted;  // once the entry is found
  const Status read = ForEachEntry(handle->get(), [&](archive_entry* entry) {
    if (NameOf(entry) != name) return true;
    // Only the first entry with exactly this name is written, and the walk stops there whether or
    // not the write succeeded.
    extracted = WriteEntry(handle->get(), entry, name, target, maxBytes, cancelled);
    return false;
  });
  if (!read.Ok()) return read;
  if (!extracted) return Failure{"The archive holds no entry \"" + name + "\"."};
  return *extracted;
}

}  // namespace otpix::platform
