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

#include "platform/updates/Utf8ThreadLocale.h"

namespace otpix::platform {
namespace {

// A listing longer than this is no installer archive; it is refused before it fills memory.
constexpr std::size_t kMaxListedEntries = 100'000;
constexpr std::size_t kBlockBytes = 64 * 1024;

using ArchiveHandle = std::unique_ptr<archive, decltype(&archive_read_free)>;

ArchiveHandle OpenZip(const std::filesystem::path& path, std::string& error) {
  ArchiveHandle handle(archive_read_new(), &archive_read_free);
  if (!handle) {
    error = "Cannot read archives: out of memory.";
    return handle;
  }
  archive_read_support_format_zip(handle.get());
  if (archive_read_open_filename(handle.get(), path.c_str(), kBlockBytes) != ARCHIVE_OK) {
    error = "Cannot open the archive: " + std::string(archive_error_string(handle.get()));
    handle.reset();
  }
  return handle;
}

webupdate::EntryType TypeOf(archive_entry* entry) {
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

// Walks the headers until visit returns false; false when the archive could not be read.
bool ForEachEntry(archive* handle, std::string& error,
                  const std::function<bool(archive_entry*)>& visit) {
  archive_entry* entry = nullptr;
  while (true) {
    const int status = archive_read_next_header(handle, &entry);
    if (status == ARCHIVE_EOF) return true;
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
      error = "The archive is damaged: " + std::string(archive_error_string(handle));
      return false;
    }
    if (!visit(entry)) return true;
  }
}

bool CopyData(archive* handle, int file, std::uint64_t maxBytes, const std::atomic<bool>& cancelled,
              std::string& error) {
  std::array<char, kBlockBytes> block{};
  std::uint64_t written = 0;
  while (true) {
    if (cancelled) {
      error = "The download was cancelled.";
      return false;
    }
    const la_ssize_t got = archive_read_data(handle, block.data(), block.size());
    if (got == 0) return true;
    if (got < 0) {
      error = "The archive is damaged: " + std::string(archive_error_string(handle));
      return false;
    }
    written += static_cast<std::uint64_t>(got);
    if (written > maxBytes) {
      error = "The archive's installer holds more than " + std::to_string(maxBytes) + " bytes.";
      return false;
    }
    for (la_ssize_t done = 0; done < got;) {
      const ssize_t now = write(file, block.data() + done, static_cast<std::size_t>(got - done));
      if (now < 0 && errno == EINTR) continue;
      if (now <= 0) {
        error = "Cannot write the installer: " + std::string(std::strerror(errno));
        return false;
      }
      done += now;
    }
  }
}

}  // namespace

std::optional<std::vector<webupdate::ArchiveEntry>> ZipArchiveReader::List(
    const std::filesystem::path& archive, std::string& error) {
  const Utf8ThreadLocale utf8Names;
  const ArchiveHandle handle = OpenZip(archive, error);
  if (!handle) return std::nullopt;
  std::vector<webupdate::ArchiveEntry> entries;
  const bool read = ForEachEntry(handle.get(), error, [&](archive_entry* entry) {
    if (entries.size() == kMaxListedEntries) {
      error = "The archive holds more than " + std::to_string(kMaxListedEntries) + " entries.";
      return false;
    }
    const auto size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
    entries.push_back(
        {NameOf(entry), static_cast<std::uint64_t>(size < 0 ? 0 : size), TypeOf(entry)});
    return true;
  });
  if (!read || entries.size() == kMaxListedEntries) return std::nullopt;
  return entries;
}

bool ZipArchiveReader::Extract(const std::filesystem::path& archive, const std::string& name,
                               const std::filesystem::path& target, std::uint64_t maxBytes,
                               const std::atomic<bool>& cancelled, std::string& error) {
  const Utf8ThreadLocale utf8Names;
  const ArchiveHandle handle = OpenZip(archive, error);
  if (!handle) return false;
  bool found = false;
  bool copied = false;
  const bool read = ForEachEntry(handle.get(), error, [&](archive_entry* entry) {
    if (NameOf(entry) != name) return true;
    found = true;
    if (TypeOf(entry) != webupdate::EntryType::kFile) {
      error = "\"" + name + "\" is no file.";
      return false;
    }
    const int file =
        open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0) {
      error = "Cannot create " + target.string() + ": " + std::strerror(errno);
      return false;
    }
    copied = CopyData(handle.get(), file, maxBytes, cancelled, error);
    if (close(file) != 0 && copied) {
      error = "Cannot write the installer: " + std::string(std::strerror(errno));
      copied = false;
    }
    if (!copied) unlink(target.c_str());
    return false;
  });
  if (read && !found) error = "The archive holds no entry \"" + name + "\".";
  return read && copied;
}

}  // namespace otpix::platform
