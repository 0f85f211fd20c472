#include "platform/HidapiHandle.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>

#include "platform/WideText.h"

namespace otpix::platform {
namespace {

// hidapi keeps process-wide state that hid_init, hid_enumerate and hid_open_path replace (its
// last error text among it, which hid_init frees each time): tools that run on threads of their
// own would free it twice. Every call of the library outside an open handle's reads and writes
// takes this one lock. Reads and writes touch only their handle, which one thread uses, and run
// without it, so that tools on different threads wait for their replies side by side.
std::mutex& LibraryLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

void EnsureHidapiInitialised() {
  static std::once_flag once;
  std::call_once(once, [] {
    const std::lock_guard library(LibraryLock());
    // A failed set-up shows itself later as an empty enumeration and failed opens.
    static_cast<void>(hid_init());
    std::atexit([] {
      const std::lock_guard atExit(LibraryLock());
      static_cast<void>(hid_exit());
    });
  });
}

std::vector<HidapiListing> ListHidapiDevices() {
  EnsureHidapiInitialised();
  std::vector<HidapiListing> listed;
  const std::lock_guard library(LibraryLock());
  hid_device_info* entries = hid_enumerate(0, 0);
  for (const hid_device_info* entry = entries; entry != nullptr; entry = entry->next) {
    if (entry->path == nullptr) continue;
    listed.push_back({entry->path,
                      {entry->vendor_id, entry->product_id, WideToUtf8(entry->product_string),
                       WideToUtf8(entry->serial_number)}});
  }
  hid_free_enumeration(entries);
  return listed;
}

std::unique_ptr<HidapiHandle> HidapiHandle::Open(const std::string& path) {
  EnsureHidapiInitialised();
  const std::lock_guard library(LibraryLock());
  hid_device* device = hid_open_path(path.c_str());
  if (device == nullptr) return nullptr;
  return std::unique_ptr<HidapiHandle>(new HidapiHandle(device));
}

HidapiHandle::~HidapiHandle() {
  const std::lock_guard library(LibraryLock());
  hid_close(device_);
}

RawRead HidapiHandle::Read(std::span<std::uint8_t> into, std::chrono::milliseconds wait) {
  const int waitMs =
      static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(wait.count(), 0, INT_MAX));
  // errno is cleared first so that a stale EINTR cannot make a real failure look like a signal.
  errno = 0;
  const int result = hid_read_timeout(device_, into.data(), into.size(), waitMs);
  const int error = errno;
  if (result > 0) return {RawRead::Outcome::Report, static_cast<std::size_t>(result)};
  if (result == 0) return {RawRead::Outcome::Nothing, 0};
  if (error == EINTR) return {RawRead::Outcome::Interrupted, 0};
  return {RawRead::Outcome::Failed, 0};
}

bool HidapiHandle::Write(std::span<const std::uint8_t> bytes) {
  const int written = hid_write(device_, bytes.data(), bytes.size());
  return written >= 0 && static_cast<std::size_t>(written) == bytes.size();
}

}  // namespace otpix::platform
